// The size a window with scroll bars starts at.
#pragma once

#include <wx/gdicmn.h>
#include <wx/window.h>

// GTK lays a new window's scroll bars out at the size the window is made
// with, before any size handler of its parent has run: at the toolkit's
// default of a few pixels it draws them at a negative size (a Gtk-CRITICAL).
// The size asked for, grown to the parent's client size and to at least
// the least size (ScrollBarRoomLeast pixels each way unless given).
constexpr int ScrollBarRoomLeast = 80;
wxSize RoomForScrollBars(wxWindow* parent, wxSize size,
                         const wxSize& least = wxSize(ScrollBarRoomLeast, ScrollBarRoomLeast));
