// Proof jobs through a private CUPS scheduler.
#include "ProofFixture.h"

#include "ModalAnswerer.h"
#include "PrintPIP.h"
#include "PrivateCups.h"
#include "ProofPrintState.h"
#include "ZORP_ResourceManagement.h"

#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include <cups/cups.h>

using namespace prooftest;
using zorptest::ModalAnswerer;

namespace {

// Removes a queue from the scheduler, as an administrator would.
bool DeleteQueue(const std::string& queue) {
    // cupsDoRequest frees the request itself, so only the response is left to delete. Success is
    // then read from cupsLastError, where the codes up to IPP_STATUS_OK_CONFLICTING are the
    // successful ones.
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_DELETE_PRINTER);
    const std::string uri = "ipp://localhost/printers/" + queue;
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
    return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
}

// Whether a shown top-level window still says text (the busy window).
bool ShownWindowSays(const wxString& text) {
    // Looks at the window's own label and at static texts that are its direct children; deeper
    // nesting is not searched.
    for (wxWindow* top : wxTopLevelWindows) {
        if (!top->IsShown()) continue;
        if (top->GetLabel().Contains(text)) return true;
        for (wxWindow* child : top->GetChildren())
            if (auto* label = dynamic_cast<wxStaticText*>(child); label && label->GetLabel().Contains(text))
                return true;
    }
    return false;
}

class CupsTest : public ProofFixture {
protected:
    // The base set-up comes first, then the skip when no private scheduler can run. GTEST_SKIP
    // returns at once, so frame stays null and TearDown has to test it.
    void SetUp() override {
        ProofFixture::SetUp();
        if (!cups.SkipReason().empty()) GTEST_SKIP() << cups.SkipReason();
        // Null replaces the fixture's memory spooler, so that jobs really go to the scheduler.
        SetProofSpooler(nullptr);  // CUPS
        frame = new wxFrame(nullptr, wxID_ANY, "t");
        combo = new wxComboBox(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, nullptr,
                               wxCB_READONLY | wxCB_SORT);
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        ProofFixture::TearDown();
    }
    // Resources and prefix live in the shared state, so both are cleared to send the bare job.
    // Returns the job's id, or -1 when it was not printed.
    int PrintJob() {
        ProofPrint().jobResources.clear();
        ProofPrint().jobPrefix.clear();
        return TheResourceManagement().PrintZORPjob("proof", wxString::FromUTF8(job));
    }

    // Members are built in this order and destroyed in reverse, so the isolated home is in place
    // before the scheduler starts and outlives it.
    zorptest::IsolatedHome home;
    zorptest::PrivateCups cups;
    wxFrame* frame = nullptr;
    wxComboBox* combo = nullptr;
};

TEST_F(CupsTest, BothQueuesAreListedWithTheDefaultPreselected) {
    // With no name given the scheduler's default queue, "other", is selected. A given name, as in
    // the second call, takes precedence.
    ThePrintPIP().ListAvailablePrinters(combo, "");
    ASSERT_EQ(2u, combo->GetCount()) << cups.ErrorLog();
    EXPECT_EQ("other", combo->GetStringSelection());
    combo->Clear();
    ThePrintPIP().ListAvailablePrinters(combo, "proof");
    EXPECT_EQ("proof", combo->GetStringSelection());
}

TEST_F(CupsTest, TheSpooledJobIsTheStreamedProof) {
    const int id = PrintJob();
    EXPECT_GT(id, 0);
    std::string spooled;
    ASSERT_TRUE(cups.WaitForSpooled(spooled)) << cups.ErrorLog();
    // The proof is composed a second time for the comparison, so the dates of both texts are
    // masked.
    EXPECT_EQ(MaskDate(StreamOf("unk|" + job + ",1,1")), MaskDate(spooled));
}

// An instance saved with lpoptions is listed as "queue/instance"; a job for
// it goes to the queue, with the instance's options.
TEST_F(CupsTest, AnInstanceOfAQueuePrintsOnTheQueue) {
    const std::string cupsFolder = home.Root().Join("home/.cups");
    zorptest::MakeDirs(cupsFolder);
    // The line defines an instance "draft" of the queue "proof", in the options file of the
    // isolated home.
    zorptest::WriteFile(cupsFolder + "/lpoptions", "Dest proof/draft job-priority=10\n");
    ThePrintPIP().ListAvailablePrinters(combo, "proof/draft");
    // The client library reads the options file of the first home it saw in
    // the process (ctest gives each test a process of its own).
    if (combo->FindString("proof/draft", true) == wxNOT_FOUND)
        GTEST_SKIP() << "the CUPS client keeps the home of an earlier test of this process";
    ASSERT_EQ("proof/draft", combo->GetStringSelection()) << cups.ErrorLog();

    ProofPrint().jobResources.clear();
    ProofPrint().jobPrefix.clear();
    EXPECT_GT(TheResourceManagement().PrintZORPjob("proof/draft", wxString::FromUTF8(job)), 0);
    std::string spooled;
    ASSERT_TRUE(cups.WaitForSpooled(spooled)) << cups.ErrorLog();
    EXPECT_EQ(MaskDate(StreamOf("unk|" + job + ",1,1")), MaskDate(spooled));
}

TEST_F(CupsTest, ARefusedOrRemovedQueueIsToldInWords) {
    // The queue still exists and only refuses jobs, which leads to another message than the
    // removed queue below.
    ASSERT_TRUE(cups.RejectJobs("proof"));
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_EQ(-1, PrintJob());
    EXPECT_EQ("Cannot Start Print Job", ModalAnswerer::Get().Seen().back().title);
    // The scheduler's own words, not a status number.
    const wxString refused = ModalAnswerer::Get().Seen().back().message;
    EXPECT_TRUE(refused.StartsWith("The printer 'proof' did not take the job (")) << refused;
    EXPECT_FALSE(refused.Contains("Error =")) << refused;

    // Listed, then removed before OK.
    ThePrintPIP().ListAvailablePrinters(combo, "proof");
    ASSERT_EQ("proof", combo->GetStringSelection());
    // The queue disappears between listing and printing, so the failure shows up only when the job
    // is started.
    ASSERT_TRUE(DeleteQueue("proof")) << cups.ErrorLog();
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_EQ(-1, PrintJob());
    EXPECT_EQ("Cannot Start Print Job", ModalAnswerer::Get().Seen().back().title);
    EXPECT_EQ("The printer 'proof' does not exist any more: it was removed after the printers were listed.\n"
              "Nothing was printed; open Proof Print again to choose another printer.",
              ModalAnswerer::Get().Seen().back().message);
}

TEST_F(CupsTest, ASchedulerKilledMidJobIsNoSuccess) {
    ModalAnswerer& answers = ModalAnswerer::Get();
    // The missing resource is there for its question: the box opens while the job is being
    // composed, and that gives the test a moment to act in mid-job.
    ProofPrint().jobResources = ProofJobList(wxString::FromUTF8("unk|x,1,1,jdt|" + root.Join("gone.jdt"))).entries;
    // The scheduler dies while the question is open. Answering No lets the job go on without the
    // file, so the rest of the bytes meet a dead connection.
    answers.Expect([this](wxDialog*) {
        cups.Kill();
        return int(wxID_NO);
    });
    answers.Expect(wxID_OK);  // the spooler's error
    // Enough bytes after the kill that the broken connection shows.
    zorptest::WriteFile(job, kJob + std::string(1 << 20, 'x'));
    EXPECT_EQ(-1, TheResourceManagement().PrintZORPjob("proof", wxString::FromUTF8(job)));
    // Both boxes must have come up, the question and the error.
    EXPECT_EQ(0u, answers.Pending());
    std::string spooled;
    EXPECT_FALSE(zorptest::ReadFile(cups.SpooledPath(), spooled));
}

TEST_F(CupsTest, NoSchedulerGivesAnEmptyListAndTheMessage) {
    cups.Kill();
    // Starts as true, so the check below also fails if the callback never runs.
    bool busyShown = true;
    ModalAnswerer::Get().Expect([&](wxDialog*) {
        // Taken while the message box is open, which is the moment when the busy window must
        // already be gone.
        busyShown = ShownWindowSays("Finding Installed Printers");
        return int(wxID_OK);
    });
    ThePrintPIP().ListAvailablePrinters(combo, "");
    EXPECT_EQ(0u, combo->GetCount());
    EXPECT_FALSE(busyShown) << "the busy window is gone before the message";
    EXPECT_EQ("ProofPrint: List Available Printers", ModalAnswerer::Get().Seen().back().title);
    EXPECT_EQ("The print service (CUPS) cannot be reached: nothing answers at " + cups.Address() +
                  ".\nNo printer can be listed; start the print service and open Proof Print "
                  "again.",
              ModalAnswerer::Get().Seen().back().message.ToStdString());

    // A job cannot be opened either: the two boxes, and nothing counts as printed.
    ModalAnswerer::Get().Reset();
    ModalAnswerer::Get().Expect(wxID_OK);
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_EQ(-1, PrintJob());
    // The recorder was reset before this job, so indexes 0 and 1 are its own two boxes and not the
    // one from the listing.
    ASSERT_EQ(2u, ModalAnswerer::Get().Seen().size());
    EXPECT_EQ("File Open Failed", ModalAnswerer::Get().Seen()[0].title);
    EXPECT_EQ("The print service (CUPS) cannot be reached: nothing answers at " + cups.Address() +
                  ".\nNothing was printed on the printer 'proof'.",
              ModalAnswerer::Get().Seen()[0].message.ToStdString());
    EXPECT_EQ("Cannot Open Printer", ModalAnswerer::Get().Seen()[1].message);
}

}  // namespace
