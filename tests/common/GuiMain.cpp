// main() of GUI test programs: a real wx application on the display (Xvfb in
// "make test"), with assertions and unexpected dialogs turned into failures.
#include <gtest/gtest.h>
#include <cstdlib>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "AssertToFailure.h"
#include "HangReporter.h"
#include "ModalAnswerer.h"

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

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Users run UTF-8 locales: a byte that goes through the locale by mistake
    // must fail here as it would for them. wxWidgets takes the locale from the
    // environment when it starts.
    setenv("LC_ALL", "C.UTF-8", 1);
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
    {
        int width = 0, height = 0;
        wxDisplaySize(&width, &height);
        if (width > 0 && height > 0) wxUIActionSimulator().MouseMove(width - 1, height - 1);
    }
    zorptest::ModalAnswerer::Get();
    testing::UnitTest::GetInstance()->listeners().Append(new DialogCheck);
    zorptest::HangReporter::InstallFromEnvironment();
    int rc = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
