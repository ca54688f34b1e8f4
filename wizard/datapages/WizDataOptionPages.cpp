/*
 * Collects the yes-or-no options for a user's data file on two check-box pages. Each click goes at
 * once to a member of the page and to the shared data settings. Leaving forward writes the members
 * again, so that the settings hold an answer even when no box was clicked. The members' initial
 * values are therefore the defaults, and the boxes have to start in the same state.
 */
#include "WizDataOptionPages.h"

#include "WizDataLayout.h"
#include "WizPageControls.h"
#include "WizWidgets.h"

#include <wx/intl.h>

namespace zorpwiz {

WizDataSubmFileCheck::WizDataSubmFileCheck(IdeWizard* wizard, int kind) : IdeWizardPage(wizard, kind) {
    SetAutoLayout(true);
    titleText = CreatePageTitle(this, m_title);
    subtitleText = CreateBoldTextBelow(this, titleText, _("Sample Data File Parameters"));
    submissionCheck = new WizCheckBox(this, WizSubmissionCheckId, _("Create a Data Submission File"),
                                      wxDefaultPosition, wxDefaultSize,
                                      _("Select this option to make the sample file a \"data submission file\"\nthat "
                                        "will reference a second file (\"sample data source file\").\nThe second "
                                        "file will contain the data."));
    PlaceDataControl(submissionCheck, subtitleText, 25, titleText);
    Bind(wxEVT_CHECKBOX, &WizDataSubmFileCheck::OnCheck, this, WizSubmissionCheckId);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &WizDataSubmFileCheck::OnWizPageChanging, this);
}

// Deleting the child here is sound because a destroyed window takes itself off its parent's list,
// so the base destructor does not meet it again.
WizDataSubmFileCheck::~WizDataSubmFileCheck() { delete submissionCheck; }

void WizDataSubmFileCheck::OnCheck(wxCommandEvent& event) {
    // Assigned from right to left: the member first, then the settings.
    m_dataSettings->createSubmissionFile = createSubmission = event.IsChecked();
}

void WizDataSubmFileCheck::OnWizPageChanging(wxWizardEvent& event) {
    event.Skip();
    // A check event comes from a click, so an untouched page would otherwise leave the setting as
    // it was before. Here it stores false. Going back writes nothing, but clicks made earlier are
    // already in the settings.
    if (event.GetDirection()) m_dataSettings->createSubmissionFile = createSubmission;
}

WizStripBkQtCheck::WizStripBkQtCheck(IdeWizard* wizard, int kind) : IdeWizardPage(wizard, kind) {
    SetAutoLayout(true);
    titleText = CreatePageTitle(this, m_title);
    subtitleText = CreateBoldTextBelow(this, titleText, _("Sample Data File Parameters"));
    blanksCheck = new WizCheckBox(this, WizStripBlanksCheckId, _("Strip Leading and Trailing Blanks"),
                                  wxDefaultPosition, wxDefaultSize,
                                  _("Select this option to strip leading and trailing blanks\nfrom each data field."));
    // Has to agree with the initial true of stripBlanks: the leave handler stores the member and
    // does not look at the box.
    blanksCheck->SetValue(true);
    PlaceDataControl(blanksCheck, subtitleText, 25, titleText);
    quotesCheck = new WizCheckBox(this, WizStripQuotesCheckId, _("Strip Leading and Trailing Quotes"),
                                  wxDefaultPosition, wxDefaultSize,
                                  _("Select this option to strip leading and trailing quotes\nfrom each data field."));
    // Placed under the first box's explanation text, not under the box itself, so that the two do
    // not overlap.
    PlaceDataControl(quotesCheck, blanksCheck->GetExplanationText(), 10, titleText);
    Bind(wxEVT_CHECKBOX, &WizStripBkQtCheck::OnStripBlanks, this, WizStripBlanksCheckId);
    Bind(wxEVT_CHECKBOX, &WizStripBkQtCheck::OnStripQuotes, this, WizStripQuotesCheckId);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &WizStripBkQtCheck::OnWizPageChanging, this);
}

WizStripBkQtCheck::~WizStripBkQtCheck() {
    // Both are children of the page; they leave its child list as they are destroyed, before the
    // base destructor clears what remains.
    delete blanksCheck;
    delete quotesCheck;
}

void WizStripBkQtCheck::OnStripBlanks(wxCommandEvent& event) {
    // Recorded on the click, so the setting is current even if the page is not left forward.
    m_dataSettings->stripBlanks = stripBlanks = event.IsChecked();
}

void WizStripBkQtCheck::OnStripQuotes(wxCommandEvent& event) {
    m_dataSettings->stripQuotes = stripQuotes = event.IsChecked();
}

void WizStripBkQtCheck::OnWizPageChanging(wxWizardEvent& event) {
    event.Skip();
    if (!event.GetDirection()) return;
    // Without any click this stores true for blanks and false for quotes.
    m_dataSettings->stripBlanks = stripBlanks;
    m_dataSettings->stripQuotes = stripQuotes;
}

}  // namespace zorpwiz
