// The tree control of the command dialogs: item texts are ZORP byte strings
// shown in list-display form ("<<" and ">>" for the guillemets).
#pragma once

#include <wx/treectrl.h>

class MyTreeCtrl : public wxTreeCtrl {
public:
    MyTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxTR_HAS_BUTTONS)
        : wxTreeCtrl(parent, id, pos, size, style) {}

    // The text of an item as the dialogs read it (back from its shown form).
    wxString GetItemString(const wxTreeItemId& item) const;
    // Shows the text of an item in list-display form.
    void SetItemString(const wxTreeItemId& item, const wxString& text);
    // Appends a child showing `text` in list-display form.
    wxTreeItemId AppendItemString(const wxTreeItemId& parent, const wxString& text, int image = -1,
                                  int selectedImage = -1, wxTreeItemData* data = nullptr);

    // The RPE item dialog's items: the edited command's line, the empty
    // outer root of a BEGINRPE block and the ENDRPE line.
    wxTreeItemId m_blockRoot, m_outerRoot, m_endItem;
};
