// The text settings that change how text is set: kerning, tab stops, line
// spacing and lines to skip, indents and paragraph alignment, sub and
// superscript, backspacing; checked on the records the show words write and
// on the drawn page, through the service and real Ghostscript.
#include <gtest/gtest.h>

#include <wx/image.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "TestUtil.h"
#include "WKIProxyService.h"
#include "ZORPServiceInterface.h"

namespace {

class TextLayoutWordTest : public ::testing::Test {
protected:
    void SetUp() override {
        service.reset(ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false));
        ASSERT_TRUE(service);
        service->Start();
        observer.out = &error;
        service->RegisterObserver(&observer);
    }
    void TearDown() override { service->UnregisterObserver(&observer); }
    // Runs the commands on a page in points, y down from the top.
    void Run(const std::string& commands) {
        error.clear();
        service->RunCode("%!\nQMF\nPOINT SETUNIT ORITL PORT\n/NHE 20 SETFONT\n" + commands + "\nPAGEBRK\n", 1, "unk");
    }
    // The numeric fields x y w h of the n-th record of the keyword.
    std::vector<double> Box(const std::string& kw, int n = 0) {
        // records may hold text bytes: the channel is read byte for byte
        std::istringstream lines(std::string(service->GetBackChannel().mb_str(wxConvISO8859_1)));
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind(kw + " ", 0) != 0 || n-- > 0) continue;
            std::vector<std::string> f;
            std::istringstream words(line);
            for (std::string w; words >> w;) f.push_back(w);
            if (f.size() < 8) return {};
            return {std::atof(f[4].c_str()), std::atof(f[5].c_str()), std::atof(f[6].c_str()),
                    std::atof(f[7].c_str())};
        }
        return {};
    }
    // The width of the first text record of the commands.
    double Width(const std::string& commands, const std::string& kw = "SH") {
        Run(commands);
        EXPECT_EQ("", error) << commands;
        const std::vector<double> box = Box(kw);
        EXPECT_EQ(4u, box.size()) << commands << "\n" << service->GetBackChannel();
        return box.size() == 4 ? box[2] : -1;
    }
    // Columns (points at 72 dpi) of the leftmost and rightmost ink between
    // the rows y0 and y1 (points from the top); -1 without ink.
    std::pair<int, int> InkColumns(int y0, int y1) {
        const wxImage page = WKIGetPageImage(service.get());
        std::pair<int, int> r{-1, -1};
        if (!page.IsOk()) return r;
        const double s = page.GetWidth() / 612.0;
        for (int y = int(y0 * s); y < int(y1 * s) && y < page.GetHeight(); ++y)
            for (int x = 0; x < page.GetWidth(); ++x)
                if (page.GetRed(x, y) < 128) {
                    const int px = int(x / s);
                    if (r.first < 0 || px < r.first) r.first = px;
                    if (px > r.second) r.second = px;
                }
        return r;
    }
    std::unique_ptr<ZORPServiceInterface> service;
    struct Catch : WKIObserver {
        std::string* out = nullptr;
        void NotifyWKIError(wxString& e) override { *out = e.ToStdString(); }
    } observer;
    std::string error;
};

}  // namespace

TEST_F(TextLayoutWordTest, KerningNarrowsOrWidensTheText) {
    const std::string text = "100 100 MOVETO (AVAVAV) SH";
    const double plain = Width(text);
    ASSERT_GT(plain, 50);
    struct Case {
        const char* setting;
        int sign;  // against the plain width
    };
    const Case cases[] = {
        {"[1 0 0] SETKERN", -1},          // the font's pairs A-V and V-A come closer
        {"[0 -2 0] SETKERN", -1},         // tighter track
        {"[0 0 -1] SETKERN", -1},         // tighter degree
        {"[0 2 0] SETKERN", 1},           // looser track
        {"[0 0 0] SETKERN", 0},           // off
        {"[1 0 0] SETKERN [0 0 0] SETKERN", 0},
        {"/K1 [1 0 0] INDEXKERN K1", -1}, // the index name applies it
        {"/K1 [1 0 0] INDEXKERN", 0},     // defining the index applies nothing
    };
    for (const Case& c : cases) {
        const double w = Width(std::string(c.setting) + " " + text);
        if (c.sign < 0) {
            EXPECT_LT(w, plain - 1) << c.setting;
        } else if (c.sign > 0) {
            EXPECT_GT(w, plain + 1) << c.setting;
        } else {
            EXPECT_NEAR(plain, w, 0.01) << c.setting;
        }
    }
    // A stronger pair-wise value kerns more; null keeps the value in force.
    const double k1 = Width("[1 0 0] SETKERN " + text);
    EXPECT_LT(Width("[2 0 0] SETKERN " + text), k1 - 1);
    EXPECT_NEAR(k1, Width("[1 0 0] SETKERN [null null null] SETKERN " + text), 0.01);
    // A pair the font does not kern keeps its width.
    EXPECT_NEAR(Width("100 100 MOVETO (OO) SH"), Width("[1 0 0] SETKERN 100 100 MOVETO (OO) SH"), 0.01);
}

TEST_F(TextLayoutWordTest, ATabMovesTheNextWordToItsStop) {
    const double b = Width("100 100 MOVETO (b) SH");
    const double zero = Width("100 100 MOVETO (0) SH");
    const double tail = Width("100 100 MOVETO (12.5) SH");
    struct Case {
        const char* commands;
        double width;  // of the text record: up to the stop, then the rest
    };
    const Case cases[] = {
        {"100 100 MOVETO (a\\tb) SH", 8 * zero + b},                      // every 8 characters by default
        {"4 SETTAB 100 100 MOVETO (a\\tb) SH", 4 * zero + b},
        {"60 SETUTAB 100 100 MOVETO (a\\tb) SH", 60 + b},                 // every 60 units
        {"[[0 150] 40] SETTABS 100 100 MOVETO (a\\tb) SH", 150 + b},      // a left stop
        {"[[0 150] 40] SETTABS 100 100 MOVETO (a\\tb\\tb) SH", 190 + b},  // then the spacing
        {"[[1 150] 40] SETTABS 100 100 MOVETO (a\\t12.5) SH", 150},       // a right stop
        {"[[2 150] 40] SETTABS 100 100 MOVETO (a\\t12.5) SH", 150 + tail / 2},
        // stops count from the line's start, not from the text's
        {"60 SETUTAB 100 100 MOVETO 130 MOVEH (a\\tb) SH", 30 + b},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.width, Width(c.commands), 0.05) << c.commands;
    // A right stop with an alignment character puts that character on the stop.
    const double toPoint = Width("100 100 MOVETO (12) SH");
    EXPECT_NEAR(150 + tail - toPoint, Width("[[1 150 null (.)] 40] SETTABS 100 100 MOVETO (a\\t12.5) SH"), 0.05);

    // On the page: the word after the tab starts at the stop, a leader fills the gap.
    Run("[[0 200] 40] SETTABS 100 100 MOVETO (a\\tb) SHL");
    const std::pair<int, int> gap = InkColumns(80, 105);
    EXPECT_GE(gap.first, 99);
    EXPECT_LE(gap.first, 102);
    EXPECT_GE(gap.second, 300);
    auto inkBetween = [this](int x0, int x1) {
        const wxImage page = WKIGetPageImage(service.get());
        const double s = page.GetWidth() / 612.0;
        int n = 0;
        for (int y = int(80 * s); y < int(105 * s); ++y)
            for (int x = int(x0 * s); x < int(x1 * s); ++x) n += page.GetRed(x, y) < 128;
        return n;
    };
    EXPECT_EQ(0, inkBetween(120, 298)) << "nothing between the word and the stop";
    EXPECT_GT(inkBetween(300, 315), 0) << "the second word at the stop";
    Run("[[0 200 (.) null] 40] SETTABS 100 100 MOVETO (a\\tb) SHL");
    EXPECT_GT(inkBetween(130, 290), 0) << "the leader dots";
}

TEST_F(TextLayoutWordTest, LineSpacingAndLinesToSkipSetTheBaselineStep) {
    struct Case {
        const char* setting;
        double step;  // between the two lines' records
    };
    const Case cases[] = {
        {"", 20},                        // the font size
        {"30 SETLSP", 30},
        {"0 SETLSP", 20},                // 0: the font size again
        {"2 SETLFI", 40},
        {"30 SETLSP 3 SETLFI", 90},
        {"/L1 25 INDEXLSP L1", 25},
    };
    for (const Case& c : cases) {
        Run(std::string(c.setting) + " 100 100 MOVETO (one) SHL (two) SHL");
        EXPECT_EQ("", error) << c.setting;
        const std::vector<double> a = Box("SHL", 0), b = Box("SHL", 1);
        ASSERT_EQ(4u, a.size()) << c.setting;
        ASSERT_EQ(4u, b.size()) << c.setting;
        EXPECT_NEAR(c.step, b[1] - a[1], 0.01) << c.setting;
    }
}

TEST_F(TextLayoutWordTest, ParagraphsTakeTheIndentAndTheAlignment) {
    const std::string para = "(one two three four five six seven eight nine ten eleven twelve) ";
    // Leftmost and rightmost ink of the first three lines (20 points apart,
    // the first baseline at 120).
    auto lines = [&](const std::string& commands) {
        Run("200 SETCOLWIDTH " + commands);
        EXPECT_EQ("", error) << commands;
        return std::vector<std::pair<int, int>>{InkColumns(102, 124), InkColumns(122, 144), InkColumns(142, 164)};
    };
    const auto plain = lines("100 120 MOVETO " + para + "0 SHP");
    EXPECT_NEAR(100, plain[0].first, 2);
    EXPECT_NEAR(100, plain[1].first, 2);
    const auto indented = lines("30 SETINDENT 100 120 MOVETO " + para + "0 SHP");
    EXPECT_NEAR(130, indented[0].first, 2) << "the first line starts in";
    EXPECT_NEAR(100, indented[1].first, 2);
    const auto hanging = lines("-30 SETINDENT 100 120 MOVETO " + para + "0 SHP");
    EXPECT_NEAR(100, hanging[0].first, 2);
    EXPECT_NEAR(130, hanging[1].first, 2) << "the further lines hang in";
    // Justified: the lines fill the column; an alignment index name stands in
    // for the code's alignment.
    for (const std::string& justified : {"100 120 MOVETO " + para + "3 SHP",
                                         "/J 3 INDEXALIGN J 100 120 MOVETO " + para + "0 SHP"}) {
        const auto just = lines(justified);
        EXPECT_NEAR(300, just[0].second, 2) << justified;
        EXPECT_NEAR(300, just[1].second, 2) << justified;
    }
    // The last line of a paragraph justified with its last line right ends on the column's edge.
    const auto lastRight = lines("100 120 MOVETO (one two three four five six) 4 SHP");
    EXPECT_NEAR(300, lastRight[1].second, 2);
    EXPECT_GT(lastRight[1].first, 150);
    const auto right = lines("100 120 MOVETO " + para + "1 SHP");
    EXPECT_NEAR(300, right[0].second, 2);
    EXPECT_GT(right[0].first, 102);
    Run("/J 7 INDEXALIGN");
    EXPECT_NE(std::string::npos, error.find("BeginError: rangecheck in INDEXALIGN")) << error;
}

TEST_F(TextLayoutWordTest, SubAndSuperscriptShiftAndScaleTheText) {
    Run("100 100 MOVETO (x) SH");
    const std::vector<double> plain = Box("SH");
    ASSERT_EQ(4u, plain.size());
    struct Case {
        const char* setting;
        int shift;  // -1 raised, 1 lowered (y down)
        bool smaller;
    };
    const Case cases[] = {
        {"/SUP SETTXS", -1, true},
        {"/SUB SETTXS", 1, true},
        {"/S1 /SUP INDEXSST S1", -1, true},
        {"[0.5 1] SETTXS", -1, false},
        {"/SUP SETTXS null SETTXS", 0, false},
    };
    for (const Case& c : cases) {
        Run(std::string(c.setting) + " 100 100 MOVETO (x) SH");
        EXPECT_EQ("", error) << c.setting;
        const std::vector<double> box = Box("SH");
        ASSERT_EQ(4u, box.size()) << c.setting;
        const double bottom = box[1] + box[3], plainBottom = plain[1] + plain[3];
        if (c.shift < 0) {
            EXPECT_LT(bottom, plainBottom - 1) << c.setting;
        } else if (c.shift > 0) {
            EXPECT_GT(bottom, plainBottom + 1) << c.setting;
        } else {
            EXPECT_NEAR(bottom, plainBottom, 0.01) << c.setting;
        }
        if (c.smaller) {
            EXPECT_LT(box[2], plain[2] - 1) << c.setting;
        } else {
            EXPECT_NEAR(box[2], plain[2], 0.01) << c.setting;
        }
    }
}

TEST_F(TextLayoutWordTest, BackspacingOverstrikesWhenSwitchedOn) {
    const double o = Width("100 100 MOVETO (O) SH");
    const double slash = Width("100 100 MOVETO (/) SH");
    EXPECT_NEAR(o + slash, Width("100 100 MOVETO (O\\b/) SH"), 0.05);   // off: the backspace takes no room
    EXPECT_NEAR(o + slash, Width("BACKSP_off 100 100 MOVETO (O\\b/) SH"), 0.05);
    EXPECT_NEAR(slash, Width("BACKSPF_on 100 100 MOVETO (O\\b/) SH"), 0.05);
    EXPECT_NEAR(o / 2 + slash, Width("BACKSPP_on 100 100 MOVETO (O\\b/) SH"), 0.05);
}

TEST_F(TextLayoutWordTest, BadTabAndKerningOperandsAreTheCommandsErrors) {
    const std::pair<const char*, const char*> cases[] = {
        {"[] SETTABS", "rangecheck in SETTABS"},
        {"[[0 10] (x)] SETTABS", "typecheck in SETTABS"},
        {"[[0 10 (.)] 5] SETTABS", "rangecheck in SETTABS"},
        {"[[3 10] 5] SETTABS", "rangecheck in SETTABS"},
        {"(x) SETUTAB", "typecheck in SETUTAB"},
        {"[1 0] SETKERN", "rangecheck in SETKERN"},
        {"[1 (x) 0] SETKERN", "typecheck in SETKERN"},
        {"(x) SETTXS", "typecheck in SETTXS"},
        {"(x) SETLFI", "typecheck in SETLFI"},
    };
    for (const auto& c : cases) {
        Run(c.first);
        EXPECT_NE(std::string::npos, error.find(std::string("BeginError: ") + c.second)) << c.first << "\n" << error;
    }
}

TEST_F(TextLayoutWordTest, MixedFontTextSwitchesFontsAndColoursByIndexName) {
    const std::string defs = "/B /NTRB 30 INDEXFONT /R RED INDEXCOLOR ";
    const double plain = Width("100 100 MOVETO (Plain ) SH");
    const double bold = Width("/NTRB 30 SETFONT 100 100 MOVETO (bold) SH");
    struct Case {
        std::string commands;
        double width;  // of the SHF record
    };
    const Case cases[] = {
        {defs + "100 100 MOVETO (Plain //Bbold) 0 SHMF", plain + bold},
        {defs + "(++) 1 SETFTSW 100 100 MOVETO (Plain ++Bbold) 0 SHMF", plain + bold},
        {defs + "100 100 MOVETO (Plain //Rbold) 0 SHMF", plain + Width("100 100 MOVETO (bold) SH")},
        // an unknown name, or a switch of another sequence, stays text
        {defs + "100 100 MOVETO (Plain //Xbold) 0 SHMF", Width("100 100 MOVETO (Plain //Xbold) SH")},
        {defs + "(++) 1 SETFTSW 100 100 MOVETO (Plain //Bbold) 0 SHMF", Width("100 100 MOVETO (Plain //Bbold) SH")},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.width, Width(c.commands, "SHF"), 0.05) << c.commands;
    // Only the mixed-font words switch, and the switch ends with the text.
    EXPECT_NEAR(Width("100 100 MOVETO (Plain //Bbold) SH"), Width(defs + "100 100 MOVETO (Plain //Bbold) SH"), 0.05);
    Run(defs + "100 100 MOVETO (x//Bx) 0 SHMF (x) SH count 0 ne { (LEFT ) print count = } if");
    EXPECT_EQ("", error);
    EXPECT_NEAR(Width("100 100 MOVETO (x) SH"), Box("SH")[2], 0.05);
    EXPECT_EQ(std::string::npos, service->GetBackChannel().find("LEFT"));
    // On its decimal point, nothing is left behind on the operand stack.
    Run("100 100 MOVETO (12.5) 4 SHMF count 0 ne { (LEFT ) print count = } if");
    EXPECT_EQ("", error);
    EXPECT_EQ(std::string::npos, service->GetBackChannel().find("LEFT"));
    // The colour switch paints the rest red.
    Run(defs + "100 100 MOVETO (Plain //Rred) 0 SHMF");
    const wxImage page = WKIGetPageImage(service.get());
    ASSERT_TRUE(page.IsOk());
    int red = 0;
    for (int y = 0; y < page.GetHeight(); ++y)
        for (int x = 0; x < page.GetWidth(); ++x)
            red += page.GetRed(x, y) > 200 && page.GetGreen(x, y) < 60 && page.GetBlue(x, y) < 60;
    EXPECT_GT(red, 20);
}

TEST_F(TextLayoutWordTest, ShiftJisParagraphsBreakBetweenDoubleByteCharacters) {
    // One word of Latin letters joined by double-byte characters: no blank to
    // break at, but Shift_JIS text breaks beside each double-byte character.
    const std::string para = "100 100 MOVETO (AAAA\\202\\240BBBB\\202\\242CCCC) 60 0 SHP";
    struct Case {
        const char* setting;
        int lines;
    };
    // In a column of 60 points each piece fits alone, no two together: five lines.
    const Case cases[] = {{"", 1}, {"(90ms-RKSJ-H) SETCJKENCMAP ", 5}};
    Run("100 100 MOVETO (A) 60 0 SHP");
    ASSERT_EQ(4u, Box("SHP").size());
    const double oneLine = Box("SHP")[3];
    for (const Case& c : cases) {
        Run(c.setting + para);
        EXPECT_EQ("", error) << c.setting;
        const std::vector<double> box = Box("SHP");
        ASSERT_EQ(4u, box.size()) << c.setting;
        EXPECT_NEAR((c.lines - 1) * 20 + oneLine, box[3], 0.05) << c.setting;
    }
}
