// PDFDEST and the page-view table: reading, names, writing and the dialog.
#include <wx/checkbox.h>
#include <wx/stattext.h>

#include "MarkingFixture.h"
#include "pdf/PdfBuilders.h"
#include "pdf/PdfCommands.h"
#include "pdf/PdfPageViews.h"

namespace {

// Checks the table of page views and the PDFDEST command that uses it, from reading and writing to
// the dialog. A view is passed around as its index in the table, which decides how many values
// follow the view name, their labels and the order in which they are checked. The reader turns the
// text before the cursor into values, the writer turns typed values back into a command with the
// values read as fallback, and the dialog shows only the rows its view needs.
TEST(PageViewTest, TableOfViews) {
    struct Case {
        const char* name;
        int values;
        const char* labels;
        int firstChecked;
    } cases[] = {
        {"null", 0, "", -1},       {"/Fit", 0, "", -1},      {"/FitB", 0, "", -1},
        {"/FitR", 4, "Left Bottom Right Top", 3},               {"/FitH", 1, "Top", 0},
        {"/FitV", 1, "Left", 0},   {"/XYZ", 3, "Left Top Zoom", 1},
    };
    // The row number is also the expected index, so the cases must stand in table order, and a
    // view added to the table needs its row here because the loop runs to PageViewCount.
    for (int i = 0; i < PageViewCount; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PageViewIndex(c.name), i);
        EXPECT_EQ(PageViewValueCount(i), c.values);
        wxString labels;
        for (int row = 0; row < c.values; ++row) labels << (row ? " " : "") << PageViewValueLabel(i, row);
        EXPECT_EQ(labels, c.labels);
        // The first row to be checked is not always the first shown: for /FitR it is row 3 and for
        // /XYZ row 1, Top in both. Views without values give -1.
        EXPECT_EQ(PageViewCheckOrder(i)[0], c.firstChecked);
        EXPECT_TRUE(PageViewDescription(i).StartsWith("Page View = "));
    }
    EXPECT_EQ(PageViewIndex("/Foo"), -1);
    // 7 is one past the last view, /XYZ at 6. The answer is -1 and not 0, because 0 is a valid
    // count for views such as /Fit.
    EXPECT_EQ(PageViewValueCount(7), -1);
}

class PDFDestReadTest : public MarkingRequestTest {};

// A view without values may stand with or without its own array, and an unknown one such as /Foo
// is read as null without a message. The page may be a name.
TEST_F(PDFDestReadTest, ReadsOrRefuses) {
    struct Case {
        const char* text;
        const char* name;
        bool optional;
        const char* page;
        const char* view;
        // Values that the view does not take stay 0, so /XYZ with three values gives "10 20 1.5
        // 0".
        const char* values;  // blank-separated values 1 to 4
        int spanStart;
    } cases[] = {
        {"/D |PDFDEST", "/D", false, "1", "null", "0 0 0 0", 0},
        {"/D [2 [/XYZ 10 20 1.5]] |PDFDEST", "/D", true, "2", "/XYZ", "10 20 1.5 0", 0},
        {"x\n/D [2 null] |PDFDEST % c", "/D", true, "2", "null", "0 0 0 0", 2},
        {"/D [2 /Fit] |PDFDEST", "/D", true, "2", "/Fit", "0 0 0 0", 0},
        {"/D [2 [/Foo 1]] |PDFDEST", "/D", true, "2", "null", "0 0 0 0", 0},
        {"/D [TOTAL [/FitR 0 0 612 792]] |PDFDEST", "/D", true, "TOTAL", "/FitR", "0 0 612 792", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = At(c.text);
        PDFDestValues v;
        ASSERT_TRUE(ReadPDFDestCommand(r, "PDFDEST", v));
        EXPECT_EQ(v.name, c.name);
        EXPECT_EQ(v.optional, c.optional);
        EXPECT_EQ(v.page, c.page);
        EXPECT_EQ(v.view, c.view);
        EXPECT_EQ(v.values[0] + " " + v.values[1] + " " + v.values[2] + " " + v.values[3], c.values);
        // The replaced text starts at the name: after "x\n" that is offset 2.
        EXPECT_EQ(r.m_replaceStart, c.spanStart);
        EXPECT_TRUE(r.boxes.empty());
    }
    // Refused are views with too few values (/FitR with three of four, /FitH with none), view and
    // page swapped, a page without a view, a string as the name, a second array, a view nested one
    // level too deep, a missing opening bracket and a missing name.
    for (const char* bad :
         {"/D [2 [/FitH]] |PDFDEST", "/D [2 [/XYZ 1 2]] |PDFDEST", "/D [2 [/FitR 1 2 3]] |PDFDEST",
          "/D [[/Fit] 2] |PDFDEST", "/D [2] |PDFDEST", "(D) |PDFDEST", "/D [2 null] [3 null] |PDFDEST",
          "/D [2 /FitH] |PDFDEST", "|PDFDEST", "/D 2 null] |PDFDEST", "/D [2 [[/Fit]]] |PDFDEST",
          "[2 null] |PDFDEST"}) {
        SCOPED_TRACE(bad);
        RecordingRequest& r = At(bad);
        PDFDestValues v;
        EXPECT_FALSE(ReadPDFDestCommand(r, "PDFDEST", v));
        ASSERT_EQ(r.boxes.size(), 1u);
        EXPECT_EQ(r.boxes[0].caption, "Unable to ZivudEdeziv");
    }
}

TEST_F(PDFDestReadTest, NamesAndCommandText) {
    // Blanks and inner slashes are dropped and one leading slash is put in front: "a/b" gives /ab.
    // An empty name passes the check, while a slash alone is refused, as are names holding
    // parentheses, brackets or a percent sign.
    struct Name {
        const char* typed;
        const char* operand;
        bool refused;
    } names[] = {
        {"My Dest", "/MyDest", false}, {"a/b", "/ab", false},  {"/DEST1", "/DEST1", false}, {"", "/", false},
        {"a(b", "", true},             {"/", "", true},       {"x%y", "", true},          {"[x]", "", true},
    };
    for (const Name& n : names) {
        SCOPED_TRACE(n.typed);
        EXPECT_EQ(!CheckPDFName(n.typed, "Destination Name").empty(), n.refused);
        // The operand is defined here only for names that passed the check.
        if (!n.refused) {
            EXPECT_EQ(PDFNameOperand(n.typed), n.operand);
        }
    }
    RecordingRequest& r = At("|PDFDEST");
    // Supplies the fallbacks: the name for every row below, and the page where the typed one is
    // empty.
    PDFDestValues read;
    read.name = "/Chapter2";
    read.page = "5";
    // An empty page takes the 5 read before, but "x" becomes 1. A procedure in braces and a name
    // such as TOTAL pass unchanged. Values that are empty or no number, such as "abc", become 0.
    // With the optional array off, view and values are ignored.
    struct Write {
        bool optional;
        int view;
        const char* page;
        const char* values[4];
        const char* command;
    } writes[] = {
        {false, 3, "5", {"1", "2", "3", "4"}, "/Chapter2 PDFDEST"},
        {true, 0, "", {}, "/Chapter2 [5 null] PDFDEST"},
        {true, 1, "5", {}, "/Chapter2 [5 [/Fit]] PDFDEST"},
        {true, 3, "x", {"0", "0", "612", "792"}, "/Chapter2 [1 [/FitR 0 0 612 792]] PDFDEST"},
        {true, 4, "{ 2 3 add }", {"abc", "", "", ""}, "/Chapter2 [{ 2 3 add } [/FitH 0]] PDFDEST"},
        {true, 6, "TOTAL", {"", "WIDE", "1.5", ""}, "/Chapter2 [TOTAL [/XYZ 0 WIDE 1.5]] PDFDEST"},
    };
    // Declares WIDE as a real variable, so that the last row keeps it as a value. It has to be
    // there before the loop writes that row.
    r.m_jobVariables.Add("var /WIDE realtype");
    for (const Write& w : writes) {
        SCOPED_TRACE(w.command);
        PDFDestValues typed;
        // Left empty on purpose, so that each command must take /Chapter2 from the values read.
        typed.name.clear();
        typed.optional = w.optional;
        typed.page = w.page;
        // Rows with fewer initialisers hold null pointers, which must not reach the string, so
        // they become empty text.
        for (int i = 0; i < 4; ++i) typed.values[i] = w.values[i] ? w.values[i] : "";
        EXPECT_EQ(WritePDFDestCommand(r, typed, w.view, read, "PDFDEST"), w.command);
    }
}

class PDFDestDialogTest : public MarkingDialogTest {
protected:
    static bool Dest(MyMenu& m, int action) { return ZORPPDFDestCmd(m, action, "PDFDEST"); }
    // The cast relies on control 0 being the check box for the optional array.
    static wxCheckBox* Optional(MyDialog* d) { return static_cast<wxCheckBox*>(d->m_marking.controls[0]); }
    // SetSelection sends no event, so the handler that changes the value rows is reached by an
    // event made here. The view is the table index, for example 4 for /FitH.
    static void Select(MyDialog* d, int view) {
        Choice(d, 0)->SetSelection(view);
        wxCommandEvent e(wxEVT_CHOICE, 6377);
        e.SetEventObject(Choice(d, 0));
        e.SetInt(view);
        Choice(d, 0)->GetEventHandler()->ProcessEvent(e);
    }
    // As with the choice, setting the box does not notify the dialog, so the event is sent by hand
    // with the new state in its integer.
    static void Check(MyDialog* d, bool on) {
        Optional(d)->SetValue(on);
        wxCommandEvent e(wxEVT_CHECKBOX, 6376);
        e.SetEventObject(Optional(d));
        e.SetInt(on);
        Optional(d)->GetEventHandler()->ProcessEvent(e);
    }
};

// An unchanged dialog gives the command back, except that a bare /Fit returns in its own array: [2
// /Fit] becomes [2 [/Fit]]. Clearing the name keeps the one read, /D.
TEST_F(PDFDestDialogTest, RoundTripsAndChanges) {
    struct Case {
        const char* marked;
        Setter set;
        const char* result;
    } cases[] = {
        {"a\n/D [2 [/XYZ 10 20 1.5]] |PDFDEST % c\nb", nullptr, "a\n/D [2 [/XYZ 10 20 1.5]] PDFDEST % c\nb"},
        {"/D [2 null] |PDFDEST", nullptr, "/D [2 null] PDFDEST"},
        {"/D |PDFDEST", nullptr, "/D PDFDEST"},
        {"/D [2 /Fit] |PDFDEST", nullptr, "/D [2 [/Fit]] PDFDEST"},
        {"/D [2 null] |PDFDEST", [](MyDialog* d) { Check(d, false); }, "/D PDFDEST"},
        {"/D [2 null] |PDFDEST",
         [](MyDialog* d) {
             Field(d, 0)->SetValue("My Dest");
             Select(d, 4);
             // Field 0 is the name, 1 the page, and the values start at 2. With view 4 the first
             // value is Top, so 700 is written after /FitH.
             Field(d, 2)->SetValue("700");
         },
         "/MyDest [2 [/FitH 700]] PDFDEST"},
        {"/D |PDFDEST", [](MyDialog* d) { Field(d, 0)->SetValue(""); }, "/D PDFDEST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        AnswerOK(c.set);
        EXPECT_EQ(Edit(c.marked, [](MyMenu& m) { return Dest(m, 300); }), c.result);
    }
    // A new command starts with the name /DEST1 and without the optional array.
    AnswerOK();
    MyMenu& m = MenuAt("|");
    ASSERT_TRUE(Dest(m, 301));
    EXPECT_EQ(m.m_commandText, "/DEST1 PDFDEST");
}

TEST_F(PDFDestDialogTest, ViewRowsAndEnableStates) {
    struct Seen {
        bool shown[4];
        wxString labels;
        bool pageEnabled;
    };
    std::vector<Seen> seen;
    // Value row i is field 2 + i but label 3 + i, so the two offsets must be changed separately.
    // Labels of hidden rows are left out, which makes the text show exactly the visible rows.
    auto look = [&seen](MyDialog* d) {
        Seen s{};
        for (int i = 0; i < 4; ++i) {
            s.shown[i] = Field(d, 2 + i)->IsShown();
            if (s.shown[i]) s.labels << d->m_marking.labels[3 + i]->GetLabel() << " ";
        }
        s.pageEnabled = Field(d, 1)->IsEnabled();
        seen.push_back(s);
    };
    // Goes from /XYZ as read to /FitR, /FitH and /Fit, which need 3, 4, 1 and 0 rows, then clears
    // the optional box.
    AnswerCancel([&](MyDialog* d) {
        look(d);
        Select(d, 3);
        look(d);
        Select(d, 4);
        look(d);
        Select(d, 1);
        look(d);
        Check(d, false);
        look(d);
    });
    MyMenu& m = MenuAt("/D [2 [/XYZ 10 20 1.5]] |PDFDEST");
    EXPECT_FALSE(Dest(m, 300));
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].labels, "Left Top Zoom ");
    EXPECT_FALSE(seen[0].shown[3]);
    EXPECT_EQ(seen[1].labels, "Left Bottom Right Top ");
    EXPECT_EQ(seen[2].labels, "Top ");
    EXPECT_EQ(seen[3].labels, "");
    // The page depends on the optional box and not on the view: it stays enabled for /Fit, which
    // has no values, and is disabled once the box is cleared.
    EXPECT_TRUE(seen[3].pageEnabled);
    EXPECT_FALSE(seen[4].pageEnabled);
}

TEST_F(PDFDestDialogTest, ValidatorRefusals) {
    struct Case {
        const char* marked;
        Setter set;
        const char* box;
        int focusField;
    } cases[] = {
        {"/D [2 null] |PDFDEST", [](MyDialog* d) { Field(d, 1)->SetValue("0"); },
         "Invalid Parameter: Page Number must be greater than zero.", 1},
        {"/D [2 null] |PDFDEST", [](MyDialog* d) { Field(d, 1)->SetValue("x"); },
         "Invalid Parameter: Page Number value must be an integer.", 1},
        {"/D [2 [/XYZ 10 20 1.5]] |PDFDEST",
         [](MyDialog* d) {
             // Left and Zoom are both wrong, yet Zoom is the one reported, so the rows are not
             // checked from top to bottom.
             Field(d, 2)->SetValue("abc");
             Field(d, 4)->SetValue("abc");
         },
         "Invalid Parameter: Zoom value must be a number.", 4},
        {"/D [2 [/FitR 1 2 3 4]] |PDFDEST",
         [](MyDialog* d) {
             // Again two wrong values, Left and Top. Row 3 comes first in the check order of
             // /FitR, so the message and the focus go to field 2 + 3 = 5.
             Field(d, 2)->SetValue("abc");
             Field(d, 5)->SetValue("abc");
         },
         "Invalid Parameter: Top value must be a number.", 5},
        {"/D |PDFDEST", [](MyDialog* d) { Field(d, 0)->SetValue("a(b"); },
         "Invalid Parameter: The 'Destination Name' name 'a(b' is invalid.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        AnswerRefused(c.set,
                      [&c](MyDialog* d) -> wxWindow* { return Field(d, c.focusField); });
        int cursor = 0;
        // Removes the bar to get the text expected after a refusal. The cursor is asked for only
        // because the call returns it.
        const wxString text = Unmarked(c.marked, &cursor);
        EXPECT_EQ(Edit(c.marked, [](MyMenu& m) { return Dest(m, 300); }), text);
        EXPECT_FALSE(closedByOK);
        EXPECT_EQ(LastBox(), c.box);
    }
}

}  // namespace
