// The row criteria and per-column formatting pages in the extract harness
// wizard, on a private SQLite file and a private PostgreSQL server.
#include "ExtractPagesFixture.h"

#include "extract/CurrencyCheckBox.h"
#include "extract/DbxPerColumnFormattingPage.h"
#include "DbxRowSpool.h"
#include "extract/DbxSelectColumnsWizardPage.h"
#include "extract/DbxSelectDSNWizardPage.h"
#include "extract/DbxLoginWizardPage.h"
#include "extract/DbxSelectRowsWizardPage.h"
#include "extract/DbxSelectTableWizardPage.h"
#include "DbxWhere.h"
#include "config/QRNConfig.h"

#include <wx/radiobut.h>
#include <wx/spinctrl.h>

using namespace zorptest_extract;

namespace {

// The tests count on the order and the gaps of these rows: Smith joined at midnight, Jones at
// 10:30, O'Neil has nulls, two of the three are in Paris, and NOTE is null throughout. A changed
// value moves row counts, grid positions and date and time defaults in several tests below.
const char* const kStaffRows[] = {
    "INSERT INTO staff VALUES ('Smith', 'Paris', '2001-01-15 00:00:00', 12.5, 3, NULL)",
    "INSERT INTO staff VALUES ('Jones', 'London', '2002-03-04 10:30:00', 7.25, 1, NULL)",
    "INSERT INTO staff VALUES ('O''Neil', 'Paris', NULL, NULL, 2, NULL)",
};

// Keeps the trace lines.
struct LineSink : TraceLogSink {
    LineSink() : TraceLogSink(nullptr) {}
    void Send(wxString& line) override { lines.push_back(line); }
    // Counts lines, not occurrences: a line that holds the text twice adds one. Lines pile up over
    // the whole test, so a second fetch adds to the count of the first.
    int Containing(const wxString& text) const {
        int n = 0;
        for (const wxString& l : lines) n += l.Contains(text) ? 1 : 0;
        return n;
    }
    std::vector<wxString> lines;
};

// The extract fixture with the tables of these tests, on SQLite ("zsys") or
// PostgreSQL ("zpg", which needs the login).
class ExtractRows : public ExtractPages {
protected:
    // The ASSERT and GTEST_SKIP macros return from this method only, not from the test. Each
    // caller must therefore check HasFatalFailure() and IsSkipped() before it goes on, or it would
    // run without its tables.
    void AddSource(bool postgres) {
        postgres_ = postgres;
        DBExtract* db = DBExtractFactory().Create();
        if (postgres) {
            if (!odbc_.HavePostgres()) GTEST_SKIP() << "the PostgreSQL ODBC driver is not installed";
            server_ = std::make_unique<zorptest::PrivatePostgres>();
            if (!server_->IsRunning()) GTEST_SKIP() << server_->SkipReason();
            // The server has to be up before the data source is written, since the keys hold the
            // port it listens on.
            odbc_.AddSystemDsn("zpg", odbc_.PostgresKeys(server_->Port(), "postgres", "PostgreSQL source"));
            source_ = DataSource("zpg", DSN_SYSTEM, "", "");
            ASSERT_TRUE(db->Connect(source_, zorptest::PrivatePostgres::kUser, zorptest::PrivatePostgres::kPassword))
                << db->GetErrorDetails();
        } else {
            AddSqliteSource("zsys");
            // AddSqliteSource can fail or skip in the same way as this method, and its own return
            // does not stop the code here.
            if (HasFatalFailure() || IsSkipped()) return;
            source_ = DataSource("zsys", DSN_SYSTEM, "", "");
            ASSERT_TRUE(db->Connect(source_, wxString(), wxString()));
        }
        // The wizard shows these columns in name order, not in this order: CITY 0, JOINED 1, NAME
        // 2, NOTE 3, PRICE 4, QTY 5. The indexes into formattedColumns and the grid cells below
        // use those positions, so a new column can shift them.
        ASSERT_TRUE(db->ExecuteSQL("CREATE TABLE staff (NAME VARCHAR(20), CITY VARCHAR(20), JOINED TIMESTAMP, "
                                   "PRICE DOUBLE PRECISION, QTY INTEGER, NOTE VARCHAR(20))"))
            << db->GetErrorDetails();
        for (const char* sql : kStaffRows) ASSERT_TRUE(db->ExecuteSQL(sql)) << sql << db->GetErrorDetails();
        // The DROP TABLE text typed as a criterion names this table. Its single row is counted
        // afterwards to show that the table is still there.
        ASSERT_TRUE(db->ExecuteSQL("CREATE TABLE t (x VARCHAR(20))"));
        ASSERT_TRUE(db->ExecuteSQL("INSERT INTO t VALUES ('keep')"));
    }

    // The steps from the data source page to the rows page with every
    // column of staff in the output.
    std::vector<Step> ToRowsPage() {
        // Call this after MakeRowsWizard: the At step at the end takes the value of rowsPage_
        // while the list is built, whereas the Do steps read pages_ when they run.
        std::vector<Step> steps = {
            Do([this] { SelectRow(pages_.dataSource->List(), source_.m_name); }),
            Click(wxID_FORWARD),
        };
        // The PostgreSQL source brings up the login page, which takes one more Forward. SQLite
        // goes straight on to the table page.
        if (postgres_) {
            steps.push_back(Do([this] {
                pages_.login->UserField()->ChangeValue(zorptest::PrivatePostgres::kUser);
                pages_.login->PasswordField()->ChangeValue(zorptest::PrivatePostgres::kPassword);
            }));
            steps.push_back(Click(wxID_FORWARD));
        }
        steps.push_back(Do([this] { SelectRow(pages_.table->List(), "staff"); }));
        steps.push_back(Click(wxID_FORWARD));
        steps.push_back(
            Do([this] { ClickPageButton(pages_.columns, DbxSelectColumnsWizardPage::RightDoubleArrowId); }));
        steps.push_back(Click(wxID_FORWARD));
        steps.push_back(At(rowsPage_, "the rows page"));
        return steps;
    }

    // Connects the extract object and gives the state the table, its columns
    // and the criterion rows their columns, as the earlier pages would.
    void ChooseTableDirectly(const wxString& name, long rowCount) {
        // Connects without a user or password, so it suits the SQLite source. The row count is
        // taken as the caller gives it and is not checked against the table. As the assertions
        // return from here only, callers check HasFatalFailure().
        DbxExtractState& state = *pages_.state;
        state.dataSource = source_;
        ASSERT_TRUE(state.Extract()->Connect(state.dataSource, wxString(), wxString()));
        state.table = Table("", name, "", "TABLE", "");
        state.table.m_rowCount = rowCount;
        ASSERT_TRUE(state.Extract()->GetColumns(state.dataSource, state.table, state.tableColumns));
        state.outputColumns = state.tableColumns;
        // Clear follows SetColumns so that a test can call this again for another table without a
        // criterion left over from the first one.
        for (int i = 0; i < DbxSelectRowsWizardPage::CriterionCount; ++i) {
            pages_.rows->Criterion(i)->SetColumns(state.dataSource, state.tableColumns);
            pages_.rows->Criterion(i)->Clear();
        }
    }

    // SetSelection sends no event in wxWidgets, so the event that a user's choice would cause is
    // built and sent by hand. Without it the page's handlers would not learn of the new selection.
    // An index of wxNOT_FOUND fails the test and leaves the control as it was.
    static void Choose(wxChoice* choice, int index) {
        ASSERT_NE(index, wxNOT_FOUND);
        choice->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(index);
        choice->GetEventHandler()->ProcessEvent(event);
    }
    // Column (found without regard to case: PostgreSQL folds names), means of
    // comparison and value, chosen as the user would.
    static void SetCriterion(DbxWhere* row, const wxString& column, int op, const wxString& value) {
        // Starts from an empty row, then goes through column, operator and value in the order a
        // user fills them in.
        row->Clear();
        Choose(row->GetColumnChoice(), row->GetColumnChoice()->FindString(column, false));
        wxChoice* ops = row->GetOperatorChoice();
        int item = wxNOT_FOUND;
        // The operator is looked up by the number kept as the item's client data, so the test
        // depends on neither the labels nor their order. If no item carries it, item stays
        // wxNOT_FOUND and Choose reports the failure.
        for (unsigned i = 0; i < ops->GetCount(); ++i)
            if (reinterpret_cast<intptr_t>(ops->GetClientData(i)) == op) item = int(i);
        Choose(ops, item);
        // SetValue, unlike ChangeValue, sends a text event, so the row reacts as it would to
        // typing.
        row->GetValueTextCtrl()->SetValue(value);
    }
    // ProcessEvent runs the handler before it returns. A message box that the button opens is
    // therefore shown inside this call, and its answer has to be registered beforehand.
    static void ClickPageButton(wxWindow* page, int id) {
        wxWindow* button = page->FindWindow(id);
        ASSERT_TRUE(button);
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }
    static void Tick(wxCheckBox* box, bool on) {
        box->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetEventObject(box);
        event.SetInt(on);
        box->GetEventHandler()->ProcessEvent(event);
    }
    // Expects a box and gives the answer.
    void ExpectAnswer(const wxString& message, const wxString& caption, int answer) {
        // Only queues the check in boxes_. Tests that call a page directly, not through Run, hand
        // the queue to ModalAnswerer themselves. The strings are captured by value because the
        // check runs later, and the expectations are not fatal, so the dialog gets its answer even
        // when its text is wrong.
        boxes_.push_back([message, caption, answer](wxDialog* d) {
            EXPECT_EQ(d->GetTitle(), caption);
            auto* box = dynamic_cast<wxMessageDialog*>(d);
            EXPECT_TRUE(box && box->GetMessage() == message) << (box ? box->GetMessage() : "not a box");
            return answer;
        });
    }
    // The newest grid window (closed by the caller).
    static GridDialog* LastGrid() {
        // New top-level windows are added at the end of the list, so the last match is the newest.
        // The result is null when no grid is open, which some tests expect.
        GridDialog* grid = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* g = dynamic_cast<GridDialog*>(window)) grid = g;
        return grid;
    }
    // Uses the data source held in the wizard's state, so that has to be chosen first. The count
    // starts at -1, so a failed query cannot pass for an empty table.
    long Count(const wxString& table, const wxString& where = wxString()) {
        DBExtract* db = DBExtractFactory().Create();
        Table t("", table, "", "TABLE", "");
        long count = -1;
        EXPECT_TRUE(db->GetRowCount(pages_.state->dataSource, t, count, where)) << db->GetErrorDetails();
        return count;
    }

    // Expects the wizard on the page (held by value: the steps outlive the
    // statement that makes them).
    Step At(wxWizardPage* page, const char* what) {
        return [this, page, what](wxDialog*) { EXPECT_EQ(wizard_->GetCurrentPage(), page) << "not on " << what; };
    }

    // Held by the fixture so that the server runs for the whole test and not just during
    // AddSource.
    std::unique_ptr<zorptest::PrivatePostgres> server_;
    LineSink sink_;  // outlives the wizard, which TearDown deletes
    DataSource source_;
    bool postgres_ = false;
    DbxSelectRowsWizardPage* rowsPage_ = nullptr;  // filled after MakeWizard
    wxWizardPage* formatPage_ = nullptr;

    // Has to run before any steps are listed, because At copies the page pointers. After the
    // wizard is deleted and made again, calling this replaces the old pointers.
    void MakeRowsWizard() {
        MakeWizard();
        rowsPage_ = pages_.rows;
        formatPage_ = pages_.format;
    }
};

// The parameter is handed to AddSource: true stands for PostgreSQL, false for SQLite.
class ExtractRowsBackends : public ExtractRows, public ::testing::WithParamInterface<bool> {};

}  // namespace

TEST(ExtractRowDefaults, DateAndTimeShownByTheFetchedValues) {
    // A timestamp value; year 0 without a date part.
    const auto stamp = [](int y, int mo, int d, int h) {
        auto* v = new Value;
        v->m_cType = SQL_C_TIMESTAMP;
        v->m_data.timestamp = TIMESTAMP_STRUCT{SQLSMALLINT(y), SQLUSMALLINT(mo), SQLUSMALLINT(d), SQLUSMALLINT(h),
                                               0, 0, 0};
        return v;
    };
    const auto null = [] {
        auto* v = new Value;
        v->m_cType = SQL_C_TIMESTAMP;
        v->m_isNull = true;
        return v;
    };
    struct Case {
        const char* what;
        // Functions and not ready values, so that each cell appended to the spool gets a Value of
        // its own.
        std::vector<std::function<Value*()>> values;  // one column's values, row by row
        int showDate, showTime;
    };
    // In "a null ends the scan" the first value has a date and midnight, giving 1 and 0. The 9
    // o'clock value after the null would turn the time on if it were read. "a later time counts"
    // is the counterpart: midnight comes first, but with no null between, 8 o'clock in the next
    // row still switches the time on.
    const std::vector<Case> cases = {
        {"no rows", {}, 1, 1},
        {"dates only", {[&] { return stamp(2001, 1, 15, 0); }, [&] { return stamp(2002, 3, 4, 0); }}, 1, 0},
        {"null first", {null, [&] { return stamp(2001, 1, 15, 10); }}, 1, 1},
        {"a null ends the scan",
         {[&] { return stamp(2001, 1, 15, 0); }, null, [&] { return stamp(0, 0, 0, 9); }}, 1, 0},
        {"times only", {[&] { return stamp(0, 0, 0, 10); }}, 0, 1},
        {"a later time counts", {[&] { return stamp(2001, 1, 15, 0); }, [&] { return stamp(2001, 1, 15, 8); }}, 1, 1},
    };
    // Every case is one column of the same rows: one pass settles them all.
    size_t rowCount = 0;
    // The longest case has three values, so the spool gets three rows.
    for (const Case& c : cases) rowCount = std::max(rowCount, c.values.size());
    DbxRowSpool spool;
    ASSERT_TRUE(spool.IsOk());
    for (size_t r = 0; r < rowCount; ++r) {
        ArrayValues row;
        // Shorter columns are filled up with nulls. That leaves their answers alone, since a null
        // ends the scan: "times only" has its 10 o'clock value in row 0 and nulls in rows 1 and 2,
        // and stays at 0 and 1.
        for (const Case& c : cases) row.Add(r < c.values.size() ? c.values[r]() : null());
        ASSERT_TRUE(spool.Append(row));
    }
    ArrayColumns columns;
    std::vector<int> positions;
    for (size_t i = 0; i < cases.size(); ++i) {
        columns.Add(Column());
        positions.push_back(int(i));
    }
    DateTimeDefaults(spool, positions, columns);
    for (size_t i = 0; i < cases.size(); ++i) {
        // "no rows" reads nulls here after the others' rows: a null first is the same answer.
        EXPECT_EQ(columns[i].m_showDate, cases[i].showDate) << cases[i].what;
        EXPECT_EQ(columns[i].m_showTime, cases[i].showTime) << cases[i].what;
    }
    // A spool without any rows, which the padded "no rows" column above cannot stand for. Both
    // parts are then shown, as nothing is known about the values.
    DbxRowSpool empty;
    ArrayColumns one;
    one.Add(Column());
    DateTimeDefaults(empty, {0}, one);
    EXPECT_EQ(one[0].m_showDate, 1);
    EXPECT_EQ(one[0].m_showTime, 1);
}

TEST(ExtractRowDefaults, ViewTitles) {
    EXPECT_EQ(ViewRowsTitle("big", true, 50, false), "Table 'big' - selected rows (50) - all columns");
    EXPECT_EQ(ViewRowsTitle("big", false, 999, true), "Table 'big' - all rows (999) - selected columns");
    // The note on shown rows appears when the count exceeds 1000: 999 is printed alone, while 4000
    // becomes "4000, 1000 shown".
    EXPECT_EQ(ViewRowsTitle("big", false, 4000, true), "Table 'big' - all rows (4000, 1000 shown) - selected columns");
}

TEST_P(ExtractRowsBackends, CriteriaSelectTheSampleRows) {
    AddSource(GetParam());
    if (HasFatalFailure() || IsSkipped()) return;
    MakeRowsWizard();
    // The quote would end the SQL string early if it went into the statement as it is. The value
    // has to be compared as plain text, which matches no city and leaves both tables as they were.
    const wxString injection = "x'; DROP TABLE t; --";
    // The boxes are listed in the order the steps bring them up: the Paris rows, the text that
    // matches nothing, the question answered No, the question answered Yes, and then the count of
    // all rows.
    ExpectBox("2 rows were selected.", "Selected Row Count");
    ExpectBox("There are no matching rows.", "No Rows Selected");
    const wxString question =
        "You haven't entered any criteria, or set a maximum number of rows.  Do you want to select all rows?";
    ExpectAnswer(question, "Nothing Entered", wxID_NO);
    ExpectAnswer(question, "Nothing Entered", wxID_YES);
    ExpectBox("3 rows were selected.", "Selected Row Count");
    DbxExtractState& state = *pages_.state;
    std::vector<Step> steps = ToRowsPage();
    const std::vector<Step> more = {
        Do([&] {
            EXPECT_EQ(rowsPage_->MaxRowsField()->GetValue(), "10");  // no saved default
            SetCriterion(rowsPage_->Criterion(0), "CITY", SqlOperator::EQUAL, "Paris");
            // An empty field means no limit, which the state holds as -1. The default of 10 would
            // not show whether the field was read.
            rowsPage_->MaxRowsField()->ChangeValue("");
        }),
        Click(wxID_FORWARD),
        At(formatPage_, "the formatting page"),
        Do([&] {
            EXPECT_EQ(state.rows->GetCount(), 2u);
            EXPECT_EQ(state.maxRows, -1);
            // Only the two ends are compared, because the column name between them depends on the
            // database: PostgreSQL folds CITY to lower case.
            EXPECT_TRUE(state.whereText.StartsWith(" WHERE (")) << state.whereText;
            EXPECT_TRUE(state.whereText.EndsWith(" = 'Paris')")) << state.whereText;
            // JOINED: Smith at 00:00:00, then O'Neil's null ends the scan.
            ASSERT_EQ(state.formattedColumns.GetCount(), 6u);
            EXPECT_EQ(state.formattedColumns[1].m_showDate, 1);
            EXPECT_EQ(state.formattedColumns[1].m_showTime, 0);
            EXPECT_EQ(state.formattedColumns[5].m_digitsAfterDecimal, 0);  // QTY, an integer
        }),
        Click(wxID_BACKWARD),
        At(rowsPage_, "the rows page after Back"),
        Do([&] { rowsPage_->Criterion(0)->GetValueTextCtrl()->SetValue(injection); }),
        Click(wxID_FORWARD),  // no rows: a warning, and on
        At(formatPage_, "the formatting page without rows"),
        Do([&] {
            // An empty result still leads to the formatting page, so the state has to hold a spool
            // with no rows and not the two rows of the previous fetch.
            EXPECT_EQ(state.rows->GetCount(), 0u);
            EXPECT_EQ(Count("t"), 1);
            EXPECT_EQ(Count("staff"), 3);
        }),
        Click(wxID_BACKWARD),
        Do([&] { rowsPage_->Criterion(0)->Clear(); }),
        Click(wxID_FORWARD),  // No: stays
        At(rowsPage_, "the rows page after No"),
        Click(wxID_FORWARD),  // Yes: every row
        At(formatPage_, "the formatting page with every row"),
        Do([&] {
            EXPECT_EQ(state.rows->GetCount(), 3u);
            EXPECT_EQ(state.whereText, "");
        }),
        Click(wxID_CANCEL),
    };
    steps.insert(steps.end(), more.begin(), more.end());
    Run(steps);
    // Fails if an expected box did not appear. Without this check a message that is no longer
    // shown would go unnoticed.
    EXPECT_EQ(ModalAnswerer::Get().Pending(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Drivers, ExtractRowsBackends, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // parameter is given a plain word.
                             return std::string(info.param ? "PostgreSQL" : "SQLite");
                         });

TEST_F(ExtractRows, CriteriaJoinByTheConnectorsBelowFilledRows) {
    AddSource(false);
    if (HasFatalFailure() || IsSkipped()) return;
    MakeRowsWizard();
    ChooseTableDirectly("staff", 3);
    if (HasFatalFailure()) return;
    DbxSelectRowsWizardPage* page = rowsPage_;
    DbxExtractState& state = *pages_.state;
    // The expected clause is put together from each criterion's own text, so this test checks the
    // joining and not how a single condition is written. A result of 0 means the text was made.
    const auto text = [&](int i) {
        wxString out;
        EXPECT_EQ(page->Criterion(i)->GetWhereClauseText(state.dataSource, state.table, out), 0);
        return out;
    };
    // Gap i lies between criteria i and i + 1. With rows 0 and 2 filled and OR, AND, AND chosen,
    // the clause uses the OR of gap 0, the one right below row 0. The AND of gap 1 is not used and
    // its buttons are hidden, because row 1 is empty between two filled rows. An empty row above
    // the first filled one hides nothing: with rows 1 and 3 filled, gap 0 stays visible.
    struct Case {
        std::vector<int> filled;
        std::vector<bool> andChosen;  // per gap
        const char* joins;            // the connectors between the filled rows
        std::vector<bool> shown;      // per gap
    } const cases[] = {
        {{}, {true, true, true}, "", {true, true, true}},
        {{0, 2}, {false, true, true}, "OR", {true, false, true}},
        {{1, 3}, {false, true, true}, "AND", {true, true, false}},
        {{0, 1, 3}, {true, false, false}, "AND,OR", {true, true, false}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < DbxSelectRowsWizardPage::CriterionCount; ++i) page->Criterion(i)->Clear();
        // The radio buttons keep their setting from one case to the next, so each gap is set anew,
        // including those that should have no effect.
        for (int gap = 0; gap < 3; ++gap)
            (c.andChosen[gap] ? page->AndButton(gap) : page->OrButton(gap))->SetValue(true);
        // The row number serves as the value, which makes each condition different. A clause that
        // took the wrong row or swapped two would not match.
        for (int i : c.filled) SetCriterion(page->Criterion(i), "QTY", SqlOperator::GREATER, wxString::Format("%d", i));
        wxString expected;
        const wxArrayString joins = wxSplit(c.joins, ',');
        for (size_t k = 0; k < c.filled.size(); ++k)
            expected << (k == 0 ? " WHERE" : " " + joins[k - 1]) << " (" << text(c.filled[k]) << ")";
        // Starts with other text, so the case without criteria proves that the method empties the
        // string and does not just leave it alone.
        wxString where = "old";
        EXPECT_TRUE(page->GetWhereClause(where));
        EXPECT_EQ(where, expected) << c.joins;
        for (int gap = 0; gap < 3; ++gap) {
            // IsShown gives the window's own flag, whether or not its parent is on screen. That is
            // why this works although the wizard was not moved to this page.
            EXPECT_EQ(page->AndButton(gap)->IsShown(), c.shown[gap]) << c.joins << " gap " << gap;
            EXPECT_EQ(page->OrButton(gap)->IsShown(), c.shown[gap]) << c.joins << " gap " << gap;
        }
    }

    // A row the user left half done, and a value that does not suit its column.
    for (int i = 0; i < DbxSelectRowsWizardPage::CriterionCount; ++i) page->Criterion(i)->Clear();
    // Messages count the criteria from 1, so Criterion(1) is reported as #2.
    SetCriterion(page->Criterion(1), "QTY", SqlOperator::EQUAL, "");
    ExpectAnswer("Criterion #2: You haven't entered a value.", "Incomplete Criterion", wxID_OK);
    // The page is called directly here, so the queued box is handed over by hand. Clearing the
    // queue afterwards keeps the same box from being expected twice.
    for (auto& box : boxes_) ModalAnswerer::Get().Expect(box);
    boxes_.clear();
    wxString where;
    EXPECT_FALSE(page->GetWhereClause(where));
    // QTY is an integer column, so the value has to be a number as a whole. The leading 1 is not
    // enough, and no clause is made.
    page->Criterion(1)->GetValueTextCtrl()->SetValue("1 OR 1=1");
    ModalAnswerer::Get().Expect([](wxDialog* d) {
        EXPECT_EQ(d->GetTitle(), "Bad Value");
        auto* box = dynamic_cast<wxMessageDialog*>(d);
        EXPECT_TRUE(box && box->GetMessage().StartsWith("Criterion #2: The value is not a number."));
        return wxID_OK;
    });
    EXPECT_FALSE(page->GetWhereClause(where));
    EXPECT_EQ(ModalAnswerer::Get().Pending(), 0u);
}

TEST_F(ExtractRows, ViewsAndWhyNothingMatches) {
    AddSource(false);
    if (HasFatalFailure() || IsSkipped()) return;
    MakeRowsWizard();
    // One row more than the 1000 that a view shows, so the title of the view of all rows has to
    // name both numbers.
    ChooseTableDirectly("big", 1001);
    if (HasFatalFailure()) return;
    DbxSelectRowsWizardPage* page = rowsPage_;
    SetCriterion(page->Criterion(0), "n", SqlOperator::GREATER, "0");
    // Every row with n above 0 would be more than a view needs, so this limit sets the 50 in the
    // first title. The view of all rows ignores both the criterion and the limit.
    page->MaxRowsField()->ChangeValue("50");
    struct Case {
        bool selectedRows, selectedColumns;
        const char* title;
        int shown;
    } const views[] = {
        {true, false, "Table 'big' - selected rows (50) - all columns", 50},
        {false, true, "Table 'big' - all rows (1001, 1000 shown) - selected columns", 1000},
    };
    for (const Case& c : views) {
        // The view menu's entry, as the pop-up menu sends it.
        const int id = c.selectedRows ? (c.selectedColumns ? DbxSelectRowsWizardPage::ViewSelectedRowsSelectedColumnsId
                                                           : DbxSelectRowsWizardPage::ViewSelectedRowsAllColumnsId)
                                      : (c.selectedColumns ? DbxSelectRowsWizardPage::ViewAllRowsSelectedColumnsId
                                                           : DbxSelectRowsWizardPage::ViewAllRowsAllColumnsId);
        // Sent straight to the page, so no pop-up menu has to be opened, which would wait for a
        // user.
        wxCommandEvent menu(wxEVT_MENU, id);
        menu.SetEventObject(page);
        page->GetEventHandler()->ProcessEvent(menu);
        GridDialog* grid = LastGrid();
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->GetTitle(), c.title);
        EXPECT_EQ(grid->GetGrid()->GetNumberRows(), c.shown);
        grid->Destroy();
        // Destroy on a top-level window is carried out later, not at once. The old grids have to
        // be gone by the end of the test, where LastGrid() must return null.
        zorptest::Yield();
    }

    ChooseTableDirectly("staff", 3);
    if (HasFatalFailure()) return;
    // One criterion on a column that holds only nulls.
    SetCriterion(page->Criterion(0), "NOTE", SqlOperator::EQUAL, "x");
    // An equals comparison with null is not true in SQL, so no value could match this column. The
    // hint therefore names the comparison that would.
    EXPECT_EQ(page->ExplainNoMatch(),
              "Column 'NOTE' has all null values, which only match if the means of comparison is set to 'is null'\n");
    // Two criteria: only the one that matches nothing alone is explained.
    SetCriterion(page->Criterion(0), "CITY", SqlOperator::EQUAL, "'Paris'");
    // This one matches Smith by itself, so it must not be blamed. With two criteria filled in the
    // text names the number of the one at fault, which the single criterion above did not need.
    SetCriterion(page->Criterion(1), "NAME", SqlOperator::EQUAL, "Smith");
    const wxString why =
        "Criterion #1 doesn't match any rows\n   Maybe because the value 'Paris' is enclosed in quotes\n";
    EXPECT_EQ(page->ExplainNoMatch(), why);
    ExpectAnswer("There are no matching rows.\n" + why, "No Rows Selected", wxID_OK);
    for (auto& box : boxes_) ModalAnswerer::Get().Expect(box);
    // Goes through the same explanation but shows it in a box. No grid is opened for an empty
    // result.
    page->ViewRows(true, true);
    EXPECT_EQ(LastGrid(), nullptr);
    EXPECT_EQ(ModalAnswerer::Get().Pending(), 0u);
}

TEST_F(ExtractRows, MaximumRowsAndItsSavedDefault) {
    // The IDE's shared configuration file, which another object also writes.
    const std::string data = odbc_.Join("xdg");
    // Set before the configuration object is made, so that it works with a file in the test's own
    // folder.
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    // Replaced before the wizard is built, because the page takes its first row limit from the
    // configuration at that time.
    config_ = std::make_unique<QRNFileConfig>("zorprc", "", "");
    MakeRowsWizard();
    DbxSelectRowsWizardPage* page = rowsPage_;
    EXPECT_EQ(page->MaxRowsField()->GetValue(), "10");
    const wxString bad = "The maximum number of rows to select must be at least 1.";
    struct Case {
        // Blank text gives -1, no limit. A 0 in this table marks refused input: the box appears
        // and GetMaxRows returns 0. The last number is above INT_MAX (2147483647) and is cut down
        // to it.
        const char* text;
        long max;
    } const cases[] = {{"", -1}, {"   ", -1}, {"5", 5}, {" 7 ", 7}, {"0", 0}, {"99999999999", INT_MAX}};
    for (const Case& c : cases) {
        page->MaxRowsField()->ChangeValue(c.text);
        if (c.max == 0) ExpectAnswer(bad, "Bad Value", wxID_OK);
        for (auto& box : boxes_) ModalAnswerer::Get().Expect(box);
        boxes_.clear();
        EXPECT_EQ(page->GetMaxRows(), c.max) << c.text;
        if (c.max == 0) {
            long from = 0, to = 0;
            // The refused text is "0", one character long, so a selection of length 1 covers it
            // all and the next key typed replaces it.
            page->MaxRowsField()->GetSelection(&from, &to);
            EXPECT_EQ(to - from, 1) << "the whole text selected";
        }
    }

    // Written by a second object after config_ was made. Saving the default must keep this key and
    // not write back an older picture of the file.
    QRNFileConfig other("zorprc", "", "");
    other.Write("Other.Key", "kept");
    page->MaxRowsField()->ChangeValue("0");
    ExpectAnswer(bad, "Bad Value", wxID_OK);
    ExpectAnswer("The default value for 'Maximum Number of\nRows to Select' has been set to '25'", "Default Value Set",
                 wxID_OK);
    for (auto& box : boxes_) ModalAnswerer::Get().Expect(box);
    boxes_.clear();
    ClickPageButton(page, DbxSelectRowsWizardPage::SetDefaultId);
    // Read through a new object, so the answer comes from the file. The refused 0 must not have
    // been saved.
    EXPECT_FALSE(QRNFileConfig("zorprc", "", "").HasEntry(MaxRowsDefaultKey));
    page->MaxRowsField()->ChangeValue("25");
    ClickPageButton(page, DbxSelectRowsWizardPage::SetDefaultId);
    EXPECT_EQ(ModalAnswerer::Get().Pending(), 0u);
    QRNFileConfig reread("zorprc", "", "");
    EXPECT_EQ(reread.ReadLong(MaxRowsDefaultKey, 0), 25);
    EXPECT_EQ(reread.Read("Other.Key", ""), "kept");

    // A page built later starts with the saved default.
    delete wizard_;
    // Set to null so that TearDown does not delete the wizard a second time. The local page
    // pointer went with the old wizard, so the check below uses rowsPage_.
    wizard_ = nullptr;
    MakeRowsWizard();
    EXPECT_EQ(rowsPage_->MaxRowsField()->GetValue(), "25");
}

TEST_F(ExtractRows, FormatsFollowTheRowsPageAndTheUsersChoices) {
    AddSource(false);
    if (HasFatalFailure() || IsSkipped()) return;
    // Distinct number and currency defaults.
    config_->Write("Vedova.DOZU.Number.DigitsAfterDecimal", 3L);
    // Different from the number default of 3, so the count shown tells which of the two was
    // applied. Both have to be written before the wizard reads them.
    config_->Write("Vedova.DOZU.Currency.DigitsAfterDecimal", 2L);
    MakeRowsWizard();
    DbxExtractState& state = *pages_.state;
    DbxPerColumnFormattingPage* format = pages_.format;
    // One box for each Forward from the rows page: all three rows at first, then two each time
    // once the limit is 2.
    for (const char* message :
         {"3 rows were selected.", "2 rows were selected.", "2 rows were selected.", "2 rows were selected."})
        ExpectBox(message, "Selected Row Count");
    // Rows of the numeric grid: PRICE (a decimal) and QTY (an integer).
    const auto digits = [format](size_t k) { return format->NumericRows().at(k).digits; };
    const auto currency = [format](size_t k) { return format->NumericRows().at(k).currency; };
    // Only these columns in the output, in table order.
    const auto output = [this](std::initializer_list<const char*> names) {
        // Clears the selection, picks the wanted names, empties the output and then moves the
        // picked names into it. Without the first step, names selected earlier would be moved as
        // well.
        wxListCtrl* list = pages_.columns->TableList();
        for (long i = 0; i < list->GetItemCount(); ++i) list->SetItemState(i, 0, wxLIST_STATE_SELECTED);
        for (const char* name : names) SelectRow(list, name);
        ClickPageButton(pages_.columns, DbxSelectColumnsWizardPage::LeftDoubleArrowId);
        ClickPageButton(pages_.columns, DbxSelectColumnsWizardPage::RightArrowId);
    };
    std::vector<Step> steps = ToRowsPage();
    const std::vector<Step> more = {
        Click(wxID_FORWARD),
        At(formatPage_, "the formatting page"),
        Do([&] {
            ASSERT_EQ(format->DateTimeRows().size(), 1u);
            EXPECT_EQ(format->DateTimeRows()[0].name->GetLabel(), "JOINED");
            EXPECT_TRUE(format->DateTimeRows()[0].showDate->GetValue());
            EXPECT_TRUE(format->DateTimeRows()[0].showTime->GetValue());  // Jones joined at 10:30
            ASSERT_EQ(format->NumericRows().size(), 2u);
            EXPECT_TRUE(format->NumericLabel()->IsEnabled());
            EXPECT_EQ(digits(0)->GetValue(), 3);
            EXPECT_EQ(digits(1)->GetValue(), 0);
            Tick(currency(0), true);
            // Ticking the box swaps the number default for the currency default, 3 to 2, and
            // unticking swaps it back. QTY goes from 0 to 2 and back to 0, since an integer has no
            // decimals as a plain number. The 4 typed for PRICE is neither default, so it stays.
            EXPECT_EQ(digits(0)->GetValue(), 2);
            Tick(currency(0), false);
            EXPECT_EQ(digits(0)->GetValue(), 3);
            digits(0)->SetValue(4);  // the user's own count survives the clicks
            Tick(currency(0), true);
            EXPECT_EQ(digits(0)->GetValue(), 4);
            Tick(currency(1), true);
            EXPECT_EQ(digits(1)->GetValue(), 2);
            Tick(currency(1), false);
            EXPECT_EQ(digits(1)->GetValue(), 0);
            // SetValue sends no checkbox event, so the view has to read the box itself when it
            // stores the settings.
            format->DateTimeRows()[0].showTime->SetValue(false);
            // The view stores the settings first: Jones's date without its time.
            format->ViewFormattedData();
            GridDialog* grid = LastGrid();
            ASSERT_TRUE(grid);
            EXPECT_EQ(grid->GetTitle(), "Formatted Output Data");
            ASSERT_EQ(grid->GetGrid()->GetNumberRows(), 3);
            // Row 1 is Jones and column 1 is JOINED, 2002-03-04 10:30. Without the time there is
            // no "30", while the day still gives "04".
            const wxString joined = grid->GetGrid()->GetCellValue(1, 1);
            EXPECT_FALSE(joined.Contains("30")) << joined;
            EXPECT_TRUE(joined.Contains("04")) << joined;
            // Smith's price of 12.5 with four digits ends in "5000", which shows that the user's
            // count was used and not a default of 2 or 3.
            EXPECT_TRUE(grid->GetGrid()->GetCellValue(0, 4).Contains("5000")) << grid->GetGrid()->GetCellValue(0, 4);
            grid->Destroy();
        }),
        Click(wxID_FORWARD),
        At(end_, "the page after the chain"),
        Do([&] {
            EXPECT_EQ(state.formattedColumns[1].m_showTime, 0);
            EXPECT_TRUE(state.formattedColumns[4].m_money);
            EXPECT_EQ(state.formattedColumns[4].m_digitsAfterDecimal, 4);
            EXPECT_FALSE(state.formattedColumns[5].m_money);
        }),
        Click(wxID_BACKWARD),
        At(formatPage_, "the formatting page after Back"),
        Click(wxID_BACKWARD),
        Do([&] { rowsPage_->MaxRowsField()->ChangeValue("2"); }),
        Click(wxID_FORWARD),  // only the criteria changed: the choices stay
        Do([&] {
            EXPECT_TRUE(currency(0)->GetValue());
            EXPECT_EQ(digits(0)->GetValue(), 4);
            EXPECT_FALSE(format->DateTimeRows()[0].showTime->GetValue());
        }),
        Click(wxID_BACKWARD),
        Click(wxID_BACKWARD),
        At(pages_.columns, "the columns page"),
        Do([&] { output({"JOINED", "NAME"}); }),
        Click(wxID_FORWARD),
        Click(wxID_FORWARD),  // other output columns: the formats are made again
        At(formatPage_, "the formatting page for a timestamp only"),
        Do([&] {
            EXPECT_EQ(format->DateTimeRows().size(), 1u);
            EXPECT_TRUE(format->DateTimeLabel()->IsEnabled());
            EXPECT_EQ(format->NumericRows().size(), 0u);
            EXPECT_FALSE(format->NumericLabel()->IsEnabled());
            // The user had unticked this, but the new output columns reset it to what the data
            // suggests. The limit of 2 rows still takes in Jones at 10:30, so the time is shown.
            EXPECT_TRUE(format->DateTimeRows()[0].showTime->GetValue());
        }),
        Click(wxID_BACKWARD),
        Click(wxID_BACKWARD),
        Do([&] { output({"NAME"}); }),
        Click(wxID_FORWARD),
        Click(wxID_FORWARD),  // neither numbers nor timestamps: past the formatting page
        At(end_, "the page after the chain, without formats"),
        Do([&] {
            // The formats are filled in although their page was passed over, so the page after it
            // can rely on one entry for each output column.
            ASSERT_EQ(state.formattedColumns.GetCount(), 1u);
            EXPECT_EQ(state.formattedColumns[0].m_name, "NAME");
        }),
        Click(wxID_BACKWARD),
        At(rowsPage_, "the rows page, back past the formatting page"),
        Click(wxID_CANCEL),
    };
    steps.insert(steps.end(), more.begin(), more.end());
    Run(steps);
    EXPECT_EQ(ModalAnswerer::Get().Pending(), 0u);
}

TEST_F(ExtractRows, EachFetchedRowIsTracedOnlyAtLevelTwo) {
    AddSource(false);
    if (HasFatalFailure() || IsSkipped()) return;
    LineSink& sink = sink_;
    // The flags leave out 0x2, which the test turns on between the two fetches. The trace keeps a
    // pointer to the sink, so the sink has to live longer.
    trace_.reset(new TraceLog(nullptr, "WIZ", "Wizard", &sink, true, 0x1 | 0x200));
    trace_->NotifySessionActive();
    MakeRowsWizard();
    ExpectBox("3 rows were selected.", "Selected Row Count");
    ExpectBox("3 rows were selected.", "Selected Row Count");
    std::vector<Step> steps = ToRowsPage();
    const std::vector<Step> more = {
        Click(wxID_FORWARD),
        Do([&] {
            EXPECT_EQ(sink.Containing("3 rows selected"), 1);
            EXPECT_EQ(sink.Containing("NAME=Smith"), 0);
            trace_->Activate(0x2);
        }),
        Click(wxID_BACKWARD),
        Click(wxID_FORWARD),
        Do([&] {
            EXPECT_EQ(sink.Containing("3 rows selected"), 2);
            // Two of the three rows are in Paris, and the first fetch added none, so 2 shows that
            // each row was written once.
            EXPECT_EQ(sink.Containing("CITY=Paris; JOINED="), 2);
            EXPECT_EQ(sink.Containing("NAME=O'Neil; NOTE=<null>; PRICE="), 1);
        }),
        Click(wxID_CANCEL),
    };
    steps.insert(steps.end(), more.begin(), more.end());
    Run(steps);
    EXPECT_EQ(ModalAnswerer::Get().Pending(), 0u);
}

TEST_F(ExtractRows, NamesWithBlanksQuotesAndAccentsSelectRows) {
    AddSource(false);
    if (HasFatalFailure() || IsSkipped()) return;
    // No Connect is made here: the statements run on the connection that AddSource opened.
    DBExtract* db = DBExtractFactory().Create();
    // Inside a quoted SQL name a doubled quote stands for one, so the second column is called a"b.
    // The C++ literal is split before the final e because e is a hex digit and would otherwise be
    // read as part of the \x9F escape.
    ASSERT_TRUE(db->ExecuteSQL(wxString::FromUTF8(
        "CREATE TABLE \"odd names\" (\"my col\" VARCHAR(10), \"a\"\"b\" INTEGER, "
        "\"Gr\xC3\xB6\xC3\x9F" "e\" VARCHAR(10))")))
        << db->GetErrorDetails();
    ASSERT_TRUE(db->ExecuteSQL(wxString::FromUTF8("INSERT INTO \"odd names\" VALUES ('x', 1, 'gro\xC3\x9F')")));
    ASSERT_TRUE(db->ExecuteSQL("INSERT INTO \"odd names\" VALUES ('y', 2, 'klein')"));
    MakeRowsWizard();
    ChooseTableDirectly("odd names", 2);
    if (HasFatalFailure()) return;
    DbxSelectRowsWizardPage* page = rowsPage_;
    // Both rows satisfy this condition, with 1 and 2. The equality on the accented column then
    // leaves only the first, so the single row in the grid proves that both names reached the
    // database intact.
    SetCriterion(page->Criterion(0), "a\"b", SqlOperator::GREATER_EQUAL, "1");
    SetCriterion(page->Criterion(1), wxString::FromUTF8("Gr\xC3\xB6\xC3\x9F" "e"), SqlOperator::EQUAL,
                 wxString::FromUTF8("gro\xC3\x9F"));
    page->ViewRows(true, true);
    GridDialog* grid = LastGrid();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->GetTitle(), "Table 'odd names' - selected rows (1) - selected columns");
    ASSERT_EQ(grid->GetGrid()->GetNumberRows(), 1);
    wxString cells;
    for (int c = 0; c < grid->GetGrid()->GetNumberCols(); ++c)
        cells << grid->GetGrid()->GetColLabelValue(c) << "=" << grid->GetGrid()->GetCellValue(0, c) << ";";
    // The columns come in name order, so "my col" is last although it was created first.
    EXPECT_EQ(cells, wxString::FromUTF8("a\"b=1;Gr\xC3\xB6\xC3\x9F" "e=gro\xC3\x9F;my col=x;"));
    grid->Destroy();
}

TEST_F(ExtractRows, AFailedFetchIsReportedAndKeepsThePage) {
    AddSource(false);
    if (HasFatalFailure() || IsSkipped()) return;
    MakeRowsWizard();
    DbxExtractState& state = *pages_.state;
    // The view shows the full report, leaving the page the short message.
    boxes_.push_back([](wxDialog* d) {
        EXPECT_EQ(d->GetTitle(), "SQL Error");
        auto* box = dynamic_cast<wxMessageDialog*>(d);
        EXPECT_TRUE(box && box->GetMessage().Contains("SQLSTATE")) << (box ? box->GetMessage() : "");
        return wxID_OK;
    });
    boxes_.push_back([](wxDialog* d) {
        EXPECT_EQ(d->GetTitle(), "SQL Error");
        auto* box = dynamic_cast<wxMessageDialog*>(d);
        EXPECT_TRUE(box && !box->GetMessage().empty() && !box->GetMessage().Contains("SQLSTATE"))
            << (box ? box->GetMessage() : "");
        return wxID_OK;
    });
    std::vector<Step> steps = ToRowsPage();
    const std::vector<Step> more = {
        Do([&] {
            // Renames the table after the wizard has read its columns, so the next query fails at
            // the database while the page still believes in its choice.
            ASSERT_TRUE(state.Extract()->ExecuteSQL("ALTER TABLE staff RENAME TO gone"));
            rowsPage_->ViewRows(false, false);
            EXPECT_EQ(LastGrid(), nullptr);
        }),
        Click(wxID_FORWARD),
        At(rowsPage_, "the rows page after the failed fetch"),
        Do([&] { EXPECT_EQ(state.formattedColumns.GetCount(), 0u); }),
        Click(wxID_CANCEL),
    };
    // The two boxes above are used up in order: the view takes the one with SQLSTATE, and the
    // Forward after it takes the short one.
    steps.insert(steps.end(), more.begin(), more.end());
    Run(steps);
    EXPECT_EQ(ModalAnswerer::Get().Pending(), 0u);
}
