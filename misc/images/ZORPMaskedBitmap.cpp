/*
 * Looks up named images and treats one exact RGB value in them as background. The colour
 * GetBackgroundColor reads can be passed to CreateMaskedBitmap, which hides it.
 * ReplaceColorWithBackground works on a finished bitmap instead, through an image copy that it
 * writes back only when a pixel matched.
 */
#include "ZORPMaskedBitmap.h"

#include "ZORPImages.h"

#include <wx/settings.h>

wxColour GetBackgroundColor(const char* resourceName) {
    wxImage image = ZORPGetImage(resourceName ? resourceName : "");
    if (!image.IsOk() || image.GetWidth() < 1 || image.GetHeight() < 1) return wxColour();
    return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

wxBitmap* CreateMaskedBitmap(const char* resourceName, wxColour& maskColour) {
    wxImage image = ZORPGetImage(resourceName ? resourceName : "");
    if (!image.IsOk()) return new wxBitmap();
    wxBitmap* bitmap = new wxBitmap(image);
    // An invalid colour, such as GetBackgroundColor gives for a missing image, leaves the bitmap
    // unmasked. The bitmap takes ownership of the new mask.
    if (maskColour.IsOk()) bitmap->SetMask(new wxMask(*bitmap, maskColour));
    return bitmap;
}

void ReplaceColorWithBackground(wxBitmap& bitmap, wxColour& colour) {
    if (!bitmap.IsOk() || !colour.IsOk()) return;
    wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    wxImage image = bitmap.ConvertToImage();
    // A masked bitmap converts with its mask colour in the hidden pixels;
    // the mask itself is kept as it is.
    wxMask* mask = bitmap.GetMask() ? new wxMask(*bitmap.GetMask()) : nullptr;
    bool changed = false;
    const unsigned char r = colour.Red(), g = colour.Green(), b = colour.Blue();
    const int w = image.GetWidth(), h = image.GetHeight();
    unsigned char* data = image.GetData();
    for (int i = 0; i < w * h; ++i, data += 3) {
        if (data[0] == r && data[1] == g && data[2] == b) {
            data[0] = face.Red();
            data[1] = face.Green();
            data[2] = face.Blue();
            changed = true;
        }
    }
    if (!changed) {
        // The copied mask belongs to no bitmap until SetMask hands it over, so this early exit has
        // to free it.
        delete mask;
        return;
    }
    image.SetMask(false);
    bitmap = wxBitmap(image);
    if (mask) bitmap.SetMask(mask);
}
