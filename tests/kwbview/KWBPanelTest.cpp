// The job-ticket panel's command tree and its menu over a fake text resource.
#include "FakeTextResourceProxy.h"
#include "KWBPanel.h"
#include "KWBPanelImpl.h"
#include "KWBTreeCtrl.h"
#include "ui/ZORPPopupMenu.h"

#include <wx/frame.h>
#include <wx/menu.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Writes the item before its children, two spaces deeper per level. Brackets appear only for items
// that carry MyTreeItemData: "[]" means a command without operands, no brackets means an item
// without such data, such as a category.
void Dump(wxTreeCtrl& tree, wxTreeItemId item, int depth, std::string& out) {
    out += std::string(2 * depth, ' ') + tree.GetItemText(item).utf8_string();
    if (auto* data = dynamic_cast<MyTreeItemData*>(tree.GetItemData(item))) {
        out += " [" + std::string(data->GetOperands().To8BitData().data(), data->GetOperands().length()) + "]";
    }
    out += "\n";
    // Each level of the recursion has its own cookie, so walking a child's subtree does not
    // disturb the parent's place among its children.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree.GetFirstChild(item, cookie); c.IsOk(); c = tree.GetNextChild(item, cookie)) {
        Dump(tree, c, depth + 1, out);
    }
}

// Depth-first search for the exact label. Where a label occurs twice, as a category can, the first
// one from the top is returned; without a match the id is invalid, which callers test with IsOk.
wxTreeItemId FindItem(wxTreeCtrl& tree, wxTreeItemId item, const wxString& label) {
    if (tree.GetItemText(item) == label) return item;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree.GetFirstChild(item, cookie); c.IsOk(); c = tree.GetNextChild(item, cookie)) {
        const wxTreeItemId found = FindItem(tree, c, label);
        if (found.IsOk()) return found;
    }
    return wxTreeItemId();
}

class KWBPanelTest : public ::testing::Test {
protected:
    KWBPanelTest() : m_frame(new wxFrame(nullptr, wxID_ANY, "KWB", wxDefaultPosition, wxSize(600, 500))) {}
    ~KWBPanelTest() override {
        // The chooser set by RightClick captures this fixture, so it is taken out before the
        // fixture goes away.
        ZORPSetPopupMenuChooser(nullptr);
        m_frame->Destroy();
    }

    KWBPanelImpl* Open(const std::string& text, int codePage = 1252) {
        m_proxy = std::make_unique<zorptest::FakeTextResourceProxy>(m_frame, text, "job.kwb", codePage);
        KWBPanelFactory factory;
        return static_cast<KWBPanelImpl*>(factory.Create(nullptr, nullptr, nullptr, m_proxy.get(), m_frame, -1));
    }

    static std::string Tree(KWBPanelImpl* panel) {
        std::string out;
        Dump(*panel->GetTree(), panel->GetTree()->GetRootItem(), 0, out);
        return out;
    }

    // A right press on the item's row; the chooser answers the menu, if one comes.
    void RightClick(KWBPanelImpl* panel, const wxString& label, int choice) {
        KWBTreeCtrl& tree = *panel->GetTree();
        m_frame->Show();
        // Page 1 is selected before the press, so a test that finds page 0 selected afterwards
        // knows that the press switched it.
        panel->SetSelection(1);
        tree.ExpandAll();
        // A window manager maps and sizes the frame a while after Show: the
        // rows are where they stay once the tree has been shown at its size.
        wxSize last;
        // Ends after five rounds in a row with the tree on screen and its size unchanged; a change
        // sets the count back to zero. The limit of 200 rounds, about a second of sleeping, keeps
        // a display that never settles from hanging the test.
        for (int i = 0, still = 0; i < 200 && still < 5; ++i) {
            wxYield();
            wxMilliSleep(5);
            const wxSize now = tree.GetClientSize();
            still = tree.IsShownOnScreen() && now == last ? still + 1 : 0;
            last = now;
        }
        // With an empty label no item is looked up and the press stays at this point.
        wxPoint at(2, 2);
        if (!label.empty()) {
            const wxTreeItemId item = FindItem(tree, tree.GetRootItem(), label);
            ASSERT_TRUE(item.IsOk()) << label;
            wxRect rect;
            // The last argument asks for the rectangle of the label's text alone, so its centre
            // lies on the text and not elsewhere in the row.
            ASSERT_TRUE(tree.GetBoundingRect(item, rect, true));
            at = wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
        }
        // Reset for each press, so the count covers this one only. The event is processed before
        // ProcessEvent returns, and the caller can read the count at once.
        m_menus = 0;
        ZORPSetPopupMenuChooser([this, choice](wxWindow*, wxMenu*, const wxPoint&) {
            ++m_menus;
            return choice;
        });
        wxMouseEvent press(wxEVT_RIGHT_DOWN);
        press.SetPosition(at);
        press.SetEventObject(&tree);
        tree.GetEventHandler()->ProcessEvent(press);
    }

    wxFrame* m_frame;
    std::unique_ptr<zorptest::FakeTextResourceProxy> m_proxy;
    int m_menus = 0;
};

// Only neighbouring commands share a category item: Page Setup Definitions comes back as a second
// item after the form command. Operands are joined without their spaces, so "/F1 12" reads
// "/F112", and the comment is left out.
TEST_F(KWBPanelTest, CommandsGroupedByCategoryInTheirOrder) {
    KWBPanelImpl* panel = Open("MM SETUNIT /F1 12 SETFONT (form.frm) SETFORM % comment\nPOINT SETUNIT /X 1 SETVAR");
    EXPECT_EQ(Tree(panel),
              "KWB: job.kwb\n"
              "  Page Setup Definitions\n"
              "    SETUNIT [MM]\n"
              "    SETFONT [/F112]\n"
              "  Form Definitions\n"
              "    SETFORM [(form.frm)]\n"
              "  Page Setup Definitions\n"
              "    SETUNIT [POINT]\n"
              "    SETVAR [/X1]\n");
    EXPECT_EQ(panel->GetPageText(1), "job.kwb:logical view");
    EXPECT_EQ(KWBTreeCtrl::ClassifyCommand("INDEXFONT"), 2);
    EXPECT_EQ(KWBTreeCtrl::ClassifyCommand("SHL"), 4);
}

// The commands within BTA's braces get no items of their own; the whole block becomes part of its
// operands. After ETA, the braces and the SETFONT between them are collected as operands of the
// next command, SETUNIT, together with its MM.
TEST_F(KWBPanelTest, BlocksBracesAndStrayBraces) {
    KWBPanelImpl* panel = Open("(/doc/rec) BTA { /X 1 SETVAR (t) SHL } ETA { SETFONT } } MM SETUNIT STARTLM");
    EXPECT_EQ(Tree(panel),
              "KWB: job.kwb\n"
              "  XPD Definitions\n"
              "    BTA  (/doc/rec) [(/doc/rec){/X1SETVAR(t)SHL}]\n"
              "  Page Setup Definitions\n"
              "    SETUNIT [{SETFONT}}MM]\n"
              "  Miscellaneous Definitions\n"
              "    STARTLM []\n");
    // An end without its block keeps its own token.
    EXPECT_EQ(Tree(Open("ETS")), "KWB: job.kwb\n  XPD Definitions\n    ETS []\n");
}

// The resource's own iterator is left away from the start on purpose. The rebuilt tree must still
// begin with the first command, and the iterator's cursor must be where it was before the update.
TEST_F(KWBPanelTest, RebuildWalksACopyOfTheResourceIterator) {
    KWBPanelImpl* panel = Open("MM SETUNIT");
    m_proxy->GetZORPTokenIterator().SeekToIndex(1);
    m_proxy->SetBytes("MM SETUNIT 1 SETLSP");
    m_proxy->GetZORPTokenIterator().SeekToIndex(2);
    const unsigned int cursor = m_proxy->GetZORPTokenIterator().GetForwardCursor();
    panel->NotifyUpdateViewRequired();
    EXPECT_EQ(m_proxy->GetZORPTokenIterator().GetForwardCursor(), cursor);
    EXPECT_EQ(Tree(panel), "KWB: job.kwb\n  Page Setup Definitions\n    SETUNIT [MM]\n    SETLSP [1]\n");
}

TEST_F(KWBPanelTest, MenuViewsSourceAndOpensPropertiesInCharacters) {
    // Shift-JIS: the two-byte string before SETVAR shifts byte and character positions apart.
    KWBPanelImpl* panel = Open("/V (\x96\xBC\x91\x4F) SETVAR", 932);
    // The string's four bytes are two characters, so SETVAR moves from bytes 10 to 15 down to
    // characters 8 to 13. The end is inclusive: 13 is the R.
    RightClick(panel, "SETVAR", 0);
    EXPECT_EQ(m_menus, 1);
    ASSERT_EQ(m_proxy->Requests().size(), 1u);
    EXPECT_EQ(m_proxy->Requests()[0].what, "view");
    EXPECT_EQ(m_proxy->Requests()[0].from, 8);  // byte 10
    EXPECT_EQ(m_proxy->Requests()[0].to, 13);   // byte 15
    EXPECT_EQ(panel->GetSelection(), 0);

    // The requests add up over both presses, so this one is at index 1. Properties are asked for
    // at the command's last character, 13, where the view request began at its first, 8.
    RightClick(panel, "SETVAR", 1);
    ASSERT_EQ(m_proxy->Requests().size(), 2u);
    EXPECT_EQ(m_proxy->Requests()[1].what, "props");
    EXPECT_EQ(m_proxy->Requests()[1].from, 13);
}

TEST_F(KWBPanelTest, NoMenuOnCategoriesEmptySpaceOrWhileBusy) {
    KWBPanelImpl* panel = Open("MM SETUNIT");
    KWBTreeCtrl& tree = *panel->GetTree();
    const wxTreeItemId category = FindItem(tree, tree.GetRootItem(), "Page Setup Definitions");
    tree.Collapse(category);
    RightClick(panel, "Page Setup Definitions", 0);
    EXPECT_EQ(m_menus, 0);
    EXPECT_TRUE(tree.IsExpanded(category));

    RightClick(panel, "", 0);
    EXPECT_EQ(m_menus, 0);

    // The same kind of press on a command brings the menu when the resource is idle. The chooser
    // is installed here too, so a menu that did open would be counted.
    m_proxy->SetBusy(true);
    RightClick(panel, "SETUNIT", 0);
    EXPECT_EQ(m_menus, 0);
    EXPECT_TRUE(m_proxy->Requests().empty());
}

}  // namespace
