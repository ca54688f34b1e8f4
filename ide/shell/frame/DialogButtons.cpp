#include "DialogButtons.h"

#include <wx/button.h>
#include <wx/layout.h>

wxButton* PlaceOkCancelButtons(wxWindow* dialog, int okId, int cancelId, int bottom, int gap) {
    auto* cancel = new wxButton(dialog, cancelId, _("Cancel"));
    auto* c = new wxLayoutConstraints;
    c->bottom.SameAs(dialog, wxBottom, bottom);
    c->right.SameAs(dialog, wxRight, 20);
    c->width.Absolute(75);
    c->height.AsIs();
    cancel->SetConstraints(c);

    auto* ok = new wxButton(dialog, okId, _("OK"));
    ok->SetDefault();
    c = new wxLayoutConstraints;
    c->bottom.SameAs(cancel, wxBottom);
    c->right.LeftOf(cancel, gap);
    c->width.Absolute(75);
    c->height.AsIs();
    ok->SetConstraints(c);
    return ok;
}
