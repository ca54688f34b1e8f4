// The native control's UTF-8 text in a code page, a character at a time:
// each distinct character goes through iconv once, so a large text costs one
// walk over its bytes.
#pragma once

#include <cstddef>
#include <string>

class wxString;

namespace textnat {

// The UTF-8 text in the code page, as ZORPConvertFromUtf8 gives it (a
// character the code page lacks becomes its '?'). False, `bytes` undefined,
// where a character at a time cannot give the same: input that is not
// UTF-8, an unknown code page, one with shift states or one that combines
// characters; the caller then converts the text whole. U+00AB and U+00BB
// before `codeEnd` become codes 1 and 2 on the way.
bool Utf8ToCodePage(const char* utf8, size_t size, size_t codeEnd, long codePage, std::string& bytes);
// The same bytes as a wxString of one character a byte (as the control's
// values are), built without a byte string first.
bool Utf8ToCodePage(const char* utf8, size_t size, size_t codeEnd, long codePage, wxString& value);

// Each character of the UTF-8 text taken into code page `a` and read back,
// and taken into `b` and read back (an unmappable one becoming that code
// page's '?'), must come back as the same character for the two texts to
// agree: 1 when they do, 0 when not. U+00AB and U+00BB before `codeEnd` do
// not count (both texts hold codes 1 and 2 for them). -1 when this cannot
// tell (as Utf8ToCodePage).
int Utf8CodePagesAgree(const char* utf8, size_t size, size_t codeEnd, long a, long b);

}  // namespace textnat
