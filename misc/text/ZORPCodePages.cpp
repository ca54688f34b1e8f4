/*
 * Converts byte strings between numbered code pages and Unicode through iconv, either strictly or
 * with replacement characters. A public function looks up the iconv name of its code page, then
 * runs Decode into wide characters or Encode out of wide or UTF-8 text; re-encoding between two
 * code pages does both in turn. Both loops borrow a descriptor from a cache held by the thread,
 * through a guard object that puts it back on leaving the scope. ZORPBytes and ZORPStdBytes move
 * data between std::string and wxString without any code page.
 */
#include "ZORPCodePages.h"
#include "ZORPByteString.h"

#include <cerrno>
#include <iconv.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct CodePageName {
    long codePage;
    const char* name;
};

// Searched from the top by ZORPIconvName. Code pages may share a name, as 51932 and 20932 do. The
// UTF-16 and UTF-32 names state their byte order, so iconv writes no byte order mark.
const CodePageName kCodePages[] = {
    {932, "CP932"},         {936, "GBK"},          {949, "CP949"},          {950, "BIG5"},
    {1361, "JOHAB"},        {51932, "EUC-JP"},     {20932, "EUC-JP"},       {51936, "EUC-CN"},
    {20936, "GB2312"},      {51949, "EUC-KR"},     {51950, "EUC-TW"},       {54936, "GB18030"},
    {65001, "UTF-8"},       {1200, "UTF-16LE"},    {1201, "UTF-16BE"},      {12000, "UTF-32LE"},
    {12001, "UTF-32BE"},    {20127, "ASCII"},      {50220, "ISO-2022-JP"},  {50225, "ISO-2022-KR"},
    {1250, "CP1250"},       {1251, "CP1251"},      {1252, "CP1252"},        {1253, "CP1253"},
    {1254, "CP1254"},       {1255, "CP1255"},      {1256, "CP1256"},        {1257, "CP1257"},
    {1258, "CP1258"},       {874, "CP874"},        {437, "CP437"},          {737, "CP737"},
    {775, "CP775"},         {850, "CP850"},        {852, "CP852"},          {855, "CP855"},
    {857, "CP857"},         {858, "CP858"},        {860, "CP860"},          {861, "CP861"},
    {862, "CP862"},         {863, "CP863"},        {864, "CP864"},          {865, "CP865"},
    {866, "CP866"},         {869, "CP869"},        {28591, "ISO-8859-1"},   {28592, "ISO-8859-2"},
    {28593, "ISO-8859-3"},  {28594, "ISO-8859-4"}, {28595, "ISO-8859-5"},   {28596, "ISO-8859-6"},
    {28597, "ISO-8859-7"},  {28598, "ISO-8859-8"}, {28599, "ISO-8859-9"},   {28600, "ISO-8859-10"},
    {28601, "ISO-8859-11"}, {28603, "ISO-8859-13"}, {28604, "ISO-8859-14"}, {28605, "ISO-8859-15"},
    {20866, "KOI8-R"},      {21866, "KOI8-U"},     {10000, "MACINTOSH"},
};

// Descriptors of this thread kept for reuse: opening one costs more than
// converting a line, and callers convert line by line.
class IconvCache {
public:
    ~IconvCache() {
        for (const Entry& e : m_entries) iconv_close(e.cd);
    }
    // Removes the entry it hands out, so a second request for the same pair while the first is in
    // use opens its own descriptor and no conversion state is shared. Searches from the back,
    // where the latest returned ones are. May return iconv's failure value (iconv_t)-1, which must
    // not be given back.
    iconv_t Take(const char* to, const char* from) {
        for (size_t i = m_entries.size(); i-- > 0;)
            if (m_entries[i].to == to && m_entries[i].from == from) {
                const iconv_t cd = m_entries[i].cd;
                m_entries.erase(m_entries.begin() + long(i));
                return cd;
            }
        return iconv_open(to, from);
    }
    void Give(const char* to, const char* from, iconv_t cd) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial shift state
        // At most 16 idle descriptors are kept; the front one was returned longest ago and is
        // closed first.
        if (m_entries.size() >= 16) {
            iconv_close(m_entries.front().cd);
            m_entries.erase(m_entries.begin());
        }
        m_entries.push_back({to, from, cd});
    }

private:
    struct Entry {
        std::string to, from;
        iconv_t cd;
    };
    std::vector<Entry> m_entries;
};

// A descriptor carries conversion state and must not be used by two threads at once; one cache per
// thread needs no lock.
IconvCache& ThreadIconvCache() {
    static thread_local IconvCache cache;
    return cache;
}

// An iconv descriptor of the thread's cache, given back on scope exit.
class Iconv {
public:
    // Keeps the two pointers without copying the names, so both must outlive the object; the
    // callers here pass literals and kCodePages names.
    Iconv(const char* to, const char* from) : m_to(to), m_from(from), m_cd(ThreadIconvCache().Take(to, from)) {}
    ~Iconv() {
        if (Ok()) ThreadIconvCache().Give(m_to, m_from, m_cd);
    }
    // A copy would give the same descriptor back twice, and two later users would then share it.
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool Ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t Get() const { return m_cd; }

private:
    const char* m_to;
    const char* m_from;
    iconv_t m_cd;
};

// wchar_t is UTF-32 in the native byte order on Linux.
const char* const kWide = "WCHAR_T";

// Decodes bytes to wide characters. With lossy set, an invalid byte becomes
// U+FFFD and a truncated tail is dropped with one U+FFFD; otherwise both fail.
bool Decode(const char* data, size_t size, const char* charset, bool lossy, std::wstring& out) {
    out.clear();
    Iconv cd(kWide, charset);
    if (!cd.Ok()) return false;
    std::vector<wchar_t> buf(size + 16);  // never more characters than bytes
    char* in = const_cast<char*>(data);
    size_t inLeft = size;
    while (true) {
        char* outp = reinterpret_cast<char*>(buf.data());
        size_t outLeft = buf.size() * sizeof(wchar_t);
        // With no input left a null pointer is passed, which iconv takes as a reset and not as
        // input.
        size_t rc = iconv(cd.Get(), inLeft ? &in : nullptr, &inLeft, &outp, &outLeft);
        // Appended before rc is looked at, because iconv also stores the characters it converted
        // ahead of an error.
        out.append(buf.data(), (reinterpret_cast<wchar_t*>(outp) - buf.data()));
        if (rc != static_cast<size_t>(-1)) {
            if (inLeft == 0) {
                // flush any shift state
                outp = reinterpret_cast<char*>(buf.data());
                outLeft = buf.size() * sizeof(wchar_t);
                iconv(cd.Get(), nullptr, nullptr, &outp, &outLeft);
                out.append(buf.data(), (reinterpret_cast<wchar_t*>(outp) - buf.data()));
                return true;
            }
            continue;
        }
        if (errno == E2BIG) continue;
        if (!lossy) return false;
        out.push_back(L'\xFFFD');
        if (errno == EINVAL) return true;  // incomplete sequence at the end
        // Skips one byte only and tries again at the next: in UTF-8 the bytes 41 FF 42 give A,
        // U+FFFD, B. The reset below drops any state left from before the bad byte.
        ++in;
        --inLeft;
        iconv(cd.Get(), nullptr, nullptr, nullptr, nullptr);
        if (inLeft == 0) return true;
    }
}

// Length of the well-formed UTF-8 character at p (n bytes left); 0 when the
// bytes there are not one.
size_t Utf8CharLength(const char* p, size_t n) {
    const auto u = [p](size_t i) { return static_cast<unsigned char>(p[i]); };
    // Reads p[0] without looking at n, so n must be at least 1.
    const unsigned char b = u(0);
    if (b < 0x80) return 1;
    size_t len;
    unsigned char lo = 0x80, hi = 0xBF;  // the second byte's range
    // C0 and C1 could only begin overlong forms of ASCII, so lead bytes start at C2.
    if (b >= 0xC2 && b <= 0xDF) len = 2;
    else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        // A second byte below A0 would make an overlong form of a shorter character; the 90 after
        // F0 does the same for four bytes, and the 8F after F4 ends the range at U+10FFFF.
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // The length test comes first, so that a one-byte tail never has its second byte read.
    if (n < len || u(1) < lo || u(1) > hi) return 0;
    for (size_t i = 2; i < len; ++i)
        if (u(i) < 0x80 || u(i) > 0xBF) return 0;
    return len;
}

// Encodes text of the charset `from` (wide characters or UTF-8); each
// character the target charset cannot hold becomes its '?'. False on an
// unknown charset and on input that is not a character (charLength 0).
bool Encode(const char* data, size_t size, const char* from, size_t (*charLength)(const char*, size_t),
            const char* charset, std::string& out, bool* unmappable) {
    out.clear();
    if (unmappable) *unmappable = false;
    Iconv cd(charset, from);
    if (!cd.Ok()) return false;
    // '?' in the target charset (two bytes in UTF-16, four in UTF-32).
    std::string question;
    {
        // Opened while cd is still out of the cache. For UTF-16LE the result is the two bytes 3F
        // 00; a one-byte '?' would put all later characters out of step.
        Iconv q(charset, "ASCII");
        char qin[] = "?";
        char* qp = qin;
        size_t qleft = 1;
        char qbuf[16];
        char* qout = qbuf;
        size_t qoutLeft = sizeof qbuf;
        if (q.Ok() && iconv(q.Get(), &qp, &qleft, &qout, &qoutLeft) != static_cast<size_t>(-1))
            question.assign(qbuf, qout - qbuf);
        else
            question = "?";
    }
    // Converted in chunks: a character takes at most 4 bytes in every
    // supported charset (plus shift sequences for the ISO-2022 ones).
    out.reserve(size);
    std::vector<char> buf(std::min<size_t>(size * 8 + 32, size_t(1) << 16));
    char* in = const_cast<char*>(data);
    size_t inLeft = size;
    while (true) {
        char* outp = buf.data();
        size_t outLeft = buf.size();
        size_t rc = iconv(cd.Get(), inLeft ? &in : nullptr, &inLeft, &outp, &outLeft);
        out.append(buf.data(), outp - buf.data());
        if (rc != static_cast<size_t>(-1)) {
            if (inLeft == 0) {
                // Stateful charsets need a closing sequence: ISO-2022-JP text that ends in kanji
                // gets the escape back to ASCII here.
                outp = buf.data();
                outLeft = buf.size();
                iconv(cd.Get(), nullptr, nullptr, &outp, &outLeft);
                out.append(buf.data(), outp - buf.data());
                return true;
            }
            continue;
        }
        if (errno == E2BIG) continue;
        // EILSEQ: not representable, or not a character at all.
        const size_t step = charLength(in, inLeft);
        // Stops instead of guessing where the next character starts; out keeps what was converted
        // so far.
        if (step == 0) return false;
        out += question;
        if (unmappable) *unmappable = true;
        in += step;
        inLeft -= step;
        if (inLeft == 0) {
            outp = buf.data();
            outLeft = buf.size();
            iconv(cd.Get(), nullptr, nullptr, &outp, &outLeft);
            out.append(buf.data(), outp - buf.data());
            return true;
        }
    }
}

// Each wchar_t is a whole character here, so the length is never 0 and Encode from wide text fails
// only when iconv cannot open the charset.
size_t WideCharLength(const char*, size_t) { return sizeof(wchar_t); }

bool Encode(const std::wstring& text, const char* charset, std::string& out, bool* unmappable) {
    return Encode(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t), kWide, WideCharLength,
                  charset, out, unmappable);
}

std::wstring ToWide(const wxString& text) {
    return std::wstring(text.wc_str(), text.length());
}

}  // namespace

const char* ZORPIconvName(long codePage) {
    for (const auto& entry : kCodePages)
        if (entry.codePage == codePage) return entry.name;
    return nullptr;
}

bool ZORPConvertToUnicode(const wxString& bytes, long codePage, wxString& text) {
    // Cleared before bytes is read, so the two arguments must be different strings.
    text.clear();
    const char* charset = ZORPIconvName(codePage);
    if (!charset) return false;
    std::string raw = ZORPStdBytes(bytes);
    std::wstring wide;
    if (!Decode(raw.data(), raw.size(), charset, false, wide)) return false;
    text = wxString(wide.data(), wide.size());
    return true;
}

bool ZORPConvertFromUnicode(const wxString& text, long codePage, wxString& bytes, bool* unmappable) {
    bytes.clear();
    if (unmappable) *unmappable = false;
    const char* charset = ZORPIconvName(codePage);
    if (!charset) return false;
    std::string raw;
    if (!Encode(ToWide(text), charset, raw, unmappable)) return false;
    bytes = ZORPBytes(raw);
    return true;
}

// Goes straight from UTF-8 without the wide detour. After false, bytes may hold the part that came
// before the bad input.
bool ZORPConvertFromUtf8(const char* utf8, size_t size, long codePage, std::string& bytes, bool* unmappable) {
    bytes.clear();
    if (unmappable) *unmappable = false;
    const char* charset = ZORPIconvName(codePage);
    return charset && Encode(utf8, size, "UTF-8", Utf8CharLength, charset, bytes, unmappable);
}

// Strict on reading, lossy on writing: a character the target lacks turns into '?' and the caller
// is not told, since no flag is passed on. The strings in and out must be different objects,
// because out is cleared first.
bool ZORPConvertBytes(const std::string& in, long fromCodePage, long toCodePage, std::string& out) {
    out.clear();
    const char* from = ZORPIconvName(fromCodePage);
    const char* to = ZORPIconvName(toCodePage);
    if (!from || !to) return false;
    std::wstring wide;
    if (!Decode(in.data(), in.size(), from, false, wide)) return false;
    return Encode(wide, to, out, nullptr);
}

wxString ZORPBytesToText(const wxString& bytes, long codePage) {
    const char* charset = ZORPIconvName(codePage);
    if (!charset) return bytes;  // one byte per character already: Latin-1
    std::string raw = ZORPStdBytes(bytes);
    std::wstring wide;
    // A lossy Decode fails only when iconv cannot open the charset; the bytes then pass unchanged,
    // as for an unknown code page.
    if (!Decode(raw.data(), raw.size(), charset, true, wide)) return bytes;
    return wxString(wide.data(), wide.size());
}

wxString ZORPTextToBytes(const wxString& text, long codePage) {
    const char* charset = ZORPIconvName(codePage);
    std::string raw;
    if (charset && Encode(ToWide(text), charset, raw, nullptr)) return ZORPBytes(raw);
    wxString result;
    result.reserve(text.length());
    for (wxUniChar c : text) result += (c.GetValue() < 256) ? wxUniChar(c) : wxUniChar('?');
    return result;
}

wxString ZORPBytes(const std::string& bytes) {
    return wxString::From8BitData(bytes.data(), bytes.size());
}

std::string ZORPStdBytes(const wxString& bytes) {
    std::string result;
    result.reserve(bytes.length());
    for (wxUniChar c : bytes) {
        wxUint32 v = c.GetValue();
        // One byte per character whatever its value, so offsets stay equal; U+20AC gives '?'.
        result += static_cast<char>(v < 256 ? v : '?');
    }
    return result;
}
