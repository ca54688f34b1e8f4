// File New in the running main window, taking the sample data from a
// database table: the extract pages on a private PostgreSQL server (with its
// login) and on a SQLite file (without), Finish, and the IDE opens the new
// project with one preview page per extracted row.
#include "AppFixture.h"
#include "DBExtract.h"
#include "extract/DbxOutputFilesWizardPage.h"
#include "extract/DbxOutputParamsWizardPage.h"
#include "extract/FileTextCtrl.h"
#include "extract/DbxPerColumnFormattingPage.h"
#include "extract/DbxLoginWizardPage.h"
#include "extract/DbxSelectColumnsWizardPage.h"
#include "extract/DbxSelectDSNWizardPage.h"
#include "extract/DbxSelectRowsWizardPage.h"
#include "extract/DbxSelectTableWizardPage.h"
#include "extract/DbxSettingsWizardPage.h"
#include "DbxWhere.h"
#include "OdbcFixture.h"
#include "PrivatePostgres.h"
#include "frame/ShellIds.h"
#include "StepWizardSteps.h"
#include "DbxCriterion.h"
#include "datapages/WizDBMDataFileType.h"
#include "stepwise/WizPageControls.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPProject.h"
#include "ZORPProjectElement.h"

#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/wizard.h>

#include <cstdlib>

using Step = zorptest::ModalAnswerer::Step;

namespace {

// Runs File New in a live main window from the first page to Finish, with a database table as the
// source of the sample data, then checks the written data file and the opened project. A test
// registers a data source, fills the people table through a connection of its own, and calls
// StartWithLibrary, RunExtractWizard and ExpectOpenedProject in that order. RunExtractWizard
// queues the steps for the wizard's pages before it sends the menu command, so the answers are
// ready when the wizard opens. The library folder links the calls: the first builds it and the
// last reads the new project from it.
class ExtractWizardFrameTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Fixes the code page whatever the environment had: the bytes of the data file are
        // compared exactly, so they must not depend on the machine.
        setenv("ZORP_CODEPAGE", "1252", 1);
    }
    // Builds a small library in the test's folder, points the settings at it and starts the
    // application. False means that a copy or the start failed, so callers must assert on the
    // result.
    bool StartWithLibrary() {
        library = files.Join("library");
        zorptest::MakeDirs(library + "/qmf/src");
        // The search paths run from narrow to wide: for project Proj in folder Fold they are
        // res/Fold/Proj/, res/Fold/ and res/global/ under the library. ExpectOpenedProject looks
        // in the first.
        zorptest::WriteFile(library + "/qmf/src/zedoda.run",
                            "%!\n[\n  (%os%" + library + "/res/$$FOLDER./$$PROJECT./)\n  (%os%" + library +
                                "/res/$$FOLDER./)\n  (%os%" + library + "/res/global/)\n] SETPPATH\n");
        zorptest::MakeDirs(library + "/res/global");
        const std::string ship = ZORP_SAMPLES_DIR "/../../wizard/ship/qmf";
        zorptest::MakeDirs(library + "/qmf/encoding");
        if (!wxCopyFile(ship + "/encoding/fontlist", library + "/qmf/encoding/fontlist") ||
            !wxCopyFile(ship + "/src/qmf.gep", library + "/qmf/src/qmf.gep"))
            return false;
        // These two keys and the date keys below go in before Start, so the application comes up
        // with them.
        root.SetValue("qmfdir", library + "/qmf");
        root.SetValue("qmfcdir", library + "/res");
        // Dates as year-month-day whatever the system's regional settings.
        for (const auto& key : std::vector<std::pair<std::string, std::string>>{
                 {"Vedova.DOZU.Date.Separator", "-"}, {"Vedova.DOZU.Date.Format", "2"},
                 {"Vedova.DOZU.Date.FourDigitYear", "1"}, {"Vedova.DOZU.Date.DayLeadingZero", "1"},
                 {"Vedova.DOZU.Date.MonthLeadingZero", "1"}})
            root.SetValue(key.first, key.second);
        return Start({});
    }
    // The people table: two rows in Paris (dates at midnight), one elsewhere.
    static bool FillPeople(DBExtract* db, bool quotedNames) {
        // PostgreSQL folds unquoted names to lower case, so there the columns are quoted to stay
        // NAME, CITY and JOINED, as the wizard steps look them up. SQLite keeps the case as
        // written.
        const char* create = quotedNames
                                 ? "CREATE TABLE people (\"NAME\" VARCHAR(20), \"CITY\" VARCHAR(20), \"JOINED\" TIMESTAMP)"
                                 : "CREATE TABLE people (NAME VARCHAR(20), CITY VARCHAR(20), JOINED TIMESTAMP)";
        // The statements run in order and stop at the first failure, whose message the caller
        // reads from db. Jones, in London, is the row that CITY = Paris must leave out.
        for (const char* sql : {create, "INSERT INTO people VALUES ('Smith', 'Paris', '2001-01-15 00:00:00')",
                                "INSERT INTO people VALUES ('Jones', 'London', '2003-05-06 10:20:30')",
                                "INSERT INTO people VALUES ('Dupont', 'Paris', '2002-03-04 00:00:00')"})
            if (!db->ExecuteSQL(sql)) return false;
        return true;
    }

    template <class Page>
    static Page* Current(wxDialog* wizard) {
        // Null when the wizard stands on another page, which is how a step notices that it is out
        // of order.
        return dynamic_cast<Page*>(static_cast<wxWizard*>(wizard)->GetCurrentPage());
    }
    static Step Next() {
        return [](wxDialog* wizard) { zorptest::ClickButton(wizard, wxID_FORWARD); };
    }
    static void SelectRow(wxListCtrl* list, const wxString& text) {
        const long row = list->FindItem(-1, text);
        ASSERT_GE(row, 0) << text;
        list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    static void Choose(wxChoice* choice, int index) {
        ASSERT_NE(index, wxNOT_FOUND);
        // SetSelection sends no event in wx, so the page would not learn of the choice; the event
        // is made by hand and carries the index.
        choice->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(index);
        choice->GetEventHandler()->ProcessEvent(event);
    }

    // File New, database mode, project Fold/Proj, the master pages as they
    // come, data from the database dsn (with the login when user is given),
    // people, NAME, CITY, JOINED, CITY = Paris, ";" and Finish.
    // The rows page's one criterion and how many rows it gives.
    struct Criterion {
        const char* column;
        // Compared with the client data of the operator list's items, not with a position in the
        // list.
        int op;
        wxString value;
        // Not given to the wizard: it is the count that the summary page has to show.
        int rows;
    };
    // A wrong password is tried first when one is given: the login page stays.
    void RunExtractWizard(const wxString& dsn, const wxString& user, const wxString& password,
                          const wxString& wrongPassword = wxString(),
                          const Criterion& criterion = {"CITY", SqlOperator::EQUAL, "Paris", 2}) {
        // The steps follow the order of the pages, so a page added to the wizard needs a step
        // here. They capture by value because they are moved into the answerer and run later.
        std::vector<Step> steps = {
            Next(),
            zorptest::ChooseJobOptionStep(1053),
            zorptest::NameProjectStep("Fold", "Proj", false),
        };
        // The project pages and the master file's pages.
        for (int i = 0; i < 11; ++i) steps.push_back(Next());
        // The plain Next steps before this one check nothing, so a changed number of pages shows
        // here as a null page. A failed ASSERT leaves the step before it presses Next.
        steps.push_back([](wxDialog* wizard) {
            auto* type = Current<zorpwiz::WizDBMDataFileType>(wizard);
            ASSERT_TRUE(type);
            ASSERT_TRUE(type->databaseButton->IsEnabled());
            type->databaseButton->SetValue(true);
            // Setting the radio button from code sends no event, so the page is told by hand that
            // the database was chosen.
            wxCommandEvent event(wxEVT_RADIOBUTTON, zorpwiz::WizDatabaseDataRadioId);
            event.SetEventObject(type->databaseButton);
            type->GetEventHandler()->ProcessEvent(event);
            zorptest::ClickButton(wizard, wxID_FORWARD);
        });
        steps.push_back([dsn](wxDialog* wizard) {
            auto* page = Current<zorpwiz::DbxSelectDSNWizardPage>(wizard);
            ASSERT_TRUE(page);
            SelectRow(page->List(), dsn);
            zorptest::ClickButton(wizard, wxID_FORWARD);
        });
        // The refused login leaves the same page up, so this is an extra step on it, and the next
        // step types both fields again.
        if (!wrongPassword.empty()) {
            steps.push_back([user, wrongPassword](wxDialog* wizard) {
                auto* page = Current<zorpwiz::DbxLoginWizardPage>(wizard);
                ASSERT_TRUE(page);
                page->UserField()->SetValue(user);
                page->PasswordField()->SetValue(wrongPassword);
                zorptest::ClickButton(wizard, wxID_FORWARD);
            });
        }
        // With no user there is no login step: the wizard goes from the data source straight to
        // the table.
        if (!user.empty()) {
            steps.push_back([user, password](wxDialog* wizard) {
                auto* page = Current<zorpwiz::DbxLoginWizardPage>(wizard);
                ASSERT_TRUE(page);
                page->UserField()->SetValue(user);
                page->PasswordField()->SetValue(password);
                zorptest::ClickButton(wizard, wxID_FORWARD);
            });
        }
        steps.push_back([](wxDialog* wizard) {
            auto* page = Current<zorpwiz::DbxSelectTableWizardPage>(wizard);
            ASSERT_TRUE(page);
            SelectRow(page->List(), "people");
            zorptest::ClickButton(wizard, wxID_FORWARD);
        });
        steps.push_back([](wxDialog* wizard) {
            auto* page = Current<zorpwiz::DbxSelectColumnsWizardPage>(wizard);
            ASSERT_TRUE(page);
            // One at a time, in output order, as a user double-clicks them.
            for (const char* name : {"NAME", "CITY", "JOINED"}) {
                // Looked up afresh for each name, so the index holds even if the list changes
                // after an activation.
                const long row = page->TableList()->FindItem(-1, name);
                ASSERT_GE(row, 0) << name;
                wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, page->TableList()->GetId());
                activate.SetEventObject(page->TableList());
                activate.m_itemIndex = row;
                page->TableList()->GetEventHandler()->ProcessEvent(activate);
            }
            zorptest::ClickButton(wizard, wxID_FORWARD);
        });
        steps.push_back([criterion](wxDialog* wizard) {
            auto* page = Current<zorpwiz::DbxSelectRowsWizardPage>(wizard);
            ASSERT_TRUE(page);
            DbxWhere* row = page->Criterion(0);
            row->Clear();
            // The column goes first and its event is handled at once, so the operator list is read
            // below as it stands after that choice.
            Choose(row->GetColumnChoice(), row->GetColumnChoice()->FindString(criterion.column));
            wxChoice* ops = row->GetOperatorChoice();
            // Each item carries its operator code as client data, and the loop turns the code into
            // a position. No match leaves wxNOT_FOUND, on which Choose fails.
            int item = wxNOT_FOUND;
            for (unsigned i = 0; i < ops->GetCount(); ++i)
                if (reinterpret_cast<intptr_t>(ops->GetClientData(i)) == criterion.op) item = int(i);
            Choose(ops, item);
            row->GetValueTextCtrl()->SetValue(criterion.value);
            zorptest::ClickButton(wizard, wxID_FORWARD);
        });
        steps.push_back([](wxDialog* wizard) {
            ASSERT_TRUE(Current<zorpwiz::DbxPerColumnFormattingPage>(wizard));  // JOINED is a timestamp
            zorptest::ClickButton(wizard, wxID_FORWARD);
        });
        steps.push_back([](wxDialog* wizard) {
            auto* page = Current<zorpwiz::DbxOutputParamsWizardPage>(wizard);
            ASSERT_TRUE(page);
            // Comes back in the data file as (;) SETDBSEP and between the columns, as in
            // NAME;CITY;JOINED.
            page->DelimiterField()->SetValue(";");
            zorptest::ClickButton(wizard, wxID_FORWARD);
        });
        steps.push_back(Next());  // no data submission file
        steps.push_back([](wxDialog* wizard) {
            auto* page = Current<zorpwiz::DbxOutputFilesWizardPage>(wizard);
            ASSERT_TRUE(page);
            // Without a data submission file only the data file is asked for.
            EXPECT_EQ(page->Heading()->GetLabel(), "Enter the Output File Name");
            EXPECT_FALSE(page->SourceField()->IsShown());
            EXPECT_EQ(page->DataField()->GetValue(), "newjob.dbf");
            zorptest::ClickButton(wizard, wxID_FORWARD);
        });
        steps.push_back([criterion](wxDialog* wizard) {
            auto* page = Current<zorpwiz::DbxSettingsWizardPage>(wizard);
            ASSERT_TRUE(page);
            EXPECT_TRUE(page->SummaryField()->GetValue().Contains(
                wxString::Format("NUMBER OF OUTPUT ROWS:\n     %d\n", criterion.rows)))
                << page->SummaryField()->GetValue();
            zorptest::ClickButton(wizard, wxID_FORWARD);  // Finish
        });
        // Queued before the menu event is sent, since that event opens the wizard. The message
        // boxes are queued in the order they come up: the refusal, if a wrong password is tried,
        // then the row count.
        zorptest::ModalAnswerer::Get().ExpectRunning(std::move(steps), 120000);
        if (!wrongPassword.empty()) {
            // The refusal names the server's reason, never the password.
            zorptest::ModalAnswerer::Get().Expect([wrongPassword](wxDialog* box) {
                EXPECT_EQ(box->GetTitle(), "Can't connect to Data Source");
                auto* message = dynamic_cast<wxMessageDialog*>(box);
                // EXPECT with an if, because a gtest ASSERT can't stand in a function that returns
                // a value.
                EXPECT_TRUE(message);
                if (message) {
                    EXPECT_TRUE(message->GetMessage().Contains("Check the User Name and Password\nSQLSTATE "))
                        << message->GetMessage();
                    EXPECT_FALSE(message->GetMessage().Contains(wrongPassword));
                }
                return int(wxID_OK);
            });
        }
        // The rows page tells how many rows the criterion gave.
        zorptest::ModalAnswerer::Get().Expect([](wxDialog* box) {
            EXPECT_EQ(box->GetTitle(), "Selected Row Count");
            return int(wxID_OK);
        });
        wxCommandEvent event(wxEVT_MENU, ID_NEW);
        app->GetFrame()->ProcessWindowEvent(event);
    }

    // The new project is open with both files, the data file's bytes are
    // exact and the preview has one page per extracted row.
    void ExpectOpenedProject(const std::string& rows = "Smith;Paris;2001-01-15\r\nDupont;Paris;2002-03-04\r\n",
                             int pages = 2) {
        const std::string folder = library + "/res/Fold/Proj/";
        // The rows stand between the column heading and %%EOF, and each ends in CR LF. The default
        // is two lines, Smith and then Dupont, in the order they were inserted.
        EXPECT_EQ(zorptest::ReadFile(folder + "newjob.dbf"),
                  "%!\r\nQMF\r\n[(Fold) (Proj)] SETPROJECT\r\n200 SETBUFSIZE\r\n(;) SETDBSEP\r\n"
                  "(newjob.dbm) STARTDBM\r\nNAME;CITY;JOINED\r\n" +
                      rows + "%%EOF\r\n");
        Frame* frame = app->GetFrame();
        // The project and its page count are read only once the job is loaded and the application
        // is no longer busy; ASSERT stops here if that doesn't happen in time.
        ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded() && !IDEApp().IsBusy(); }, 60));
        ASSERT_NE(nullptr, ZORPIDE().project);
        EXPECT_EQ(ZORPIDE().project->GetQPZFilename(), wxString(folder + "Proj.qpz"));
        wxArrayString names;
        for (unsigned i = 0; i < ZORPIDE().project->GetElementCount(); ++i)
            names.Add(ZORPIDE().project->ItemElement(i).GetName());
        EXPECT_EQ(wxJoin(names, ','), "newjob.dbf,newjob.dbm");
        // One page per extracted row: Paris gives 2, the name criterion of the last test gives 1.
        EXPECT_EQ(pages, ZORPIDE().jobLayer->GetPageCount()) << ZORPIDE().jobLayer->GetErrorText();
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u);
    }

    zorptest::OdbcFixture odbc;
    std::string library;
};

}  // namespace

TEST_F(ExtractWizardFrameTest, PostgresTableThroughTheLogin) {
    if (!odbc.HavePostgres()) GTEST_SKIP() << "the PostgreSQL ODBC driver is not installed";
    zorptest::PrivatePostgres server;
    if (!server.IsRunning()) GTEST_SKIP() << server.SkipReason();
    odbc.AddSystemDsn("zpg", odbc.PostgresKeys(server.Port(), "postgres", "PostgreSQL source"));
    {
        // The test's own connection, used to fill the table and deleted before the application
        // starts.
        DBExtract* db = DBExtractFactory().Create();
        DataSource ds("zpg", DSN_SYSTEM, "", "");
        ASSERT_TRUE(db->Connect(ds, zorptest::PrivatePostgres::kUser, zorptest::PrivatePostgres::kPassword));
        ASSERT_TRUE(FillPeople(db, true)) << db->GetErrorMessage();
        delete db;
    }
    ASSERT_TRUE(StartWithLibrary());
    // The wrong password goes in first, so one run covers both the refusal and the second try on
    // the same page.
    RunExtractWizard("zpg", zorptest::PrivatePostgres::kUser, zorptest::PrivatePostgres::kPassword, "wrong-secret");
    ExpectOpenedProject();
}

TEST_F(ExtractWizardFrameTest, SqliteTableWithoutALogin) {
    if (!odbc.HaveSqlite()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
    odbc.AddSystemDsn("zsys", odbc.SqliteKeys(odbc.Join("zsys.sqlite"), "System source"));
    {
        // The table is made through the same data source that the wizard picks later, so both work
        // on one database file.
        DBExtract* db = DBExtractFactory().Create();
        DataSource ds("zsys", DSN_SYSTEM, "", "");
        ASSERT_TRUE(db->Connect(ds, wxString(), wxString()));
        ASSERT_TRUE(FillPeople(db, false)) << db->GetErrorMessage();
        delete db;
    }
    ASSERT_TRUE(StartWithLibrary());
    RunExtractWizard("zsys", "", "");
    ExpectOpenedProject();
}

// A criterion holding a quote and a letter outside ASCII selects its row and
// nothing else: the value reaches the database as data.
TEST_F(ExtractWizardFrameTest, SqliteQuoteAndAccentInACriterion) {
    if (!odbc.HaveSqlite()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
    odbc.AddSystemDsn("zsys", odbc.SqliteKeys(odbc.Join("zsys.sqlite"), "System source"));
    {
        DBExtract* db = DBExtractFactory().Create();
        DataSource ds("zsys", DSN_SYSTEM, "", "");
        ASSERT_TRUE(db->Connect(ds, wxString(), wxString()));
        ASSERT_TRUE(FillPeople(db, false)) << db->GetErrorMessage();
        // Two quotes in SQL stand for one, so the stored name is Zoë O'Hara; C3 AB is ë in UTF-8.
        ASSERT_TRUE(db->ExecuteSQL(wxString::FromUTF8(
            "INSERT INTO people VALUES ('Zo\xC3\xAB O''Hara', 'Oslo', '2004-01-01 00:00:00')")))
            << db->GetErrorMessage();
        delete db;
    }
    ASSERT_TRUE(StartWithLibrary());
    // The value is ë O'H with a single quote, not doubled as in the SQL above, and it occurs in
    // one of the four names.
    RunExtractWizard("zsys", "", "", wxString(),
                     {"NAME", SqlOperator::CONTAINS, wxString::FromUTF8("\xC3\xAB O'H"), 1});
    // The ë that went in as the two bytes C3 AB is expected back as the single byte EB.
    ExpectOpenedProject("Zo\xEB O'Hara;Oslo;2004-01-01\r\n", 1);  // the data file in the job's code page
}
