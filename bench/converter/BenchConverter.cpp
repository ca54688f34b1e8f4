// A 100-page PDF converted through DocumentConverter against the same
// Ghostscript command run directly: the converter's own overhead (private
// folder, settings, log, copy onto the destination) should stay within 5 %
// plus 0.2 s. --smoke: 5 pages, one pass.
#include "ConverterChild.h"
#include "ConverterLog.h"
#include "DocumentConverter.h"

#include <wx/fileconf.h>
#include <wx/init.h>
#include <wx/sstream.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// Makes a PostScript document, has Ghostscript turn it into a PDF, and then times the PDF's way
// back to PostScript, once by a direct command and once through the converter. The medians of the
// two sides give the overhead and the verdict that is printed. The exit code follows only whether
// the timed runs succeeded, so a missed goal still ends in 0. The function here is a hook that
// AddressSanitizer calls at startup, and its answer turns leak detection off.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

// The run comes before the old value of ok in the condition, so a pass after a failed one is still
// carried out and timed. Once false, ok stays false.
double Seconds(const std::function<bool()>& run, bool& ok) {
    const auto start = std::chrono::steady_clock::now();
    ok = run() && ok;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sorts its own copy, so the caller's order is kept. The list must not be empty; three passes give
// index 1, the middle one.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    bool smoke = false;
    for (int i = 1; i < argc; ++i) smoke = smoke || std::strcmp(argv[i], "--smoke") == 0;
    wxInitializer init;
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/bench_converter.XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::string dir = folder;
    const int pages = smoke ? 5 : 100;
    {
        // The inner block closes the stream, so the whole document is on disk before Ghostscript
        // reads it.
        std::ofstream ps(dir + "/doc.ps");
        // Each page gets a rectangle whose hue changes with n mod 7, 40 text lines and its page
        // number. Line k sits at y = 9k + 20, from 29 to 380, which stays below the rectangle that
        // starts at 400.
        ps << "%!PS\n/Helvetica findfont 14 scalefont setfont\n1 1 " << pages
           << " {\n /n exch def\n n 7 mod 7 div 0.5 0.8 setrgbcolor 72 400 300 300 rectfill\n"
              " 0 setgray 1 1 40 { 72 exch 9 mul 20 add moveto (Page text line of the benchmark document) show }"
              " for\n 72 750 moveto n 10 string cvs show showpage\n} for\n";
    }
    ConverterChildOptions make;
    make.argv = {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pdfwrite", "-sOutputFile=" + dir + "/doc.pdf",
                 dir + "/doc.ps"};
    make.timeoutSeconds = 600;
    if (!RunConverterChild(make).Succeeded()) {
        std::fprintf(stderr, "could not make the PDF\n");
        return 1;
    }

    wxStringInputStream empty(wxString{});
    wxFileConfig config(empty);
    ConverterLog log(wxString::FromUTF8((dir + "/converter.log").c_str()), "NMT");
    ConverterSettings settings;
    settings.timeoutSeconds = 600;
    DocumentConverter converter(config, &log, settings);

    ConverterChildOptions direct;
    direct.argv = {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dPDFSTOPONERROR", "-sDEVICE=ps2write",
                   "-sOutputFile=" + dir + "/direct.ps", "-f", dir + "/doc.pdf"};
    direct.workDir = dir;
    direct.timeoutSeconds = 600;

    const int passes = smoke ? 1 : 3;
    std::vector<double> viaConverter, viaGs;
    bool ok = true;
    // The two sides take turns, so a slow spell of the machine is more likely to touch both than
    // to spoil one.
    for (int i = 0; i < passes; ++i) {
        viaGs.push_back(Seconds([&] { return RunConverterChild(direct).Succeeded(); }, ok));
        viaConverter.push_back(Seconds(
            [&] {
                return converter.ConvertResource(wxString::FromUTF8((dir + "/doc.pdf").c_str()),
                                                 wxString::FromUTF8((dir + "/out.ps").c_str()));
            },
            ok));
    }
    const double gs = Median(viaGs), conv = Median(viaConverter);
    const double overhead = conv - gs;
    // With 2.0 s for gs the converter may take up to 2.3 s. The fixed part keeps start-up noise
    // from deciding short runs.
    const bool withinGoal = conv <= gs * 1.05 + 0.2;
    std::printf("pages %d: gs directly %.3f s, Convert %.3f s, overhead %.3f s (%.1f %%), goal %s\n", pages, gs, conv,
                overhead, gs > 0 ? overhead / gs * 100 : 0.0, withinGoal ? "met" : "missed");
    std::remove((dir + "/doc.ps").c_str());
    std::remove((dir + "/doc.pdf").c_str());
    std::remove((dir + "/direct.ps").c_str());
    std::remove((dir + "/out.ps").c_str());
    std::remove((dir + "/converter.log").c_str());
    // rmdir removes only an empty folder, so the files have to go first.
    rmdir(dir.c_str());
    return ok ? 0 : 1;
}
