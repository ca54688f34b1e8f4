/*
 * Asks the project library for the type of a file or container and sorts the answer into our own
 * type, another type, or unreadable, and shows the library's findings to the user when a source
 * cannot be read.
 */
#include "ProjectSourceCheck.h"

#include "JobKind.h"
#include "qzkit/QzkitProject.h"
#include "text/ZORPPsprintf.h"

#include <wx/msgdlg.h>

#include <string>

ProjectSourceCheck CheckProjectSource(const wxString& path, int kind) {
    const wxScopedCharBuffer local = path.fn_str();
    std::string found;
    const int type = kind == JOBKIND_CONTAINER ? QzkitContainerProjectType(found, local.data())
                                               : QzkitReadProjectType(found, local.data());
    ProjectSourceCheck check;
    check.ours = type == QZKIT_TYPE_ZORP;
    // The library's text is kept only when the type is not ours, so a project of our type leaves
    // unreadable empty whatever found holds.
    if (!check.ours) check.unreadable = wxString(found.c_str(), *wxConvFileName).Trim();
    return check;
}

void ShowUnreadableProjectSource(wxWindow* parent, const wxString& path, int kind, const wxString& findings) {
    wxString message;
    psprintf(message,
             kind == JOBKIND_CONTAINER
                 ? _("The Moro Project Container '%s' cannot be read: it is damaged or not a Moro Project "
                     "Container.\n\n%s")
                 : _("The Moro Project File '%s' cannot be read.\n\n%s"),
             path, findings);
    wxMessageDialog dialog(parent, message, _("Could Not Open File"), wxOK | wxICON_ERROR);
    dialog.ShowModal();
}
