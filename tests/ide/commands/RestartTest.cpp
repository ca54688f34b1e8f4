// The restart after a font import or a language change: the next instance is
// started only once this window has really closed, and none when the close
// is refused.
#include "AppFixture.h"

#include <sys/stat.h>

#include <fstream>

namespace {

class RestartTest : public AppTest {
protected:
    void TearDown() override {
        Frame::SetRestartProgram(wxString());
        AppTest::TearDown();
    }
};

}  // namespace

TEST_F(RestartTest, NextInstanceStartsOnlyAfterTheWindowClosed) {
    // Stands in for our own program: it notes that it was started.
    const std::string marker = files.Join("started.txt"), program = files.Join("next-instance.sh");
    std::ofstream(program) << "#!/bin/sh\necho started >> '" << marker << "'\n";
    ASSERT_EQ(0, chmod(program.c_str(), 0755));
    Frame::SetRestartProgram(wxString(program));
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();

    // Busy: the window refuses to close and nothing is started.
    IDEApp().SetBusy(true, "test");
    frame->RestartApplication();
    IDEApp().SetBusy(false, "test");
    IdleUntil([&] { return wxFileExists(marker); }, 2);
    EXPECT_EQ(frame, ZORPIDE().frame);
    EXPECT_FALSE(wxFileExists(marker));

    frame->RestartApplication();
    EXPECT_TRUE(IdleUntil([&] { return ZORPIDE().frame == nullptr && wxFileExists(marker); }, 20));
    IdleUntil([] { return false; }, 1);  // a second start would show by now
    EXPECT_EQ("started\n", zorptest::ReadFile(marker));
}
