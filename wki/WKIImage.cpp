#include "WKIImage.h"

#include <cstdlib>
#include <cstring>
#include <new>

WKIImage::Pixels::~Pixels() {
    std::free(data);
}

WKIImage::WKIImage(int width, int height) {
    if (width <= 0 || height <= 0) return;
    const size_t bytes = size_t(width) * size_t(height) * 3;
    if (bytes / 3 / size_t(width) != size_t(height)) return;
    // malloc, not new: a wxImage takes such memory over as its own.
    unsigned char* data = static_cast<unsigned char*>(std::malloc(bytes));
    if (!data) return;
    m_pixels = std::make_shared<Pixels>();
    m_pixels->data = data;
    m_width = width;
    m_height = height;
}

WKIImage WKIImage::Copy() const {
    if (!IsOk()) return WKIImage();
    WKIImage copy(m_width, m_height);
    if (copy.IsOk()) std::memcpy(copy.GetData(), GetData(), Bytes());
    return copy;
}

WKIImage WKIImage::RotatedClockwise() const {
    if (!IsOk()) return WKIImage();
    WKIImage turned(m_height, m_width);
    if (!turned.IsOk()) return turned;
    const unsigned char* src = GetData();
    unsigned char* dst = turned.GetData();
    const size_t turnedRow = size_t(m_height) * 3;
    // Source row y becomes column (height - 1 - y), read left to right
    // going down.
    for (int y = 0; y < m_height; ++y) {
        const unsigned char* in = src + size_t(y) * m_width * 3;
        unsigned char* out = dst + size_t(m_height - 1 - y) * 3;
        for (int x = 0; x < m_width; ++x, in += 3, out += turnedRow) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
    }
    return turned;
}

unsigned char* WKIImage::Release() {
    if (!m_pixels || m_pixels.use_count() != 1) return nullptr;
    unsigned char* data = m_pixels->data;
    m_pixels->data = nullptr;
    m_pixels.reset();
    m_width = m_height = 0;
    return data;
}
