// The chart block word of the run-time prolog: its record and its drawing,
// through the service and real Ghostscript.
#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/tokenzr.h>

#include <memory>
#include <string>

#include "TestUtil.h"
#include "WKIProxyService.h"
#include "ZORPServiceInterface.h"

namespace {

// Runs small chart jobs and checks them from two sides: the "bar" record that the run leaves in
// the back channel, and the ink on the rendered page. The fixture starts a fresh service for a
// test, and BarRecord runs a job on it and splits the record into fields. A page image can be
// fetched once that run is done, because the service keeps the job's result.
class ChartWordTest : public ::testing::Test {
protected:
    void SetUp() override {
        service.reset(ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false));
        ASSERT_TRUE(service);
        service->Start();
    }
    // The fields of the job's first "bar" record.
    std::vector<std::string> BarRecord(const std::string& job) {
        // A failed run is reported but does not stop here; a job without a record gives an empty
        // vector, which the callers' size checks catch before they index into it.
        EXPECT_EQ(0, service->RunCode(job, 1, "unk")) << job;
        wxStringTokenizer lines(service->GetBackChannel(), "\n", wxTOKEN_STRTOK);
        while (lines.HasMoreTokens()) {
            const wxString line = lines.GetNextToken();
            if (!line.StartsWith("bar ")) continue;
            std::vector<std::string> fields;
            wxStringTokenizer words(line, " ", wxTOKEN_STRTOK);
            while (words.HasMoreTokens()) fields.push_back(words.GetNextToken().ToStdString());
            return fields;
        }
        return {};
    }
    std::unique_ptr<ZORPServiceInterface> service;
};

}  // namespace

TEST_F(ChartWordTest, TheChartHangsAboveTheCurrentPointUnderEitherOrigin) {
    struct Case {
        const char* origin;
        const char* moveto;
        const char* y;  // top-left corner of the box in the job's frame
    };
    // With ORITL y grows downwards, so a 50-high box standing on 150 has its top at 150 - 50 =
    // 100; with ORIBL it grows upwards, and 50 + 50 gives 100 again.
    const Case cases[] = {{"ORITL", "40 150", "100"}, {"ORIBL", "40 50", "100"}};
    for (const Case& c : cases) {
        const std::string job = std::string("%!\nQMF\nPOINT SETUNIT ") + c.origin + " PORT\n" + c.moveto +
                                " MOVETO\n{\n  [ (FF) 100 (US$) 250 (DM) 150 ] 80 50 DRAWBAR\n} BCALL\nPAGEBRK\n";
        const std::vector<std::string> f = BarRecord(job);
        ASSERT_GE(f.size(), 8u) << c.origin << "\n" << service->GetBackChannel();
        EXPECT_EQ("40", f[4]) << c.origin;
        EXPECT_EQ(c.y, f[5]) << c.origin;
        EXPECT_EQ("80", f[6]) << c.origin;
        EXPECT_EQ("50", f[7]) << c.origin;
    }
}

TEST_F(ChartWordTest, BarsAreDrawnInsideTheBoxAndBadDataDrawsOnlyTheBox) {
    for (const char* data : {"[ (FF) 100 (US$) 250 (DM) 150 ]", "[ (only labels) ]", "[ ]"}) {
        const std::string job = std::string("%!\nQMF\nPOINT SETUNIT ORITL PORT\n100 300 MOVETO\n") + data +
                                " 200 100 DRAWBAR\nPAGEBRK\n";
        // This call also runs the job, so it has to come before the page image is fetched.
        EXPECT_GE(BarRecord(job).size(), 8u) << data;
        const wxImage page = WKIGetPageImage(service.get());
        ASSERT_TRUE(page.IsOk());
        // Ink only inside the box (x 100-300, y 200-300 in points at 72 dpi).
        const double sx = page.GetWidth() / 612.0, sy = page.GetHeight() / 792.0;
        int inside = 0, outside = 0;
        for (int y = 0; y < page.GetHeight(); ++y)
            for (int x = 0; x < page.GetWidth(); ++x) {
                if (page.GetRed(x, y) > 200) continue;
                const double px = x / sx, py = y / sy;
                // The two points of slack on either side allow for the width of the frame's line.
                if (px >= 98 && px <= 302 && py >= 198 && py <= 302)
                    ++inside;
                else
                    ++outside;
            }
        EXPECT_GT(inside, 0) << data;
        EXPECT_EQ(0, outside) << data;
    }
}
