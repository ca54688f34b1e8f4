// The SETPAGEDEF dialog under Xvfb: the page-layout tree's commands, the
// editor's text kept without reselection, the resource's bytes kept, and
// confirmed edits that change nothing.
#include <wx/treectrl.h>

#include "ModalAnswerer.h"
#include "framework/MyDialog.h"
#include "core/MyMenu.h"
#include "page/PageBuilders.h"
#include "page/PageDefTreeCtrl.h"
#include "PageFixture.h"
#include "core/PopupSeam.h"
#include "ui/ZORPTextCtrl.h"

namespace {

class PageDefDialogTest : public ::testing::Test {
protected:
    void SetUp() override { zorptest::ModalAnswerer::Get().Reset(); }
    void TearDown() override {
        SetPopupMenuSeam(nullptr);
        zorptest::Yield();
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u);
    }
    // Runs the builder; `act` works in the open dialog, then OK is clicked.
    bool Run(int action, std::function<void(PageDefTreeCtrl*, ZORPTextCtrl*)> act = nullptr) {
        zorptest::ModalAnswerer::Get().Expect([act, this](wxDialog* dlg) {
            auto* d = dynamic_cast<MyDialog*>(dlg);
            dlg->Show();
            zorptest::Yield();
            title = dlg->GetTitle();
            if (act) act(d->m_page.pageDefTree, d->m_page.pageDefEditor);
            wxWindow* ok = d->FindWindow(5100);
            wxCommandEvent e(wxEVT_BUTTON, 5100);
            e.SetEventObject(ok);
            ok->GetEventHandler()->ProcessEvent(e);
            closedByOK = !dlg->IsShown();
            dlg->Hide();
            return closedByOK ? 5100 : 5101;
        });
        return ZORPSetPageDefCmd(menu, action);
    }
    bool Edit(const wxString& text) {
        PointAtKeyword(menu, text, "SETPAGEDEF");
        return Run(300);
    }
    static wxString Labels(PageDefTreeCtrl* tree) {
        wxString out;
        wxTreeItemIdValue cookie;
        const wxTreeItemId root = tree->GetRootItem();
        for (wxTreeItemId c = tree->GetFirstChild(root, cookie); c.IsOk(); c = tree->GetNextChild(root, cookie))
            out << (tree->GetSelection() == c ? "*" : "") << tree->GetItemText(c) << "|";
        return out;
    }
    static wxTreeItemId Child(PageDefTreeCtrl* tree, size_t index) {
        wxTreeItemIdValue cookie;
        wxTreeItemId c = tree->GetFirstChild(tree->GetRootItem(), cookie);
        while (c.IsOk() && index-- > 0) c = tree->GetNextChild(tree->GetRootItem(), cookie);
        return c;
    }
    static void Command(PageDefTreeCtrl* tree, int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        e.SetEventObject(tree);
        tree->GetEventHandler()->ProcessEvent(e);
    }
    static wxString LastBox() {
        const auto& seen = zorptest::ModalAnswerer::Get().Seen();
        return seen.empty() ? wxString() : seen.back().title + ": " + seen.back().message;
    }

    MyMenu menu{"", 0};
    wxString title;
    bool closedByOK = false;
};

TEST_F(PageDefDialogTest, InsertStartsWithPageOneAndKeepsTypedText) {
    PointAtKeyword(menu, "", "");
    ASSERT_TRUE(Run(301));
    EXPECT_EQ(title, "Insert SETPAGEDEF Command");
    EXPECT_EQ(menu.m_commandText, "[{\t%\t\tLayout for Page 1\n }\n] SETPAGEDEF");

    // Typed into the selected page and confirmed at once, without another selection.
    PointAtKeyword(menu, "", "");
    ASSERT_TRUE(Run(301, [](PageDefTreeCtrl* tree, ZORPTextCtrl* editor) {
        EXPECT_EQ(Labels(tree), "*Page 1 Layout|");
        EXPECT_EQ(editor->GetValue(false, false), "\t%\t\tLayout for Page 1\n");
        // The control's own line end (CR LF) as a typed Enter leaves it.
        editor->SetValue("\t%\t\tLayout for Page 1\r\n1 2 add % sum", false);
    }));
    EXPECT_EQ(menu.m_commandText.ToStdString(), "[{\t%\t\tLayout for Page 1\n1 2 add % sum\n }\n] SETPAGEDEF");
}

TEST_F(PageDefDialogTest, ConfirmedUnchangedEditsGiveTheSameText) {
    for (const char* t : {"[{\t%\t\tLayout for Page 1\nA\n }\n"
                          " {\t%\t\tLayout for Page 2\n  { B } if % x\n }\n"
                          " /R %\t\tRepeat Final Layout\n] SETPAGEDEF",
                          "a\r\n[{\t%\t\tLayout for Page 1\r\nA\r\n }\r\n] SETPAGEDEF % keep\r\nb",
                          "[\n] SETPAGEDEF"}) {
        SCOPED_TRACE(t);
        const wxString text = t;
        menu.m_eol = text.Contains("\r\n") ? "\r\n" : "\n";
        if (text == "[\n] SETPAGEDEF") {
            // An empty array opens with a new first page; deleting it gives the text back.
            PointAtKeyword(menu, text, "SETPAGEDEF");
            ASSERT_TRUE(Run(300, [](PageDefTreeCtrl* tree, ZORPTextCtrl*) {
                zorptest::ModalAnswerer::Get().Expect(wxID_OK);
                Command(tree, 0);
            }));
        } else {
            ASSERT_TRUE(Edit(text));
        }
        EXPECT_EQ(title, "Edit SETPAGEDEF Command");
        menu.SpliceCommand();
        EXPECT_EQ(menu.m_resultText, text);
    }
}

TEST_F(PageDefDialogTest, TreeCommandsByMenuEvent) {
    PointAtKeyword(menu, "[ {A} {B} /R ] SETPAGEDEF", "SETPAGEDEF");
    ASSERT_TRUE(Run(300, [](PageDefTreeCtrl* tree, ZORPTextCtrl* editor) {
        auto& answerer = zorptest::ModalAnswerer::Get();
        EXPECT_EQ(Labels(tree), "*Page 1 Layout|Page 2 Layout|Repeat Final Layout|");
        // The marker selected: the editor keeps page 1; a new page goes before the marker.
        tree->SelectItem(Child(tree, 2));
        EXPECT_EQ(editor->GetValue(false, false), "\t%\t\tLayout for Page 1\nA\n");
        Command(tree, 1);
        EXPECT_EQ(Labels(tree), "Page 1 Layout|Page 2 Layout|*Page 3 Layout|Repeat Final Layout|");
        EXPECT_EQ(editor->GetValue(false, false), "\t%\t\tLayout for Page 3\n");
        // A second marker is refused only while the last item is one.
        answerer.Expect(wxID_OK);
        Command(tree, 2);
        EXPECT_EQ(LastBox(), "Insertion Not Allowed: Only 1 Repeat Layout Allowed");
        // Delete asks; Cancel keeps the page, OK deletes and renumbers.
        tree->SelectItem(Child(tree, 0));
        answerer.Expect(wxID_CANCEL);
        Command(tree, 0);
        EXPECT_EQ(LastBox(), "Confirmation: Delete this item?");
        EXPECT_EQ(tree->GetChildrenCount(tree->GetRootItem(), false), 4u);
        answerer.Expect(wxID_OK);
        Command(tree, 0);
        // The deleted page's text leaves the editor: the root is selected.
        EXPECT_EQ(Labels(tree), "Page 1 Layout|Page 2 Layout|Repeat Final Layout|");
        EXPECT_EQ(tree->GetSelection(), tree->GetRootItem());
        // With the root selected, Delete asks nothing and Add makes page 1.
        tree->SelectItem(tree->GetRootItem());
        const size_t seen = answerer.Seen().size();
        Command(tree, 0);
        EXPECT_EQ(answerer.Seen().size(), seen);
        Command(tree, 1);
        EXPECT_EQ(Labels(tree), "*Page 1 Layout|Page 2 Layout|Page 3 Layout|Repeat Final Layout|");
        // The marker deleted, the last page gets one again.
        tree->SelectItem(Child(tree, 3));
        answerer.Expect(wxID_OK);
        Command(tree, 0);
        tree->SelectItem(Child(tree, 1));
        Command(tree, 2);
        EXPECT_EQ(Labels(tree), "Page 1 Layout|Page 2 Layout|Page 3 Layout|*Repeat Final Layout|");
    }));
    EXPECT_EQ(menu.m_commandText,
              "[{\t%\t\tLayout for Page 1\n }\n"
              " {\t%\t\tLayout for Page 2\nB\n }\n"
              " {\t%\t\tLayout for Page 3\n }\n"
              " /R %\t\tRepeat Final Layout\n] SETPAGEDEF");
}

TEST_F(PageDefDialogTest, DeletingEveryLayoutWritesAnEmptyArray) {
    PointAtKeyword(menu, "[ {A} /R ] SETPAGEDEF", "SETPAGEDEF");
    ASSERT_TRUE(Run(300, [](PageDefTreeCtrl* tree, ZORPTextCtrl*) {
        auto& answerer = zorptest::ModalAnswerer::Get();
        while (tree->GetChildrenCount(tree->GetRootItem(), false) > 0) {
            tree->SelectItem(Child(tree, 0));
            answerer.Expect(wxID_OK);
            Command(tree, 0);
        }
        answerer.Expect(wxID_OK);
        Command(tree, 2);
        EXPECT_EQ(LastBox(), "Insertion Not Allowed: No Page Layouts Defined");
    }));
    EXPECT_EQ(menu.m_commandText, "[\n] SETPAGEDEF");
}

TEST_F(PageDefDialogTest, RightClickStoresTypedTextAndOpensTheMenu) {
    PointAtKeyword(menu, "[ {A} {B} ] SETPAGEDEF", "SETPAGEDEF");
    std::vector<wxPoint> popups;
    SetPopupMenuSeam([&popups](wxWindow*, wxMenu*, const wxPoint& at) {
        popups.push_back(at);
        return 1;  // Add New Page Layout
    });
    ASSERT_TRUE(Run(300, [&popups](PageDefTreeCtrl* tree, ZORPTextCtrl* editor) {
        editor->SetValue("\t%\t\tLayout for Page 1\nTYPED\n", false);
        auto click = [tree](const wxPoint& at) {
            wxMouseEvent e(wxEVT_RIGHT_DOWN);
            e.SetPosition(at);
            e.SetEventObject(tree);
            tree->GetEventHandler()->ProcessEvent(e);
        };
        // Outside any item: no menu, the selected page's text (as typed) stays shown.
        click(wxPoint(tree->GetClientSize().x - 2, tree->GetClientSize().y - 2));
        EXPECT_TRUE(popups.empty());
        EXPECT_EQ(editor->GetValue(false, false), "\t%\t\tLayout for Page 1\nTYPED\n");
        // On the selected page itself: the menu opens at (50, 50) and Add follows it.
        wxRect rect;
        ASSERT_TRUE(tree->GetBoundingRect(Child(tree, 0), rect, true));
        click(wxPoint(rect.x + 2, rect.y + rect.height / 2));
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0], wxPoint(50, 50));
        EXPECT_EQ(Labels(tree), "Page 1 Layout|*Page 2 Layout|Page 3 Layout|");
    }));
    EXPECT_EQ(menu.m_commandText,
              "[{\t%\t\tLayout for Page 1\nTYPED\n }\n"
              " {\t%\t\tLayout for Page 2\n }\n"
              " {\t%\t\tLayout for Page 3\nB\n }\n] SETPAGEDEF");
}

TEST_F(PageDefDialogTest, ResourceBytesKeptOnAUTF8System) {
    // Encoding index 2 is Windows-1252: "é" is the one byte 0xE9.
    menu.m_encoding = 2;
    const wxString text = Bytes("[{\t%\t\tLayout for Page 1\n(caf\xe9) show\n }\n] SETPAGEDEF");
    PointAtKeyword(menu, text, "SETPAGEDEF");
    ASSERT_TRUE(Run(300, [](PageDefTreeCtrl* tree, ZORPTextCtrl* editor) {
        EXPECT_EQ(editor->GetValue(false, false), Bytes("\t%\t\tLayout for Page 1\n(caf\xe9) show\n"));
        // Through another selection and back, the bytes stay.
        tree->SelectItem(tree->GetRootItem());
        tree->SelectItem(Child(tree, 0));
    }));
    menu.SpliceCommand();
    EXPECT_EQ(menu.m_resultText, text);
}

TEST_F(PageDefDialogTest, RefusalsLeaveTheTextUnchanged) {
    // Operands that are no layouts: the command is refused before any dialog.
    for (const char* t : {"[ 5 {A} ] SETPAGEDEF", "x SETPAGEDEF", "{A} ] SETPAGEDEF"}) {
        SCOPED_TRACE(t);
        zorptest::ModalAnswerer::Get().Expect(wxID_NO);
        PointAtKeyword(menu, t, "SETPAGEDEF");
        EXPECT_FALSE(ZORPSetPageDefCmd(menu, 300));
        EXPECT_TRUE(LastBox().StartsWith("Unable to ZivudEdeziv: Error in Command Parameters."));
        EXPECT_TRUE(menu.m_commandText.empty());
    }
    // A page whose braces do not balance keeps the dialog open, that page selected.
    PointAtKeyword(menu, "[ {A} {B} ] SETPAGEDEF", "SETPAGEDEF");
    EXPECT_FALSE(Run(300, [](PageDefTreeCtrl* tree, ZORPTextCtrl* editor) {
        tree->SelectItem(Child(tree, 1));
        editor->SetValue("B } {", false);
        tree->SelectItem(Child(tree, 0));
        zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    }));
    EXPECT_FALSE(closedByOK);
    EXPECT_EQ(LastBox(), "Unable to OK: The braces of Page 2 Layout do not balance.\n\nEach page layout must be one procedure.");
    EXPECT_TRUE(menu.m_commandText.empty());
}

}  // namespace
