#include "PopupSeam.h"

#include "ui/ZORPPopupMenu.h"

// The popup seam of misc/ serves every window of the system; these two names
// stay for the ZivudEdeziv's callers and tests.
void SetPopupMenuSeam(PopupMenuSeam seam) { ZORPSetPopupMenuChooser(std::move(seam)); }

bool ZivudEdezivPopupMenu(wxWindow* window, wxMenu* menu, int x, int y) {
    return ZORPPopupMenu(window, menu, wxPoint(x, y));
}
