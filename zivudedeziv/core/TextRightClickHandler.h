// The per-ZivudEdeziv holder of what the command dialogs need beyond the
// edited text: key collections, the render client, and the name lists read
// once from the resource library's definition files (<qmfdir>/src).
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>
#include <string>

class ColorKeyCollection;
class ColorListCollection;
class EditRequest;
class FontCollection;
class GEPKeyCollection;
class HelpController;
class TraceLog;
class wxConfigBase;
class wxWindow;
class ZORPProject;
class ZORPRenderClient;
struct ZivudEdezivChange;

// The groups of the command menu and what they depend on, decided by the
// context rules for one edit request.
struct MenuContext {
    bool fontsOn = true;
    bool layoutOn = true;
    bool markingOn = true;
    bool rpeOn = true;
    bool outputOn = true;
    bool printFileOn = true;
    bool cyclecopyOn = true;
    bool pageControlOn = true;
    bool pdfOn = true;
    bool jobDataOn = true;
    bool fromLineFound = false;
    bool rpeKeyFound = false;
};

// The arguments of one edit request as the context step reads them.
struct RightClickArgs {
    int pickX = 0, pickY = 0;
    int eolMode = 1;
    int encoding = 0;
    int codePage = 0;
    wxString resourceType;
    int cursor = 0;
    wxString text;  // bytes, one wxChar per byte; PrepareRequest moves it into the request
    // The text as given when PrepareRequest brought it into string form (the
    // request then holds that form).
    wxString original;
    wxString sampleData;
    wxString jobInfo;
    wxString systemText;
    ZORPProject* project = nullptr;
};

class TextRightClickHandler {
public:
    TextRightClickHandler(wxWindow* parent, TraceLog* trace, wxConfigBase* config);
    virtual ~TextRightClickHandler();
    TextRightClickHandler(const TextRightClickHandler&) = delete;
    TextRightClickHandler& operator=(const TextRightClickHandler&) = delete;

    void LoadDefinitions(const wxString& vsDir, const wxString& qmfDir);
    static bool ReadWholeFile(const wxString& path, wxString& text);
    static bool ExtractDefinitions(wxArrayString& signatures, wxArrayString& results, const wxString& dir,
                                   const wxString& fileName);

    int HandleRightClick(wxString* resultText, wxWindow* parent, HelpController* help, int popupX, int popupY,
                         long pickX, long pickY, int eolMode, int encoding, int codePage, wxString* resourceType,
                         int cursor, wxString* text, wxString* sampleData, wxString* jobInfo,
                         wxString* systemText, ZORPProject* project, int mode);

    // HandleRightClick with the change handed back as a range of `text`
    // (written for a result of 0 or more) instead of the whole new text.
    int HandleRightClickRange(ZivudEdezivChange* change, wxWindow* parent, HelpController* help, int popupX,
                              int popupY, long pickX, long pickY, int eolMode, int encoding, int codePage,
                              wxString* resourceType, int cursor, wxString* text, wxString* sampleData,
                              wxString* jobInfo, wxString* systemText, ZORPProject* project, int mode);

    // The display-free steps of HandleRightClick. PrepareRequest maps the
    // cursor of a multi-byte text, measures the cursor's line and word, fills
    // the request (job information included) and applies the context rules;
    // it returns whether the text was converted to string form. FinishRequest
    // brings a converted result back to the stored form and maps the result
    // position back to characters.
    bool PrepareRequest(EditRequest& request, RightClickArgs& args, MenuContext& context);
    static int FinishRequest(EditRequest& request, int encoding, bool converted);

    // Makes the render client of a new handler; tests install one that
    // returns null so that no render program is started.
    using RenderClientMaker = std::function<ZORPRenderClient*(wxWindow*, TraceLog*, wxConfigBase*)>;
    static void SetRenderClientMaker(RenderClientMaker maker);

    wxString m_fontList;
    wxString m_fontKeyNames;
    wxString m_transformNames;
    wxString m_gepNames;
    wxString m_gepDefinitions;
    wxString m_colorNames;
    wxString m_batNames;
    wxString m_patternNames;
    wxArrayString m_listedKeywords;
    wxArrayString m_systemVariables;
    wxArrayString m_xmlVariables;
    wxArrayString m_dateTimeVariables;
    ZORPRenderClient* m_renderClient = nullptr;
    FontCollection* m_fonts = nullptr;
    ColorKeyCollection* m_colorKeys = nullptr;
    ColorListCollection* m_colorLists = nullptr;
    GEPKeyCollection* m_gepKeys = nullptr;
    HelpController* m_help = nullptr;
    TraceLog* m_trace = nullptr;
    wxConfigBase* m_config = nullptr;
    wxString m_vsDir;
    wxString m_qmfDir;
    bool m_busy = false;

private:
    // One edit request: the whole new text to `resultText` when given, else
    // the change to `change`.
    int Handle(wxString* resultText, ZivudEdezivChange* change, wxWindow* parent, HelpController* help,
               int popupX, int popupY, long pickX, long pickY, int eolMode, int encoding, int codePage,
               wxString* resourceType, int cursor, wxString* text, wxString* sampleData, wxString* jobInfo,
               wxString* systemText, ZORPProject* project, int mode);
    void LoadSettings();
    void LoadGEPFile();
    void LoadBATFile();
    void LoadEncodingFonts();
    // `bytes` is `text` as the lexer reads it (one byte per character).
    static void ApplyContextRules(EditRequest& request, const wxString& text, const std::string& bytes,
                                  MenuContext& context);
};
