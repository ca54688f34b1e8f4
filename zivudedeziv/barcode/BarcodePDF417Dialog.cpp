// The PDF417 dialog: text, byte and numeric data, the symbol options each
// behind its check box, the alignment and the move in front.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "BarcodeBuilders.h"
#include "BarcodeDialogControls.h"
#include "BarcodePDF417.h"
#include "MOVESubPanel.h"
#include "MarkingUSPS4CB.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"

// The check box must hold its initial value before this call, since the handler runs once here and
// no event reports that state. The MaxiCode dialog uses this function too, so the id 6320 and the
// three slots have to suit both.
void AttachBarcodeAlignment(MyDialog& d, wxStaticText* label, wxWindow* combo, wxCheckBox* check) {
    // The slots OnBarcodeAlignmentCheck reads: combo 0, check box 1, label row 2.
    d.m_marking.controls[0] = combo;
    d.m_marking.controls[1] = check;
    d.m_marking.labels[2] = label;
    // The list is wide enough for its longest entry; its check box keeps
    // beside it.
    if (auto* list = dynamic_cast<wxComboBox*>(combo)) {
        // Measures the entries in the list's own font, so translated or longer texts are covered
        // as well.
        int widest = 0;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            widest = std::max(widest, list->GetTextExtent(list->GetString(i)).x);
        // Taken before the resize, because the check box moves by the difference to the old width.
        // A list 130 wide that needs 180 grows to 180 and pushes the box 50 to the right.
        const wxRect placed = list->GetRect();
        // The text width alone would be too small; this adds the room the control needs around its
        // text.
        const int width = list->GetSizeFromTextSize(widest).x;
        if (width > placed.width) {
            list->SetSize(width, -1);
            check->Move(check->GetPosition().x + width - placed.width, check->GetPosition().y);
        }
    }
    // Sets the row to match the check box as the dialog opens; the binding below repeats this at
    // each click.
    OnBarcodeAlignmentCheck(d);
    MyDialog* dialog = &d;
    d.Bind(wxEVT_CHECKBOX, [dialog](wxCommandEvent&) { OnBarcodeAlignmentCheck(*dialog); }, 6320);
}

void FitBarcodeCheckBox(wxCheckBox* box, int width) {
    // The share of the dialog's width, but never narrower than the box's text.
    box->SetSize(std::max(width, box->GetBestSize().x), -1);
}

// Runs in the order read, build, show, write. Action 301 skips the reading and opens with the
// defaults of PDF417Settings. False means a failed reading or a dialog that did not end with 5100.
bool ZORPPDF417Cmd(MyMenu& menu, int action, const wxString& keyword) {
    const bool edit = action != 301;
    PDF417Settings s;
    // Stored before the reading, so that a new command starts at the picked point.
    s.move.x = wxString::Format("%d", menu.m_pickX);
    s.move.y = wxString::Format("%d", menu.m_pickY);
    menu.m_trailingText.clear();
    if (edit && !ReadPDF417Command(menu, keyword, s)) return false;

    const wxString title = wxString::Format(edit ? _("Edit %s Command") : _("Insert %s Command"), keyword);
    // With no extra width W is 520, the option fields are 104 wide and their check boxes start at
    // 239.
    const int W = 5 * (menu.m_extraWidth + 104);
    MyDialog* d = new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6157, title, wxDefaultPosition,
                               wxSize(W, int(668 + 1.5 * menu.m_extraHeight)));
    // Fields and lists are queried after the dialog has closed, so its owner must live to the end
    // of the function.
    const MyDialogPtr owner(d);
    d->CentreOnParent(wxBOTH);
    wxWindow** slots = d->m_barcode.controls;
    const int X = 125 + menu.m_extraWidth, fieldWidth = W / 5;
    int y = 10;
    wxStaticText* lastLabel = nullptr;
    auto row = [&](int slot, const char* label, wxWindow* control, int height) {
        // The label is created first: the handlers find it as the control's previous sibling.
        lastLabel = new wxStaticText(d, 6399, wxGetTranslation(label), wxPoint(10, y + height / 2 - 8));
        // The control was created before row was called, so the label has to be moved in front of
        // it among the siblings.
        lastLabel->MoveBeforeInTabOrder(control);
        control->SetPosition(wxPoint(X, y));
        if (slot >= 0) slots[slot] = control;
        const int rowY = y;
        y += height;
        return rowY;
    };
    // The box stands to the right of a row whose top it is given, 2 lower than the field. The
    // percentage is a minimum share of W: 30 gives 156, more if the text needs it.
    auto check = [&](int id, const char* text, int percent, int rowY) {
        auto* box = new wxCheckBox(d, id, wxGetTranslation(text), wxPoint(X + fieldWidth + 10, rowY + 2));
        FitBarcodeCheckBox(box, W * percent / 100);
        return box;
    };
    auto field = [&](const wxString& value, int kinds, long style, const wxSize& size) {
        return new MyTextCtrl(d, 6399, value, wxDefaultPosition, size, style, kinds);
    };

    const char* const dataLabels[] = {"Text Data", "Byte Data", "Numeric Data"};
    const wxString* dataValues[] = {&s.text, &s.bytes, &s.numeric};
    for (int i = 0; i < 3; ++i) {
        // Adding i to PDFText relies on text, bytes and numeric being neighbours in the enum, in
        // the order of both arrays here.
        row(PDFText + i, dataLabels[i], field(*dataValues[i], 0x144, wxTE_MULTILINE, wxSize(W * 6 / 10, 80)), 80);
        y += 10;
    }
    const wxString tip = _("If both rows and columns are specified, only columns value is used.");
    y += 10;
    // The call of row is an argument, so the field is created and placed before its check box, and
    // its top gives the box its height on the page.
    auto* rowsBox = check(6321, "Specify number of rows", 30,
                          row(PDFRows, "Rows (3-90)", field(s.rows, 0x111, 0, wxSize(fieldWidth, -1)), 25));
    rowsBox->SetToolTip(tip);
    y += 20;
    auto* columnsBox =
        check(6322, "Specify number of columns", 30,
              row(PDFColumns, "Columns (1-30)", field(s.columns, 0x111, 0, wxSize(fieldWidth, -1)), 25));
    columnsBox->SetToolTip(tip);
    y += 20;
    // The box stands beside the height row but governs both ratio fields.
    auto* ratioBox = check(6323, "Specify aspect ratio", 30,
                           row(PDFRatioH, "Aspect Ratio H", field(s.ratioH, 0x133, 0, wxSize(fieldWidth, -1)), 25));
    y += 5;
    row(PDFRatioW, "Aspect Ratio W", field(s.ratioW, 0x133, 0, wxSize(fieldWidth, -1)), 25);
    y += 20;

    wxArrayString levels;
    for (int i = 0; i <= 8; ++i) levels.Add(wxString::Format("%d", i));
    auto* level = new wxChoice(d, 6399, wxDefaultPosition, wxSize(fieldWidth, -1), levels);
    // Levels "0" to "8" are found at the index of the same number; a variable is appended at index
    // 9.
    int levelIndex = level->FindString(s.errorLevel);
    // A variable read as the level stays an entry of its own.
    if (levelIndex == wxNOT_FOUND && s.errorLevelGiven) levelIndex = level->Append(s.errorLevel);
    // A level that is neither listed nor given by the command falls back to "2", so an entry is
    // always selected.
    if (levelIndex == wxNOT_FOUND) levelIndex = level->FindString("2");
    level->SetSelection(levelIndex);
    auto* levelBox =
        check(6324, "Specify error handling level", 35, row(PDFErrorLevel, "Error Handling Level", level, 25));
    y += 20;

    const wxArrayString alignments = BarcodeAlignmentEntries();
    const int entry = s.alignmentGiven ? BarcodeAlignmentEntry(s.alignment) : 0;
    auto* alignment = new wxComboBox(d, 6399, wxString(), wxDefaultPosition, wxSize(W / 4, -1), alignments,
                                     wxCB_READONLY);
    alignment->SetSelection(entry);
    const int alignmentY = row(-1, "Alignment", alignment, 25);
    // Kept by name because lastLabel changes with each row.
    wxStaticText* alignmentLabel = lastLabel;
    auto* alignmentBox = new wxCheckBox(d, 6320, _("Specify alignment"), wxPoint(X + W / 4 + 10, alignmentY + 2));
    FitBarcodeCheckBox(alignmentBox, W * 30 / 100);

    // Setting a value sends no event, so all boxes are set first and the loop below applies them.
    rowsBox->SetValue(s.rowsGiven);
    columnsBox->SetValue(s.columnsGiven);
    ratioBox->SetValue(s.ratioGiven);
    levelBox->SetValue(s.errorLevelGiven);
    alignmentBox->SetValue(s.alignmentGiven);
    // Pairs each check box id with the slots it governs; a new option needs its entry here as well
    // as its row and its slot.
    const std::pair<int, std::vector<int>> checks[] = {
        {6321, {PDFRows}}, {6322, {PDFColumns}}, {6323, {PDFRatioH, PDFRatioW}}, {6324, {PDFErrorLevel}}};
    for (const auto& c : checks) {
        ApplyBarcodeCheck(*d, c.first, c.second);
        // The pair is captured by copy, so the handler does not depend on the loop or the local
        // array.
        d->Bind(wxEVT_CHECKBOX, [d, c](wxCommandEvent&) { ApplyBarcodeCheck(*d, c.first, c.second); }, c.first);
    }
    AttachBarcodeAlignment(*d, alignmentLabel, alignment, alignmentBox);

    // Created after the alignment row is attached, as that step may widen the list passed here.
    d->m_positionPanel = new MOVESubPanel(d, alignment, false, s.move.gep, 20, s.move.x, s.move.y, s.move.moveH,
                                          s.move.moveHR, s.move.moveTo, 23, 10, 0);
    d->m_positionPanel->AddDialogFrame();
    d->Layout();

    if (d->ShowModal() != 5100) return false;
    // Valid for the slots filled through field. PDFErrorLevel holds a wxChoice and is read through
    // its own pointer below.
    auto text = [&](int slot) { return static_cast<MyTextCtrl*>(slots[slot])->GetValue(); };
    // The values read stay untouched in s, as the writer needs them as fallbacks for emptied
    // fields.
    PDF417Settings out = s;
    out.text = text(PDFText);
    out.bytes = text(PDFBytes);
    out.numeric = text(PDFNumeric);
    out.rowsGiven = rowsBox->GetValue();
    // The text is taken even when its check box is off; the flag beside it decides whether the
    // option is written.
    out.rows = text(PDFRows);
    out.columnsGiven = columnsBox->GetValue();
    out.columns = text(PDFColumns);
    out.ratioGiven = ratioBox->GetValue();
    out.ratioH = text(PDFRatioH);
    out.ratioW = text(PDFRatioW);
    out.errorLevelGiven = levelBox->GetValue();
    // Gives the digit or the variable name as listed, which the writer puts into the command
    // unchanged.
    out.errorLevel = level->GetStringSelection();
    out.alignmentGiven = alignmentBox->GetValue();
    // This is the whole entry; the writer cuts it down to the code.
    out.alignment = alignment->GetValue();
    WritePDF417Command(menu, s, out, keyword, d->m_positionPanel->GetMoveText(), edit);
    return true;
}
