// Validators of the page, form and job dialogs (true lets the dialog close).
#include <wx/config.h>

#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "PageResourceNames.h"
#include "text/ZORPPsprintf.h"

// Passes when FindUnbalancedPair returns nothing, and also when there is no field to read or no
// menu to report through. Otherwise the message names the pair and the focus returns to the field.
bool MyDialog::ValidateInlineDefinition(int dialogId) {
    MyTextCtrl* field = m_page.nameFields[0];
    if (!field || !m_menu) return true;
    const wxString pair = FindUnbalancedPair(field->GetValue());
    if (pair.empty()) return true;
    wxString message;
    psprintf(message,
             dialogId == 6206 ? wxGetTranslation("Unbalanced %s in Form definition.")
                              : wxGetTranslation("Unbalanced %s in Segment definition."),
             pair);
    m_menu->ShowMessage(message, dialogId == 6206 ? _("Form Definition Error") : _("In-line Segment Error"),
                        wxOK | wxICON_ERROR);
    field->SetFocus();
    return false;
}

// Without a menu or an open project there is nothing to check names against, so the dialog may
// close.
bool MyDialog::ValidateResourceName(int dialogId) {
    if (!m_menu || !m_menu->m_project) return true;
    ResourceNameFields fields;
    if (m_page.nameFields[0]) fields.first = m_page.nameFields[0]->GetValue();
    if (m_page.nameFields[1]) fields.second = m_page.nameFields[1]->GetValue();
    fields.twoJdts = IsChecked(6038);
    wxArrayString checkList;
    const ResourceNameResult result = BuildResourceCheckList(*m_menu, dialogId, fields, checkList);
    if (result != ResourceNameResult::Ok) {
        m_menu->ShowMessage(_("The File Name name cannot be empty."), _("Parameter Error"),
                            wxOK | wxICON_EXCLAMATION);
        // Any result other than Ok and FirstEmpty puts the focus in the second field.
        if (MyTextCtrl* field = m_page.nameFields[result == ResourceNameResult::FirstEmpty ? 0 : 1])
            field->SetFocus();
        return false;
    }
    wxString acceleration;
    // Acceleration is on only when the entry exists and reads exactly "1"; a missing configuration
    // or key means off.
    const bool enabled = m_menu->m_config && m_menu->m_config->Read("enable_resource_acceleration", &acceleration) &&
                         acceleration == "1";
    const std::unique_ptr<ResourceProject> project = MakeResourceProject(m_menu->m_project);
    // The project wrapper lives until this call returns, and the call's result decides whether the
    // dialog closes.
    return AddMissingResources(*m_menu, checkList, m_page.candidatePaths, *project, enabled);
}
