// The preview's own bitmaps and cursors, drawn in code and kept in the
// program's named-image registry ("cmd_hand", "cmd_spin_first_disabled",
// "cur_zoom_enabled", ...). They are registered when the library is loaded.
#pragma once

#include <wx/cursor.h>

// Makes sure the preview's images are registered (safe to call repeatedly).
void RegisterViewImages();

// A cursor made from one of the "cur_..." images, with its hot spot.
wxCursor LoadViewCursor(const char* name);
