/*
 * Cancel is tied to the dialog's corner and OK to Cancel, so moving Cancel moves both buttons.
 */
#include "DialogButtons.h"

#include "ui/CancelOnEscape.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/layout.h>

wxButton* PlaceOkCancelButtons(wxWindow* dialog, int okId, int cancelId, int bottom, int gap) {
    auto* cancel = new wxButton(dialog, cancelId, _("Cancel"));
    // The toolkit presses a wxID_CANCEL button on Escape by itself.
    if (auto* owner = wxDynamicCast(dialog, wxDialog); owner && cancelId != wxID_CANCEL)
        PressCancelOnEscape(*owner, cancelId);
    // A window takes ownership of its constraints, so each button needs an object of its own.
    auto* c = new wxLayoutConstraints;
    c->bottom.SameAs(dialog, wxBottom, bottom);
    c->right.SameAs(dialog, wxRight, 20);
    c->width.Absolute(75);
    c->height.AsIs();
    cancel->SetConstraints(c);

    auto* ok = new wxButton(dialog, okId, _("OK"));
    ok->SetDefault();
    c = new wxLayoutConstraints;
    // Following Cancel's edge, not the dialog's, keeps both on one line whatever `bottom` is.
    c->bottom.SameAs(cancel, wxBottom);
    c->right.LeftOf(cancel, gap);
    c->width.Absolute(75);
    c->height.AsIs();
    ok->SetConstraints(c);
    return ok;
}
