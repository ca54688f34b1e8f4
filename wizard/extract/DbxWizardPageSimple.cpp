/*
 * Gives the database extract pages their common title, layout and shared state, and releases the
 * extract objects when a page is destroyed.
 */
#include "DbxWizardPageSimple.h"

#include "WizWidgets.h"

namespace zorpwiz {

DbxWizardPageSimple::DbxWizardPageSimple(IdeWizard* wizard, std::shared_ptr<DbxExtractState> state)
    : IdeWizardPage(wizard, WizKindDbm), m_state(std::move(state)) {
    titleText = CreatePageTitle(this, m_title);
    SetAutoLayout(true);
}

DbxWizardPageSimple::~DbxWizardPageSimple() { m_state->Release(); }

}  // namespace zorpwiz
