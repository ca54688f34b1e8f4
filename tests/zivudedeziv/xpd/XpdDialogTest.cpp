// The XPD item dialog under Xvfb: first selection, the popup's inserts,
// deletes and comments, page edits and the keep-changes question, OK.
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/textdlg.h>

#include <functional>

#include "ModalAnswerer.h"
#include "framework/MyDialog.h"
#include "core/MyMenu.h"
#include "framework/MyTextCtrl.h"
#include "rpe/RpeFixture.h"
#include "xpd/XpdBuilders.h"
#include "xpd/XpdDialog.h"
#include "ui/ZORPPopupMenu.h"
#include "ui/ZORPTextCtrl.h"
#include "core/ZivudEdezivShared.h"

namespace {

// Runs the XPD item command with its modal dialog answered from inside the test, then checks the
// trees, the pages and the text that comes back. Run queues an answer before starting the command,
// so the test's own checks execute while the dialog is up. Dialogs that open on top of it take
// answers queued from within those checks. The popup menu is replaced by a chooser function, which
// lets a test pick an item id without a real menu loop.
class XpdDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        zorptest::ModalAnswerer::Get().Reset();
        // The pages' nested requests run without a render service.
        TextRightClickHandler::SetRenderClientMaker(nullptr);
    }
    void TearDown() override {
        // The chooser is removed even after a test that stopped early, so its lambda can't reach
        // into the next test. An answer still pending means that an expected dialog never came up.
        ZORPSetPopupMenuChooser(nullptr);
        zorptest::Yield();
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u);
    }
    // Points the menu at the text, runs the command and returns its result. `at` is for inserts,
    // where the keyword isn't in the text yet: "x\n" with BEGINXPD is pointed at "x". A null `act`
    // just shows the dialog and accepts it.
    bool Run(const wxString& text, const wxString& keyword, std::function<void(MySashPanel*)> act, int action = 300,
             const wxString& at = wxString()) {
        PointAt(menu, text, at.empty() ? keyword : at);
        // The answer has to be queued first, because the command doesn't return until its dialog
        // has closed.
        zorptest::ModalAnswerer::Get().Expect([act](wxDialog* dlg) {
            dlg->Show();
            auto* panel = dynamic_cast<MySashPanel*>(dlg->FindWindow(1003));
            // EXPECT and not ASSERT: this lambda returns an int, and ASSERT needs a function
            // returning void. The next line therefore tests the panel again before using it.
            EXPECT_NE(panel, nullptr);
            if (act && panel) act(panel);
            dlg->Hide();
            return 5100;
        });
        const bool done = ZORPXPDItemCmd(menu, action, keyword);
        // For action 300 the edited command is put back into the text, so tests read m_resultText.
        // For an insert they read m_commandText instead.
        if (done && action == 300) menu.SpliceCommand();
        return done;
    }
    // Zero-based child lookup. Both calls must share one cookie, which holds the position in the
    // list. If n is past the last child, the returned item is not IsOk.
    static wxTreeItemId Child(MyXPDTreeCtrl* t, const wxTreeItemId& parent, size_t n) {
        wxTreeItemIdValue cookie;
        wxTreeItemId c = t->GetFirstChild(parent, cookie);
        for (size_t i = 0; i < n && c.IsOk(); ++i) c = t->GetNextChild(parent, cookie);
        return c;
    }
    // Opens the popup on a node and picks `id` there.
    static void Popup(MyXPDTreeCtrl* t, const wxTreeItemId& item, int id, bool* shown = nullptr) {
        // An item scrolled out of view has no bounding rectangle, so it has to be brought into
        // view first.
        t->EnsureVisible(item);
        wxRect r;
        // The rectangle is that of the label alone, so its centre lies on the item itself. A
        // failing ASSERT leaves just this helper and the test goes on after it.
        ASSERT_TRUE(t->GetBoundingRect(item, r, true));
        // Tests start their flag at true. A false afterwards proves both that the click was
        // reached and that the chooser was not called.
        if (shown) *shown = false;
        ZORPSetPopupMenuChooser([id, shown](wxWindow*, wxMenu*, const wxPoint&) {
            if (shown) *shown = true;
            return id;
        });
        wxMouseEvent e(wxEVT_RIGHT_DOWN);
        e.SetPosition(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
        t->OnRightDown(e);
        // The chooser holds the caller's `shown` pointer, so it must not outlive this call.
        ZORPSetPopupMenuChooser(nullptr);
    }
    MyMenu menu{"", 0};
};

TEST_F(XpdDialogTest, UnchangedOKWritesTheNormalForm) {
    // Three things are out of normal form or nearly so: two blanks after BTA shrink to one, the
    // two blanks before {x} stay because they are the node's separator, and the BTS without an end
    // keyword gains ETS.
    const wxString text = "a\nBEGINXPD % defs\nBTA  /doc^rec  {x} ETA\n% c\nBTS /t (s) (e)\nENDXPD\nb";
    ASSERT_TRUE(Run(text, "BEGINXPD", [](MySashPanel* p) {
        MyXPDTreeCtrl* t = p->m_xpdTree;
        // A block line with more than the keyword starts on its first node.
        EXPECT_EQ(t->GetSelection(), Child(t, t->m_blockNode, 0));
        EXPECT_EQ(XpdPageBytes(p->m_pages[0], 0), "{x}");
        EXPECT_EQ(p->m_notebook->GetPageText(2), "Partial Contents Tag Action");
    }));
    EXPECT_EQ(menu.m_resultText, "a\nBEGINXPD % defs\nBTA /doc^rec  {x} ETA\n% c\nBTS /t (s) (e) ETS\nENDXPD\nb");
}

TEST_F(XpdDialogTest, XmlSelectionPicksTheDefinition) {
    menu.m_sampleData = "lead <?xml version=\"1.0\"?><doc><rec><name>Bob</name></rec></doc>";
    ASSERT_TRUE(Run("BEGINXPD\nBTA /x {} ETA\nBTA /rec^name {n} ETA\nENDXPD", "BEGINXPD", [](MySashPanel* p) {
        MyXPDTreeCtrl* t = p->m_xpdTree;
        MyXMLTreeCtrl* x = p->m_xmlTree;
        // A bare BEGINXPD line starts on the first XML item.
        wxTreeItemIdValue cookie;
        const wxTreeItemId doc = x->GetFirstChild(x->GetRootItem(), cookie);
        EXPECT_EQ(x->GetSelection(), doc);
        const wxTreeItemId rec = x->GetFirstChild(doc, cookie);
        const wxTreeItemId name = x->GetFirstChild(rec, cookie);
        // The path doc, rec, name ends in rec^name, so the second definition is picked although
        // the path in it doesn't start at doc.
        x->SelectItem(name);
        EXPECT_EQ(t->GetLabel(t->GetSelection()), "BTA /rec^name");
        x->SelectItem(rec);
        // Neither /x nor /rec^name fits rec, and the old selection is cleared rather than left on
        // a definition that doesn't match.
        EXPECT_FALSE(t->GetSelection().IsOk());
    }));
}

TEST_F(XpdDialogTest, PopupInsertsCommentsAndDeletes) {
    menu.m_sampleData = "<?xml version=\"1.0\"?><doc><rec><name>Bob</name></rec></doc>";
    auto& answerer = zorptest::ModalAnswerer::Get();
    ASSERT_TRUE(Run("BEGINXPD\nBTA /a {x} ETA\nENDXPD", "BEGINXPD", [&answerer](MySashPanel* p) {
        MyXPDTreeCtrl* t = p->m_xpdTree;
        MyXMLTreeCtrl* x = p->m_xmlTree;
        wxTreeItemIdValue cookie;
        const wxTreeItemId rec = x->GetFirstChild(x->GetFirstChild(x->GetRootItem(), cookie), cookie);
        // Selecting <name> decides which path the insert below offers.
        x->SelectItem(x->GetFirstChild(rec, cookie));
        // The path offered is the XML selection's; a caret becomes the slash.
        wxString offered;
        answerer.Expect([&offered](wxDialog* dlg) {
            auto* ask = dynamic_cast<myTextEntryDialog*>(dlg);
            offered = ask->GetValue();
            ask->m_field->ChangeValue("^rec^name");
            return 5100;
        });
        // An insert on the block node goes in front of the existing children, so the new
        // definition is child 0 and BTA /a moves to 1.
        Popup(t, t->m_blockNode, 1);
        EXPECT_EQ(offered, "/rec^name");
        EXPECT_EQ(t->GetLabel(Child(t, t->m_blockNode, 0)), "BTA /rec^name");
        // A cancelled path inserts nothing.
        answerer.Expect(wxID_CANCEL);
        Popup(t, t->m_blockNode, 2);
        EXPECT_EQ(t->GetChildrenCount(t->m_blockNode, false), 2u);
        // A comment without "%" gets one, after the selected node.
        answerer.Expect([](wxDialog* dlg) {
            dynamic_cast<wxTextEntryDialog*>(dlg)->SetValue("note");
            return wxID_OK;
        });
        // An insert on a child goes behind it: clicking child 1 puts the comment at 2.
        Popup(t, Child(t, t->m_blockNode, 1), 3);
        EXPECT_EQ(t->GetLabel(Child(t, t->m_blockNode, 2)), "%note");
        // Delete, confirmed; the block node offers no delete, the end node no menu.
        answerer.Expect(wxID_OK);
        // This removes BTA /a, leaving the new definition and the comment. The two popups that
        // follow queue no answer, so a question from either would be unexpected.
        Popup(t, Child(t, t->m_blockNode, 1), 4);
        EXPECT_EQ(t->GetChildrenCount(t->m_blockNode, false), 2u);
        Popup(t, t->m_blockNode, 4);
        EXPECT_EQ(t->GetChildrenCount(t->m_blockNode, false), 2u);
        bool shown = true;
        Popup(t, t->GetNextSibling(t->m_blockNode), 1, &shown);
        EXPECT_FALSE(shown);
    }));
    // A definition inserted by path alone is written with two empty groups.
    EXPECT_EQ(menu.m_resultText, "BEGINXPD\nBTA /rec^name {} {} ETA\n%note\nENDXPD");
}

TEST_F(XpdDialogTest, PageEditsAndTheKeepQuestion) {
    auto& answerer = zorptest::ModalAnswerer::Get();
    ASSERT_TRUE(Run("BEGINXPD % x\nBTA /a {x} ETA\nBTA /b {y} {z} ETA\nENDXPD", "BEGINXPD", [&answerer](MySashPanel* p) {
        MyXPDTreeCtrl* t = p->m_xpdTree;
        const wxTreeItemId a = Child(t, t->m_blockNode, 0), b = Child(t, t->m_blockNode, 1);
        EXPECT_EQ(t->GetSelection(), a);
        p->m_pages[0]->SetValue("{changed}", false);
        // The question comes up during SelectItem, so its answer must be queued before the
        // selection moves.
        answerer.Expect(wxID_NO);
        t->SelectItem(b);
        EXPECT_EQ(answerer.Seen().back().title, "XPD Node Contents");
        // After No the node still has its old body, including the blank that stood before ETA.
        EXPECT_EQ(t->GetData(a)->GetBody(), "{x} ");
        EXPECT_EQ(XpdPageBytes(p->m_pages[1], 0), "{z}");
        p->m_pages[2]->SetValue("{p}", false);
        answerer.Expect(wxID_YES);
        t->SelectItem(a);
        // Yes composes the three pages into one body, with the new third part behind the two that
        // were there.
        EXPECT_EQ(t->GetData(b)->GetBody(), "{y} {z} {p}");
        // Double clicks step through the pages.
        const int page = p->m_notebook->GetSelection();
        wxMouseEvent dclick(wxEVT_LEFT_DCLICK);
        // Three steps over three pages end where they began, whichever page was open. The fourth
        // shows that a double click does move on.
        for (int i = 0; i < 3; ++i) t->OnLeftDClick(dclick);
        EXPECT_EQ(p->m_notebook->GetSelection(), page);
        t->OnLeftDClick(dclick);
        EXPECT_EQ(p->m_notebook->GetSelection(), (page + 1) % 3);
        // OK keeps the pending edit without asking.
        p->m_pages[1]->SetValue("{e}", false);
    }));
    EXPECT_EQ(menu.m_resultText, "BEGINXPD % x\nBTA /a {x} {e} ETA\nBTA /b {y} {z} {p} ETA\nENDXPD");
}

TEST_F(XpdDialogTest, SingleDefinitionsAndInserts) {
    // Only the BTS definition is opened; the BTA line behind it must come back untouched.
    ASSERT_TRUE(Run("x\nBTS /a (s) ETS\nBTA /b {y} ETA\n", "BTS", [](MySashPanel* p) {
        MyXPDTreeCtrl* t = p->m_xpdTree;
        EXPECT_EQ(t->GetLabel(t->GetSelection()), "BTS /a");
        EXPECT_FALSE(p->m_pages[2]->IsEditable());
        EXPECT_EQ(p->m_notebook->GetPageText(0), "Start Tag Action/String");
        bool shown = true;
        Popup(t, t->GetSelection(), 1, &shown);
        // A definition opened outside a block has no popup for inserting neighbours.
        EXPECT_FALSE(shown);
    }));
    EXPECT_EQ(menu.m_resultText, "x\nBTS /a (s) ETS\nBTA /b {y} ETA\n");
    // The keyword is not in this text, so the position comes from "x".
    ASSERT_TRUE(Run("x\n", "BEGINXPD", nullptr, 301, "x"));
    EXPECT_EQ(menu.m_commandText, "BEGINXPD\nENDXPD");
}

TEST_F(XpdDialogTest, RightClickInAPageRunsANestedEdit) {
    // The nested request's menu pops up on the IDE's window.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "ide");
    menu.m_parent = frame;
    ASSERT_TRUE(Run("x\nBTS /a (s) ETS\n", "BTS", [](MySashPanel* p) {
        // Recognisable values stand for the outer request's state. The nested request works on the
        // same globals and has to restore them.
        CurrentNmpMarker = "%%OUTER";
        OperandPositions.Clear();
        OperandPositions.Add(7);
        int menus = 0;
        ZORPSetPopupMenuChooser([&menus](wxWindow*, wxMenu*, const wxPoint&) {
            ++menus;
            return wxID_NONE;
        });
        auto click = [](ZORPTextCtrl* page) {
            wxMouseEvent e(wxEVT_RIGHT_DOWN);
            e.SetPosition(wxPoint(5, 5));
            // The event goes through the window's event handler chain, so handlers pushed onto the
            // page see the click as well.
            page->GetWindow()->GetEventHandler()->ProcessEvent(e);
        };
        // The third page of a BTS definition is read-only: nothing happens.
        click(p->m_pages[2]);
        EXPECT_EQ(menus, 0);
        click(p->m_pages[0]);
        EXPECT_EQ(menus, 1);
        ZORPSetPopupMenuChooser(nullptr);
        // Closing the menu changes nothing and the outer request's state is back.
        EXPECT_EQ(XpdPageBytes(p->m_pages[0], 0), "(s)");
        EXPECT_EQ(CurrentNmpMarker, "%%OUTER");
        // ASSERT protects the element access that follows.
        ASSERT_EQ(OperandPositions.size(), 1u);
        EXPECT_EQ(OperandPositions[0], 7);
    }));
    EXPECT_EQ(menu.m_resultText, "x\nBTS /a (s) ETS\n");
    // The menu must not keep a pointer to a frame that is about to go.
    menu.m_parent = nullptr;
    frame->Destroy();
}

}  // namespace
