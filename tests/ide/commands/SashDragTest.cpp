// Sash drags with the real pointer: dragging the resource pane's right edge
// widens the pane and stores the width in "sash"; dragging the source pane's
// bottom edge resizes that pane and stores nothing.
#include "AppFixture.h"
#include "PreviewTestUtil.h"

#include "frame/ShellIds.h"

#include <wx/config.h>
#include <wx/laywin.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <cstdlib>

namespace {

class SashDragTest : public AppTest {
protected:
    wxString Read(const char* key) {
        wxString value;
        app->GetConfig()->Read(key, &value);
        return value;
    }
    // Presses at a point of the pane (its own coordinates), moves by the
    // offset in steps and lets go; whether the pane reported a drag.
    static bool Drag(wxSashLayoutWindow* pane, wxPoint from, wxSize by) {
        bool dragged = false;
        auto seen = [&dragged](wxSashEvent& event) {
            dragged = true;
            event.Skip();
        };
        pane->Bind(wxEVT_SASH_DRAGGED, seen);
        wxUIActionSimulator sim;
        const wxPoint start = pane->ClientToScreen(from);
        sim.MouseMove(start);
        Pump();
        sim.MouseDown();
        Pump(2);
        for (int step = 1; step <= 4; ++step) {
            sim.MouseMove(start + wxSize(by.x * step / 4, by.y * step / 4));
            Pump(2);
        }
        sim.MouseUp();
        Pump(2);
        IdleUntil([&dragged] { return dragged; }, 5);
        pane->Unbind(wxEVT_SASH_DRAGGED, seen);
        return dragged;
    }
};

}  // namespace

TEST_F(SashDragTest, ResourcePaneEdgeStoresTheWidthSourcePaneEdgeStoresNothing) {
    ActiveLoop loop;  // pointer events need a running event loop
    ASSERT_TRUE(root.SetValue("sash", "300"));
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    ASSERT_NE(nullptr, frame);
    // The source pane shows once it holds a window; the job's text does not
    // live there yet, so a stand-in takes its place.
    wxSashLayoutWindow* source = frame->GetPane(ID_PANE_SOURCE);
    new wxPanel(source, wxID_ANY);
    frame->ViewSet(0x01 | 0x02 | 0x04 | 0x80, true);
    frame->Raise();
    wxSashLayoutWindow* resources = frame->GetPane(ID_PANE_RESOURCES);
    ASSERT_TRUE(IdleUntil([&] { return resources->IsShownOnScreen() && source->IsShownOnScreen(); }, 10));
    ASSERT_EQ(300, resources->GetSize().x);

    // The resource pane's right edge, 80 pixels to the right.
    const wxSize size = resources->GetClientSize();
    if (!Drag(resources, wxPoint(size.x - 2, size.y / 2), wxSize(80, 0)))
        GTEST_SKIP() << "the display delivered no sash drag to the resource pane (wxUIActionSimulator under Xvfb)";
    IdleUntil([&] { return resources->GetSize().x != 300; }, 5);
    const int width = resources->GetSize().x;
    EXPECT_NEAR(380, width, 4);
    EXPECT_EQ(wxString::Format("%d", width), Read("sash"));

    // The source pane's bottom edge, 60 pixels down: the pane grows, "sash" stays.
    const int height = source->GetSize().y;
    const wxSize sourceSize = source->GetClientSize();
    ASSERT_TRUE(Drag(source, wxPoint(sourceSize.x / 2, sourceSize.y - 2), wxSize(0, 60)));
    IdleUntil([&] { return source->GetSize().y != height; }, 5);
    EXPECT_NEAR(height + 60, source->GetSize().y, 4);
    EXPECT_EQ(wxString::Format("%d", width), Read("sash"));
    EXPECT_EQ(width, resources->GetSize().x);
}
