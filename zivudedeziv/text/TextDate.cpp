// The date dialog (SETDATE).
#include "TextDate.h"

#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "OperandChecks.h"
#include "TextBuilders.h"
#include "ZORPTokenIterator.h"

namespace {

// The largest 32-bit signed integer, standing for "no limit" for the year and the number of days.
const double kNoUpper = 2147483647.0;
// Indexed like DateValues::fields: year, month, day, hour, minute, second. The 31 for the day is
// replaced by the month's real length where dates are checked.
const double kMinimum[6] = {1970, 1, 1, 0, 0, 0};
const double kMaximum[6] = {kNoUpper, 12, 31, 23, 59, 59};

bool IsLeapYear(long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Used while a command is read: it reports bad values but does not stop the edit.
void TextDateWarn(EditRequest& request, const wxString& text) {
    request.ShowMessage(text, _("Error in Parameters"), wxOK | wxICON_EXCLAMATION);
}

// The read-back message of one element; empty when it passes.
wxString ElementMessage(const wxString& label, const wxString& text, bool valid, double minimum, double maximum) {
    if (!valid)
        return wxString::Format(_("The '%s' value '%s' is invalid.\n"), label, text);
    bool bad = false;
    // When IsNumericValue returns false the text passes without a message, whatever `bad` holds.
    if (IsNumericValue(&bad, text, true, minimum, maximum) && bad)
        return wxString::Format(_("The '%s' value '%s' is either out of range or not an integer.\n"), label, text);
    return wxString();
}

}  // namespace

wxString DateFieldLabel(int field) {
    static const char* const labels[] = {"Year", "Month", "Day", "Hour", "Minute", "Second", "Number of Days"};
    // Numbers outside 0 to 6 get the nearest label; 6 is the days count. Translation happens on
    // each call, not in the static table.
    return wxGetTranslation(labels[std::clamp(field, 0, 6)]);
}

// Unknown parts give the loosest limit: 31 for an unreadable month, passed as 0, and 29 for
// February without a known year. February 2023 gives 28, February 2024 gives 29.
int DaysInMonth(long month, bool yearKnown, long year) {
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 31;
    if (month == 2 && yearKnown && !IsLeapYear(year)) return 28;
    return days[month - 1];
}

// Reads the operand backwards from the keyword: a "]" means a date array, anything else a number
// of days. It fails only on a missing operand or a malformed array. Values out of range are
// reported but still loaded, so the dialog can open with them for correction.
bool ReadSetDateCommand(EditRequest& request, const wxString& keyword, DateValues& v) {
    ZORPTokenIterator it;
    it.SetString(request.m_text, OperandMask, nullptr);
    it.SeekToPosition(unsigned(std::max(0, request.m_keywordPos)));
    if (!it.HasMoreTokensBackward(OperandMask)) {
        request.ShowNotEnoughParamsError(keyword);
        return false;
    }
    if (it.LookAheadPreviousToken(OperandMask).GetLexeme() == "]") {
        it.GetPreviousToken(OperandMask);
        std::vector<std::pair<wxString, bool>> elements;
        int start = -1;
        while (it.HasMoreTokensBackward(OperandMask)) {
            const ZORPToken token = it.LookAheadPreviousToken(OperandMask);
            if (token.GetLexeme() == "[") {
                start = int(it.GetPreviousToken(OperandMask).GetStartPos());
                break;
            }
            wxString text;
            const bool valid = request.GetPreviousOperand(it, true, text);
            // Operands arrive last first, so each goes in at the front: "[2024 2 29]" is read as
            // 29, 2, 2024 and stored as 2024, 2, 29.
            elements.insert(elements.begin(), {text, valid});
        }
        // Without its "[" the array has no sound start: refused like a wrong count.
        if (start < 0 || (elements.size() != 3 && elements.size() != 6)) {
            request.ShowParamsError(keyword);
            return false;
        }
        v.daysMode = false;
        // A three-element array leaves hour, minute and second empty.
        for (int i = 0; i < 6; ++i) v.fields[i] = i < int(elements.size()) ? elements[size_t(i)].first : wxString();
        long month = 0, year = 0;
        // The month limits the day only when it is itself in range. Otherwise 0 is passed below
        // and the day may go to 31, so a wrong month does not also cause a message about the day.
        const bool monthOk =
            elements[1].second && ElementMessage("", elements[1].first, true, 1, 12).empty() &&
            ParseWholeNumber(elements[1].first, &month);
        const bool yearKnown = ParseWholeNumber(elements[0].first, &year);
        wxString messages;
        for (size_t i = 0; i < elements.size(); ++i) {
            // For "[2023 2 30]" the limit is 28 and the day is reported.
            const double maximum = i == 2 ? DaysInMonth(monthOk ? month : 0, yearKnown, year) : kMaximum[i];
            messages << ElementMessage(DateFieldLabel(int(i)), elements[i].first, elements[i].second, kMinimum[i],
                                       maximum);
        }
        if (!messages.empty()) TextDateWarn(request, messages);
        request.m_replaceStart = start;
    } else {
        wxString text;
        // Taken before GetPreviousOperand moves the iterator; comparing it with the operand's text
        // shows whether the operand was a single token.
        const ZORPToken first = it.LookAheadPreviousToken(OperandMask);
        const bool valid = request.GetPreviousOperand(it, true, text);
        v.daysMode = true;
        v.days = text;
        const wxString message = ElementMessage(DateFieldLabel(6), text, valid, 0, kNoUpper);
        if (!message.empty()) TextDateWarn(request, message);
        // An operand of several tokens starts after the token before it.
        int start = int(first.GetStartPos());
        if (text != first.GetLexeme()) {
            size_t from = 0;
            // Token ends are inclusive, so the operand can start one past the previous token,
            // after any blanks: a token ending at 4 with blanks at 5 and 6 gives 7. Without a
            // previous token the search starts at 0.
            if (it.HasMoreTokensBackward(OperandMask)) from = it.LookAheadPreviousToken(OperandMask).GetEndPos() + 1;
            while (from < size_t(start) && wxIsspace(request.m_text[from])) ++from;
            start = int(std::min(from, size_t(start)));
        }
        request.m_replaceStart = start;
    }
    request.CollectRestOfLine();
    return true;
}

// Empty time fields leave only blanks at the end, which Trim removes: 2024, 2, 29 give "[2024 2
// 29]". A gap between filled fields would shift the later ones, so the time must be complete or
// wholly empty, as CheckSetDateValues leaves it.
wxString DateOperand(const DateValues& v) {
    if (v.daysMode) return v.days;
    wxString text = "[";
    for (const wxString& f : v.fields) text << f << " ";
    text.Trim(true);
    return text + "]";
}

// Returns the first error message and sets `field` to its index, 6 for the days; both stay neutral
// on success. It may also change v, so callers should use v afterwards.
wxString CheckSetDateValues(EditRequest& request, DateValues& v, int* field) {
    *field = -1;
    if (v.daysMode) {
        const wxString message = request.CheckParameterText(v.days, DateFieldLabel(6), true, 0, kNoUpper);
        if (!message.empty()) *field = 6;
        return message;
    }
    long month = 0, year = 0;
    for (int i = 0; i < 6; ++i) {
        // Time fields are optional; blanks count as empty and are cleared so that the tests for
        // emptiness below hold.
        if (i >= 3 && v.fields[i].Strip(wxString::both).empty()) {
            v.fields[i].clear();
            continue;
        }
        double maximum = kMaximum[i];
        // Year and month have already passed their own checks, because the loop runs in field
        // order.
        if (i == 2) {
            if (!ParseWholeNumber(v.fields[1], &month)) month = 0;
            const bool yearKnown = ParseWholeNumber(v.fields[0], &year);
            // A year that cannot be read keeps February at 29.
            maximum = DaysInMonth(month, yearKnown, year);
        }
        const wxString message = request.CheckParameterText(v.fields[i], DateFieldLabel(i), true, kMinimum[i], maximum);
        if (!message.empty()) {
            *field = i;
            return message;
        }
    }
    // One time field brings in the others: hour 10 alone becomes 10 00 00. The operand then has
    // three or six elements, the two counts ReadSetDateCommand accepts.
    if (!v.fields[3].empty() || !v.fields[4].empty() || !v.fields[5].empty())
        for (int i = 3; i < 6; ++i)
            if (v.fields[i].empty()) v.fields[i] = "00";
    return wxString();
}

namespace {

// The date dialog's controls, kept in its text slots: the six date fields,
// the days field, their seven labels and the two radio buttons.
enum DateSlot { DateFields = 0, DaysField = 6, DateLabels = 7, DateRadio = 14, DaysRadio = 15 };

// Slot 6 is the days field, so exactly one side of the dialog is enabled along with its labels.
void SelectDateMode(MyDialog& dialog, bool days) {
    for (int i = 0; i < 7; ++i) {
        const bool on = (i == 6) == days;
        if (wxWindow* w = dialog.m_text.controls[DateFields + i]) w->Enable(on);
        if (wxWindow* w = dialog.m_text.controls[DateLabels + i]) w->Enable(on);
    }
}

}  // namespace

bool MyDialog::ValidateSetDate() {
    auto* daysRadio = dynamic_cast<wxRadioButton*>(m_text.controls[DaysRadio]);
    // Without a radio button in this slot the controls are not those of the date dialog, and there
    // is nothing to check.
    if (!m_menu || !daysRadio) return true;
    DateValues v;
    v.daysMode = daysRadio->GetValue();
    for (int i = 0; i < 6; ++i) v.fields[i] = static_cast<MyTextCtrl*>(m_text.controls[DateFields + i])->GetValue();
    v.days = static_cast<MyTextCtrl*>(m_text.controls[DaysField])->GetValue();
    int field = -1;
    const wxString message = CheckSetDateValues(*m_menu, v, &field);
    // Writes the adjusted values, such as an added "00", back to the controls even when an error
    // follows. Unchanged texts are not set again.
    for (int i = 0; i < 7; ++i) {
        auto* text = static_cast<MyTextCtrl*>(m_text.controls[DateFields + i]);
        const wxString& value = i < 6 ? v.fields[i] : v.days;
        if (text->GetValue() != value) text->SetValue(value);
    }
    if (message.empty()) return true;
    // Field numbers and slot numbers agree, the days field being 6 in both.
    if (field >= 0) m_text.controls[DateFields + field]->SetFocus();
    m_menu->ShowMessage(message, _("Error: SETDATE Command"), wxOK | wxICON_ERROR);
    return false;
}

// Inserting starts from default values, editing from the command read at the keyword. The menu's
// result fields are written only after the dialog is confirmed with 5100.
bool ZORPSetDateCmd(MyMenu& menu, int action, const wxString& keyword) {
    DateValues v;
    if (action != 301 && !ReadSetDateCommand(menu, keyword, v)) return false;
    const int a = menu.m_extraWidth;
    const wxString title = wxString::Format(action == 301 ? _("Insert %s Command") : _("Edit %s Command"), keyword);
    MyDialogPtr owner(new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6365, title, wxDefaultPosition,
                                   wxSize((a + 76) * 5, int(a * 1.5 + 300))));
    MyDialog& dialog = *owner;
    dialog.Centre(wxBOTH);
    auto& slots = dialog.m_text.controls;
    auto* dateRadio = new wxRadioButton(&dialog, 6366, _("Specify a Date"), wxPoint(10, 20), wxDefaultSize,
                                        wxRB_GROUP);
    auto field = [&](int slot, const wxString& label, int x, int y) {
        auto* text = new wxStaticText(&dialog, 6399, label, wxPoint(x, y));
        // Placed from the label's real size, so the layout follows the font; GetBottom is
        // inclusive, hence the + 1.
        auto* control = new MyTextCtrl(&dialog, 6399, wxString(), wxPoint(x, text->GetRect().GetBottom() + 1 + 5),
                                       wxDefaultSize, wxTE_RICH2, 0x111);
        control->SetValue(slot < 6 ? v.fields[slot] : v.days);
        slots[DateFields + slot] = control;
        slots[DateLabels + slot] = text;
        return control->GetRect();
    };
    const int left = 10 + 20;
    int y = dateRadio->GetRect().GetBottom() + 1 + 10;
    for (int row = 0; row < 2; ++row) {
        int x = left;
        wxRect r;
        for (int col = 0; col < 3; ++col) {
            r = field(row * 3 + col, DateFieldLabel(row * 3 + col), x, y);
            x = r.GetRight() + 1 + 10;
        }
        y = r.GetBottom() + 1 + 10;
    }
    // Created without wxRB_GROUP, so it joins the group of dateRadio and only one of the two can
    // be on.
    auto* daysRadio = new wxRadioButton(&dialog, 6367, _("Specify Number of Days"), wxPoint(10, y + 10));
    field(6, _("Days since January 1, 1970"), left, daysRadio->GetRect().GetBottom() + 1 + 10);
    slots[DateRadio] = dateRadio;
    slots[DaysRadio] = daysRadio;
    (v.daysMode ? daysRadio : dateRadio)->SetValue(true);
    // SetValue sends no radio event, so the fields are switched by hand the first time.
    SelectDateMode(dialog, v.daysMode);
    for (wxRadioButton* radio : {dateRadio, daysRadio})
        radio->Bind(wxEVT_RADIOBUTTON, [&dialog](wxCommandEvent& event) {
            SelectDateMode(dialog, event.GetId() == 6367);
        });

    if (dialog.ShowModal() != 5100) return false;
    DateValues chosen;
    chosen.daysMode = daysRadio->GetValue();
    // Read from the controls again, since ValidateSetDate puts its completed values there.
    for (int i = 0; i < 6; ++i) chosen.fields[i] = static_cast<MyTextCtrl*>(slots[DateFields + i])->GetValue();
    chosen.days = static_cast<MyTextCtrl*>(slots[DaysField])->GetValue();
    menu.m_commandText = DateOperand(chosen) + " " + keyword;
    if (action != 301) {
        // The cursor keeps its distance from the keyword's end.
        ZORPTokenIterator it(menu.m_text, OperandMask, nullptr);
        const long at = it.SeekToPosition(unsigned(std::max(0, menu.m_keywordPos)));
        const int keywordEnd = at >= 0 ? int(it[unsigned(at)].GetEndPos()) + 1 : menu.m_keywordPos;
        // Old length minus new length: a command from 10 to 30 replaced by 24 characters gives -4.
        // This must come before the trailing text is added, which would otherwise be counted.
        menu.m_lengthDelta = keywordEnd - menu.m_replaceStart - int(menu.m_commandText.length());
    }
    menu.m_commandText << menu.m_trailingText;
    return true;
}
