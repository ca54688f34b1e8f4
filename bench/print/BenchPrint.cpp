// Proof print's Stream of a job with one large image in hex-string form:
// throughput and peak memory, which must stay flat whatever the image's size
// (200 MB; --smoke: 2 MB).
#include "PrintUtil.h"

#include <wx/fileconf.h>
#include <wx/init.h>
#include <wx/sstream.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

// Builds a throwaway job folder around one generated image, times a single Stream call on it and
// turns output size and memory growth into the exit code. WriteBytes makes the image and
// PeakKilobytes is read on either side of the call. The job, image and start-up files must all
// exist before Stream runs.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

// A high-water mark for the whole process, in kilobytes on Linux: it never falls, so the
// difference of two readings shows only memory needed beyond the earlier peak.
long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

bool WriteBytes(const std::string& path, size_t bytes) {
    std::ofstream out(path, std::ios::binary);
    // One 1 MB block is written over and over, so making the image does not itself raise the peak.
    // As 31 is odd, the pattern runs through all 256 byte values before it repeats.
    std::string block(1 << 20, '\0');
    for (size_t i = 0; i < block.size(); ++i) block[i] = char(i * 31);
    for (size_t done = 0; done < bytes && out; done += block.size())
        out.write(block.data(), std::streamsize(std::min(block.size(), bytes - done)));
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    bool smoke = false;
    for (int i = 1; i < argc; ++i) smoke = smoke || std::strcmp(argv[i], "--smoke") == 0;
    wxInitializer init;
    // A writable array, because mkdtemp replaces the X's in place with the name it chose.
    char folder[] = "/tmp/bench_print.XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::string dir = folder;
    const size_t imageBytes = smoke ? (2u << 20) : (200u << 20);
    const std::string job = dir + "/job.zrp", image = dir + "/big.tif", out = dir + "/out.ps";
    std::ofstream(job) << "%!\n%%Title: bench\ncode\n";
    // The resource section goes where the start-up file runs qmf.eeh.
    mkdir((dir + "/src").c_str(), 0700);
    std::ofstream(dir + "/src/zedoda.run") << "(%os%" << dir << "/qmf.eeh) run\n";
    std::ofstream(dir + "/qmf.eeh") << "EEH\n";
    if (!WriteBytes(image, imageBytes)) return 1;

    // Reading from an empty stream keeps the settings in memory, so no user configuration affects
    // the run.
    wxStringInputStream empty(wxString{});
    wxFileConfig config(empty);
    config.Write("qmfdir", wxString::FromUTF8(dir));
    PrintUtilFactory factory;
    std::unique_ptr<PrintUtil> printer(factory.Create(nullptr, nullptr, &config, nullptr));
    // Taken after the image is written and the printer created, so their cost is not counted as
    // growth.
    const long before = PeakKilobytes();
    const auto start = std::chrono::steady_clock::now();
    printer->Stream(wxString::FromUTF8("unk|" + job + ",1,1,img|" + image), "", wxString::FromUTF8(out), "");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long after = PeakKilobytes();

    // Opened at the end, so tellg gives the file size; a missing output gives -1, which fails the
    // final check.
    std::ifstream written(out, std::ios::binary | std::ios::ate);
    const long long outBytes = written ? (long long)written.tellg() : -1;
    std::printf("Stream, 'X' image of %.0f MB: %.3f s, %.1f MB/s of image, output %.1f MB\n",
                imageBytes / 1048576.0, seconds, imageBytes / 1048576.0 / seconds, outBytes / 1048576.0);
    std::printf("peak memory: %.1f MB before, %.1f MB after (growth %.1f MB)\n", before / 1024.0, after / 1024.0,
                (after - before) / 1024.0);
    std::remove(job.c_str());
    std::remove(image.c_str());
    std::remove(out.c_str());
    // rmdir removes only empty folders, so the files go first and src before its parent.
    for (const char* name : {"/src/zedoda.run", "/qmf.eeh"}) std::remove((dir + name).c_str());
    rmdir((dir + "/src").c_str());
    rmdir(folder);
    // Output about twice the image, and memory that did not follow the image's size.
    return outBytes > (long long)imageBytes * 2 && (after - before) < 64 * 1024 ? 0 : 1;
}
