// SETFORM and SETBFORM read and written without a window.
#include "CallFixture.h"
#include "job/FormCommand.h"

namespace {

// Drives the reader and writer directly, with no dialog. Read fills v from a text, Unchanged
// writes v back as a dialog left alone would, and Write starts from typed text with default opened
// values. The members r, v and lookup are shared by these helpers, and each test gets a new set.
class FormCommandTest : public ::testing::Test {
protected:
    void SetUp() override { FillCallNames(r); }
    bool Read(const wxString& text, const wxString& keyword = "SETFORM") {
        PointAtKeyword(r, text, keyword);
        return ReadFormCommand(r, v);
    }
    // Needs a successful Read first, since it copies v into the entries. The argument picks the
    // keyword: true writes SETBFORM, false SETFORM.
    wxString Unchanged(bool back) {
        FormEntries e;
        e.form = v.form;
        e.plane = v.plane;
        e.copies = v.copies;
        e.planeEnabled = v.planePresent;
        e.copiesEnabled = v.copiesPresent;
        e.backSide = back;
        return WriteFormCommand(r, e, v, lookup);
    }
    wxString Write(const wxString& form) {
        FormEntries e;
        e.form = form;
        return WriteFormCommand(r, e, FormValues(), lookup);
    }
    RecordingRequest r;
    FormValues v;
    FormLookup lookup;
};

// Writing back normalises the command, so some rows differ from their text. "(copy.frm) CACHE 3 [1
// 2]" loses CACHE, while "(logo.ps) CACHE" keeps it. In "(x) 2 CACHE SETFORM" the form is 2, the
// operand next to CACHE, and it returns as (2). An array such as [1 VAR2] gets its CACHE inside
// the bracket.
TEST_F(FormCommandTest, ReadAndWriteBack) {
    struct Case {
        const char* text;
        const char* keyword;
        const char* form;
        const char* written;
    } cases[] = {
        {"(copy.frm) CACHE 3 [1 2] SETBFORM", "SETBFORM", "(copy.frm)", "(copy.frm) 3 [1 2] SETBFORM"},
        {"(logo.ps) CACHE SETFORM", "SETFORM", "(logo.ps)", "(logo.ps) CACHE SETFORM"},
        {"(x) 2 CACHE SETFORM", "SETFORM", "2", "(2) CACHE SETFORM"},
        {"(a.frm) [ 1 3 ] SETFORM", "SETFORM", "(a.frm)", "(a.frm) [1 3] SETFORM"},
        {"[1 VAR2] SETFORM", "SETFORM", "[ 1 VAR2]", "[ 1 VAR2 CACHE] SETFORM"},
        {"[ (a.frm) (logo.ps) CACHE ] SETFORM", "SETFORM", "[ (a.frm) (logo.ps) CACHE]",
         "[ (a.frm) (logo.ps) CACHE] SETFORM"},
        {"VARform CACHE SETFORM", "SETFORM", "VARform", "VARform CACHE SETFORM"},
        {"LABEL TOTAL SETFORM", "SETFORM", "LABEL", "LABEL TOTAL SETFORM"},
        {"(my form.frm) SETFORM", "SETFORM", "(my form.frm)", "(my form.frm) SETFORM"},
        {"(a \\(x.frm) SETFORM", "SETFORM", "(a \\(x.frm)", "(a \\(x.frm) SETFORM"},
        {"(BLGRID) SETFORM", "SETFORM", "(BLGRID)", "(BLGRID) SETFORM"},
        {"{ (x.ps) RUN % keep\n  FSHOW } SETBFORM", "SETBFORM", "{ (x.ps) RUN % keep\n  FSHOW }",
         "{ (x.ps) RUN % keep\n  FSHOW } SETBFORM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(Read(c.text, c.keyword));
        EXPECT_EQ(v.form, c.form);
        EXPECT_EQ(Unchanged(wxString(c.keyword) == "SETBFORM"), c.written);
    }
    ASSERT_TRUE(Read("x (copy.frm) CACHE 3 [1 2] SETBFORM", "SETBFORM"));
    // The replaced part starts at the form operand: "x " takes positions 0 and 1, so the foreign
    // operand x stays out of the edit.
    EXPECT_EQ(v.replaceStart, 2);
    EXPECT_TRUE(v.planePresent);
    EXPECT_EQ(v.plane, "3");
    EXPECT_TRUE(v.copiesPresent);
    ASSERT_TRUE(Read("{ {a} } SETFORM"));
    EXPECT_TRUE(v.inlineForm);
    // Reading must fail when no form operand is left before the keyword, or when a closing bracket
    // or brace has no opener.
    for (const char* bad : {"SETFORM", "CACHE SETFORM", "1 2] SETFORM", "(a) ] SETFORM", "} SETFORM",
                            "a } } SETFORM"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Read(bad));
    }
}

TEST_F(FormCommandTest, QuotingAndCaching) {
    struct Case {
        const char* typed;
        const char* written;
    } cases[] = {
        {"copy.frm", "(copy.frm) SETFORM"},
        {"logo.ps", "(logo.ps) CACHE SETFORM"},
        {"", "null SETFORM"},
        {" \t\n", "null SETFORM"},
        {"(a.frm) (b.frm)", "[ (a.frm) (b.frm) ] SETFORM"},
        {"(a.frm)(b.ps)", "[ (a.frm)(b.ps) CACHE ] SETFORM"},
        {"VAR1 VAR2", "[ VAR1 CACHE VAR2 CACHE ] SETFORM"},
        {"(VARx)", "(VARx) CACHE SETFORM"},
        {"x.ps CACHE", "(x.ps) CACHE SETFORM"},
        {"(CACHE.ps) CACHE", "(CACHE.ps) CACHE SETFORM"},
        {"TLGRID.ps", "(TLGRID.ps) SETFORM"},
        {"AUTOGRID", "(AUTOGRID) SETFORM"},
        {"(abc(1).ps)", "(abc(1).ps) CACHE SETFORM"},
        {"a(b.ps", "(a\\(b.ps) CACHE SETFORM"},
        {"LABEL", "LABEL SETFORM"},
        {"{ (x) RUN }", "{ (x) RUN } SETFORM"},
        {"(a.FRM", "(a.FRM) SETFORM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(Write(c.typed), c.written);
    }
}

TEST_F(FormCommandTest, ProjectDecidesWhatIsAForm) {
    // The lookup returns true when it knows the name, and only then is isForm set. Its answer
    // beats the extension: grid.ps loses the CACHE that a .ps name gets, and over.frm gains one.
    // For other.frm it returns false, so the extension decides.
    lookup = [](const wxString& name, bool* isForm) {
        if (name == "grid.ps") *isForm = true;
        if (name == "over.frm") *isForm = false;
        return name == "grid.ps" || name == "over.frm";
    };
    EXPECT_EQ(Write("grid.ps"), "(grid.ps) SETFORM");
    EXPECT_EQ(Write("over.frm"), "(over.frm) CACHE SETFORM");
    EXPECT_EQ(Write("other.frm"), "(other.frm) SETFORM");
}

TEST_F(FormCommandTest, EmptyFieldsKeepTheOpenedValues) {
    ASSERT_TRUE(Read("(a.frm) 4 [2 3] SETFORM"));
    FormEntries e;
    e.form = "(a.frm)";
    // Both parts are switched on but their texts stay empty, so 4 and [2 3] are taken from the
    // values read above.
    e.planeEnabled = e.copiesEnabled = true;
    EXPECT_EQ(WriteFormCommand(r, e, v, lookup), "(a.frm) 4 [2 3] SETFORM");
    e.plane = "TOTAL";
    // Switching a part off drops it even though v still holds [2 3], whereas the typed TOTAL
    // replaces the opened 4.
    e.copiesEnabled = false;
    EXPECT_EQ(WriteFormCommand(r, e, v, lookup), "(a.frm) TOTAL SETFORM");
    // Only CACHE words standing alone go; the one inside the string (CACHE b) is part of its text.
    EXPECT_EQ(DeleteCacheWords("[ (a) CACHE (CACHE b) CACHE ]"), "[ (a) (CACHE b) ]");
}

}  // namespace
