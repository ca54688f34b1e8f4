// The login page: user name and password of the chosen data source, used to
// connect and list its tables. The password stays in its own field, which
// is emptied when the wizard ends.
#pragma once

#include "DbxWizardPageSimple.h"

namespace zorpwiz {

class DbxLoginWizardPage : public DbxWizardPageSimple {
public:
    DbxLoginWizardPage(IdeWizard* wizard, std::shared_ptr<DbxExtractState> state);
    ~DbxLoginWizardPage() override;

    wxTextCtrl* UserField() const { return m_user; }
    wxTextCtrl* PasswordField() const { return m_password; }
    wxStaticText* Heading() const { return m_heading; }

private:
    void OnWizPageChanged(wxWizardEvent& event);
    void OnWizPageChanging(wxWizardEvent& event);
    void OnWizardEnded(wxWizardEvent& event);
    void ClearFields();

    wxStaticText* m_heading = nullptr;
    wxStaticText* m_userLabel = nullptr;
    wxTextCtrl* m_user = nullptr;
    wxStaticText* m_passwordLabel = nullptr;
    wxTextCtrl* m_password = nullptr;
    DataSource m_lastDataSource;
};

}  // namespace zorpwiz
