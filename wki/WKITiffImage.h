// Decodes a TIFF image for the prolog, which reads no TIFF itself: ICALL asks
// through the back channel and reads the pixels from standard input.
#pragma once

#include <cstddef>
#include <string>

// The first image of the TIFF file at path as "w h\n" followed by w * h RGB
// bytes, top row first; "0 0\n" when it cannot be read or has more than
// maxPixels pixels. Rows and columns are flipped as the orientation tag says
// unless honourOrientation is false.
std::string WKIDecodeTiff(const std::string& path, size_t maxPixels, bool honourOrientation = true);
