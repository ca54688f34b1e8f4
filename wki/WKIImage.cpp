/*
 * Makes, copies, turns and scales blocks of RGB pixels. Handles share one Pixels block through a
 * shared pointer, while the width and height lie in each handle. The operations that make a new
 * image leave their source alone and return an invalid image when there is no source or no memory,
 * so callers test IsOk. Release is the way out of the sharing: it hands the block itself to the
 * caller.
 */
#include "WKIImage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

WKIImage::Pixels::~Pixels() {
    // data is null after Release, and free then does nothing.
    std::free(data);
}

WKIImage::WKIImage(int width, int height) {
    if (width <= 0 || height <= 0) return;
    const size_t bytes = size_t(width) * size_t(height) * 3;
    // Dividing back shows whether the product overflowed, before a block too small for the size
    // could be allocated.
    if (bytes / 3 / size_t(width) != size_t(height)) return;
    // malloc, not new: a wxImage takes such memory over as its own.
    unsigned char* data = static_cast<unsigned char*>(std::malloc(bytes));
    if (!data) return;
    m_pixels = std::make_shared<Pixels>();
    m_pixels->data = data;
    m_width = width;
    m_height = height;
}

void WKIImage::Populate() const {
#if defined(MADV_POPULATE_WRITE)
    if (!IsOk()) return;
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t at = reinterpret_cast<uintptr_t>(GetData());
    // Rounded inwards to whole memory pages, so that neighbouring heap data is left out: with
    // 4096-byte pages, 20000 bytes at 5000 give the range 8192 to 24576. A small image may leave
    // no whole page.
    const uintptr_t start = (at + page - 1) & ~(page - 1), end = (at + Bytes()) & ~(page - 1);
    // a hint: where the system cannot, the writes fault the pages in
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#endif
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
        // In an image 3 wide and 2 high, row 0 fills column 1 of the result and row 1 fills column
        // 0; each source pixel moves out one turned row down.
        unsigned char* out = dst + size_t(m_height - 1 - y) * 3;
        for (int x = 0; x < m_width; ++x, in += 3, out += turnedRow) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
    }
    return turned;
}

namespace {

// Where a row (or column) of the scaled image reads from: two source rows
// and their weights.
struct BilinearSource {
    int first, second;
    double weight, firstWeight;  // of the second, and 1 - that
};

// The same mapping as the toolkit's: the ends onto the ends, and a single
// row onto the source's middle.
std::vector<BilinearSource> BilinearSources(int newSize, int oldSize) {
    std::vector<BilinearSource> sources(static_cast<size_t>(newSize));
    auto clamp = [oldSize](double at) { return at < 0.0 ? 0 : at >= oldSize - 1 ? oldSize - 1 : int(at); };
    if (newSize > 1) {
        // From 4 rows to 3 the step is 1.5: the positions are 0, 1.5 and 3, and the middle row
        // takes half each of rows 1 and 2. The last position has no row after it, so it reads row
        // 3 twice.
        const double factor = double(oldSize - 1) / (newSize - 1);
        for (int i = 0; i < newSize; ++i) {
            const double at = i * factor;
            const double first = int(at);
            const double second = first == oldSize - 1 ? first : first + 1.0;
            BilinearSource& s = sources[size_t(i)];
            s.weight = at - int(at);
            s.firstWeight = 1.0 - s.weight;
            s.first = clamp(first);
            s.second = clamp(second);
        }
    } else {
        // A separate case, as the step above would divide by zero. Four rows give 1.5, half each
        // of rows 1 and 2; a single row is read as both.
        const double at = double(oldSize - 1) / 2.0;
        BilinearSource& s = sources[0];
        s.weight = at - int(at);
        s.firstWeight = 1.0 - s.weight;
        s.first = int(at);
        s.second = std::min(s.first + 1, oldSize - 1);
    }
    return sources;
}

}  // namespace

WKIImage WKIImage::Scaled(int width, int height) const {
    if (!IsOk() || width <= 0 || height <= 0) return WKIImage();
    WKIImage scaled(width, height);
    if (!scaled.IsOk()) return scaled;
    // Worked out once for each axis, not again for every pixel.
    const std::vector<BilinearSource> rows = BilinearSources(height, m_height);
    const std::vector<BilinearSource> columns = BilinearSources(width, m_width);
    const unsigned char* src = GetData();
    unsigned char* out = scaled.GetData();
    for (const BilinearSource& r : rows) {
        const unsigned char* upper = src + size_t(r.first) * m_width * 3;
        const unsigned char* lower = src + size_t(r.second) * m_width * 3;
        for (const BilinearSource& c : columns) {
            for (int k = 0; k < 3; ++k) {
                const double top = upper[c.first * 3 + k] * c.firstWeight + upper[c.second * 3 + k] * c.weight;
                const double bottom = lower[c.first * 3 + k] * c.firstWeight + lower[c.second * 3 + k] * c.weight;
                // The cast cuts off the fraction, so adding a half rounds to the nearest value.
                out[k] = static_cast<unsigned char>(top * r.firstWeight + bottom * r.weight + .5);
            }
            out += 3;
        }
    }
    return scaled;
}

WKIImage WKIFitImage(const WKIImage& image, int width, int height) {
    if (!image.IsOk() || width <= 0 || height <= 0) return image;
    // The tighter side decides: 800 x 400 into 400 x 400 gives the smaller of 0.5 and 1, hence 400
    // x 200. The lower bound of 1 keeps a very thin image from reaching 0, which Scaled refuses.
    const double scale = std::min(double(width) / image.GetWidth(), double(height) / image.GetHeight());
    const int w = std::max(1, int(image.GetWidth() * scale)), h = std::max(1, int(image.GetHeight() * scale));
    return image.Scaled(w, h);
}

unsigned char* WKIImage::Release() {
    if (!m_pixels || m_pixels.use_count() != 1) return nullptr;
    unsigned char* data = m_pixels->data;
    // Cleared before the reset, or the Pixels destructor would free the block the caller now owns.
    m_pixels->data = nullptr;
    m_pixels.reset();
    m_width = m_height = 0;
    return data;
}
