/*
 * Checks the font and screen measurements kept in one process-wide settings record, and the
 * functions that derive control sizes, size flags and unit conversions from them. The record is
 * filled either from a window, from fixed values when the window is null, or directly by a test;
 * the size functions then read it without arguments naming it. That makes the fill step a
 * precondition of the sizes expected afterwards. The media, conversion and maximum checks pass
 * their input directly, and the conversions also hand back a formatted text through a reference.
 */
#include "text/ZORPUnits.h"

#include <wx/dialog.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

#include <clocale>

namespace {

// Settings are process-wide; each test sets what it needs (one process per test).
TEST(Units, NothingMeasuredGivesZeroSizes) {
    // The -1 marks a width not yet measured. The sizes and flags below must treat it as nothing,
    // not calculate with it, so this holds only before anything in the process fills the record.
    EXPECT_EQ(GetFontSettingVars().windowCharWidth, -1);
    EXPECT_EQ(ComputeTextBoxWidth(10), 0);
    EXPECT_EQ(ComputeTextBoxHeight(2), 0);
    EXPECT_EQ(MinCharWidth(), 0);
    EXPECT_EQ(MinCharHeight(), 0);
    EXPECT_EQ(MinButtonWidth(), 0);
    EXPECT_EQ(MinButtonHeight(), 0);
    EXPECT_EQ(GetSpinButtonWidth(), 0);
    EXPECT_EQ(GetSpinButtonHeight(), 0);
    EXPECT_FALSE(IsBigFontWidth());
    EXPECT_FALSE(IsBigFontHeight());
    EXPECT_FALSE(IsLowResScreenWidth());
    EXPECT_FALSE(IsLowResScreenHeight());
    EXPECT_FALSE(IsHighResScreenWidth());
    EXPECT_FALSE(IsHighResScreenHeight());
}

TEST(Units, FixedValuesWithoutWindow) {
    InitFontSettingVars(nullptr);
    EXPECT_EQ(MinButtonWidth(), 70);
    EXPECT_EQ(MinButtonHeight(), 25);
    EXPECT_EQ(MinCharHeight(), 19);
    EXPECT_EQ(MinCharWidth(), 8);
    EXPECT_EQ(ComputeTextBoxWidth(10), 91);
    EXPECT_EQ(ComputeTextBoxHeight(2), 37); // 2.3 * 16 + 0.5 = 37.3
    EXPECT_EQ(GetSpinButtonWidth(), 14);
    EXPECT_EQ(GetSpinButtonHeight(), 27);
    EXPECT_FALSE(IsLowResScreenWidth());
    EXPECT_FALSE(IsHighResScreenWidth());
    EXPECT_FALSE(IsLowResScreenHeight());
    EXPECT_FALSE(IsHighResScreenHeight());
    EXPECT_FALSE(IsBigFontWidth());
}

TEST(Units, BigFontsAndUnequalHeights) {
    SetFontSettingVars({7, 16, 8, 18, 800, 600});
    EXPECT_TRUE(IsBigFontWidth());
    EXPECT_TRUE(IsBigFontHeight());
    EXPECT_EQ(MinButtonWidth(), 80);
    // The height comes from the fourth value, 18, not the second, 16, which would give 22.4.
    EXPECT_EQ(MinButtonHeight(), 25);   // 18 * 1.4 = 25.2
    EXPECT_EQ(MinCharHeight(), 20);     // 18 * 1.1 + 0.5
    // The 28.8 is cut, not rounded; adding a half first, as for the character height, would give
    // 29.
    EXPECT_EQ(GetSpinButtonHeight(), 28); // 18 * 1.6
    EXPECT_TRUE(IsLowResScreenWidth());
    EXPECT_TRUE(IsLowResScreenHeight());
}

TEST(Units, MeasuresARealWindow) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "units");
    InitFontSettingVars(frame);
    const ZORPFontSettings s = GetFontSettingVars();
    EXPECT_GT(s.windowCharWidth, 0);
    EXPECT_GT(s.systemCharHeight, 0);
    // The exact numbers tie this test to a display of 1280 by 1024.
    EXPECT_EQ(s.screenWidth, 1280);
    EXPECT_EQ(s.screenHeight, 1024);
    EXPECT_TRUE(IsHighResScreenWidth());
    EXPECT_GT(MinButtonHeight(), 0);
    frame->Destroy();
}

TEST(Units, DialogTakesNormalFace) {
    wxDialog* d = new wxDialog(nullptr, wxID_ANY, "d");
    // Size and weight differ from the usual ones, so the checks can tell that only the face is
    // replaced.
    d->SetFont(wxFont(wxFontInfo(13).FaceName("Monospace").Bold()));
    AdjustDialogFontParameters(d);
    EXPECT_EQ(d->GetFont().GetFaceName(), wxNORMAL_FONT->GetFaceName());
    EXPECT_EQ(d->GetFont().GetPointSize(), 13);
    EXPECT_EQ(d->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    AdjustDialogFontParameters(nullptr);
    d->Destroy();
}

TEST(Units, MediaSizeTolerance) {
    // Values are compared in pairs, first with second and third with fourth. A difference of 3
    // passes and one of 5 fails, and one failing pair is enough.
    EXPECT_FALSE(IsMediaSizeEqual(612, 612, 787, 792));
    EXPECT_TRUE(IsMediaSizeEqual(615, 612, 789, 792));
    EXPECT_TRUE(IsMediaSizeEqual(612, 612, 792, 792));
    EXPECT_FALSE(IsMediaSizeEqual(617, 612, 792, 792));
}

TEST(Units, Conversions) {
    wxString text;
    EXPECT_DOUBLE_EQ(ConvertGUnitsToPixels(1.0, GUNITS_INCH, text, true), 300.0);
    EXPECT_EQ(text, "300.00");
    EXPECT_NEAR(ConvertGUnitsToPixels(25.4, GUNITS_MM, text, true), 300.0, 1e-9);
    // 1.234 * 300 / 72 is about 5.14; with false as the last argument it comes back as a whole
    // pixel.
    EXPECT_DOUBLE_EQ(ConvertGUnitsToPixels(1.234, GUNITS_POINT, text, false), 5.0);
    EXPECT_EQ(text, "5");
    EXPECT_DOUBLE_EQ(ConvertGUnitsToPixels(17, GUNITS_DOT3, text, false), 17.0);
    EXPECT_DOUBLE_EQ(ConvertGUnitsToPoints(300, GUNITS_DOT3, text, true), 72.0);
    EXPECT_DOUBLE_EQ(ConvertGUnitsToPoints(10, GUNITS_POINT, text, true), 10.0);

    // 300 pixels are one inch. The number of decimals in the text depends on the unit: two for
    // centimetres, one for points, none for pels.
    EXPECT_DOUBLE_EQ(ConvertPixelsToGUnits(300, GUNITS_CM, text, false), 2.54);
    EXPECT_EQ(text, "2.54");
    EXPECT_DOUBLE_EQ(ConvertPixelsToGUnits(300, GUNITS_POINT, text, false), 72.0);
    EXPECT_EQ(text, "72.0");
    EXPECT_DOUBLE_EQ(ConvertPixelsToGUnits(300, GUNITS_PELS, text, false), 240.0);
    EXPECT_EQ(text, "240");
    EXPECT_NEAR(ConvertPointsToGUnits(72, GUNITS_MM, text, true), 25.4, 1e-9);
    EXPECT_EQ(text, "25.4");
    EXPECT_DOUBLE_EQ(ConvertPointsToGUnits(36, GUNITS_INCH, text, false), 0.5);
    EXPECT_EQ(text, "0.50");

    // A value outside the handled units gives 0 and the text "0", in both directions.
    EXPECT_DOUBLE_EQ(ConvertPixelsToGUnits(300, static_cast<GUNITS>(6), text, false), 0.0);
    EXPECT_EQ(text, "0");
    EXPECT_DOUBLE_EQ(ConvertGUnitsToPixels(300, static_cast<GUNITS>(6), text, false), 0.0);
    EXPECT_EQ(text, "0");
}

TEST(Units, ConversionTextUsesCLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string it returned.
    std::string saved = old ? old : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale";
    wxString text;
    EXPECT_DOUBLE_EQ(ConvertPixelsToGUnits(300, GUNITS_CM, text, false), 2.54);
    // Restored before the text is checked, so the comparison runs in the usual locale.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(text, "2.54");
}

TEST(Units, MaxIntVal) {
    wxArrayInt a;
    EXPECT_EQ(GetMaxIntVal(a), 0);
    a.Add(-3);
    a.Add(-1);
    // With only negative entries the result is 0, the same as for an empty array.
    EXPECT_EQ(GetMaxIntVal(a), 0);
    a.Add(42);
    a.Add(7);
    EXPECT_EQ(GetMaxIntVal(a), 42);
}

} // namespace
