// The kerning dialog: read-back, refusals and the command text.
#include "colour/ColorFixture.h"
#include "text/TextKern.h"

namespace {

using KernRead = ColorRequestTest;

// Each text is read by ReadKernCommand, written again by KernCommand with four empty typed texts,
// and spliced back, so a dialog left alone must keep the values. Only spacing may change: "/X  12"
// loses a blank and "[ 1.2 -3 1 ]" its inner ones.
TEST_F(KernRead, ReadAndWriteUnchanged) {
    const struct {
        const char* text;
        const char* keyword;
        const char* result;
    } cases[] = {
        {"[.5 null 2] |SETKERN", "SETKERN", "[.5 null 2] SETKERN"},
        {"/X  12 SETFONT [1 -1 0] SET|KERN % k", "SETKERN", "/X 12 SETFONT [1 -1 0] SETKERN % k"},
        {"/K2 [ 1.2 -3 1 ] |INDEXKERN", "INDEXKERN", "/K2 [1.2 -3 1] INDEXKERN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = PrepareAt(c.text);
        // The read has to replace these defaults. The second row's [1 -1 0] equals them, so only
        // the other two rows can show it.
        KernValues v = DefaultKernValues(c.keyword);
        ASSERT_TRUE(ReadKernCommand(r, c.keyword, v));
        EXPECT_TRUE(r.boxes.empty());
        // The trailing text is joined on by hand; without it the second row would lose its "% k".
        r.m_commandText = KernCommand(v, c.keyword, "", "", "", "") + r.m_trailingText;
        r.SpliceCommand();
        EXPECT_EQ(r.m_resultText, c.result);
    }
}

TEST_F(KernRead, Refusals) {
    const struct {
        const char* text;
        const char* caption;
    } cases[] = {
        {"/A /B 1 -1 0 |SETKERN", "Unable to ZivudEdeziv"},
        {"1 -1 0 |SETKERN", "Parameters must be on same line as command."},
        {"[1 -1 0\n] |SETKERN", "Parameters must be on same line as command."},
        {"[1 -1 0] |INDEXKERN", "Parameters must be on same line as command."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = PrepareAt(c.text);
        KernValues v;
        // The keyword is picked from the text itself, so a row for a third keyword would need a
        // change here.
        EXPECT_FALSE(ReadKernCommand(r, wxString(c.text).Contains("INDEX") ? "INDEXKERN" : "SETKERN", v));
        ASSERT_EQ(r.boxes.size(), 1u);
        // The expected words may be the whole caption or part of the message, which lets one
        // column serve both kinds of box.
        EXPECT_TRUE(r.boxes[0].caption == c.caption || r.boxes[0].text.Contains(c.caption)) << r.boxes[0].text;
    }
}

// Typed texts: the first word counts; a degree must be an integer or null.
TEST_F(KernRead, TypedValues) {
    const KernValues insert = DefaultKernValues("SETKERN");
    const struct {
        const char *pairWise, *track, *degree, *result;
    } cases[] = {
        {"", "", "", "[1 -1 0] SETKERN"},
        {" 2     Tighter", "", "1.5", "[2 -1 0] SETKERN"},
        {"", "", "null", "[1 -1 null] SETKERN"},
        {"", "", "-2", "[1 -1 -2] SETKERN"},
        {"", "", "+3", "[1 -1 +3] SETKERN"},
        {"", "  ", "x", "[1 -1 0] SETKERN"},
    };
    // A blank or rejected text leaves the default: "1.5" is no integer, so the degree stays 0,
    // while " 2     Tighter" gives 2.
    for (const auto& c : cases)
        EXPECT_EQ(KernCommand(insert, "SETKERN", c.pairWise, c.track, c.degree, ""), c.result) << c.degree;
    const KernValues indexed = DefaultKernValues("INDEXKERN");
    EXPECT_EQ(KernCommand(indexed, "INDEXKERN", "", "", "", ""), "/K1 [1 -1 0] INDEXKERN");
    EXPECT_EQ(KernCommand(indexed, "INDEXKERN", "", "", "", "K7"), "/K7 [1 -1 0] INDEXKERN");
}

}  // namespace
