// Validators of the start-mode, form, frame and call dialogs (true lets the dialog close).
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "ZORPProject.h"
#include "text/ZORPPsprintf.h"

// A dialog without a menu passes unchecked. Otherwise there must be a current project, and its
// path lookup for the folder and project must return something; both refusals show a message.
bool MyDialog::ValidateSetProject() {
    if (!m_menu) return true;
    const wxString caption = _("SETPROJECT command");
    ZORPProject* current = m_menu->m_project;
    if (!current) {
        m_menu->ShowMessage(_("No current Moro Project. Re-execute SETPROJECT command or use the Moro Designer "
                              "File/CreateProject menu."),
                            caption, wxOK | wxICON_ERROR);
        return false;
    }
    MyTextCtrl* projectField = m_page.nameFields[0];
    const wxString project = projectField ? projectField->GetValue() : wxString();
    wxString folder = m_page.nameFields[1] ? m_page.nameFields[1]->GetValue() : wxString();
    // An empty or absent folder field means "projects", and the message below then names that
    // folder.
    if (folder.empty()) folder = "projects";
    if (!current->GetFolderProjectPaths(folder, project, true).empty()) return true;
    wxString message;
    // The numbered placeholders let a translation put the two names in another order.
    psprintf(message, wxGetTranslation("Folder \"%1$s\" or Project \"%2$s\"\n doesn't exist."), folder, project);
    m_menu->ShowMessage(message, caption, wxOK | wxICON_ERROR);
    if (projectField) projectField->SetFocus();
    return false;
}
