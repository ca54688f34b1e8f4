/*
 * Converts pages between the two image types, copying the pixels unless the plain image can hand
 * over its buffer.
 */
#include "WKIWxImage.h"

#include <cstdlib>
#include <cstring>

wxImage WKIToWxImage(WKIImage image) {
    if (!image.IsOk()) return wxImage();
    const int w = image.GetWidth(), h = image.GetHeight();
    // Both allocate with malloc: the wxImage frees what it takes over.
    if (unsigned char* own = image.Release()) return wxImage(w, h, own, false);
    // Reached when Release gave null; false skips clearing pixels that memcpy overwrites anyway.
    wxImage copy(w, h, false);
    if (copy.IsOk()) std::memcpy(copy.GetData(), image.GetData(), image.Bytes());
    return copy;
}

WKIImage WKIFromWxImage(const wxImage& image) {
    if (!image.IsOk()) return WKIImage();
    WKIImage copy(image.GetWidth(), image.GetHeight());
    if (copy.IsOk()) std::memcpy(copy.GetData(), image.GetData(), copy.Bytes());
    return copy;
}
