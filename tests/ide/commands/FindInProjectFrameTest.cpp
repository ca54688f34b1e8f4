// Find in project through the main window: the command leaves a request, the
// idle pass searches, a double-click on a result selects the match.
#include "AppFixture.h"
#include "find/FindInFilesDialog.h"
#include "find/FindInFilesView.h"
#include "views/OutputView.h"
#include "frame/ShellIds.h"
#include "ZORPResource.h"
#include "ui/ZORPTextCtrl.h"

#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/laywin.h>

namespace {

class FindInProjectFrameTest : public AppTest {
protected:
    Frame* OpenJob(const std::string& text) {
        EXPECT_TRUE(Start({}));
        Frame* frame = app->GetFrame();
        const std::string job = files.Join("find.zorp");
        zorptest::WriteFile(job, text);
        frame->OpenJob(job, "unk");
        EXPECT_TRUE(frame->IsJobLoaded());
        return frame;
    }
    // Answers the dialog with the text typed and the button pressed.
    void Answer(const wxString& typed, int button) {
        zorptest::ModalAnswerer::Get().Expect([typed, button](wxDialog* d) {
            for (wxWindow* child : d->GetChildren())
                if (auto* combo = dynamic_cast<wxComboBox*>(child)) combo->SetValue(typed);
            wxCommandEvent click(wxEVT_BUTTON, button);
            d->ProcessWindowEvent(click);
            return 0;
        });
    }
    void Command(Frame* frame, int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    }
    void DoubleClickLine(FindInFilesView* view, long line) {
        view->SetInsertionPoint(view->XYToPosition(2, line));
        wxMouseEvent click(wxEVT_LEFT_DCLICK);
        click.SetEventObject(view);
        view->ProcessWindowEvent(click);
    }
};

}  // namespace

TEST_F(FindInProjectFrameTest, CommandSearchesOnTheIdlePassAndDoubleClickSelectsTheMatch) {
    Frame* frame = OpenJob("%!\nPOINT SETUNIT\n10 10 MOVETO (x) SHL\n(y) SHL\n");
    ZORPResource* job = ZORPIDE().mainResource;
    ASSERT_TRUE(job && job->GetTextCtrl());
    ZORPTextCtrl* text = job->GetTextCtrl();
    auto* view = new FindInFilesView(frame, wxID_ANY);
    frame->SetFindInFilesView(view);

    Answer("shl", FindInFilesDialog::ID_FIND);
    Command(frame, ID_FIND_IN_FILES);
    EXPECT_EQ(0u, zorptest::ModalAnswerer::Get().Pending());
    EXPECT_EQ("Find In Project", zorptest::ModalAnswerer::Get().Seen().at(0).title);
    EXPECT_EQ("00shl|", app->GetConfig()->Read("fifhistory", ""));
    ASSERT_TRUE(frame->GetIdleRequests().IsFindPending());
    EXPECT_EQ(0x83, frame->GetViewBits() & 0x83);

    // The search runs even while the application is busy.
    IDEApp().SetBusy(true, "test");
    frame->PollIdleRequests();
    IDEApp().SetBusy(false, "test");
    EXPECT_FALSE(frame->GetIdleRequests().IsFindPending());
    ASSERT_EQ(2u, view->GetLocators().size());
    EXPECT_EQ("  " + job->GetName() + "(3): 10 10 MOVETO (x) SHL", view->GetLineText(1));
    EXPECT_EQ("  " + job->GetName() + "(4): (y) SHL", view->GetLineText(2));

    const long line4 = text->XYToPosition(0, 3);
    DoubleClickLine(view, 2);
    long from = -1, to = -1;
    text->GetSelection(&from, &to);
    EXPECT_EQ(line4 + 4, std::min(from, to));
    EXPECT_EQ(line4 + 7, std::max(from, to));

    // The header and the summary line open nothing.
    text->SetSelection(0, 0);
    DoubleClickLine(view, 0);
    DoubleClickLine(view, 3);
    text->GetSelection(&from, &to);
    EXPECT_EQ(from, to);

    // A second pass finds no request left.
    view->Clear();
    frame->PollIdleRequests();
    EXPECT_TRUE(view->IsEmpty());
}

// The result view comes with the output view's pages, which the pane makes
// when first shown: a search asked for before still lands in it.
TEST_F(FindInProjectFrameTest, RequestBeforeTheOutputPaneShowsFillsItsOwnView) {
    ASSERT_TRUE(root.SetValue("current_view", "3"));
    Frame* frame = OpenJob("%!\n(x) SHL\n(y) SHL\n");
    ASSERT_FALSE(frame->GetPane(ID_PANE_OUTPUT)->IsShown());
    frame->GetIdleRequests().RequestFind("SHL", false, true);
    frame->PollIdleRequests();
    EXPECT_FALSE(frame->GetIdleRequests().IsFindPending());
    FindInFilesView* view = frame->GetFindInFilesView();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(view->GetParent(), static_cast<wxWindow*>(frame->GetOutputView()));
    EXPECT_EQ(2u, view->GetLocators().size());
    EXPECT_EQ(0, frame->GetOutputView()->GetSelection());  // the results page first
}

TEST_F(FindInProjectFrameTest, CancelOrAnEmptyTextLeavesNoRequest) {
    Frame* frame = OpenJob("%!\n(x) SHL\n");
    app->GetConfig()->Write("fifhistory", "11old|");
    Answer("shl", FindInFilesDialog::ID_CANCEL);
    Command(frame, ID_FIND_IN_FILES);
    EXPECT_FALSE(frame->GetIdleRequests().IsFindPending());
    EXPECT_EQ("11old|", app->GetConfig()->Read("fifhistory", ""));
    Answer("", FindInFilesDialog::ID_FIND);
    Command(frame, ID_FIND_IN_FILES);
    EXPECT_FALSE(frame->GetIdleRequests().IsFindPending());
}

TEST_F(FindInProjectFrameTest, WithoutAResultViewTheRequestWaitsHarmlessly) {
    Frame* frame = OpenJob("%!\n(x) SHL\n");
    frame->SetFindInFilesView(nullptr);
    frame->GetIdleRequests().RequestFind("SHL", false, true);
    frame->PollIdleRequests();
    EXPECT_TRUE(frame->GetIdleRequests().IsFindPending());
    // A malformed or unknown locator selects nothing and does not crash.
    frame->NotifyFindInFileLookup("garbage");
    frame->NotifyFindInFileLookup("missing.seg|1|2");
}
