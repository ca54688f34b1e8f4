// Two page images alike to the byte (wxImage or the interpreter's plain
// image, in any pairing).
#pragma once

#include <cstring>

namespace zorptest {

template <class A, class B>
bool SamePixels(const A& a, const B& b) {
    return a.IsOk() && b.IsOk() && a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
           std::memcmp(a.GetData(), b.GetData(), size_t(a.GetWidth()) * size_t(a.GetHeight()) * 3) == 0;
}

}  // namespace zorptest
