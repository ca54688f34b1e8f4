/*
 * Takes the field delimiter, the blank stripping choice and the data submission choice from the
 * user and puts them into the shared output settings. Each page hooks the wizard's page-changing
 * event and acts only on a forward move away from itself, so going Back neither checks nor stores
 * anything. The delimiter page decodes the typed text, has it checked against the names and
 * formatted values, and vetoes the move when the verdict is a refusal. The settings are written at
 * the very end, so a refused move leaves the earlier answers as they were.
 */
#include "DbxOutputParamsWizardPage.h"

#include "DbxOutputSettings.h"
#include "trace/TraceLog.h"
#include "WizDataLayout.h"
#include "WizPageControls.h"
#include "WizWidgets.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

namespace zorpwiz {

namespace {

const char* const kDbxSampleHeading = "Sample Data File Parameters";

}  // namespace

DbxOutputParamsWizardPage::DbxOutputParamsWizardPage(IdeWizard* wizard, std::shared_ptr<DbxExtractState> state)
    : DbxWizardPageSimple(wizard, std::move(state)) {
    subtitleText = CreateBoldTextBelow(this, titleText, wxGetTranslation(kDbxSampleHeading));
    const wxString tip = _("Enter a single character data field delimiter to use in the\nsample file. You can also "
                           "enter a 2-digit hexadecimal value\nin the range 21..FF, or the tab hexadecimal value of 09.");
    wxStaticText* label = CreateBoldLabel(this, _("Data Field Delimiter:"));
    label->SetToolTip(tip);
    PlaceDataControl(label, subtitleText, 32, titleText);
    // The page base checks the text as it is typed (its id has the handler).
    delimiterEntry = new wxTextCtrl(this, WizDelimiterEntryId);
    delimiterEntry->SetToolTip(tip);
    PlaceDataControl(delimiterEntry, label, 0, titleText);
    for (const char* refused : {"\\", "/", " "}) refusedDelimiters.Add(refused);
    SizeDataEntry(delimiterEntry, 4.5, false);
    // ChangeValue, unlike SetValue, sends no text event, so filling in the template's default does
    // not set off the handler that checks typing.
    delimiterEntry->ChangeValue(m_wizard->templateDefaults.delimiterOperand);
    m_strip = new WizCheckBox(this, wxID_ANY, _("Strip Leading and Trailing Blanks"), wxDefaultPosition,
                              wxDefaultSize,
                              _("Select this option to strip leading and trailing blanks\nfrom each data field."));
    m_strip->SetValue(true);
    PlaceDataControl(m_strip, delimiterEntry, 25, titleText);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &DbxOutputParamsWizardPage::OnWizPageChanging, this);
}

// The format page is chosen only if it is both needed and present; otherwise the rows page, and
// the base class's link is the last resort when that is null too.
wxWizardPage* DbxOutputParamsWizardPage::GetPrev() const {
    const DbxExtractState& state = State();
    if (state.NeedsFormatPage() && state.formatPage) return state.formatPage;
    return state.rowsPage ? state.rowsPage : DbxWizardPageSimple::GetPrev();
}

void DbxOutputParamsWizardPage::RefuseDelimiter(wxWizardEvent& event, const wxString& message,
                                                const wxString& caption) {
    ShowWizardError(message, caption);
    // The whole text is selected so that the next key typed replaces the refused delimiter; the
    // veto is what keeps the wizard on this page.
    delimiterEntry->SelectAll();
    delimiterEntry->SetFocus();
    event.Veto();
}

void DbxOutputParamsWizardPage::OnWizPageChanging(wxWizardEvent& event) {
    if (!event.GetDirection() || event.GetPage() != this) return;
    MethodTrace trace(m_trace, 512, "DbxOutputParamsWizardPage::OnWizPageChanging()");
    const wxString typed = delimiterEntry->GetValue();
    if (typed.empty()) {
        RefuseDelimiter(event, _("Field Delimiter CANNOT be empty"), _("Invalid Field Delimiter"));
        return;
    }
    DbxExtractState& state = State();
    DbxOutputSettings& output = state.output;
    const wxString delimiter = DecodeDelimiter(typed);
    bool quote = false;
    // With no output format the values cannot be formatted, so the check is skipped and the
    // delimiter is taken without quoting.
    if (state.OutputFormat()) {
        const DbxDelimiterVerdict verdict = CheckOutputDelimiter(state.formattedColumns, state.includeColumnNames,
                                                                 state.rows.get(), *state.OutputFormat(), typed,
                                                                 delimiter);
        if (verdict.kind == DbxDelimiterVerdict::Refuse) {
            RefuseDelimiter(event, verdict.message, verdict.caption);
            return;
        }
        // This message only informs: there is no veto, and the move goes on with quoting switched
        // on.
        if (verdict.kind == DbxDelimiterVerdict::Quote) {
            wxMessageDialog box(nullptr, verdict.message, verdict.caption, wxOK | wxICON_INFORMATION | wxCENTRE);
            box.ShowModal();
            quote = true;
        }
    }
    // quoteFields is set afresh on each accepted move, so quoting forced by one delimiter does not
    // linger after the user picks another that needs none.
    output.quoteFields = quote;
    output.delimiterText = typed;
    output.delimiter = delimiter;
    output.stripBlanks = m_strip->GetValue();
}

DbxDataSubmFileWizardPage::DbxDataSubmFileWizardPage(IdeWizard* wizard, std::shared_ptr<DbxExtractState> state)
    : DbxWizardPageSimple(wizard, std::move(state)) {
    subtitleText = CreateBoldTextBelow(this, titleText, wxGetTranslation(kDbxSampleHeading));
    m_submission = new WizCheckBox(this, wxID_ANY, _("Create a Data Submission File"), wxDefaultPosition,
                                   wxDefaultSize,
                                   _("Select this option to make the sample file a \"data submission file\"\nthat "
                                     "will reference a second file (\"sample data source file\").\nThe second "
                                     "file will contain the data."));
    PlaceDataControl(m_submission, subtitleText, 25, titleText);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &DbxDataSubmFileWizardPage::OnWizPageChanging, this);
}

void DbxDataSubmFileWizardPage::OnWizPageChanging(wxWizardEvent& event) {
    if (!event.GetDirection() || event.GetPage() != this) return;
    MethodTrace trace(m_trace, 512, "DbxDataSubmFileWizardPage::OnWizPageChanging()");
    State().output.dataSubmission = m_submission->GetValue();
}

}  // namespace zorpwiz
