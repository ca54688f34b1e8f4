// UTF-8 text measured in UTF-16 code units, and conversions between the two.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace textnat {

// UTF-16 code units of n bytes of UTF-8 (a 4-byte sequence counts 2).
size_t Utf16Units(const char* p, size_t n);
// Bytes of UTF-8 that hold the first `units` code units; never splits a
// character (a unit count inside a pair ends after the pair).
size_t Utf8BytesForUnits(const char* p, size_t n, size_t units);
std::string ToUtf8(const std::u16string& text);
// The UTF-16 start of every line of n bytes of UTF-8 (the first is 0); lines
// end at LF, CR LF or a lone CR, as in the styled text control.
std::vector<long> Utf16LineStarts(const char* p, size_t n);
std::u16string FromUtf8(const char* p, size_t n);

}  // namespace textnat
