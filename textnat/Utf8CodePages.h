// Whether a UTF-8 text keeps every character alike through two code pages:
// the question a command-dialog edit asks of a text it reads in the
// document's code page and puts back through the system's.
#pragma once

#include <cstddef>

namespace textnat {

// Each character of the UTF-8 text taken into code page `a` and read back,
// and taken into `b` and read back (an unmappable one becoming that code
// page's '?'), must come back as the same character for the two texts to
// agree: 1 when they do, 0 when not. U+00AB and U+00BB before `codeEnd` do
// not count (both texts hold codes 1 and 2 for them). -1 when this cannot
// tell: input that is not UTF-8, an unknown code page or one with shift
// states. Each distinct character is converted once: a large text costs one
// walk over its bytes.
int Utf8CodePagesAgree(const char* utf8, size_t size, size_t codeEnd, long a, long b);

}  // namespace textnat
