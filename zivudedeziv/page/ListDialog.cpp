/*
 * Keeps a list dialog's buttons in step with its selection: delete, insert and replace need a
 * selected entry, append does not.
 */
#include "ListDialog.h"

#include "MyDialog.h"
#include "MyTextCtrl.h"

void UpdateListButtons(MyDialog* dialog) {
    PageDialogSlots& s = dialog->m_page;
    const bool selected = s.list && s.list->GetSelection() != wxNOT_FOUND;
    for (wxWindow* button : {s.listDelete, s.listInsert, s.listReplace})
        if (button) button->Enable(selected);
    if (s.listAppend) s.listAppend->Enable();
}

void OnListDelete(MyDialog* dialog) {
    PageDialogSlots& s = dialog->m_page;
    if (!s.list) return;
    const int selection = s.list->GetSelection();
    if (selection == wxNOT_FOUND) return;
    s.list->Delete(unsigned(selection));
    // With the selection cleared, another delete returns early and does not remove the entry that
    // moved up.
    s.list->SetSelection(wxNOT_FOUND);
    for (wxWindow* button : {s.listDelete, s.listInsert, s.listReplace})
        if (button) button->Disable();
}
