// The IDE's TIFF image handler: reads and writes TIFF through libtiff, keeps
// the resolution of the last image loaded and writes 72 x 72 into every image
// it saves (8-bit RGB, LZW, top-left).
#pragma once

#include <wx/imagtiff.h>

class exTIFFHandler : public wxTIFFHandler {
public:
    exTIFFHandler();

    bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose = true, int index = -1) override;
    bool SaveFile(wxImage* image, wxOutputStream& stream, bool verbose = true) override;

    float GetXResolution() const { return m_xResolution; }
    float GetYResolution() const { return m_yResolution; }
    bool ResolutionRead() const { return m_resolutionRead; }

    // Replaces the toolkit's TIFF handler with a new exTIFFHandler (the image
    // system keeps only one handler per type).
    static exTIFFHandler* Register();

    // Largest image loaded, in pixels (bigger ones fail as out of memory).
    static constexpr size_t MaxPixels = size_t(1) << 28;

private:
    float m_xResolution = 72.0f;
    float m_yResolution = 72.0f;
    bool m_resolutionRead = false;
};
