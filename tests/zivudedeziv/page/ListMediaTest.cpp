// SETMEDIA and SETMEDIAT: entries, reading and operands without a window;
// the dialog under Xvfb.
#include <wx/checkbox.h>
#include <wx/combobox.h>

#include "page/ListEntries.h"
#include "ModalAnswerer.h"
#include "framework/MyDialog.h"
#include "core/MyMenu.h"
#include "framework/MyTextCtrl.h"
#include "page/PageBuilders.h"
#include "PageFixture.h"

namespace {

TEST(MediaEntryTest, MakeAndSplit) {
    // Empty parts at the end are dropped, but those before a filled part keep their colons, as in
    // "(Plain::::Glossy)". Parentheses and backslashes inside a part get a backslash. Five empty
    // parts give an empty entry, not "()".
    struct Case {
        const char* parts[5];
        const char* entry;
    } cases[] = {
        {{"Plain", "", "", "", ""}, "(Plain)"},
        {{"Plain", "white", "75", "", ""}, "(Plain:white:75)"},
        {{"", "white", "", "", ""}, "(:white)"},
        {{"Plain", "", "", "", "Glossy"}, "(Plain::::Glossy)"},
        {{"a(b", "c)", "x\\y", "", ""}, "(a\\(b:c\\):x\\\\y)"},
        {{"", "", "", "", ""}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        wxString parts[5];
        for (int i = 0; i < 5; ++i) parts[i] = c.parts[i];
        EXPECT_EQ(MakeMediaEntry(parts), c.entry);
        wxString back[5];
        ParseMediaEntry(c.entry, back);
        // The parse must undo the escapes and return the dropped parts as empty, so the five parts
        // match again.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(back[i], parts[i]) << i;
    }
    wxString p[5];
    ParseMediaEntry("(a:b:c:d:e:f)", p);
    // Only the first four colons separate parts; whatever follows the fourth stays in the last
    // part, colons included.
    EXPECT_EQ(p[4], "e:f");
    ParseMediaEntry("MEDIAVAR", p);
    // Text without parentheses, such as a variable name, goes unsplit into the first part.
    EXPECT_EQ(p[0], "MEDIAVAR");
    ParseMediaEntry("(::75)", p);
    // p[0] held "MEDIAVAR" from the call before, so the empty parts have to be written and not
    // skipped.
    EXPECT_TRUE(p[0].empty() && p[1].empty());
    EXPECT_EQ(p[2], "75");
}

TEST(MediaEntryTest, OperandsAndCopies) {
    wxArrayString e;
    // The second argument is the fallback, used only when the list is empty. One entry then stands
    // alone, two share a line in an array, and three are put on a line each.
    EXPECT_EQ(MakeMediaOperand(e, "(Standard)", "\n"), "(Standard)");
    e.Add("(A)");
    EXPECT_EQ(MakeMediaOperand(e, "x", "\n"), "(A)");
    e.Add("(B)");
    EXPECT_EQ(MakeMediaOperand(e, "x", "\n"), "[(A) (B)]");
    e.Add("(C)");
    EXPECT_EQ(MakeMediaOperand(e, "x", "\r\n"), "[(A)\r\n (B)\r\n (C)\r\n]");
    // The first argument wins when it holds anything, even blanks, which select nothing and give
    // "[]". When it is empty the second is taken, and when both are empty the result is "[1 2 3]".
    EXPECT_EQ(MakeCopiesSelection("", "[1 3]"), "[1 3]");
    EXPECT_EQ(MakeCopiesSelection("", ""), "[1 2 3]");
    EXPECT_EQ(MakeCopiesSelection(" 2 4 ", ""), "[2 4]");
    EXPECT_EQ(MakeCopiesSelection("   ", ""), "[]");
    for (const char* ok : {"[1 2]", "[]", "[TOTAL 3]"}) EXPECT_TRUE(IsCopiesSelection(ok)) << ok;
    // A selection is one flat array in brackets holding whole numbers or names. Comments, strings,
    // nested arrays and fractions are refused.
    for (const char* bad : {"[1 %2]", "[(a)]", "[1 [2]]", "1 2", "[1.5]"}) EXPECT_FALSE(IsCopiesSelection(bad)) << bad;
}

class MediaReadTest : public ::testing::Test {
protected:
    // Names in the copies array are looked up among the request's variables, so these have to be
    // filled in before a command is read.
    void SetUp() override { FillPageVariables(r); }
    bool Read(const wxString& text, const wxString& keyword = "SETMEDIA") {
        PointAtKeyword(r, text, keyword);
        return ReadMediaCommand(r, keyword, cmd);
    }
    RecordingRequest r;
    MediaCommand cmd;
};

TEST_F(MediaReadTest, Forms) {
    ASSERT_TRUE(Read("x [(Plain) (Cover:blue)] [ 1  3 ] SETMEDIA"));
    EXPECT_EQ(wxJoin(cmd.entries, '|'), "(Plain)|(Cover:blue)");
    EXPECT_EQ(cmd.copies, "[1 3]");
    // The start is that of the entry array, not of the copies array, so an edit replaces both
    // operands.
    EXPECT_EQ(cmd.replaceStart, 2);
    // the caret inside the keyword (where a right-click puts it)
    r.m_keywordPos += 5;
    ASSERT_TRUE(ReadMediaCommand(r, "SETMEDIA", cmd));
    EXPECT_EQ(wxJoin(cmd.entries, '|'), "(Plain)|(Cover:blue)");
    EXPECT_EQ(cmd.replaceStart, 2);
    // A null standing alone becomes the string entry "(null)", while one inside an array stays a
    // bare null.
    ASSERT_TRUE(Read("null SETMEDIA"));
    EXPECT_EQ(wxJoin(cmd.entries, '|'), "(null)");
    ASSERT_TRUE(Read("[null (A)] SETMEDIA"));
    EXPECT_EQ(wxJoin(cmd.entries, '|'), "null|(A)");
    ASSERT_TRUE(Read("[ ] SETMEDIA"));
    EXPECT_TRUE(cmd.entries.empty());
    ASSERT_TRUE(Read("(A) [TOTAL ODD 1] SETMEDIA"));
    // TOTAL is a known variable and ODD is not. An unknown name does not make the command fail; it
    // is collected so that the caller can warn about it.
    EXPECT_EQ(wxJoin(cmd.unknownNames, '|'), "ODD");
    ASSERT_TRUE(Read("MEDIAVAR SETMEDIAT", "SETMEDIAT"));
    EXPECT_TRUE(cmd.currentPageOnly);
    // Unlike SETLKF, the keyword needs an operand here. Also refused are a number, variables
    // inside the entry array, an unopened copies array, an array nested in the copies, and a
    // procedure among the entries.
    for (const char* bad : {"SETMEDIA", "5 SETMEDIA", "[MEDIAA MEDIAB] SETMEDIA", "(A) 1 2] SETMEDIA",
                            "[(A) [(B)]] SETMEDIA", "[(A) {x}] SETMEDIA"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Read(bad));
    }
    // SETMEDIAT takes a single entry, so an array is refused even when it holds just one.
    EXPECT_FALSE(Read("[(A)] SETMEDIAT", "SETMEDIAT"));
}

class MediaDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        zorptest::ModalAnswerer::Get().Reset();
        FillPageVariables(menu);
    }
    void TearDown() override {
        zorptest::Yield();
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u);
    }
    bool Run(int action, const wxString& keyword, std::function<void(MyDialog*)> act = nullptr) {
        // The callback runs the test's steps and then clicks OK. It reports 5100 only if that
        // click closed the dialog, which is read before Hide changes it.
        zorptest::ModalAnswerer::Get().Expect([act, this](wxDialog* dlg) {
            auto* d = dynamic_cast<MyDialog*>(dlg);
            dlg->Show();
            if (act) act(d);
            wxWindow* ok = d->FindWindow(5100);
            wxCommandEvent e(wxEVT_BUTTON, 5100);
            e.SetEventObject(ok);
            ok->GetEventHandler()->ProcessEvent(e);
            closedByOK = !dlg->IsShown();
            dlg->Hide();
            return closedByOK ? 5100 : 5101;
        });
        return ZORPSetMediaCmd(menu, action, keyword);
    }
    // Setting a check box from code sends no event, so the test sends it; the dialog's handler
    // then enables or disables the dependent controls.
    static void Toggle(MyDialog* d, int id, bool on) {
        auto* box = static_cast<wxCheckBox*>(d->FindWindow(id));
        box->SetValue(on);
        wxCommandEvent e(wxEVT_CHECKBOX, id);
        e.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(e);
    }
    MyMenu menu{"", 0};
    bool closedByOK = false;
};

TEST_F(MediaDialogTest, EditConfirmedUnchangedGivesTheSameText) {
    // These commands are already in the form that MakeMediaOperand and MakeCopiesSelection write:
    // a lone entry without brackets, two on one line, three on separate lines.
    for (const char* t : {"(Plain:white:75) SETMEDIA", "a [(Plain) (Cover:blue)] [1 3] SETMEDIA % x\nb",
                          "MEDIAVAR SETMEDIAT", "[(A)\r\n (B)\r\n (C)\r\n] SETMEDIA", "(a\\(b) SETMEDIAT"}) {
        SCOPED_TRACE(t);
        const wxString text = t;
        menu.m_eol = text.Contains("\r\n") ? "\r\n" : "\n";
        // The longer keyword has to be tested first, since a text with SETMEDIAT also contains
        // SETMEDIA.
        const wxString keyword = text.Contains("SETMEDIAT") ? "SETMEDIAT" : "SETMEDIA";
        PointAtKeyword(menu, text, keyword);
        ASSERT_TRUE(Run(300, keyword));
        menu.SpliceCommand();
        EXPECT_EQ(menu.m_resultText, text);
    }
    // Forms the dialog writes in its own normal form.
    struct Case {
        // One entry loses its array brackets, an empty array becomes the default entry, null
        // becomes a string, and extra blanks in the copies are dropped.
        const char* text;
        const char* result;
    } cases[] = {{"[(Plain)] SETMEDIA", "(Plain) SETMEDIA"},
                 {"[ ] SETMEDIA", "(Standard) SETMEDIA"},
                 {"null SETMEDIA", "(null) SETMEDIA"},
                 {"(Plain) [ 1  2 ] SETMEDIA", "(Plain) [1 2] SETMEDIA"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PointAtKeyword(menu, c.text, "SETMEDIA");
        ASSERT_TRUE(Run(300, "SETMEDIA"));
        EXPECT_EQ(menu.m_commandText, c.result);
    }
}

TEST_F(MediaDialogTest, InsertFieldsPageOnlyAndCopies) {
    PointAtKeyword(menu, "", "");
    // With the dialog left untouched, the entry it opens with is written, and no copies array,
    // because the box for it is not ticked.
    ASSERT_TRUE(Run(301, "SETMEDIA"));
    EXPECT_EQ(menu.m_commandText, "(Standard) SETMEDIA");

    ASSERT_TRUE(Run(301, "SETMEDIA", [](MyDialog* d) {
        PageDialogSlots& s = d->m_page;
        EXPECT_FALSE(s.controls[1]->IsEnabled());
        Toggle(d, 6096, true);
        EXPECT_TRUE(s.controls[1]->IsEnabled());
        // The numbers are typed without brackets, and the command gets them as "[2 4]".
        static_cast<MyTextCtrl*>(s.controls[1])->SetValue("2 4");
        // Nothing is appended to the list, so the command takes its single entry from the fields.
        // Only the first and fifth are filled, which leaves the three empty parts between the
        // colons.
        static_cast<wxComboBox*>(s.listFields[0])->SetValue("Cover");
        static_cast<wxComboBox*>(s.listFields[4])->SetValue("Satin");
    }));
    EXPECT_EQ(menu.m_commandText, "(Cover::::Satin) [2 4] SETMEDIA");

    // Current page only: the list and copies go disabled and are not written.
    PointAtKeyword(menu, "[(A) (B)] [1] SETMEDIA", "SETMEDIA");
    ASSERT_TRUE(Run(300, "SETMEDIA", [](MyDialog* d) {
        Toggle(d, 6097, true);
        EXPECT_FALSE(d->m_page.list->IsEnabled());
        EXPECT_FALSE(d->m_page.listAppend->IsEnabled());
        EXPECT_FALSE(d->m_page.controls[2]->IsEnabled());
    }));
    // One entry remains, here (B), the last of the array. The copies array is dropped and the
    // keyword changes to SETMEDIAT.
    EXPECT_EQ(menu.m_commandText, "(B) SETMEDIAT");
}

TEST_F(MediaDialogTest, RefusalsAndWarnings) {
    // An empty entry is refused by Append; a "%" in the copies keeps the dialog open.
    PointAtKeyword(menu, "", "");
    zorptest::ModalAnswerer::Get().Reset();
    EXPECT_FALSE(Run(301, "SETMEDIA", [](MyDialog* d) {
        PageDialogSlots& s = d->m_page;
        static_cast<wxComboBox*>(s.listFields[0])->SetValue("");
        auto& answerer = zorptest::ModalAnswerer::Get();
        // This answers the box that Append raises, so it has to be queued before the event is
        // sent.
        answerer.Expect(wxID_OK);
        // The event is sent to the dialog itself, and its id picks the Append handler.
        wxCommandEvent append(wxEVT_BUTTON, 6092);
        d->GetEventHandler()->ProcessEvent(append);
        EXPECT_EQ(s.list->GetCount(), 0u);
        EXPECT_EQ(answerer.Seen().back().title, "Unable to Append");
        Toggle(d, 6096, true);
        static_cast<MyTextCtrl*>(s.controls[1])->SetValue("1 %2");
        // Run clicks OK only after this function returns, so this answer waits for the box raised
        // there.
        answerer.Expect(wxID_OK);
    }));
    EXPECT_FALSE(closedByOK);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen().back().title, "Unable to OK");

    // Unknown copies names warn before the dialog opens.
    zorptest::ModalAnswerer::Get().Reset();
    PointAtKeyword(menu, "(A) [ODD 2] SETMEDIA", "SETMEDIA");
    // Queued ahead of the answer in Run, because the warning comes before the dialog and answers
    // are used in order.
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    ASSERT_TRUE(Run(300, "SETMEDIA"));
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].message, "The variable 'ODD' is unrecognized.");
    // After the warning the unknown name is still written back unchanged.
    EXPECT_EQ(menu.m_commandText, "(A) [ODD 2] SETMEDIA");
}

// A Shift_JIS source in a UTF-8 session: the fields show a media name as
// Japanese, and an unchanged OK writes the bytes it was.
TEST_F(MediaDialogTest, AShiftJisNameShowsAsJapaneseOnAUtf8System) {
    ShiftJisSession session;
    const wxString text = session.PointAt(menu, "(\x8D\xC5\x8C\xE3:white) SETMEDIA", "SETMEDIA");
    wxString shown;
    ASSERT_TRUE(Run(300, "SETMEDIA", [&](MyDialog* d) {
        // wxTextEntry is a separate base class beside the window classes, so reaching it from the
        // field pointer takes a dynamic_cast.
        shown = dynamic_cast<wxTextEntry*>(d->m_page.listFields[0])->GetValue();
    }));
    // Only the name is expected here, since ":white" belongs to the second part and its own field.
    EXPECT_EQ(shown, Kanji());
    menu.SpliceCommand();
    EXPECT_EQ(menu.m_resultText, text);
}

}  // namespace
