// The SETFRAME, SETMARGIN and SHIFT dialog.
#include <wx/combobox.h>
#include <wx/stattext.h>

#include "CallControls.h"
#include "ColorHelpers.h"
#include "FrameCommand.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "PageBuilders.h"
#include "PageTokens.h"
#include "text/ZORPPsprintf.h"

namespace {

// Integer and real system and SETVAR variables, database fields.
const int kNumberKinds = 1 | 2 | 16 | 32 | 256;

const char* const kMarginLabels[4] = {"Top Margin", "Bottom Margin", "Left Margin", "Right Margin"};
const char* const kShiftLabels[4] = {"X FrontSide Shift", "Y FrontSide Shift", "X BackSide Shift",
                                     "Y BackSide Shift"};
// One label more than there are operands, because the colour operand is shown as two rows, colour
// and pattern.
const char* const kFrameLabels[5] = {"Line Width", "Offset from Margins", "Line Color", "Line Pattern",
                                     "Corner Radius"};

// The box is read-only, so it must open on one of its entries: a current text not in the list
// selects the first one, and an empty list leaves the box blank.
wxComboBox* AddChoiceBox(MyDialog* d, int id, const wxArrayString& entries, const wxString& current) {
    int selection = entries.Index(current);
    if (selection == wxNOT_FOUND) selection = 0;
    auto* box = new wxComboBox(d, id, entries.empty() ? wxString() : entries[size_t(selection)], wxDefaultPosition,
                               wxDefaultSize, entries, wxCB_READONLY);
    if (!entries.empty()) box->SetSelection(selection);
    return box;
}

}  // namespace

// Action 301 inserts; other actions read the existing command first. The result is false when a
// number operand is refused or the dialog is not accepted.
bool ZORPSetFrameCmd(MyMenu& menu, int action, const wxString& keyword) {
    const bool edit = action != 301;
    const bool frame = keyword == "SETFRAME";
    FrameValues v = DefaultFrameValues(keyword);
    menu.m_trailingText.clear();
    if (edit) {
        if (!ReadFrameCommand(menu, keyword, v)) {
            menu.ShowParamsError(keyword);
            return false;
        }
        // When no operand stood before the keyword, replaceStart is still -1 and the replacement
        // begins at the keyword itself.
        menu.m_replaceStart = v.replaceStart >= 0 ? v.replaceStart : menu.m_keywordPos;
        menu.CollectRestOfLine();
    }
    wxString title;
    psprintf(title, edit ? wxGetTranslation("Edit %s Command") : wxGetTranslation("Insert %s Command"), keyword);
    const wxSize size = frame ? wxSize(6 * menu.m_extraWidth + 525, 2 * menu.m_extraHeight + 285)
                              : wxSize(3 * (125 + menu.m_extraWidth), 225 + 2 * menu.m_extraHeight);
    MyDialog* d = new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6399, title, wxDefaultPosition, size);
    const MyDialogPtr owner(d);
    // SETFRAME's OK checks the colour and pattern boxes.
    if (frame) d->SetId(6209);
    d->CentreOnParent(wxBOTH);
    wxWindow** slots = d->m_call.controls;
    // For SETFRAME, fields[2] stays null because two choice boxes take its place; the reading loop
    // after the dialog relies on that.
    MyTextCtrl* fields[4] = {};
    wxComboBox* colorBox = nullptr;
    wxComboBox* patternBox = nullptr;

    wxWindow* above = d;
    auto placeRow = [&](const char* label, wxWindow* control) {
        auto* text = new wxStaticText(d, 6399, wxGetTranslation(label));
        menu.PlaceControlBelow(d, above, above == d ? wxTop : wxBottom, text, control, 40, 10, 0, 0, 80);
        above = control;
    };
    const char* const* labels = frame ? kFrameLabels : keyword == "SHIFT" ? kShiftLabels : kMarginLabels;
    for (int i = 0; i < 4; ++i) {
        if (frame && i == 2) {
            wxArrayString colors;
            for (const wxString& name : NameListLines(menu.m_colorNames))
                if (!IsGradientColor(menu, name)) colors.Add(name);
            // The command's own colour is added when the list lacks it. Otherwise the box would
            // fall back to its first entry, and accepting the dialog would change the colour
            // unasked.
            if (colors.Index(v.color) == wxNOT_FOUND) colors.Add(v.color);
            colorBox = AddChoiceBox(d, 6042, colors, v.color);
            placeRow(labels[2], colorBox);
            patternBox = AddChoiceBox(d, 6052, NameListLines(menu.m_patternNames), v.pattern);
            placeRow(labels[3], patternBox);
            slots[FrameColorBox] = colorBox;
            slots[FramePatternBox] = patternBox;
            continue;
        }
        fields[i] = new MyTextCtrl(d, 6399, v.ops[i], wxDefaultPosition, wxDefaultSize, 0, kNumberKinds);
        // For SETFRAME, label 3 has gone to the pattern box, so the fourth operand takes label 4,
        // the corner radius.
        placeRow(labels[frame && i == 3 ? 4 : i], fields[i]);
        slots[FrameField + i] = fields[i];
    }
    // The controls have to be in their final places before GetRect, since the colour sample is
    // positioned from the colour box's right edge.
    d->Layout();
    if (frame) {
        const wxRect r = colorBox->GetRect();
        d->AddColorSample(6042, 6052, r.GetRight() + 20, r.GetTop() + menu.m_extraHeight / 5, 55, colorBox, nullptr, -1,
                          -1, 0, -1, -1, 0);
    }

    if (d->ShowModal() != 5100) return false;
    wxString written[4];
    for (int i = 0; i < 4; ++i)
        written[i] = fields[i] ? fields[i]->GetValue() : wxString();
    // The loop left this entry empty for SETFRAME, and the two boxes fill it: BLACK with FS1 gives
    // [BLACK FS1].
    if (frame) written[2] = FrameColorOperand(colorBox->GetValue(), patternBox->GetValue());
    // The opening values go along so that a field the user cleared falls back to what it showed at
    // first.
    SetPageCommandResult(menu, WriteFrameCommand(keyword, written, v), keyword);
    return true;
}
