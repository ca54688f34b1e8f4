/*
 * Builds the page that asks for the number of sample records, the number of sample fields and the
 * field delimiter, and puts the answers into m_dataSettings. Each number has an entry and a spin
 * button, and every handler passes both controls of its row to a shared helper. The delimiter and
 * the buffer size are set from the template's defaults while the page is being built. The two
 * counts and the edited delimiter are stored when the page is left forward, and an answer that is
 * refused vetoes that step.
 */
#include "WizDBMNumDataInfo.h"

#include "WizDataLayout.h"
#include "WizTemplateStore.h"
#include "WizWidgets.h"
#include "text/ZORPHexDelimiter.h"

#include <wx/intl.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

namespace zorpwiz {

WizDBMNumDataInfo::WizDBMNumDataInfo(IdeWizard* wizard, int kind) : IdeWizardPage(wizard, kind) {
    SetAutoLayout(true);
    titleText = CreatePageTitle(this, m_title);
    subtitleText = CreateBoldTextBelow(this, titleText, _("Sample Data File Parameters"));
    const wxString range = WizRangeText(1, 100);
    WizNumericRow row = CreateNumericRow(
        this, _("Number of Sample Data Records:"),
        wxString::Format(_("Select the number of sample data records to use\nwhen creating the new ZORP job.\n%s"),
                         range),
        WizRecordsEntryId, WizRecordsSpinId, subtitleText, 25, titleText);
    // The members must hold the row's controls before InitRecordsControls runs, because it and the
    // text handler read them from there.
    recordsLabel = row.label;
    recordsEntry = row.entry;
    recordsSpin = row.spin;
    Bind(wxEVT_TEXT, &WizDBMNumDataInfo::OnRecordsText, this, WizRecordsEntryId);
    InitRecordsControls();
    row = CreateNumericRow(
        this, _("Number of Sample Data Fields:"),
        wxString::Format(_("Select the number of sample data fields to use\nwhen creating the new ZORP job.\n%s"),
                         range),
        WizFieldsEntryId, WizFieldsSpinId, recordsEntry, 32, titleText);
    fieldsLabel = row.label;
    fieldsEntry = row.entry;
    fieldsSpin = row.spin;
    Bind(wxEVT_TEXT, &WizDBMNumDataInfo::OnFieldsText, this, WizFieldsEntryId);
    InitFieldsControls();

    delimiterLabel = CreateBoldLabel(this, _("Data Field Delimiter:"));
    delimiterLabel->SetToolTip(_("Enter a single character data field delimiter to use in the\nnew ZORP job. You can "
                                 "also enter a 2-digit hexadecimal value\nin the range 21..FF, or the tab "
                                 "hexadecimal value of 09."));
    PlaceDataControl(delimiterLabel, fieldsEntry, 32, titleText);
    delimiterEntry = new wxTextCtrl(this, WizDelimiterEntryId);
    PlaceDataControl(delimiterEntry, delimiterLabel, 0, delimiterLabel);
    InitDelimiterControls();

    Bind(wxEVT_SPIN, &WizDBMNumDataInfo::OnRecordsSpin, this, WizRecordsSpinId);
    Bind(wxEVT_SPIN, &WizDBMNumDataInfo::OnFieldsSpin, this, WizFieldsSpinId);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &WizDBMNumDataInfo::OnWizPageChanging, this);
}

// The limits 1 and 100 also stand in the tooltip's range text and in the maximum that
// CheckNumericLeave uses for data records, so the three have to change together.
void WizDBMNumDataInfo::InitRecordsControls() { InitNumericRow({recordsLabel, recordsEntry, recordsSpin}, 1, 100, true); }

void WizDBMNumDataInfo::InitFieldsControls() { InitNumericRow({fieldsLabel, fieldsEntry, fieldsSpin}, 1, 100, true); }

void WizDBMNumDataInfo::InitDelimiterControls() {
    for (const char* refused : {"\\", "/", " "}) refusedDelimiters.Add(refused);
    const TemplateDefaults& t = m_wizard->templateDefaults;
    // ChangeValue raises no text event, so the setting is filled separately with the same operand.
    delimiterEntry->ChangeValue(t.delimiterOperand);
    m_dataSettings->delimiterOperand = t.delimiterOperand;
    // A template without a positive buffer size gets 200: 0 becomes 200, while 512 stays 512.
    m_dataSettings->bufferSize = t.bufferSize > 0 ? t.bufferSize : 200;
    SizeDataEntry(delimiterEntry, 4.5, false);
}

void WizDBMNumDataInfo::OnRecordsSpin(wxSpinEvent&) { FollowSpinButton(recordsEntry, recordsSpin); }

void WizDBMNumDataInfo::OnRecordsText(wxCommandEvent&) {
    CheckNumericEntryText(WizDataRecordsField, recordsEntry, recordsSpin);
}

void WizDBMNumDataInfo::OnFieldsSpin(wxSpinEvent&) { FollowSpinButton(fieldsEntry, fieldsSpin); }

void WizDBMNumDataInfo::OnFieldsText(wxCommandEvent&) { CheckNumericEntryText(WizDataFieldsField, fieldsEntry, fieldsSpin); }

// Only a forward step is checked, so unfinished entries never block the way back. Records come
// first, then fields, then the delimiter, and the first refusal ends the pass with the focus on
// its entry. Each count is stored as soon as it passes, so a refused field count leaves the new
// record count in place.
void WizDBMNumDataInfo::OnWizPageChanging(wxWizardEvent& event) {
    event.Skip();
    if (!event.GetDirection()) return;
    const struct {
        WizNumericField field;
        wxTextCtrl* entry;
        int* target;
    } rows[] = {{WizDataRecordsField, recordsEntry, &m_dataSettings->numRecords},
                {WizDataFieldsField, fieldsEntry, &m_dataSettings->numFields}};
    for (const auto& r : rows) {
        const WizLeaveVerdict verdict = CheckNumericLeave(r.field, r.entry->GetValue());
        if (!verdict.accepted) {
            ShowWizardError(verdict.message, NumericFieldCaption(r.field));
            r.entry->SetFocus();
            event.Veto();
            return;
        }
        // Accepted text is a whole number from 1 to the field's maximum, so neither the conversion
        // nor the cast to int can overflow.
        long value = 0;
        verdict.stored.ToCLong(&value);
        *r.target = int(value);
    }
    const wxString delimiter = delimiterEntry->GetValue();
    wxString message;
    // A single character is taken as it stands; longer text must be a valid hexadecimal code. The
    // check reads numFields, which the loop above has just updated.
    if (delimiter.empty()) message = _("Field Delimiter CANNOT be empty");
    // Codes 0, 10 and 13 only separate fields of a one-field record.
    else if (delimiter.length() >= 2 && !IsValidHexDelimiter(delimiter, m_dataSettings->numFields <= 1))
        message = wxString::Format(_("'%s' Contains too many characters"), delimiter);
    if (!message.empty()) {
        ShowWizardError(message, _("Invalid Field Delimiter"));
        delimiterEntry->SetFocus();
        event.Veto();
        return;
    }
    // Reached only when nothing was refused, so a veto keeps the delimiter stored before.
    StoreDelimiterText(delimiter, *m_dataSettings);
}

}  // namespace zorpwiz
