/*
 * Loads and saves TIFF images by handing wxWidgets streams to libtiff through a set of call-back
 * functions. Both directions open a client TIFF whose handle is the caller's stream, then work row
 * by row between libtiff's buffers and the wxImage's packed RGB data. Loading decodes a whole
 * directory into a 32-bit raster, flips it and turns low alpha into the image's mask. Each failure
 * path reports through Fail and releases what was acquired so far. The stream must outlive the
 * TIFF handle, because closing the handle can still write to it.
 */
#include "exTIFFHandler.h"

#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stream.h>

#include <tiffio.h>

#include <cstring>

namespace {

// The count comes from LastRead, so a read that meets the end of the stream returns fewer bytes
// than asked.
tsize_t ReadProc(thandle_t handle, tdata_t buffer, tsize_t size) {
    auto* stream = static_cast<wxInputStream*>(handle);
    stream->Read(buffer, size);
    return static_cast<tsize_t>(stream->LastRead());
}

tsize_t WriteProc(thandle_t handle, tdata_t buffer, tsize_t size) {
    auto* stream = static_cast<wxOutputStream*>(handle);
    stream->Write(buffer, size);
    return static_cast<tsize_t>(stream->LastWrite());
}

// Fills the slot for the direction a stream can't serve: writing during a load, reading during a
// save. The -1 tells libtiff that the transfer failed.
tsize_t NullProc(thandle_t, tdata_t, tsize_t) {
    return -1;
}

wxSeekMode SeekMode(int whence) {
    switch (whence) {
    case SEEK_SET: return wxFromStart;
    case SEEK_END: return wxFromEnd;
    default: return wxFromCurrent;
    }
}

// SeekI returns the new position, or wxInvalidOffset (-1), which the cast turns into the all-ones
// toff_t that libtiff takes as a failed seek.
toff_t SeekInProc(thandle_t handle, toff_t offset, int whence) {
    auto* stream = static_cast<wxInputStream*>(handle);
    return static_cast<toff_t>(stream->SeekI(static_cast<wxFileOffset>(offset), SeekMode(whence)));
}

toff_t SeekOutProc(thandle_t handle, toff_t offset, int whence) {
    auto* stream = static_cast<wxOutputStream*>(handle);
    return static_cast<toff_t>(stream->SeekO(static_cast<wxFileOffset>(offset), SeekMode(whence)));
}

toff_t SizeInProc(thandle_t handle) {
    return static_cast<toff_t>(static_cast<wxInputStream*>(handle)->GetSize());
}

toff_t SizeOutProc(thandle_t handle) {
    return static_cast<toff_t>(static_cast<wxOutputStream*>(handle)->GetSize());
}

// Leaves the stream open, since it belongs to the caller of LoadFile or SaveFile.
int CloseProc(thandle_t) {
    return 0;
}

// Returning 0 says that the data can't be memory-mapped, so libtiff falls back on the read
// call-back.
int MapProc(thandle_t, tdata_t*, toff_t*) {
    return 0;
}

void UnmapProc(thandle_t, tdata_t, toff_t) {}

void Fail(bool verbose, const char* message) {
    if (verbose) wxLogError(wxGetTranslation(message));
}

// libtiff's own warnings and errors would go to stderr: the handler reports.
void Silent(const char*, const char*, va_list) {}

}  // namespace

exTIFFHandler::exTIFFHandler() {
    SetName("TIFF file");
    SetExtension("tif");
    SetType(wxBITMAP_TYPE_TIFF);
    SetMimeType("image/tiff");
}

// The old handler must go first: wxImage refuses a second handler of the same type. The image
// system owns the new handler, so callers must not delete the returned pointer.
exTIFFHandler* exTIFFHandler::Register() {
    if (wxImageHandler* old = wxImage::FindHandler(wxBITMAP_TYPE_TIFF)) wxImage::RemoveHandler(old->GetName());
    auto* handler = new exTIFFHandler;
    wxImage::AddHandler(handler);
    return handler;
}

bool exTIFFHandler::LoadFile(wxImage* image, wxInputStream& stream, bool verbose, int index) {
    // Only -1 stands for the default image, directory 0; other negative indexes are refused below.
    if (index == -1) index = 0;
    image->Destroy();
    // These handlers are global to libtiff, not tied to one TIFF handle, so they are set before
    // opening, when errors can already occur.
    TIFFSetWarningHandler(Silent);
    TIFFSetErrorHandler(Silent);
    TIFF* tif = TIFFClientOpen("image", "r", &stream, ReadProc, NullProc, SeekInProc, CloseProc, SizeInProc, MapProc,
                               UnmapProc);
    if (!tif) {
        Fail(verbose, "TIFF: Error loading image.");
        return false;
    }
    if (index < 0 || !TIFFSetDirectory(tif, static_cast<tdir_t>(index))) {
        Fail(verbose, "Invalid TIFF image index.");
        TIFFClose(tif);
        return false;
    }
    // Starting from zero means that a missing size tag ends in the failure branch below.
    uint32_t width = 0, height = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    float resolution = 0;
    if (TIFFGetField(tif, TIFFTAG_XRESOLUTION, &resolution)) m_xResolution = resolution;
    if (TIFFGetField(tif, TIFFTAG_YRESOLUTION, &resolution)) m_yResolution = resolution;

    // Sizes in size_t, capped: a hostile header must not overflow the raster.
    size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    uint32_t* raster = nullptr;
    // The cap limits the raster to 2^28 pixels of four bytes, 1 GiB. 16384 x 16384 just fits;
    // 20000 x 20000 (400,000,000 pixels) leaves raster null and fails below.
    if (width > 0 && height > 0 && pixels <= MaxPixels)
        raster = static_cast<uint32_t*>(_TIFFmalloc(static_cast<tmsize_t>(pixels * sizeof(uint32_t))));
    // Create runs only once the raster exists. Its false skips clearing the pixels, as the copy
    // loop writes every one of them.
    if (!raster || !image->Create(static_cast<int>(width), static_cast<int>(height), false)) {
        Fail(verbose, "TIFF: Couldn't allocate memory.");
        if (raster) _TIFFfree(raster);
        image->Destroy();
        TIFFClose(tif);
        return false;
    }
    // The final 0 lets libtiff carry on past decoding errors where it can, so damaged data need
    // not end the load.
    if (!TIFFReadRGBAImage(tif, width, height, raster, 0)) {
        Fail(verbose, "TIFF: Error reading image.");
        _TIFFfree(raster);
        image->Destroy();
        TIFFClose(tif);
        return false;
    }
    bool masked = false;
    unsigned char* data = image->GetData();
    unsigned char mr = image->GetMaskRed(), mg = image->GetMaskGreen(), mb = image->GetMaskBlue();
    // With height 3, image rows 0, 1 and 2 read raster rows 2, 1 and 0.
    for (uint32_t row = 0; row < height; ++row) {
        // The raster's first row is the image's bottom row.
        const uint32_t* src = raster + static_cast<size_t>(height - 1 - row) * width;
        unsigned char* dst = data + static_cast<size_t>(row) * width * 3;
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t p = src[x];
            // Alpha becomes all or nothing: 126 gives the mask colour, 127 keeps the pixel's own
            // colour.
            if (TIFFGetA(p) < 127) {
                dst[0] = mr;
                dst[1] = mg;
                dst[2] = mb;
                masked = true;
            } else {
                dst[0] = static_cast<unsigned char>(TIFFGetR(p));
                dst[1] = static_cast<unsigned char>(TIFFGetG(p));
                dst[2] = static_cast<unsigned char>(TIFFGetB(p));
            }
            dst += 3;
        }
    }
    _TIFFfree(raster);
    TIFFClose(tif);
    // The mask is switched on only if some pixel needed it.
    image->SetMask(masked);
    m_resolutionRead = true;
    return true;
}

bool exTIFFHandler::SaveFile(wxImage* image, wxOutputStream& stream, bool verbose) {
    TIFFSetWarningHandler(Silent);
    TIFFSetErrorHandler(Silent);
    // The output stream must be seekable, because libtiff goes back to fill in offsets.
    TIFF* tif = TIFFClientOpen("image", "w", &stream, NullProc, WriteProc, SeekOutProc, CloseProc, SizeOutProc,
                               MapProc, UnmapProc);
    if (!tif) {
        Fail(verbose, "TIFF: Error saving image.");
        return false;
    }
    const uint32_t width = static_cast<uint32_t>(image->GetWidth());
    const uint32_t height = static_cast<uint32_t>(image->GetHeight());
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, 72.0f);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, 72.0f);
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    unsigned char* scratch = nullptr;
    // For 8-bit RGB both sizes normally agree (width 100 gives 300 bytes each) and rows are
    // written straight from the image. The scratch row is for a libtiff line that is longer, which
    // would otherwise be read past the image's row.
    tmsize_t lineSize = TIFFScanlineSize(tif);
    if (lineSize > 0 && static_cast<size_t>(lineSize) > rowBytes) {
        scratch = static_cast<unsigned char*>(_TIFFmalloc(lineSize));
        if (!scratch) {
            Fail(verbose, "TIFF: Couldn't allocate memory.");
            TIFFClose(tif);
            return false;
        }
    }
    // The -1 lets libtiff choose the strip height. It works from the scanline size, so the width,
    // sample and bit-depth tags must be set before this.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, static_cast<uint32_t>(-1)));
    unsigned char* data = image->GetData();
    for (uint32_t row = 0; row < height; ++row) {
        unsigned char* line = data + static_cast<size_t>(row) * rowBytes;
        if (scratch) {
            std::memcpy(scratch, line, rowBytes);
            line = scratch;
        }
        if (TIFFWriteScanline(tif, line, row, 0) < 0) {
            Fail(verbose, "TIFF: Error writing image.");
            TIFFClose(tif);
            if (scratch) _TIFFfree(scratch);
            return false;
        }
    }
    // Closing flushes the last strip and writes the directory through the call-backs.
    TIFFClose(tif);
    if (scratch) _TIFFfree(scratch);
    return true;
}
