/*
 * Turns the first image of a TIFF into a text header followed by packed RGB bytes. The size is
 * checked before pixel memory is taken, then libtiff renders into 32-bit pixels, whose alpha is
 * dropped in the copy.
 */
#include "WKITiffImage.h"

#include <tiffio.h>

#include <memory>
#include <vector>

std::string WKIDecodeTiff(const std::string& path, size_t maxPixels, bool honourOrientation) {
    const std::string none = "0 0\n";
    std::unique_ptr<TIFF, void (*)(TIFF*)> tif(TIFFOpen(path.c_str(), "r"), [](TIFF* t) {
        if (t) TIFFClose(t);
    });
    if (!tif) return none;
    uint32_t w = 0, h = 0;
    // The product is taken in 64 bits: in 32 bits, 65536 x 65536 would wrap to 0 and pass the
    // limit.
    if (!TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &h) ||
        w == 0 || h == 0 || uint64_t(w) * h > maxPixels)
        return none;
    std::vector<uint32_t> raster(size_t(w) * h);
    // Without the orientation tag the stored first row is the top one.
    TIFFRGBAImage img;
    char emsg[1024] = "";
    if (!TIFFRGBAImageOK(tif.get(), emsg) || !TIFFRGBAImageBegin(&img, tif.get(), 0, emsg)) return none;
    // With stored and requested orientation equal, libtiff has nothing to flip.
    if (!honourOrientation) img.orientation = ORIENTATION_TOPLEFT;
    img.req_orientation = ORIENTATION_TOPLEFT;
    const int got = TIFFRGBAImageGet(&img, raster.data(), w, h);
    TIFFRGBAImageEnd(&img);
    if (!got) return none;
    std::string out = std::to_string(w) + " " + std::to_string(h) + "\n";
    const size_t head = out.size();
    out.resize(head + raster.size() * 3);
    char* p = &out[head];
    for (uint32_t px : raster) {
        *p++ = char(TIFFGetR(px));
        *p++ = char(TIFFGetG(px));
        *p++ = char(TIFFGetB(px));
    }
    return out;
}
