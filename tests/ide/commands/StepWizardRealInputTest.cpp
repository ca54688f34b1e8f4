// File > New through the step-by-step wizard in the running main window,
// driven by clicks and keys through the display: the form chain with a No to
// replacing a file, Back to another library and Next again (every answer
// kept), and a Cancel half-way that writes nothing.
#include "AppFixture.h"
#include "PreviewTestUtil.h"
#include "frame/ShellIds.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/wizard.h>

#include <chrono>
#include <thread>

using Step = zorptest::ModalAnswerer::Step;

namespace {

// Drives the File > New wizard with simulated mouse and keyboard input. A test lays out two
// libraries on disk, queues a list of Step closures and then sends the menu event; the steps run
// one after another against the open wizard, so all answers must be queued before that event. The
// step builders wait for the effect of their input and fall back to toolkit calls when none
// arrives. That fallback clears the shared realInput flag, which turns a passing test into a
// skipped one at its end.
class StepWizardRealInputTest : public AppTest {
protected:
    // Two form libraries: "formlib" (preselected, holding a form of the name
    // the user types) and "extra".
    bool StartWithTwoLibraries() {
        library = files.Join("library");
        for (const char* folder : {"/qmf/src", "/qmf/encoding", "/formlib", "/extra", "/res/global"})
            zorptest::MakeDirs(library + folder);
        // "extra" comes before "formlib" in this path, yet the first test expects "formlib" to be
        // the preselected destination.
        zorptest::WriteFile(library + "/qmf/src/zedoda.run",
                            "%!\n[ (%os%" + library + "/extra/) (%os%" + library + "/formlib/) ] SETFPATH\n[\n  (%os%" +
                                library + "/res/$$FOLDER./$$PROJECT./)\n  (%os%" + library + "/res/$$FOLDER./)\n  (%os%" +
                                library + "/res/global/)\n] SETPPATH\n");
        const std::string ship = ZORP_SAMPLES_DIR "/../../wizard/ship/qmf";
        // A failed copy returns false, which stops the calling test at its ASSERT_TRUE before the
        // application is started.
        if (!wxCopyFile(ship + "/encoding/fontlist", library + "/qmf/encoding/fontlist") ||
            !wxCopyFile(ship + "/src/qmf.gep", library + "/qmf/src/qmf.gep"))
            return false;
        root.SetValue("qmfdir", library + "/qmf");
        root.SetValue("qmfcdir", library + "/res");
        return Start({});
    }

    // Events until the condition holds, at most the time given.
    static bool PumpUntil(const std::function<bool()>& done, int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        // The condition is tested before the clock, so one that already holds succeeds at once,
        // and one that comes true during the last sleep still counts.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            zorptest::Yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // A click through the display on one of the wizard's buttons, then events
    // until the page changes or a message box was answered. When the display
    // delivers nothing the button is pressed as the toolkit would pass it on,
    // and the test ends as skipped.
    Step RealButton(int id) {
        // The id is captured by value because the step runs long after RealButton has returned. A
        // failed ASSERT inside leaves this step only.
        return [this, id](wxDialog* dialog) {
            auto* wizard = static_cast<wxWizard*>(dialog);
            wxWindow* button = wizard->FindWindow(id);
            ASSERT_NE(nullptr, button) << id;
            wxWizardPage* before = wizard->GetCurrentPage();
            // The page and the number of boxes seen are noted before the click. After a No to
            // overwriting, the page stays the same and the box count alone shows that the click
            // took effect.
            const size_t boxes = zorptest::ModalAnswerer::Get().Seen().size();
            bool reached = false;
            const auto down = [&reached](wxMouseEvent& event) {
                reached = true;
                // Without Skip the press would end here and the button itself would never react to
                // it.
                event.Skip();
            };
            button->Bind(wxEVT_LEFT_DOWN, down);
            wxUIActionSimulator sim;
            // The middle of the button in screen coordinates: at (100, 200) with a size of 80 by
            // 30 the pointer goes to (140, 215).
            sim.MouseMove(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
            zorptest::Yield();
            sim.MouseClick();
            const auto moved = [&] {
                // IsModal covers Finish and a confirmed Cancel, which close the wizard without
                // showing another page.
                return !wizard->IsModal() || wizard->GetCurrentPage() != before ||
                       zorptest::ModalAnswerer::Get().Seen().size() != boxes;
            };
            PumpUntil([&] { return reached || moved(); }, 3000);
            // Unbind finds a functor by its address, so it needs the same named object that was
            // bound. It must happen before the step returns, because the handler refers to the
            // local flag.
            button->Unbind(wxEVT_LEFT_DOWN, down);
            // Both signs must be missing before the button is pressed again; a second press after
            // a real one would advance two pages.
            if (!reached && !moved()) {
                realInput = false;
                zorptest::ClickButton(wizard, id);
            }
            // The press arrives before the release that triggers the button, so the page change
            // needs a wait of its own. A timeout is not reported here; a later OnPage check shows
            // it.
            PumpUntil(moved, 3000);
        };
    }
    // The name typed through the display into the current page's field.
    Step RealType(int id, const wxString& text) {
        return [this, id, text](wxDialog* dialog) {
            auto* entry = dynamic_cast<wxTextCtrl*>(static_cast<wxWizard*>(dialog)->GetCurrentPage()->FindWindow(id));
            ASSERT_NE(nullptr, entry) << id;
            entry->SetFocus();
            // Selecting the old text makes the typed name replace it instead of adding to it.
            entry->SelectAll();
            zorptest::Yield();
            wxUIActionSimulator sim;
            sim.Text(text.utf8_str());
            // Keys arrive one at a time, so the whole value is awaited. If only some came,
            // SetValue replaces the partial text.
            if (!PumpUntil([&] { return entry->GetValue() == text; }, 3000)) {
                realInput = false;
                entry->SetValue(text);
            }
        };
    }
    static Step OnPage(const char* what, int controlId) {
        return [what, controlId](wxDialog* dialog) {
            // The search covers the current page's children only, so a control on another page
            // gives null. EXPECT lets the remaining steps run on after a failure.
            EXPECT_NE(nullptr, static_cast<wxWizard*>(dialog)->GetCurrentPage()->FindWindow(controlId))
                << "not on " << what;
        };
    }

    std::string library;
    bool realInput = true;
};

// These must match the ids of the wizard's controls, or the lookups return null and the steps
// fail.
constexpr int kRealDestinationChoiceId = 1063;
constexpr int kRealFormNameEntryId = 1055;
constexpr int kRealUnitsChoiceId = 1042;

}  // namespace

TEST_F(StepWizardRealInputTest, RealFormNoToReplacingThenAnotherLibraryKeepsEveryAnswer) {
    ActiveLoop loop;
    ASSERT_TRUE(StartWithTwoLibraries());
    const std::string kept = "%!\r\n% the user's own form\r\n";
    // Written before the wizard opens, so that the name typed later collides with an existing
    // file.
    zorptest::WriteFile(library + "/formlib/myform.frm", kept);
    Frame* frame = app->GetFrame();
    frame->Raise();
    std::vector<Step> steps = {
        RealButton(wxID_FORWARD),  // start page
        RealButton(wxID_FORWARD),  // a form resource
        RealButton(wxID_FORWARD),  // no project
        OnPage("the destination page", kRealDestinationChoiceId),
        [this](wxDialog* dialog) {
            auto* choice = dynamic_cast<wxChoice*>(dialog->FindWindow(kRealDestinationChoiceId));
            ASSERT_NE(nullptr, choice);
            EXPECT_EQ(choice->GetStringSelection(), wxString(library + "/formlib/"));
        },
        RealButton(wxID_FORWARD),
        [](wxDialog* dialog) {
            // Units as a user picks them, to see them kept over Back and Next.
            auto* units = dynamic_cast<wxChoice*>(dialog->FindWindow(kRealUnitsChoiceId));
            ASSERT_NE(nullptr, units);
            units->SetStringSelection("INCH (inch)");
            // SetStringSelection sends no event, so the choice event is built by hand for the page
            // to notice the new value.
            wxCommandEvent event(wxEVT_CHOICE, kRealUnitsChoiceId);
            event.SetEventObject(units);
            event.SetInt(units->GetSelection());
            event.SetString(units->GetStringSelection());
            units->ProcessWindowEvent(event);
        },
        RealButton(wxID_FORWARD),  // units
        RealButton(wxID_FORWARD),  // orientation
        RealButton(wxID_FORWARD),  // font
        OnPage("the name page", kRealFormNameEntryId),
        RealType(kRealFormNameEntryId, "myform.frm"),
        RealButton(wxID_FORWARD),  // "Overwrite Existing Form file?": No

        OnPage("the name page after No", kRealFormNameEntryId),
        RealButton(wxID_BACKWARD),
        RealButton(wxID_BACKWARD),
        RealButton(wxID_BACKWARD),
        RealButton(wxID_BACKWARD),
        OnPage("the destination page after Back", kRealDestinationChoiceId),
        [this](wxDialog* dialog) {
            // Four Backs lead here from the name page: font, orientation, units, destination.
            auto* choice = dynamic_cast<wxChoice*>(dialog->FindWindow(kRealDestinationChoiceId));
            ASSERT_NE(nullptr, choice);
            ASSERT_TRUE(choice->SetStringSelection(library + "/extra/"));
            wxCommandEvent event(wxEVT_CHOICE, kRealDestinationChoiceId);
            event.SetEventObject(choice);
            event.SetInt(choice->GetSelection());
            event.SetString(choice->GetStringSelection());
            choice->ProcessWindowEvent(event);
        },
        RealButton(wxID_FORWARD),
        [](wxDialog* dialog) {
            auto* units = dynamic_cast<wxChoice*>(dialog->FindWindow(kRealUnitsChoiceId));
            ASSERT_NE(nullptr, units);
            EXPECT_EQ(units->GetStringSelection(), "INCH (inch)");
        },
        RealButton(wxID_FORWARD),
        RealButton(wxID_FORWARD),
        RealButton(wxID_FORWARD),
        [](wxDialog* dialog) {
            auto* entry = dynamic_cast<wxTextCtrl*>(static_cast<wxWizard*>(dialog)->GetCurrentPage()->FindWindow(kRealFormNameEntryId));
            ASSERT_NE(nullptr, entry);
            EXPECT_EQ(entry->GetValue(), "myform.frm");
        },
        RealButton(wxID_FORWARD),  // nothing of that name in "extra"
        [this](wxDialog* dialog) {
            // The summary names the library the form goes to.
            wxWindow* page = static_cast<wxWizard*>(dialog)->GetCurrentPage();
            wxTextCtrl* summary = nullptr;
            // Looks at direct children and keeps the last text control found.
            for (wxWindow* child : page->GetChildren())
                if (auto* text = dynamic_cast<wxTextCtrl*>(child)) summary = text;
            ASSERT_NE(nullptr, summary);
            EXPECT_TRUE(summary->GetValue().Contains("DESTINATION:\n     " + library + "/extra/\n"))
                << summary->GetValue();
        },
        RealButton(wxID_FORWARD),  // Finish
    };
    zorptest::ModalAnswerer& answers = zorptest::ModalAnswerer::Get();
    answers.ExpectRunning(std::move(steps), 60000);
    // One box is expected. The second pass with the same name must raise none, as "extra" holds no
    // such file.
    answers.Expect([](wxDialog* box) {
        EXPECT_EQ(box->GetTitle(), "File Name Already Exists");
        return int(wxID_NO);
    });
    wxCommandEvent event(wxEVT_MENU, ID_NEW);
    frame->ProcessWindowEvent(event);

    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_EQ(zorptest::ReadFile(library + "/formlib/myform.frm"), kept);
    const std::string form = zorptest::ReadFile(library + "/extra/myform.frm");
    // The line ends on both sides make this match a whole line of the form.
    EXPECT_NE(form.find("\r\nINCH SETUNIT\r\n"), std::string::npos) << form;
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded() && !IDEApp().IsBusy(); }, 60));
    EXPECT_TRUE(frame->GetTitle().Contains("myform.frm")) << frame->GetTitle();
    // Comes last so that the checks above still run; a failed one keeps the test failed despite
    // the skip.
    if (!realInput) GTEST_SKIP() << "the display delivered no click or key; the rest ran on passed-on ones";
}

TEST_F(StepWizardRealInputTest, RealCancelHalfWayWritesNothing) {
    ActiveLoop loop;
    ASSERT_TRUE(StartWithTwoLibraries());
    Frame* frame = app->GetFrame();
    frame->Raise();
    // Seven Nexts pass the start, resource, project, destination, units, orientation and font
    // pages to reach the name page.
    std::vector<Step> steps = {
        RealButton(wxID_FORWARD), RealButton(wxID_FORWARD), RealButton(wxID_FORWARD), RealButton(wxID_FORWARD),
        RealButton(wxID_FORWARD), RealButton(wxID_FORWARD), RealButton(wxID_FORWARD),
        OnPage("the name page", kRealFormNameEntryId),
        RealType(kRealFormNameEntryId, "halfway.frm"),
        RealButton(wxID_CANCEL),
    };
    zorptest::ModalAnswerer& answers = zorptest::ModalAnswerer::Get();
    answers.ExpectRunning(std::move(steps), 60000);
    // Yes confirms the cancel, so the wizard closes with the name typed but Finish never pressed.
    answers.Expect([](wxDialog* box) {
        EXPECT_EQ(box->GetTitle(), "Cancel Wizard");
        return int(wxID_YES);
    });
    wxCommandEvent event(wxEVT_MENU, ID_NEW);
    frame->ProcessWindowEvent(event);

    EXPECT_EQ(answers.Pending(), 0u);
    for (const char* folder : {"/formlib", "/extra"}) {
        // GetAllFiles appends to the array and descends into subfolders, so each library gets a
        // fresh one.
        wxArrayString written;
        wxDir::GetAllFiles(library + folder, &written);
        EXPECT_TRUE(written.empty()) << folder << ": " << wxJoin(written, ' ');
    }
    wxArrayString scratch;
    // A scratch folder that was never created counts as empty.
    if (wxDirExists(root.Path() + "/wizlib/temp")) wxDir::GetAllFiles(root.Path() + "/wizlib/temp", &scratch);
    EXPECT_TRUE(scratch.empty()) << wxJoin(scratch, ' ');
    EXPECT_FALSE(frame->GetTitle().Contains("halfway")) << frame->GetTitle();
    if (!realInput) GTEST_SKIP() << "the display delivered no click or key; the rest ran on passed-on ones";
}
