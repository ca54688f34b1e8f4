/*
 * Takes the credentials for the data source in the shared state, connects with them and fills the
 * state's table list before the wizard may move on. Entering forward prepares the heading and
 * fields; leaving forward connects, lists the tables and checks for an empty list, and a failure
 * at any step vetoes the move. Going back does none of this.
 */
#include "DbxLoginWizardPage.h"

#include "trace/TraceLog.h"
#include "WizWidgets.h"

#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace zorpwiz {

DbxLoginWizardPage::DbxLoginWizardPage(IdeWizard* wizard, std::shared_ptr<DbxExtractState> state)
    : DbxWizardPageSimple(wizard, std::move(state)) {
    m_heading = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                 wxALIGN_CENTRE_HORIZONTAL);
    const wxFont normal = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    m_heading->SetFont(wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false,
                              normal.GetFaceName(), normal.GetEncoding()));
    m_userLabel = CreateBoldLabel(this, _("User Name:"));
    m_passwordLabel = CreateBoldLabel(this, _("Password:"));
    m_user = new wxTextCtrl(this, wxID_ANY);
    m_password = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(titleText, 0, wxALIGN_CENTER_HORIZONTAL);
    column->Add(m_heading, 0, wxEXPAND | wxTOP, 10);
    column->Add(m_userLabel, 0, wxTOP, 32);
    column->Add(m_user);
    column->Add(m_passwordLabel, 0, wxTOP, 25);
    column->Add(m_password);
    SetSizer(column);

    Bind(wxEVT_WIZARD_PAGE_CHANGED, &DbxLoginWizardPage::OnWizPageChanged, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &DbxLoginWizardPage::OnWizPageChanging, this);
    // These two are bound on the wizard rather than on this page, so the destructor has to unbind
    // them.
    wizard->Bind(wxEVT_WIZARD_FINISHED, &DbxLoginWizardPage::OnWizardEnded, this);
    wizard->Bind(wxEVT_WIZARD_CANCEL, &DbxLoginWizardPage::OnWizardEnded, this);
}

DbxLoginWizardPage::~DbxLoginWizardPage() {
    ClearFields();
    m_wizard->Unbind(wxEVT_WIZARD_FINISHED, &DbxLoginWizardPage::OnWizardEnded, this);
    m_wizard->Unbind(wxEVT_WIZARD_CANCEL, &DbxLoginWizardPage::OnWizardEnded, this);
}

void DbxLoginWizardPage::ClearFields() {
    // ChangeValue, unlike SetValue, sends no text event.
    m_user->ChangeValue(wxString());
    m_password->ChangeValue(wxString());
}

void DbxLoginWizardPage::OnWizardEnded(wxWizardEvent& event) {
    event.Skip();
    if (event.GetEventType() == wxEVT_WIZARD_FINISHED) {
        // A finish is final, so the fields can be emptied at once.
        ClearFields();
        return;
    }
    // A cancel may still be vetoed: clear once the window is really gone.
    CallAfter([this]() {
        // This runs from a later pass of the event loop, when the outcome of the cancel is known.
        // If the wizard is still shown, the user keeps what was typed.
        if (!m_wizard->IsShown()) ClearFields();
    });
}

void DbxLoginWizardPage::OnWizPageChanged(wxWizardEvent& event) {
    event.Skip();
    if (!event.GetDirection() || event.GetPage() != this) return;
    const DataSource& ds = State().dataSource;
    m_heading->SetLabel(wxString::Format(_("Enter User Name and Password\nfor Data Source\n'%s'"), ds.m_name));
    // Coming forward again with the same data source keeps the typed name and password. Another
    // source brings its own stored user name and an empty password, so one source's password is
    // not offered to the next.
    if (ds != m_lastDataSource) {
        m_user->ChangeValue(ds.m_user);
        m_user->SelectAll();
        m_password->ChangeValue(wxString());
    }
    m_user->SetFocus();
    m_userLabel->SetToolTip(wxString::Format(_("Enter the user name for Data Source '%s'."), ds.m_name));
    m_passwordLabel->SetToolTip(wxString::Format(_("Enter the password for Data Source '%s'."), ds.m_name));
    m_lastDataSource = ds;
    Layout();
}

void DbxLoginWizardPage::OnWizPageChanging(wxWizardEvent& event) {
    if (!event.GetDirection() || event.GetPage() != this) return;
    DbxExtractState& state = State();
    const wxString user = m_user->GetValue();
    // The veto after a failure keeps the user on this page with the entries intact, ready to be
    // corrected.
    if (!Extract()->Connect(state.dataSource, user, m_password->GetValue())) {
        ReportFailure(_("Can't connect to Data Source"));
        event.Veto();
        return;
    }
    // The list goes straight into the shared state and needs the connection made just above.
    if (!Extract()->GetTables(state.dataSource, state.tables)) {
        ReportFailure(_("ODBC Error"));
        event.Veto();
        return;
    }
    // A successful but empty listing is refused too, since the table page would have nothing to
    // offer.
    if (state.tables.IsEmpty()) {
        ShowWizardError(wxString::Format(_("There are no tables accessible to user '%s'"), user), _("No Tables"));
        event.Veto();
    }
}

}  // namespace zorpwiz
