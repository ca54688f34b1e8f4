// Commands without operands, and the note for commands without a dialog.
#include <wx/stattext.h>

#include "job/JobBuilders.h"
#include "JobFixture.h"
#include "job/KeywordOnlyCommand.h"
#include "core/NoDialogNote.h"

namespace {

// Runs the read and write steps on the bare request, without a dialog. Each row is done twice,
// once kept and once deleted, and is pointed at afresh because the splice belongs to one pass.
// Even a kept line is tidied: the runs of blanks around SETLFI shrink to one.
TEST_F(JobDialogTest, KeywordOnlyLinesKeptOrDeleted) {
    struct Case {
        const char* text;
        const char* keyword;
        const char* kept;     // written back with the box unchecked
        const char* deleted;  // with the box checked
        // The cursor ends where the keyword stood in the new text. In the second row "a\n" is 2
        // characters and "1 SETLFI " is 9, which gives 11, just before the %. In the RSAVE row the
        // whole line goes and the cursor stays at 1, after the a.
        int cursor;           // where the cursor lands after the delete
    } cases[] = {
        {"1 SETLFI PAGEBRK", "PAGEBRK", "1 SETLFI PAGEBRK", "1 SETLFI ", 9},
        {"a\n1   SETLFI   PAGEBRK % c\nb", "PAGEBRK", "a\n1 SETLFI PAGEBRK % c\nb", "a\n1 SETLFI % c\nb", 11},
        {"x\r\n  ENDCLIP NEWFRAME\r\ny", "ENDCLIP", "x\r\n  ENDCLIP NEWFRAME\r\ny", "x\r\n  NEWFRAME\r\ny", 5},
        {"(a b) SHL NEWSIDE", "NEWSIDE", "(a b) SHL NEWSIDE", "(a b) SHL ", 10},
        // The command alone on its line takes the line with it.
        {"a\nRSAVE\nb", "RSAVE", "a\nRSAVE\nb", "a\nb", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (bool deleted : {false, true}) {
            PointAtLine(request, c.text, c.keyword);
            wxString prefix;
            // The prefix found by the read step is handed to the write step, so the two calls must
            // stay in this order and share the variable.
            ASSERT_TRUE(ReadKeywordOnlyLine(request, c.keyword, prefix));
            WriteKeywordOnlyLine(request, c.keyword, prefix, deleted);
            request.SpliceCommand();
            EXPECT_EQ(request.m_resultText, deleted ? c.deleted : c.kept);
            if (deleted) {
                EXPECT_EQ(request.m_resultPos, c.cursor);
            }
        }
    }
    // Neither keeping nor deleting may have raised a message box.
    EXPECT_TRUE(request.boxes.empty());
}

// The box is ticked when the dialog opens, in insert and edit alike: a plain OK writes the command
// with 301 and removes it with 300.
TEST_F(JobDialogTest, KeywordOnlyDialog) {
    // Insert: the box confirms; unchecked, nothing is written.
    PointAtLine(menu, "a\n", "a");
    Answer();
    ASSERT_TRUE(ZORPKeywordOnlyCmd(menu, 301, "NEWFRAME"));
    EXPECT_EQ(menu.m_commandText, "NEWFRAME");
    EXPECT_EQ(title, "Insert NEWFRAME Command ");
    // The insert above left NEWFRAME here; without clearing it, the check for an empty command
    // below would fail.
    menu.m_commandText.clear();
    Answer([](MyDialog* d) {
        auto* box = dynamic_cast<wxCheckBox*>(d->m_job.controls[0]);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->GetLabel(), "Insert This Command");
        box->SetValue(false);
    });
    // OK closes the dialog, yet an unticked box makes the builder return false, the same result as
    // a cancel.
    EXPECT_FALSE(ZORPKeywordOnlyCmd(menu, 301, "NEWFRAME"));
    EXPECT_TRUE(menu.m_commandText.empty());

    // Edit: checked deletes, unchecked keeps; Cancel writes nothing.
    PointAtLine(menu, "1 SETLFI PAGEBRK", "PAGEBRK");
    Answer();
    EXPECT_EQ(Spliced(ZORPKeywordOnlyCmd(menu, 300, "PAGEBRK")), "1 SETLFI ");
    EXPECT_EQ(title, "Delete PAGEBRK Command ");
    PointAtLine(menu, "1 SETLFI PAGEBRK", "PAGEBRK");
    Answer([](MyDialog* d) { static_cast<wxCheckBox*>(d->m_job.controls[0])->SetValue(false); });
    EXPECT_EQ(Spliced(ZORPKeywordOnlyCmd(menu, 300, "PAGEBRK")), "1 SETLFI PAGEBRK");
    PointAtLine(menu, "ENDCLIP", "ENDCLIP");
    // With 5101 the answerer does not click OK; it hides the dialog and returns the button, so the
    // OK handling is never run.
    Answer(nullptr, 5101);
    EXPECT_FALSE(ZORPKeywordOnlyCmd(menu, 300, "ENDCLIP"));
    EXPECT_EQ(title, "Delete ENDCLIP Command ");
}

// Checks the hint chosen for a keyword, the keyword lists behind that choice, and then the dialog
// itself. Keywords from inside a block point to its opening command, such as COPYRANGE to
// BEGINRPE, while SETNMP and KADSAMP get the general HELP hint.
TEST_F(JobDialogTest, NoDialogNoteWritesNothing) {
    struct Case {
        const char* keyword;
        const char* hint;
    } cases[] = {
        {"ENDRPE", "Please right-click on the preceding BEGINRPE command."},
        {"COPYRANGE", "Please right-click on the preceding BEGINRPE command."},
        {"ETA", "Please right-click on the preceding BEGINXPD command."},
        {"ENDXPD", "Please right-click on the preceding BEGINXPD command."},
        {"FORMAT", "Please right-click on the associated SHx command."},
        {"SETNMP", "Press HELP button for information on this command."},
        {"KADSAMP", "Press HELP button for information on this command."},
    };
    for (const Case& c : cases) EXPECT_EQ(NoDialogHint(c.keyword), c.hint) << c.keyword;
    // The request's lists: KADSAMP is the language's keyword.
    RecordingRequest lists(&Handler(), 8, 13, 20);
    // Has to run before the lists are asked, since the expected sampling keyword depends on the
    // job's language.
    lists.ReadJobInformation(&Handler());
    EXPECT_TRUE(lists.IsNoDialogCommand("KADSAMP"));
    EXPECT_FALSE(lists.IsNoDialogCommand("VIDSAMP"));
    EXPECT_TRUE(lists.IsNoDialogCommand("ENDRPE"));
    EXPECT_FALSE(lists.IsNoDialogCommand("SETGRID"));
    EXPECT_TRUE(lists.IsKeywordOnlyCommand("G4PMETRIC_off"));

    // Whichever button ends the note, the builder returns false and leaves the command empty, so a
    // caller has nothing to splice.
    for (int button : {5100, 5101, 5102}) {
        PointAtLine(menu, "ENDRPE", "ENDRPE");
        wxString shown, helpKeyword;
        Answer(
            [&](MyDialog* d) {
                // The label and keyword are copied while the dialog is still open, as the checks
                // run after the builder has returned. If there are several static texts, the last
                // one is kept.
                for (wxWindow* child : d->GetChildren())
                    if (auto* text = dynamic_cast<wxStaticText*>(child)) shown = text->GetLabel();
                helpKeyword = d->m_keyword;
            },
            button);
        EXPECT_FALSE(ZORPNoDialogCmd(menu, 300, "ENDRPE"));
        EXPECT_TRUE(menu.m_commandText.empty());
        EXPECT_EQ(shown, "Please right-click on the preceding BEGINRPE command.");
        EXPECT_EQ(helpKeyword, "ENDRPE");
        EXPECT_EQ(title, "No ZivudEdeziv Dialog For This Command");
    }
}

}  // namespace
