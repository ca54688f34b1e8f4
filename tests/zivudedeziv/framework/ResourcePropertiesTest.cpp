// The resource properties dialog: its pages, and OK and Cancel answers.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/notebook.h>

#include "LayoutTable.h"
#include "framework/FrameworkBuilders.h"
#include "ModalAnswerer.h"
#include "core/MyMenu.h"
#include "framework/MyTabbedDialog.h"
#include "TestUtil.h"

namespace {

// Runs the resource properties command and inspects its dialog from inside the queued modal
// answer, because the command returns only after the dialog has been answered. The first test ends
// the dialog once with OK and once with Cancel, and compares the command's result with the button.
// The second selects each page in turn and checks its layout. What the answers find is copied to
// local variables and checked after the command returns.
TEST(ResourceProperties, SevenPagesAndOKOrCancel) {
    zorptest::ModalAnswerer::Get().Reset();
    MyMenu menu("", 0);
    std::vector<wxString> pages;
    bool helpShown = true;
    wxString title;
    for (int button : {5100, 5101}) {
        zorptest::ModalAnswerer::Get().Expect([&, button](wxDialog* d) {
            auto* tabbed = dynamic_cast<MyTabbedDialog*>(d);
            EXPECT_TRUE(tabbed);
            if (!tabbed) return 5101;
            title = d->GetTitle();
            // The answer runs once for each button; without this the second run would append the
            // same seven names again.
            pages.clear();
            for (size_t i = 0; i < tabbed->m_notebook->GetPageCount(); ++i)
                pages.push_back(tabbed->m_notebook->GetPageText(i));
            helpShown = tabbed->m_helpButton->IsShown();
            EXPECT_EQ(tabbed->m_duplexCombo->GetValue(), "None");
            EXPECT_EQ(tabbed->m_stapleCombo->GetCount(), 4u);
            tabbed->m_staplingCheck->SetValue(true);
            // The dialog has to be visible first, so that its disappearance after the press shows
            // that the button's handler ended it.
            d->Show();
            wxCommandEvent press(wxEVT_BUTTON, button);
            d->GetEventHandler()->ProcessEvent(press);
            const bool ended = !d->IsShown();
            d->Hide();
            // Zero is neither button's id, so a press that failed to end the dialog is not
            // reported as OK or Cancel.
            return ended ? button : 0;
        });
        EXPECT_EQ(ZORPResourcePropertiesCmd(menu, "a.frm", "frm"), button == 5100);
    }
    EXPECT_EQ(title, "Properties for a.frm");
    const std::vector<wxString> expected{"Page Layout", "Text Properties", "Finishing Properties", "BeginPages",
                                         "EndPages", "RCD/PCD Keys", "RPE Sections"};
    EXPECT_EQ(pages, expected);
    EXPECT_FALSE(helpShown);
    zorptest::Yield();
}

// Every page shown in turn: its labels whole (GTK's are wider than the
// dialog's proportions allow for) and nothing sized below nothing.
TEST(ResourceProperties, EveryPageFitsItsControls) {
    // Declared before `captured`, which is given a path inside it, so the folder is removed last.
    zorptest::TempDir dir;
    zorptest::ToolkitMessages captured(dir.Join("stderr.txt"));
    MyMenu menu("", 0);
    int pagesSeen = 0;
    zorptest::ModalAnswerer::Get().Reset();
    zorptest::ModalAnswerer::Get().Expect([&](wxDialog* d) {
        auto* tabbed = dynamic_cast<MyTabbedDialog*>(d);
        EXPECT_TRUE(tabbed);
        if (!tabbed) return 5101;
        d->Show();
        zorptest::Yield();
        wxTheApp->ProcessPendingEvents();  // what the dialog does once shown
        for (size_t i = 0; i < tabbed->m_notebook->GetPageCount(); ++i) {
            SCOPED_TRACE(tabbed->m_notebook->GetPageText(i).ToStdString());
            // The page must be the selected one, and events must have run, before its controls
            // have the sizes to be checked.
            tabbed->m_notebook->SetSelection(i);
            zorptest::Yield();
            zorptest::CheckLayoutDeep(d);
            ++pagesSeen;
        }
        d->Hide();
        return 5101;
    });
    EXPECT_FALSE(ZORPResourcePropertiesCmd(menu, "a.frm", "frm"));
    zorptest::ModalAnswerer::Get().Reset();
    // Guards against a pass without any check: if the cast fails or the pages are missing, the
    // loop above does not reach seven.
    EXPECT_EQ(pagesSeen, 7);
    zorptest::ExpectNoToolkitMessages(captured.Restore());
}

}  // namespace
