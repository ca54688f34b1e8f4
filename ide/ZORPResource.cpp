/*
 * Ties one file of the job to its text control, its tokens and its copies on disk, from loading
 * through editing and saving to removal. The constructor derives the paths, loads a text control
 * where the type calls for one, and then settles the text, which yields the tokens and the
 * instrumented copy. That happens at once, except for the job being opened, where it waits until
 * SettleText is next called. Edits are reported to NotifyTextContentsChanged, which sets m_touched
 * and m_modified; a successful Save rebuilds the tokens from the control's text and clears both.
 * The settle must end before its file is overwritten or the instrumented copy is removed.
 */
#include "ZORPResource.h"

#include "IDEServices.h"
#include "IDETrace.h"
#include "MBCSTokenizer.h"
#include "ui/MVCPanel.h"
#include "files/ZORPFileUtil.h"
#include "ZORPJobAbstractionLayer.h"
#include "text/ZORPPsprintf.h"
#include "ZORPResourceSettle.h"
#include "ui/ZORPTextCtrl.h"
#include "ZORPTextCtrlAbstractFactory.h"
#include "ZORPTextCtrlEventHandlerImpl.h"
#include "TextPreload.h"
#include "ui/ZORPYesToAll.h"

#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <cerrno>
#include <cstring>

// Reports model changes of the resource's XML or job-ticket panel.
class MVCPanelObserverResource : public MVCPanelObserver {
public:
    explicit MVCPanelObserverResource(ZORPResource* resource) : m_resource(resource) {}
    void HandleModelChanged(void* origin) override {
        // A change that the resource itself caused is ignored, so it does not request its own view
        // again.
        if (origin != m_resource) m_resource->NotifyViewResourceRequest(false);
    }

private:
    // Not owned. The resource creates this observer in SetPanel, and unregisters it from its panel
    // before deleting it.
    ZORPResource* m_resource;
};

void ZORPTokenIteratorCallback::Callback(void*) {
    if (IDEHasMainWindow()) IDEFrame().BumpProgressAnimation();
}

// The name as bytes of the system code page, then in PostScript string form.
static wxString PSNameOf(const wxString& name) {
    // From8BitData makes one character of each byte, so the tokenizer sees the encoded bytes
    // rather than Unicode characters.
    wxString bytes = wxString::From8BitData(name.mb_str(*wxConvCurrent).data());
    MBCS_Tokenizer tokenizer(bytes, 0x20000000, -1);
    return tokenizer.Get_PSF_String(false, true);
}

ZORPResource::ZORPResource(wxWindow* parent, ZORPJobAbstractionLayer* jobLayer, wxConfigBase* config,
                           TraceLog* traceLog, const wxString& typeString, const wxString& path)
    : m_type(StringToZORPResourceType(typeString)),
      m_parent(parent),
      m_jobLayer(jobLayer),
      m_config(config),
      m_traceLog(traceLog) {
    MethodTrace mt(m_traceLog, TRACE_METHOD, "ZORPResource::ZORPResource() [typeString: '%s', path: '%s']",
                   typeString, path);
    ZORPIDEState& ide = ZORPIDE();
    m_name = ZORPResourceNameFromPath(path);
    m_psName = PSNameOf(m_name);
    m_currentPath = path;
    m_tempPath = ide.tempFolder + "/" + m_name;
    m_originalPath = path;
    m_instrumentedPath = ide.instFolder + "/" + m_name;
    m_tokenIteratorCallback = new ZORPTokenIteratorCallback(100);

    bool textControl = true;
    if (m_type == ZORP_RESOURCE_IMG || m_type == ZORP_RESOURCE_EPS || m_type == ZORP_RESOURCE_FNT)
        textControl = false;
    // An unknown type gets a control when it is the job itself or a temporary file. "_FCALL.tmp"
    // passes by its name, while "data.bin" passes only if its path equals the job path. Without a
    // control nothing is loaded and m_textUnsettled stays false.
    if (m_type == ZORP_RESOURCE_UNK && (!m_jobLayer || path != m_jobLayer->GetJobPath()) &&
        !m_name.Contains(".tmp"))
        textControl = false;
    if (textControl) {
        // The control is created with this handler, so the destructor deletes the control first
        // and the handler later.
        m_textCtrlEventHandler = new ZORPTextCtrlEventHandlerImpl(this, ide.ideTrace, ide.zivudEdeziv);
        ZORPTextCtrlAbstractFactory factory;
        m_textCtrl = factory.Create(m_textCtrlEventHandler, ide.textTrace, ide.help, ide.config ? ide.config : config,
                                    m_parent, -1, wxString(), wxDefaultPosition, wxDefaultSize, 0);
    }
    if (m_textCtrl) {
        // The opened job's settle starts before the control loads the file,
        // so that the two overlap; it is dropped if the control does not
        // show the file as it is.
        // The job named at start-up may have begun settling before.
        if (m_jobLayer && m_jobLayer->IsCreatingOpenedJob()) {
            // The file's size and time are recorded in the request before the control loads it;
            // BeginSettle compares them again afterwards to see that worker and control had the
            // same file.
            ZORPSettleRequest request = SettleRequest();
            m_settler = ZORPSettleHandover::Take(request);
            if (!m_settler && ZORPSettleFileIdentity(request.path, request.expectSize, request.expectTimeNs))
                m_settler = std::make_unique<ZORPTextSettler>(std::move(request));
        }
        // A file shown whole and editable is the control's text byte for
        // byte: it settles from the file's bytes.
        const bool loaded = m_textCtrl->LoadFile(m_originalPath) && m_textCtrl->IsEditable();
        m_window = m_textCtrl->GetWindow();
        // Set here because NotifyTextContentsChanged, which refreshes both values after an edit,
        // returns early during construction.
        m_codePage = m_textCtrl->GetCodePage();
        m_charEncoding = m_textCtrl->GetCharEncoding();
        // Must be set before BeginSettle: SettleText does nothing while this flag is clear.
        m_textUnsettled = true;
        BeginSettle(loaded);
    }
    // From here on reported changes count as edits; until now the load could not mark the resource
    // as modified.
    m_constructing = false;
}

void ZORPResource::BeginSettle(bool loaded) {
    // The worker's file must be the one the control has just shown.
    if (m_settler && !ZORPSettleFileUnchanged(m_settler->Request())) loaded = false;
    // Kept for a later SettleText: an opened job that got no worker can still be settled from the
    // file's bytes.
    m_settleFromBytes = loaded;
    if (!loaded) m_settler.reset();
    // For the job being opened m_textUnsettled stays true, and the next SettleText finishes the
    // work, whether called directly or through Save, FlushCache or RefillIterator.
    if (!m_jobLayer || !m_jobLayer->IsCreatingOpenedJob()) SettleText();
}

// The settle of a resource's text, from what the resource is made of.
static ZORPSettleRequest SettleRequestOf(const wxString& path, const wxString& psName,
                                         const wxString& instrumentedPath, int type) {
    ZORPSettleRequest request;
    request.path = std::string(path.fn_str());
    // Turns each character back into one byte, the reverse of From8BitData in PSNameOf.
    const wxScopedCharBuffer name = psName.To8BitData();
    request.psName.assign(name.data(), name.length());
    if (!instrumentedPath.empty()) request.instrumentedPath = std::string(instrumentedPath.fn_str());
    request.instrument = ZORPIDE().instrumentation && ZORPInstrumentableType(type);
    return request;
}

ZORPSettleRequest ZORPResource::SettleRequest() const {
    return SettleRequestOf(m_originalPath, m_psName, m_instrumentedPath, m_type);
}

void ZORPBeginStartupSettle(const wxString& jobPath) {
    if (jobPath.empty()) return;
    // What the resource of a job opened as it is will ask for.
    const wxString name = ZORPResourceNameFromPath(jobPath);
    // Path, name and instrumented path are formed as in the constructor. Keep the two in step: the
    // constructor calls Take with a request built from its own values.
    ZORPSettleHandover::Begin(
        SettleRequestOf(jobPath, PSNameOf(name), ZORPIDE().instFolder + "/" + name, ZORP_RESOURCE_UNK));
    // The native control takes the job's text read and converted meanwhile.
    wxConfigBase* config = ZORPIDE().config;
    wxString setting;
    const bool found = config && config->Read(ZORPTextCtrlConfigKey, &setting);
    // The preload serves the native control, so it is skipped when the configuration selects the
    // other one.
    if (!ZORPTextCtrlAbstractFactory::SelectsOwnControl(found, setting)) textnat::TextPreload::Begin(jobPath, config);
}

void ZORPResource::SettleText() {
    if (!m_textUnsettled) return;
    // Cleared before the work starts, because RefillIterator below calls SettleText again; with
    // the flag still set the two would call each other without end.
    m_textUnsettled = false;
    if (m_settler) {
        // Moved into a local, so the member is already empty while waiting and the worker object
        // is destroyed on leaving this block, even when its result is not adopted.
        const std::unique_ptr<ZORPTextSettler> settler = std::move(m_settler);
        if (AdoptSettled(settler->Wait())) return;
    } else if (m_settleFromBytes) {
        ZORPSettledText settled;
        const std::atomic<bool> running{false};
        ZORPSettleTextBytes(SettleRequest(), settled, running);
        if (AdoptSettled(settled)) return;
    }
    // From the control's text (a file not shown as it is, or gone meanwhile).
    wxString text;
    GetFileContents(m_originalPath, &text, 0);
    m_hasQMFComment = text.Contains("%%QMF ");
    RefillIterator(text);
    Instrument();
}

bool ZORPResource::AdoptSettled(ZORPSettledText& settled) {
    // Nothing has been changed yet at this point, so the caller can fall back to another source of
    // the text.
    if (!settled.read) return false;
    m_hasQMFComment = settled.hasQMFComment;
    m_tokenIterator.TakeOver(settled.tokens);
    // A failed instrumented copy is reported, but the result still counts as adopted, since the
    // tokens have been taken over. GetRunPath then uses m_currentPath if no instrumented file
    // exists.
    ideTrace::Assert(m_traceLog, settled.copy != ZORPSettledText::COPY_FAILED,
                     "Could not open instrumentation file '%s'", m_instrumentedPath);
    return true;
}

ZORPResource::~ZORPResource() {
    MethodTrace mt(m_traceLog, TRACE_METHOD, "ZORPResource::~ZORPResource() [original: '%s', current: '%s']",
                   m_originalPath, m_currentPath);
    // A settle under way stops before the copy is removed.
    m_settler.reset();
    // A panel's notebook keeps its pages by pointer: the text window leaves
    // it before the window is destroyed.
    if (m_panel && m_window) {
        const int page = m_panel->FindPage(m_window);
        if (page != wxNOT_FOUND) m_panel->RemovePage(static_cast<size_t>(page));
    }
    if (m_textCtrl) {
        delete m_textCtrl;
        m_textCtrl = nullptr;
        m_window = nullptr;
        if (qrnPathExists(m_instrumentedPath)) wxRemoveFile(m_instrumentedPath);
    }
    delete m_tokenIteratorCallback;
    // The shared IDE state holds plain pointers to resources; those to this one are cleared so
    // that nobody follows them after the deletion.
    ZORPIDEState& ide = ZORPIDE();
    if (ide.focusedResource == this) {
        ide.focusedResource = nullptr;
        ide.previousFocusedResource = nullptr;
    }
    if (ide.previousFocusedResource == this) ide.previousFocusedResource = nullptr;
    if (ide.mainResource == this) ide.mainResource = nullptr;
    delete m_textCtrlEventHandler;
    // Unregistered before it is deleted, or the panel would keep a dangling observer.
    if (m_panel && m_panelObserver) m_panel->UnRegisterObserver(m_panelObserver);
    m_panel = nullptr;
    delete m_panelObserver;
}

void ZORPResource::RefillIterator(const wxString& text) {
    // A settle still outstanding ends first; run later, it would replace these tokens with those
    // of the older file.
    SettleText();
    m_tokenIterator.SetString(text, 0xffffff, m_tokenIteratorCallback);
}

void ZORPResource::SetValue(const wxString& text) {
    if (!m_textCtrl) return;
    // View and caret are noted first and put back after the text is replaced.
    int first = m_textCtrl->GetFirstVisibleLineNumber();
    long lastBefore = m_textCtrl->GetLastPosition();
    long caret = m_textCtrl->GetInsertionPoint();
    long autoPoint = m_textCtrl->GetAutoInsertionPoint();
    m_textCtrl->SetValue(text, false);
    m_textCtrl->SetInsertionPoint(caret);
    m_textCtrl->SetFirstVisibleLineNumber(first);
    // The auto-insertion point keeps its distance from the end of the text: at 100 with the last
    // position going from 500 to 520, it moves to 120. A value of -1 means no point is set and is
    // left alone.
    if (autoPoint > -1) m_textCtrl->SetAutoInsertionPoint(autoPoint + m_textCtrl->GetLastPosition() - lastBefore);
    NotifyTextContentsChanged();
}

void ZORPResource::NotifyTextContentsChanged() {
    // Loading the file in the constructor is not an edit and must not set the flags below.
    if (m_constructing) return;
    MethodTrace mt(m_traceLog, TRACE_METHOD, "ZORPResource::NotifyTextContentsChanged()");
    if (m_textCtrl) {
        m_codePage = m_textCtrl->GetCodePage();
        m_charEncoding = m_textCtrl->GetCharEncoding();
        if (IDEHasMainWindow()) IDEFrame().HandleTextCtrlChange(m_textCtrl);
    }
    // Drops the record of a caching warning for this name, so that the warning can appear again
    // for the edited text.
    RemoveFromResourceCacheMsgList(m_name);
    m_touched = true;
    m_modified = true;
}

void ZORPResource::NotifySetFocus() {
    MethodTrace mt(m_traceLog, TRACE_METHOD, "ZORPResource::NotifySetFocus()");
    if (!m_textCtrl || m_name == "_FCALL.tmp") return;
    ZORPIDEState& ide = ZORPIDE();
    ide.previousFocusedResource = ide.focusedResource;
    ide.focusedResource = this;
    if (IDEHasMainWindow()) IDEFrame().HandleTextCtrlFocus(m_textCtrl);
}

bool ZORPResource::NotifyViewResourceRequest(bool override) {
    MethodTrace mt(m_traceLog, TRACE_METHOD, "ZORPResource::NotifyViewResourceRequest()");
    return m_jobLayer ? m_jobLayer->NotifyViewResourceRequest(m_currentPath, override) : false;
}

bool ZORPResource::Save() {
    MethodTrace mt(m_traceLog, TRACE_METHOD, "ZORPResource::Save()");
    if (!m_textCtrl) return true;
    // The settle reads the file being saved over: it ends first.
    SettleText();
    // Cleared so that the message below does not give the reason of some earlier failure, and
    // copied right after the call, before another library call can change it.
    errno = 0;
    if (!m_textCtrl->SaveFile(m_originalPath)) {
        int error = errno;
        wxString message;
        psprintf(message, _("The file '%1$s' could not be saved.\nReason: %2$s"), m_originalPath,
                 wxString(std::strerror(error), *wxConvCurrent));
        wxMessageDialog box(nullptr, message, _("Save Failed"), wxOK | wxCENTRE);
        box.ShowModal();
        // Both flags keep their values, so the text still counts as unsaved.
        return false;
    }
    // Tokens and instrumented copy are rebuilt from the saved text before the job layer and the
    // panel hear of the change.
    RefillIterator(m_textCtrl->GetValue(false, false));
    Instrument();
    if (m_modified) {
        if (m_jobLayer) m_jobLayer->LogResourceModification(this);
        if (m_panel) m_panel->NotifyUpdateViewRequired();
    }
    m_touched = false;
    if (m_modified && m_currentPath != m_originalPath) {
        RemoveTemporaryCopy();
        m_currentPath = m_originalPath;
    }
    m_modified = false;
    return true;
}

bool ZORPResource::SaveAs(const wxString& newPath) {
    MethodTrace mt(m_traceLog, TRACE_METHOD, "ZORPResource::SaveAs() [newPath: '%s']", newPath);
    // Set before the call, because Save writes to m_originalPath.
    m_originalPath = newPath;
    bool saved = Save();
    m_currentPath = m_originalPath;
    // Save's result is passed on: a failed write must not look like success.
    return saved;
}

void ZORPResource::SetPanel(MVCPanel* panel) {
    // The old observer leaves the old panel before it is deleted and m_panel changes. A null panel
    // just detaches the resource.
    if (m_panel && m_panelObserver) m_panel->UnRegisterObserver(m_panelObserver);
    delete m_panelObserver;
    m_panelObserver = new MVCPanelObserverResource(this);
    m_panel = panel;
    if (m_panel) m_panel->RegisterObserver(m_panelObserver);
}

void ZORPResource::NotifyPanelIfTouched() {
    if (m_panel && m_touched) m_panel->NotifyUpdateViewRequired();
}
