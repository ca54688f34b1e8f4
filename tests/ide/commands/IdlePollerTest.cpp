// The main window's idle pass: requests wait while the application is busy
// and each is carried out once.
#include "AppFixture.h"
#include "ModalAnswerer.h"
#include "tools/FormatToolBar.h"

#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/dialog.h>

namespace {

// Runs the frame's idle pass by hand through PollIdleRequests, so each test decides when waiting
// work may be carried out. The tests queue requests on the frame, hold them back with the busy
// flag, a modal dialog or an open that is not yet allowed, then release them and look at the
// pending flags or the loaded job. The activity indicator is driven in the same way, tick by tick.
class IdlePollerTest : public AppTest {
protected:
    // Uses EXPECT because a fatal assertion needs a function returning void; the tests therefore
    // check the returned frame for nullptr themselves.
    Frame* StartFrame() {
        EXPECT_TRUE(Start({}));
        return app->GetFrame();
    }
};

}  // namespace

TEST_F(IdlePollerTest, RequestsWaitWhileBusyThenRunOnce) {
    Frame* frame = StartFrame();
    ASSERT_NE(nullptr, frame);
    IdleRequests& requests = frame->GetIdleRequests();
    // Carries out what the start left waiting, so that the flags checked below come from this
    // test's own requests.
    frame->PollIdleRequests();

    frame->NotifyErrorRecoveryStart();
    frame->SetJobLayerRequest("submitted");
    frame->RequestNotebookRepopulation();
    frame->SetNotebookPageRequest("no such page");
    frame->SetDecompSyncRequest("sync");
    frame->RequestToolbarRefresh();

    IDEApp().SetBusy(true, "test");
    frame->PollIdleRequests();
    // Busy is cleared before the checks, but no pass has run since, so the flags still show what
    // the busy pass left.
    IDEApp().SetBusy(false, "test");
    EXPECT_TRUE(requests.IsPending(IdleRequests::ErrorCheck));
    EXPECT_TRUE(requests.IsPending(IdleRequests::Repopulation));
    EXPECT_TRUE(requests.IsPending(IdleRequests::NotebookPage));
    EXPECT_TRUE(requests.IsToolbarRefreshPending());
    EXPECT_TRUE(frame->IsErrorRecoveryInProgress());

    frame->PollIdleRequests();
    EXPECT_FALSE(requests.IsPending(IdleRequests::ErrorCheck));
    EXPECT_FALSE(frame->IsErrorRecoveryInProgress());  // the error check ran: no error text
    EXPECT_FALSE(requests.IsPending(IdleRequests::Repopulation));
    EXPECT_FALSE(requests.IsPending(IdleRequests::NotebookPage));
    EXPECT_FALSE(requests.IsToolbarRefreshPending());
    // The sync waits for its flag.
    EXPECT_TRUE(requests.IsPending(IdleRequests::DecompSync));
    frame->RaiseDecompSyncFlag();
    frame->PollIdleRequests();
    EXPECT_FALSE(requests.IsPending(IdleRequests::DecompSync));
    EXPECT_FALSE(requests.IsDecompSyncFlagRaised());

    // Once carried out, a request does not come back.
    frame->NotifyErrorRecoveryStart();
    frame->PollIdleRequests();
    // Starting a recovery queues no error check by itself. Had the earlier check come back, this
    // pass would have ended the recovery, as the first one did.
    EXPECT_TRUE(frame->IsErrorRecoveryInProgress());
}

TEST_F(IdlePollerTest, MovingTheWindowAsksForAToolbarRepaint) {
    Frame* frame = StartFrame();
    ASSERT_NE(nullptr, frame);
    frame->PollIdleRequests();
    // Busy keeps the refresh pending, so it can be seen after the pass that notices the move; an
    // idle pass could carry it out at once.
    IDEApp().SetBusy(true, "test");
    frame->PollIdleRequests();
    EXPECT_FALSE(frame->GetIdleRequests().IsToolbarRefreshPending());
    frame->Move(frame->GetPosition() + wxPoint(17, 9));
    frame->PollIdleRequests();
    IDEApp().SetBusy(false, "test");
    EXPECT_TRUE(frame->GetIdleRequests().IsToolbarRefreshPending());
    frame->PollIdleRequests();
    EXPECT_FALSE(frame->GetIdleRequests().IsToolbarRefreshPending());
}

TEST_F(IdlePollerTest, ToolbarRepaintTakesTheSwatchesFirst) {
    Frame* frame = StartFrame();
    ASSERT_NE(nullptr, frame);
    FormatToolBar* bar = frame->GetFormatToolBar();
    ASSERT_TRUE(bar && bar->colorSwatch && bar->gepSwatch && bar->batSwatch);
    // The order matters here, since the vectors are compared element by element: the three
    // swatches, then the lists, leaving out a list the toolbar does not have.
    std::vector<wxWindow*> expected{bar->colorSwatch, bar->gepSwatch, bar->batSwatch};
    for (wxWindow* combo : std::initializer_list<wxWindow*>{bar->fontCombo, bar->sizeCombo, bar->colorCombo,
                                                            bar->batCombo, bar->gepCombo})
        if (combo) expected.push_back(combo);
    EXPECT_EQ(expected, bar->RefreshOrder());
    bar->RepaintControls();
}

TEST_F(IdlePollerTest, PendingOpenIsCarriedOutOnceTheMainLoopRuns) {
    Frame* frame = StartFrame();
    ASSERT_NE(nullptr, frame);
    const std::string job = files.Join("later.zorp");
    zorptest::WriteFile(job, "%!\n(x) SHL\n");
    frame->SetPendingOpenRequest(job);
    // A pass before AllowPendingOpen must keep the path queued, neither opening it nor dropping
    // it.
    frame->PollIdleRequests();
    EXPECT_TRUE(frame->HasPendingOpen());
    EXPECT_FALSE(frame->IsJobLoaded());
    frame->AllowPendingOpen();
    frame->PollIdleRequests();
    EXPECT_FALSE(frame->HasPendingOpen());
    EXPECT_TRUE(frame->IsJobLoaded());
}

// A job handed over while a dialog is up opens once the dialog is closed,
// not under it.
TEST_F(IdlePollerTest, PendingOpenWaitsForAModalDialog) {
    Frame* frame = StartFrame();
    ASSERT_NE(nullptr, frame);
    // Opening is allowed beforehand, so the dialog is the only thing left that can hold the job
    // back.
    frame->AllowPendingOpen();
    const std::string job = files.Join("handed.zorp");
    zorptest::WriteFile(job, "%!\n(x) SHL\n");
    bool pendingUnderTheDialog = false;
    wxDialog dialog(frame, wxID_ANY, "Proof Print");
    zorptest::ModalAnswerer::Get().ExpectRunning({[&](wxDialog* shown) {
        frame->SetPendingOpenRequest(job);
        frame->PollIdleRequests();
        // Sampled while the dialog is still up, because after ShowModal returns the state no
        // longer tells what happened under it.
        pendingUnderTheDialog = frame->HasPendingOpen() && !frame->IsJobLoaded();
        shown->EndModal(wxID_CANCEL);
    }});
    dialog.ShowModal();
    EXPECT_TRUE(pendingUnderTheDialog);
    frame->PollIdleRequests();
    EXPECT_FALSE(frame->HasPendingOpen());
    EXPECT_TRUE(frame->IsJobLoaded());
}

// A view change whose run is over (or never began) ends with a message,
// never with dots growing for minutes; a run under way keeps it going.
TEST_F(IdlePollerTest, ViewChangeIndicatorWithoutARunEndsWithAMessage) {
    Frame* frame = StartFrame();
    ASSERT_NE(nullptr, frame);
    IDEApp().SetBusy(true, "test");
    frame->StartActivityIndicatorImpl("Changing View...", 10);
    // A hundred ticks while busy are well over the 40 that must be enough to end the indicator
    // once busy is cleared.
    for (int tick = 0; tick < 100; ++tick) frame->OnActivityTick();
    EXPECT_TRUE(frame->IsActivityIndicatorRunning());
    IDEApp().SetBusy(false, "test");
    // Stops early when the indicator ends; one still running after 40 ticks fails the next check.
    for (int tick = 0; tick < 40 && frame->IsActivityIndicatorRunning(); ++tick) frame->OnActivityTick();
    EXPECT_FALSE(frame->IsActivityIndicatorRunning());
    // Only leading blanks are stripped, so dots left behind the message would fail the comparison.
    EXPECT_EQ("Changing View... not finished; press F5 to show the page again.",
              frame->GetStatusBar()->GetStatusText(0).Strip(wxString::leading));
    // Other activities keep their dots.
    frame->StartActivityIndicatorImpl("Opening Container...", 10);
    for (int tick = 0; tick < 40; ++tick) frame->OnActivityTick();
    EXPECT_TRUE(frame->IsActivityIndicatorRunning());
    // This indicator did not end by itself, so the test stops it.
    frame->StopActivityIndicatorImpl(" ");
}
