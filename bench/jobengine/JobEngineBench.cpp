// bench_jobengine [--smoke]
//   instrument: the instrumented copy of a ZORP job of 5 MB (smoke: 50 KB);
//   backchannel: 20,000 back-channel lines naming 500 resources, read by the
//     job layer's readers (smoke: 2,000 lines, 50 resources);
//   open: a job of 50 pages opened through the real interpreter service until
//     the service is idle (smoke: 2 pages); needs a display.
#include "FakeService.h"
#include "IDEServices.h"
#include "config/QRNConfig.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPResource.h"
#include "ZORPServiceInterface.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

// GTK and the X libraries keep allocations until exit; they are not ours.
extern "C" const char* __asan_default_options() {
    // Read by AddressSanitizer at start-up in a sanitized build. Only the leak check is turned
    // off; its other checks still run.
    return "detect_leaks=0";
}

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// Builds the job from whole lines, so the result may run slightly past `bytes`. The page break
// follows every 40th text line: after the line numbered 39, `++n` gives 40 and the page ends.
std::string MakeJob(size_t bytes) {
    std::string job = "%!\nQMF\nPOINT SETUNIT ORITL PORT\n";
    int n = 0;
    while (job.size() < bytes) {
        job += std::to_string(n % 500) + " " + std::to_string(n % 700) + " MOVETO (line " + std::to_string(n) +
               ") SHL\n";
        if (++n % 40 == 0) job += "[ [10 20 300 400] ] SETLKF\nPAGEBRK\n";
    }
    return job;
}

void BenchInstrument(bool smoke) {
    std::string job = MakeJob(smoke ? 50000 : 5 * 1024 * 1024);
    auto t0 = Clock::now();
    // From8BitData turns each byte into one character, so the text keeps the job's length. That
    // conversion is part of the lex time.
    ZORPTokenIterator tokens(wxString::From8BitData(job.data(), job.size()));
    double lex = Ms(t0);
    auto t1 = Clock::now();
    std::string copy = ZORPInstrumentText(tokens, "job.ps");
    double instrument = Ms(t1);
    // The MB/s figure covers the instrumenting alone, without the lexing: 5 MB in 100 ms would
    // print 50 MB/s.
    std::printf("instrument: %zu bytes, lex %.1f ms, instrument %.1f ms (%.1f MB/s), copy %zu bytes\n", job.size(),
                lex, instrument, job.size() / 1048576.0 / (instrument / 1000.0), copy.size());
}

// Hands the layer a prepared back channel, so the readers are timed without an interpreter
// running.
class ScriptedService : public FakeService {
public:
    wxString backChannel;
    wxString GetBackChannel() override { return backChannel; }
};

void BenchBackChannel(bool smoke) {
    int lines = smoke ? 2000 : 20000, resources = smoke ? 50 : 500;
    wxString text;
    for (int i = 0; i < lines; ++i) {
        if (i % (lines / resources) == 0)
            text += wxString::Format("frm /work/forms/form%d.frm\n", i / (lines / resources));
        else if (i % 7 == 0)
            text += wxString::Format("pse var%d\n", i);
        else
            text += wxString::Format("pie 1.0 00 0 %d 20 30 40 -1 0\n", i);
    }
    ScriptedService service;
    service.backChannel = text;
    ZORPJobAbstractionLayer layer(&service, nullptr, nullptr);
    auto t0 = Clock::now();
    layer.UpdateResourcesUsedNow(wxString());
    layer.UpdateBCVarString(text);
    wxString last = layer.LastResourceReferenced(text);
    double ms = Ms(t0);
    std::printf("backchannel: %d lines, %zu resources used, readers %.1f ms, last '%s'\n", lines,
                layer.GetResourcesUsedNow().size(), ms, static_cast<const char*>(last.utf8_str()));
}

void BenchOpen(bool smoke) {
    wxString root = wxFileName::CreateTempFileName("jobengine");
    // CreateTempFileName leaves an empty file behind. It has to go before a folder of the same
    // name can be made.
    wxRemoveFile(root);
    wxFileName::Mkdir(root + "/temp", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(root + "/inst", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    std::unique_ptr<QRNIniConfig> config(new QRNIniConfig("jobengine-bench", "", root + "/bench.ini"));
    // Written before the settings are read from this config, so that they can pick up the scratch
    // folder.
    config->Write("vsdir", root);
    ZORPIDEReadSettings(config.get());
    ZORPIDE().config = config.get();
    int pages = smoke ? 2 : 50;
    // Each page ends in one PAGEBRK, so the layer's page count can be held against `pages` in the
    // printed row.
    std::string job = "%!\nQMF\nPOINT SETUNIT ORITL PORT\n";
    for (int p = 0; p < pages; ++p)
        job += "100 100 MOVETO (page " + std::to_string(p + 1) + ") SHL 0 0 36 36 MED DRAWB PAGEBRK\n";
    wxString path = root + "/job.ps";
    std::ofstream(path.utf8_str().data(), std::ios::binary) << job;
    wxFrame* window = new wxFrame(nullptr, wxID_ANY, "bench");
    std::unique_ptr<ZORPServiceInterface> service;  // outlives the layer
    {
        ZORPJobAbstractionLayer layer(nullptr, nullptr, config.get(), wxString());
        // The unique_ptr takes over deleting the service. It is declared outside this block, so
        // the layer is destroyed first and the service only at the reset below.
        service.reset(layer.GetServiceInterface());
        layer.AttachObservers(nullptr);
        layer.Start();
        // The clock starts after Start(), which is therefore not in the figure. The wait polls
        // every millisecond, so the time can come out about that much too long.
        auto t0 = Clock::now();
        int result = layer.JobOpen(window, path, "unk", 0);
        while (service->IsBusy()) wxMilliSleep(1);
        double ms = Ms(t0);
        std::printf("open: %d pages counted of %d, result %d, open to idle %.1f ms\n", layer.GetPageCount(), pages,
                    result, ms);
        layer.ClearOldJob(window);
    }
    service.reset();
    window->Destroy();
    // The global state holds a plain pointer to `config`, which is destroyed on return; replacing
    // the state drops that pointer first.
    ZORPIDE() = ZORPIDEState();
    wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
}

}  // namespace

int main(int argc, char** argv) {
    bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    BenchInstrument(smoke);
    {
        // Scoped so that this initialization has ended before the windowed start below sets up the
        // toolkit with its own wxApp.
        wxInitializer init;
        BenchBackChannel(smoke);
    }
    // The open needs windows: only with a display.
    if (!std::getenv("DISPLAY")) {
        std::printf("open: skipped (no display)\n");
        return 0;
    }
    // Set before wxEntryStart, which uses an existing application object; the toolkit deletes it
    // in wxEntryCleanup.
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;  // our own options are not the toolkit's
    if (!wxEntryStart(wxArgc, argv) || !wxApp::GetInstance()->CallOnInit()) {
        std::printf("open: skipped (no display)\n");
        return 0;
    }
    BenchOpen(smoke);
    // wxEntry would do these closing steps itself; started through wxEntryStart, the program has
    // to call them, in this order.
    wxApp::GetInstance()->OnExit();
    wxEntryCleanup();
    return 0;
}
