// The stored-variable dialog (STOREVAR) and the system-variable picker.
#include "TextVariableDialogs.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

#include "FieldText.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "TextBuilders.h"

// The answer falls where the depth first returns to 0, which must be the last character: (a(b)c)
// passes, (a)b closes too early and (a never closes.
bool IsOneBalancedString(const wxString& typed, long codePage) {
    if (!typed.StartsWith("(")) return false;
    const wxString text = FieldBytesToStringForm(typed, codePage);
    int depth = 0;
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        // An escaped character is skipped and cannot change the depth, so (\)) counts as one
        // string.
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '(') ++depth;
        if (c == ')' && --depth == 0) return i + 1 == text.length();
    }
    return false;
}

// The operands are read from the end, with the last entry taken as the keyword. For /VAR.1 (1.var)
// STOREVAR the entries are /VAR.1, (, 1.var, ) and the keyword, so n is 5: the entries at 1 to 3
// are joined into the file and the entry at 0 is the name.
bool ReadStoreVarCommand(EditRequest& request, const wxString& keyword, StoreVarValues& v) {
    v.line = request.m_line;
    wxArrayString ops;
    // At least a name, a file and the keyword are needed.
    const int n = request.ParseCommandOperands(v.line, ops, true);
    if (n < 3) {
        request.ShowParamsNotOnSameLineError(keyword);
        return false;
    }
    int i = n - 2;
    // This test must come before the three-entry case, which would otherwise take the name as the
    // start of the string.
    if (ops[size_t(i)] == ")" && i >= 1 && ops[size_t(i) - 1] == "(") {
        v.file = "()";  // the empty string has no inner entry
        i -= 2;
    } else if (ops[size_t(i)] == ")" && i >= 2) {
        v.file = ops[size_t(i) - 2] + ops[size_t(i) - 1] + ops[size_t(i)];
        i -= 3;
    } else {
        v.file = ops[size_t(i)];
        i -= 1;
    }
    // The file used up the entries before the keyword, so no name is left on this line.
    if (i < 0) {
        request.ShowParamsNotOnSameLineError(keyword);
        return false;
    }
    v.name = ops[size_t(i)];
    v.leading.clear();
    request.AppendStrings(i - 1, v.leading, ops);
    return true;
}

// A known variable is tested first and stays bare. Plain text such as a(b becomes (a\(b), so its
// bracket cannot end the string early.
wxString StoreVarFileOperand(EditRequest& request, const wxString& file) {
    if (request.IsKnownVariable(file)) return file;
    if (file.StartsWith("(")) return FieldBytesToStringForm(file, request.m_codePage);
    wxString escaped;
    for (wxUniChar c : file) {
        if (c == '\\' || c == '(' || c == ')') escaped << '\\';
        escaped << c;
    }
    return "(" + escaped + ")";
}

// For an insert `read` holds the struct's defaults, so two empty fields give /VAR.1 (1.var)
// STOREVAR. `leading` is joined to the name without a blank and so has to bring its own.
wxString StoreVarCommand(EditRequest& request, const StoreVarValues& read, const wxString& name,
                         const wxString& file, const wxString& keyword) {
    const wxString n = name.empty() ? read.name : name;
    const wxString f = StoreVarFileOperand(request, file.empty() ? read.file : file);
    return read.leading + n + " " + f + " " + keyword;
}

bool ZORPStoreVarCmd(MyMenu& menu, int action, const wxString& keyword) {
    StoreVarValues read;
    // An insert skips the reading and keeps the default name and file.
    if (action != 301 && !ReadStoreVarCommand(menu, keyword, read)) return false;
    const wxString title = wxString::Format(action == 301 ? _("Insert %s Command") : _("Edit %s Command"), keyword);
    MyDialogPtr owner(new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6086, title, wxDefaultPosition,
                                   wxSize(2 * menu.m_extraWidth + 310, 180)));
    MyDialog& dialog = *owner;
    dialog.Centre(wxBOTH);
    auto* nameLabel = new wxStaticText(&dialog, 6399, _("Variable Name"));
    auto* name = new MyTextCtrl(&dialog, 6087, wxString(), wxDefaultPosition, wxDefaultSize, 0, 0);
    name->SetValue(read.name);
    auto* fileLabel = new wxStaticText(&dialog, 6399, _("Storefile Name"));
    auto* file = new MyTextCtrl(&dialog, 6088, wxString(), wxDefaultPosition, wxDefaultSize, 0, 0);
    file->SetValue(read.file);
    const int widest = std::max(dialog.GetTextExtent(nameLabel->GetLabel()).x,
                                dialog.GetTextExtent(fileLabel->GetLabel()).x);
    // Labels wider than 115 pixels, as a translation may be, get 25 more.
    const int offset = widest > 115 ? 25 : 0;
    menu.PlaceControlBelow(&dialog, &dialog, wxTop, nameLabel, name, 45, 20, 0, offset, 80);
    menu.PlaceControlBelow(&dialog, name, wxBottom, fileLabel, file, 45, 20, 0, offset, 80);
    dialog.SetAutoLayout(true);
    dialog.Layout();
    // A file name typed as a string must be one balanced string.
    dialog.m_okButton->Bind(wxEVT_BUTTON, [&menu, file](wxCommandEvent& event) {
        wxString typed = file->GetValue();
        typed.Trim(true).Trim(false);
        if (typed.StartsWith("(") && !IsOneBalancedString(typed, menu.m_codePage)) {
            menu.ShowMessage(wxString::Format(_("Unbalanced or incorrectly placed parentheses found in %s field."),
                                              _("Storefile Name")),
                             _("Parentheses Placement"), wxOK | wxICON_ERROR);
            file->SetFocus();
            return;
        }
        event.Skip();
    });
    if (dialog.ShowModal() != 5100) return false;
    menu.m_commandText = StoreVarCommand(menu, read, name->GetValue(), file->GetValue(), keyword);
    // Old length minus new length, counted from the operands column: a line of 30 from column 0
    // replaced by 25 characters gives 5. The trailing text is appended after this so that it does
    // not count.
    menu.m_lengthDelta = int(read.line.length()) - menu.m_operandsColumn - int(menu.m_commandText.length());
    menu.m_commandText << menu.m_trailingText;
    return true;
}

wxArrayString SystemVariableEntries(const EditRequest& request) {
    wxArrayString entries = request.m_systemVariables;
    for (const wxString& e : request.m_xmlVariables) entries.Add(e);
    return entries;
}

// A whole-name match anywhere wins over an earlier prefix match: with the entries "AB x" and "A
// y", the word A gives 1, not 0. An empty word skips the first pass and, as a prefix of
// everything, gives 0. Without a match the first entry is chosen, and -1 means there are no
// entries.
int SystemVariablePreselection(const wxArrayString& entries, const wxString& word) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (!word.empty() && (entries[i].BeforeFirst(' ') == word)) return int(i);
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].StartsWith(word)) return int(i);
    return entries.empty() ? -1 : 0;
}

bool ZORPSelectSystemVariableCmd(MyMenu& menu, int) {
    MyDialogPtr owner(new MyDialog(&menu, menu.m_word, wxString(), menu.m_parent, 6399,
                                   _("Select a ZORP System Variable"), wxDefaultPosition, wxSize(390, 220)));
    MyDialog& dialog = *owner;
    const wxArrayString entries = SystemVariableEntries(menu);
    auto* list = new wxComboBox(&dialog, 6071, wxString(), wxPoint(menu.m_extraWidth + 140, 65),
                                wxSize(menu.m_extraWidth + 160, -1), entries, wxCB_READONLY);
    new wxStaticText(&dialog, wxID_ANY, _("Variable Name"), wxPoint(10, 68));
    const int at = SystemVariablePreselection(entries, menu.m_word);
    if (at >= 0) list->SetSelection(at);
    if (dialog.ShowModal() != 5100 || list->GetValue().empty()) return false;
    // An entry may carry more text after its name; the part before the first blank is what goes
    // into the command.
    menu.m_commandText = list->GetValue().BeforeFirst(' ');
    return true;
}
