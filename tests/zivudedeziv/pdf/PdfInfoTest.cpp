// PDFINFO: the array read, the string operands and the dialog.
#include "MarkingFixture.h"
#include "pdf/PdfBuilders.h"
#include "pdf/PdfCommands.h"

namespace {

// Checks PDFINFO, whose operand is one array of keys and strings. The reader fills an array of
// values with one place for each key, the writer puts out the keys that have a value, and the
// dialog has a field for each place in the same order. That order is Author, Creator, Title,
// Subject, Keywords, whatever the order in the text.
class PDFInfoReadTest : public MarkingRequestTest {};

// Line breaks and comments inside the array are skipped. A second /Title, or a string without a
// key before it, costs one warning and is left out, and the rest is still read. An empty array is
// valid.
TEST_F(PDFInfoReadTest, ReadsTheKeysOrRefuses) {
    struct Case {
        const char* text;
        const char* values[PDFInfoKeyCount];
        size_t warnings;
        int spanStart;
    } cases[] = {
        {"[/Title (Report) /Author (Me)] |PDFINFO", {"(Me)", "", "(Report)", "", ""}, 0, 0},
        {"x\n[ /Subject <41 42> % c\n /Keywords NAME\n] |PDFINFO", {"", "", "", "<41 42>", "NAME"}, 0, 2},
        {"[/Title (A) /Title (B)] |PDFINFO", {"", "", "(A)", "", ""}, 1, 0},
        {"[(lone) /Title (A)] |PDFINFO", {"", "", "(A)", "", ""}, 1, 0},
        {"[] |PDFINFO", {"", "", "", "", ""}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = At(c.text);
        wxString values[PDFInfoKeyCount];
        ASSERT_TRUE(ReadPDFInfoCommand(r, "PDFINFO", values));
        for (int k = 0; k < PDFInfoKeyCount; ++k) EXPECT_EQ(values[k], c.values[k]) << k;
        ASSERT_EQ(r.boxes.size(), c.warnings);
        if (c.warnings) {
            EXPECT_EQ(r.boxes[0].caption, "Error in Parameters");
        }
        EXPECT_EQ(r.m_replaceStart, c.spanStart);
    }
    // Read again for the wording of the warning: the first value wins and the message names both.
    RecordingRequest& r = At("[/Title (A) /Title (B)] |PDFINFO");
    wxString values[PDFInfoKeyCount];
    ReadPDFInfoCommand(r, "PDFINFO", values);
    EXPECT_EQ(r.boxes[0].text, "The key /Title is given more than once: (A) is used, (B) is left out.");

    // An unknown key is refused, not skipped, and case counts: /author is not /Author. Refused too
    // are an array as value, a missing opening bracket, a bracket alone, a string without an
    // array, and no operand.
    for (const char* bad : {"[/CreationDate (x)] |PDFINFO", "[/author (x)] |PDFINFO", "[/Title [(x)]] |PDFINFO",
                            "/Title (x)] |PDFINFO", "(x) |PDFINFO", "|PDFINFO", "] |PDFINFO"}) {
        SCOPED_TRACE(bad);
        RecordingRequest& b = At(bad);
        // The values array is shared by these cases because its contents do not matter after a
        // refusal.
        EXPECT_FALSE(ReadPDFInfoCommand(b, "PDFINFO", values));
        ASSERT_EQ(b.boxes.size(), 1u);
        EXPECT_EQ(b.boxes[0].caption, "Unable to ZivudEdeziv");
    }
}

TEST_F(PDFInfoReadTest, StringOperandsAndChecks) {
    RecordingRequest& r = At("|PDFINFO");
    // Plain text gets parentheses, and a missing closing one is added: "(Me" gives (Me). Hex
    // strings and the name NAME stay as typed, and blanks alone become (). "Me (x" is refused,
    // since its parenthesis opens inside the text.
    struct Case {
        const char* typed;
        const char* operand;  // empty: refused
    } cases[] = {
        {"Me", "(Me)"},        {"<4142>", "<4142>"}, {"<41 42>", "<41 42>"}, {"NAME", "NAME"},
        {"(Me", "(Me)"},       {"   ", "()"},          {"a\\)b", "(a\\)b)"},  {"Me (x", ""},
        {"(a) (b)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        wxString caption;
        const wxString message = CheckPDFStringField(r, c.typed, "Author", caption);
        EXPECT_EQ(message.empty(), *c.operand != 0) << message;
        if (message.empty()) {
            EXPECT_EQ(PDFStringOperand(r, c.typed), c.operand);
        }
    }
    wxString caption;
    EXPECT_EQ(CheckPDFStringField(r, "Me (x", "Author", caption),
              "Unbalanced or incorrectly placed parentheses found in Author field.");
    EXPECT_EQ(caption, "Parentheses Placement");
    // The check hands its message back and shows nothing itself.
    EXPECT_TRUE(r.boxes.empty());

    // Empty values leave their key out, and T gains parentheses. Each key goes on its own line
    // using the line end passed in; with no values the result is [] on one line.
    const wxString values[PDFInfoKeyCount] = {"(A)", "", "T", "", ""};
    EXPECT_EQ(WritePDFInfoCommand(r, values, "\n", "PDFINFO"), "[/Author (A)\n /Title (T)\n] PDFINFO");
    const wxString none[PDFInfoKeyCount];
    EXPECT_EQ(WritePDFInfoCommand(r, none, "\n", "PDFINFO"), "[] PDFINFO");
}

class PDFInfoDialogTest : public MarkingDialogTest {
protected:
    static bool Info(MyMenu& m, int action) { return ZORPPDFInfoCmd(m, action, "PDFINFO"); }
};

// Keys come back in the fixed order, one to a line, so a command with Title before Author is
// rearranged even when nothing was changed.
TEST_F(PDFInfoDialogTest, RoundTripsAndInsert) {
    struct Case {
        const char* marked;
        Setter set;
        const char* result;
    } cases[] = {
        {"a\n[/Author (Me)\n /Title (Report)\n] |PDFINFO % c\nb", nullptr,
         "a\n[/Author (Me)\n /Title (Report)\n] PDFINFO % c\nb"},
        {"[/Title (Report) /Author (Me)] |PDFINFO", nullptr, "[/Author (Me)\n /Title (Report)\n] PDFINFO"},
        {"[/Keywords <41 42>\n] |PDFINFO",
         [](MyDialog* d) {
             // Fields are numbered like the keys, so 0 is Author and 1 is Creator. Me is written
             // as a string and NAME without parentheses.
             Field(d, 0)->SetValue("Me");
             Field(d, 1)->SetValue("NAME");
         },
         "[/Author (Me)\n /Creator NAME\n /Keywords <41 42>\n] PDFINFO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        AnswerOK(c.set);
        EXPECT_EQ(Edit(c.marked, [](MyMenu& m) { return Info(m, 300); }), c.result);
    }
    wxString title;
    // The title is copied while the dialog is open, to be compared after the command has returned.
    AnswerOK([&title](MyDialog* d) { title = d->GetTitle(); });
    MyMenu& m = MenuAt("|");
    ASSERT_TRUE(Info(m, 301));
    EXPECT_EQ(m.m_commandText, "[] PDFINFO");
    EXPECT_EQ(title, "Insert PDFINFO Command");
}

// The two refusals take different paths to a message: unbalanced parentheses have their own
// caption, while "(a) (b)" balances but is two strings and is reported as an invalid parameter.
TEST_F(PDFInfoDialogTest, ValidatorFocusesTheRefusedField) {
    struct Case {
        int field;
        const char* typed;
        const char* box;
    } cases[] = {
        {0, "Me (x", "Parentheses Placement: Unbalanced or incorrectly placed parentheses found in Author field."},
        {3, "(a) (b)", "Invalid Parameter: The 'Subject' string '(a) (b)' is invalid."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // Types into one field and expects the focus in that same field after the refusal.
        AnswerRefused([&c](MyDialog* d) { Field(d, c.field)->SetValue(c.typed); },
                      [&c](MyDialog* d) -> wxWindow* { return Field(d, c.field); });
        EXPECT_EQ(Edit("[] |PDFINFO", [](MyMenu& m) { return Info(m, 300); }), "[] PDFINFO");
        EXPECT_FALSE(closedByOK);
        EXPECT_EQ(LastBox(), c.box);
    }
}

}  // namespace
