#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/msgdlg.h>

#include "ModalAnswerer.h"

using zorptest::ModalAnswerer;

TEST(Harness, QueuedAnswerIsReturnedAndMessageRecorded) {
    ModalAnswerer::Get().Expect(wxID_YES);
    wxMessageDialog box(nullptr, "Overwrite it?", "Save File", wxYES_NO);
    EXPECT_EQ(box.ShowModal(), wxID_YES);
    ASSERT_EQ(ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(ModalAnswerer::Get().Seen()[0].title, "Save File");
    EXPECT_EQ(ModalAnswerer::Get().Seen()[0].message, "Overwrite it?");
}

TEST(Harness, UnexpectedDialogFailsInsteadOfBlocking) {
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
