// SETPIF and INDEXPIF: reading, writing and the dialog.
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/stattext.h>

#include "MarkingFixture.h"
#include "pdf/PdfBuilders.h"
#include "pdf/PdfPif.h"

namespace {

// Checks the SETPIF and INDEXPIF commands at three levels: text parsed into a PifValues, a
// PifValues formatted back into text, and whole edits through the dialog. The first two levels
// call ReadPifCommand and WritePifCommand on a RecordingRequest, which collects message boxes in a
// list instead of needing answers. The dialog tests must queue an answer before they run the
// command, because the command shows its dialog before it returns. The '|' in a command text marks
// the cursor and is not part of the text.
class PifReadTest : public MarkingRequestTest {};

TEST_F(PifReadTest, ReadsEveryForm) {
    struct Case {
        const char* text;
        const char* keyword;
        const char* type;
        const char* read;  // the values the type takes, blank-separated
        // Offset at which the text to replace begins. In "x\n/P2 null |INDEXPIF % c" it is 2,
        // since the x and the line end take offsets 0 and 1 and belong to what comes before the
        // command.
        int spanStart;
    } cases[] = {
        {"null |SETPIF", "SETPIF", "null", "", 0},
        {"x\n/P2 null |INDEXPIF % c", "INDEXPIF", "null", "/P2", 2},
        {"[/PAGE 1 null] |SETPIF", "SETPIF", "/PAGE", "1 null", 0},
        {"[/PAGE 2 [/XYZ 10 20 0]] |SETPIF", "SETPIF", "/PAGE", "2 /XYZ 10 20 0", 0},
        {"[/PAGE 3 [/FitR 0 0 612 792]] |SETPIF", "SETPIF", "/PAGE", "3 /FitR 0 0 612 792", 0},
        {"[/PAGE 1 /FitH 5] |SETPIF", "SETPIF", "/PAGE", "1 /FitH 5", 0},
        {"[/PAGE { 2 3 add } null] |SETPIF", "SETPIF", "/PAGE", "{ 2 3 add } null", 0},
        {"[/DEST /D1] |SETPIF", "SETPIF", "/DEST", "/D1", 0},
        {"[/XPAGE (a.pdf) 4 [/Fit]] |SETPIF", "SETPIF", "/XPAGE", "(a.pdf) 4 /Fit", 0},
        {"[/XDEST (sample.pdf) /DEST1] |SETPIF", "SETPIF", "/XDEST", "(sample.pdf) /DEST1", 0},
        {"[/FILE (%%QMF x) (b.pdf)] |SETPIF", "SETPIF", "/FILE", "(b.pdf)", 0},
        {"[/URI] |SETPIF", "SETPIF", "/URI", "", 0},
        {"[/URI (http://x)] |SETPIF", "SETPIF", "/URI", "(http://x)", 0},
        {"/Q [/NOTE (a) (b)] |INDEXPIF", "INDEXPIF", "/NOTE", "/Q (a) (b) off", 0},
        {"[/NOTE (a) (b) /Draft RED 1] |SETPIF", "SETPIF", "/NOTE", "(a) (b) on /Draft RED 1", 0},
        {"[/NOTE (a) (b) /Note null x] |SETPIF", "SETPIF", "/NOTE", "(a) (b) on /Note null x", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = At(c.text);
        // With this marker set, the /FILE case reads (b.pdf) as its file, and the string (%%QMF x)
        // in front of it is passed over without a warning.
        r.m_nmpMarker = "%%QMF";
        PifValues v;
        ASSERT_TRUE(ReadPifCommand(r, c.keyword, v));
        EXPECT_EQ(v.type, c.type);
        wxString read;
        // Joins the values with single blanks. An empty value after another one still adds its
        // blank, so a value missing in the middle shows up in the comparison, while an empty /URI
        // alone leaves the whole string empty.
        auto add = [&read](const wxString& s) { read << (read.empty() ? "" : " ") << s; };
        if (wxString(c.keyword) == "INDEXPIF") add(v.index);
        // The numbers tested below pair with the types in the cases: 1 /PAGE, 2 /DEST, 3 /XPAGE, 4
        // /XDEST, 5 /FILE, 6 /URI and 7 /NOTE.
        const int type = PifTypeIndex(v.type);
        if (type == 3 || type == 4 || type == 5) add(v.file);
        if (type == 1 || type == 3) {
            add(v.page);
            add(v.view);
            // Compares just the values the view takes: four for /FitR, three for /XYZ, one for
            // views beginning with /FitH, none for null or /Fit. So "[/PAGE 2 [/XYZ 10 20 0]]"
            // gives "2 /XYZ 10 20 0", and whatever the fourth value holds is ignored.
            const int n = v.view == "/FitR" ? 4 : v.view == "/XYZ" ? 3 : v.view.StartsWith("/FitH") ? 1 : 0;
            for (int i = 0; i < n; ++i) add(v.values[i]);
        }
        if (type == 2 || type == 4) add(v.dest);
        if (type == 6) add(v.uri);
        if (type == 7) {
            add(v.title);
            add(v.contents);
            // The word on or off records whether the note had its three optional operands. They
            // are read as they stand: the x in "/Note null x" is still x here, and is replaced
            // only when the command is written.
            add(v.noteOptional ? "on" : "off");
            if (v.noteOptional) {
                add(v.noteType);
                add(v.color);
                add(v.option);
            }
        }
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(r.m_replaceStart, c.spanStart);
        EXPECT_TRUE(r.boxes.empty());
    }
}

TEST_F(PifReadTest, RefusesMalformedCommands) {
    // Each text breaks one rule of the grammar. For example, /XYZ has two of its three values,
    // /FitR has two of four, the page follows the view, a view is nested twice or given twice, or
    // a bracket has no partner. [/PAGE 1] and [/DEST] are refused for a missing operand, although
    // [/URI] on its own is a valid form.
    const char* const setpif[] = {
        "[/PAGE 2 [/XYZ 10 20]] |SETPIF", "[/PAGE [/Fit] 2] |SETPIF",     "[/PAGE 1 [[/Fit]]] |SETPIF",
        "[/PAGE 1 [/Fit] [/Fit]] |SETPIF", "[/PAGE 1 [/Foo 1]] |SETPIF",   "[/PAGE 1 /FitR 1 2] |SETPIF",
        "[/PAGE 1] |SETPIF",               "[/DEST] |SETPIF",              "[/DEST /a /b] |SETPIF",
        "[/XDEST (a)] |SETPIF",            "[/FILE] |SETPIF",              "[/URI (a) (b)] |SETPIF",
        "[/NOTE (a)] |SETPIF",             "[/NOTE (a) (b) /Note] |SETPIF", "[/LINK 1] |SETPIF",
        "[] |SETPIF",                      "/PAGE 1 null] |SETPIF",        "5 |SETPIF",
        "|SETPIF",                         "[/FILE (a) } ] |SETPIF",
    };
    for (const char* text : setpif) {
        SCOPED_TRACE(text);
        RecordingRequest& r = At(text);
        PifValues v;
        EXPECT_FALSE(ReadPifCommand(r, "SETPIF", v));
        // One box for each refusal. The count relies on At giving a request whose box list is
        // empty on each pass of the loop.
        ASSERT_EQ(r.boxes.size(), 1u);
        EXPECT_EQ(r.boxes[0].caption, "Unable to ZivudEdeziv");
    }
    // INDEXPIF needs a name in front of the action. It is refused when nothing stands there and
    // also when a string such as (P1) does.
    for (const char* text : {"null |INDEXPIF", "(P1) null |INDEXPIF", "[/DEST /D] |INDEXPIF"}) {
        SCOPED_TRACE(text);
        RecordingRequest& r = At(text);
        PifValues v;
        EXPECT_FALSE(ReadPifCommand(r, "INDEXPIF", v));
        EXPECT_EQ(r.boxes.size(), 1u);
    }
}

TEST_F(PifReadTest, WarnsOnceAboutItemsPastTheType) {
    // /PAGE is complete after "1 null", so 5 and 6 are surplus. The read still succeeds, and a
    // single box names both items instead of one box for each.
    RecordingRequest& r = At("[/PAGE 1 null 5 6] |SETPIF");
    PifValues v;
    ASSERT_TRUE(ReadPifCommand(r, "SETPIF", v));
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].caption, "Error in Parameters");
    EXPECT_TRUE(r.boxes[0].text.Contains("5 6")) << r.boxes[0].text;
    // The same values serve as typed and as working, and view 0 is null. The surplus items were
    // not kept, so writing the command back drops them.
    EXPECT_EQ(WritePifCommand(r, v, 0, v, "SETPIF"), "[/PAGE 1 null] SETPIF");
}

TEST_F(PifReadTest, ReplacesGradientAndGEPNoteColours) {
    struct Case {
        const char* text;
        const char* box;
    } cases[] = {
        {"[/NOTE (a) (b) /Note FADE 0] |SETPIF", "gradient"},
        {"[/NOTE (a) (b) /Note BOX1 0] |SETPIF", "GEP key"},
    };
    // A colour that a note can't take doesn't fail the read. It is replaced by YELLOW, and the one
    // box says whether a gradient or a GEP key was the reason.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = At(c.text);
        PifValues v;
        ASSERT_TRUE(ReadPifCommand(r, "SETPIF", v));
        EXPECT_EQ(v.color, "YELLOW");
        ASSERT_EQ(r.boxes.size(), 1u);
        EXPECT_EQ(r.boxes[0].caption, "Error in Parameters");
        EXPECT_TRUE(r.boxes[0].text.Contains(c.box));
    }
}

TEST_F(PifReadTest, WritesTypedValues) {
    RecordingRequest& r = At("|SETPIF");
    // Stands for the command as it was read and fills in what is left empty in typed. With nothing
    // typed, /PAGE takes page 7 and /FILE takes (old.pdf) from here. A page typed as x is not
    // empty, so it becomes 1 and not 7.
    PifValues working;
    working.file = "(old.pdf)";
    working.page = "7";
    struct Case {
        const char* keyword;
        const char* type;
        // Position in the view choice, passed apart from the typed values. The cases use 0 for
        // null, 1 for /Fit, 3 for /FitR, 4 for /FitH and 6 for /XYZ. Types without a view are
        // given 0.
        int view;
        // Fills in what the user typed; null means all the fields were left empty.
        std::function<void(PifValues&)> set;
        const char* command;
    } cases[] = {
        {"SETPIF", "null", 0, nullptr, "null SETPIF"},
        {"INDEXPIF", "null", 0, [](PifValues& t) { t.index = "my / idx"; }, "/myidx null INDEXPIF"},
        {"INDEXPIF", "null", 0, nullptr, "/P1 null INDEXPIF"},
        {"SETPIF", "/PAGE", 0, nullptr, "[/PAGE 7 null] SETPIF"},
        {"SETPIF", "/PAGE", 4, [](PifValues& t) { t.values[0] = "5"; }, "[/PAGE 7 [/FitH 5]] SETPIF"},
        {"SETPIF", "/PAGE", 3, [](PifValues& t) { t.page = "x"; t.values[2] = "abc"; },
         "[/PAGE 1 [/FitR 0 0 0 0]] SETPIF"},
        {"SETPIF", "/PAGE", 6, [](PifValues& t) { t.page = "{ 2 3 add }"; t.values[1] = "TOTAL"; },
         "[/PAGE { 2 3 add } [/XYZ 0 TOTAL 0]] SETPIF"},
        {"SETPIF", "/DEST", 0, nullptr, "[/DEST /DEST1] SETPIF"},
        {"SETPIF", "/XPAGE", 1, [](PifValues& t) { t.file = "report.pdf"; }, "[/XPAGE (report.pdf) 7 [/Fit]] SETPIF"},
        {"SETPIF", "/XDEST", 0, [](PifValues& t) { t.file = "a\\b.pdf"; t.dest = "x y"; },
         "[/XDEST (a\\\\b.pdf) /xy] SETPIF"},
        {"SETPIF", "/FILE", 0, nullptr, "[/FILE (old.pdf)] SETPIF"},
        {"SETPIF", "/FILE", 0, [](PifValues& t) { t.file = "(a\\(b.pdf)"; }, "[/FILE (a\\(b.pdf)] SETPIF"},
        {"SETPIF", "/FILE", 0, [](PifValues& t) { t.file = "LABEL"; }, "[/FILE LABEL] SETPIF"},
        {"SETPIF", "/FILE", 0, [](PifValues& t) { t.file = "<41 42>"; }, "[/FILE <41 42>] SETPIF"},
        {"SETPIF", "/URI", 0, nullptr, "[/URI] SETPIF"},
        {"SETPIF", "/URI", 0, [](PifValues& t) { t.uri = "http://x"; }, "[/URI (http://x)] SETPIF"},
        {"SETPIF", "/NOTE", 0, [](PifValues& t) { t.title = "Total due"; t.contents = "c"; },
         "[/NOTE (Total due) (c)] SETPIF"},
        {"SETPIF", "/NOTE", 0,
         [](PifValues& t) {
             // A string that already has its parentheses keeps that one pair, while the plain text
             // "Total due" in the case above gets a pair added.
             t.title = "(a)";
             t.contents = "(b)";
             t.noteOptional = true;
             t.noteType = "/Draft";
             t.color = "RED";
             // Option 1 does not survive with /Draft: the command is written with 3. The /Comment
             // case below keeps its 5, so the option is checked against the note type.
             t.option = "1";
         },
         "[/NOTE (a) (b) /Draft RED 3] SETPIF"},
        {"SETPIF", "/NOTE", 0,
         [](PifValues& t) {
             t.title = "(a)";
             t.contents = "(b)";
             t.noteOptional = true;
             t.noteType = "/Comment";
             // The list entry for no colour is written as the operand null.
             t.color = "No Color";
             t.option = "5";
         },
         "[/NOTE (a) (b) /Comment null 5] SETPIF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        PifValues typed;
        // Empties the texts so that only what set puts in counts as typed. Any text a new
        // PifValues starts with would otherwise be taken before the one in working. The note type,
        // colour and option are not cleared, so the cases that turn noteOptional on set all three.
        for (wxString* s : {&typed.index, &typed.page, &typed.dest, &typed.file, &typed.uri, &typed.title,
                            &typed.contents, &typed.values[0], &typed.values[1], &typed.values[2], &typed.values[3]})
            s->clear();
        typed.type = c.type;
        if (c.set) c.set(typed);
        EXPECT_EQ(WritePifCommand(r, typed, c.view, working, c.keyword), c.command);
    }
}

// Runs the command through its dialog. The helpers are static so that the lambdas in the case
// tables can call them without capturing the fixture.
class PifDialogTest : public MarkingDialogTest {
protected:
    // Action 300 edits the command at the cursor and 301 inserts a new one. Both keywords go
    // through the same entry point and differ only in the last argument.
    static bool Set(MyMenu& m, int action) { return ZORPSetPIFCmd(m, action, "SETPIF"); }
    static bool Index(MyMenu& m, int action) { return ZORPSetPIFCmd(m, action, "INDEXPIF"); }
    // Rows: 0 index, 1 page, 2-5 values, 6 dest, 7 XPAGE file, 8 XPAGE page,
    // 9-12 XPAGE values, 13 XDEST file, 14 XDEST dest, 15 file, 16 URI,
    // 17 title, 18 contents.
    static MyTextCtrl* Row(MyDialog* d, int i) { return d->m_marking.moreFields[i]; }
    // SetSelection on a wxChoice sends no event, so the handler would not run from it alone. The
    // selection is set first, because a handler may read it from the control instead of from the
    // event.
    static void Pick(MyDialog* d, int choice, int id, int selection) {
        wxChoice* c = Choice(d, choice);
        c->SetSelection(selection);
        wxCommandEvent e(wxEVT_CHOICE, id);
        e.SetEventObject(c);
        e.SetInt(selection);
        // ProcessEvent runs the handler before it returns, so a caller can check panels and rows
        // on its next line.
        c->GetEventHandler()->ProcessEvent(e);
    }
    static void Type(MyDialog* d, int type) { Pick(d, 0, 6371, type); }
    // Changes the view of the /PAGE rows 2 to 5; the /XPAGE rows have a view of their own.
    static void View(MyDialog* d, int view) { Pick(d, 1, 6369, view); }
};

TEST_F(PifDialogTest, InsertsDefaults) {
    struct Case {
        bool indexed;
        // Position in the type choice, in the same order as the numbers from PifTypeIndex, with 0
        // for null. Type 4 with an index gives "/P1 [/XDEST (sample.pdf) /DEST1] INDEXPIF" without
        // anything being typed.
        int type;
        const char* command;
    } cases[] = {
        {false, 0, "null SETPIF"},
        {true, 0, "/P1 null INDEXPIF"},
        {false, 1, "[/PAGE 1 null] SETPIF"},
        {false, 6, "[/URI (http://www.)] SETPIF"},
        {false, 7, "[/NOTE (Sample Title) (Sample Contents)] SETPIF"},
        {true, 4, "/P1 [/XDEST (sample.pdf) /DEST1] INDEXPIF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Must be queued before the command runs. Holding c by reference is fine, since the dialog
        // opens and closes within this pass of the loop.
        AnswerOK([&c](MyDialog* d) { Type(d, c.type); });
        MyMenu& m = MenuAt("|");
        ASSERT_TRUE(c.indexed ? Index(m, 301) : Set(m, 301));
        EXPECT_EQ(m.m_commandText, c.command);
    }
}

TEST_F(PifDialogTest, EditsRoundTripAndChange) {
    struct Case {
        const char* marked;
        // Null means OK is pressed with nothing changed. Even then the command is written in its
        // standard form: /FitH 5 gets its own brackets, /Draft with option 1 gets 3, and the
        // option x becomes 0.
        Setter set;
        // The whole text after the edit, so lines and comments around the command must come
        // through unchanged. When the type goes from /XDEST to /FILE, the file (s.pdf) is carried
        // over, and an emptied destination falls back to the /D that was read.
        const char* result;
    } cases[] = {
        {"a\n[/PAGE 2 [/XYZ 10 20 0]] |SETPIF % c\nb", nullptr, "a\n[/PAGE 2 [/XYZ 10 20 0]] SETPIF % c\nb"},
        {"[/PAGE 1 /FitH 5] |SETPIF", nullptr, "[/PAGE 1 [/FitH 5]] SETPIF"},
        {"[/URI] |SETPIF", nullptr, "[/URI] SETPIF"},
        {"/P1 [/XDEST (sample.pdf) /D] |INDEXPIF", nullptr, "/P1 [/XDEST (sample.pdf) /D] INDEXPIF"},
        {"[/NOTE (a) (b) /Draft RED 1] |SETPIF", nullptr, "[/NOTE (a) (b) /Draft RED 3] SETPIF"},
        {"[/NOTE (a) (b) /Note RED x] |SETPIF", nullptr, "[/NOTE (a) (b) /Note RED 0] SETPIF"},
        {"[/XDEST (s.pdf) /D] |SETPIF", [](MyDialog* d) { Type(d, 5); }, "[/FILE (s.pdf)] SETPIF"},
        {"[/DEST /D] |SETPIF", [](MyDialog* d) { Row(d, 6)->SetValue(""); }, "[/DEST /D] SETPIF"},
        {"[/NOTE (a) (b)] |SETPIF", [](MyDialog* d) { Row(d, 17)->SetValue("Total due"); },
         "[/NOTE (Total due) (b)] SETPIF"},
        {"/P1 null |INDEXPIF", [](MyDialog* d) { Row(d, 0)->SetValue("my / idx"); }, "/myidx null INDEXPIF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        AnswerOK(c.set);
        const bool indexed = wxString(c.marked).Contains("INDEXPIF");
        EXPECT_EQ(Edit(c.marked, [indexed](MyMenu& m) { return indexed ? Index(m, 300) : Set(m, 300); }), c.result);
    }
}

TEST_F(PifDialogTest, SwitchingKeepsTypedTextAndRelabelsRows) {
    wxString pageSeen, xpageSeen, labels;
    // Starts as true so that the check for false also fails if the lambda never runs.
    bool noteEnabled = true;
    AnswerOK([&](MyDialog* d) {
        // The /XPAGE rows are filled from a /PAGE command too: its page 2 and first value 10 give
        // "2 10".
        xpageSeen = Row(d, 8)->GetValue() + " " + Row(d, 9)->GetValue();
        noteEnabled = d->m_marking.choices[3]->IsEnabled();
        Row(d, 1)->SetValue("9");
        // Going to /NOTE and back must leave the 9 just typed in the page row. The panels are
        // numbered like the types, so 1 hides and 7 shows.
        Type(d, 7);
        EXPECT_FALSE(d->m_marking.panels[1]->IsShown());
        EXPECT_TRUE(d->m_marking.panels[7]->IsShown());
        Type(d, 1);
        pageSeen = Row(d, 1)->GetValue();
        View(d, 3);
        // Collects the labels of the visible value rows. /FitR shows four, Left Bottom Right Top,
        // and /FitH then shows just one, relabelled Top, which makes "Left Bottom Right Top Top ".
        for (int i = 0; i < 4; ++i)
            if (Row(d, 2 + i)->IsShown()) labels << d->m_marking.moreLabels[2 + i]->GetLabel() << " ";
        View(d, 4);
        for (int i = 0; i < 4; ++i)
            if (Row(d, 2 + i)->IsShown()) labels << d->m_marking.moreLabels[2 + i]->GetLabel() << " ";
        // Row 3 is hidden under /FitH, so this text must not reach the command. The 10 in the
        // result is the first /XYZ value, still in row 2 after both view changes.
        Row(d, 3)->SetValue("hidden");
    });
    EXPECT_EQ(Edit("[/PAGE 2 [/XYZ 10 20 0]] |SETPIF", [](MyMenu& m) { return Set(m, 300); }),
              "[/PAGE 9 [/FitH 10]] SETPIF");
    EXPECT_EQ(xpageSeen, "2 10");
    EXPECT_EQ(pageSeen, "9");
    EXPECT_EQ(labels, "Left Bottom Right Top Top ");
    EXPECT_FALSE(noteEnabled);
}

TEST_F(PifDialogTest, NoteGradientWarnsAndOptionsFollowTheBox) {
    wxString color;
    bool before = true, after = false;
    // Answers are used in the order the windows appear. Reading the command shows the gradient
    // warning before the dialog opens, so the OK for the box has to be queued ahead of the Cancel.
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    AnswerCancel([&](MyDialog* d) {
        color = static_cast<wxChoice*>(d->m_marking.controls[0])->GetStringSelection();
        before = d->m_marking.controls[2]->IsEnabled();
        // The controls are held as plain windows, so each cast depends on the order in the list:
        // the colour choice at 0 and the check box at 1.
        auto* box = static_cast<wxCheckBox*>(d->m_marking.controls[1]);
        box->SetValue(false);
        // SetValue on a check box sends no event either, and the controls it governs are enabled
        // or disabled by the handler.
        wxCommandEvent e(wxEVT_CHECKBOX, 6372);
        e.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(e);
        after = d->m_marking.controls[2]->IsEnabled();
    });
    MyMenu& m = MenuAt("[/NOTE (a) (b) /Note FADE 0] |SETPIF");
    EXPECT_FALSE(Set(m, 300));
    EXPECT_EQ(color, "YELLOW");
    EXPECT_TRUE(before);
    EXPECT_FALSE(after);
    const auto& seen = zorptest::ModalAnswerer::Get().Seen();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().title, "Error in Parameters");
    EXPECT_TRUE(seen.front().message.StartsWith("A gradient color")) << seen.front().message;
}

TEST_F(PifDialogTest, ValidatorRefusesFirstBadField) {
    struct Case {
        const char* marked;
        Setter set;
        const char* box;
        // Row that must have the focus after the refusal. In the Zoom case it is 11, the third of
        // the /XPAGE values that start at row 9.
        int focusRow;
    } cases[] = {
        {"[/PAGE 1 null] |SETPIF", [](MyDialog* d) { Row(d, 1)->SetValue("0"); },
         "Invalid Parameter: Page Number must be greater than zero.", 1},
        {"[/PAGE 1 null] |SETPIF", [](MyDialog* d) { Row(d, 1)->SetValue("2.5"); },
         "Invalid Parameter: Page Number value must be an integer.", 1},
        {"[/PAGE 1 [/FitR 1 2 3 4]] |SETPIF",
         [](MyDialog* d) {
             // Left and Top are both bad, and Top in row 5 is the one reported. The first bad
             // field is the first in the order of the checks, which is not the order of the rows.
             Row(d, 2)->SetValue("abc");
             Row(d, 5)->SetValue("abc");
         },
         "Invalid Parameter: Top value must be a number.", 5},
        {"[/XPAGE (a) 1 [/XYZ 1 2 3]] |SETPIF",
         [](MyDialog* d) {
             // The file and the page are both bad here; the parentheses of the file are checked
             // before the page number.
             Row(d, 7)->SetValue("report(1.pdf");
             Row(d, 8)->SetValue("0");
         },
         "Parentheses Placement: Unbalanced or incorrectly placed parentheses found in File Reference field.", 7},
        {"[/XPAGE (a) 1 [/XYZ 1 2 3]] |SETPIF", [](MyDialog* d) { Row(d, 11)->SetValue("abc"); },
         "Invalid Parameter: Zoom value must be a number.", 11},
        {"[/FILE (a)] |SETPIF", [](MyDialog* d) { Row(d, 15)->SetValue("a\\(b.pdf"); },
         "Parentheses Placement: Unbalanced or incorrectly placed parentheses found in File Reference field.", 15},
        {"[/NOTE (a) (b)] |SETPIF", [](MyDialog* d) { Row(d, 17)->SetValue("a(b"); },
         "Parentheses Placement: Unbalanced or incorrectly placed parentheses found in Title field.", 17},
        {"[/URI] |SETPIF", [](MyDialog* d) { Row(d, 16)->SetValue("(a) (b)"); },
         "Invalid Parameter: The 'URI String' string '(a) (b)' is invalid.", 16},
        {"[/DEST /D] |SETPIF", [](MyDialog* d) { Row(d, 6)->SetValue("a(b"); },
         "Invalid Parameter: The 'Destination Name' name 'a(b' is invalid.", 6},
        {"/P1 null |INDEXPIF", [](MyDialog* d) { Row(d, 0)->SetValue("/"); },
         "Invalid Parameter: The 'PIF Index' name '/' is invalid.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // The second argument is a function because the row doesn't exist until Edit opens the
        // dialog, so it has to be looked up then.
        AnswerRefused(c.set,
                      [&c](MyDialog* d) -> wxWindow* { return Row(d, c.focusRow); });
        int cursor = 0;
        // The text without its cursor mark. A refused edit must give back exactly this.
        const wxString text = Unmarked(c.marked, &cursor);
        const bool indexed = text.Contains("INDEXPIF");
        EXPECT_EQ(Edit(c.marked, [indexed](MyMenu& m) { return indexed ? Index(m, 300) : Set(m, 300); }), text);
        EXPECT_FALSE(closedByOK);
        EXPECT_EQ(LastBox().utf8_string(), c.box) << c.marked;
    }
}

}  // namespace
