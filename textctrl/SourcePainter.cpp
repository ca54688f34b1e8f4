// Syntax colouring: a one-pass scanner over a row and the keyword table.
#include "SourcePainter.h"

#include <cstring>
#include <map>
#include <string>

// Splits source text into coloured runs for painting, each run packing a class and a cell count
// into one 32-bit value. Tokenize walks the text once, holds back plain cells in a counter and
// emits them when a string, comment or keyword begins. Words are looked up in a map that is filled
// once per process from the table below, whose second column is the class a matching word is
// painted in. A painter is reused by calling Reset, then SetStartingState when the starting state
// differs, then Tokenize; runs pile up until the next Reset.
const KeywordEntry gSourceKeywords[] = {
    {"ABSPOS", 1},
    {"ACCLOG", 1},
    {"ADD", 1},
    {"ADVPAGE", 1},
    {"AUTOGRID", 1},
    {"BACK", 1},
    {"BACKSPF_on", 1},
    {"BACKSPP_on", 1},
    {"BACKSP_off", 1},
    {"BCALL", 1},
    {"BEGINARBM", 1},
    {"BEGINARBT", 1},
    {"BEGINFRAME", 1},
    {"BEGINIMP", 1},
    {"BEGINPAGE", 1},
    {"BEGINPCC", 1},
    {"BEGINRPE", 1},
    {"BEGINXPD", 1},
    {"BINDDETAILS", 1},
    {"BIND_off", 1},
    {"BIND_on", 1},
    {"BLGRID", 1},
    {"BOOKLETRANGE", 1},
    {"BOOKMARK", 1},
    {"BREAK", 1},
    {"BSTRIP_off", 1},
    {"BTA", 1},
    {"BTS", 1},
    {"CACHE", 1},
    {"CASE", 1},
    {"CHKPOINT", 1},
    {"CIEQ", 1},
    {"CINE", 1},
    {"COLLATE_dbm", 1},
    {"COLLATE_off", 1},
    {"COLLATE_on", 1},
    {"COPYRANGE", 1},
    {"CUTMARK", 1},
    {"DATAMATRIX", 1},
    {"DEFINELAYOUT", 1},
    {"DIV", 1},
    {"DRAWB", 1},
    {"DRAWBAR", 1},
    {"DRAWBM", 1},
    {"DRAWBR", 1},
    {"DRAWBRM", 1},
    {"DRAWC", 1},
    {"DRAWCRV", 1},
    {"DRAWPAR", 1},
    {"DRAWPATH", 1},
    {"DRAWPIE", 1},
    {"DRAWPOL", 1},
    {"DRAWRDR", 1},
    {"DUPLEX_off", 1},
    {"DUPLEX_on", 1},
    {"ELSE", 1},
    {"ENDARBM", 1},
    {"ENDARBT", 1},
    {"ENDBOOKLET", 1},
    {"ENDCASE", 1},
    {"ENDCLIP", 1},
    {"ENDIF", 1},
    {"ENDIFALL", 1},
    {"ENDIMP", 1},
    {"ENDJOB", 1},
    {"ENDOFRUN", 1},
    {"ENDOFSET", 1},
    {"ENDPAGE", 1},
    {"ENDPCC", 1},
    {"ENDRPE", 1},
    {"ENDXPD", 1},
    {"ETA", 1},
    {"ETCLIP", 1},
    {"ETS", 1},
    {"EXIST", 1},
    {"EXIT", 1},
    {"FBIND", 1},
    {"FCALL", 1},
    {"FILLOMR", 1},
    {"FOREACH", 1},
    {"FORMSHIFT", 1},
    {"FROMLINE", 1},
    {"FSHOW", 1},
    {"G4PMETRIC_off", 1},
    {"GETDATE", 1},
    {"GETFIELD", 1},
    {"GETITEM", 1},
    {"GOTOFRAME", 1},
    {"ICALL", 1},
    {"IF", 1},
    {"IGNOREBT_off", 1},
    {"IGNOREBT_on", 1},
    {"ILAND", 1},
    {"INDEXALIGN", 1},
    {"INDEXBAT", 1},
    {"INDEXCOLOR", 1},
    {"INDEXFONT", 1},
    {"INDEXKERN", 1},
    {"INDEXLSP", 1},
    {"INDEXPIF", 1},
    {"INDEXRPE", 1},
    {"INDEXSST", 1},
    {"IPORT", 1},
    {"IREVERSE_off", 1},
    {"IREVERSE_on", 1},
    {"JOG_off", 1},
    {"JOG_on", 1},
    {"KADSAMP", 1},
    {"LAND", 1},
    {"LMSKIP", 1},
    {"MAKEVMFILE", 1},
    {"MAKEVMFORM", 1},
    {"MAXICODE", 1},
    {"MOVEH", 1},
    {"MOVEHR", 1},
    {"MOVETO", 1},
    {"MSPP_on", 1},
    {"MUL", 1},
    {"NEWBACK", 1},
    {"NEWFRAME", 1},
    {"NEWFRONT", 1},
    {"NEWGROUP", 1},
    {"NEWSIDE", 1},
    {"NL", 1},
    {"NMP_off", 1},
    {"OFFSET_off", 1},
    {"OFFSET_on", 1},
    {"OMRINIT", 1},
    {"OMRSHOW", 1},
    {"ONEUP", 1},
    {"ORIBL", 1},
    {"ORITL", 1},
    {"OVERPRINT_on", 1},
    {"PAGEBRK", 1},
    {"PAGERANGE", 1},
    {"PDF417", 1},
    {"PDFDEST", 1},
    {"PDFDEVICE", 1},
    {"PDFINFO", 1},
    {"PDFOPEN", 1},
    {"PORT", 1},
    {"PRECACHE", 1},
    {"PROCESSPRZW", 1},
    {"PRZWBEGIN", 1},
    {"QMF", 1},
    {"QMFDEBUG", 1},
    {"QMFEND", 1},
    {"QMFENTRY", 1},
    {"QMFRESDEF", 1},
    {"QRCODE", 1},
    {"QSTRIP_on", 1},
    {"RELVAR", 1},
    {"REPEAT", 1},
    {"RESET", 1},
    {"ROUND", 1},
    {"RPEDEF", 1},
    {"RPEKEY", 1},
    {"RSAVE", 1},
    {"RUN", 1},
    {"RUNDD", 1},
    {"RUNTIF", 1},
    {"SAVEPP", 1},
    {"SCALL", 1},
    {"SETARB", 1},
    {"SETBAT", 1},
    {"SETBFORM", 1},
    {"SETBUFSIZE", 1},
    {"SETCJKENCMAP", 1},
    {"SETCJKRULES", 1},
    {"SETCOL", 1},
    {"SETCOLWIDTH", 1},
    {"SETCYCLECOPY", 1},
    {"SETDATE", 1},
    {"SETDBSEP", 1},
    {"SETDDGPARAMS", 1},
    {"SETDLFILE", 1},
    {"SETENCODING", 1},
    {"SETEPATH", 1},
    {"SETFINISHING", 1},
    {"SETFONT", 1},
    {"SETFORM", 1},
    {"SETFPATH", 1},
    {"SETFRAME", 1},
    {"SETFTSW", 1},
    {"SETGEP", 1},
    {"SETGRID", 1},
    {"SETGUNIT", 1},
    {"SETINDENT", 1},
    {"SETIPATH", 1},
    {"SETJDT", 1},
    {"SETJPATH", 1},
    {"SETKERN", 1},
    {"SETLAYOUT", 1},
    {"SETLFI", 1},
    {"SETLKF", 1},
    {"SETLMFILE", 1},
    {"SETLSP", 1},
    {"SETMARGIN", 1},
    {"SETMAXBFORM", 1},
    {"SETMAXCOPY", 1},
    {"SETMAXFORM", 1},
    {"SETMAXRES", 1},
    {"SETMEDIA", 1},
    {"SETMEDIAT", 1},
    {"SETMPATH", 1},
    {"SETMULTIUP", 1},
    {"SETNMP", 1},
    {"SETOBIN", 1},
    {"SETOBINT", 1},
    {"SETPAGEDEF", 1},
    {"SETPAGENUMBER", 1},
    {"SETPAGESIZE", 1},
    {"SETPARAMS", 1},
    {"SETPAT", 1},
    {"SETPBRK", 1},
    {"SETPCC", 1},
    {"SETPCD", 1},
    {"SETPIF", 1},
    {"SETPPAT", 1},
    {"SETPPATH", 1},
    {"SETPROJECT", 1},
    {"SETRCD", 1},
    {"SETRES", 1},
    {"SETRPE", 1},
    {"SETRPEPREFIX", 1},
    {"SETSKIP", 1},
    {"SETTAB", 1},
    {"SETTABS", 1},
    {"SETTXB", 1},
    {"SETTXC", 1},
    {"SETTXS", 1},
    {"SETUNIT", 1},
    {"SETUTAB", 1},
    {"SETV2HCONV", 1},
    {"SETV2HTABLE", 1},
    {"SETVAR", 1},
    {"SETVFU", 1},
    {"SETZEBRA", 1},
    {"SH", 1},
    {"SHC", 1},
    {"SHGLYPH", 1},
    {"SHIFT", 1},
    {"SHIFTDATE", 1},
    {"SHJ", 1},
    {"SHL", 1},
    {"SHMF", 1},
    {"SHMf", 1},
    {"SHP", 1},
    {"SHPATH", 1},
    {"SHR", 1},
    {"SHT", 1},
    {"SHX", 1},
    {"SHc", 1},
    {"SHj", 1},
    {"SHmf", 1},
    {"SHp", 1},
    {"SHr", 1},
    {"SHt", 1},
    {"SKIPPAGE", 1},
    {"SLIPSHEET", 1},
    {"SOF_off", 1},
    {"SORT", 1},
    {"SPOOLNAME", 1},
    {"STAPLEDETAILS", 1},
    {"STAPLE_off", 1},
    {"STAPLE_on", 1},
    {"STARTBOOKLET", 1},
    {"STARTDBM", 1},
    {"STARTLM", 1},
    {"STARTOFSET", 1},
    {"STARTTPM", 1},
    {"STARTXML", 1},
    {"STOREVAR", 1},
    {"SUB", 1},
    {"SUBSTFONT", 1},
    {"TIFORI_off", 1},
    {"TIFORI_on", 1},
    {"TLGRID", 1},
    {"TUMBLEDUPLEX_off", 1},
    {"TUMBLEDUPLEX_on", 1},
    {"TWOUP", 1},
    {"USPS4CB", 1},
    {"XMLATL", 1},
    {"XMLSYN", 1},
    {"ZSORT", 1},
    {"2OF5", 2},
    {"417VOZ", 2},
    {"4CBVER", 2},
    {"ARABIC", 2},
    {"BCOUNT", 2},
    {"BPCOUNT", 2},
    {"BSTRIP", 2},
    {"BTRIM", 2},
    {"CASELOW", 2},
    {"CASETI", 2},
    {"CASEUP", 2},
    {"CLIP", 2},
    {"CODE128", 2},
    {"CODE39", 2},
    {"COLW", 2},
    {"CPCOUNT", 2},
    {"CS", 2},
    {"CURLINE", 2},
    {"DAYS", 2},
    {"DEVEVO", 2},
    {"VEDORI", 2},
    {"D_DD", 2},
    {"D_DOY", 2},
    {"D_DWL", 2},
    {"D_DWS", 2},
    {"D_MO", 2},
    {"D_MOL", 2},
    {"D_MOS", 2},
    {"D_YY", 2},
    {"D_YYYY", 2},
    {"EAN128", 2},
    {"EAN13", 2},
    {"EAN8", 2},
    {"F2S", 2},
    {"FORMAT", 2},
    {"FRCOUNT", 2},
    {"FRLEFT", 2},
    {"GETINTV", 2},
    {"GLT", 2},
    {"GRIDSKIP", 2},
    {"HCOLOR", 2},
    {"HDISP", 2},
    {"HMS", 2},
    {"HPOS", 2},
    {"HPOS2", 2},
    {"IHEIGHT", 2},
    {"ITCLIP", 2},
    {"IWIDTH", 2},
    {"LNCOUNT", 2},
    {"LPCOUNT", 2},
    {"LPINDEX", 2},
    {"LSP", 2},
    {"MAXVER", 2},
    {"MPR", 2},
    {"NEWPOS", 2},
    {"NOHYPHEN", 2},
    {"OTCLIP", 2},
    {"PAGEH", 2},
    {"PAGEW", 2},
    {"PLINES", 2},
    {"POSTJPN", 2},
    {"POSTNET", 2},
    {"PPCOUNT", 2},
    {"PRODUCT", 2},
    {"PRZWCMD", 2},
    {"PRZWPAR", 2},
    {"PSIZE", 2},
    {"QMFVER", 2},
    {"DUZODI", 2},
    {"QSTRIP", 2},
    {"QZJVER", 2},
    {"REPLACE", 2},
    {"RPCOUNT", 2},
    {"RPEPOS", 2},
    {"RPLEFT", 2},
    {"SHEETH", 2},
    {"SHEETW", 2},
    {"SHPOS", 2},
    {"SLENGTH", 2},
    {"DUDUDO", 2},
    {"SSIZE", 2},
    {"SVPOS", 2},
    {"TPATH", 2},
    {"TRIO", 2},
    {"T_AMPM", 2},
    {"T_HH", 2},
    {"T_HH2", 2},
    {"T_MM", 2},
    {"T_SS", 2},
    {"T_TZN", 2},
    {"UPCA", 2},
    {"UPDATE", 2},
    {"VDISP", 2},
    {"VPOS", 2},
    {"VSUB", 2},
    {"VSUB2", 2},
    {"VSUB3", 2},
    {"WKIVER", 2},
    {"XMLATN", 2},
    {"XMLATV", 2},
    {"XMLDTH", 2},
    {"XMLPAR", 2},
    {"XMLPATH", 2},
    {"XMLTAG", 2},
    {"XMLVAL", 2},
    {"YINIT", 2},
    {"ZSPAGE", 2},
};
// The count follows the table by itself when entries are added. Their order does not matter, since
// lookups go through the map.
const unsigned gSourceKeywordCount = sizeof(gSourceKeywords) / sizeof(gSourceKeywords[0]);

namespace {

// Orders the keys by their characters. With the default pointer comparison, a name built in a
// local buffer would never equal a table entry. Case counts, which keeps "SHP" and "SHp" apart.
struct CStrLess {
    bool operator()(const char* a, const char* b) const { return strcmp(a, b) < 0; }
};

// The map is created on the first call, so its use does not depend on the order in which static
// objects are initialised.
std::map<const char*, const KeywordEntry*, CStrLess>& KeywordIndex() {
    static std::map<const char*, const KeywordEntry*, CStrLess> index;
    return index;
}

bool g_keywordTableBuilt = false;

// What may stand directly before a keyword, besides the start of the text. In "/SHP SHP" the first
// word stays plain because of the slash, and the second is coloured.
inline bool IsKeywordStartNeighbour(char16_t c) {
    return c == u'\t' || c == u' ' || c == u')' || c == u'[' || c == u']' || c == u'{' || c == u'}';
}

// This set differs from the one for the start: a comment or a string may follow a keyword
// directly, as in "SHP%x", but a closing parenthesis may not.
inline bool IsKeywordEndNeighbour(char16_t c) {
    return c == u'[' || c == u']' || c == u'{' || c == u'}' || c == u'\t' || c == u' ' || c == u'%' || c == u'(';
}

}  // namespace

// Keys and values point into the static table and copy nothing, so the table must stay in place
// for the life of the process. Should a name occur twice, the later entry wins.
void SourcePainter::BuildKeywordTable() {
    for (unsigned i = 0; i < gSourceKeywordCount; ++i) KeywordIndex()[gSourceKeywords[i].name] = &gSourceKeywords[i];
}

SourcePainter::SourcePainter(bool keepText) : m_keepText(keepText) {
    if (!g_keywordTableBuilt) {
        g_keywordTableBuilt = true;
        BuildKeywordTable();
    }
}

SourcePainter::~SourcePainter() = default;

// The starting state is left as it was, so a painter reused for another row keeps the old one
// until SetStartingState is called.
void SourcePainter::Reset(bool keepText) {
    m_keepText = keepText;
    m_text.clear();
    m_runs.clear();  // keeps the storage
}

// Must come before Tokenize, which reads the first value: 1 means that plain cells at the start of
// the text are painted as a comment.
void SourcePainter::SetStartingState(unsigned char first, unsigned char second) {
    m_state[0] = first;
    m_state[1] = second;
}

// Judges the low byte alone, so U+0141 counts as 'A' (0x41). LookupKeywordClass narrows units in
// the same way, and the two need to stay in step.
bool SourcePainter::IsWordChar(char16_t c) {
    unsigned char b = (unsigned char)(c & 0xFF);
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || b == '_' || b == '`' || (b >= 'a' && b <= 'z');
}

int SourcePainter::LookupKeywordClass(const char16_t* first, const char16_t* last) {
    // Room for 22 characters and the terminator. Longer words are cut, which cannot cause a false
    // match while the longest name in the table has 16 characters; a name of 22 or more would need
    // a larger buffer.
    char name[23];
    size_t n = 0;
    for (const char16_t* p = first; p < last && n < 22; ++p) name[n++] = char(*p & 0xFF);
    name[n] = 0;
    // The check is repeated here so that a lookup does not rely on a constructor having run.
    if (!g_keywordTableBuilt) {
        g_keywordTableBuilt = true;
        BuildKeywordTable();
    }
    auto& index = KeywordIndex();
    auto it = index.find(name);
    // 0 means "not a keyword", so no table entry may use it as its class.
    return it == index.end() ? 0 : it->second->keywordClass;
}

void SourcePainter::Emit(unsigned cls, unsigned length) {
    // A run's length field holds at most 0xFFFF cells: longer stretches are
    // split into runs of the same class, never wrapped into another class.
    while (length > 0) {
        // A stretch of 70000 cells becomes two runs, 65535 and 4465. Class 2 with 5 cells is
        // stored as 0x20005.
        unsigned n = length > 0xFFFF ? 0xFFFF : length;
        m_runs.push_back((uint32_t(cls) << 16) | n);
        length -= n;
    }
}

// Example: "(ab) SHP %x" gives a string of 4, plain 1, class 1 of 3, plain 1 and a comment of 2.
// Parenthesis depth starts at 0 on each call, so an open string is not carried over from the call
// before.
void SourcePainter::Tokenize(const char16_t* text, unsigned length) {
    if (!text || length == 0) return;
    if (m_keepText) {
        for (unsigned i = 0; i < length; ++i) m_text += wxUniChar(unsigned(text[i]));
    }
    const unsigned plain = m_state[0] == 1 ? unsigned(SP_COMMENT) : unsigned(SP_PLAIN);
    bool firstClass = true;
    // Only the first run of a call can take the starting class. With starting state 1, "ab SHP x"
    // gives a comment of 3, the keyword, then 2 plain cells. An empty stretch returns early and so
    // does not use up that first place.
    auto emitPlain = [&](unsigned n) {
        if (!n) return;
        Emit(firstClass ? plain : unsigned(SP_PLAIN), n);
        firstClass = false;
    };
    auto emit = [&](unsigned cls, unsigned n) {
        if (!n) return;
        Emit(cls, n);
        firstClass = false;
    };
    unsigned run = 0;
    long depth = 0;
    unsigned p = 0;
    while (p < length) {
        char16_t c = text[p];
        // Inside a string an escaped parenthesis is counted as text and leaves the depth alone, so
        // "(a\)b)" is one string of 6. This test must come before the parenthesis tests.
        if (depth >= 1 && c == u'\\') {
            ++run;
            ++p;
            // The backslash was the last unit; it is already counted, and the code after the loop
            // emits the run.
            if (p >= length) break;
            if (text[p] == u'(' || text[p] == u')') {
                ++run;
                ++p;
            }
            continue;
        }
        if (c == u'(') {
            if (depth == 0) {
                emitPlain(run);
                // Counts the closing parenthesis in advance. For "(abc)" the run goes to 2 here,
                // to 5 after the letters, and is emitted at the end without another step. Nested
                // pairs are counted where they stand.
                run = 1;
            }
            ++depth;
            ++run;
            ++p;
            continue;
        }
        if (c == u')') {
            --depth;
            if (depth == 0) {
                emit(SP_STRING, run);
                run = 0;
            } else {
                ++run;
            }
            ++p;
            continue;
        }
        // Has to precede the comment and keyword tests: "(50% SHP)" is a single string of 9, with
        // no comment or keyword in it.
        if (depth > 0) {
            ++run;
            ++p;
            continue;
        }
        if (c == u'%') {
            emitPlain(run);
            // The bounds test lets a lone '%' at the end of the text count as an ordinary comment.
            // A doubled one selects the other class at any position, not just at the start of a
            // row.
            unsigned cls = (p + 1 < length && text[p + 1] == u'%') ? SP_DSC_COMMENT : SP_COMMENT;
            unsigned e = p;
            while (e < length && text[e] != u'\n') ++e;
            // The line break is not part of the comment; the loop goes on from it and counts it as
            // plain.
            emit(cls, e - p);
            run = 0;
            p = e;
            continue;
        }
        // A word needs at least two units, so single letters stay plain. A leading '#' is taken
        // into the word, and the name after it is not looked up on its own.
        if ((IsWordChar(c) || c == u'#') && p + 1 < length && IsWordChar(text[p + 1])) {
            unsigned e = p + 2;
            while (e < length && IsWordChar(text[e])) ++e;
            // The neighbours are checked first, so words that could not be keywords cost no map
            // lookup.
            bool candidate = (p == 0 || IsKeywordStartNeighbour(text[p - 1])) &&
                             (e == length || IsKeywordEndNeighbour(text[e]));
            int cls = candidate ? LookupKeywordClass(text + p, text + e) : 0;
            if (cls == 1 || cls == 2) {
                emitPlain(run);
                emit(unsigned(cls), e - p);
                run = 0;
            } else {
                // The word joins the pending plain run, and the scan jumps past its end, so a
                // keyword inside a longer word such as "xSHP" is never tried.
                run += e - p;
            }
            p = e;
            continue;
        }
        ++run;
        ++p;
    }
    // Cells still held back are emitted here. A depth above 0 means that the string was not closed
    // in this text, and it gets a class of its own.
    if (run > 0) {
        if (depth > 0)
            emit(SP_OPEN_STRING, run);
        else
            emitPlain(run);
    }
}

// Gives the runs in readable form without the text itself: a run of class 1 and length 3 reads
// "<1:3>".
wxString SourcePainter::ToTaggedText() const {
    wxString out;
    for (uint32_t r : m_runs) out += wxString::Format("<%u:%u>", SourceRunClass(r), SourceRunLength(r));
    return out;
}
