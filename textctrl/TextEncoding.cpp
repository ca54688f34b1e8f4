// Encoding state of the text model: conversion at the edges, detection of the
// line-end style and the declared encoding, the guillemet rule of the code
// part, load and save.
#include "TextEditorModel.h"
#include "DataStartFinder.h"

#include "MBCSCodePage.h"
#include "MBCSToken.h"
#include "Utf16ToUtf8.h"
#include "text/ZORPCodePages.h"
#include "text/ZORPEncodings.h"
#include "text/ZORPUtf8.h"
#include "files/ZORPSafeFile.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include <iconv.h>
#include <cstdio>

std::vector<wxString> gEncodingNames;
std::vector<wxString> gEncodingDeclarations;
std::vector<int> gEncodingIndexes;

namespace {

bool IsMultiByteCodePage(long cp) {
    switch (cp) {
        case 932: case 936: case 949: case 950: case 1361: case 51932: case 51936: case 51949: case 51950:
        case 54936: case 65001: case 1200:
            return true;
        default:
            return false;
    }
}

// Code pages iconv knows under another number: the logical-order Hebrew page
// is the same bytes as ISO-8859-8, ASMO 708 those of ISO-8859-6.
long IconvCodePage(long cp) {
    if (ZORPIconvName(cp)) return cp;
    if (cp == 38598) return 28598;
    if (cp == 708) return 28596;
    return cp;
}

bool IsConvertible(long cp) { return ZORPIconvName(IconvCodePage(cp)) != nullptr; }

// Well-formed UTF-8 straight to UTF-16, as iconv gives it (a byte-order mark
// and NUL kept); false at the first byte that is not, for iconv to judge.
bool DecodeWellFormedUtf8(const std::string& bytes, std::u16string& out) {
    out.resize(bytes.size());  // never more units than bytes
    char16_t* o = &out[0];
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* end = p + bytes.size();
    while (p < end) {
        char32_t c = 0;
        const size_t n = ZORPUtf8At(p, size_t(end - p), c);
        if (n == 0) return false;
        p += n;
        if (c < 0x10000) {
            *o++ = char16_t(c);
        } else {
            *o++ = char16_t(0xD800 + ((c - 0x10000) >> 10));
            *o++ = char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    out.resize(size_t(o - out.data()));
    return true;
}

bool IsWellFormedUtf8(const char* bytes, size_t length) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* end = p + length;
    while (p < end) {
        // ASCII runs are the common case: skipped a word at a time.
        uint64_t w;
        if (end - p >= 8 && (std::memcpy(&w, p, 8), (w & 0x8080808080808080ull) == 0)) {
            p += 8;
            continue;
        }
        if (*p < 0x80) {
            ++p;
            continue;
        }
        char32_t c = 0;
        const size_t n = ZORPUtf8At(p, size_t(end - p), c);
        if (n == 0) return false;
        p += n;
    }
    return true;
}

// Byte <-> UTF-16 tables of a single-byte code page; a byte the code page
// leaves undefined stands for the code unit of the same value, so every
// single-byte file round-trips.
struct SingleByteTable {
    char16_t toWide[256];
    std::map<char16_t, unsigned char> toByte;
    // Each byte's UTF-8 (at most 3 bytes: the table holds no surrogates that
    // pair) stored in 4, so that it is copied without a branch; [1] gives
    // bytes 1 and 2 as the guillemets they stand for in the code part.
    unsigned char utf8[2][256][4];
    unsigned char utf8Length[2][256];
    bool asciiAsIs;  // bytes below 0x80 are their own UTF-8
};

// In the code part units 1 and 2 stand for the guillemets.
char16_t GuillemetOfCode(char16_t unit) { return unit == 1 ? 0xAB : unit == 2 ? 0xBB : unit; }

void FillUtf8Sequences(SingleByteTable& t) {
    t.asciiAsIs = true;
    for (int codes = 0; codes < 2; ++codes) {
        for (int b = 0; b < 256; ++b) {
            const char16_t unit = codes ? GuillemetOfCode(t.toWide[b]) : t.toWide[b];
            std::string encoded;
            AppendUtf16AsUtf8(encoded, &unit, 1);
            std::memset(t.utf8[codes][b], 0, 4);
            std::memcpy(t.utf8[codes][b], encoded.data(), encoded.size());
            t.utf8Length[codes][b] = static_cast<unsigned char>(encoded.size());
        }
    }
    for (int b = 0; b < 0x80; ++b) t.asciiAsIs = t.asciiAsIs && t.toWide[b] == char16_t(b);
}

const SingleByteTable* TableFor(long cp) {
    static std::mutex lock;
    static std::map<long, std::unique_ptr<SingleByteTable>> tables;
    std::lock_guard<std::mutex> guard(lock);
    auto it = tables.find(cp);
    if (it != tables.end()) return it->second.get();
    if (!IsConvertible(cp)) return nullptr;
    std::unique_ptr<SingleByteTable> t(new SingleByteTable);
    // One descriptor for all 256 bytes: opening one per byte costs more than
    // every later conversion together.
    iconv_t cd = iconv_open("UTF-16LE", ZORPIconvName(IconvCodePage(cp)));
    if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
    for (int b = 0; b < 256; ++b) {
        char in = char(b);
        unsigned char out[8];
        char* ip = &in;
        char* op = reinterpret_cast<char*>(out);
        size_t il = 1, ol = sizeof(out);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        size_t r = iconv(cd, &ip, &il, &op, &ol);
        t->toWide[b] = (r != size_t(-1) && il == 0 && sizeof(out) - ol == 2) ? char16_t(out[0] | (out[1] << 8)) : 0;
    }
    iconv_close(cd);
    // A byte the code page leaves undefined stands for the code unit of its
    // value, or for a private-use unit when another byte already maps there.
    for (int b = 0; b < 256; ++b) {
        if (t->toWide[b] != 0 || b == 0) continue;
        bool taken = false;
        for (int o = 0; o < 256 && !taken; ++o) taken = t->toWide[o] == char16_t(b);
        t->toWide[b] = taken ? char16_t(0xF700 + b) : char16_t(b);
    }
    for (int b = 255; b >= 0; --b) t->toByte[t->toWide[b]] = (unsigned char)b;
    FillUtf8Sequences(*t);
    const SingleByteTable* p = t.get();
    tables[cp] = std::move(t);
    return p;
}

void CodesToGuillemets(std::u16string& code) {
    for (char16_t& c : code) c = GuillemetOfCode(c);
}

// Whether 8 bytes of a single-byte text are their own UTF-8: all below 0x80
// and, in the code part, none below 3 (the codes 1 and 2, tested together
// with NUL).
inline bool IsPlainWord(uint64_t w, bool guillemetCodes) {
    const uint64_t high = 0x8080808080808080ull;
    if (w & high) return false;
    // A byte below 3 borrows into its top bit; exact while no top bit is set.
    return !guillemetCodes || ((w - 0x0303030303030303ull) & ~w & high) == 0;
}

// The UTF-8 length of a single-byte text through the code page's table.
size_t SingleByteUtf8Length(const char* bytes, size_t n, const SingleByteTable& table, bool guillemetCodes) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* length = table.utf8Length[guillemetCodes];
    size_t total = 0, i = 0;
    if (table.asciiAsIs) {
        for (; i + 8 <= n; i += 8) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            if (IsPlainWord(w, guillemetCodes)) {
                total += 8;
                continue;
            }
            for (size_t k = 0; k < 8; ++k) total += length[p[i + k]];
        }
    }
    for (; i < n; ++i) total += length[p[i]];
    return total;
}

// A single-byte text appended as UTF-8 through the code page's table. With
// guillemetCodes (the code part) units 1 and 2 give the guillemets they
// stand for, as after a conversion to UTF-16. Handed over in pieces of a
// buffer, large enough that a control taking each piece pays little per
// piece.
void AppendSingleByteAsUtf8(wxTextEditorModel::Utf8Sink& out, const char* bytes, size_t n,
                            const SingleByteTable& table, bool guillemetCodes) {
    if (n == 0) return;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char(*sequence)[4] = table.utf8[guillemetCodes];
    const unsigned char* length = table.utf8Length[guillemetCodes];
    const size_t size = std::min<size_t>(n * 3 + 36, 256 * 1024);
    std::unique_ptr<char[]> buffer(new char[size]);
    char* const chunk = buffer.get();
    // A round writes at most 8 sequences of 4 bytes.
    const size_t full = size - 36;
    size_t used = 0, i = 0;
    auto convert = [&](unsigned char b) {
        std::memcpy(chunk + used, sequence[b], 4);
        used += length[b];
    };
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        if (table.asciiAsIs && IsPlainWord(w, guillemetCodes)) {
            std::memcpy(chunk + used, &w, 8);
            used += 8;
        } else {
            for (size_t k = 0; k < 8; ++k) convert(p[i + k]);
        }
        if (used > full) {
            out.Append(chunk, used);
            used = 0;
        }
    }
    for (; i < n; ++i) convert(p[i]);
    out.Append(chunk, used);
}

// A whole string as the sink of a load.
class StringUtf8Sink : public wxTextEditorModel::Utf8Sink {
public:
    explicit StringUtf8Sink(std::string& text) : m_text(text) {}
    void Reserve(size_t bytes) override { m_text.reserve(bytes); }
    void Append(const char* bytes, size_t length) override { m_text.append(bytes, length); }
    void Take(std::string&& text) override { m_text = std::move(text); }

private:
    std::string& m_text;
};

// Whether the text holds a byte of the guillemet rule: 1, 2, 0xAB or 0xBB.
bool HoldsGuillemetBytes(const char* bytes, size_t n) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    // Block by block, without an early exit inside one, so that the compiler
    // vectorizes it.
    for (size_t at = 0; at < n; at += 4096) {
        const size_t end = std::min(n, at + 4096);
        unsigned char hit = 0;
        for (size_t i = at; i < end; ++i) {
            const unsigned char c = p[i];
            hit |= static_cast<unsigned char>((c == 1) | (c == 2) | (c == 0xAB) | (c == 0xBB));
        }
        if (hit) return true;
    }
    return false;
}

// UTF-8 of the code part appended with bytes 1 and 2 as the guillemets they
// stand for.
void AppendUtf8CodePart(std::string& out, const char* bytes, size_t n) {
    const char* end = bytes + n;
    while (bytes < end) {
        const char* code = std::find_if(bytes, end, [](char c) { return c == 1 || c == 2; });
        out.append(bytes, size_t(code - bytes));
        if (code == end) break;
        out += *code == 1 ? "\xC2\xAB" : "\xC2\xBB";
        bytes = code + 1;
    }
}

std::u16string ToUtf16(const wxString& s) {
    std::u16string out;
    out.reserve(s.length());
    for (wxString::const_iterator i = s.begin(); i != s.end(); ++i) {
        unsigned v = (*i).GetValue();
        if (v >= 0x10000) {
            v -= 0x10000;
            out += char16_t(0xD800 + (v >> 10));
            out += char16_t(0xDC00 + (v & 0x3FF));
        } else {
            out += char16_t(v);
        }
    }
    return out;
}

wxString FromUtf16(const std::u16string& s, bool& bad) {
    std::wstring w;
    w.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned c = s[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            w += wchar_t(0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            w += wchar_t(0xFFFD);
            bad = true;
        } else {
            w += wchar_t(c);
        }
    }
    return wxString(w);
}

inline bool IsSpaceLike(unsigned c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Offsets of the multi-byte characters of a text in an encoding: a flag per
// byte telling whether it belongs to a character of more than one byte.
std::vector<bool> MultiByteMap(const std::string& bytes, long lexerType) {
    std::vector<bool> inMulti(bytes.size(), false);
    unsigned kind = MBCS_CharKindOfEncoding(lexerType);
    if (!kind) return inMulti;
    RawArrayOfMBCSTokens tokens;
    if (!MBCS_LexText(lexerType, wxString::From8BitData(bytes.data(), bytes.size()), tokens, long(kind)))
        return inMulti;
    for (const MBCSToken& t : tokens) {
        if (t.GetEndPos() <= t.GetStartPos()) continue;
        for (long k = t.GetStartPos(); k <= t.GetEndPos() && size_t(k) < bytes.size(); ++k) inMulti[k] = true;
    }
    return inMulti;
}

}  // namespace

// ---------------------------------------------------------------------------
// Tables

long EncodingIndexToCodePage(int index) { return GetSpecifiedCodePage(index); }

int CodePageToEncodingIndex(long codePage) {
    static const std::map<long, int> m = {
        {0, 2}, {1252, 2}, {708, 26}, {775, 27}, {850, 28}, {852, 29}, {855, 30}, {857, 31}, {862, 32},
        {864, 33}, {866, 34}, {869, 35}, {874, 36}, {932, 42}, {936, 44}, {949, 50}, {950, 47}, {1250, 4},
        {1251, 9}, {1253, 13}, {1254, 18}, {1255, 16}, {1256, 11}, {1257, 7}, {1258, 37}, {1361, 52},
        {20866, 38}, {21866, 39}, {28591, 1}, {28592, 3}, {28593, 5}, {28594, 6}, {28595, 8}, {28596, 10},
        {28597, 12}, {28598, 14}, {28599, 17}, {28600, 19}, {28601, 36}, {28602, 21}, {28603, 6},
        {28604, 23}, {28605, 24}, {38598, 15}, {51932, 43}, {51936, 45}, {51949, 51}, {51950, 49},
        {54936, 46}, {65001, 41}};
    auto it = m.find(codePage);
    return it == m.end() ? 1 : it->second;
}

long EncodingIndexToLexerType(int index) {
    switch (index) {
        case 41: return 0x40000;
        case 42: return 0x10000;
        case 43: return 32;
        case 44: return 256;
        case 45: return 16;
        case 46: return 512;
        case 47: return 4;
        case 48: return 8;
        case 49: return 128;
        case 50: return 0x20000;
        case 51: return 64;
        case 52: return 0x8000;
        default: return 0x20000000;
    }
}

bool IsBackslashFamily(int index) {
    return index == 42 || index == 44 || index == 46 || index == 47 || index == 48 || index == 52;
}

long EncodingIndexToEscapeLexerType(int index) {
    if (IsBackslashFamily(index)) return EncodingIndexToLexerType(index) + 0x40000000;
    return 8192;
}

int DetectLineEndStyle(const char* bytes, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (bytes[i] == '\n') return 1;
        if (bytes[i] == '\r') {
            size_t j = i;
            while (j < length && bytes[j] == '\r') ++j;
            return (j < length && bytes[j] == '\n') ? 2 : 3;
        }
    }
    return 2;
}

long FindDataStartCommand(const char* text, size_t length) {
    if (!text) return -1;
    const std::string s(text, length);
    size_t from = 0;
    for (;;) {
        size_t m = s.find("START", from);
        if (m == std::string::npos) return -1;
        from = m + 1;
        if (m > 0 && !IsSpaceLike((unsigned char)s[m - 1])) continue;
        size_t k = m + 5;
        if (length - k < 4) return long(m);
        size_t kw = 0;
        if (s.compare(k, 2, "LM") == 0)
            kw = 2;
        else if (s.compare(k, 3, "DBM") == 0 || s.compare(k, 3, "XML") == 0 || s.compare(k, 3, "TPM") == 0)
            kw = 3;
        else
            continue;
        if (k + kw < length && !IsSpaceLike((unsigned char)s[k + kw])) continue;
        // In a comment: a '%' since the line's start.
        size_t lineStart = s.rfind('\n', m);
        if (lineStart == std::string::npos) lineStart = s.rfind('\r', m);
        lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
        if (s.find('%', lineStart) < m) continue;
        // In a string: a '(' with no ')' after it.
        size_t open = s.rfind('(', m);
        if (open != std::string::npos) {
            size_t close = s.find(')', open);
            if (close == std::string::npos || close >= m) continue;
        }
        return long(m);
    }
}

void RestoreGuillemets(std::string& bytes) {
    long n = FindDataStartCommand(bytes.data(), bytes.size());
    size_t end = n < 1 ? bytes.size() : size_t(n);
    for (size_t i = 0; i < end; ++i) {
        if (bytes[i] == 1) bytes[i] = char(0xAB);
        else if (bytes[i] == 2) bytes[i] = char(0xBB);
    }
}

// ---------------------------------------------------------------------------
// Encodings list

namespace {
struct EncodingRow {
    const char* name;
    const char* declaration;
    int index;
    long testedCodePage;
    long systemCodePage;  // 0: any
};

const EncodingRow kEncodingRows[] = {
    {"Western European/Latin1 Languages (ISO-8859-1)", "encoding='ISO-8859-1'", 2, 1252, 0},
    {"Unicode (UTF-8)", "encoding='UTF-8'", 41, 65001, 0},
    {"Central/Eastern European Languages (Windows-1250)", "encoding='Windows-1250'", 4, 1250, 1250},
    {"Central/Eastern European Languages (ISO-8859-2)", "encoding='ISO-8859-2'", 3, 28592, 1250},
    {"Cyrillic (OEM/DOS-855)", "encoding='CP-855'", 30, 855, 1251},
    {"Cyrillic (OEM/DOS-866)", "encoding='CP-866'", 34, 866, 1251},
    {"Cyrillic: Russian (KOI8-R)", "encoding='KOI8-R'", 38, 20866, 1251},
    {"Cyrillic: Ukrainian (KOI8-U)", "encoding='KOI8-U'", 39, 21866, 1251},
    {"Cyrillic: Russian, Ukrainian, Bulgarian, Belarusian (Windows-1251)", "encoding='Windows-1251'", 9, 1251, 1251},
    {"Cyrillic: Russian, Ukrainian, Bulgarian, Belarusian (ISO-8859-5)", "encoding='ISO-8859-5'", 8, 28595, 1251},
    {"Arabic (ASMO CP-708)", "encoding='CP-708'", 26, 708, 1256},
    {"Arabic (OEM/DOS CP-864)", "encoding='CP-864'", 33, 864, 1256},
    {"Arabic (ANSI Windows-1256)", "encoding='Windows-1256'", 11, 1256, 1256},
    {"Arabic (ISO-8859-6)", "encoding='ISO-8859-6'", 10, 28596, 1256},
    {"Greek (OEM/DOS CP-869)", "encoding='CP-869'", 35, 869, 1253},
    {"Greek (ANSI Windows-1253)", "encoding='Windows-1253'", 13, 1253, 1253},
    {"Greek (ISO-8859-7)", "encoding='ISO-8859-7'", 12, 28597, 1253},
    {"Hebrew (OEM/DOS CP-862)", "encoding='CP-862'", 32, 862, 1255},
    {"Hebrew (ANSI Windows-1255)", "encoding='Windows-1255'", 16, 1255, 1255},
    {"Hebrew (ISO Visual Ordering)", "encoding='ISO-8859-8'", 14, 28598, 1255},
    {"Hebrew (ISO Logical Ordering)", "encoding='ISO-8859-8-I'", 15, 38598, 1255},
    {"Turkish (OEM/DOS CP-857)", "encoding='CP-857'", 31, 857, 1254},
    {"Turkish (ANSI Windows-1254)", "encoding='Windows-1254'", 18, 1254, 1254},
    {"Turkish (ISO-8859-9)", "encoding='ISO-8859-9'", 17, 28599, 1254},
    {"Vietnamese (ANSI Windows-1258)", "encoding='Windows-1258'", 37, 1258, 1258},
    {"Thai (ANSI/OEM/DOS CP-874)", "encoding='CP-874'", 36, 874, 874},
    {"Japanese (Shift-JIS)", "encoding='Shift_JIS'", 42, 932, 932},
    {"Japanese (EUC-JP)", "encoding='EUC-JP'", 43, 51932, 932},
    {"Chinese Simplified (GBK)", "encoding='GBK'", 44, 936, 936},
    {"Chinese Simplified (EUC-CN/GB2312)", "encoding='EUC-CN'", 45, 51936, 936},
    {"Chinese Simplified (GB18030)", "encoding='GB18030'", 46, 54936, 936},
    {"Chinese Traditional (Big5)", "encoding='Big5'", 47, 950, 950},
    {"Chinese Traditional (Big5 Plus)", "encoding='Big5 Plus'", 48, 950, 950},
    {"Chinese Traditional (EUC-TW)", "encoding='EUC-TW'", 49, 51950, 950},
    {"Korean (UHC)", "encoding='UHC'", 50, 949, 949},
    {"Korean (EUC-KR)", "encoding='EUC-KR'", 51, 51949, 949},
    {"Korean (Johab)", "encoding='Johab'", 52, 1361, 949},
};
}  // namespace

void ComputeEncodingList(long systemCodePage, std::vector<wxString>& names, std::vector<wxString>& declarations,
                         std::vector<int>& indexes) {
    names.clear();
    declarations.clear();
    indexes.clear();
    for (const EncodingRow& r : kEncodingRows) {
        bool add;
        if (r.index == 2)
            add = true;
        else if (r.index == 41)
            add = IsConvertible(65001) || systemCodePage == 65001;
        else if (r.index == 46 && systemCodePage == 936)
            add = true;
        else if (systemCodePage == 65001)
            add = IsConvertible(r.testedCodePage);
        else
            add = r.systemCodePage == systemCodePage && IsConvertible(r.testedCodePage) &&
                  IsConvertible(systemCodePage);
        if (!add) continue;
        names.push_back(r.name);
        declarations.push_back(r.declaration);
        indexes.push_back(r.index);
    }
}

void BuildEncodingList(long systemCodePage) {
    if (!gEncodingNames.empty()) return;
    ComputeEncodingList(systemCodePage, gEncodingNames, gEncodingDeclarations, gEncodingIndexes);
}

// ---------------------------------------------------------------------------
// Model: state and conversion

void wxTextEditorModel::InitEncodingState() {
    m_systemCodePage = MBCS_GetSystemCodePage();
    m_clipboardCodePage = m_systemCodePage;
    m_systemEncodingIndex = CodePageToEncodingIndex(m_systemCodePage);
    BuildEncodingList(m_systemCodePage);
}

void wxTextEditorModel::SetEncodingIndex(int index) {
    m_encodingIndex = index;
    m_codePage = index < 0 ? -1 : EncodingIndexToCodePage(index);
}

void wxTextEditorModel::ChooseEncodingIndex(int index) {
    SetEncodingIndex(index);
    m_clipboardCodePage = m_codePage;
}

long wxTextEditorModel::EffectiveCodePage() const { return m_codePage > 0 ? m_codePage : m_systemCodePage; }

bool wxTextEditorModel::ConvertToWide(const std::string& bytes, long codePage, std::u16string& out, int& error) {
    error = 0;
    out.clear();
    if (bytes.empty()) return true;
    if (!IsMultiByteCodePage(codePage)) {
        const SingleByteTable* t = TableFor(codePage);
        if (!t) {
            error = 87;
            return false;
        }
        out.resize(bytes.size());
        for (size_t i = 0; i < bytes.size(); ++i) out[i] = t->toWide[(unsigned char)bytes[i]];
        return true;
    }
    if (codePage == 65001 && DecodeWellFormedUtf8(bytes, out)) return true;
    out.clear();
    wxString text;
    if (!ZORPConvertToUnicode(wxString::From8BitData(bytes.data(), bytes.size()), IconvCodePage(codePage), text)) {
        // One byte the code page does not define stands for itself.
        if (bytes.size() == 1) {
            out.assign(1, char16_t((unsigned char)bytes[0]));
            return true;
        }
        error = IsConvertible(codePage) ? 1113 : 87;  // no mapping / invalid parameter
        return false;
    }
    out = ToUtf16(text);
    return true;
}

bool wxTextEditorModel::ConvertLoadedToUtf8(std::string& data, size_t codeEnd, long codePage,
                                            const std::string& lineEnd, Utf8Sink& out, int& error) {
    error = 0;
    const char* bytes = data.data();
    const size_t tailLength = data.size() - codeEnd;
    auto isBreak = [](char16_t c) { return c == u'\n' || c == u'\r'; };
    if (!IsMultiByteCodePage(codePage)) {
        const SingleByteTable* t = TableFor(codePage);
        if (!t) {
            error = 87;
            return false;
        }
        // The last byte tells whether a line end follows (no guillemet is a break).
        const bool addEnd = !data.empty() && !isBreak(t->toWide[static_cast<unsigned char>(data.back())]);
        out.Reserve(SingleByteUtf8Length(bytes, codeEnd, *t, true) +
                    SingleByteUtf8Length(bytes + codeEnd, tailLength, *t, false) + (addEnd ? lineEnd.size() : 0));
        AppendSingleByteAsUtf8(out, bytes, codeEnd, *t, true);
        AppendSingleByteAsUtf8(out, bytes + codeEnd, tailLength, *t, false);
        if (addEnd) out.Append(lineEnd.data(), lineEnd.size());
        return true;
    }
    std::string text;
    if (codePage == 65001 && IsWellFormedUtf8(bytes, codeEnd) && IsWellFormedUtf8(bytes + codeEnd, tailLength)) {
        // Already what the control holds: taken over without a UTF-16 form,
        // and without a copy unless the code part holds guillemet codes.
        if (std::none_of(bytes, bytes + codeEnd, [](char c) { return c == 1 || c == 2; })) {
            text = std::move(data);
        } else {
            text.reserve(data.size() + 2);
            AppendUtf8CodePart(text, bytes, codeEnd);
            text.append(bytes + codeEnd, tailLength);
        }
    } else {
        std::u16string code, tail;
        if (!ConvertToWide(data.substr(0, codeEnd), codePage, code, error)) return false;
        if (!ConvertToWide(data.substr(codeEnd), codePage, tail, error)) return false;
        CodesToGuillemets(code);
        text.reserve(code.size() + tail.size() + (code.size() + tail.size()) / 2 + 2);
        AppendUtf16AsUtf8(text, code.data(), code.size());
        AppendUtf16AsUtf8(text, tail.data(), tail.size());
    }
    if (!text.empty() && !isBreak(char16_t(text.back()))) text += lineEnd;
    out.Take(std::move(text));
    return true;
}

bool wxTextEditorModel::ConvertFromWide(const std::u16string& text, long codePage, std::string& out,
                                        bool& unmappable) {
    out.clear();
    unmappable = false;
    if (text.empty()) return true;
    if (!IsMultiByteCodePage(codePage)) {
        const SingleByteTable* t = TableFor(codePage);
        if (!t) return false;
        out.resize(text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            char16_t c = text[i];
            if (c < 0x80 && t->toWide[c] == c) {
                out[i] = char(c);
                continue;
            }
            auto it = t->toByte.find(c);
            if (it == t->toByte.end()) {
                out[i] = '?';
                unmappable = true;
            } else {
                out[i] = char(it->second);
            }
        }
        return true;
    }
    bool bad = false;
    wxString w = FromUtf16(text, bad);
    wxString bytes;
    if (!ZORPConvertFromUnicode(w, IconvCodePage(codePage), bytes, &unmappable)) return false;
    if (bad) unmappable = true;
    out.assign(bytes.To8BitData().data(), bytes.length());
    return true;
}

// ---------------------------------------------------------------------------
// Detection

int wxTextEditorModel::DetectDeclaredEncoding(const char* bytes, size_t length) {
    struct Pattern {
        int index;
        const char* text;
        bool declaration;  // written as " ENCODING='<text>'" (or in double quotes)
    };
    static const Pattern patterns[] = {
        {2, "CP-1252", true}, {2, "WINDOWS-1252", true}, {1, "ISO-8859-1", true},
        {4, "CP-1250", true}, {4, "WINDOWS-1250", true}, {3, "ISO-8859-2", true}, {30, "CP-855", true},
        {34, "CP-866", true}, {38, "KOI8-R", true}, {39, "KOI8-U", true}, {9, "CP-1251", true},
        {9, "WINDOWS-1251", true}, {8, "ISO-8859-5", true}, {26, "CP-708", true}, {33, "CP-864", true},
        {11, "CP-1256", true}, {11, "WINDOWS-1256", true}, {10, "ISO-8859-6", true}, {35, "CP-869", true},
        {13, "CP-1253", true}, {13, "WINDOWS-1253", true}, {12, "ISO-8859-7", true}, {32, "CP-862", true},
        {16, "CP-1255", true}, {16, "WINDOWS-1255", true}, {14, "ISO-8859-8", true}, {15, "ISO-8859-8-I", true},
        {31, "CP-857", true}, {18, "CP-1254", true}, {18, "WINDOWS-1254", true}, {17, "ISO-8859-9", true},
        {37, "CP-1258", true}, {37, "WINDOWS-1258", true}, {36, "CP-874", true}, {24, "ISO-8859-15", true},
        {45, "EUC-CN", true}, {45, "GB2312", true}, {45, "-GB-EUC-", false}, {45, "-GBPC-EUC-", false},
        {45, "-GBT-EUC-", false}, {45, "-GBTPC-EUC-", false}, {45, "-GB2312-", false}, {45, "-EUC-CN-", false},
        {44, "GBK", true}, {44, "-GBK-EUC-", false}, {44, "-GBKP-EUC-", false}, {44, "-GBKPC-EUC-", false},
        {44, "-GBK1-", false}, {44, "-GBK-", false},
        {46, "GB18030", true}, {46, "-GBK2K-", false}, {46, "-GB18030", false}, {46, "-GB18030-", false},
        {47, "BIG5", true}, {47, "-B5-", false}, {47, "-B5PC-", false},
        {49, "EUC-TW", true}, {49, "-CNS-EUC-", false}, {49, "-EUC-TW-", false},
        {52, "JOHAB", true}, {52, "-KSC-JOHAB-", false}, {52, "-KSCPC-JOHAB-", false}, {52, "-JOHAB-", false},
        {50, "UHC", true}, {50, "-KSC-UHC-", false}, {50, "-KSCMS-UHC-", false}, {50, "-KSCPC-UHC-", false},
        {50, "-UHC-", false},
        {51, "EUC-KR", true}, {51, "-KSC-EUC-", false}, {51, "-KSCPC-EUC-", false}, {51, "-EUC-KR-", false},
        {42, "SJIS", true}, {42, "SHIFT-JIS", true}, {42, "SHIFT_JIS", true}, {42, "-RKSJ-", false},
        {42, "-SJIS-", false},
        {43, "EUC-JP", true}, {43, "-EUC-", false}, {43, "-EUC-JP-", false},
        {41, "UTF8", true}, {41, "UTF-8", true}, {41, "-UTF8-", false}, {41, "-UTF8", false},
    };
    // The first pattern of the table found anywhere after the first byte
    // (ASCII letters in any case) wins. Every declaration is " ENCODING=", a
    // name and its quotes, every other pattern starts with '-': the text is
    // searched for the rare '=' and '-' only. The name stands in single
    // quotes, as the environment writes it, or in double quotes, as an XML
    // file's declaration usually has it.
    const size_t count = sizeof(patterns) / sizeof(patterns[0]);
    auto matchesAt = [bytes, length](size_t at, const char* pat) {
        for (; *pat; ++pat, ++at) {
            if (at >= length) return false;
            char c = bytes[at];
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
            if (c != *pat) return false;
        }
        return true;
    };
    static const char declaration[] = " ENCODING=";
    const size_t declarationLength = sizeof(declaration) - 1;
    const size_t equalsOffset = declarationLength - 1;  // where '=' stands in it
    size_t best = count;
    auto tryAt = [&](size_t i, bool declared) {
        const size_t name = i + declarationLength + 1;  // past the opening quote
        const char quote = declared && name <= length ? bytes[name - 1] : '\0';
        if (declared && quote != '\'' && quote != '"') return;
        for (size_t k = 0; k < best; ++k) {
            const Pattern& p = patterns[k];
            if (p.declaration != declared) continue;
            if (!declared) {
                if (matchesAt(i, p.text)) best = k;
            } else if (matchesAt(name, p.text)) {
                const size_t end = name + strlen(p.text);
                if (end < length && bytes[end] == quote) best = k;
            }
        }
    };
    for (const char mark : {'=', '-'}) {
        for (size_t at = 1; at < length && best > 0;) {
            const void* found = std::memchr(bytes + at, mark, length - at);
            if (!found) break;
            const size_t i = size_t(static_cast<const char*>(found) - bytes);
            at = i + 1;
            if (mark == '-') {
                tryAt(i, false);
            } else if (i >= equalsOffset + 1 && matchesAt(i - equalsOffset, declaration)) {
                tryAt(i - equalsOffset, true);
            }
        }
    }
    const int index = best < count ? patterns[best].index : 1;
    m_codePage = EncodingIndexToCodePage(index);
    m_clipboardCodePage = m_codePage;
    return index;
}

// ---------------------------------------------------------------------------
// Code part: comments, strings and the data start

bool wxTextEditorModel::IsInCommentOrString(const TextPosition& pos, int& depth) const {
    long off = 0;
    TextPosition p = Clamp(pos);
    PositionToOffset(p.row, p.column, off);
    depth = 0;
    bool leftLine = false, comment = false;
    // Find the block holding off - 1, then walk back.
    TextBlock* b = First();
    long base = 0;
    while (!IsLast(b) && off > base + long(b->Units())) {
        base += b->Units();
        b = b->next;
    }
    long i = off - base;
    for (;;) {
        const char16_t* t = b->Data();
        while (i > 0) {
            char16_t c = t[--i];
            if (c == u'(') ++depth;
            else if (c == u')') --depth;
            else if (c == u'\r' || c == u'\n') {
                if (!comment) leftLine = true;
            } else if (c == u'%' && !leftLine && depth == 0) {
                comment = true;
            }
        }
        if (b->prev == m_head) break;
        b = b->prev;
        i = b->Units();
    }
    return comment || depth > 0;
}

bool wxTextEditorModel::FindDataStart(TextPosition& command, TextPosition& after) {
    const std::u16string text = ExtractAllText();
    size_t end = 0;
    const long at = textdata::FindDataStartIn(text.data(), text.size(), false, &end);
    if (at < 0) return false;
    OffsetToPosition(at, command);
    OffsetToPosition(long(end), after);
    return true;
}

void wxTextEditorModel::ProtectGuillemets(std::u16string& text) {
    TextPosition cmd, after;
    size_t n = text.size();
    if (FindDataStart(cmd, after)) {
        long off = 0;
        PositionToOffset(cmd.row, cmd.column, off);
        n = std::min(n, size_t(off));
    }
    for (size_t i = 0; i < n; ++i) {
        if (text[i] == 0xAB) text[i] = 1;
        else if (text[i] == 0xBB) text[i] = 2;
    }
}

// ---------------------------------------------------------------------------
// Inserting multi-byte text

void wxTextEditorModel::InsertText(const TextPosition& at, const char* bytes, size_t length, bool inSystemCodePage) {
    if (m_readOnly || length == 0) return;
    InsertBytes(at, std::string(bytes, length), inSystemCodePage);
}

void wxTextEditorModel::InsertBytes(const TextPosition& at, std::string data, bool inSystemCodePage) {
    if (m_readOnly || data.empty()) return;
    if (m_encodingIndex == -1) {
        int index = DetectDeclaredEncoding(data.data(), data.size());
        SetEncodingIndex(index);
    }
    long source = m_codePage;

    if (!m_loading && m_encodingIndex > 40 && inSystemCodePage) {
        source = m_systemCodePage;
        if (IsBackslashFamily(m_encodingIndex)) {
            std::string converted;
            bool ok = source == m_codePage;
            if (ok)
                converted = data;
            else if (IsConvertible(source) && IsConvertible(m_codePage))
                ok = ZORPConvertBytes(data, IconvCodePage(source), IconvCodePage(m_codePage), converted);
            if (!ok) {
                if (IsConvertible(source) && IsConvertible(m_codePage)) {
                    m_host->ShowMessage(_("InsertText: Error converting to native encoding for 0x5C processing.\n\nIf your file is now corrupted, please perform an Undo command."),
                                        _("Encoding Conversion Failed"), wxOK | wxICON_ERROR | wxCENTRE);
                } else {
                    wxString msg = _("The required encoding conversion from codepage %1$d to %2$d is not supported.\n\nIf your file is now corrupted, please perform an Undo command.");
                    msg.Replace("%1$d", wxString::Format("%ld", m_systemCodePage));
                    msg.Replace("%2$d", wxString::Format("%ld", m_codePage));
                    m_host->ShowMessage(msg, _("Encoding Conversion Failed"), wxOK | wxICON_EXCLAMATION);
                }
                converted.clear();
            }
            // Escape every second byte 0x5C of a double-byte character, as a
            // PostScript string needs it.
            std::vector<bool> multi = MultiByteMap(converted, EncodingIndexToLexerType(m_encodingIndex));
            std::string escaped;
            escaped.reserve(converted.size() + converted.size() / 8);
            for (size_t i = 0; i < converted.size(); ++i) {
                escaped += converted[i];
                // 0x5C inside a character is always its trail byte.
                if (converted[i] == '\\' && multi[i]) escaped += '\\';
            }
            data.swap(escaped);
            source = m_codePage;
        }
    }
    if (m_loading && IsBackslashFamily(m_encodingIndex)) {
        if (!IsConvertible(m_systemCodePage) || !IsConvertible(m_codePage)) {
            wxString msg = _("The required encoding conversion from codepage %1$d to %2$d is not supported.\n\nThe file will be opened in read-only mode to prevent any data corruption.");
            msg.Replace("%1$d", wxString::Format("%ld", m_systemCodePage));
            msg.Replace("%2$d", wxString::Format("%ld", m_codePage));
            m_host->ShowMessage(msg, _("Encoding Conversion Failed"), wxOK | wxICON_EXCLAMATION);
            m_readOnly = true;
        }
    }

    // Guillemets in the code part keep their single bytes. Only bytes 1, 2,
    // 0xAB and 0xBB are affected, so other texts skip the analysis.
    size_t protectEnd = 0;
    if (HoldsGuillemetBytes(data.data(), data.size())) {
        TextPosition cmd, after;
        bool inData = false;
        if (GetTextLength() > 0 && FindDataStart(cmd, after))
            inData = at.row > cmd.row || (at.row == cmd.row && at.column >= after.column);
        if (!inData) {
            int depth = 0;
            bool comment = false;
            size_t start = 0;
            bool inside = GetTextLength() > 0 && IsInCommentOrString(at, depth);
            if (inside) {
                int d = 0;
                // Which: a comment when a '%' decides it, else a string.
                TextPosition p = Clamp(at);
                std::u16string line = GetLineText(p.row).substr(0, p.column);
                int lineDepth = 0;
                bool lineComment = false;
                for (size_t i = line.size(); i-- > 0;) {
                    if (line[i] == u'(') ++lineDepth;
                    else if (line[i] == u')') --lineDepth;
                    else if (line[i] == u'%' && lineDepth == 0) lineComment = true;
                }
                if (lineComment) {
                    size_t br = data.find_first_of("\r\n");
                    start = br == std::string::npos ? data.size() : br;
                } else {
                    d = depth;
                    start = data.size();
                    for (size_t i = 0; i < data.size(); ++i) {
                        if (data[i] == '(') ++d;
                        else if (data[i] == ')' && --d <= 0) {
                            start = i;
                            break;
                        }
                    }
                    depth = 1;
                }
            }
            long dsc = FindDataStartCommand(data.data(), data.size());
            protectEnd = dsc < 0 ? data.size() : size_t(dsc);
            std::vector<bool> multi = MultiByteMap(data.substr(0, protectEnd), EncodingIndexToLexerType(m_encodingIndex));
            for (size_t i = start; i < protectEnd; ++i) {
                if (multi[i]) continue;
                unsigned char c = (unsigned char)data[i];
                if (c == 0xAB && !comment && depth <= 0) data[i] = 1;
                else if (c == 0xBB && !comment && depth <= 0) data[i] = 2;
                else if (c == '\r' || c == '\n') comment = false;
                else if (c == '%' && depth == 0) comment = true;
                else if (c == '(' && !comment) ++depth;
                else if (c == ')' && !comment) --depth;
            }
        }
    }

    // Convert the code part and the rest apart, so that the guillemet rule
    // applies exactly to the code units of the code part.
    std::u16string wide, tail;
    int error = 0;
    const bool toUtf8 = m_loading && m_loadIntoUtf8;
    bool ok = false;
    if (toUtf8) {
        // As the empty document would hold it: a last line gets the line end.
        const std::u16string end = LineEnd();
        std::string lineEnd;
        AppendUtf16AsUtf8(lineEnd, end.data(), end.size());
        ok = ConvertLoadedToUtf8(data, protectEnd, source, lineEnd, *m_loadIntoUtf8, error);
    } else {
        ok = ConvertToWide(data.substr(0, protectEnd), source, wide, error);
        if (ok) ok = ConvertToWide(data.substr(protectEnd), source, tail, error);
    }
    if (!ok) {
        wxString msg = wxString::Format(_("The text is not valid in code page %ld."), source);
        if (error == 87) msg += wxString::Format(_("\nPlease be sure codepage %d is installed on system."), int(m_codePage));
        m_host->ShowMessage(msg, _("InsertText: Error converting to Unicode"), wxOK);
        wide.clear();
        tail.clear();
        if (m_loading) {
            // Saving must never write an empty or partial text over the file.
            m_readOnly = true;
            m_loadError = msg;
        }
    } else {
        CodesToGuillemets(wide);
        wide += tail;
    }
    if (toUtf8) return;
    if (m_loading && m_loadInto) {
        // As the empty document would hold it: a last line gets the line end.
        if (!wide.empty() && wide.back() != u'\n' && wide.back() != u'\r') wide += LineEnd();
        *m_loadInto = std::move(wide);
        return;
    }
    PushInsert(at, std::move(wide));
}

// ---------------------------------------------------------------------------
// Load and save

bool wxTextEditorModel::LoadFile(const wxString& path, bool replayHistory) {
    m_loadError.clear();
    if (m_readOnly) {
        // Read-only stays for the model's life: nothing is inserted or
        // recorded, so say that the file was not loaded.
        m_loadError = wxString::Format(_("The text is read-only; '%s' was not loaded again."), path);
        return false;
    }
    m_selFrom = m_selTo = TextPosition();
    const size_t before = m_undo.size();
    const size_t appliedBefore = m_undoPos;
    RecordDelete(TextPosition(0, 0), TextPosition(GetLineCount() + 1, 0));

    std::string data;
    wxFile f;
    bool readOk = false;
    if (wxFileName::FileExists(path) && f.Open(path, wxFile::read)) {
        wxFileOffset len = f.Length();
        if (len >= 0) {
            // Read through a small buffer into room for the text and a line
            // end the load may append: the text's room is written once.
            data.reserve(size_t(len) + 2);
            char chunk[32768];
            readOk = true;
            while (readOk && data.size() < size_t(len)) {
                const ssize_t got = f.Read(chunk, std::min(sizeof(chunk), size_t(len) - data.size()));
                readOk = got > 0;
                if (readOk) data.append(chunk, size_t(got));
            }
        }
        f.Close();
    }
    if (!readOk) {
        // Nothing of the file reached the model: keep it from being saved over.
        m_loadError = wxString::Format(_("Could not read '%s'."), path);
        m_readOnly = true;
        RefreshAllViews(true);
        return false;
    }
    m_lineEndStyle = DetectLineEndStyle(data.data(), data.size());
    m_loading = true;
    InsertBytes(TextPosition(0, 0), std::move(data), false);
    m_loading = false;
    m_textChanged = false;
    if (m_activeView) m_activeView->AttachInputMethod(!(m_encodingIndex == 1 || m_encodingIndex == 2));
    m_caret = TextPosition();

    if (!replayHistory) {
        FlushMarks();
    } else {
        // Drop the records of this load and apply the earlier edits again to
        // the text just loaded; an edit that no longer fits the text ends the
        // replay and is discarded with everything after it.
        size_t keep = std::min(before, appliedBefore);
        while (m_undo.size() > keep) {
            delete m_undo.back();
            m_undo.pop_back();
        }
        m_undoPos = 0;
        m_historyTruncated = false;
        m_replayRefused = false;
        while (m_undoPos < m_undo.size()) {
            UndoRecord* r = m_undo[m_undoPos];
            bool fits = true;
            if (r->kind == INSERT) {
                fits = r->from.row < std::max(1u, GetLineCount()) && r->from.column <= LineLength(r->from.row);
            } else if (r->kind == DELETE) {
                fits = ExtractText(r->from, r->to) == r->text;
            }
            if (!fits && m_mayDropEdits && !m_mayDropEdits()) {
                m_replayRefused = true;
                break;
            }
            if (!fits) {
                while (m_undo.size() > m_undoPos) {
                    delete m_undo.back();
                    m_undo.pop_back();
                }
                m_historyTruncated = true;
                break;
            }
            if (r->kind == INSERT || r->kind == DELETE) ReapplyRecord(r);
            ++m_undoPos;
        }
    }
    RefreshAllViews(true);
    return m_loadError.empty();
}

bool wxTextEditorModel::LoadFileInto(const wxString& path, std::u16string& text) {
    text.clear();
    // LoadFile empties the document first, so the text is all it would hold.
    m_loadInto = &text;
    const bool ok = LoadFile(path, false);
    m_loadInto = nullptr;
    return ok;
}

bool wxTextEditorModel::LoadFileIntoUtf8(const wxString& path, std::string& text) {
    text.clear();
    StringUtf8Sink sink(text);
    return LoadFileIntoUtf8(path, sink);
}

bool wxTextEditorModel::LoadFileIntoUtf8(const wxString& path, Utf8Sink& sink) {
    m_loadIntoUtf8 = &sink;
    const bool ok = LoadFile(path, false);
    m_loadIntoUtf8 = nullptr;
    return ok;
}

bool wxTextEditorModel::ReloadInEncoding(const wxString& path, int index,
                                         const std::function<bool()>& mayDropEdits) {
    const int old = m_encodingIndex;
    ChooseEncodingIndex(index);
    m_mayDropEdits = mayDropEdits;
    LoadFile(path, true);
    m_mayDropEdits = nullptr;
    if (!m_replayRefused) return true;
    // Every edit fits the text as it was read before: all of them again.
    m_undoPos = m_undo.size();
    ChooseEncodingIndex(old);
    LoadFile(path, true);
    return false;
}

void wxTextEditorModel::ShowLoadError(const wxString& text) {
    m_readOnly = false;
    m_selFrom = m_selTo = TextPosition();
    TextRange r;
    DeleteWideText(TextPosition(0, 0), TextPosition(GetLineCount() + 1, 0), r);
    std::u16string w = ToUtf16(text);
    if (!w.empty()) InsertWideText(TextPosition(0, 0), w.data(), uint32_t(w.size() * 2), r);
    FlushMarks();
    m_caret = TextPosition();
    m_textChanged = false;
    m_readOnly = true;
    RefreshAllViews(true);
}

bool wxTextEditorModel::GetBytes(std::string& out, bool reportErrors) {
    std::u16string text = ExtractAllText();
    ProtectGuillemets(text);
    bool unmappable = false;
    const long cp = EffectiveCodePage();
    if (!ConvertFromWide(text, cp, out, unmappable) || unmappable) {
        if (reportErrors)
            m_host->ShowMessage(
                wxString::Format(_("The text holds characters that code page %ld cannot represent, or that code page is not available. The file was not changed."), cp),
                _("SaveText: Error converting to multibyte"), wxOK);
        out.clear();
        return false;
    }
    RestoreGuillemets(out);
    return true;
}

bool wxTextEditorModel::SaveFile(const wxString& path) {
    if (m_readOnly) return true;
    std::string bytes;
    if (!GetBytes(bytes, true)) return false;
    // Written beside the file and renamed over it only when all was written.
    return ZORPSaveWholeFile(std::string(path.fn_str()), bytes);
}
