// OK refuses a field whose text the resource's code page cannot hold, so no
// character is written as "?". Under Xvfb.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include "ModalAnswerer.h"
#include "framework/MyDialog.h"
#include "core/MyMenu.h"
#include "framework/MyTextCtrl.h"
#include "framework/MyTextCtrlCodePage.h"
#include "TestUtil.h"

namespace {

// Presses a dialog's OK button with a hand-made button event and checks whether field text outside
// the menu's code page keeps the dialog open. A test sets menu.m_codePage, calls Make, adds text
// controls and then calls PressOK. A refusal opens a modal message, so an answer has to be queued
// in ModalAnswerer before the press. TearDown destroys the dialog, lets outstanding events run and
// then checks that no queued answer is left unused.
class FieldCodePageTest : public ::testing::Test {
protected:
    void SetUp() override { zorptest::ModalAnswerer::Get().Reset(); }
    void TearDown() override {
        dialog.reset();
        zorptest::Yield();
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u);
    }
    void Make() {
        dialog.reset(new MyDialog(&menu, "KW", "", nullptr, 6212, "Edit", wxDefaultPosition, wxSize(400, 300)));
    }
    // Presses OK; true when the dialog accepted it.
    bool PressOK() {
        dialog->Show();
        wxCommandEvent e(wxEVT_BUTTON, 5100);
        e.SetEventObject(dialog->FindWindow(5100));
        dialog->GetEventHandler()->ProcessEvent(e);
        return !dialog->IsShown();  // a dialog shown without ShowModal hides on OK
    }

    // Members are built in this order and destroyed in reverse: the override is in force when menu
    // is constructed, and menu outlives the dialog that is given its address.
    zorptest::EnvOverride systemCodePage{"ZORP_CODEPAGE", "1252"};
    MyMenu menu{"", 0};
    MyDialogPtr dialog;
};

TEST_F(FieldCodePageTest, RefusesCharactersTheCodePageCannotHold) {
    const struct {
        int codePage;
        const wchar_t* text;
        long unheldAt;  // -1: accepted
    } cases[] = {
        {1252, L"caf\u00e9 \u00abx\u00bb what?", -1},
        {1252, L"a\u65e5b", 1},
        {1252, L"??\u0416", 2},
        {932, L"\u65e5\u672c (x)", -1},
        {932, L"x\u00e9", 1},
        {65001, L"\u65e5\u00e9\u0416", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        menu.m_codePage = c.codePage;
        Make();
        auto* field = new MyTextCtrl(dialog.get(), 6393, "");
        field->ChangeValue(wxString(c.text));
        EXPECT_EQ(FindUnheldCharacter(*field), c.unheldAt);
        if (c.unheldAt >= 0) zorptest::ModalAnswerer::Get().Expect(wxID_OK);
        // Seen() keeps growing over the loop, so the count before the press shows that this press
        // added exactly one message.
        const size_t seen = zorptest::ModalAnswerer::Get().Seen().size();
        EXPECT_EQ(PressOK(), c.unheldAt < 0);
        if (c.unheldAt >= 0) {
            ASSERT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), seen + 1);
            EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen().back().title, "Unable to OK");
            long from = 0, to = 0;
            field->GetSelection(&from, &to);
            // The refusal also moves the selection to the offending character.
            EXPECT_EQ(from, c.unheldAt);
        }
        dialog.reset();
    }
}

TEST_F(FieldCodePageTest, FindsFieldsInsidePanelsAndSkipsReadOnlyOnes) {
    menu.m_codePage = 1252;
    Make();
    auto* shown = new MyTextCtrl(dialog.get(), 6399, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    shown->ChangeValue(wxString(L"\u65e5"));
    EXPECT_TRUE(PressOK());

    // The dialog hidden by the accepted OK is reused, since PressOK shows it again. The field is
    // now a grandchild, so a search of direct children alone would miss it.
    auto* panel = new wxPanel(dialog.get());
    auto* nested = new MyTextCtrl(panel, 6393, "");
    nested->ChangeValue(wxString(L"\u65e5"));
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(PressOK());
    nested->ChangeValue("plain");
    EXPECT_TRUE(PressOK());
}

}  // namespace
