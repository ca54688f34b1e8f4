/*
 * Drives one row-condition control through its column list, comparison list, NOT box and value
 * box, and checks what it shows, reports and turns into SQL. The fixture builds the row in a real
 * frame with day-first dates, and its helpers set a control and then send the event a user's
 * action would cause. The row answers through a callback, whose calls collect in a shared list,
 * and through GetWhereClauseText, whose result is 1 for no condition, 2 for a missing part and 3
 * for a refused value. List positions matter throughout: item 0 of the column list is "<Clear>",
 * so the first column is item 1.
 */
#include "DbxFormat.h"
#include "DbxWhere.h"
#include "FakeLocale.h"

#include "ModalAnswerer.h"

#include <wx/frame.h>
#include <wx/panel.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The callback is a plain function that receives just the row and its clear state, so its calls
// are collected at file level; the fixture empties the list for each test.
std::vector<std::pair<DbxWhere*, bool>> g_whereReports;

void RecordWhereReport(DbxWhere* row, bool clear) { g_whereReports.emplace_back(row, clear); }

// The nullable flag, 1 or 0, decides whether "is null" is offered for the column.
Column WhereColumn(const char* name, int16_t type, int16_t nullable) {
    Column c;
    c.m_name = wxString::FromUTF8(name);
    c.m_sqlType = type;
    c.m_nullable = nullable;
    return c;
}

// A frame with one row over a nullable text, a date, a nullable blob and a
// blob that cannot be null, as the user would use it.
class DbxWhereTest : public testing::Test {
protected:
    DbxWhereTest() : m_locale({{LOCALE_IDATE, "1"}}), m_format(nullptr, false, "<null>") {
        DbxRegionalSettings::Reset();
        // Emptied before the row exists and gets its callback, so a report made during the set-up
        // below would show up in the tests.
        g_whereReports.clear();
        m_frame = new wxFrame(nullptr, wxID_ANY, "rows", wxDefaultPosition, wxSize(900, 300));
        m_panel = new wxPanel(m_frame);
        m_row = new DbxWhere(m_panel, -1, &m_format, wxDefaultPosition, wxDefaultSize, 0, "DbxWhere");
        m_row->SetCallback(RecordWhereReport);
        m_row->ToolTipsOn(true);
        // In the column list these become items 1 to 4: NAME, BORN, PHOTO and RAW. The tests
        // choose them by these numbers.
        m_columns.Add(WhereColumn("NAME", SQL_VARCHAR, 1));
        m_columns.Add(WhereColumn("BORN", SQL_TYPE_DATE, 0));
        m_columns.Add(WhereColumn("PHOTO", SQL_LONGVARBINARY, 1));
        m_columns.Add(WhereColumn("RAW", SQL_LONGVARBINARY, 0));
        m_row->SetColumns(m_ds, m_columns);
        m_row->Clear();
        m_frame->Show();
        zorptest::Yield();
    }
    ~DbxWhereTest() override {
        // The frame is deleted with a delay, so events are run before the members go; the row
        // holds a pointer to m_format.
        m_frame->Destroy();
        zorptest::Yield();
        DbxRegionalSettings::Reset();
    }

    static void Choose(wxChoice* choice, int index) {
        choice->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(index);
        choice->GetEventHandler()->ProcessEvent(event);
    }
    // SetValue on a check box sends no event, so one is sent by hand. A text control's SetValue
    // does send one, which is why the tests set the value box directly.
    void Tick(bool on) {
        m_row->GetNotCheckBox()->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, m_row->GetNotCheckBox()->GetId());
        event.SetEventObject(m_row->GetNotCheckBox());
        event.SetInt(on);
        m_row->GetNotCheckBox()->GetEventHandler()->ProcessEvent(event);
    }
    // The operator indices the comparison list holds.
    std::vector<int> Operators() const {
        // Reads client data rather than positions: a list holding just "is null" gives {8}, though
        // that item is at position 0.
        std::vector<int> out;
        wxChoice* c = m_row->GetOperatorChoice();
        for (unsigned i = 0; i < c->GetCount(); ++i)
            out.push_back(int(reinterpret_cast<intptr_t>(c->GetClientData(i))));
        return out;
    }

    // Declared before m_format, so the fake locale is in place when the format is constructed and
    // outlives it.
    FakeLocale m_locale;
    DbxFormat m_format;
    wxFrame* m_frame;
    wxPanel* m_panel;
    DbxWhere* m_row;
    DataSource m_ds;
    ArrayColumns m_columns;
    Table m_table{"", "T", "", "TABLE", ""};
};

}  // namespace

// A report is due only when the row changes between clear and filled, not at each edit.
TEST_F(DbxWhereTest, ClearStateIsReportedOncePerFlip) {
    // SetColumns and Clear of a fresh row report nothing: it was clear.
    EXPECT_TRUE(g_whereReports.empty());
    EXPECT_TRUE(m_row->IsClear());
    // The marker text shows that a result of 1 leaves the output string untouched.
    wxString out = "kept";
    EXPECT_EQ(m_row->GetWhereClauseText(m_ds, m_table, out), 1);
    EXPECT_EQ(out, "kept");

    Tick(true);
    Tick(false);
    m_row->GetValueTextCtrl()->SetValue("   ");  // blanks fill the row, but make no condition
    // Ticking fills the row, unticking clears it and the blanks fill it again: three changes,
    // three reports.
    ASSERT_EQ(g_whereReports.size(), 3u);
    EXPECT_EQ(g_whereReports[0], std::make_pair(m_row, false));
    EXPECT_EQ(g_whereReports[1], std::make_pair(m_row, true));
    EXPECT_EQ(g_whereReports[2], std::make_pair(m_row, false));
    EXPECT_FALSE(m_row->IsClear());
    // Filled and having a condition are different things: blanks alone still give 1.
    EXPECT_EQ(m_row->GetWhereClauseText(m_ds, m_table, out), 1);

    Choose(m_row->GetColumnChoice(), 1);
    Tick(true);
    EXPECT_EQ(g_whereReports.size(), 3u);  // still filled
    Column column;
    ASSERT_TRUE(m_row->GetColumn(column));
    EXPECT_EQ(column.m_name, "NAME");

    // "<Clear>" empties the whole row and reports it once.
    Choose(m_row->GetColumnChoice(), 0);
    ASSERT_EQ(g_whereReports.size(), 4u);
    EXPECT_EQ(g_whereReports[3], std::make_pair(m_row, true));
    EXPECT_FALSE(m_row->GetNotCheckBox()->GetValue());
    EXPECT_EQ(m_row->GetColumnChoice()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(m_row->GetValueTextCtrl()->GetValue(), "");
    // With no column chosen, all nine comparisons are on offer.
    EXPECT_EQ(Operators(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(m_row->GetColumn(column));

    // Not ticked and nothing else: the column is asked for.
    Tick(true);
    // The tick alone makes the row count as filled, so the missing column is now an error, 2,
    // instead of an empty row, 1.
    EXPECT_EQ(m_row->GetWhereClauseText(m_ds, m_table, out), 2);
    EXPECT_EQ(out, "You haven't selected a table column.");
}

TEST_F(DbxWhereTest, IsNullTakesTheValueAway) {
    Choose(m_row->GetColumnChoice(), 1);  // NAME
    m_row->GetValueTextCtrl()->SetValue("Smith");
    // For a nullable text column position and operator index agree, so item 8 is "is null".
    Choose(m_row->GetOperatorChoice(), 8);
    EXPECT_EQ(m_row->GetValueTextCtrl()->GetValue(), "");
    EXPECT_FALSE(m_row->GetValueTextCtrl()->IsEnabled());
    EXPECT_FALSE(m_row->GetValueKindLabel()->IsEnabled());
    Choose(m_row->GetOperatorChoice(), 0);
    EXPECT_TRUE(m_row->GetValueTextCtrl()->IsEnabled());

    // A column whose one comparison is "is null" selects it at once.
    Choose(m_row->GetColumnChoice(), 3);  // PHOTO
    // One comparison is left, so position 0 carries operator 8.
    EXPECT_EQ(Operators(), std::vector<int>{8});
    EXPECT_EQ(m_row->GetOperatorChoice()->GetSelection(), 0);
    EXPECT_FALSE(m_row->GetValueTextCtrl()->IsEnabled());
    // Clear gives the value box back; a disabled row stays disabled.
    m_row->Clear();
    EXPECT_TRUE(m_row->GetValueTextCtrl()->IsEnabled());
    // Clear normally re-enables the value box; it must not do so while the row as a whole is
    // disabled.
    m_row->Enable(false);
    m_row->Clear();
    EXPECT_FALSE(m_row->GetValueTextCtrl()->IsEnabled());
    EXPECT_FALSE(m_row->GetColumnChoice()->IsEnabled());
}

TEST_F(DbxWhereTest, ComparisonIsKeptWhereTheNewColumnOffersIt) {
    Choose(m_row->GetColumnChoice(), 1);  // NAME
    Choose(m_row->GetOperatorChoice(), 0);  // "="
    Choose(m_row->GetColumnChoice(), 2);  // BORN keeps "="
    EXPECT_EQ(m_row->GetOperatorChoice()->GetStringSelection(), "=");
    Choose(m_row->GetColumnChoice(), 1);
    Choose(m_row->GetOperatorChoice(), 6);  // "contains"
    Choose(m_row->GetColumnChoice(), 2);  // a date has no "contains"
    // The date list ends at operator 4, so "contains", 6, has no counterpart and the selection is
    // dropped rather than moved to another comparison.
    EXPECT_EQ(m_row->GetOperatorChoice()->GetSelection(), wxNOT_FOUND);
    wxString out;
    EXPECT_EQ(m_row->GetWhereClauseText(m_ds, m_table, out), 2);
    EXPECT_EQ(out, "You haven't selected a means of comparison.");
}

TEST_F(DbxWhereTest, KindsHelpAndRefusedValues) {
    Choose(m_row->GetColumnChoice(), 2);  // BORN, a date
    EXPECT_EQ(m_row->GetValueKindLabel()->GetLabel(), "date");
    // The label starts 3 pixels to the right of the value box's left edge.
    EXPECT_EQ(m_row->GetValueKindLabel()->GetPosition().x, m_row->GetValueTextCtrl()->GetPosition().x + 3);
    const wxString tip = m_row->GetValueTextCtrl()->GetToolTipText();
    EXPECT_TRUE(tip.StartsWith("Enter a value to compare the column values with.  The date format is dd/mm/yyyy"))
        << tip;
    EXPECT_EQ(Operators(), (std::vector<int>{0, 1, 2, 3, 4}));
    Choose(m_row->GetOperatorChoice(), 0);
    // GetValue drops the outer blanks, while the box keeps the text as typed. April has 30 days,
    // so the date is refused with 3.
    m_row->GetValueTextCtrl()->SetValue(" 31/4/2001 ");
    EXPECT_EQ(m_row->GetValue(), "31/4/2001");
    wxString out;
    EXPECT_EQ(m_row->GetWhereClauseText(m_ds, m_table, out), 3);
    EXPECT_EQ(out, "Day '31' is out of range for month '4'.");
    long from = 0, to = 0;
    m_row->GetValueTextCtrl()->GetSelection(&from, &to);
    // A refused value is left selected in full, all 11 characters with the blanks, so that typing
    // replaces it.
    EXPECT_EQ(to - from, long(m_row->GetValueTextCtrl()->GetValue().length()));

    m_row->GetValueTextCtrl()->SetValue("");
    // An empty value counts as a missing part, 2, not as a refused one, 3.
    EXPECT_EQ(m_row->GetWhereClauseText(m_ds, m_table, out), 2);
    EXPECT_EQ(out, "You haven't entered a value.");
}

TEST_F(DbxWhereTest, ColumnWithoutComparisonsIsExplainedAndRefused) {
    auto& answerer = zorptest::ModalAnswerer::Get();
    answerer.Reset();
    // The message box is modal and opens inside Choose, so its answer has to be queued beforehand.
    answerer.Expect(wxID_OK);
    Choose(m_row->GetColumnChoice(), 4);  // RAW: no comparison, never null
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].title, "Invalid Column");
    EXPECT_EQ(answerer.Seen()[0].message, "There are no ways of comparing column 'RAW' ('is null' is not a valid test "
                                          "because the column can't have null values)");
    EXPECT_EQ(m_row->GetColumnChoice()->GetSelection(), wxNOT_FOUND);
    // "<Clear>" and the four columns: a refused column stays in the list, only its selection is
    // undone.
    EXPECT_EQ(m_row->GetColumnChoice()->GetCount(), 5u);
    EXPECT_EQ(Operators(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(m_row->IsClear());
    // The row was clear before the refused choice and is clear after it, so no change is reported.
    EXPECT_TRUE(g_whereReports.empty());
}

TEST_F(DbxWhereTest, NarrowRowsGiveUpTheValueBoxFirst) {
    const wxSize best = m_row->GetBestSize();
    const int valueWidth = m_row->GetValueWidth();
    // The value box stops shrinking at 50 pixels; a narrower start would turn the third case into
    // a widening.
    ASSERT_GE(valueWidth, 50);
    const int columnBest = m_row->GetColumnChoice()->GetBestSize().GetWidth();
    // A negative amount widens the row. With a value box of 120, taking 70 off leaves it at 50
    // with the column list untouched; taking 100 off leaves it at 50 and the column list gives up
    // the other 30.
    struct Case {
        int narrower;
        int value;
        int column;
    } cases[] = {
        {0, valueWidth, columnBest},
        {-40, valueWidth + 40, columnBest},
        {valueWidth - 50, 50, columnBest},
        {valueWidth - 50 + 30, 50, columnBest - 30},
    };
    for (const Case& c : cases) {
        m_row->SetSize(10, 20, best.GetWidth() - c.narrower, best.GetHeight());
        EXPECT_EQ(m_row->GetValueTextCtrl()->GetSize().GetWidth(), c.value) << c.narrower;
        EXPECT_EQ(m_row->GetColumnChoice()->GetSize().GetWidth(), c.column) << c.narrower;
        EXPECT_EQ(m_row->GetSize().GetWidth(), best.GetWidth() - c.narrower) << c.narrower;
        // The parts are placed in the panel's coordinates, not relative to the row, so the row's
        // own 10 and 20 reappear here.
        EXPECT_EQ(m_row->GetNotCheckBox()->GetPosition().x, 10);
        EXPECT_EQ(m_row->GetValueKindLabel()->GetPosition().y, 20);
        EXPECT_EQ(m_row->GetColumnChoice()->GetPosition().y, 20 + m_row->GetValueKindLabel()->GetSize().GetHeight());
    }

    // New columns with longer names keep the row's width: the value box gives way.
    m_row->SetSize(10, 20, best.GetWidth() + 100, best.GetHeight());
    ArrayColumns longer;
    longer.Add(WhereColumn("A much longer column name than before", SQL_VARCHAR, 1));
    longer.Add(WhereColumn("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", SQL_INTEGER, 0));
    // Repeated, because a width that crept a little with each refill would pass a single check.
    for (int i = 0; i < 3; ++i) {
        m_row->SetColumns(m_ds, longer);
        EXPECT_EQ(m_row->GetSize().GetWidth(), best.GetWidth() + 100) << i;
    }
    // Item 2 is the second column, after "<Clear>"; its UTF-8 name must arrive in the list
    // unchanged.
    EXPECT_EQ(m_row->GetColumnChoice()->GetString(2), wxString::FromUTF8("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"));
}

TEST_F(DbxWhereTest, NoColumnsOrAThousand) {
    ArrayColumns none;
    m_row->SetColumns(m_ds, none);
    EXPECT_EQ(m_row->GetColumnChoice()->GetCount(), 1u);  // "<Clear>" alone
    Choose(m_row->GetColumnChoice(), 0);
    EXPECT_TRUE(m_row->IsClear());

    ArrayColumns many;
    for (int i = 0; i < 1000; ++i) many.Add(WhereColumn(("column_" + std::to_string(i)).c_str(), SQL_INTEGER, 1));
    m_row->SetColumns(m_ds, many);
    ASSERT_EQ(m_row->GetColumnChoice()->GetCount(), 1001u);
    // Item 1000 is the column with index 999, since "<Clear>" takes item 0.
    Choose(m_row->GetColumnChoice(), 1000);
    Column column;
    ASSERT_TRUE(m_row->GetColumn(column));
    EXPECT_EQ(column.m_name, "column_999");
    EXPECT_EQ(m_row->GetValueKindLabel()->GetLabel(), "number");
}

TEST_F(DbxWhereTest, ShowAndDestroyCarryThePartsAlong) {
    // Show returns whether the visibility changed, as wxWindow does.
    EXPECT_FALSE(m_row->Show(true));  // already shown: nothing changes
    EXPECT_TRUE(m_row->Show(false));
    EXPECT_FALSE(m_row->GetValueTextCtrl()->IsShown());
    EXPECT_TRUE(m_row->Show(true));
    EXPECT_TRUE(m_row->GetColumnChoice()->IsShown());
    const size_t children = m_panel->GetChildren().GetCount();
    EXPECT_EQ(children, 6u);
    // The row takes its parts with it although they are children of the panel. Deleting it here is
    // allowed because the fixture's destructor uses only the frame; m_row must not be used
    // afterwards.
    delete m_row;
    EXPECT_EQ(m_panel->GetChildren().GetCount(), 0u);

    // A row without a window has no parts to look after.
    DbxWhere empty;
    EXPECT_TRUE(empty.IsClear());
    wxString out;
    EXPECT_EQ(empty.GetWhereClauseText(m_ds, m_table, out), 1);
}
