// Pages between the interpreter's plain images and the toolkit's: the IDE's
// side of the service shows and scales pages as wxImage.
#pragma once

#include "WKIImage.h"

#include <wx/image.h>

// The page as a wxImage: its pixels taken over when the image was their only
// handle, else copied; an image that is not ok for one that is not.
wxImage WKIToWxImage(WKIImage image);
// The wxImage's pixels in a plain image of their own.
WKIImage WKIFromWxImage(const wxImage& image);
