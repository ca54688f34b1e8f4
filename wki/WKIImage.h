// A rendered page as plain RGB pixels: width x height, three bytes a pixel,
// rows one after another. The interpreter's side (the host program) holds
// pages this way, without the GUI toolkit; the IDE's side turns one into a
// wxImage (WKIWxImage.h) without copying it when it is the only holder.
//
// Copies share the pixels (like wxImage): Copy gives pixels of one's own.
// Holders are counted atomically, so handles of one page may come and go on
// several threads.
#pragma once

#include <cstddef>
#include <memory>

class WKIImage {
public:
    WKIImage() = default;
    // Pixels not cleared; not ok when the size is empty or memory is short.
    WKIImage(int width, int height);

    bool IsOk() const { return m_pixels != nullptr; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    unsigned char* GetData() const { return m_pixels ? m_pixels->data : nullptr; }
    // Bytes of the pixels (0 when not ok).
    size_t Bytes() const { return IsOk() ? size_t(m_width) * size_t(m_height) * 3 : 0; }
    // Whether another handle holds these pixels too.
    bool IsShared() const { return m_pixels && m_pixels.use_count() > 1; }

    // The same pixels in memory of their own.
    WKIImage Copy() const;
    // Turned a quarter clockwise: height x width.
    WKIImage RotatedClockwise() const;
    // Scaled to width x height by bilinear interpolation: byte for byte what
    // the toolkit's wxImage::Scale gives with wxIMAGE_QUALITY_BILINEAR, so
    // that a page scaled here (the host) is the page the IDE scaled before.
    WKIImage Scaled(int width, int height) const;

    // Gives up the pixels (memory from malloc, for the caller to free) when
    // this is their only handle, else null and nothing changes.
    unsigned char* Release();

    // For pixels about to be written whole: their memory made present in one
    // call, not faulted in a page at a time as the writes reach it (a page
    // image of a few megabytes fresh from the system: about half the time).
    void Populate() const;

private:
    struct Pixels {
        unsigned char* data = nullptr;
        ~Pixels();
    };
    std::shared_ptr<Pixels> m_pixels;
    int m_width = 0, m_height = 0;
};

// The image scaled to fit width x height, keeping its proportions (0, 0 or an
// empty image: unchanged).
WKIImage WKIFitImage(const WKIImage& image, int width, int height);
