// Encoding-list tables, CMap markers, ASCII-hex coding, XML encoding names and
// the clipboard code-page state.
#include "ZORPEncodings.h"

#include "QRNConfig.h"

#include <cstdio>

namespace {

// Indexed by position in the encoding list. Several positions share a code page (0, 1, 2, 25 and
// 40 are all 1252), so a code page cannot be turned back into one position.
const int kEncodingsCodePages[ZORP_ENCODING_LIST_COUNT] = {
    1252,  1252,  1252,  28592, 1250,  28593, 28594, 1257,  28595, 1251,  // 0-9
    28596, 1256,  28597, 1253,  28598, 38598, 1255,  28599, 1254,  28600, // 10-19
    874,   28602, 28594, 28604, 28605, 1252,  708,   775,   850,   852,   // 20-29
    855,   857,   862,   864,   866,   869,   874,   1258,  20866, 21866, // 30-39
    1252,  65001, 932,   51932, 936,   51936, 54936, 950,   950,   51950, // 40-49
    949,   51949, 1361,                                                   // 50-52
};

// The index counts in the same list as kEncodingsCodePages: the 42 of -RKSJ- stands for 932 there.
struct CMapMarker {
    const char* marker;
    const char* encoding;
    int index;
};

// Order matters: the first marker found in the font name decides.
const CMapMarker kCMapMarkers[] = {
    {"-GB-EUC-", "GB_EUC", 45},          {"-GBpc-EUC-", "EUC_CNpc", 45},
    {"-GBT-EUC-", "EUC_CN", 45},         {"-GBTpc-EUC-", "EUC_CN", 45},
    {"-CNS-EUC-", "CNS-EUC", 49},        {"-GBK-EUC-", "GBK_EUC", 44},
    {"-GB18030", "GBK2K", 46},           {"-GBK2K-", "GBK2K", 46},
    {"-UniGB-UTF8-", "UniGB_UTF8", 41},  {"-UniCNS-UTF8-", "UniCNS_UTF8", 41},
    {"-B5-", "B5", 47},                  {"-GBK1-", "GBK", 44},
    {"-KSC-EUC-", "KSC-EUC", 51},        {"-UniKS-UTF8-", "UniKS_UTF8", 41},
    {"-RKSJ-", "RKSJ", 42},              {"-UniJIS-UTF8-", "UniJIS_UTF8", 41},
    {"-UTF8", "UTF8", 41},               {"-EUC-", "EUC_JP", 43},
};

// Entries must be upper case, because ValidateXMLEncodingType compares them with an upper-cased
// name.
const char* const kXMLEncodings[] = {
    "UTF-8",        "CP-850",       "WINDOWS-1252", "ISO-8859-1",   "CP-852",       "WINDOWS-1250",
    "ISO-8859-2",   "ISO-8859-3",   "CP-775",       "WINDOWS-1257", "ISO-8859-4",   "CP-855",
    "CP-866",       "KOI8-R",       "KOI8-U",       "WINDOWS-1251", "ISO-8859-5",   "CP-708",
    "CP-864",       "WINDOWS-1256", "ISO-8859-6",   "CP-869",       "WINDOWS-1253", "ISO-8859-7",
    "CP-862",       "WINDOWS-1255", "ISO-8859-8",   "ISO-8859-8I",  "CP-857",       "WINDOWS-1254",
    "ISO-8859-9",   "ISO-8859-10",  "ISO-8859-11",  "ISO-8859-13",  "ISO-8859-14",  "ISO-8859-15",
    "SHIFT-JIS",    "SHIFT_JIS",    "EUC-CN",       "EUC-JP",       "EUC-KR",       "EUC-TW",
    "BIG5",         "BIG5-HKSCS",   "GBK",          "GB2312",       "GB18030",      "TIS-620",
    "CP-874",       "VISCII",       "CP-1258",      "WINDOWS-1258",
};

// The code page is 0 until first set and -1 after a change from elsewhere; each flag absorbs one
// change notice.
struct ClipboardState {
    int codePage = 0;
    bool ownChangePending = false;
    bool ignoreNextChange = false;
};

ClipboardState& Clipboard() {
    static ClipboardState state;
    return state;
}

int HexDigit(wxUniChar c) {
    if (c >= '0' && c <= '9')
        return static_cast<int>(c.GetValue() - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<int>(c.GetValue() - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<int>(c.GetValue() - 'a' + 10);
    return -1;
}

} // namespace

const char* const ZORPDefaultFontSample = "0123abcdABCD";

int GetSpecifiedCodePage(int index) {
    if (index < 0 || index >= ZORP_ENCODING_LIST_COUNT)
        return 1252;
    return kEncodingsCodePages[index];
}

int GetFontEncodingInfo(wxString fontName, wxString& encodingName) {
    for (const CMapMarker& m : kCMapMarkers) {
        // A name can hold more than one marker: one with -GBK-EUC- also contains -EUC-, and one
        // with -UniGB-UTF8- also contains -UTF8, so the general markers must stay last. The search
        // is case-sensitive; 90ms-RKSJ-H gives RKSJ and 42.
        if (fontName.find(m.marker) != wxString::npos) {
            encodingName = m.encoding;
            return m.index;
        }
    }
    encodingName = "ISO_8859_1";
    return 1;
}

wxString ReadFontSampleString(const wxString& encodingName) {
    QRNIniConfig samples("kadtextsamples", wxEmptyString, wxEmptyString);
    wxString value;
    if (samples.Read(encodingName, &value) && !value.empty())
        return AsciiHexToAscii(value);
    return ZORPDefaultFontSample;
}

// The text is stored as hex. An empty value is how the default is recorded, so storing an empty
// text also brings the default back on the next read.
void WriteFontSampleString(const wxString& encodingName, const wxString& text) {
    QRNIniConfig samples("kadtextsamples", wxEmptyString, wxEmptyString);
    // The default is never stored, so a later change of it reaches every encoding.
    samples.Write(encodingName, text == ZORPDefaultFontSample ? wxString() : AsciiToAsciiHex(text));
    samples.Flush();
}

// Two digits of either case make one byte, high half first: 4A6b gives Jk. An odd length or a
// single wrong digit gives an empty string, never a partial one.
wxString AsciiHexToAscii(const wxString& text) {
    wxString out;
    if (text.empty() || text.length() % 2 != 0)
        return out;
    std::string bytes;
    bytes.reserve(text.length() / 2);
    for (size_t i = 0; i < text.length(); i += 2) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            return out;
        bytes.push_back(static_cast<char>(hi * 16 + lo));
    }
    return wxString::From8BitData(bytes.data(), bytes.size());
}

// Undoes AsciiHexToAscii for characters below 256, with upper-case digits: Jk gives 4A6B.
wxString AsciiToAsciiHex(const wxString& text) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.length() * 2);
    for (wxUniChar c : text) {
        // Byte strings hold one byte per character; anything wider keeps its low byte.
        const unsigned int b = c.GetValue() & 0xFFu;
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0xF]);
    }
    return wxString::FromAscii(out.c_str());
}

// Changes the caller's string to upper case even when it returns false; utf-8 comes back as UTF-8
// with true.
bool ValidateXMLEncodingType(wxString& name) {
    name.MakeUpper();
    for (const char* n : kXMLEncodings) {
        if (name == n)
            return true;
    }
    return false;
}

int GetClipboardCodePage() {
    return Clipboard().codePage;
}

void SetClipboardCodePage(int codePage) {
    Clipboard().codePage = codePage;
    // Lets the next InvalidateClipboardCodepage call keep the code page just set, unless the
    // ignore flag is used up first.
    Clipboard().ownChangePending = true;
}

void SetBogusClipboardEvent() {
    Clipboard().ignoreNextChange = true;
}

// Each call uses up at most one flag, the ignore flag first. After SetClipboardCodePage(932) and
// SetBogusClipboardEvent, two calls leave 932 in place and the third sets -1. The flags do not
// count: setting one twice still absorbs a single call.
void InvalidateClipboardCodepage() {
    ClipboardState& s = Clipboard();
    if (s.ignoreNextChange) {
        s.ignoreNextChange = false;
        return;
    }
    if (s.ownChangePending) {
        s.ownChangePending = false;
        return;
    }
    s.codePage = -1;
}
