// The handler's construction and the loading of the definition files.
#include "TextRightClickHandler.h"

#include <wx/ffile.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <new>

#include "CommandText.h"

#include <wx/wxcrt.h>
#include "trace/TraceLog.h"
#include "keys/ZORPColorLists.h"
#include "keys/ZORPKeyCollections.h"
#include "ipc/ZORPRenderClient.h"
#include "ZORPTokenIterator.h"
#include "ZivudEdezivShared.h"

namespace {

// Counts the live handlers. The destructor that brings it back to zero frees the images and sample
// cells that all handlers share.
int g_handlerCount = 0;

// The maker sits in a function-local static, so it is built on first use, even if
// SetRenderClientMaker is called during static initialisation. The returned reference lets that
// function replace it in place.
TextRightClickHandler::RenderClientMaker& RenderMaker() {
    static TextRightClickHandler::RenderClientMaker maker = [](wxWindow* parent, TraceLog* trace,
                                                               wxConfigBase* config) {
        // A failed allocation gives null here instead of an exception.
        return new (std::nothrow) ZORPRenderClient(parent, trace, config, nullptr);
    };
    return maker;
}

// Stored folders may use "\"; paths are built with "/".
wxString Folder(const wxString& dir) {
    wxString d = dir;
    d.Replace("\\", "/");
    while (d.length() > 1 && d.EndsWith("/")) d.RemoveLast();
    return d;
}

// Folder drops trailing slashes first, so "C:\qmf\" and "qmf.def" give "C:/qmf/src/qmf.def".
wxString SourceFile(const wxString& dir, const wxString& name) { return Folder(dir) + "/src/" + name; }

// LoadDefinitions writes these out one per line in this order, so the order here is the order of
// the resulting list.
const char* const kTransformNames[] = {"UPCA",   "2OF5",    "ARABIC",  "EAN8",   "EAN13",  "CODE39",
                                       "EAN128", "CODE128", "POSTJPN", "POSTNET", "CASEUP", "CASELOW",
                                       "CASETI", "BSTRIP",  "QSTRIP",  "FORMAT", "HMS",    "VSUB",
                                       "VSUB2",  "VSUB3",   "CS",      "GETINTV", "F2S",    "NOHYPHEN"};

// Pairs of name and type word. VariableEntry turns each pair into one padded row.
const char* const kSystemVariables[][2] = {
    {"BPCOUNT", "integertype"}, {"COLW", "realtype"},      {"CPCOUNT", "integertype"}, {"CURLINE", "integertype"},
    {"FRCOUNT", "integertype"}, {"FRLEFT", "realtype"},    {"HDISP", "realtype"},      {"HPOS", "realtype"},
    {"HPOS2", "realtype"},      {"LNCOUNT", "integertype"}, {"LPCOUNT", "integertype"}, {"LPINDEX", "integertype"},
    {"LSP", "realtype"},        {"PAGEH", "realtype"},     {"PAGEW", "realtype"},      {"PPCOUNT", "integertype"},
    {"PRODUCT", "stringtype"},  {"RPCOUNT", "integertype"}, {"RPLEFT", "integertype"},  {"SHEETH", "realtype"},
    {"SHEETW", "realtype"},     {"SHPOS", "realtype"},     {"SVPOS", "realtype"},      {"VDISP", "realtype"},
    {"VPOS", "realtype"},       {"YINIT", "realtype"},     {"ZSPAGE", "integertype"},  {"417VOZ", "stringtype"},
    {"DEVEVO", "stringtype"},   {"VEDORI", "stringtype"},  {"MAXVER", "stringtype"},   {"DUZODI", "stringtype"},
    {"DUDUDO", "stringtype"},   {"WKIVER", "stringtype"},  {"QZJVER", "stringtype"},   {"QMFVER", "stringtype"}};

const char* const kXmlVariables[][2] = {{"XMLATN", "stringtype"}, {"XMLATV", "stringtype"},
                                        {"XMLDTH", "integertype"}, {"XMLPAR", "stringtype"},
                                        {"XMLPATH", "stringtype"}, {"XMLTAG", "stringtype"},
                                        {"XMLVAL", "stringtype"}};

const char* const kDateTimeVariables[][2] = {
    {"D_DWL", "Day(Sunday,Monday...)"}, {"D_DWS", "Day(Sun,Mon...)"},      {"D_DD", "Date(01-31)"},
    {"D_MOL", "Month(January,February...)"}, {"D_MOS", "Month(Jan,Feb...)"}, {"D_MO", "Month(01-12)"},
    {"D_YY", "Year(00-99)"},           {"D_YYYY", "Year(1970-9999)"},    {"D_DOY", "DayOfYear(1-366)"},
    {"T_HH", "Hours(00-23)"},          {"T_HH2", "Hours(1-12)"},         {"T_MM", "Minutes(00-59)"},
    {"T_SS", "Seconds(00-59)"},        {"T_AMPM", "AM/PM"},              {"T_TZN", "TimeZone(PST,PDT...)"}};

const char* const kFontFamilies[] = {
    "//~REG   Regular font of current family", "//~BLD   Bold font of current family",
    "//~ITL   Italic font of current family", "//~BDI   Bold Italic font of current family",
    "//~CUR   Current font of current family"};

// The name left-justified in 9 characters, then the type or description.
wxString VariableEntry(const char* name, const char* type) {
    // "COLW" gets five blanks and "BPCOUNT" two, so the second part starts at column 9. A name of
    // nine or more characters still gets one blank to keep the parts apart.
    wxString entry = wxString::FromAscii(name);
    entry.Pad(entry.length() < 9 ? 9 - entry.length() : 1);
    return entry + wxString::FromAscii(type);
}

// Splits on the delimiter characters, delimiters not returned, empty pieces skipped.
wxArrayString Words(const wxString& text, const wxString& delimiters) {
    wxArrayString words;
    MyStringTokenizer tk(text, delimiters, false);
    while (tk.HasMoreTokens()) {
        wxString w = tk.NextToken();
        if (!w.empty()) words.Add(w);
    }
    return words;
}

// Lays out `count` cells, four to a row, each 223 wide and 169 high, with the rows in groups of
// four. The row tops run 7, 176, 346, 515, then 704 for the next group, which leaves a gap of 20
// below row 3 (515 + 169 = 684). Cell 5 is row 1, column 1: left 228, right 451, top 176, bottom
// 345.
void FillSampleCells(std::vector<SampleCell>& cells, int count) {
    cells.clear();
    int rowTop = 7;
    for (int i = 0; i < count; ++i) {
        const int row = i / 4;
        const int column = i % 4;
        // The top moves only at the first cell of a row, and the other three cells reuse it. Row 0
        // keeps the starting value of 7.
        if (column == 0 && row > 0) {
            switch (row % 4) {
                case 0: rowTop += 189; break;  // next group: from row 3's top
                case 2: rowTop += 170; break;  // from row 1's top
                default: rowTop += 169; break; // from the previous row's bottom
            }
        }
        const int left = 5 + 223 * column;
        cells.push_back({left, left + 223, rowTop, rowTop + 169});
    }
}

}  // namespace

// Affects only handlers constructed afterwards; existing ones keep the client they have. With an
// empty function the constructor makes no client at all.
void TextRightClickHandler::SetRenderClientMaker(RenderClientMaker maker) { RenderMaker() = std::move(maker); }

// The render client has to come first, because the font, colour and GEP collections are handed its
// pointer. Every allocation here may leave null, which is why later code tests m_fonts and
// m_colorKeys before using them.
TextRightClickHandler::TextRightClickHandler(wxWindow* parent, TraceLog* trace, wxConfigBase* config)
    : m_trace(trace), m_config(config) {
    if (RenderMaker()) m_renderClient = RenderMaker()(parent, trace, config);
    m_fonts = new (std::nothrow) FontCollection(config, m_renderClient);
    m_colorKeys = new (std::nothrow) ColorKeyCollection(config, m_renderClient);
    m_colorLists = new (std::nothrow) ColorListCollection();
    m_gepKeys = new (std::nothrow) GEPKeyCollection(config, m_renderClient);
    // Shared by all handlers: only a handler that finds none creates the list, and the last
    // destructor deletes it.
    if (!ColorSwatchImages) ColorSwatchImages = new (std::nothrow) wxImageList(20, 20, true, 1);
    ++g_handlerCount;
}

// Deletes in reverse order of construction, so the collections go before the render client whose
// pointer they were given.
TextRightClickHandler::~TextRightClickHandler() {
    delete m_gepKeys;
    delete m_colorLists;
    delete m_colorKeys;
    delete m_fonts;
    delete m_renderClient;
    // While another handler lives, the shared data below must stay, so the destructor stops here.
    if (--g_handlerCount > 0) return;
    g_handlerCount = 0;
    delete ColorSwatchImages;
    // Back to null, so that a handler constructed later builds a new list instead of using the
    // deleted one.
    ColorSwatchImages = nullptr;
    BarSampleCells.clear();
    CurveSampleCells.clear();
    PieSampleCells.clear();
    ParetoSampleCells.clear();
    RadarSampleCells.clear();
    // The vector holds plain pointers, so clearing it alone would not free the images.
    for (wxImage* image : SampleImages) delete image;
    SampleImages.clear();
}

// Returns false, with the text empty, only when the file can't be opened. An empty file, or a read
// that stops early, still returns true with whatever was read.
bool TextRightClickHandler::ReadWholeFile(const wxString& path, wxString& text) {
    text.clear();
    // Silences wxWidgets' own error message for a file that isn't there, until the function
    // returns.
    wxLogNull quiet;
    wxFFile file(path, "rb");
    if (!file.IsOpened()) return false;
    std::string bytes;
    char buffer[65536];
    size_t n;
    while ((n = file.Read(buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
    // The text ends at the first NUL byte; anything after it is dropped.
    const size_t nul = bytes.find('\0');
    if (nul != std::string::npos) bytes.resize(nul);
    // Each byte becomes one character of the same value, so no byte sequence can fail to convert.
    text = wxString::From8BitData(bytes.data(), bytes.size());
    return true;
}

// Finds the first use of each command named in `signatures` and appends it to `results` with its
// operands, which stand before the command in the file. "NAME:2" takes two words; "NAME:*:[:]"
// takes all words back to "[". Operands come out nearest first: "(a) 3 SETFTSW" gives "SETFTSW 3
// (a)". Results follow the order of the file, not of the signatures. Found signatures are removed,
// so those left over were not found. An unreadable file adds nothing and still returns true.
bool TextRightClickHandler::ExtractDefinitions(wxArrayString& signatures, wxArrayString& results,
                                               const wxString& dir, const wxString& fileName) {
    wxString text;
    ReadWholeFile(SourceFile(dir, fileName), text);
    // Delimiters are returned as tokens too: the line feed is needed to end a comment, and the
    // brackets to bound a list of operands.
    MyStringTokenizer tk(text, "\t\r\n [ ]", true);
    wxArrayString words;
    bool inComment = false;
    while (!signatures.empty() && tk.HasMoreTokens()) {
        const wxString tok = tk.NextToken();
        if (tok.empty()) continue;
        if (inComment) {
            if (tok == "\n") inComment = false;
            continue;
        }
        if (tok == "\t" || tok == "\r" || tok == "\n" || tok == " ") continue;
        // Only a token that begins with "%" opens a comment. A "%" further inside, as in
        // "(%%QMF)", stays part of the word.
        if (tok[0] == '%') {
            inComment = true;
            continue;
        }
        words.Add(tok);
        if (!wxIsalpha(tok[0])) continue;
        for (size_t s = 0; s < signatures.size(); ++s) {
            const wxString& sig = signatures[s];
            if (sig.BeforeFirst(':') != tok) continue;
            wxString result = tok;
            const wxString rest = sig.AfterFirst(':');
            const int last = int(words.size()) - 1;
            if (rest.StartsWith("*:")) {
                // For "*:[:]" the opening word is "[" and the closing word "]". The text "[ a b ]
                // SETFPATH" gives "SETFPATH b a".
                const wxString openWord = rest.AfterFirst(':').BeforeFirst(':');
                const wxString closeWord = rest.AfterFirst(':').AfterFirst(':');
                result << " ";
                bool opened = false;
                for (int i = last - 1; i >= 0; --i) {
                    if (words[size_t(i)] == openWord) {
                        opened = true;
                        break;
                    }
                    if (words[size_t(i)] == closeWord) continue;
                    result << words[size_t(i)] << " ";
                }
                // Removes the blank left after the last operand, or after the name when the
                // brackets were empty.
                if (opened) result.RemoveLast();
            } else {
                long count = 0;
                rest.ToLong(&count);
                // Stops early at the start of the file, so a command with too few words before it
                // yields fewer operands.
                for (int i = last - 1; i >= 0 && last - i <= count; --i) result << " " << words[size_t(i)];
            }
            results.Add(result);
            // Removing the entry invalidates `sig` and shifts the later indexes, so the loop must
            // be left at once.
            signatures.RemoveAt(s);
            break;
        }
    }
    return true;
}

// The folders must be set first, because the loaders below read them from m_qmfDir. Each list is
// emptied before it is filled, so a second call replaces the definitions instead of adding to
// them.
void TextRightClickHandler::LoadDefinitions(const wxString& vsDir, const wxString& qmfDir) {
    VsDir = m_vsDir = vsDir;
    QmfDir = m_qmfDir = qmfDir;

    SearchPaths.Clear();
    wxArrayString signatures;
    for (const char* s : {"SETFPATH:*:[:]", "SETIPATH:*:[:]", "SETMPATH:*:[:]", "SETJPATH:*:[:]"})
        signatures.Add(s);
    ExtractDefinitions(signatures, SearchPaths, qmfDir, "zedoda.run");

    LoadSettings();

    m_transformNames.clear();
    for (const char* name : kTransformNames) m_transformNames << name << "\n";
    m_systemVariables.Clear();
    m_xmlVariables.Clear();
    m_dateTimeVariables.Clear();
    for (const auto& v : kSystemVariables) m_systemVariables.Add(VariableEntry(v[0], v[1]));
    for (const auto& v : kXmlVariables) m_xmlVariables.Add(VariableEntry(v[0], v[1]));
    for (const auto& v : kDateTimeVariables) {
        const wxString entry = VariableEntry(v[0], v[1]);
        // The whole padded row is the translation key, so a change to the padding or the wording
        // also changes the key that is looked up.
        m_dateTimeVariables.Add(wxGetTranslation(entry));
    }

    LoadGEPFile();
    LoadBATFile();

    // The family rows come first; LoadEncodingFonts then appends its own rows to the same string.
    m_fontList.clear();
    for (const char* family : kFontFamilies) m_fontList << family << "\n";
    LoadEncodingFonts();

    m_fontKeyNames.clear();
    if (m_fonts)
        for (unsigned i = 0; i < m_fonts->GetCount(); ++i) {
            FontDef& font = (*m_fonts)[i];
            // Only fonts without a long name are listed.
            if (font.GetLongName().empty()) m_fontKeyNames << font.GetShortName() << "\n";
        }

    FillSampleCells(BarSampleCells, 128);
    FillSampleCells(PieSampleCells, 96);
    FillSampleCells(CurveSampleCells, 16);
    ParetoSampleCells.clear();
    RadarSampleCells.clear();
}

// Builds exactly three settings, found by position: 0 from SETNMP, 1 from SETDBSEP, 2 from
// SETFTSW. If SETDBSEP comes before SETNMP in the file, a default goes in at 0, SETDBSEP then
// matches at 1, and SETNMP is pushed past a default at 2 and cut off at the end.
void TextRightClickHandler::LoadSettings() {
    wxArrayString signatures;
    for (const char* s : {"SETNMP:1", "SETDBSEP:1", "SETFTSW:2"}) signatures.Add(s);
    wxArrayString settings;
    ExtractDefinitions(signatures, settings, m_qmfDir, "qmf.def");
    // Each entry is taken only when its command follows those of the lower
    // entries in the file; a command out of order keeps its default.
    if (settings.size() > 0 && settings[0].Contains("SETNMP")) {
        // "SETNMP (%%QMF)" becomes "%%QMF": the text after the parenthesis, less its last
        // character. Without a parenthesis the entry ends up empty, hence the test before
        // RemoveLast.
        settings[0] = settings[0].AfterFirst('(');
        if (!settings[0].empty()) settings[0].RemoveLast();
    } else {
        settings.Insert("%%QMF", 0);
    }
    if (settings.size() > 1 && settings[1].Contains("SETDBSEP")) {
        const int open = settings[1].Find('(');
        // Unlike entry 0, this one keeps its parentheses, as its default "(:)" does.
        settings[1] = open == wxNOT_FOUND ? wxString() : settings[1].Mid(size_t(open));
    } else {
        settings.Insert("(:)", 1);
    }
    if (settings.size() > 2 && settings[2].Contains("SETFTSW")) {
        // "SETFTSW 3 (a)" becomes "a:3". Only the leading digits of the number count, and they are
        // kept as written; a missing or zero number becomes "1".
        const wxString sequence = settings[2].AfterFirst('(').BeforeFirst(')');
        const wxString word = settings[2].AfterFirst(' ').BeforeFirst(' ');
        long count = 0;
        size_t digits = 0;
        while (digits < word.length() && wxIsdigit(word[digits])) ++digits;
        if (digits > 0) word.Left(digits).ToLong(&count);
        settings[2] = sequence + ":" + (count > 0 ? word.Left(digits) : wxString("1"));
    } else {
        settings.Insert("//:1", 2);
    }
    while (settings.size() > 3) settings.RemoveAt(3);
    DefinitionSettings = settings;
}

// Starts with a built-in CLIP entry, so both GEP lists have a row even when the file can't be
// read. Each definition runs from a "/name" to the first terminating word, which decides its list:
// "/G1 0 1 SETGEP" adds the name "G1" and the definition "G1 0 1 SETGEP". Definitions ending in
// "def" or SETPPAT are passed over without being listed.
void TextRightClickHandler::LoadGEPFile() {
    m_gepNames = "CLIP\n";
    m_gepDefinitions = "CLIP 2 BLACK 0 WHITE SETGEP\n";
    m_patternNames.clear();
    wxString text;
    ReadWholeFile(SourceFile(m_qmfDir, "qmf.gep"), text);
    const wxArrayString tokens = Words(text, "\t\r\b\n ");
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].StartsWith("/")) continue;
        const wxString name = tokens[i];
        wxString definition = name;
        wxString terminator;
        size_t j = i + 1;
        for (; j < tokens.size(); ++j) {
            definition << " " << tokens[j];
            const wxString& t = tokens[j];
            if (t == "def" || t == "SETGEP" || t == "SETPAT" || t == "SETPPAT" || t == "SETCOL") {
                terminator = t;
                break;
            }
        }
        if (terminator.empty()) break;  // unfinished at the end of the text
        // Goes on after the terminator, so a "/word" inside a definition never starts one of its
        // own.
        i = j;
        bool asGEP = terminator == "SETGEP";
        // A SETCOL definition is listed with the GEPs only if the colour collection knows the key
        // and reports it as a gradient.
        if (terminator == "SETCOL" && m_colorKeys) {
            ColorKey key;
            asGEP = m_colorKeys->GetColorKey("/" + name.Mid(1), &key) && key.IsGradientFillColor();
        }
        if (asGEP) {
            m_gepNames << name.Mid(1) << "\n";
            m_gepDefinitions << definition.Mid(1) << "\n";
        } else if (terminator == "SETPAT") {
            m_patternNames << name.Mid(1) << "\n";
        }
    }
}

// Lists the names of definitions that end in SETBAT, section by section: "/B1 [ 1 2 ] SETBAT" adds
// "B1".
void TextRightClickHandler::LoadBATFile() {
    m_batNames.clear();
    wxString text;
    ReadWholeFile(SourceFile(m_qmfDir, "qmf.bat"), text);
    // Four sections, cut at the first "/UNDLG", "/UNDLR" and "/UNDLB".
    const char* const markers[] = {"/UNDLG", "/UNDLR", "/UNDLB"};
    long cut[5];
    cut[0] = 0;
    for (int m = 0; m < 3; ++m) cut[m + 1] = text.Find(markers[m]);
    cut[4] = long(text.length());
    for (int s = 0; s < 4; ++s) {
        const long start = cut[s];
        if (start == wxNOT_FOUND) continue;  // starts at an absent marker: empty
        // A section runs to the end of the text when the next marker is absent or stands before
        // this section's start.
        const long end = cut[s + 1] == wxNOT_FOUND || cut[s + 1] < start ? long(text.length()) : cut[s + 1];
        MyStringTokenizer tk(text.Mid(size_t(start), size_t(end - start)), " \n\r[]\t", true);
        // Declared inside the loop, so a definition left open at a section's end does not carry
        // over into the next.
        wxString previous, name;
        bool inDefinition = false;
        while (tk.HasMoreTokens()) {
            const wxString tok = tk.NextToken();
            if (tok.empty() || tok == " " || tok == "\t" || tok == "\r" || tok == "\n") continue;
            if (tok == "[") {
                inDefinition = true;
                // The name is the word just before the bracket, which is why `previous` is updated
                // only at the end of each step.
                name = previous;
            } else if (tok == "SETBAT" && inDefinition) {
                m_batNames << name.Mid(1) << "\n";
                inDefinition = false;
            }
            previous = tok;
        }
    }
}

// Takes the encoding file's name from qmf.def and appends a row to m_fontList for each name and
// value pair in that file. Without a SETENCODING or a readable encoding file, the list keeps only
// the family rows.
void TextRightClickHandler::LoadEncodingFonts() {
    wxString def;
    ReadWholeFile(SourceFile(m_qmfDir, "qmf.def"), def);
    MyStringTokenizer tk(def, "\t\r\b\n ()", false);
    wxString before1, before2, encodingName;
    while (tk.HasMoreTokens()) {
        const wxString tok = tk.NextToken();
        if (tok.empty()) continue;
        // The name stands two tokens before the command: "(std.enc) 1 SETENCODING" gives
        // "std.enc". This test must come before the shift below, which would move the name out of
        // before2. The last SETENCODING in the file wins.
        if (tok == "SETENCODING") encodingName = before2;
        before2 = before1;
        before1 = tok;
    }
    if (encodingName.empty()) return;
    wxString text;
    if (!ReadWholeFile(Folder(m_qmfDir) + "/encoding/" + encodingName, text)) return;
    const int mask = ZORPToken::SIGNIFICANT_TYPES;
    ZORPTokenIterator it;
    it.SetString(text, mask, nullptr);
    it.SeekToStart();
    while (it.HasMoreTokensForward(mask)) {
        const ZORPToken literal = it.GetNextToken(mask);
        if (literal.GetType() != ZORPToken::LITERAL) continue;
        const wxString name = literal.GetLexeme();
        if (name == "/STARTFF" || name == "/ENDFF") continue;
        // A name at the very end has no value to pair with.
        if (!it.HasMoreTokensForward(mask)) break;
        const ZORPToken next = it.GetNextToken(mask);
        wxString value = next.GetLexeme();
        if (name.StartsWith("/") && value == "SUBSTFONT") continue;
        // A bracketed value is joined from its tokens without blanks up to the closing bracket,
        // then cut down to the part before "(": "[ /Name (x) ]" gives "/Name".
        if (next.GetType() == ZORPToken::LEFT_BRACKET) {
            while (!value.EndsWith("]") && it.HasMoreTokensForward(mask)) value << it.GetNextToken(mask).GetLexeme();
            if (value.StartsWith("[") && value.EndsWith("]")) value = value.Mid(1).BeforeFirst('(');
        }
        // The length still counts the leading "/", so the name without it fills seven columns:
        // "/F1" gives "F1" and five blanks. Longer names get one blank.
        const int pad = 8 - int(name.length());
        m_fontList << "2 " << name.Mid(1) << wxString(' ', size_t(pad > 0 ? pad : 1)) << value.Mid(1) << "\n";
    }
}
