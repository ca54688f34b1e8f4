// RUN, RUNDD and RUNTIF: names as operands, reading and writing without a
// window; the dialog under Xvfb.
#include <wx/filedlg.h>

#include "job/JobBuilders.h"
#include "JobFixture.h"
#include "job/RunCommand.h"

namespace {

// Balanced parentheses stay as typed, unbalanced ones get a backslash, and a typed backslash is
// doubled. A single leading parenthesis is taken as the start of a string if the rest balances, so
// "(a (1).tif" becomes "(a (1).tif)". In "(a(.tif" the rest does not balance, so both parentheses
// belong to the name and are escaped.
TEST(RunName, NamesBecomeOneOperand) {
    struct Case {
        std::string typed;
        // Tells apart names that look the same in the field. "null" typed by hand stays the object
        // null, while "null" read from the string "(null)" has to become "(null)" again, or an
        // unchanged edit would alter the command.
        bool fromString;  // read back as a string's content
        std::string operand;
    } cases[] = {
        {"a.ps", false, "(a.ps)"},
        {"  a.ps ", false, "(a.ps)"},
        {"(a.ps", false, "(a.ps)"},
        {"(my form.frm)", false, "(my form.frm)"},
        {"a (1).tif", false, "(a (1).tif)"},
        {"abc(1).seg", false, "(abc(1).seg)"},
        {"a(.tif", false, "(a\\(.tif)"},
        {"a).tif", false, "(a\\).tif)"},
        {"a\\b.tif", false, "(a\\\\b.tif)"},
        {"a\\(1\\).tif", false, "(a\\\\(1\\\\).tif)"},
        {"(a\\(.tif)", false, "(a\\(.tif)"},
        {"(a (1).tif", false, "(a (1).tif)"},
        {"(a(.tif", false, "(\\(a\\(.tif)"},
        {"\xE9t\xE9.ps", false, "(\xE9t\xE9.ps)"},
        {"VARIANT.ps", false, "VARIANT.ps"},
        {"VARDOC", false, "VARDOC"},
        {"NAME", false, "(NAME)"},
        {"null", false, "null"},
        {"[ (a.ps) (b.ps) ]", false, "[ (a.ps) (b.ps) ]"},
        {"{ DOC }", false, "{ DOC }"},
        // A string's content stays a string, whatever it holds.
        {"null", true, "(null)"},
        {"VARX", true, "(VARX)"},
        {"(x)", true, "((x))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Bytes on both sides keeps the names with a byte above 7F comparable.
        EXPECT_EQ(RunNameOperand(Bytes(c.typed), c.fromString), Bytes(c.operand));
    }
}

// Adds a declared string variable, VARDOC, so the tests can use a variable where a file name is
// expected.
class RunTest : public JobDialogTest {
protected:
    void SetUp() override {
        // The base set-up has to be called here, since the override replaces it; the declarations
        // are then added to the objects it prepared.
        JobDialogTest::SetUp();
        request.m_jobVariables.Add("var /VARDOC stringtype");
        // Declared twice because the tests without a window use request and the dialog tests use
        // menu, each with its own list of variables.
        menu.m_jobVariables.Add("var /VARDOC stringtype");
    }
};

// The name is read without its string delimiters but a list keeps its brackets. Writing is not
// always an exact copy: RUNTIF drops /ENDOFRUN, RUNDD keeps /ENDOFSET, a bare NAME gains
// parentheses, and earlier items on the line are joined by single spaces.
TEST_F(RunTest, ReadAndWritten) {
    struct Case {
        const char* text;
        const char* keyword;
        const char* name;
        const char* written;  // unchanged values written back
    } cases[] = {
        {"(a.tif) /ENDOFRUN RUNTIF", "RUNTIF", "a.tif", "(a.tif) RUNTIF"},
        {"(a.tif) 1 3 RUNTIF", "RUNTIF", "a.tif", "(a.tif) 1 3 RUNTIF"},
        {"(a.tif) TOTAL 3 RUNTIF", "RUNTIF", "a.tif", "(a.tif) TOTAL 3 RUNTIF"},
        {"VARDOC RUN", "RUN", "VARDOC", "VARDOC RUN"},
        {"NAME RUN", "RUN", "NAME", "(NAME) RUN"},
        {"1   SETLFI (a.ps) 2 RUN", "RUN", "a.ps", "1 SETLFI (a.ps) 2 RUN"},
        {"(a (1).ps) RUN", "RUN", "a (1).ps", "(a (1).ps) RUN"},
        {"[ (a.ps) (b.ps) ] RUN", "RUN", "[ (a.ps) (b.ps) ]", "[ (a.ps) (b.ps) ] RUN"},
        {"(doc.tif) /ENDOFSET RUNDD", "RUNDD", "doc.tif", "(doc.tif) /ENDOFSET RUNDD"},
        {"doc.tif RUNDD", "RUNDD", "doc.tif", "(doc.tif) RUNDD"},
        {"() RUNDD", "RUNDD", "", "() RUNDD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PointAtLine(request, c.text, c.keyword);
        // The keyword is needed already for the defaults, because the three commands take
        // different operands.
        RunValues v = RunDefaults(c.keyword);
        ASSERT_TRUE(ReadRunCommand(request, c.keyword, v));
        EXPECT_EQ(v.name, c.name);
        EXPECT_EQ(WriteRunCommand(c.keyword, v), c.written);
    }
    // Checked once for the whole table; no row may have raised a message.
    EXPECT_TRUE(request.boxes.empty());
}

// RUN needs its operands on its own line and a name among them, and RUNTIF takes its two page
// operands together, so "(a.tif) 5 RUNTIF" is refused. A bare a.ps is refused for RUN although
// RUNDD accepts a bare doc.tif.
TEST_F(RunTest, CommandsThatDoNotFitAreRefused) {
    struct Case {
        const char* text;
        const char* keyword;
        const char* message;
    } cases[] = {
        {"(a.ps)\nRUN", "RUN", "Parameters must be on same line as command."},
        {"2 RUN", "RUN", "Error in Command Parameters."},
        {"a.ps RUN", "RUN", "Error in Command Parameters."},
        {"(a.tif) 5 RUNTIF", "RUNTIF", "Error in Command Parameters."},
        {"(a.tif) x 5 RUNTIF", "RUNTIF", "Error in Command Parameters."},
        {"/ENDOFSET RUNDD", "RUNDD", "Error in Command Parameters."},
        {"(a.ps) ] RUN", "RUN", "Error in Command Parameters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PointAtLine(request, c.text, c.keyword);
        // Starts each row with no messages, so the count below cannot include an earlier refusal.
        request.boxes.clear();
        RunValues v = RunDefaults(c.keyword);
        EXPECT_FALSE(ReadRunCommand(request, c.keyword, v));
        ASSERT_EQ(request.boxes.size(), 1u);
        EXPECT_TRUE(request.boxes[0].text.StartsWith(c.message));
    }
}

// Each row opens an insert dialog, optionally operates its controls, and compares the command that
// OK writes. The rows without an action show the default file name.
TEST_F(RunTest, DialogInsertsWithItsOptions) {
    struct Case {
        const char* keyword;
        // Steps to carry out while the dialog is open; an empty function accepts it as it opens.
        std::function<void(MyDialog*)> act;
        const char* written;
    } cases[] = {
        {"RUN", nullptr, "(palrgb.ps) RUN"},
        {"RUN", [](MyDialog* d) { Choose(d, static_cast<wxComboBox*>(d->m_job.controls[1]),
                                         "2  Save/Restore + Basic ZORP/PS Interaction"); },
         "(palrgb.ps) 2 RUN"},
        {"RUNDD",
         [](MyDialog* d) {
             Toggle(d, static_cast<wxCheckBox*>(d->m_job.controls[1]), true);
             Toggle(d, static_cast<wxCheckBox*>(d->m_job.controls[2]), true);
             // Ticking the second box has cleared the first. The two exclude each other, so only
             // /ENDOFSET is written.
             EXPECT_FALSE(static_cast<wxCheckBox*>(d->m_job.controls[1])->GetValue());
         },
         "(decompdoc.tif) /ENDOFSET RUNDD"},
        {"RUNTIF",
         [](MyDialog* d) {
             // The page fields are disabled until the box in controls[3] is ticked. The next
             // RUNTIF row sets a page without ticking it, and the number is left out of the
             // command.
             EXPECT_FALSE(d->m_job.controls[1]->IsEnabled());
             Toggle(d, static_cast<wxCheckBox*>(d->m_job.controls[3]), true);
             EXPECT_TRUE(d->m_job.controls[1]->IsEnabled());
             EXPECT_TRUE(d->m_page.pageLabels[1]->IsEnabled());
             // Only the last page is set; the 1 in the result is what the first field already
             // held.
             static_cast<MyTextCtrl*>(d->m_job.controls[2])->SetValue("3");
         },
         "(signa.tif) 1 3 RUNTIF"},
        {"RUNTIF", [](MyDialog* d) { static_cast<MyTextCtrl*>(d->m_job.controls[2])->SetValue("3"); },
         "(signa.tif) RUNTIF"},
        {"RUN", [](MyDialog* d) { static_cast<MyTextCtrl*>(d->m_job.controls[0])->SetValue("VARIANT.ps"); },
         "VARIANT.ps RUN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        PointAtLine(menu, "", "");
        Answer(c.act);
        ASSERT_TRUE(ZORPRunCmd(menu, 301, c.keyword));
        EXPECT_EQ(menu.m_commandText, c.written);
        EXPECT_EQ(title, wxString("Insert ") + c.keyword + " Command");
    }
}

// Edits accepted unchanged must return the whole text, including spaces, comments and line ends.
// Cases where the text is meant to change are checked separately below the loop.
TEST_F(RunTest, DialogEditsRoundTripAndBrowse) {
    for (const char* text : {"(a.tif) 1 3 RUNTIF", "x (a (1).tif) RUN % c", "a\n(doc.tif) /ENDOFRUN RUNDD\r\nb",
                             "VARDOC RUN", "[ (a.ps) (b.ps) ] RUNDD", "(null) RUN"}) {
        SCOPED_TRACE(text);
        const wxString t = text;
        // RUN is part of both longer keywords, so it can only be the last choice; tested first it
        // would match every text.
        const wxString keyword = t.Contains("RUNTIF") ? "RUNTIF" : t.Contains("RUNDD") ? "RUNDD" : "RUN";
        PointAtLine(menu, t, keyword);
        Answer();
        EXPECT_EQ(Spliced(ZORPRunCmd(menu, 300, keyword)), t);
    }
    PointAtLine(menu, "(a.tif) /ENDOFRUN RUNTIF", "RUNTIF");
    Answer();
    // Not part of the loop because RUNTIF does not keep /ENDOFRUN, so even an unchanged OK gives a
    // different text.
    EXPECT_EQ(Spliced(ZORPRunCmd(menu, 300, "RUNTIF")), "(a.tif) RUNTIF");

    // Browse fills the name as one string; it is written as it stands.
    zorptest::TempDir dir;
    // A space and balanced parentheses in the name check that the path is taken as one string and
    // not split into operands.
    const wxString path = wxString::FromUTF8(dir.Join("a (1).tif"));
    ASSERT_TRUE(zorptest::WriteFile(dir.Join("a (1).tif"), "II*\0"));
    PointAtLine(menu, "(b.tif) RUNDD", "RUNDD");
    Answer([&](MyDialog* d) {
        // Queued from inside the first dialog's handler, since the file dialog opens while that
        // one is still showing. It has to be in place before the click, which returns only after
        // the file dialog closes.
        zorptest::ModalAnswerer::Get().Expect([&](wxDialog* f) {
            auto* chooser = dynamic_cast<wxFileDialog*>(f);
            EXPECT_TRUE(chooser);
            if (!chooser) return int(wxID_CANCEL);
            chooser->SetPath(path);
            return int(wxID_OK);
        });
        Click(d, 6024);
        // The field receives the name with its string delimiters already added, so writing must
        // not wrap or escape it a second time.
        EXPECT_EQ(static_cast<MyTextCtrl*>(d->m_job.controls[0])->GetValue(), "(a (1).tif)");
    });
    EXPECT_EQ(Spliced(ZORPRunCmd(menu, 300, "RUNDD")), "(a (1).tif) RUNDD");

    // The caution shows while no project is open; Cancel writes nothing.
    PointAtLine(menu, "(a.ps) RUN", "RUN");
    bool caution = false;
    Answer(
        [&](MyDialog* d) {
            // Searches the labels of the dialog's direct children, as the caution is a plain text
            // with no member to reach it by.
            for (wxWindow* child : d->GetChildren())
                if (child->GetLabel().StartsWith("Caution: ZORP or PostScript files")) caution = true;
        },
        5101);
    EXPECT_FALSE(ZORPRunCmd(menu, 300, "RUN"));
    // Checked apart from the cancelled result, so a missing caution and a wrongly written command
    // show up as different failures.
    EXPECT_TRUE(caution);
}

}  // namespace
