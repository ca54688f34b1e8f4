// Back-channel records of ZORP jobs through the service and real Ghostscript:
// page geometry, source keys, unit texts, and boxes that cover what was drawn.
#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/tokenzr.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "WKIService.h"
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

// The first line that starts with the keyword and a blank.
std::string Record(const wxString& text, const std::string& keyword) {
    for (const std::string& l : Lines(text))
        if (l.rfind(keyword + " ", 0) == 0)
            return l;
    return {};
}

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
    wxImage Page() { return static_cast<WKIService*>(service.get())->GetPageImage(); }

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

}  // namespace
