// One file of the open job: its text control and token iterator, its working
// copies (temporary, accelerated, instrumented), its sub-resources, and how it
// is run, printed and edited. Made only by CreateZORPResource; owned by the
// job layer. GUI thread only.
#pragma once

#include "ui/RegulatedCallback.h"
#include "ZORPResourceType.h"
#include "ZORPTokenIterator.h"

#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class wxConfigBase;
class wxWindow;
class TraceLog;
class MVCPanel;
class PrintUtil;
class ZORPJobAbstractionLayer;
class ZORPServiceInterface;
class ZORPTextCtrl;
class ZORPTextCtrlEventHandler;
class ZORPProjectElement;
class ZORPResource;
class MVCPanelObserverResource;
class ZORPTextSettler;
struct ZORPSettledText;
struct ZORPSettleRequest;

// Advances the main window's progress animation while the lexer works.
class ZORPTokenIteratorCallback : public RegulatedCallback {
public:
    explicit ZORPTokenIteratorCallback(int interval) : RegulatedCallback(interval) {}
    void Callback(void* data) override;
};

class ZORPResource {
public:
    virtual ~ZORPResource();
    ZORPResource(const ZORPResource&) = delete;
    ZORPResource& operator=(const ZORPResource&) = delete;

    // Runs the resource; *target receives the resource whose pages are shown.
    virtual int Execute(ZORPServiceInterface* service, ZORPResource* mainResource, ZORPResource** target,
                        int page) = 0;
    virtual void Print(ZORPResource* mainResource, ZORPServiceInterface* service, PrintUtil* printer) = 0;
    virtual ZORPResource* GetExecuteTarget(ZORPResource* mainResource) = 0;
    virtual void SetAutoInsertPoint() = 0;
    // Tokenizes the text and writes its instrumented copy. Construction does
    // it, except for the job being opened, whose text is shown first: its
    // settle runs on a worker, and the opening calls this (which waits for
    // the worker) before the job's first run.
    void SettleText();

    wxString GetName() const { return m_name; }
    wxString GetPath() const { return m_currentPath; }
    wxString GetOriginalPath() const { return m_originalPath; }
    wxString GetTempPath() const { return m_tempPath; }
    wxString GetInstrumentedPath() const { return m_instrumentedPath; }
    wxString GetPSName() const { return m_psName; }
    int GetType() const { return m_type; }
    ZORPTextCtrl* GetTextCtrl() const { return m_textCtrl; }
    wxWindow* GetWindow() const { return m_window; }
    ZORPTokenIterator& GetTokenIterator() { return m_tokenIterator; }

    // Text and notifications.
    void SetValue(const wxString& text);
    void NotifyTextContentsChanged();
    void NotifySetFocus();
    bool NotifyViewResourceRequest(bool override);

    // Saving.
    bool Save();
    // Binds the resource to newPath and saves there; Save's result.
    bool SaveAs(const wxString& newPath);

    void SetPanel(MVCPanel* panel);
    MVCPanel* GetPanel() const { return m_panel; }

    // Instrumented copy.
    void Instrument();

    // ZivudEdeziv edit and auto insert (character positions).
    int DoZivudEdeziv(long position, const wxPoint& screenPoint, bool properties, const wxString& rpeText);
    void AutoInsert(const wxString& text, long offset, const wxPoint& screenPoint, bool zivudEdeziv);
    void GetUniOriOrgAtAutoInsertionPoint(int* unit, int* orientation, int* origin);
    void GetFormShiftAtAutoInsertionPoint(double* x, double* y);

    // Copies, caches and sub-resources.
    wxString GetRunPath() const;
    wxString GetPrintPath() const;
    wxString AcceleratedPath() const;
    void Decelerate();
    void FlushCache();
    void ClearCache();
    void SetSubResourceList(const wxString& backChannel);
    void SetSubResourceList(const wxArrayString& entries);
    wxArrayString* GetSubResourceList() { return &m_subResourceList; }

    // Print list of a job-like resource.
    void GenericPrint(ZORPResource* resource, ZORPServiceInterface* service, PrintUtil* printer);
    // The list the last Print handed to the printer.
    wxString GetLastPrintList() const { return m_printList; }

    // Public state read by the job layer, the notebook and the proxy.
    int m_type;
    wxWindow* m_window = nullptr;
    ZORPTextCtrl* m_textCtrl = nullptr;
    bool m_touched = false;
    bool m_modified = false;
    bool m_hasQMFComment = false;
    bool m_textUnsettled = false;  // SettleText still to be called
    int m_codePage = -1;
    int m_charEncoding = -1;

protected:
    ZORPResource(wxWindow* parent, ZORPJobAbstractionLayer* jobLayer, wxConfigBase* config, TraceLog* traceLog,
                 const wxString& typeString, const wxString& path);

    // Runs the driver job text through the service (driver kinds).
    int RunDriver(ZORPServiceInterface* service, const wxString& job, ZORPResource** target, bool takeSubResources);
    // Runs the main resource's file (job-like kinds).
    int RunMain(ZORPServiceInterface* service, ZORPResource* mainResource, ZORPResource** target, int page);
    // Print list of a driver kind: head with the driver file, sub-resources, encodings.
    void DriverPrint(const char* printTemplate, const wxString& driverFile, const char* headKind, bool encodingsFirst);
    void NotifyPanelIfTouched();
    long LineStart(long line);
    // The file name in PostScript string form for driver texts (escaped once).
    wxString DriverName() const;

    wxWindow* m_parent;
    ZORPJobAbstractionLayer* m_jobLayer;
    wxConfigBase* m_config;
    TraceLog* m_traceLog;
    wxString m_name;
    wxString m_psName;
    wxString m_currentPath;
    wxString m_tempPath;
    wxString m_originalPath;
    wxString m_instrumentedPath;
    ZORPTextCtrlEventHandler* m_textCtrlEventHandler = nullptr;
    wxArrayString m_subResourceList;
    ZORPTokenIterator m_tokenIterator;
    ZORPTokenIteratorCallback* m_tokenIteratorCallback = nullptr;
    bool m_constructing = true;
    MVCPanel* m_panel = nullptr;
    MVCPanelObserverResource* m_panelObserver = nullptr;
    wxString m_printList;

private:
    void RefillIterator(const wxString& text);
    // After the control's load (loaded: it holds the whole file as it is):
    // the opened job's worker, begun before the load, goes on or is dropped;
    // another resource settles at once.
    void BeginSettle(bool loaded);
    // Takes over a settle's result; false when it could not read the file.
    bool AdoptSettled(ZORPSettledText& settled);
    ZORPSettleRequest SettleRequest() const;
    // Removes the temporary copy m_currentPath. A copy already gone (opening a
    // job empties the temporary folder first) fails quietly; one that stays is
    // reported as wxRemoveFile does.
    bool RemoveTemporaryCopy();

    // The settle under way on a worker (opened job until SettleText).
    std::unique_ptr<ZORPTextSettler> m_settler;
    bool m_settleFromBytes = false;
    // Instrumentation steps (see ZORPResourceInstrument.cpp).
    friend class ZORPInstrumenter;
};

// Begins settling the job named at start-up, before the window is built; its
// resource takes the result over when it is opened as it is, unchanged.
void ZORPBeginStartupSettle(const wxString& jobPath);

// The resource for a kind name and a path; null when the kind has no resource
// class (or a file typed frm cannot be read). May rewrite typeString.
ZORPResource* CreateZORPResource(wxWindow* parent, ZORPJobAbstractionLayer* jobLayer, wxConfigBase* config,
                                 TraceLog* traceLog, wxString& typeString, const wxString& path);

// Whether resources of the type can be accelerated under the configuration
// ("enable_resource_acceleration", on when unset; "allow_acc_form" for forms).
bool IsAccelerableResourceType(int type, wxConfigBase* config);
// Whether the system's application can be launched for the element.
bool IsAssociatedApplicationElement(ZORPProjectElement& element);
bool GetEPSBoundingBox(const wxString& path, int* llx, int* lly, int* urx, int* ury);

// The instrumented copy of a token stream: tokens of the iterator with
// source-position markers (psName = name in PostScript string form). Empty
// result and false when nothing was to be instrumented is not decided here.
std::string ZORPInstrumentText(ZORPTokenIterator& tokens, const wxString& psName);
// The same with the name given as bytes.
std::string ZORPInstrumentTokens(ZORPTokenIterator& tokens, const std::string& psName);
// The same handed to sink in pieces as it is made, so that a large copy is
// never held whole; a sink returning false stops it. False when stopped.
using ZORPInstrumentSink = std::function<bool(std::string_view)>;
bool ZORPInstrumentTokens(ZORPTokenIterator& tokens, const std::string& psName, const ZORPInstrumentSink& sink);
// Whether resources of the type get an instrumented copy.
bool ZORPInstrumentableType(int type);
