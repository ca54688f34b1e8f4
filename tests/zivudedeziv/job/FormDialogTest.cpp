// The SETFORM / SETBFORM dialog under Xvfb.
#include "CallDialogFixture.h"
#include "job/JobBuilders.h"

namespace {

using FormDialogTest = CallDialogTest;

// OK without a change still passes the command through the writer, so spacing and caching may be
// normalised: "(copy.frm) CACHE 3 [ 1 2 ]" becomes "(copy.frm) 3 [1 2]". Comments, \r\n line ends
// and the line break inside an in-line form must come through as they were.
TEST_F(FormDialogTest, UnchangedOKGivesTheSameText) {
    struct Case {
        const char* text;
        const char* keyword;
        const char* result;
    } cases[] = {
        {"(copy.frm) 3 [1 2] SETBFORM", "SETBFORM", "(copy.frm) 3 [1 2] SETBFORM"},
        {"a\r\n(logo.ps) CACHE SETFORM % x\r\nb", "SETFORM", "a\r\n(logo.ps) CACHE SETFORM % x\r\nb"},
        {"(copy.frm) CACHE 3 [ 1 2 ] SETBFORM", "SETBFORM", "(copy.frm) 3 [1 2] SETBFORM"},
        {"{ (x.ps) RUN\n  FSHOW } SETFORM", "SETFORM", "{ (x.ps) RUN\n  FSHOW } SETFORM"},
        {"[ (a.frm) (b.ps) CACHE ] SETFORM", "SETFORM", "[ (a.frm) (b.ps) CACHE] SETFORM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Edited(c.text, c.keyword, [&] { return ZORPSetFormCmd(menu, 300, c.keyword); }), c.result);
    }
}

TEST_F(FormDialogTest, ChecksSwitchTheRowsAndTheKeyword) {
    PointAtKeyword(menu, "", "");
    ASSERT_TRUE(Run([&] { return ZORPSetFormCmd(menu, 301, "SETFORM"); }, [](MyDialog* d) {
        EXPECT_FALSE(d->m_page.planeField->IsEnabled());
        EXPECT_FALSE(d->m_page.copiesField->IsEnabled());
        // The plane row starts locked and is opened by the click event that Check sends, label
        // included.
        Check(d, 6005, true);
        EXPECT_TRUE(d->m_page.planeField->IsEnabled());
        EXPECT_TRUE(d->m_page.planeLabel->IsEnabled());
        static_cast<MyTextCtrl*>(d->m_page.planeField)->SetValue("");
        Check(d, 6318, true);
        // The keyword changes as soon as the box is clicked, before OK is pressed.
        EXPECT_EQ(d->m_keyword, "SETBFORM");
        // A failed ASSERT inside this lambda leaves only the lambda; Run still presses OK
        // afterwards.
        ASSERT_EQ(d->m_page.candidatePaths.size(), 1u);
        EXPECT_TRUE(d->m_page.candidatePaths[0].EndsWith("formlib/copy.frm"));
    }));
    // A cleared plane field writes the plane it opened with.
    EXPECT_EQ(menu.m_commandText, "(copy.frm) 0 SETBFORM");
    PointAtKeyword(menu, "", "");
    ASSERT_TRUE(Run([&] { return ZORPSetFormCmd(menu, 301, "SETFORM"); },
                    [](MyDialog* d) { d->m_page.nameFields[0]->SetValue(""); }));
    EXPECT_EQ(menu.m_commandText, "null SETFORM");
}

TEST_F(FormDialogTest, UnbalancedFormIsRefusedAndBadCommandsAreNotEdited) {
    auto& answerer = zorptest::ModalAnswerer::Get();
    PointAtKeyword(menu, "", "");
    EXPECT_FALSE(Run([&] { return ZORPSetFormCmd(menu, 301, "SETFORM"); }, [&](MyDialog* d) {
        d->m_page.nameFields[0]->SetValue("{ (a) RUN");
        // Queued after the dialog's own answer, because the message comes up only when Run presses
        // OK on the unbalanced text.
        answerer.Expect(wxID_OK);
    }));
    EXPECT_FALSE(closedByOK);
    EXPECT_EQ(LastBox(), "Form Definition Error: Unbalanced '{ }' in Form definition.");
    PointAtKeyword(menu, "1 2] SETFORM", "SETFORM");
    // This command cannot be read, so the builder refuses before any dialog opens and only the
    // message box needs an answer.
    answerer.Expect(wxID_OK);
    EXPECT_FALSE(ZORPSetFormCmd(menu, 300, "SETFORM"));
    EXPECT_TRUE(menu.m_commandText.empty());
}

}  // namespace
