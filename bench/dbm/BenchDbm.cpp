// Time to the first page of a database-mode job (a master run once per
// record) beside a plain job that draws the same page once; the ratio shows
// what the records cost. Per-record cost is shown at two record counts, so
// that it can be seen to stay linear.
//   bench_dbm           10,000 and 20,000 records, 5 passes a row (medians)
//   bench_dbm --smoke   100 records, one pass
#include <wx/filename.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ZORPServiceInterface.h"

namespace {

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

const char kPage[] =
    "POINT SETUNIT ORITL /NHE 12 SETFONT\n"
    "72 72 MOVETO NAME SHL\n72 100 MOVETO (Street: $$STREET.) VSUB SHL\n72 128 MOVETO CITY SHL\n";

bool Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out.flush());
}

// Seconds until page 1 of the job is on show (a new service each pass), or -1.
double Pass(const std::string& job) {
    const double t = Now();
    std::unique_ptr<ZORPServiceInterface> service(
        ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false));
    service->Start();
    if (service->RunFile(wxString::FromUTF8(job), 1, "unk") != 0 || service->GetPageCount() < 1)
        return -1;
    return Now() - t;
}

double Median(const std::string& job, int passes) {
    std::vector<double> v;
    for (int i = 0; i < passes; ++i) {
        const double s = Pass(job);
        if (s < 0)
            return -1;
        v.push_back(s);
    }
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer init;
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const std::string dir = wxFileName::CreateTempFileName("benchdbm").ToStdString();
    wxRemoveFile(dir);
    wxFileName::Mkdir(dir);
    const std::string master = dir + "/m.dbm", plain = dir + "/plain.ps";
    if (!Write(master, std::string("%!\n") + kPage + "PAGEBRK\n") ||
        !Write(plain, std::string("%!\nQMF\n/NAME (Name 1) def /STREET (Street 1) def /CITY (City 1) def\n") + kPage +
                          "PAGEBRK\n")) {
        std::fprintf(stderr, "cannot write the jobs\n");
        return 1;
    }
    const int passes = smoke ? 1 : 5;
    const double base = Median(plain, passes);
    std::printf("plain job, one page: %.3f s\n", base);
    int rc = base < 0 ? 1 : 0;
    for (int records : smoke ? std::vector<int>{100} : std::vector<int>{10000, 20000}) {
        std::string data = "%!\nQMF\n(" + master + ") STARTDBM\nNAME:STREET:CITY\n";
        for (int r = 1; r <= records; ++r)
            data += "Name " + std::to_string(r) + ":Street " + std::to_string(r) + ":City " + std::to_string(r) + "\n";
        data += "%%EOF\n";
        const std::string job = dir + "/dbm" + std::to_string(records) + ".ps";
        if (!Write(job, data)) {
            rc = 1;
            continue;
        }
        const double s = Median(job, passes);
        if (s < 0) {
            std::fprintf(stderr, "database job of %d records failed\n", records);
            rc = 1;
            continue;
        }
        std::printf("database job, %d records: first page %.3f s, ratio %.1f, %.1f us per record\n", records, s,
                    base > 0 ? s / base : 0.0, (s - base) / records * 1e6);
    }
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    return rc;
}
