/*
 * Shows a list of strings above OK and Cancel buttons and hands back the chosen ones. Both buttons
 * end in one handler, which closes the dialog with a standard result code. The selection is read
 * from the list itself, so GetSelections must be called while the dialog still exists, and also
 * returns marked items after Cancel.
 */
#include "SelectResourcesDialog.h"

#include <wx/button.h>
#include <wx/layout.h>
#include <wx/listbox.h>

#include "DialogButtons.h"

namespace {
enum { ID_SELECT_RESOURCES_OK = 800, ID_SELECT_RESOURCES_CANCEL = 801 };
}

SelectResourcesDialog::SelectResourcesDialog(const wxArrayString& choices, wxWindow* parent, wxWindowID id,
                                             const wxString& title, const wxPoint& pos, const wxSize& size,
                                             long style)
    : wxDialog(parent, id, title, pos, size, style) {
    wxButton* ok = PlaceOkCancelButtons(this, ID_SELECT_RESOURCES_OK, ID_SELECT_RESOURCES_CANCEL);

    m_list = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                           wxLB_MULTIPLE | wxLB_EXTENDED | wxLB_HSCROLL);
    auto* c = new wxLayoutConstraints;
    c->top.SameAs(this, wxTop, 20);
    c->left.SameAs(this, wxLeft, 20);
    c->right.SameAs(this, wxRight, 20);
    // The list ends 15 pixels above the OK button, which therefore has to be created first.
    c->bottom.Above(ok, -15);
    m_list->SetConstraints(c);
    if (!choices.empty()) m_list->Append(choices);

    SetAutoLayout(true);
    Layout();
    m_list->SetFocus();
    Bind(wxEVT_BUTTON, &SelectResourcesDialog::OnButton, this, ID_SELECT_RESOURCES_OK);
    Bind(wxEVT_BUTTON, &SelectResourcesDialog::OnButton, this, ID_SELECT_RESOURCES_CANCEL);
}

SelectResourcesDialog::~SelectResourcesDialog() { m_list->Clear(); }

void SelectResourcesDialog::GetSelections(wxArrayString& selections) const {
    wxArrayInt indices;
    m_list->GetSelections(indices);
    // Sorted because the indices may not arrive in list order: 4, 0, 2 becomes 0, 2, 4. The texts
    // are added after whatever selections already holds.
    indices.Sort([](int* a, int* b) { return *a - *b; });
    for (int index : indices) selections.Add(m_list->GetString(index));
}

void SelectResourcesDialog::OnButton(wxCommandEvent& event) {
    // The buttons have their own ids, so they are mapped here to the codes that callers of
    // ShowModal expect.
    const int code = event.GetId() == ID_SELECT_RESOURCES_OK ? wxID_OK : wxID_CANCEL;
    if (IsModal())
        EndModal(code);
    else
        Hide();
}
