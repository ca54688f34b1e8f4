// The QR Code dialog: five data fields, the symbol options each behind its
// check box, scale, rotation and alignment, and the move in front.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include <algorithm>

#include "BarcodeBuilders.h"
#include "BarcodeDialogControls.h"
#include "BarcodeQRCode.h"
#include "BarcodeQRCodeCommand.h"
#include "ColorHelpers.h"
#include "MOVESubPanel.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"

// Each id names a check box and the slots it switches; 6332 carries the two append rows and 6337
// scale, rotation and alignment. ZORPQRCodeCmd creates its boxes with the same ids, so both places
// must change together. Another id does nothing.
void ApplyQRCodeCheck(MyDialog& d, int checkId) {
    switch (checkId) {
        case 6331: return ApplyBarcodeCheck(d, checkId, {QRErrorLevel});
        case 6332: return ApplyBarcodeCheck(d, checkId, {QRPosition, QRTotal});
        case 6333: return ApplyBarcodeCheck(d, checkId, {QRVersion});
        case 6334: return ApplyBarcodeCheck(d, checkId, {QREci});
        case 6335: return ApplyBarcodeCheck(d, checkId, {QRMask});
        case 6336: return ApplyBarcodeCheck(d, checkId, {QROptimum});
        case 6337: return ApplyBarcodeCheck(d, checkId, {QRScale, QRRotation, QRAlignment});
        default: return;
    }
}

// Runs the dialog from start to result. Action 301 inserts and starts from the defaults of
// QRCodeSettings; another action reads the command first and ends with false if that fails. True
// comes back only after the dialog closes with 5100, when the new text stands in the menu's
// m_commandText.
bool ZORPQRCodeCmd(MyMenu& menu, int action, const wxString& keyword) {
    const bool edit = action != 301;
    QRCodeSettings s;
    if (edit && !ReadQRCodeCommand(menu, keyword, s)) return false;

    const wxString title = wxString::Format(edit ? _("Edit %s Command") : _("Insert %s Command"), keyword);
    MyDialog* d = new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6161, title);
    // owner lives until the function returns, so the controls can still be read after ShowModal.
    const MyDialogPtr owner(d);

    const int A = menu.m_extraWidth, B = menu.m_extraHeight;
    // The fields stand right of the widest row label; the area widens by as
    // much as they move.
    int widestLabel = 0;
    for (const char* text : {"Error Handling Level", "Position Value (1-16)", "Total Value (1-16)",
                             "QR Version (1-40)", "ECI (1-999999)", "Mask Pattern (1-8)"})
        widestLabel = std::max(widestLabel, d->GetTextExtent(wxGetTranslation(text)).x);
    // Labels start at 10 and keep 6 pixels before the field. With A = 0 and a widest label of 150,
    // shift is 10 + 150 + 6 - 125 = 41, so the fields start at 166 and W is 621; a label of 100
    // gives -9 and thus no shift.
    const int shift = std::max(0, 10 + widestLabel + 6 - (125 + A));
    const int W = 5 * (A + 116) + shift;
    auto* area = new wxScrolledWindow(d, wxID_ANY, wxDefaultPosition, wxSize(W, int(1.5 * B + 550)), wxVSCROLL);
    area->SetFont(d->GetFont());
    const int X = 125 + A + shift;
    int y = 10;

    const char* const dataLabels[] = {"Text Data", "Byte Data", "Kanji Data", "Mixed Data", "Numeric Data"};
    const wxString* dataValues[] = {&s.text, &s.bytes, &s.kanji, &s.mixed, &s.numeric};
    // The index i ties label, value and slot together here, and later the operand in data and its
    // key in WriteQRCodeCommand, so they must keep one order.
    for (int i = 0; i < 5; ++i) {
        new wxStaticText(area, 6399, wxGetTranslation(dataLabels[i]), wxPoint(10, y + 17));
        d->m_barcode.controls[QRText + i] = new MyTextCtrl(area, 6399, *dataValues[i], wxPoint(X, y),
                                                           wxSize(W * 6 / 10, 50), wxTE_MULTILINE, 0x144);
        y += 60;
    }
    const int fieldWidth = W / 4;
    auto check = [&](int id, const char* text, int percent, int rowY) {
        return new wxCheckBox(area, id, wxGetTranslation(text), wxPoint(X + fieldWidth + 10, rowY + 2),
                              wxSize(W * percent / 100, -1));
    };
    // Adds the gap first and returns the row's own y for the check box beside it, while y moves
    // on: from y 100 with gap 20 the field stands at 120, 120 is returned and y ends at 145.
    auto field = [&](int slot, const char* text, const wxString& value, int kinds, int gap) {
        y += gap;
        new wxStaticText(area, 6399, wxGetTranslation(text), wxPoint(10, y + 4));
        d->m_barcode.controls[slot] =
            new MyTextCtrl(area, 6399, value, wxPoint(X, y), wxSize(fieldWidth, -1), wxTE_RICH2, kinds);
        const int rowY = y;
        y += 25;
        return rowY;
    };

    y += 10;
    new wxStaticText(area, 6399, _("Error Handling Level"), wxPoint(10, y + 4));
    wxString levels[] = {"1", "2", "3", "4"};
    auto* level = new wxChoice(area, 6399, wxPoint(X, y), wxSize(fieldWidth, -1), 4, levels);
    int levelIndex = level->FindString(s.errorLevel);
    // A variable stays what it is: it becomes an entry of its own.
    if (levelIndex == wxNOT_FOUND && s.errorLevelGiven && menu.IsIntegerVariable(s.errorLevel))
        levelIndex = level->Append(s.errorLevel);
    // A text that is neither an entry nor a variable, such as "7", falls back to index 1, the
    // entry "2".
    level->SetSelection(levelIndex == wxNOT_FOUND ? 1 : levelIndex);
    d->m_barcode.controls[QRErrorLevel] = level;
    auto* levelBox = check(6331, "Specify error handling level", 35, y);
    y += 25;
    auto* appendBox = check(6332, "Specify Structured Append Array", 50,
                            field(QRPosition, "Position Value (1-16)", s.appendPosition, 0x111, 20));
    field(QRTotal, "Total Value (1-16)", s.appendTotal, 0x111, 5);
    const int versionY = field(QRVersion, "QR Version (1-40)", s.version, 0x111, 20);
    auto* versionBox = check(6333, "Specify QR Version", 50, versionY);
    // The ECI row lies hidden under the mask pattern row.
    y = versionY + 25;
    auto* eciBox = check(6334, "Use Extended Channel Interpretation", 50, field(QREci, "ECI (1-999999)", s.eci, 0x111, 20));
    // The ECI row took 20 of gap and 25 of height. Taking back the 25 leaves y at versionY + 45,
    // where that row starts, and the gap of 0 puts the mask pattern there.
    y -= 25;
    auto* maskBox =
        check(6335, "Use Mask Pattern or Mask Pattern Array", 50, field(QRMask, "Mask Pattern (1-8)", s.maskPattern, 0x111, 0));
    auto* optimumBox = check(6336, "Use QR Optimum", 50, field(QROptimum, "QR Optimum", s.optimum, 0x111, 20));
    auto* placementBox =
        check(6337, "Specify scale, rotation, and alignment", 50, field(QRScale, "Scale (%)", s.scale, 0x133, 20));
    field(QRRotation, "Rotation", s.rotation, 0x133, 5);
    y += 5;
    new wxStaticText(area, 6399, _("Alignment"), wxPoint(10, y + 4));
    const wxArrayString alignments = BarcodeAlignmentEntries();
    auto* alignment = new wxComboBox(area, 6399, alignments[BarcodeAlignmentEntry(s.alignment)], wxPoint(X, y),
                                     wxSize(fieldWidth, -1), alignments, wxCB_READONLY);
    alignment->SetSelection(BarcodeAlignmentEntry(s.alignment));
    d->m_barcode.controls[QRAlignment] = alignment;
    y += 35;

    levelBox->SetValue(s.errorLevelGiven);
    appendBox->SetValue(s.appendGiven);
    versionBox->SetValue(s.versionGiven);
    eciBox->SetValue(s.eciGiven);
    maskBox->SetValue(s.maskPatternGiven);
    optimumBox->SetValue(s.optimumGiven);
    placementBox->SetValue(s.placementGiven);
    // SetValue sends no check box event, so the state of the rows is applied once by hand. The
    // boxes sit in area, but their command events travel up to the dialog, where they are bound by
    // id.
    for (int id = 6331; id <= 6337; ++id) {
        ApplyQRCodeCheck(*d, id);
        d->Bind(wxEVT_CHECKBOX, [d, id](wxCommandEvent&) { ApplyQRCodeCheck(*d, id); }, id);
    }
    // The hidden controls keep their values and are read after the dialog closes like the rest, so
    // an /QReci value from the command is written back.
    eciBox->Hide();
    d->m_barcode.controls[QREci]->Hide();
    BarcodeLabelOf(d->m_barcode.controls[QREci])->Hide();

    area->SetScrollRate(0, 20);
    area->SetVirtualSize(W, y);
    area->SetSize(W, y);
    auto* areaC = new wxLayoutConstraints;
    areaC->left.Absolute(0);
    areaC->top.Absolute(0);
    areaC->width.Absolute(W);
    areaC->height.Absolute(y);
    area->SetConstraints(areaC);
    d->m_positionPanel = new MOVESubPanel(d, area, false, s.move.gep, 20, s.move.x, s.move.y, s.move.moveH,
                                          s.move.moveHR, s.move.moveTo, 23, 10, 0);
    d->Layout();

    const int panelHeight = d->m_positionPanel->GetSize().y;
    int height = 20 + d->m_okButton->GetSize().y + panelHeight + y + 38;
    int width = std::max(W, d->m_positionPanel->GetSize().x);
    const int display = BarcodeDisplayHeight();
    // Keeps 100 pixels of the display free. With a display of 900 and a height of 850, the dialog
    // shrinks by 50 to 800 and the area loses the same 50, though it stays at least 50 high. The
    // virtual size remains y, so the cut rows are reached with the scroll bar, for which the width
    // grows.
    if (display - height < 100) {
        const int excess = height - (display - 100);
        height = display - 100;
        areaC->height.Absolute(std::max(50, y - excess));
        width += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
        areaC->width.Absolute(W + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X));
    }
    d->SetSize(width, height);
    d->Centre(wxBOTH);
    d->Layout();

    if (d->ShowModal() != 5100) return false;
    QRCodeSettings out = s;
    // Fits the slots that hold a MyTextCtrl, so not QRErrorLevel and QRAlignment, which are read
    // from their own controls.
    auto text = [&](int slot) { return static_cast<MyTextCtrl*>(d->m_barcode.controls[slot])->GetValue(); };
    wxString data[5];
    for (int i = 0; i < 5; ++i) {
        // A field of blanks leaves data[i] empty, and its key is not written. dataValues points
        // into s, so MakeTypedVSUBString gets the operand as it was read, next to the edited text.
        wxString value = text(QRText + i);
        value.Trim(true).Trim(false);
        if (!value.empty()) data[i] = MakeTypedVSUBString(menu, value, *dataValues[i]);
    }
    out.errorLevelGiven = levelBox->GetValue();
    out.errorLevel = level->GetStringSelection();
    out.appendGiven = appendBox->GetValue();
    out.appendPosition = text(QRPosition);
    out.appendTotal = text(QRTotal);
    out.versionGiven = versionBox->GetValue();
    out.version = text(QRVersion);
    out.eciGiven = eciBox->GetValue();
    out.eci = text(QREci);
    out.maskPatternGiven = maskBox->GetValue();
    out.maskPattern = text(QRMask);
    out.optimumGiven = optimumBox->GetValue();
    out.optimum = text(QROptimum);
    out.placementGiven = placementBox->GetValue();
    out.scale = text(QRScale);
    out.rotation = text(QRRotation);
    out.alignment = alignment->GetValue();
    WriteQRCodeCommand(menu, out, data, d->m_positionPanel->GetMoveText(), edit);
    return true;
}
