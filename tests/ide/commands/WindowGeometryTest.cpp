// The main window opens maximized (else at 80 % of the screen, centred) on a first start and
// where the user left it on later ones.
#include "AppFixture.h"
#include "frame/WindowGeometry.h"

#include <wx/display.h>

TEST(WindowGeometry, SavedPlaceWhenItFitsElseEightyPercentCentred) {
    const wxRect display(0, 0, 1400, 1000);
    const wxRect centred(140, 100, 1120, 800);
    struct Row {
        const char* what;
        wxRect saved;
        wxRect expected;
    };
    const Row rows[] = {
        {"nothing saved", wxRect(), centred},
        {"saved on the screen", wxRect(50, 60, 900, 700), wxRect(50, 60, 900, 700)},
        {"mostly off the screen", wxRect(1000, 700, 900, 700), centred},
        {"larger than the screen", wxRect(0, 0, 2000, 1500), centred},
        {"too small to use", wxRect(10, 10, 100, 50), centred},
        {"negative size", wxRect(10, 10, -900, -700), centred},
    };
    for (const Row& row : rows) {
        SavedWindowGeometry saved;
        saved.rect = row.saved;
        EXPECT_EQ(row.expected, InitialWindowRect(saved, display)) << row.what;
    }
    // A display that does not start at the origin.
    SavedWindowGeometry none;
    EXPECT_EQ(wxRect(1540, 100, 1120, 800), InitialWindowRect(none, wxRect(1400, 0, 1400, 1000)));
}

namespace {
class WindowGeometryTest : public AppTest {};
}  // namespace

TEST_F(WindowGeometryTest, FirstStartMaximizedElseCentredAtEightyPercent) {
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    const wxRect area = wxDisplay(static_cast<wxWindow*>(frame)).GetClientArea();
    // Maximized by a window manager; without one at 80 % of the screen.
    for (int i = 0; i < 50 && !frame->IsMaximized(); ++i) {
        wxMilliSleep(10);
        wxYield();
    }
    if (!frame->IsMaximized()) {
        EXPECT_NEAR(frame->GetSize().x, area.width * 4 / 5, 2);
        EXPECT_NEAR(frame->GetSize().y, area.height * 4 / 5, 2);
    }

    // What the close keeps is what the next start reads.
    WriteWindowGeometry(app->GetConfig(), wxRect(30, 40, 800, 600), false);
    const SavedWindowGeometry saved = ReadWindowGeometry(app->GetConfig());
    EXPECT_EQ(wxRect(30, 40, 800, 600), saved.rect);
    EXPECT_FALSE(saved.maximized);
}

TEST_F(WindowGeometryTest, LaterStartTakesTheSavedSize) {
    for (const char* key : {"window_x=30", "window_y=40", "window_width=800", "window_height=600"}) {
        const std::string pair(key);
        root.SetValue(pair.substr(0, pair.find('=')), pair.substr(pair.find('=') + 1));
    }
    ASSERT_TRUE(Start({}));
    EXPECT_FALSE(app->GetFrame()->IsMaximized());
    EXPECT_EQ(wxSize(800, 600), app->GetFrame()->GetSize());
}
