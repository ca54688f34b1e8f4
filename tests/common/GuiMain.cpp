// main() of GUI test programs: a real wx application on the display (Xvfb in
// "make test"), with assertions and unexpected dialogs turned into failures.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/utils.h>

#include "AssertToFailure.h"
#include "HangReporter.h"
#include "ModalAnswerer.h"

// Last: Xlib defines macros (None, Bool, Status) that other headers use as names.
#include <X11/Xlib.h>

// GTK, GLib and D-Bus keep allocations until exit that are not ours; leak
// reports for GUI programs would be noise (also while ctest lists the tests,
// where no test property can switch them off).
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// Tests leave no queued dialog answers behind for the next test.
class DialogCheck : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        auto& answerer = zorptest::ModalAnswerer::Get();
        EXPECT_EQ(answerer.Pending(), 0u) << "dialog answers queued but not used";
        answerer.Reset();
    }
};

// The X server ctest gave this test from the pool scripts/run-tests starts:
// resource "xN" of the group "displays" is display ":N". Without ctest's
// resources file (a test run by hand) DISPLAY stays as it is. Programs the test
// starts inherit it.
void TakeTestDisplay() {
    const char* group = std::getenv("CTEST_RESOURCE_GROUP_0_DISPLAYS");
    const std::string prefix = "id:x";
    if (group && std::string(group).compare(0, prefix.size(), prefix) == 0) {
        std::string number(group + prefix.size());
        number = number.substr(0, number.find(','));
        setenv("DISPLAY", (":" + number).c_str(), 1);
    }
    if (const char* display = std::getenv("DISPLAY")) printf("test display %s\n", display);
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (ctest's discovery) needs no display.
    if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    TakeTestDisplay();
    // Users run UTF-8 locales: a byte that goes through the locale by mistake
    // must fail here as it would for them. wxWidgets takes the locale from the
    // environment when it starts.
    setenv("LC_ALL", "C.UTF-8", 1);
    // Scroll bars as the IDE shows them: drawn at all times, not over the
    // content under the pointer alone.
    setenv("GTK_OVERLAY_SCROLLING", "0", 1);
    // Many test programs connect to one X server at once; a refused connection
    // is retried before the program gives up.
    bool started = false;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
        if (attempt > 0) wxMilliSleep(200 * attempt);
        wxApp::SetInstance(new TestApp);
        started = wxEntryStart(argc, argv);
    }
    if (!started || !wxTheApp->CallOnInit()) {
        fprintf(stderr, "the GUI could not be initialised (is DISPLAY set? run under xvfb-run)\n");
        return 1;
    }
    wxSetAssertHandler(zorptest::AssertToFailure);
    wxInitAllImageHandlers();
    // The pointer stays where the last test program left it, perhaps over
    // the spot where this program's first window opens: park it in the
    // screen's far corner, away from every test window.
    // (Xlib directly: wx's simulator asks GTK for the scale of a window that
    // does not exist yet, and GTK says so on stderr.)
    if (Display* display = XOpenDisplay(nullptr)) {
        const int screen = DefaultScreen(display);
        XWarpPointer(display, None, RootWindow(display, screen), 0, 0, 0, 0, DisplayWidth(display, screen) - 1,
                     DisplayHeight(display, screen) - 1);
        XCloseDisplay(display);
    }
    zorptest::ModalAnswerer::Get();
    testing::UnitTest::GetInstance()->listeners().Append(new DialogCheck);
    zorptest::HangReporter::InstallFromEnvironment();
    int rc = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
