// The show-string dialog: one dialog for SH/SHL/SHR/SHC/SHJ, SHX, SHMF, SHP
// and SHT, its rows in a scrolled area above the position panel.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/intl.h>
#include <wx/radiobox.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/tokenzr.h>

#include "ColorHelpers.h"
#include "DrawingBuilders.h"
#include "DrawingColorControls.h"
#include "DrawingShowString.h"
#include "MOVESubPanel.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"

namespace {

// Slots of the dialog's controls (labels in the same index of the labels).
enum { String, Rotation, Column, BoxWidth, BoxHeight, Spacing, Wrapping, Latin, Vertical, ShpFrame };

// Setter and dialog share this one function object through the reference. While it is empty, the
// dialog asks the real display.
std::function<int()>& DisplayHeight() {
    static std::function<int()> height;
    return height;
}

// The position in this table is the wrapping index that ComposeAlignmentCode turns into a digit.
// Reordering or inserting an entry changes the codes written, and the same holds for the Latin and
// vertical tables below.
const char* const kWrapping[] = {"Original Rules (default)",
                                 "Wrap Down (Asian rules)",
                                 "Wrap Up (Asian rules)",
                                 "Wrap Up and Hanging Punctuation (Asian rules)",
                                 "Hanging Punctuation (Asian rules)",
                                 "Apply transform on each line (Arabic rules)",
                                 "Apply transform on each line and use different font for non-Arabic characters "
                                 "(Arabic rules)",
                                 "Apply transform on each line and replace European digits with Hindi digits (Arabic "
                                 "rules)"};
const char* const kLatin[] = {"Disable Latin Text Processing (default)",
                              "Set Horizontal-in-Vertical",
                              "Set Rotated 90 Degrees Clockwise",
                              "Set Conversion",
                              "Set Conversion and Horizontal-in-Vertical",
                              "Set Conversion and Rotated 90 Degrees Clockwise"};
const char* const kVertical[] = {"Top (default)", "Bottom", "Vertical Center"};

// Translation happens when a dialog is built, so the tables can hold plain literals and still
// follow the language in use at that moment.
wxArrayString Translated(const char* const* texts, size_t n) {
    wxArrayString a;
    for (size_t i = 0; i < n; ++i) a.Add(wxGetTranslation(texts[i]));
    return a;
}

// Gives null when the id is missing or belongs to another kind of control, so callers have to test
// the result.
wxRadioBox* Radio(MyDialog& d, int id) { return dynamic_cast<wxRadioBox*>(d.FindWindow(id)); }

}  // namespace

void SetShowStringDisplayHeight(std::function<int()> height) { DisplayHeight() = std::move(height); }

// Checks the string for every command type and the colour rows for SHX alone. The first failure
// shows its message and returns false, and a bad string also gets the focus back.
bool MyDialog::ValidateShowString() {
    auto* field = static_cast<MyTextCtrl*>(m_drawing.controls[String]);
    const wxString caption = _("Error: SH Command");
    wxString label = _("String to Show");
    wxString value = field->GetValue();
    wxString message = CheckBalancedBrackets(value, label);
    // Runs only when the brackets balance, so the first message isn't overwritten by a second one.
    if (message.empty()) CheckStringValue(value, label, message);
    if (!message.empty()) {
        m_menu->ShowMessage(message, caption, wxOK | wxICON_EXCLAMATION);
        field->SetFocus();
        return false;
    }
    // Only SHX writes a colour.
    wxRadioBox* type = Radio(*this, 6110);
    if (!type || type->GetSelection() != 1) return true;
    const ColorControls c = FindColorControls(*this);
    // Selection 0 is the GEPkey entry, the first one added to the Color Type list. A chosen key is
    // enough, and the colour and pattern rows are then not looked at.
    if (c.type->GetSelection() == 0) {
        if (!c.gep->GetValue().empty()) return true;
        m_menu->ShowMessage(_("A GEPkey must be selected."), caption, wxOK | wxICON_EXCLAMATION);
        return false;
    }
    // Either a colour or a pattern will do; just the pair of "none" entries is refused. A gradient
    // colour passes as long as no pattern goes with it.
    const bool noColour = c.color->GetValue() == NoColorName(), noPattern = c.pattern->GetValue() == NoPatternName();
    if (noColour && noPattern) {
        m_menu->ShowMessage(_("Must specify a Color or Pattern."), caption, wxOK | wxICON_EXCLAMATION);
        return false;
    }
    if (!noPattern && IsGradientColor(*m_menu, c.color->GetValue())) {
        m_menu->ShowMessage(_("A pattern cannot be specified for a gradient color."), caption,
                            wxOK | wxICON_EXCLAMATION);
        return false;
    }
    return true;
}

// Builds the dialog from the command at the cursor, or from defaults when action is 301, and
// writes the command back if it closes with 5100. An edit that can't be read returns false before
// a window is created.
bool ZORPShowStringCmd(MyMenu& menu, int action, const wxString& keyword) {
    const bool edit = action != 301;
    const int A = menu.m_extraWidth, B = menu.m_extraHeight;
    ShowStringSettings s;
    s.x = wxString::Format("%d", menu.m_pickX);
    s.y = wxString::Format("%d", menu.m_pickY);
    // Has to come before the read, which splits the alignment code according to s.type.
    ClassifyShowStringKeyword(keyword, s);
    if (edit) {
        if (!ReadShowStringCommand(menu, keyword, s)) return false;
    } else {
        s.string = "(" + _("Hello") + ")";
    }
    // Kept as it was before the dialog. The writer compares against it to decide whether a code
    // variable can stay, and the string operand is rebuilt with its original text at hand.
    const ShowStringSettings read = s;

    const wxString title = edit ? _("Edit a Show String Command") : _("Insert a Show String Command");
    MyDialog* d = new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6080, title);
    const MyDialogPtr owner(d);
    DrawingDialogSlots& slots = d->m_drawing;
    wxWindow* measure = menu.m_parent ? menu.m_parent : static_cast<wxWindow*>(d);
    wxString types[] = {_("Regular Command"), _("Use GEPkey/Rotation"), _("Use Font/Color Switching"),
                        _("Use Word Wrap/Multi Strings"), _("Truncate Strings to Column Width")};
    int W = 4 * A + 670;
    int widest = 0;
    for (const wxString& t : types) widest = std::max(widest, measure->GetTextExtent(t).x);
    // Widens the dialog until two columns of command types fit. With A at 0, W starts at 670 and
    // allows labels up to 295; a label of 320 raises W to 720, whose half less 40 is again 320.
    if (widest > W / 2 - 40) W = 2 * widest + 80 - 4 * A;
    const double f = A != 0 ? 1.3 : 1.0;
    // X is the left edge shared by the fields and combo boxes. It follows the longest caption in
    // the current font and language, so that translated labels don't run under the controls.
    const int X = std::max(2 * A + 175, int(measure->GetTextExtent(_("Word Wrapping and Alignment")).x * f) + 15);
    const wxArrayString wrapping = Translated(kWrapping, WXSIZEOF(kWrapping));
    // The combo boxes are later made W - 23 - X wide, so this leaves 77 pixels beyond the longest
    // entry for the border and the drop-down arrow.
    for (const wxString& w : wrapping) W = std::max(W, measure->GetTextExtent(w).x + X + 100);

    auto* area = new ScrolledColorSampleWindow(d, d, 6399, wxDefaultPosition, wxSize(W, 5 * B + 550));
    area->SetFont(d->GetFont());
    auto* type = new wxRadioBox(area, 6110, _("Command Type"), wxPoint(10, 5), wxSize(W - 22, -1), 5, types, 3,
                                wxRA_SPECIFY_ROWS);
    const int stringWidth = W - W / 3;
    new wxStaticText(area, 6399, _("String to Show"), wxPoint(20, B + 89));
    auto* string = new MyTextCtrl(area, 6399, s.string, wxPoint(10, B + 105), wxSize(stringWidth, 60),
                                  wxTE_MULTILINE | wxTE_RICH2, s.type >= 2 ? 0x1f7f : 0x117f);
    slots.controls[String] = string;
    wxString positions[] = {_("Main"), _("Secondary")};
    auto* position = new wxRadioBox(area, 6116, _("Print Position"), wxPoint(stringWidth + 20, B + 100),
                                    wxSize(W - 32 - stringWidth, -1), 2, positions, 2, wxRA_SPECIFY_ROWS);
    // The radio box picks its own height, so the string field can be matched to it only once both
    // exist.
    string->SetSize(-1, position->GetSize().y);

    // y is the top of the next row. The lambdas below capture it by reference and move it on by 25
    // per row, so the order of the calls is the order on screen. firstRow remembers where the rows
    // began for the frame drawn around them.
    int y = 2 * B + 183;
    const int firstRow = y;
    // Leaves y alone, because the control that belongs to the label goes on the same row.
    auto label = [&](int slot, const char* text) {
        slots.labels[slot] = new wxStaticText(area, 6399, wxGetTranslation(text), wxPoint(15, y + 3));
    };
    auto field = [&](int slot, const char* text, const wxString& value, int kinds) {
        label(slot, text);
        slots.controls[slot] =
            new MyTextCtrl(area, 6399, value, wxPoint(X, y), wxSize(A + 100, -1), wxTE_RICH2, kinds);
        y += 25;
    };
    field(Rotation, "Rotation (degrees)", s.rotation, 0x10);
    // The colour rows, at fixed places; their labels sit beside them.
    ColorControls colours;
    {
        wxArrayString kinds;
        // This order matters: ValidateShowString takes selection 0 as GEPkey.
        kinds.Add(_("GEPkey"));
        kinds.Add(_("Color/Pattern"));
        // Each entry points at a member of colours, so the loop creates the four combo boxes and
        // stores them in one pass.
        struct Row {
            const char* label;
            wxComboBox** combo;
            int id;
            wxArrayString entries;
        } rows[] = {{"Color Type", &colours.type, 6070, kinds},
                    {"GEPkey", &colours.gep, 6068, wxStringTokenize(menu.m_gepNames, "\n", wxTOKEN_STRTOK)},
                    {"Color", &colours.color, 6042, wxStringTokenize(menu.m_colorNames, "\n", wxTOKEN_STRTOK)},
                    {"Pattern", &colours.pattern, 6052, wxStringTokenize(menu.m_patternNames, "\n", wxTOKEN_STRTOK)}};
        for (Row& row : rows) {
            auto* l = new wxStaticText(area, 6399, wxGetTranslation(row.label), wxPoint(15, y + 3));
            *row.combo = new wxComboBox(area, row.id, wxString(), wxPoint(X, y), wxSize(A + 100, -1), row.entries,
                                        wxCB_READONLY);
            // The label is found through its constraint, as the colour helpers expect.
            auto* c = new wxLayoutConstraints;
            c->left.Absolute(15);
            c->centreY.SameAs(*row.combo, wxCentreY);
            c->width.AsIs();
            c->height.AsIs();
            l->SetConstraints(c);
            y += 25;
        }
        // Skip passes the event on, so other handlers for the same combo box still get it.
        d->Bind(wxEVT_COMBOBOX, [d](wxCommandEvent& e) {
            OnColorTypeSelect(*d);
            e.Skip();
        }, 6070);
    }
    field(Column, "Column Width", s.columnWidth, 0x133);
    // field() has already moved y to the next row, so y - 25 puts the check box beside the column
    // width it belongs to. The text-in-box check box does the same next to Box Width.
    auto* columnBox = new wxCheckBox(area, 6020, _("Specify Column Width"), wxPoint(4 * A + 295, y - 25 + B / 10 + 4));
    field(BoxWidth, "Box Width", s.boxWidth, 0x133);
    auto* boxBox = new wxCheckBox(area, 6019, _("Use Text-in-Box Option"), wxPoint(4 * A + 295, y - 25 + B / 10 + 4));
    field(BoxHeight, "Box Height", s.boxHeight, 0x133);
    field(Spacing, "Line Spacing", s.lineSpacing, 0x133);
    // Starts on the first entry, so a command type that sets no selection later still gives index
    // 0 when the dialog is read.
    auto choice = [&](int slot, const char* text, const wxArrayString& entries) {
        label(slot, text);
        auto* combo = new wxComboBox(area, 6399, entries[0], wxPoint(X, y), wxSize(W - 23 - X, -1), entries,
                                     wxCB_READONLY);
        slots.controls[slot] = combo;
        y += 25;
        return combo;
    };
    wxComboBox* wrap = choice(Wrapping, "Word Wrapping and Alignment", wrapping);
    wxComboBox* latin = choice(Latin, "Vertically Set Latin Text", Translated(kLatin, WXSIZEOF(kLatin)));
    wxComboBox* vertical = choice(Vertical, "SHP Vertical Alignment", Translated(kVertical, WXSIZEOF(kVertical)));
    // Drawn after the rows because its height depends on the final y. The sum puts its lower edge
    // at y + 5, just above the radio boxes that start at y + 10.
    new wxStaticBox(area, 6399, wxString(), wxPoint(10, firstRow - 15), wxSize(W - 22, y - 25 - firstRow + 45));

    wxString aligns[] = {_("Left or Top"),      _("Right or Bottom"),  _("Center"),           _("Justified"),
                         _("XYcenter (ucase)"), _("XYcenter (lcase)"), _("Justify All Lines")};
    const int alignWidth = int(0.45 * (W - 23));
    auto* align = new wxRadioBox(area, 6117, _("Text Alignment"), wxPoint(10, y + 10), wxSize(alignWidth, -1), 7,
                                 aligns, 1, wxRA_SPECIFY_COLS);
    wxString fits[] = {_("None"), _("Fit-in-Width"), _("Stretch-in-Width"), _("Wrap and Fit-in-Width"),
                       _("Wrap and Stretch-in-Width")};
    auto* options = new wxRadioBox(area, 6118, _("SHMF/SHP Alignment Options"), wxPoint(alignWidth + 20, y + 10),
                                   wxSize(W - 32 - alignWidth, -1), 5, fits, 3, wxRA_SPECIFY_ROWS);
    // Read back from the control, since its height was left to wxWidgets and the SHP frame has to
    // begin right below it.
    const wxRect o = options->GetRect();
    const int frameTop = o.GetBottom() + 5;
    auto* shpFrame = new wxStaticBox(area, 6399, _("SHP Alignment Options"), wxPoint(o.x, frameTop),
                                     wxSize(o.width, std::max(90, align->GetSize().y - o.height - 5)));
    slots.controls[ShpFrame] = shpFrame;
    auto* strip = new wxCheckBox(area, 6119, _("Strip Blanks"), wxPoint(o.x + 10, frameTop + 20));
    auto* newline = new wxCheckBox(area, 6120, _("Treat Newline characters as Spaces"),
                                   wxPoint(o.x + 10, strip->GetRect().GetBottom() + 5));
    auto* hyphen = new wxCheckBox(area, 6121, _("Allow wrapping on Hyphen character"),
                                  wxPoint(o.x + 10, newline->GetRect().GetBottom() + 5));
    // The left and right columns end on one line, whichever of them is taller. Both boxes are then
    // stretched down to it, with -1 keeping their widths.
    const int bottom = std::max(align->GetRect().GetBottom(), hyphen->GetRect().GetBottom() + 10);
    align->SetSize(-1, bottom - align->GetRect().y);
    shpFrame->SetSize(-1, bottom - frameTop);

    // Initial selections.
    FillColorControls(menu, *d, colours, s.type == 1 ? s.colour : wxString("S1"));
    // The vertical choice and the fit digit are taken from s only for the types whose code carries
    // them; for the others, the struct's 0 is not copied into the controls.
    if (s.type == 3) {
        vertical->SetSelection(s.vertical);
        options->SetSelection(s.fit);
    }
    columnBox->SetValue(s.columnWidthGiven);
    boxBox->SetValue(s.textInBoxGiven);
    type->SetSelection(s.type);
    position->SetSelection(s.position);
    align->SetSelection(std::min(s.alignment, 6));
    if (s.type == 2) options->SetSelection(s.fit);
    if (s.type == 3 || s.type == 4) wrap->SetSelection(s.wrapping);
    latin->SetSelection(s.latin);
    strip->SetValue(s.stripBlanks);
    newline->SetValue(s.lineEndsAsBlanks);
    hyphen->SetValue(s.wrapAtHyphen);

    // The scroll range counts steps of 20 pixels and rounds so that the last row can be reached: a
    // bottom of 900 gives 46 steps, or 920 pixels.
    area->SetScrollbars(0, 20, 0, (bottom + 20) / 20);
    area->SetSize(W, bottom + 10);
    d->m_positionPanel =
        new MOVESubPanel(d, area, true, s.gep, 20, s.x, s.y, s.move == ShowStringSettings::MoveH,
                         s.move == ShowStringSettings::MoveHR, s.move == ShowStringSettings::MoveTo, 23, 10, 0);
    auto* areaC = new wxLayoutConstraints;
    areaC->left.Absolute(0);
    areaC->top.Absolute(0);
    areaC->width.Absolute(W);
    areaC->height.Absolute(bottom + 10);
    // The window takes ownership of the constraints. The pointer stays in use because the fitting
    // below may still change the height and width.
    area->SetConstraints(areaC);

    // Fit to the display: the area scrolls when the dialog would not fit.
    const int panelHeight = 110;
    int T = area->GetSize().y + panelHeight + d->m_okButton->GetSize().y + 48;
    const int display = DisplayHeight() ? DisplayHeight()() : wxDisplay(0u).GetClientArea().height;
    int width = W;
    // Keeps 100 pixels of the display free. With a display of 900 and T at 1000, the excess is
    // 200: T becomes 800 and the area gives up 200 pixels, though it keeps at least 50. The
    // vertical scroll bar then needs room of its own, so the width grows by its size.
    if (display - T < 100) {
        const int excess = T - (display - 100);
        T = display - 100;
        areaC->height.Absolute(std::max(50, area->GetSize().y - excess));
        width += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
    }
    // Large fonts can make the rows wider than the display: the area then
    // scrolls sideways too.
    const int displayWidth = wxDisplay(0u).GetClientArea().width;
    if (width > displayWidth - 40) {
        width = displayWidth - 40;
        areaC->width.Absolute(width);
        // Replaces the earlier vertical-only setting. The step count is rounded up, so a W of 670
        // gives 34 steps, or 680 pixels, and the right edge stays reachable.
        area->SetScrollbars(20, 20, (W + 19) / 20, (bottom + 20) / 20);
    }
    d->SetSize(width, T);
    d->Centre(wxBOTH);
    // The new area height and width are only constraints until this call applies them.
    d->Layout();
    AddColorControlSamples(*d, colours);

    // The dialog's own handlers (command type, position, alignment and the
    // two width check boxes) find the rows here.
    ShowStringRows& rows = d->m_rows.showString;
    // These pointers have to be in place before OnAlignmentSelect is called below, since the
    // handler finds its rows through them.
    rows.rotationField = slots.controls[Rotation];
    rows.rotationLabel = slots.labels[Rotation];
    rows.colorTypeLabel = FindControlLabel(colours.type);
    rows.gepLabel = FindControlLabel(colours.gep);
    rows.colorLabel = FindControlLabel(colours.color);
    rows.patternLabel = FindControlLabel(colours.pattern);
    rows.columnWidthField = slots.controls[Column];
    rows.columnWidthLabel = slots.labels[Column];
    // Box width, height and spacing are stored in this order, and each field shares its index with
    // its label.
    const int boxSlots[3] = {BoxWidth, BoxHeight, Spacing};
    for (int i = 0; i < 3; ++i) {
        rows.boxFields[i] = slots.controls[boxSlots[i]];
        rows.boxLabels[i] = slots.labels[boxSlots[i]];
    }
    rows.wordWrapCombo = wrap;
    rows.wordWrapLabel = slots.labels[Wrapping];
    rows.latinCombo = latin;
    rows.latinLabel = slots.labels[Latin];
    rows.verticalCombo = vertical;
    rows.verticalLabel = slots.labels[Vertical];
    rows.alignmentStaticBox = shpFrame;
    // Setting a selection from code sends no event, so the handler is called once by hand to bring
    // the rows in line with the type that was read.
    wxCommandEvent initial(wxEVT_RADIOBOX, 6110);
    d->OnAlignmentSelect(initial);

    const bool ok = d->ShowModal() == 5100;
    if (ok) {
        // Starting from s carries over what has no control here to read back, such as the saved
        // command start and the text between the move and the command.
        ShowStringSettings out = s;
        out.type = type->GetSelection();
        out.position = position->GetSelection();
        // A choice the command type cannot write is written as the first.
        out.alignment = align->IsItemEnabled(unsigned(align->GetSelection())) ? align->GetSelection() : 0;
        out.fit = options->IsItemEnabled(unsigned(options->GetSelection())) ? options->GetSelection() : 0;
        out.wrapping = wrap->GetSelection();
        out.latin = latin->GetSelection();
        out.vertical = vertical->GetSelection();
        out.stripBlanks = strip->GetValue();
        out.lineEndsAsBlanks = newline->GetValue();
        out.wrapAtHyphen = hyphen->GetValue();
        out.rotation = static_cast<MyTextCtrl*>(slots.controls[Rotation])->GetValue();
        out.columnWidth = static_cast<MyTextCtrl*>(slots.controls[Column])->GetValue();
        // A check box can stay ticked while its command type has it disabled, so it counts only
        // when it is enabled as well.
        out.columnWidthGiven = columnBox->IsEnabled() && columnBox->GetValue();
        out.boxWidth = static_cast<MyTextCtrl*>(slots.controls[BoxWidth])->GetValue();
        out.boxHeight = static_cast<MyTextCtrl*>(slots.controls[BoxHeight])->GetValue();
        out.lineSpacing = static_cast<MyTextCtrl*>(slots.controls[Spacing])->GetValue();
        out.textInBoxGiven = boxBox->IsEnabled() && boxBox->GetValue();
        out.colour = ColorOperandFromControls(colours);
        // Taken from the live controls, so a group that is greyed out for the chosen type adds
        // nothing to the code.
        ShowStringEnabled enabled;
        enabled.fit = options->IsEnabled();
        enabled.shpOptions = shpFrame->IsEnabled();
        enabled.wrapping = wrap->IsEnabled();
        enabled.latin = latin->IsEnabled();
        enabled.textInBox = boxBox->IsEnabled();
        wxString text = string->GetValue();
        // The writer puts its own space after the operand, so blanks typed around the string are
        // dropped first.
        text.Trim(true).Trim(false);
        // The move text comes from the position panel, which belongs to the dialog, so it must be
        // fetched before owner lets the dialog go.
        WriteShowStringCommand(menu, out, read, enabled, MakeTypedVSUBString(menu, text, read.string),
                               d->m_positionPanel->GetMoveText(), edit);
    }
    return ok;
}
