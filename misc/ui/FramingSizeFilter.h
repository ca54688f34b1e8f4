// A top-level window that the toolkit sized without a frame (its remembered
// frame for that kind of window can be nothing, as after a dialog of the same
// kind closed under openbox) passes through a size of nothing while the window
// manager frames it. A layout at that size gives controls negative sizes,
// which GTK reports; such size events are dropped here, and the window lays
// out at the size that follows.
#pragma once

#include <wx/event.h>

class FramingSizeFilter : public wxEventFilter {
public:
    // Registers itself with every event handler of the program while it lives.
    FramingSizeFilter();
    ~FramingSizeFilter() override;
    FramingSizeFilter(const FramingSizeFilter&) = delete;
    FramingSizeFilter& operator=(const FramingSizeFilter&) = delete;

    int FilterEvent(wxEvent& event) override;

    // A top-level window's size event at a client area of (almost) nothing.
    static bool IsSizeOfNothing(const wxEvent& event);
};
