// Command and page images are drawn on one background colour that is meant to
// disappear: find that colour, hide it with a mask, or paint it over with the
// button-face colour. Resource names are those of the named-image registry.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>

// Colour of the pixel at (0, 0) of the named image; an invalid colour when the
// image does not exist.
wxColour GetBackgroundColor(const char* resourceName);

// A new bitmap of the named image with a mask hiding every pixel of exactly
// the mask colour; an invalid (empty) bitmap when the image does not exist.
// The caller owns the result.
wxBitmap* CreateMaskedBitmap(const char* resourceName, wxColour& maskColour);

// Repaints every pixel of exactly the colour with the system's button-face
// colour, in place; other pixels, the mask and alpha stay unchanged.
void ReplaceColorWithBackground(wxBitmap& bitmap, wxColour& colour);
