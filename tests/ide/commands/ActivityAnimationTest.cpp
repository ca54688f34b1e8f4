// The activity animation at the right end of the main toolbar: shown in
// windows at least 835 pixels wide, stepped by the frame's bumps.
#include "AppFixture.h"
#include "ui/ProgressAnimation.h"

#include <wx/statbmp.h>
#include <wx/toolbar.h>

#include <cstring>

namespace {

TEST_F(AppTest, ActivityAnimationShowsOnWideWindowsAndStepsOnBumps) {
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    ASSERT_NE(nullptr, frame);
    wxStaticBitmap* widget = frame->GetAnimationImage();
    ASSERT_NE(nullptr, widget);
    EXPECT_EQ(static_cast<wxWindow*>(frame->GetToolBar()), widget->GetParent());

    struct Case {
        int width;
        bool shown;
    };
    // The last two widths sit on either side of the limit, and the order shown, hidden, shown also
    // checks that a hidden picture comes back.
    for (const Case& c : {Case{1000, true}, Case{834, false}, Case{835, true}}) {
        SCOPED_TRACE(c.width);
        frame->SetSize(c.width, 700);
        // Sent by hand so that the frame has handled the new size before the check, without an
        // event loop having to deliver it.
        wxSizeEvent size(frame->GetSize(), frame->GetId());
        frame->GetEventHandler()->ProcessEvent(size);
        EXPECT_EQ(c.shown, widget->IsShown());
    }

    ProgressAnimation* animation = frame->GetProgressAnimation();
    const int before = animation->GetFrame();
    ASSERT_NE(nullptr, animation);
    const wxImage shownBefore = widget->GetBitmap().ConvertToImage();
    frame->BumpProgressAnimation();
    // The step wraps around: with a last frame of 7, a bump from 7 gives 8 % 8 = 0.
    EXPECT_EQ((before + 1) % (animation->GetLastFrame() + 1), animation->GetFrame());
    // The picture follows the frame.
    const wxImage shownAfter = widget->GetBitmap().ConvertToImage();
    // The byte count compared next comes from the second picture, at 3 bytes a pixel, so it fits
    // the first only when the sizes agree.
    ASSERT_EQ(shownBefore.GetSize(), shownAfter.GetSize());
    EXPECT_NE(0, memcmp(shownBefore.GetData(), shownAfter.GetData(),
                        static_cast<size_t>(shownAfter.GetWidth()) * shownAfter.GetHeight() * 3));
}

}  // namespace
