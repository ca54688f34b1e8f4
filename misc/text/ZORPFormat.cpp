/*
 * Turns a printf-style format and a list of typed arguments into text. Format reads one conversion
 * at a time into a Spec and picks its Arg, and FormatArg converts that value to a type it knows.
 * NumberSpec or PadText then rebuilds a small printf format for exactly that type, which FormatOne
 * hands to snprintf. The caller's own specification therefore never meets a value of another type.
 * The work is done on UTF-8 bytes, and FromUtf8Lenient makes the wxString at the end.
 */
#include "ZORPFormat.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace zorpfmt {

namespace {

// The bytes are copied out, so the result does not depend on the lifetime of the temporary buffer.
std::string ToUtf8(const wxString& s) {
    // Byte strings (one byte per character) come out as the UTF-8 of their
    // Latin-1 characters, which FromUtf8Lenient turns back into the same string.
    wxScopedCharBuffer buf = s.utf8_str();
    return std::string(buf.data(), buf.length());
}

// Appends the UTF-8 form of one code point: the lead byte takes the top bits, each following byte
// six more. For example 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9. Values from 0x110000 up
// have no UTF-8 form and become "?".
void AppendCodePoint(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x110000) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += '?';
    }
}

// Length of the valid UTF-8 sequence at p (at most n bytes), 0 when invalid.
size_t Utf8SequenceLength(const unsigned char* p, size_t n) {
    // The first byte is read unconditionally, so callers must pass n of at least 1.
    unsigned char c = p[0];
    size_t len;
    unsigned long cp;
    if (c < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII characters.
    if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; }
    else return 0;
    // A sequence cut off by the end of the data counts as invalid, which also keeps the loop below
    // inside the buffer.
    if (n < len) return 0;
    for (size_t i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // Rejects values written with more bytes than they need, such as E0 80 80 for 0, and values
    // above the Unicode range.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
    // Surrogate halves are not characters of their own and are invalid in UTF-8.
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
    return len;
}

// Cuts a UTF-8 string to at most n characters.
void CutToCharacters(std::string& s, long n) {
    size_t pos = 0;
    long count = 0;
    while (pos < s.size() && count < n) {
        size_t len = Utf8SequenceLength(reinterpret_cast<const unsigned char*>(s.data()) + pos, s.size() - pos);
        // A byte that starts no valid sequence counts as one character, so the loop moves on with
        // any input.
        pos += len ? len : 1;
        ++count;
    }
    s.resize(pos);
}

// Cuts to at most maxBytes without splitting a UTF-8 sequence.
void CutToBytes(std::string& s, size_t maxBytes) {
    if (s.size() <= maxBytes) return;
    // The string is longer than maxBytes here, so s[pos] exists; it is the first byte that would
    // be dropped.
    size_t pos = maxBytes;
    // back up over continuation bytes of a sequence that would be split
    size_t start = pos;
    while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80 && pos - start < 4) --start;
    if (start < pos) {
        size_t len = Utf8SequenceLength(reinterpret_cast<const unsigned char*>(s.data()) + start, s.size() - start);
        // Cuts before the sequence only when it really crosses the limit. With the bytes 61 C3 A9
        // and a limit of 2, start goes back to 1, 1 + 2 exceeds 2, and only 61 remains.
        if (len && start + len > pos) pos = start;
    }
    s.resize(pos);
}


// Runs snprintf for a single value. The specification must fit T exactly, since the value goes
// through "..." unchecked; callers build it themselves for that reason.
template <typename T>
std::string FormatOne(const std::string& spec, T value) {
    char small[128];
    // snprintf returns the full length even when the buffer was too small, so a long result is
    // written a second time into a string of the right size.
    int n = std::snprintf(small, sizeof small, spec.c_str(), value);
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, n);
    // One byte more than the text, for the terminating zero that snprintf writes; the resize below
    // takes it off again.
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(&big[0], big.size(), spec.c_str(), value);
    big.resize(n);
    return big;
}

// One parsed conversion. A width or precision of -1 means that none was given, which differs from
// a precision of 0. leftFromStar records a negative "*" width, so that width itself stays
// non-negative.
struct Spec {
    std::string flags;
    int width = -1;
    bool leftFromStar = false;
    int precision = -1;
    std::string size;
    char conversion = 0;
};

// Pads a ready text to the width, honouring "-" and "0" (numbers only).
std::string PadText(const std::string& text, const Spec& spec) {
    std::string spec2 = "%";
    if (spec.flags.find('-') != std::string::npos || spec.leftFromStar) spec2 += '-';
    if (spec.width > 0) spec2 += std::to_string(spec.width);
    spec2 += 's';
    return FormatOne(spec2, text.c_str());
}

// Writes the specification back as printf text, with the length prefix chosen by the caller and
// not the one in spec.size. Flags "0", width 5, length "ll" and conversion 'd' give "%05lld".
std::string NumberSpec(const Spec& spec, const char* length, char conversion) {
    std::string s = "%" + spec.flags;
    if (spec.leftFromStar) s += '-';
    if (spec.width >= 0) s += std::to_string(spec.width);
    if (spec.precision >= 0) s += "." + std::to_string(spec.precision);
    s += length;
    s += conversion;
    return s;
}

// Formats one argument by its conversion letter. Integers are widened to 64 bits and printed with
// "ll", floating-point values go as double, and everything that is text already is only padded.
std::string FormatArg(const Spec& spec, const Arg& arg) {
    char conv = spec.conversion;
    switch (conv) {
    case 'd':
    case 'i': {
        if (arg.GetKind() == Arg::String || arg.GetKind() == Arg::Pointer) {
            Spec s = spec;
            return PadText(arg.AsString(), s);
        }
        long long v = arg.AsSigned();
        // Narrowing happens here because the value is printed as long long: "%hhd" with 300 keeps
        // the low byte and shows 44.
        if (spec.size == "hh") v = static_cast<signed char>(v);
        else if (spec.size == "h") v = static_cast<short>(v);
        return FormatOne(NumberSpec(spec, "ll", 'd'), v);
    }
    case 'o':
    case 'u':
    case 'x':
    case 'X': {
        if (arg.GetKind() == Arg::String) return PadText(arg.AsString(), spec);
        unsigned long long v = arg.AsUnsigned();
        if (spec.size == "hh") v = static_cast<unsigned char>(v);
        else if (spec.size == "h") v = static_cast<unsigned short>(v);
        // A negative int shows as printf shows it: in its own width.
        else if (arg.GetKind() == Arg::Signed && arg.GetSize() <= 4) v = static_cast<unsigned int>(v);
        // The value is already cut to its width. An int of -1 under "%x" was reduced to 32 bits
        // and shows ffffffff; without that step it would show sixteen digits.
        return FormatOne(NumberSpec(spec, "ll", conv), v);
    }
    case 'c':
    case 'C': {
        std::string text;
        if (arg.GetKind() == Arg::String) {
            text = arg.AsString();
            CutToCharacters(text, 1);
        } else {
            unsigned long long v = arg.AsUnsigned();
            // A signed char above 127 arrives negative, so only its low byte is the character
            // code: -23 becomes 0xE9.
            if (arg.GetKind() == Arg::Signed && arg.GetSize() == 1) v &= 0xFF;
            AppendCodePoint(text, static_cast<unsigned long>(v & 0x1FFFFF));
        }
        return PadText(text, spec);
    }
    case 's':
    case 'S': {
        std::string text = arg.AsString();
        // Precision counts characters here, not bytes as in printf, so "%.1s" never leaves half of
        // a multi-byte character.
        if (spec.precision >= 0) CutToCharacters(text, spec.precision);
        return PadText(text, spec);
    }
    case 'p': {
        if (arg.GetKind() == Arg::Pointer || arg.GetKind() == Arg::IntPointer) {
            const void* p = arg.GetKind() == Arg::Pointer ? arg.AsPointer() : static_cast<const void*>(arg.AsIntPointer());
            return PadText(FormatOne("%p", p), spec);
        }
        return PadText(FormatOne("0x%llx", arg.AsUnsigned()), spec);
    }
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        if (arg.GetKind() == Arg::String) return PadText(arg.AsString(), spec);
        return FormatOne(NumberSpec(spec, "", conv), arg.AsDouble());
    default:
        return std::string();
    }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Arg::Arg(const wchar_t* s) : m_kind(String) {
    m_str = s ? ToUtf8(wxString(s)) : std::string("(null)");
}

Arg::Arg(const wxString& s) : m_kind(String), m_str(ToUtf8(s)) {}

long long Arg::AsSigned() const {
    switch (m_kind) {
    case Signed: return m_int;
    case Unsigned: return static_cast<long long>(m_uint);
    case Double: return static_cast<long long>(m_double);
    case Pointer: return static_cast<long long>(reinterpret_cast<std::uintptr_t>(m_pointer));
    case IntPointer: return static_cast<long long>(reinterpret_cast<std::uintptr_t>(m_intPointer));
    default: return 0;
    }
}

unsigned long long Arg::AsUnsigned() const {
    switch (m_kind) {
    case Signed: return static_cast<unsigned long long>(m_int);
    case Unsigned: return m_uint;
    // Goes through the signed type because converting a negative double straight to an unsigned
    // one is undefined.
    case Double: return static_cast<unsigned long long>(static_cast<long long>(m_double));
    default: return static_cast<unsigned long long>(AsSigned());
    }
}

double Arg::AsDouble() const {
    switch (m_kind) {
    case Double: return m_double;
    case Signed: return static_cast<double>(m_int);
    case Unsigned: return static_cast<double>(m_uint);
    default: return 0;
    }
}

std::string Arg::AsString() const {
    switch (m_kind) {
    case String: return m_str;
    case Signed: return std::to_string(m_int);
    case Unsigned: return std::to_string(m_uint);
    case Double: return FormatOne("%g", m_double);
    case Pointer: return FormatOne("%p", m_pointer);
    case IntPointer: return FormatOne("%p", static_cast<const void*>(m_intPointer));
    }
    return std::string();
}

// Walks the format once. Sequential arguments are counted by next, which positional ones leave
// alone. take gives null for an index past the list, so too few arguments cannot read outside it.
std::string Format(const char* format, const std::vector<Arg>& args, size_t maxBytes) {
    std::string out;
    if (!format) return out;
    size_t next = 0;  // next sequential argument
    auto take = [&](size_t index) -> const Arg* { return index < args.size() ? &args[index] : nullptr; };
    const char* p = format;
    while (*p) {
        // Stops early once the limit is passed; the exact cut follows after the loop.
        if (out.size() > maxBytes) break;
        if (*p != '%') {
            const char* q = p;
            while (*q && *q != '%') ++q;
            out.append(p, q - p);
            p = q;
            continue;
        }
        const char* start = p++;
        if (*p == '%') {
            out += '%';
            ++p;
            continue;
        }
        // positional argument "N$"
        long position = -1;
        {
            const char* q = p;
            long n = 0;
            while (IsDigit(*q) && n < 100000) n = n * 10 + (*q++ - '0');
            // The digits count as a position only when "$" follows. Otherwise p has not moved and
            // they are read again as flags and width: in "%5d" the 5 is the width.
            if (q != p && *q == '$' && n > 0) {
                position = n - 1;
                p = q + 1;
            }
        }
        Spec spec;
        while (*p && std::strchr("-+ #0'", *p)) spec.flags += *p++;
        if (*p == '*') {
            // A "*" takes the next sequential argument, before the value itself does: "%*d" with 5
            // and 42 gives 42 in a field of 5. A missing one counts as 0.
            const Arg* a = take(next++);
            long w = a ? static_cast<long>(a->AsSigned()) : 0;
            // As in printf, a negative width means left-aligned: -5 gives a width of 5 and the "-"
            // flag.
            if (w < 0) {
                spec.leftFromStar = true;
                w = -w;
            }
            spec.width = static_cast<int>(w > 100000 ? 100000 : w);
            ++p;
        } else if (IsDigit(*p)) {
            long w = 0;
            while (IsDigit(*p)) w = w < 100000 ? w * 10 + (*p++ - '0') : (++p, w);
            // The digit loop stops adding at 100000 but still consumes the digits, so a long
            // number neither overflows nor leaves digits behind as text.
            spec.width = static_cast<int>(w > 100000 ? 100000 : w);
        }
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                const Arg* a = take(next++);
                long pr = a ? static_cast<long>(a->AsSigned()) : 0;
                // A negative precision counts as not given, as in printf.
                spec.precision = pr < 0 ? -1 : static_cast<int>(pr > 100000 ? 100000 : pr);
                ++p;
            } else {
                // A "." without digits means precision 0, so "%.s" prints no characters.
                long pr = 0;
                while (IsDigit(*p)) pr = pr < 100000 ? pr * 10 + (*p++ - '0') : (++p, pr);
                spec.precision = static_cast<int>(pr > 100000 ? 100000 : pr);
            }
        }
        // Longer prefixes must stand before their own beginnings: with "h" before "hh", the second
        // h would be taken for the conversion. FormatArg acts only on "hh" and "h"; the other
        // prefixes are merely skipped, because the Arg knows its type.
        static const char* const sizes[] = {"I64", "I32", "hh", "ll", "h", "l", "L", "q", "j", "z", "t", "I"};
        for (const char* s : sizes) {
            size_t len = std::strlen(s);
            if (std::strncmp(p, s, len) == 0) {
                spec.size = s;
                p += len;
                break;
            }
        }
        char conv = *p;
        // The zero test comes first because strchr would also find the terminating zero.
        if (!conv || !std::strchr("diouxXcCsSpeEfFgGaAn", conv)) {
            // not a conversion: copy the text as it stands
            out.append(start, p - start);
            continue;
        }
        ++p;
        spec.conversion = conv;
        const Arg* arg = take(position >= 0 ? static_cast<size_t>(position) : next++);
        // The conversion is consumed although nothing is written, so the text after it still
        // appears.
        if (!arg) continue;
        if (conv == 'n') {
            // AsIntPointer gives null for any other kind of argument, so only a real int* is
            // written to.
            if (int* target = arg->AsIntPointer()) *target = static_cast<int>(out.size());
            continue;
        }
        out += FormatArg(spec, *arg);
    }
    CutToBytes(out, maxBytes);
    return out;
}

wxString FromUtf8Lenient(const std::string& bytes) {
    // FromUTF8 gives an empty string for invalid input, so an empty result from non-empty bytes
    // leads to the slower walk below.
    wxString valid = wxString::FromUTF8(bytes.data(), bytes.size());
    if (!valid.empty() || bytes.empty()) return valid;
    wxString result;
    result.reserve(bytes.size());
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        size_t len = Utf8SequenceLength(p + i, n - i);
        if (len == 0) {
            // Only the offending byte is taken as Latin-1; valid sequences around it are still
            // decoded. In 61 E9 62 the E9 lacks its following bytes and becomes U+00E9.
            result += wxUniChar(static_cast<unsigned>(p[i]));
            ++i;
        } else {
            result += wxString::FromUTF8(reinterpret_cast<const char*>(p + i), len);
            i += len;
        }
    }
    return result;
}

}  // namespace zorpfmt
