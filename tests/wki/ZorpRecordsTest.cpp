// Back-channel records of ZORP jobs through the service and real Ghostscript:
// page geometry, source keys, unit texts, and boxes that cover what was drawn.
#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagjpeg.h>
#include <wx/imagtiff.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TestUtil.h"
#include "WKIProxyService.h"
#include "ZORPServiceInterface.h"

namespace {

std::vector<std::string> Lines(const wxString& text) {
    std::vector<std::string> out;
    wxStringTokenizer tk(text, "\n", wxTOKEN_STRTOK);
    while (tk.HasMoreTokens())
        out.push_back(tk.GetNextToken().ToStdString());
    return out;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    wxStringTokenizer tk(line, " \t", wxTOKEN_STRTOK);
    while (tk.HasMoreTokens())
        out.push_back(tk.GetNextToken().ToStdString());
    return out;
}

// The first record of that keyword.
std::string Record(const wxString& text, const std::string& keyword) {
    for (const std::string& l : Lines(text))
        if (l == keyword || l.rfind(keyword + " ", 0) == 0)
            return l;
    return {};
}

struct ZorpRecordsRgb {
    int r, g, b;
};

struct Box {
    long x, y, w, h;
};

// How the page layout places a record's box on the rendered page (points
// converted at zoom z, rotation 0), written out independently of the reader.
long RoundHalfUp(double v) {
    double t = std::trunc(v);
    return static_cast<long>(v - t >= 0.5 ? t + 1 : t);
}

Box PlaceRecord(const std::string& record, double pageW, double pageH, double z) {
    std::vector<std::string> f = Fields(record);
    EXPECT_GE(f.size(), 8u) << record;
    if (f.size() < 8)
        return {0, 0, 0, 0};
    const double unit = std::stod(f[1]);
    const bool topOrigin = f[2].size() > 1 && f[2][1] != '0';
    const int q = std::stoi(f[3]);
    const double u = std::stod(f[4]) * unit, w = std::stod(f[5]) * unit;
    double a = 0, b = 0;
    switch (q) {
    case 0: a = u; b = topOrigin ? w : pageH - w; break;
    case 1: a = topOrigin ? pageW - w : w; b = u; break;
    case 2: a = pageW - u; b = topOrigin ? pageH - w : w; break;
    case 3: a = topOrigin ? w : pageW - w; b = pageH - u; break;
    }
    const long px = RoundHalfUp(a * z), py = RoundHalfUp(b * z);
    const long lw = RoundHalfUp(std::stod(f[6]) * unit * z), lh = RoundHalfUp(std::stod(f[7]) * unit * z);
    switch (q) {
    case 1: return {px - lh, py, lh, lw};
    case 2: return {px - lw, py - lh, lw, lh};
    case 3: return {px, py - lw, lh, lw};
    default: return {px, py, lw, lh};
    }
}

// Bounding box of the pixels darker than mid grey; w 0 when there are none.
Box InkBox(const wxImage& im) {
    long x0 = im.GetWidth(), y0 = im.GetHeight(), x1 = -1, y1 = -1;
    for (int y = 0; y < im.GetHeight(); ++y)
        for (int x = 0; x < im.GetWidth(); ++x)
            if (im.GetRed(x, y) < 128) {
                x0 = std::min<long>(x0, x);
                y0 = std::min<long>(y0, y);
                x1 = std::max<long>(x1, x);
                y1 = std::max<long>(y1, y);
            }
    if (x1 < 0)
        return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

std::string Show(const Box& b) {
    return "(" + std::to_string(b.x) + "," + std::to_string(b.y) + " " + std::to_string(b.w) + "x" +
           std::to_string(b.h) + ")";
}

class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        service.reset(ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false));
        ASSERT_TRUE(service);
        service->Start();
    }
    wxString Run(const std::string& job, int page = 1) {
        EXPECT_EQ(service->RunCode(job, page, "unk"), 0) << job;
        return service->GetBackChannel();
    }
    wxImage Page() { return WKIGetPageImage(service.get()); }

    std::unique_ptr<ZORPServiceInterface> service;
};

TEST_F(RecordsTest, MarkerKeyIsInForceBeforeTheFirstRecordOfEachPage) {
    wxString bc = Run("%!\nQMF\n100 200 (t.ps:8,13)~RT MOVETO PAGEBRK\n");
    EXPECT_EQ(bc, "CRT t.ps:8,13\npgx 612\npgy 792\nmup 0 [1 1 0 0 612 0 792]\nCRT t.ps:8,13\nmvt\n");

    // the key of page 1's last marker heads page 2, also when a page device
    // change comes between them; one mup per page and none after the last
    const std::string job =
        "%!\nQMF\n(a:1,2)~RT 1 1 MOVETO (a:3,4)~RT 0 0 5 5 BLACK DRAWB PAGEBRK\n"
        "<< /PageSize [300 200] >> setpagedevice 2 2 MOVETO (a:5,6)~RT 3 3 MOVETO PAGEBRK\n"
        "PAGEBRK\n";
    const std::vector<std::string> want[] = {
        {"CRT a:1,2", "pgx 612", "pgy 792", "mup 0 [1 1 0 0 612 0 792]", "CRT a:1,2", "mvt", "CRT a:3,4", "bx1"},
        {"pgx 300", "pgy 200", "mup 0 [1 1 0 0 300 0 200]", "CRT a:3,4", "mvt", "CRT a:5,6", "mvt"},
        {"pgx 300", "pgy 200", "mup 0 [1 1 0 0 300 0 200]", "CRT a:5,6"},
    };
    for (int page = 1; page <= 3; ++page) {
        std::vector<std::string> got = Lines(Run(job, page));
        ASSERT_EQ(got.size(), want[page - 1].size()) << "page " << page << "\n" << service->GetBackChannel();
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i].substr(0, want[page - 1][i].size()), want[page - 1][i]) << "page " << page;
    }
    EXPECT_EQ(service->GetPageCount(), 3);
}

TEST_F(RecordsTest, UnitTextsAndFieldLayout) {
    const struct {
        const char* setunit;
        const char* text;
    } units[] = {{"DOT3", "0.24"}, {"PELS", "0.3"}, {"POINT", "1.0"}, {"CM", "28.3465"},
                 {"MM", "2.83465"}, {"INCH", "72.0"}, {"300", "0.24"}, {"", "0.24"}};
    for (const auto& u : units) {
        wxString bc = Run(std::string("%!\nQMF\n") + u.setunit + (*u.setunit ? " SETUNIT" : "") +
                          " ORITL 1 2 MOVETO (k:1,2)~RT (a b) SHL 1 1 2 2 BLACK DRAWB PAGEBRK\n");
        for (const char* kw : {"SHL", "bx1"}) {
            std::string rec = Record(bc, kw);
            std::vector<std::string> f = Fields(rec);
            ASSERT_GE(f.size(), 10u) << u.setunit << ": " << bc;
            EXPECT_EQ(rec.substr(0, 4), std::string(kw) + " ") << rec;
            EXPECT_NE(rec[4], ' ') << rec;
            EXPECT_EQ(f[1], u.text) << u.setunit;
            EXPECT_EQ(f[2], "11") << rec;
            EXPECT_EQ(f[3], "0") << rec;
            EXPECT_GE(std::stod(f[6]), 0) << rec;
            EXPECT_GE(std::stod(f[7]), 0) << rec;
            EXPECT_EQ(f[f.size() - 2], "-1") << rec;
            EXPECT_EQ(f.back(), "0") << rec;
        }
        EXPECT_EQ(Fields(Record(bc, "SHL"))[8], "(a\\040b)");
    }
    // ORIBL: origin digits 00; a box drawn up from y names its upper edge
    std::vector<std::string> f =
        Fields(Record(Run("%!\nQMF\nPOINT SETUNIT ORIBL 10 20 30 -5 BLACK DRAWB PAGEBRK\n"), "bx1"));
    ASSERT_EQ(f.size(), 10u);
    EXPECT_EQ(f[2], "00");
    EXPECT_EQ(std::vector<std::string>(f.begin() + 4, f.begin() + 8),
              (std::vector<std::string>{"10", "20", "30", "5"}));
}

// DRAWB's record, placed as the page layout places it, covers the filled pixels
// under every orientation and origin, on a portrait and a landscape sheet.
TEST_F(RecordsTest, BoxRecordsCoverTheirPixelsInEveryFrame) {
    const char* orientations[] = {"PORT", "LAND", "IPORT", "ILAND"};
    const char* origins[] = {"ORIBL", "ORITL"};
    const int sheets[][2] = {{200, 300}, {300, 200}};
    for (const auto& sheet : sheets) {
        service->SetRenderParameters("mswindll", 1.0, 72, sheet[0], sheet[1]);
        for (const char* o : orientations)
            for (const char* g : origins) {
                const std::string what = std::string(o) + " " + g + " on " + std::to_string(sheet[0]) + "x" +
                                         std::to_string(sheet[1]);
                wxString bc = Run(std::string("%!\nQMF\nPOINT SETUNIT ") + o + " " + g +
                                  " (b:1,2)~RT 20 30 50 25 BLACK DRAWB PAGEBRK\n");
                std::string rec = Record(bc, "bx1");
                ASSERT_FALSE(rec.empty()) << what << "\n" << bc;
                Box placed = PlaceRecord(rec, sheet[0], sheet[1], 1.0);
                Box ink = InkBox(Page());
                ASSERT_GT(ink.w, 0) << what;
                EXPECT_LE(std::abs(placed.x - ink.x), 1) << what << " " << rec << Show(placed) << Show(ink);
                EXPECT_LE(std::abs(placed.y - ink.y), 1) << what << " " << rec << Show(placed) << Show(ink);
                EXPECT_LE(std::abs(placed.w - ink.w), 1) << what << " " << rec << Show(placed) << Show(ink);
                EXPECT_LE(std::abs(placed.h - ink.h), 1) << what << " " << rec << Show(placed) << Show(ink);
            }
    }
}

// Left, centred and right-aligned text lies inside its record's box.
TEST_F(RecordsTest, TextInkLiesInsideItsRecordBox) {
    service->SetRenderParameters("mswindll", 2.0, 72, 300, 200);
    for (const char* kw : {"SHL", "SHC", "SHR"})
        for (const char* frame : {"PORT ORITL", "LAND ORIBL", "IPORT ORIBL", "ILAND ORITL"}) {
            wxString bc = Run(std::string("%!\nQMF\nPOINT SETUNIT ") + frame +
                              " /NHE 20 SETFONT 100 60 MOVETO (s:1,2)~RT (Hgjy) " + kw + " PAGEBRK\n");
            std::string rec = Record(bc, kw);
            ASSERT_FALSE(rec.empty()) << bc;
            Box placed = PlaceRecord(rec, 300, 200, 2.0);
            Box ink = InkBox(Page());
            ASSERT_GT(ink.w, 0) << kw << " " << frame;
            EXPECT_GE(ink.x, placed.x - 1) << kw << " " << frame << " " << rec << Show(placed) << Show(ink);
            EXPECT_GE(ink.y, placed.y - 1) << kw << " " << frame << " " << rec << Show(placed) << Show(ink);
            EXPECT_LE(ink.x + ink.w, placed.x + placed.w + 1) << kw << " " << frame << " " << rec << Show(placed)
                                                              << Show(ink);
            EXPECT_LE(ink.y + ink.h, placed.y + placed.h + 1) << kw << " " << frame << " " << rec << Show(placed)
                                                              << Show(ink);
        }
}

// Each command writes its kind's record with the fields the page layout reads.
TEST_F(RecordsTest, CommandsWriteTheirKindsRecords) {
    const struct {
        const char* command;
        const char* keyword;
        size_t fields;
    } table[] = {
        {"10 10 20 20 BLACK DRAWB", "bx1", 10},
        {"10 10 20 20 BLACK 4 DRAWBR", "bx2", 11},
        {"10 10 20 20 [/RED /PAT1] DRAWC", "drc", 10},
        {"10 10 20 10 BLUE 3 0 15 DRAWBM", "bx3", 10},
        {"10 10 20 10 BLUE 2 3 0 15 DRAWBRM", "bx4", 11},
        {"(a b) SH", "SH", 11},
        {"(ab) SHJ", "SHJ", 11},
        {"(ab) SHr", "SHr", 11},
        {"(ab) SHc", "SHc", 11},
        {"(ab) SHj", "SHj", 11},
        {"(ab) 45 RED 0 SHX", "SHX", 13},
        {"(a long text to cut) 40 2 SHT", "SHT", 13},
        {"(ab) 0 SHt", "SHt", 13},
        {"(ab) 0 SHMF", "SHF", 12},
        {"(ab) 100 1 SHmf", "SHf", 12},
        {"(one two three four five) 60 0 SHP", "SHP", 13},
        {"(one two) [50 40 14] 0 SHp", "SHp", 13},
        {"5 MOVEHR", "mvr", 1},
        {"1 1 MOVEH", "mvh", 1},
        {"{ 0 0 moveto 9 9 lineto stroke } CACHE 2 30 SCALL", "exs", 12},
    };
    for (const auto& row : table) {
        wxString bc = Run(std::string("%!\nQMF\nPOINT SETUNIT ORITL 100 100 MOVETO (c:1,2)~RT ") + row.command +
                          " PAGEBRK\n");
        std::string rec = Record(bc, row.keyword);
        ASSERT_FALSE(rec.empty()) << row.command << "\n" << bc;
        EXPECT_EQ(Fields(rec).size(), row.fields) << rec;
    }
    // repeated boxes: one bxm per further copy, displaced; after bx4 with the extra field
    std::vector<std::string> lines = Lines(Run("%!\nQMF\nPOINT SETUNIT ORITL 10 10 20 10 BLUE 2 3 0 15 DRAWBRM PAGEBRK\n"));
    std::vector<std::string> boxes;
    for (const std::string& l : lines)
        if (l.rfind("bx", 0) == 0)
            boxes.push_back(l);
    EXPECT_EQ(boxes, (std::vector<std::string>{"bx4 1.0 11 0 10 10 20 10 2 -1 0", "bxm 1.0 11 0 10 25 20 10 - -1 0",
                                               "bxm 1.0 11 0 10 40 20 10 - -1 0"}));
    // a segment's records lie between exs and end
    wxString bc = Run("%!\nQMF\nPOINT SETUNIT ORITL 50 50 MOVETO (s:1,1)~RT { (s:2,2)~RT 1 1 2 2 BLACK DRAWB } SCALL "
                      "(s:3,3)~RT 1 1 MOVETO PAGEBRK\n");
    // (after exs the extent it draws: it has no bounding box)
    EXPECT_TRUE(bc.Contains("exs 1.0 11 0 50 50 0 0 - (inline) -1 0\nbbx ")) << bc;
    EXPECT_TRUE(bc.Contains("\nCRT s:2,2\nbx1 1.0 11 0 1 1 2 2 -1 0\nend\nCRT s:3,3\nmvt\n")) << bc;
}

// BCALL gives back the settings it found, FCALL keeps those it made.
TEST_F(RecordsTest, CalledResourcesRestoreOrKeepSettings) {
    service->SetRenderParameters("mswindll", 1.0, 72, 100, 60);
    const struct {
        const char* call;
        ZorpRecordsRgb want;
    } cases[] = {{"{ BLUE SETTXC } BCALL", {255, 0, 0}}, {"{ BLUE SETTXC } FCALL", {0, 0, 255}}};
    for (const auto& c : cases) {
        Run(std::string("%!\nQMF\nPOINT SETUNIT ORITL RED SETTXC ") + c.call +
            " /NHEB 40 SETFONT 5 45 MOVETO (IIII) SHL PAGEBRK\n");
        wxImage im = Page();
        // pixels of the expected hue against those of the other one
        int want = 0, other = 0;
        for (int y = 0; y < im.GetHeight(); ++y)
            for (int x = 0; x < im.GetWidth(); ++x) {
                const int r = im.GetRed(x, y), b = im.GetBlue(x, y);
                const bool red = r > b + 100, blue = b > r + 100;
                if ((c.want.r > 0 && red) || (c.want.b > 0 && blue))
                    ++want;
                else if (red || blue)
                    ++other;
            }
        EXPECT_GT(want, 50) << c.call;
        EXPECT_LT(other, want / 4) << c.call;
    }
}

// A segment's own commands draw at the current point of its call, also when
// called from inside another segment, not at the page's corner.
TEST_F(RecordsTest, SegmentCommandsDrawAtTheCallsCurrentPoint) {
    zorptest::TempDir dir;
    const std::string inner = dir.Join("inner.seg"), outer = dir.Join("outer.seg");
    std::ofstream(inner) << "%!\n%%BoundingBox: 0 0 20 10\nPOINT SETUNIT ORIBL\n0 0 20 10 BLACK DRAWB\n";
    std::ofstream(outer) << "%!\n%%BoundingBox: 0 0 40 20\nPOINT SETUNIT ORIBL\n10 5 MOVETO (" << inner
                         << ") SCALL\n";
    service->SetRenderParameters("mswindll", 1.0, 72, 100, 200);
    const struct {
        std::string job;
        Box ink;  // in the page image, y down from the top (200 points high)
    } cases[] = {
        // ORITL 50 30: the segment's lower left corner 30 points below the top
        {"POINT SETUNIT ORITL PORT 50 30 MOVETO (" + inner + ") SCALL", {50, 20, 20, 10}},
        {"POINT SETUNIT ORIBL PORT 60 60 MOVETO (" + inner + ") SCALL", {60, 130, 20, 10}},
        {"POINT SETUNIT ORIBL PORT 60 60 MOVETO (" + outer + ") SCALL", {70, 125, 20, 10}},
        {"POINT SETUNIT ORIBL PORT 40 50 MOVETO (" + inner + ") 2 SCALL", {40, 130, 40, 20}},
    };
    for (const auto& c : cases) {
        Run("%!\nQMF\n" + c.job + " PAGEBRK\n");
        const Box ink = InkBox(Page());
        EXPECT_LE(std::abs(ink.x - c.ink.x), 1) << c.job << Show(ink);
        EXPECT_LE(std::abs(ink.y - c.ink.y), 1) << c.job << Show(ink);
        EXPECT_LE(std::abs(ink.w - c.ink.w), 1) << c.job << Show(ink);
        EXPECT_LE(std::abs(ink.h - c.ink.h), 1) << c.job << Show(ink);
    }
    // After the call the page's own commands draw where they are placed again.
    Run("%!\nQMF\nPOINT SETUNIT ORIBL 60 60 MOVETO (" + inner + ") SCALL 10 10 30 20 BLACK DRAWB PAGEBRK\n");
    const Box both = InkBox(Page());
    EXPECT_LE(std::abs(both.x - 10), 1) << Show(both);
    EXPECT_LE(std::abs(both.y - 130), 1) << Show(both);
    EXPECT_LE(std::abs(both.y + both.h - 190), 1) << Show(both);
}

// A segment shown on its own page is drawn where its own records place its
// elements, so that the page layout's hot spots lie on what the user sees.
TEST_F(RecordsTest, SegmentShownOnItsOwnDrawsWhereItsRecordsSayWithAnyBoundingBox) {
    service->SetRenderParameters("mswindll", 1.0, 72, 200, 300);
    zorptest::TempDir dir;
    const struct {
        const char* header;
        const char* frame;
    } cases[] = {
        {"%%BoundingBox: 0 0 100 40\n", "ORIBL"},
        {"%%BoundingBox: 5 200 150 290\n", "ORITL"},
        {"", "ORIBL"},
    };
    for (const auto& c : cases) {
        const std::string seg = dir.Join("badge.seg");
        std::ofstream(seg) << "%!\n" << c.header << "POINT SETUNIT " << c.frame << " 10 30 50 20 BLACK DRAWB\n";
        const wxString bc = Run("%!\nQMF\n(" + seg + ") true SHOWRES\n");
        const std::string rec = Record(bc, "bx1");
        ASSERT_FALSE(rec.empty()) << bc;
        const Box placed = PlaceRecord(rec, 200, 300, 1.0);
        const Box ink = InkBox(Page());
        ASSERT_GT(ink.w, 0) << c.header;
        EXPECT_LE(std::abs(placed.x - ink.x), 1) << c.header << rec << Show(placed) << Show(ink);
        EXPECT_LE(std::abs(placed.y - ink.y), 1) << c.header << rec << Show(placed) << Show(ink);
        EXPECT_LE(std::abs(placed.w - ink.w), 1) << c.header << rec << Show(placed) << Show(ink);
        EXPECT_LE(std::abs(placed.h - ink.h), 1) << c.header << rec << Show(placed) << Show(ink);
    }
}

// The IDE's driver jobs and the key samples run through without an error,
// one page each.
TEST_F(RecordsTest, DriverJobsAndSamplesMakeOnePage) {
    zorptest::TempDir dir;
    const std::string seg = dir.Join("logo.seg"), form = dir.Join("a.frm");
    std::ofstream(seg) << "0 0 moveto 50 50 lineto stroke\n";
    std::ofstream(form) << "{POINT SETUNIT PORT ORITL 10 30 MOVETO (form) SHL} FSHOW\n";
    const std::string jobs[] = {
        "%!\nQMF\n(" + seg + ") true SHOWRES\n",
        "%!\nQMF\n(" + form + ") false SHOWRES\n",
        "%!\nQMF\n(" + dir.Join("none.pfa") + ") SHOWFONT\n",
        "%!\nQMF ORITL PORT 0 0 MOVETO (" + seg + ") CACHE 1 0 0 SCALL PAGEBRK\n",
        "%!\nQMF (" + form + ") SETFORM 0 NL PAGEBRK\n",
        "{POINT SETUNIT ILAND ORITL /NHE 24 SETFONT 0 24 MOVETO (x) SHL} FSHOW\n",
        "{POINT SETUNIT LAND ORIBL /NTRB 24 SETFONT 10 10 MOVETO (x) SHC} FSHOW\n",
    };
    for (const std::string& job : jobs) {
        EXPECT_EQ(service->RunCode(job, 1, "unk"), 0) << job;
        EXPECT_EQ(service->GetPageCount(), 1) << job;
        int mups = 0;
        for (const std::string& l : Lines(service->GetBackChannel()))
            mups += l.rfind("mup ", 0) == 0;
        EXPECT_EQ(mups, 1) << job;
    }
}

// Index names select the font and colour they define; shades and F colours
// exist without the resource library's key files.
TEST_F(RecordsTest, IndexNamesAndDefaultKeys) {
    service->SetRenderParameters("mswindll", 1.0, 72, 100, 60);
    wxString bc = Run("%!\nQMF\nPOINT SETUNIT ORITL /F1 /NHEB 40 INDEXFONT /C1 [0 0 1] INDEXCOLOR\n"
                      "F1 C1 5 45 MOVETO (IIII) SHL PAGEBRK\n");
    std::vector<std::string> f = Fields(Record(bc, "SHL"));
    ASSERT_EQ(f.size(), 11u) << bc;
    EXPECT_GT(std::stod(f[7]), 40) << bc;  // the 40-point font's height
    wxImage im = Page();
    int blue = 0;
    for (int y = 0; y < im.GetHeight(); ++y)
        for (int x = 0; x < im.GetWidth(); ++x)
            blue += im.GetBlue(x, y) > 200 && im.GetRed(x, y) < 60;
    EXPECT_GT(blue, 50);

    const struct {
        const char* key;
        int r, g, b;
    } keys[] = {{"~50", 128, 128, 128}, {"~0", 255, 255, 255}, {"FRED", 255, 0, 0}, {"/FBLUE", 0, 0, 255}};
    for (const auto& k : keys) {
        Run(std::string("%!\nQMF\nPOINT SETUNIT ORITL 0 0 100 60 ") + k.key + " DRAWB PAGEBRK\n");
        wxImage page = Page();
        EXPECT_NEAR(page.GetRed(50, 30), k.r, 8) << k.key;
        EXPECT_NEAR(page.GetGreen(50, 30), k.g, 8) << k.key;
        EXPECT_NEAR(page.GetBlue(50, 30), k.b, 8) << k.key;
    }
}

// Pixels of one colour in the last page: r, g, b each within 60 of the given.
int CountColour(const wxImage& im, int r, int g, int b) {
    int n = 0;
    for (int y = 0; y < im.GetHeight(); ++y)
        for (int x = 0; x < im.GetWidth(); ++x)
            n += std::abs(im.GetRed(x, y) - r) < 60 && std::abs(im.GetGreen(x, y) - g) < 60 &&
                 std::abs(im.GetBlue(x, y) - b) < 60;
    return n;
}

// The resource library named by qmfdir: graphic and background keys from
// src/qmf.gep and src/qmf.bat, font keys through encoding/fontlist.
TEST(ResourceLibrary, KeysAndFontsComeFromTheQmfFolder) {
    zorptest::TempDir dir;
    wxFileName::Mkdir(dir.Join("src"), 0700, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(dir.Join("encoding"), 0700, wxPATH_MKDIR_FULL);
    std::ofstream(dir.Join("src/qmf.gep")) << "/GEPBLUE 0 null 0 /BLUE SETGEP\n";
    // a damaged key file costs its own keys only
    std::ofstream(dir.Join("src/qmf.bat")) << "/BAT1 [/RED 0.1 0 0 0 0 0 0 0] SETBAT\nNOSUCHCOMMAND\n";
    std::ofstream(dir.Join("encoding/fontlist")) << "/STARTFF\n  /XCOUR [/Courier 1 2]\n/NOFONT\n/ENDFF\n";
    std::ofstream(dir.Join("encoding/nullfl")) << "/XCOUR /Times-Roman\n/XTIMES /Times-Roman\n";
    wxFileConfig config("t", "t", dir.Join("t.ini"), "", wxCONFIG_USE_LOCAL_FILE);
    config.Write("qmfdir", wxString(dir.Path()));
    std::unique_ptr<ZORPServiceInterface> service(
        ZORPServiceInterfaceFactory::Create(nullptr, nullptr, &config, wxString(), false, false));
    service->Start();
    service->SetRenderParameters("mswindll", 1.0, 72, 100, 60);

    EXPECT_EQ(service->RunCode("%!\nQMF\nPOINT SETUNIT LAND ORITL 0 0 100 60 GEPBLUE DRAWB BAT1 SETTXB PAGEBRK\n", 1, "unk"),
              0);
    EXPECT_GT(CountColour(WKIGetPageImage(service.get()), 0, 0, 255), 5000);

    // Courier's I is 0.6 em wide, Helvetica's (the fallback) 0.28 em.
    const struct {
        const char* key;
        double width;
    } fonts[] = {{"/XCOUR", 96}, {"/XTIMES", 53.3}, {"/NOFONT", 44.5}};
    for (const auto& f : fonts) {
        ASSERT_EQ(service->RunCode(std::string("%!\nQMF\nPOINT SETUNIT ORITL ") + f.key +
                                       " 40 SETFONT 0 50 MOVETO (IIII) SHL PAGEBRK\n",
                                   1, "unk"),
                  0);
        std::vector<std::string> rec = Fields(Record(service->GetBackChannel(), "SHL"));
        ASSERT_EQ(rec.size(), 11u) << f.key;
        EXPECT_NEAR(std::stod(rec[6]), f.width, 1.0) << f.key;
    }
}

// Custom colour files that the library's run file runs add colour keys, read
// as the IDE's key collections read them; a custom key overrides a qmf.gep
// key of the same name; names are taken as names, never run.
TEST(ResourceLibrary, CustomColourFilesOfTheRunFileGiveColourKeys) {
    zorptest::TempDir dir;
    wxFileName::Mkdir(dir.Join("src"), 0700, wxPATH_MKDIR_FULL);
    std::ofstream(dir.Join("src/qmf.gep")) << "/CUST1 [1 0 0] SETCOL\n";
    std::ofstream(dir.Join("src/used.cck")) << "/CUST1 [0 0 1] def % blue\n/CUSTM [0 1 0 0] SETCOL\n"
                                               "/BAD) 0 0 100 60 RED DRAWB ( [0 0 0 1] def\n/SHORT [1 0] def\n";
    std::ofstream(dir.Join("src/unused.cck")) << "/UNUSED [0 0 0 1] def\n";
    std::ofstream(dir.Join("src/zedoda.run")) << "(%os%" + dir.Path() + "/src/used.cck) run\n";
    wxFileConfig config("t", "t", dir.Join("t.ini"), "", wxCONFIG_USE_LOCAL_FILE);
    config.Write("qmfdir", wxString(dir.Path()));
    std::unique_ptr<ZORPServiceInterface> service(
        ZORPServiceInterfaceFactory::Create(nullptr, nullptr, &config, wxString(), false, false));
    service->Start();
    service->SetRenderParameters("mswindll", 1.0, 72, 100, 60);
    // CUSTM is CMYK magenta (read as RGB it would be green)
    const struct {
        const char* key;
        bool (*hue)(int r, int g, int b);
    } keys[] = {{"CUST1", [](int r, int g, int b) { return b > 200 && r < 60 && g < 60; }},
                {"CUSTM", [](int r, int g, int b) { return r > g + 100 && b > g + 60; }}};
    for (const auto& k : keys) {
        ASSERT_EQ(service->RunCode(std::string("%!\nQMF\nPOINT SETUNIT LAND ORITL 0 0 100 60 ") + k.key +
                                       " DRAWB PAGEBRK\n",
                                   1, "unk"),
                  0)
            << k.key;
        const wxImage page = WKIGetPageImage(service.get());
        int n = 0;
        for (int y = 0; y < page.GetHeight(); ++y)
            for (int x = 0; x < page.GetWidth(); ++x)
                n += k.hue(page.GetRed(x, y), page.GetGreen(x, y), page.GetBlue(x, y));
        EXPECT_GT(n, 5000) << k.key;
        EXPECT_EQ(CountColour(page, 255, 0, 0), 0) << k.key;
    }
    // a file the run file does not run, and a line with too few values, add nothing
    for (const char* key : {"UNUSED", "SHORT"})
        EXPECT_NE(service->RunCode(std::string("%!\nQMF\n0 0 10 10 ") + key + " DRAWB PAGEBRK\n", 1, "unk"), 0)
            << key;
}

// ICALL draws a TIFF image's pixels, top row up, in the box of its record.
TEST_F(RecordsTest, ImageCallDrawsTiffPixels) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_TIFF)) wxImage::AddHandler(new wxTIFFHandler);
    zorptest::TempDir dir;
    const std::string path = dir.Join("halves.tif");
    // left half red, right half blue, the bottom row black; 72 dpi
    wxImage img(60, 30);
    img.SetRGB(wxRect(0, 0, 30, 30), 255, 0, 0);
    img.SetRGB(wxRect(30, 0, 30, 30), 0, 0, 255);
    img.SetRGB(wxRect(0, 27, 60, 3), 0, 0, 0);
    img.SetOption(wxIMAGE_OPTION_RESOLUTIONUNIT, wxIMAGE_RESOLUTION_INCHES);
    img.SetOption(wxIMAGE_OPTION_RESOLUTIONX, 72);
    img.SetOption(wxIMAGE_OPTION_RESOLUTIONY, 72);
    ASSERT_TRUE(img.SaveFile(path, wxBITMAP_TYPE_TIFF));
    service->SetRenderParameters("mswindll", 1.0, 72, 100, 60);
    const wxString bc = Run("%!\nQMF\nPOINT SETUNIT LAND ORITL 10 10 MOVETO (" + path + ") ICALL PAGEBRK\n");
    EXPECT_FALSE(bc.Contains("WKI-TIFF")) << bc;
    const std::vector<std::string> f = Fields(Record(bc, "ICA"));
    ASSERT_EQ(f.size(), 14u) << bc;
    const wxImage page = Page();
    const struct {
        int x, y;
        ZorpRecordsRgb want;
    } probes[] = {{15, 15, {255, 0, 0}}, {65, 15, {0, 0, 255}}, {20, 38, {0, 0, 0}}, {80, 20, {255, 255, 255}}};
    for (const auto& p : probes) {
        EXPECT_NEAR(page.GetRed(p.x, p.y), p.want.r, 40) << p.x << "," << p.y;
        EXPECT_NEAR(page.GetGreen(p.x, p.y), p.want.g, 40) << p.x << "," << p.y;
        EXPECT_NEAR(page.GetBlue(p.x, p.y), p.want.b, 40) << p.x << "," << p.y;
    }
    // a second image in the same job is drawn as well
    Run("%!\nQMF\nPOINT SETUNIT LAND ORITL 0 0 MOVETO (" + path + ") ICALL 40 30 MOVETO (" + path +
        ") ICALL PAGEBRK\n");
    EXPECT_NEAR(Page().GetBlue(85, 45), 255, 40);
    EXPECT_NEAR(Page().GetRed(85, 45), 0, 40);
}

// HCOLOR draws; a bracketed MOVEH draws its leader along the line; SHP takes
// an array of strings, one paragraph each.
TEST_F(RecordsTest, HighlightColourLeadersAndParagraphArrays) {
    service->SetRenderParameters("mswindll", 1.0, 72, 100, 60);
    Run("%!\nQMF\nPOINT SETUNIT LAND ORITL 0 0 100 60 HCOLOR DRAWB PAGEBRK\n");
    EXPECT_GT(CountColour(Page(), 255, 0, 0), 5000);

    for (const char* move : {"[90 /BLACK] MOVEH", "[80 /BLACK] MOVEHR"}) {
        wxString bc = Run(std::string("%!\nQMF\nPOINT SETUNIT LAND ORITL 10 30 MOVETO ") + move + " PAGEBRK\n");
        EXPECT_FALSE(Record(bc, std::string(move).find("HR") != std::string::npos ? "mvr" : "mvh").empty()) << bc;
        Box ink = InkBox(Page());
        EXPECT_NEAR(ink.x, 10, 2) << move;
        EXPECT_NEAR(ink.x + ink.w, 90, 4) << move;
        EXPECT_NEAR(ink.y, 30, 2) << move;
        EXPECT_LE(ink.h, 3) << move;
    }

    auto height = [&](const std::string& text) {
        std::vector<std::string> f =
            Fields(Record(Run("%!\nQMF\nPOINT SETUNIT ORITL /NHE 10 SETFONT 12 SETLSP 10 20 MOVETO " + text +
                              " 200 0 SHP PAGEBRK\n"),
                          "SHP"));
        EXPECT_EQ(f.size(), 13u) << text;
        return f.size() == 13u ? std::make_pair(std::stod(f[7]), f[9]) : std::make_pair(0.0, std::string());
    };
    const auto one = height("(aaa bbb ccc)"), two = height("[(aaa bbb) (ccc)]");
    EXPECT_NEAR(two.first - one.first, 12, 0.01);  // a second paragraph, one line step lower
    EXPECT_EQ(two.second, "(aaa\\040bbb\\040ccc)");
}

// SCALL sizes a segment by its bounding box: an alignment code puts the
// point it names at the current point, the box form fits the turned segment
// into its box. The bbx record right after exs, placed as the page layout
// places it (and turned about its centre by the exs angle), covers the ink.
TEST_F(RecordsTest, SegmentCallAlignsAndFitsInItsBox) {
    zorptest::TempDir dir;
    const std::string seg = dir.Join("bar.seg");
    std::ofstream(seg) << "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 40 20\n%%EndComments\n0 0 40 20 rectfill\n";
    service->SetRenderParameters("mswindll", 1.0, 72, 100, 60);
    const struct {
        const char* job;  // after "POINT SETUNIT LAND"
        Box ink;          // pixels, y down
        Box bbx;          // the record's box when it differs from the ink (w 0: the same)
        int angle;
    } cases[] = {
        {"ORITL 50 30 MOVETO (@) 1 0 22 SCALL", {30, 20, 40, 20}, {0, 0, 0, 0}, 0},
        {"ORITL 50 30 MOVETO (@) CACHE .5 0 11 SCALL", {30, 20, 20, 10}, {0, 0, 0, 0}, 0},
        {"ORIBL 10 10 MOVETO (@) 1 0 10 SCALL", {10, 30, 40, 20}, {0, 0, 0, 0}, 0},
        // turned about its top left corner: the record's box turned about its centre
        {"ORITL 50 50 MOVETO (@) 1 90 0 SCALL", {50, 10, 20, 40}, {40, 20, 40, 20}, 90},
        // fill: evenly scaled by 1.5, hanging from the box's top left
        {"ORITL 10 10 MOVETO (@) CACHE [60 40] 0 100 SCALL", {10, 10, 60, 30}, {10, 10, 60, 40}, 0},
        // stretch: the whole box
        {"ORITL 10 10 MOVETO (@) [60 40] 0 200 SCALL", {10, 10, 60, 40}, {0, 0, 0, 0}, 0},
        {"ORIBL 10 10 MOVETO (@) [60 40] 0 200 SCALL", {10, 10, 60, 40}, {0, 0, 0, 0}, 0},
        // turned by 90 in the box, fill, centred
        {"ORITL 10 10 MOVETO (@) [60 40] 90 122 SCALL", {30, 10, 20, 40}, {10, 10, 60, 40}, 0},
        // place: natural size at the bottom right, clipped to the box
        {"ORITL 10 10 MOVETO (@) [30 10] 0 311 SCALL", {10, 10, 30, 10}, {0, 0, 0, 0}, 0},
        // no fit, top right of a wide box
        {"ORITL 10 10 MOVETO (@) [80 40] 0 1 SCALL", {50, 10, 40, 20}, {10, 10, 80, 40}, 0},
    };
    for (const auto& c : cases) {
        std::string job = c.job;
        job.replace(job.find('@'), 1, seg);
        const wxString bc = Run("%!\nQMF\nPOINT SETUNIT LAND " + job + " (k:1,1)~RT 0 0 MOVETO PAGEBRK\n");
        const Box ink = InkBox(Page());
        EXPECT_LE(std::abs(ink.x - c.ink.x) + std::abs(ink.y - c.ink.y), 1) << job << Show(ink);
        EXPECT_LE(std::abs(ink.w - c.ink.w) + std::abs(ink.h - c.ink.h), 1) << job << Show(ink);
        // exs keeps the call's point; bbx follows it; end closes the segment
        std::vector<std::string> lines = Lines(bc);
        size_t i = 0;
        while (i < lines.size() && lines[i].rfind("exs ", 0) != 0) ++i;
        ASSERT_LT(i + 2, lines.size()) << bc;
        std::vector<std::string> exs = Fields(lines[i]);
        ASSERT_EQ(exs.size(), 12u) << lines[i];
        std::istringstream pt(job.substr(6));
        double x = 0, y = 0;
        pt >> x >> y;
        EXPECT_EQ(std::stod(exs[4]), x) << lines[i];
        EXPECT_EQ(std::stod(exs[5]), y) << lines[i];
        EXPECT_EQ(std::stoi(exs[7]), c.angle) << lines[i];
        EXPECT_EQ(Fields(lines[i + 1]).size(), 8u) << lines[i + 1];
        const Box want = c.bbx.w ? c.bbx : c.ink;
        const Box placed = PlaceRecord(lines[i + 1], 100, 60, 1.0);
        EXPECT_LE(std::abs(placed.x - want.x) + std::abs(placed.y - want.y), 1) << lines[i + 1] << Show(placed);
        EXPECT_LE(std::abs(placed.w - want.w) + std::abs(placed.h - want.h), 1) << lines[i + 1] << Show(placed);
        EXPECT_EQ(lines[i + 2], "end") << bc;
    }
    // a segment without a bounding box is as large as what it draws (to
    // within 2 points); the records its drawing writes come once
    const std::string bare = dir.Join("bare.seg"), boxed = dir.Join("boxed.seg");
    std::ofstream(bare) << "10 6 40 20 rectfill\n";
    std::ofstream(boxed) << "10 6 40 20 BLACK DRAWB\n";
    const std::string described = dir.Join("described.seg");
    std::ofstream(described) << "/bar { 10 6 40 20 rectfill } def bar showpage\n";
    const struct {
        const std::string job;
        Box ink;
        int boxes;  // bx1 records
    } bareCases[] = {
        {"ORIBL 50 30 MOVETO (" + bare + ") 1 0 22 SCALL", {30, 20, 40, 20}, 0},  // centre on the point
        {"ORIBL 10 10 MOVETO (" + bare + ") 1 0 10 SCALL", {10, 30, 40, 20}, 0},  // bottom left
        {"ORIBL 50 30 MOVETO (" + boxed + ") 1 0 22 SCALL", {30, 20, 40, 20}, 1},
        {"ORIBL 50 30 MOVETO { 10 6 40 20 BLACK DRAWB } 1 0 22 SCALL", {30, 20, 40, 20}, 1},
        {"ORIBL 50 30 MOVETO (" + described + ") 1 0 22 SCALL", {30, 20, 40, 20}, 0},  // a page description
    };
    for (const auto& c : bareCases) {
        const wxString bc = Run("%!\nQMF\nPOINT SETUNIT LAND " + c.job + " PAGEBRK\n");
        const Box ink = InkBox(Page());
        EXPECT_LE(std::abs(ink.x - c.ink.x) + std::abs(ink.y - c.ink.y), 3) << c.job << Show(ink);
        EXPECT_LE(std::abs(ink.w - c.ink.w) + std::abs(ink.h - c.ink.h), 3) << c.job << Show(ink);
        std::vector<std::string> lines = Lines(bc);
        size_t i = 0;
        while (i < lines.size() && lines[i].rfind("exs ", 0) != 0) ++i;
        ASSERT_LT(i + 1, lines.size()) << bc;
        const Box placed = PlaceRecord(lines[i + 1], 100, 60, 1.0);
        EXPECT_LE(std::abs(placed.x - c.ink.x) + std::abs(placed.y - c.ink.y), 3) << lines[i + 1] << Show(placed);
        EXPECT_LE(std::abs(placed.w - c.ink.w) + std::abs(placed.h - c.ink.h), 4) << lines[i + 1] << Show(placed);
        EXPECT_EQ(c.boxes, std::count_if(lines.begin(), lines.end(),
                                         [](const std::string& l) { return l.rfind("bx1 ", 0) == 0; }))
            << bc;
    }
    // measuring leaves what the page already has
    Run("%!\nQMF\nPOINT SETUNIT LAND ORIBL 0 0 4 4 BLACK DRAWB 50 30 MOVETO (" + bare + ") 1 0 22 SCALL PAGEBRK\n");
    const Box ink = InkBox(Page());
    EXPECT_EQ(0, ink.x) << Show(ink);
    EXPECT_EQ(60, ink.y + ink.h) << Show(ink);
}

// ICALL draws a JPEG at its density in the box of its ICA record; an image
// it cannot read still gets its record.
TEST_F(RecordsTest, ImageCallDrawsAJpegInsideItsRecordBox) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
    zorptest::TempDir dir;
    const std::string path = dir.Join("logo.jpg");
    wxImage img(40, 20);
    img.SetRGB(wxRect(0, 0, 40, 20), 0, 0, 0);
    img.SetOption(wxIMAGE_OPTION_RESOLUTIONUNIT, wxIMAGE_RESOLUTION_INCHES);
    img.SetOption(wxIMAGE_OPTION_RESOLUTION, 144);
    img.SetOption(wxIMAGE_OPTION_RESOLUTIONX, 144);
    img.SetOption(wxIMAGE_OPTION_RESOLUTIONY, 144);
    ASSERT_TRUE(img.SaveFile(path, wxBITMAP_TYPE_JPEG));
    service->SetRenderParameters("mswindll", 1.0, 72, 100, 60);
    // the record's box, placed as the page layout places it, covers the image
    auto covers = [&](const std::string& rec) {
        Box placed = PlaceRecord(rec, 100, 60, 1.0);
        Box ink = InkBox(Page());
        EXPECT_LE(std::abs(placed.x - ink.x), 1) << rec << Show(placed) << Show(ink);
        EXPECT_LE(std::abs(placed.y - ink.y), 1) << rec << Show(placed) << Show(ink);
        EXPECT_LE(std::abs(placed.w - ink.w), 1) << rec << Show(placed) << Show(ink);
        EXPECT_LE(std::abs(placed.h - ink.h), 1) << rec << Show(placed) << Show(ink);
    };
    for (const char* origin : {"ORITL", "ORIBL"}) {
        wxString bc = Run(std::string("%!\nQMF\nPOINT SETUNIT LAND ") + origin + " 30 40 MOVETO (" + path +
                          ") 2 0 ICALL PAGEBRK\n");
        const std::string rec = Record(bc, "ICA");
        std::vector<std::string> f = Fields(rec);
        ASSERT_EQ(f.size(), 14u) << bc;
        // 40 x 20 pixels at 144 dpi, scaled by 2: 40 x 20 points; the box's
        // top left corner
        const double want[] = {30, std::string(origin) == "ORITL" ? 40.0 : 60.0, 40, 20, 0, 0};
        for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(std::stod(f[4 + i]), want[i], 0.01) << rec;
        covers(rec);
    }
    // An alignment code names the point of the image at the current point:
    // 22 its centre, 11 its bottom right corner.
    const struct {
        const char* code;
        double x, y;
    } aligned[] = {{"22", 30, 30}, {"11", 10, 20}, {"0", 50, 40}};
    for (const auto& a : aligned) {
        const std::string rec = Record(Run(std::string("%!\nQMF\nPOINT SETUNIT LAND ORITL 50 40 MOVETO (") + path +
                                           ") 2 0 " + a.code + " ICALL PAGEBRK\n"),
                                       "ICA");
        std::vector<std::string> f = Fields(rec);
        ASSERT_EQ(f.size(), 14u) << rec;
        EXPECT_NEAR(std::stod(f[4]), a.x, 0.01) << rec;
        EXPECT_NEAR(std::stod(f[5]), a.y, 0.01) << rec;
        covers(rec);
    }

    // A TIFF image is framed in its size; what cannot be read still gets its record.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_TIFF)) wxImage::AddHandler(new wxTIFFHandler);
    const std::string tiff = dir.Join("scan.tif"), other = dir.Join("bad.tif");
    wxImage scan(60, 30);
    scan.SetOption(wxIMAGE_OPTION_RESOLUTIONUNIT, wxIMAGE_RESOLUTION_CM);
    scan.SetOption(wxIMAGE_OPTION_RESOLUTIONX, 118);
    scan.SetOption(wxIMAGE_OPTION_RESOLUTIONY, 118);
    ASSERT_TRUE(scan.SaveFile(tiff, wxBITMAP_TYPE_TIFF));
    std::ofstream(other) << "II*";
    const struct {
        std::string file;
        double w, h;
    } frames[] = {{tiff, 60 * 72 / (118 * 2.54), 30 * 72 / (118 * 2.54)}, {other, 72, 72}};
    for (const auto& fr : frames) {
        wxString bc = Run("%!\nQMF\nPOINT SETUNIT ORITL 0 0 MOVETO (" + fr.file + ") ICALL PAGEBRK\n");
        std::vector<std::string> f = Fields(Record(bc, "ICA"));
        ASSERT_EQ(f.size(), 14u) << bc;
        EXPECT_NEAR(std::stod(f[6]), fr.w, 0.05) << fr.file;
        EXPECT_NEAR(std::stod(f[7]), fr.h, 0.05) << fr.file;
    }
}

}  // namespace
