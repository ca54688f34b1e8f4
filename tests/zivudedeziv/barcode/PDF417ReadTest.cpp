// The PDF417 command read back and written again, without a display.
#include "barcode/BarcodePDF417.h"
#include "SmedTestSupport.h"

namespace {

class PDF417ReadTest : public SmedTest {
protected:
    RecordingRequest& At(const wxString& text) {
        p = Prepare(text, int(text.rfind("PDF417")) + 2);
        p.request->m_dbfRecords.Add("dbf /NAME 0");
        return *p.request;
    }
    Prepared p;
};

// data fields | options as the check boxes open | alignment ("-": none)
wxString Summary(const PDF417Settings& s) {
    wxString options;
    if (s.rowsGiven) options << " r" << s.rows;
    if (s.columnsGiven) options << " c" << s.columns;
    if (s.ratioGiven) options << " a" << s.ratioH << "/" << s.ratioW;
    if (s.errorLevelGiven) options << " e" << s.errorLevel;
    return s.text + "|" + s.bytes + "|" + s.numeric + "|" + options.Trim(false) + "|" +
           (s.alignmentGiven ? s.alignment : wxString("-"));
}

}  // namespace

TEST_F(PDF417ReadTest, CommandFormsReadAndWrittenBack) {
    struct Case {
        const char* text;     // the command, "%" marks the line break between the dictionaries
        const char* read;
        const char* written;  // null: the text itself
    } cases[] = {
        {"[/TC (Hello) /NC (12345)]%[/Rows 6 /ARatio [1 2] /ELevel 3] 22 PDF417", "(Hello)||(12345)|r6 a1/2 e3|22",
         nullptr},
        {"[/TC (Hello)] PDF417", "(Hello)||||-", nullptr},
        {"[/BC <41> /TC (a)] PDF417", "(a)|<41>|||-", "[/TC (a) /BC <41>] PDF417"},
        // Rows beside columns: only columns is ticked, so rows is dropped.
        {"[/TC (A) /NC (123)] [/Rows 5 /Columns 4] 10 PDF417", "(A)||(123)|c4|10",
         "[/TC (A) /NC (123)]%[/Columns 4] 10 PDF417"},
        {"[/TC (a)] [/ARatio [1.5 2]] PDF417", "(a)|||a1.5/2|-", "[/TC (a)]%[/ARatio [1.5 2]] PDF417"},
        {"[/TC (Dear $$NAME.) VSUB /NC NAME] PDF417", "(Dear $$NAME.) VSUB||NAME||-", nullptr},
        {"[/BC (x)] [/ELevel VAR1] PDF417", "|(x)||eVAR1|-", "[/BC (x)]%[/ELevel VAR1] PDF417"},
        {"[/TC (a)] [/Rows {3 2 add}] PDF417", "(a)|||r{3 2 add}|-", "[/TC (a)]%[/Rows {3 2 add}] PDF417"},
    };
    for (const Case& c : cases) {
        wxString text = c.text;
        text.Replace("%", "\n");
        text << " % note\n";
        RecordingRequest& r = At("x\n" + text);
        PDF417Settings s;
        ASSERT_TRUE(ReadPDF417Command(r, "PDF417", s)) << c.text;
        EXPECT_TRUE(r.boxes.empty()) << c.text;
        EXPECT_EQ(Summary(s), c.read) << c.text;
        EXPECT_EQ(r.m_replaceStart, 2) << c.text;
        WritePDF417Command(r, s, s, "PDF417", wxString(), true);
        wxString expected = c.written ? c.written : c.text;
        expected.Replace("%", "\n");
        EXPECT_EQ(r.m_commandText, expected + " % note") << c.text;
    }
    // Rows read beside columns stays in its field.
    PDF417Settings s;
    ASSERT_TRUE(ReadPDF417Command(At("[/TC (A)] [/Rows 5 /Columns 4] PDF417"), "PDF417", s));
    EXPECT_EQ(s.rows, "5");
    EXPECT_FALSE(s.rowsGiven);
    // Only options at the very start of the text: they stand for the command.
    PDF417Settings options;
    RecordingRequest& r = At("[/Rows 5] PDF417\n");
    ASSERT_TRUE(ReadPDF417Command(r, "PDF417", options));
    EXPECT_EQ(Summary(options), "|||r5|-");
    EXPECT_EQ(r.m_replaceStart, 0);
}

TEST_F(PDF417ReadTest, ValuesTheDialogCannotShowAreNamedAndReplaced) {
    struct Case {
        const char* text;
        const char* read;
        const char* message;
    } cases[] = {
        {"[/BC (x)] [/ELevel 9] PDF417", "|(x)||e2|-", "The /ELevel value '9' is out of range (0-8); 2 will be used."},
        {"[/BC (x)] [/ELevel (a)] PDF417", "|(x)||e2|-",
         "The /ELevel value '(a)' is out of range (0-8); 2 will be used."},
        {"[/TC (a)] 5 PDF417", "(a)||||0", "The alignment '5' is not one of the alignment codes; 0 will be used."},
        {"[/TC (a)] [/ELevel 10] 3.5 PDF417", "(a)|||e2|0",
         "The /ELevel value '10' is out of range (0-8); 2 will be used.\nThe alignment '3.5' is not one of the "
         "alignment codes; 0 will be used."},
    };
    for (const Case& c : cases) {
        RecordingRequest& r = At(c.text);
        PDF417Settings s;
        ASSERT_TRUE(ReadPDF417Command(r, "PDF417", s)) << c.text;
        EXPECT_EQ(Summary(s), c.read) << c.text;
        ASSERT_EQ(r.boxes.size(), 1u) << c.text;
        EXPECT_EQ(r.boxes[0].text, c.message);
        EXPECT_EQ(r.boxes[0].caption, "Error in Parameters");
    }
}

TEST_F(PDF417ReadTest, MalformedCommandsAreRefused) {
    const char* const texts[] = {
        "(abc) PDF417",                        // a string before the keyword
        "PDF417",                              // nothing before it
        "[/TC (a) /Rows 5] PDF417",            // a data key inside the options
        "[/TC (a)] [] PDF417",                 // the empty dictionary holds no data
        "[/TC (a)] [/ARatio [2]] PDF417",      // one aspect-ratio value
        "[/TC (a)] [/ARatio [1 2 3]] PDF417",  // three
        "[/TC (a)] [/Rows [1 2]] PDF417",      // an array that is not the aspect ratio
        "[/TC (a) (b)] PDF417",                // a value without a key
        "[/TC (a) /TC] PDF417",                // a key without a value
        "[/TC (a)] ] PDF417",                  // a bracket too many
        "/TC (a)] PDF417",                     // the start of the text, no dictionary closed
        "x /TC (a)] 22 PDF417",
        "[/TC (a)] x [/Rows 5] PDF417",        // a stray value between the dictionaries
        "x [/Rows 5] PDF417",
        "[/TC (a)] [/ELevel 1] [/Rows 5] PDF417",
    };
    for (const char* text : texts) {
        RecordingRequest& r = At(text);
        PDF417Settings s;
        EXPECT_FALSE(ReadPDF417Command(r, "PDF417", s)) << text;
        ASSERT_EQ(r.boxes.size(), 1u) << text;
        EXPECT_EQ(r.boxes[0].caption, "Unable to ZivudEdeziv") << text;
        EXPECT_TRUE(r.boxes[0].text.StartsWith("Error in Command Parameters.")) << text;
    }
}

TEST_F(PDF417ReadTest, WriterFallsBackOnTheValuesRead) {
    RecordingRequest& r = At("[/TC (a)] [/Rows 7 /ARatio [2 3]] PDF417");
    PDF417Settings read;
    ASSERT_TRUE(ReadPDF417Command(r, "PDF417", read));
    PDF417Settings chosen = read;
    chosen.text = "Hello";
    chosen.bytes = "  ";
    chosen.numeric = "12345";
    chosen.rows = "";
    chosen.ratioH = "";
    chosen.ratioW = "x y";
    chosen.errorLevelGiven = true;
    chosen.errorLevel = "4";
    chosen.alignmentGiven = true;
    chosen.alignment = "20   center left";
    WritePDF417Command(r, read, chosen, "PDF417", wxString(), true);
    EXPECT_EQ(r.m_commandText, "[/TC (Hello) /NC (12345)]\n[/Rows 7 /ARatio [2 1] /ELevel 4] 20 PDF417");
    // Prefixed line mode keeps the options on the data's line.
    r.m_lineMode = true;
    chosen.ratioGiven = chosen.errorLevelGiven = chosen.alignmentGiven = false;
    WritePDF417Command(r, read, chosen, "PDF417", wxString(), false);
    EXPECT_EQ(r.m_commandText, "[/TC (Hello) /NC (12345)] [/Rows 7] PDF417");
    // Data fields as string operands: a field name alone stays bare, inside a text it is substituted.
    chosen.text = "Dear NAME";
    chosen.bytes = "NAME";
    chosen.numeric.clear();
    chosen.rowsGiven = false;
    WritePDF417Command(r, read, chosen, "PDF417", wxString(), false);
    EXPECT_EQ(r.m_commandText, "[/TC (Dear $$NAME.) VSUB /BC NAME] PDF417");
}
