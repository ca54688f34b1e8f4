// The glyph dialog: a string shown as a glyph of a given size, with the move
// in front of it.
#include <wx/intl.h>
#include <wx/stattext.h>

#include "ColorHelpers.h"
#include "DrawingBuilders.h"
#include "DrawingCommands.h"
#include "MOVESubPanel.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"

// Here action 301 inserts and any other action edits. Reading comes before the dialog is built, so
// a command that cannot be read returns false without a window. The result is written into the
// menu's command text only on acceptance.
bool ZORPSHGlyphCmd(MyMenu& menu, int action, const wxString& keyword) {
    const bool edit = action != 301;
    GlyphValues v;
    // Start values for the position panel. They are set before reading, so an edit without a move
    // in front still offers the picked position.
    v.move.x = wxString::Format("%d", menu.m_pickX);
    v.move.y = wxString::Format("%d", menu.m_pickY);
    if (edit) {
        if (!ReadGlyphCommand(menu, keyword, v)) return false;
    } else {
        v.string = _("(Sample Glyph String)");
        v.move.moveTo = true;
    }

    const wxString title = edit ? _("Edit a SHGLYPH Command") : _("Insert a SHGLYPH Command");
    MyDialog* d = new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6399, title, wxDefaultPosition,
                               wxSize(int(500 + 3.5 * menu.m_extraWidth), 330 + 2 * menu.m_extraHeight));
    const MyDialogPtr owner(d);
    d->CentreOnParent(wxBOTH);
    DrawingDialogSlots& s = d->m_drawing;

    auto* stringLabel = new wxStaticText(d, 6399, _("String to Show"));
    auto* string = new MyTextCtrl(d, 6399, v.string, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE, 0x1144);
    // The string box gets its constraints first because the label's right edge is tied to it. Each
    // control needs its own constraints object, as the window takes ownership of it.
    auto* c = new wxLayoutConstraints;
    c->top.SameAs(d, wxTop, 20);
    c->left.SameAs(d, wxLeft, 125 + menu.m_extraWidth);
    c->width.PercentOf(d, wxWidth, 50);
    c->height.PercentOf(d, wxHeight, 20);
    string->SetConstraints(c);
    c = new wxLayoutConstraints;
    c->top.SameAs(d, wxTop, 20);
    c->left.SameAs(d, wxLeft, 10);
    c->right.LeftOf(string);
    c->height.Absolute(60);
    stringLabel->SetConstraints(c);

    auto* widthLabel = new wxStaticText(d, 6399, _("Glyph Width"));
    auto* width = new MyTextCtrl(d, 6399, v.width, wxDefaultPosition, wxDefaultSize, wxTE_RICH2, 0x111);
    menu.PlaceControl(d, string, wxBottom, widthLabel, width, 25, 20, 0, 0);
    auto* heightLabel = new wxStaticText(d, 6399, _("Glyph Height"));
    auto* height = new MyTextCtrl(d, 6399, v.height, wxDefaultPosition, wxDefaultSize, wxTE_RICH2, 0x111);
    menu.PlaceControl(d, width, wxBottom, heightLabel, height, 25, 20, 0, 0);
    s.controls[0] = string;
    s.controls[1] = width;
    s.controls[2] = height;
    // Laid out below the height field; its move text is what WriteMoveBefore later puts in front
    // of the command.
    d->m_positionPanel = new MOVESubPanel(d, height, false, v.move.gep, 25, v.move.x, v.move.y, v.move.moveH,
                                          v.move.moveHR, v.move.moveTo, 20, 0, 0);
    d->Layout();

    const bool ok = d->ShowModal() == 5100;
    if (ok) {
        // The word GETINTV is written as typed; other text is converted together with the string
        // that was read.
        wxString text = string->GetValue();
        text.Trim(true).Trim(false);
        // The copy carries the move and its comments along, and it supplies the former width or
        // height when a field was left empty.
        GlyphValues out = v;
        if (!width->GetValue().empty()) out.width = width->GetValue();
        if (!height->GetValue().empty()) out.height = height->GetValue();
        // On insert the move of the panel counts as read: it goes in front
        // of the command, not of comments.
        WriteGlyphCommand(menu, out, text == "GETINTV" ? text : MakeTypedVSUBString(menu, text, v.string),
                          d->m_positionPanel->GetMoveText(), edit);
    }
    return ok;
}
