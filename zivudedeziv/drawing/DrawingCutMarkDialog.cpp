// The cut mark dialog: x y length width type CUTMARK.
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include "DrawingBuilders.h"
#include "DrawingCommands.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "OperandChecks.h"
#include "ZORPTokenIterator.h"

namespace {

// Each entry's index equals its leading number, which CutMarkTypeIndex relies on. The dialog
// writes back the text before the first blank, so a translation must keep the number and the blank
// in front.
const char* const kTypeEntries[] = {"0 - Top Left",      "1 - Bottom Left",    "2 - Bottom Right",
                                    "3 - Top Right",     "4 - Vertical Down",  "5 - Vertical Up",
                                    "6 - Vertical Center", "7 - Horizontal Right", "8 - Horizontal Left",
                                    "9 - Horizontal Center"};

// Same order as the values array in ZORPCutMarkCmd and as control slots 0 to 3.
const char* const kFieldLabels[] = {"X Position", "Y Position", "Length", "Width"};

// A positive size: not flagged by the range test and reading as a number above 0.
bool IsBadSize(const wxString& value) {
    // Text that does not parse counts as 0 and is therefore bad, so a variable name is flagged as
    // a size. The second test also refuses 0 itself, which lies on the edge of the range passed to
    // the first.
    bool invalid = false;
    IsNumericValue(&invalid, value, false, 0, 2147483647);
    double number = 0;
    if (!ParseDecimalNumber(value, &number)) number = 0;
    return invalid || number <= 0;
}

}  // namespace

wxArrayString CutMarkTypeEntries() {
    wxArrayString entries;
    for (const char* e : kTypeEntries) entries.Add(wxGetTranslation(e));
    return entries;
}

// "7" gives 7, while a whole number outside the list, such as "12", falls back to entry 0.
int CutMarkTypeIndex(const wxString& type) {
    long n = 0;
    if (ParseWholeNumber(type, &n)) return n >= 0 && n <= 9 ? int(n) : 0;
    // A variable stays what it was while the list is left alone.
    return type.empty() ? 0 : -1;
}

// Walks backward from the keyword, so the operands arrive in reverse: for "100 200 10 1 0 CUTMARK"
// the type 0 comes first and the x position 100 last. An invalid operand is still stored, so the
// dialog shows it for correction. Where no operand is left, the default in the values stays and
// the warning shows an empty value.
void ReadCutMarkCommand(EditRequest& r, CutMarkValues& v) {
    ZORPTokenIterator it;
    it.SetString(r.m_text, OperandMask, nullptr);
    const long keyword = it.SeekToPosition(unsigned(std::max(0, r.m_keywordPos)));
    int start = keyword >= 0 ? int(it[unsigned(keyword)].GetStartPos()) : r.m_keywordPos;

    wxString* const slots[] = {&v.type, &v.width, &v.length, &v.y, &v.x};
    const char* const labels[] = {"Type", "Width", "Length", "Y Position", "X Position"};
    wxString warnings;
    // Once false it stays false: after the operands run out, the remaining rounds only add their
    // warnings.
    bool reading = keyword >= 0;
    for (int i = 0; i < 5; ++i) {
        wxString text;  // empty when no operand is left
        bool flagged;
        if (!reading || !it.HasMoreTokensBackward(OperandMask)) {
            reading = false;
            flagged = true;
        } else {
            flagged = !r.GetPreviousOperand(it, false, text);
            bool invalid = false;
            if (!flagged) {
                // Slot 0 is the type (0 to 9), slots 1 and 2 are the sizes, and the last two are
                // coordinates, which may be negative.
                if (i == 0)
                    IsNumericValue(&invalid, text, true, 0, 9);
                else if (i <= 2)
                    invalid = IsBadSize(text);
                else
                    IsNumericValue(&invalid, text, false, -2147483648.0, 2147483647);
                flagged = invalid;
            }
            // Follows each operand read, so the range to replace ends up beginning at the leftmost
            // one; with none read it begins at the keyword.
            start = ReadTokenStart(it);
            *slots[i] = text;
        }
        if (flagged)
            warnings.Prepend(wxString::Format(_("The '%s' value '%s' is invalid.\n"), wxGetTranslation(labels[i]),
                                              text));
    }
    if (!warnings.empty()) {
        // Drops the line end of the last message. The messages were prepended, so the box names
        // them in written order, x first.
        warnings.RemoveLast();
        r.ShowMessage(warnings, _("Error in Parameters"), wxOK | wxICON_WARNING);
    }
    r.m_replaceStart = start;
    r.m_trailingText.clear();
    r.CollectRestOfLine();
}

void WriteCutMarkCommand(EditRequest& r, const CutMarkValues& v, const wxString& keyword, bool edit) {
    r.m_commandText = v.x + " " + v.y + " " + v.length + " " + v.width + " " + v.type + " " + keyword;
    // Must run before the trailing text is appended, because the cursor is worked out from the end
    // of the command alone.
    if (edit) SetCommandCursorBackOff(r, r.m_replaceStart, r.m_commandText);
    r.m_commandText << r.m_trailingText;
}

// Relies on the slots ZORPCutMarkCmd fills: fields in 0 to 3, their labels eight higher. The type
// needs no check here, as its list is read-only. Checking stops at the first bad field, which gets
// the focus after the box.
bool MyDialog::ValidateCutMark() {
    const wxString caption = _("Error: CUTMARK Command");
    for (int i = 0; i < 4; ++i) {
        auto* field = static_cast<MyTextCtrl*>(m_drawing.controls[i]);
        wxWindow* label = m_drawing.controls[8 + i];
        const bool size = i >= 2;
        wxString message = m_menu->CheckParameterValue(field, label, false, size ? 0 : -2147483648.0, 2147483647);
        // The range check is given 0 as its lower limit, but a size must be above 0 and must be a
        // plain number.
        if (message.empty() && size) {
            double number = 0;
            const wxString value = field->GetValue();
            if (!ParseDecimalNumber(value, &number) || number <= 0) {
                message = wxString::Format(_("The '%1$s' value '%2$s' is invalid or out of range.\n"),
                                           static_cast<wxStaticText*>(label)->GetLabelText(), value);
                field->SetFocus();
            }
        }
        if (!message.empty()) {
            m_menu->ShowMessage(message, caption, wxOK | wxICON_ERROR);
            field->SetFocus();
            return false;
        }
    }
    return true;
}

// Action 300 edits the command at the cursor; any other action inserts one from the default
// values. The menu itself serves as the edit request, so the result is left in its command text.
// Returns true only when the dialog was accepted.
bool ZORPCutMarkCmd(MyMenu& menu, int action, const wxString& keyword) {
    const bool edit = action == 300;
    CutMarkValues v;
    if (edit) ReadCutMarkCommand(menu, v);

    const wxString title = wxString::Format(edit ? _("Edit %s Command") : _("Insert %s Command"), keyword);
    MyDialog* dialog = new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6368, title, wxDefaultPosition,
                                    wxSize(6 * menu.m_extraWidth + 320, int(1.5 * menu.m_extraHeight + 250)));
    const MyDialogPtr owner(dialog);
    dialog->Centre(wxBOTH);
    DrawingDialogSlots& s = dialog->m_drawing;
    const wxString values[] = {v.x, v.y, v.length, v.width};
    // The first row hangs from the dialog's top edge, each later one from the bottom of the field
    // before it.
    wxWindow* above = dialog;
    for (int i = 0; i < 4; ++i) {
        auto* label = new wxStaticText(dialog, 6399, wxGetTranslation(kFieldLabels[i]));
        auto* field = new MyTextCtrl(dialog, 6399, values[i], wxDefaultPosition, wxDefaultSize, wxTE_RICH2, 0x133);
        menu.PlaceControlBelow(dialog, above, above == dialog ? wxTop : wxBottom, label, field, 50, 10, 0, 0, 80);
        s.controls[i] = field;
        s.controls[8 + i] = label;
        above = field;
    }
    wxArrayString entries = CutMarkTypeEntries();
    // A variable read as the type becomes an eleventh entry with index 10, so leaving the list
    // alone writes it back.
    int selection = CutMarkTypeIndex(v.type);
    if (selection < 0) {
        entries.Add(v.type);
        selection = int(entries.size()) - 1;
    }
    auto* typeLabel = new wxStaticText(dialog, 6399, _("Type"));
    auto* type = new wxComboBox(dialog, 6399, entries[size_t(selection)], wxDefaultPosition, wxDefaultSize, entries,
                                wxCB_READONLY);
    type->SetSelection(selection);
    menu.PlaceControlBelow(dialog, above, wxBottom, typeLabel, type, 50, 10, 0, 0, 80);
    s.controls[4] = type;
    s.controls[12] = typeLabel;
    dialog->Layout();

    const bool ok = dialog->ShowModal() == 5100;
    if (ok) {
        v.x = static_cast<MyTextCtrl*>(s.controls[0])->GetValue();
        v.y = static_cast<MyTextCtrl*>(s.controls[1])->GetValue();
        v.length = static_cast<MyTextCtrl*>(s.controls[2])->GetValue();
        v.width = static_cast<MyTextCtrl*>(s.controls[3])->GetValue();
        // The number before the first blank; a kept variable entry as it stands.
        v.type = type->GetValue().BeforeFirst(' ');
        WriteCutMarkCommand(menu, v, keyword, edit);
    }
    return ok;
}
