// File > New through the classic wizards in the running main window: the
// chooser (double-clicked on the display), the database-mode wizard, the
// project wizard, and the main window opening the new project.
#include "AppFixture.h"
#include "MenuKeysCheck.h"
#include "PreviewTestUtil.h"
#include "frame/ShellIds.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPProject.h"
#include "ZORPResource.h"
#include "ToolkitMessages.h"

#include <wx/config.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

namespace {

// Dark and white pixels of a capture: a rendered page shows both.
void CountPreviewInk(const wxImage& image, long* dark, long* white) {
    *dark = *white = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            // The sum runs from 0 to 765. Dark means under 50 a channel on average, white over
            // 250: a gray of 251 gives 753 and counts, one of 250 gives 750 and does not. What
            // lies between counts as neither.
            const int sum = image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y);
            if (sum < 150) ++*dark;
            if (sum > 750) ++*white;
        }
}

// Runs File > New against a private copy of the shipped library. A test queues its answers in the
// order the dialogs will appear, sends the menu command, which returns when the dialogs are
// through, then checks the files and the main window. The chooser's answer and the wizard's first
// step work together through wizardShown: it tells the fallback timer that the double click
// arrived.
class ClassicNewJobTest : public AppTest {
protected:
    // The shipped resource library (its start file naming this copy) and the
    // shipped wizard templates in the interpreter root.
    bool StartWithShippedLibrary() {
        // A copy, because the start file is edited and the tests write projects and forms into the
        // library.
        library = files.Join("library");
        CopyTree(ZORP_WIZ_SHIP, library);
        std::string start = zorptest::ReadFile(library + "/qmf/src/zedoda.run");
        // 9 is the length of the marker. The search goes on from the place just replaced, so every
        // marker in the file is filled in.
        for (size_t at = start.find("@LIBRARY@"); at != std::string::npos; at = start.find("@LIBRARY@", at))
            start.replace(at, 9, library);
        zorptest::WriteFile(library + "/qmf/src/zedoda.run", start);
        CopyTree(std::string(ZORP_WIZ_SHIP) + "/../wizlib", root.Path() + "/wizlib");
        // The files and settings are put in place before Start, so the application finds them when
        // it comes up.
        root.SetValue("qmfdir", library + "/qmf");
        root.SetValue("qmfcdir", library + "/res");
        root.SetValue("Wizard.Classic.UseAlways", "True");
        return Start({});
    }
    // Copies files only, so an empty directory is not recreated. The part of each name after the
    // source directory is appended to the target: from "/a/ship", the file "/a/ship/qmf/x" goes to
    // the target plus "/qmf/x". Pass the source without a trailing slash, or the separator is lost
    // from the result.
    static void CopyTree(const std::string& from, const std::string& to) {
        wxArrayString found;
        wxDir::GetAllFiles(wxString(from), &found);
        for (const wxString& file : found) {
            const std::string source = file.utf8_string();
            const std::string target = to + source.substr(from.size());
            zorptest::MakeDirs(target.substr(0, target.rfind('/')));
            zorptest::WriteFile(target, zorptest::ReadFile(source));
        }
    }
    // Only builds the step; the button is looked up when the step runs, in the dialog showing
    // then.
    static zorptest::ModalAnswerer::Step Click(int id) {
        return [id](wxDialog* dialog) { zorptest::ClickButton(dialog, id); };
    }
    // The chooser runs and gets a double click on the item's icon through the
    // display; when the display drops it, the list gets it as the toolkit
    // would pass it on (realClick then false).
    void ExpectChooserDoubleClick(int item) {
        zorptest::ModalAnswerer::Get().ExpectRunning(
            {[this, item](wxDialog* chooser) {
                auto* list = dynamic_cast<wxListCtrl*>(chooser->FindWindow(1001));
                ASSERT_NE(nullptr, list);
                // The items are picked by index: 0 is the blank form, 1 the database mode, 2 the
                // line mode.
                ASSERT_EQ(3, list->GetItemCount());
                wxRect rect;
                ASSERT_TRUE(list->GetItemRect(item, rect, wxLIST_RECT_ICON));
                // Runs while the chooser is still open if no wizard has appeared by then. Once
                // wizardShown is set it returns before touching the list, which belongs to the
                // chooser.
                fallback.Bind(wxEVT_TIMER, [this, list, item](wxTimerEvent&) {
                    if (wizardShown) return;
                    realClick = false;
                    // The event made below carries no position, so the item is selected first. It
                    // goes to the list's child window, not to the list control itself.
                    list->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                    wxMouseEvent twice(wxEVT_LEFT_DCLICK);
                    list->GetChildren().front()->GetEventHandler()->ProcessEvent(twice);
                });
                // Armed before the click is simulated, so a click that gets lost delays the test
                // by 5 seconds instead of leaving the chooser open.
                fallback.StartOnce(5000);
                wxUIActionSimulator sim;
                // The simulator works in screen coordinates, while the item's rectangle is
                // relative to the list. An icon at 10,20 of size 32 by 32 is hit at 26,36 in the
                // list, then converted.
                sim.MouseMove(list->ClientToScreen(rect.GetPosition() + rect.GetSize() / 2));
                // Lets the toolkit handle the pointer's move before the buttons are pressed.
                zorptest::Yield();
                sim.MouseDblClick();
            }},
            90000);
    }
    // The project wizard: names, then on to Finish.
    static void ExpectProjectWizard(const char* folderName, const char* projectName) {
        // The first step only fills in the names and stays on the page. The wizard's Next button
        // keeps the id wxID_FORWARD when it turns into Finish on the last page, so the same click
        // serves for both.
        zorptest::ModalAnswerer::Get().ExpectRunning(
            {[=](wxDialog* wizard) {
                 auto* folder = dynamic_cast<wxTextCtrl*>(wizard->FindWindow(1061));
                 auto* project = dynamic_cast<wxTextCtrl*>(wizard->FindWindow(1062));
                 ASSERT_TRUE(folder && project);
                 folder->SetValue(folderName);
                 project->SetValue(projectName);
             },
             Click(wxID_FORWARD), Click(wxID_FORWARD), Click(wxID_FORWARD), Click(wxID_FORWARD),
             Click(wxID_FORWARD)},
            60000);
    }
    static void Type(wxDialog* dialog, int id, const char* text) {
        auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
        // A failed assertion leaves only this function; the step that called it carries on.
        ASSERT_NE(nullptr, field) << id;
        field->SetValue(text);
    }

    std::string library;
    // Set by the first step of the wizard that follows the chooser; read by the fallback timer and
    // checked at the end.
    bool wizardShown = false;
    // Turned false only when the fallback had to pass the double click on; the test then ends as
    // skipped instead of passed.
    bool realClick = true;
    // A member, because it has to outlive the step that starts it.
    wxTimer fallback;
};

}  // namespace

TEST_F(ClassicNewJobTest, RealDoubleClickMakesADatabaseModeProject) {
    ASSERT_TRUE(StartWithShippedLibrary());
    Frame* frame = app->GetFrame();
    // Simulated clicks land on whatever window is on top at that place of the screen.
    frame->Raise();
    zorptest::ModalAnswerer& answers = zorptest::ModalAnswerer::Get();
    // The chooser: a double click on the database-mode icon.
    ExpectChooserDoubleClick(1);
    // The database-mode wizard: the shipped templates, 5 records generated,
    // master and data named.
    answers.ExpectRunning({[&](wxDialog* dialog) {
                               wizardShown = true;
                               EXPECT_EQ(dialog->GetName(), "WizDialogBox");
                               const std::pair<int, const char*> typed[] = {
                                   {1012, "job.dbm"}, {1011, "job.dbf"}, {1019, "5"}};  // master, data, records
                               for (const auto& field : typed) {
                                   auto* text = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(field.first));
                                   ASSERT_NE(nullptr, text) << field.second;
                                   text->SetValue(field.second);
                               }
                           },
                           Click(wxID_OK)},
                          60000);
    ExpectProjectWizard("Fold", "Proj");
    wxCommandEvent newJob(wxEVT_MENU, ID_NEW);
    frame->ProcessWindowEvent(newJob);
    // The dialogs are closed by now, so a timer still waiting has nothing left to do.
    fallback.Stop();
    EXPECT_TRUE(wizardShown);
    // Nothing pending means that each queued dialog really came up.
    EXPECT_EQ(0u, answers.Pending());
    const std::string folder = library + "/res/Fold/Proj/";
    const std::string qpz = folder + "Proj.qpz";
    ASSERT_TRUE(wxFileExists(qpz));
    ASSERT_TRUE(wxFileExists(folder + "job.dbm"));
    const std::string data = zorptest::ReadFile(folder + "job.dbf");
    // Searching backwards from position 0 can match only at the start, so this checks how the file
    // begins.
    EXPECT_EQ(data.rfind("%!\r\n", 0), 0u) << data;
    EXPECT_NE(data.find("(job.dbm) STARTDBM\r\nFIRST|LAST|CITY|AMOUNT\r\nRec1FIRST"), std::string::npos) << data;
    // The end mark directly after the fifth record shows that the 5 typed in the wizard was also
    // the limit.
    EXPECT_NE(data.find("Rec5FIRST|Rec5LAST|Rec5CITY|351\r\n%%EOF\r\n"), std::string::npos) << data;
    // The main window opened the project; its job runs to five pages.
    ZORPProject* project = ZORPIDE().project;
    ASSERT_NE(nullptr, project);
    EXPECT_EQ(project->GetQPZFilename(), wxString(qpz));
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded() && !IDEApp().IsBusy(); }, 60));
    EXPECT_EQ(frame->GetTitle(), "Tidewake Moro Designer - Folder: Fold / Project: Proj");
    ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer;
    // The page count is waited for as well, since it may still be growing after the job counts as
    // loaded.
    EXPECT_TRUE(IdleUntil([&] { return layer->GetPageCount() == 5; }, 60))
        << layer->GetPageCount() << " " << layer->GetErrorText();
    // Comes last so that every check has run; a failure recorded earlier still fails the test.
    if (!realClick) GTEST_SKIP() << "the display delivered no double click; the rest ran on a passed-on one";
}

TEST_F(ClassicNewJobTest, RealDoubleClickMakesABlankForm) {
    ASSERT_TRUE(root.SetValue("current_view", "3"));  // the source and resource panes, as a user starts
    ASSERT_TRUE(StartWithShippedLibrary());
    Frame* frame = app->GetFrame();
    frame->Raise();
    // Collects the toolkit's messages from before the first dialog until Restore, where each line
    // becomes a failure.
    zorptest::ToolkitMessages messages(files.Join("stderr.txt"));
    zorptest::ModalAnswerer& answers = zorptest::ModalAnswerer::Get();
    ExpectChooserDoubleClick(0);
    // The form wizard: a blank form in CM, named, into the form library.
    answers.ExpectRunning(
        {[&](wxDialog* dialog) {
             wizardShown = true;
             EXPECT_TRUE(dialog->GetTitle().EndsWith(" Form Resource")) << dialog->GetTitle();
         },
         // The units can be chosen once a blank form exists; Create again makes it in them.
         Click(1008),
         [&](wxDialog* dialog) {
             auto* units = dynamic_cast<wxChoice*>(dialog->FindWindow(1042));
             ASSERT_NE(nullptr, units);
             ASSERT_TRUE(units->IsEnabled());
             // Selecting from code sends no choice event, so the new unit takes effect through the
             // second click on Create.
             units->SetStringSelection("CM (centimeter)");
         },
         Click(1008),
         [&](wxDialog* dialog) {
             auto* units = dynamic_cast<wxChoice*>(dialog->FindWindow(1042));
             auto* location = dynamic_cast<wxChoice*>(dialog->FindWindow(1013));
             ASSERT_TRUE(units && location);
             EXPECT_EQ(units->GetStringSelection(), "CM (centimeter)");
             location->SetStringSelection(library + "/formlib/");
             // A string that is not in the list leaves the selection as it was, so this proves
             // that the form library was on offer.
             ASSERT_EQ(location->GetStringSelection(), library + "/formlib/");
             // The wizard is told of the choice by hand, since SetStringSelection sends no event.
             wxCommandEvent chosen(wxEVT_CHOICE, 1013);
             chosen.SetInt(location->GetSelection());
             location->GetEventHandler()->ProcessEvent(chosen);
             Type(dialog, 1012, "myform.frm");
         },
         Click(wxID_OK)},
        60000);
    wxCommandEvent newJob(wxEVT_MENU, ID_NEW);
    frame->ProcessWindowEvent(newJob);
    fallback.Stop();
    EXPECT_TRUE(wizardShown);
    EXPECT_EQ(0u, answers.Pending());
    const std::string form = zorptest::ReadFile(library + "/formlib/myform.frm");
    EXPECT_EQ(form.rfind("%!\r\n%%Title: myform.frm\r\n", 0), 0u) << form;
    EXPECT_NE(form.find("\r\nCM SETUNIT\r\nPORT\r\n\r\n0.51 SETLSP\r\n"), std::string::npos) << form;
    // 2.54 and 15.24 centimeters are 1 and 6 inches: the positions are in the chosen unit too, not
    // just the SETUNIT line.
    EXPECT_NE(form.find("\r\n2.54 15.24 MOVETO\r\n"), std::string::npos) << form;
    EXPECT_FALSE(wxFileExists(root.Path() + "/wizlib/temp/newFormFile.frm"));
    EXPECT_FALSE(wxFileExists(root.Path() + "/wizlib/temp/newFormFile.edt"));
    // The main window opened the form ("frm|" and its path) and previews it.
    EXPECT_TRUE(IdleUntil([&] { return frame->GetTitle().Contains("myform.frm"); }, 60)) << frame->GetTitle();
    wxWindow* preview = frame->GetPreview();
    ASSERT_NE(nullptr, preview);
    wxImage shot;
    long dark = 0, white = 0;
    // The result of the wait is not needed, as the counts are checked below. A capture that gives
    // no picture ends the wait at once, and the ink checks are then left out.
    IdleUntil(
        [&] {
            shot = CaptureClientArea(preview);
            CountPreviewInk(shot, &dark, &white);
            return !shot.IsOk() || (dark > 20 && white > 1000);
        },
        60);
    if (shot.IsOk()) {
        EXPECT_GT(dark, 20);
        EXPECT_GT(white, 1000);
    }
    // The keys reach the main window again, the focus in the form's text
    // (the menus open in a running event loop).
    ExpectFocusInTheEditor(frame, TextWindowOf("myform.frm"));
    {
        // The loop lives only in this block, so it is gone before the messages are read.
        ActiveLoop loop;
        ExpectMenuKeysAnswer(frame);
    }
    for (const std::string& line : messages.Restore()) ADD_FAILURE() << line;
    if (!realClick) GTEST_SKIP() << "the display delivered no double click; the rest ran on a passed-on one";
}

TEST_F(ClassicNewJobTest, RealDoubleClickMakesALineModeProject) {
    ASSERT_TRUE(StartWithShippedLibrary());
    Frame* frame = app->GetFrame();
    frame->Raise();
    zorptest::ModalAnswerer& answers = zorptest::ModalAnswerer::Get();
    ExpectChooserDoubleClick(2);
    // The line-mode wizard: the shipped ticket, sample data of 3 pages.
    answers.ExpectRunning({[&](wxDialog* dialog) {
                               wizardShown = true;
                               auto* ticket = dynamic_cast<wxComboBox*>(dialog->FindWindow(1010));
                               ASSERT_NE(nullptr, ticket);
                               // The wizard proposes the shipped ticket, but the project gets its
                               // own under the name newjob.jdt, checked below.
                               EXPECT_EQ(ticket->GetValue(), "report.jdt");
                           },
                           Click(1007), [](wxDialog* dialog) { Type(dialog, 1037, "3"); }, Click(1007),
                           Click(wxID_OK)},
                          60000);
    ExpectProjectWizard("Lines", "Report");
    wxCommandEvent newJob(wxEVT_MENU, ID_NEW);
    frame->ProcessWindowEvent(newJob);
    fallback.Stop();
    EXPECT_TRUE(wizardShown);
    EXPECT_EQ(0u, answers.Pending());
    const std::string folder = library + "/res/Lines/Report/";
    const std::string qpz = folder + "Report.qpz";
    ASSERT_TRUE(wxFileExists(qpz));
    const std::string ticket = zorptest::ReadFile(folder + "newjob.jdt");
    EXPECT_EQ(ticket.rfind("%!\r\n%%Title: newjob.jdt\r\n", 0), 0u) << ticket;
    const std::string data = zorptest::ReadFile(folder + "newjob.lm");
    // The first page follows the start line directly; later ones are set off by a form feed, so
    // finding page 3 behind one shows that the typed count was used.
    EXPECT_NE(data.find("(newjob.jdt) STARTLM\r\nPage1:Line"), std::string::npos) << data;
    EXPECT_NE(data.find("\fPage3:Line"), std::string::npos) << data;
    ZORPProject* project = ZORPIDE().project;
    ASSERT_NE(nullptr, project);
    EXPECT_EQ(project->GetQPZFilename(), wxString(qpz));
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded() && !IDEApp().IsBusy(); }, 60));
    ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer;
    // The run must give as many pages as the sample data was asked to have.
    EXPECT_TRUE(IdleUntil([&] { return layer->GetPageCount() == 3; }, 60))
        << layer->GetPageCount() << " " << layer->GetErrorText();
    if (!realClick) GTEST_SKIP() << "the display delivered no double click; the rest ran on a passed-on one";
}
