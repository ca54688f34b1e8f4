/*
 * Treats width and height separately: one below the least becomes the larger of the least and the
 * parent's client size.
 */
#include "ScrollBarRoom.h"

#include <algorithm>

wxSize RoomForScrollBars(wxWindow* parent, wxSize size, const wxSize& least) {
    const wxSize room = parent ? parent->GetClientSize() : wxSize();
    if (size.x < least.x) size.x = std::max(least.x, room.x);
    if (size.y < least.y) size.y = std::max(least.y, room.y);
    return size;
}
