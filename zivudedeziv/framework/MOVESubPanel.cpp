/*
 * A panel for choosing how a move is written: X alone, relative X, or X and Y, with an optional
 * dot leading key for the X forms. The constructor builds and places the rows, then runs the check
 * box handlers to set the starting state. Those handlers keep the three boxes exclusive, enable
 * the matching fields and update the dialog's keyword. GetMoveText then turns the ticked box and
 * the field values into command text. The boxes hold the mode, so the handlers and GetMoveText
 * must agree on what each one stands for.
 */
#include "MOVESubPanel.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/tokenzr.h>

#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "keys/ZORPKeyCollections.h"
#include "keys/ZORPResourceKeys.h"

wxBEGIN_EVENT_TABLE(MOVESubPanel, wxPanel)
    EVT_CHECKBOX(6001, MOVESubPanel::OnSpecifyX)
    EVT_CHECKBOX(6003, MOVESubPanel::OnSpecifyRelativeX)
    EVT_CHECKBOX(6002, MOVESubPanel::OnSpecifyXY)
wxEND_EVENT_TABLE()

namespace {

// Shown as a list entry and also compared in GetMoveText, so both uses must keep the same
// untranslated text.
const char* const kNoKey = "None";

// Null entries are skipped, which lets callers pass the dot leading controls even when the panel
// has none.
void EnableMoveWindows(std::initializer_list<wxWindow*> windows, bool enable) {
    for (wxWindow* w : windows)
        if (w) w->Enable(enable);
}

// A negative belowMargin centres the box on the field's row; otherwise its centre lies that far
// below the field. Despite its name, leftOf is a box whose left edge this one shares; when null,
// the box stands 15 to the right of the field.
void CheckBesides(wxCheckBox* box, wxWindow* field, wxCheckBox* leftOf, wxWindow* panel, int belowMargin) {
    auto* c = new wxLayoutConstraints;
    if (belowMargin >= 0)
        c->centreY.Below(field, belowMargin);
    else
        c->centreY.SameAs(field, wxCentreY);
    if (leftOf)
        c->left.SameAs(leftOf, wxLeft);
    else
        c->left.RightOf(field, 15);
    c->width.PercentOf(panel, wxWidth, 45);
    c->height.AsIs();
    box->SetConstraints(c);
}

}  // namespace

MOVESubPanel::MOVESubPanel(MyDialog* dialog, wxWindow* above, bool dotLeading, const wxString& dotLeadingKey,
                           int widthPercent, const wxString& x, const wxString& y, bool specifyX,
                           bool specifyRelativeX, bool specifyXY, int rowGap, int leftMargin, int controlOffset)
    : wxPanel(dialog, 6399, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      m_dialog(dialog),
      m_menu(dialog ? dialog->m_menu : nullptr),
      m_initialX(x),
      m_initialY(y),
      m_dotLeadingKey(dotLeadingKey.empty() ? wxString(kNoKey) : dotLeadingKey) {
    // Text fields find their dialog through this name.
    SetName("MoveSubPanel");
    // Set before the controls are created, because they inherit the panel's font and their heights
    // are measured further down.
    if (dialog) SetFont(dialog->GetFont());

    auto* c = new wxLayoutConstraints;
    if (above)
        c->top.Below(above);
    else
        c->top.SameAs(dialog, wxTop);
    c->left.SameAs(dialog, wxLeft, leftMargin);
    c->right.SameAs(dialog, wxRight);  // inside the dialog past its left margin
    c->height.Absolute(dotLeading ? 110 : 100);
    SetConstraints(c);

    // Placement is done by MyMenu's methods, so a dialog without a menu borrows this temporary one
    // for the length of the constructor.
    MyMenu scratch(wxString(), 0);
    MyMenu& layout = m_menu ? *m_menu : scratch;

    m_xLabel = new wxStaticText(this, 6399, wxGetTranslation("X Position"));
    m_xField = new MyTextCtrl(this, 6399, x, wxDefaultPosition, wxDefaultSize, wxTE_RICH2, 0x1133);
    layout.PlaceControlBelow(dialog, this, wxTop, m_xLabel, m_xField, widthPercent, rowGap, 0, controlOffset, 80);

    if (dotLeading) {
        m_dotLeadingLabel = new wxStaticText(this, 6399, wxGetTranslation("Dot Leading GEPkey"));
        m_dotLeadingCombo =
            new wxComboBox(this, 6399, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_READONLY);
        layout.PlaceControlBelow(dialog, m_xField, wxBottom, m_dotLeadingLabel, m_dotLeadingCombo, widthPercent,
                                 rowGap / 4, 0, controlOffset, 80);
        m_dotLeadingCombo->Append(kNoKey);
        if (m_menu) {
            GEPKeyCollection* keys = dialog->m_gepKeys;
            wxStringTokenizer names(m_menu->m_gepNames, "\n", wxTOKEN_STRTOK);
            while (names.HasMoreTokens()) {
                const wxString name = names.GetNextToken();
                GEPKey key;
                // Names are listed without the slash but looked up with it, and only keys with a
                // line width above zero are offered.
                if (keys && keys->GetGEPKey("/" + name, &key) && key.GetLineWidth().GetWidth() > 0)
                    m_dotLeadingCombo->Append(name);
            }
        }
        // A key that was passed in but filtered out above is still added, so that it can be
        // selected and is not lost. The search respects case, as key names do.
        if (m_dotLeadingCombo->FindString(m_dotLeadingKey, true) == wxNOT_FOUND)
            m_dotLeadingCombo->Append(m_dotLeadingKey);
        m_dotLeadingCombo->SetStringSelection(m_dotLeadingKey);
    }

    m_yLabel = new wxStaticText(this, 6399, wxGetTranslation("Y Position"));
    m_yField = new MyTextCtrl(this, 6399, y, wxDefaultPosition, wxDefaultSize, wxTE_RICH2, 0x1133);
    if (dotLeading)
        layout.PlaceControl(dialog, m_dotLeadingCombo, wxBottom, m_yLabel, m_yField, widthPercent, rowGap / 4, 0,
                            controlOffset);
    else
        layout.PlaceControl(dialog, m_xField, wxBottom, m_yLabel, m_yField, widthPercent, rowGap, 0, controlOffset);

    m_specifyX = new wxCheckBox(this, 6001, wxGetTranslation("Specify X Position"));
    m_specifyXY = new wxCheckBox(this, 6002, wxGetTranslation("Specify X and Y Position"));
    m_specifyRelativeX = new wxCheckBox(this, 6003, wxGetTranslation("Specify Relative X Position"));
    CheckBesides(m_specifyX, m_xField, nullptr, this, -1);
    CheckBesides(m_specifyXY, m_yField, m_specifyX, this, -1);
    if (dotLeading)
        CheckBesides(m_specifyRelativeX, m_dotLeadingCombo, m_specifyX, this, -1);
    else
        CheckBesides(m_specifyRelativeX, m_xField, m_specifyX, this, rowGap / 2);

    if (dotLeading) {
        auto* frame = new wxStaticBox(this, 6399, wxString());
        auto* f = new wxLayoutConstraints;
        f->left.LeftOf(m_xLabel, 4);
        // The frame's top edge stands above the X field's.
        f->top.Above(m_xField, layout.m_extraWidth ? 11 : 9);
        f->right.RightOf(m_dotLeadingCombo, 4);  // the combo widens for its entries
        f->bottom.Below(m_dotLeadingCombo, -4);  // 4 pixels below the combo
        frame->SetConstraints(f);
        // The frame is created after the controls it surrounds, so it is sent behind them.
        frame->Lower();
    }

    // The panel is as tall as its rows at the toolkit's control heights (the
    // fixed height above is too short for them), and a margin below.
    int rows = rowGap + m_xField->GetBestSize().y + m_yField->GetBestSize().y + 8;
    // With a rowGap of 20 and controls 28 high, the plain panel needs 20 + 28 + 28 + 8 + 20 = 104,
    // which replaces 100. With dot leading it needs 84 + 10 + 28 = 122, which replaces 110.
    rows += dotLeading ? rowGap / 2 + m_dotLeadingCombo->GetBestSize().y : rowGap;
    if (rows > c->height.GetValue()) c->height.Absolute(rows);

    // Everything starts disabled, and the handler of the ticked box enables what it needs.
    // SetValue sends no event, so the handlers are called directly. At most one flag should be
    // true: each handler clears the other boxes, and a second handler would find its own box
    // unticked and disable the fields again.
    EnableMoveWindows({m_xField, m_yField, m_dotLeadingCombo}, false);
    m_specifyX->SetValue(specifyX);
    m_specifyRelativeX->SetValue(specifyRelativeX);
    m_specifyXY->SetValue(specifyXY);
    wxCommandEvent none;
    if (specifyX) OnSpecifyX(none);
    if (specifyRelativeX) OnSpecifyRelativeX(none);
    if (specifyXY) OnSpecifyXY(none);
}

// A dialog whose keyword has no "MOVE" in it keeps that keyword. The names set here all contain
// it, so later switches still take effect.
void MOVESubPanel::SetMoveKeyword(const char* keyword) {
    if (m_dialog && m_dialog->m_keyword.Contains("MOVE")) m_dialog->m_keyword = keyword;
}

void MOVESubPanel::EnableX(bool enable) {
    EnableMoveWindows({m_xField, m_xLabel, m_dotLeadingCombo, m_dotLeadingLabel}, enable);
}

// Unticking only disables the X controls and leaves the keyword as it was; with no box ticked,
// GetMoveText returns an empty text.
void MOVESubPanel::OnSpecifyX(wxCommandEvent&) {
    if (!m_specifyX->GetValue()) {
        EnableX(false);
        return;
    }
    SetMoveKeyword("MOVEH");
    // Clearing a box in code sends no event, so the handlers do not set each other off.
    m_specifyXY->SetValue(false);
    m_specifyRelativeX->SetValue(false);
    EnableX(true);
    EnableMoveWindows({m_yField, m_yLabel}, false);
}

void MOVESubPanel::OnSpecifyRelativeX(wxCommandEvent&) {
    if (!m_specifyRelativeX->GetValue()) {
        EnableX(false);
        return;
    }
    SetMoveKeyword("MOVEHR");
    m_specifyXY->SetValue(false);
    m_specifyX->SetValue(false);
    EnableX(true);
    EnableMoveWindows({m_yField, m_yLabel}, false);
}

void MOVESubPanel::OnSpecifyXY(wxCommandEvent&) {
    const bool on = m_specifyXY->GetValue();
    if (on) {
        SetMoveKeyword("MOVETO");
        m_specifyX->SetValue(false);
        m_specifyRelativeX->SetValue(false);
        // The MOVETO form has no place for a dot leading key, so its controls are switched off
        // here.
        EnableMoveWindows({m_dotLeadingCombo, m_dotLeadingLabel}, false);
    }
    EnableMoveWindows({m_xField, m_xLabel, m_yField, m_yLabel}, on);
}

// A field left empty falls back to the value the panel was opened with. With x 10, y 20 and key K,
// the results are "10 20 MOVETO ", "[10 K] MOVEH " or "[10 K] MOVEHR "; with "None" the brackets
// and the key drop out.
wxString MOVESubPanel::GetMoveText() {
    wxString x = m_xField->GetValue();
    wxString y = m_yField->GetValue();
    if (m_dotLeadingCombo) m_dotLeadingKey = m_dotLeadingCombo->GetValue();
    if (x.empty()) x = m_initialX;
    if (y.empty()) y = m_initialY;
    // Without the combo, the key given to the constructor still applies.
    const bool key = m_dotLeadingKey != kNoKey;
    if (m_specifyXY->GetValue()) return x + " " + y + " MOVETO ";
    if (m_specifyX->GetValue()) return key ? "[" + x + " " + m_dotLeadingKey + "] MOVEH " : x + " MOVEH ";
    if (m_specifyRelativeX->GetValue()) return key ? "[" + x + " " + m_dotLeadingKey + "] MOVEHR " : x + " MOVEHR ";
    return wxString();
}

// Draws a box around the panel as a sibling in the parent window, which owns it, so the caller
// must not delete the result. The constraints take effect at the parent's next layout.
wxStaticBox* MOVESubPanel::AddDialogFrame() {
    const int margin = 5;  // between the frame and the panel, above and below
    // Replaces the constructor's flush right edge, leaving room for the frame inside the dialog.
    GetConstraints()->right.SameAs(GetParent(), wxRight, 10);
    auto* frame = new wxStaticBox(GetParent(), wxID_ANY, wxString());
    auto* f = new wxLayoutConstraints;
    f->left.SameAs(this, wxLeft);
    f->right.SameAs(this, wxRight);
    // For a panel from 40 to 140 the frame runs from 35 to 145.
    f->top.SameAs(this, wxTop, -margin);
    f->bottom.SameAs(this, wxBottom, -margin);  // a bottom edge's margin counts upwards
    frame->SetConstraints(f);
    frame->Lower();
    return frame;
}
