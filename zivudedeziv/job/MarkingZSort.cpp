// The ZSORT dialog: output sorted into stacks with a slipsheet procedure.
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include "JobBuilders.h"
#include "MarkingDialogCommon.h"
#include "MarkingJobCommands.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "PageTokens.h"
#include "text/ZORPPsprintf.h"
#include "ZORPTokenIterator.h"

namespace {

const char* const kKeyword = "ZSORT";
// The position in each list is the digit written for it, so the order of the entries must stay.
const char* const kLastStack[] = {"0 - Shortened", "1 - Extended"};
const char* const kDuplex[] = {"0 - Processed Once", "1 - Processed Twice"};
const char* const kProcedureLabel = "Slipsheet Procedure";
const char* const kStackLabel = "Stack Size";

bool IsBitDigit(wxUniChar c) { return c == '0' || c == '1'; }

// Line ends of a field (LF, CR LF or CR) as `eol`.
wxString WithLineEnds(wxString text, const wxString& eol) {
    // CR LF must be replaced before the single CR, or each pair would turn into two line ends.
    text.Replace("\r\n", "\n");
    text.Replace("\r", "\n");
    if (eol != "\n") text.Replace("\n", eol);
    return text;
}

// The last token that is no blank or line end is a comment.
bool EndsInComment(const wxString& text) {
    ZORPTokenIterator it;
    it.SetString(text, ZORPToken::ALL_TYPES, nullptr);
    const int mask = ZORPToken::ALL_TYPES & ~(ZORPToken::BLANKSPACE | ZORPToken::NEWLINE | ZORPToken::FORMFEED);
    it.SeekToEnd();
    // The first test keeps text made of blanks alone from reaching the look-up.
    return it.HasMoreTokensBackward(mask) && it.LookAheadPreviousToken(mask).GetType() == ZORPToken::COMMENT;
}

// One procedure: its strings closed, brackets and braces balanced, and its
// first "{" closed by its last token.
bool IsOneProcedure(const wxString& text) {
    ZORPTokenIterator it;
    // Comments are masked out too, so a brace inside a comment isn't counted and a comment after
    // the last "}" doesn't pass for a further token.
    const int mask = ZORPToken::ALL_TYPES & ~(ZORPToken::BLANKSPACE | ZORPToken::NEWLINE | ZORPToken::FORMFEED |
                                              ZORPToken::COMMENT);
    it.SetString(text, mask, nullptr);
    int braces = 0, brackets = 0;
    while (it.HasMoreTokensForward(mask)) {
        const ZORPToken& t = it.GetNextToken(mask);
        switch (t.GetType()) {
            case ZORPToken::OPEN_STRING:
            case ZORPToken::BROKEN_STRING:
                return false;
            case ZORPToken::LEFT_BRACE:
                ++braces;
                break;
            case ZORPToken::RIGHT_BRACE:
                if (--braces < 0) return false;
                // Back at depth zero, nothing may follow: "{a} {b}" fails at its first "}".
                if (braces == 0 && it.HasMoreTokensForward(mask)) return false;
                break;
            case ZORPToken::LEFT_BRACKET:
                ++brackets;
                break;
            case ZORPToken::RIGHT_BRACKET:
                if (--brackets < 0) return false;
                break;
            default:
                // An ordinary token outside the braces refuses the text, as the "a" in "a {b}"
                // does.
                if (braces == 0) return false;
        }
    }
    return braces == 0 && brackets == 0;
}

}  // namespace

// Walks backwards from the keyword through three states: options, stack size, procedure. `depth`
// counts "}" tokens still waiting for their "{". For "{a} 50 01 ZSORT" it takes "01", then "50",
// then "}" raises the depth to 1, "a" is passed over and "{" completes the read. `v.stackSize` may
// already be changed when a later token refuses, so a caller must drop `v` on false.
bool ReadZSortCommand(EditRequest& r, ZSortValues& v) {
    PageTokens tokens(r);
    enum { Options, StackSize, Procedure } state = Options;
    int depth = 0;
    bool complete = false;
    unsigned closeEnd = 0;
    wxString options;
    ZORPToken t;
    auto refuse = [&r]() {
        r.ShowParamsError(kKeyword);
        return false;
    };
    while (!complete && tokens.Previous(t)) {
        const unsigned type = t.GetType();
        if (type == ZORPToken::RIGHT_BRACE) {
            // The stack size may be a procedure too.
            if (state == Options) return refuse();
            // Only the outermost "}" sets the end, one past the brace; nested ones just raise the
            // depth.
            if (depth++ == 0) closeEnd = t.GetStartPos() + t.GetLength();
        } else if (type == ZORPToken::LEFT_BRACE) {
            // A "{" met before any "}" would take the depth to -1, so the command is refused.
            if (state == Options || --depth < 0) return refuse();
            if (depth > 0) continue;
            // The text is cut out of m_text by position, which needs token positions that are
            // offsets into that same string.
            const wxString text = r.m_text.Mid(t.GetStartPos(), closeEnd - t.GetStartPos());
            if (state == StackSize) {
                v.stackSize = text;
                state = Procedure;
            } else {
                complete = true;
                v.procedure = text;
                r.m_replaceStart = int(t.GetStartPos());
            }
        } else if (depth > 0) {
            // Inside braces: part of the procedure's text.
        } else if (state == Options) {
            options = t.GetLexeme();
            state = StackSize;
        } else if (state == StackSize) {
            v.stackSize = t.GetLexeme();
            state = Procedure;
        } else {
            return refuse();
        }
    }
    // Reached with false when the tokens run out too early, be it inside open braces or before a
    // procedure was found.
    if (!complete) return refuse();
    // A single digit is the last-stack digit: "1" becomes "01", so duplex is 0 and lastStack is 1.
    if (options.length() == 1) options.Prepend("0");
    // The length test must come first, since the digit tests index both characters.
    if (options.length() != 2 || !IsBitDigit(options[0]) || !IsBitDigit(options[1])) return refuse();
    v.duplex = options[0] == '1';
    v.lastStack = options[1] == '1';
    r.m_trailingText.clear();
    r.CollectRestOfLine();
    return true;
}

// Puts braces around bare code, so "a b" becomes "{a b}", and then tests the finished text. Only
// the two ends are looked at when adding braces, so "{a} {b}" gets none and IsOneProcedure turns
// it down. `out` is filled even when the result is false.
bool ZSortProcedureText(const wxString& typed, const wxString& eol, wxString& out) {
    const wxString lineEnd = eol.empty() ? wxString("\n") : eol;
    wxString text = typed;
    // Blanks have to go first, or a brace behind them would be missed and added a second time.
    text.Trim(true).Trim(false);
    text = WithLineEnds(text, lineEnd);
    if (!text.StartsWith("{")) text.Prepend("{");
    if (!text.EndsWith("}")) {
        // A comment on the last line would swallow the closing brace.
        if (EndsInComment(text)) text << lineEnd;
        text << "}";
    }
    out = text;
    return IsOneProcedure(text);
}

// Writes duplex before lastStack, the order in which ReadZSortCommand splits the two digits. The
// initial values give "{} 1 00 ZSORT".
wxString WriteZSortCommand(const ZSortValues& v, const wxString& keyword) {
    return wxString::Format("%s %s %d%d %s", v.procedure, v.stackSize, v.duplex, v.lastStack, keyword);
}

bool ZORPZSortCmd(MyMenu& menu, int action) {
    ZSortValues v;
    menu.m_trailingText.clear();
    if (action == 300 && !ReadZSortCommand(menu, v)) return false;
    const wxSize size(6 * menu.m_extraWidth + 500, int(1.5 * menu.m_extraHeight + 300));
    MyDialogPtr owner(new MyDialog(&menu, kKeyword, wxString(), menu.m_parent, 6396,
                                   MarkingDialogTitle(action, kKeyword), wxDefaultPosition, size));
    MyDialog* d = owner.get();
    d->CentreOnParent(wxBOTH);
    MarkingDialogSlots& s = d->m_marking;
    s.labels[0] = new wxStaticText(d, 6399, wxGetTranslation(kProcedureLabel));
    s.fields[0] = new MyTextCtrl(d, 6399, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE, 0x1144);
    // The field is given plain LF line ends; ZSortProcedureText turns them into the menu's m_eol
    // on the way back.
    s.fields[0]->SetValue(WithLineEnds(v.procedure, "\n"));
    wxWindow* anchor = AddMarkingRow(menu, d, d, s.labels[0], s.fields[0],
                                     _("ZORP code to be executed at the end of a stack to produce a slipsheet."));
    s.labels[1] = new wxStaticText(d, 6399, wxGetTranslation(kStackLabel));
    s.fields[1] = new MyTextCtrl(d, 6399, wxString(), wxDefaultPosition, wxDefaultSize, 0, 0x111);
    s.fields[1]->SetValue(v.stackSize);
    anchor = AddMarkingRow(menu, d, anchor, s.labels[1], s.fields[1], _("Maximum number of sheets in a stack."));
    s.labels[2] = new wxStaticText(d, 6399, _("Last Stack Options"));
    // The rows stand in the opposite order to the digits: choices[0] holds the second digit,
    // lastStack, and choices[1] the first, duplex. Reading the selections back must keep this
    // crossing.
    s.choices[0] = MakeMarkingChoice(d, kLastStack, 2, v.lastStack);
    anchor = AddMarkingRow(menu, d, anchor, s.labels[2], s.choices[0],
                           _("0 - shorten last stack to fit number of records. Some blank logical pages may be "
                             "created to fill the last physical page.\n1 - add blank logical pages to last stack to "
                             "match the stack size."));
    s.labels[3] = new wxStaticText(d, 6399, _("Record Processing Options for Duplex Output"));
    s.choices[1] = MakeMarkingChoice(d, kDuplex, 2, v.duplex);
    AddMarkingRow(menu, d, anchor, s.labels[3], s.choices[1],
                  _("0 - each record is processed once and produces a single logical page. \n1 - each record is "
                    "processed twice, first for the front side, then for the back side."));
    d->SetAutoLayout(true);
    d->Layout();
    if (d->ShowModal() != 5100) return false;
    ZSortValues out = v;
    wxString typed = s.fields[0]->GetValue();
    // A blank field means "keep": an edit falls back to the procedure read, an insert to "{}". The
    // test trims a copy, so `typed` itself stays as entered.
    if (wxString(typed).Trim(true).Trim(false).empty()) typed = action == 300 ? v.procedure : "{}";
    ZSortProcedureText(typed, menu.m_eol, out.procedure);
    wxString stack = s.fields[1]->GetValue();
    stack.Trim(true).Trim(false);
    // The same fallback as for the procedure, with "1" as the stack size of an insert.
    out.stackSize = stack.empty() ? (action == 300 ? v.stackSize : wxString("1")) : stack;
    out.duplex = s.choices[1]->GetSelection() == 1;
    out.lastStack = s.choices[0]->GetSelection() == 1;
    SetMarkingResult(menu, WriteZSortCommand(out, kKeyword), kKeyword);
    return true;
}

// Checks the stack size before the procedure, so with both wrong only the stack size is reported
// and gets the focus.
bool MyDialog::ValidateZSort() {
    MarkingDialogSlots& s = m_marking;
    if (!s.fields[0] || !s.fields[1] || !m_menu) return true;
    if (!m_menu->CheckIntegerValue(s.fields[1]->GetValue(), nullptr, s.labels[1]->GetLabel(), 0, 0, '+')) {
        s.fields[1]->SetFocus();
        return false;
    }
    const wxString typed = s.fields[0]->GetValue();
    wxString procedure;
    // A blank procedure passes, because ZORPZSortCmd replaces it. Other text goes through the same
    // function that later builds the written procedure; here only its result counts and the text
    // is dropped.
    if (!wxString(typed).Trim(true).Trim(false).empty() && !ZSortProcedureText(typed, m_menu->m_eol, procedure)) {
        wxString message;
        psprintf(message, wxGetTranslation("Unbalanced braces, brackets or strings found in %s field."),
                 s.labels[0]->GetLabel());
        m_menu->ShowMessage(message, _("Invalid Parameter"), wxOK | wxICON_ERROR);
        s.fields[0]->SetFocus();
        return false;
    }
    return true;
}
