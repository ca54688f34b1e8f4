// The interpreter service in the calling process with its page bitmap: what
// the render program and a process without the host program use.
#pragma once

#include "WKIService.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <memory>

class WKILocalService : public WKIService {
public:
    using WKIService::WKIService;

    wxBitmap* GetBitmap() override;
    // As WKIService's, as wxImage.
    wxImage GetPageImage();
    wxImage GetKeptPage(int page, int width, int height);

private:
    // Main thread only.
    std::unique_ptr<wxBitmap> m_bitmap;
    unsigned m_bitmapGeneration = ~0u;
};
