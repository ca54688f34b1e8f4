// The row grid opened from the table page while the wizard runs its own
// modal loop, driven with real clicks, keys and the wheel through the X
// server: it answers them, reaches its last row, and goes on "Dismiss" and
// on the window manager's close request.
#include "ExtractPagesFixture.h"
#include "RealXInput.h"

#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <chrono>
#include <thread>

using namespace zorptest_extract;

namespace {

class ExtractGridInput : public ExtractPages {
protected:
    // A table of 200,000 rows beside the shipped ones.
    void AddEventsTable() {
        DBExtract* db = DBExtractFactory().Create();
        DataSource source("zsys", DSN_SYSTEM, "", "");
        ASSERT_TRUE(db->Connect(source, wxString(), wxString())) << db->GetErrorDetails();
        for (const char* sql :
             {"CREATE TABLE events (ID INTEGER, NAME VARCHAR(20))",
              "INSERT INTO events WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 200000) "
              "SELECT n, 'event ' || n FROM c"})
            ASSERT_TRUE(db->ExecuteSQL(sql)) << sql << db->GetErrorMessage();
    }

    // Runs the events until the condition holds or the time is up.
    static bool Until(const std::function<bool()>& done, int ms = 5000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            zorptest::Yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    GridDialog* OpenEventsGrid() {
        const long row = pages_.table->List()->FindItem(-1, "events");
        EXPECT_GE(row, 0);
        pages_.table->ViewTable(row);
        GridDialog* grid = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* g = dynamic_cast<GridDialog*>(window)) grid = g;
        if (grid) Until([grid] { return grid->IsShownOnScreen() && grid->GetGrid()->GetGridWindow()->GetSize().y > 50; });
        return grid;
    }

    static void ClickAt(wxWindow* window, const wxPoint& client) {
        wxUIActionSimulator sim;
        sim.MouseMove(window->ClientToScreen(client));
        zorptest::Yield();
        sim.MouseClick();
    }
};

}  // namespace

TEST_F(ExtractGridInput, RealInputReachesTheRowGridInsideTheWizard) {
    AddSqliteSource("zsys");
    if (HasFatalFailure() || IsSkipped()) return;
    AddEventsTable();
    if (HasFatalFailure()) return;
    MakeWizard();
    Run({
        Do([&] { SelectRow(pages_.dataSource->List(), "zsys"); }),
        Click(wxID_FORWARD),
        ExpectPage(pages_.table, "the table page"),
        Do([&] {
            wxWeakRef<GridDialog> grid(OpenEventsGrid());
            ASSERT_TRUE(grid);
            EXPECT_EQ(grid->GetTitle(), "Table 'events' - 200000 rows (1000 shown)");
            wxGrid* cells = grid->GetGrid();
            ASSERT_EQ(cells->GetNumberRows(), 1000);

            // A click on the third row's first cell moves the cursor there.
            const wxRect third = cells->CellToRect(2, 0);
            ClickAt(cells->GetGridWindow(), third.GetPosition() + third.GetSize() / 2);
            ASSERT_TRUE(Until([&] { return cells->GetGridCursorRow() == 2; })) << "the click went nowhere";

            // The wheel scrolls the rows.
            int x = 0, before = 0, after = 0;
            cells->GetViewStart(&x, &before);
            ASSERT_TRUE(zorptest_x::XWheel(3));
            EXPECT_TRUE(Until([&] {
                cells->GetViewStart(&x, &after);
                return after > before;
            })) << "the wheel did not scroll";

            // Ctrl+End goes to the last row, answered within a second.
            const auto sent = std::chrono::steady_clock::now();
            wxUIActionSimulator().Char(WXK_END, wxMOD_CONTROL);
            ASSERT_TRUE(Until([&] { return cells->GetGridCursorRow() == 999; })) << "the keys went nowhere";
            const auto answered = std::chrono::steady_clock::now() - sent;
            EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(answered).count(), 1000);
            zorptest::Yield();
            EXPECT_TRUE(cells->IsVisible(999, 0, false));
            EXPECT_EQ(cells->GetCellValue(999, 1), "event 1000");

            // "Dismiss" clicked closes it.
            wxButton* dismiss = grid->GetDismissButton();
            ClickAt(dismiss, wxPoint(dismiss->GetSize().x / 2, dismiss->GetSize().y / 2));
            EXPECT_TRUE(Until([&] { return !grid; })) << "Dismiss did not close the grid";
        }),
        Do([&] {
            // A second grid goes on the window manager's close request.
            wxWeakRef<GridDialog> grid(OpenEventsGrid());
            ASSERT_TRUE(grid);
            ASSERT_TRUE(zorptest_x::XRequestClose(grid));
            EXPECT_TRUE(Until([&] { return !grid; })) << "the close request did not close the grid";
        }),
        ExpectPage(pages_.table, "the table page after the grids"),
        Click(wxID_CANCEL),
    });
    EXPECT_EQ(ModalAnswerer::Get().Pending(), 0u);
}
