// The acceleration parameters dialog: the medium found for a size, unit
// conversion, the form switch and the results.
#include "tools/AccelerateDialog.h"
#include "TestUtil.h"
#include "ZORPResourceType.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/textctrl.h>

#include <memory>

namespace {

// The 72 is the resolution, which the OK test later finds saved under "accRes". The dialog is
// built but not shown modally, so the tests drive it by events and read its fields directly. Only
// a test that looks at saved settings passes a config.
std::unique_ptr<AccelerateDialog> Open(int type, bool known, int width, int height, wxConfigBase* config = nullptr) {
    return std::make_unique<AccelerateDialog>(type, known, width, height, 72, nullptr, config, nullptr, wxID_ANY,
                                              "Acceleration Parameters: 'x'", wxDefaultPosition, wxSize(425, 325));
}

// SetSelection sends no event, so the combo box event is sent by hand once the new item is
// selected. The search is case-sensitive, and the item has to be in the list: a failed search
// would clear the selection instead.
void Choose(wxDialog* dialog, wxComboBox* combo, const wxString& item) {
    combo->SetSelection(combo->FindString(item, true));
    wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
    event.SetEventObject(combo);
    dialog->ProcessWindowEvent(event);
}

// The event carries only the id and is handled before this returns, so results can be read on the
// next line.
void Click(wxDialog* dialog, int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    dialog->ProcessWindowEvent(event);
}

}  // namespace

TEST(AccelerateDialog, OpensOnTheMediumWithinFivePointsOfTheSize) {
    struct Case {
        int width, height;
        const char* medium;
        bool fieldsEnabled;
    };
    // A4 is 595 x 842 points. 597 x 846 is 2 and 4 points off and still matches, while 600 x 842
    // is 5 off in width alone and falls to "Custom". Only "Custom" leaves the size fields open for
    // typing.
    const Case cases[] = {
        {595, 842, "A4 (210 x 297 mm)", false},
        {597, 846, "A4 (210 x 297 mm)", false},
        {600, 842, "Custom", true},  // 5 points off is no match
        {612, 792, "US Letter (8.5 x 11 in)", false},
        {31, 500, "Custom", true},
    };
    for (const Case& c : cases) {
        auto dialog = Open(ZORP_RESOURCE_SEG, false, c.width, c.height);
        EXPECT_EQ(c.medium, dialog->GetMediaCombo()->GetStringSelection()) << c.width << "x" << c.height;
        EXPECT_EQ(wxString::Format("%4d", c.width), dialog->GetWidthField()->GetValue());
        EXPECT_EQ(wxString::Format("%4d", c.height), dialog->GetHeightField()->GetValue());
        EXPECT_EQ(c.fieldsEnabled, dialog->GetWidthField()->IsEnabled());
        EXPECT_EQ("POINT", dialog->GetUnitCombo()->GetStringSelection());
    }
    // A literal check of the padding to four characters, which the loop above only compares with
    // the same format.
    EXPECT_EQ(" 595", Open(ZORP_RESOURCE_SEG, false, 595, 842)->GetWidthField()->GetValue());
}

TEST(AccelerateDialog, MediaAndUnitsConvertTheFieldsButKeepTheSizeInPoints) {
    // 600 x 842 opens as "Custom", so choosing A4 below really changes the width, from 600 to 595.
    auto dialog = Open(ZORP_RESOURCE_SEG, false, 600, 842);
    Choose(dialog.get(), dialog->GetUnitCombo(), "MM");
    Choose(dialog.get(), dialog->GetMediaCombo(), "A4 (210 x 297 mm)");
    // The fields are worked out from whole points: 595 * 25.4 / 72 = 209.90 and 842 * 25.4 / 72 =
    // 297.04, so A4 does not read 210 x 297 here.
    EXPECT_EQ("209.90", dialog->GetWidthField()->GetValue());
    EXPECT_EQ("297.04", dialog->GetHeightField()->GetValue());
    // The size stays exactly 595. Converting the rounded 209.90 mm back would give about 594.99.
    EXPECT_DOUBLE_EQ(595, dialog->GetWidthPoints());
    EXPECT_DOUBLE_EQ(842, dialog->GetHeightPoints());
    EXPECT_FALSE(dialog->GetWidthField()->IsEnabled());

    auto letter = Open(ZORP_RESOURCE_SEG, false, 612, 792);
    Choose(letter.get(), letter->GetUnitCombo(), "INCH");
    // 612 / 72 = 8.5 and 792 / 72 = 11.
    EXPECT_EQ("8.50", letter->GetWidthField()->GetValue());
    EXPECT_EQ("11.00", letter->GetHeightField()->GetValue());
}

TEST(AccelerateDialog, OkTakesATypedCustomSizeAndSavesTheResolution) {
    zorptest::TempDir dir;
    // A local file in the temporary folder keeps the test away from the user's settings. It is
    // declared before the dialog, so it outlives the dialog that holds a pointer to it.
    wxFileConfig config("t", "", dir.Join("t.ini"), "", wxCONFIG_USE_LOCAL_FILE);
    auto dialog = Open(ZORP_RESOURCE_SEG, false, 600, 842, &config);
    Choose(dialog.get(), dialog->GetUnitCombo(), "INCH");
    // ChangeValue sends no text event, so the typed values are taken up only when OK is clicked.
    dialog->GetWidthField()->ChangeValue("2");
    dialog->GetHeightField()->ChangeValue("not a number");
    Click(dialog.get(), AccelerateDialog::ID_OK);
    EXPECT_TRUE(dialog->IsOK());
    // 2 inches * 72 = 144 points. Text that is no number counts as 0 rather than keeping the
    // earlier 842, and OK still closes with success.
    EXPECT_DOUBLE_EQ(144, dialog->GetWidthPoints());
    EXPECT_DOUBLE_EQ(0, dialog->GetHeightPoints());
    EXPECT_EQ("72", config.Read("accRes", ""));

    auto cancelled = Open(ZORP_RESOURCE_SEG, false, 595, 842);
    Choose(cancelled.get(), cancelled->GetMediaCombo(), "A3 (297 x 420 mm)");
    Click(cancelled.get(), AccelerateDialog::ID_CANCEL);
    EXPECT_FALSE(cancelled->IsOK());
}

// The media list and the size fields line up with their labels.
TEST(AccelerateDialog, ListsAndFieldsStandUnderTheirLabels) {
    // An EPS of known size is used because only then is the form box shown, and a sizer gives
    // hidden windows no place.
    auto dialog = Open(ZORP_RESOURCE_EPS, true, 595, 842);
    dialog->Layout();
    wxWindow* media = wxWindow::FindWindowByLabel("Media", dialog.get());
    wxWindow* dimensions = wxWindow::FindWindowByLabel("Dimensions", dialog.get());
    ASSERT_TRUE(media && dimensions);
    EXPECT_EQ(media->GetPosition().x, dialog->GetMediaCombo()->GetPosition().x);
    EXPECT_EQ(dimensions->GetPosition().x, dialog->GetWidthField()->GetPosition().x);
    EXPECT_EQ(media->GetPosition().x, dialog->GetFormBox()->GetPosition().x);
    // GetBottom is the last pixel row inside the label, so adding 6 leaves five free rows between
    // label and list.
    EXPECT_EQ(media->GetRect().GetBottom() + 6, dialog->GetMediaCombo()->GetPosition().y);
}

TEST(AccelerateDialog, OnlyAnEpsOfKnownSizeOffersTheFormSwitch) {
    struct Case {
        int type;
        bool known;
        bool shown, form, mediaEnabled;
    };
    // Without the switch the dialog always makes a form. The media list is open only for an EPS of
    // unknown size, where the user has to supply one.
    const Case cases[] = {
        {ZORP_RESOURCE_EPS, true, true, false, false},
        {ZORP_RESOURCE_EPS, false, false, true, true},
        {ZORP_RESOURCE_SEG, true, false, true, false},
        {ZORP_RESOURCE_IMG, false, false, true, false},
    };
    for (const Case& c : cases) {
        auto dialog = Open(c.type, c.known, 595, 842);
        EXPECT_EQ(c.shown, dialog->GetFormBox()->IsShown()) << c.type << " " << c.known;
        EXPECT_EQ(c.form, dialog->IsForm()) << c.type << " " << c.known;
        EXPECT_EQ(c.mediaEnabled, dialog->GetMediaCombo()->IsEnabled()) << c.type << " " << c.known;
        // A known size reads "Custom" even at 595 x 842, which would otherwise be found as A4.
        if (c.known) {
            EXPECT_EQ("Custom", dialog->GetMediaCombo()->GetStringSelection());
        }
    }
    auto eps = Open(ZORP_RESOURCE_EPS, true, 595, 842);
    // SetValue sends no event, so the checkbox event follows by hand and IsForm is read after it.
    eps->GetFormBox()->SetValue(true);
    wxCommandEvent tick(wxEVT_CHECKBOX, AccelerateDialog::ID_FORM);
    eps->ProcessWindowEvent(tick);
    EXPECT_TRUE(eps->IsForm());
}
