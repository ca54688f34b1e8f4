// The job layer against the scripted stand-in service: opening, the two
// passes, view requests, marks, saving, service call-backs and errors.
#include "EngineFixture.h"
#include "ErrorPanel.h"
#include "JALObservers.h"
#include "ui/ZORPTextCtrl.h"

#include <wx/app.h>
#include <wx/filefn.h>

#include <thread>

namespace {

// Tests below rely on the character offsets in this text: "%!" and "QMF" with their line ends take
// 7 characters, so MOVETO covers 15 up to 21. Changing the first three lines means recomputing the
// expected selections.
const char* kJob = "%!\nQMF\n100 200 MOVETO\n(hello) SHL\nPAGEBRK\n";

}  // namespace

class JobLayer : public EngineTest {
protected:
    // Writes the text as job.ps and opens it with kind "unk". The returned path is the one a later
    // view request must name to mean this same job.
    std::string OpenJob(const std::string& text = kJob) {
        std::string path = Write("job.ps", text);
        layer->JobOpen(window, path, "unk", 1);
        return path;
    }
};

TEST_F(JobLayer, OpenRunsTwoPassesOfTheInstrumentedCopy) {
    std::string form = Write("a.frm", "{ 1 1 MOVETO (f) SHL } FSHOW\n");
    std::string seg = Write("b.seg", "2 2 MOVETO\n");
    // Each back-channel line is a kind and a value. The form is named twice on purpose: it becomes
    // one job resource, yet counts twice among the resources used. The pgx line adds no resource.
    service.backChannel = wxString::FromUTF8("frm " + form + "\nseg " + seg + "\nfrm " + form + "\npgx 612\n");
    service.pageCount = 2;
    // The interpreter is made ready once the text is on show, before the runs.
    layer->JobOpen(window, Write("job.ps", kJob), "unk", 1, [&] { service.calls.push_back("text shown"); });
    std::string inst = root.InstFolder() + "/job.ps";
    EXPECT_EQ((std::vector<std::string>{"text shown", "Reset", "HideGrid", "ShowGridBottomLeft", "RunFile", "RunFile"}),
              service.calls);
    // Both passes run the copy in the instrumented folder, not the file the user opened. The last
    // number is 0 for the first pass and the page to show for the second.
    EXPECT_EQ((std::vector<std::string>{"file " + inst + " 0", "file " + inst + " 1"}), service.runs);
    // The copy carries markers that start with the source file's name, which is how a position in
    // the running job can be led back to the text.
    EXPECT_NE(std::string::npos, zorptest::ReadFile(inst).find("(job.ps:"));
    ASSERT_NE(nullptr, layer->GetCurrentResource());
    EXPECT_EQ(layer->GetCurrentResource(), ZORPIDE().mainResource);
    EXPECT_EQ(layer->GetCurrentResource(), layer->GetLastTarget());
    ASSERT_EQ(2u, layer->GetJobResources().size());
    EXPECT_EQ("a.frm", layer->GetJobResources()[0]->GetName());
    EXPECT_EQ(2, layer->GetPageCount());
    // Two passes ran, but the notebook is filled just once.
    EXPECT_EQ((std::vector<std::string>{"2 clear"}), notebook.populated);
    EXPECT_EQ(layer->GetNotebookObserver(), notebook.observer);
    ASSERT_GE(frame->events.size(), 2u);
    EXPECT_EQ("start Executing 'job.ps'...", frame->events.front());
    EXPECT_EQ("stop Executing 'job.ps'... Done.", frame->events.back());
    // The names of the resources the run used.
    EXPECT_EQ(3u, layer->GetResourcesUsedNow().size());  // a.frm, b.seg, a.frm
}

TEST_F(JobLayer, FormOpenAndEmptyProjectUseDrivers) {
    std::string form = Write("plain.frm", "not a form at all\n");
    layer->JobOpen(window, form, "frm", 0);
    // A form is not run directly: a small driver job is written to the temp folder, and it loads
    // the form by its bare name. The driver is written even though this file's text holds no form.
    std::string driver = zorptest::ReadFile(root.TempFolder() + "/_FCALL.tmp");
    EXPECT_NE(std::string::npos, driver.find("{(plain.frm) RUN} SETFORM\nDOT3 SETUNIT\n")) << driver;
    EXPECT_NE(std::string::npos, driver.find("[(%os%" + root.InstFolder() + "/)(%os%" + root.TempFolder() + "/)"))
        << driver;
    EXPECT_TRUE(ZORPIDE().driverJob);
    // The job keeps the name of the form, although the driver is what runs.
    EXPECT_EQ("plain.frm", ZORPIDE().jobFileName);

    layer->JobOpen(window, "", "sub", 0);
    // An empty path reuses the same driver file, now holding the fixed empty-page text, and leaves
    // the job without a name.
    EXPECT_EQ(ZORPEmptyPageDriver, zorptest::ReadFile(root.TempFolder() + "/_FCALL.tmp"));
    EXPECT_EQ("", ZORPIDE().jobFileName);
    // The driver never becomes a job resource.
    service.backChannel = wxString::FromUTF8("frm " + root.TempFolder() + "/_FCALL.tmp\n");
    layer->CreateJobResources();
    EXPECT_TRUE(layer->GetJobResources().empty());
}

TEST_F(JobLayer, ViewRequestsRunOnlyWhenNeeded) {
    std::string path = OpenJob();
    // Forget the two runs made by opening, so that the checks below count new ones only.
    service.runs.clear();
    // True means the request was accepted, not that something ran.
    EXPECT_TRUE(layer->NotifyViewResourceRequest(path, false));
    EXPECT_TRUE(service.runs.empty());  // unchanged and shown last
    // Unlike a view request, this runs both passes even though nothing has changed.
    layer->Bang();
    EXPECT_EQ(2u, service.runs.size());
    // While the service is busy the request is refused, also through the notebook observer.
    service.busy = true;
    EXPECT_TRUE(notebook.observer->WouldViewResourceRequestBlock());
    EXPECT_FALSE(notebook.observer->NotifyViewResourceRequest(path, true));
    service.busy = false;
    // Re-running while page 3 is shown keeps page 3; with fewer pages the last is shown.
    service.currentPage = 3;
    // The page shown is 3 but the service will now report only 2, so the second pass still asks
    // for 3 and the layer has to fall back afterwards with LastPage and a notice.
    service.pageCount = 2;
    service.runs.clear();
    service.calls.clear();
    layer->Bang();
    ASSERT_EQ(2u, service.runs.size());
    // Comparing the blank together with the digit keeps a page such as 13 from passing as 3.
    EXPECT_EQ(" 3", service.runs[1].substr(service.runs[1].size() - 2));
    EXPECT_EQ("LastPage", service.calls.back());
    EXPECT_NE(wxNOT_FOUND, layer->GetPageNotice().Find("only 2 pages"));
}

// An edit shown while a run is under way is not lost: the page runs again
// once the run has ended; and a run that ended before its start was shown
// leaves no activity indicator running.
TEST_F(JobLayer, ReshowRefusedDuringARunFollowsItsEnd) {
    OpenJob();
    ASSERT_NE(nullptr, service.observer);
    service.runs.clear();
    service.busy = true;
    // The busy service refuses the run, so the request is only remembered as pending.
    layer->ReshowCurrentPage(nullptr);
    EXPECT_TRUE(service.runs.empty());
    EXPECT_TRUE(layer->IsReshowPending());
    // Busy has to be cleared before the idle notice, or the repeated run would be refused again.
    service.busy = false;
    service.observer->NotifyWKIIdle();
    // The repeated run is checked only after wxWidgets' pending events have been handled, so the
    // test empties that queue by hand.
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(2u, service.runs.size());
    EXPECT_FALSE(layer->IsReshowPending());

    frame->events.clear();
    // Both notices arrive before the pass that shows them. If the start were shown last, the
    // indicator would keep running with no later idle to stop it.
    service.observer->NotifyWKIBusy();
    service.observer->NotifyWKIIdle();
    layer->ProcessWKIEvents();
    ASSERT_FALSE(frame->events.empty());
    EXPECT_EQ(frame->events.back(), "stop Changing View... Done.");
    // A run still under way when its start is shown keeps the indicator.
    frame->events.clear();
    service.observer->NotifyWKIBusy();
    layer->ProcessWKIEvents();
    ASSERT_FALSE(frame->events.empty());
    EXPECT_EQ(frame->events.back(), "start Changing View...");
    // Here the stop appears with the idle notice itself, without another ProcessWKIEvents call.
    service.observer->NotifyWKIIdle();
    EXPECT_EQ(frame->events.back(), "stop Changing View... Done.");
}

// A service whose start ends later: the start's result (an error check that
// ends an error recovery and drops a pending check) is handled when the
// service goes idle, once.
TEST_F(JobLayer, StartHandlesItsResultWhenTheServiceGoesIdle) {
    ASSERT_NE(nullptr, service.observer);
    // Recovery and the pending check are set by hand, as if left over from an earlier error, to
    // make the handling of the start's result visible.
    frame->recovery = true;
    frame->jobLayerRequest = "submitted";
    layer->Start();
    EXPECT_EQ(service.calls.back(), "Start");
    // Start has returned but its result is not known yet, so neither value may change before the
    // idle notice.
    EXPECT_TRUE(frame->recovery);
    EXPECT_EQ("submitted", frame->jobLayerRequest);
    service.observer->NotifyWKIBusy();
    service.observer->NotifyWKIIdle();
    EXPECT_FALSE(frame->recovery);
    EXPECT_EQ("", frame->jobLayerRequest);
    // A later idle is a run's own.
    frame->recovery = true;
    service.observer->NotifyWKIBusy();
    service.observer->NotifyWKIIdle();
    // The start's result was used up by the first idle, so this one must leave the recovery alone.
    EXPECT_TRUE(frame->recovery);
}

TEST_F(JobLayer, JumpToPageRunsOnlyForAnotherPage) {
    OpenJob();
    service.runs.clear();
    // Page 1 is already on show after opening, so nothing runs.
    layer->JumpToPage(1);
    EXPECT_TRUE(service.runs.empty());
    layer->JumpToPage(2);
    // The text is unchanged, so a page change takes one run instead of the two passes.
    ASSERT_EQ(1u, service.runs.size());
    EXPECT_EQ(" 2", service.runs[0].substr(service.runs[0].size() - 2));
}

TEST_F(JobLayer, RegistryLookups) {
    std::string form = Write("Form.frm", "{ } FSHOW\n");
    service.backChannel = wxString::FromUTF8("frm " + form + "\n");
    OpenJob();
    // ContainsResource ignores case while GetResourceFromPath does not, so "form.FRM" is contained
    // but cannot be fetched. Both accept a bare name without its folder.
    EXPECT_TRUE(layer->ContainsResource("form.FRM"));
    EXPECT_EQ(nullptr, layer->GetResourceFromPath("form.FRM"));
    EXPECT_NE(nullptr, layer->GetResourceFromPath("Form.frm"));
    // The job itself counts as a text resource next to the form.
    EXPECT_EQ(2u, layer->GetCurrentTextResources().size());
    layer->ClearOldJob(window);
    EXPECT_TRUE(layer->GetCurrentTextResources().empty());
    service.calls.clear();
    layer->SetGridMode(3);
    // With no job open, a grid change must not reach the service.
    EXPECT_TRUE(service.calls.empty());
}

TEST_F(JobLayer, PathsWithBlanksAreJoinedUntilTheyHoldADot) {
    zorptest::MakeDirs(files.Join("my forms"));
    std::string form = Write("my forms/x.frm", "{ } FSHOW\n");
    // The blank in the folder name splits the path into two pieces. The one ending in "my" is not
    // yet a file name, so "forms/x.frm" is joined to it, and the blank between them must come back
    // too.
    service.backChannel = wxString::FromUTF8("frm " + form + "\n");
    OpenJob();
    ASSERT_EQ(1u, layer->GetJobResources().size());
    EXPECT_EQ(wxString::FromUTF8(form), layer->GetJobResources()[0]->GetOriginalPath());
}

TEST_F(JobLayer, RightsizeDropsUnusedResourcesAfterOneQuestion) {
    std::string a = Write("a.frm", "{ } FSHOW\n"), b = Write("b.frm", "{ } FSHOW\n");
    service.backChannel = wxString::FromUTF8("frm " + a + "\nfrm " + b + "\n");
    OpenJob();
    ASSERT_EQ(2u, layer->GetJobResources().size());
    // Both forms get unsaved edits, so dropping them must raise a save question for each.
    for (ZORPResource* r : layer->GetJobResources()) r->SetValue(wxString("{ 1 } FSHOW\n"));
    // With an empty back channel no form is referenced any more, which makes both candidates for
    // removal.
    service.backChannel.clear();
    auto& answers = zorptest::ModalAnswerer::Get();
    answers.Expect(wxID_OK);   // "Resource(s) No Longer Referenced", once
    answers.Expect(wxID_NO);   // save a.frm?
    answers.Expect(wxID_NO);   // save b.frm?
    EXPECT_FALSE(layer->RightsizeJobResources());
    // Answering No gives up the edits but does not keep the resources.
    EXPECT_TRUE(layer->GetJobResources().empty());
    ASSERT_EQ(3u, answers.Seen().size());
    EXPECT_EQ("Resource(s) No Longer Referenced", answers.Seen()[0].title);
    EXPECT_EQ("File Has Changed", answers.Seen()[2].title);
}

TEST_F(JobLayer, MarksOverTwoResources) {
    std::string a = Write("a.frm", "{ } FSHOW\n");
    service.backChannel = wxString::FromUTF8("frm " + a + "\n");
    OpenJob();
    ArrayOfZORPResource resources = layer->GetCurrentTextResources();
    ASSERT_EQ(2u, resources.size());
    // A begin and end pair with no edit between them must leave no mark in any history.
    layer->MarkBeginAllTextResources();
    layer->MarkEndAllTextResources();
    EXPECT_FALSE(layer->AnyTextResourceHasMarks());  // the empty pair left every history

    // MarkBeginAllTextResources is not called again: this notice alone has to prepare the marks
    // that MarkEndAllTextResources completes below.
    layer->NotifyResourceMarkRequired();
    EXPECT_TRUE(layer->IsMarkRequired());
    resources[1]->GetTextCtrl()->SetInsertionPoint(0);
    resources[1]->GetTextCtrl()->WriteText("% edit\n");
    layer->MarkEndAllTextResources();
    // Only the second resource was edited, yet both get marks, so one step spans all text
    // resources.
    EXPECT_TRUE(resources[0]->GetTextCtrl()->HasMarks());
    EXPECT_TRUE(resources[1]->GetTextCtrl()->HasMarks());
    layer->NotifyCycleStart();
    EXPECT_FALSE(layer->IsMarkRequired());
}

TEST_F(JobLayer, HandleDirtyFilesAnswers) {
    OpenJob();
    ZORPResource* job = layer->GetCurrentResource();
    auto& answers = zorptest::ModalAnswerer::Get();
    // The results follow the answers: 2 when nothing is left unsaved, 8 after No and 16 after
    // Cancel.
    EXPECT_EQ(2, layer->HandleDirtyFiles(true));  // nothing modified: no question
    job->SetValue(wxString("%!\nQMF\nPAGEBRK\n"));
    answers.Expect(wxID_CANCEL);
    EXPECT_EQ(16, layer->HandleDirtyFiles(true));
    answers.Expect(wxID_NO);
    EXPECT_EQ(8, layer->HandleDirtyFiles(true));
    // No keeps the edit as unsaved and clears only m_touched. The next call still asks, so the
    // question does not hang on m_touched.
    EXPECT_TRUE(job->m_modified);
    EXPECT_FALSE(job->m_touched);
    answers.Expect(wxID_YES);  // save them?
    answers.Expect(wxID_YES);  // save job.ps?
    EXPECT_EQ(2, layer->HandleDirtyFiles(true));
    EXPECT_FALSE(job->m_modified);
    // The save goes to the file the user opened, not to the instrumented copy.
    EXPECT_EQ("%!\nQMF\nPAGEBRK\n", zorptest::ReadFile(files.Join("job.ps")));
}

TEST_F(JobLayer, ServiceCallBacksFromAnotherThreadWaitForTheIdlePass) {
    OpenJob();
    WKIObserver* observer = service.observer;
    ASSERT_NE(nullptr, observer);
    std::thread worker([&] {
        wxString first = "BeginError: first\nEndError\n", second = "BeginError: second\nEndError\n";
        // Several ticks before one idle pass are merged: three ticks give a single bump.
        for (int i = 0; i < 3; ++i) observer->NotifyWKITick();
        observer->NotifyWKIError(first);
        // The second text replaces the first, so only the latest error is left for the idle pass.
        observer->NotifyWKIError(second);
        observer->NotifyWKIBitmapReady(nullptr);
    });
    // Joining first means everything the worker reported is in place, and nothing is read while it
    // still runs.
    worker.join();
    int bumps = frame->bumps;
    EXPECT_TRUE(layer->GetErrorText().empty());  // nothing until the idle pass
    layer->ProcessWKIEvents();
    EXPECT_EQ(bumps + 1, frame->bumps);
    EXPECT_EQ("BeginError: second\nEndError\n", layer->GetErrorText());
    // The idle pass does not treat the error itself; it only asks the frame for a check.
    EXPECT_EQ("submitted", frame->jobLayerRequest);
    EXPECT_EQ(1, frame->thumbnails);
    // A second pass finds nothing waiting, so the bump is not repeated.
    layer->ProcessWKIEvents();
    EXPECT_EQ(bumps + 1, frame->bumps);
}

TEST_F(JobLayer, UndefinedCommandIsSelectedInTheSource) {
    layer->SetErrorHandler(window);
    std::string form = Write("f.frm", "{ 1 1 MOVETO\n2 2 BADCMD } FSHOW\n");
    service.backChannel = wxString::FromUTF8("frm " + form + "\n");
    OpenJob();
    // The frm line ahead of the error tells which file was being read, so the search for BADCMD
    // takes place in f.frm and not in the job.
    service.errorText = wxString::FromUTF8("frm " + form + "\nBeginError: undefined in /BADCMD\nOperandStack:\n"
                                           "- integer - 2\nEndError\n");
    layer->Bang();
    // The order matters: this pass makes the reported text available as the layer's error text,
    // and the next call examines it.
    layer->ProcessWKIEvents();
    layer->DetectAndHandleWKIErrors();
    EXPECT_TRUE(frame->recovery);
    ErrorPanel* panel = layer->GetErrorPanel();
    EXPECT_EQ("undefined in /BADCMD", panel->GetPSError());
    EXPECT_EQ(wxString::FromUTF8(form), panel->GetLastFileReferenced());
    EXPECT_EQ("f.frm", notebook.selected);
    ZORPResource* f = layer->GetResourceFromPath("f.frm");
    long from = 0, to = 0;
    f->GetTextCtrl()->GetSelection(&from, &to);
    // The first line of f.frm takes 13 characters with its line end and "2 2 " takes 4, so BADCMD
    // covers 17 up to 23. Taking min and max makes the check independent of the order in which the
    // two ends are returned.
    EXPECT_EQ(17, std::min(from, to));
    EXPECT_EQ(23, std::max(from, to));
    // Handling consumes the error text, so the same error is not handled twice, and ends with a
    // Reset of the service.
    EXPECT_TRUE(layer->GetErrorText().empty());
    EXPECT_EQ("Reset", service.calls.back());
}

TEST_F(JobLayer, SourcePositionSelectsTheKeyword) {
    layer->SetErrorHandler(window);
    OpenJob();
    // A ZORP error without a name to search: the marker reached last decides.
    service.sourcePosition = "job.ps:14,19";
    service.errorText = "BeginError: ZORP_bad in\nEndError\n";
    layer->Bang();
    layer->ProcessWKIEvents();
    layer->DetectAndHandleWKIErrors();
    long from = 0, to = 0;
    layer->GetCurrentResource()->GetTextCtrl()->GetSelection(&from, &to);
    EXPECT_EQ(15, std::min(from, to));
    EXPECT_EQ(21, std::max(from, to));
}

TEST_F(JobLayer, EmptyRunsShowAMessagePage) {
    // Parentheses delimit strings in PostScript, so a file name holding them must be escaped
    // before it goes into the message page's code.
    std::string seg = Write("(odd).seg", "% nothing drawn\n");
    OpenJob();
    // The count is set to 0 after opening, so the job itself opens normally and only the checks
    // below see an empty run.
    service.pageCount = 0;
    service.codes.clear();
    layer->DetectAndHandleEmptyPage(wxString::FromUTF8(seg));
    ASSERT_EQ(1u, service.codes.size());
    EXPECT_NE(wxNOT_FOUND, service.codes[0].Find("\\(odd\\).seg"));
    EXPECT_NE(wxNOT_FOUND, service.codes[0].Find("ILAND"));
    // A job of kind unk may have no page.
    service.codes.clear();
    layer->DetectAndHandleEmptyPage(layer->GetCurrentResource()->GetPath());
    EXPECT_TRUE(service.codes.empty());
    layer->DetectAndHandleEmptyPage("");
    ASSERT_EQ(1u, service.codes.size());
    // Without a path there is no file to name, so the fixed blank page is run instead of a
    // message.
    EXPECT_EQ(ZORPBlankPageDriver, service.codes[0]);
}

TEST_F(JobLayer, ObserverIsUnregisteredBeforeItIsDeleted) {
    // The service holds a plain pointer to the observer. It must be withdrawn while the layer is
    // being destroyed, or a later notice would reach a deleted object.
    layer.reset();
    EXPECT_EQ(nullptr, service.observer);
    EXPECT_EQ("UnregisterObserver", service.calls.back());
}
