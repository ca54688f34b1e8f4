// File > Proof Print in the main window: the sample job, opened and run, goes
// to the private scheduler's queue "proof" as the proof Stream writes for the
// same print list.
#include "AppFixture.h"
#include "PrintUtil.h"
#include "PreviewTestUtil.h"
#include "PrivateCups.h"
#include "ProofPrintDialog.h"
#include "ProofSpooler.h"
#include "frame/ShellIds.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPResource.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

#include <cups/cups.h>

namespace {

// Drives the main window through menu events and answers its dialogs from a queue prepared
// beforehand. OpenSample sets up a small library, starts the application with the sample job and
// waits for its pages; ProofPrint then fills in and confirms the print dialog. One test compares
// what the scheduler received with Stream's file for the same list, another covers a scheduler
// that cannot be reached, and the last reads a version from the About box. Answers have to be
// queued before the event that opens their dialog.
class ProofPrintFrameTest : public AppTest {
protected:
    // Opens and runs the sample job; the main window.
    Frame* OpenSample() {
        const std::string lib = files.Join("lib");
        zorptest::MakeDirs(lib + "/src");
        zorptest::WriteFile(lib + "/src/zedoda.run", "(%os%" + lib + "/qmf.eeh) run\n");
        zorptest::WriteFile(lib + "/qmf.eeh", "EEH\n");
        // Set before Start, so the value is already there when the application comes up.
        EXPECT_TRUE(root.SetValue("qmfdir", lib));
        const std::string job = CopySampleJob();
        // Callers have to check for null, since a failed start gives no window.
        if (!Start({job})) return nullptr;
        Frame* frame = app->GetFrame();
        frame->AllowPendingOpen();
        // Being loaded is not enough: printing needs pages, so the wait also asks for a page count
        // above zero.
        EXPECT_TRUE(IdleUntil([&] { return frame->IsJobLoaded() && ZORPIDE().jobLayer->GetPageCount() > 0; }, 90));
        return frame;
    }
    // File > Proof Print, answered by choosing the queue and All Pages.
    void ProofPrint(Frame* frame, const wxString& queue, bool expectNoPrinter = false) {
        // The lambda copies its captures, so it does not depend on this call's arguments when the
        // dialog runs it.
        zorptest::ModalAnswerer::Get().Expect([=](wxDialog* d) -> int {
            auto* dialog = dynamic_cast<ProofPrintDialog*>(d);
            EXPECT_NE(nullptr, dialog);
            // A gtest ASSERT cannot be used in a function that returns a value, so a wrong dialog
            // is reported above and cancelled here.
            if (!dialog) return wxID_CANCEL;
            auto* printers = wxDynamicCast(dialog->FindWindow(ProofPrintDialog::ID_PRINTERS), wxComboBox);
            if (!queue.empty()) {
                EXPECT_TRUE(printers->SetStringSelection(queue));
            }
            auto* all = wxDynamicCast(dialog->FindWindow(ProofPrintDialog::ID_ALL_PAGES), wxCheckBox);
            all->SetValue(true);
            // SetValue changes the box without sending an event, so the click is sent by hand for
            // the dialog's handler to see.
            wxCommandEvent tick(wxEVT_CHECKBOX, ProofPrintDialog::ID_ALL_PAGES);
            tick.SetEventObject(all);
            all->GetEventHandler()->ProcessEvent(tick);
            // Queued just before OnOK, which shows the message box from within this answer.
            if (expectNoPrinter) zorptest::ModalAnswerer::Get().Expect(wxID_OK);
            wxCommandEvent ok(wxEVT_BUTTON, ProofPrintDialog::ID_OK);
            dialog->OnOK(ok);
            // A return code of zero means OnOK has not ended the dialog; Cancel then closes it, so
            // the test does not hang.
            return dialog->GetReturnCode() ? dialog->GetReturnCode() : int(wxID_CANCEL);
        });
        wxCommandEvent print(wxEVT_MENU, ID_PRINT);
        frame->ProcessWindowEvent(print);
        // An answer left over means that an expected dialog never appeared.
        EXPECT_EQ(0u, zorptest::ModalAnswerer::Get().Pending());
    }
};

}  // namespace

TEST_F(ProofPrintFrameTest, TheSampleJobReachesTheQueueAsStreamWritesIt) {
    zorptest::PrivateCups cups;
    // Machines where the private scheduler cannot run skip the test instead of failing it.
    if (!cups.SkipReason().empty()) GTEST_SKIP() << cups.SkipReason();
    ActiveLoop loop;
    Frame* frame = OpenSample();
    ASSERT_NE(nullptr, frame);
    ASSERT_NE(nullptr, ZORPIDE().printUtil);
    ProofPrint(frame, "proof");
    std::string spooled;
    ASSERT_TRUE(cups.WaitForSpooled(spooled)) << cups.ErrorLog();

    ZORPResource* main = ZORPIDE().mainResource;
    ASSERT_NE(nullptr, main);
    // Read after printing, so that Stream gets the very list the dialog's job was made from.
    const wxString list = main->GetLastPrintList();
    EXPECT_TRUE(list.StartsWith("unk|")) << list;
    const std::string streamed = files.Join("streamed.ps");
    ZORPIDE().printUtil->Stream(list, "", wxString::FromUTF8(streamed), "");
    const std::string expected = zorptest::ReadFile(streamed);
    // These three checks keep the comparison below from passing on two outputs that both lack the
    // library file, the form or the segment.
    EXPECT_NE(std::string::npos, expected.find("\nEEH\n"));
    EXPECT_NE(std::string::npos, expected.find("(sample.frm)"));
    EXPECT_NE(std::string::npos, expected.find("(badge.seg) SCALL"));
    // The two outputs are made at different moments, so the date block is cut from each. Only the
    // first block goes; if SETPARAMS does not follow it, everything from the block to the end is
    // erased.
    auto masked = [](std::string text) {
        const size_t at = text.find("\n[ /DefinedDate [");
        if (at != std::string::npos) text.erase(at, text.find("SETPARAMS\n", at) - at);
        return text;
    };
    EXPECT_EQ(masked(expected), masked(spooled));
}

TEST_F(ProofPrintFrameTest, WithoutAQueueOKAsksForAPrinter) {
    SetProofSpooler(nullptr);
    // A scheduler address where none listens: no queue to list.
    zorptest::EnvOverride server("CUPS_SERVER", "127.0.0.1:9");
    // Set through the library as well as the environment, so a server name CUPS already holds does
    // not win.
    cupsSetServer("127.0.0.1:9");
    ActiveLoop loop;
    Frame* frame = OpenSample();
    ASSERT_NE(nullptr, frame);
    // Queued ahead of ProofPrint's own answers because this message comes before the print dialog;
    // the request to select a printer comes last.
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);  // the listing's message
    ProofPrint(frame, "", true);
    const auto& seen = zorptest::ModalAnswerer::Get().Seen();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ("Please either select a printer or press Cancel.", seen.back().message);
    // Null returns CUPS to its default server for the tests that follow.
    cupsSetServer(nullptr);
}

TEST_F(ProofPrintFrameTest, AboutShowsTheComponentsVersion) {
    ASSERT_TRUE(Start({}));
    wxString shown;
    zorptest::ModalAnswerer::Get().Expect([&](wxDialog* dialog) {
        bool next = false;
        for (wxWindow* child : dialog->GetChildren()) {
            auto* text = dynamic_cast<wxStaticText*>(child);
            if (!text) continue;
            if (next) {
                shown = text->GetLabel();
                break;
            }
            // Remembers whether this label was the caption, so the next static text is taken as
            // the value. Children of other kinds in between are passed over without clearing the
            // flag.
            next = text->GetLabel() == "PrintUtility:";
        }
        return int(wxID_OK);
    });
    wxCommandEvent about(wxEVT_MENU, ID_HELP_ABOUT);
    app->GetFrame()->ProcessWindowEvent(about);
    EXPECT_EQ(PrintUtilVersion, shown);
    // Pins the number itself, so a version change has to be made here too.
    EXPECT_EQ("7.0.1", PrintUtilVersion);
}
