// SETSKIP entries and commands: lines, reading and writing without a
// window; the dialog's buttons and OK check under Xvfb.
#include <wx/choice.h>

#include "page/ListEntries.h"
#include "ModalAnswerer.h"
#include "framework/MyDialog.h"
#include "core/MyMenu.h"
#include "framework/MyTextCtrl.h"
#include "page/PageBuilders.h"
#include "PageFixture.h"

namespace {

// The five values keep the order they have in the command's inner array. The code is given without
// its parentheses, or with the leading slash if it is a name.
SkipEntry Entry(const char* pcc, const char* a, const char* b, const char* c, const char* d, const char* e) {
    SkipEntry s;
    s.pcc = pcc;
    const char* v[] = {a, b, c, d, e};
    for (int i = 0; i < 5; ++i) s.values[i] = v[i];
    return s;
}

TEST(SkipEntryTest, LinesAndEscapes) {
    // The code is padded to twelve characters before the columns begin. "/ABCDEFGHIJK" just fits;
    // one letter more makes thirteen, and the line falls back to single blanks. Text without a
    // leading slash is put in parentheses.
    struct Case {
        SkipEntry entry;
        const char* line;
    } cases[] = {
        {Entry("AB", "1", "true", "0", "0", "0"), "(AB)         [     1        true          0           0           0  ]"},
        {Entry("/ABCDEFGHIJK", "1", "true", "0", "0", "0"),
         "/ABCDEFGHIJK [     1        true          0           0           0  ]"},
        {Entry("/ABCDEFGHIJKL", "1", "1", "0", "0", "0"), "/ABCDEFGHIJKL [ 1 1 0 0 0 ]"},
        {Entry("", "1", "true", "0", "0", "0"), "()           [     1        true          0           0           0  ]"},
        {Entry("a\\)b", "1", "true", "0", "0", "0"), "(a\\)b)       [     1        true          0           0           0  ]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(FormatSkipEntry(c.entry), c.line);
        // Parsing has to accept both the padded and the compact form, and it returns the code
        // without the parentheses but with its escapes.
        const SkipEntry back = ParseSkipEntry(c.line);
        EXPECT_EQ(back.pcc, c.entry.pcc);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(back.values[i], c.entry.values[i]);
    }
    // An entry with an empty value gives an empty line rather than one with four values, while an
    // empty code is allowed and gives "()".
    EXPECT_TRUE(FormatSkipEntry(Entry("X", "1", "", "0", "0", "0")).empty());
    // Parentheses and a lone backslash become escapes; escapes stay.
    EXPECT_EQ(EscapeStringText("a(b)c\\"), "a\\(b\\)c\\\\");
    EXPECT_EQ(EscapeStringText("a\\(b\\n"), "a\\(b\\n");
}

class SkipReadTest : public ::testing::Test {
protected:
    bool Read(const wxString& text) {
        PointAtKeyword(r, text, "SETSKIP");
        return ReadSkipCommand(r, cmd);
    }
    // The request is kept between reads, so a test can move the keyword position and read the same
    // text again.
    RecordingRequest r;
    SkipCommand cmd;
};

TEST_F(SkipReadTest, TablesAndRefusals) {
    ASSERT_TRUE(Read("x [ (AB) [ 1 true 0 0 0 ] % c\n /XY [2 false 1 0 0]\n] SETSKIP"));
    // "x" and a blank come before the outer bracket, so it stands at index 2.
    EXPECT_EQ(cmd.replaceStart, 2);
    ASSERT_EQ(cmd.lines.size(), 2u);
    // the caret inside the keyword (where a right-click puts it)
    r.m_keywordPos += 4;
    ASSERT_TRUE(ReadSkipCommand(r, cmd));
    EXPECT_EQ(cmd.replaceStart, 2);
    // The same cmd is filled a second time. Still two lines means that a read replaces the old
    // ones instead of adding to them.
    ASSERT_EQ(cmd.lines.size(), 2u);
    EXPECT_EQ(ParseSkipEntry(cmd.lines[0]).pcc, "AB");
    EXPECT_EQ(ParseSkipEntry(cmd.lines[1]).values[1], "false");
    // Each entry is written on its own line with single blanks, later ones indented by two. The
    // comment "% c" of the source is not kept.
    EXPECT_EQ(WriteSkipCommand(cmd.lines, "\n"), "[ (AB) [ 1 true 0 0 0 ]\n  /XY [ 2 false 1 0 0 ]\n] SETSKIP");
    ASSERT_TRUE(Read("[] SETSKIP"));
    EXPECT_TRUE(cmd.lines.empty());
    EXPECT_EQ(WriteSkipCommand(cmd.lines, "\n"), "[] SETSKIP");
    // The first two have no operand or a number. The rest have four or six values, a code that is
    // a hex string or a bare name, a stray number after an entry, an unopened outer array, and a
    // procedure or an array among the values.
    for (const char* bad : {"SETSKIP", "5 SETSKIP", "[ (A) [1 2 3 4] ] SETSKIP", "[ (A) [1 2 3 4 5 6] ] SETSKIP",
                            "[ <41> [1 2 3 4 5] ] SETSKIP", "[ A [1 2 3 4 5] ] SETSKIP",
                            "[ (A) [1 2 3 4 5] 7 ] SETSKIP", "(A) [1 2 3 4 5] ] SETSKIP",
                            "[ (A) [1 {2} 3 4 5] ] SETSKIP", "[ (A) [1 [2] 4 5] ] SETSKIP"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Read(bad));
    }
}

class SkipDialogTest : public ::testing::Test {
protected:
    void SetUp() override { zorptest::ModalAnswerer::Get().Reset(); }
    void TearDown() override {
        zorptest::Yield();
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u);
    }
    bool Run(int action, std::function<void(MyDialog*)> act = nullptr, int boxes = 0) {
        // Queued before the builder is called, which blocks until the dialog is done. OK is
        // clicked after the test's own steps, and whether the dialog is still shown then tells if
        // OK was accepted.
        zorptest::ModalAnswerer::Get().Expect([act, this](wxDialog* dlg) {
            auto* d = dynamic_cast<MyDialog*>(dlg);
            dlg->Show();
            if (act) act(d);
            Click(d, 5100);
            closedByOK = !dlg->IsShown();
            dlg->Hide();
            return closedByOK ? 5100 : 5101;
        });
        // These answer message boxes raised while the dialog is open, so they come after its own
        // answer in the queue.
        for (int i = 0; i < boxes; ++i) zorptest::ModalAnswerer::Get().Expect(wxID_OK);
        return ZORPSetSkipCmd(menu, action, "SETSKIP");
    }
    static void Click(MyDialog* d, int id) {
        wxWindow* button = d->FindWindow(id);
        wxCommandEvent e(wxEVT_BUTTON, id);
        e.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(e);
    }
    // The third field is a choice whose index 0 writes true and index 1 writes false. The fields
    // after the fourth are left as the dialog set them.
    static void Fill(MyDialog* d, const char* pcc, const char* pre, int action, const char* post = "0") {
        static_cast<wxTextCtrl*>(d->m_page.listFields[0])->SetValue(pcc);
        static_cast<wxTextCtrl*>(d->m_page.listFields[1])->SetValue(pre);
        static_cast<wxChoice*>(d->m_page.listFields[2])->SetSelection(action);
        static_cast<wxTextCtrl*>(d->m_page.listFields[3])->SetValue(post);
    }
    wxString LastMessage() const {
        const auto& seen = zorptest::ModalAnswerer::Get().Seen();
        return seen.empty() ? wxString() : seen.back().title + ": " + seen.back().message;
    }
    MyMenu menu{"", 0};
    bool closedByOK = false;
};

TEST_F(SkipDialogTest, EditConfirmedUnchangedGivesTheSameText) {
    // The first line break of the second sample is a bare line feed outside the command and has to
    // survive although the command uses CRLF. Its second entry has 1 where others have true or
    // false, and that must not be turned into a word.
    for (const char* t : {"[] SETSKIP", "a\n[ (AB) [ 1 true 0 0 0 ]\r\n  /XY [ 2 1 1 0 0 ]\r\n] SETSKIP % x\r\nb",
                          "[ (a\\)b) [ 1 true 0 0 0 ]\n  () [ VAR1 false 1 0 0 ]\n] SETSKIP"}) {
        SCOPED_TRACE(t);
        const wxString text = t;
        menu.m_eol = text.Contains("\r\n") ? "\r\n" : "\n";
        PointAtKeyword(menu, text, "SETSKIP");
        ASSERT_TRUE(Run(300));
        menu.SpliceCommand();
        // Equal text means that the entries were written in their old form and that the text
        // around the command was not touched.
        EXPECT_EQ(menu.m_resultText, text);
    }
}

TEST_F(SkipDialogTest, ButtonsKeepTheEmptyPCCLast) {
    PointAtKeyword(menu, "", "");
    ASSERT_TRUE(Run(301, [this](MyDialog* d) {
        PageDialogSlots& s = d->m_page;
        auto& answerer = zorptest::ModalAnswerer::Get();
        // Each refused click below needs its own answer queued first; TearDown fails if one is
        // left over.
        answerer.Expect(wxID_OK);
        Fill(d, "", "1", 0);
        Click(d, 6108);  // Insert with an empty PCC, even into an empty list
        EXPECT_EQ(LastMessage(),
                  "Unable to Insert: Only the last entry is allowed to have an empty PCC (Printer Control Code) value.");
        // The same fields that Insert refused are accepted by Append, which puts the entry last.
        Click(d, 6106);
        ASSERT_EQ(s.list->GetCount(), 1u);
        answerer.Expect(wxID_OK);
        // The parentheses are typed plainly here and appear escaped in the command, as "(B\(1\))".
        Fill(d, "B(1)", "2", 1);
        Click(d, 6106);  // Append after an empty PCC
        EXPECT_EQ(s.list->GetCount(), 1u);
        // The values that Append refused are accepted, because the new entry goes before the empty
        // one and leaves it last.
        Click(d, 6108);  // Insert before it
        ASSERT_EQ(s.list->GetCount(), 2u);
        // The inserted entry is now selected, so the Replace clicks that follow work on it and not
        // on the last one.
        EXPECT_EQ(s.list->GetSelection(), 0);
        answerer.Expect(wxID_OK);
        // An empty code in the first place would stand before another entry, so Replace checks the
        // position as well as the text.
        Fill(d, "", "2", 1);
        Click(d, 6109);  // Replace the first with an empty PCC
        EXPECT_TRUE(LastMessage().StartsWith("Unable to Replace: Only the last"));
        answerer.Expect(wxID_OK);
        Fill(d, "/A B", "2", 1);
        Click(d, 6109);  // a name PCC must be one token
        EXPECT_EQ(LastMessage(),
                  "Unable to Replace: The Printer Control Code value must be a single number, name or string.");
        answerer.Expect(wxID_OK);
        // "2 3" is two tokens, and a value has to be a single one.
        Fill(d, "/AB", "2 3", 1);
        Click(d, 6109);
        EXPECT_TRUE(LastMessage().StartsWith("Unable to Replace: The Pre-Skip value"));
        answerer.Expect(wxID_OK);
        // An empty pre-skip is refused with its own message; only the code may be empty.
        Fill(d, "/AB", "", 1);
        Click(d, 6109);
        EXPECT_EQ(LastMessage(), "Unable to Replace: A field is empty");
        EXPECT_EQ(s.list->GetCount(), 2u);
    }));
    // The first entry still holds the values that Insert gave it, so none of the refused
    // replacements changed the list.
    EXPECT_EQ(menu.m_commandText, "[ (B\\(1\\)) [ 2 false 0 0 0 ]\n  () [ 1 true 0 0 0 ]\n] SETSKIP");
}

TEST_F(SkipDialogTest, OKRefusesAnEmptyPCCBeforeTheLast) {
    // The command can be read with its empty code in front, so the dialog opens, and the rule is
    // applied when OK is clicked.
    PointAtKeyword(menu, "[ () [1 true 0 0 0] (A) [2 true 0 0 0] (B) [3 true 0 0 0] ] SETSKIP", "SETSKIP");
    EXPECT_FALSE(Run(300, nullptr, 1));
    EXPECT_FALSE(closedByOK);
    EXPECT_TRUE(LastMessage().StartsWith("Unable to OK: Only the last entry"));
}

// A Shift_JIS source in a UTF-8 session: the printer control code field shows
// the code as Japanese; a code retyped in Japanese is written in the source's
// code page.
TEST_F(SkipDialogTest, AShiftJisCodeShowsAsJapaneseOnAUtf8System) {
    ShiftJisSession session;
    // The returned text is not kept, because this test expects a changed command and compares with
    // its own bytes.
    session.PointAt(menu, "[ (\x8D\xC5\x8C\xE3) [ 1 true 0 0 0 ]\n] SETSKIP", "SETSKIP");
    wxString shown;
    ASSERT_TRUE(Run(300, [&](MyDialog* d) {
        // Read before any selection event is sent, so the entry is already in the fields when the
        // dialog opens.
        shown = static_cast<wxTextCtrl*>(d->m_page.listFields[0])->GetValue();
        // the kanji reversed, in place of the entry
        static_cast<wxTextCtrl*>(d->m_page.listFields[0])->SetValue(KanjiReversed());
        // Replace is needed to move the typed code from the field into the list.
        Click(d, 6109);
    }));
    EXPECT_EQ(shown, Kanji());
    menu.SpliceCommand();
    // The two byte pairs have changed places, and the rest of the command is as it was.
    EXPECT_EQ(menu.m_resultText, wxString::From8BitData("[ (\x8C\xE3\x8D\xC5) [ 1 true 0 0 0 ]\n] SETSKIP"));
}

}  // namespace
