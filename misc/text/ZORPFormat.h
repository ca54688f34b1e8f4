// Type-safe printf-style formatting. The variadic functions of the library
// (TraceLog::Trace, TraceLog::Assert, MethodTrace, psprintf) are templates
// that turn each argument into a zorpfmt::Arg, so that wxString, std::string
// and 64-bit integers are passed safely and no object goes through "...".
// The conversions follow printf; an argument of another kind than its
// conversion asks for is shown as well as it can be (never undefined).
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace zorpfmt {

class Arg {
public:
    enum Kind { Signed, Unsigned, Double, String, Pointer, IntPointer };

    template <typename T, typename std::enable_if<std::is_integral<T>::value, int>::type = 0>
    Arg(T v) : m_size(sizeof(T)) {
        if (std::is_signed<T>::value) {
            m_kind = Signed;
            m_int = static_cast<long long>(v);
        } else {
            m_kind = Unsigned;
            m_uint = static_cast<unsigned long long>(v);
        }
    }
    template <typename T, typename std::enable_if<std::is_enum<T>::value, int>::type = 0>
    Arg(T v) : Arg(static_cast<typename std::underlying_type<T>::type>(v)) {}
    Arg(float v) : m_kind(Double), m_double(v) {}
    Arg(double v) : m_kind(Double), m_double(v) {}
    Arg(long double v) : m_kind(Double), m_double(static_cast<double>(v)) {}
    Arg(const char* s) : m_kind(String), m_str(s ? s : "(null)") {}
    Arg(char* s) : Arg(static_cast<const char*>(s)) {}
    Arg(const unsigned char* s) : Arg(reinterpret_cast<const char*>(s)) {}
    Arg(const std::string& s) : m_kind(String), m_str(s) {}
    Arg(const wchar_t* s);
    Arg(wchar_t* s) : Arg(static_cast<const wchar_t*>(s)) {}
    Arg(const wxString& s);
    Arg(const wxCStrData& s) : Arg(s.AsString()) {}
    Arg(const wxScopedCharBuffer& s) : Arg(s.data()) {}
    Arg(const wxScopedWCharBuffer& s) : Arg(s.data()) {}
    Arg(const wxUniChar& c) : m_kind(Unsigned), m_uint(c.GetValue()), m_size(4) {}
    Arg(int* p) : m_kind(IntPointer), m_intPointer(p) {}
    template <typename T>
    Arg(T* p) : m_kind(Pointer), m_pointer(static_cast<const void*>(p)) {}
    Arg(std::nullptr_t) : m_kind(Pointer), m_pointer(nullptr) {}

    Kind GetKind() const { return m_kind; }
    // Size in bytes of the integer type the argument came from.
    int GetSize() const { return m_size; }
    long long AsSigned() const;
    unsigned long long AsUnsigned() const;
    double AsDouble() const;
    std::string AsString() const;  // UTF-8
    const void* AsPointer() const { return m_kind == Pointer ? m_pointer : nullptr; }
    int* AsIntPointer() const { return m_kind == IntPointer ? m_intPointer : nullptr; }

private:
    Kind m_kind;
    long long m_int = 0;
    unsigned long long m_uint = 0;
    double m_double = 0;
    std::string m_str;
    const void* m_pointer = nullptr;
    int* m_intPointer = nullptr;
    int m_size = 0;
};

// printf formatting into UTF-8 bytes. Supports flags, width and precision
// (also "*"), the size prefixes hh h l ll L q j z t I I32 I64, positional
// arguments ("%2$s", as glibc does) and %n (bytes written so far). A missing
// argument formats as nothing. At most maxBytes bytes are produced (cut at a
// character boundary).
std::string Format(const char* format, const std::vector<Arg>& args,
                   size_t maxBytes = static_cast<size_t>(-1));

// UTF-8 to wxString; bytes that are not valid UTF-8 are taken as Latin-1.
wxString FromUtf8Lenient(const std::string& bytes);

// Format() as a wxString.
inline wxString FormatString(const char* format, const std::vector<Arg>& args,
                             size_t maxBytes = static_cast<size_t>(-1)) {
    return FromUtf8Lenient(Format(format, args, maxBytes));
}

}  // namespace zorpfmt
