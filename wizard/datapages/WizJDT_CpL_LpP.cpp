/*
 * Lets the user decide how the ticket reads its data: by record processing entries, by a fixed
 * grid, or both. The two boxes write to the shared master settings as soon as they are clicked,
 * and the grid box also switches the number fields on and off. The numbers are checked and stored
 * by this page on Next. With the grid off, the template's default values are stored instead.
 */
#include "WizJDT_CpL_LpP.h"

#include "ui/HelpController.h"
#include "WizDataLayout.h"
#include "WizGlobals.h"
#include "WizPageControls.h"
#include "WizWidgets.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace zorpwiz {

WizJDT_CpL_LpP::WizJDT_CpL_LpP(IdeWizard* wizard, int kind) : IdeWizardPage(wizard, kind) {
    wxWindow* anchor = CreateDataPageHeader(this, &titleText, _("Job Descriptor Ticket File Parameters"),
                                            _("Job Descriptor Ticket File Parameters"));
    rpeCheck = new WizCheckBox(this, WizUseRpeCheckId, _("Use Record Processing Entry (RPE)"), wxDefaultPosition,
                               wxDefaultSize,
                               _("Select this option to use Record Processing Entry definitions\nwhen processing the "
                                 "data."));
    // OnUseRPE runs only on a checkbox event, so this start state has to agree with the initial
    // value of useRPE. The same holds for gridCheck and useGrid.
    rpeCheck->SetValue(true);
    PlaceDataControl(rpeCheck, anchor, 15, titleText);
    gridCheck = new WizCheckBox(this, WizUseGridCheckId, _("Use Chars/Line and Lines/Page"), wxDefaultPosition,
                                wxDefaultSize,
                                _("Select this option to enter the number of Characters per Line\nand the number of "
                                  "Lines per Page to use on each page."));
    gridCheck->SetValue(false);
    PlaceDataControl(gridCheck, rpeCheck->GetExplanationText(), 5, titleText);

    // Three character widths. The lower bound of 1 keeps some indent even if the width is still 0,
    // which then gives 3.
    const int indent = 3 * std::max(GetWizardGlobals().wizardCharWidth, 1);
    const wxString range = WizRangeText(1, 255);
    WizNumericRow row = CreateNumericRow(
        this, _("Characters per Line:"),
        wxString::Format(_("Select the number of characters per line to use\nwhen creating the new ZORP job.\n%s"),
                         range),
        WizCharsPerLineEntryId, WizCharsPerLineSpinId, gridCheck->GetExplanationText(), 2, gridCheck, indent);
    charsPerLineLabel = row.label;
    charsPerLineEntry = row.entry;
    charsPerLineSpin = row.spin;
    // The row's pointers have to be in the members first, because the init method works on those.
    InitCharsPerLineField();
    row = CreateNumericRow(
        this, _("Lines per Page:"),
        wxString::Format(_("Select the number of lines per page to use\nwhen creating the new ZORP job.\n%s"), range),
        WizLinesPerPageEntryId, WizLinesPerPageSpinId, charsPerLineEntry, 10, charsPerLineLabel);
    linesPerPageLabel = row.label;
    linesPerPageEntry = row.entry;
    linesPerPageSpin = row.spin;
    InitLinesPerPageField();

    auto* help = new wxButton(this, wxID_HELP, _("Help"));
    int textWidth = 0, textHeight = 0;
    help->GetTextExtent(help->GetLabel(), &textWidth, &textHeight);
    auto* c = new wxLayoutConstraints;
    c->right.SameAs(this, wxRight);
    c->bottom.SameAs(this, wxBottom);
    // Room for the translated label plus 4.5 characters, but not less than the minimum. With a
    // text width of 30 and a character width of 6 the sum is 57 and is raised to 62; a character
    // width of 8 gives 66, which stands unless large characters raise it to 72.
    c->width.Absolute(std::max(int(textWidth + 4.5 * std::max(GetWizardGlobals().wizardCharWidth, 1)),
                               HasLargeCharacters() ? 72 : 62));
    c->height.AsIs();
    help->SetConstraints(c);

    Bind(wxEVT_CHECKBOX, &WizJDT_CpL_LpP::OnUseRPE, this, WizUseRpeCheckId);
    Bind(wxEVT_CHECKBOX, &WizJDT_CpL_LpP::OnUseCharsLines, this, WizUseGridCheckId);
    Bind(wxEVT_BUTTON, &WizJDT_CpL_LpP::OnHelp, this, wxID_HELP);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &WizJDT_CpL_LpP::OnWizPageChanging, this);
}

WizJDT_CpL_LpP::~WizJDT_CpL_LpP() {
    // The boxes are deleted here, while the page they were created on still exists.
    delete rpeCheck;
    delete gridCheck;
}

// The field shows a clamped copy of the template's default. The raw value stays in
// templateDefaults, where OnWizPageChanging picks it up if the grid is off.
void WizJDT_CpL_LpP::InitCharsPerLineField() {
    InitNumericRow({charsPerLineLabel, charsPerLineEntry, charsPerLineSpin},
                   ClampGridValue(m_wizard->templateDefaults.gridFirst), 255, false);
    EnableGridFields(gridCheck->GetValue());
}

void WizJDT_CpL_LpP::InitLinesPerPageField() {
    InitNumericRow({linesPerPageLabel, linesPerPageEntry, linesPerPageSpin},
                   ClampGridValue(m_wizard->templateDefaults.gridSecond), 255, false);
    EnableGridFields(gridCheck->GetValue());
}

void WizJDT_CpL_LpP::EnableGridFields(bool on) {
    // The null test matters during construction: InitCharsPerLineField calls this before the
    // lines-per-page row has been made.
    for (wxWindow* w : std::initializer_list<wxWindow*>{charsPerLineLabel, charsPerLineEntry, charsPerLineSpin,
                                                        linesPerPageLabel, linesPerPageEntry, linesPerPageSpin})
        if (w) w->Enable(on);
}

void WizJDT_CpL_LpP::OnUseRPE(wxCommandEvent& event) {
    useRPE = event.IsChecked();
    m_masterSettings->useRPE = useRPE;
}

void WizJDT_CpL_LpP::OnUseCharsLines(wxCommandEvent& event) {
    useGrid = event.IsChecked();
    m_masterSettings->useCharsLinesPerPage = useGrid;
    EnableGridFields(useGrid);
}

void WizJDT_CpL_LpP::OnHelp(wxCommandEvent&) {
    if (m_help) m_help->SearchReferenceManual("RPEKEY");
}

// Back passes without checks. On Next the fields are checked in order, and the first refusal
// vetoes the page change. Fields accepted before it are already stored: with 80 accepted for
// characters and the lines entry refused, this handler has set charsPerLine to 80 and left
// linesPerPage alone.
void WizJDT_CpL_LpP::OnWizPageChanging(wxWizardEvent& event) {
    event.Skip();
    if (!event.GetDirection()) return;
    // Written again for the user who never touched the boxes, in which case neither click handler
    // has run.
    m_masterSettings->useRPE = useRPE;
    m_masterSettings->useCharsLinesPerPage = useGrid;
    if (!useGrid) {
        // The interpreter's own values, unadjusted.
        m_masterSettings->charsPerLine = m_wizard->templateDefaults.gridFirst;
        m_masterSettings->linesPerPage = m_wizard->templateDefaults.gridSecond;
        return;
    }
    const struct {
        WizNumericField field;
        wxTextCtrl* entry;
        int* target;
    } fields[] = {{WizCharsPerLineField, charsPerLineEntry, &m_masterSettings->charsPerLine},
                  {WizLinesPerPageField, linesPerPageEntry, &m_masterSettings->linesPerPage}};
    for (const auto& f : fields) {
        const WizLeaveVerdict verdict = CheckNumericLeave(f.field, f.entry->GetValue());
        if (!verdict.accepted) {
            ShowWizardError(verdict.message, NumericFieldCaption(f.field));
            f.entry->SetFocus();
            event.Veto();
            return;
        }
        long value = 0;
        // The number comes from the text the check handed back, not from the raw entry, and is
        // parsed by C locale rules.
        verdict.stored.ToCLong(&value);
        *f.target = int(value);
    }
}

}  // namespace zorpwiz
