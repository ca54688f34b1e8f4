// The RPE item dialog and the record-criteria dialog under Xvfb, answered
// through the modal seam.
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/treectrl.h>

#include <functional>

#include "ModalAnswerer.h"
#include "framework/MyDialog.h"
#include "core/MyMenu.h"
#include "framework/MyTextCtrl.h"
#include "framework/MyTreeCtrl.h"
#include "rpe/RpeBuilders.h"
#include "RpeFixture.h"
#include "ui/ZORPPopupMenu.h"

namespace {

// Drives the RPE and record-criteria dialogs by queueing an answer first and then running the
// command that opens the dialog. The queued function works on the live dialog, selecting tree
// items, ticking boxes and checking fields, and its return value becomes the modal result.
// Afterwards the test looks at the command text left in the shared menu, or splices it into the
// source and compares the whole result. Answers must be queued before the step that opens their
// dialog, and one left over at the end of a test counts as a failure.
class RpeDialogFixture : public ::testing::Test {
protected:
    void SetUp() override { zorptest::ModalAnswerer::Get().Reset(); }
    void TearDown() override {
        // Pending events are handled first; after that, a queued answer that was not used means an
        // expected dialog did not open.
        zorptest::Yield();
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u);
    }
    // Answers the next command dialog: `act` works on it, then OK (or Cancel).
    void Answer(std::function<void(MyDialog*)> act, bool ok = true) {
        // The function runs after Answer has returned, when the command opens its dialog, so act
        // and ok are captured by value.
        zorptest::ModalAnswerer::Get().Expect([act, ok](wxDialog* dlg) {
            auto* d = dynamic_cast<MyDialog*>(dlg);
            dlg->Show();
            if (act) act(d);
            if (ok) Click(d, 5100);
            dlg->Hide();
            // OK goes through the real button handler and then returns its id. Cancel clicks
            // nothing and just reports 5101.
            return ok ? 5100 : 5101;
        });
    }
    // Sends the button event straight to the control's handler. A missing button ends only this
    // helper, so the calling test step carries on with a recorded failure.
    static void Click(MyDialog* d, int id) {
        wxWindow* button = d->FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent e(wxEVT_BUTTON, id);
        e.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(e);
    }
    static void Check(MyDialog* d, int id, bool on) {
        auto* box = dynamic_cast<wxCheckBox*>(d->FindWindow(id));
        ASSERT_NE(box, nullptr) << id;
        // SetValue raises no event in wxWidgets, so the checkbox event that makes the dialog react
        // is built by hand, with the new state in SetInt.
        box->SetValue(on);
        wxCommandEvent e(wxEVT_CHECKBOX, id);
        e.SetEventObject(box);
        e.SetInt(on);
        box->GetEventHandler()->ProcessEvent(e);
    }
    // Walks the tree with a stack, starting at the root, and compares the stored item string
    // instead of the displayed text. The last child pushed is looked at first, so among equal
    // siblings the lower one is found. Without a match the returned id is not Ok.
    static wxTreeItemId Find(MyTreeCtrl* tree, const wxString& text) {
        std::vector<wxTreeItemId> pending{tree->GetRootItem()};
        while (!pending.empty()) {
            const wxTreeItemId item = pending.back();
            pending.pop_back();
            if (tree->GetItemString(item) == text) return item;
            wxTreeItemIdValue cookie;
            for (wxTreeItemId c = tree->GetFirstChild(item, cookie); c.IsOk(); c = tree->GetNextChild(item, cookie))
                pending.push_back(c);
        }
        return wxTreeItemId();
    }
    // The selected characters of the sample view as it shows them.
    static wxString Selected(MyTextCtrl* view) {
        long from = 0, to = 0;
        view->GetSelection(&from, &to);
        // The qualified call bypasses MyTextCtrl's own GetValue, because the selection offsets
        // count characters of the text as the control shows it. An empty selection gives an empty
        // string.
        return view->wxTextCtrl::GetValue().Mid(size_t(from), size_t(to - from));
    }
    MyMenu menu{"", 0};
};

TEST_F(RpeDialogFixture, InsertedBlockShowsItsSkeleton) {
    PointAt(menu, "x\n", "x");
    Answer([](MyDialog* d) {
        MyTreeCtrl* tree = d->m_rpeTree;
        // The tree root is an empty holder: the BEGINRPE line and the ENDRPE line are siblings
        // below it, and the FROMLINE header hangs under the former.
        EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "");
        EXPECT_EQ(tree->GetItemString(tree->m_blockRoot), "10 BEGINRPE");
        EXPECT_EQ(tree->GetItemParent(tree->m_blockRoot), tree->GetRootItem());
        EXPECT_TRUE(Find(tree, "1 FROMLINE").IsOk());
        EXPECT_EQ(tree->GetItemParent(tree->m_endItem), tree->GetRootItem());
    });
    // Command id 301 builds a new command from a skeleton, while 300 in the later tests edits the
    // one at the keyword.
    ASSERT_TRUE(ZORPRPEItemCmd(menu, 301, "BEGINRPE"));
    // The inserted text has no line end after ENDRPE, unlike an edited block, whose command text
    // ends with one.
    EXPECT_EQ(menu.m_commandText, "10 BEGINRPE\n1 FROMLINE\nENDRPE");

    Answer(nullptr);
    ASSERT_TRUE(ZORPRPEItemCmd(menu, 301, "RPEKEY"));
    EXPECT_EQ(menu.m_commandText, "/KEY0 RPEKEY");
    // Cancelling makes the command return false, which callers take as nothing to insert.
    Answer(nullptr, false);
    EXPECT_FALSE(ZORPRPEItemCmd(menu, 301, "FROMLINE"));
}

TEST_F(RpeDialogFixture, UnchangedEditGivesTheSameText) {
    const wxString text =
        "SETPCC\n10 BEGINRPE\n1 FROMLINE % first\n/IF x\n  [ 0 0 10 0 1 0 0 5 F1 RED ] % a\nENDIF\n"
        "/K RPEKEY COPYRANGE 1 2\nENDRPE\n/N INDEXRPE\nmore\n";
    PointAt(menu, text, "BEGINRPE");
    // Sample data is supplied so that selecting entries also runs the highlighting.
    menu.m_sampleData = "line\n";
    Answer([](MyDialog* d) {
        MyTreeCtrl* tree = d->m_rpeTree;
        const wxTreeItemId header = Find(tree, "1 FROMLINE % first");
        const wxTreeItemId cond = Find(tree, "/IF x");
        ASSERT_TRUE(header.IsOk());
        // Nesting follows the block levels: the condition sits under its FROMLINE header, and the
        // INDEXRPE line after ENDRPE sits under the end item.
        EXPECT_EQ(tree->GetItemParent(cond), header);
        EXPECT_EQ(tree->GetItemParent(Find(tree, "/N INDEXRPE")), tree->m_endItem);
        // Follows from the SETPCC line ahead of the block.
        EXPECT_TRUE(d->m_pccMode);
        // Selecting each item and leaving it unchanged asks nothing.
        for (const char* t : {"1 FROMLINE % first", "  [ 0 0 10 0 1 0 0 5 F1 RED ] % a", "ENDIF"})
            tree->SelectItem(Find(tree, t));
    });
    ASSERT_TRUE(ZORPRPEItemCmd(menu, 300, "BEGINRPE"));
    // Puts the command text back over the replaced range, so the comparison also covers the lines
    // before and after the block.
    menu.SpliceCommand();
    EXPECT_EQ(menu.m_resultText, text);
}

// A Shift_JIS source in a UTF-8 session: the tree shows its comments as
// Japanese, and an unchanged edit gives the bytes back.
TEST_F(RpeDialogFixture, AShiftJisCommentShowsAsJapaneseOnAUtf8System) {
    zorptest::EnvOverride pinned("ZORP_CODEPAGE", "65001");
    const wxString text = Bytes("10 BEGINRPE\n1 FROMLINE % \x8D\xC5\x8C\xE3\n  [ 0 0 10 0 1 0 0 5 F1 RED ]\nENDRPE\n");
    PointAt(menu, text, "BEGINRPE");
    // Has to follow PointAt, which sets the code page to 1252.
    menu.m_codePage = 932;
    menu.m_sampleData = "line\n";
    Answer([](MyDialog* d) {
        MyTreeCtrl* tree = d->m_rpeTree;
        // Find matches the raw source bytes, whereas GetItemText below returns what is displayed:
        // four Shift_JIS bytes become two Japanese characters.
        const wxTreeItemId header = Find(tree, Bytes("1 FROMLINE % \x8D\xC5\x8C\xE3"));
        ASSERT_TRUE(header.IsOk());
        EXPECT_EQ(tree->GetItemText(header), wxString::FromUTF8("1 FROMLINE % \xE6\x9C\x80\xE5\xBE\x8C"));
        tree->SelectItem(header);
    });
    ASSERT_TRUE(ZORPRPEItemCmd(menu, 300, "BEGINRPE"));
    menu.SpliceCommand();
    EXPECT_EQ(menu.m_resultText, text);
}

TEST_F(RpeDialogFixture, LineFieldsAndTheSaveQuestion) {
    const wxString text = "10 BEGINRPE\n1 FROMLINE\n[ 0 0 10 0 1 0 2 5 F1 RED ]\n[ 0 0 20 0 1 0 0 3 F1 DOTS ]\nENDRPE\n";
    PointAt(menu, text, "BEGINRPE");
    menu.m_fontList = "font F1 x\nfont F2 y";
    menu.m_sampleData = "STARTLM\nabcdefgh\nsecond\n";
    auto& answerer = zorptest::ModalAnswerer::Get();
    Answer([&answerer](MyDialog* d) {
        MyTreeCtrl* tree = d->m_rpeTree;
        const wxTreeItemId first = Find(tree, "[ 0 0 10 0 1 0 2 5 F1 RED ]");
        const wxTreeItemId second = Find(tree, "[ 0 0 20 0 1 0 0 3 F1 DOTS ]");
        tree->SelectItem(Find(tree, "1 FROMLINE"));
        // A header line has no entry fields, so they are disabled and the line is edited as plain
        // text.
        EXPECT_FALSE(d->m_alignField->IsEnabled());
        EXPECT_EQ(d->m_rpeLineTextField->GetValue(), "1 FROMLINE");
        tree->SelectItem(first);
        EXPECT_TRUE(d->m_alignField->IsEnabled());
        EXPECT_EQ(d->m_xinitField->GetValue(), "10");
        EXPECT_EQ(d->m_colorCombo->GetValue(), "RED");
        // The entry names a color but no pattern, so the pattern list falls back to the first name
        // set up by PointAt.
        EXPECT_EQ(d->m_patternCombo->GetValue(), "No Pattern");
        // Record 1 of the sample ("abcdefgh"), position 2, length 5.
        EXPECT_EQ(Selected(d->m_sampleDataField), "cdefg");
        tree->SelectItem(second);
        EXPECT_EQ(d->m_colorCombo->GetValue(), "No Color");
        EXPECT_EQ(d->m_patternCombo->GetValue(), "DOTS");

        // A change and No: nothing saved; a change and Yes: the line rewritten.
        d->m_xinitField->SetValue("77");
        // The save question appears while SelectItem is still running, so its answer is queued
        // before the selection moves.
        answerer.Expect(wxID_NO);
        tree->SelectItem(first);
        EXPECT_TRUE(Find(tree, "[ 0 0 20 0 1 0 0 3 F1 DOTS ]").IsOk());
        d->m_xinitField->SetValue("55");
        answerer.Expect(wxID_YES);
        // Saving rewrites the text of the item being left, yet the selection must still end on the
        // item asked for.
        tree->SelectItem(second);
        EXPECT_FALSE(Find(tree, "[ 0 0 10 0 1 0 2 5 F1 RED ]").IsOk());
        EXPECT_EQ(tree->GetSelection(), second);
    });
    ASSERT_TRUE(ZORPRPEItemCmd(menu, 300, "BEGINRPE"));
    // A saved line is laid out anew in padded columns with 55 as its Xinit. The entry whose change
    // was declined keeps its original spacing.
    EXPECT_TRUE(menu.m_commandText.Contains("[  0   0      55      0        1     0        2        5     F1    RED]"))
        << menu.m_commandText;
    EXPECT_TRUE(menu.m_commandText.Contains("[ 0 0 20 0 1 0 0 3 F1 DOTS ]"));
}

TEST_F(RpeDialogFixture, RefusalsShowNoDialog) {
    const wxString text = "10 BEGINRPE\n1 FROMLINE\n[ 0 0 10 0 1 0 0 5 F1 RED ]\nENDRPE\n";
    struct Case {
        const char* rpeIndex;
        bool xml;
        const char* message;
    } cases[] = {{"3", false, "RPE Index Out of Range (0-based): 3"},
                 {"", true, "RPE commands not allowed in XML mode."}};
    for (const Case& c : cases) {
        // Also drops the previous row's record, so Seen holds just the message of this row.
        zorptest::ModalAnswerer::Get().Reset();
        PointAt(menu, text, "BEGINRPE");
        // The second row leaves the index empty, so the XML refusal is the one being tested.
        menu.m_rpeInfoFirst = c.rpeIndex;
        menu.m_hasCaretVariables = c.xml;
        zorptest::ModalAnswerer::Get().Expect(wxID_OK);
        EXPECT_FALSE(ZORPRPEItemCmd(menu, 300, "BEGINRPE"));
        ASSERT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 1u);
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].message, c.message);
    }
    menu.m_hasCaretVariables = false;
    // An index inside the code items preselects that item.
    menu.m_rpeInfoFirst = "1";
    PointAt(menu, text, "BEGINRPE");
    Answer([](MyDialog* d) {
        ASSERT_NE(d, nullptr);
        // Code items count from 0 and start after the BEGINRPE line: 1 FROMLINE is item 0 and the
        // entry is item 1.
        EXPECT_EQ(d->m_rpeTree->GetItemString(d->m_rpeTree->GetSelection()), "[ 0 0 10 0 1 0 0 5 F1 RED ]");
    });
    EXPECT_TRUE(ZORPRPEItemCmd(menu, 300, "BEGINRPE"));
}

TEST_F(RpeDialogFixture, HighlightsInMultiByteSamples) {
    for (int codePage : {932, 65001}) {
        SCOPED_TRACE(codePage);
        zorptest::ModalAnswerer::Get().Reset();
        const wxString text = "10 BEGINRPE\n/KEY RPEKEY\n[ 0 0 10 0 1 0 4 2 F1 RED ]\nENDRPE\n";
        PointAt(menu, text, "BEGINRPE");
        menu.m_codePage = codePage;
        // "KEY" then two wide characters; the field is the characters 4 and 5.
        const wxString wide = codePage == 932 ? Bytes("\x82\xa0\x82\xa2") : Bytes("\xe3\x81\x82\xe3\x81\x84");
        menu.m_sampleData = Bytes("x\nKEY ") + wide + Bytes("z\n");
        Answer([](MyDialog* d) {
            d->m_rpeTree->SelectItem(Find(d->m_rpeTree, "[ 0 0 10 0 1 0 4 2 F1 RED ]"));
            // The blank after KEY is character 3, so position 4 with length 2 covers exactly the
            // two wide characters.
            EXPECT_EQ(Selected(d->m_sampleDataField), wxString::FromUTF8("\xe3\x81\x82\xe3\x81\x84"));
        });
        EXPECT_TRUE(ZORPRPEItemCmd(menu, 300, "BEGINRPE"));
    }
}

TEST_F(RpeDialogFixture, CriteriaInsertsAndEdits) {
    struct Case {
        const char* keyword;
        std::function<void(MyDialog*)> act;
        const char* expected;
    } cases[] = {
        {"GETFIELD", nullptr, "/VARNAME   1   0   99 GETFIELD"},
        {"SETRCD", nullptr, "/KEYNAME   0   99   /eq   (StringToCompare) SETRCD"},
        {"SETRCD", [](MyDialog* d) { Check(d, 6115, true); }, "/KEYNAME   { BACK } SETRCD"},
        {"SETPCD", [](MyDialog* d) { Check(d, 6114, true); }, "/KEYNAME   1   1   0   99   /eq   /PREV SETPCD"},
        {"GETFIELD",
         [](MyDialog* d) {
             // Ticking 6112 turns the pair 0 99 into 1 /FN, and 6113 adds the trailing key name.
             // The pair field is checked in between to show that the first tick already took
             // effect.
             Check(d, 6112, true);
             EXPECT_EQ(d->m_rows.criteria.pairFields[1]->GetValue(), "/FN");
             Check(d, 6113, true);
         },
         "/VARNAME   1   1   /FN   /KEYNAME GETFIELD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        PointAt(menu, "x\n", "x");
        Answer(c.act);
        ASSERT_TRUE(ZORPGetFieldCmd(menu, 301, c.keyword));
        EXPECT_EQ(menu.m_commandText, c.expected);
    }
    const wxString text = "a\n/VARX 3 2 /FN /KEY1 GETFIELD % c\nb";
    PointAt(menu, text, "GETFIELD");
    Answer([](MyDialog* d) {
        // Both boxes come from the operands read: /KEY1 sets 6113 and /FN sets 6112. With a key
        // the line number is an offset from it, hence the changed label.
        EXPECT_TRUE(d->IsChecked(6113));
        EXPECT_TRUE(d->IsChecked(6112));
        EXPECT_EQ(d->m_rows.criteria.lineNumberLabel->GetLabel(), "Line Offset From Key");
    });
    ASSERT_TRUE(ZORPGetFieldCmd(menu, 300, "GETFIELD"));
    menu.SpliceCommand();
    // The operands are respaced with three blanks, while the trailing comment and the neighbouring
    // lines stay as they were.
    EXPECT_EQ(menu.m_resultText, "a\n/VARX   3   2   /FN   /KEY1 GETFIELD % c\nb");

    menu.m_hasCaretVariables = true;
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(ZORPGetFieldCmd(menu, 301, "SETRCD"));
    menu.m_hasCaretVariables = false;
}

TEST_F(RpeDialogFixture, TreePopupInsertsAndDeletes) {
    const wxString text = "10 BEGINRPE\n1 FROMLINE\n[ 0 0 10 0 1 2 0 5 F1 RED ]\nENDRPE\n";
    PointAt(menu, text, "BEGINRPE");
    menu.m_fontList = "font F1 x";
    auto& answerer = zorptest::ModalAnswerer::Get();
    Answer([&answerer](MyDialog* d) {
        MyTreeCtrl* tree = d->m_rpeTree;
        // Right-clicks an item, picks the menu entry with the given id and returns whether that
        // entry was enabled. The id is handed back even for a disabled entry, so callers must
        // check the result.
        auto popup = [tree](const wxTreeItemId& item, int id) -> bool {
            // A bounding rectangle is available only for an item that is visible, and the click
            // position is taken from it.
            tree->EnsureVisible(item);
            wxRect r;
            if (!tree->GetBoundingRect(item, r, true)) {
                ADD_FAILURE() << "item not shown";
                return false;
            }
            bool enabled = false;
            ZORPSetPopupMenuChooser([id, &enabled](wxWindow*, wxMenu* menu, const wxPoint&) {
                enabled = menu->IsEnabled(id);
                return id;
            });
            wxMouseEvent e(wxEVT_RIGHT_DOWN);
            e.SetPosition(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
            tree->GetEventHandler()->ProcessEvent(e);
            // The chooser refers to the local enabled, so it must be removed before this function
            // returns.
            ZORPSetPopupMenuChooser(nullptr);
            return enabled;
        };
        // A new FROMLINE group numbered after the selected one.
        wxString offered;
        answerer.Expect([&offered](wxDialog* dlg) {
            // Notes the proposed header before accepting it unchanged: the selected group is 1, so
            // 2 is offered.
            offered = dynamic_cast<wxTextEntryDialog*>(dlg)->GetValue();
            return wxID_OK;
        });
        EXPECT_TRUE(popup(Find(tree, "1 FROMLINE"), 10));
        EXPECT_EQ(offered, "2 FROMLINE");
        const wxTreeItemId group = Find(tree, "2 FROMLINE");
        ASSERT_TRUE(group.IsOk());
        // Its first entry copies the previous group's, Yinit shifted by Ydisp.
        EXPECT_TRUE(popup(group, 11));
        wxTreeItemIdValue cookie;
        const wxTreeItemId entry = tree->GetFirstChild(group, cookie);
        ASSERT_TRUE(entry.IsOk());
        // The copied entry has Yinit 1 and Ydisp 2, which gives 1 + 2 = 3. Only that field is
        // replaced and padded; the rest keeps its spacing.
        EXPECT_EQ(tree->GetItemString(entry), "[ 0 0 10 0 3     2 0 5 F1 RED ]");
        // The BEGINRPE line of a FROMLINE block offers no RPEKEY; ENDRPE nothing.
        EXPECT_FALSE(popup(tree->m_blockRoot, 8));
        EXPECT_FALSE(popup(tree->m_endItem, 12));
        // Deleting asks for confirmation, so the answer is queued before the popup runs.
        answerer.Expect(wxID_OK);
        EXPECT_TRUE(popup(entry, 12));
        EXPECT_FALSE(Find(tree, "[ 0 0 10 0 3     2 0 5 F1 RED ]").IsOk());
    });
    ASSERT_TRUE(ZORPRPEItemCmd(menu, 300, "BEGINRPE"));
    // The added group survives without entries, placed between the old entry and ENDRPE.
    EXPECT_EQ(menu.m_commandText, "10 BEGINRPE\n1 FROMLINE\n[ 0 0 10 0 1 2 0 5 F1 RED ]\n2 FROMLINE\nENDRPE\n");
}

}  // namespace
