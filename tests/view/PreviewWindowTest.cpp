// The preview's windows against the recording stand-in service: toolbar and
// tool rules, one command at a time, busy handling, status bar, spinner and
// zoom input, media menu and custom media dialog, canvas layout and tools.
#include <gtest/gtest.h>

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LayoutTable.h"
#include "CustomMediaDialog.h"
#include "text/ZORPUnits.h"
#include "MediaSizeComboPopup.h"
#include "PreviewLogic.h"
#include "PreviewTestUtil.h"
#include "RecordingService.h"
#include "Spinner.h"
#include "ViewStatus.h"

using namespace zorpview;

namespace {

// Fixture for one preview at a time. Tests set the fields of the service first, since the preview
// reads them while it is built, then call Make, act through the bars or synthetic events, wait for
// the worker with WaitForCPSICommands, and call Idle so that posted call-backs reach the windows
// before they are checked.
class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSharedPreviewState(); }
    void TearDown() override {
        // Release comes first: a test that failed while the service was held would otherwise leave
        // the worker blocked and the reset below waiting for it.
        service.Release();
        ResetSharedPreviewState();
    }
    void Make(bool withService = true, bool variant = false) {
        // The new frame is built before reset deletes the old one, so a test that makes a second
        // preview calls ui.reset() first; otherwise the two would overlap on one service.
        ui.reset(new PreviewFrame(&handler, withService ? &service : nullptr, variant));
        view = ui->view;
    }
    // The service finished a command: its call-backs reach the preview.
    void Idle() { Pump(); }
    wxTextCtrl* ZoomText() { return view->GetStatusBar()->GetZoomCombo()->GetText(); }
    Spinner* Spin() { return view->GetStatusBar()->GetSpinner(); }
    void Enter(wxTextCtrl* text, const wxString& value) {
        // ChangeValue sends no text event, so the Enter event below is the only one the preview
        // sees, as when a user confirms an entry.
        text->ChangeValue(value);
        wxCommandEvent event(wxEVT_TEXT_ENTER, text->GetId());
        event.SetEventObject(text);
        text->ProcessWindowEvent(event);
    }
    void Menu(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        view->GetStatusBar()->ProcessWindowEvent(event);
    }
    // Expects one message box and keeps its text.
    void ExpectMessage(wxString* text) {
        // Must be queued before the action that opens the box, because the box is modal and the
        // action does not return until it is answered. The string has to outlive the box; it stays
        // unchanged if another kind of dialog appears.
        zorptest::ModalAnswerer::Get().Expect([text](wxDialog* dialog) {
            if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) *text = box->GetTitle() + "|" + box->GetMessage();
            return wxID_OK;
        });
    }

    // Declared first and so destroyed last: the frame below still pumps events in its destructor.
    // For the same reason ui follows the service and the handler, which its preview points to.
    ActiveLoop loop;
    RecordingService service;
    RecordingHandler handler;
    std::unique_ptr<PreviewFrame> ui;
    ZORPViewImpl* view = nullptr;
};

TEST_F(PreviewTest, ToolbarOfBothVariantsAndWithoutService) {
    Make();
    wxToolBar* tb = view->GetToolBar();
    EXPECT_EQ(tb->GetToolsCount(), 16u);  // 12 tools, 4 separators
    EXPECT_TRUE(tb->GetToolState(ID_TOOL_PORTRAIT));
    EXPECT_FALSE(tb->GetToolState(ID_TOOL_LANDSCAPE));
    EXPECT_TRUE(tb->GetToolState(ID_TOOL_FIT_ACTUAL));
    EXPECT_EQ(view->GetToolMode(), TOOLMODE_NONE);
    EXPECT_EQ(service.observer != nullptr, true);
    EXPECT_EQ(tb->GetToolShortHelp(ID_TOOL_NEXT), "Next Page");
    EXPECT_FALSE(tb->GetToolEnabled(ID_TOOL_FULL_SCREEN_END));
    // Starting full screen does not touch the toolbar by itself; the End tool is enabled at the
    // next DoToolBarUpdates.
    view->NotifyFullScreenStart();
    view->DoToolBarUpdates();  // as the next paint does
    EXPECT_TRUE(tb->GetToolEnabled(ID_TOOL_FULL_SCREEN_END));
    SendTool(view, ID_TOOL_FULL_SCREEN_END);
    EXPECT_FALSE(view->IsFullScreen());
    EXPECT_EQ(handler.fullScreenEnds, 1);
    ui.reset();
    EXPECT_EQ(service.observer, nullptr);  // unregistered when destroyed

    // Set before Make, so that the landscape tool is already down when the toolbar is first looked
    // at.
    service.portrait = false;
    Make(true, true);
    tb = view->GetToolBar();
    EXPECT_EQ(tb->GetToolsCount(), 14u);  // no End Full-Screen tool
    EXPECT_EQ(tb->FindById(ID_TOOL_FULL_SCREEN_END), nullptr);
    EXPECT_TRUE(tb->GetToolState(ID_TOOL_LANDSCAPE));
    EXPECT_TRUE(tb->GetToolState(ID_TOOL_HAND));
    EXPECT_EQ(view->GetToolMode(), TOOLMODE_HAND);
    EXPECT_TRUE(view->GetCanvasCursor().IsSameAs(view->GetToolCursor(ZORPViewImpl::CURSOR_HAND_OPEN)));
    ui.reset();

    RecordingHandler quiet;
    // No handler and no service at all: neither orientation is down and the page tools are off,
    // while the hand tool, which needs no service, stays usable.
    PreviewFrame bare(nullptr, nullptr);
    tb = bare.view->GetToolBar();
    EXPECT_FALSE(tb->GetToolState(ID_TOOL_PORTRAIT));
    EXPECT_FALSE(tb->GetToolState(ID_TOOL_LANDSCAPE));
    EXPECT_FALSE(tb->GetToolEnabled(ID_TOOL_NEXT));
    EXPECT_FALSE(tb->GetToolEnabled(ID_TOOL_FIRST));
    EXPECT_TRUE(tb->GetToolEnabled(ID_TOOL_HAND));
    // Tools and mouse work without a handler; nothing is forwarded.
    SendTool(bare.view, ID_TOOL_ZOOM);
    SendMouse(bare.view->GetCanvas(), wxEVT_LEFT_UP, 5, 5);
    EXPECT_EQ(bare.view->GetToolMode(), TOOLMODE_ZOOM);
    // Without a service the zoom requests still answer, with 1.0 as the current zoom and 2.0 as
    // the maximum.
    EXPECT_EQ(bare.view->NotifyGetZoomRequest(), 1.0);
    EXPECT_EQ(bare.view->NotifyGetMaxZoomRequest(), 2.0);
}

// Everything a user sees of the preview's bars and where the canvas stands.
struct PreviewLook {
    std::vector<std::string> tools;  // id, check state, enabled
    wxRect toolbar, status, canvas;
    bool canvasShown = false;
    int fitMode = -1, fitRequest = -1, toolMode = -1;
    bool handCursor = false;
    wxString zoomText;
    // The panel's children in drawing order (the canvas overlaps the status bar).
    std::vector<wxString> children;
};

// Reduces a preview to plain values, so that the look outlives its windows and two previews that
// never exist together can be compared.
PreviewLook LookOf(ZORPViewImpl* view) {
    PreviewLook look;
    wxToolBar* tb = view->GetToolBar();
    for (size_t i = 0; i < tb->GetToolsCount(); ++i) {
        const wxToolBarToolBase* tool = tb->GetToolByPos(int(i));
        look.tools.push_back(std::to_string(tool->GetId()) + (tool->IsToggled() ? " on" : " off") +
                             (tool->IsEnabled() ? " enabled" : " disabled"));
    }
    // Rectangles are relative to the parent window, so the frame's place on the screen does not
    // matter.
    look.toolbar = tb->GetRect();
    look.status = view->GetStatusBar()->GetRect();
    look.canvas = view->GetCanvas()->GetRect();
    look.canvasShown = view->GetCanvas()->IsShown();
    look.fitMode = view->GetFitMode();
    look.fitRequest = view->NotifyGetFitModeRequest();
    look.toolMode = view->GetToolMode();
    // Asks the canvas window itself for its cursor, not the view, to catch a cursor that was
    // chosen but not handed to a canvas made later.
    look.handCursor = view->GetCanvas()->GetCursor().IsSameAs(view->GetToolCursor(ZORPViewImpl::CURSOR_HAND_OPEN));
    look.zoomText = view->GetStatusBar()->GetZoomCombo()->GetText()->GetValue();
    // Class names instead of pointers, as the two previews have different window objects; the
    // order in the list still counts.
    for (wxWindow* child : view->GetChildren()) look.children.push_back(child->GetClassInfo()->GetClassName());
    return look;
}

// Uses EXPECT throughout, so one run reports every part that differs and not just the first.
void ExpectSameLook(const PreviewLook& made, const PreviewLook& later) {
    EXPECT_EQ(made.tools, later.tools);
    EXPECT_EQ(made.toolbar, later.toolbar);
    EXPECT_EQ(made.status, later.status);
    EXPECT_EQ(made.canvas, later.canvas);
    EXPECT_EQ(made.canvasShown, later.canvasShown);
    EXPECT_EQ(made.fitMode, later.fitMode);
    EXPECT_EQ(made.fitRequest, later.fitRequest);
    EXPECT_EQ(made.toolMode, later.toolMode);
    EXPECT_EQ(made.handCursor, later.handCursor);
    EXPECT_EQ(made.zoomText, later.zoomText);
    EXPECT_EQ(made.children, later.children);
}

// A preview whose bars come later is blank till then, takes what was asked of
// it meanwhile, and ends as one built at once.
TEST_F(PreviewTest, BarsMadeLaterEndAsBarsMadeAtOnce) {
    struct Case {
        const char* name;
        bool variant;
        bool landscape;
        // What is asked of the preview before CompleteBuild; null when nothing is.
        std::function<void(ZORPViewImpl*)> meanwhile;
    };
    const Case cases[] = {
        {"nothing asked", false, false, nullptr},
        {"full-screen variant in landscape", true, true, nullptr},
        {"fit width and tools released", false, false,
         [](ZORPViewImpl* v) {
             v->NotifyZoomModeChangeRequest(FIT_WIDTH);
             v->UnToggleTools();
         }},
        {"typed zoom", false, false, [](ZORPViewImpl* v) { v->NotifyZoomChangeRequest(150); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreviewLook looks[2];
        // The flag doubles as the index: looks[0] is the preview with its bars made at once,
        // looks[1] the one made later.
        for (const bool later : {false, true}) {
            service.portrait = !c.landscape;
            // Hides the fixture's ui on purpose of scope: it is destroyed at the end of each
            // round, before the next preview registers with the same service.
            PreviewFrame ui(&handler, &service, c.variant, wxSize(800, 600), later);
            ZORPViewImpl* v = ui.view;
            if (later) {
                // Until CompleteBuild the three getters return null, so code that runs in between
                // has to check them.
                EXPECT_EQ(nullptr, v->GetToolBar());
                EXPECT_EQ(nullptr, v->GetStatusBar());
                EXPECT_EQ(nullptr, v->GetCanvas());
            }
            if (c.meanwhile) {
                // Done to both previews, with and without bars, so the later build has to pick up
                // the same state that the finished bars took directly.
                c.meanwhile(v);
                WaitForCPSICommands(10000);
                Idle();
            }
            // Also called on the preview that has its bars already, where it must leave the look
            // alone.
            v->CompleteBuild();
            wxToolBar* first = v->GetToolBar();
            v->CompleteBuild();  // once only
            EXPECT_EQ(first, v->GetToolBar());
            Idle();
            looks[later] = LookOf(v);
        }
        ExpectSameLook(looks[0], looks[1]);
        // The pending scroll position and the busy and locked flags are shared by all previews, so
        // they are cleared before the next case.
        service.Release();
        ResetSharedPreviewState();
    }
}

// The bars left for a job's text are made as its first run starts (the
// interpreter works meanwhile), not at a call-back before they were asked
// for, and look as if made at once.
TEST_F(PreviewTest, BarsLeftForLaterAreMadeAsTheNextRunStarts) {
    PreviewLook looks[2];
    for (const bool later : {false, true}) {
        PreviewFrame ui(&handler, &service, false, wxSize(800, 600), later);
        ZORPViewImpl* v = ui.view;
        if (later) {
            // A whole run, busy then idle, before anything was asked for must not build the bars.
            v->NotifyWKIBusy();  // a run before the text was shown
            v->NotifyWKIIdle();
            EXPECT_EQ(nullptr, v->GetToolBar());
            // Only arms the build. The idle call-back after it changes nothing; the next busy
            // call-back is what makes the bars.
            v->CompleteBuildAsRunStarts();
            v->NotifyWKIIdle();
            EXPECT_EQ(nullptr, v->GetCanvas());
            v->NotifyWKIBusy();
            ASSERT_NE(nullptr, v->GetToolBar());
            EXPECT_NE(nullptr, v->GetStatusBar());
            EXPECT_NE(nullptr, v->GetCanvas());
            // Kept to compare pointers: a second build would make another toolbar.
            wxToolBar* first = v->GetToolBar();
            v->NotifyWKIIdle();
            v->CompleteBuildAsRunStarts();  // made already: nothing more
            v->NotifyWKIBusy();
            EXPECT_EQ(first, v->GetToolBar());
        }
        // The later preview was just told it is busy, which empties fields and turns tools off;
        // both are brought to idle so that like is compared with like.
        v->NotifyWKIIdle();
        Idle();
        looks[later] = LookOf(v);
    }
    ExpectSameLook(looks[0], looks[1]);
}

// Commands share a single slot: a request made while one runs is dropped, not queued.
TEST_F(PreviewTest, TwoQuickNextRequestsStartOneCommand) {
    service.pageCount = 3;
    Make();
    // Keeps the first command inside the service until Release, so the second request is certain
    // to meet a running one.
    service.Hold();
    SendTool(view, ID_TOOL_NEXT);
    SendTool(view, ID_TOOL_NEXT);  // dropped: the first still runs
    // Returns once the worker has reached the service; without it the checks below could run
    // before the command has begun.
    ASSERT_TRUE(service.WaitForCommands(1));
    // A direct start is refused too, so the rule lies in the command slot and not just in the
    // toolbar's state.
    EXPECT_FALSE(StartCPSIThread(&service, CPSI_LAST_PAGE, 0, 0, 0, 0, -1, -1));
    EXPECT_EQ(GetRunningCPSICommands(), 1);
    service.Release();
    ASSERT_TRUE(WaitForCPSICommands(5000));
    Idle();
    // Other calls (reads made by a repaint) may come and go with the display.
    auto calls = service.Calls();
    calls.erase(std::remove_if(calls.begin(), calls.end(), [](const auto& c) { return c.name != "NextPage"; }),
                calls.end());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].onMain);  // on the worker
    // One turn from page 1; had both requests run, this would be 3.
    EXPECT_EQ(service.currentPage, 2);
    EXPECT_EQ(handler.busy, 1);
    EXPECT_EQ(handler.idle, 1);
    // The slot is free again.
    SendTool(view, ID_TOOL_NEXT);
    ASSERT_TRUE(WaitForCPSICommands(5000));
    EXPECT_EQ(service.CountOf("NextPage"), 2);
}

// Sends real pointer input through the display instead of synthetic events, so it also covers the
// button's own press and release handling.
TEST_F(PreviewTest, TwoRealClicksOnTheSpinnerGiveOneNextPage) {
    service.pageCount = 5;
    Make();
    view->DoToolBarUpdates();
    wxBitmapButton* right = Spin()->GetButton(Spinner::ID_RIGHT);
    ASSERT_TRUE(right->IsEnabled());
    service.Hold();
    wxUIActionSimulator sim;
    // Screen coordinates, as the simulator expects: a 20 x 16 button at (100, 40) would be clicked
    // at (110, 48).
    const wxPoint centre = right->GetScreenRect().GetPosition() + right->GetSize() / 2;
    // The frame has to be on top, or the pointer would hit whatever window covers the button.
    ui->frame->Raise();
    Pump();
    sim.MouseMove(centre);
    Pump();
    // Whether the display delivers the clicks at all (else the test cannot run here).
    int downs = 0;
    right->Bind(wxEVT_LEFT_DOWN, [&downs](wxMouseEvent& e) {
        ++downs;
        // Without Skip this counter would swallow the press and the button would never see a
        // click.
        e.Skip();
    });
    // Press and release are pumped one by one, so the first click is handled before the second is
    // sent, while the held command still occupies the slot.
    for (int click = 0; click < 2; ++click) {
        sim.MouseDown();
        Pump(1);
        sim.MouseUp();
        Pump(1);
    }
    bool arrived = PumpUntil([&] { return service.CountOf("NextPage") >= 1; }, 5000);
    Pump();
    // Only after the second click has been handled; an earlier release would free the slot and let
    // that click turn a page too.
    service.Release();
    ASSERT_TRUE(WaitForCPSICommands(5000));
    Pump();
    // Skipped only when neither a press nor a command arrived. If presses were counted but no
    // command came, the button is at fault and the test fails below.
    if (!arrived && downs == 0) GTEST_SKIP() << "the display delivered no click";
    // A click that reached the button must turn the page.
    EXPECT_TRUE(arrived) << downs << " clicks reached the button, no NextPage";
    EXPECT_EQ(service.CountOf("NextPage"), 1);
}

// The page count may still grow. On page 5 of 5 the forward tools are off, but once the service
// reports more pages they are on, and the spinner marks the count with a plus.
TEST_F(PreviewTest, PageFiveOfFiveKeepsNextAndLastWithMorePages) {
    service.currentPage = 5;
    service.pageCount = 5;
    Make();
    wxToolBar* tb = view->GetToolBar();
    view->DoToolBarUpdates();
    EXPECT_FALSE(tb->GetToolEnabled(ID_TOOL_NEXT));
    EXPECT_FALSE(tb->GetToolEnabled(ID_TOOL_LAST));
    EXPECT_TRUE(tb->GetToolEnabled(ID_TOOL_FIRST));
    service.morePages = true;
    // Tool states are read from the service during this call; changing the field alone does not
    // alter the toolbar.
    view->DoToolBarUpdates();
    EXPECT_TRUE(tb->GetToolEnabled(ID_TOOL_NEXT));
    EXPECT_TRUE(tb->GetToolEnabled(ID_TOOL_LAST));
    EXPECT_EQ(Spin()->GetPageText()->GetValue(), "      5 of 5+");
    EXPECT_TRUE(Spin()->GetButton(Spinner::ID_RIGHT)->IsEnabled());
    SendTool(view, ID_TOOL_NEXT);
    ASSERT_TRUE(WaitForCPSICommands(5000));
    EXPECT_EQ(service.CountOf("NextPage"), 1);
}

TEST_F(PreviewTest, BusyServiceSwallowsMouseEvents) {
    Make();
    SendTool(view, ID_TOOL_ZOOM);
    EXPECT_EQ(handler.toolToggles, 1);
    service.busy = true;
    Pump();  // the display's own enter event, if any, arrives now
    // Counts are compared with this baseline, since the display may already have added mouse
    // events of its own.
    const int before = handler.mouse;
    // With the zoom tool chosen, this release would zoom in; while the service is busy it neither
    // zooms nor reaches the handler.
    SendMouse(view->GetCanvas(), wxEVT_LEFT_UP, 20, 20);
    SendMouse(view->GetCanvas(), wxEVT_MOTION, 30, 30);
    EXPECT_EQ(handler.mouse, before);
    EXPECT_EQ(service.CountOf("SetZoom"), 0);
    service.busy = false;
    // The same click again, now idle: forwarded once and followed by one zoom command, from 1.0 to
    // 1.25.
    SendMouse(view->GetCanvas(), wxEVT_LEFT_UP, 20, 20);
    EXPECT_EQ(handler.mouse, before + 1);
    EXPECT_EQ(handler.mouseWindow, view->GetCanvas());
    ASSERT_TRUE(WaitForCPSICommands(5000));
    ASSERT_EQ(service.CountOf("SetZoom"), 1);
    EXPECT_NEAR(service.Calls()[0].value, 1.25, 1e-9);
}

TEST_F(PreviewTest, StatusBarEmptiesWhileBusyAndKeepsTheZoomText) {
    service.mediaWidth = 792;
    service.mediaHeight = 612;
    // Split at the first bar only: the part before it fills the first field and the rest,
    // "Letter|Plain" with its own bar, the second.
    service.mediaSpec = "792 x 612 pt|Letter|Plain";
    Make();
    ViewStatus* bar = view->GetStatusBar();
    view->DoToolBarUpdates();
    EXPECT_EQ(bar->GetField(ViewStatus::ID_MEDIA_SPEC1)->GetValue(), "792 x 612 pt");
    EXPECT_EQ(bar->GetField(ViewStatus::ID_MEDIA_SPEC2)->GetValue(), "Letter|Plain");
    EXPECT_EQ(bar->GetField(ViewStatus::ID_SIDE)->GetValue(), "FRONT");
    // 792 x 612 is Letter lying on its side; the size is recognised in either orientation.
    EXPECT_EQ(bar->GetMediaCombo()->GetText()->GetValue(), "US Letter (8.5 x 11 in)");
    // The menus are made when first dropped down, with the media size checked.
    EXPECT_FALSE(bar->GetMediaCombo()->HasMenu());
    EXPECT_FALSE(bar->GetZoomCombo()->HasMenu());
    EXPECT_TRUE(bar->GetMediaCombo()->GetMenu()->IsChecked(4014));
    EXPECT_EQ(ZoomText()->GetValue(), "100%");
    // Remembered to show that emptying and refilling the field does not change its width.
    const int width = bar->GetField(ViewStatus::ID_MEDIA_SPEC1)->GetSize().x;

    // Called straight on the registered observer, so the effect is there at once and no pumping is
    // needed.
    service.observer->NotifyWKIBusy();
    EXPECT_EQ(handler.busy, 1);
    for (int id : {ViewStatus::ID_MEDIA_SPEC1, ViewStatus::ID_SIDE, ViewStatus::ID_MEDIA_SPEC2}) {
        EXPECT_TRUE(bar->GetField(id)->IsEmpty()) << id;
        EXPECT_FALSE(bar->GetField(id)->IsEnabled()) << id;
    }
    EXPECT_TRUE(bar->GetMediaCombo()->GetText()->IsEmpty());
    EXPECT_FALSE(Spin()->GetPageText()->IsEnabled());
    EXPECT_TRUE(Spin()->GetPageText()->IsEmpty());
    EXPECT_FALSE(ZoomText()->IsEnabled());
    // Unlike the other fields, the zoom box is only disabled and keeps its text.
    EXPECT_EQ(ZoomText()->GetValue(), "100%");
    EXPECT_FALSE(view->GetToolBar()->GetToolEnabled(ID_TOOL_FIT_WIDTH));

    // A specification without a bar cannot be split, so both fields stay empty, though enabled.
    service.mediaSpec = "no bar";
    service.observer->NotifyWKIIdle();
    EXPECT_EQ(handler.idle, 1);
    EXPECT_TRUE(bar->GetField(ViewStatus::ID_MEDIA_SPEC1)->IsEnabled());
    EXPECT_TRUE(bar->GetField(ViewStatus::ID_MEDIA_SPEC1)->IsEmpty());
    EXPECT_TRUE(bar->GetField(ViewStatus::ID_MEDIA_SPEC2)->IsEmpty());
    EXPECT_EQ(bar->GetField(ViewStatus::ID_MEDIA_SPEC1)->GetSize().x, width);

    // The application's own busy state turns the bar off as well.
    view->NotifySystemBusy();
    EXPECT_FALSE(ZoomText()->IsEnabled());
    EXPECT_FALSE(view->GetToolBar()->GetToolEnabled(ID_TOOL_HAND));
    view->NotifySystemIdle();
    EXPECT_TRUE(ZoomText()->IsEnabled());
}

// A preview narrower than the status bar's controls gets a bar of more rows:
// every control shown lies inside the bar, none over another, and the page
// area ends where the bar begins. Made wide again, the bar is one row.
TEST_F(PreviewTest, ANarrowPreviewWrapsItsStatusBarInsteadOfCuttingIt) {
    Make();
    ViewStatus* bar = view->GetStatusBar();
    // Lays the frame out at the given client width, checks the controls and returns the height of
    // the bar.
    auto check = [&](int width) {
        ui->frame->SetClientSize(width, 500);
        ui->frame->SendSizeEvent();
        Pump();
        std::vector<wxRect> shown;
        // Hidden controls may keep old rectangles, so only the shown ones are checked.
        for (wxWindow* child : bar->GetChildren())
            if (child->IsShown()) shown.push_back(child->GetRect());
        for (size_t i = 0; i < shown.size(); ++i) {
            // Child rectangles are relative to the bar, so the bar's area is taken from (0, 0).
            EXPECT_TRUE(wxRect(bar->GetClientSize()).Contains(shown[i]))
                << width << ": " << shown[i].x << "," << shown[i].y << " " << shown[i].width << "x" << shown[i].height;
            // Starting at i + 1 tests each pair once and never a control against itself.
            for (size_t j = i + 1; j < shown.size(); ++j) EXPECT_FALSE(shown[i].Intersects(shown[j])) << width;
        }
        // The bar's lower edge meets the preview's, so a higher bar grows upwards and takes its
        // room from the page area.
        EXPECT_EQ(view->GetClientSize().y, bar->GetPosition().y + bar->GetSize().y) << width;
        return bar->GetSize().y;
    };
    const int wide = check(1200), narrow = check(380);
    // At least two rows, with 4 pixels allowed for borders shared between rows: a 30 pixel bar
    // must become 56 or more.
    EXPECT_GE(narrow, 2 * wide - 4);
    // Back at the first width the height must match exactly, so no row is left behind.
    EXPECT_EQ(wide, check(1200));
}

TEST_F(PreviewTest, DestroyingThePreviewWhileACommandRunsIsSafe) {
    service.pageCount = 3;
    Make();
    service.Hold();
    SendTool(view, ID_TOOL_NEXT);
    ASSERT_TRUE(service.WaitForCommands(1));
    // The frame's destructor first waits for commands, but with the service held that wait cannot
    // succeed, so the windows go while the command is unfinished.
    ui.reset();  // the worker still waits inside the service
    EXPECT_EQ(service.observer, nullptr);
    service.Release();
    ASSERT_TRUE(WaitForCPSICommands(5000));
    Pump();  // posted call-backs find no preview
    // The handler outlives the frame and can still be asked: nothing was forwarded to it, although
    // the page turn itself went through in the service.
    EXPECT_EQ(handler.busy, 0);
    EXPECT_EQ(handler.idle, 0);
    EXPECT_EQ(service.currentPage, 2);
    EXPECT_EQ(GetRunningCPSICommands(), 0);
}

TEST_F(PreviewTest, TypedZoomOutOfRangeShowsTheMessageAndChangesNothing) {
    service.maxZoom = 2.0;
    Make();
    // Above the limit of 200, too large for an int, no number at all, and negative: each must be
    // refused the same way.
    for (const char* text : {"1000", "1e30", "99999999999", "abc", "-150"}) {
        wxString seen;
        // Queued anew in each round, since one expectation answers one box.
        ExpectMessage(&seen);
        Enter(ZoomText(), text);
        EXPECT_EQ(seen, "Zoom Value Out Of Range|The zoom value must be between 10 and 200 percent.") << text;
        EXPECT_EQ(ZoomText()->GetValue(), "100%") << text;
    }
    EXPECT_EQ(service.CountOf("SetZoom"), 0);
    // ToggleTool changes the button without sending an event, so no fit command runs; it only sets
    // up a fit mode for the typed zoom to clear.
    view->GetToolBar()->ToggleTool(ID_TOOL_FIT_WIDTH, true);
    // A trailing percent sign is accepted: "150%" is sent to the service as 1.5.
    Enter(ZoomText(), "150%");
    ASSERT_TRUE(WaitForCPSICommands(5000));
    ASSERT_EQ(service.CountOf("SetZoom"), 1);
    EXPECT_NEAR(service.Calls()[0].value, 1.5, 1e-9);
    EXPECT_EQ(view->NotifyGetFitModeRequest(), FIT_NONE);  // a typed zoom is a free zoom
    Idle();
    EXPECT_EQ(ZoomText()->GetValue(), "150%");
}

TEST_F(PreviewTest, ZoomMenuLabelsChecksAndChoices) {
    service.maxZoom = 1.5;
    Make();
    ViewStatus* bar = view->GetStatusBar();
    // Brings the labels, checks and enabled items up to date with the service, as needed before
    // the menu is read.
    bar->PrepareZoomMenu();
    wxMenu* menu = bar->GetZoomCombo()->GetMenu();
    EXPECT_EQ(menu->GetLabel(ID_ZOOM_MAX), "&Maximum (150%)");
    // 200 lies above the maximum of 1.5 and is off; 150 equals it and is still allowed.
    EXPECT_FALSE(menu->IsEnabled(ID_ZOOM_200));
    EXPECT_TRUE(menu->IsEnabled(ID_ZOOM_150));
    EXPECT_TRUE(menu->IsChecked(ID_ZOOM_100));
    EXPECT_TRUE(menu->IsChecked(ID_ZOOM_FIT_ACTUAL));
    Menu(ID_ZOOM_75);
    // The wait between the two choices matters: the second would be dropped if the first still
    // ran.
    ASSERT_TRUE(WaitForCPSICommands(5000));
    Menu(ID_ZOOM_MAX);
    ASSERT_TRUE(WaitForCPSICommands(5000));
    auto calls = service.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NEAR(calls[0].value, 0.75, 1e-9);
    // The maximum item sends the service's own limit, 1.5, not a fixed number.
    EXPECT_NEAR(calls[1].value, 1.5, 1e-9);
}

TEST_F(PreviewTest, SpinnerTypedPagesAndRefusals) {
    service.currentPage = 2;
    service.pageCount = 5;
    Make();
    view->DoToolBarUpdates();
    wxTextCtrl* text = Spin()->GetPageText();
    EXPECT_EQ(text->GetValue(), "      2 of 5");
    // 0 and 6 lie just outside 1 to 5; the long numbers do not fit an int and must not wrap round
    // into the range.
    for (const char* typed : {"0", "abc", "6", "1e30", "99999999999", "-3"}) {
        wxString seen;
        ExpectMessage(&seen);
        Enter(text, typed);
        EXPECT_EQ(seen, "Page Number Out Of Range|The page number must be between 1 and 5.") << typed;
        EXPECT_EQ(text->GetValue(), "    2 of 5") << typed;
    }
    EXPECT_TRUE(service.Calls().empty());
    // A trailing plus is accepted, since the spinner itself writes one after the count when more
    // pages may come.
    Enter(text, "4+");
    ASSERT_TRUE(WaitForCPSICommands(5000));
    ASSERT_EQ(service.CountOf("GotoPage"), 1);
    EXPECT_EQ(service.Calls()[0].value, 4);
    EXPECT_EQ(text->GetValue(), "4+");  // keeps what was typed
    Idle();
    // The typed text is replaced only when the call-backs are pumped and the page is read back
    // from the service.
    EXPECT_EQ(text->GetValue(), "      4 of 5");
}

TEST_F(PreviewTest, MediaMenuSendsSizesAndTheCustomDialogChecksThem) {
    Make();
    Menu(4010 + 12);  // A4
    ASSERT_TRUE(WaitForCPSICommands(5000));
    ASSERT_EQ(service.CountOf("SetMediaSize"), 1);
    // A4 in whole points: 210 mm / 25.4 * 72 = 595.3 and 297 mm gives 841.9, so 595 x 842.
    EXPECT_EQ(service.Calls()[0].value, 595);
    EXPECT_EQ(service.Calls()[0].value2, 842);
    Idle();
    EXPECT_EQ(view->GetStatusBar()->GetMediaCombo()->GetText()->GetValue(), "A4 (210 x 297 mm)");
    // The menu, once made, follows the service's size.
    wxMenu* media = view->GetStatusBar()->GetMediaCombo()->GetMenu();
    EXPECT_TRUE(media->IsChecked(4010 + 12));
    service.mediaWidth = 612;
    service.mediaHeight = 792;
    // A menu that has been made is updated along with the bars: the check moves from A4 to Letter.
    view->DoToolBarUpdates();
    EXPECT_TRUE(media->IsChecked(4014));
    EXPECT_FALSE(media->IsChecked(4010 + 12));

    // Custom: 20 x 10 cm, after a refused 3.69 cm.
    service.mediaWidth = 612;
    service.mediaHeight = 792;
    wxString refused, initial, mm, minLabel;
    auto& answerer = zorptest::ModalAnswerer::Get();
    // Queued before the message box, as the dialog opens first; the box then opens from inside
    // this call-back, when OK refuses the width.
    answerer.Expect([&](wxDialog* d) -> int {
        auto* dialog = dynamic_cast<CustomMediaDialog*>(d);
        // Any other dialog is cancelled, which leaves the strings empty and fails the checks below
        // instead of using a null pointer.
        if (!dialog) return wxID_CANCEL;
        initial = dialog->GetWidthText()->GetValue() + "x" + dialog->GetHeightText()->GetValue() + " " +
                  dialog->GetUnitsChoice()->GetStringSelection();
        auto choose = [&](int unit) {
            // SetSelection sends no event, so the choice event is sent by hand to make the dialog
            // convert its values.
            dialog->GetUnitsChoice()->SetSelection(unit);
            wxCommandEvent event(wxEVT_CHOICE, CustomMediaDialog::ID_UNITS);
            dialog->ProcessWindowEvent(event);
        };
        choose(GUNITS_MM);
        // 612 points are 8.5 inches, and 8.5 * 25.4 = 215.9 mm.
        mm = dialog->GetWidthText()->GetValue();
        minLabel = dialog->GetWidthLabel()->GetLabel();
        choose(GUNITS_CM);
        auto ok = [&] {
            wxCommandEvent event(wxEVT_BUTTON, CustomMediaDialog::ID_OK);
            dialog->ProcessWindowEvent(event);
        };
        // Just below the smallest width of 3.70 cm, to test the edge of the range.
        dialog->GetWidthText()->ChangeValue("3.69");
        dialog->GetHeightText()->ChangeValue("10");
        ok();  // refused: the dialog stays
        dialog->GetWidthText()->ChangeValue("20");
        ok();
        // The dialog's own code, so that the caller sees the result the second OK has set and not
        // one made up here.
        return dialog->GetReturnCode();
    });
    ExpectMessage(&refused);
    Menu(4049);
    ASSERT_TRUE(WaitForCPSICommands(5000));
    EXPECT_EQ(initial, "612x792 POINTS (1/72 inch)");
    EXPECT_EQ(mm, "215.9");
    EXPECT_EQ(minLabel, "Width  (Min: 37.0, Max: 1188.9)");
    EXPECT_EQ(refused,
              "Custom Media Value Out Of Range|Width values must be between 3.70 and 118.89 CM (centimeters).\n"
              "Height values must be between 3.70 and 118.89 CM (centimeters).");
    ASSERT_EQ(service.CountOf("SetMediaSize"), 2);
    // 10 cm is 283.46 points and 20 cm 566.93, rounded to 283 and 567. The shorter side comes
    // first although 20 was typed as the width.
    EXPECT_EQ(service.Calls()[1].value, 283);
    EXPECT_EQ(service.Calls()[1].value2, 567);

    // Cancel sends nothing.
    answerer.Expect(wxID_CANCEL);
    Menu(4049);
    EXPECT_EQ(service.CountOf("SetMediaSize"), 2);
}

TEST_F(PreviewTest, MediaRequestWhileACommandRunsIsDropped) {
    Make();
    service.Hold();
    SendTool(view, ID_TOOL_LANDSCAPE);
    ASSERT_TRUE(service.WaitForCommands(1));
    // The orientation buttons change as soon as the command is started, while the service is still
    // held.
    EXPECT_TRUE(view->GetToolBar()->GetToolState(ID_TOOL_LANDSCAPE));
    EXPECT_FALSE(view->GetToolBar()->GetToolState(ID_TOOL_PORTRAIT));
    // Dropped because the orientation command holds the slot; it is not made up for after the
    // release.
    Menu(4010);
    service.Release();
    ASSERT_TRUE(WaitForCPSICommands(5000));
    Idle();
    EXPECT_EQ(service.CountOf("SetMediaSize"), 0);
    EXPECT_EQ(service.CountOf("SetLandscape"), 1);
    // The box shows the size the service really has, not the one that was refused.
    EXPECT_EQ(view->GetStatusBar()->GetMediaCombo()->GetText()->GetValue(), "US Letter (8.5 x 11 in)");
}

TEST_F(PreviewTest, LockedViewCentresTallPagesAndKeepsShortOnesAtTheTop) {
    Make();
    ZORPCanvas* canvas = view->GetCanvas();
    wxSizeEvent empty;
    service.viewLocked = true;
    service.SetPage(300, 3000, *wxWHITE);  // the scroll bars take their room
    // OnSize is called directly so that the layout is done at once, without waiting for the
    // display to send a size event.
    canvas->OnSize(empty);
    const int ch = canvas->GetClientSize().y;
    ASSERT_GT(ch, 50);
    service.SetPage(300, ch + 101, *wxWHITE);
    canvas->OnSize(empty);
    canvas->OnSize(empty);  // the scroll bars settle on the new range
    // Half of what does not fit: with a client height of 400 and a page of 501 rows, the view
    // starts at 50.
    EXPECT_EQ(canvas->GetViewStart().y, (ch + 101 - canvas->GetClientSize().y) / 2);
    // about half the 101 rows the page is taller by, less a scroll bar's room
    EXPECT_GE(canvas->GetViewStart().y, 40);
    EXPECT_EQ(canvas->GetViewStart().x, 0);
    // A page shorter than the canvas: y0 would be negative.
    service.SetPage(300, ch / 2, *wxWHITE);
    canvas->OnSize(empty);
    EXPECT_EQ(canvas->GetViewStart().y, 0);
    EXPECT_EQ(canvas->GetRememberedPosition(), wxPoint(0, 0));
}

TEST_F(PreviewTest, ResizeKeepsTheRememberedScrollPosition) {
    service.SetPage(2000, 2000, *wxWHITE);
    Make();
    ZORPCanvas* canvas = view->GetCanvas();
    wxSizeEvent empty;
    canvas->OnSize(empty);
    // This position is remembered by the canvas and has to survive the resize below.
    canvas->ScrollTo(120, 340);
    ui->frame->SetSize(700, 550);
    Pump();
    canvas->OnSize(empty);
    EXPECT_EQ(canvas->GetViewStart(), wxPoint(120, 340));
    EXPECT_EQ(canvas->GetScrollExtent(), wxSize(2000, 2000));
    // A new job is the exception: it starts at the top left corner again.
    view->NotifyJobStart();
    EXPECT_EQ(canvas->GetViewStart(), wxPoint(0, 0));
}

TEST_F(PreviewTest, HandToolDragsThePage) {
    service.SetPage(2000, 2000, *wxWHITE);
    Make();
    ZORPCanvas* canvas = view->GetCanvas();
    wxSizeEvent empty;
    canvas->OnSize(empty);
    canvas->ScrollTo(100, 100);
    SendTool(view, ID_TOOL_HAND);
    // A move without the button sets the point from which the drag is measured.
    SendMouse(canvas, wxEVT_MOTION, 50, 50);
    SendMouse(canvas, wxEVT_MOTION, 40, 30, true);
    EXPECT_TRUE(view->IsPanning());
    EXPECT_TRUE(view->GetCanvasCursor().IsSameAs(view->GetToolCursor(ZORPViewImpl::CURSOR_HAND_CLOSED)));
    // The page follows the pointer, so the view moves the other way: from (50, 50) to (40, 30)
    // adds 10 and 20 to (100, 100).
    EXPECT_EQ(canvas->GetViewStart(), wxPoint(110, 120));
    // Dragging past the left edge stops at the edge, not at "unchanged".
    SendMouse(canvas, wxEVT_MOTION, 300, 30, true);
    EXPECT_EQ(canvas->GetViewStart().x, 0);
    SendMouse(canvas, wxEVT_LEFT_UP, 300, 30);
    EXPECT_FALSE(view->IsPanning());
    EXPECT_TRUE(view->GetCanvasCursor().IsSameAs(view->GetToolCursor(ZORPViewImpl::CURSOR_HAND_OPEN)));
    EXPECT_GE(handler.mouse, 4);  // the display may add an enter event
    EXPECT_TRUE(service.Calls().empty());
}

TEST_F(PreviewTest, ZoomToolClicksAndRectangles) {
    service.SetPage(400, 400, *wxWHITE);
    service.zoom = 4.5;
    Make();
    ZORPCanvas* canvas = view->GetCanvas();
    SendTool(view, ID_TOOL_ZOOM);
    SendMouse(canvas, wxEVT_LEFT_UP, 10, 10);
    ASSERT_TRUE(WaitForCPSICommands(5000));
    // The zoom step is a factor of 1.25, which would give 4.5 * 1.25 = 5.625; the result is held
    // at 5.0, and the cursor then shows that no more is possible.
    EXPECT_NEAR(service.Calls().back().value, 5.0, 1e-9);
    EXPECT_TRUE(view->GetCanvasCursor().IsSameAs(view->GetToolCursor(ZORPViewImpl::CURSOR_ZOOM_DISABLED)));

    // A rectangle from (300, 200) to (100, 50).
    service.zoom = 1.0;
    // Presses a fit button without running its command, so the test can see the rectangle end the
    // fit mode.
    view->GetToolBar()->ToggleTool(ID_TOOL_FIT_WIDTH, true);
    SendMouse(canvas, wxEVT_MOTION, 300, 200, true);
    SendMouse(canvas, wxEVT_MOTION, 100, 50, true);
    EXPECT_TRUE(view->IsZoomRectActive());
    // Dragged up and to the left, yet stored with its top left corner first and a positive size:
    // 300 - 100 by 200 - 50.
    EXPECT_EQ(view->GetZoomRect(), wxRect(100, 50, 200, 150));
    SendMouse(canvas, wxEVT_LEFT_UP, 100, 50);
    ASSERT_TRUE(WaitForCPSICommands(5000));
    // The page's 400 over the rectangle's width of 200. The height would allow 400 / 150 = 2.67,
    // but the smaller factor keeps the whole rectangle in view.
    const double z = 400.0 / 200.0;
    EXPECT_NEAR(service.Calls().back().value, z, 1e-9);
    EXPECT_EQ(service.CountOf("SetZoom"), 2);  // no click zoom after the rectangle
    EXPECT_EQ(view->NotifyGetFitModeRequest(), FIT_NONE);
    int x = 0, y = 0;
    Idle();
    EXPECT_FALSE(TakePendingScrollPosition(&x, &y));  // taken by the preview
    // A rectangle that changes the zoom by 0.01 or less does nothing at all.
    service.zoom = 1.0;
    // Nearly the whole page: 400 / 399 = 1.0025, a change of less than 0.01.
    SendMouse(canvas, wxEVT_MOTION, 0, 0, true);
    SendMouse(canvas, wxEVT_MOTION, 399, 399, true);
    SendMouse(canvas, wxEVT_LEFT_UP, 399, 399);
    EXPECT_EQ(service.CountOf("SetZoom"), 2);
    // A right click zooms out.
    SendMouse(canvas, wxEVT_RIGHT_UP, 5, 5);
    ASSERT_TRUE(WaitForCPSICommands(5000));
    // The step out is the inverse of the step in: 1.0 / 1.25 = 0.8.
    EXPECT_NEAR(service.Calls().back().value, 0.8, 1e-9);
    // With no tool every event only goes to the handler.
    view->UnToggleTools();
    const int before = handler.mouse;
    SendMouse(canvas, wxEVT_LEFT_UP, 5, 5);
    EXPECT_EQ(handler.mouse, before + 1);
    // The first click, the rectangle and the right click; the last release started nothing.
    EXPECT_EQ(service.CountOf("SetZoom"), 3);
}

TEST_F(PreviewTest, FitModesComputeFromTheCanvas) {
    Make();
    ZORPCanvas* canvas = view->GetCanvas();
    const int cw = canvas->GetClientSize().x;
    // Twice as wide as the canvas at zoom 1.0, so fitting the width needs 0.5. It is taken from
    // the real canvas, as its width depends on the display's theme.
    service.SetPage(cw * 2, 100, *wxWHITE);
    SendTool(view, ID_TOOL_FIT_WIDTH);
    ASSERT_TRUE(WaitForCPSICommands(5000));
    EXPECT_NEAR(service.Calls().back().value, 0.5, 1e-9);
    EXPECT_EQ(view->GetFitMode(), FIT_WIDTH);
    EXPECT_TRUE(view->GetToolBar()->GetToolState(ID_TOOL_FIT_WIDTH));
    EXPECT_FALSE(view->GetToolBar()->GetToolState(ID_TOOL_FIT_ACTUAL));
    // The idle poller's resync: the service still at 1.0, the fit at 0.5.
    service.zoom = 1.0;
    // The page is still twice the canvas width at 1.0, so the fit is again 0.5 and a second
    // command goes out.
    view->ResyncZoom();
    ASSERT_TRUE(WaitForCPSICommands(5000));
    EXPECT_EQ(service.CountOf("SetZoom"), 2);
    service.zoom = 0.5;
    // The same page as drawn at 0.5: it fills the width exactly, the fit equals the current zoom
    // and no command is needed.
    service.SetPage(cw, 100, *wxWHITE);
    view->ResyncZoom();  // within 0.01: nothing
    EXPECT_EQ(service.CountOf("SetZoom"), 2);
    // A page without width keeps the zoom.
    service.ClearPage();
    SendTool(view, ID_TOOL_FIT_WINDOW);
    ASSERT_TRUE(WaitForCPSICommands(5000));
    EXPECT_NEAR(service.Calls().back().value, 0.5, 1e-9);
    SendTool(view, ID_TOOL_FIT_ACTUAL);
    ASSERT_TRUE(WaitForCPSICommands(5000));
    EXPECT_NEAR(service.Calls().back().value, 1.0, 1e-9);
}

TEST_F(PreviewTest, CanvasPaintsThePageAndAGreyMargin) {
    // Smaller than the canvas, so there is a margin right of x = 200 and below y = 150 to look at.
    service.SetPage(200, 150, wxColour(0, 0, 255));
    Make();
    wxSizeEvent empty;
    view->GetCanvas()->OnSize(empty);
    // Waits for the middle of the page to turn blue, as painting may lag behind; if it never does,
    // the last capture is judged below.
    wxImage shot = CaptureClientAreaShowing(view->GetCanvas(), wxPoint(100, 75), 0, 0, 255);
    if (!shot.IsOk()) GTEST_SKIP() << "the screen cannot be read back";
    auto at = [&](int x, int y) { return wxColour(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y)); };
    // Neither the page nor the margin: the server shows something else there.
    if (at(100, 75) != wxColour(0, 0, 255) && at(100, 75) != *wxLIGHT_GREY && at(300, 75) != *wxLIGHT_GREY)
        GTEST_SKIP() << "the canvas is not on the screen";
    EXPECT_EQ(at(100, 75), wxColour(0, 0, 255));
    EXPECT_EQ(at(300, 75), *wxLIGHT_GREY);   // right of the page
    EXPECT_EQ(at(100, 250), *wxLIGHT_GREY);  // below it
    EXPECT_GT(handler.paints, 0);
}

TEST_F(PreviewTest, KeysAndCursorGoThroughThePreview) {
    Make();
    wxKeyEvent down(wxEVT_KEY_DOWN);
    view->GetCanvas()->ProcessWindowEvent(down);
    wxKeyEvent ch(wxEVT_CHAR);
    view->GetCanvas()->ProcessWindowEvent(ch);
    EXPECT_EQ(handler.keysDown, 1);
    EXPECT_EQ(handler.chars, 1);
    // The page's editing keys stop at the canvas; the others go on to the
    // frame's menus and accelerators.
    const struct {
        int key, modifiers;
        bool goesOn;
    } keys[] = {{WXK_DELETE, wxMOD_NONE, false}, {WXK_LEFT, wxMOD_NONE, false}, {WXK_RETURN, wxMOD_NONE, false},
                {'F', wxMOD_ALT, true},          {'S', wxMOD_CONTROL, true}, {WXK_F5, wxMOD_NONE, true},
                {'a', wxMOD_NONE, true}};
    // Both the key-down and the character event are tried, since stopping only one would let the
    // key through by the other.
    for (const auto& k : keys) {
        for (wxEventType type : {wxEVT_KEY_DOWN, wxEVT_CHAR}) {
            wxKeyEvent key(type);
            key.m_keyCode = k.key;
            key.m_altDown = (k.modifiers & wxMOD_ALT) != 0;
            key.m_controlDown = (k.modifiers & wxMOD_CONTROL) != 0;
            view->GetCanvas()->ProcessWindowEvent(key);
            // A skipped event is one the canvas passes on; an unskipped one ends there.
            EXPECT_EQ(k.goesOn, key.GetSkipped()) << k.key << " " << k.modifiers;
        }
    }
    wxCursor cross(wxCURSOR_CROSS);
    // The cursor is set on the view but must show on the canvas, the window under the pointer.
    EXPECT_TRUE(view->SetCursor(cross));
    EXPECT_TRUE(view->GetCanvasCursor().IsSameAs(cross));
}

}  // namespace

// The preview's own window, opened from its media menu, shown and measured.
TEST_F(PreviewTest, EveryWindowFitsItsControls) {
    Make();
    // Letter size, so the dialog opens with known values in its boxes.
    service.mediaWidth = 612;
    service.mediaHeight = 792;
    zorptest::TempDir dir;
    const std::vector<zorptest::LayoutRow> rows = {
        {"Custom Media", nullptr, [this] { Menu(4049); }},
    };
    zorptest::CheckLayoutTable(rows, dir.Join("stderr.txt"));
}
