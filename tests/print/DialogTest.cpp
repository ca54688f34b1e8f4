// The proof print dialog, answered in place by the test: page ranges, the
// resource list, the printer choice and missing resources.
#include "ProofFixture.h"

#include "EscapeKey.h"
#include "LayoutTable.h"
#include "ModalAnswerer.h"
#include "ProofPrintDialog.h"
#include "ProofPrintState.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/uiaction.h>

#include <chrono>
#include <functional>
#include <thread>

using namespace prooftest;
using zorptest::ModalAnswerer;

namespace {

// Events handled until the condition holds (real input takes its time).
bool WaitFor(const std::function<bool()>& done, int seconds) {
    // A steady clock is not moved by changes of the system time. The condition is polled about
    // every 5 ms, and false is returned once the time is up; callers may ignore that and check the
    // condition themselves.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        wxTheApp->ProcessPendingEvents();
        zorptest::Yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class DialogTest : public ProofFixture {
protected:
    // Shows the dialog for the list; fill() sets it up, then OK is pressed.
    void PrintWith(const std::string& list, const std::function<void(ProofPrintDialog*)>& fill) {
        // The callback runs inside Print, while the dialog is up. It calls OnOK directly, and the
        // printing happens in there, so fill must also queue answers for any box that OK will
        // raise.
        ModalAnswerer::Get().Expect([fill](wxDialog* d) -> int {
            auto* dialog = dynamic_cast<ProofPrintDialog*>(d);
            EXPECT_NE(nullptr, dialog);
            if (!dialog) return wxID_CANCEL;
            fill(dialog);
            wxCommandEvent ok(wxEVT_BUTTON, ProofPrintDialog::ID_OK);
            dialog->OnOK(ok);
            // A return code of 0 means that OK did not close the dialog. Cancel is returned in
            // that case, so that the dialog still ends.
            return dialog->GetReturnCode() ? dialog->GetReturnCode() : int(wxID_CANCEL);
        });
        printer->Print(wxString::FromUTF8(list));
        EXPECT_EQ(0u, ModalAnswerer::Get().Pending());
    }
    static void Click(ProofPrintDialog* dialog, int id, bool value = true) {
        auto* box = wxDynamicCast(dialog->FindWindow(id), wxCheckBox);
        ASSERT_NE(nullptr, box);
        // SetValue changes the box without sending an event, so the event is built by hand to let
        // the dialog react as it does to a click.
        box->SetValue(value);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetEventObject(box);
        event.SetInt(value);
        box->GetEventHandler()->ProcessEvent(event);
    }
    static void Type(ProofPrintDialog* dialog, int id, const char* text) {
        auto* field = wxDynamicCast(dialog->FindWindow(id), wxTextCtrl);
        ASSERT_NE(nullptr, field);
        // ChangeValue sends no text event; the dialog sees the new text when it reads the field.
        field->ChangeValue(text);
    }
    // Page 3 is the current one, of 12 in all.
    std::string Main() const { return job + ",3,12"; }
    // The text right before the job's own text in the last spooled job.
    std::string PrefixOfJob(size_t index) const {
        const std::string& data = spooler->jobs.at(index).data;
        const size_t rsave = data.find("\nRSAVE\n"), body = data.find("\n" + kJob);
        if (rsave == std::string::npos || body == std::string::npos) return "<no job>";
        // "\nRSAVE\n" is 7 characters long. With nothing between it and the newline before the job
        // text the result is empty, which is what a proof of all pages gives.
        return data.substr(rsave + 7, body - rsave - 7);
    }
};

TEST_F(DialogTest, PageRangesReachOnlyTheMainJob) {
    const std::string image = root.Join("i.tif");
    zorptest::WriteFile(image, "II*");
    // Each row holds the two typed texts, the box to tick and the expected prefix. From 9 to 4 is
    // put in order as 4 9, and 0 to 99 is limited to 1 12. A text that is no number and an empty
    // field both count as 1. The current page comes from Main() as 3 3, and all pages need no
    // range.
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
        // Emptied for each case, so that index 0 is the main job and index 1 the image proof.
        spooler->jobs.clear();
        PrintWith("unk|" + Main() + ",img|" + image, [&](ProofPrintDialog* d) {
            Click(d, c.box);
            Type(d, ProofPrintDialog::ID_FROM, c.from);
            Type(d, ProofPrintDialog::ID_TO, c.to);
            // Choosing the image adds the second job, which shows that the range does not carry
            // over to resource proofs.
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
        // The current page is ticked when the dialog opens, so it has to be unticked to leave no
        // range at all.
        Click(d, ProofPrintDialog::ID_CURRENT_PAGE, false);
        list->SetSelection(0);
    });
    ASSERT_EQ(1u, spooler->jobs.size());
    EXPECT_NE(std::string::npos, spooler->jobs[0].data.find("(resource listing)"));
    // The segment is missing from the list box but is still sent as a definition with the proof.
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
        // This answer is queued from inside the answer to the dialog, because the box opens within
        // OnOK while the dialog is still up.
        ModalAnswerer::Get().Expect(wxID_OK);
        dialog->OnOK(ok);
        EXPECT_EQ("Please either select a printer or press Cancel.", ModalAnswerer::Get().Seen().back().message);
        EXPECT_EQ("Moro Designer Printing Information", ModalAnswerer::Get().Seen().back().title);
        // With no queue there is nothing to select, so the dialog can only be cancelled, and
        // nothing is printed.
        return int(wxID_CANCEL);
    });
    printer->Print(wxString::FromUTF8("unk|" + Main()));
    EXPECT_TRUE(spooler->jobs.empty());

    // The two flags of a queue tell whether it is the default and whether it takes raw jobs.
    spooler->queues = {{"other", false, true}, {"proof", true, true}, {"text-only", false, false}};
    PrintWith("unk|" + Main(), [](ProofPrintDialog* d) {
        auto* printers = wxDynamicCast(d->FindWindow(ProofPrintDialog::ID_PRINTERS), wxComboBox);
        EXPECT_EQ(2u, printers->GetCount());  // the queue without raw jobs is left out
        EXPECT_EQ("proof", printers->GetStringSelection());  // the default
        // This choice is kept beyond the dialog: the next one starts with "other", although
        // "proof" is still the default.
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
    // The names run downwards from q499 to q000, so a sorted list has to reverse them. The default
    // is set at i = 250, which is 499 - 250 = q249.
    for (int i = 0; i < 500; ++i) spooler->queues.push_back({wxString::Format("q%03d", 499 - i), i == 250, true});
    spooler->queues.push_back({"q000", false, true});  // the same name twice
    PrintWith("unk|" + Main(), [](ProofPrintDialog* d) {
        auto* printers = wxDynamicCast(d->FindWindow(ProofPrintDialog::ID_PRINTERS), wxComboBox);
        // 501 queues were given, and the second "q000" must not appear.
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
    // Queued from fill, after the dialog's own answer has been taken, for the question that comes
    // up once OK starts the job.
    PrintWith("unk|" + Main() + ",def:jdt|" + gone, [&](ProofPrintDialog*) { answers.Expect(wxID_YES); });
    ASSERT_EQ(1u, spooler->jobs.size());
    EXPECT_TRUE(spooler->jobs[0].cancelled);
    EXPECT_EQ(gone + " not found. Do you want to abort ?", answers.Seen().back().message.ToStdString());

    PrintWith("unk|" + Main() + ",def:jdt|" + gone, [&](ProofPrintDialog*) { answers.Expect(wxID_NO); });
    // The cancelled job stays in the spooler's list, so the second run is found at index 1.
    ASSERT_EQ(2u, spooler->jobs.size());
    EXPECT_TRUE(spooler->jobs[1].finished);
    EXPECT_NE(std::string::npos, spooler->jobs[1].data.find("\n" + kJob));
}

TEST_F(DialogTest, EveryControlIsLaidOutVisible) {
    // A short job, and a long Japanese-named one with many resources.
    const std::string longName = root.Join("\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88" + std::string(60, 'n') + ".zrp");
    std::string many;
    for (int i = 0; i < 30; ++i) many += ",jdt|" + root.Join("resource-" + std::to_string(i) + ".jdt");
    // Each row holds a function that builds a new dialog. The functions capture by reference, so
    // the rows must be used while these locals exist.
    const std::vector<zorptest::LayoutRow> rows = {
        {"short job", [&] { return new ProofPrintDialog(nullptr, nullptr, nullptr, "", "", wxString::FromUTF8("unk|" + Main())); }},
        {"long job", [&] {
             return new ProofPrintDialog(nullptr, nullptr, nullptr, "", "",
                                         wxString::FromUTF8("unk|" + longName + ",1,250" + many));
         }},
    };
    zorptest::CheckLayoutTable(rows, root.Join("stderr.txt"));

    ProofPrintDialog dialog(nullptr, nullptr, nullptr, "", "", wxString::FromUTF8("unk|" + Main()));
    EXPECT_EQ(wxString::FromUTF8("Proof Print of  " + job), dialog.GetTitle());
    auto* current = wxDynamicCast(dialog.FindWindow(ProofPrintDialog::ID_CURRENT_PAGE), wxCheckBox);
    EXPECT_TRUE(current->GetValue());
    auto* to = wxDynamicCast(dialog.FindWindow(ProofPrintDialog::ID_TO), wxTextCtrl);
    EXPECT_EQ("12", to->GetValue());
    // The last page is filled in from the list, but the field stays disabled as long as the
    // current page is the one ticked.
    EXPECT_FALSE(to->IsEnabled());
    // The printer's combo box is one line high, above the filters.
    const wxRect printers = dialog.FindWindow(ProofPrintDialog::ID_PRINTERS)->GetRect();
    EXPECT_LT(printers.height, 60);
    EXPECT_LE(printers.GetBottom(), dialog.FindWindow(ProofPrintDialog::ID_NO_MIS)->GetRect().y);
    // OK, Help, Cancel at the bottom right, one width, in that order.
    const wxRect cancel = dialog.FindWindow(ProofPrintDialog::ID_CANCEL)->GetRect();
    const wxRect help = dialog.FindWindow(ProofPrintDialog::ID_HELP)->GetRect();
    const wxRect ok = dialog.FindWindow(ProofPrintDialog::ID_OK)->GetRect();
    // GetRight is the last pixel inside the button, so 1 is added to reach the edge. A Help button
    // from 100 to 179 ends at 180, and Cancel must then start at 190.
    EXPECT_EQ(cancel.GetLeft() - 10, help.GetRight() + 1);
    EXPECT_EQ(help.GetLeft() - 10, ok.GetRight() + 1);
    EXPECT_EQ(cancel.width, ok.width);
    EXPECT_EQ(cancel.y, ok.y);
    EXPECT_GT(cancel.x, dialog.GetClientSize().x / 2);
    EXPECT_GE(dialog.GetClientSize().x, 520);
    // Escape presses Cancel (an id of its own), Enter OK.
    EXPECT_TRUE(zorptest::EscapeClicks(dialog, ProofPrintDialog::ID_CANCEL));
    EXPECT_EQ(dialog.FindWindow(ProofPrintDialog::ID_OK), dialog.GetDefaultItem());
}

// Real clicks through the X server: the page range is reachable, and each
// resource clicked is chosen (a plain click toggles its row).
TEST_F(DialogTest, RealClicksReachThePageRange) {
    const std::string other = root.Join("b.jdt");
    zorptest::WriteFile(other, "B\n");
    // Allocated with new and shown without a modal loop: the test handles the events itself, and
    // Destroy at each exit deletes the window.
    auto* dialog = new ProofPrintDialog(nullptr, nullptr, nullptr, "", "",
                                        wxString::FromUTF8("unk|" + Main() + ",jdt|" + jdt + ",jdt|" + other));
    dialog->Show();
    dialog->Raise();
    zorptest::Yield();
    wxUIActionSimulator sim;
    // Moves the real pointer to the control and clicks there. Events are handled in between, so
    // that the window has seen the move before the button goes down.
    auto click = [&](int id) {
        const wxRect r = dialog->FindWindow(id)->GetScreenRect();
        // Near the left edge: a check box's box, a field's text.
        const wxPoint at(r.x + std::min(10, r.width / 2), r.y + r.height / 2);
        sim.MouseMove(at);
        zorptest::Yield();
        sim.MouseClick();
        // A move to the same place sends the click on its way at once.
        sim.MouseMove(at);
        zorptest::Yield();
    };
    auto* selected = wxDynamicCast(dialog->FindWindow(ProofPrintDialog::ID_SELECTED_PAGES), wxCheckBox);
    auto* from = wxDynamicCast(dialog->FindWindow(ProofPrintDialog::ID_FROM), wxTextCtrl);
    click(ProofPrintDialog::ID_SELECTED_PAGES);
    WaitFor([&] { return selected->GetValue(); }, 5);
    // The first click also tells whether the display passes on input at all. If the box did not
    // change, the test is skipped, as the later clicks would say nothing.
    if (!selected->GetValue()) {
        dialog->Destroy();
        GTEST_SKIP() << "the display delivered no click";
    }
    // Ticking the selected pages unticks the current page and opens the two number fields.
    EXPECT_FALSE(wxDynamicCast(dialog->FindWindow(ProofPrintDialog::ID_CURRENT_PAGE), wxCheckBox)->GetValue());
    EXPECT_TRUE(from->IsEnabled());
    // A point of each row of the resource list.
    auto* list = wxDynamicCast(dialog->FindWindow(ProofPrintDialog::ID_RESOURCES), wxListBox);
    ASSERT_EQ(2u, list->GetCount());
    // Goes down the list pixel by pixel until HitTest reports the row, then clicks 3 pixels below
    // its first point to stay off the border. If row 1 starts at y = 20, the click lands at 23.
    // HitTest takes client coordinates, the simulator screen ones.
    auto clickRow = [&](int row) {
        for (int y = 0; y < list->GetClientSize().y; ++y) {
            const wxPoint at(20, y);
            if (list->HitTest(at) != row) continue;
            const wxPoint screen = list->ClientToScreen(wxPoint(at.x, y + 3));
            sim.MouseMove(screen);
            zorptest::Yield();
            sim.MouseClick();
            sim.MouseMove(screen);
            zorptest::Yield();
            return;
        }
        ADD_FAILURE() << "no point of row " << row;
    };
    clickRow(0);
    WaitFor([&] { return list->IsSelected(0); }, 5);
    clickRow(1);
    WaitFor([&] { return list->IsSelected(1); }, 5);
    // The click on row 1 must leave row 0 selected.
    EXPECT_TRUE(list->IsSelected(0));
    EXPECT_TRUE(list->IsSelected(1));
    // A second click on the same row takes it out again and leaves the other alone. The third
    // click restores it, so that both resources get printed below.
    clickRow(0);
    WaitFor([&] { return !list->IsSelected(0); }, 5);
    EXPECT_FALSE(list->IsSelected(0));
    EXPECT_TRUE(list->IsSelected(1));
    clickRow(0);
    WaitFor([&] { return list->IsSelected(0); }, 5);
    // Keys need the window manager's focus, which the test display lacks:
    // the numbers are put in, the OK button clicked.
    from->ChangeValue("5");
    wxDynamicCast(dialog->FindWindow(ProofPrintDialog::ID_TO), wxTextCtrl)->ChangeValue("7");
    click(ProofPrintDialog::ID_OK);
    // Three jobs are due: the main job with its range, then one proof for each chosen resource in
    // list order.
    WaitFor([&] { return spooler->jobs.size() == 3; }, 5);
    ASSERT_EQ(3u, spooler->jobs.size());
    EXPECT_EQ("[/PageRange 2] SETPARAMS\n5 7 PAGERANGE\n", PrefixOfJob(0));
    EXPECT_NE(std::string::npos, spooler->jobs[1].data.find("\nJDT\n"));
    EXPECT_NE(std::string::npos, spooler->jobs[2].data.find("\nB\n"));
    dialog->Destroy();
}

TEST_F(DialogTest, AQueueRemovedAfterTheListIsNamed) {
    PrintWith("unk|" + Main(), [this](ProofPrintDialog* d) {
        auto* printers = wxDynamicCast(d->FindWindow(ProofPrintDialog::ID_PRINTERS), wxComboBox);
        EXPECT_EQ("proof", printers->GetStringSelection());
        // Takes the last queue away after the dialog has filled its list and before OK is pressed,
        // so the chosen name no longer exists when the job starts.
        spooler->queues.pop_back();
        ModalAnswerer::Get().Expect(wxID_OK);
    });
    EXPECT_TRUE(spooler->jobs.empty());
    EXPECT_EQ("Cannot Start Print Job", ModalAnswerer::Get().Seen().back().title);
    EXPECT_TRUE(ModalAnswerer::Get().Seen().back().message.StartsWith("The printer 'proof' does not exist any more"));

    // No service: said in words, and the busy window is gone before the box.
    spooler->unreachable = true;
    // Two answers are needed: one for the message raised while the printers are listed, and one
    // that cancels the dialog.
    ModalAnswerer::Get().Expect(wxID_OK);
    ModalAnswerer::Get().Expect(wxID_CANCEL);
    printer->Print(wxString::FromUTF8("unk|" + Main()));
    const auto& seen = ModalAnswerer::Get().Seen();
    ASSERT_GE(seen.size(), 2u);
    // Boxes seen earlier in this test are still recorded, so the entries are counted from the end:
    // the last is the dialog, the one before it the message.
    EXPECT_EQ("ProofPrint: List Available Printers", seen[seen.size() - 2].title);
    EXPECT_EQ("The print service (CUPS) cannot be reached (Service unavailable).\nNo printer can be listed; start "
              "the print service and open Proof Print again.",
              seen[seen.size() - 2].message);
}

TEST_F(DialogTest, FiltersAndTheFontEntry) {
    // Here the font is the main entry itself and not a resource of a job.
    PrintWith("fnt|" + font + ",1,1", [](ProofPrintDialog* d) {
        Click(d, ProofPrintDialog::ID_NO_IMG);
        Click(d, ProofPrintDialog::ID_ALL_PAGES);
    });
    EXPECT_TRUE(ProofPrint().dontSendImg);
    ASSERT_EQ(1u, ProofPrint().jobResources.size());
    // The main font is entered as the only resource, and the job shows it on a SHOWFONT page.
    EXPECT_EQ(wxString::FromUTF8("fnt|" + font), ProofPrint().jobResources[0]);
    ASSERT_EQ(1u, spooler->jobs.size());
    EXPECT_NE(std::string::npos, spooler->jobs[0].data.find("SHOWFONT"));
    // Stream leaves both filters off for the next dialog.
    StreamOf("unk|" + job + ",1,1");
    // The filter was still set after printing; it is Stream that turns it off in the shared state.
    EXPECT_FALSE(ProofPrint().dontSendImg);
}

}  // namespace
