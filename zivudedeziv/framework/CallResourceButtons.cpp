/*
 * Copies the paths chosen through a dialog's Browse buttons into its candidate list without
 * duplicates, and joins library paths.
 */
#include "CallResourceButtons.h"

#include "MyDialog.h"

void BindBrowseCandidates(MyDialog* dialog) {
    for (int id = 6024; id <= 6029; ++id)
        dialog->Bind(
            wxEVT_BUTTON,
            [dialog](wxCommandEvent& event) {
                // The count taken before browsing marks where new entries begin; a browse that
                // adds nothing leaves the loop without work.
                const size_t before = dialog->m_rows.resource.chosenPaths.size();
                dialog->OnBrowseButton(event);
                const wxArrayString& chosen = dialog->m_rows.resource.chosenPaths;
                for (size_t i = before; i < chosen.size(); ++i)
                    if (dialog->m_page.candidatePaths.Index(chosen[i]) == wxNOT_FOUND)
                        dialog->m_page.candidatePaths.Add(chosen[i]);
            },
            id);
}

wxString LibraryPath(const wxString& qmfDir, const wxString& subfolder, const wxString& name) {
    wxString path = qmfDir;
    if (!path.empty() && !path.EndsWith("/")) path << "/";
    return path + subfolder + "/" + name;
}
