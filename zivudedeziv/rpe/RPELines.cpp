/*
 * Builds and reads RPE entry lines for a dialog that edits them in a tree, and tests resource
 * files by their content. Applying a line formats the edit fields, writes the result into the
 * selected tree item and then takes a snapshot, which IsRPELineChanged later compares with the
 * fields. A second path turns a selection in the sample data into the Recpos and Reclen values.
 * The file tests use none of the dialog's state.
 */
#include "RPELines.h"

#include <wx/combobox.h>
#include <wx/log.h>

#include <algorithm>
#include <wx/ffile.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/treectrl.h>

#include "CommandText.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "MyTreeCtrl.h"
#include "TextRightClickHandler.h"
#include "ZivudEdezivShared.h"

// The widths are minimums: a longer value shifts what follows and is not cut. Item text without a
// "[" is kept whole as the prefix.
wxString FormatRPEEntryLine(const wxString& itemText, const RPEEntryParts& parts, const wxString& tail,
                            const wxString& noColorText, const wxString& noPatternText) {
    static const char* const kFormats[9] = {"%3s", " %3s", " %7s", " %6s", " %8s", " %5s", " %8s", " %8s", " %6s"};
    wxString line = itemText.Contains("[") ? itemText.BeforeFirst('[') : itemText;
    line << "[";
    for (int i = 0; i < 9; ++i) line << wxString::Format(kFormats[i], parts.fields[i]);
    wxString colorPart;
    // A colour or pattern on its own is written bare, and two real values are bracketed: RED and
    // P1 become "[RED P1]". With neither, the first branch would write the no-colour text;
    // OnApplyRPELine turns that pair down beforehand.
    if (parts.pattern == noPatternText)
        colorPart = parts.color;
    else if (parts.color == noColorText)
        colorPart = parts.pattern;
    else
        colorPart = "[" + parts.color + " " + parts.pattern + "]";
    line << wxString::Format("  %5s", colorPart) << "]" << tail;
    return line;
}

long FindSelectionInRecord(const wxString& selection, const wxString& text, long insertionPoint, long* column,
                           long* line, MyTextCtrl*) {
    if (insertionPoint == -1 || selection.empty()) return wxNOT_FOUND;
    for (size_t from = 0;;) {
        const size_t q = text.find(selection, from);
        if (q == wxString::npos) return wxNOT_FOUND;
        long x = 0, y = 0;
        if (FieldPositionToXY(text, long(q), &x, &y) && long(q) == insertionPoint) {
            if (column) *column = x;
            if (line) *line = y;
            return long(q);
        }
        // Steps on by one character, not past the match, so that overlapping occurrences are
        // tried: "AA" in "AAAA" at insertion point 1 would be missed with a step of 2.
        from = q + 1;
    }
}

// Delimiters come back as tokens, which lets one pass track comments, strings and procedures. "{ 1
// 2 add } FSHOW" passes, while "{ } FSHOW showpage" fails at its last word. An empty text passes.
bool IsFSHOWOnlyText(const wxString& text) {
    MyStringTokenizer tokens(text, "\t \r\n%(){}", true);
    bool inComment = false;
    int stringDepth = 0, procDepth = 0;
    while (tokens.HasMoreTokens()) {
        const wxString t = tokens.GetNextToken();
        if (inComment) {
            if (t == "\r" || t == "\n") inComment = false;
            continue;
        }
        if (t == ")") {
            --stringDepth;
            continue;
        }
        if (t == "(") {
            ++stringDepth;
            continue;
        }
        // Stands before the tests for "%" and braces, so that inside a string these neither start
        // a comment nor change the procedure depth.
        if (stringDepth > 0) continue;
        if (t == "%") {
            inComment = true;
            continue;
        }
        if (t == "{") {
            ++procDepth;
            continue;
        }
        if (t == "}") {
            --procDepth;
            continue;
        }
        if (t == "\t" || t == " " || t == "\r" || t == "\n" || t.empty()) continue;
        if (procDepth > 0) continue;
        if (t == "FSHOW") continue;
        return false;
    }
    return true;
}

bool IsFSHOWOnlyForm(const wxString& path) {
    wxString text;
    if (!TextRightClickHandler::ReadWholeFile(path, text)) return false;
    return IsFSHOWOnlyText(text);
}

bool FileIsPostScript(wxString path) {
    wxFFile file;
    {
        // Silences the toolkit's own message, so that a failed open shows just the box below. The
        // inner scope ends the silence right after the open.
        wxLogNull quiet;
        file.Open(path, "rb");
    }
    if (!file.IsOpened()) {
        ZivudEdezivMessageBox(wxString::Format(wxGetTranslation("File Not Found: %s"), path),
                              "ZivudEdeziv: FileIsPostScript", wxOK | wxICON_ERROR);
        return false;
    }
    unsigned char head[10];
    if (file.Read(head, 10) < 10) return false;
    // The four bytes after the mark give the offset of the PostScript section, lowest byte first:
    // 1E 00 00 00 is 30. The buffer is then filled again from there, so the final comparison
    // serves both kinds of file.
    if (head[0] == 0xC5 && head[1] == 0xD0 && head[2] == 0xD3 && head[3] == 0xC6) {
        const unsigned long offset = static_cast<unsigned long>(head[4]) | static_cast<unsigned long>(head[5]) << 8 |
                                     static_cast<unsigned long>(head[6]) << 16 |
                                     static_cast<unsigned long>(head[7]) << 24;
        if (!file.Seek(wxFileOffset(offset)) || file.Read(head, 10) < 10) return false;
    }
    return std::equal(head, head + 10, reinterpret_cast<const unsigned char*>("%!PS-Adobe"));
}

// ---- the RPE item dialog's line operations

void MyDialog::OnApplyRPEButton(wxCommandEvent& event) { OnApplyRPELine(event); }

// True means the caller may go on, not that the line was written: with no tree, no selected item
// or after Cancel in the box, the item stays untouched. False comes back when the user answers OK
// to the message about a missing colour or pattern.
bool MyDialog::OnApplyRPELine(wxCommandEvent& event) {
    if (!m_rpeTree) return true;
    const wxTreeItemId item = m_rpeTree->GetSelection();
    const wxString color = m_colorCombo ? m_colorCombo->GetValue() : wxString();
    const wxString pattern = m_patternCombo ? m_patternCombo->GetValue() : wxString();
    if (m_colorCombo && m_patternCombo && color == NoColorText && pattern == NoPatternText) {
        wxMessageDialog box(this, wxGetTranslation("Must specify a Color or a Pattern."), "Moro Designer ZivudEdeziv",
                            wxICON_EXCLAMATION | (event.GetId() == 6221 ? wxOK : wxOK | wxCANCEL));
        const int answer = box.ShowModal();
        m_rpeTree->SetFocus();
        return !(answer == wxID_OK || answer == 5100);
    }
    // Without a selected line nothing is written.
    if (!item.IsOk()) return true;
    const wxString tail = m_rpeLineTextField ? m_rpeLineTextField->GetValue() : wxString();
    wxString line;
    // A disabled or absent Align field marks a plain line, whose whole text is in the line text
    // field; for an entry that field holds just the tail.
    if (m_alignField && m_alignField->IsEnabled()) {
        RPEEntryParts parts;
        MyTextCtrl* fields[8] = {m_alignField, m_rotateField, m_xinitField, m_xdispField,
                                 m_yinitField, m_ydispField, m_recposField, m_reclenField};
        for (int i = 0; i < 8; ++i) parts.fields[i] = fields[i] ? fields[i]->GetValue() : wxString();
        parts.fields[8] = m_fontCombo ? m_fontCombo->GetValue() : wxString();
        parts.color = color;
        parts.pattern = pattern;
        line = FormatRPEEntryLine(m_rpeTree->GetItemString(item), parts, tail, NoColorText, NoPatternText);
    } else {
        line = tail;
    }
    m_rpeTree->SetItemString(item, line);
    SnapshotRPELine();
    return true;
}

namespace {

wxString ValueOf(wxWindow* control) {
    if (auto* combo = dynamic_cast<wxComboBox*>(control)) return combo->GetValue();
    if (auto* text = dynamic_cast<wxTextCtrl*>(control)) return text->GetValue();
    return wxString();
}

}  // namespace

// The parts are stored in the order in which IsRPELineChanged compares them, so a change to one
// array needs the same in the other. For a plain line the saved parts keep their earlier values.
void MyDialog::SnapshotRPELine() {
    if (m_alignField && m_alignField->IsEnabled()) {
        wxWindow* parts[11] = {m_alignField, m_rotateField, m_xinitField,  m_xdispField, m_yinitField,  m_ydispField,
                               m_recposField, m_reclenField, m_fontCombo, m_colorCombo, m_patternCombo};
        for (int i = 0; i < 11; ++i) m_savedRPEFields[i] = ValueOf(parts[i]);
    }
    m_savedRPELineText = m_rpeLineTextField ? m_rpeLineTextField->GetValue() : wxString();
}

bool MyDialog::IsRPELineChanged() {
    // An empty saved Align counts as no snapshot of the parts, and then the line text alone
    // decides.
    if (!m_savedRPEFields[0].empty() && m_alignField && m_alignField->IsEnabled()) {
        wxWindow* parts[11] = {m_alignField, m_rotateField, m_xinitField,  m_xdispField, m_yinitField,  m_ydispField,
                               m_recposField, m_reclenField, m_fontCombo, m_colorCombo, m_patternCombo};
        for (int i = 0; i < 11; ++i)
            if (ValueOf(parts[i]) != m_savedRPEFields[i]) return true;
    }
    const wxString text = m_rpeLineTextField ? m_rpeLineTextField->GetValue() : wxString();
    return text != m_savedRPELineText;
}

void MyDialog::OnSelectDataField(wxCommandEvent&) {
    if (!m_sampleDataField) return;
    // The field's own characters: its selection and text as shown.
    const wxString shown = m_sampleDataField->wxTextCtrl::GetValue();
    long from = 0, to = 0;
    m_sampleDataField->GetSelection(&from, &to);
    const wxString selection = from < to ? shown.Mid(size_t(from), size_t(to - from)) : wxString();
    if (selection.empty()) {
        ZivudEdezivMessageBox(wxGetTranslation("Please select a data field."), wxGetTranslation("No Data Selected"),
                              wxOK | wxICON_EXCLAMATION);
        return;
    }
    long column = 0, line = 0;
    long found = FindSelectionInRecord(selection, shown, from, &column, &line, m_sampleDataField);
    int replaced = 0;
    // Line ends the field may hold otherwise: CR LF, then CR.
    for (const char* lineEnd : {"\r\n", "\r"}) {
        if (found != wxNOT_FOUND) break;
        wxString converted = selection;
        replaced = int(converted.Replace("\n", lineEnd));
        if (wxString(lineEnd) == "\r") replaced = 0;
        found = FindSelectionInRecord(converted, shown, from, &column, &line, m_sampleDataField);
    }
    if (found == wxNOT_FOUND) return;
    m_selectionOffset = int(found);
    m_selectionColumn = int(column);
    m_selectionLine = int(line);
    m_selectionLength = int(selection.length()) - replaced;
    // The selection goes to the staging field directly; the user's
    // clipboard is left alone.
    if (m_clipStageField) m_clipStageField->ChangeValue(selection);
    // Done before the Recpos field is filled, so a column of 5 is shown as 4. Offset, line and
    // length keep their values.
    if (m_pccMode) --m_selectionColumn;
    if (m_recposField) m_recposField->SetValue(wxString::Format("%d", m_selectionColumn));
    if (m_reclenField) m_reclenField->SetValue(wxString::Format("%d", m_selectionLength));
}

// ---- Yinit and Ydisp of an RPE entry

namespace {

// Takes one sign at most and needs a digit: "-12" passes, while "", "-" and "1.5" do not.
bool IsWholeNumberText(const wxString& s) {
    size_t i = s.StartsWith("-") || s.StartsWith("+") ? 1 : 0;
    if (i >= s.length()) return false;
    for (; i < s.length(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

}  // namespace

void GetRPEYinitYdisp(MyMenu& menu, const wxString& line, wxString& yinit, wxString& ydisp, int* yinitPos,
                      int* ydispPos) {
    wxString text = line;
    wxArrayString ops;
    menu.ParseCommandOperands(text, ops, false);
    if (ops.empty() || ops[0] != "[") return;
    // Index of the operand after Align. For [ 0 0 20 0 40 60 it stays 2, so Yinit is operand 5,
    // 40, and Ydisp operand 6, 60. An Align written as { 0 } takes up operands 1 to 3, which makes
    // i 4 and moves the two to 7 and 8.
    size_t i = 2;
    if (ops.size() > 1 && (ops[1] == "{" || ops[1] == "[")) {
        const wxString close = ops[1] == "{" ? "}" : "]";
        size_t j = 2;
        while (j < ops.size() && ops[j] != close) ++j;
        if (j >= ops.size()) return;  // never closed: nothing to read
        i = j + 1;
    }
    // Value and position are set independently: an operand that is no whole number leaves the
    // value alone, yet its position is still stored. Past the last operand both stay.
    auto take = [&](size_t k, wxString& value, int* pos) {
        if (k >= ops.size()) return;
        if (IsWholeNumberText(ops[k])) value = ops[k];
        if (pos && k < OperandPositions.size()) *pos = OperandPositions[k];
    };
    take(i + 3, yinit, yinitPos);
    take(i + 4, ydisp, ydispPos);
}
