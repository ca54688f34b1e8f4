// SETPAGENUMBER: reading and writing without a window, the dialog's enable
// rules and OK check under Xvfb.
#include "job/JobFixture.h"
#include "page/PageBuilders.h"
#include "page/PageNumberCommand.h"

namespace {

// Covers SETPAGENUMBER along two paths. `request` goes straight to the reading and writing
// functions and records refusals as boxes, while `menu` runs the whole command, with a callback
// working in the open dialog before it is confirmed. Both paths get the same transform names, so a
// format such as "(Page $$PN.) VSUB" meets the same list on either.
class PageNumberTest : public JobDialogTest {
protected:
    void SetUp() override {
        JobDialogTest::SetUp();
        // Set after the base SetUp, so nothing done there can replace the list.
        for (EditRequest* r : {static_cast<EditRequest*>(&menu), static_cast<EditRequest*>(&request)})
            r->m_transformNames = "CASEUP\nCS\nHMS\nVSUB\nVSUB2\nVSUB3\n";
    }
};

TEST_F(PageNumberTest, ReadAndWritten) {
    struct Case {
        const char* text;
        const char* format;
        const char* first;
        int start;
        const char* written;  // unchanged values written back
    } cases[] = {
        {"(Page #) 1 1 SETPAGENUMBER", "(Page #)", "1", 0, "(Page #) 1 1 SETPAGENUMBER"},
        {"x (Page #) 5 90 2 SETPAGENUMBER", "(Page #)", "5", 2, "(Page #) 5 90 2 SETPAGENUMBER"},
        {"(P) 1 1275 150 7 SETPAGENUMBER", "(P)", "1", 0, "(P) 1 1275 150 7 SETPAGENUMBER"},
        {"(P) 1\n 10 20 45 5 SETPAGENUMBER", "(P)", "1", 0, "(P) 1 10 20 45 5 SETPAGENUMBER"},
        {"(Page $$PN.) VSUB 1 1 SETPAGENUMBER", "(Page $$PN.) VSUB", "1", 0, "(Page $$PN.) VSUB 1 1 SETPAGENUMBER"},
        {"(Page ) PNUM CS 1 1 SETPAGENUMBER", "(Page )PNUM CS", "1", 0, "(Page )PNUM CS 1 1 SETPAGENUMBER"},
        {"null null 1 SETPAGENUMBER", "null", "null", 0, "null null 0 1 SETPAGENUMBER"},
        {"LABEL 1 1 SETPAGENUMBER", "LABEL", "1", 0, "LABEL 1 1 SETPAGENUMBER"},
        {"(abc) CASEUP 1 1 SETPAGENUMBER", "CASEUP", "1", 6, "CASEUP 1 1 SETPAGENUMBER"},
    };
    // The start shows how far back the operands reach. In "(abc) CASEUP 1 1" the format is CASEUP
    // alone, so replacing begins at 6 and "(abc) " stays in front. Writing may normalize: a line
    // break between operands becomes a space, and "null null 1" gains a rotation of 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PointAtKeyword(request, c.text, "SETPAGENUMBER");
        PageNumberValues v = PageNumberDefaults();
        ASSERT_TRUE(ReadPageNumberCommand(request, v));
        EXPECT_EQ(v.format, c.format);
        EXPECT_EQ(v.firstNumber, c.first);
        // PointAtKeyword left this at -1, so the value can only come from the read.
        EXPECT_EQ(request.m_replaceStart, c.start);
        EXPECT_EQ(WritePageNumberCommand(request, v), c.written);
    }
    // Three to six operands were accepted above; here none, two and seven are refused, as are a
    // missing format, another command among the operands and a string where a number belongs.
    for (const char* bad : {"SETPAGENUMBER", "(P) 1 SETPAGENUMBER", "(P) 1 2 3 4 5 6 SETPAGENUMBER",
                            "1 1 SETPAGENUMBER", "5 SETLFI 1 1 SETPAGENUMBER", "(P) 1 (x) 1 SETPAGENUMBER"}) {
        SCOPED_TRACE(bad);
        PointAtKeyword(request, bad, "SETPAGENUMBER");
        // The request is shared by the rounds, so old boxes must go before exactly one is counted.
        request.boxes.clear();
        PageNumberValues v = PageNumberDefaults();
        EXPECT_FALSE(ReadPageNumberCommand(request, v));
        ASSERT_EQ(request.boxes.size(), 1u);
        EXPECT_TRUE(request.boxes[0].text.StartsWith("Error in Command Parameters."));
    }
}

TEST_F(PageNumberTest, FormatsAndNumbers) {
    struct Case {
        const char* typed;
        const char* written;
    } cases[] = {
        {"Page #", "(Page #)"},          {"(Page #", "(Page #)"},       {"Page #)", "(Page #)"},
        {"null", "null"},                {"LABEL", "LABEL"},            {"TOTAL", "(TOTAL)"},            {"Total HMS", "Total HMS"},
        {"ECONOMICS #", "(ECONOMICS #)"}, {"(a) CS (b)", "(a) CS (b)"},
    };
    // An absent parenthesis is added on either side. A transform name counts only as a whole word:
    // "Total HMS" stays bare, but ECONOMICS merely ends in CS and is wrapped as a string.
    for (const Case& c : cases) EXPECT_EQ(PageNumberFormatOperand(request, c.typed), c.written) << c.typed;
    // Shift_JIS (U+8868 is 95 5C): the trail byte gets its escape, unless the
    // format was read from the source with it.
    const Case sjis[] = {{"\x95\x5C #", "(\x95\x5C\x5C #)"},
                         {"# \x95\x5C", "(# \x95\x5C\x5C)"},
                         {"(\x95\x5C\x5C #)", "(\x95\x5C\x5C #)"}};
    // Switched only now, so the formats above are not handled as Shift_JIS. The trail byte 5C is
    // also the backslash; left single at the end of a string, it would escape the closing
    // parenthesis.
    request.m_codePage = 932;
    for (const Case& c : sjis)
        EXPECT_EQ(PageNumberFormatOperand(request, wxString::From8BitData(c.typed)), wxString::From8BitData(c.written))
            << c.typed;
    struct Number {
        const char* text;
        long value;
    } numbers[] = {{"900000", 900000}, {" +12x", 12}, {"-3", -3}, {"TOTAL", 0}, {"", 0},
                   {"99999999999999", 2147483647}, {"-99999999999999", -2147483647L - 1}};
    // Reads like atoi: leading blanks and a sign are taken, reading stops at the first other
    // character (" +12x" gives 12), and text without digits gives 0. Values beyond 32 bits stop at
    // the nearest limit instead of wrapping.
    for (const Number& n : numbers) EXPECT_EQ(AtoiValue(n.text), n.value) << n.text;
}

TEST_F(PageNumberTest, DialogFormsAndEnableRules) {
    PointAtKeyword(menu, "", "");
    // The callback has to be registered before the command runs, because the command does not
    // return until its dialog has closed.
    Answer([](MyDialog* d) {
        // Position form: the coordinates rows are off, the rotation row too.
        EXPECT_TRUE(d->m_page.positionCombo->IsEnabled());
        EXPECT_FALSE(d->m_page.coordFields[0]->IsEnabled());
        EXPECT_FALSE(d->m_page.alignLabel->IsEnabled());
        EXPECT_FALSE(d->m_page.rotationField->IsEnabled());
    });
    ASSERT_TRUE(ZORPSetPageNumberCmd(menu, 301));
    EXPECT_EQ(menu.m_commandText, "(Page #) 1 1 SETPAGENUMBER");
    EXPECT_EQ(title, "Insert SETPAGENUMBER Command");

    PointAtKeyword(menu, "", "");
    Answer([](MyDialog* d) {
        // The two placement forms exclude each other: ticking this box clears controls[7] and
        // swaps which rows are enabled.
        Toggle(d, static_cast<wxCheckBox*>(d->m_job.controls[8]), true);  // Use X and Y Coords
        EXPECT_FALSE(static_cast<wxCheckBox*>(d->m_job.controls[7])->GetValue());
        EXPECT_TRUE(d->m_page.coordFields[1]->IsEnabled());
        EXPECT_TRUE(d->m_page.alignCombo->IsEnabled());
        EXPECT_FALSE(d->m_page.positionLabel->IsEnabled());
        Toggle(d, static_cast<wxCheckBox*>(d->m_job.controls[9]), true);  // Use Rotate Parameter
        EXPECT_TRUE(d->m_page.rotationLabel->IsEnabled());
    });
    ASSERT_TRUE(ZORPSetPageNumberCmd(menu, 301));
    // The rotation, 0 here, goes between the coordinates 1275 150 and the final 7; without the
    // rotate box that operand is left out.
    EXPECT_EQ(menu.m_commandText, "(Page #) 1 1275 150 0 7 SETPAGENUMBER");

    // Empty fields write their opening values; null takes a rotation.
    PointAtKeyword(menu, "", "");
    Answer([](MyDialog* d) {
        static_cast<MyTextCtrl*>(d->m_job.controls[0])->SetValue("null");
        static_cast<MyTextCtrl*>(d->m_job.controls[1])->SetValue("");
    });
    ASSERT_TRUE(ZORPSetPageNumberCmd(menu, 301));
    // The emptied first number falls back to 1, and the 0 is the rotation written for a null
    // format.
    EXPECT_EQ(menu.m_commandText, "null 1 0 1 SETPAGENUMBER");

    // Confirming without a change must give back the entire source, including the lines around the
    // command, its trailing comment and a CR LF ending.
    for (const char* text : {"a\n(Page #) 1 1 SETPAGENUMBER % c\nb", "(P) 5 90 2 SETPAGENUMBER",
                             "(P) 1 10 20 5 SETPAGENUMBER\r\n", "(P) 1 10 20 45 6 SETPAGENUMBER",
                             "(Page $$PN.) VSUB 1 1 SETPAGENUMBER"}) {
        SCOPED_TRACE(text);
        PointAtKeyword(menu, text, "SETPAGENUMBER");
        Answer();
        EXPECT_EQ(Spliced(ZORPSetPageNumberCmd(menu, 300)), text);
    }
    // Kept out of the loop above because this text does not come back the same: the missing
    // rotation is written as 0.
    PointAtKeyword(menu, "null null 1 SETPAGENUMBER", "SETPAGENUMBER");
    Answer([](MyDialog* d) {
        EXPECT_EQ(static_cast<MyTextCtrl*>(d->m_job.controls[0])->GetValue(), "null");
        EXPECT_EQ(static_cast<MyTextCtrl*>(d->m_job.controls[1])->GetValue(), "null");
    });
    EXPECT_EQ(Spliced(ZORPSetPageNumberCmd(menu, 300)), "null null 0 1 SETPAGENUMBER");
}

TEST_F(PageNumberTest, LargeFirstNumberAsks) {
    // 900000 is the last value taken without a question, 900001 the first that asks. A name such
    // as TOTAL asks nothing.
    struct Case {
        const char* first;
        int answer;  // 0: no question
        bool accepted;
    } cases[] = {{"900000", 0, true}, {"900001", wxID_YES, true}, {"900001", wxID_NO, false}, {"TOTAL", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + std::to_string(c.answer));
        zorptest::ModalAnswerer::Get().Reset();
        PointAtKeyword(menu, "", "");
        Answer([&](MyDialog* d) {
            static_cast<MyTextCtrl*>(d->m_job.controls[1])->SetValue(c.first);
            // Queued while the dialog is already open, so this answer goes to the question raised
            // by OK and not to the dialog itself.
            if (c.answer) zorptest::ModalAnswerer::Get().Expect(c.answer);
        });
        // Answering No makes the whole command return false, so the written text is checked only
        // for accepted rounds.
        EXPECT_EQ(ZORPSetPageNumberCmd(menu, 301), c.accepted);
        if (c.answer) {
            EXPECT_EQ(LastMessage(), "Large Parameter: Start Page > 900000 will cause ZORP runtime error if job "
                                     "exceeds 99999 pages.  Use anyway?");
        }
        if (c.accepted) {
            EXPECT_EQ(menu.m_commandText, wxString("(Page #) ") + c.first + " 1 SETPAGENUMBER");
        }
    }
}

}  // namespace
