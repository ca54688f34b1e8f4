// The row-condition control against a real database: what the user picks
// becomes a condition the database has counted with, through the one shared
// extract object.
#include "DbxWhere.h"
#include "OdbcBackend.h"

#include "ModalAnswerer.h"

#include <wx/frame.h>
#include <wx/panel.h>

namespace {

class DbxWhereOdbcTest : public DbxOdbcTest {};

// SetSelection sends no event, so the choice event is built and processed here; the row's handlers
// have run by the time this returns.
void ChooseWhere(wxChoice* choice, int index) {
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->GetEventHandler()->ProcessEvent(event);
}

// The item of a list whose client data is value.
int ItemWithData(wxChoice* choice, intptr_t value) {
    // The comparison list depends on the column, so an operator's position can differ from its
    // index; the client data holds the index.
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        if (reinterpret_cast<intptr_t>(choice->GetClientData(i)) == value) return int(i);
    return wxNOT_FOUND;
}

}  // namespace

TEST_P(DbxWhereOdbcTest, PickedConditionsAreProvenAndCount) {
    DBX_SKIP_UNLESS_READY();
    ASSERT_TRUE(m_backend->Connect(*m_db, m_ds));
    ASSERT_TRUE(OdbcBackend::Run(*m_db, "CREATE TABLE people (name VARCHAR(40), born DATE, n INTEGER)"));
    ASSERT_TRUE(OdbcBackend::Run(*m_db, "INSERT INTO people VALUES ('O''Neil', '2001-01-15', 1)"));
    ASSERT_TRUE(OdbcBackend::Run(*m_db, "INSERT INTO people VALUES ('Smith', '2001-01-16', NULL)"));
    Table table("", "people", "", "TABLE", "");
    ArrayColumns columns;
    ASSERT_TRUE(m_db->GetColumns(m_ds, table, columns)) << m_db->GetErrorDetails();

    DbxRegionalSettings::Reset();
    // With this setting dates are read day first, which is what lets 15/1/2001 below become
    // 2001-01-15.
    FakeLocale dmy({{LOCALE_IDATE, "1"}});
    DbxFormat format(nullptr, false, "<null>");
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "rows", wxDefaultPosition, wxSize(900, 200));
    DbxWhere* row = new DbxWhere(new wxPanel(frame), -1, &format);
    row->SetColumns(m_ds, columns);
    row->Clear();
    // Each case gives the operator's index, the typed value, the SQL expected after the column
    // name and the matching rows. Smith was born one day after the limit, so <= finds only O'Neil,
    // and Smith has the one null n. In the last case the doubled quote keeps the whole input
    // inside the literal, so it is compared as text and matches nothing.
    struct Case {
        const char* column;
        int op;
        const char* value;
        const char* literal;
        long count;
    } cases[] = {
        {"name", 0, "O'Neil", " = 'O''Neil'", 1},
        {"born", 2, "15/1/2001", " <= {d '2001-01-15'}", 1},
        {"n", 8, "", " IS NULL", 1},
        {"name", 5, "x'); DROP TABLE people; --", " LIKE 'x''); DROP TABLE people; --%'", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // Start each case from an empty row, since "is null" disables the value box and a
        // comparison can outlive a change of column.
        row->Clear();
        ColumnChoice* list = row->GetColumnChoice();
        ChooseWhere(list, list->FindString(c.column, true));
        // The operator comes after the column, because choosing a column refills the comparison
        // list that ItemWithData searches.
        ChooseWhere(row->GetOperatorChoice(), ItemWithData(row->GetOperatorChoice(), c.op));
        row->GetValueTextCtrl()->SetValue(wxString::FromUTF8(c.value));
        wxString out;
        // 0 means a condition was made; otherwise out may hold the message for the user, hence its
        // use in the failure text.
        ASSERT_EQ(row->GetWhereClauseText(m_ds, table, out), 0) << out;
        Column column;
        ASSERT_TRUE(row->GetColumn(column));
        EXPECT_EQ(out, m_db->QuotedColumnName(m_ds, table, column) + c.literal);
        // -1 cannot pass for a result, whereas 0 is what the last case expects.
        long count = -1;
        ASSERT_TRUE(m_db->GetRowCount(m_ds, table, count, "WHERE " + out)) << m_db->GetErrorDetails();
        EXPECT_EQ(count, c.count);
    }
    // Both rows are still there after the value that contained DROP TABLE.
    long all = 0;
    ASSERT_TRUE(m_db->GetRowCount(m_ds, table, all, ""));
    EXPECT_EQ(all, 2);
    // wxWidgets puts off deleting a top-level window, so events are run here while format, to
    // which the row was given a pointer, still exists.
    frame->Destroy();
    zorptest::Yield();
    DbxRegionalSettings::Reset();
}

INSTANTIATE_TEST_SUITE_P(Backends, DbxWhereOdbcTest, testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         BackendName);
