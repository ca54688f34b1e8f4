// The line-mode skip dialog (LMSKIP).
#include "TextLMSkip.h"

#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "OperandChecks.h"
#include "TextBuilders.h"
#include "ZORPTokenIterator.h"

namespace {

// Reads an LMSKIP command back, lets the user choose one of its three forms and builds the new
// command text. ZORPLMSkipCmd takes the defaults or the values ReadLMSkipCommand found, shows one
// row for each form and passes only the chosen row's text to LMSkipCommand. The form numbers 6039
// to 6041 tie everything together: they are the radio button ids, and minus 6039 they index the
// rows, so the order of lines, characters and byte values must match in all places.
const char* const kKeyword = "LMSKIP";

// A byte value: a number or a value name, not a bracket, a string or a
// keyword of another command.
bool IsByteListElement(EditRequest& request, const wxString& e) {
    if (e.empty() || e == "]" || e == ")" || e == "(" || e == "{" || e == "}") return false;
    // Known variables are accepted before the token test, so a name passes here even if the
    // iterator would class it as a keyword.
    if (request.IsKnownVariable(e)) return true;
    ZORPTokenIterator it(e, OperandMask, nullptr);
    return it.GetCount(OperandMask) == 1 && it[0].GetType() != ZORPToken::KEYWORD;
}

}  // namespace

bool ReadLMSkipCommand(EditRequest& request, LMSkipValues& v) {
    v.line = request.m_line;
    wxArrayString t;
    const int n = request.ParseCommandOperands(v.line, t, true);
    if (n < 3) {
        request.ShowParamsNotOnSameLineError(kKeyword);
        return false;
    }
    // The tokens end with value, form and keyword. For "3 /L LMSKIP" n is 3, the form is t[1], the
    // value t[0], and prefixEnd becomes -1, which means no prefix.
    const wxString form = t[size_t(n) - 2];
    int prefixEnd = -1;  // index of the last prefix token
    if (form == "/L" || form == "/C") {
        (form == "/L" ? v.lines : v.characters) = t[size_t(n) - 3];
        v.form = form == "/L" ? 6039 : 6040;
        prefixEnd = n - 4;
    } else if (form == "/B") {
        if (t[size_t(n) - 3] != "]") {
            request.ShowParamsError(kKeyword);
            return false;
        }
        v.form = 6041;
        v.bytes.clear();
        // Walks back from the token before "]" to the nearest "[". In "[ 10 12 13 ] /B LMSKIP" n
        // is 7, k runs from 3 down to 0, and prepending each element restores the source order "10
        // 12 13".
        int k = n - 4;
        for (; k >= 0 && t[size_t(k)] != "["; --k) {
            // A byte list that meets a keyword or a bracket has no "[" of its own.
            if (!IsByteListElement(request, t[size_t(k)])) {
                request.ShowParamsError(kKeyword);
                return false;
            }
            v.bytes.Prepend(" " + t[size_t(k)]);
        }
        // The tokens ran out before a "[" turned up. This also covers k starting at -1, when "]"
        // is the first token.
        if (k < 0) {
            request.ShowMessage(wxString::Format(_("Invalid parameter: %s"), t[0]), _("LMSKIP command error"),
                                wxOK | wxICON_STOP);
            return false;
        }
        v.bytes.Trim(false);
        prefixEnd = k - 1;
    } else {
        // Another token in the form's place would be dropped and leave a stray operand.
        request.ShowParamsError(kKeyword);
        return false;
    }
    v.prefix.clear();
    request.AppendStrings(prefixEnd, v.prefix, t);
    return true;
}

wxString LMSkipCommand(const LMSkipValues& read, int form, const wxString& field) {
    wxString typed = field;
    typed.Trim(true).Trim(false);
    wxString value;
    if (form == 6041) {
        value = typed.empty() ? read.bytes : typed;
        // Brackets are added only where absent, so "10 12" and "[10 12]" both end as "[10 12] /B".
        // The values read come without brackets and need this step too.
        if (!value.StartsWith("[")) value.Prepend("[");
        if (!value.EndsWith("]")) value << "]";
        value << " /B";
    } else if (form == 6040) {
        value = (typed.empty() ? read.characters : typed) + " /C";
    } else {
        value = (typed.empty() ? read.lines : typed) + " /L";
    }
    value.Trim(true).Trim(false);
    return read.prefix + value + " " + kKeyword;
}

bool ZORPLMSkipCmd(MyMenu& menu, int action) {
    LMSkipValues v;
    v.line = menu.m_line;
    if (action != 301 && !ReadLMSkipCommand(menu, v)) return false;
    const wxString title = wxString::Format(action == 301 ? _("Insert %s Command") : _("Edit %s Command"), kKeyword);
    MyDialogPtr owner(new MyDialog(&menu, kKeyword, wxString(), menu.m_parent, 6399, title, wxDefaultPosition,
                                   wxSize(2 * menu.m_extraWidth + 500, 240)));
    MyDialog& dialog = *owner;
    const wxString values[] = {v.lines, v.characters, v.bytes};
    const char* labels[] = {"Lines to Skip", "Characters to Skip", "Byte Values to Skip"};
    const char* buttons[] = {"Skip Lines", "Skip Characters", "Skip Byte Values"};
    MyTextCtrl* fields[3] = {};
    wxStaticText* fieldLabels[3] = {};
    wxRadioButton* radios[3] = {};
    wxWindow* anchor = &dialog;
    for (int i = 0; i < 3; ++i) {
        fields[i] = new MyTextCtrl(&dialog, 6399, wxString(), wxDefaultPosition, wxDefaultSize, 0, 0);
        fields[i]->SetValue(values[i]);
        fieldLabels[i] = new wxStaticText(&dialog, 6399, wxGetTranslation(labels[i]));
        // wxRB_GROUP on the first button only makes the three one group, in which setting one
        // clears the others.
        radios[i] = new wxRadioButton(&dialog, 6039 + i, wxGetTranslation(buttons[i]), wxDefaultPosition,
                                      wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        menu.PlaceControlBelow(&dialog, anchor, anchor == &dialog ? wxTop : wxBottom, fieldLabels[i], fields[i], 27, 20,
                               0, 40, 80);
        menu.PlaceControlBeside(&dialog, fields[i], wxRight, radios[i], 36, 0);
        anchor = fields[i];
    }
    // Only the row of the set button is enabled.
    auto select = [fields, fieldLabels](int id) {
        for (int i = 0; i < 3; ++i) {
            fields[i]->Enable(6039 + i == id);
            fieldLabels[i]->Enable(6039 + i == id);
        }
    };
    for (wxRadioButton* radio : radios)
        radio->Bind(wxEVT_RADIOBUTTON, [select](wxCommandEvent& event) {
            if (event.IsChecked()) select(event.GetId());
        });
    radios[v.form - 6039]->SetValue(true);
    // SetValue() sends no radio button event, so the rows have to be enabled by hand for the
    // starting form.
    select(v.form);
    dialog.SetAutoLayout(true);
    dialog.Layout();
    if (dialog.ShowModal() != 5100) return false;
    int form = 6039;
    // The form is taken from the buttons again, since v.form still holds the one the dialog opened
    // with. Text edited in the other two rows is dropped.
    for (int i = 0; i < 3; ++i)
        if (radios[i]->GetValue()) form = 6039 + i;
    const wxString command = LMSkipCommand(v, form, fields[form - 6039]->GetValue());
    menu.m_lengthDelta = int(v.line.length()) - menu.m_operandsColumn - int(command.length());
    menu.m_commandText = command + menu.m_trailingText;
    return true;
}
