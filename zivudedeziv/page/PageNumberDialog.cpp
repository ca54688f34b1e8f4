// The page-number dialog: format, first page number, and the position or
// coordinates of the number with its optional rotation.
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/tokenzr.h>

#include <climits>
#include <vector>

#include "DrawingCommands.h"
#include "FieldText.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "OperandChecks.h"
#include "PageBuilders.h"
#include "PageNumberCommand.h"
#include "ZORPTokenIterator.h"

namespace {

// The text before the first blank is the operand itself: "2  Bottom Right" stands for 2. CodeList
// compares it after translation and the dialog reads it back the same way, so a translation must
// keep the leading number.
const char* const kPositions[] = {"0  Don't print page number", "1  Bottom Center", "2  Bottom Right",
                                  "3  Top Center", "4  Top Right"};
const char* const kAlignments[] = {"5  Left", "6  Right", "7  Center"};

// A read-only list of translated entries with the entry of `code` (its
// number less `base`) selected; a code without an entry is offered as read.
wxComboBox* CodeList(MyDialog* dialog, const char* const* entries, int count, const wxString& code) {
    wxArrayString items;
    for (int i = 0; i < count; ++i) items.Add(wxGetTranslation(entries[i]));
    int selection = wxNOT_FOUND;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].BeforeFirst(' ') == code) selection = int(i);
    // A code outside the list, say 9, is added as a last entry, so that confirming the dialog
    // without a change writes it back as it was read.
    if (selection == wxNOT_FOUND) selection = int(items.Add(code));
    auto* list = new wxComboBox(dialog, 6399, items[size_t(selection)], wxDefaultPosition, wxDefaultSize, items,
                                wxCB_READONLY);
    list->SetSelection(selection);
    return list;
}

}  // namespace

long AtoiValue(const wxString& text) {
    size_t i = 0;
    while (i < text.length() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    bool negative = false;
    // Takes one sign at most: in "+-5" the minus is no digit, so the result is 0.
    if (i < text.length() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long n = 0;
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i) {
        n = n * 10 + (text[i].GetValue() - '0');
        // Holding n at INT_MAX + 1 keeps the next multiplication by ten far inside a long long,
        // however many digits follow. It is one above INT_MAX because its negative is exactly
        // INT_MIN: "-2147483648" comes out unchanged, and "99999999999" ends as 2147483647.
        if (n > INT_MAX) n = INT_MAX + 1LL;
    }
    if (negative) n = -n;
    if (n > INT_MAX) n = INT_MAX;
    if (n < INT_MIN) n = INT_MIN;
    return long(n);
}

PageNumberValues PageNumberDefaults() {
    PageNumberValues v;
    // The parentheses make this a complete string operand, so PageNumberFormatOperand adds none.
    v.format = "(" + wxGetTranslation("Page #") + ")";
    return v;
}

// Walks backward from the keyword to the end of the format and lets the number of operands in
// between decide the form. In "(Page #) 1 1275 150 7 SETPAGENUMBER" it collects 7, 150, 1275 and
// 1, stops at the string, and reads the four as first number, x, y and alignment. Each refusal
// comes before the values or the edit start are touched.
bool ReadPageNumberCommand(EditRequest& r, PageNumberValues& v) {
    const wxString keyword = "SETPAGENUMBER";
    const int mask = OperandMask;
    ZORPTokenIterator it;
    it.SetString(r.m_text, mask, nullptr);
    if (it.SeekToPosition(unsigned(std::max(0, r.m_keywordPos))) < 0) {
        r.ShowParamsError(keyword);
        return false;
    }
    // These tokens can end a format: a string, a variable, a listed string operator or null.
    auto isStop = [&](const ZORPToken& tok) {
        const wxString text = tok.GetLexeme();
        return tok.GetType() == ZORPToken::STRING || r.IsKnownVariable(text) || r.IsListedName(text) ||
               text == "null";
    };
    std::vector<wxString> operands;  // backward
    bool stopped = false;
    ZORPToken stop;
    while (it.HasMoreTokensBackward(mask)) {
        const ZORPToken tok = it.GetPreviousToken(mask);
        // Tested before the keyword check below, so that a listed operator ends the walk as part
        // of the format even if its token type is KEYWORD.
        if (isStop(tok)) {
            stop = tok;
            stopped = true;
            break;
        }
        // Another command's keyword: this one has no format.
        if (tok.GetType() == ZORPToken::KEYWORD) break;
        operands.push_back(tok.GetLexeme());
    }
    if (!stopped) {
        r.ShowParamsError(keyword);
        return false;
    }
    int start = int(stop.GetStartPos());
    // Of two nulls in a row, the nearer one is the first page number and the farther one the
    // format. "null null 0 1" stops at the second null, which then joins the operands: first
    // number null, rotation 0, position 1.
    if (stop.GetLexeme() == "null" && it.HasMoreTokensBackward(mask) &&
        it.LookAheadPreviousToken(mask).GetLexeme() == "null") {
        const ZORPToken first = it.GetPreviousToken(mask);
        operands.push_back(stop.GetLexeme());
        start = int(first.GetStartPos());
    }
    const size_t n = operands.size();
    // The shortest form has a first number and a position, the longest a first number, x, y,
    // rotation and alignment.
    if (n < 2 || n > 5) {
        r.ShowParamsError(keyword);
        return false;
    }
    // Back in written order, so o[0] is the first page number in every form.
    std::vector<wxString> o(operands.rbegin(), operands.rend());
    v.firstNumber = o[0];
    // Each count fits one form, so no operand has to be examined. Values that the form lacks keep
    // what the caller put in: a position command still offers the default x of 1275 and y of 150.
    switch (n) {
    case 2: v.position = o[1]; v.usePosition = true; v.useRotation = false; break;
    case 3: v.rotation = o[1]; v.position = o[2]; v.usePosition = true; v.useRotation = true; break;
    case 4: v.x = o[1]; v.y = o[2]; v.alignment = o[3]; v.usePosition = false; v.useRotation = false; break;
    default: v.x = o[1]; v.y = o[2]; v.rotation = o[3]; v.alignment = o[4]; v.usePosition = false; v.useRotation = true;
    }

    if (stop.GetLexeme() == "null") {
        v.format = "null";
    } else {
        // Rebuilt backward from the stop token: a VSUB keyword takes its
        // string, CS joins two operands.
        wxString format;
        // Counts the operands still to be found. For "(A) (B) CS" the walk starts at CS, which
        // raises it to 2; (B) lowers it to 1 and (A) to 0, giving "(A)(B) CS". A VSUB keyword
        // takes one string and yields one, so it leaves the count alone.
        int wanted = 1;
        ZORPToken tok = stop;
        while (true) {
            const wxString text = tok.GetLexeme();
            if (text.StartsWith("VSUB")) {
                format.Prepend(" " + text);
            } else if (text == "CS") {
                format.Prepend(" CS");
                ++wanted;
            } else {
                format.Prepend(text);
                --wanted;
            }
            // Follows the walk, so that the replaced range begins at the first token of the
            // format.
            start = int(tok.GetStartPos());
            if (wanted == 0 || !it.HasMoreTokensBackward(mask)) break;
            tok = it.GetPreviousToken(mask);
        }
        v.format = format;
    }
    r.m_replaceStart = start;
    r.m_trailingText.clear();
    r.CollectRestOfLine();
    return true;
}

wxString PageNumberFormatOperand(EditRequest& r, const wxString& format) {
    if (format == "null" || r.IsKnownVariable(format)) return format;
    // A string-operator keyword counts as a whole word only ("ECONOMICS" holds no CS).
    const wxArrayString words = wxStringTokenize(format, " \t()", wxTOKEN_STRTOK);
    // One listed word is enough to treat the text as an expression, which quoting would turn into
    // plain characters.
    for (const wxString& word : words)
        if (r.IsListedName(word)) return format;
    // The interpreter reads the string byte by byte: a typed backslash trail
    // byte needs its escape, or it escapes the byte after it.
    wxString text = FieldBytesToStringForm(format, r.m_codePage);
    // Only the missing parenthesis is added: both "Page #" and "(Page #" end up as "(Page #)".
    if (!text.StartsWith("(")) text.Prepend("(");
    if (!text.EndsWith(")")) text << ")";
    return text;
}

// Must write the operand orders that ReadPageNumberCommand tells apart by count. After the format,
// the default values give "1 1"; coordinates with rotation give "1 1275 150 0 7". The values are a
// copy, so forcing the rotation for a null format does not reach the caller.
wxString WritePageNumberCommand(EditRequest& r, PageNumberValues v) {
    if (v.format == "null") v.useRotation = true;
    wxString text = PageNumberFormatOperand(r, v.format) + " " + v.firstNumber + " ";
    if (v.usePosition) {
        if (v.useRotation) text << v.rotation << " ";
        text << v.position << " ";
    } else {
        text << v.x << " " << v.y << " ";
        if (v.useRotation) text << v.rotation << " ";
        text << v.alignment << " ";
    }
    return text + "SETPAGENUMBER";
}

// The limit itself passes: 900000 closes the dialog, 900001 asks. A variable name in the field
// counts as 0 and passes too.
bool MyDialog::ValidateSetPageNumber() {
    auto* first = dynamic_cast<MyTextCtrl*>(m_job.controls[1]);
    if (!first || AtoiValue(first->GetValue()) <= 900000) return true;
    const wxString text =
        _("Start Page > 900000 will cause ZORP runtime error if job exceeds 99999 pages.  Use anyway?");
    const int answer = m_menu ? m_menu->ShowMessage(text, _("Large Parameter"), wxYES_NO | wxICON_EXCLAMATION)
                              : wxMessageBox(text, _("Large Parameter"), wxYES_NO | wxICON_EXCLAMATION, this);
    // A message dialog answers wxID_YES and wxMessageBox answers wxYES; either may have been used
    // above.
    if (answer == wxID_YES || answer == wxYES) return true;
    first->SetFocus();
    return false;
}

// Action 301 starts from the defaults, any other action from the command in the text. False means
// that the command could not be read or the dialog was not confirmed, and m_commandText is then
// left alone.
bool ZORPSetPageNumberCmd(MyMenu& menu, int action) {
    const wxString keyword = "SETPAGENUMBER";
    const bool insert = action == 301;
    PageNumberValues v = PageNumberDefaults();
    if (!insert && !ReadPageNumberCommand(menu, v)) return false;
    // Kept as the fallback for fields that the user empties.
    const PageNumberValues opened = v;

    const wxString title = wxString::Format(insert ? _("Insert %s Command") : _("Edit %s Command"), keyword);
    MyDialog* dialog = new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6210, title, wxDefaultPosition,
                                    wxSize(545 + 8 * menu.m_extraWidth, 330 + 2 * menu.m_extraHeight));
    const MyDialogPtr owner(dialog);
    dialog->Centre(wxBOTH);
    JobDialogSlots& s = dialog->m_job;
    PageDialogSlots& p = dialog->m_page;

    auto field = [&](const wxString& value, long style) {
        return new MyTextCtrl(dialog, 6399, value, wxDefaultPosition, wxDefaultSize, style, 0);
    };
    auto* formatLabel = new wxStaticText(dialog, 6399, _("Page Number Format"));
    auto* format = field(v.format, 0);
    // Each row is anchored to the control of the row before it, so taking out or moving a row
    // means anchoring the next one anew.
    menu.PlaceControlBelow(dialog, dialog, wxTop, formatLabel, format, 45, 15, 0, 0, 80);
    auto* firstLabel = new wxStaticText(dialog, 6399, _("First Page Number"));
    auto* first = field(v.firstNumber, wxTE_RICH2);
    menu.PlaceControlBelow(dialog, format, wxBottom, firstLabel, first, 20, 10, 0, 0, 80);
    auto* positionLabel = new wxStaticText(dialog, 6399, _("Position"));
    auto* position = CodeList(dialog, kPositions, 5, v.position);
    menu.PlaceControlBelow(dialog, first, wxBottom, positionLabel, position, 35, 10, 0, 0, 80);
    auto* usePosition = new wxCheckBox(dialog, 6014, _("Use Position Parameter"));
    usePosition->SetValue(v.usePosition);
    menu.PlaceControlBeside(dialog, position, wxRight, usePosition, 35, 0);
    auto* xLabel = new wxStaticText(dialog, 6399, _("X Coordinate"));
    auto* x = field(v.x, wxTE_RICH2);
    menu.PlaceControlBelow(dialog, position, wxBottom, xLabel, x, 20, 10, 0, 0, 80);
    auto* useXY = new wxCheckBox(dialog, 6015, _("Use X and Y Coords"));
    menu.PlaceControlBeside(dialog, x, wxRight, useXY, 35, 0);
    auto* yLabel = new wxStaticText(dialog, 6399, _("Y Coordinate"));
    auto* y = field(v.y, wxTE_RICH2);
    menu.PlaceControlBelow(dialog, x, wxBottom, yLabel, y, 20, 10, 0, 0, 80);
    auto* alignLabel = new wxStaticText(dialog, 6399, _("Alignment"));
    auto* alignment = CodeList(dialog, kAlignments, 3, v.alignment);
    menu.PlaceControlBelow(dialog, y, wxBottom, alignLabel, alignment, 25, 10, 0, 0, 80);
    auto* rotationLabel = new wxStaticText(dialog, 6399, _("Rotation Degrees\n(+ is CCW)"));
    auto* rotation = field(v.rotation, wxTE_RICH2);
    menu.PlaceControlBelow(dialog, alignment, wxBottom, rotationLabel, rotation, 20, 15, 0, 0, 80);
    auto* useRotation = new wxCheckBox(dialog, 6012, _("Use Rotate Parameter"));
    useRotation->SetValue(v.useRotation);
    menu.PlaceControlBeside(dialog, rotation, wxRight, useRotation, 35, 0);

    p.positionCombo = position;
    p.positionLabel = positionLabel;
    p.coordFields[0] = x;
    p.coordFields[1] = y;
    p.coordLabels[0] = xLabel;
    p.coordLabels[1] = yLabel;
    p.alignCombo = alignment;
    p.alignLabel = alignLabel;
    p.rotationField = rotation;
    p.rotationLabel = rotationLabel;
    // The index matters: ValidateSetPageNumber takes controls[1] as the first page number.
    s.controls[0] = format;
    s.controls[1] = first;
    s.controls[2] = position;
    s.controls[3] = x;
    s.controls[4] = y;
    s.controls[5] = alignment;
    s.controls[6] = rotation;
    s.controls[7] = usePosition;
    s.controls[8] = useXY;
    s.controls[9] = useRotation;
    wxCommandEvent none;
    // Setting a check box from code sends no event, so both handlers are called once by hand,
    // after the slots above are filled.
    dialog->OnPositionParameterCheck(none);
    dialog->OnRotateParameterCheck(none);
    dialog->SetAutoLayout(true);
    dialog->Layout();
    if (dialog->ShowModal() != 5100) return false;

    // An emptied field falls back to the value the dialog opened with. A missing operand would
    // change the count by which the command's form is recognised.
    auto valueOr = [](MyTextCtrl* f, const wxString& fallback) {
        const wxString text = f->GetValue();
        return text.empty() ? fallback : text;
    };
    v.format = valueOr(format, opened.format);
    v.firstNumber = valueOr(first, opened.firstNumber);
    v.x = valueOr(x, opened.x);
    v.y = valueOr(y, opened.y);
    v.rotation = valueOr(rotation, opened.rotation);
    // Cuts the list entry back to its code, so "7  Center" is written as 7.
    v.position = position->GetValue().BeforeFirst(' ');
    v.alignment = alignment->GetValue().BeforeFirst(' ');
    v.usePosition = usePosition->GetValue();
    v.useRotation = useRotation->GetValue();
    const wxString command = WritePageNumberCommand(menu, v);
    menu.m_commandText = command;
    // Only an edit has a start position and a rest of line, both set while reading. The rest is
    // added after the cursor measure, which takes the command alone.
    if (!insert) {
        SetCommandCursorBackOff(menu, menu.m_replaceStart, command);
        menu.m_commandText << menu.m_trailingText;
    }
    return true;
}
