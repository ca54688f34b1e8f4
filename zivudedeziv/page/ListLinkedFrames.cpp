// The SETLKF dialog: the list of linked frames, its buttons and OK check.
#include <wx/button.h>
#include <wx/font.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <memory>

#include "FieldText.h"
#include "ListDialog.h"
#include "ListEntries.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "PageBuilders.h"
#include "PageTokens.h"
#include "text/ZORPPsprintf.h"
#include "ZORPTokenIterator.h"

namespace {

// Indexes 0 to 4 are the values and 5 is the comment, so 5 serves both as the number of values and
// as the index after them.
enum { kValueFields = 5, kCommentField = 5 };
// Kept untranslated; the places that show a label translate it, both under the fields and in the
// refusal message.
const char* const kLabels[kValueFields] = {"Horizontal", "Vertical", "Width", "Height", "Rotate"};

// The cast is not checked: the slots must hold text controls, which ZORPSetLKFCmd creates before
// it shows a line or binds a handler.
wxTextCtrl* Field(MyDialog* d, int i) { return static_cast<wxTextCtrl*>(d->m_page.listFields[i]); }

// The comment field is a plain field: it shows the comment's bytes
// converted with the code page of the edited source.
void ShowLine(MyDialog* d, const wxString& line) {
    // The texts start empty, so showing a comment line clears the five value fields.
    // LineFromFields then makes a comment line from them again.
    wxString f[6];
    if (IsCommentLine(line))
        f[kCommentField] = line;
    else
        ParseLKFListLine(line, f);
    f[kCommentField] = FieldBytesToText(f[kCommentField], DialogCodePage(d));
    for (int i = 0; i < 6; ++i) Field(d, i)->SetValue(f[i]);
}

wxString CommentBytes(MyDialog* d) {
    return FieldTextToBytes(Field(d, kCommentField)->GetValue(), DialogCodePage(d));
}

// The six fields as the line's byte strings.
void ReadFields(MyDialog* d, wxString f[6]) {
    for (int i = 0; i < kValueFields; ++i) f[i] = Field(d, i)->GetValue();
    f[kCommentField] = CommentBytes(d);
}

// The units sentence: the operand one blank before the nearest SETUNIT.
wxString UnitsSentence(const EditRequest& request) {
    ZORPTokenIterator it;
    it.SetString(request.m_text, ZORPToken::ALL_TYPES, nullptr);
    const auto& tokens = it.GetTokens();
    const unsigned cursor = unsigned(std::max(0, request.m_cursorPos));
    // Goes backwards from the end and skips tokens at or after the cursor, so the first hit is the
    // last SETUNIT before it. Blanks are tokens here: in "INCH SETUNIT" the keyword is token 2,
    // the blank token 1 and the operand token 0, hence the distance of 2.
    for (size_t i = tokens.size(); i-- > 0;) {
        if (tokens[i].GetStartPos() >= cursor) continue;
        if (tokens[i].GetType() == ZORPToken::KEYWORD && tokens[i].GetLexeme() == "SETUNIT" && i >= 2)
            return wxGetTranslation("Be sure to enter values that correspond to your units which are currently set to") +
                   " " + tokens[i - 2].GetLexeme() + ".";
    }
    return wxGetTranslation("Be sure to enter values that correspond to your current units.");
}

// The line the fields make, or empty after a refusal box (caption given).
wxString LineFromFields(MyDialog* d, const wxString& caption) {
    // The order of the checks matters: the comment is put into shape first because a line may
    // consist of it alone, then missing values are filled in, and the value tests run on the
    // result. An empty return tells the caller that the user has already seen the reason.
    MyMenu* menu = d->m_menu;
    auto refuse = [&](const wxString& message, wxWindow* focus) {
        if (focus) focus->SetFocus();
        menu->ShowMessage(message, caption, wxOK | wxICON_ERROR);
        return wxString();
    };
    wxString f[6];
    ReadFields(d, f);
    // Without the "%" the text would read back as ordinary tokens. "logo" becomes "%logo", in the
    // field as well.
    if (!f[kCommentField].empty() && !f[kCommentField].StartsWith("%")) {
        f[kCommentField].Prepend("%");
        Field(d, kCommentField)->SetValue(FieldBytesToText(f[kCommentField], DialogCodePage(d)));
    }
    // A comment field with a line break would end the command early.
    if (f[kCommentField].find_first_of("\r\n") != wxString::npos)
        return refuse(_("The comment must be on one line."), Field(d, kCommentField));
    bool anyValue = false;
    for (int i = 0; i < kValueFields; ++i) anyValue |= !f[i].empty();
    // With the five values empty, the comment alone makes a comment line; if it is empty too there
    // is nothing to add.
    if (!anyValue) {
        if (f[kCommentField].empty())
            return refuse(_("Horizontal, Vertical, Width, Height or Rotate is empty"), nullptr);
        return f[kCommentField];
    }
    // Horizontal, Vertical and Rotate may be 0, so empty ones are filled in. Width and Height are
    // left empty, and the size tests below refuse them with their own message.
    for (int i : {0, 1, 4})
        if (f[i].empty()) Field(d, i)->SetValue(f[i] = "0");
    // Each value must stay one token, or the frame would read back shifted.
    for (int i = 0; i < kValueFields; ++i) {
        if (IsSingleValue(f[i])) continue;
        wxString message;
        psprintf(message, wxGetTranslation("The %s value must be a single number, variable or string."),
                 wxGetTranslation(kLabels[i]));
        return refuse(message, Field(d, i));
    }
    // IsSingleValue lets an empty text pass, so an empty width or height is caught here and in the
    // next test.
    if (!IsLKFSizeAccepted(*menu, f[2]))
        return refuse(_("Width has zero value or undefined variable"), Field(d, 2));
    if (!IsLKFSizeAccepted(*menu, f[3]))
        return refuse(_("Height has zero value or undefined variable"), Field(d, 3));
    // The fields are read again so that the line holds what they now show, with the added "%" and
    // zeros.
    ReadFields(d, f);
    return MakeLKFListLine(f);
}

void OnAppend(MyDialog* d) {
    const wxString line = LineFromFields(d, _("Unable to Append"));
    if (line.empty()) return;
    // The new line is selected. SetSelection sends no event, so the buttons have to be updated by
    // hand.
    d->m_page.list->SetSelection(d->m_page.list->Append(line));
    UpdateListButtons(d);
}

void OnInsert(MyDialog* d) {
    const wxString line = LineFromFields(d, _("Unable to Insert"));
    const int selection = d->m_page.list->GetSelection();
    if (line.empty() || selection == wxNOT_FOUND) return;
    // The new line goes before the selected one and takes over its index, so selecting the same
    // index afterwards marks the new line.
    d->m_page.list->Insert(line, unsigned(selection));
    d->m_page.list->SetSelection(selection);
    UpdateListButtons(d);
}

void OnReplace(MyDialog* d) {
    const wxString line = LineFromFields(d, _("Unable to Replace"));
    const int selection = d->m_page.list->GetSelection();
    if (line.empty() || selection == wxNOT_FOUND) return;
    // A line was selected before and is selected after, so the button states need no update.
    d->m_page.list->SetString(unsigned(selection), line);
    d->m_page.list->SetSelection(selection);
}

void OnSelect(MyDialog* d) {
    const int selection = d->m_page.list->GetSelection();
    if (selection == wxNOT_FOUND) return;
    // Selecting overwrites the fields, and values typed there but not yet put in the list are
    // lost.
    ShowLine(d, d->m_page.list->GetString(unsigned(selection)));
    UpdateListButtons(d);
    Field(d, 0)->SetFocus();
}

}  // namespace

// Runs the dialog from reading the command to handing over the new text. Action 300 edits the
// command at the keyword; other actions start with an empty list. Returns true when a result was
// set, and false when the command could not be read or the dialog ended in another way than 5100.
bool ZORPSetLKFCmd(MyMenu& menu, int action, const wxString& keyword) {
    LKFCommand command;
    const bool edit = action == 300;
    // Cleared in both cases, because CollectRestOfLine below is called just for an edit.
    menu.m_trailingText.clear();
    if (edit) {
        if (!ReadLKFCommand(menu, command)) {
            menu.ShowParamsError(keyword);
            return false;
        }
        // -1 means that nothing stood before the keyword; the start already set in the menu then
        // stays in force.
        if (command.replaceStart >= 0) menu.m_replaceStart = command.replaceStart;
        menu.CollectRestOfLine();
    }
    wxString title;
    psprintf(title, edit ? wxGetTranslation("Edit %s Command") : wxGetTranslation("Insert %s Command"), keyword);
    const wxSize size(650 + 3 * menu.m_extraWidth, 390 + 2 * menu.m_extraHeight);
    MyDialogPtr dialog(
        new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6098, title, wxDefaultPosition, size));
    MyDialog* d = dialog.get();
    d->CentreOnParent(wxBOTH);
    PageDialogSlots& s = d->m_page;
    const int width = d->GetClientSize().x;
    const int listWidth = width * 78 / 100;

    s.list = new MyListBox(d, 6099, wxPoint(10, 10), wxSize(listWidth - 10, 160), 0, nullptr,
                           wxLB_SINGLE | wxLB_HSCROLL);
    s.list->SetFont(wxFont(9, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    for (const wxString& line : command.lines) s.list->Append(line);
    const char* const buttons[] = {"Delete", "Insert", "Replace", "Append"};
    const int ids[] = {6101, 6102, 6103, 6100};
    // The three arrays run in parallel: label, id and slot of a button share an index. The slots
    // must be filled before UpdateListButtons is called.
    wxWindow** slots[] = {&s.listDelete, &s.listInsert, &s.listReplace, &s.listAppend};
    for (int i = 0; i < 4; ++i)
        *slots[i] = new wxButton(d, ids[i], wxGetTranslation(buttons[i]), wxPoint(listWidth + 10, 10 + 36 * i),
                                 wxSize(width - listWidth - 20, -1));
    const int fieldWidth = listWidth * 17 / 100;
    for (int i = 0; i < kValueFields; ++i) {
        // With a client width of 650 the list part is 507 and a field 507 * 17 / 100 = 86 wide.
        // The fields start at 10, 104, 198, 292 and 386, and the last ends at 472, inside the
        // list's width.
        const int left = 10 + i * (fieldWidth + 8);
        s.listFields[i] = new MyTextCtrl(d, 6399, "0", wxPoint(left, 180), wxSize(fieldWidth, -1));
        new wxStaticText(d, 6399, wxGetTranslation(kLabels[i]), wxPoint(left, 212), wxSize(fieldWidth, -1),
                         wxALIGN_CENTRE_HORIZONTAL);
    }
    s.listFields[kCommentField] = new wxTextCtrl(d, 6399, "", wxPoint(10, 236), wxSize(listWidth - 10, -1));
    new wxStaticBox(d, 6399, wxString(), wxPoint(10, 270), wxSize(width - 20, 70));
    new wxStaticText(d, 6399,
                     _("Note: When Linked Frames mode is active, the MOVETO command must not be used.  Only relative "
                       "placements (MOVEHR, NL) are allowed.") +
                         "\n\n" + UnitsSentence(menu),
                     wxPoint(18, 280), wxSize(width - 36, 56));
    // An edit opens with the last line selected and its values in the fields.
    if (!command.lines.empty()) {
        s.list->SetSelection(int(command.lines.size()) - 1);
        ShowLine(d, command.lines.Last());
    }
    // Must come after the selection is set and the buttons exist, since a selection made in code
    // does not reach the list handler.
    UpdateListButtons(d);
    d->Bind(wxEVT_LISTBOX, [d](wxCommandEvent&) { OnSelect(d); }, 6099);
    d->Bind(wxEVT_BUTTON, [d](wxCommandEvent&) { OnAppend(d); }, 6100);
    d->Bind(wxEVT_BUTTON, [d](wxCommandEvent&) { OnListDelete(d); }, 6101);
    d->Bind(wxEVT_BUTTON, [d](wxCommandEvent&) { OnInsert(d); }, 6102);
    d->Bind(wxEVT_BUTTON, [d](wxCommandEvent&) { OnReplace(d); }, 6103);

    if (d->ShowModal() != 5100) return false;
    wxArrayString lines;
    // The command is built from the list alone; values still in the fields do not get into it.
    for (unsigned i = 0; i < s.list->GetCount(); ++i) lines.Add(s.list->GetString(i));
    // The indentation is the one read, or 0 for a new command. The line end must not be empty,
    // because the comments in the command need one to stop at.
    const wxString text = WriteLKFCommand(lines, command.indentation, menu.m_eol.empty() ? wxString("\n") : menu.m_eol);
    SetPageCommandResult(menu, text, keyword);
    return true;
}

// Reports the first duplicate pair and returns false. The numbers count frames and not list lines,
// so with comment lines in the list they can be lower than the position of the line. Without a
// list or a menu there is nothing to check and the result is true.
bool MyDialog::ValidateSetLKF() {
    if (!m_page.list || !m_menu) return true;
    wxArrayString lines;
    for (unsigned i = 0; i < m_page.list->GetCount(); ++i) lines.Add(m_page.list->GetString(i));
    int later = 0, earlier = 0;
    if (!FindDuplicateFrame(lines, &later, &earlier)) return true;
    wxString message;
    // The numbered placeholders let a translation put the two frames in another order.
    psprintf(message, wxGetTranslation("Linked frame %1$d is a duplicate of linked frame %2$d"), later, earlier);
    m_menu->ShowMessage(message, _("SETLKF Error"), wxOK | wxICON_ERROR);
    return false;
}
