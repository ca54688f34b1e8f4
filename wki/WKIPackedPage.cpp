#include "WKIPackedPage.h"

#include <zlib.h>

#include <climits>

namespace {

size_t PixelBytes(int width, int height) {
    return width > 0 && height > 0 ? size_t(width) * size_t(height) * 3 : 0;
}

}  // namespace

WKIPackedPage::WKIPackedPage(const wxImage& image)
    : WKIPackedPage(image.IsOk() ? image.GetData() : nullptr, image.IsOk() ? image.GetWidth() : 0,
                    image.IsOk() ? image.GetHeight() : 0) {}

WKIPackedPage::WKIPackedPage(const unsigned char* rgb, int width, int height) {
    const size_t size = PixelBytes(width, height);
    if (!rgb || size == 0 || size > UINT_MAX / 2) return;  // one pass of the library
    // The fastest level: packing runs beside the interpreter, and a page's
    // runs of paper and repeated rows pack well even so.
    z_stream z{};
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) return;
    std::vector<unsigned char> out(deflateBound(&z, uLong(size)));
    z.next_in = const_cast<Bytef*>(rgb);
    z.avail_in = uInt(size);
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    const int rc = deflate(&z, Z_FINISH);
    const size_t packed = out.size() - z.avail_out;
    deflateEnd(&z);
    if (rc != Z_STREAM_END) return;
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
    uLongf size = uLongf(PixelBytes(m_width, m_height));
    if (uncompress(image.GetData(), &size, m_packed.data(), uLong(m_packed.size())) != Z_OK ||
        size != PixelBytes(m_width, m_height))
        return wxImage();
    return image;
}
