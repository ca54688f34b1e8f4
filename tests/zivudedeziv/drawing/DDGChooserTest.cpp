// The DDG sample chooser over generated sample images, under Xvfb; the
// chooser and the boxes are answered through the modal seam.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/image.h>
#include <wx/radiobox.h>

#include "ModalAnswerer.h"
#include "framework/MyDialog.h"
#include "core/MyMenu.h"
#include "framework/MyTextCtrl.h"
#include "drawing/MyWindow.h"
#include "SmedTestSupport.h"
#include "core/ZivudEdezivShared.h"

namespace {

// Stands in for the parameter dialog with just the check box and the code field that the chooser
// writes back to, then opens the chooser through that dialog's button handler.
class DDGChooserTest : public SmedTest {
protected:
    void SetUp() override {
        SmedTest::SetUp();
        zorptest::ModalAnswerer::Get().Reset();
        Handler();  // fills the sample cells
        images = home.Root().Join("ddg");
        ASSERT_TRUE(zorptest::MakeDirs(images));
        // Must be set before the chooser opens, because its pages are loaded from this directory.
        config->Write("sme_loc_ddg_bitmaps", wxString::FromUTF8(images));
        menu.m_config = config.get();
        // No chart type has this value, so a test can tell whether the chooser stored one.
        menu.m_lastChartType = -1;
        params.reset(new MyDialog(&menu, "SETPARAMS", "", nullptr, 6081, "Edit", wxDefaultPosition,
                                  wxSize(400, 300)));
        // The dialog is the parent and destroys the box and the field with itself, so both
        // pointers are valid just while `params` lives.
        use = new wxCheckBox(params.get(), 6226, "Use DDG Code");
        params->m_record.ddgCodeField = new MyTextCtrl(params.get(), 6399, "");
        // Starts disabled, so that a test can see OK enable it.
        params->m_record.ddgCodeField->Disable();
    }
    void TearDown() override {
        // The dialog goes first and the pending events are worked off before the base class takes
        // down what it set up.
        params.reset();
        zorptest::Yield();
        // An answer left over means that a window the test expected did not open.
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u);
        SmedTest::TearDown();
    }
    // Page numbers start at 1, so page n ends up at index n - 1 of SampleImages. The pictures are
    // blank, as the tests look at their presence and not their content.
    void WritePages(std::initializer_list<int> pages) {
        wxImage page(30, 20);
        for (int n : pages)
            ASSERT_TRUE(page.SaveFile(wxString::FromUTF8(images) + wxString::Format("/page%d.bmp", n),
                                      wxBITMAP_TYPE_BMP));
    }
    // Runs the chooser: `inside` sees it first; OK ends it when `ok`.
    void Run(std::function<void(MyDialog*)> inside, bool ok) {
        // Copies `inside` and `ok`, so the answer does not depend on the arguments of Run. Where
        // images are missing, the load box opens before the chooser, so the tests queue its answer
        // before they call Run.
        zorptest::ModalAnswerer::Get().Expect([inside, ok](wxDialog* d) {
            auto* chooser = dynamic_cast<MyDialog*>(d);
            EXPECT_TRUE(chooser);
            if (!chooser) return 5101;
            inside(chooser);
            if (!ok) return 5101;
            // Shown first, because the OK handler's success is read from the dialog having been
            // hidden; on a dialog that was hidden all along that would prove nothing.
            chooser->Show();
            wxCommandEvent press(wxEVT_BUTTON, 5100);
            press.SetEventObject(chooser->FindWindow(5100));
            chooser->FindWindow(5100)->GetEventHandler()->ProcessEvent(press);
            const bool closed = !chooser->IsShown();
            // Hides a chooser that refused OK, which is then reported as cancelled (5101).
            chooser->Hide();
            return closed ? 5100 : 5101;
        });
        wxCommandEvent click(wxEVT_BUTTON, 6135);
        params->OnDDGSamplesButton(click);
    }
    // Calls the handler directly, as setting the selection alone sends no event.
    static void SelectType(MyDialog* chooser, int type) {
        chooser->m_radioBoxes[0]->SetSelection(type);
        wxCommandEvent e;
        chooser->OnChartTypeSelect(e);
    }

    std::string images;
    // Declared before `params`, which holds its address, so it is destroyed after the dialog.
    MyMenu menu{"", 0};
    MyDialogPtr params;
    wxCheckBox* use = nullptr;
};

TEST_F(DDGChooserTest, NoImagesStillOpensAndAnEmptyCodeGivesZero) {
    // Has to be queued before Run adds the chooser's answer, because the load error comes up
    // first.
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);  // the load error
    Run(
        [](MyDialog* chooser) {
            EXPECT_EQ(chooser->GetId(), 6140);
            // The code field is empty, and the chooser starts with code 0 in its place.
            EXPECT_EQ(chooser->m_mainText->GetValue(), "0");
            MyWindow* window = chooser->m_record.sampleWindow;
            ASSERT_TRUE(window);
            EXPECT_TRUE(window->m_highlightOn);  // code 0 is Bar's first cell
            EXPECT_EQ(window->m_highlight.left, 5);
            EXPECT_EQ(window->m_highlight.top, 7);
            int w = 0, h = 0;
            window->GetVirtualSize(&w, &h);
            EXPECT_EQ(h, 279 * 20);
        },
        true);
    ASSERT_FALSE(zorptest::ModalAnswerer::Get().Seen().empty());
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].message, "Unable to load any of the DDG Sample images.");
    // OK ticks the box, writes the code and enables the field, so the three stay consistent with
    // each other.
    EXPECT_TRUE(use->GetValue());
    EXPECT_EQ(params->m_record.ddgCodeField->GetValue(), "0");
    EXPECT_TRUE(params->m_record.ddgCodeField->IsEnabled());
    EXPECT_EQ(menu.m_lastChartType, 0);
    EXPECT_TRUE(params->IsEnabled());
}

TEST_F(DDGChooserTest, SomeImagesWarnAndKeepTheirPages) {
    WritePages({1, 7, 15});
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);  // the load warning
    params->m_record.ddgCodeField->SetValue("17");
    Run(
        [](MyDialog* chooser) {
            MyWindow* window = chooser->m_record.sampleWindow;
            EXPECT_EQ(window->m_currentCode, 17);
            // With four cells to a row, index 9 is row 9 / 4 = 2 and column 9 % 4 = 1, counted
            // from 0. Column 1 starts at 228, against 5 for column 0.
            EXPECT_EQ(window->m_highlight.left, 228);  // Bar: index 9, third row, second column
            EXPECT_EQ(window->m_highlight.top, 346);
            SelectType(chooser, 1);
            // The same code sits in a different cell for each of these two types: index 4 is row
            // 1, column 0, so the highlight must be worked out afresh when the type changes.
            EXPECT_EQ(window->m_highlight.left, 5);  // Curve: index 4, second row
            EXPECT_EQ(window->m_highlight.top, 176);
            SelectType(chooser, 2);
            EXPECT_FALSE(window->m_highlightOn);  // Pie has no 17
            SelectType(chooser, 3);
            // A Pareto chart takes no code from the chooser, so its field is disabled, and OK then
            // leaves the parameter dialog's field alone.
            EXPECT_FALSE(chooser->m_mainText->IsEnabled());
        },
        true);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].message, "Unable to load all the DDG Sample images.");
    // The list keeps its 15 places whatever was loaded. A missing page is a null entry, so a later
    // page is not shifted to a wrong index.
    ASSERT_EQ(SampleImages.size(), 15u);
    EXPECT_TRUE(SampleImages[0] && SampleImages[6] && SampleImages[14]);
    EXPECT_FALSE(SampleImages[1]);
    // Pareto: field and box as they were; the type is remembered.
    EXPECT_FALSE(use->GetValue());
    EXPECT_EQ(menu.m_lastChartType, 3);
}

TEST_F(DDGChooserTest, CancelChangesNothing) {
    // With the 15 pages present no load box opens, which is why no answer is queued for one and
    // the chooser is the one window seen.
    WritePages({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    params->m_record.ddgCodeField->SetValue("300");
    Run(
        [](MyDialog* chooser) {
            // No Bar cell has the code 300, so nothing is highlighted, but the text is kept as
            // typed.
            EXPECT_FALSE(chooser->m_record.sampleWindow->m_highlightOn);
            EXPECT_EQ(chooser->m_mainText->GetValue(), "300");
        },
        false);
    EXPECT_TRUE(zorptest::ModalAnswerer::Get().Seen().size() == 1u);  // the chooser alone
    EXPECT_FALSE(use->GetValue());
    EXPECT_EQ(params->m_record.ddgCodeField->GetValue(), "300");
    // The type is stored on OK and not on cancel, so the starting value is still there.
    EXPECT_EQ(menu.m_lastChartType, -1);
}

}  // namespace
