#include "CallResourceButtons.h"

#include <wx/filename.h>
#include <wx/textctrl.h>

#include "CallOperands.h"
#include "MyDialog.h"

namespace {

// The form and SETJDT dialogs' Browse writes "(" + name + ")": a name with a
// backslash or a parenthesis without partner is escaped so that it stays one
// string.
void EscapeBrowsedString(MyDialog* dialog, const wxString& path) {
    if (dialog->GetId() != 6206 && dialog->GetId() != 6217) return;
    const wxString name = wxFileName(path).GetFullName();
    const wxString escaped = EscapeNameText(name);
    auto* field = dynamic_cast<wxTextCtrl*>(dialog->m_rows.resource.fileFields[0]);
    if (!field) return;
    // The shown text, as the Browse handler wrote it; SETJDT's list is read
    // by tokens, so its one bare name becomes a string too.
    wxString shown = field->wxTextCtrl::GetValue();
    if (dialog->GetId() == 6217 && shown == name)
        field->wxTextCtrl::ChangeValue("(" + escaped + ")");
    else if (escaped != name && shown.Replace("(" + name + ")", "(" + escaped + ")", false))
        field->wxTextCtrl::ChangeValue(shown);
}

}  // namespace

void BindBrowseCandidates(MyDialog* dialog) {
    for (int id = 6024; id <= 6029; ++id)
        dialog->Bind(
            wxEVT_BUTTON,
            [dialog](wxCommandEvent& event) {
                const size_t before = dialog->m_rows.resource.chosenPaths.size();
                dialog->OnBrowseButton(event);
                const wxArrayString& chosen = dialog->m_rows.resource.chosenPaths;
                for (size_t i = before; i < chosen.size(); ++i) dialog->m_page.candidatePaths.Add(chosen[i]);
                if (chosen.size() > before) EscapeBrowsedString(dialog, chosen.Last());
            },
            id);
}

wxString LibraryPath(const wxString& qmfDir, const wxString& subfolder, const wxString& name) {
    wxString path = qmfDir;
    if (!path.empty() && !path.EndsWith("/")) path << "/";
    return path + subfolder + "/" + name;
}
