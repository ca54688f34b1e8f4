// The resource-name validators on a stand-in dialog with the name slots.
#include "ModalAnswerer.h"
#include "framework/MyDialog.h"
#include "core/MyMenu.h"
#include "framework/MyTextCtrl.h"
#include "PageFixture.h"

namespace {

// Presses OK on a bare dialog whose id selects the validator and whose first name slot holds the
// text under test. The dialog still being shown afterwards means the name was refused.
class ResourceDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        zorptest::ModalAnswerer::Get().Reset();
        // Set by hand, since PointAtKeyword, which otherwise fills it, is not used here.
        menu.m_codePage = 1252;
    }
    void TearDown() override {
        if (dialog) dialog->Destroy();
        // Destroy only schedules a top-level window for deletion; yielding lets that happen before
        // `menu` goes away.
        zorptest::Yield();
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u);
    }
    // OK on a dialog of the id whose first name field holds `name`; true when it closed.
    bool PressOK(int id, const wxString& name, int boxes) {
        dialog = new MyDialog(&menu, "SCALL", "", nullptr, id, "Edit", wxDefaultPosition, wxSize(300, 200));
        dialog->m_page.nameFields[0] = new MyTextCtrl(dialog, 6399, name);
        bool closed = false;
        zorptest::ModalAnswerer::Get().Expect([&closed](wxDialog* dlg) {
            dlg->Show();
            wxCommandEvent ok(wxEVT_BUTTON, 5100);
            ok.SetEventObject(dlg->FindWindow(5100));
            dlg->FindWindow(5100)->GetEventHandler()->ProcessEvent(ok);
            closed = !dlg->IsShown();
            dlg->Hide();
            return closed ? 5100 : 5101;
        });
        // Answers are used in order: the first serves the dialog, these the message boxes that OK
        // raises. TearDown fails if one is left over.
        for (int i = 0; i < boxes; ++i) zorptest::ModalAnswerer::Get().Expect(wxID_OK);
        dialog->ShowModal();
        return closed;
    }
    MyMenu menu{"", 0};
    MyDialog* dialog = nullptr;
};

TEST_F(ResourceDialogTest, UnbalancedDefinitionsKeepTheDialogOpen) {
    EXPECT_FALSE(PressOK(6208, "{ (a) RUN", 1));
    const auto& seen = zorptest::ModalAnswerer::Get().Seen();
    // Entry 0 is the dialog itself, entry 1 the message box.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].title, "In-line Segment Error");
    EXPECT_EQ(seen[1].message, "Unbalanced '{ }' in Segment definition.");
}

TEST_F(ResourceDialogTest, FormMessageAndNoProject) {
    EXPECT_FALSE(PressOK(6206, "[x", 1));
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[1].message, "Unbalanced '[ ]' in Form definition.");
    // PressOK overwrites the pointer, and TearDown destroys only the latest dialog.
    dialog->Destroy();
    zorptest::ModalAnswerer::Get().Reset();
    // Without an open project even an empty name is accepted.
    EXPECT_TRUE(PressOK(6214, "", 0));
}

}  // namespace
