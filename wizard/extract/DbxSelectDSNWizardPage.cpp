/*
 * Lists the ODBC data sources, lets the user pick or add one, and decides by a trial connection
 * where the wizard goes next. The shared dataSources array is the model: a list row carries an
 * index into it as item data, so sorting moves rows without touching the array, while replacing
 * the array calls for a refill. Leaving forward has a fixed order: the button handler notes the
 * direction, the list's validator stores the choice and tries to connect, and the page-changing
 * handler reports problems and vetoes. GetNext depends on the loginNeeded flag that the validator
 * sets.
 */
#include "DbxSelectDSNWizardPage.h"

#include "ui/HelpController.h"
#include "trace/TraceLog.h"
#include "WizWidgets.h"

#include <wx/button.h>
#include <wx/cmdline.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/filefn.h>
#include <wx/utils.h>

#include <algorithm>

namespace zorpwiz {

const char* const OdbcAdminCommandKey = "odbc_admin_command";

namespace {

// What a comparison needs besides the two item data values. It lives on SortList's stack for the
// length of one sort.
struct DsnSortContext {
    DbxExtractState* state;
    int column;
    bool ascending;
};

// a and b are item data, that is indexes into dataSources and not row numbers. They are used
// without a range check, so the rows must have been filled from the current array.
int wxCALLBACK CompareDsnRows(wxIntPtr a, wxIntPtr b, wxIntPtr data) {
    const auto* ctx = reinterpret_cast<const DsnSortContext*>(data);
    DBExtract* db = ctx->state->Extract();
    const DataSource& x = ctx->state->dataSources[size_t(a)];
    const DataSource& y = ctx->state->dataSources[size_t(b)];
    return CompareDataSources(x, y, ctx->column, ctx->ascending, db->GetDataSourceKindName(x.m_type),
                              db->GetDataSourceKindName(y.m_type));
}

}  // namespace

// Returns true on every path: a missing selection or a refused connection is recorded in
// nothingSelected and loginNeeded for later steps to act on. Returning false would stop the wizard
// before OnWizPageChanging could show its message.
bool DataSourceListValidator::TransferFromWindow() {
    DbxSelectDSNWizardPage* page = m_page;
    MethodTrace trace(page->m_trace, 512, "DataSourceListValidator::TransferFromWindow()");
    DbxExtractState& state = page->State();
    // Back leads to the page before the chain: no trial connection then (a
    // refused one counts against the account).
    if (page->m_goingBack) return true;
    // The pessimistic values come first, so an earlier choice can't survive when nothing is
    // selected or the connection fails.
    state.loginNeeded = true;
    page->nothingSelected = 0;
    state.dataSource = DataSource();
    const long row = page->m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row < 0) {
        page->nothingSelected = 1;
        return true;
    }
    // The record comes from the item data of the selected row; after a sort, row 0 may stand for
    // record 5.
    state.dataSource = state.dataSources[size_t(page->m_list->GetItemData(row))];
    // Success with an empty user name and password means that the login page can be skipped. A
    // refusal is traced but not shown, because it merely leads to that page.
    if (state.Extract()->Connect(state.dataSource, wxString(), wxString()))
        state.loginNeeded = false;
    else if (page->m_trace)
        page->m_trace->Trace(1, state.Extract()->GetLastErrorDetails());
    return true;
}

// The process object deletes itself here. AdministratorEnded takes it off the page's list first,
// so no stale pointer stays behind; after Detach there is no page to tell.
void AdminProcess::OnTerminate(int, int) {
    if (m_page) m_page->AdministratorEnded(this);
    delete this;
}

DbxSelectDSNWizardPage::DbxSelectDSNWizardPage(IdeWizard* wizard, std::shared_ptr<DbxExtractState> state)
    : DbxWizardPageSimple(wizard, std::move(state)) {
    wxStaticText* heading = CreateBoldTextBelow(this, titleText, _("Select an ODBC Data Source"));
    m_list = new AdjustedListCtrl(this, wxID_ANY);
    // The control keeps a copy made through Clone(), so a temporary is enough here. The copy holds
    // the same page pointer.
    m_list->SetValidator(DataSourceListValidator(this));
    // The order fixes the column numbers: FillDataSourceList fills 0 to 3 by position, and a
    // header click hands the same number to the comparison.
    m_list->AppendColumn(_("Name"));
    m_list->AppendColumn(_("Type"));
    m_list->AppendColumn(_("DBMS"));
    m_list->AppendColumn(_("Description"));
    m_list->SetToolTip(_("Select an ODBC Data Source (Database) from which to extract data for the sample file"));
    m_browse = new wxButton(this, BrowseButtonId, _("Browse..."));
    m_browse->SetToolTip(_("Click this to browse for file data sources that are not in the standard Windows file "
                           "data source folder."));
    m_admin = new wxButton(this, AdminButtonId, _("Data Source Admin..."));
    m_admin->SetToolTip(_("Start the Windows ODBC Data Source Administrator - you can use this to add, modify, or "
                          "delete data sources."));
    m_helpButton = new wxButton(this, HelpButtonId, _("Help"));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_browse);
    buttons->Add(m_admin, 0, wxLEFT, 10);
    buttons->AddStretchSpacer();
    buttons->Add(m_helpButton, 0, wxRIGHT, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(titleText, 0, wxALIGN_CENTER_HORIZONTAL);
    column->Add(heading, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 10);
    column->Add(m_list, 1, wxEXPAND | wxTOP | wxRIGHT, 17);
    column->Add(buttons, 0, wxEXPAND | wxTOP, 5);
    SetSizer(column);

    Bind(wxEVT_WIZARD_PAGE_CHANGED, &DbxSelectDSNWizardPage::OnWizPageChanged, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &DbxSelectDSNWizardPage::OnWizPageChanging, this);
    m_list->Bind(wxEVT_LIST_COL_CLICK, &DbxSelectDSNWizardPage::OnColumnClick, this);
    Bind(wxEVT_BUTTON, &DbxSelectDSNWizardPage::OnBrowseButton, this, BrowseButtonId);
    Bind(wxEVT_BUTTON, &DbxSelectDSNWizardPage::OnAdminButton, this, AdminButtonId);
    Bind(wxEVT_BUTTON, &DbxSelectDSNWizardPage::OnHelpButton, this, HelpButtonId);
    // The wizard's own buttons tell which way the page is left before the
    // list's validator runs.
    for (int id : {wxID_BACKWARD, wxID_FORWARD})
        if (wxWindow* button = wizard->FindWindow(id))
            button->Bind(wxEVT_BUTTON, &DbxSelectDSNWizardPage::OnWizardButton, this);
}

// An administrator may run longer than the page exists, so the running ones are told to forget it.
// The Back and Next buttons belong to the wizard and not to this page, which is why their handlers
// are taken off explicitly.
DbxSelectDSNWizardPage::~DbxSelectDSNWizardPage() {
    for (AdminProcess* process : m_running) process->Detach();
    for (int id : {wxID_BACKWARD, wxID_FORWARD})
        if (wxWindow* button = GetParent() ? GetParent()->FindWindow(id) : nullptr)
            button->Unbind(wxEVT_BUTTON, &DbxSelectDSNWizardPage::OnWizardButton, this);
}

// Runs ahead of the wizard's own handling of the click. Skip passes the event on; without it the
// wizard would not change pages.
void DbxSelectDSNWizardPage::OnWizardButton(wxCommandEvent& event) {
    m_goingBack = event.GetId() == wxID_BACKWARD;
    event.Skip();
}

// The answer is up to date once the validator has run, since that is where loginNeeded is settled
// for the current selection.
wxWizardPage* DbxSelectDSNWizardPage::GetNext() const {
    const DbxExtractState& state = State();
    return state.loginNeeded ? state.loginPage : state.tablePage;
}

void DbxSelectDSNWizardPage::OnWizPageChanged(wxWizardEvent& event) {
    event.Skip();
    // A forward arrival lists the sources again; coming back from a later page keeps the rows and
    // the selection.
    if (!event.GetDirection() || event.GetPage() != this) return;
    MethodTrace trace(m_trace, 512, "DbxSelectDSNWizardPage::OnWizPageChanged()");
    ArrayDataSources listed;
    if (!Extract()->GetDataSources(listed)) {
        ReportFailure(_("ODBC Error"));
        return;
    }
    // Replaced after a successful listing, so a failure leaves the former array and its rows
    // matching each other.
    State().dataSources = listed;
    m_sortColumn = 0;
    m_sortAscending = true;
    FillDataSourceList();
}

void DbxSelectDSNWizardPage::FillDataSourceList() {
    DbxExtractState& state = State();
    m_list->DeleteAllItems();
    if (state.dataSources.IsEmpty()) {
        ShowWizardError(_("There are no ODBC Data Sources on this system"), _("No Data Sources"));
        return;
    }
    m_list->Freeze();
    for (size_t i = 0; i < state.dataSources.GetCount(); ++i) {
        const DataSource& ds = state.dataSources[i];
        const long row = m_list->InsertItem(long(i), ds.m_name);
        m_list->SetItem(row, 1, Extract()->GetDataSourceKindName(ds.m_type));
        m_list->SetItem(row, 2, ds.m_dbmsName);
        m_list->SetItem(row, 3, ds.m_description);
        // From here on the array index identifies the record, because sorting takes the item data
        // along with its row.
        m_list->SetItemData(row, long(i));
    }
    SortList();
    m_list->AdjustColumnWidths();
    m_list->Thaw();
}

void DbxSelectDSNWizardPage::SortList() {
    // A local context is enough, as SortItems has finished with it when it returns.
    DsnSortContext ctx{&State(), m_sortColumn, m_sortAscending};
    m_list->SortItems(CompareDsnRows, reinterpret_cast<wxIntPtr>(&ctx));
}

void DbxSelectDSNWizardPage::OnColumnClick(wxListEvent& event) {
    const int column = event.GetColumn();
    if (column < 0) return;
    // A second click on the same header reverses the order; another header starts ascending.
    if (column == m_sortColumn) {
        m_sortAscending = !m_sortAscending;
    } else {
        m_sortColumn = column;
        m_sortAscending = true;
    }
    SortList();
}

void DbxSelectDSNWizardPage::SelectRecord(long record) {
    // Looks the record up by its item data, since the sort may have put it in any row. A negative
    // record, or one that isn't listed, changes nothing.
    const long row = record < 0 ? -1 : m_list->FindItem(-1, wxUIntPtr(record));
    if (row < 0) return;
    m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_list->EnsureVisible(row);
    m_list->SetFocus();
}

void DbxSelectDSNWizardPage::AddFileDataSource(const wxString& path) {
    DbxExtractState& state = State();
    for (size_t i = 0; i < state.dataSources.GetCount(); ++i) {
        // Paths are compared as exact text, so another spelling of the same path counts as a
        // different source.
        if (state.dataSources[i].m_path != path) continue;
        SelectRecord(long(i));
        return;
    }
    DataSource ds;
    if (!Extract()->ReadFileDataSource(path, ds)) {
        ReportFailure(_("File Data Source Error"));
        return;
    }
    state.dataSources.Add(ds);
    FillDataSourceList();
    // The new record was appended, so its index is the last one wherever the sort has placed its
    // row.
    SelectRecord(long(state.dataSources.GetCount() - 1));
}

void DbxSelectDSNWizardPage::OnBrowseButton(wxCommandEvent&) {
    wxFileDialog dialog(this, _("Select a File Data Source"), "/", wxString(),
                        _("File Data Source (*.dsn)|*.dsn|All Files (*.*)|*.*"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return;
    AddFileDataSource(dialog.GetPath());
}

void DbxSelectDSNWizardPage::StartAdministrator() {
    wxString command;
    if (m_config) m_config->Read(OdbcAdminCommandKey, &command);
    // Unix rules split at blanks and honour quotes: tool "my file" gives the two arguments tool
    // and my file. Without a configured command there are no arguments, which is reported as a
    // missing program.
    const wxArrayString args = wxCmdLineParser::ConvertStringToArgs(command, wxCMD_LINE_SPLIT_UNIX);
    if (args.IsEmpty()) {
        ShowWizardError(_("Could not find the ODBC Data Source Administrator\n"), _("Missing Program"));
        return;
    }
    wxPathList path;
    path.AddEnvList("PATH");
    // A name with a slash is taken as a path and must exist as it stands; a bare name is looked up
    // along PATH.
    const bool exists = args[0].Contains("/") ? wxFileExists(args[0]) : !path.FindAbsoluteValidPath(args[0]).empty();
    if (!exists) {
        ShowWizardError(_("Could not find the ODBC Data Source Administrator\n"), _("Missing Program"));
        return;
    }
    // An argument vector: nothing of the configured text reaches a shell.
    std::vector<const wchar_t*> argv;
    // The pointers refer to the strings in args, which must therefore stay alive and unchanged
    // until wxExecute returns.
    for (const wxString& arg : args) argv.push_back(arg.wc_str());
    argv.push_back(nullptr);
    // Listed before it starts: a program that ends at once can be reported
    // ended (and the process object deleted) inside wxExecute.
    auto* process = new AdminProcess(this);
    m_running.push_back(process);
    if (wxExecute(argv.data(), wxEXEC_ASYNC, process) <= 0) {
        // A process that is still listed was not deleted by OnTerminate, so it is deleted here.
        // One that is gone from the list has already deleted itself, and a second delete would
        // corrupt the heap.
        const auto listed = std::find(m_running.begin(), m_running.end(), process);
        if (listed != m_running.end()) {
            m_running.erase(listed);
            delete process;
        }
        ShowWizardError(_("Could not start the ODBC Data Source Administrator"), _("Error Starting Program"));
        return;
    }
}

void DbxSelectDSNWizardPage::OnAdminButton(wxCommandEvent&) { StartAdministrator(); }

void DbxSelectDSNWizardPage::AdministratorEnded(AdminProcess* process) {
    m_running.erase(std::remove(m_running.begin(), m_running.end(), process), m_running.end());
    DbxExtractState& state = State();
    if (state.Released()) return;
    ArrayDataSources listed;
    if (!Extract()->GetDataSources(listed)) {
        ReportFailure(_("ODBC Error"));
        return;
    }
    int added = 0;
    long last = -1;
    // Counts the sources that equal none of the old ones. With A and B before and A, B and C now,
    // added is 1 and last is 2, so C gets selected; with two new ones neither is.
    for (size_t i = 0; i < listed.GetCount(); ++i) {
        bool known = false;
        for (size_t j = 0; j < state.dataSources.GetCount() && !known; ++j)
            known = state.dataSources[j] == listed[i];
        if (!known) {
            ++added;
            last = long(i);
        }
    }
    // The old array was needed for the comparison above, so it is replaced at this point. The
    // index in last refers to the new array, as SelectRecord expects after the refill.
    state.dataSources = listed;
    FillDataSourceList();
    if (added == 1) SelectRecord(last);
}

void DbxSelectDSNWizardPage::OnHelpButton(wxCommandEvent&) {
    if (m_help) m_help->SearchUsersGuide(_("Select an ODBC Data Source"));
}

void DbxSelectDSNWizardPage::OnWizPageChanging(wxWizardEvent& event) {
    if (!event.GetDirection() || event.GetPage() != this) return;
    MethodTrace trace(m_trace, 512, "DbxSelectDSNWizardPage::OnWizPageChanging()");
    if (nothingSelected == 1) {
        ShowWizardError(_("You haven't selected a Data Source"), _("Nothing Selected"));
        event.Veto();
        return;
    }
    DbxExtractState& state = State();
    // Without a connection the tables can't be read yet, so the page is left towards the login
    // page with no further check.
    if (state.loginNeeded) return;
    // Connected without a login: the tables are read while this page can still veto, so a failed
    // or empty listing keeps the user here to choose another source.
    if (!Extract()->GetTables(state.dataSource, state.tables)) {
        ReportFailure(_("ODBC Error"));
        event.Veto();
        return;
    }
    if (state.tables.IsEmpty()) {
        ShowWizardError(_("There are no tables in this Data Source"), _("No Tables"));
        event.Veto();
    }
}

}  // namespace zorpwiz
