/*
 * Checks the question asked before a file is replaced: its wording, its four buttons and the
 * answer each stands for. The dialog is first built and inspected without being shown, then
 * AskFileOverwrite runs it modally with a scripted reply.
 */
#include "ModalAnswerer.h"
#include "project/WizFileOverWriteDlg.h"

#include <gtest/gtest.h>

#include <wx/button.h>

using namespace zorpwiz;

TEST(WizOverwriteDialog, MessageButtonsAndAnswers) {
    WizFileOverWriteDlg shortName("/data/jobs/report.frm", false, nullptr);
    EXPECT_EQ(shortName.GetTitle(), "Confirm File Replace");
    EXPECT_EQ(shortName.GetMessageText(), "File 'report.frm' already exists.\n\nOverwrite existing file?\n");
    WizFileOverWriteDlg fullPath("/data/jobs/report.frm", true, nullptr);
    EXPECT_TRUE(fullPath.GetMessageText().StartsWith("File '/data/jobs/report.frm' already exists."));

    struct Case {
        int id;
        const char* label;
        int answer;
    } cases[] = {
        {wxID_YES, "Yes", OverwriteYes}, {wxID_OK, "Yes to All", OverwriteYesToAll},
        {wxID_NO, "No", OverwriteNo},    {wxID_CANCEL, "Cancel", OverwriteCancel},
    };
    // Starts below any valid position, so the first button passes the order check too.
    int left = -1;
    for (const Case& c : cases) {
        auto* button = wxDynamicCast(shortName.FindWindow(c.id), wxButton);
        ASSERT_TRUE(button) << c.label;
        EXPECT_EQ(button->GetLabel(), c.label);
        EXPECT_EQ(WizFileOverWriteDlg::AnswerForId(c.id), c.answer);
        EXPECT_GT(button->GetPosition().x, left) << c.label;  // left to right in this order
        EXPECT_GE(button->GetSize().x, 62);
        left = button->GetPosition().x;
    }
    EXPECT_EQ(shortName.GetDefaultItem(), shortName.FindWindow(wxID_YES));
    EXPECT_EQ(shortName.GetEscapeId(), wxID_CANCEL);
    // An id that belongs to none of the buttons counts as Cancel, so nothing is overwritten by
    // accident.
    EXPECT_EQ(WizFileOverWriteDlg::AnswerForId(wxID_ANY), OverwriteCancel);

    zorptest::ModalAnswerer& answerer = zorptest::ModalAnswerer::Get();
    answerer.Reset();
    answerer.Expect([](wxDialog* dialog) {
        EXPECT_EQ(dialog->GetTitle(), "Confirm File Replace");
        // The modal result is the answer itself, not a button id, and AskFileOverwrite hands it
        // on.
        return int(OverwriteNo);
    });
    EXPECT_EQ(AskFileOverwrite("/x/y.seg", nullptr, false), OverwriteNo);
    // An unused answer would mean that the question was never asked.
    EXPECT_EQ(answerer.Pending(), 0u);
}
