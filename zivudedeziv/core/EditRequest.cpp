// Construction of an edit request, the derived lists it builds once per
// process, the custom colour names and the request's message boxes.
#include "EditRequest.h"

#include <wx/config.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "CommandText.h"
#include "ui/HelpController.h"
#include "TextRightClickHandler.h"
#include "keys/ZORPColorLists.h"
#include "keys/ZORPKeyCollections.h"
#include "ZivudEdezivShared.h"

namespace {

// Sets up an edit request from its handler and prepares the name lists its dialogs read. While
// this flag is false, constructing a request with a handler runs BuildDerivedLists, which fills
// shared lists as well as some of the handler's own; the constructor copies from both afterwards,
// so the build has to come first. Custom colour names are gathered through a bare request that
// borrows the handler's collections. The warnings at the end all pass through the virtual
// ShowMessage, and those tied to a keyword can open its help.
bool g_derivedListsBuilt = false;

// Only the label is translated; the part from the first colon on is appended as it stands, so the
// option words are the same in every language. "Units of Measure" has two rows, told apart by
// ":0:self:" and ":1:SETUNIT:" after equal labels.
const char* const kListedKeywords[][2] = {
    {"Collation Option", ":0:self:COLLATE_on:COLLATE_off:COLLATE_dbm"},
    {"Staple Option", ":0:self:STAPLE_off:STAPLE_on"},
    {"Duplex Option", ":0:self:DUPLEX_off:DUPLEX_on:TUMBLEDUPLEX_off:TUMBLEDUPLEX_on"},
    {"Tiff Orientation", ":0:self:TIFORI_off:TIFORI_on"},
    {"Backspacing Option", ":0:self:BACKSP_off:BACKSPF_on:BACKSPP_on"},
    {"Coordinate Origin", ":0:self:ORIBL:ORITL"},
    {"Page Orientation", ":0:self:PORT:IPORT:LAND:ILAND"},
    {"Reverse Option", ":0:self:IREVERSE_off:IREVERSE_on"},
    {"Bad Tiffs Option", ":0:self:IGNOREBT_off:IGNOREBT_on"},
    {"Jog Option", ":0:self:JOG_off:JOG_on"},
    {"Offset Option", ":0:self:OFFSET_off:OFFSET_on"},
    {"Binding Option", ":0:self:BIND_off:BIND_on"},
    {"Units of Measure", ":0:self:DOT3:PELS:POINT:CM:MM:INCH"},
    {"Units of Measure", ":1:SETUNIT:DOT3:PELS:POINT:CM:MM:INCH"},
    {"Resolution", ":1:SETRES:300:600"},
    {"Staple Details",
     ":1:STAPLEDETAILS:SinglePortrait:SingleLandscape:DualLandscape:RightPortrait:RightLandscape:"
     "RightDualPortrait:DualPortrait"},
    {"1Up/2Up Option", ":0:self:ONEUP:TWOUP"}};

// The second string is looked up for translation as a whole, defaults included: changing the 8 in
// "Tab Spacing:8" makes a new lookup text, and a translation of the old one no longer applies. The
// first string is joined in front of it untranslated and needs its closing colon as the separator.
const char* const kOneValueCommands[][2] = {
    {"FORMSHIFT:VM_NUM:", "a FORMSHIFT Command:X Shift:0:Y Shift:0"},
    {"GOTOFRAME:VM_INT:", "a GOTOFRAME Command:Frame Number:2"},
    {"BOOKLETRANGE:VM_INT:", "a BookletRange Command:Starting Booklet:1:Ending Booklet:50"},
    {"PAGERANGE:VM_INT:", "a PageRange Command:Starting Page:1:Ending Page:50"},
    {"SETGRID:VM_INT:", "a SETGRID Command:Characters per Line:80:Lines per Page:66"},
    {"SETPAGESIZE:VM_NUM:", "a SETPAGESIZE Command:Page Width:0:Page Height:0"},
    {"SETCYCLECOPY:VM_INT:", "a SETCYCLECOPY Command:Number of Copies:1"},
    {"SETCOLWIDTH:VM_NUM:", "a SETCOLWIDTH Command:Column Width:0"},
    {"SETINDENT:VM_NUM:", "a SETINDENT Command:Indentation Value:0"},
    {"SETLFI:VM_INT:", "a SETLFI Command:Lines to Skip:1"},
    {"SETLSP:VM_INT:", "a SETLSP Command:Line Spacing Value:0"},
    {"SETMAXFORM:VM_INT:", "a SETMAXFORM Command:Max Forms (Planes):1"},
    {"SETMAXBFORM:VM_INT:", "a SETMAXBFORM Command:Max Forms (Planes):1"},
    {"SETBUFSIZE:VM_NONE:", "a SETBUFSIZE Command:Line Buffer Size:200"},
    {"SETDBSEP:VM_NONE:", "a SETDBSEP Command:Field Separator:(X)"},
    {"SETRPEPREFIX:VM_NONE:", "a SETRPEPREFIX Command:Prefix Length:2:Prefix Position:0"},
    {"SETTAB:VM_INT:", "a SETTAB Command:Tab Spacing:8"},
    {"SETUTAB:VM_INT:", "a SETUTAB Command:Tab Spacing:50"}};

const char* const kTransformKeywords[] = {"2OF5",   "ARABIC",   "BTRIM",   "BSTRIP",  "CASELOW", "CASETI", "CASEUP",
                                          "CODE39", "CODE128",  "CS",      "EAN128",  "EAN13",   "EAN8",   "F2S",
                                          "FORMAT", "GETINTV",  "HMS",     "NOHYPHEN", "POSTJPN", "POSTNET", "QSTRIP",
                                          "REPLACE", "TRIO",    "UPCA",    "VSUB",    "VSUB2",   "VSUB3"};
const char* const kPredefinedVariables[] = {"PRZWCMD", "PRZWPAR", "PRODUCT", "XMLPAR", "XMLPATH", "XMLTAG",
                                            "XMLVAL",  "417VOZ",  "DEVEVO",  "VEDORI", "MAXVER",  "DUZODI",
                                            "DUDUDO",  "WKIVER",  "QZJVER",  "QMFVER"};
const char* const kOperatorWords[] = {"cvi", "cvlit", "cvn", "cvr",   "cvrs", "cvs",  "cvx",
                                      "index", "add", "sub", "mul", "div",  "idiv", "mod"};

// N is deduced from the array, so a word added to a table needs no count changed.
template <size_t N>
void Refill(wxArrayString& list, const char* const (&words)[N]) {
    // Without this, a build after ClearDerivedListsBuilt would list each word twice.
    list.Clear();
    for (const char* w : words) list.Add(w);
}

}  // namespace

// Either height alone is enough. A caption of 30 gives large fonts with 20, because the second
// test is strict; 31 gives 27; characters 16 high under a caption of 25 give 20.
LargeFontMeasure ComputeLargeFont(int charHeight, int captionHeight) {
    if (charHeight >= 16 || captionHeight >= 30) return {true, captionHeight > 30 ? 27 : 20};
    return {false, 0};
}

// Modes count from 1, so a request whose m_eolMode is still 0 gets the empty string.
wxString LineEndForMode(int eolMode) {
    switch (eolMode) {
        case 1: return "\n";
        case 2: return "\r\n";
        case 3: return "\r";
        default: return wxString();
    }
}

EditRequest::EditRequest() = default;

// With a null handler the request still gets its measures and the language "en", while the
// collection pointers stay null and the name lists empty. The collections are taken over as plain
// pointers that the request does not delete, so they must outlive its use of them.
EditRequest::EditRequest(TextRightClickHandler* handler, int charWidth, int charHeight, int captionHeight) {
    if (handler) {
        m_renderClient = handler->m_renderClient;
        m_fonts = handler->m_fonts;
        m_colorKeys = handler->m_colorKeys;
        m_colorLists = handler->m_colorLists;
        m_gepKeys = handler->m_gepKeys;
        m_trace = handler->m_trace;
        m_config = handler->m_config;
        m_help = handler->m_help;
    }
    m_charWidth = charWidth;
    m_charHeight = charHeight;
    m_isWindows2000 = false;
    m_language = "en";
    if (m_config && m_config->HasEntry("language")) m_config->Read("language", &m_language);
    const LargeFontMeasure measure = ComputeLargeFont(charHeight, captionHeight);
    m_largeFont = measure.large;
    m_extraWidth = m_extraHeight = measure.extra;
    // A bare request has 0 here; one built from measures starts at -1.
    m_lastChartType = -1;
    if (!handler) return;
    // Must run before the copies below, which take the lists this call writes into the handler and
    // the shared arrays.
    if (!g_derivedListsBuilt) BuildDerivedLists(handler);
    // The plain names come first and the custom lists, each under a ">>name<<" heading, after
    // them. ReadJobInformation relies on this order when it puts the job's colours in front of the
    // first ">>".
    m_colorNames = handler->m_colorNames + CustomListColorNames;
    m_gepNames = handler->m_gepNames;
    m_gepDefinitions = handler->m_gepDefinitions;
    m_batNames = handler->m_batNames;
    m_patternNames = handler->m_patternNames;
    m_transformNames = handler->m_transformNames;
    m_fontList = handler->m_fontList;
    m_listedKeywords = handler->m_listedKeywords;
    m_oneValueCommands = OneValueCommands;
}

EditRequest::~EditRequest() = default;

// Drops the flag only: the lists keep their contents until the next request with a handler, or a
// direct call, builds them again.
void EditRequest::ClearDerivedListsBuilt() { g_derivedListsBuilt = false; }
bool EditRequest::AreDerivedListsBuilt() { return g_derivedListsBuilt; }

void EditRequest::BuildDerivedLists(TextRightClickHandler* handler) {
    g_derivedListsBuilt = true;
    // Set before the lists, because the colour and pattern lists begin with the translated "No
    // Color" and "No Pattern".
    NoColorText = wxGetTranslation("No Color");
    NoPatternText = wxGetTranslation("No Pattern");
    UnknownText = wxGetTranslation("unknown");
    CustomColorListsTitle = wxGetTranslation("Custom Color Lists Dialog");
    CustomColorPaletteTitle = wxGetTranslation("Custom Color Palette");
    CustomColorListsCheckLabel = wxGetTranslation("Custom Color Lists  (Check to Use in Moro Designer Dialogs)");
    ColorsInListFormat = wxGetTranslation("   (%d Colors in List)");

    // Rebuilt from empty, so a rebuild gives the lists of a first build.
    wxString colors = NoColorText + "\n" + "HCOLOR\n";
    if (handler->m_colorKeys) {
        ColorKeyCollection& keys = *handler->m_colorKeys;
        long n = long(keys.GetCount());
        const long limit = keys.GetCustomColorKeysIndex();
        // Only keys in front of the custom ones are listed; -1 means there is no such boundary.
        // With 10 keys and an index of 7, keys 0 to 6 are taken.
        if (limit != -1 && limit < n) n = limit;
        for (long i = 0; i < n; ++i) {
            wxString name = keys[unsigned(i)].GetName();
            name.Replace("/", "");
            colors << name << "\n";
        }
    }
    handler->m_colorNames = colors;
    const wxString noPattern = NoPatternText + "\n";
    // This list is extended in place rather than rebuilt, so the test keeps a repeated build from
    // adding the same first line again.
    if (!handler->m_patternNames.StartsWith(noPattern)) handler->m_patternNames.Prepend(noPattern);

    // A bare request serves as collector because its constructor takes no handler and so cannot
    // start another build. It needs just the two collections, and its result lands in the shared
    // CustomListColorNames.
    EditRequest collector;
    collector.m_colorLists = handler->m_colorLists;
    collector.m_colorKeys = handler->m_colorKeys;
    collector.CollectCustomListColors();

    handler->m_listedKeywords.Clear();
    for (const auto& row : kListedKeywords)
        handler->m_listedKeywords.Add(wxGetTranslation(row[0]) + wxString::FromAscii(row[1]));
    OneValueCommands.Clear();
    for (const auto& row : kOneValueCommands)
        OneValueCommands.Add(wxString::FromAscii(row[0]) + wxGetTranslation(row[1]));
    Refill(TransformKeywords, kTransformKeywords);
    Refill(PredefinedVariables, kPredefinedVariables);
    Refill(OperatorWords, kOperatorWords);
}

// Writes one block per selected list: a heading line, then the colours that have a key. Without a
// list collection the shared text ends up empty; without colour keys no colour is found and no
// block remains.
void EditRequest::CollectCustomListColors() {
    CustomListColorNames.clear();
    if (!m_colorLists) return;
    const wxArrayString names = m_colorLists->GetSelectedListNames();
    for (const wxString& name : names) {
        ColorList list;
        m_colorLists->GetList(name, &list);
        // Remembers where this list's block begins, so that the heading can be taken back if no
        // colour follows it.
        const size_t mark = CustomListColorNames.length();
        CustomListColorNames << ">>" << name << "<<\n";
        bool any = false;
        for (const wxString& color : list.GetList()) {
            // A fresh key for each colour, so that a name left by the previous lookup cannot pass
            // for a match; an empty name counts as not found.
            ColorKey key;
            if (m_colorKeys) m_colorKeys->GetColorKey(color, &key);
            if (key.GetName().empty()) continue;
            CustomListColorNames << color << "\n";
            any = true;
        }
        if (!any) CustomListColorNames.Truncate(mark);
    }
}

int EditRequest::ShowMessage(const wxString& text, const wxString& caption, long style) {
    return ZivudEdezivMessageBox(text, caption, style);
}

// Asks through the virtual ShowMessage, so a derived class's own box is used here too. The answer
// is compared with wxID_YES, the id ShowMessage returns, not with the wxYES style bit. Without a
// help controller the question still appears, but Yes does nothing.
void EditRequest::ShowRefusal(const wxString& keyword, const wxString& text) {
    const int answer = ShowMessage(text, _("Unable to ZivudEdeziv"), wxYES_NO | wxICON_EXCLAMATION);
    if (answer == wxID_YES && m_help) m_help->SearchReferenceManual(keyword);
}

void EditRequest::ShowParamsNotOnSameLineError(const wxString& keyword) {
    ShowRefusal(keyword,
                _("Parameters must be on same line as command.\n\nWould you like to see the Help for this command?"));
}

void EditRequest::ShowParamsError(const wxString& keyword) {
    ShowRefusal(keyword, _("Error in Command Parameters.\n\nWould you like to see the Help for this command?"));
}

void EditRequest::ShowNotEnoughParamsError(const wxString& keyword) {
    ShowRefusal(keyword, _("Not Enough Command Parameters.\n\nWould you like to see the Help for this command?"));
}

// Only the closing question is translated here, so the caller passes `message` already in the
// user's language.
void EditRequest::ShowZivudEdezivError(const wxString& keyword, const wxString& message) {
    ShowRefusal(keyword, message + _("\n\nWould you like to see the Help for this command?"));
}

void EditRequest::ShowInsideRPEError() {
    ShowMessage(_("Can't ZivudEdeziv commands inside an RPE definition"), _("Unable to ZivudEdeziv"),
                wxOK | wxICON_EXCLAMATION);
}
