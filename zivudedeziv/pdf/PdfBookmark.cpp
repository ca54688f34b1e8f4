// The BOOKMARK dialog: plain, styled or extended bookmarks of the job's PDF.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "ColorHelpers.h"
#include "FieldText.h"
#include "MarkingDialogCommon.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "OperandChecks.h"
#include "PdfBuilders.h"
#include "PdfCommands.h"
#include "text/ZORPPsprintf.h"
#include "ZORPTokenIterator.h"

namespace {

// An entry's position is the operand written for it: the selected index goes into the command as
// it stands, so "2 - Bold" has to stay third. A change in the number of entries also needs the
// counts in ReadBookmarkCommand's clamp calls and in ZORPBookmarkCmd changed.
const char* const kStyles[] = {"0 - Plain", "1 - Italic", "2 - Bold", "3 - Bold and Italic"};
const char* const kChildPDF[] = {"0 - Don't produce child PDF file",
                                 "1 - Produce child PDF file, don't include bookmark",
                                 "2 - Produce child PDF file, do include bookmark"};
const char* const kNote[] = {"0 - Do nothing with this note", "1 - Merge note with bookmark, don't include in child PDF",
                             "2 - Merge note with bookmark, do include in child PDF"};

// Slots: fields 0 input, 1 count; labels 0 input, 1 count, 2 colour, 3 style,
// 4 option 1, 5 option 2; choices 0 colour, 1 style, 2 child PDF, 3 note;
// controls 0 and 1 the two check boxes.
int WholeNumber(const wxString& text) {
    // Text that is no whole number gives 0, so a style operand such as "x" is read as plain
    // instead of refusing the command.
    long v = 0;
    return ParseWholeNumber(text, &v) ? int(v) : 0;
}

// Keeps the two check boxes exclusive and disables the rows of whichever is off. `id` names the
// box just changed; the other counts as off, which holds because ticking one clears the other. An
// id that is neither, such as the 0 passed for a plain bookmark, disables both groups.
void OnBookmarkOptionCheck(MyDialog* d, int id) {
    MarkingDialogSlots& s = d->m_marking;
    auto* optional = static_cast<wxCheckBox*>(s.controls[0]);
    auto* extended = static_cast<wxCheckBox*>(s.controls[1]);
    bool optionalOn = false, extendedOn = false;
    if (id == 6374) {
        optionalOn = optional->GetValue();
        // SetValue sends no check box event, so clearing the other box does not run this handler
        // again.
        if (optionalOn) extended->SetValue(false);
    } else if (id == 6375) {
        extendedOn = extended->GetValue();
        if (extendedOn) optional->SetValue(false);
    }
    wxWindow* optionalRows[] = {s.labels[1], s.fields[1], s.labels[2], s.choices[0], s.labels[3], s.choices[1]};
    for (wxWindow* w : optionalRows) w->Enable(optionalOn);
    wxWindow* extendedRows[] = {s.labels[4], s.choices[2], s.labels[5], s.choices[3]};
    for (wxWindow* w : extendedRows) w->Enable(extendedOn);
}

}  // namespace

wxArrayString PDFColorEntries(EditRequest& r, const wxString& color, int* selection) {
    wxArrayString entries;
    for (const wxString& name : NameListLines(r.m_colorNames)) {
        if (name.StartsWith(">>")) break;
        if (name.empty() || name == NoColorName() || name == "HCOLOR" || name.Contains("_") ||
            IsGradientColor(r, name))
            continue;
        entries.Add(name);
    }
    int found = entries.Index(color);
    // The comparison heeds letter case, so "Black" becomes an entry of its own beside "BLACK". The
    // colour read skips the filters above and is kept even with a "_" in its name. After BLACK and
    // RED it is added at index 2, which becomes the selection; an empty colour is not added and
    // selects 0.
    if (found == wxNOT_FOUND && !color.empty()) found = int(entries.Add(color));
    if (selection) *selection = found == wxNOT_FOUND ? 0 : found;
    return entries;
}

// The gradient test comes first, so a name that is both gets that message alone. Without a message
// the colour stays as it was read.
void CheckPDFColor(EditRequest& r, wxString& color, const wxString& fallback) {
    wxString message;
    if (IsGradientColor(r, color))
        message = _("A gradient color cannot be specified for this command. The color will be ignored.");
    else if (r.IsGEPName(color))
        message = _("A GEP key cannot be specified for this command. The color will be ignored.");
    if (message.empty()) return;
    r.ShowMessage(message, _("Error in Parameters"), wxOK | wxICON_WARNING);
    color = fallback;
}

// Walks backwards from the keyword, so the closing bracket comes first, then the bracket's
// operands from last to first, then the input string. The walk ends at the input string; running
// out of tokens before it is a refusal. On success m_replaceStart is the start of the input
// expression. On a refusal `v` may be partly filled and must be dropped.
bool ReadBookmarkCommand(EditRequest& r, const wxString& keyword, BookmarkValues& v) {
    ZORPTokenIterator it;
    it.SetString(r.m_text, OperandMask, nullptr);
    auto refuse = [&]() {
        r.ShowParamsError(keyword);
        return false;
    };
    // The position becomes unsigned, so a negative one is raised to 0 first; -1 would otherwise
    // turn into a huge offset.
    if (it.SeekToPosition(unsigned(std::max(0, r.m_keywordPos))) < 0) return refuse();
    int depth = 0, items = 0;
    bool inside = false, bracketRead = false, found = false;
    wxString item1;
    while (!found && it.HasMoreTokensBackward(OperandMask)) {
        const ZORPToken t = it.GetPreviousToken(OperandMask);
        const wxString text = t.GetLexeme();
        if (t.GetType() == ZORPToken::RIGHT_BRACKET) {
            // Refuses a nested bracket as well as a second group in front of the first.
            if (++depth != 1 || bracketRead) return refuse();
            v.optional = inside = true;
            items = 0;
        } else if (t.GetType() == ZORPToken::LEFT_BRACKET) {
            // Both bracket forms have exactly three operands: "[RED 1]" stops at two and is
            // refused, and a fourth operand is counted but stored nowhere, so it fails here too.
            // An opening bracket without its partner takes depth to -1.
            if (--depth != 0 || items != 3) return refuse();
            inside = false;
            bracketRead = true;
        } else if (!r.m_nmpMarker.empty() && text.Contains(r.m_nmpMarker)) {
            continue;
        } else if (inside) {
            ++items;
            // Until the third operand shows which form this is, the first two are stored as style
            // and colour. The raw text of the first is kept in item1 for the extended form.
            if (items == 1) {
                item1 = text;
                v.style = WholeNumber(text);
            } else if (items == 2) {
                v.color = text;
            } else if (items == 3) {
                // For "[/EX 1 2]" the walk has met 2 and then 1, so item1 is "2" and v.color is
                // "1". They become note 2 and childPDF 1, after which style and colour return to
                // their defaults so that "1" does not show up as a colour name.
                if (text == "/EX") {
                    v.note = WholeNumber(item1);
                    v.childPDF = WholeNumber(v.color);
                    v.style = 0;
                    v.color = "BLACK";
                    v.optional = false;
                    v.extended = true;
                } else {
                    v.count = text;
                }
            }
        } else {
            // The token just read may be only the end of a longer expression. Stepping forward
            // over it again lets GetOperandExpression take the expression as a whole.
            it.GetNextToken(OperandMask);
            const wxString expression = r.GetOperandExpression(it).Trim(false);
            if (expression.empty()) return refuse();
            // One token forward and back: the expression's first token.
            it.GetNextToken(OperandMask);
            const ZORPToken first = it.GetPreviousToken(OperandMask);
            const int start = int(first.GetStartPos());
            const unsigned type = first.GetType();
            if (!r.IsKnownVariable(expression) && type != ZORPToken::STRING && type != ZORPToken::HEXASCII)
                return refuse();
            v.input = expression;
            r.m_replaceStart = start;
            found = true;
        }
    }
    if (!found || depth != 0) return refuse();
    auto clamp = [](int& index, int count) {
        if (index < 0 || index >= count) index = 0;
    };
    // An index outside its list falls back to entry 0: style 7 becomes 0. The dialog can then
    // select the values directly.
    clamp(v.style, 4);
    clamp(v.childPDF, 3);
    clamp(v.note, 3);
    CheckPDFColor(r, v.color, "BLACK");
    r.m_trailingText.clear();
    r.CollectRestOfLine();
    return true;
}

// Gives, for input (A), "(A) [2 RED 1] BOOKMARK" with optional parameters, "(A) [/EX 1 2]
// BOOKMARK" when extended, and "(A) BOOKMARK" otherwise. `read` supplies the input and count that
// stood in the source, to go with the typed ones.
wxString WriteBookmarkCommand(EditRequest& r, const BookmarkValues& typed, const BookmarkValues& read,
                              const wxString& keyword) {
    wxString command = MakeTypedVSUBString(r, typed.input, read.input);
    if (typed.optional) {
        wxString count = typed.count;
        count.Trim(true).Trim(false);
        command << " [" << r.ToIntegerOperand(count, read.count, "0") << " " << typed.color << " " << typed.style
                << "]";
    } else if (typed.extended) {
        command << wxString::Format(" [/EX %d %d]", typed.childPDF, typed.note);
    }
    return command + " " + keyword;
}

wxString CheckBookmarkInput(EditRequest& r, const wxString& text, wxString& caption, long* icon) {
    if (text.empty()) {
        caption = _("Missing Text Data");
        *icon = wxICON_ERROR;
        return _("The Input String field is empty. Cannot proceed.");
    }
    // Checked as written: a trail byte that is a backslash has its escape
    // there, so it escapes no parenthesis.
    const wxString formed = FieldBytesToStringForm(text, r.m_codePage);
    int depth = 0;
    // Stops as soon as depth falls below zero, so ")(" is refused although it holds one
    // parenthesis of each kind.
    for (size_t i = 0; i < formed.length() && depth >= 0; ++i) {
        const wxUniChar c = formed[i];
        if (c != '(' && c != ')') continue;
        // In "a\(b" the parenthesis is skipped; in "a\\(b" the backslash before it is itself
        // preceded by one, so the parenthesis counts. At index 0 or 1 a parenthesis counts in any
        // case.
        const bool escaped = i >= 2 && formed[i - 1] == '\\' && formed[i - 2] != '\\';
        if (escaped) continue;
        depth += c == '(' ? 1 : -1;
    }
    // Caption and icon are set before the checks, so they change even when the string is accepted;
    // the returned message alone tells the outcome.
    caption = _("Error: BOOKMARK Command");
    *icon = wxICON_WARNING;
    if (depth != 0)
        return _("The string contains unbalanced parentheses.\nPlease correct this.\nNote: To include an unmatched "
                 "parenthesis in the string, precede it with a backslash character.");
    // Two balanced operands ("(a) (b)") would leave a stray operand.
    if (!IsOneOperand(r, MakeVSUBString(r, formed))) {
        wxString message;
        psprintf(message, wxGetTranslation("The '%1$s' string '%2$s' is invalid."), _("Input String"), text);
        return message;
    }
    return wxString();
}

// Action 301 starts from the sample string and the defaults; another action reads the command
// first and gives up if that is refused. `v` then serves twice, filling the controls and later
// acting as the `read` values when the command is written.
bool ZORPBookmarkCmd(MyMenu& menu, int action, const wxString& keyword) {
    BookmarkValues v;
    v.input = _("(Sample bookmark string)");
    menu.m_trailingText.clear();
    if (action != 301 && !ReadBookmarkCommand(menu, keyword, v)) return false;
    const wxSize size(550 + 3 * menu.m_extraWidth, 360 + menu.m_extraHeight);
    MyDialogPtr owner(new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6200, MarkingDialogTitle(action, keyword),
                                   wxDefaultPosition, size));
    MyDialog* d = owner.get();
    d->CentreOnParent(wxBOTH);
    MarkingDialogSlots& s = d->m_marking;
    s.labels[0] = new wxStaticText(d, 6399, _("Input String"));
    s.fields[0] = new MyTextCtrl(d, 6399, wxString(), wxDefaultPosition, wxDefaultSize, 0, 324);
    s.fields[0]->SetValue(v.input);
    wxWindow* anchor = AddMarkingRow(menu, d, d, s.labels[0], s.fields[0], wxString());
    auto* group = new wxStaticBox(d, 6399, _("Optional Parameters/Extended Bookmark"));
    s.labels[1] = new wxStaticText(d, 6399, _("Sub-bookmark Count"));
    s.fields[1] = new MyTextCtrl(d, 6399, wxString(), wxDefaultPosition, wxDefaultSize, 0, 273);
    s.fields[1]->SetValue(v.count);
    anchor = AddMarkingRow(menu, d, anchor, s.labels[1], s.fields[1], wxString());
    // Has to follow AddMarkingRow, which gives the field the constraints whose width is replaced
    // here.
    s.fields[1]->GetConstraints()->width.PercentOf(d, wxWidth, 20);
    auto* optional = new wxCheckBox(d, 6374, _("Specify optional parameters"));
    auto* extended = new wxCheckBox(d, 6375, _("Specify extended bookmark"));
    s.controls[0] = optional;
    s.controls[1] = extended;
    menu.PlaceControlBeside(d, s.fields[1], wxRight, optional, 35, -14);
    menu.PlaceControlBeside(d, s.fields[1], wxRight, extended, 35, 14);
    int colorIndex = 0;
    const wxArrayString colors = PDFColorEntries(menu, v.color, &colorIndex);
    s.labels[2] = new wxStaticText(d, 6399, _("Color"));
    s.choices[0] = new wxChoice(d, 6394, wxDefaultPosition, wxDefaultSize, colors);
    s.choices[0]->SetSelection(colorIndex);
    anchor = AddMarkingRow(menu, d, anchor, s.labels[2], s.choices[0], wxString());
    s.choices[0]->GetConstraints()->width.PercentOf(d, wxWidth, 30);
    const char* const* texts[3] = {kStyles, kChildPDF, kNote};
    const int counts[3] = {4, 3, 3};
    const int selections[3] = {v.style, v.childPDF, v.note};
    const char* const labels[3] = {"Style", "Option 1", "Option 2"};
    // Style, child PDF and note land in labels 3 to 5 and choices 1 to 3. OnBookmarkOptionCheck
    // relies on these slots to enable the right rows.
    for (int i = 0; i < 3; ++i) {
        s.labels[3 + i] = new wxStaticText(d, 6399, wxGetTranslation(labels[i]));
        s.choices[1 + i] = MakeMarkingChoice(d, texts[i], counts[i], selections[i]);
        anchor = AddMarkingRow(menu, d, anchor, s.labels[3 + i], s.choices[1 + i], wxString());
    }
    // The frame's caption line stands above the upper check box beside the
    // first row; its bottom 10 below the last row (a bottom edge's margin
    // counts upwards).
    auto* c = new wxLayoutConstraints;
    c->top.Above(optional, 18);
    c->left.SameAs(d, wxLeft, 5);
    c->right.SameAs(d, wxRight, 5);
    c->bottom.Below(anchor, -10);
    group->SetConstraints(c);
    optional->SetValue(v.optional);
    extended->SetValue(v.extended);
    // Brings the rows in line with the boxes before the dialog shows, since setting the values
    // above raised no event.
    OnBookmarkOptionCheck(d, v.optional ? 6374 : v.extended ? 6375 : 0);
    for (int id : {6374, 6375})
        d->Bind(wxEVT_CHECKBOX, [d, id](wxCommandEvent&) { OnBookmarkOptionCheck(d, id); }, id);
    d->SetAutoLayout(true);
    d->Layout();
    // Read after Layout, because the constraints give the choice its final place only then and the
    // sample is positioned from this rectangle.
    const wxRect colorRect = s.choices[0]->GetRect();
    d->AddColorSample(6394, 6399, colorRect.GetRight() + 15, colorRect.GetTop(), colorRect.GetHeight(), s.choices[0],
                      nullptr, -1, -1, 0, -1, -1, 0);
    if (d->ShowModal() != 5100) return false;
    BookmarkValues typed;
    typed.input = s.fields[0]->GetValue();
    typed.count = s.fields[1]->GetValue();
    // Taken as text, not as an index, so a colour that PDFColorEntries appended is written back
    // unchanged.
    typed.color = s.choices[0]->GetStringSelection();
    typed.style = s.choices[1]->GetSelection();
    typed.childPDF = s.choices[2]->GetSelection();
    typed.note = s.choices[3]->GetSelection();
    typed.optional = optional->GetValue();
    typed.extended = extended->GetValue();
    SetMarkingResult(menu, WriteBookmarkCommand(menu, typed, v, keyword), keyword);
    return true;
}

// Returns true when the menu or the bookmark slots are not set, as there is then nothing to check.
// The input string is checked before the count, and the first failure keeps the rest from running.
bool MyDialog::ValidateBookmark() {
    MarkingDialogSlots& s = m_marking;
    if (!m_menu || !s.fields[0] || !s.controls[0]) return true;
    wxString caption;
    long icon = wxICON_ERROR;
    const wxString message = CheckBookmarkInput(*m_menu, s.fields[0]->GetValue(), caption, &icon);
    if (!message.empty()) {
        m_menu->ShowMessage(message, caption, wxOK | icon);
        // The error icon marks the empty field; the other complaints come with the warning icon
        // and leave the focus where it is.
        if (icon == wxICON_ERROR) s.fields[0]->SetFocus();
        return false;
    }
    // The count is checked only while its box is ticked, since otherwise it is not written.
    if (static_cast<wxCheckBox*>(s.controls[0])->GetValue() &&
        !m_menu->CheckIntegerValue(s.fields[1]->GetValue(), nullptr, s.labels[1]->GetLabel(), 0, 0, 0)) {
        s.fields[1]->SetFocus();
        return false;
    }
    return true;
}
