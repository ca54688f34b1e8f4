// Validators of the parameter, record and XML-processing dialogs (true lets the dialog close).
#include <wx/msgdlg.h>
#include <wx/treectrl.h>

#include "MyDialog.h"
#include "MyTreeCtrl.h"

bool MyDialog::ConfirmSaveRPEItem() {
    wxTreeEvent none;
    ConfirmSaveRPEItem(none);
    return true;
}

void MyDialog::ConfirmSaveRPEItem(wxTreeEvent& event) {
    if (!IsRPELineChanged()) return;
    wxMessageDialog ask(this, wxGetTranslation("Save changes to currently selected item?"),
                        wxGetTranslation("RPE Entry Changes Made"), wxYES_NO);
    const int answer = ask.ShowModal();
    if (answer != wxID_YES) return;
    // The apply's answer decides whether the selection may move.
    wxCommandEvent apply(wxEVT_NULL, event.GetId());
    if (!OnApplyRPELine(apply) && event.IsAllowed()) event.Veto();
}
