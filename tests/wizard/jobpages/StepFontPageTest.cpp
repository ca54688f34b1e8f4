// The font page: the sample size it asks the renderer for, the checks of
// typed sizes and spacings, and what it stores.
#include "stepwise/IdeWizard.h"
#include "ModalAnswerer.h"
#include "jobpages/WizFontProps.h"
#include "helpers/WizGlobals.h"
#include "WizLibraryFixture.h"
#include "entry/WizardSettings.h"

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <memory>

using namespace zorpwiz;

// FontSampleSize answers two things: whether a new sample is due after the last size drawn, and
// which size to draw. The size is the typed number made whole and held between 1 and 410. So
// "10.7" gives 11 and "10.5" gives 10, while "500" and the twenty-digit number both end at 410. An
// empty text and "-5" end at 1.
TEST(StepFontPage, SampleSizesStayWithinTheRenderersRange) {
    struct Case {
        const char* text;
        int last;
        // The comparison uses the size after limiting, not the typed number: "500" after 410 asks
        // for nothing, since it would draw 410 again, and "-5" after 1 likewise.
        bool due;
        int size;
    } cases[] = {
        {"10.7", -1, true, 11}, {"10.5", -1, true, 10}, {"24", 12, true, 24},
        {"500", -1, true, 410}, {"500", 410, false, 0}, {"99999999999999999999", 12, true, 410},
        {"0", -1, true, 1},     {"0", 1, false, 0},     {"-5", 24, true, 1},
        {"-5", 1, false, 0},    {"", 24, true, 1},      {"0.7", -1, true, 1},
    };
    for (const Case& c : cases) {
        int size = 0;
        EXPECT_EQ(c.due, FontSampleSize(c.text, c.last, &size)) << c.text << " after " << c.last;
        // The size counts only when a sample is due; the zeros in the other rows are placeholders
        // and are not compared.
        if (c.due) {
            EXPECT_EQ(c.size, size) << c.text;
        }
    }
}

TEST(StepFontPage, TypedAndLeavingChecks) {
    // The typing check gives the index of the first refused character, or -1 when the text may
    // stand. In "1.2.3" the second point, at index 3, is refused. An empty text and a lone "-"
    // pass, because the user may still be typing; the check on leaving refuses an empty value.
    const struct {
        const char* text;
        int refused;
    } typed[] = {{"+1", 0}, {"1 2", 1}, {"-1.5", -1}, {"1.2.3", 3}, {"1a", 1}, {"-", -1}, {"", -1}, {"--1", 1}};
    for (const auto& t : typed) EXPECT_EQ(t.refused, RefusedNumberPosition(t.text)) << t.text;

    // On leaving, the size is cut to one decimal, not rounded: "12.75" becomes "12.7", and "0.04"
    // counts as zero while "0.5" is kept. A sign or point without digits counts as empty, and
    // negative sizes are accepted down to the limit.
    const struct {
        const char* text;
        const char* message;
        const char* stored;
    } sizes[] = {
        {"", "Font Size value CANNOT be empty", ""},
        {"-.", "Font Size value CANNOT be empty", ""},
        {"0", "Font Size value CANNOT be zero", ""},
        {"0.04", "Font Size value CANNOT be zero", ""},
        {"0.5", "", "0.5"},
        {"12.75", "", "12.7"},
        {"12", "", "12"},
        {"-3", "", "-3"},
        {"2000000", "Font Size value is invalid\n (greater than 1000000)", ""},
        {"-2000000", "Font Size value is invalid\n (less than -1000000)", ""},
    };
    for (const auto& s : sizes) {
        wxString stored;
        EXPECT_EQ(wxString(s.message), CheckFontSizeOnLeave(s.text, &stored)) << s.text;
        // An empty message means the size was accepted, and only then is the stored text compared.
        if (!*s.message) {
            EXPECT_EQ(wxString(s.stored), stored) << s.text;
        }
    }
    EXPECT_EQ(CheckLineSpacingOnLeave("."), "Line Spacing value CANNOT be empty");
    // The line break here is followed directly by the bracket, whereas the font size message has a
    // space between them; the texts are compared exactly.
    EXPECT_EQ(CheckLineSpacingOnLeave("2000000"), "Line Spacing value is invalid\n(greater than 1000000)");
    EXPECT_EQ(CheckLineSpacingOnLeave("-7.5"), "");
}

TEST(StepFontPage, PageStoresItsValuesAndRefusesBadInput) {
    LoadWizardSettings(nullptr);
    ResetWizardGlobals();
    // Deletes the wizard at once when the test ends. The Destroy() of a top-level window would
    // only put it on a list to be deleted later by the event loop, which is not running here.
    struct Destroy {
        void operator()(wxWindow* w) const { delete w; }
    };
    std::unique_ptr<IdeWizard, Destroy> wizard(new IdeWizard(nullptr, nullptr, nullptr, nullptr, NextWizardControlId(),
                                                             "Wizard", wxNullBitmap, wxDefaultPosition, 1, false));
    MasterFileSettings& held = wizard->dbmSettings;
    // The units must be set before the page is built, because the constructor already fills in the
    // spacing and its units, as the next checks show.
    held.units = "POINT (point)";
    // The wizard is the parent window and deletes the page with itself, so the page needs no owner
    // here. With 2 as the second argument the values land in dbmSettings; the list test below
    // passes 1 and finds them in formSettings.
    auto* page = new WizFontProps(wizard.get(), 2);
    EXPECT_EQ(held.fontSize, "24");
    EXPECT_EQ(held.lineSpacing, "60");
    EXPECT_EQ(held.lineSpacingUnits, "POINT (point)");
    EXPECT_EQ(page->GetSpacingEntry()->GetValue(), "60");

    // A units change on an earlier page converts the spacing on arrival.
    held.units = "INCH (inch)";
    // The wizard is not run, so the arrival event is made by hand. The spacing goes from 60 to
    // 0.20, a ratio of 300 to the inch, and the stored copy must change along with the field.
    wxWizardEvent arrive(wxEVT_WIZARD_PAGE_CHANGED, wizard->GetId(), true, page);
    page->GetEventHandler()->SafelyProcessEvent(arrive);
    EXPECT_EQ(page->GetSpacingEntry()->GetValue(), "0.20");
    EXPECT_EQ(held.lineSpacing, "0.20");

    // Refused characters: a message, the last good text back.
    zorptest::ModalAnswerer& answerer = zorptest::ModalAnswerer::Get();
    answerer.Reset();
    // Both answers are queued first, because the message boxes open inside the SetValue calls
    // below, one for each refused text.
    answerer.Expect(wxID_OK);
    answerer.Expect(wxID_OK);
    // SetValue sends a text event as typing does, so the check runs at once and has already put
    // "24" back when the call returns.
    page->GetSizeCombo()->SetValue("1 2");
    EXPECT_EQ(page->GetSizeCombo()->GetValue(), "24");
    page->GetSpacingEntry()->SetValue("+3");
    EXPECT_EQ(page->GetSpacingEntry()->GetValue(), "0.20");
    ASSERT_EQ(answerer.Seen().size(), 2u);
    EXPECT_EQ(answerer.Seen()[0].message, "Font Size contains a blank space");
    EXPECT_EQ(answerer.Seen()[0].title, "Invalid Font Size");
    EXPECT_EQ(answerer.Seen()[1].message, "Line Spacing '+3' contains invalid character +");

    // Next: a zero size keeps the page; a fractional one is stored cut.
    auto leave = [&] {
        // A page refuses to be left by vetoing this event, so IsAllowed tells whether the wizard
        // would have moved on.
        wxWizardEvent next(wxEVT_WIZARD_PAGE_CHANGING, wizard->GetId(), true, page);
        page->GetEventHandler()->SafelyProcessEvent(next);
        return next.IsAllowed();
    };
    page->GetSizeCombo()->SetValue("0");
    answerer.Expect(wxID_OK);
    EXPECT_FALSE(leave());
    EXPECT_EQ(answerer.Seen().back().message, "Font Size value CANNOT be zero");
    // The size is good now but the spacing is empty, so the page still refuses to go, this time
    // with the spacing's message.
    page->GetSizeCombo()->SetValue("12.75");
    page->GetSpacingEntry()->SetValue("");
    answerer.Expect(wxID_OK);
    EXPECT_FALSE(leave());
    EXPECT_EQ(answerer.Seen().back().message, "Line Spacing value CANNOT be empty");
    page->GetSpacingEntry()->SetValue("0.5");
    EXPECT_TRUE(leave());
    // The stored size is the cut text, not the "12.75" that was typed.
    EXPECT_EQ(held.fontSize, "12.7");
    EXPECT_EQ(held.lineSpacing, "0.5");
    // Some font and colour reach the writers, with or without a font list.
    EXPECT_FALSE(held.fontChoice.empty());
    EXPECT_FALSE(held.fontColor.empty());
    // Two refused characters, the zero size and the empty spacing make four messages; the
    // successful leave adds none.
    EXPECT_EQ(answerer.Seen().size(), 4u);
}

class StepFontLists : public WizLibraryFixture {};

TEST_F(StepFontLists, FontAndColourListsOfTheLibrary) {
    wxString fontList;
    // Latin-1 maps each byte to one character, so reading the list cannot fail on bytes that are
    // not valid UTF-8.
    ASSERT_TRUE(wxFFile(ZORP_WIZ_SHIP "/qmf/encoding/fontlist", "rb").ReadAll(&fontList, wxConvISO8859_1));
    ASSERT_TRUE(wxMkdir(library_ + "/qmf/encoding"));
    Write(library_ + "/qmf/encoding/fontlist", fontList);
    Write(library_ + "/qmf/src/qmf.gep",
          "/RED [0 1 1 0] SETCOL\n/PANTONE_185 [0 0.9 0.8 0] SETCOL\n/BLACK [0 0 0 1] SETCOL\n");
    LoadWizardSettings(nullptr);
    ResetWizardGlobals();
    struct Destroy {
        void operator()(wxWindow* w) const { delete w; }
    };
    // Here the wizard gets the fixture's configuration, so the page can find the font and colour
    // lists of the temporary library.
    std::unique_ptr<IdeWizard, Destroy> wizard(new IdeWizard(nullptr, nullptr, config_.get(), nullptr,
                                                             NextWizardControlId(), "Wizard", wxNullBitmap,
                                                             wxDefaultPosition, 1, false));
    auto* page = new WizFontProps(wizard.get(), 1);
    // The sample box frames the sample; the controls lie below both.
    const wxRect sample = page->GetSampleBitmap()->GetRect(), box = page->GetSampleBox()->GetRect();
    EXPECT_TRUE(box.Contains(sample)) << box.x << "," << box.y << " " << box.width << "x" << box.height << " / "
                                      << sample.x << "," << sample.y << " " << sample.width << "x" << sample.height;
    EXPECT_GT(sample.GetTop(), box.GetTop());
    EXPECT_GT(page->GetFontChoice()->GetPosition().y, box.GetBottom());
    wxChoice* fonts = page->GetFontChoice();
    // The checks below depend on a filled list, so the test stops here if the fonts were not read.
    ASSERT_GT(fonts->GetCount(), 1u);
    // Key and name in columns; /NCR preselected and stored as the writers split it.
    EXPECT_EQ(fonts->GetStringSelection(), "/NCR           Courier");
    EXPECT_EQ(wizard->formSettings.fontChoice, "/NCR           Courier");
    EXPECT_NE(wxNOT_FOUND, fonts->FindString("/NHEB          Helvetica-Bold", true));

    wxChoice* colours = page->GetColorChoice();
    // The three names defined in qmf.gep make up the list. /BLACK is preselected although it
    // stands last in that file.
    ASSERT_EQ(colours->GetCount(), 3u);
    EXPECT_EQ(colours->GetStringSelection(), "/BLACK");
    EXPECT_EQ(wizard->formSettings.fontColor, "/BLACK");
    // SetStringSelection changes the choice without sending an event, so the one a user's click
    // would cause is sent by hand.
    auto choose = [&](const wxString& name) {
        colours->SetStringSelection(name);
        wxCommandEvent event(wxEVT_CHOICE, colours->GetId());
        event.SetEventObject(colours);
        colours->ProcessWindowEvent(event);
    };
    choose("/PANTONE_185");
    EXPECT_EQ(colours->GetToolTipText(), "/PANTONE_185");
    EXPECT_EQ(wizard->formSettings.fontColor, "/PANTONE_185");
    // Going from /PANTONE_185 to /RED must also clear the tooltip left by the first choice.
    choose("/RED");
    EXPECT_EQ(colours->GetToolTipText(), "");
}
