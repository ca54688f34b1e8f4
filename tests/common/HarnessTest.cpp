/*
 * Exercises the dialog harness against itself: modal dialogs are answered from a queue, driven by
 * scripts inside their own loops or ended by a watchdog, and failures the harness is meant to
 * raise are caught as expected ones. The tests share one process-wide ModalAnswerer, so an entry
 * is queued before the ShowModal that consumes it.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "ModalAnswerer.h"

using zorptest::ModalAnswerer;

TEST(Harness, QueuedAnswerIsReturnedAndMessageRecorded) {
    ModalAnswerer::Get().Expect(wxID_YES);
    wxMessageDialog box(nullptr, "Overwrite it?", "Save File", wxYES_NO);
    EXPECT_EQ(box.ShowModal(), wxID_YES);
    // Holds only if no dialog was recorded since the last Reset, because the answerer outlives a
    // single test.
    ASSERT_EQ(ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(ModalAnswerer::Get().Seen()[0].title, "Save File");
    EXPECT_EQ(ModalAnswerer::Get().Seen()[0].message, "Overwrite it?");
}

TEST(Harness, UnexpectedDialogFailsInsteadOfBlocking) {
    // Exactly one failure must come out of the block: a result other than wxID_CANCEL would add a
    // second and fail the test.
    EXPECT_NONFATAL_FAILURE(
        {
            wxMessageDialog box(nullptr, "nobody expects this", "Surprise");
            EXPECT_EQ(box.ShowModal(), wxID_CANCEL);
        },
        "unexpected dialog");
}

TEST(Harness, WxAssertionBecomesFailure) {
    EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("deliberate"), "deliberate");
}

// A dialog driven through its real modal loop: the script's steps see the
// shown dialog, and the button press ends it with the dialog's own handling.
TEST(Harness, ScriptDrivesDialogInItsOwnModalLoop) {
    wxDialog dialog(nullptr, wxID_ANY, "Driven");
    auto* text = new wxTextCtrl(&dialog, wxID_ANY);
    auto* ok = new wxButton(&dialog, wxID_OK, "OK");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(text);
    sizer->Add(ok);
    dialog.SetSizerAndFit(sizer);
    bool shownWhileScripted = false;
    ModalAnswerer::Get().ExpectRunning({
        [&](wxDialog* d) {
            shownWhileScripted = d->IsShown() && d->IsModal();
            text->ChangeValue("typed");
        },
        [](wxDialog* d) { zorptest::ClickButton(d, wxID_OK); },
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_TRUE(shownWhileScripted);
    EXPECT_EQ(text->GetValue(), "typed");
    EXPECT_EQ(ModalAnswerer::Get().Pending(), 0u);
}

// A message box raised by a step is answered from the queue like any other.
TEST(Harness, NestedBoxOfAScriptedDialogIsAnswered) {
    wxDialog dialog(nullptr, wxID_ANY, "Outer");
    int nested = 0;
    ModalAnswerer::Get().ExpectRunning({[&](wxDialog* d) {
        wxMessageDialog box(d, "Sure?", "Question", wxYES_NO);
        nested = box.ShowModal();
        d->EndModal(wxID_CANCEL);
    }});
    // Entries are taken in queue order: the outer dialog takes the script above, the nested box
    // then takes wxID_NO.
    ModalAnswerer::Get().Expect(wxID_NO);
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(nested, wxID_NO);
}

TEST(Harness, WatchdogEndsADialogThatStaysOpen) {
    wxDialog dialog(nullptr, wxID_ANY, "Forgotten");
    int result = 0;
    // An empty script counts as finished, so closing adds no second failure to the watchdog's.
    EXPECT_NONFATAL_FAILURE(
        {
            ModalAnswerer::Get().ExpectRunning({}, 300);
            result = dialog.ShowModal();
        },
        "still open");
    EXPECT_EQ(result, wxID_CANCEL);
}
