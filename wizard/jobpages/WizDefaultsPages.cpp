#include "WizDefaultsPages.h"

#include "MBCSPath.h"

#include <wx/intl.h>

namespace zorpwiz {

const char* const WizPageDefaults::fontChoice = "/NCR Courier";
const char* const WizPageDefaults::fontColor = "/BLACK";

WizDefaultsPage::WizDefaultsPage(IdeWizard* wizard, int kind) : IdeWizardPage(wizard, kind) {
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &WizDefaultsPage::OnDefaultsPageChanging, this);
}

wxString WizDefaultsPage::ProjectFolder() const {
    if (!m_projectInfo || m_projectInfo->projectFilePath.empty()) return wxString();
    return MBCS_PathOnly(m_projectInfo->projectFilePath);
}

void WizDefaultsPage::OnDefaultsPageChanging(wxWizardEvent& event) {
    if (event.GetDirection()) {
        StoreDefaults();
        OnLeaveForward(event);
    }
    // The wizard heeds a veto only from a handler that did not skip the event.
    event.Skip(event.IsAllowed());
}

}  // namespace zorpwiz
