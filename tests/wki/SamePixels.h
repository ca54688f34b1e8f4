// Two page images alike to the byte.
#pragma once

#include <wx/image.h>

#include <cstring>

namespace zorptest {

inline bool SamePixels(const wxImage& a, const wxImage& b) {
    return a.IsOk() && b.IsOk() && a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
           std::memcmp(a.GetData(), b.GetData(), size_t(a.GetWidth()) * size_t(a.GetHeight()) * 3) == 0;
}

}  // namespace zorptest
