#include "WKILocalService.h"

#include "WKIWxImage.h"

wxBitmap* WKILocalService::GetBitmap() {
    unsigned generation;
    const WKIImage page = ShownPage(&generation);
    if (generation == m_bitmapGeneration) return m_bitmap.get();
    if (page.IsOk()) {
        // The bitmap is made straight from the page's pixels, which nobody
        // writes into while it is shown; this handle keeps them meanwhile.
        const wxImage image(page.GetWidth(), page.GetHeight(), page.GetData(), true);
        m_bitmap.reset(new wxBitmap(image));
    } else {
        m_bitmap.reset();
    }
    m_bitmapGeneration = generation;
    return m_bitmap.get();
}

wxImage WKILocalService::GetPageImage() {
    return WKIToWxImage(WKIService::GetPageImage());
}

wxImage WKILocalService::GetKeptPage(int page, int width, int height) {
    return WKIToWxImage(WKIService::GetKeptPage(page, width, height));
}
