// Lets the main window handle events of the given categories while the main
// thread waits for another thread or process.
#pragma once

#include <wx/event.h>

// Does nothing off the main thread, without a GUI application or active event
// loop, and inside another yield (a nested yield would re-enter its caller).
void ZORPYieldToWindow(long eventCategories);
