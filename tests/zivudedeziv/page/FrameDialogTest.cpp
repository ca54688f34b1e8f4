// The SETFRAME, SETMARGIN and SHIFT dialog under Xvfb.
#include "job/CallDialogFixture.h"
#include "page/PageBuilders.h"

namespace {

using FrameDialogTest = CallDialogTest;

// Confirms, inserts and refuses frame commands through the dialog that ZORPSetFrameCmd opens.
// Edits pass 300 and compare the whole text; inserts pass 301 on an empty text and compare only
// the command written. Box answers are queued before the step that raises the box, which is either
// the reading of the command or the press of OK.
TEST_F(FrameDialogTest, UnchangedOKGivesTheSameText) {
    for (const char* t : {"2 10 BLACK 5 SETFRAME", "a\r\n2 10 [BLACK FS1] 5 SETFRAME % x\r\nb",
                          "x 2 10 STRIPES 5 SETFRAME y", "1 2 3 4 SETMARGIN", "TOTAL 0 0 WIDE SHIFT % z"}) {
        SCOPED_TRACE(t);
        const wxString text = t;
        // The order of the tests does not matter, as each text holds just one of the keywords;
        // SETMARGIN is what remains.
        const wxString keyword = text.Contains("SETFRAME") ? "SETFRAME" : text.Contains("SHIFT") ? "SHIFT" : "SETMARGIN";
        EXPECT_EQ(Edited(text, keyword, [&] { return ZORPSetFrameCmd(menu, 300, keyword); }), text);
    }
    // The Part's normalisations: no "/", one blank inside the brackets.
    EXPECT_EQ(Edited("2 10 /BLACK 5 SETFRAME", "SETFRAME", [&] { return ZORPSetFrameCmd(menu, 300, "SETFRAME"); }),
              "2 10 BLACK 5 SETFRAME");
}

TEST_F(FrameDialogTest, InsertsDefaultsAndClearedFieldsKeepTheirValues) {
    PointAtKeyword(menu, "", "");
    ASSERT_TRUE(Run([&] { return ZORPSetFrameCmd(menu, 301, "SHIFT"); }));
    EXPECT_EQ(menu.m_commandText, "0 0 0 0 SHIFT");
    PointAtKeyword(menu, "", "");
    // The first field is cleared and falls back to its default 2, while the second takes the typed
    // 12. FS1 is then joined with the default colour BLACK into one bracketed operand.
    ASSERT_TRUE(Run([&] { return ZORPSetFrameCmd(menu, 301, "SETFRAME"); }, [](MyDialog* d) {
        Field(d, FrameField + 0)->SetValue("");
        Field(d, FrameField + 1)->SetValue("12");
        Select(static_cast<wxComboBox*>(d->m_call.controls[FramePatternBox]), "FS1");
    }));
    EXPECT_EQ(menu.m_commandText, "2 12 [BLACK FS1] 5 SETFRAME");
}

TEST_F(FrameDialogTest, RefusalsLeaveTheTextAlone) {
    auto& answerer = zorptest::ModalAnswerer::Get();
    PointAtKeyword(menu, "1 2 FOO 4 SETMARGIN", "SETMARGIN");
    answerer.Expect(wxID_OK);
    EXPECT_FALSE(ZORPSetFrameCmd(menu, 300, "SETMARGIN"));
    EXPECT_TRUE(menu.m_commandText.empty());
    // A GEP key is dropped; OK is refused until a colour or pattern is chosen.
    PointAtKeyword(menu, "2 10 GEP1 5 SETFRAME", "SETFRAME");
    // Answers the message about the dropped GEP key, shown while the command is read. The box
    // raised by OK needs a second answer, queued from the callback.
    answerer.Expect(wxID_OK);
    EXPECT_FALSE(Run([&] { return ZORPSetFrameCmd(menu, 300, "SETFRAME"); },
                     [&](MyDialog*) { answerer.Expect(wxID_OK); }));
    EXPECT_FALSE(closedByOK);
    EXPECT_EQ(LastBox(), "Color/Pattern Error: Must specify a Color or a Pattern.");
}

}  // namespace
