// The proof print dialog, answered in place by the test: page ranges, the
// resource list, the printer choice and missing resources.
#include "ProofFixture.h"

#include "ModalAnswerer.h"
#include "ProofPrintDialog.h"
#include "ProofPrintState.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>

#include <functional>

using namespace prooftest;
using zorptest::ModalAnswerer;

namespace {

class DialogTest : public ProofFixture {
protected:
    // Shows the dialog for the list; fill() sets it up, then OK is pressed.
    void PrintWith(const std::string& list, const std::function<void(ProofPrintDialog*)>& fill) {
        ModalAnswerer::Get().Expect([fill](wxDialog* d) -> int {
            auto* dialog = dynamic_cast<ProofPrintDialog*>(d);
            EXPECT_NE(nullptr, dialog);
            if (!dialog) return wxID_CANCEL;
            fill(dialog);
            wxCommandEvent ok(wxEVT_BUTTON, ProofPrintDialog::ID_OK);
            dialog->OnOK(ok);
            return dialog->GetReturnCode() ? dialog->GetReturnCode() : int(wxID_CANCEL);
        });
        printer->Print(wxString::FromUTF8(list));
        EXPECT_EQ(0u, ModalAnswerer::Get().Pending());
    }
    static void Click(ProofPrintDialog* dialog, int id, bool value = true) {
        auto* box = wxDynamicCast(dialog->FindWindow(id), wxCheckBox);
        ASSERT_NE(nullptr, box);
        box->SetValue(value);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetEventObject(box);
        event.SetInt(value);
        box->GetEventHandler()->ProcessEvent(event);
    }
    static void Type(ProofPrintDialog* dialog, int id, const char* text) {
        auto* field = wxDynamicCast(dialog->FindWindow(id), wxTextCtrl);
        ASSERT_NE(nullptr, field);
        field->ChangeValue(text);
    }
    std::string Main() const { return job + ",3,12"; }
    // The text right before the job's own text in the last spooled job.
    std::string PrefixOfJob(size_t index) const {
        const std::string& data = spooler->jobs.at(index).data;
        const size_t rsave = data.find("\nRSAVE\n"), body = data.find("\n" + kJob);
        if (rsave == std::string::npos || body == std::string::npos) return "<no job>";
        return data.substr(rsave + 7, body - rsave - 7);
    }
};

TEST_F(DialogTest, PageRangesReachOnlyTheMainJob) {
    const std::string image = root.Join("i.tif");
    zorptest::WriteFile(image, "II*");
    struct Case {
        const char* from;
        const char* to;
        int box;
        std::string prefix;
    } cases[] = {
        {"9", "4", ProofPrintDialog::ID_SELECTED_PAGES, "[/PageRange 2] SETPARAMS\n4 9 PAGERANGE\n"},
        {"0", "99", ProofPrintDialog::ID_SELECTED_PAGES, "[/PageRange 2] SETPARAMS\n1 12 PAGERANGE\n"},
        {"x", "", ProofPrintDialog::ID_SELECTED_PAGES, "[/PageRange 2] SETPARAMS\n1 1 PAGERANGE\n"},
        {"", "", ProofPrintDialog::ID_CURRENT_PAGE, "[/PageRange 2] SETPARAMS\n3 3 PAGERANGE\n"},
        {"", "", ProofPrintDialog::ID_ALL_PAGES, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        spooler->jobs.clear();
        PrintWith("unk|" + Main() + ",img|" + image, [&](ProofPrintDialog* d) {
            Click(d, c.box);
            Type(d, ProofPrintDialog::ID_FROM, c.from);
            Type(d, ProofPrintDialog::ID_TO, c.to);
            wxDynamicCast(d->FindWindow(ProofPrintDialog::ID_RESOURCES), wxListBox)->SetSelection(0);
        });
        ASSERT_EQ(2u, spooler->jobs.size());
        EXPECT_EQ(c.prefix, PrefixOfJob(0));
        EXPECT_EQ(std::string::npos, spooler->jobs[1].data.find("PAGERANGE"));
        EXPECT_NE(std::string::npos, spooler->jobs[1].data.find("RUNTIF"));
    }
}

TEST_F(DialogTest, NoRangeTickedPrintsOnlyTheChosenResourcesAndDefinitionsAreNotListed) {
    const std::string seg = root.Join("s.seg");
    zorptest::WriteFile(seg, "SEG\n");
    PrintWith("unk|" + Main() + ",jdt|" + jdt + ",def:seg|" + seg, [&](ProofPrintDialog* d) {
        auto* list = wxDynamicCast(d->FindWindow(ProofPrintDialog::ID_RESOURCES), wxListBox);
        ASSERT_EQ(1u, list->GetCount());
        EXPECT_EQ(wxString::FromUTF8(jdt), list->GetString(0));
        EXPECT_EQ("Resources List", list->GetName());
        Click(d, ProofPrintDialog::ID_CURRENT_PAGE, false);
        list->SetSelection(0);
    });
    ASSERT_EQ(1u, spooler->jobs.size());
    EXPECT_NE(std::string::npos, spooler->jobs[0].data.find("(resource listing)"));
    EXPECT_NE(std::string::npos, spooler->jobs[0].data.find("(s.seg) MAKEVMFILE"));
    EXPECT_EQ(2u, ProofPrint().jobResources.size());
    EXPECT_EQ("a.jdt", spooler->jobs[0].title);
}

TEST_F(DialogTest, AnEmptyListAsksForAPrinterAndTheLastChoiceIsPreselected) {
    spooler->queues.clear();
    ModalAnswerer& answers = ModalAnswerer::Get();
    answers.Expect([](wxDialog* d) {
        auto* dialog = dynamic_cast<ProofPrintDialog*>(d);
        wxCommandEvent ok(wxEVT_BUTTON, ProofPrintDialog::ID_OK);
        ModalAnswerer::Get().Expect(wxID_OK);
        dialog->OnOK(ok);
        EXPECT_EQ("Please either select a printer or press Cancel.", ModalAnswerer::Get().Seen().back().message);
        EXPECT_EQ("Moro Designer Printing Information", ModalAnswerer::Get().Seen().back().title);
        return int(wxID_CANCEL);
    });
    printer->Print(wxString::FromUTF8("unk|" + Main()));
    EXPECT_TRUE(spooler->jobs.empty());

    spooler->queues = {{"other", false, true}, {"proof", true, true}, {"text-only", false, false}};
    PrintWith("unk|" + Main(), [](ProofPrintDialog* d) {
        auto* printers = wxDynamicCast(d->FindWindow(ProofPrintDialog::ID_PRINTERS), wxComboBox);
        EXPECT_EQ(2u, printers->GetCount());  // the queue without raw jobs is left out
        EXPECT_EQ("proof", printers->GetStringSelection());  // the default
        printers->SetStringSelection("other");
    });
    PrintWith("unk|" + Main(), [](ProofPrintDialog* d) {
        auto* printers = wxDynamicCast(d->FindWindow(ProofPrintDialog::ID_PRINTERS), wxComboBox);
        EXPECT_EQ("other", printers->GetStringSelection());
    });
    ASSERT_EQ(2u, spooler->jobs.size());
    EXPECT_EQ("other", spooler->jobs[1].queue);
}

TEST_F(DialogTest, FiveHundredQueuesAreListedOnceEach) {
    spooler->queues.clear();
    for (int i = 0; i < 500; ++i) spooler->queues.push_back({wxString::Format("q%03d", 499 - i), i == 250, true});
    spooler->queues.push_back({"q000", false, true});  // the same name twice
    PrintWith("unk|" + Main(), [](ProofPrintDialog* d) {
        auto* printers = wxDynamicCast(d->FindWindow(ProofPrintDialog::ID_PRINTERS), wxComboBox);
        EXPECT_EQ(500u, printers->GetCount());
        EXPECT_EQ("q000", printers->GetString(0));
        EXPECT_EQ("q249", printers->GetStringSelection());
    });
    ASSERT_EQ(1u, spooler->jobs.size());
    EXPECT_EQ("q249", spooler->jobs[0].queue);
}

TEST_F(DialogTest, AMissingResourceYesCancelsNoSkips) {
    const std::string gone = root.Join("gone.jdt");
    ModalAnswerer& answers = ModalAnswerer::Get();
    PrintWith("unk|" + Main() + ",def:jdt|" + gone, [&](ProofPrintDialog*) { answers.Expect(wxID_YES); });
    ASSERT_EQ(1u, spooler->jobs.size());
    EXPECT_TRUE(spooler->jobs[0].cancelled);
    EXPECT_EQ(gone + " not found. Do you want to abort ?", answers.Seen().back().message.ToStdString());

    PrintWith("unk|" + Main() + ",def:jdt|" + gone, [&](ProofPrintDialog*) { answers.Expect(wxID_NO); });
    ASSERT_EQ(2u, spooler->jobs.size());
    EXPECT_TRUE(spooler->jobs[1].finished);
    EXPECT_NE(std::string::npos, spooler->jobs[1].data.find("\n" + kJob));
}

TEST_F(DialogTest, ControlsSitWhereTheUserExpectsThem) {
    ProofPrintDialog dialog(nullptr, nullptr, nullptr, "", "", wxString::FromUTF8("unk|" + Main()));
    EXPECT_EQ(wxString::FromUTF8("Proof Print of  " + job), dialog.GetTitle());
    EXPECT_EQ(wxSize(520, 530), dialog.GetClientSize());
    EXPECT_EQ(wxPoint(90, 20), dialog.FindWindow(ProofPrintDialog::ID_PRINTERS)->GetPosition());
    EXPECT_EQ(wxPoint(90, 297), dialog.FindWindow(ProofPrintDialog::ID_RESOURCES)->GetPosition());
    auto* current = wxDynamicCast(dialog.FindWindow(ProofPrintDialog::ID_CURRENT_PAGE), wxCheckBox);
    EXPECT_TRUE(current->GetValue());
    auto* to = wxDynamicCast(dialog.FindWindow(ProofPrintDialog::ID_TO), wxTextCtrl);
    EXPECT_EQ("12", to->GetValue());
    EXPECT_FALSE(to->IsEnabled());
    const wxRect cancel = dialog.FindWindow(ProofPrintDialog::ID_CANCEL)->GetRect();
    const wxRect help = dialog.FindWindow(ProofPrintDialog::ID_HELP)->GetRect();
    const wxRect ok = dialog.FindWindow(ProofPrintDialog::ID_OK)->GetRect();
    EXPECT_EQ(520 - 22, cancel.GetRight() + 1);
    EXPECT_EQ(530 - 10, cancel.GetBottom() + 1);
    EXPECT_EQ(cancel.GetLeft() - 10, help.GetRight() + 1);
    EXPECT_EQ(help.GetLeft() - 10, ok.GetRight() + 1);
    EXPECT_EQ(cancel.width, ok.width);
    // "From:" sits 10 left of its field.
    EXPECT_EQ(150 - 10, dialog.FindWindow(ProofPrintDialog::ID_RANGE_LABEL)->GetRect().GetRight() + 1);
}

TEST_F(DialogTest, FiltersAndTheFontEntry) {
    PrintWith("fnt|" + font + ",1,1", [](ProofPrintDialog* d) {
        Click(d, ProofPrintDialog::ID_NO_IMG);
        Click(d, ProofPrintDialog::ID_ALL_PAGES);
    });
    EXPECT_TRUE(ProofPrint().dontSendImg);
    ASSERT_EQ(1u, ProofPrint().jobResources.size());
    EXPECT_EQ(wxString::FromUTF8("fnt|" + font), ProofPrint().jobResources[0]);
    ASSERT_EQ(1u, spooler->jobs.size());
    EXPECT_NE(std::string::npos, spooler->jobs[0].data.find("SHOWFONT"));
    // Stream leaves both filters off for the next dialog.
    StreamOf("unk|" + job + ",1,1");
    EXPECT_FALSE(ProofPrint().dontSendImg);
}

}  // namespace
