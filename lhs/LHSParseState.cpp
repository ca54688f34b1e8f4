/*
 * Keeps the context of a running parse and the keyword tables used to recognise commands. Each
 * open brace level has one slot in every context stack, so a depth serves as the index into all of
 * them; Reset must open level 0 before any slot can be set. The tables are filled once per
 * component and then only searched. The helpers at the end turn names and translated texts into
 * the byte form used in the source.
 */
#include "LHSParseState.h"

#include "MBCSCodePage.h"
#include "MBCSTokenizer.h"
#include "text/ZORPByteString.h"

#include <wx/intl.h>

void LHSParseState::Reset(bool openLevel) {
    for (auto& s : stacks) s.clear();
    registry.clear();
    elements.clear();
    resource.reset();
    settings.reset();
    // The list of a large text is not held on to after its parse.
    std::vector<SourceElementImpl*>().swap(elements);
    // With -1 no level is open: Slot gives null and SetSlot does nothing until OpenLevel raises
    // the depth to 0.
    depth = -1;
    if (openLevel) OpenLevel();
}

// Pushing onto every stack keeps each one at depth + 1 entries. The new slot is null, which means
// nothing was set at this level; enclosing levels keep their values.
void LHSParseState::OpenLevel() {
    ++depth;
    for (auto& s : stacks) s.push_back(nullptr);
}

// Null stands for an empty slot as well as for a depth that is not open, so callers need no range
// check.
SourceElementImpl* LHSParseState::Slot(LHSContextStack stack, int d) const {
    const auto& s = stacks[stack];
    if (d < 0 || size_t(d) >= s.size()) return nullptr;
    return s[size_t(d)];
}

void LHSParseState::SetSlot(LHSContextStack stack, int d, SourceElementImpl* element) {
    auto& s = stacks[stack];
    if (d < 0 || size_t(d) >= s.size()) return;
    s[size_t(d)] = element;
}

void LHSParseState::ClearCollectors() {
    allTokens.clear();
    operandTokens.clear();
    arrayTokens.clear();
}

// The three usual line ends are stored as a plain code; only another one has its bytes kept, in
// otherLineEnd.
void LHSParseState::SetLineEnd(const std::string& bytes) {
    if (bytes == "\r\n") lineEnd = LHS_LINE_END_CRLF;
    else if (bytes == "\n") lineEnd = LHS_LINE_END_LF;
    else if (bytes == "\r") lineEnd = LHS_LINE_END_CR;
    else lineEnd = LHS_LINE_END_OTHER, otherLineEnd = wxString::From8BitData(bytes.data(), bytes.size());
}

// Elements that follow each other under equal settings share one object. Only the last one is
// compared, so contexts A, A, B, A make three objects. Empty contexts give null and leave the last
// object in place for the next call.
std::shared_ptr<const LHSSettingContexts> LHSParseState::ShareSettings(const LHSSettingContexts& contexts) {
    if (contexts.Empty()) return nullptr;
    if (!settings || !(*settings == contexts)) settings = std::make_shared<const LHSSettingContexts>(contexts);
    return settings;
}

void LHSTables::Fill() {
    // The order must be that of the enumeration, because the position in this list becomes the
    // kind. The assertion below checks only the number of entries, so two swapped keywords would
    // go unnoticed.
    static const char* const keywords[] = {
        "DRAWB",   "DRAWBM",   "DRAWBR",   "DRAWBRM",    "DRAWBAR",   "DRAWC",     "DRAWCRV",     "DRAWPIE",
        "DRAWPOL", "DRAWPAR",  "DRAWPATH", "DRAWRDR",    "ICALL",     "MOVETO",    "MOVEH",       "MOVEHR",
        "SCALL",   "SH",       "SHL",      "SHMF",       "SHMf",      "SHmf",      "SHGLYPH",     "SHP",
        "SHp",     "SHR",      "SHr",      "SHC",        "SHc",       "SHJ",       "SHj",         "SHT",
        "SHt",     "SHX",      "SHPATH",   "BEGINRPE",   "FILLOMR",   "PDF417",    "MAXICODE",    "QRCODE",
        "DATAMATRIX", "USPS4CB", "CUTMARK", "SETLKF",    "SETFONT",   "SETLSP",    "SETTXB",      "SETTXC",
        "SETUNIT", "SETCOLWIDTH", "BCALL", "FCALL",      "INDEXFONT", "INDEXCOLOR", "INDEXBAT",   "NL",
        "PAGEBRK", "RUN",      "RUNDD",    "RUNTIF",     "SETCOL",    "SETGEP"};
    static_assert(sizeof keywords / sizeof keywords[0] == ZORP_SE_NONE, "one keyword per kind");
    commands.clear();
    // Each record holds the keyword twice: as a wxString for display and as bytes, which Lookup
    // compares with a token's lexeme without converting it.
    for (int k = 0; k < ZORP_SE_NONE; ++k)
        commands.push_back({ZORP_SOURCE_ELEMENT_TYPE(k), wxString::FromAscii(keywords[k]), keywords[k]});
    valueOperators = {"2OF5",   "ARABIC", "BSTRIP",   "BTRIM",   "CASELOW", "CASETI", "CASEUP",
                      "CODE39", "CODE128", "CS",      "EAN128",  "EAN13",   "EAN8",   "F2S",
                      "FORMAT", "GETINTV", "HMS",     "NOHYPHEN", "POSTJPN", "POSTNET", "QSTRIP",
                      "REPLACE", "TRIO",  "UPCA",     "VSUB",    "VSUB2",   "VSUB3"};
    valueKeywords = {"PRZWCMD", "PRZWPAR", "PRODUCT", "XMLATN", "XMLATV", "XMLPAR", "XMLPATH",
                     "XMLTAG",  "XMLVAL",  "417VOZ",  "4CBVER", "DEVEVO", "VEDORI", "MAXVER",
                     "DUZODI",  "DUDUDO",  "WKIVER",  "QZJVER", "QMFVER"};
    psOperators = {"cvi", "cvlit", "cvn", "cvr", "cvrs", "cvs", "cvx",
                   "index", "add", "sub", "mul", "div", "idiv", "mod"};
}

// From here on Lookup gives ZORP_SE_NONE for every keyword. The insert markers are not touched.
void LHSTables::Clear() {
    commands.clear();
    valueOperators.clear();
    valueKeywords.clear();
    psOperators.clear();
}

ZORP_SOURCE_ELEMENT_TYPE LHSTables::Lookup(const std::string& keyword) const {
    ZORP_SOURCE_ELEMENT_TYPE kind = ZORP_SE_NONE;
    // The last record with the keyword wins.
    for (const Command& c : commands)
        if (c.bytes == keyword) kind = c.kind;
    return kind;
}

// A name whose characters all fit in a byte is taken as bytes already and goes to the tokenizer
// unchanged. A single character above 0xFF has the whole name converted to the system code page.
wxString LHSPostScriptName(const wxString& name) {
    if (name.empty()) return wxString();
    wxString bytes = name;
    for (wxUniChar ch : name)
        if (ch.GetValue() > 0xFF) {
            bytes = ZORPTextToBytes(name, MBCS_GetSystemCodePage());
            break;
        }
    MBCS_Tokenizer tokenizer(bytes, MBCS_ENC_SYSTEM, -1);
    return tokenizer.Get_PSF_String(false, true);
}

// The limit is lower than in LHSPostScriptName because a translation is text and not bytes: a
// character such as U+00E4 has to be converted here, while there it passes as a byte. Plain ASCII
// is returned as it is.
wxString LHSTranslatedBytes(const char* text) {
    const wxString translated = wxGetTranslation(wxString::FromUTF8(text));
    for (wxUniChar ch : translated)
        if (ch.GetValue() > 0x7F) return ZORPTextToBytes(translated, MBCS_GetSystemCodePage());
    return translated;
}
