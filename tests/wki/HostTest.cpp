// The interpreter host behind the proxy: a run that never ends is stopped, a
// host that dies is reported once, a job under the memory limit, and every
// time the next run works on a fresh host.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <wx/dir.h>
#include <wx/fileconf.h>
#include <wx/image.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/stat.h>

#include "ObserverRecorder.h"
#include "ServicePaths.h"
#include "TestUtil.h"
#include "WKIMemoryError.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const char kThreePages[] =
    "%!PS\n"
    "1 0 0 setrgbcolor clippath fill showpage\n"
    "0 1 0 setrgbcolor clippath fill showpage\n"
    "0 0 1 setrgbcolor clippath fill showpage\n";

class HostTest : public ::testing::Test {
protected:
    void SetUp() override { Make(zorptest::HostOptions()); }
    void Make(const WKIProxyOptions& options) {
        ASSERT_FALSE(options.program.empty()) << "zorpwkihost is not built beside the tests";
        if (service) service->UnregisterObserver(&rec);
        service.reset(new WKIProxyService(nullptr, options));
        service->RegisterObserver(&rec);
        service->Start();
        rec.Take();
    }
    void TearDown() override {
        if (service) service->UnregisterObserver(&rec);
    }

    // The next run works, on a new host.
    void ExpectNextRunWorks(int startsBefore) {
        rec.errors.clear();
        EXPECT_EQ(service->RunCode(kThreePages, 2, "unk"), 0);
        EXPECT_EQ(rec.Take(), "busy,bitmap,idle");
        EXPECT_EQ(service->GetPageCount(), 3);
        EXPECT_EQ(service->GetCurrentPage(), 2);
        const wxImage page = WKIGetPageImage(service.get());
        ASSERT_TRUE(page.IsOk());
        EXPECT_GT(page.GetGreen(page.GetWidth() / 2, page.GetHeight() / 2), 200);
        EXPECT_GT(service->HostStarts(), startsBefore);
        EXPECT_FALSE(service->IsBusy());
    }

    // Runs job on this thread while `act` runs on another once the run is
    // under way; the time from `act` to the run's return.
    std::chrono::milliseconds RunWhile(const std::string& job, int* result, const std::function<void()>& act) {
        std::atomic<bool> acted{false};
        Clock::time_point at;
        std::thread other([&] {
            while (!service->IsBusy()) std::this_thread::sleep_for(1ms);
            std::this_thread::sleep_for(300ms);
            at = Clock::now();
            acted = true;
            act();
        });
        *result = service->RunCode(job, 1, "unk");
        const auto back = Clock::now();
        other.join();
        EXPECT_TRUE(acted.load());
        return std::chrono::duration_cast<std::chrono::milliseconds>(back - at);
    }

    std::unique_ptr<WKIProxyService> service;
    ObserverRecorder rec;
};

TEST_F(HostTest, StopEndsALoopingJobWithinASecond) {
    // A job that loops, one that loops while it draws, one that prints without end.
    const char* jobs[] = {"{} loop\n", "{ 0 0 moveto 100 100 lineto stroke } loop\n", "{ (x) print } loop\n"};
    for (const char* job : jobs) {
        ASSERT_EQ(service->RunCode(kThreePages, 1, "unk"), 0);
        rec.Take();
        const int starts = service->HostStarts();
        int result = 0;
        const auto took = RunWhile(job, &result, [&] { EXPECT_TRUE(service->Stop()); });
        EXPECT_LT(took.count(), 1000) << job;
        EXPECT_EQ(result, -1) << job;
        EXPECT_EQ(rec.Take(), "busy,halt,status stopped,error,idle") << job;
        ASSERT_EQ(rec.errors.size(), 1u);
        EXPECT_TRUE(rec.errors[0].StartsWith("BeginError: stopped")) << rec.errors[0];
        EXPECT_FALSE(service->Stop());  // nothing runs
        ExpectNextRunWorks(starts);
    }
}

TEST_F(HostTest, HostKilledMidRunIsReportedOnceAndReplaced) {
    // Killed while the job renders page after page.
    const std::string job = "{ 1 0 0 setrgbcolor clippath fill showpage } loop\n";
    const int starts = service->HostStarts();
    const long pid = service->HostPid();
    ASSERT_GT(pid, 0);
    int result = 0;
    RunWhile(job, &result, [&] { kill(pid_t(pid), SIGKILL); });
    EXPECT_EQ(result, -1);
    // The first page shows as soon as it is rendered, mostly before the host dies.
    std::string events = rec.Take();
    if (events.compare(0, 12, "busy,bitmap,") == 0) events.erase(5, 7);
    EXPECT_EQ(events, "busy,halt,status interpreter failure,error,idle");
    ASSERT_EQ(rec.errors.size(), 1u);
    EXPECT_TRUE(rec.errors[0].StartsWith("BeginError: interpreterfailure")) << rec.errors[0];
    EXPECT_NE(rec.errors[0].Find("signal 9"), wxNOT_FOUND) << rec.errors[0];
    ExpectNextRunWorks(starts);
    EXPECT_NE(service->HostPid(), pid);
}

// The host starts with every IDE: it must not load and relocate the GUI
// toolkit (GTK, cairo, pango, wx's GUI), whose pages it would hold for nothing.
TEST_F(HostTest, TheHostRunsWithoutTheGuiToolkit) {
    ASSERT_EQ(service->RunCode(kThreePages, 2, "unk"), 0);
    ASSERT_TRUE(WKIGetPageImage(service.get()).IsOk());
    const long pid = service->HostPid();
    ASSERT_GT(pid, 0);
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    ASSERT_TRUE(maps.is_open());
    std::set<std::string> loaded;
    for (std::string line; std::getline(maps, line);) {
        const size_t slash = line.rfind('/');
        if (slash != std::string::npos) loaded.insert(line.substr(slash + 1));
    }
    auto has = [&](const std::string& prefix) {
        for (const std::string& name : loaded)
            if (name.compare(0, prefix.size(), prefix) == 0) return true;
        return false;
    };
    // (what it does load: read the right process)
    EXPECT_TRUE(has("libwx_baseu-")) << "not the host's map?";
    EXPECT_TRUE(has("libgs.so")) << "the page was rendered there";
    // (libX11 comes with Ghostscript's library itself)
    for (const char* gui : {"libwx_gtk3u_", "libgtk-3", "libgdk-3", "libgdk_pixbuf", "libcairo", "libpango",
                            "libzorpmisc.so", "libzorpwki.so"})
        EXPECT_FALSE(has(gui)) << gui;
}

TEST_F(HostTest, FreshHostKeepsTheSettingsAndTheJob) {
    service->SetZoom(0.5);
    ASSERT_EQ(service->RunCode(kThreePages, 2, "unk"), 0);
    service->SetLandscape();
    EXPECT_EQ(service->GetBitmapWidth(), 396);
    EXPECT_EQ(service->GetBitmapHeight(), 306);
    const long pid = service->HostPid();
    kill(pid_t(pid), SIGKILL);
    rec.Take();
    // A page turn after the host went: the job runs again in a new host,
    // with the zoom and the orientation it had.
    service->NextPage();
    EXPECT_NE(service->HostPid(), pid);
    EXPECT_EQ(service->GetCurrentPage(), 3);
    EXPECT_EQ(service->GetBitmapWidth(), 396);
    EXPECT_EQ(service->GetBitmapHeight(), 306);
    const wxImage page = WKIGetPageImage(service.get());
    ASSERT_TRUE(page.IsOk());
    EXPECT_GT(page.GetBlue(10, 10), 200);
}

TEST_F(HostTest, JobBeyondTheMemoryLimitFailsAndTheNextRunWorks) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's own allocator, out of address space, stops in its
    // report instead of failing the allocation or ending the process.
    GTEST_SKIP() << "an address-space limit cannot be tested under the address sanitizer";
#endif
    WKIProxyOptions options = zorptest::HostOptions();
    options.memoryLimitMegs = 256;
    Make(options);
    const int starts = service->HostStarts();
    // Strings kept on the operand stack until the memory runs out.
    EXPECT_NE(service->RunCode("{ 1000000 string } loop\n", 1, "unk"), 0);
    ASSERT_EQ(rec.errors.size(), 1u) << rec.Take();
    // Ghostscript reports it, or the host dies of it: one report either way.
    EXPECT_TRUE(rec.errors[0].StartsWith("BeginError: VMerror") ||
                rec.errors[0].StartsWith("BeginError: interpreterfailure"))
        << rec.errors[0];
    rec.Take();
    ExpectNextRunWorks(starts - 1);
}

TEST_F(HostTest, AStoppedJobIsNotRunAgainByTheNextOperation) {
    const int starts = service->HostStarts();
    int result = 0;
    RunWhile("{} loop\n", &result, [&] { EXPECT_TRUE(service->Stop()); });
    EXPECT_EQ(result, -1);
    rec.Take();
    // The host that replaced it dies too: the page turn and the reset that
    // follow start yet another host, which gets the settings but not the
    // stopped job (it would loop again, unasked).
    service->SetZoom(1.0);  // (the replacement is up once an operation has run on it)
    const long replacement = service->HostPid();
    ASSERT_GT(replacement, 0);
    kill(pid_t(replacement), SIGKILL);
    std::atomic<bool> done{false};
    std::atomic<bool> rescued{false};
    std::thread rescue([&] {
        const auto end = Clock::now() + 8s;
        while (!done && Clock::now() < end) std::this_thread::sleep_for(10ms);
        while (!done) {
            if (service->Stop()) rescued = true;
            std::this_thread::sleep_for(50ms);
        }
    });
    service->NextPage();
    service->Reset();
    done = true;
    rescue.join();
    EXPECT_FALSE(rescued.load()) << "the stopped job ran again";
    EXPECT_FALSE(service->IsBusy());
    rec.Take();
    ExpectNextRunWorks(starts);
}

// A VMerror names the memory limit and its setting in the report's details;
// the job raises it itself (a real address-space limit cannot be reached
// under the sanitizers).
TEST_F(HostTest, AMemoryErrorNamesTheLimitAndItsSetting) {
    WKIProxyOptions options = zorptest::HostOptions();
    options.memoryLimitMegs = 777;
    Make(options);
    EXPECT_NE(service->RunCode("/string errordict /VMerror get exec\n", 1, "unk"), 0);
    ASSERT_EQ(rec.errors.size(), 1u) << rec.Take();
    const wxString report = rec.errors[0];
    EXPECT_TRUE(report.StartsWith("BeginError: VMerror")) << report;
    const size_t details = report.find("CPSIError:\n");
    ASSERT_NE(details, wxString::npos) << report;
    const wxString words = report.Mid(details + 11).BeforeFirst('O');
    EXPECT_NE(words.Find("777 MB"), wxNOT_FOUND) << report;
    EXPECT_NE(words.Find("render_memory_limit_megs"), wxNOT_FOUND) << report;
    EXPECT_NE(words.Find("raise"), wxNOT_FOUND) << report;
}

TEST(MemoryErrorWords, OnlyAVMerrorGetsThem) {
    const struct {
        const char* report;
        bool explained;
    } cases[] = {
        {"BeginError: VMerror in string\nCPSIError:\nOperandStack:\nDictStack:\nEndError\n", true},
        {"job line\nBeginError: VMerror in --run--\nCPSIError:\nfrom gs\nEndError\n", true},
        {"BeginError: VMerror in string\n", true},  // no details section: one is made
        {"BeginError: undefined in VMerror\nCPSIError:\nEndError\n", false},
        {"BeginError: VMerrorx in x\nCPSIError:\nEndError\n", false},
        {"BeginError: stopped in --run--\nCPSIError:\nThe run was stopped.\nEndError\n", false},
        {"", false},
    };
    for (const auto& c : cases) {
        const wxString report = wxString::FromUTF8(c.report);
        const wxString out = WKIExplainMemoryError(report, 4096);
        if (!c.explained) {
            EXPECT_EQ(out, report) << c.report;
            continue;
        }
        // The words open the details; everything the report had stays, in order.
        const size_t details = out.find("CPSIError:\n");
        ASSERT_NE(details, wxString::npos) << out;
        EXPECT_TRUE(out.Mid(details + 11).StartsWith("The job used up the interpreter's memory")) << out;
        EXPECT_NE(out.Find("4096 MB"), wxNOT_FOUND) << out;
        EXPECT_NE(out.Find("render_memory_limit_megs"), wxNOT_FOUND) << out;
        wxString rest = out;
        rest.Replace(out.Mid(details + 11).BeforeFirst('\n') + "\n", "", false);
        rest.Replace(out.Mid(details + 11).AfterFirst('\n').BeforeFirst('\n') + "\n", "", false);
        if (report.Contains("CPSIError:")) {
            EXPECT_EQ(rest, report) << out;
        }
    }
    // Without a limit the words say so.
    const wxString none = WKIExplainMemoryError("BeginError: VMerror in string\nCPSIError:\nEndError\n", 0);
    EXPECT_NE(none.Find("no limit"), wxNOT_FOUND) << none;
}

TEST(HostFactory, TheSettingsChooseTheProcess) {
    wxFileConfig config(wxString(), wxString(), wxString(), wxString(), 0);
    const struct {
        const char* key;
        const char* value;
        bool hosted;
    } cases[] = {
        {nullptr, nullptr, true},                      // the host program beside this one
        {"interpreter_in_process", "1", false},        // the switch
        {"interpreter_host_program", "/nonexistent/zorpwkihost", false},  // no host there
    };
    for (const auto& c : cases) {
        config.DeleteAll();
        if (c.key) config.Write(c.key, c.value);
        std::unique_ptr<ZORPServiceInterface> service(
            ZORPServiceInterfaceFactory::Create(nullptr, nullptr, &config, wxString(), false, false));
        EXPECT_EQ(dynamic_cast<WKIProxyService*>(service.get()) != nullptr, c.hosted) << (c.key ? c.key : "-");
        EXPECT_EQ(dynamic_cast<WKIService*>(service.get()) != nullptr, !c.hosted) << (c.key ? c.key : "-");
    }
    // The render service is a process of its own already.
    std::unique_ptr<ZORPServiceInterface> render(
        ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), true, false));
    EXPECT_NE(dynamic_cast<WKIService*>(render.get()), nullptr);
}

TEST_F(HostTest, AKilledHostLeavesNoFoldersBehind) {
    // The fixture's service starts its host on a thread of its own, which
    // reads the environment: it goes before the environment changes.
    service->UnregisterObserver(&rec);
    service.reset();
    zorptest::TempDir tmp;
    zorptest::EnvOverride tmpdir("TMPDIR", tmp.Path());
    WKIProxyOptions options = zorptest::HostOptions();
    options.pageCacheMegs = 1;  // pages beyond one megabyte go to disk
    Make(options);
    service->SetZoom(0.5);
    std::string job = "%!PS\n";
    for (int i = 0; i < 6; ++i) job += "0.5 setgray clippath fill showpage\n";
    ASSERT_EQ(service->RunCode(job, 1, "unk"), 0);
    // The hosts' folders (the IPC layer may keep its socket folder here too).
    auto entries = [&] {
        wxArrayString names;
        wxDir dir(tmp.Path());
        wxString name;
        for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name))
            if (name.StartsWith("zorp-host-")) names.Add(name);
        return names;
    };
    // One folder of the host, holding the interpreter's folder and the spilled pages.
    ASSERT_EQ(entries().size(), 1u);
    const wxString first = entries()[0];
    // The host writes spilled pages on a thread of its own, after the run
    // has ended; nothing of it reaches this process, so its files are looked
    // for until they are there.
    size_t files = 0;
    for (int i = 0; i < 250 && files < 2; ++i) {
        if (i > 0) wxMilliSleep(20);
        wxArrayString inside;
        files = wxDir::GetAllFiles(tmp.Path() + "/" + first.ToStdString(), &inside, wxEmptyString,
                                   wxDIR_FILES | wxDIR_DIRS);
    }
    EXPECT_GE(files, 2u);
    kill(pid_t(service->HostPid()), SIGKILL);
    rec.Take();
    int result = 0;
    RunWhile("{} loop\n", &result, [&] { service->Stop(); });
    EXPECT_EQ(service->RunCode("%!PS\nshowpage\n", 1, "unk"), 0);
    // Only the new host's folder is there.
    ASSERT_EQ(entries().size(), 1u);
    EXPECT_NE(entries()[0], first);
}

// Notes when the first busy came.
class BusyClock : public ObserverRecorder {
public:
    void NotifyWKIBusy() override {
        if (events.empty()) at = Clock::now();
        ObserverRecorder::NotifyWKIBusy();
    }
    Clock::time_point at;
};

// A run is busy from the moment it is sent, not once the host answers: what
// is built for it (the preview's bars) is made while the host works. Here
// the host takes half a second to start, and the run brings it up.
TEST_F(HostTest, ARunIsBusyFromTheMomentItIsSent) {
    service->UnregisterObserver(&rec);
    service.reset();
    zorptest::TempDir dir;
    WKIProxyOptions options = zorptest::HostOptions();
    const std::string slowHost = dir.Join("slow-host");
    std::ofstream(slowHost) << "#!/bin/sh\nsleep 0.5\nexec '" << options.program << "' \"$@\"\n";
    ASSERT_EQ(chmod(slowHost.c_str(), 0755), 0);
    options.program = slowHost;
    service.reset(new WKIProxyService(nullptr, options));
    BusyClock busy;
    service->RegisterObserver(&busy);
    const auto sent = Clock::now();
    EXPECT_EQ(service->RunCode(kThreePages, 2, "unk"), 0);
    const auto back = Clock::now();
    service->UnregisterObserver(&busy);
    EXPECT_EQ(busy.Take(), "busy,bitmap,idle") << "one busy, though the host says so too";
    using std::chrono::milliseconds;
    EXPECT_GE(std::chrono::duration_cast<milliseconds>(back - sent).count(), 500);
    EXPECT_LT(std::chrono::duration_cast<milliseconds>(busy.at - sent).count(), 250) << "busy before the host started";
    EXPECT_EQ(service->GetCurrentPage(), 2);
    EXPECT_EQ(service->HostStarts(), 1);
}

}  // namespace
