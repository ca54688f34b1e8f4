// The main window at the widths users run it: the toolbars' controls (the
// format toolbar's lists) keep apart, and the panes of the window do not cover
// each other.
#include "AppFixture.h"
#include "LayoutCheck.h"
#include "PreviewTestUtil.h"

#include <wx/toolbar.h>

namespace {

void CollectToolBars(wxWindow* window, std::vector<wxToolBar*>* bars) {
    if (auto* bar = dynamic_cast<wxToolBar*>(window)) bars->push_back(bar);
    for (wxWindow* child : window->GetChildren()) CollectToolBars(child, bars);
}

class MainWindowLayoutTest : public AppTest {};

}  // namespace

TEST_F(MainWindowLayoutTest, ToolbarsAndPanesAtEveryWidth) {
    ActiveLoop loop;  // the toolkit resizes the window in its loop
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    for (int width : {800, 1024, 1400}) {
        SCOPED_TRACE(testing::Message() << "width " << width);
        frame->SetSize(width, 900);
        // The toolbar takes the window's width once the toolkit has resized it;
        // too many tools for the width go into the toolbar's overflow menu
        // rather than holding the window wider.
        ASSERT_NE(nullptr, frame->GetToolBar());
        EXPECT_TRUE(IdleUntil([&] { return frame->GetToolBar()->GetSize().x == width; }, 10))
            << frame->GetToolBar()->GetSize().x;
        frame->Layout();
        zorptest::Yield();
        std::vector<wxToolBar*> bars;
        CollectToolBars(frame, &bars);
        EXPECT_GE(bars.size(), 2u);
        // The toolbars' controls keep apart and inside the bar's height (the
        // toolkit measures a list's text differently once it is on the screen,
        // so text widths are checked in the dialogs' table only).
        for (wxToolBar* bar : bars) {
            if (!bar->IsShown()) continue;
            std::vector<wxRect> rects;
            for (wxWindow* control : bar->GetChildren())
                if (control->IsShown()) rects.push_back(control->GetRect());
            for (size_t i = 0; i < rects.size(); ++i) {
                EXPECT_GE(rects[i].y, 0);
                EXPECT_LE(rects[i].GetBottom(), bar->GetClientSize().y - 1);
                for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(rects[i].Intersects(rects[j]));
            }
        }
        // The frame's own toolbar and status bar sit outside its client area;
        // the panes inside it must not cover each other.
        for (wxWindow* bar : {static_cast<wxWindow*>(frame->GetToolBar()), static_cast<wxWindow*>(frame->GetStatusBar())})
            if (bar) bar->Hide();
        zorptest::CheckLayout(frame);
        for (wxWindow* bar : {static_cast<wxWindow*>(frame->GetToolBar()), static_cast<wxWindow*>(frame->GetStatusBar())})
            if (bar) bar->Show();
    }
}
