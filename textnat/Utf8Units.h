// UTF-8 text measured in UTF-16 code units, and conversions between the two.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace textnat {

// UTF-16 code units of n bytes of UTF-8 (a 4-byte sequence counts 2).
size_t Utf16Units(const char* p, size_t n);
// Bytes of UTF-8 that hold the first `units` code units; never splits a
// character (a unit count inside a pair ends after the pair).
size_t Utf8BytesForUnits(const char* p, size_t n, size_t units);
std::string ToUtf8(const std::u16string& text);
// The UTF-16 start (from p) of every line after the first in n bytes of
// UTF-8, in order; lines end at LF, CR LF or a lone CR, as in the styled text
// control, and a CR at the end of the bytes ends a line.
void ForEachUtf16LineStart(const char* p, size_t n, const std::function<void(long)>& lineStart);
std::u16string FromUtf8(const char* p, size_t n);

}  // namespace textnat
