#include "WKIWxImage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

wxImage WKIToWxImage(WKIImage image) {
    if (!image.IsOk()) return wxImage();
    const int w = image.GetWidth(), h = image.GetHeight();
    // Both allocate with malloc: the wxImage frees what it takes over.
    if (unsigned char* own = image.Release()) return wxImage(w, h, own, false);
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

wxImage WKIFitImage(const wxImage& image, int width, int height) {
    if (!image.IsOk() || width <= 0 || height <= 0) return image;
    const double scale = std::min(double(width) / image.GetWidth(), double(height) / image.GetHeight());
    const int w = std::max(1, int(image.GetWidth() * scale)), h = std::max(1, int(image.GetHeight() * scale));
    return image.Scale(w, h, wxIMAGE_QUALITY_BILINEAR);
}
