// The database extract pages in a harness wizard that holds only their
// chain, run in the wizard's own modal loop and driven with its buttons, on
// a private SQLite file and a private PostgreSQL server.
#include "ExtractPagesFixture.h"
#include "extract/DbxLoginWizardPage.h"
#include "extract/DbxSelectColumnsWizardPage.h"
#include "extract/DbxSelectDSNWizardPage.h"
#include "extract/DbxSelectTableWizardPage.h"
#include "extract/FileTextCtrl.h"
#include "extract/MyBitmapButton.h"

#include <wx/button.h>

using namespace zorptest_extract;

// Checks the extract pages from the data source list to the choice of columns. Sorting, column
// widths, titles and type sorting are tested as plain functions. The page tests set up a source,
// make the wizard and hand a list of steps to Run, which puts a Forward click in front, queues the
// boxes registered so far and enters the modal loop. Boxes must therefore be registered before
// Run, in the order they come up, and the steps end with Cancel. The steps look at the pages and
// at the state they share. The last tests try two controls on a bare frame.
TEST(ExtractOrder, DataSourceTextsAndColumns) {
    // Empty texts go last, which is why "" against "a" gives 1. Case is ignored at first, so "abc"
    // comes before "ABD" on its third letter. It decides only between texts that are otherwise
    // equal: "A" (65) goes before "a" (97).
    struct Case {
        const char* a;
        const char* b;
        int order;
    } const texts[] = {{"", "a", 1}, {"a", "", -1}, {"", "", 0}, {"abc", "ABD", -1}, {"B", "a", 1},
                       {"A", "a", -1}, {"a", "a", 0}};
    for (const Case& c : texts) EXPECT_EQ(CompareDataSourceText(c.a, c.b), c.order) << c.a << " " << c.b;

    // Equal kinds keep ascending names when the kind column sorts descending.
    DataSource x("b", DSN_USER, "SQLite", ""), y("a", DSN_USER, "SQLite", "d"), z("c", DSN_SYSTEM, "PG", "");
    EXPECT_LT(CompareDataSources(y, x, 1, false, "User", "User"), 0);
    // Descending kind order puts User before System, as U comes after S. The ascending check below
    // turns the same pair round.
    EXPECT_LT(CompareDataSources(x, z, 1, false, "User", "System"), 0);
    EXPECT_GT(CompareDataSources(x, z, 1, true, "User", "System"), 0);
    // An empty description sorts after a written one.
    EXPECT_GT(CompareDataSources(x, y, 3, true, "User", "User"), 0);
}

TEST(ExtractOrder, SpareWidthAndTableNames) {
    // The spare width is 47 - 40 = 7. Each of the four columns gets 7 / 4 = 1, and the remaining 3
    // go one each to the first three, which makes 12 + 12 + 12 + 11 = 47.
    EXPECT_EQ(SpreadColumnWidths({10, 10, 10, 10}, 47), (std::vector<int>{12, 12, 12, 11}));
    EXPECT_EQ(SpreadColumnWidths({100, 50}, 120), (std::vector<int>{100, 50}));  // narrower: nothing shrinks
    ArrayTables tables;
    tables.Add(Table("", "items", "other", "TABLE", ""));
    tables.Add(Table("", "items", "public", "TABLE", ""));
    tables.Add(Table("", "people", "public", "TABLE", ""));
    tables.Add(Table("", "o'brien \"x\"", "public", "VIEW", ""));
    // The schema is put in front only where a name occurs twice: "items" is in two schemas,
    // "people" in one. Quotes inside a name are left as they are.
    EXPECT_EQ(Joined(TableDisplayNames(tables)), "other.items,public.items,people,o'brien \"x\"");
    // The note about the shown rows appears only above 1000; a table of exactly 1000 rows is shown
    // whole.
    EXPECT_EQ(ViewTableTitle("big", 1000), "Table 'big' - 1000 rows");
    EXPECT_EQ(ViewTableTitle("big", 1001), "Table 'big' - 1001 rows (1000 shown)");
}

TEST_F(ExtractPages, NoDataSourcesAndNothingSelected) {
    // The first box comes up on the way to the data source page, the second when Forward is
    // pressed there with nothing selected.
    ExpectBox("There are no ODBC Data Sources on this system", "No Data Sources");
    ExpectBox("You haven't selected a Data Source", "Nothing Selected");
    // Run would make a missing wizard itself, but its arguments already read pages_, so the wizard
    // has to exist before the call.
    MakeWizard();
    Run({Click(wxID_FORWARD), ExpectPage(pages_.dataSource, "the data source page"), Click(wxID_CANCEL)});
    const auto& seen = ModalAnswerer::Get().Seen();
    ASSERT_EQ(seen.size(), 4u);  // the wizard, two boxes, the Cancel question
    EXPECT_EQ(ModalAnswerer::Get().Pending(), 0u);
}

TEST_F(ExtractPages, SourceWithoutLoginGoesToTablesAndBack) {
    // Three sources of different kinds: system, user and file. The file source is listed by its
    // file name without the extension.
    AddSqliteSource("zsys");
    AddSqliteSource("Alpha", true);
    odbc_.AddFileDsn("filed.dsn", "[ODBC]\nDriver=SQLite3\nDatabase=" + odbc_.Join("zsys.sqlite") + "\n");
    // A skip or a fatal failure inside AddSqliteSource only leaves that helper, so the test has to
    // stop itself. The same check follows the set-up in the other tests.
    if (HasFatalFailure() || IsSkipped()) return;
    MakeWizard();
    // ExpectPage keeps a reference to the pointer it is given, not a copy. These locals stay alive
    // while the steps run, because Run returns only after the wizard has closed.
    wxWizardPage* dsn = pages_.dataSource;
    wxWizardPage* table = pages_.table;
    Run({
        ExpectPage(dsn, "the data source page"),
        Do([&] {
            wxListCtrl* list = pages_.dataSource->List();
            EXPECT_EQ(Joined(Column(list, 0)), "Alpha,filed,zsys") << Joined(Column(list, 0));
            EXPECT_EQ(Joined(Column(list, 1)), "User,File,System");
            // Type twice: descending kind text.
            for (int i = 0; i < 2; ++i) {
                // A click on the heading of column 1, sent to the list as an event. The first one
                // sorts that column ascending, the second turns the order round.
                wxListEvent click(wxEVT_LIST_COL_CLICK, list->GetId());
                click.m_col = 1;
                click.SetEventObject(list);
                list->GetEventHandler()->ProcessEvent(click);
            }
            EXPECT_EQ(Joined(Column(list, 1)), "User,System,File");
            SelectRow(list, "zsys");
        }),
        Click(wxID_FORWARD),
        ExpectPage(table, "the table page"),
        Do([&] {
            // A SQLite file needs no login, so the table page follows the data source page
            // directly.
            EXPECT_FALSE(pages_.state->loginNeeded);
            // The tables come in the order of their names, although they were created as people,
            // emptytab, big.
            EXPECT_EQ(Joined(Column(pages_.table->List(), 0)), "big,emptytab,people");
        }),
        Click(wxID_BACKWARD),
        ExpectPage(dsn, "the data source page after Back"),
        Click(wxID_CANCEL),
    });
}

TEST_F(ExtractPages, TablePageRefusesEmptyTablesAndViewsTheFirstThousandRows) {
    AddSqliteSource("zsys");
    if (HasFatalFailure() || IsSkipped()) return;
    MakeWizard();
    // The first box answers a Forward with no table selected, the second a Forward with the empty
    // table selected. Both leave the wizard on the table page.
    ExpectBox("You haven't selected a table", "Nothing Selected");
    ExpectBox("There is no data in this table", "Empty Table");
    wxWizardPage* table = pages_.table;
    Run({
        Do([&] { SelectRow(pages_.dataSource->List(), "zsys"); }),
        Click(wxID_FORWARD),
        Click(wxID_FORWARD),
        Do([&] { SelectRow(pages_.table->List(), "emptytab"); }),
        Click(wxID_FORWARD),
        ExpectPage(table, "the table page after the refusals"),
        Do([&] {
            // The table to view is given by its row, so "big" can be viewed while "emptytab" is
            // the one selected.
            const long row = pages_.table->List()->FindItem(-1, "big");
            pages_.table->ViewTable(row);
            GridDialog* grid = nullptr;
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* g = dynamic_cast<GridDialog*>(window)) grid = g;
            ASSERT_TRUE(grid);
            // The set-up fills the table with the numbers 1 to 1001, one more than the grid shows.
            // The title gives the full count while the grid stops at 1000.
            EXPECT_EQ(grid->GetTitle(), "Table 'big' - 1001 rows (1000 shown)");
            EXPECT_EQ(grid->GetGrid()->GetNumberRows(), 1000);
            // The grid is a window of its own and would otherwise stay open after the step.
            grid->Destroy();
            SelectRow(pages_.table->List(), "people");
        }),
        Click(wxID_FORWARD),
        Do([&] {
            // Leaving the table page has stored the table with its row count and its columns,
            // which the next page works from.
            EXPECT_EQ(pages_.state->table.m_name, "people");
            EXPECT_EQ(pages_.state->table.m_rowCount, 1);
            EXPECT_EQ(pages_.state->tableColumns.GetCount(), 3u);
        }),
        Click(wxID_CANCEL),
    });
    EXPECT_EQ(ModalAnswerer::Get().Pending(), 0u);
}

// A source of one table: the page selects it, and it can be viewed at once
// (the button is not left disabled beside a selected table).
TEST_F(ExtractPages, TheOnlyTableIsSelectedAndCanBeViewedAtOnce) {
    AddSqliteSource("zone");
    if (HasFatalFailure() || IsSkipped()) return;
    {
        // The connection lives in a block of its own, so it is closed before the wizard opens the
        // same file. Dropping two of the three tables leaves "people" alone.
        std::unique_ptr<DBExtract> db(DBExtractFactory().Create());
        DataSource source("zone", DSN_SYSTEM, "", "");
        ASSERT_TRUE(db->Connect(source, wxString(), wxString()));
        for (const char* sql : {"DROP TABLE big", "DROP TABLE emptytab"}) ASSERT_TRUE(db->ExecuteSQL(sql)) << sql;
    }
    MakeWizard();
    // The second Forward is pressed without selecting a table. No box is registered for it, so the
    // page must have made the selection itself.
    Run({
        Do([&] { SelectRow(pages_.dataSource->List(), "zone"); }),
        Click(wxID_FORWARD),
        Click(wxID_FORWARD),
        Do([&] {
            EXPECT_EQ(pages_.table->List()->GetSelectedItemCount(), 1);
            EXPECT_TRUE(pages_.table->ViewButton()->IsEnabled());
        }),
        Click(wxID_CANCEL),
    });
}

TEST_F(ExtractPages, FileSourceBrowsedTwiceIsListedOnce) {
    AddSqliteSource("zsys");
    if (HasFatalFailure() || IsSkipped()) return;
    // Outside the File DSN folder: only Browse finds it.
    const std::string path = odbc_.Join("elsewhere.dsn");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // page reads it.
    std::ofstream(path) << "[ODBC]\nDriver=SQLite3\nDatabase=" << odbc_.Join("zsys.sqlite") << "\n";
    MakeWizard();
    Run({
        Do([&] {
            DbxSelectDSNWizardPage* page = pages_.dataSource;
            page->AddFileDataSource(path);
            page->AddFileDataSource(path);
            // Two rows are zsys and the browsed file; the second call must find the existing entry
            // instead of adding another.
            EXPECT_EQ(page->List()->GetItemCount(), 2);
            const long row = page->List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
            ASSERT_GE(row, 0);
            // A row's item data is its index in the state's list of sources. Rows have to be
            // looked up through it, since sorting moves them but not the sources.
            EXPECT_EQ(pages_.state->dataSources[size_t(page->List()->GetItemData(row))].m_path, path);
        }),
        Click(wxID_FORWARD),
        ExpectPage(pages_.table, "the table page"),
        Click(wxID_CANCEL),
    });
}

TEST_F(ExtractPages, AdministratorThatAddsOneSourceSelectsIt) {
    AddSqliteSource("zsys");
    if (HasFatalFailure() || IsSkipped()) return;
    // The administrator stands for a program that adds a user data source.
    const std::string script = odbc_.Join("admin.sh");
    // The script appends an [added] section to the file named by its first argument, much as a
    // program would register a new source.
    std::ofstream(script) << "#!/bin/sh\nprintf '[added]\\nDriver=SQLite3\\nDatabase=" << odbc_.Join("zsys.sqlite")
                          << "\\n' >> \"$1\"\n";
    // The script must be executable by its owner, or it could not be started as a program.
    ASSERT_EQ(chmod(script.c_str(), 0700), 0);
    // The command has an argument, the user's ODBC file, so the page must split the program from
    // what follows it.
    config_->Write(OdbcAdminCommandKey, wxString(script + " " + odbc_.Join("user-odbc.ini")));
    MakeWizard();
    Run({
        Do([&] {
            DbxSelectDSNWizardPage* page = pages_.dataSource;
            page->StartAdministrator();
            // The program runs beside the wizard, so the list is polled for at most 500 x 10 ms =
            // 5 s. The Yield lets the wizard handle the events that refresh the list; sleeping
            // alone would never show the new row.
            for (int i = 0; i < 500 && page->List()->GetItemCount() < 2; ++i) {
                wxMilliSleep(10);
                zorptest::Yield();
            }
            EXPECT_EQ(Joined(Column(page->List(), 0)), "added,zsys");
            // Row 0 is "added", which sorts before "zsys": the new source is the selected one.
            EXPECT_EQ(page->List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 0);
        }),
        Click(wxID_CANCEL),
    });
}

TEST_F(ExtractPages, AdministratorMissing) {
    AddSqliteSource("zsys");
    if (HasFatalFailure() || IsSkipped()) return;
    const wxString missing = wxString("Could not find the ODBC Data Source Administrator\n");
    // The same text is expected twice: first with no command in the config, then with one that
    // names a program which does not exist.
    ExpectBox(missing, "Missing Program");
    ExpectBox(missing, "Missing Program");
    MakeWizard();
    Run({
        Do([&] { pages_.dataSource->StartAdministrator(); }),
        Do([&] { config_->Write(OdbcAdminCommandKey, "/nonexistent/odbcadmin --x"); }),
        Do([&] { pages_.dataSource->StartAdministrator(); }),
        Click(wxID_CANCEL),
    });
    EXPECT_EQ(ModalAnswerer::Get().Pending(), 0u);
}

TEST_F(ExtractPages, PostgresNeedsTheLoginAndRefusesAWrongPassword) {
    if (!odbc_.HavePostgres()) GTEST_SKIP() << "the PostgreSQL ODBC driver is not installed";
    // The server belongs to this test and must keep running until Run has returned, so it is not
    // put into the inner block below.
    zorptest::PrivatePostgres server;
    if (!server.IsRunning()) GTEST_SKIP() << server.SkipReason();
    odbc_.AddSystemDsn("zpg", odbc_.PostgresKeys(server.Port(), "postgres", "PostgreSQL source"));
    {
        // Creates the one table over a connection of its own, which is closed before the wizard
        // connects.
        DBExtract* db = DBExtractFactory().Create();
        DataSource ds("zpg", DSN_SYSTEM, "", "");
        ASSERT_TRUE(db->Connect(ds, zorptest::PrivatePostgres::kUser, zorptest::PrivatePostgres::kPassword));
        ASSERT_TRUE(db->ExecuteSQL("CREATE TABLE people (NAME VARCHAR(20), CITY VARCHAR(20))"));
        ASSERT_TRUE(db->ExecuteSQL("INSERT INTO people VALUES ('Smith', 'Paris')"));
        delete db;
    }
    MakeWizard();
    // The handler is written out because ExpectBox compares the whole message, and this one has
    // the driver's text in it. What matters is the title and that the password typed does not
    // appear in the message.
    boxes_.push_back([](wxDialog* d) {
        EXPECT_EQ(d->GetTitle(), "Can't connect to Data Source");
        auto* box = dynamic_cast<wxMessageDialog*>(d);
        EXPECT_TRUE(box && !box->GetMessage().Contains("wrong-password"));
        return wxID_OK;
    });
    DbxLoginWizardPage* login = pages_.login;
    Run({
        Do([&] { SelectRow(pages_.dataSource->List(), "zpg"); }),
        Click(wxID_FORWARD),
        ExpectPage(pages_.login, "the login page"),
        Do([&] {
            // The heading names the chosen source on a new line, so the user can see whose login
            // is asked for.
            EXPECT_TRUE(login->Heading()->GetLabel().Contains("\n'zpg'"));
            login->UserField()->ChangeValue(zorptest::PrivatePostgres::kUser);
            login->PasswordField()->ChangeValue("wrong-password");
        }),
        Click(wxID_FORWARD),
        ExpectPage(pages_.login, "the login page after a wrong password"),
        Do([&] { login->PasswordField()->ChangeValue(zorptest::PrivatePostgres::kPassword); }),
        Click(wxID_FORWARD),
        ExpectPage(pages_.table, "the table page"),
        Do([&] { EXPECT_EQ(Joined(Column(pages_.table->List(), 0)), "people"); }),
        Click(wxID_BACKWARD),
        ExpectPage(pages_.login, "the login page after Back"),
        Do([&] { EXPECT_EQ(login->PasswordField()->GetValue(), zorptest::PrivatePostgres::kPassword); }),
        Click(wxID_CANCEL),
    });
    EXPECT_EQ(ModalAnswerer::Get().Pending(), 0u);
    // Ending the wizard empties both fields.
    zorptest::Yield();
    // The page can still be read here, because the wizard is deleted only in TearDown.
    EXPECT_EQ(login->UserField()->GetValue(), "");
    EXPECT_EQ(login->PasswordField()->GetValue(), "");
}

TEST(ExtractOrder, NumericAndTimestampPositions) {
    ArrayColumns columns;
    // The results below are positions in this list, not the codes themselves. Code -6 is at 0 and
    // code 8 at 8, which gives the nine numeric positions; code 11 is at 9 and is the single entry
    // of the other list. The last entry, 93, lands in neither.
    for (int type : {-6, -5, 2, 3, 4, 5, 6, 7, 8, 11, 9, 10, 1, 12, -7, -2, 93}) {
        Column c;
        c.m_sqlType = int16_t(type);
        columns.Add(c);
    }
    std::vector<int> numeric, dateTime;
    ClassifyOutputColumns(columns, numeric, dateTime);
    EXPECT_EQ(numeric, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(dateTime, (std::vector<int>{9}));  // dates, times and the rest in neither
}

TEST_F(ExtractPages, OutputColumnsAreChosenInOrderAndKeptForTheSameTable) {
    AddSqliteSource("zsys");
    if (HasFatalFailure() || IsSkipped()) return;
    MakeWizard();
    // Answers the Forward that is pressed before a column has been chosen.
    ExpectBox("You haven't selected any output columns", "Nothing Selected");
    DbxSelectColumnsWizardPage* page = pages_.columns;
    // Sends the button's event straight to its handler. The Button lookup is done at each call, so
    // one helper serves the arrows in both directions.
    const auto click = [page](int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(page->Button(id));
        page->Button(id)->GetEventHandler()->ProcessEvent(event);
    };
    // Reads the list anew at each call, so it can be compared after each click.
    const auto output = [page]() { return Joined(Column(page->OutputList(), 0)); };
    Run({
        Do([&] { SelectRow(pages_.dataSource->List(), "zsys"); }),
        Click(wxID_FORWARD),
        Do([&] { SelectRow(pages_.table->List(), "people"); }),
        Click(wxID_FORWARD),
        ExpectPage(pages_.columns, "the columns page"),
        Click(wxID_FORWARD),  // nothing chosen: refused
        Do([&] {
            // The list is sorted by name, while the table was created as NAME, CITY, JOINED. The
            // row numbers used below follow this order: CITY 0, JOINED 1, NAME 2.
            EXPECT_EQ(Joined(Column(page->TableList(), 0)), "CITY,JOINED,NAME");
            // The output list is empty, so there is nothing to move. The logical state is asked
            // because the native button stays enabled.
            EXPECT_FALSE(page->Button(DbxSelectColumnsWizardPage::UpArrowId)->IsLogicallyEnabled());
            SelectRow(page->TableList(), "NAME");
            SelectRow(page->TableList(), "CITY");
            click(DbxSelectColumnsWizardPage::RightArrowId);
            EXPECT_EQ(output(), "CITY,NAME");  // table order
            // One selected row steps down the table list; a column is never added twice.
            page->TableList()->SetItemState(2, 0, wxLIST_STATE_SELECTED);
            page->TableList()->SetItemState(0, 0, wxLIST_STATE_SELECTED);
            SelectRow(page->TableList(), "CITY");
            click(DbxSelectColumnsWizardPage::RightArrowId);
            // CITY is in the output list already, so this click adds nothing and just moves the
            // selection on to JOINED.
            EXPECT_EQ(output(), "CITY,NAME");
            click(DbxSelectColumnsWizardPage::RightArrowId);  // now JOINED, after the selected NAME
            EXPECT_EQ(output(), "CITY,NAME,JOINED");
            // The column just added is the selected one. Up takes it from position 2 to 1, and
            // Down brings it back.
            click(DbxSelectColumnsWizardPage::UpArrowId);
            EXPECT_EQ(output(), "CITY,JOINED,NAME");
            click(DbxSelectColumnsWizardPage::DownArrowId);
            EXPECT_EQ(output(), "CITY,NAME,JOINED");
            page->NamesCheckBox()->SetValue(false);
        }),
        Click(wxID_FORWARD),
        Do([&] {
            // Leaving the page has filled the state that the output pages read: the columns in the
            // order chosen, and the positions of the special ones.
            const DbxExtractState& state = *pages_.state;
            ASSERT_EQ(state.outputColumns.GetCount(), 3u);
            EXPECT_EQ(state.outputColumns[2].m_name, "JOINED");
            // Positions count in the output order. JOINED, the timestamp column, is third there
            // and gives 2, although it is second in the table list.
            EXPECT_EQ(state.dateTimeColumns, (std::vector<int>{2}));
            EXPECT_TRUE(state.numericColumns.empty());
            EXPECT_FALSE(state.includeColumnNames);
        }),
        Click(wxID_BACKWARD),
        Click(wxID_BACKWARD),
        ExpectPage(pages_.table, "the table page"),
        Click(wxID_FORWARD),
        Do([&] { EXPECT_EQ(output(), "CITY,NAME,JOINED"); }),  // the same table keeps the list
        Click(wxID_BACKWARD),
        Do([&] {
            pages_.table->List()->SetItemState(pages_.table->List()->FindItem(-1, "people"), 0, wxLIST_STATE_SELECTED);
            SelectRow(pages_.table->List(), "big");
        }),
        Click(wxID_FORWARD),
        Do([&] {
            // Checked first, so that an empty list is known to come from the change of table and
            // not from a page that was never reached.
            EXPECT_EQ(pages_.state->table.m_name, "big");
            EXPECT_EQ(wizard_->GetCurrentPage(), pages_.columns);
            EXPECT_EQ(output(), "");  // another table empties it
        }),
        Click(wxID_CANCEL),
    });
    EXPECT_EQ(ModalAnswerer::Get().Pending(), 0u);
}

// The limit differs from the one in ViewTableTitle: here a count of exactly 1000 already gets the
// "(1000 shown)" note, while 999 does not.
TEST(ExtractOrder, ViewColumnsTitles) {
    EXPECT_EQ(ViewColumnsTitle("people", 1, false), "Table 'people' - 1 rows");
    EXPECT_EQ(ViewColumnsTitle("people", 1, true), "Table 'people' - selected columns - 1 rows");
    EXPECT_EQ(ViewColumnsTitle("big", 999, false), "Table 'big' - 999 rows");
    EXPECT_EQ(ViewColumnsTitle("big", 1000, true), "Table 'big' - selected columns - 1000 rows (1000 shown)");
}

TEST_F(ExtractPages, ViewTableShowsAllOrTheOutputColumns) {
    AddSqliteSource("zsys");
    if (HasFatalFailure() || IsSkipped()) return;
    MakeWizard();
    DbxSelectColumnsWizardPage* page = pages_.columns;
    // The grid the page opened, closed again; its title and its columns' labels.
    const auto takeGrid = []() {
        GridDialog* grid = nullptr;
        // The last match is kept. A destroyed top-level window is deleted only in idle time, and
        // the calls below follow each other within one step, so earlier grids can still be in the
        // list ahead of the newest.
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* g = dynamic_cast<GridDialog*>(window)) grid = g;
        std::vector<wxString> seen;
        // An empty result stands for "no grid opened", which makes the comparisons below fail with
        // a readable difference.
        if (!grid) return seen;
        seen.push_back(grid->GetTitle());
        for (int c = 0; c < grid->GetGrid()->GetNumberCols(); ++c) seen.push_back(grid->GetGrid()->GetColLabelValue(c));
        // The first cell tells which column's data comes first, so labels and data are checked
        // together.
        if (grid->GetGrid()->GetNumberRows() > 0) seen.push_back(grid->GetGrid()->GetCellValue(0, 0));
        grid->Destroy();
        return seen;
    };
    Run({
        Do([&] { SelectRow(pages_.dataSource->List(), "zsys"); }),
        Click(wxID_FORWARD),
        Do([&] { SelectRow(pages_.table->List(), "people"); }),
        Click(wxID_FORWARD),
        ExpectPage(pages_.columns, "the columns page"),
        Do([&] {
            ASSERT_TRUE(page->ViewButton());
            EXPECT_EQ(page->ViewButton()->GetLabel(), "View Table");
            ASSERT_TRUE(page->ViewMenu());
            EXPECT_EQ(page->ViewMenu()->GetLabel(DbxSelectColumnsWizardPage::ViewAllColumnsId), "View All Columns");
            EXPECT_EQ(page->ViewMenu()->GetLabel(DbxSelectColumnsWizardPage::ViewSelectedColumnsId),
                      "View Selected Columns");
            // Nothing chosen yet: the button shows every column at once.
            wxCommandEvent view(wxEVT_BUTTON, DbxSelectColumnsWizardPage::ViewTableId);
            view.SetEventObject(page->ViewButton());
            page->ViewButton()->GetEventHandler()->ProcessEvent(view);
            // The title, three labels and the first cell make five entries. "Paris" belongs to
            // CITY, the first column by name.
            EXPECT_EQ(takeGrid(), (std::vector<wxString>{"Table 'people' - 1 rows", "CITY", "JOINED", "NAME", "Paris"}));
            SelectRow(page->TableList(), "NAME");
            wxCommandEvent add(wxEVT_BUTTON, DbxSelectColumnsWizardPage::RightArrowId);
            add.SetEventObject(page->Button(DbxSelectColumnsWizardPage::RightArrowId));
            page->Button(DbxSelectColumnsWizardPage::RightArrowId)->GetEventHandler()->ProcessEvent(add);
            // The menu's entries: the output columns, then all of them.
            wxCommandEvent selected(wxEVT_MENU, DbxSelectColumnsWizardPage::ViewSelectedColumnsId);
            // The menu's event goes to the page itself, as if the entry had been picked, so no
            // popup has to be opened.
            page->GetEventHandler()->ProcessEvent(selected);
            EXPECT_EQ(takeGrid(), (std::vector<wxString>{"Table 'people' - selected columns - 1 rows", "NAME", "Smith"}));
            wxCommandEvent all(wxEVT_MENU, DbxSelectColumnsWizardPage::ViewAllColumnsId);
            page->GetEventHandler()->ProcessEvent(all);
            // Five entries again: choosing an output column must not narrow the view of all
            // columns.
            EXPECT_EQ(takeGrid().size(), 5u);
        }),
        Click(wxID_CANCEL),
    });
    EXPECT_EQ(ModalAnswerer::Get().Pending(), 0u);
}

TEST(ExtractControls, FileNameFieldPutsBackARefusedText) {
    // This is a plain test without the fixture, so it has to clear the answers and boxes of
    // earlier tests itself.
    ModalAnswerer::Get().Reset();
    std::unique_ptr<wxFrame> frame(new wxFrame(nullptr, wxID_ANY, "frame"));
    auto* field = new FileTextCtrl(frame.get(), wxID_ANY);
    EXPECT_GE(field->GetSize().x, 220);
    EXPECT_GE(field->GetSize().y, 24);
    // The message names the first invalid character only: "new*job?.dbf" has two, and the star is
    // reported.
    struct Case {
        const char* typed;
        const char* message;
    } const cases[] = {
        {"new job.dbf", "Filename contains a blank space"},
        {"new*job?.dbf", "Filename 'new*job?.dbf' contains invalid character *"},
    };
    for (const Case& c : cases) {
        // An accepted text has to be there first, as it is what the field goes back to after a
        // refusal.
        field->SetValue("newjob");  // accepted
        // Queued before the text is set, because the box comes up inside that SetValue call and
        // would otherwise wait for an answer.
        ModalAnswerer::Get().Expect([&c](wxDialog* d) {
            EXPECT_EQ(d->GetTitle(), "Invalid New Data File");
            auto* box = dynamic_cast<wxMessageDialog*>(d);
            EXPECT_TRUE(box && box->GetMessage() == c.message) << (box ? box->GetMessage() : "");
            return wxID_OK;
        });
        field->SetValue(c.typed);
        EXPECT_EQ(field->GetValue(), "newjob") << c.typed;
        EXPECT_EQ(ModalAnswerer::Get().Pending(), 0u);
    }
    field->SetValue("newjob.dbf");
    EXPECT_EQ(field->GetValue(), "newjob.dbf");
    // One box for each refused text; the accepted ones raised none.
    EXPECT_EQ(ModalAnswerer::Get().Seen().size(), 2u);
}

TEST(ExtractControls, BitmapButtonLooksDisabledAndPassesTheFocusOn) {
    // The etched look pixel by pixel: shape in shadow, highlight down-right.
    wxImage shape(4, 4);
    // A white square with a single black pixel at (1, 1) is the whole shape.
    shape.SetRGB(wxRect(0, 0, 4, 4), 255, 255, 255);
    shape.SetRGB(1, 1, 0, 0, 0);
    // The red values 1, 2 and 3 serve as digits, so the picture can be read as text below.
    const wxColour face(1, 1, 1), shadow(2, 2, 2), light(3, 3, 3);
    const wxImage etched = MakeEtchedBitmap(wxBitmap(shape), face, shadow, light).ConvertToImage();
    std::string pixels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) pixels += char('0' + etched.GetRed(x, y));
    // Four rows of four pixels. The 2 at (1, 1) is the shape in shadow, the 3 at (2, 2) its
    // highlight one pixel down and to the right, and the rest is the face colour.
    EXPECT_EQ(pixels, "1111" "1211" "1131" "1111");

    std::unique_ptr<wxFrame> frame(new wxFrame(nullptr, wxID_ANY, "frame"));
    auto* panel = new wxPanel(frame.get());
    auto* first = new MyBitmapButton(panel, wxID_ANY, DrawArrowBitmap(ArrowKind::Up));
    auto* second = new MyBitmapButton(panel, wxID_ANY, DrawArrowBitmap(ArrowKind::Down));
    frame->Show();
    first->SetFocus();
    zorptest::Yield();
    // Whether the frame really gets the focus depends on the desktop the test runs on, so the
    // check of where the focus goes is made only if it did.
    const bool focused = wxWindow::FindFocus() == first;
    EXPECT_TRUE(first->Enable(false));
    EXPECT_TRUE(first->IsEnabled());  // the native button stays enabled for its tool tip
    EXPECT_FALSE(first->IsLogicallyEnabled());
    // Without this the Tab key could still land on a button that does nothing.
    EXPECT_FALSE(first->AcceptsFocus());
    if (focused) {
        EXPECT_EQ(wxWindow::FindFocus(), second);
    }
    // Disabled, a mouse press is swallowed; enabled, it goes on to the button.
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(first);
    // True means that the event was used up, so the native button never sees the press. After
    // enabling, the same event has to come back as false.
    EXPECT_TRUE(first->GetEventHandler()->ProcessEvent(press));
    EXPECT_TRUE(first->Enable(true));
    EXPECT_FALSE(first->GetEventHandler()->ProcessEvent(press));
    // Enabling a button that is enabled already still returns true.
    EXPECT_TRUE(first->Enable(true));
}
