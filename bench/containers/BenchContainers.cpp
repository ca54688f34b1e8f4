// Container throughput: a generated project (2,000 files, 200 MB by default,
// spread over the Local, Folder Shared and Global folders) is exported to a
// container and opened again into empty scope folders, beside Info-ZIP's
// "zip -r" and "unzip" on the same files in the same run. Each pass starts
// after a sync, the sides take turns going first, and every row is a median.
//
//   bench_containers [--smoke] [--files N] [--mb M] [--passes P] [--keep]
//
// --smoke: a handful of small files, one pass.
#include "BenchContainersProject.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "qzkit/QzkitProject.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Replaces the file's whole contents and holds only if every byte got out. The folder must exist
// already, since fopen does not make it.
bool WriteAll(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The close comes first in the expression so that it also runs after a short write. Its result
    // counts because buffered bytes may reach the disk, and fail, only here.
    return std::fclose(f) == 0 && ok;
}

// When the file cannot be opened, out keeps its old contents; otherwise they are replaced.
bool ReadAll(const std::string& path, std::string& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return true;
}

// Makes the path and each missing parent: "/tmp/a" is cut at the second slash to give "/tmp", then
// taken whole. The test i > 0 skips the empty name before the leading slash. The result of mkdir
// is ignored because a folder that exists already is reported as an error too.
void MakeDirs(const std::string& path) {
    std::string p;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || (path[i] == '/' && i > 0)) {
            p = path.substr(0, i);
            mkdir(p.c_str(), 0755);
        }
    }
}

// Runs a program without a shell in a folder; its exit code (-1 when it could
// not run).
int Run(const std::vector<std::string>& args, const std::string& folder) {
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        // The folder changes in the child alone, so the benchmark keeps its own. Leaving by _exit,
        // not exit, keeps the child from flushing its copy of the parent's stdio buffers, which
        // would print pending output twice.
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
        std::vector<char*> argv;
        // The pointers lead into args, which must stay unchanged until execvp; the cast only
        // satisfies its signature.
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    // A program ended by a signal has no exit code and counts as -1, so callers need only compare
    // with 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void RemoveTree(const std::string& path) { Run({"rm", "-rf", "--", path}, ""); }

// File contents of the usual kinds: ZORP source and data, which repeat their
// commands and layout from record to record as real jobs do (they compress
// several times), and image-like bytes (hardly compressible).
std::string Contents(std::mt19937& rng, size_t size, bool text) {
    std::string s;
    // The text loops test the size between whole lines and so run past it by a few short pieces;
    // the spare 256 bytes keep that from reallocating.
    s.reserve(size + 256);
    if (text) {
        static const char* const kWords[] = {"Name", "Street", "City", "Amount", "Account", "Date", "Total", "Zip"};
        static const char* const kCities[] = {"Springfield", "Riverside", "Fairview", "Madison", "Georgetown"};
        char buf[256];
        unsigned record = 0;
        while (s.size() < size) {
            ++record;
            std::snprintf(buf, sizeof buf, "%% record %u\n/Helvetica 10 SETFONT\n", record);
            s += buf;
            for (int line = 0; line < 8 && s.size() < size; ++line) {
                const char* w = kWords[rng() % 8];
                // The draws come from the generator that Generate also uses for scopes, types and
                // sizes. One draw more or less here changes every file after this one.
                switch (rng() % 4) {
                    case 0:
                        std::snprintf(buf, sizeof buf, "/%s%d ($$%s.) SETVAR\n", w, line, w);
                        break;
                    case 1:
                        std::snprintf(buf, sizeof buf, "%u %u MOVETO (Dear customer, your %s) SH\n",
                                      unsigned(20 + 10 * line), unsigned(700 - 14 * line), w);
                        break;
                    case 2:
                        std::snprintf(buf, sizeof buf, "(%s) SHL %u.%02u SHR NL\n", kCities[rng() % 5],
                                      unsigned(rng() % 10000), unsigned(rng() % 100));
                        break;
                    default:
                        std::snprintf(buf, sizeof buf, "IF $$%s. () NE THEN ($$%s.) SH ENDIF\n", w, w);
                        break;
                }
                s += buf;
            }
            s += "NEWFRAME\n";
        }
    } else {
        while (s.size() < size) {
            uint32_t v = rng();
            s.append(reinterpret_cast<const char*>(&v), 4);
        }
    }
    // Both branches overshoot, the binary one by up to three bytes: 4097 bytes take 1,025 draws,
    // or 4,100 bytes. The cut makes the length exact, as Generate records it and counts it against
    // the total.
    s.resize(size);
    return s;
}

}  // namespace

namespace benchcontainers {

// Only composes paths; WriteStartFile makes the folders. The parts F and P must agree with
// FOLDER_NAME and PROJECT_NAME in ProjectFileText. All three scope folders lie under res, which is
// what RunInfoZip packs and ClearScopes empties, while the start file stays outside it.
Layout MakeLayout(const std::string& root) {
    Layout l;
    l.root = root;
    l.qmf = root + "/qmf";
    l.local = root + "/res/F/P";
    l.fshared = root + "/res/F/fshared";
    l.global = root + "/res/global";
    l.startFile = l.qmf + "/src/zedoda.run";
    return l;
}

bool WriteStartFile(const Layout& l) {
    MakeDirs(l.qmf + "/src");
    MakeDirs(l.root + "/run/qzcpfd");
    MakeDirs(l.local);
    MakeDirs(l.fshared);
    MakeDirs(l.global);
    std::string text = "%!PS-Adobe-3.0 runtime start file\n[\n";
    text += "  (%os%" + l.root + "/run/qzcpfd/$$FOLDER./$$PROJECT./)\n";
    // The $$ names are written out literally. With F and P in their place, this line spells
    // l.local and the next one l.fshared.
    text += "  (%os%" + l.root + "/res/$$FOLDER./$$PROJECT./)\n";
    text += "  (%os%" + l.root + "/res/$$FOLDER./fshared/)\n";
    text += "  (%os%" + l.global + "/)\n";
    text += "] SETPPATH\n";
    return WriteAll(l.startFile, text);
}

std::vector<Resource> Generate(const Layout& l, int files, long long bytes) {
    // The fixed seed gives each run of the program the same project for the same file count and
    // size, so runs can be compared.
    std::mt19937 rng(20261213);
    std::vector<Resource> out;
    long long left = bytes;
    static const char* const kTypes[] = {"frm", "seg", "dbm", "jpg", "enc", "fnt"};
    for (int i = 0; i < files; ++i) {
        Resource r;
        int kind = static_cast<int>(rng() % 10);
        // Of the ten values, 0 to 7 go to Local, 8 to Folder Shared and 9 to Global, so about 80,
        // 10 and 10 percent. The same numbers become the Scope attribute in the project file.
        r.scope = kind < 8 ? 0 : (kind == 8 ? 1 : 2);
        bool text = rng() % 10 < 7;
        // Text files draw from the first three types and binary ones from the last three, so the
        // extension always agrees with the kind of contents.
        r.type = text ? kTypes[rng() % 3] : kTypes[3 + rng() % 3];
        char name[64];
        // The running index keeps names unique across the scopes, so no file overwrites another.
        std::snprintf(name, sizeof name, "r%05d.%s", i, r.type.c_str());
        r.name = name;
        // Sizes vary around the mean; the last file takes what is left.
        long long mean = left / (files - i);
        // Sizes run from half the mean to one and a half times it. With the default 200 MB in
        // 2,000 files the first mean is 104,857 bytes, giving 52,428 to 157,285. The mean is taken
        // anew from what is left, so large files make later ones smaller.
        long long size = i + 1 == files ? left : mean / 2 + static_cast<long long>(rng() % (mean + 1));
        if (size > left) size = left;
        left -= size;
        const std::string& folder = r.scope == 0 ? l.local : (r.scope == 1 ? l.fshared : l.global);
        r.path = folder + "/" + r.name;
        r.size = size;
        if (!WriteAll(r.path, Contents(rng, static_cast<size_t>(size), text))) {
            std::fprintf(stderr, "cannot write %s\n", r.path.c_str());
            std::exit(1);
        }
        out.push_back(r);
    }
    return out;
}

// Names and types go in without XML escaping. That holds because Generate builds them from
// lower-case letters, digits and a dot; other names would need escaping here.
std::string ProjectFileText(const std::vector<Resource>& resources) {
    std::string t = "<?xml version='1.0' encoding='ISO-8859-1'?>\n<QPZ Version='1.0'>\n<INFORMATION>\n";
    t += " <COPYRIGHT>Copyright (c) 2026</COPYRIGHT>\n <FOLDER_NAME>F</FOLDER_NAME>\n";
    t += " <PROJECT_NAME>P</PROJECT_NAME>\n <PROJECT_VERSION>1.0</PROJECT_VERSION>\n";
    t += " <PROJECT_TITLE>Bench</PROJECT_TITLE>\n <PROJECT_DESCRIPTION>generated</PROJECT_DESCRIPTION>\n";
    t += " <AUTHOR>bench</AUTHOR>\n <KEYWORDS>bench</KEYWORDS>\n <GENERATOR>bench</GENERATOR>\n";
    t += " <CREATION_DATE>Sun Dec 13 2026, 10:00:00</CREATION_DATE>\n</INFORMATION>\n<RESOURCES>\n";
    for (const Resource& r : resources)
        t += " <RESOURCE Name='" + r.name + "' Type='" + r.type + "' Scope='" + std::to_string(r.scope) + "'/>\n";
    t += "</RESOURCES>\n</QPZ>\n";
    return t;
}

bool SameFiles(const std::vector<Resource>& resources, const Layout& from, const Layout& to) {
    std::string a, b;
    for (const Resource& r : resources) {
        // Keeps the part below the root, such as "/res/F/P/r00000.frm", so the same file can be
        // looked up under the other root. Each resource path must therefore begin with from.root.
        std::string rel = r.path.substr(from.root.size());
        if (!ReadAll(r.path, a) || !ReadAll(to.root + rel, b) || a != b) {
            std::fprintf(stderr, "differs after the round trip: %s\n", rel.c_str());
            return false;
        }
    }
    return true;
}

// Meant for the receiving layout: used on the source it would delete the generated project.
// Emptying the folders before each open keeps files of an earlier pass from satisfying SameFiles.
void ClearScopes(const Layout& l) {
    RemoveTree(l.root + "/res");
    MakeDirs(l.local);
    MakeDirs(l.fshared);
    MakeDirs(l.global);
}

// The helpers in the unnamed namespace are visible in this source file alone; these two wrappers
// give them external linkage.
bool ReadBytes(const std::string& path, std::string& out) { return ReadAll(path, out); }
void RemoveFolderTree(const std::string& path) { RemoveTree(path); }

long long FileSize(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

}  // namespace benchcontainers

using namespace benchcontainers;

namespace {

// One side's result for one pass: seconds for both directions and the archive's size in bytes.
struct Times {
    double pack = 0, unpack = 0;
    long long size = 0;
};

// The library project itself: write the container, open it into empty folders.
bool RunQzkit(const Layout& src, const Layout& dst, const std::vector<Resource>& resources, Times& t) {
    QzkitProject* p = QzkitCreateProject(src.startFile);
    if (!p) return false;
    std::string projectFile = src.local + "/P.qpz";
    // The result is tested as a bit mask, so bits outside QZKIT_ERROR do not fail the pass.
    bool ok = !(p->ReadProject(projectFile) & QZKIT_ERROR);
    std::string container = src.root + "/out/qzkit.qzc";
    auto a = Clock::now();
    // The clock starts after the project file has been read, so pack time covers the writing
    // alone. After a failed read the write is skipped.
    ok = ok && !(p->WriteContainer(container) & QZKIT_ERROR);
    auto b = Clock::now();
    // The messages belong to the project object and must be fetched before Destroy.
    if (!ok) std::fprintf(stderr, "qzkit write: %s\n", p->GetMessages().c_str());
    p->Destroy();
    if (!ok) return false;
    t.pack = Seconds(a, b);
    t.size = FileSize(container);

    // Clearing the folders and comparing the files both stay outside the timed spans.
    ClearScopes(dst);
    QzkitProject* q = QzkitCreateProject(dst.startFile);
    if (!q) return false;
    a = Clock::now();
    ok = !(q->OpenContainer(container) & QZKIT_ERROR);
    b = Clock::now();
    if (!ok) std::fprintf(stderr, "qzkit open: %s\n", q->GetMessages().c_str());
    q->Destroy();
    t.unpack = Seconds(a, b);
    return ok && SameFiles(resources, src, dst);
}

// Info-ZIP on the same files: "zip -r" of the resource folders, "unzip" into
// an empty folder.
bool RunInfoZip(const Layout& src, const Layout& dst, Times& t) {
    std::string zipFile = src.root + "/out/infozip.zip";
    // zip updates an archive that exists already, so one left by the previous pass would change
    // the work being timed.
    std::remove(zipFile.c_str());
    auto a = Clock::now();
    // Running in the source root with a relative name stores entries as "res/...". The time
    // includes starting the program.
    bool ok = Run({"zip", "-r", "-q", zipFile, "res"}, src.root) == 0;
    auto b = Clock::now();
    t.pack = Seconds(a, b);
    t.size = FileSize(zipFile);
    if (!ok) return false;
    std::string into = dst.root + "/unzipped";
    RemoveTree(into);
    MakeDirs(into);
    a = Clock::now();
    // The option -o makes unzip overwrite without asking, so it cannot stop at a prompt.
    ok = Run({"unzip", "-q", "-o", zipFile, "-d", into}, "") == 0;
    b = Clock::now();
    t.unpack = Seconds(a, b);
    RemoveTree(into);
    return ok;
}

// Takes a copy, so sorting leaves the caller's order alone. For an even count it returns the upper
// of the middle two: the third of four.
double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Every pass's times of one side; medians for the rows.
struct Series {
    std::vector<double> pack, unpack, total;
    long long size = 0;
    void Add(const Times& t) {
        pack.push_back(t.pack);
        unpack.push_back(t.unpack);
        // Totals are kept per pass because a median of sums is not the sum of medians. Packs of 1,
        // 2, 9 and unpacks of 8, 3, 1 have medians 2 and 3, yet the totals 9, 5, 10 have median 9.
        total.push_back(t.pack + t.unpack);
        size = t.size;
    }
};

void PrintHeader() { std::printf("%-36s %12s %12s %10s\n", "row", "ours", "Info-ZIP", "ours/zip"); }

void PrintRow(const std::string& what, double ours, double zip, const char* unit) {
    char r[32] = "-";
    // Below 1 ours is faster or smaller: 1.5 against 2.0 prints 0.75. Without a positive Info-ZIP
    // value the dash stays.
    if (zip > 0) std::snprintf(r, sizeof r, "%.2f", ours / zip);
    std::printf("%-36s %12.3f %12.3f %10s\n", (what + " (" + unit + ")").c_str(), ours, zip, r);
}

void Print(const char* what, const Series& ours, const Series& zip) {
    const std::string w(what);
    PrintRow(w + ", pack", Median(ours.pack), Median(zip.pack), "s");
    PrintRow(w + ", unpack", Median(ours.unpack), Median(zip.unpack), "s");
    PrintRow(w + ", total", Median(ours.total), Median(zip.total), "s");
    // The size is that of the last pass added, not a median.
    PrintRow(w + ", size", double(ours.size) / 1048576.0, double(zip.size) / 1048576.0, "MB");
}

}  // namespace

int main(int argc, char** argv) {
    bool smoke = false, keep = false;
    int files = 2000, passes = 3;
    long long megabytes = 200;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) smoke = true;
        else if (std::strcmp(argv[i], "--keep") == 0) keep = true;
        else if (std::strcmp(argv[i], "--files") == 0 && i + 1 < argc) files = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--mb") == 0 && i + 1 < argc) megabytes = std::atoll(argv[++i]);
        else if (std::strcmp(argv[i], "--passes") == 0 && i + 1 < argc) passes = std::max(1, std::atoi(argv[++i]));
    }
    long long bytes = megabytes * 1024 * 1024;
    // Applied after all arguments are read, so --smoke overrides --files, --mb and --passes
    // wherever they stand.
    if (smoke) {
        files = 6;
        bytes = 6 * 4096;
        passes = 1;
    }
    if (files < 1) files = 1;
    wxInitializer init;

    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char rootTemplate[] = "/tmp/bench_containers_XXXXXX";
    if (!mkdtemp(rootTemplate)) {
        std::perror("mkdtemp");
        return 1;
    }
    std::string root = rootTemplate;
    Layout src = MakeLayout(root + "/src");
    Layout dst = MakeLayout(root + "/dst");
    if (!WriteStartFile(src) || !WriteStartFile(dst)) {
        std::fprintf(stderr, "cannot write the start files\n");
        return 1;
    }
    MakeDirs(src.root + "/out");
    std::vector<Resource> resources = Generate(src, files, bytes);
    // The project file lies in the Local folder, so RunInfoZip packs it along with the resources.
    if (!WriteAll(src.local + "/P.qpz", ProjectFileText(resources))) return 1;
    std::printf("project: %d files, %lld bytes (%s)\n", files, bytes, smoke ? "smoke" : "full");

    std::printf("medians of %d pass(es), each after a sync, the sides taking turns going first\n", passes);

    int rc = 0;
    bool zipOk = true, libOk = true, modelOk = true, haveModel = true;
    Series zip, lib, model;
    for (int pass = 0; pass < passes && rc == 0; ++pass) {
        // Ours first on even passes, Info-ZIP first on odd ones.
        for (int turn = 0; turn < 2; ++turn) {
            // Writes out pending data first, so that one side's leftover disk work does not fall
            // into the other's time.
            sync();
            const bool ours = (turn == 0) == (pass % 2 == 0);
            if (!ours) {
                Times t;
                if (!RunInfoZip(src, dst, t)) {
                    std::fprintf(stderr, "zip/unzip failed (are Info-ZIP zip and unzip installed?)\n");
                    zipOk = false;
                    // Ends the loop over passes, but the other turn of this pass still runs.
                    rc = 1;
                } else {
                    zip.Add(t);
                }
                continue;
            }
            Times t;
            if (!RunQzkit(src, dst, resources, t)) {
                std::fprintf(stderr, "library container round trip failed\n");
                libOk = false;
                rc = 1;
            } else {
                lib.Add(t);
            }
            sync();
            Times m;
            // The model runs right after the library in the same turn, hence the sync of its own.
            // 1 means its times count and 0 fails the benchmark; any other result only drops its
            // row from the table and leaves the exit code alone.
            switch (RunProjectModel(src, dst, resources, m.pack, m.unpack, m.size)) {
                case 1:
                    model.Add(m);
                    break;
                case 0:
                    std::fprintf(stderr, "Export / OpenArchive round trip failed\n");
                    modelOk = false;
                    rc = 1;
                    break;
                default:
                    haveModel = false;
                    break;
            }
        }
    }
    // A failure on either main side leaves out the whole table, since each row needs both.
    if (zipOk && libOk) {
        PrintHeader();
        Print("QZKIT write/open", lib, zip);
        if (haveModel && modelOk) Print("Export / OpenArchive", model, zip);
    }
    if (!keep) RemoveTree(root);
    else std::printf("kept %s\n", root.c_str());
    return rc;
}
