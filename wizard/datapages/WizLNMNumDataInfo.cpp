/*
 * Asks for the dimensions of the generated sample data. On forward arrival the characters and
 * lines are taken from the ticket's master settings, and the two fields are locked when the ticket
 * uses its own grid. On Next all three numbers are checked and written to the data settings, so
 * the ticket's values are read here but not changed by these handlers. The page count has no
 * counterpart in the ticket and is left alone by the loading.
 */
#include "WizLNMNumDataInfo.h"

#include "WizDataLayout.h"
#include "WizWidgets.h"

#include <wx/intl.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

namespace zorpwiz {

WizLNMNumDataInfo::WizLNMNumDataInfo(IdeWizard* wizard, int kind) : IdeWizardPage(wizard, kind) {
    SetAutoLayout(true);
    titleText = CreatePageTitle(this, m_title);
    subtitleText = CreateBoldTextBelow(this, titleText, _("Sample Data File Parameters"));
    WizNumericRow row = CreateNumericRow(
        this, _("Characters per Line:"),
        wxString::Format(_("Select the number of characters per line to use\nwhen creating the new ZORP job.\n%s"),
                         WizRangeText(1, 255)),
        WizCharsPerLineEntryId, WizCharsPerLineSpinId, subtitleText, 25, titleText);
    charsPerLineLabel = row.label;
    charsPerLineEntry = row.entry;
    charsPerLineSpin = row.spin;
    // Works on the members just assigned, so it cannot move above them.
    InitCharsPerLine();
    row = CreateNumericRow(
        this, _("Lines per Page:"),
        wxString::Format(_("Select the number of lines per page to use\nwhen creating the new ZORP job.\n%s"),
                         WizRangeText(1, 255)),
        WizLinesPerPageEntryId, WizLinesPerPageSpinId, charsPerLineEntry, 32, titleText);
    linesPerPageLabel = row.label;
    linesPerPageEntry = row.entry;
    linesPerPageSpin = row.spin;
    InitLinesPerPage();
    row = CreateNumericRow(
        this, _("Number of Pages:"),
        wxString::Format(_("Select the total number of pages to create\nfor the new ZORP job.\n%s"),
                         WizRangeText(1, 100)),
        WizNumPagesEntryId, WizNumPagesSpinId, linesPerPageEntry, 32, titleText);
    numPagesLabel = row.label;
    numPagesEntry = row.entry;
    numPagesSpin = row.spin;
    InitNumberOfPages();
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &WizLNMNumDataInfo::OnWizPageChanged, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &WizLNMNumDataInfo::OnWizPageChanging, this);
}

// The 1 is a placeholder: the first forward arrival replaces it with the ticket's value.
void WizLNMNumDataInfo::InitCharsPerLine() {
    InitNumericRow({charsPerLineLabel, charsPerLineEntry, charsPerLineSpin}, 1, 255, false);
}

void WizLNMNumDataInfo::InitLinesPerPage() {
    InitNumericRow({linesPerPageLabel, linesPerPageEntry, linesPerPageSpin}, 1, 255, false);
}

void WizLNMNumDataInfo::InitNumberOfPages() {
    InitNumericRow({numPagesLabel, numPagesEntry, numPagesSpin}, 1, 100, false);
    // With loaded cleared, the next forward arrival reads the ticket again.
    loaded = false;
    fixedByTicket = false;
}

namespace {

void LoadTicketValue(wxStaticText* label, wxTextCtrl* entry, wxSpinButton* spin, int ticketValue, bool fixed) {
    // The ticket may hold an unadjusted template default, so the value is clamped before it is
    // shown.
    const int value = ClampGridValue(ticketValue);
    entry->ChangeValue(wxString::Format("%d", value));
    spin->SetValue(value);
    // Re-enabling matters as much as locking, since the ticket's grid can be switched off again on
    // a later pass.
    for (wxWindow* w : std::initializer_list<wxWindow*>{label, entry, spin}) w->Enable(!fixed);
}

}  // namespace

void WizLNMNumDataInfo::LoadCharsPerLine() {
    LoadTicketValue(charsPerLineLabel, charsPerLineEntry, charsPerLineSpin, m_masterSettings->charsPerLine,
                    fixedByTicket);
}

void WizLNMNumDataInfo::LoadLinesPerPage() {
    LoadTicketValue(linesPerPageLabel, linesPerPageEntry, linesPerPageSpin, m_masterSettings->linesPerPage,
                    fixedByTicket);
}

// Decides whether to overwrite the fields. First arrival with the grid off: nothing is loaded yet,
// so the ticket's values go in and stay editable. Second arrival, still off: loaded is true and
// the user's edits survive. Grid now on: the flag differs from fixedByTicket, so the values are
// reloaded and locked. Grid off again: they are reloaded once more and unlocked.
void WizLNMNumDataInfo::OnWizPageChanged(wxWizardEvent& event) {
    event.Skip();
    if (!event.GetDirection()) return;
    const bool flag = m_masterSettings->useCharsLinesPerPage;
    if (flag != fixedByTicket) {
        loaded = false;
        // Must be set before the two load calls, which pass it on as the lock state.
        fixedByTicket = flag;
    } else if (flag) {
        // While the grid stays on, the ticket's numbers may have changed since the last visit, and
        // there are no edits here to protect.
        loaded = false;
    }
    if (loaded) return;
    LoadCharsPerLine();
    LoadLinesPerPage();
    loaded = true;
}

// Locked fields go through the same check as open ones, because their values are needed in the
// data settings too. The first refusal stops the loop: if the page count is refused, the
// characters and lines have already been stored.
void WizLNMNumDataInfo::OnWizPageChanging(wxWizardEvent& event) {
    event.Skip();
    if (!event.GetDirection()) return;
    const struct {
        WizNumericField field;
        wxTextCtrl* entry;
        int* target;
    } rows[] = {{WizCharsPerLineField, charsPerLineEntry, &m_dataSettings->charsPerLine},
                {WizLinesPerPageField, linesPerPageEntry, &m_dataSettings->linesPerPage},
                {WizNumPagesField, numPagesEntry, &m_dataSettings->numPages}};
    for (const auto& r : rows) {
        const WizLeaveVerdict verdict = CheckNumericLeave(r.field, r.entry->GetValue());
        if (!verdict.accepted) {
            ShowWizardError(verdict.message, NumericFieldCaption(r.field));
            r.entry->SetFocus();
            event.Veto();
            return;
        }
        long value = 0;
        verdict.stored.ToCLong(&value);
        *r.target = int(value);
    }
}

}  // namespace zorpwiz
