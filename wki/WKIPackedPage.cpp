#include "WKIPackedPage.h"

#include <zstd.h>

namespace {

size_t PixelBytes(int width, int height) {
    return width > 0 && height > 0 ? size_t(width) * size_t(height) * 3 : 0;
}

// The fastest level: packing runs beside the interpreter, and a page's runs
// of paper and repeated rows pack well even so (zstd packs and unpacks a
// page several times faster than deflate, and smaller).
const int kPackLevel = 1;

}  // namespace

WKIPackedPage::WKIPackedPage(const wxImage& image)
    : WKIPackedPage(image.IsOk() ? image.GetData() : nullptr, image.IsOk() ? image.GetWidth() : 0,
                    image.IsOk() ? image.GetHeight() : 0) {}

WKIPackedPage::WKIPackedPage(const unsigned char* rgb, int width, int height) {
    const size_t size = PixelBytes(width, height);
    if (!rgb || size == 0) return;
    std::vector<unsigned char> out(ZSTD_compressBound(size));
    const size_t packed = ZSTD_compress(out.data(), out.size(), rgb, size, kPackLevel);
    if (ZSTD_isError(packed)) return;
    out.resize(packed);
    out.shrink_to_fit();
    m_packed = std::move(out);
    m_width = width;
    m_height = height;
}

WKIPackedPage WKIPackedPage::FromData(std::vector<unsigned char> data, int width, int height) {
    WKIPackedPage page;
    if (data.empty() || PixelBytes(width, height) == 0) return page;
    page.m_packed = std::move(data);
    page.m_width = width;
    page.m_height = height;
    return page;
}

wxImage WKIPackedPage::Unpack() const {
    if (!IsOk()) return wxImage();
    wxImage image(m_width, m_height, false);
    if (!image.IsOk()) return wxImage();
    const size_t size = PixelBytes(m_width, m_height);
    const size_t n = ZSTD_decompress(image.GetData(), size, m_packed.data(), m_packed.size());
    if (ZSTD_isError(n) || n != size) return wxImage();
    return image;
}
