// The classic dialog's numbers, delimiter and keyword choices: text fields
// refuse bad input as it is typed, spin buttons mirror them and, on internal
// calls, take their range from the loaded settings.
#include "WizDialogBox.h"

#include "MyWizard.h"
#include "trace/TraceLog.h"
#include "WizLists.h"
#include "WizWidgets.h"
#include "text/ZORPHexDelimiter.h"
#include "text/ZORPPsprintf.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace zorpwiz {

namespace {

// Limits and messages of one kind of number field. The texts are stored untranslated and go
// through wxGetTranslation when shown, since these constants may be initialised before a language
// is chosen. The invalid text ends in a line break because the valid range is appended to it.
struct ClassicNumberField {
    const char* trace;
    int high;
    const char* invalid;
    const char* blank;
    const char* character;
    const char* title;
};

const ClassicNumberField kRecordsField = {
    "MyDialog::OnNumDataRecsTXT()", 100, "Data Records value is invalid.\n",
    "Data Records value contains a blank space", "Data Records value '%1$s' contains invalid character %2$c",
    "Invalid Number of Data Records"};
// The limit of 32000 applies to typed text; a loaded size may take the spin button as far as
// 32767, see OnBufSizeSpin.
const ClassicNumberField kBufferField = {
    "MyDialog::OnBufSizeTXT()", 32000, "Record Buffer Size value is invalid.\n",
    "Record Buffer Size contains a blank space", "Record Buffer Size '%1$s' contains invalid character %2$c",
    "Invalid Record Buffer Size"};
// Shared by the data and the JDT field, so it carries no trace name; each handler passes its own
// to MethodTrace.
const ClassicNumberField kCharsField = {
    "", 255, "Characters Per Line value is invalid.\n", "Characters Per Line value contains a blank space",
    "Characters Per Line value '%1$s' contains invalid character %2$c", "Invalid Number of Characters Per Line"};
const ClassicNumberField kLinesField = {
    "", 255, "Lines Per Page value is invalid.\n", "Lines Per Page value contains a blank space",
    "Lines Per Page value '%1$s' contains invalid character %2$c", "Invalid Number of Lines Per Page"};
const ClassicNumberField kPagesField = {
    "MyDialog::OnNumOfPagesTXT()", 100, "Number of Pages value is invalid.\n",
    "Number of Pages value contains a blank space", "Number of Pages value '%1$s' contains invalid character %2$c",
    "Invalid Number of Pages"};

// One remembered text per handler, for the life of the program.
enum ClassicRemembered { kRemRecords, kRemBuffer, kRemDChars, kRemDLines, kRemJChars, kRemJLines, kRemPages,
                         // kRemCount sizes the array in Remembered and must stay last, with new
                         // entries added before it.
                         kRemDelimiter, kRemUnits, kRemCount };

// The array is static, so all dialogs share it and a text accepted in one is the fallback in the
// next. Entries start empty, so a refusal before anything was accepted clears the field.
wxString& Remembered(ClassicRemembered which) {
    static wxString texts[kRemCount];
    return texts[which];
}

// Checks a number field as typed; refused text puts the remembered one back.
void CheckClassicNumberText(wxTextCtrl* field, wxSpinButton* spin, const ClassicNumberField& rules,
                            wxString& remembered) {
    if (!field) return;
    const wxString text = field->GetValue();
    // Index of the first refused character, or -1 when there is none. Empty text passes the check,
    // so the user can clear a field before typing a new number.
    int badAt = -1;
    wxString message;
    if (!text.empty()) {
        if (text[0] == '+' || text[0] == '-') {
            badAt = 0;
        } else {
            size_t i = 0;
            while (i < text.length() && text[i] >= '0' && text[i] <= '9') ++i;
            if (i < text.length()) {
                // For "12a4" the scan stops at index 2, which later selects the message and the
                // cursor position.
                badAt = int(i);
            } else {
                unsigned long n = 0;
                // ToULong also fails when the digits overflow, so a very long number gets the same
                // range message as one just above the limit, such as 101 where 100 is the highest.
                if (!text.ToULong(&n) || n > unsigned(rules.high)) {
                    message = wxGetTranslation(rules.invalid) +
                              wxString::Format(_("Valid Range: (%d ... %d)"), 1, rules.high);
                }
            }
        }
    }
    if (badAt >= 0) {
        if (text[badAt] == ' ')
            message = wxGetTranslation(rules.blank);
        else
            psprintf(message, wxGetTranslation(rules.character), text, text[badAt]);
    }
    if (message.empty()) {
        remembered = text;
    } else {
        ShowWizardError(message, wxGetTranslation(rules.title));
        // ChangeValue sends no text event; SetValue would call this check again from inside
        // itself.
        field->ChangeValue(remembered);
        // The cursor returns to where the bad character stood, but not beyond the restored text.
        // With "12" remembered and "12a" typed it lands at 2.
        if (badAt >= 0) field->SetInsertionPoint(std::min(badAt, int(remembered.length())));
    }
    long value = 0;
    // Uses the remembered text, so after a refusal the button goes back to the last accepted
    // number. An empty text leaves the button where it is.
    if (spin && !remembered.empty() && remembered.ToLong(&value)) spin->SetValue(int(value));
}

// Internal calls set the range from the stored number; every call shows the
// spin's value when it lies in its bounds.
void FollowClassicSpin(wxSpinButton* spin, wxTextCtrl* field, bool internal, int n, int low, int floor, int cap) {
    if (!spin) return;
    if (internal) {
        // A number up to floor gets floor as its upper bound, a larger one gets itself, limited by
        // cap. With floor 100 and cap 32000, 40 gives 100 and 250 gives 250.
        const int high = n <= floor ? floor : std::min(n, cap);
        spin->SetRange(low, high);
        spin->SetValue(n);
    }
    // The three values are compared as 16-bit unsigned numbers, so a negative one would count as
    // large: -1 becomes 65535.
    const unsigned short v = static_cast<unsigned short>(spin->GetValue());
    const unsigned short lo = static_cast<unsigned short>(spin->GetMin());
    const unsigned short hi = static_cast<unsigned short>(spin->GetMax());
    // The field follows without running its own check: a loaded count may
    // lie above what may be typed.
    if (field && lo <= v && v <= hi) field->ChangeValue(wxString::Format("%d", int(v)));
}

// Compares keywords, so the explanation in brackets may differ or be translated. When nothing
// matches, the selection is removed, unlike SelectClassicEntry, which then leaves it alone.
void SelectClassicKeyword(wxChoice* choice, const wxString& wanted) {
    if (!choice) return;
    for (unsigned i = 0; i < choice->GetCount(); ++i) {
        if (ClassicEntryKeyword(choice->GetString(i)) == wanted) {
            choice->SetSelection(int(i));
            return;
        }
    }
    choice->SetSelection(wxNOT_FOUND);
}

void SelectClassicEntry(wxChoice* choice, const wxString& entry) {
    if (!choice) return;
    // The search respects case and needs the complete entry, so callers must pass the same
    // translated text that was used to fill the list.
    const int index = choice->FindString(entry, true);
    if (index != wxNOT_FOUND) choice->SetSelection(index);
}

}  // namespace

// BeforeFirst returns the whole string when the mark is absent, so a bare keyword passes unchanged
// and stored settings can be compared with list entries.
wxString ClassicEntryKeyword(const wxString& entry) { return entry.BeforeFirst('(').BeforeFirst(' '); }

// A negative position marks the internal call that loads the range; a real click only copies the
// button's value to the field. The stored count is also the lower bound: 40 records give a range
// of 40 to 100.
void WizDialogBox::OnNumDataRecsSpin(wxSpinEvent& event) {
    const int n = owner ? owner->dataSettings.numRecords : 0;
    FollowClassicSpin(recordsSpin, recordsText, event.GetPosition() < 0, n, n, 100, 32000);
}

void WizDialogBox::OnNumDataFieldsSpin(wxSpinEvent& event) {
    const int n = owner ? owner->dataSettings.numFields : 0;
    FollowClassicSpin(fieldsSpin, fieldsText, event.GetPosition() < 0, n, n, 100, 32000);
}

void WizDialogBox::OnBufSizeSpin(wxSpinEvent& event) {
    int n = owner ? owner->dataSettings.bufferSize : 0;
    // A size of 0 counts as not set and is replaced by the template default before the range is
    // built. A size of 8192 then gives a range of 8192 to 32000.
    if (n == 0 && owner) n = owner->templateDefaults.bufferSize;
    FollowClassicSpin(bufferSizeSpin, bufferSizeText, event.GetPosition() < 0, n, n, 32000, 32767);
}

void WizDialogBox::OnDCharsPLineSpin(wxSpinEvent& event) {
    int n = owner ? owner->dataSettings.charsPerLine : 0;
    // gridFirst is the default for characters per line and gridSecond the one for lines per page;
    // the JDT handlers below use the same pair.
    if (n == 0 && owner) n = owner->templateDefaults.gridFirst;
    FollowClassicSpin(dataCharsSpin, dataCharsText, event.GetPosition() < 0, n, n, 255, 32000);
}

void WizDialogBox::OnDLinesPPageSpin(wxSpinEvent& event) {
    int n = owner ? owner->dataSettings.linesPerPage : 0;
    if (n == 0 && owner) n = owner->templateDefaults.gridSecond;
    FollowClassicSpin(dataLinesSpin, dataLinesText, event.GetPosition() < 0, n, n, 255, 32000);
}

namespace {

// The loaded master state is left out: there the master's own numbers stand, whatever the data
// settings hold.
bool ClassicStateTakesLarger(int state) {
    return state == WIZ_STATE_TEMPLATES || state == WIZ_STATE_DATA_LOADED || state == WIZ_STATE_MASTER_CREATED ||
           state == WIZ_STATE_DATA_CREATED;
}

}  // namespace

// The master's number comes first, is raised to the data's number in the states above, and falls
// back to the template default only if the result is still 0. With 80 in the master and 132 in the
// data, the loaded data state shows 132 and the loaded master state 80.
void WizDialogBox::OnJCharsPLineSpin(wxSpinEvent& event) {
    int n = 0;
    if (owner) {
        n = owner->masterSettings.charsPerLine;
        if (ClassicStateTakesLarger(owner->state)) n = std::max(n, owner->dataSettings.charsPerLine);
        if (n == 0) n = owner->templateDefaults.gridFirst;
    }
    FollowClassicSpin(jdtCharsSpin, jdtCharsText, event.GetPosition() < 0, n, n, 255, 32000);
}

void WizDialogBox::OnJLinesPPageSpin(wxSpinEvent& event) {
    int n = 0;
    if (owner) {
        n = owner->masterSettings.linesPerPage;
        if (ClassicStateTakesLarger(owner->state)) n = std::max(n, owner->dataSettings.linesPerPage);
        if (n == 0) n = owner->templateDefaults.gridSecond;
    }
    FollowClassicSpin(jdtLinesSpin, jdtLinesText, event.GetPosition() < 0, n, n, 255, 32000);
}

// Unlike the other counts, the range starts at 1, so the user can go below the loaded number: 5
// pages give a range of 1 to 100, and 150 give 1 to 150.
void WizDialogBox::OnNumOfPagesSpin(wxSpinEvent& event) {
    const int n = owner ? owner->dataSettings.numPages : 0;
    FollowClassicSpin(pagesSpin, pagesText, event.GetPosition() < 0, n, 1, 100, 32000);
}

void WizDialogBox::OnNumDataRecsTXT(wxCommandEvent& /*event*/) {
    MethodTrace methodTrace(trace, 512, kRecordsField.trace);
    CheckClassicNumberText(recordsText, recordsSpin, kRecordsField, Remembered(kRemRecords));
}

void WizDialogBox::OnBufSizeTXT(wxCommandEvent& /*event*/) {
    MethodTrace methodTrace(trace, 512, kBufferField.trace);
    CheckClassicNumberText(bufferSizeText, bufferSizeSpin, kBufferField, Remembered(kRemBuffer));
}

// The data and JDT handlers share rules but keep separate remembered texts, so a refusal in one
// field never puts back the number of the other.
void WizDialogBox::OnDCharsPLineTXT(wxCommandEvent& /*event*/) {
    MethodTrace methodTrace(trace, 512, "MyDialog::OnDCharsPLineTXT()");
    CheckClassicNumberText(dataCharsText, dataCharsSpin, kCharsField, Remembered(kRemDChars));
}

void WizDialogBox::OnDLinesPPageTXT(wxCommandEvent& /*event*/) {
    MethodTrace methodTrace(trace, 512, "MyDialog::OnDLinesPPageTXT()");
    CheckClassicNumberText(dataLinesText, dataLinesSpin, kLinesField, Remembered(kRemDLines));
}

void WizDialogBox::OnJCharsPLineTXT(wxCommandEvent& /*event*/) {
    MethodTrace methodTrace(trace, 512, "MyDialog::OnJCharsPLineTXT()");
    CheckClassicNumberText(jdtCharsText, jdtCharsSpin, kCharsField, Remembered(kRemJChars));
}

void WizDialogBox::OnJLinesPPageTXT(wxCommandEvent& /*event*/) {
    MethodTrace methodTrace(trace, 512, "MyDialog::OnJLinesPPageTXT()");
    CheckClassicNumberText(jdtLinesText, jdtLinesSpin, kLinesField, Remembered(kRemJLines));
}

void WizDialogBox::OnNumOfPagesTXT(wxCommandEvent& /*event*/) {
    MethodTrace methodTrace(trace, 512, kPagesField.trace);
    CheckClassicNumberText(pagesText, pagesSpin, kPagesField, Remembered(kRemPages));
}

// An internal call first loads the field from the settings, or from the template default if they
// are empty, and the loaded text then passes the same checks as typed text. Nothing is checked
// until both the validator and the field exist.
void WizDialogBox::OnDelimiterTXT(wxCommandEvent& event) {
    if (!delimiterValidator || !delimiterText) return;
    bool allowControlCodes = true;
    long fields = 0;
    // Control codes are allowed while the field count is missing, unreadable or at most 1; with
    // two or more fields the hex check is told to refuse them.
    if (fieldsText) allowControlCodes = !fieldsText->GetValue().ToLong(&fields) || fields <= 1;
    wxString text;
    if (event.GetInt() < 0 && owner) {
        text = owner->dataSettings.delimiterOperand;
        if (text.empty()) text = owner->templateDefaults.delimiterOperand;
        delimiterValue = text;
        delimiterText->ChangeValue(text);
    } else {
        text = delimiterText->GetValue();
    }
    // One character is the normal limit, and two are accepted only as a valid hex delimiter. While
    // such a pair is typed, its first digit passes as a single character.
    const size_t maxLength = text.length() > 1 && IsValidHexDelimiter(text, allowControlCodes) ? 2 : 1;
    const bool lengthOk = text.length() <= maxLength;
    const bool charactersOk = text.IsAscii() && excludedDelimiters.Index(text) == wxNOT_FOUND;
    wxString& remembered = Remembered(kRemDelimiter);
    if (lengthOk && charactersOk) {
        // Empty text is accepted but not remembered, so a later refusal brings back the last
        // delimiter that was not empty.
        if (!text.empty()) remembered = text;
        return;
    }
    if (!lengthOk)
        ShowWizardError(wxString::Format(_("'%s' Contains too many characters"), text), _("Invalid Field Delimiter"));
    if (!charactersOk)
        ShowWizardError(wxString::Format(_("'%s' Is an Invalid Character"), text), _("Invalid Field Delimiter"));
    // The stored value and the field are reset together so that both hold the same delimiter. A
    // text can fail both tests, in which case both messages have appeared before this point.
    delimiterValue = remembered;
    delimiterText->ChangeValue(remembered);
    delimiterText->SetInsertionPointEnd();
}

// Changes the selection only on internal calls, taking the master's unit or else the template
// default. A choice made by the user is left as it is, and Skip() passes the event on to other
// handlers.
void WizDialogBox::SelectDefaultEntryFirstChoice(wxCommandEvent& event) {
    if (event.GetInt() < 0 && owner) {
        wxString wanted = owner->masterSettings.units;
        if (wanted.empty()) wanted = owner->templateDefaults.unit;
        SelectClassicKeyword(unitsChoice, ClassicEntryKeyword(wanted));
    }
    event.Skip();
}

void WizDialogBox::SelectDefaultEntrySecondChoice(wxCommandEvent& event) {
    if (event.GetInt() < 0 && owner) {
        wxString wanted = owner->masterSettings.orientation;
        if (wanted.empty()) wanted = owner->templateDefaults.orientation;
        SelectClassicKeyword(orientationChoice, ClassicEntryKeyword(wanted));
    }
    event.Skip();
}

void WizDialogBox::SelectDuplexEntry(wxCommandEvent& event) {
    if (event.GetInt() < 0 && owner) {
        // The setting lives in a different place for each kind: DBM keeps it with the data, line
        // mode with the master. Other kinds keep this start value and therefore show "None", as
        // does any unknown keyword.
        wxString keyword = "DUPLEX_off";
        if (owner->kind == WIZ_KIND_DBM) keyword = owner->dataSettings.duplexKeyword;
        if (owner->kind == WIZ_KIND_LINE_MODE) keyword = owner->masterSettings.duplexMode;
        SelectClassicEntry(duplexChoice, keyword == "DUPLEX_on"         ? _("Regular Duplex")
                                         : keyword == "TUMBLEDUPLEX_on" ? _("Tumble Duplex")
                                                                        : _("None"));
    }
    event.Skip();
}

void WizDialogBox::SelectBlankStripEntry(wxCommandEvent& event) {
    if (event.GetInt() < 0 && owner)
        SelectClassicEntry(blankStripChoice,
                           owner->dataSettings.blankStripKeyword == "BSTRIP_off" ? _("Enable") : _("Disable"));
    event.Skip();
}

// Only QSTRIP_on selects "Enable"; an empty or different keyword selects "Disable".
void WizDialogBox::SelectQuoteStripEntry(wxCommandEvent& event) {
    if (event.GetInt() < 0 && owner)
        SelectClassicEntry(quoteStripChoice,
                           owner->dataSettings.quoteStripKeyword == "QSTRIP_on" ? _("Enable") : _("Disable"));
    event.Skip();
}

void WizDialogBox::UpdateUnitsText(wxCommandEvent& event) {
    wxString& remembered = Remembered(kRemUnits);
    if (unitsText) {
        if (event.GetInt() < 0 && owner) {
            wxString unit = owner->masterSettings.units;
            if (unit.empty()) unit = owner->templateDefaults.unit;
            // Looks for the list entry that contains the unit; if there is none, the field becomes
            // empty.
            const int index = FindItemContaining(unitEntries, unit);
            unitsText->ChangeValue(index >= 0 ? unitEntries[index] : wxString());
            // Remembering the loaded text makes the comparison below find no change, so loading
            // settings never asks the user the question.
            remembered = unitsText->GetValue();
        }
        if (unitsText->GetValue() != remembered) {
            wxMessageDialog question(this, _("Unit Conversion will NOT be done.\nContinue with change of Units ?"),
                                     _("Change of Graphical Units"), wxYES_NO | wxICON_WARNING | wxCENTRE);
            // Answering No restores the earlier units. Otherwise the new text becomes the
            // remembered one, so the same change is not questioned twice.
            if (question.ShowModal() == wxID_NO)
                unitsText->ChangeValue(remembered);
            else
                remembered = unitsText->GetValue();
        }
    }
    event.Skip();
}

// Greys or frees the JDT number fields to follow the tick; their contents are not changed, so the
// numbers are still there when the box is ticked again.
void WizDialogBox::OnUseGridCheck(wxCommandEvent& /*event*/) {
    if (useGridCheck) EnableJdtGroups(useGridCheck->GetValue());
}

}  // namespace zorpwiz
