// Scroll bars drawn at all times, before the toolkit starts: GTK's overlay
// bars show only under the pointer, and a dialog whose controls go on below
// its scrolled area then gave no sign that there is more. A user's own
// GTK_OVERLAY_SCROLLING setting is kept.
#pragma once

#include <cstdlib>

inline void ZORPShowScrollBarsAlways() { setenv("GTK_OVERLAY_SCROLLING", "0", 0); }
