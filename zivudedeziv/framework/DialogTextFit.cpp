// The command dialogs grow for their lists' and fields' text before they show.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/layout.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

#include "MyDialog.h"

namespace {

// How much wider the control must be to show its whole text (0 when it fits).
// The shown text is measured, not a field's code-page value, which needs the
// dialog's request.
int TextFitShortfall(wxWindow* w) {
    int needed = 0;
    if (auto* combo = dynamic_cast<wxComboBox*>(w)) {
        int widest = combo->GetTextExtent(combo->wxComboBox::GetValue()).x;
        for (unsigned i = 0; i < combo->GetCount(); ++i)
            widest = std::max(widest, combo->GetTextExtent(combo->GetString(i)).x);
        needed = combo->GetSizeFromTextSize(widest).x;
    } else if (dynamic_cast<wxCheckBox*>(w)) {
        // A check box narrower than its label is drawn at a negative size.
        needed = w->GetBestSize().x;
    } else if (auto* choice = dynamic_cast<wxChoice*>(w)) {
        needed = choice->GetBestSize().x;
    } else if (auto* text = dynamic_cast<wxTextCtrl*>(w)) {
        if (!text->IsMultiLine()) needed = text->GetSizeFromTextSize(text->GetTextExtent(text->wxTextCtrl::GetValue()).x).x;
    }
    return std::max(0, needed - w->GetSize().x);
}

struct TextFitShort {
    wxWindow* window;
    int shortfall;
    int width;
};

void CollectTextFitShort(wxWindow* window, std::vector<TextFitShort>* found) {
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel()) continue;
        if (const int shortfall = TextFitShortfall(child)) found->push_back({child, shortfall, child->GetSize().x});
        CollectTextFitShort(child, found);
    }
}

// A control placed at a fixed spot widens to the right when that room is
// free: inside its parent and clear of its siblings.
void WidenIntoFreeRoom(wxWindow* window, int width) {
    wxRect wanted = window->GetRect();
    wanted.width = width;
    if (wanted.GetRight() >= window->GetParent()->GetClientSize().x) return;
    for (wxWindow* sibling : window->GetParent()->GetChildren()) {
        if (sibling == window || !sibling->IsShown() || sibling->IsTopLevel()) continue;
        const wxRect other = sibling->GetRect();
        if (other.Intersects(wanted) && !other.Intersects(window->GetRect())) return;
    }
    window->SetSize(wanted.width, -1);
}

// How far the dialog's own controls, and those of the plain panels on it,
// reach past their parent's right edge (0 when all fit).
int TextFitOvershoot(wxWindow* window, bool panels = true) {
    int overshoot = 0;
    const int right = window->GetClientSize().x;
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel()) continue;
        overshoot = std::max(overshoot, child->GetRect().GetRight() + 1 - right);
        if (panels && dynamic_cast<wxPanel*>(child) && !dynamic_cast<wxScrollHelper*>(child))
            overshoot = std::max(overshoot, TextFitOvershoot(child, false));
    }
    return overshoot;
}

// Notes given a fixed width narrower than their text wrap onto more lines
// (the rows below them move down afterwards).
void WrapNarrowNotes(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel()) continue;
        auto* note = dynamic_cast<wxStaticText*>(child);
        const wxSize size = child->GetSize();
        // A label of one line given the height of two wraps by itself.
        const bool ownLines = note && note->GetLabel().Contains("\n");
        if (note && size.x > 0 && size.x < note->GetBestSize().x &&
            (ownLines || size.y < 2 * note->GetCharHeight())) {
            note->Wrap(size.x);
            const int height = std::max(size.y, note->GetBestSize().y);
            wxLayoutConstraints* c = note->GetConstraints();
            if (c && c->height.GetRelationship() == wxAbsolute) c->height.SetValue(height);
            if (c && c->width.GetRelationship() == wxAsIs) c->width.Absolute(size.x);
            note->SetSize(-1, -1, size.x, height, wxSIZE_USE_EXISTING);
        }
        WrapNarrowNotes(child);
    }
}

int TextFitRoom(wxWindow* window, bool height) {
    const int display = wxDisplay::GetFromWindow(window);
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    return (height ? area.height : area.width) * 9 / 10;
}

// The dialog grows until each control in `found` shows its whole text.
void GrowDialogForText(wxWindow* dialog, const std::vector<TextFitShort>& found) {
    // A trial growth shows which controls widen with the dialog, and by how
    // much; controls of fixed width are left as they are.
    const wxSize before = dialog->GetSize();
    const int trial = 100;
    dialog->SetSize(before.x + trial, before.y);
    dialog->Layout();
    int growth = 0;
    for (const TextFitShort& s : found) {
        const int gained = s.window->GetSize().x - s.width;
        if (gained > 0) {
            growth = std::max(growth, (s.shortfall * trial + gained - 1) / gained);
        } else if (wxLayoutConstraints* c = s.window->GetConstraints()) {
            // A control of fixed width takes the width of its text.
            if (c->width.GetRelationship() == wxAbsolute) c->width.Absolute(s.width + s.shortfall);
            if (c->width.GetRelationship() == wxAsIs) s.window->SetSize(s.width + s.shortfall, -1);
        } else if (s.window->GetContainingSizer()) {
            s.window->SetMinSize(wxSize(s.width + s.shortfall, -1));
        } else {
            WidenIntoFreeRoom(s.window, s.width + s.shortfall);
        }
    }
    dialog->SetSize(std::max(before.x, std::min(before.x + growth, TextFitRoom(dialog, false))), before.y);
    dialog->Layout();
}

}  // namespace

int MyDialog::ShowModal() {
    WidenForText();
    // Once shown, the controls measure their text in their final fonts. A
    // dialog that has closed meanwhile is left alone: the request its fields
    // read may be gone.
    CallAfter([this] {
        if (IsShown()) WidenForText();
    });
    return wxDialog::ShowModal();
}

void MyDialog::WidenForText() {
    Layout();
    WrapNarrowNotes(this);
    SeparateOverlappingRows();
    std::vector<TextFitShort> found;
    CollectTextFitShort(this, &found);
    if (!found.empty()) GrowDialogForText(this, found);
    GrowToEncloseControls();
    LowerButtonsBelowControls();
}

void MyDialog::GrowToEncloseControls() {
    // Controls at a fixed left edge and a share of the width (or widened for
    // their text) can reach past the right edge: the dialog grows until they
    // fit. A control that grows with the dialog gains on the edge more slowly,
    // hence a few rounds.
    for (int round = 0, overshoot = TextFitOvershoot(this); overshoot > 0 && round < 6; ++round) {
        const int width = std::min(GetSize().x + 2 * overshoot, TextFitRoom(this, false));
        if (width <= GetSize().x) break;
        const wxSize before = GetSize();
        SetSize(width, before.y);
        Layout();
        const int left = TextFitOvershoot(this);
        if (left >= overshoot) {  // a control fixed past the edge: growing is no use
            SetSize(before);
            Layout();
            break;
        }
        overshoot = left;
    }
}

namespace {

// How far the controls above the OK button reach into the row of buttons
// (with a margin); 0 or less when they keep clear of it.
int ButtonsOverlapOf(MyDialog* dialog) {
    const int buttonsTop = dialog->m_okButton->GetPosition().y;
    int lowest = 0;
    for (wxWindow* child : dialog->GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel() || child == dialog->m_okButton ||
            child == dialog->m_helpButton || child == dialog->m_cancelButton)
            continue;
        const wxRect r = child->GetRect();
        if (r.y < buttonsTop) lowest = std::max(lowest, r.GetBottom() + 1);
    }
    return lowest + 8 - buttonsTop;
}

}  // namespace

void MyDialog::LowerButtonsBelowControls() {
    if (!m_okButton) return;
    // The buttons keep to the dialog's bottom edge and the controls to its
    // top: at the toolkit's control heights the rows can reach the buttons.
    // Controls as tall as a share of the dialog grow with it, so the growth
    // that clears the buttons is found in a few rounds from the rate at which
    // the overlap shrinks.
    int overlap = ButtonsOverlapOf(this);
    int step = overlap;
    for (int round = 0; overlap > 0 && round < 8; ++round) {
        const wxSize before = GetSize();
        const int height = std::min(before.y + step, std::max(TextFitRoom(this, true), before.y));
        if (height <= before.y) break;
        SetSize(before.x, height);
        Layout();
        const int left = ButtonsOverlapOf(this);
        if (left >= overlap) {  // a control anchored to the bottom: growing is no use
            SetSize(before);
            Layout();
            break;
        }
        step = (left * (height - before.y) + (overlap - left) - 1) / (overlap - left);
        overlap = left;
    }
}
