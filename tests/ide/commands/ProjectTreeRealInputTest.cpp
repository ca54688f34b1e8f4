// The project tree under real input from the display: a right-click reaches
// the popup menu and its command, the Delete key reaches the removal.
#include "ProjectTreeFixture.h"

#include "PreviewTestUtil.h"

#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

TEST_F(ProjectTreeTest, RealRightClickAndDeleteKeyReachTheCommands) {
    ActiveLoop loop;  // pointer and key events need a running event loop
    Add("a.eps", "eps", 0);
    Add("b.seg", "seg", 0);
    Build();
    frame->Raise();
    PumpUntil([&] { return tree->IsShownOnScreen(); }, 5000);
    tree->SetFocus();
    Pump();

    std::string menuShown;
    ZORPSetPopupMenuChooser([&](wxWindow*, wxMenu* menu, const wxPoint&) {
        menuShown = menu->GetMenuItems().front()->GetItemLabelText().ToStdString();
        return static_cast<int>(ID_PROJECT_PROPS);
    });
    zorptest::ModalAnswerer& answers = zorptest::ModalAnswerer::Get();
    answers.Expect([](wxDialog* dialog) {
        wxCommandEvent click(wxEVT_BUTTON, 801);  // Cancel
        click.SetEventObject(dialog->FindWindow(801));
        dialog->ProcessWindowEvent(click);
        return wxID_CANCEL;
    });
    // What the display delivers, apart from the product's reaction to it:
    // only a missing delivery skips the test.
    bool clicked = false, keyed = false;
    tree->Bind(wxEVT_RIGHT_DOWN, [&clicked](wxMouseEvent& e) {
        clicked = true;
        e.Skip();
    });
    tree->Bind(wxEVT_KEY_DOWN, [&keyed](wxKeyEvent& e) {
        keyed = keyed || e.GetKeyCode() == WXK_DELETE;
        e.Skip();
    });
    wxRect rect;
    ASSERT_TRUE(tree->GetBoundingRect(Item("a.eps"), rect, true));
    wxUIActionSimulator sim;
    sim.MouseMove(tree->ClientToScreen(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2)));
    Pump();
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    PumpUntil([&] { return !menuShown.empty(); }, 5000);
    if (menuShown.empty() && !clicked) {
        answers.Reset();
        GTEST_SKIP() << "the display delivered no click";
    }
    ASSERT_FALSE(menuShown.empty()) << "the right-click reached the tree, no popup menu";
    EXPECT_EQ(menuShown, "Properties");
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].title, "Resource Description:");

    tree->SelectItem(Item("b.seg"));
    tree->SetFocus();
    Pump();
    answers.Expect(wxID_YES);  // the project's own confirmation of the file's deletion
    sim.Char(WXK_DELETE);
    PumpUntil([&] { return answers.Seen().size() == 2u; }, 5000);
    if (answers.Seen().size() < 2u && !keyed) {
        answers.Reset();
        GTEST_SKIP() << "the display delivered no key";
    }
    ASSERT_EQ(answers.Seen().size(), 2u) << "the Delete key reached the tree, no removal question";
    EXPECT_EQ(answers.Seen()[1].title, "Confirm Removal and Deletion");
    EXPECT_EQ(Order(), "a.eps");
}

// The real popup menu, its entry chosen with the keyboard.
TEST_F(ProjectTreeTest, RealPopupMenuTakesItsChoiceFromTheKeyboard) {
    ActiveLoop loop;
    Add("a.eps", "eps", 0);
    Build();
    frame->Raise();
    PumpUntil([&] { return tree->IsShownOnScreen(); }, 5000);
    tree->SetFocus();
    Pump();
    ZORPSetPopupMenuChooser(nullptr);
    zorptest::ModalAnswerer& answers = zorptest::ModalAnswerer::Get();
    answers.Expect([](wxDialog* dialog) {
        wxCommandEvent click(wxEVT_BUTTON, 801);  // Cancel
        click.SetEventObject(dialog->FindWindow(801));
        dialog->ProcessWindowEvent(click);
        return wxID_CANCEL;
    });

    wxUIActionSimulator sim;
    // While the menu is up: the first entry, then Enter. Should the keys go
    // astray, a click beside the menu closes it.
    wxTimer keys, rescue;
    keys.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        sim.Char(WXK_DOWN);
        sim.Char(WXK_RETURN);
    });
    rescue.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        sim.MouseMove(frame->GetScreenRect().GetBottomRight() + wxSize(40, 40));
        sim.MouseClick();
    });
    // What the display delivers: the click, and the keys moving through the
    // menu (its highlighted entries). Only a missing delivery skips the test.
    bool clicked = false, highlighted = false;
    tree->Bind(wxEVT_RIGHT_DOWN, [&clicked](wxMouseEvent& e) {
        clicked = true;
        e.Skip();
    });
    for (wxWindow* w : {static_cast<wxWindow*>(tree), tree->GetParent(), static_cast<wxWindow*>(frame)})
        w->Bind(wxEVT_MENU_HIGHLIGHT, [&highlighted](wxMenuEvent& e) {
            highlighted = highlighted || e.GetMenuId() > 0;
            e.Skip();
        });
    wxRect rect;
    ASSERT_TRUE(tree->GetBoundingRect(Item("a.eps"), rect, true));
    sim.MouseMove(tree->ClientToScreen(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2)));
    Pump();
    keys.StartOnce(700);
    rescue.StartOnce(5000);
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    PumpUntil([&] { return !answers.Seen().empty(); }, 8000);
    keys.Stop();
    rescue.Stop();
    if (answers.Seen().empty() && !(clicked && highlighted)) {
        answers.Reset();
        GTEST_SKIP() << "the display delivered no menu choice";
    }
    ASSERT_FALSE(answers.Seen().empty()) << "an entry of the popup menu was chosen, no Properties dialog";
    EXPECT_EQ(answers.Seen()[0].title, "Resource Description:");
    EXPECT_EQ(project->ItemElement(0).GetDescription(), "");
}
