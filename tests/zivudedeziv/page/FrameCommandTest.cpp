// SETFRAME, SETMARGIN and SHIFT read and written without a window.
#include "job/CallFixture.h"
#include "page/FrameCommand.h"

namespace {

// Checks how SETFRAME, SETMARGIN and SHIFT are parsed into FrameValues and written from four field
// texts. Read fills v and leaves any messages in r.boxes; Unchanged turns v back into fields and
// passes them to the writer together with v, whose values stand in for empty fields. SETFRAME
// differs in its third operand, which is read into a colour and a pattern and has to be joined
// again by FrameColorOperand. Unchanged therefore describes only the latest Read.
class FrameCommandTest : public ::testing::Test {
protected:
    void SetUp() override { FillCallNames(r); }
    bool Read(const wxString& text, const wxString& keyword) {
        PointAtKeyword(r, text, keyword);
        // Emptied so that the checks on boxes count only messages from this read.
        r.boxes.clear();
        return ReadFrameCommand(r, keyword, v);
    }
    wxString Unchanged(const wxString& keyword) {
        const wxString fields[4] = {v.ops[0], v.ops[1], keyword == "SETFRAME" ? FrameColorOperand(v.color, v.pattern)
                                                                              : v.ops[2],
                                    v.ops[3]};
        return WriteFrameCommand(keyword, fields, v);
    }
    RecordingRequest r;
    FrameValues v;
};

// A bracketed pair is split only when its second name is a known pattern: "[BLACK XX]" stays whole
// as the colour, with "No Pattern". STRIPES alone is taken as a pattern with "No Color". Missing
// operands are filled in: "3 4 SHIFT" becomes "0 0 3 4 SHIFT", and a bare SETMARGIN gets 100 four
// times.
TEST_F(FrameCommandTest, ReadAndWriteBack) {
    struct Case {
        const char* text;
        const char* keyword;
        const char* color;
        const char* pattern;
        const char* written;
    } cases[] = {
        {"2 10 BLACK 5 SETFRAME", "SETFRAME", "BLACK", "No Pattern", "2 10 BLACK 5 SETFRAME"},
        {"2 10 [BLACK FS1] 5 SETFRAME", "SETFRAME", "BLACK", "FS1", "2 10 [BLACK FS1] 5 SETFRAME"},
        {"2 10 [ BLACK FS1 ] 5 SETFRAME", "SETFRAME", "BLACK", "FS1", "2 10 [BLACK FS1] 5 SETFRAME"},
        {"2 10 [BLACK XX] 5 SETFRAME", "SETFRAME", "[BLACK XX]", "No Pattern", "2 10 [BLACK XX] 5 SETFRAME"},
        {"2 10 /BLACK 5 SETFRAME", "SETFRAME", "BLACK", "No Pattern", "2 10 BLACK 5 SETFRAME"},
        {"2 10 STRIPES 5 SETFRAME", "SETFRAME", "No Color", "STRIPES", "2 10 STRIPES 5 SETFRAME"},
        {"TOTAL 10 RED WIDE SETFRAME", "SETFRAME", "RED", "No Pattern", "TOTAL 10 RED WIDE SETFRAME"},
        {"1 2 3 4 SETMARGIN", "SETMARGIN", "", "", "1 2 3 4 SETMARGIN"},
        {"1 2 3 4 SHIFT", "SHIFT", "", "", "1 2 3 4 SHIFT"},
        {"3 4 SHIFT", "SHIFT", "", "", "0 0 3 4 SHIFT"},
        {"SETMARGIN", "SETMARGIN", "", "", "100 100 100 100 SETMARGIN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(Read(c.text, c.keyword));
        EXPECT_TRUE(r.boxes.empty());
        // SETMARGIN and SHIFT have no colour operand, so their rows leave these columns empty and
        // skip the check.
        if (*c.color) {
            EXPECT_EQ(v.color, c.color);
            EXPECT_EQ(v.pattern, c.pattern);
        }
        EXPECT_EQ(Unchanged(c.keyword), c.written);
    }
    ASSERT_TRUE(Read("x\n1 2 3 4 SHIFT", "SHIFT"));
    EXPECT_EQ(v.replaceStart, 2);
}

// An unusable colour or qualifier does not fail the read; it is dropped with a message and the
// other operands are kept.
TEST_F(FrameCommandTest, DroppedColoursAndRefusals) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"2 10 GEP1 5 SETFRAME", "A GEP key cannot be specified for this command. The color will be ignored."},
        {"2 10 [RED TPATH] 5 SETFRAME", "The TPATH qualifier is not valid for this command and will be ignored."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(Read(c.text, "SETFRAME"));
        // Stops the test unless there is exactly one box, since the next lines index it.
        ASSERT_EQ(r.boxes.size(), 1u);
        EXPECT_EQ(r.boxes[0].caption, "Error in Parameters");
        EXPECT_EQ(r.boxes[0].text, c.message);
    }
    ASSERT_TRUE(Read("2 10 GEP1 5 SETFRAME", "SETFRAME"));
    EXPECT_EQ(v.color, "No Color");
    EXPECT_EQ(v.pattern, "No Pattern");
    ASSERT_TRUE(Read("2 10 [RED OTCLIP] 5 SETFRAME", "SETFRAME"));
    // OTCLIP is dropped without a message, unlike TPATH, and RED remains.
    EXPECT_TRUE(r.boxes.empty());
    EXPECT_EQ(v.color, "RED");
    // Strings, procedures and the unknown name FOO are refused as operands, whereas the names
    // TOTAL and WIDE are accepted in the round-trip table.
    for (const char* bad : {"1 2 FOO 4 SETMARGIN", "{1} 2 3 4 SHIFT", "1 2 3 (x) SHIFT", "1 2 3 {4} SETFRAME",
                            "(a) 2 3 4 SETMARGIN"}) {
        SCOPED_TRACE(bad);
        // The keyword is the last word of each text, so AfterLast recovers it.
        EXPECT_FALSE(Read(bad, wxString(bad).AfterLast(' ')));
    }
}

// Each empty field falls back to the value read when the command was opened: 1, RED and 4 come
// from v, and only the typed 7 replaces the 2.
TEST_F(FrameCommandTest, EmptyFieldsWriteTheOpenedValues) {
    ASSERT_TRUE(Read("1 2 RED 4 SETFRAME", "SETFRAME"));
    const wxString cleared[4] = {"", "7", "", ""};
    EXPECT_EQ(WriteFrameCommand("SETFRAME", cleared, v), "1 7 RED 4 SETFRAME");
    EXPECT_EQ(FrameColorOperand("No Color", "FS1"), "FS1");
    EXPECT_EQ(FrameColorOperand("RED", "FS1"), "[RED FS1]");
    EXPECT_EQ(FrameColorOperand("RED", "No Pattern"), "RED");
}

}  // namespace
