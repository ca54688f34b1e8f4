/*
 * Tests two windows in a real frame: a grid of controls, checked to the pixel in its sizes, column
 * widths and lines, and a dialog that shows database rows as formatted text. The dialog takes its
 * rows from an array in memory or from a spool on disk, which it shares and reads from when cells
 * are shown. The fixture makes a frame for each test and destroys it afterwards. Closing a window
 * takes effect when events are processed, so tests yield before they check that it is gone.
 */
#include "DbxGridTable.h"
#include "DbxRowSpool.h"
#include "EscapeKey.h"
#include "FakeLocale.h"
#include "LayoutTable.h"
#include "GridDialog.h"
#include "quzControlGrid.h"

#include "ModalAnswerer.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// A control of a fixed best size, with a label for its tool tip.
class SizedControl : public wxControl {
public:
    // The best size is stored before Create runs, because a window may be asked for it from then
    // on.
    SizedControl(wxWindow* parent, wxSize best, const wxString& label) : m_best(best) {
        wxControl::Create(parent, wxID_ANY, wxDefaultPosition, best, wxBORDER_NONE);
        SetLabel(label);
    }

protected:
    wxSize DoGetBestSize() const override { return m_best; }

private:
    wxSize m_best;
};

class GridFrame : public testing::Test {
protected:
    GridFrame() : m_frame(new wxFrame(nullptr, wxID_ANY, "grid", wxDefaultPosition, wxSize(800, 600))) {
        m_frame->Show();
    }
    ~GridFrame() override {
        // Destroy just queues a top-level window for deletion; yielding lets that happen here and
        // not in the middle of the next test.
        m_frame->Destroy();
        zorptest::Yield();
    }

    // Two visible rows of 24 pixels and no maximum width given; the tests show that 200 applies
    // until SetMaxWidth is called. The grid is a child of the frame and goes with it.
    quzControlGrid* MakeGrid(ArrayGridColAttrs& columns) {
        wxFont font(wxFontInfo(8));
        return new quzControlGrid(m_frame, 2, 24, columns, font, wxID_ANY, wxPoint(5, 5), wxDefaultSize,
                                  wxVSCROLL | wxHSCROLL | wxSUNKEN_BORDER, "grid");
    }

    wxFrame* m_frame;
};

// The wizard's date-time grid: a name column and two check-box columns.
ArrayGridColAttrs WizardColumns() {
    // The tests below rely on the first column being left-aligned and able to shrink, and on the
    // check-box columns being centred and keeping their width.
    ArrayGridColAttrs columns;
    columns.Add(GridColAttrs("Column", 0, true, true));
    columns.Add(GridColAttrs("Show Date", 1, false, false));
    columns.Add(GridColAttrs("Show Time", 1, false, false));
    return columns;
}

void AddText(ArrayValues& row, const wxString& text, bool isNull = false) {
    Value* v = new Value;
    v->m_cType = SQL_C_CHAR;
    // A null value gets no text, so a cell can show the null text of the format and nothing else.
    if (!isNull) v->SetText(std::string(text.utf8_str()));
    v->m_isNull = isNull;
    row.Add(v);
}

void AddLong(ArrayValues& row, long n) {
    Value* v = new Value;
    v->m_cType = SQL_C_SLONG;
    v->m_data.slong = int32_t(n);
    row.Add(v);
}

void AddDouble(ArrayValues& row, double d) {
    Value* v = new Value;
    v->m_cType = SQL_C_DOUBLE;
    v->m_data.dbl = d;
    row.Add(v);
}

Column GridColumn(const char* name, int16_t type) {
    Column c;
    c.m_name = wxString::FromUTF8(name);
    c.m_sqlType = type;
    return c;
}

// The two columns of the spooled-row tests: a number and a text.
ArrayColumns NumberAndTextColumns() {
    ArrayColumns columns;
    columns.Add(GridColumn("N", SQL_INTEGER));
    columns.Add(GridColumn("T", SQL_VARCHAR));
    return columns;
}

long CurrentRssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

}  // namespace

TEST_F(GridFrame, HeightWidthAndScrollBarRoom) {
    ArrayGridColAttrs columns = WizardColumns();
    quzControlGrid* grid = MakeGrid(columns);
    // Until controls are given the columns count as zero wide, which leaves 1 + 0 + 6 pixels.
    EXPECT_EQ(grid->GetBestSize(), wxSize(7, 77));  // no controls yet

    ArrayArrayControls rows;
    for (int r = 0; r < 2; ++r) {
        ArrayControls row;
        // The controls are children of the panel, not of the grid itself, since the panel is what
        // scrolls and positions them.
        row.Add(new wxStaticText(grid->GetPanel(), wxID_ANY, wxString::Format("column number %d", r)));
        row.Add(new wxCheckBox(grid->GetPanel(), wxID_ANY, ""));
        row.Add(new wxCheckBox(grid->GetPanel(), wxID_ANY, ""));
        rows.Add(row);
    }
    grid->SetControls(rows);
    const wxSize two = grid->GetBestSize();
    EXPECT_EQ(two.GetHeight(), 77);
    int sum = 0;
    for (int w : grid->GetContentWidths()) sum += w;
    EXPECT_EQ(two.GetWidth(), 1 + sum + 6);
    // Two rows of 24 and one closing line.
    EXPECT_EQ(grid->GetPanel()->GetSize().GetHeight(), 49);

    // Whatever a sizer asks, the grid is 77 high and at most 200 wide.
    grid->SetSize(5, 5, 1000, 400);
    // The width asked for is cut to the default maximum, and the height asked for is ignored, here
    // and in the smaller size below.
    EXPECT_EQ(grid->GetSize(), wxSize(std::min(200, 1000), 77));
    grid->SetSize(5, 5, 150, 10);
    EXPECT_EQ(grid->GetSize(), wxSize(150, 77));
    grid->SetMaxWidth(600);
    // No SetSize comes between: setting the maximum resizes the grid at once, to its best width if
    // that is less.
    EXPECT_EQ(grid->GetSize().GetWidth(), std::min(600, two.GetWidth()));

    // A third row brings the scroll bar's 16 pixels.
    ArrayControls third;
    third.Add(new wxStaticText(grid->GetPanel(), wxID_ANY, "third"));
    third.Add(new wxCheckBox(grid->GetPanel(), wxID_ANY, ""));
    third.Add(new wxCheckBox(grid->GetPanel(), wxID_ANY, ""));
    rows.Add(third);
    // The first two rows hold the same windows as before, so SetControls must not destroy controls
    // that come back in the new set.
    grid->SetControls(rows);
    EXPECT_EQ(grid->GetBestSize().GetWidth(), two.GetWidth() + 16);
    EXPECT_EQ(grid->GetBestSize().GetHeight(), 77);
}

// Given no rows (a job without date-time columns), the grid is as wide as
// its titles, also when its size was asked before: a sizer lays it out so.
TEST_F(GridFrame, WithoutRowsTheGridIsAsWideAsItsTitles) {
    ArrayGridColAttrs columns = WizardColumns();
    quzControlGrid* grid = MakeGrid(columns);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid);
    m_frame->SetSizer(sizer);
    m_frame->Layout();
    // This layout has asked for the best size, which wxWidgets may cache; SetControls must discard
    // the old answer or the next layout would again give 7.
    EXPECT_EQ(grid->GetSize().GetWidth(), 7);  // no controls yet

    ArrayArrayControls none;
    // An empty set still counts as controls being given: from here on the columns take the width
    // of their titles.
    grid->SetControls(none);
    m_frame->Layout();
    int titles = 0;
    for (int w : grid->GetContentWidths()) titles += w;
    EXPECT_GT(titles, 3 * 8);
    EXPECT_EQ(grid->GetBestSize().GetWidth(), 1 + titles + 6);
    EXPECT_EQ(grid->GetSize().GetWidth(), 1 + titles + 6);
}

TEST_F(GridFrame, ShrinkableColumnsGiveUpTheirRoomInProportion) {
    ArrayGridColAttrs columns = WizardColumns();
    quzControlGrid* grid = MakeGrid(columns);
    // Wide enough that the maximum does not interfere with measuring the full widths.
    grid->SetMaxWidth(2000);
    const wxArrayInt titles = grid->GetTitleWidths();
    // Content widths exceed the titles by 40, 0 and 0 pixels.
    SizedControl* wide = new SizedControl(grid->GetPanel(), wxSize(titles[0] - 8 + 40, 10), "a long column name");
    ArrayArrayControls rows;
    ArrayControls row;
    row.Add(wide);
    row.Add(new SizedControl(grid->GetPanel(), wxSize(titles[1] - 8, 30), "x"));
    row.Add(new SizedControl(grid->GetPanel(), wxSize(titles[2] - 20, 12), "y"));
    rows.Add(row);
    grid->SetControls(rows);
    const int best = grid->GetBestSize().GetWidth();
    ASSERT_EQ(grid->GetContentWidths()[0], titles[0] + 40);

    // A column shrinks no further than its title: 10 pixels too many are taken off in full, but of
    // 100 only 40 can be.
    struct Case {
        int excess;
        int cut;
    } cases[] = {{0, 0}, {10, 10}, {100, 40}};
    for (const Case& c : cases) {
        grid->SetMaxWidth(best - c.excess);
        EXPECT_EQ(grid->GetColWidths()[0], titles[0] + 40 - c.cut) << c.excess;
        EXPECT_EQ(grid->GetColWidths()[1], titles[1]) << c.excess;
        // The control follows its column less the 8 pixels, but does not grow beyond its own best
        // width. For a cut of 10 that is the title width plus 22.
        EXPECT_EQ(wide->GetSize().GetWidth(), std::min(titles[0] + 32, titles[0] + 40 - c.cut - 8)) << c.excess;
        // The full label appears as a tool tip when the control is cut, here by 10 and by 40, and
        // goes away again when it fits.
        EXPECT_EQ(wide->GetToolTipText(), c.cut > 8 ? "a long column name" : "") << c.excess;
    }
    // 100 short: the grid stays 60 pixels short of its best width.
    EXPECT_EQ(grid->GetSize().GetWidth(), best - 100);
    // Widening again gives the control its best size back.
    grid->SetMaxWidth(2000);
    EXPECT_EQ(wide->GetSize().GetWidth(), titles[0] + 32);

    // Controls stand 1 + (24 - height) / 2 below the row's top: 8 for 10 high,
    // -2 for 30 high; left-aligned 4 from the edge, others centred.
    EXPECT_EQ(wide->GetPosition(), wxPoint(4, 8));
    EXPECT_EQ(row[1]->GetPosition().y, -2);
    // The column starts where the first ends, and the control is 8 narrower than the column, so it
    // stands 4 pixels in.
    EXPECT_EQ(row[1]->GetPosition().x, titles[0] + 40 + (titles[1] - (titles[1] - 8)) / 2);
    // 12 pixels high: 1 + (24 - 12) / 2.
    EXPECT_EQ(row[2]->GetPosition().y, 7);
}

TEST_F(GridFrame, HeaderBarAndCellLines) {
    ArrayGridColAttrs columns = WizardColumns();
    quzControlGrid* grid = MakeGrid(columns);
    const wxArrayInt widths = grid->GetColWidths();
    const int total = widths[0] + widths[1] + widths[2];
    // The ground is a colour that neither drawing uses, so a pixel still showing it was not
    // painted.
    const wxColour ground(200, 100, 50), shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    auto paint = [&](auto draw, int w, int h) {
        wxBitmap bitmap(w, h, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(ground));
        dc.Clear();
        draw(dc);
        // The bitmap has to be released from the device context before it can be converted.
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    auto at = [](const wxImage& image, int x, int y) {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    };
    // Drawn 20 pixels wider than the columns, to see that nothing is painted beyond the last one.
    const wxImage header = paint([&](wxDC& dc) { grid->GetHeader()->Draw(dc, total + 20, 22); }, total + 20, 22);
    // Each title is a raised button: white along the top and left, shadow just inside the bottom
    // and right, black outermost. The black right edge lies at the column's width, so the next
    // title begins one pixel later.
    EXPECT_EQ(at(header, widths[0] / 2, 0), *wxWHITE);
    EXPECT_EQ(at(header, widths[0] / 2, 20), shadow);
    EXPECT_EQ(at(header, widths[0] / 2, 21), *wxBLACK);
    EXPECT_EQ(at(header, 0, 10), *wxWHITE);
    EXPECT_EQ(at(header, widths[0] - 1, 10), shadow);
    EXPECT_EQ(at(header, widths[0], 10), *wxBLACK);
    EXPECT_EQ(at(header, widths[0] + 1, 10), *wxWHITE);
    EXPECT_EQ(at(header, total, 10), *wxBLACK);
    EXPECT_EQ(at(header, total + 10, 10), ground);  // beyond the last column

    auto* panel = static_cast<GridPanel*>(grid->GetPanel());
    const wxImage lines = paint([&](wxDC& dc) { panel->Draw(dc, 0, 0, total + 20, 49); }, total + 20, 49);
    const wxColour blue(128, 128, 255);
    // Two rows need three lines, 24 pixels apart, the last at 48 in a panel 49 high.
    for (int y : {0, 24, 48}) EXPECT_EQ(at(lines, widths[0] / 2, y), blue) << y;
    EXPECT_EQ(at(lines, widths[0] / 2, 12), ground);
    for (int x : {0, widths[0], widths[0] + widths[1], total}) EXPECT_EQ(at(lines, x, 12), blue) << x;
    EXPECT_EQ(at(lines, total + 10, 12), ground);
}

TEST_F(GridFrame, NoColumnsAndRowsPaintWithoutHarm) {
    ArrayGridColAttrs none;
    quzControlGrid* grid = MakeGrid(none);
    ArrayArrayControls rows;
    // One row without cells, to match a grid without columns.
    rows.Add(ArrayControls());
    grid->SetControls(rows);
    EXPECT_EQ(grid->GetBestSize(), wxSize(7, 77));
    grid->Refresh();
    // Update paints at once what Refresh has marked, so the drawing code runs on empty widths
    // inside this test.
    grid->Update();
    zorptest::Yield();
}

TEST_F(GridFrame, RowDialogFormatsAlignsAndCutsCells) {
    FakeLocale locale;
    DbxFormat format(nullptr, false, "<null>");
    ArrayColumns columns;
    columns.Add(GridColumn("ID", SQL_INTEGER));
    columns.Add(GridColumn("AMOUNT", SQL_DOUBLE));
    columns.Add(GridColumn("TEXT", SQL_VARCHAR));
    columns.Add(GridColumn("\xe6\x97\xa5", SQL_TYPE_DATE));
    ArrayArrayValues rows;
    // A cell shows up to 256 characters; a longer text keeps 253 and gets three dots, which makes
    // 256 again. The second text uses a character of three UTF-8 bytes, so counting bytes would
    // cut it elsewhere.
    const wxString t256(wxUniChar('a'), 256), t257(wxUniChar(0x65E5), 257);
    for (int r = 0; r < 3; ++r) {
        ArrayValues row;
        AddLong(row, r + 1);
        AddDouble(row, 2.5 * r);
        AddText(row, r == 0 ? t256 : t257, r == 2);
        Value* date = new Value;
        date->m_cType = SQL_C_DATE;
        date->m_isNull = true;
        row.Add(date);
        rows.Add(std::move(row));
    }
    // The weak reference turns null when the dialog is deleted, which is how the end of this test
    // can tell that it closed.
    wxWeakRef<GridDialog> dialog(new GridDialog(m_frame, -1, "Formatted Output Data"));
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->GetSize(), wxSize(600, 300));
    dialog->SetData(columns, rows, &format);
    rows.Clear();  // the dialog keeps nothing of them
    wxGrid* grid = dialog->GetGrid();
    ASSERT_EQ(grid->GetNumberRows(), 3);
    ASSERT_EQ(grid->GetNumberCols(), 4);
    EXPECT_EQ(grid->GetColLabelValue(3), wxString::FromUTF8("\xe6\x97\xa5"));
    EXPECT_EQ(grid->GetCellValue(0, 0), "1");
    EXPECT_EQ(grid->GetCellValue(0, 2), t256);
    EXPECT_EQ(grid->GetCellValue(1, 2), t257.Left(253) + "...");
    EXPECT_EQ(grid->GetCellValue(2, 2), "<null>");
    EXPECT_EQ(grid->GetCellValue(2, 3), "<null>");
    for (int c = 0; c < 4; ++c) {
        int horizontal = 0, vertical = 0;
        grid->GetCellAlignment(0, c, &horizontal, &vertical);
        // The two number columns are right-aligned, the text and date columns left-aligned.
        EXPECT_EQ(horizontal, c < 2 ? wxALIGN_RIGHT : wxALIGN_LEFT) << c;
        EXPECT_EQ(vertical, wxALIGN_BOTTOM) << c;
        EXPECT_TRUE(grid->IsReadOnly(0, c));
        EXPECT_LE(grid->GetColSize(c), 200);
        EXPECT_GT(grid->GetColSize(c), 0);
    }
    // The long texts would need far more room, so this column stands at the upper limit of 200.
    EXPECT_EQ(grid->GetColSize(2), 200);
    EXPECT_FALSE(grid->IsEditable());

    // "Dismiss" ends the dialog.
    wxButton* dismiss = dialog->GetDismissButton();
    EXPECT_EQ(dismiss->GetLabel(), "Dismiss");
    // The click is sent as an event straight to the button, so no mouse or focus is needed.
    wxCommandEvent click(wxEVT_BUTTON, dismiss->GetId());
    click.SetEventObject(dismiss);
    dismiss->GetEventHandler()->ProcessEvent(click);
    zorptest::Yield();
    EXPECT_FALSE(dialog);
}

TEST_F(GridFrame, RowDialogWithoutRowsOrSpool) {
    FakeLocale locale;
    DbxFormat format(nullptr, false, "");
    ArrayColumns columns;
    columns.Add(GridColumn("A", SQL_CHAR));
    ArrayArrayValues none;
    GridDialog* dialog = new GridDialog(m_frame, -1, "Rows");
    dialog->SetData(columns, none, &format);
    // Without rows the grid still has one, with empty cells.
    EXPECT_EQ(dialog->GetGrid()->GetNumberRows(), 1);
    EXPECT_EQ(dialog->GetGrid()->GetCellValue(0, 0), "");

    // A spool that could not be made, or none at all: an empty row.
    GridDialog* second = new GridDialog(m_frame, -1, "Spool");
    second->SetData(columns, std::shared_ptr<DbxRowSpool>(), &format);
    EXPECT_EQ(second->GetGrid()->GetNumberRows(), 1);
    EXPECT_EQ(second->GetGrid()->GetCellValue(0, 0), "");
    dialog->Destroy();
    second->Destroy();
}

// Escape typed in the grid, where the focus is, ends the dialog as "Dismiss" does.
TEST_F(GridFrame, RowDialogEndsOnEscape) {
    FakeLocale locale;
    DbxFormat format(nullptr, false, "");
    ArrayColumns columns;
    columns.Add(GridColumn("A", SQL_CHAR));
    ArrayArrayValues none;
    // Held weakly, as Escape is expected to delete the dialog before the last check.
    wxWeakRef<GridDialog> dialog(new GridDialog(m_frame, -1, "Rows"));
    dialog->SetData(columns, none, &format);
    EXPECT_TRUE(zorptest::EscapeClicks(*dialog, dialog->GetDismissButton()->GetId()));
    zorptest::SendEscape(*dialog->GetGrid()->GetGridWindow());
    zorptest::Yield();
    EXPECT_FALSE(dialog);
}

TEST_F(GridFrame, RowDialogOfManyOrNoColumnsAndAVanishedSpoolFolder) {
    FakeLocale locale;
    DbxFormat format(nullptr, false, "");
    ArrayColumns many;
    auto spool = std::make_shared<DbxRowSpool>();
    ArrayValues row;
    for (int c = 0; c < 1000; ++c) {
        many.Add(GridColumn(("C" + std::to_string(c)).c_str(), SQL_INTEGER));
        // Each value is the number of its column, so a cell read from the wrong place would show.
        AddLong(row, c);
    }
    ASSERT_TRUE(spool->Append(row));
    ASSERT_TRUE(spool->Append(row));
    // The rows live in an open, unlinked file: its folder may go.
    ASSERT_EQ(std::system(("rm -rf '" + spool->Folder() + "'").c_str()), 0);
    GridDialog* dialog = new GridDialog(m_frame, -1, "Wide");
    dialog->SetData(many, spool, &format);
    EXPECT_EQ(dialog->GetGrid()->GetNumberCols(), 1000);
    EXPECT_EQ(dialog->GetGrid()->GetCellValue(1, 999), "999");

    ArrayColumns none;
    ArrayArrayValues rows;
    // One row but no columns: the row is counted although it has no cell to show.
    rows.Add(ArrayValues());
    GridDialog* empty = new GridDialog(m_frame, -1, "None");
    empty->SetData(none, rows, &format);
    EXPECT_EQ(empty->GetGrid()->GetNumberCols(), 0);
    EXPECT_EQ(empty->GetGrid()->GetNumberRows(), 1);
    zorptest::Yield();
    dialog->Destroy();
    empty->Destroy();
}

// Rows past the first shown size their columns too: a growing key is widest
// at the end, and a right-aligned number cut to its column showed its last
// digits ("993" for 299993).
TEST_F(GridFrame, RowDialogColumnsFitTheLastRows) {
    FakeLocale locale;
    DbxFormat format(nullptr, false, "");
    ArrayColumns columns = NumberAndTextColumns();
    auto spool = std::make_shared<DbxRowSpool>();
    const long count = 3000;
    for (long r = 0; r < count; ++r) {
        ArrayValues row;
        // The other rows hold a single digit and a single letter, so widths taken from the first
        // rows alone would be too small for the last.
        AddLong(row, r + 1 == count ? 299993L : r % 10);
        AddText(row, r + 1 == count ? wxString(wxUniChar('W'), 12) : wxString("w"));
        ASSERT_TRUE(spool->Append(row));
    }
    GridDialog* dialog = new GridDialog(m_frame, -1, "Rows");
    dialog->SetData(columns, spool, &format);
    wxGrid* grid = dialog->GetGrid();
    ASSERT_EQ(grid->GetCellValue(int(count) - 1, 0), "299993");
    // Measured with the grid's own window and cell font, so the text widths are comparable with
    // the column sizes.
    wxClientDC dc(grid->GetGridWindow());
    dc.SetFont(grid->GetDefaultCellFont());
    for (int c = 0; c < 2; ++c) {
        const wxString last = grid->GetCellValue(int(count) - 1, c);
        EXPECT_GE(grid->GetColSize(c), dc.GetTextExtent(last).GetWidth()) << last;
    }
    dialog->Destroy();
}

TEST_F(GridFrame, MillionRowSpoolOpensAtTheEndFastInFlatMemory) {
    FakeLocale locale;
    DbxFormat format(nullptr, false, "<null>");
    ArrayColumns columns = NumberAndTextColumns();
    auto spool = std::make_shared<DbxRowSpool>();
    ASSERT_TRUE(spool->IsOk());
    const size_t count = 1000000;
    for (size_t r = 0; r < count; ++r) {
        ArrayValues row;
        AddLong(row, long(r));
        // Every third row has a NULL text. The last, 999999, is divisible by 3 and shows the null
        // text; the one before it has its own.
        AddText(row, "row " + std::to_string(r), r % 3 == 0);
        ASSERT_TRUE(spool->Append(row));
    }
    // Taken after the spool is filled, so the difference counts what opening the dialog adds and
    // not the cost of writing the rows.
    const long before = CurrentRssKb();
    const auto start = std::chrono::steady_clock::now();
    GridDialog* dialog = new GridDialog(m_frame, -1, "Rows");
    dialog->SetData(columns, spool, &format);
    // From here the dialog holds the last reference, so the reads below fail if it did not keep
    // the spool alive.
    spool.reset();  // the dialog shares it
    wxGrid* grid = dialog->GetGrid();
    grid->GoToCell(int(count) - 1, 0);
    // Forces the painting at the end of the grid into the measured time.
    grid->Update();
    zorptest::Yield();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const long after = CurrentRssKb();
    // Printed on success too, so that a slow drift towards the limits can be seen in the log.
    std::printf("open and jump to the last of %zu rows: %.0f ms, memory %+ld kB\n", count, ms, after - before);
    EXPECT_EQ(grid->GetNumberRows(), int(count));
    EXPECT_EQ(grid->GetCellValue(int(count) - 1, 0), "999999");
    EXPECT_EQ(grid->GetCellValue(int(count) - 1, 1), "<null>");
    EXPECT_EQ(grid->GetCellValue(int(count) - 2, 1), "row 999998");
    EXPECT_TRUE(grid->IsVisible(int(count) - 1, 0));
    EXPECT_LT(ms, 1000.0);
    // 16 MB over a million rows is less than 17 bytes a row, too little for a grid that keeps a
    // formatted string for each cell.
    EXPECT_LT(after - before, 16 * 1024);
    dialog->Destroy();
}

// The row grid dialog, filled with a row of every kind, shown and measured.
TEST_F(GridFrame, EveryWindowFitsItsControls) {
    FakeLocale locale;
    DbxFormat format(nullptr, false, "<null>");
    zorptest::TempDir dir;
    // Each entry pairs a name with a function that builds the window. The functions capture by
    // reference, so format, locale and frame must outlive the check at the end.
    const std::vector<zorptest::LayoutRow> rows = {
        {"row grid", [&] {
             ArrayColumns columns;
             columns.Add(GridColumn("CUSTOMER_NUMBER", SQL_INTEGER));
             columns.Add(GridColumn("\xe6\x97\xa5", SQL_VARCHAR));
             ArrayArrayValues values;
             ArrayValues row;
             AddLong(row, 100234);
             AddText(row, wxString::FromUTF8("\xe6\x97\xa5\xe6\x9c\xac"), false);
             values.Add(std::move(row));
             // The values are locals of this function and are gone when the window is measured;
             // the dialog has its texts by then.
             auto* dialog = new GridDialog(m_frame, -1, "Formatted Output Data");
             dialog->SetData(columns, values, &format);
             return dialog;
         }},
    };
    zorptest::CheckLayoutTable(rows, dir.Join("stderr.txt"));
}
