// Proof jobs through a private CUPS scheduler.
#include "ProofFixture.h"

#include "ModalAnswerer.h"
#include "PrintPIP.h"
#include "PrivateCups.h"
#include "ProofPrintState.h"
#include "ZORP_ResourceManagement.h"

#include <wx/combobox.h>
#include <wx/frame.h>

using namespace prooftest;
using zorptest::ModalAnswerer;

namespace {

class CupsTest : public ProofFixture {
protected:
    void SetUp() override {
        ProofFixture::SetUp();
        if (!cups.SkipReason().empty()) GTEST_SKIP() << cups.SkipReason();
        SetProofSpooler(nullptr);  // CUPS
        frame = new wxFrame(nullptr, wxID_ANY, "t");
        combo = new wxComboBox(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, nullptr,
                               wxCB_READONLY | wxCB_SORT);
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        ProofFixture::TearDown();
    }
    int PrintJob() {
        ProofPrint().jobResources.clear();
        ProofPrint().jobPrefix.clear();
        return TheResourceManagement().PrintZORPjob("proof", wxString::FromUTF8(job));
    }

    zorptest::IsolatedHome home;
    zorptest::PrivateCups cups;
    wxFrame* frame = nullptr;
    wxComboBox* combo = nullptr;
};

TEST_F(CupsTest, BothQueuesAreListedWithTheDefaultPreselected) {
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
    EXPECT_EQ(MaskDate(StreamOf("unk|" + job + ",1,1")), MaskDate(spooled));
}

TEST_F(CupsTest, ARefusingQueueGivesTheStartMessage) {
    ASSERT_TRUE(cups.RejectJobs("proof"));
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_EQ(-1, PrintJob());
    EXPECT_EQ("Cannot Start Print Job", ModalAnswerer::Get().Seen().back().title);
}

TEST_F(CupsTest, ASchedulerKilledMidJobIsNoSuccess) {
    ModalAnswerer& answers = ModalAnswerer::Get();
    ProofPrint().jobResources = ProofJobList(wxString::FromUTF8("unk|x,1,1,jdt|" + root.Join("gone.jdt"))).entries;
    answers.Expect([this](wxDialog*) {
        cups.Kill();
        return int(wxID_NO);
    });
    answers.Expect(wxID_OK);  // the spooler's error
    // Enough bytes after the kill that the broken connection shows.
    zorptest::WriteFile(job, kJob + std::string(1 << 20, 'x'));
    EXPECT_EQ(-1, TheResourceManagement().PrintZORPjob("proof", wxString::FromUTF8(job)));
    EXPECT_EQ(0u, answers.Pending());
    std::string spooled;
    EXPECT_FALSE(zorptest::ReadFile(cups.SpooledPath(), spooled));
}

TEST_F(CupsTest, NoSchedulerGivesAnEmptyListAndTheMessage) {
    cups.Kill();
    ModalAnswerer::Get().Expect(wxID_OK);
    ThePrintPIP().ListAvailablePrinters(combo, "");
    EXPECT_EQ(0u, combo->GetCount());
    EXPECT_EQ("ProofPrint: List Available Printers", ModalAnswerer::Get().Seen().back().title);
    EXPECT_TRUE(ModalAnswerer::Get().Seen().back().message.StartsWith("EnumPrinters failed, error code = "));

    // A job cannot be opened either: the two boxes, and nothing counts as printed.
    ModalAnswerer::Get().Reset();
    ModalAnswerer::Get().Expect(wxID_OK);
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_EQ(-1, PrintJob());
    ASSERT_EQ(2u, ModalAnswerer::Get().Seen().size());
    EXPECT_EQ("File Open Failed", ModalAnswerer::Get().Seen()[0].title);
    EXPECT_EQ("Cannot Open Printer", ModalAnswerer::Get().Seen()[1].message);
}

}  // namespace
