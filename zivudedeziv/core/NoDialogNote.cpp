// The note shown for a command without a dialog of its own: it points to the
// group's opening command or to the help, and never writes anything.
#include <wx/intl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "MyDialog.h"
#include "MyMenu.h"
#include "NoDialogNote.h"

// Matching is exact and case-sensitive; a word not named here gets the help line.
wxString NoDialogHint(const wxString& keyword) {
    if (keyword == "ENDRPE" || keyword == "INDEXRPE" || keyword == "COPYRANGE" || keyword == "NEWGROUP")
        return _("Please right-click on the preceding BEGINRPE command.");
    if (keyword == "ENDXPD" || keyword == "ETS" || keyword == "ETA")
        return _("Please right-click on the preceding BEGINXPD command.");
    if (keyword == "FORMAT") return _("Please right-click on the associated SHx command.");
    return _("Press HELP button for information on this command.");
}

bool ZORPNoDialogCmd(MyMenu& menu, int, const wxString& keyword) {
    const int a = menu.m_extraWidth;
    MyDialog* dialog =
        new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6399, _("No ZivudEdeziv Dialog For This Command"),
                     wxDefaultPosition, wxSize(4 * a + 410, 2 * menu.m_extraHeight + 130));
    const MyDialogPtr owner(dialog);
    auto* hint = new wxStaticText(dialog, 6399, NoDialogHint(keyword), wxDefaultPosition, wxDefaultSize,
                                  wxALIGN_CENTRE_HORIZONTAL);
    // Each window takes over the constraints object set on it, so the frame below needs a new one
    // instead of sharing this.
    auto* c = new wxLayoutConstraints;
    c->centreX.SameAs(dialog, wxCentreX);
    c->centreY.SameAs(dialog, wxCentreY, -10);
    c->width.PercentOf(dialog, wxWidth, 90);
    c->height.PercentOf(dialog, wxHeight, 25);
    hint->SetConstraints(c);
    auto* frame = new wxStaticBox(dialog, 6399, wxString());
    c = new wxLayoutConstraints;
    c->centreX.SameAs(hint, wxCentreX);
    // With a = 40 the dialog is 570 wide and this offset is 0, so the frame's 40 percent height
    // encloses the hint's 25 evenly. A larger a moves the frame down.
    c->centreY.SameAs(hint, wxCentreY, a / 4 - 10);
    c->width.PercentOf(dialog, wxWidth, 95);
    c->height.PercentOf(dialog, wxHeight, 40);
    frame->SetConstraints(c);
    dialog->SetAutoLayout(true);
    dialog->Layout();
    // How the note was closed is not looked at: the result is false either way, so OnMenu splices
    // nothing.
    dialog->ShowModal();
    return false;
}
