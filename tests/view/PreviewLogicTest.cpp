// The preview's computations without a window: fit and tool zooms, tool and
// zoom-menu rules, spinner labels and typed numbers, media sizes and the
// custom media dialog's conversions and limits.
#include <gtest/gtest.h>

#include <cmath>

#include "MediaSizes.h"
#include "PreviewLogic.h"
#include "ViewImages.h"
#include "images/ZORPImages.h"
#include "images/ZORPMaskedBitmap.h"

using namespace zorpview;

// The bitmap sizes are those drawn at the current zoom, so the expected result is the current zoom
// times canvas over bitmap: 2.0 * 600 / 1200 gives 1.0. Fit width uses the widths alone, while fit
// window takes the smaller of both ratios, as in 500 / 250 = 2 against 400 / 800 = 0.5.
TEST(PreviewZoom, FitZoomByMode) {
    struct Case {
        const char* what;
        int mode;
        double cur, min, max;
        int cw, ch, bw, bh;
        double want;
    } cases[] = {
        {"fit width halves a bitmap twice the canvas", FIT_WIDTH, 1.0, 0.1, 5.0, 500, 400, 1000, 300, 0.5},
        {"fit window takes the smaller ratio", FIT_WINDOW, 1.0, 0.1, 5.0, 500, 400, 250, 800, 0.5},
        {"within 0.02 keeps the zoom", FIT_WIDTH, 1.0, 0.1, 5.0, 1010, 400, 1000, 300, 1.0},
        {"exactly 0.02 keeps the zoom", FIT_WIDTH, 1.0, 0.1, 5.0, 102, 400, 100, 300, 1.0},
        {"just beyond 0.02 changes it", FIT_WIDTH, 1.0, 0.1, 5.0, 103, 400, 100, 300, 1.03},
        {"below the minimum keeps the zoom", FIT_WIDTH, 0.5, 0.4, 5.0, 100, 400, 1000, 300, 0.5},
        {"above the maximum gives the maximum", FIT_WIDTH, 1.0, 0.1, 2.0, 5000, 400, 1000, 300, 2.0},
        {"scales the current zoom", FIT_WIDTH, 2.0, 0.1, 5.0, 600, 400, 1200, 300, 1.0},
        {"actual size keeps the zoom", FIT_ACTUAL, 1.5, 0.1, 5.0, 600, 400, 1200, 300, 1.5},
        {"bitmap without width keeps the zoom", FIT_WINDOW, 1.5, 0.1, 5.0, 600, 400, 0, 300, 1.5},
        {"bitmap without height keeps the zoom", FIT_WINDOW, 1.5, 0.1, 5.0, 600, 400, 300, 0, 1.5},
    };
    for (const Case& c : cases) {
        // The limits are not symmetric. A fit below the minimum leaves the current zoom alone (0.5
        // * 100 / 1000 = 0.05 stays at 0.5, not 0.4), while one above the maximum is cut to it.
        // For 102 over 100, the double 1.02 - 1.0 comes out slightly above 0.02, so a bare
        // comparison with 0.02 would fail that row.
        double got = CalcFitZoom(c.mode, c.cur, c.min, c.max, c.cw, c.ch, c.bw, c.bh);
        EXPECT_NEAR(got, c.want, 1e-9) << c.what;
        // A bitmap side of 0 would divide to infinity or NaN; this reports that case apart from a
        // merely wrong zoom.
        EXPECT_TRUE(std::isfinite(got)) << c.what;
    }
}

// One click multiplies by 1.25 or divides by it, so 1.0 becomes 1.25 or 0.8, and the result is
// then clamped to the limits.
TEST(PreviewZoom, ClickZoomAndClamps) {
    struct Case {
        bool in;
        double cur, min, max;
        // False only when the zoom already sits at the limit in that direction. A step shortened
        // by the clamp, such as 4.5 to 5.0, still counts as a change.
        bool changes;
        double want;
    } cases[] = {
        {true, 1.0, 0.1, 5.0, true, 1.25},
        {false, 1.0, 0.1, 5.0, true, 0.8},
        {true, 4.5, 0.1, 5.0, true, 5.0},   // 5.625 reaches the maximum
        {false, 0.12, 0.1, 5.0, true, 0.1},  // 0.096 reaches the minimum
        {true, 5.0, 0.1, 5.0, false, 5.0},
        {false, 0.1, 0.1, 5.0, false, 0.1},
    };
    for (const Case& c : cases) {
        // Preset to the current zoom, so the rows without a change pass whether the function
        // leaves the output alone or writes the same value.
        double z = c.cur;
        EXPECT_EQ(CalcClickZoom(c.in, c.cur, c.min, c.max, &z), c.changes) << c.cur;
        EXPECT_NEAR(z, c.want, 1e-9) << c.cur;
    }
    // The zoom tool's maximum is the service's in whole percent.
    EXPECT_NEAR(ToolMaxZoom(4.999), 4.99, 1e-9);
    // Whole percents stay as they are; above, 499.9 percent is cut down to 499 instead of being
    // rounded to 500.
    EXPECT_NEAR(ToolMaxZoom(5.0), 5.0, 1e-9);
}

TEST(PreviewZoom, RectangleAndRectangleZoom) {
    // The corners may come in either order: the smaller coordinates give the origin and the plain
    // differences the size, 300 - 100 = 200 by 200 - 50 = 150. No extra pixel is added, so two
    // equal points give 0 x 0.
    EXPECT_EQ(CalcZoomRect(wxPoint(300, 200), wxPoint(100, 50)), wxRect(100, 50, 200, 150));
    EXPECT_EQ(CalcZoomRect(wxPoint(10, 10), wxPoint(10, 10)), wxRect(10, 10, 0, 0));

    wxRect r(0, 0, 100, 200);
    // The smaller ratio wins so that the whole rectangle fits: 400 / 100 = 4 against 400 / 200 =
    // 2.
    EXPECT_NEAR(CalcRectZoom(1.0, 0.1, 5.0, 400, 400, r), 2.0, 1e-9);
    wxRect empty(5, 5, 0, 0);  // a click: 1 x 1, clamped to the maximum
    EXPECT_NEAR(CalcRectZoom(1.0, 0.1, 5.0, 400, 400, empty), 5.0, 1e-9);
    // The rectangle is changed in place, so the caller sees the widened size afterwards. Widening
    // also keeps the ratio from dividing by zero: 400 / 1 is then clamped to 5.0.
    EXPECT_EQ(empty.width, 1);
    EXPECT_EQ(empty.height, 1);
    // 400 / 4000 = 0.1 lies below the minimum and gives the minimum, 0.5. CalcFitZoom differs
    // here, as it would keep the current zoom.
    wxRect big(0, 0, 4000, 4000);
    EXPECT_NEAR(CalcRectZoom(1.0, 0.5, 5.0, 400, 400, big), 0.5, 1e-9);
}

TEST(PreviewTools, EnableRules) {
    // Every other state but the last is copied from this one and changes only what its rows need.
    // Flags not set here rely on the defaults of ToolState, so a changed default would shift the
    // whole table.
    ToolState idle;
    idle.currentPage = 5;
    idle.pageCount = 5;
    ToolState more = idle;
    more.morePages = true;
    ToolState first = idle;
    first.currentPage = 1;
    ToolState busy = idle;
    busy.interpreterBusy = true;
    // Still has the interpreter busy. More pages to come are what free the page tools, while
    // portrait stays disabled.
    ToolState streaming = busy;  // a run that shows its pages as they come
    streaming.currentPage = 2;
    streaming.morePages = true;
    ToolState system = idle;
    system.systemBusy = true;
    ToolState locked = idle;
    locked.viewLocked = true;
    ToolState full = idle;
    full.fullScreen = true;

    struct Case {
        const char* what;
        // A reference to one of the local states above, which outlive the table.
        const ToolState& s;
        int id;
        bool want;
    } cases[] = {
        {"next on the last page", idle, ID_TOOL_NEXT, false},
        {"last on the last page", idle, ID_TOOL_LAST, false},
        {"next on page 5 of 5 with more", more, ID_TOOL_NEXT, true},
        {"last on page 5 of 5 with more", more, ID_TOOL_LAST, true},
        {"first on page 5", idle, ID_TOOL_FIRST, true},
        {"previous on page 1", first, ID_TOOL_PREVIOUS, false},
        {"first while the interpreter works", busy, ID_TOOL_FIRST, false},
        {"hand while the interpreter works", busy, ID_TOOL_HAND, true},
        {"previous while a run streams its pages", streaming, ID_TOOL_PREVIOUS, true},
        {"next while a run streams its pages", streaming, ID_TOOL_NEXT, true},
        {"portrait while a run streams its pages", streaming, ID_TOOL_PORTRAIT, false},
        {"hand while the system is busy", system, ID_TOOL_HAND, false},
        {"zoom with the view locked", locked, ID_TOOL_ZOOM, false},
        {"fit with the view locked", locked, ID_TOOL_FIT_WIDTH, false},
        {"page tools with the view locked", locked, ID_TOOL_FIRST, true},
        {"portrait when idle", idle, ID_TOOL_PORTRAIT, true},
        {"end full screen outside full screen", idle, ID_TOOL_FULL_SCREEN_END, false},
        {"end full screen in full screen", full, ID_TOOL_FULL_SCREEN_END, true},
        {"unknown tool", idle, 299, false},
    };
    // The label matters in a failure, since many rows share a tool or a state. An unknown id must
    // be refused, not enabled by default.
    for (const Case& c : cases) EXPECT_EQ(IsToolEnabled(c.id, c.s), c.want) << c.what;

    // Uses the bare defaults, so neither direction may be offered when there are no pages.
    ToolState none;  // without a service: pages 0 of 0
    EXPECT_FALSE(IsToolEnabled(ID_TOOL_NEXT, none));
    EXPECT_FALSE(IsToolEnabled(ID_TOOL_FIRST, none));
}

TEST(PreviewZoom, TypedZoomValues) {
    struct Case {
        const char* text;
        bool number;
        double percent;
    } cases[] = {
        {"150", true, 150}, {"150%", true, 150},    {" 75%", true, 75},     {"150.7", true, 150.7},
        {"abc", false, 0},  {"", false, 0},         {"%", false, 0},        {"-50", true, -50},
        {"1e3", true, 1000}, {"inf", false, 0},     {"nan", false, 0},      {"0x20", true, 0},
    };
    for (const Case& c : cases) {
        // Starts at -1 while the refused rows expect 0, which proves that a failed parse writes 0
        // and does not leave the old value.
        double v = -1;
        // Only plain decimal notation counts, and text after the number is ignored. So "0x20"
        // stops at the x and gives 0, and "inf" and "nan" are refused, although strtod would take
        // all three.
        EXPECT_EQ(ParseLeadingNumber(c.text, &v), c.number) << c.text;
        EXPECT_NEAR(v, c.percent, 1e-9) << c.text;
    }
    double huge = 0;
    // Too large for a double, yet still a number; the range check has to refuse it.
    EXPECT_TRUE(ParseLeadingNumber("1e400", &huge));
    EXPECT_FALSE(IsZoomInRange(PercentToZoom(huge), 0.1, 5.0));

    // The fraction of a percent is dropped before dividing: 150.7 becomes 150, then 1.5.
    EXPECT_NEAR(PercentToZoom(150.7), 1.5, 1e-12);
    // Range first: huge, negative and missing values are refused as values.
    for (const char* text : {"1e30", "99999999999", "abc", "-150", "1000", "9"}) {
        double percent = 0;
        // The result is ignored on purpose: "abc" leaves 0 percent, which is below the minimum
        // like any other small value.
        ParseLeadingNumber(text, &percent);
        EXPECT_FALSE(IsZoomInRange(PercentToZoom(percent), 0.1, 2.0)) << text;
    }
    // Both limits are inclusive: 10 percent is exactly 0.1 and 200 percent exactly 2.0.
    EXPECT_TRUE(IsZoomInRange(PercentToZoom(10), 0.1, 2.0));
    EXPECT_TRUE(IsZoomInRange(PercentToZoom(200), 0.1, 2.0));

    EXPECT_EQ(ZoomText(1.0), "100%");
    // Cut, not rounded: 99.9 percent shows as 99%.
    EXPECT_EQ(ZoomText(0.999), "99%");
    EXPECT_EQ(ZoomText(1.5), "150%");
}

TEST(PreviewZoom, ZoomMenuRules) {
    // Limits 10 and 200: every percentage enabled; 150: 200 disabled.
    for (int id : {ID_ZOOM_50, ID_ZOOM_75, ID_ZOOM_100, ID_ZOOM_150, ID_ZOOM_200})
        EXPECT_TRUE(IsZoomMenuItemEnabled(id, 10, 200)) << id;
    EXPECT_FALSE(IsZoomMenuItemEnabled(ID_ZOOM_200, 10, 150));
    EXPECT_TRUE(IsZoomMenuItemEnabled(ID_ZOOM_150, 10, 150));
    EXPECT_FALSE(IsZoomMenuItemEnabled(ID_ZOOM_50, 60, 150));
    // These items carry no percentage of their own, so they stay enabled even with limits of 300
    // to 400, which would rule out all five fixed percentages.
    for (int id : {ID_ZOOM_MAX, ID_ZOOM_FIT_ACTUAL, ID_ZOOM_FIT_WINDOW, ID_ZOOM_FIT_WIDTH})
        EXPECT_TRUE(IsZoomMenuItemEnabled(id, 300, 400)) << id;

    // 200 % that is also the maximum checks 4001 and 4000.
    EXPECT_TRUE(IsZoomMenuItemChecked(ID_ZOOM_200, 2.0, 2.0, FIT_NONE));
    EXPECT_TRUE(IsZoomMenuItemChecked(ID_ZOOM_MAX, 2.0, 2.0, FIT_NONE));
    EXPECT_FALSE(IsZoomMenuItemChecked(ID_ZOOM_MAX, 1.5, 2.0, FIT_NONE));
    // Actual size checks 4007 and 4003 together, whatever the zoom.
    EXPECT_TRUE(IsZoomMenuItemChecked(ID_ZOOM_FIT_ACTUAL, 0.7, 2.0, FIT_ACTUAL));
    EXPECT_TRUE(IsZoomMenuItemChecked(ID_ZOOM_100, 0.7, 2.0, FIT_ACTUAL));
    // At the same zoom of 0.7 only the mode differs from the row above, so the check mark on 100 %
    // came from the actual size mode.
    EXPECT_FALSE(IsZoomMenuItemChecked(ID_ZOOM_100, 0.7, 2.0, FIT_WINDOW));
    EXPECT_TRUE(IsZoomMenuItemChecked(ID_ZOOM_FIT_WINDOW, 0.7, 2.0, FIT_WINDOW));
    EXPECT_TRUE(IsZoomMenuItemChecked(ID_ZOOM_FIT_WIDTH, 0.7, 2.0, FIT_WIDTH));
    EXPECT_TRUE(IsZoomMenuItemChecked(ID_ZOOM_75, 0.75, 2.0, FIT_NONE));
    EXPECT_FALSE(IsZoomMenuItemChecked(ID_ZOOM_50, 0.75, 2.0, FIT_NONE));
}

TEST(PreviewSpinner, Labels) {
    const wxString format = "%1$d of %2$d";
    // The spaces are part of the expected text. "1 of 1" gets six and "12 of 12" four, 12
    // characters in total, but "12 of 120" gets two and "999 of 1200" none, 11 in total. The
    // padded width is therefore not one constant.
    EXPECT_EQ(SpinnerLabel(format, 1, 1, false), "      1 of 1");
    // The plus sign is added after the padding and takes no space away, so this label is one
    // character longer.
    EXPECT_EQ(SpinnerLabel(format, 1, 1, true), "      1 of 1+");
    EXPECT_EQ(SpinnerLabel(format, 5, 12, false), "     5 of 12");
    EXPECT_EQ(SpinnerLabel(format, 12, 12, false), "    12 of 12");
    EXPECT_EQ(SpinnerLabel(format, 12, 120, false), "  12 of 120");
    EXPECT_EQ(SpinnerLabel(format, 999, 1200, false), "999 of 1200");
    EXPECT_EQ(SpinnerLabel(format, 1200, 1200, false), "1200 of 1200");
    EXPECT_EQ(SpinnerLabel(format, 100, 120, false), " 100 of 120");
    EXPECT_EQ(SpinnerLabel(format, 0, 0, false), "      0 of 0");

    // The reset label is centred against the widest label.
    EXPECT_EQ(SpinnerResetLabel(format, "999 of 999", 1, 1), "    1 of 1");
    // This label has 11 characters, more than the ten of the widest label, and still keeps one
    // leading space.
    EXPECT_EQ(SpinnerResetLabel(format, "999 of 999", 999, 1200), " 999 of 1200");

    // Page 999 of 1200: the spinner stops, only more pages go on.
    EXPECT_FALSE(SpinnerForwardEnabled(999, 1200, false));
    // Page 998 may still step to 999, so the stop is at 999 itself and not one page earlier.
    EXPECT_TRUE(SpinnerForwardEnabled(998, 1200, false));
    EXPECT_TRUE(SpinnerForwardEnabled(999, 1200, true));
    EXPECT_FALSE(SpinnerForwardEnabled(1, 1, false));
    EXPECT_TRUE(SpinnerForwardEnabled(1, 1, true));
}

TEST(PreviewSpinner, TypedPageNumbers) {
    struct Case {
        const char* text;
        int count;
        bool more;
        bool ok;
        int page;
    } cases[] = {
        {"5+", 5, false, true, 5},
        {"  3 of 5", 5, false, true, 3},
        {"1", 1, false, true, 1},
        {"6", 5, false, false, 0},
        {"0", 5, false, false, 0},
        {"abc", 5, false, false, 0},
        {"", 5, false, false, 0},
        {"-2", 5, false, false, 0},
        {"1e30", 5, false, false, 0},
        {"99999999999", 5, false, false, 0},
        {"99999999999", 5, true, false, 0},  // beyond any page the service takes
        {"2147483647", 5, true, true, 2147483647},
        {"400", 5, true, true, 400},
        {"2.7", 5, false, true, 2},
    };
    for (const Case& c : cases) {
        int page = 0;
        // The leading number is cut to a whole page ("2.7" gives 2) and must lie between 1 and the
        // count. With more pages to come the count no longer limits it, but the value must still
        // fit an int: 2147483647 passes and 99999999999 does not.
        EXPECT_EQ(ParseSpinnerPage(c.text, c.count, c.more, &page), c.ok) << c.text;
        // The page in the refused rows is only a filler; what the function writes on failure is
        // left open.
        if (c.ok) {
            EXPECT_EQ(page, c.page) << c.text;
        }
    }
}

TEST(PreviewMedia, SizeLookup) {
    struct Case {
        int w, h, index;
        const char* text;
    } cases[] = {
        {792, 612, 4, "US Letter (8.5 x 11 in)"},  // landscape names its portrait entry
        {614, 790, 4, "US Letter (8.5 x 11 in)"},  // within 5 points
        {617, 792, 39, "Custom (617 x 792 points)"},
        {0, 0, 39, "Custom"},
        {253, 358, 20, "ISO B7 (88 x 125 mm)"},
        {254, 359, 27, "JIS B7 (91 x 128 mm)"},
        {2384, 3370, 16, "A0 (841 x 1189 mm)"},
        {504, 504, 36, "(7 x 7 in)"},
    };
    for (const Case& c : cases) {
        // Both sides must be less than 5 points off: 617 is 5 away from 612 and already custom.
        // This separates the B7 sizes, about 249 x 354 (ISO) and 258 x 363 (JIS) points: 253 x 358
        // is 4 off the first and 5 off the second, and 254 x 359 the reverse.
        int index = FindMediaSizeIndex(c.w, c.h);
        EXPECT_EQ(index, c.index) << c.w << "x" << c.h;
        EXPECT_EQ(MediaComboText(index, c.w, c.h), c.text) << c.w << "x" << c.h;
    }
    // Menu ids are the first id plus the table index, so moving an entry changes its id.
    EXPECT_EQ(ID_MEDIA_FIRST + 4, 4014);
    int separators = 0;
    // Each true result adds 1, so this counts the groups' dividers over the whole table.
    for (int i = 0; i < MEDIA_SIZE_COUNT; ++i) separators += MediaSeparatorFollows(i);
    EXPECT_EQ(separators, 7);
    // Standard sizes are stored in portrait form.
    for (int i = 0; i < MEDIA_CUSTOM_INDEX; ++i)
        EXPECT_LE(GetMediaSizeEntry(i).width, GetMediaSizeEntry(i).height) << i;
}

TEST(PreviewMedia, CustomDialogConversionsAndLimits) {
    // 612 points / 72 * 25.4 = 215.9 mm, and the next line takes the same value back.
    EXPECT_EQ(ConvertMediaFieldText("612", GUNITS_POINT, GUNITS_MM), "215.9");
    EXPECT_EQ(ConvertMediaFieldText("215.9", GUNITS_MM, GUNITS_POINT), "612.0");
    // Text without a number converts as 0 and does not stay in the field.
    EXPECT_EQ(ConvertMediaFieldText("abc", GUNITS_POINT, GUNITS_MM), "0.0");
    MediaLimit mm = MediaLimitInUnit(CUSTOM_MEDIA_MIN, 3370, GUNITS_MM);
    EXPECT_EQ(mm.minText, "37.0");
    MediaLimit cm = MediaLimitInUnit(CUSTOM_MEDIA_MIN, 3370, GUNITS_CM);
    EXPECT_EQ(cm.minText, "3.70");
    // The limit is the rounded value the user sees, not the exact 105 / 72 * 2.54 = 3.704.
    // Otherwise typing the displayed minimum would be refused.
    EXPECT_NEAR(cm.min, 3.70, 1e-9);

    struct Case {
        const char *w, *h;
        GUNITS unit;
        bool ok;
        int pw, ph;
    } cases[] = {
        {"20", "10", GUNITS_CM, true, 283, 567},  // rounded and swapped: width the smaller
        {"3.70", "10", GUNITS_CM, true, 105, 283},
        {"3.69", "10", GUNITS_CM, false, 0, 0},
        {"612", "792", GUNITS_POINT, true, 612, 792},
        {"105", "3370", GUNITS_POINT, true, 105, 3370},  // the limits themselves
        {"104", "792", GUNITS_POINT, false, 0, 0},
        {"612", "3371", GUNITS_POINT, false, 0, 0},
        {"", "792", GUNITS_POINT, false, 0, 0},
        {"abc", "792", GUNITS_POINT, false, 0, 0},
        {"1e30", "792", GUNITS_POINT, false, 0, 0},
        {"99999999999", "792", GUNITS_DOT3, false, 0, 0},
        {"-612", "792", GUNITS_POINT, false, 0, 0},
    };
    for (const Case& c : cases) {
        int w = -1, h = -1;
        // Limits are compared in the typed unit, before the conversion to points: 3.69 cm is 104.6
        // points and would round to the allowed 105. Accepted sizes are then rounded, 20 cm to 567
        // and 10 cm to 283, and ordered with the smaller as width.
        EXPECT_EQ(CheckCustomMediaSize(c.w, c.h, c.unit, 3370, 3370, &w, &h), c.ok) << c.w << " x " << c.h;
        if (c.ok) {
            EXPECT_EQ(w, c.pw) << c.w;
            EXPECT_EQ(h, c.ph) << c.h;
        }
    }
}

TEST(PreviewImages, EveryImageAtItsSize) {
    // Comes first because the lookups below find the images by name.
    RegisterViewImages();
    struct Case {
        const char* name;
        int w, h;
    } cases[] = {
        {"cmd_hand", 17, 17},           {"cmd_zoom", 17, 17},         {"cmd_first", 17, 17},
        {"cmd_previous", 17, 17},       {"cmd_next", 17, 17},         {"cmd_last", 17, 17},
        {"cmd_portrait", 17, 17},       {"cmd_landscape", 17, 17},    {"cmd_fit_actual", 17, 17},
        {"cmd_fit_window", 17, 17},     {"cmd_fit_width", 17, 17},    {"cmd_full_screen_end", 17, 17},
        {"cmd_separator", 5, 16},       {"cmd_combo_popup", 15, 16},  {"cmd_combo_popup_disabled", 15, 16},
        {"cmd_combo_popup_selected", 15, 16}, {"cur_zoom_enabled", 32, 32}, {"cur_zoom_disabled", 32, 32},
        {"cur_hand_open", 32, 32},      {"cur_hand_closed", 32, 32},
    };
    for (const Case& c : cases) {
        wxImage image = ZORPGetImage(c.name);
        // An assertion, unlike the expectations around it, ends the test at the first image that
        // cannot be loaded.
        ASSERT_TRUE(image.IsOk()) << c.name;
        EXPECT_EQ(image.GetSize(), wxSize(c.w, c.h)) << c.name;
    }
    for (const char* spin : {"first", "left", "right", "last"})
        for (const char* state : {"", "_disabled", "_selected"}) {
            // Four buttons in three states make 12 images, all of one size.
            wxString name = wxString::Format("cmd_spin_%s%s", spin, state);
            EXPECT_EQ(ZORPGetImage(name).GetSize(), wxSize(16, 16)) << name;
        }
    // Tool bitmaps are masked by the colour of the hand's corner pixel.
    EXPECT_EQ(GetBackgroundColor("cmd_hand"), wxColour(192, 192, 192));
    // Checks the step from image to cursor for one hand and one zoom cursor; the other two are
    // covered above as images only.
    EXPECT_TRUE(LoadViewCursor("cur_hand_open").IsOk());
    EXPECT_TRUE(LoadViewCursor("cur_zoom_enabled").IsOk());
}
