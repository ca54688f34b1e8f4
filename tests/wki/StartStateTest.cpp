// What a new interpreter is left with once its start is over: a display set
// up ahead for the first run, which must draw and report exactly what a later
// run does.
#include <gtest/gtest.h>

#include <wx/image.h>

#include <memory>
#include <string>

#include "ObserverRecorder.h"
#include "SamePixels.h"
#include "TestUtil.h"
#include "WKILocalService.h"
#include "ZORPServiceInterface.h"

namespace {

// The value a job wrote on a line "<key> <value>" of the back channel.
long BackChannelValue(ZORPServiceInterface& service, const wxString& key) {
    const wxString channel = service.GetBackChannel();
    const int at = channel.Find(key + " ");
    long value = 0;
    if (at == wxNOT_FOUND || !channel.Mid(at + key.length() + 1).BeforeFirst('\n').ToLong(&value))
        ADD_FAILURE() << "no " << key << " in " << channel;
    return value;
}

// The display starts at the resolution of the first run when that run goes
// to it, and not when runs go to a file device (its page would be memory no
// run draws into).
TEST(ServiceStartState, TheDisplayStartsAtTheFirstRunsSettingsUnlessTheyNameAFile) {
    zorptest::TempDir dir;
    const std::string start = dir.Join("site.ps");
    ASSERT_TRUE(zorptest::WriteFile(start, "/SITEres currentpagedevice /HWResolution get 0 get def\n"));
    for (const char* device : {"mswindll", "pdfwrite"}) {
        WKILocalService service(nullptr, nullptr, wxString::FromUTF8(start), false);
        service.SetRenderParameters(device, 1.0, 300, 300, 200);
        service.SetOutputFile(wxString::FromUTF8(dir.Join("out.pdf")));
        service.Start();
        ASSERT_EQ(service.RunCode("%!PS\n(start ) print SITEres cvi = flush showpage\n", 1, "unk"), 0) << device;
        if (std::string(device) == "pdfwrite")
            EXPECT_NE(BackChannelValue(service, "start"), 300) << device;
        else
            EXPECT_EQ(BackChannelValue(service, "start"), 300) << device;
    }
}

struct RunResult {
    int code = -1;
    wxImage page;
    int pages = 0, devW = 0, devH = 0;
    wxString channel, error;
};

RunResult RunOnce(WKILocalService& service, const std::string& job) {
    ObserverRecorder rec;
    service.RegisterObserver(&rec);
    RunResult r;
    r.code = service.RunCode(wxString::FromUTF8(job), 1, "unk");
    service.UnregisterObserver(&rec);
    r.page = service.GetPageImage();
    r.pages = service.GetPageCount();
    service.GetLastPageDeviceSize(&r.devW, &r.devH);
    r.channel = service.GetBackChannel();
    for (const wxString& e : rec.errors) r.error += e;
    // (the job's private file lies in the instance's own folder)
    r.error.Replace(service.GetTempFolder(), "<temp>");
    return r;
}

// The first run of a new service, at the page size and zoom set before its
// start, against the same run in a service whose display an earlier run left
// at another size: the same pages, trailer, records and error report, for a
// plain job, one that sets its own page size, one that fails, and a zoom
// whose resolution is no whole number.
TEST(ServiceStartState, TheFirstRunIsThatOfALaterRun) {
    struct Case {
        int mediaW, mediaH;
        double zoom;
    };
    const Case cases[] = {{612, 792, 1.0}, {595, 842, 150.0 / 72}, {842, 595, 1.37}};
    const std::string jobs[] = {
        "%!PS\n(mark one) = 0.2 0.4 0.8 setrgbcolor 30 30 200 100 rectfill showpage\n"
        "1 0 0 setrgbcolor 10 10 50 50 rectfill showpage\n",
        "%!PS\n<< /PageSize [300 200] >> setpagedevice 0 0 1 setrgbcolor clippath fill\n"
        "/Helvetica 20 selectfont 20 20 moveto (Wg) show showpage\n",
        "%!PS\n(before the error) = 0 1 0 setrgbcolor 5 5 40 40 rectfill NOSUCH showpage\n",
    };
    const char* const other = "%!PS\n<< /PageSize [200 500] >> setpagedevice 0 0 0 setrgbcolor clippath fill showpage\n";
    for (const Case& c : cases) {
        for (const std::string& job : jobs) {
            WKILocalService fresh(nullptr, nullptr, wxString(), false);
            fresh.SetMediaSize(c.mediaW, c.mediaH);
            fresh.SetZoom(c.zoom);
            fresh.Start();
            const RunResult first = RunOnce(fresh, job);

            WKILocalService later(nullptr, nullptr, wxString(), false);
            later.Start();
            ASSERT_EQ(later.RunCode(other, 1, "unk"), 0);
            later.SetMediaSize(c.mediaW, c.mediaH);
            later.SetZoom(c.zoom);
            const RunResult again = RunOnce(later, job);

            const std::string what = std::to_string(c.mediaW) + "x" + std::to_string(c.mediaH) + " zoom " +
                                     std::to_string(c.zoom) + ": " + job;
            EXPECT_EQ(first.code, again.code) << what;
            EXPECT_EQ(first.pages, again.pages) << what;
            EXPECT_EQ(wxSize(first.devW, first.devH), wxSize(again.devW, again.devH)) << what;
            EXPECT_EQ(first.channel, again.channel) << what;
            EXPECT_EQ(first.error, again.error) << what;
            EXPECT_EQ(first.page.IsOk(), again.page.IsOk()) << what;
            if (first.page.IsOk()) {
                EXPECT_TRUE(zorptest::SamePixels(first.page, again.page)) << what;
            }
        }
    }
}

}  // namespace
