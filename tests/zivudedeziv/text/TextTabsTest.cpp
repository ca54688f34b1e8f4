// Tab stops: one tab stop's checks and text forms, the command's
// read-back and text, and the list-editing handlers of the dialog.
#include <wx/button.h>
#include <wx/combobox.h>

#include "colour/ColorFixture.h"
#include "framework/MyDialog.h"
#include "framework/MyTextCtrl.h"
#include "text/TextBuilders.h"
#include "text/TextTabs.h"

namespace {

using TabSpec = ColorRequestTest;

// Escape 0 turns off wxSplit's own backslash handling, so an element such as (\() keeps its
// backslash.
wxArrayString Elements(const char* text) { return wxSplit(text, ' ', 0); }

const char* const kAlignmentMessage =
    "The alignment value '%s' is invalid. An alignment value must be an integer between 0 and 2.\n"
    "The default value (0) will be used.\n\n";

// CheckTabSpec returns a repaired tab stop and reports each repair. An alignment outside 0 to 2
// and an unusable position become 0, a leader of two characters becomes null, and an alignment
// character survives only beside alignment 1. "1.0" is accepted and written as 1.
TEST_F(TabSpec, CheckedWhenReadBack) {
    const wxString notPermitted =
        "If the tab alignment value is not 'Right',\nthe alignment character must be 'null' or unspecified.\n"
        "The value '%s' will be ignored.\n\n";
    const wxString leader = "The leader character value '%s' is invalid and will be ignored.\n\n";
    const wxString position = "The position value '%s' is invalid.\nThe default value (0) will be used.\n\n";
    const struct {
        const char* elements;
        const char* list;
        wxString messages;
    } cases[] = {
        {"1 20 (.) (,)", "1 20 (.) (,)", ""},
        {"1 20 (\\() null", "1 20 (\\() null", ""},
        {"0 20 (.) (,)", "0 20 (.) null", wxString::Format(notPermitted, "(,)")},
        {"3 10", "0 10", wxString::Format(kAlignmentMessage, "3")},
        {"1.0 10", "1 10", ""},
        {"-1 10", "0 10", wxString::Format(kAlignmentMessage, "-1")},
        {"0 abc", "0 0", wxString::Format(position, "abc")},
        {"0 NAME", "0 0", wxString::Format(position, "NAME")},
        {"2 -7.5", "2 -7.5", ""},
        {"1 20 (..) null", "1 20 null null", wxString::Format(leader, "(..)")},
        {"7 x (..) (.)", "0 0 null null",
         wxString::Format(leader, "(..)") + wxString::Format(notPermitted, "(.)") +
             wxString::Format(position, "x") + wxString::Format(kAlignmentMessage, "7")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elements);
        RecordingRequest& r = PrepareAt("|x");
        // New messages go in front of those already collected, so "earlier" must end up last. The
        // row with four faults fixes their order: leader, alignment character, position,
        // alignment.
        wxString messages = "earlier";
        EXPECT_EQ(CheckTabSpec(r, Elements(c.elements), messages), c.list);
        EXPECT_EQ(messages, c.messages + "earlier");
    }
}

// A tab stop has two texts: the operands, "0 10", and the padded line in the dialog's list, with
// Left, Right or Center for 0, 1 or 2. An alignment outside these is shown as its number. The 11
// characters of 12345678901 overflow the 10-wide column, so a single blank must still part them
// from the leader.
TEST_F(TabSpec, TextForms) {
    const struct {
        const char* list;
        wxString entry;
    } cases[] = {
        {"0 10", wxString::Format("%-25s%-16s", "Left", "10")},
        {"2 30", wxString::Format("%-25s%-16s", "Center", "30")},
        {"5 20", wxString::Format("%-25s%-16s", "5", "20")},
        {"1 20 (.) (,)", wxString::Format("%-25s%-10s%-6s%s", "Right", "20", "(.)", "(,)")},
        {"1 -2 ( ) null", wxString::Format("%-25s%-10s%-6s%s", "Right", "-2", "( )", "null")},
        {"1 12345678901 (.) (,)", wxString::Format("%-25s%s (.) (,)", "Right", "12345678901")},
    };
    for (const auto& c : cases) {
        const wxString entry = FormatTabListEntry(c.list);
        EXPECT_EQ(entry, c.entry) << c.list;
        wxString a, p, l, ch;
        // SplitTabSpec has to read both texts alike. Alignment is left out of the comparison,
        // since one text has a word where the other has a number. The leader "( )" holds a blank,
        // so cutting at every blank would break it.
        SplitTabSpec(entry, a, p, l, ch);
        wxString a2, p2, l2, c2;
        SplitTabSpec(c.list, a2, p2, l2, c2);
        EXPECT_EQ(p, p2);
        EXPECT_EQ(l, l2);
        EXPECT_EQ(ch, c2);
    }
    const struct {
        const char *typed, *operand;
        bool ok;
    } chars[] = {
        {"", "", true},         {"null", "null", true},  {".", "(.)", true},      {"(", "(\\()", true},
        {"\\", "(\\\\)", true}, {"(.)", "(.)", true},    {"(\\))", "(\\))", true}, {"ab", "", false},
        {"(()", "", false},     {"(..)", "", false},     {"abc", "", false},
    };
    // A bare character is put in parentheses, with a backslash before "(" or "\"; a finished
    // operand is kept. So "(" alone is a character, while "(()" is refused for its unescaped
    // parenthesis. Empty text is accepted and stays empty.
    for (const auto& c : chars) {
        wxString operand;
        EXPECT_EQ(TabCharacterOperand(c.typed, operand), c.ok) << c.typed;
        if (c.ok) {
            EXPECT_EQ(operand, c.operand) << c.typed;
        }
    }
}

// A missing or invalid spacing becomes 10, and a number between the tab stops is dropped with a
// message. A tab stop of three elements is dropped too; as it was the only one, [0 0] takes its
// place, and the later message stands above the earlier. Up to six tab stops stay on one line,
// seven are written one to a line.
TEST_F(TabSpec, ReadAndWriteUnchanged) {
    const struct {
        const char* text;
        size_t count;
        const char* spacing;
        const char* result;
        const char* message;
    } cases[] = {
        {"[[0 10] [2 30] 5] |SETTABS % x", 2, "5", "[[0 10] [2 30] 5] SETTABS % x", ""},
        {"/X 1 SETLSP [[1 20 (.) null]\n 10] SET|TABS", 1, "10", "/X 1 SETLSP [[1 20 (.) null] 10] SETTABS", ""},
        {"[[0 10] [1 20]] |SETTABS", 2, "10", "[[0 10] [1 20] 10] SETTABS", ""},
        {"[[0 10] 99 [1 20] 5] |SETTABS", 2, "5", "[[0 10] [1 20] 5] SETTABS",
         "The value '99' does not appear within a bracketed tab stop and will be ignored."},
        {"[[0 10 (.)] 5] |SETTABS", 1, "5", "[[0 0] 5] SETTABS",
         "No tab stops were entered. A default tab stop will be created.\n\n"
         "The tab stop [0 10 (.) ] contains an invalid number of elements and will be ignored."},
        {"[[0 10] x] |SETTABS", 1, "10", "[[0 10] 10] SETTABS", "The 'Default Tab Spacing' value 'x' is invalid."},
        {"[[0 10] [1 20] [2 30] [0 40] [0 50] [0 60] [0 70] 8] |SETTABS", 7, "8",
         "[\n  [0 10]\n  [1 20]\n  [2 30]\n  [0 40]\n  [0 50]\n  [0 60]\n  [0 70]\n 8] SETTABS", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = PrepareAt(c.text);
        TabsValues v;
        ASSERT_TRUE(ReadSetTabsCommand(r, "SETTABS", v));
        EXPECT_EQ(v.tabs.size(), c.count);
        EXPECT_EQ(v.spacing, c.spacing);
        // An empty message column means that no box may appear at all.
        if (*c.message) {
            ASSERT_EQ(r.boxes.size(), 1u);
            EXPECT_EQ(r.boxes[0].text, c.message);
            EXPECT_EQ(r.boxes[0].caption, "Error: SETTABS Command");
        } else {
            EXPECT_TRUE(r.boxes.empty());
        }
        wxArrayString entries;
        // SetTabsCommand takes the lines as the dialog's list shows them, so the tab stops read
        // are put in that form first.
        for (const wxString& t : v.tabs) entries.Add(FormatTabListEntry(t));
        r.m_commandText = SetTabsCommand(r, entries, v.spacing, "SETTABS") + r.m_trailingText;
        r.SpliceCommand();
        EXPECT_EQ(r.m_resultText, c.result);
    }
}

// Nothing outside the command is read or replaced.
TEST_F(TabSpec, UnreadableCommandsAreRefused) {
    // The array must be closed and opened within the command's own operands: in the fifth text the
    // search for the missing "[" must not run on into "/X 12 SETFONT". A bracket nested inside a
    // tab stop is refused as well.
    for (const char* text : {"10 |SETTABS", "|SETTABS", "[[0 [1] 10] 5] |SETTABS", "[0 10] 5] |SETTABS",
                             "/X 12 SETFONT [0 10] 5] |SETTABS", "] |SETTABS"}) {
        SCOPED_TRACE(text);
        RecordingRequest& r = PrepareAt(text);
        TabsValues v;
        EXPECT_FALSE(ReadSetTabsCommand(r, "SETTABS", v));
        ASSERT_EQ(r.boxes.size(), 1u);
        EXPECT_TRUE(r.boxes[0].text.StartsWith("Error in Command Parameters.")) << r.boxes[0].text;
    }
}

// Seven tab stops would be split over lines, but with m_lineMode set they stay on one.
TEST_F(TabSpec, LongListsInPrefixedLineMode) {
    RecordingRequest& r = PrepareAt("|x");
    wxArrayString entries;
    for (int i = 1; i <= 7; ++i) entries.Add(FormatTabListEntry(wxString::Format("0 %d", i)));
    r.m_lineMode = true;
    EXPECT_EQ(SetTabsCommand(r, entries, "4", "SETTABS"),
              "[[0 1] [0 2] [0 3] [0 4] [0 5] [0 6] [0 7] 4] SETTABS");
    // Index 6 is the seventh entry. With it gone, six stay on one line although m_lineMode is off.
    entries.RemoveAt(6);
    r.m_lineMode = false;
    EXPECT_EQ(SetTabsCommand(r, entries, "4", "SETTABS"), "[[0 1] [0 2] [0 3] [0 4] [0 5] [0 6] 4] SETTABS");
}

class TabsDialog : public ColorDialogTest {
protected:
    static TabStopSlots& Slots(wxDialog* d) { return static_cast<MyDialog*>(d)->m_text.tabs; }
    // The handler runs before Press returns, so a test can check the list at once. An id without a
    // window would make FindWindow return null, which is used unchecked.
    static void Press(wxDialog* d, int id) {
        wxCommandEvent e(wxEVT_BUTTON, id);
        e.SetEventObject(d->FindWindow(id));
        d->FindWindow(id)->GetEventHandler()->ProcessEvent(e);
    }
    // SetSelection sends no event, so the combo box event is sent by hand; the handler is what
    // enables or disables the alignment character field.
    static void Choose(wxDialog* d, int alignment) {
        Slots(d).alignment->SetSelection(alignment);
        wxCommandEvent e(wxEVT_COMBOBOX, 6173);
        e.SetEventObject(Slots(d).alignment);
        Slots(d).alignment->GetEventHandler()->ProcessEvent(e);
    }
};

// The list starts with one default entry. 6178 appends Right at 10, 6176 puts Center at 30 before
// the selected entry, and 6177 replaces the first entry, which gives 5, 30, 10 in the final
// command. An added entry becomes the selected one, so the index is 1 after both additions.
TEST_F(TabsDialog, EditTheListAndWrite) {
    MyMenu& m = MenuAt("|x");
    AnswerOK([](wxDialog* d) {
        TabStopSlots& s = Slots(d);
        ASSERT_EQ(s.list->GetCount(), 1u);
        for (wxButton* b : s.buttons) EXPECT_TRUE(b->IsEnabled());
        EXPECT_EQ(s.alignment->GetValue(), "Left");
        EXPECT_FALSE(s.alignChar->IsEnabled());
        // Right with a leader alone: the alignment character is null beside it.
        Choose(d, 1);
        EXPECT_TRUE(s.alignChar->IsEnabled());
        s.position->SetValue("10");
        s.leader->SetValue(".");
        s.alignChar->SetValue("");
        Press(d, 6178);
        ASSERT_EQ(s.list->GetCount(), 2u);
        EXPECT_EQ(s.list->GetSelection(), 1);
        // Center at 30 in front of it.
        Choose(d, 2);
        s.position->SetValue("30");
        s.leader->SetValue("");
        Press(d, 6176);
        ASSERT_EQ(s.list->GetCount(), 3u);
        EXPECT_EQ(s.list->GetSelection(), 1);
        // A two-character leader is refused and nothing changes.
        s.leader->SetValue("ab");
        // The refusal opens a message box inside Press, so its answer must be waiting by then.
        zorptest::ModalAnswerer::Get().Expect(wxID_OK);
        Press(d, 6177);
        EXPECT_EQ(s.list->GetString(1), FormatTabListEntry("2 30"));
        // Replace the first entry with Right at 5, leader ( and character ,.
        s.list->SetSelection(0);
        Choose(d, 1);
        s.position->SetValue(" 5 ");
        s.leader->SetValue("(");
        s.alignChar->SetValue(",");
        Press(d, 6177);
        s.spacing->SetValue("12");
    });
    ASSERT_TRUE(ZORPSetTabsCmd(m, 301, "SETTABS"));
    EXPECT_EQ(m.m_commandText, "[[1 5 (\\() (,)] [2 30] [1 10 (.) null] 12] SETTABS");
    const auto& seen = zorptest::ModalAnswerer::Get().Seen();
    // The first entry seen is the tab dialog itself, the second the refused leader's message.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].message, "The 'Leading Character' value is invalid.");
    EXPECT_EQ(seen[1].title, "Value Error");
}

// After the first delete the selection moves to the entry left, and its position, 10, is loaded
// into the field. After the second the list is empty, the field is cleared and only the last of
// the four buttons stays enabled.
TEST_F(TabsDialog, DeletingEveryEntryLeavesAppendAndOKRefuses) {
    MyMenu& m = MenuAt("[[0 10] [2 30] 5] |SETTABS");
    zorptest::ModalAnswerer::Get().Expect([](wxDialog* d) {
        d->Show();
        TabStopSlots& s = Slots(d);
        s.list->SetSelection(1);
        Press(d, 6175);
        EXPECT_EQ(s.list->GetSelection(), 0);
        EXPECT_EQ(s.position->GetValue(), "10");
        Press(d, 6175);
        EXPECT_EQ(s.list->GetCount(), 0u);
        EXPECT_FALSE(s.buttons[0]->IsEnabled());
        EXPECT_FALSE(s.buttons[1]->IsEnabled());
        EXPECT_FALSE(s.buttons[2]->IsEnabled());
        EXPECT_TRUE(s.buttons[3]->IsEnabled());
        EXPECT_EQ(s.position->GetValue(), "");
        zorptest::ModalAnswerer::Get().Expect(wxID_OK);
        Press(d, 5100);
        // Taken before the callback's own Hide, which would make the dialog look closed even after
        // a refused OK.
        const bool closed = !d->IsShown();
        d->Hide();
        return closed ? 5100 : 5101;
    });
    EXPECT_FALSE(ZORPSetTabsCmd(m, 300, "SETTABS"));
    const auto& seen = zorptest::ModalAnswerer::Get().Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].message, "At least one tab stop must be present.");
    EXPECT_EQ(seen[1].title, "SETTABS Error");
}

}  // namespace
