// The base of the database extract pages: a database-mode page with the
// chain's shared extract state and the page title.
#pragma once

#include "DbxExtractState.h"
#include "stepwise/IdeWizardPage.h"

#include <memory>

namespace zorpwiz {

class DbxWizardPageSimple : public IdeWizardPage {
public:
    DbxWizardPageSimple(IdeWizard* wizard, std::shared_ptr<DbxExtractState> state);
    // The first extract page destroyed releases the shared objects.
    ~DbxWizardPageSimple() override;

    DbxExtractState& State() const { return *m_state; }

protected:
    DBExtract* Extract() const { return m_state->Extract(); }
    void ReportFailure(const wxString& caption) const { ReportExtractFailure(Extract(), m_trace, caption); }

    std::shared_ptr<DbxExtractState> m_state;
};

}  // namespace zorpwiz
