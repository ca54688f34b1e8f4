// A rendered page held compressed: a page of a job is mostly paper, so its
// pixels pack to a small share of their size. Kept pages that are not on
// show are held this way, and unpacked when a page turn needs one.
//
// Packing costs about one pass over the page: a row equal to the row above
// is one byte, runs of paper (white) inside a row are a length, and so are
// runs as they are in the row above below a row with marks; only the rest
// (what changes, a few per cent of a page of text) goes to zstd at its
// fastest level.
#pragma once

#include "WKIImage.h"

#include <cstddef>
#include <vector>

class WKIPackedPage {
public:
    WKIPackedPage() = default;
    // Packs the RGB pixels of the image (nothing when the image is not ok
    // or cannot be packed).
    explicit WKIPackedPage(const WKIImage& image);
    // Packs width x height RGB pixels read from memory, rows `stride` bytes
    // apart (0: width * 3). With `most`, gives up (no page) as soon as more
    // than that many bytes of marks have gone to zstd: for a caller that has
    // a better way with a page of photographs or noise.
    WKIPackedPage(const unsigned char* rgb, int width, int height, size_t stride = 0, size_t most = 0);

    bool IsOk() const { return !m_packed.empty(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Memory the packed page holds.
    size_t Bytes() const { return m_packed.capacity(); }

    // The pixels again; an image that is not ok when the data does not unpack
    // to the page's size.
    WKIImage Unpack() const;

    // Packed data as stored elsewhere (a file) and back.
    const std::vector<unsigned char>& Data() const { return m_packed; }
    static WKIPackedPage FromData(std::vector<unsigned char> data, int width, int height);

    // A thread that packs pages keeps its compression context and buffers
    // for its next page. A thread that packs one now and then (the IDE's)
    // gives them back after it: about half a megabyte.
    static void ReleaseThreadMemory();
    static bool ThreadKeepsMemory();

private:
    std::vector<unsigned char> m_packed;
    int m_width = 0, m_height = 0;
};
