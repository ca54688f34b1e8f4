// A real pointer click on the preview with Insert Text on: the text block is
// written at the auto-insertion point of the resource the combo names, and
// undoing to the mark takes it out again.
#include "PageEditFixture.h"

#include "PreviewTestUtil.h"

#include "frame/ShellIds.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPResource.h"
#include "ui/ZORPTextCtrl.h"
#include "ZORPView.h"

#include <wx/scrolwin.h>
#include <wx/uiaction.h>

namespace {

// The preview's drawing area: its scrolled canvas.
wxScrolledWindow* FindCanvas(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(child)) return scrolled;
        if (wxScrolledWindow* found = FindCanvas(child)) return found;
    }
    return nullptr;
}

class RealClickTest : public PageEditTest {};

}  // namespace

TEST_F(RealClickTest, ARealClickWithInsertTextWritesTheBlockAndUndoRemovesIt) {
    ActiveLoop loop;  // pointer events need a running event loop
    const std::string job = files.Join("job.ps");
    ASSERT_TRUE(zorptest::WriteFile(job, "%!\nQMF\nPOINT SETUNIT ORITL PORT\n100 200 MOVETO (page one) SHL\nPAGEBRK\n"));
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    ASSERT_NE(nullptr, frame);
    frame->OpenJob(job, "unk");
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded(); }, 60));
    ZORPResource* main = ZORPIDE().jobLayer->GetResourceFromPath("job.ps");
    ASSERT_NE(nullptr, main);
    Choose(frame, frame->GetResourceCombo(), main->GetName());
    ZORPTextCtrl* text = main->GetTextCtrl();
    const wxString before = text->GetValue(false, false);

    wxCommandEvent tool(wxEVT_TOOL, ID_INSERT_TEXT);
    frame->ProcessWindowEvent(tool);
    ASSERT_EQ(IDE_TOOLMODE_ITEXT, frame->GetToolMode());

    wxScrolledWindow* canvas = FindCanvas(frame->GetPreview());
    ASSERT_NE(nullptr, canvas);
    frame->Raise();
    IdleUntil([&] { return canvas->IsShownOnScreen(); }, 5);
    bool pressed = false;
    canvas->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& event) {
        pressed = true;
        event.Skip();
    });
    wxUIActionSimulator sim;
    const wxRect area = canvas->GetScreenRect();
    sim.MouseMove(area.GetPosition() + wxSize(area.width / 3, area.height / 3));
    Pump();
    sim.MouseDown();
    Pump(1);
    sim.MouseUp();
    Pump(1);
    IdleUntil([&] { return pressed && text->GetValue(false, false) != before; }, 10);
    if (!pressed) GTEST_SKIP() << "the display delivered no click";

    // The block went in where the resource takes inserted commands.
    const wxString after = text->GetValue(false, false);
    EXPECT_NE(wxNOT_FOUND, after.Find(" SHP\n")) << after;
    const long inserted = static_cast<long>(after.length() - before.length());
    const long point = text->GetAutoInsertionPoint();
    ASSERT_GE(point, inserted);
    EXPECT_EQ(before, after.Left(point - inserted) + after.Mid(point)) << after;

    ASSERT_TRUE(text->CanUndoToMark());
    ZORPIDE().jobLayer->UndoToMarkAllTextResources();
    EXPECT_EQ(before, text->GetValue(false, false));
}
