// Named images embedded in the program ("cmd_blank", "app_icon",
// "gear1_frame00", ...). Libraries register their images once (usually from a
// static initialiser); GetImage needs no display, GetBitmap does.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

#include <functional>

// Registers (or replaces) an image made on first use by the function.
void ZORPRegisterImage(const wxString& name, std::function<wxImage()> maker);
// Registers an image given as an XPM array (kept by pointer: static data).
void ZORPRegisterXpmImage(const wxString& name, const char* const* xpm);
bool ZORPHasImage(const wxString& name);
// The image; an invalid image when the name is unknown.
wxImage ZORPGetImage(const wxString& name);
// The image as a bitmap; an invalid bitmap when the name is unknown.
wxBitmap ZORPGetBitmap(const wxString& name);

// The background colour of the library's command images: "cmd_blank" is a
// plain image of it.
extern const unsigned char ZORPImageBackground[3];
