/*
 * Pops up the menu through wxWidgets, or asks the installed chooser for an id, finds that item in
 * the menu or its submenus and sends its event. The result tells that the menu was handled, not
 * that an item was chosen.
 */
#include "ZORPPopupMenu.h"

#include <wx/menu.h>
#include <wx/window.h>

#include <utility>

namespace {

ZORPPopupMenuChooser& Chooser() {
    static ZORPPopupMenuChooser chooser;
    return chooser;
}

// An item can be chosen when it and every submenu item above it is enabled.
bool IsReachable(wxMenu* root, wxMenuItem* item) {
    if (!item || !item->IsEnabled() || item->IsSeparator() || item->IsSubMenu()) return false;
    // Climbs from the item's menu to the root; at each level the parent's item that opens this
    // submenu must be enabled.
    for (wxMenu* menu = item->GetMenu(); menu && menu != root; menu = menu->GetParent()) {
        wxMenu* parent = menu->GetParent();
        if (!parent) return false;
        bool enabled = false;
        for (wxMenuItem* i : parent->GetMenuItems()) {
            if (i->GetSubMenu() == menu) enabled = i->IsEnabled();
        }
        if (!enabled) return false;
    }
    return true;
}

}  // namespace

void ZORPSetPopupMenuChooser(ZORPPopupMenuChooser chooser) { Chooser() = std::move(chooser); }

bool ZORPPopupMenu(wxWindow* window, wxMenu* menu, const wxPoint& position) {
    if (!window || !menu) return false;
    if (!Chooser()) return window->PopupMenu(menu, position);
    const int id = Chooser()(window, menu, position);
    if (id == wxID_NONE) return true;
    wxMenu* owner = nullptr;
    wxMenuItem* item = menu->FindItem(id, &owner);
    if (!owner || !IsReachable(menu, item)) return true;
    // SendEvent takes -1 for an item that can't be checked.
    int checked = -1;
    if (item->IsCheckable()) {
        // SendEvent leaves the check mark alone, so it is toggled first.
        item->Check(!item->IsChecked());
        checked = item->IsChecked() ? 1 : 0;
    }
    wxMenuInvokingWindowSetter setter(*menu, window);
    owner->SendEvent(id, checked);
    return true;
}
