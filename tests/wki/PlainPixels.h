// Reading and drawing the pixels of a plain page image in tests.
#pragma once

#include "WKIImage.h"

#include <cstddef>

namespace zorptest {

inline const unsigned char* PixelAt(const WKIImage& image, int x, int y) {
    return image.GetData() + (size_t(y) * size_t(image.GetWidth()) + size_t(x)) * 3;
}
inline int Red(const WKIImage& image, int x, int y) { return PixelAt(image, x, y)[0]; }
inline int Green(const WKIImage& image, int x, int y) { return PixelAt(image, x, y)[1]; }
inline int Blue(const WKIImage& image, int x, int y) { return PixelAt(image, x, y)[2]; }

// Paints the rectangle (x, y, w, h) in one colour.
inline void FillRect(WKIImage& image, int x, int y, int w, int h, unsigned char r, unsigned char g, unsigned char b) {
    for (int row = y; row < y + h; ++row) {
        unsigned char* p = image.GetData() + (size_t(row) * size_t(image.GetWidth()) + size_t(x)) * 3;
        for (int col = 0; col < w; ++col, p += 3) {
            p[0] = r;
            p[1] = g;
            p[2] = b;
        }
    }
}

}  // namespace zorptest
