// Layout helpers of the command dialogs: a label column on the left, the
// controls beside it. Constraints refer to the control's parent window (the
// dialog, or a panel that spans it).
#include <wx/stattext.h>

#include "MyDialog.h"
#include "MyMenu.h"

namespace {

const int kLabelLeft = 10;
// With no extra width or offset a control starts at 120 + 5 = 125 pixels from its parent's left
// edge.
const int kLabelColumn = 120;
const int kColumnGap = 5;
const int kTallHeight = 80;
const long kTallStyle = 0x20;

// For wxBottom the margin is the gap under the sibling; for another edge the control's top is
// placed relative to that edge.
void AttachTop(wxLayoutConstraints* c, wxWindow* sibling, wxEdge edge, int margin) {
    if (edge == wxBottom)
        c->top.Below(sibling, margin);
    else
        c->top.SameAs(sibling, edge, margin);
}

// The label's centre level with the control's, a little higher.
void PlaceLabel(wxWindow* label, wxWindow* control, int labelOffset, int rightGap) {
    auto* c = new wxLayoutConstraints;
    const bool twoLines = label->GetLabel().Contains("\n");
    c->centreY.SameAs(control, wxCentreY, twoLines ? -4 : -2);
    c->left.SameAs(label->GetParent(), wxLeft, kLabelLeft + labelOffset);
    // A negative gap keeps the label's own width; otherwise its right edge is tied to the control,
    // which limits a long label to the space left of it.
    if (rightGap >= 0) {
        c->right.LeftOf(control, rightGap);
    } else {
        c->width.AsIs();
    }
    c->height.AsIs();
    label->SetConstraints(c);
}

wxLayoutConstraints* ControlConstraints(MyMenu& menu, wxWindow* sibling, wxEdge edge, wxWindow* control,
                                        int widthPercent, int topMargin, int controlOffset, int tallHeight) {
    wxWindow* parent = control->GetParent();
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(parent, wxLeft, menu.m_extraWidth + kLabelColumn + kColumnGap + controlOffset);
    AttachTop(c, sibling, edge, topMargin);
    c->width.PercentOf(parent, wxWidth, widthPercent);
    // Controls with this style bit get a fixed height; the others keep the height they have.
    if (control->GetWindowStyleFlag() & kTallStyle)
        c->height.Absolute(tallHeight);
    else
        c->height.AsIs();
    return c;
}

}  // namespace

void MyMenu::PlaceControl(MyDialog*, wxWindow* sibling, wxEdge siblingEdge, wxWindow* label, wxWindow* control,
                          int widthPercent, int topMargin, int labelOffset, int controlOffset) {
    control->SetConstraints(
        ControlConstraints(*this, sibling, siblingEdge, control, widthPercent, topMargin, controlOffset, kTallHeight));
    // The -1 leaves the label at its own width, so its text is not fitted to the column here.
    if (label) PlaceLabel(label, control, labelOffset, -1);
}

void MyMenu::PlaceControlBelow(MyDialog* dialog, wxWindow* sibling, wxEdge siblingEdge, wxWindow* label,
                               wxWindow* control, int widthPercent, int topMargin, int labelOffset,
                               int controlOffset, int tallHeight) {
    control->SetConstraints(
        ControlConstraints(*this, sibling, siblingEdge, control, widthPercent, topMargin, controlOffset, tallHeight));
    if (!label) return;
    // This repeats the left edge computed in ControlConstraints; the two must change together, or
    // the label tests below measure against the wrong position.
    const int controlLeft = m_extraWidth + kLabelColumn + kColumnGap + controlOffset;
    const wxWindow* measure = dialog ? static_cast<wxWindow*>(dialog) : label;
    const wxSize text = measure->GetTextExtent(label->GetLabel());
    // A label ending less than 5 pixels before the control starts 3 pixels further left. With the
    // control at 125, a text 112 wide ends at 122, so the label gets the extra room.
    if (kLabelLeft + text.x < controlLeft && controlLeft - (kLabelLeft + text.x) < 5) labelOffset -= 3;
    PlaceLabel(label, control, labelOffset, 2);
    // Text that would reach the control gets the height of two lines. This must follow PlaceLabel,
    // which installs the constraints changed here.
    if (kLabelLeft + text.x >= controlLeft) label->GetConstraints()->height.Absolute(2 * text.y);
}

void MyMenu::PlaceControlBeside(MyDialog* dialog, wxWindow* neighbour, wxEdge neighbourEdge, wxWindow* control,
                                int widthPercent, int topMargin) {
    auto* c = new wxLayoutConstraints;
    if (neighbourEdge == wxRight)
        c->left.RightOf(neighbour, 10);
    else
        c->left.SameAs(neighbour, neighbourEdge, 10);
    // A zero margin means centred on the neighbour, not level with its top; a control named
    // "check" sits one pixel higher.
    if (topMargin != 0)
        c->top.SameAs(neighbour, wxTop, topMargin);
    else
        c->centreY.SameAs(neighbour, wxCentreY, control->GetName() == "check" ? -1 : 0);
    c->width.PercentOf(dialog ? static_cast<wxWindow*>(dialog) : control->GetParent(), wxWidth, widthPercent);
    c->height.AsIs();
    control->SetConstraints(c);
}

void MyMenu::PlaceControlAbove(wxWindow* below, wxWindow* control) {
    auto* c = new wxLayoutConstraints;
    // Above counts its margin downwards, so -1 puts the control's bottom edge one pixel above the
    // other window; its own height then decides its top.
    c->bottom.Above(below, -1);
    c->centreX.SameAs(below, wxCentreX);
    c->width.AsIs();
    c->height.AsIs();
    control->SetConstraints(c);
}
