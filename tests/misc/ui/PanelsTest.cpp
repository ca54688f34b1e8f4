/*
 * Tests the notebook panel that pairs a model page with a view page, the progress animation with
 * its widget, and the default text control handler. The panel prepares the tab images, traces its
 * operations and passes model changes on to registered observers. The animation steps through a
 * set of frames shared between objects of one style and paints the current one inside a bevel,
 * which the tests read back pixel by pixel. Windows live under a frame that each windowed test
 * creates and destroys.
 */
#include "ui/MVCPanel.h"
#include "ui/ProgressAnimation.h"
#include "trace/TraceLog.h"
#include "images/ZORPImages.h"

#include "ModalAnswerer.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

class CaptureSink : public TraceLogSink {
public:
    CaptureSink() : TraceLogSink(nullptr) {}
    void Send(wxString& line) override { lines.push_back(line); }
    std::vector<wxString> lines;
};

class Observer : public MVCPanelObserver {
public:
    void HandleModelChanged(void* data) override { seen.push_back(data); }
    std::vector<void*> seen;
};

class TestPanel : public MVCPanel {
public:
    using MVCPanel::MVCPanel;
    // Gives the tests a public way to start the notification, which otherwise comes from inside
    // the panel.
    void ModelChanged(void* data) { NotifyObserversModelChanged(data); }
};

struct Frame {
    Frame() : frame(new wxFrame(nullptr, wxID_ANY, "test", wxDefaultPosition, wxSize(400, 300))) { frame->Show(); }
    // Destroy only schedules the deletion of a top-level window; yielding lets it happen before
    // the next step. The children go with the frame, so the tests do not delete the panels and
    // controls they create.
    ~Frame() { frame->Destroy(); zorptest::Yield(); }
    wxFrame* frame;
};

TEST(MVCPanel, ModelAndViewPagesWithImages) {
    Frame f;
    CaptureSink sink;
    TraceLog log(nullptr, "IDE", "IDE", &sink, true, 0x200);
    auto* panel = new TestPanel(&log, f.frame, wxID_ANY);
    EXPECT_TRUE(panel->HasFlag(wxNB_BOTTOM));
    EXPECT_EQ(panel->GetName(), "notebook");
    auto* model = new wxTextCtrl(panel, wxID_ANY, "source");
    auto* view = new wxTextCtrl(panel, wxID_ANY, "view");
    // A 16 x 15 tab image on the library's background colour.
    wxBitmap modelImage = ZORPGetBitmap("cmd_blank");
    wxBitmap viewImage = ZORPGetBitmap("app_icon");
    panel->AddModel(model, modelImage, "Source");
    EXPECT_EQ(panel->GetSelection(), 0);
    panel->AddView(view, viewImage, "View");
    EXPECT_EQ(panel->GetPageCount(), 2u);
    EXPECT_EQ(panel->GetSelection(), 1);  // the view is shown
    EXPECT_EQ(panel->GetModel(), model);
    // Images are added in page order, so each page has the image of its own index.
    EXPECT_EQ(panel->GetPageImage(0), 0);
    EXPECT_EQ(panel->GetPageImage(1), 1);
    ASSERT_NE(panel->GetImageList(), nullptr);
    EXPECT_EQ(panel->GetImageList()->GetImageCount(), 2);
    // The background colour of the model image was painted over with the button face.
    wxImage painted = modelImage.ConvertToImage();
    wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    // The pixel is read from the bitmap given to AddModel, so the painting reaches the caller's
    // bitmap, not just the copy in the image list.
    EXPECT_EQ(wxColour(painted.GetRed(5, 5), painted.GetGreen(5, 5), painted.GetBlue(5, 5)), face);
    // Each operation is traced.
    bool tracedAddView = false;
    for (const auto& line : sink.lines) tracedAddView |= line.Contains("MVCPanel::AddView()");
    EXPECT_TRUE(tracedAddView);
}

TEST(MVCPanel, ObserversInRegistrationOrder) {
    Frame f;
    auto* panel = new TestPanel(nullptr, f.frame, wxID_ANY);
    Observer a, b, unknown;
    panel->RegisterObserver(&a);
    panel->RegisterObserver(&b);
    // Registering twice is allowed and counts twice: one change reaches this observer two times.
    panel->RegisterObserver(&a);
    int data = 1;
    panel->ModelChanged(&data);
    EXPECT_EQ(a.seen.size(), 2u);
    EXPECT_EQ(b.seen.size(), 1u);
    panel->UnRegisterObserver(&a);  // one registration goes
    // Removing an observer that was not registered changes nothing.
    panel->UnRegisterObserver(&unknown);
    panel->ModelChanged(&data);
    // Two calls from the first change and one from the second, as one registration remained.
    EXPECT_EQ(a.seen.size(), 3u);
    EXPECT_EQ(b.seen.size(), 2u);
    EXPECT_EQ(a.seen.back(), &data);
    MVCPanelObserver plain;
    plain.HandleModelChanged(&data);  // does nothing
}

TEST(ProgressAnimation, SizesFramesAndSharedFrameSets) {
    Frame f;
    struct { int style; int w, h; int last; } cases[] = {{0, 58, 40, 12}, {1, 81, 64, 4}, {2, 37, 24, 12}};
    for (const auto& c : cases) {
        ProgressAnimation animation(f.frame, 0, 0, c.style);
        int w = 0, h = 0;
        animation.GetSize(&w, &h);
        EXPECT_EQ(w, c.w) << c.style;
        EXPECT_EQ(h, c.h) << c.style;
        std::vector<int> frames;
        // Runs one step past the last frame. For style 1 the frames seen are 0, 1, 2, 3, 4, 0.
        for (int i = 0; i <= c.last + 1; ++i) {
            frames.push_back(animation.GetFrame());
            animation.BumpAnimation();
        }
        EXPECT_EQ(frames.front(), 0);
        EXPECT_EQ(frames[c.last], c.last);
        EXPECT_EQ(frames.back(), 0) << "after the last frame comes the first";
    }
    ProgressAnimation again(f.frame, 5, 5, 1);
    // Style 1 has been used by two animations by now but was loaded once, as the frame set is kept
    // after its first user is gone.
    for (int style = 0; style < 3; ++style) EXPECT_EQ(ProgressAnimation::GetFrameSetLoadCount(style), 1);
}

TEST(ProgressAnimation, PaintsFrameInsideSunkenBevel) {
    Frame f;
    ProgressAnimation animation(f.frame, 3, 2, 2);  // 33 x 20 frames
    wxBitmap canvas(60, 40, 24);
    {
        wxMemoryDC dc(canvas);
        // Green occurs nowhere in the bevel, so an untouched pixel can be recognised. The device
        // context ends with the block, which releases the bitmap before it is converted.
        dc.SetBackground(wxBrush(wxColour(0, 128, 0)));
        dc.Clear();
        animation.Paint(dc);
    }
    wxImage image = canvas.ConvertToImage();
    auto at = [&](int x, int y) { return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)); };
    // The bevel adds two pixels on each side: 33 x 20 becomes 37 x 24. Starting at x = 3 the last
    // column is 3 + 33 + 3 = 39, and the frame itself starts at x + 2, y + 2.
    const int x = 3, y = 2, w = 33, h = 20;
    EXPECT_EQ(at(x + 10, y), wxColour(128, 128, 128));           // grey top edge
    EXPECT_EQ(at(x, y + 10), wxColour(128, 128, 128));           // grey left edge
    EXPECT_EQ(at(x + 10, y + 1), *wxBLACK);                       // black inner top
    EXPECT_EQ(at(x + 10, y + h + 3), *wxWHITE);                   // white bottom
    EXPECT_EQ(at(x + w + 3, y + 10), *wxWHITE);                   // white right
    EXPECT_EQ(at(x + 10, y + h + 2), wxColour(192, 192, 192));   // light grey inner bottom
    EXPECT_EQ(at(x + 2, y + 2), wxColour(192, 192, 192));         // the frame's corner (background)
    EXPECT_EQ(at(50, 35), wxColour(0, 128, 0));                   // outside untouched
}

TEST(ProgressWidget, SizedToTheAnimationAndPaints) {
    Frame f;
    auto* widget = new ProgressWidget(f.frame, wxID_ANY, 1);
    EXPECT_EQ(widget->GetSize(), wxSize(81, 64));
    widget->BumpAnimation();
    widget->BumpAnimation();
    EXPECT_EQ(widget->GetAnimation()->GetFrame(), 2);
    // Refresh marks the widget for painting and Update asks for it at once. No pixels are
    // compared; the paint handler only has to get through.
    widget->Refresh();
    widget->Update();
    zorptest::Yield();
}

}  // namespace

#include "ui/ZORPTextCtrl.h"

// A handler that overrides nothing must take each notification, even with null pointers, and must
// leave the key event unskipped.
TEST(ZORPTextCtrlEventHandler, DefaultHandlerAcceptsEveryNotification) {
    ZORPTextCtrlEventHandler handler;
    wxMouseEvent mouse(wxEVT_LEFT_DOWN);
    wxKeyEvent key(wxEVT_CHAR);
    handler.NotifyTextChanged(nullptr);
    handler.NotifyReadOnly(nullptr);
    handler.NotifyMouseEvent(nullptr, mouse, nullptr);
    handler.NotifyCharControl(nullptr, key, nullptr);
    handler.NotifyChar(nullptr, key, nullptr);
    handler.NotifySetFocus(nullptr);
    EXPECT_FALSE(key.GetSkipped());
}
