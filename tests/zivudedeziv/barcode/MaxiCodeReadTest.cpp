// The MAXICODE command read back and written again, without a display.
#include "barcode/BarcodeMaxiCode.h"
#include "SmedTestSupport.h"

namespace {

class MaxiCodeReadTest : public SmedTest {
protected:
    // The request belongs to the member p, so the returned reference holds only until the next
    // call of At, which replaces p. The added record makes NAME a known field name; the writer
    // then leaves it bare, where an unknown word such as Hello gets parentheses.
    RecordingRequest& At(const wxString& text) {
        p = Prepare(text, int(text.rfind("MAXICODE")) + 2);
        p.request->m_dbfRecords.Add("dbf /NAME 0");
        return *p.request;
    }
    Prepared p;
};

// message | mode | position/total ("-": none) | alignment ("-": none)
wxString Summary(const MaxiCodeSettings& s) {
    // Gives for example "(Hello)|4|2/3|22", or "(Hello)|4|-|-" when neither option is present. The
    // "-" is wrapped in wxString so that both arms of the conditional have one type; wxString
    // converts to and from a C string, which can make a bare literal ambiguous.
    return s.message + "|" + s.mode + "|" + (s.appendGiven ? s.position + "/" + s.total : wxString("-")) + "|" +
           (s.alignmentGiven ? s.alignment : wxString("-"));
}

}  // namespace

TEST_F(MaxiCodeReadTest, CommandFormsReadAndWrittenBack) {
    struct Case {
        const char* text;
        const char* read;
        const char* written;  // null: the text itself
    } cases[] = {
        {"(Hello) 4 [2 3] 22 MAXICODE", "(Hello)|4|2/3|22", nullptr},
        {"(Hello) 4 22 MAXICODE", "(Hello)|4|-|22", nullptr},
        {"(Hello) 4 [2 3] MAXICODE", "(Hello)|4|2/3|-", nullptr},
        {"(Hello)\n6\n[ 1 8 ] MAXICODE", "(Hello)|6|1/8|-", "(Hello) 6 [1 8] MAXICODE"},
        {"(Hello) 4 [] MAXICODE", "(Hello)|4|-|-", "(Hello) 4 MAXICODE"},
        {"<48656C6C6F> 5 MAXICODE", "<48656C6C6F>|5|-|-", nullptr},
        {"NAME 3 [VAR1 {2 1 add}] MAXICODE", "NAME|3|VAR1/{2 1 add}|-", nullptr},
        // A variable mode is kept.
        {"(Hello) VAR1 MAXICODE", "(Hello)|VAR1|-|-", nullptr},
    };
    for (const Case& c : cases) {
        RecordingRequest& r = At(wxString("x\n") + c.text + " % note\n");
        MaxiCodeSettings s;
        ASSERT_TRUE(ReadMaxiCodeCommand(r, "MAXICODE", s)) << c.text;
        EXPECT_TRUE(r.boxes.empty()) << c.text;
        EXPECT_EQ(Summary(s), c.read) << c.text;
        // The span to replace starts after "x\n", at the message, even when the operands are
        // spread over several lines.
        EXPECT_EQ(r.m_replaceStart, 2) << c.text;
        // The same settings serve as the values read and the values chosen, so any difference in
        // the output comes from the writer's own layout: line breaks become single spaces and [ 1
        // 8 ] becomes [1 8].
        WriteMaxiCodeCommand(r, s, s, "MAXICODE", wxString(), true);
        EXPECT_EQ(r.m_commandText, wxString(c.written ? c.written : c.text) + " % note") << c.text;
    }
}

TEST_F(MaxiCodeReadTest, ValuesTheDialogCannotShowAreNamedAndReplaced) {
    // These commands are still accepted: the read succeeds with the substitute already in the
    // settings. When both values are bad, as in the last case, one box names them on two lines,
    // the mode first.
    struct Case {
        const char* text;
        const char* read;
        const char* message;
    } cases[] = {
        {"(Hello) 7 MAXICODE", "(Hello)|2|-|-", "The mode '7' is not one of the modes 2 to 6; 2 will be used."},
        {"(Hello) 4 [2 3] 5 MAXICODE", "(Hello)|4|2/3|0",
         "The alignment '5' is not one of the alignment codes; 0 will be used."},
        {"(Hello) 1.5 9 MAXICODE", "(Hello)|2|-|0",
         "The mode '1.5' is not one of the modes 2 to 6; 2 will be used.\nThe alignment '9' is not one of the "
         "alignment codes; 0 will be used."},
    };
    for (const Case& c : cases) {
        RecordingRequest& r = At(c.text);
        MaxiCodeSettings s;
        ASSERT_TRUE(ReadMaxiCodeCommand(r, "MAXICODE", s)) << c.text;
        EXPECT_EQ(Summary(s), c.read) << c.text;
        ASSERT_EQ(r.boxes.size(), 1u) << c.text;
        EXPECT_EQ(r.boxes[0].text, c.message);
        EXPECT_EQ(r.boxes[0].caption, "Error in Parameters");
    }
}

TEST_F(MaxiCodeReadTest, MalformedCommandsAreRefused) {
    const char* const texts[] = {
        "(Hello) 4 [1 2 3] MAXICODE",  // three array values
        "(Hello) 4 [2] MAXICODE",      // one
        "(Hello) VSUB 4 MAXICODE",     // the message is no single string
        "4 [1 2] MAXICODE",            // no message at the start of the text
        "MAXICODE",
        "(Hello) 4 [[1 2]] MAXICODE",  // nested
        "(Hello) 4 [1 2] [3 4] MAXICODE",
        "(Hello) [1 2] MAXICODE",      // the message taken for the mode, none before it
        "(Hello) 4 1 2] MAXICODE",
    };
    // At prepares a new request for each text, so one box means one per refusal. A refusal differs
    // from the replacements above in its caption and in the false returned.
    for (const char* text : texts) {
        RecordingRequest& r = At(text);
        MaxiCodeSettings s;
        EXPECT_FALSE(ReadMaxiCodeCommand(r, "MAXICODE", s)) << text;
        ASSERT_EQ(r.boxes.size(), 1u) << text;
        EXPECT_EQ(r.boxes[0].caption, "Unable to ZivudEdeziv") << text;
    }
}

TEST_F(MaxiCodeReadTest, WriterFallsBackOnTheValuesRead) {
    RecordingRequest& r = At("(Old) 4 [2 3] MAXICODE");
    MaxiCodeSettings read;
    ASSERT_TRUE(ReadMaxiCodeCommand(r, "MAXICODE", read));
    // An empty position or message takes the value read, so the first case keeps 2 and the second
    // keeps (Old). A total that is not usable, "x", becomes 1 and not the 3 that was read.
    struct Case {
        const char* message;
        const char* position;
        const char* total;
        const char* written;
    } cases[] = {
        {"Hello", "", "x", "(Hello) 4 [2 1] MAXICODE"},
        {"", "5", "6", "(Old) 4 [5 6] MAXICODE"},
        {"NAME", "1", "1", "NAME 4 [1 1] MAXICODE"},
        {"<48656C6C6F>", "1", "1", "<48656C6C6F> 4 [1 1] MAXICODE"},
        {"\\(a", "1", "1", "(\\(a) 4 [1 1] MAXICODE"},
    };
    for (const Case& c : cases) {
        // Starting from a copy keeps the mode 4 and the array flag as they were read; only the
        // three fields under test change.
        MaxiCodeSettings chosen = read;
        chosen.message = c.message;
        chosen.position = c.position;
        chosen.total = c.total;
        WriteMaxiCodeCommand(r, read, chosen, "MAXICODE", wxString(), false);
        EXPECT_EQ(r.m_commandText, c.written) << c.message;
    }
}
