// The tree control of the command dialogs.
#pragma once

#include <wx/treectrl.h>

class MyTreeCtrl : public wxTreeCtrl {
public:
    MyTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxTR_HAS_BUTTONS)
        : wxTreeCtrl(parent, id, pos, size, style) {}

    // The text of an item as the dialogs read it.
    wxString GetItemString(const wxTreeItemId& item) const { return item.IsOk() ? GetItemText(item) : wxString(); }
};
