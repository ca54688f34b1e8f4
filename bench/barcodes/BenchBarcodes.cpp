// A page of barcodes against a page of plain boxes of the same sizes, through
// the interpreter service and the run-time prolog: seconds per page and their
// ratio, for QR codes and for Code 128 symbols. The barcode engine is loaded
// by a warm-up run first (once per interpreter), as the preview does.
//   bench_barcodes           1,000 symbols a page, the median of 3 passes
//   bench_barcodes --smoke   20 symbols, one pass
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ZORPServiceInterface.h"

namespace {

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// n symbols (or boxes of their size) in a grid on one page; each symbol's
// data differs, as in a variable-data job.
std::string Job(int n, const std::string& kind) {
    std::string job = "%!\nQMF\nPOINT SETUNIT ORITL PORT\n/Helvetica 8 SETFONT\n";
    const int perRow = 25;
    char buf[256];
    for (int i = 0; i < n; ++i) {
        const int x = 10 + (i % perRow) * 24, y = 10 + (i / perRow % 40) * 19;
        if (kind == "qr")
            std::snprintf(buf, sizeof buf, "%d %d MOVETO [/AC (ZORP%06d)] 0.4 0 0 QRCODE\n", x, y, i);
        else if (kind == "qrbox")
            std::snprintf(buf, sizeof buf, "%d %d 17 17 BLACK DRAWB\n", x, y);
        else if (kind == "code128")
            std::snprintf(buf, sizeof buf, "%d %d MOVETO (Z%05d) CODE128 SH\n", x, y + 8, i);
        else
            std::snprintf(buf, sizeof buf, "%d %d 20 8 BLACK DRAWB\n", x, y);
        job += buf;
    }
    return job + "PAGEBRK\n";
}

double Seconds(ZORPServiceInterface& service, const std::string& job, int passes) {
    std::vector<double> t;
    for (int p = 0; p < passes; ++p) {
        const double start = Now();
        if (service.RunCode(job, 1, "unk") != 0) std::fprintf(stderr, "the job failed\n");
        t.push_back(Now() - start);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer init;
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int n = smoke ? 20 : 1000, passes = smoke ? 1 : 3;
    std::unique_ptr<ZORPServiceInterface> service(
        ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false));
    if (!service) return 1;
    service->Start();
    // loads the barcode engine
    Seconds(*service, Job(1, "qr"), 1);
    std::printf("%-10s %8s %10s %10s %7s\n", "symbol", "symbols", "symbols s", "boxes s", "ratio");
    for (const auto& pair : {std::make_pair("qr", "qrbox"), std::make_pair("code128", "box")}) {
        const double bars = Seconds(*service, Job(n, pair.first), passes);
        const double boxes = Seconds(*service, Job(n, pair.second), passes);
        std::printf("%-10s %8d %10.3f %10.3f %7.1f\n", pair.first, n, bars, boxes, boxes > 0 ? bars / boxes : 0.0);
    }
    return 0;
}
