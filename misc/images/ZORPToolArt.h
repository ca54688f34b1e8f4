// The pictures of the tools: the desktop's own icon for a standard command
// (through wxArtProvider and the icon theme), the project's own drawing (SVG)
// for the rest, so both stay crisp at any scale.
#pragma once

#include <wx/bmpbndl.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

// The picture of the named tool image ("cmd_new", "cmd_itext", ...) at the
// given size at scale 1; an image the table does not know comes from the
// named image registry, its background colour masked.
wxBitmapBundle ZORPToolBundle(const char* imageName, const wxSize& size);
// Whether the table gives the image a picture of its own.
bool ZORPHasToolArt(const char* imageName);
// A drawing (SVG elements inside a 24 x 24 box) at the size, on the command
// images' background colour, for the named image registry.
wxImage ZORPDrawingImage(const char* svgBody, const wxSize& size);
