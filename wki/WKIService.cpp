#include "WKIService.h"

#include "WKIEngine.h"
#include "WKIErrorText.h"
#include "WKIReadAccess.h"
#include "WKIGhostscript.h"
#include "WKIHostWire.h"
#include "WKIObserverHub.h"
#include "WKIPackedPage.h"
#include "WKIPageCache.h"
#include "WKIPageMemory.h"

#include "keys/ZORPCustomColors.h"
#include "trace/TraceLog.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/thread.h>

#include <ghostscript/ierrors.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <set>
#include <string_view>

#include <dirent.h>
#include <sys/stat.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

extern const unsigned char WKIPrologData[];
extern const std::size_t WKIPrologSize;

const char ZORPServiceInterfaceVersion[] = "7.0";

namespace {

// Name, size and time of every file of a folder (not its subfolders), in
// name order; a folder too large to list cheaply is stamped by its own time.
void AppendFolderStamps(std::string& key, const std::string& folder) {
    constexpr size_t kMaxFiles = 4096;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> names;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.' && (!e->d_name[1] || (e->d_name[1] == '.' && !e->d_name[2])))
            continue;
        names.emplace_back(e->d_name);
        if (names.size() > kMaxFiles)
            break;
    }
    closedir(dir);
    struct stat st;
    if (names.size() > kMaxFiles) {
        if (stat(folder.c_str(), &st) == 0)
            key += folder + ":" + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + '\0';
        return;
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        key += path + ":" + std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
               std::to_string(st.st_mtim.tv_nsec) + '\0';
    }
}

void AppendFileStamp(std::string& stamps, const std::string& path) {
    struct stat st;
    stamps += path + ":";
    if (stat(path.c_str(), &st) == 0)
        stamps += std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
                  std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(st.st_ino);
    stamps += '\0';
}

// Stamps of the resource files a run reported finding (job-level back-channel
// lines "<kind> <absolute path>") and of the resource library's keys, so that
// a resource changed outside the IDE is not shown from kept pages.
std::string UsedResourceStamps(const WKIKeptLines& lines, const wxString& qmfdir) {
    constexpr size_t kMaxFiles = 4096;
    std::set<std::string> paths;
    for (size_t i = 0; i < lines.Size(); ++i) {
        if (lines.PageOf(i) != 0)
            continue;
        const std::string line = lines.Line(i);
        const size_t blank = line.find(' ');
        if (blank == std::string::npos || blank == 0 || blank + 1 >= line.size() || line[blank + 1] != '/' ||
            line.find('/') < blank)
            continue;
        paths.insert(line.substr(blank + 1));
        if (paths.size() >= kMaxFiles)
            break;
    }
    std::string stamps;
    for (const std::string& path : paths)
        AppendFileStamp(stamps, path);
    if (!qmfdir.empty()) {
        const wxScopedCharBuffer folder = qmfdir.fn_str();
        const std::string src = std::string(folder.data(), folder.length()) + "/src/";
        AppendFileStamp(stamps, src + "qmf.gep");
        AppendFileStamp(stamps, src + "qmf.bat");
    }
    return stamps;
}

// A long run's output and its lines came in many small blocks, freed once the
// run is over: past this many bytes of output they are handed back to the
// system (the allocator would keep them for later). Shorter runs keep them:
// a trim after every run makes the next one fault its memory in again.
const size_t kTrimAfterOutputBytes = 4 * 1024 * 1024;

const double kMinZoom = 0.1;
const double kMaxZoom = 4.0;
const double kMaxMedia = 3370.0;  // long edge of A0, points
const char kTrailer[] = "\n%%WKI-END ";
const char kNullFile[] = "/dev/null";
// A run's pages go to the page listener (the IDE's process) from this long
// after its start on; the page to show always goes at once.
const int kStreamAfterMs = 250;
// A page is packed straight from the interpreter's memory while its marks
// stay within a quarter of its bytes (a page of text: a few per cent).
const size_t kMostMarks = 4;
// A packed page streamed at most (well within what one message may carry).
const size_t kMaxPackedStreamBytes = size_t(32) << 20;
// Run records kept for page turns (each holds its run's back channel).
const size_t kKeptRuns = 4;

// A job may delete and rename files only in the interpreter's private folder
// (WKItempfolder). The interpreter refuses the rest with an ioerror; these
// report it as the access error it is.
const char kFileGuards[] =
    "/WKIinside { WKItempfolder anchorsearch { pop (..) search { pop pop pop false } { pop true } ifelse }\n"
    "  { pop false } ifelse } bind def\n"
    "/deletefile { mark 1 index { //deletefile } stopped\n"
    "  { cleartomark dup WKIinside { $error /errorname get } { /invalidfileaccess } ifelse\n"
    "    /deletefile cvx exch signalerror } { pop pop } ifelse } bind def\n"
    "/renamefile { mark 2 index 2 index { //renamefile } stopped\n"
    "  { cleartomark 2 copy WKIinside exch WKIinside and { $error /errorname get } { /invalidfileaccess } ifelse\n"
    "    /renamefile cvx exch signalerror } { pop pop pop } ifelse } bind def\n";

// A PostScript string literal of the bytes.
std::string PSString(const std::string& bytes) {
    std::string s = "(";
    for (unsigned char c : bytes) {
        if (c == '(' || c == ')' || c == '\\') {
            s += '\\';
            s += char(c);
        } else if (c < 32 || c >= 127) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", unsigned(c));
            s += buf;
        } else {
            s += char(c);
        }
    }
    return s + ")";
}

// A number for PostScript: whole numbers as integers, so the job sees them so.
std::string Num(double v) {
    char buf[64];
    if (std::fabs(v - std::round(v)) < 1e-9 && std::fabs(v) < 1e9)
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(std::llround(v)));
    else
        std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;  // a decimal comma of a foreign locale becomes a point
    std::replace(s.begin(), s.end(), ',', '.');
    return s;
}

// Job text as bytes: a byte string (every character below 256) stays as it is,
// other text goes as UTF-8.
std::string TextBytes(const wxString& text) {
    std::string out;
    out.reserve(text.length());
    for (wxUniChar c : text) {
        if (c.GetValue() > 255) {
            wxScopedCharBuffer utf8 = text.utf8_str();
            return std::string(utf8.data(), utf8.length());
        }
        out += char(c.GetValue());
    }
    return out;
}

std::string PathBytes(const wxString& path) {
    wxFileName name(path);
    name.MakeAbsolute();
    const wxString full = name.GetFullPath();
    const wxScopedCharBuffer buf = full.fn_str();
    return std::string(buf.data(), buf.length());
}

// The resource library's font lists (encoding/fontlist, then encoding/nullfl
// below qmfdir) as PostScript: key name -> long name, the first entry of a
// key winning. Per line: the first token beginning with "/" is the key
// ("/STARTFF" and "/ENDFF" mark no font); the next token, without one leading
// "[" and then one leading "/", is the long name.
std::string FontListDefinitions(const wxString& qmfdir) {
    std::string entries;
    std::set<std::string> seen;
    for (const char* list : {"fontlist", "nullfl"}) {
        const wxString path = wxFileName(wxFileName(qmfdir, "encoding").GetFullPath(), list).GetFullPath();
        std::ifstream in(std::string(path.fn_str()), std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            std::vector<std::string> tokens;
            size_t i = 0;
            while (i < line.size()) {
                while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
                size_t j = i;
                while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
                if (j > i) tokens.push_back(line.substr(i, j - i));
                i = j;
            }
            size_t k = 0;
            while (k < tokens.size() && tokens[k][0] != '/') ++k;
            if (k + 1 >= tokens.size() || tokens[k] == "/STARTFF" || tokens[k] == "/ENDFF") continue;
            const std::string key = tokens[k].substr(1);
            std::string name = tokens[k + 1];
            if (!name.empty() && name[0] == '[') name.erase(0, 1);
            if (!name.empty() && name[0] == '/') name.erase(0, 1);
            while (!name.empty() && name.back() == ']') name.pop_back();
            if (key.empty() || name.empty() || !seen.insert(key).second) continue;
            entries += PSString(key) + " cvn " + PSString(name) + " cvn\n";
        }
    }
    return entries.empty() ? std::string() : "/IDE_fontlist <<\n" + entries + ">> def\n";
}

// The custom colour keys of the library's src folder, as the key
// collections read them: one SETCOL each, read after qmf.gep's keys so that
// a custom key of the same name wins. Names and values are quoted, never
// run as the files' own text.
std::string CustomColorDefinitions(const wxString& qmfdir) {
    wxString src = qmfdir;
    src.Replace("\\", "/");
    while (src.length() > 1 && src.EndsWith("/")) src.RemoveLast();
    std::string out;
    for (const CustomColorDef& d : ReadCustomColorFiles(src + "/src")) {
        wxString name = d.name;
        if (name.StartsWith("/")) name.Remove(0, 1);
        const wxScopedCharBuffer bytes = name.To8BitData();
        if (bytes.length() == 0 || bytes.length() > 127) continue;
        std::string values;
        for (double v : d.values) {
            if (!values.empty()) values += ' ';
            values += wxString::FromCDouble(std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 1.0)).ToStdString();
        }
        out += PSString(std::string(bytes.data(), bytes.length())) + " cvn [" + values + "] SETCOL\n";
    }
    return out;
}

// What a job sees of the resource library: its folder, the font list, and
// the graphic, background and custom colour keys loaded from it.
std::string ResourceLibraryDefinitions(const wxString& qmfdir) {
    if (qmfdir.empty()) return std::string();
    const wxScopedCharBuffer folder = qmfdir.fn_str();
    return "/IDE_qmfdir " + PSString(std::string(folder.data(), folder.length())) + " def\n" +
           FontListDefinitions(qmfdir) + "WKIloadlib\n" + CustomColorDefinitions(qmfdir);
}

// Record keywords that belong to one page of the back channel; every other
// line belongs to the whole job.
bool IsPageRecord(std::string_view line) {
    static const char* const kPage[] = {
        "pgx", "pgy", "mup", "CRT", "fsh", "exf", "exs", "end",
        "mvt", "mvh", "mvr", "bx1", "bx2", "bx3", "bx4", "bxm", "ICA", "pie", "bar", "crv", "pol", "pth",
        "drc", "par", "rdr", "SH", "SHL", "SHF", "SHf", "STH", "SHP", "SHp", "SHT", "SHt", "SHR", "SHr",
        "SHC", "SHc", "SHJ", "SHj", "SHX", "SHGL", "bbx", "rpe", "rpf", "rpk", "pd4", "omr", "mxc", "dmx",
        "qrc", "4cb", "cmk", "lkf"};
    const std::string_view key = line.substr(0, line.find_first_of(" \t"));
    for (const char* k : kPage)
        if (key == k)
            return true;
    return false;
}

// A line of a run's back channel: a view into the report's text, which a long
// run makes tens of megabytes (the lines are not copied out of it).
struct Line {
    std::string_view text;
    size_t start;
};

std::vector<Line> SplitLines(const std::string& text) {
    std::vector<Line> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = text.size();
        if (end > pos)
            lines.push_back({std::string_view(text).substr(pos, end - pos), pos});
        pos = end + 1;
    }
    return lines;
}

wxString Bytes(const std::string& s) {
    return wxString::From8BitData(s.data(), s.size());
}

wxString PaperName(int w, int h) {
    struct Paper {
        int w, h;
        const char* name;
    };
    static const Paper kPapers[] = {{612, 792, "Letter"}, {595, 842, "A4"},  {612, 1008, "Legal"},
                                    {842, 1191, "A3"},    {792, 1224, "Tabloid"}, {420, 595, "A5"}};
    for (const Paper& p : kPapers)
        if ((w == p.w && h == p.h) || (w == p.h && h == p.w))
            return p.name;
    return "Custom";
}

}  // namespace

// ---------------------------------------------------------------------------

WKIService::WKIService(TraceLog* trace, wxConfigBase* config, const wxString& text, bool renderService)
    : m_trace(trace), m_text(text), m_renderService(renderService), m_engine(new WKIEngine),
      m_hub(std::make_shared<WKIObserverHub>()) {
    m_bwippFile = ZORP_BWIPP_FILE;
    long pageMegs = kDefaultPageLimitMegs, runMegs = kDefaultRunLimitMegs;
    if (config) {
        m_vsdir = config->Read("vsdir", wxString());
        m_qmfdir = config->Read("qmfdir", wxString());
        m_bwippFile = config->Read("barcode_engine", m_bwippFile);
        pageMegs = config->Read("backchannel_page_limit_megs", pageMegs);
        runMegs = config->Read("backchannel_job_limit_megs", runMegs);
    }
    // The render service renders a new snippet each time: nothing to keep.
    long cacheMegs = renderService ? 0 : kDefaultPageCacheMegs;
    bool spill = true;
    if (config && !renderService) {
        cacheMegs = config->Read("page_cache_megs", cacheMegs);
        spill = config->ReadBool("page_cache_spill", spill);
    }
    m_cache.reset(new WKIPageCache(cacheMegs > 0 ? size_t(cacheMegs) << 20 : 0, spill));
    m_pageLimit = pageMegs > 0 ? size_t(pageMegs) << 20 : 0;
    m_runLimit = runMegs > 0 ? size_t(runMegs) << 20 : 0;
    m_engine->Call([this] { m_engine->SetOutputLimits(m_pageLimit, m_runLimit); }, {});
    m_hub->service = this;
}

WKIService::~WKIService() {
    m_hub->Detach();
    std::lock_guard<std::mutex> run(m_run);
    m_engine.reset();
}

// Set while a thread is inside an operation: a call-back that starts another
// operation on the same thread would wait for itself.
thread_local bool t_inOperation = false;

void WKIService::Perform(const char* name, const std::function<void(Events&)>& op) {
    MethodTrace trace(m_trace, TRACE_METHOD, "ZORPServiceInterface::%s()", name);
    if (t_inOperation) {
        if (m_trace)
            m_trace->Trace(TRACE_TYPE0, "ZORPServiceInterface::%s() dropped: called from within a run", name);
        return;
    }
    t_inOperation = true;
    WKINotifier notifier(m_hub);
    ++m_busy;
    notifier.Send([](WKIObserver* o) { o->NotifyWKIBusy(); });
    Events ev;
    auto tick = [&] {
        if (m_engine->m_tick.exchange(false))
            notifier.Send([](WKIObserver* o) { o->NotifyWKITick(); });
    };
    {
        std::lock_guard<std::mutex> lock(m_run);
        m_engine->Call([&] { op(ev); }, tick);
        tick();
    }
    t_inOperation = false;
    --m_busy;
    if (m_trace && ev.ran)
        m_trace->Trace(TRACE_TYPE0, "ZORPServiceInterface::%s() [pages=%d, page=%d, error=%s]", name, GetPageCount(),
                       GetCurrentPage(), ev.error.empty() ? "no" : "yes");
    // Delivered outside the run lock: observers may start the next run.
    if (ev.mediaChanged) {
        int w = ev.mediaW, h = ev.mediaH;
        notifier.Send([w, h](WKIObserver* o) { o->NotifyMediaSizeChange(w, h); });
    }
    if (ev.bitmap)
        notifier.BitmapReady();
    if (!ev.error.empty()) {
        wxString text = ev.error;
        notifier.Error(text);
    }
    notifier.Send([](WKIObserver* o) { o->NotifyWKIIdle(); });
}

// ---------------------------------------------------------------------------
// Interpreter thread

void WKIService::StartInterpreter(Events& ev) {
    m_started = false;
    // The display starts at the size and resolution the next run asks for:
    // that run finds its page device in place instead of set up again. (Not
    // when the runs go to a file device: the display's page would be memory
    // no run draws into.)
    std::vector<std::string> deviceArgs;
    {
        std::lock_guard<std::mutex> lock(m_state);
        double pageW, pageH, resolution;
        DisplayGeometryLocked(pageW, pageH, resolution);
        if (!FileDeviceLocked())
            deviceArgs = {"-dDEVICEWIDTHPOINTS=" + Num(pageW), "-dDEVICEHEIGHTPOINTS=" + Num(pageH),
                          "-dDEVICEXRESOLUTION=" + Num(resolution), "-dDEVICEYRESOLUTION=" + Num(resolution)};
    }
    // A display the interpreter cannot set up (too large for the memory it
    // may use) is left to the first run to ask for, and to report.
    std::string why;
    if (!m_engine->Open(why, deviceArgs) && !m_engine->Open(why)) {
        ev.error = "BeginError: interpreter in --start--\nCPSIError:\n" + Bytes(why) + "\nEndError\n";
        return;
    }
    PermitReads({});
    WKIRunOutcome o;
    m_engine->Run(std::string(reinterpret_cast<const char*>(WKIPrologData), WKIPrologSize) + "\n/WKItempfolder " +
                      PSString(m_engine->TempFolder() + "/") + " def\n/WKIbwippfile " +
                      PSString(PathBytes(m_bwippFile)) + " def\n" + kFileGuards,
                  0, o);
    if (o.code < 0 || !o.err.empty()) {
        ev.error = "BeginError: prolog in --start--\nCPSIError:\n" + Bytes(o.err) + "\nEndError\n";
        m_engine->Close();
        return;
    }
    m_started = true;
    {
        std::lock_guard<std::mutex> lock(m_state);
        m_tempFolder = wxString::FromUTF8(m_engine->TempFolder());
    }

    // The start file: the service options when they name a file, else
    // startup.ps of the interpreter folder.
    wxString start;
    if (!m_text.empty() && wxFileName::FileExists(m_text))
        start = m_text;
    else if (!m_vsdir.empty() && wxFileName::FileExists(wxFileName(m_vsdir, "startup.ps").GetFullPath()))
        start = wxFileName(m_vsdir, "startup.ps").GetFullPath();
    if (!start.empty()) {
        const std::string startPath = PathBytes(start);
        PermitReads({startPath.substr(0, startPath.rfind('/') + 1)});
        m_engine->Run("{ " + PSString(PathBytes(start)) + " run } stopped { WKIreport } if clear flush\n", 0, o);
        size_t at = o.err.find("BeginError: ");
        if (at != std::string::npos)
            ev.error = Bytes(WKIBoundErrorText(o.err.substr(at)));
        if (!m_engine->IsOpen())
            m_started = false;
    }
}

void WKIService::PermitReads(const std::vector<std::string>& jobFolders) {
    const std::string home = WKIHomeFolder();
    // Entries made since the last run (a folder just made in the home folder).
    m_engine->PermitHomeReads();
    std::vector<std::string> folders = jobFolders;
    {
        std::lock_guard<std::mutex> lock(m_state);
        for (const wxString* folder : {&m_vsdir, &m_qmfdir})
            if (!folder->empty())
                folders.push_back(PathBytes(*folder));
        if (!m_bwippFile.empty()) {
            const std::string engine = PathBytes(m_bwippFile);
            folders.push_back(engine.substr(0, engine.rfind('/') + 1));
        }
    }
    for (const std::string& folder : folders)
        m_engine->PermitRead(WKIFolderReadPattern(folder, home));
}

bool WKIService::EnsureStarted(Events& ev) {
    if (!m_started || !m_engine->IsOpen())
        StartInterpreter(ev);
    return m_started;
}

namespace {

// The run's error report: the job's last lines, the interpreter's messages
// and its error block; a note when output went past its limits. Empty when
// the run ended without an error.
std::string ErrorReport(const WKIRunOutcome& o, const std::vector<Line>& lines, size_t pageLimit, size_t runLimit) {
    // Only the last job lines go before an error report: a job may have
    // written hundreds of megabytes before it failed.
    std::string jobLines;
    {
        size_t total = 0, kept = 0;
        bool full = false;
        std::vector<const Line*> tail;
        for (auto l = lines.rbegin(); l != lines.rend(); ++l) {
            if (IsPageRecord(l->text))
                continue;
            const size_t n = l->text.size() + 1;
            total += n;
            full = full || kept + n > WKIErrorJobLinesBytes;
            if (!full) {
                kept += n;
                tail.push_back(&*l);
            }
        }
        if (total > kept)
            jobLines = WKIOmittedNote(total - kept);
        for (auto l = tail.rbegin(); l != tail.rend(); ++l)
            jobLines.append((*l)->text).append("\n");
    }
    std::string errorText;
    size_t begin = o.err.find("BeginError: ");
    if (begin != std::string::npos) {
        std::string block = o.err.substr(begin);
        std::string messages = o.err.substr(0, begin);
        size_t cpsi = block.find("CPSIError:\n");
        if (!messages.empty() && cpsi != std::string::npos) {
            if (messages.back() != '\n')
                messages += '\n';
            block.insert(cpsi + 11, messages);
        }
        errorText = jobLines + WKIBoundErrorText(block);
    } else if (o.code < 0 && o.code != gs_error_Quit) {
        // (the interpreter's own quit ends the job; the instance is made anew)
        errorText = jobLines + WKIBoundErrorText("BeginError: fatal in --interpreter--\nCPSIError:\ninterpreter code " +
                    std::to_string(o.code) + "\n" + o.err + (o.err.empty() || o.err.back() == '\n' ? "" : "\n") +
                    "OperandStack:\nDictStack:\nEndError\n");
    }
    if (o.outCut || o.errCut) {
        // Reported once, with the job's own error when there is one.
        auto megs = [](size_t limit) { return limit ? std::to_string(limit >> 20) + " MB" : std::string("no limit"); };
        const std::string cut = std::string("the job's output went past ") +
                                (o.outCut ? "the back channel's limit" : "the limit of its messages") + " (" +
                                megs(pageLimit) + " a page, " + megs(runLimit) +
                                " a job); the rest was dropped\n";
        size_t cpsi = errorText.find("CPSIError:\n");
        if (cpsi != std::string::npos)
            errorText.insert(cpsi + 11, cut);
        else
            errorText = jobLines + "BeginError: limitcheck in --backchannel--\nCPSIError:\n" + cut +
                        "OperandStack:\nDictStack:\nEndError\n";
    }
    return errorText;
}

}  // namespace

// What one run is made of, read from the settings before it starts.
struct WKIService::RunPlan {
    bool fileDevice = false;
    std::string device;
    std::string outputFile;
    double pageW = 612, pageH = 792, resolution = 72;
    std::string project;                  // the job's project and folder definitions
    std::string runKey;                   // empty: its pages are not kept
    std::vector<std::string> jobFolders;  // what the job may read besides the rest
    std::string runPath;                  // the file run
    wxString tempFile;                    // a code job's private copy, removed after the run
};

// What the run's output says besides its pages. Filled in place and never
// copied: its lines are views into its `out`.
struct WKIService::RunReport {
    RunReport() = default;
    RunReport(const RunReport&) = delete;
    RunReport& operator=(const RunReport&) = delete;

    int devW = 0, devH = 0, pages = 0;
    bool duplex = false;
    std::string out;          // the back channel without the trailer
    std::vector<Line> lines;  // its lines
    std::string errorText;    // empty: the run ended without an error
    std::string channel;      // the back channel of the page on show
    std::string lastSource;   // the last source position the run reported
};

void WKIService::DoRun(const Job& job, int target, Events& ev, int* result) {
    ev.ran = true;
    if (result)
        *result = -1;
    if (ShowKeptAfterBlindRun(job, target, ev)) {
        if (result)
            *result = 0;
        return;
    }
    if (!EnsureStarted(ev))
        return;
    const wxString errFile = RemoveRenderServiceErrorFile();
    RunPlan plan = PlanRun(job);
    if (!WriteJobFile(job, plan, ev))
        return;

    bool longRun = false;
    {
        WKIRunOutcome o;
        const int keyId = BeginKeptRun(plan);
        ListenToPages(plan, keyId, target, o);
        RunJob(plan, target, o);

        RunReport report;
        ReadReport(plan, o, report);
        if (!report.errorText.empty()) {
            ev.error = Bytes(report.errorText);
            WriteErrorFile(errFile, report.errorText);
        }
        if (result)
            *result = !report.errorText.empty() ? (o.code < 0 && o.code != gs_error_Quit ? o.code : -1) : 0;

        PickShownChannel(report, plan.fileDevice ? 0 : o.shownPage, o.pageEnds);
        KeepRunRecord(keyId, plan, report, o.pageEnds);
        Publish(job, target, plan, report, o, ev);
        longRun = report.out.size() > kTrimAfterOutputBytes;
    }
    if (longRun)
        WKITrimFreeMemory();
}

bool WKIService::ShowKeptAfterBlindRun(const Job& job, int target, Events& ev) {
    // The run right after a run of the same job that showed no page (the
    // IDE's first pass, which only collects the job's resources) shows the
    // pages that run kept: an unchanged job is not run twice in a row.
    const bool afterBlindRun = m_lastRunShowedNothing;
    m_lastRunShowedNothing = target == 0;
    if (!afterBlindRun || target <= 0)
        return false;
    bool same;
    {
        std::lock_guard<std::mutex> lock(m_state);
        same = m_job.valid && m_job.isFile == job.isFile && m_job.text == job.text && m_job.kind == job.kind;
    }
    return same && ShowCached(target, ev);
}

wxString WKIService::RemoveRenderServiceErrorFile() {
    // The render service leaves a run's error report in a file of its own.
    if (!m_renderService || m_vsdir.empty())
        return wxString();
    const wxString errFile = wxFileName(wxFileName(m_vsdir, "temp").GetFullPath(), "_rsverr.txt").GetFullPath();
    if (wxFileName::FileExists(errFile))
        wxRemoveFile(errFile);
    return errFile;
}

void WKIService::WriteErrorFile(const wxString& errFile, const std::string& errorText) {
    if (errFile.empty())
        return;
    wxFile f;
    if (f.Create(errFile, true))
        f.Write(errorText.data(), errorText.size());
}

WKIService::RunPlan WKIService::PlanRun(const Job& job) {
    RunPlan plan;
    std::lock_guard<std::mutex> lock(m_state);
    if (m_useRenderParams) {
        plan.fileDevice = FileDeviceLocked();
        plan.device = std::string(m_device.utf8_str());
        plan.outputFile = PathBytes(m_outputFile);
    }
    DisplayGeometryLocked(plan.pageW, plan.pageH, plan.resolution);
    if (m_hasProject) {
        std::string list;
        wxArrayString parts = wxSplit(m_cacheList, '|', '\0');
        for (const wxString& p : parts)
            if (!p.empty())
                list += PSString(std::string(p.utf8_str())) + " ";
        plan.project = "/IDE_project_folder " + PSString(std::string(m_projectFolder.utf8_str())) +
                       " def /IDE_project " + PSString(std::string(m_projectName.utf8_str())) +
                       " def /IDE_cache_list [ " + list + "] def\n";
    }
    if (!m_jobFolder.empty())
        plan.project += "/IDE_job_folder " + PSString(PathBytes(m_jobFolder)) + " def\n";
    // The IDE's working copies of edited resources (temp) and their
    // instrumented copies (inst) are found before the files themselves.
    if (!m_vsdir.empty())
        plan.project += "/IDE_vsdir " + PSString(PathBytes(m_vsdir)) + " def\n";
    if (m_hasProject && !m_projectFolder.empty())
        plan.jobFolders.push_back(PathBytes(m_projectFolder));
    if (!m_jobFolder.empty())
        plan.jobFolders.push_back(PathBytes(m_jobFolder));
    if (m_cache->Enabled() && !plan.fileDevice)
        plan.runKey = RunKeyLocked(job);
    return plan;
}

bool WKIService::FileDeviceLocked() const {
    const wxString dev = m_device.Lower();
    return m_useRenderParams && !(dev.empty() || dev == "mswindll" || dev == "display");
}

void WKIService::DisplayGeometryLocked(double& pageW, double& pageH, double& resolution) const {
    if (m_useRenderParams) {
        const double res = m_resolution > 0 ? m_resolution : 72;
        pageW = m_renderW * 72.0 / res;
        pageH = m_renderH * 72.0 / res;
        resolution = res * m_scale;
    } else {
        pageW = m_mediaW;
        pageH = m_mediaH;
        resolution = 72.0 * m_zoom;
    }
    pageW = std::max(1.0, pageW);
    pageH = std::max(1.0, pageH);
}

bool WKIService::WriteJobFile(const Job& job, RunPlan& plan, Events& ev) {
    if (job.isFile) {
        plan.runPath = job.text;
        plan.jobFolders.push_back(plan.runPath.substr(0, plan.runPath.rfind('/') + 1));
        return true;
    }
    // Code runs from a private file, so that a job reading its own data with
    // currentfile works as it does for files.
    plan.tempFile = wxFileName::CreateTempFileName(wxString::FromUTF8(m_engine->TempFolder()) + "/job");
    wxFile f;
    if (plan.tempFile.empty() || !f.Open(plan.tempFile, wxFile::write) ||
        f.Write(job.text.data(), job.text.size()) != job.text.size()) {
        ev.error = "BeginError: ioerror in --RunCode--\nCPSIError:\nthe job could not be written to a "
                   "temporary file\nEndError\n";
        if (!plan.tempFile.empty())
            wxRemoveFile(plan.tempFile);
        return false;
    }
    f.Close();
    plan.runPath = PathBytes(plan.tempFile);
    return true;
}

std::string WKIService::JobProgram(const RunPlan& plan) const {
    const std::string size = "/PageSize [" + Num(plan.pageW) + " " + Num(plan.pageH) + "] /HWResolution [" +
                             Num(plan.resolution) + " " + Num(plan.resolution) + "]";
    // The display's page size is set before the job's save as well: the
    // restore after the job then leaves it, and the next run of that size
    // finds its page memory in place instead of made and cleared twice. A
    // size the device refuses is reported by the job's own request below.
    // When the device has that size already (the run before was of this
    // size) it is left as it is: the request inside the save sets the page
    // up all the same, and one request less is a page less to clear.
    std::string text;
    if (!plan.fileDevice) {
        const std::string w = Num(plan.pageW), h = Num(plan.pageH), r = Num(plan.resolution);
        text = "{ currentpagedevice dup /PageSize get aload pop " + h + " eq exch " + w + " eq and exch /HWResolution "
               "get aload pop " + r + " eq exch " + r + " eq and and } stopped { clear $error /newerror false put "
               "false } if not {\n{ << " + size + " >> setpagedevice } stopped { clear $error /newerror false put } if\n"
               "} if\n";
    }
    text += "save userdict /WKIjobsave 3 -1 roll put\nWKIbeginjob\n{\n";
    if (plan.fileDevice) {
        // Device and file in one request: a device that opens its file as
        // it is selected (pdfwrite) fails without one.
        text += "<< /OutputDevice " + PSString(plan.device) + " cvn /OutputFile " + PSString(plan.outputFile) +
                " >> setpagedevice\n";
    }
    text += "<< " + size + " /BeginPage /WKIbeginpage load /EndPage /WKIendpage load >> setpagedevice\n";
    text += ResourceLibraryDefinitions(m_qmfdir);
    text += plan.project;
    text += PSString(plan.runPath) + " run\n} stopped { WKIreport } if\nWKIendjob\n";
    // A file device is closed after the job: PDF writes its outline, page
    // tree and trailer only then. Reopening it on the null file closes it.
    if (plan.fileDevice)
        text += "{ << /OutputFile (" + std::string(kNullFile) + ") >> setpagedevice } stopped pop\n";
    text += "clear cleardictstack userdict /WKIjobsave get restore\n";
    return text;
}

int WKIService::BeginKeptRun(const RunPlan& plan) {
    // Every page goes into the page cache as it comes, in place of those of
    // the run of the same key before.
    if (plan.runKey.empty())
        return 0;
    const int keyId = m_cache->KeyId(plan.runKey);
    m_cache->Drop(keyId);
    m_records.erase(keyId);
    return keyId;
}

void WKIService::ListenToPages(const RunPlan& plan, int keyId, int target, WKIRunOutcome& o) {
    // ... and to the listener, so that the first pages show while the rest render.
    // A run that shows no page streams too while nothing is on show (a job
    // just opened), so that its first page shows as soon as it exists.
    bool nothingShown;
    {
        std::lock_guard<std::mutex> lock(m_state);
        nothingShown = m_currentPage == 0;
    }
    const bool stream = m_pageListener && (target > 0 || nothingShown) && !plan.fileDevice;
    if (!keyId && !stream)
        return;
    // Besides the page to show, the listener gets the pages of a run that
    // lasts long enough for a page turn while it goes on; those of a shorter
    // run are turned to from the cache once it ends.
    const auto runStart = std::chrono::steady_clock::now();
    auto listens = [stream, target, runStart](int page) {
        return stream && (page == std::max(target, 1) || std::chrono::steady_clock::now() - runStart >=
                                                              std::chrono::milliseconds(kStreamAfterMs));
    };
    // Without the cache only the pages the listener gets are copied out.
    if (!keyId)
        o.wantPage = listens;
    const double resolution = plan.resolution;
    o.keepPage = [this, keyId, target, resolution, listens](int page, const WKIImage& image) {
        bool listened = listens(page);
        // A streamed page besides the one to show goes packed (the listener
        // keeps none of its pixels), and is kept with its packed form.
        WKIPackedPage packed;
        if (listened && page != std::max(target, 1) && StreamsPacked()) {
            WKIPackedPage got(image);
            if (StreamPacked(page, got)) {
                packed = std::move(got);
                listened = false;
            }
        }
        // Kept as it is, the page on show too: its pixels are shared, not
        // copied (nobody writes into a page once it is drawn, and the cache
        // draws into no memory another handle holds).
        if (keyId)
            m_cache->Adopt(keyId, page, image, std::move(packed));
        if (listened)
            StreamPage(page, image, target, resolution);
    };
    // The other pages are packed straight from the device's memory, once,
    // for the cache and the listener alike: a run does not copy them out
    // (the copy took as long as drawing a page of text), and the cache holds
    // none of their pixels as they are. They are packed on the interpreter's
    // thread as each page ends, while the page is still in the processor's
    // cache: moving its memory out and packing it on another thread while
    // the next page was drawn took longer (the next page was then drawn
    // into memory out of the cache, and each move flushed every processor's
    // TLB). A page that cannot go packed, or hardly packs (photographs,
    // whose packing would hold the run up), is copied as above.
    o.keepRows = [this, keyId, target, listens](int page, const WKIDrawnPage& drawn) {
        const bool listened = listens(page);
        if (listened && (page == std::max(target, 1) || !StreamsPacked()))
            return false;
        if (keyId ? !m_cache->KeepsPacked() : !listened)
            return false;
        const size_t most = size_t(drawn.width) * size_t(drawn.height) * 3 / kMostMarks;
        WKIPackedPage packed(drawn.rgb, drawn.width, drawn.height, drawn.stride, most);
        if (!packed.IsOk() || (listened && !StreamPacked(page, packed)))
            return false;
        if (keyId)
            m_cache->AdoptPacked(keyId, page, std::move(packed));
        return true;
    };
    // Pages are drawn into the memory of the pages the run replaces.
    if (keyId)
        o.newPage = [this](int w, int h) { return m_cache->NewRunPage(w, h); };
}

void WKIService::StreamPage(int page, const WKIImage& image, int target, double resolution) {
    WKIImage shown;
    int mediaW = 0, mediaH = 0;
    {
        std::lock_guard<std::mutex> lock(m_state);
        // Upright without a grid the page goes as it is, without a copy.
        shown = m_portrait && m_grid == 0 ? image : ComposeLocked(image);
        // The page to show changes the page size: said before it shows
        // (and not again when the run ends).
        const int w = int(std::lround(image.GetWidth() * 72.0 / resolution));
        const int h = int(std::lround(image.GetHeight() * 72.0 / resolution));
        if (page == target && (w != m_pageW || h != m_pageH)) {
            if (m_pageW > 0) {
                mediaW = w;
                mediaH = h;
            }
            m_pageW = w;
            m_pageH = h;
        }
    }
    m_pageListener(page, shown, mediaW, mediaH);
}

bool WKIService::StreamsPacked() {
    if (!m_packedListener)
        return false;
    std::lock_guard<std::mutex> lock(m_state);
    return m_portrait && m_grid == 0;
}

bool WKIService::StreamPacked(int page, const WKIPackedPage& packed) {
    // A page that hardly packs (noise, photographs) goes as it is.
    const size_t raw = size_t(packed.Width()) * size_t(packed.Height()) * 3;
    if (!packed.IsOk() || packed.Data().size() > std::min(raw / 4, kMaxPackedStreamBytes))
        return false;
    m_packedListener(page, packed);
    return true;
}

void WKIService::RunJob(const RunPlan& plan, int target, WKIRunOutcome& o) {
    const std::string text = JobProgram(plan);
    if (plan.fileDevice) {
        m_engine->PermitWrite(plan.outputFile);
        m_engine->PermitWrite(kNullFile);
    }
    PermitReads(plan.jobFolders);
    ++m_runs;
    m_engine->Run(text, plan.fileDevice ? 0 : target, o);
    m_cache->ReleaseSpares();
    m_cacheBytes = m_cache->HeldBytes();
    if (plan.fileDevice) {
        m_engine->RevokeWrite(plan.outputFile);
        m_engine->RevokeWrite(kNullFile);
    }
    if (!plan.tempFile.empty() && wxFileName::FileExists(plan.tempFile))
        wxRemoveFile(plan.tempFile);
    if (!m_engine->IsOpen())
        m_started = false;
}

void WKIService::ReadReport(const RunPlan& plan, WKIRunOutcome& o, RunReport& report) const {
    // Trailer: page-device size, pages, duplex. The back channel moves over:
    // nothing reads the run's own after this.
    report.out = std::move(o.out);
    o.out.clear();
    std::string& out = report.out;
    int endPages = 0;
    size_t trailer = out.rfind(kTrailer);
    if (trailer == std::string::npos && o.outCut) {
        // dropped with the rest of an overlong back channel
        const size_t at = o.outTail.rfind(kTrailer);
        if (at != std::string::npos) {
            trailer = out.size();
            out += o.outTail.substr(at);
        }
    }
    if (trailer != std::string::npos) {
        char dup[16] = "";
        std::sscanf(out.c_str() + trailer + sizeof(kTrailer) - 1, "%d %d %d %15s", &report.devW, &report.devH,
                    &endPages, dup);
        report.duplex = std::string(dup) == "true";
        out.erase(trailer);
    }
    report.pages = plan.fileDevice ? endPages : o.pages;
    report.lines = SplitLines(out);
    report.errorText = ErrorReport(o, report.lines, m_pageLimit, m_runLimit);
}

void WKIService::PickShownChannel(RunReport& report, int shown, const std::vector<size_t>& pageEnds) {
    // Back channel: job-level lines of the whole run, page-level lines of the
    // page on show, in their order.
    std::string& channel = report.channel;
    for (const Line& l : report.lines) {
        if (l.text.compare(0, 4, "CRT ") == 0)
            report.lastSource = std::string(l.text.substr(4));
        if (!IsPageRecord(l.text)) {
            channel.append(l.text).append("\n");
            continue;
        }
        if (shown <= 0)
            continue;
        size_t from = shown >= 2 && size_t(shown - 2) < pageEnds.size() ? pageEnds[shown - 2] : 0;
        size_t to = size_t(shown - 1) < pageEnds.size() ? pageEnds[shown - 1] : report.out.size();
        if (l.start >= from && l.start < to)
            channel.append(l.text).append("\n");
    }
}

void WKIService::KeepRunRecord(int keyId, const RunPlan& plan, const RunReport& report,
                               const std::vector<size_t>& pageEnds) {
    if (!keyId)
        return;
    // What a page turn needs of this run, when it ended without an error.
    if (!report.errorText.empty() || report.pages <= 0) {
        m_cache->Drop(keyId);
        return;
    }
    RunRecord rec;
    rec.pages = report.pages;
    rec.devW = report.devW;
    rec.devH = report.devH;
    rec.duplex = report.duplex;
    rec.resolution = plan.resolution;
    rec.lastSource = report.lastSource;
    rec.lines.Reserve(report.lines.size());
    for (const Line& l : report.lines) {
        int page = 0;
        if (IsPageRecord(l.text))
            page = int(std::upper_bound(pageEnds.begin(), pageEnds.end(), l.start) - pageEnds.begin()) + 1;
        if (!rec.lines.Add(page, l.text)) {
            m_cache->Drop(keyId);
            return;
        }
    }
    rec.lines.Shrink();
    rec.resourceStamps = UsedResourceStamps(rec.lines, m_qmfdir);
    while (m_records.size() >= kKeptRuns)
        m_records.erase(m_records.begin());  // the oldest key
    m_records[keyId] = std::move(rec);
}

void WKIService::Publish(const Job& job, int target, const RunPlan& plan, const RunReport& report,
                         WKIRunOutcome& o, Events& ev) {
    std::lock_guard<std::mutex> lock(m_state);
    m_job = job;
    m_pageCount = report.pages;
    m_lastDevW = report.devW;
    m_lastDevH = report.devH;
    m_duplex = report.duplex;
    m_backChannel = Bytes(report.channel);
    m_lastSource = Bytes(report.lastSource);
    int oldW = m_pageW, oldH = m_pageH;
    if (plan.fileDevice) {
        m_upright = WKIImage();
        m_currentPage = report.pages > 0 ? 1 : 0;
        ev.bitmap = report.pages > 0;
    } else if (target > 0) {
        if (o.shownPage > 0 && o.image.IsOk()) {
            m_upright = o.image;
            m_currentPage = o.shownPage;
            m_pageW = int(std::lround(o.image.GetWidth() * 72.0 / plan.resolution));
            m_pageH = int(std::lround(o.image.GetHeight() * 72.0 / plan.resolution));
            ev.bitmap = true;
        } else {
            m_upright = WKIImage();
            m_currentPage = 0;
        }
    }
    if (m_currentPage > m_pageCount)
        m_currentPage = m_pageCount;
    // Upright without a grid the page shows as it is, without a copy (a page
    // of memory written, and at 150 dpi faulted in, every run): the run's
    // handle goes here, under the lock, as other threads take theirs; no one
    // writes into a page shown.
    m_shown = m_portrait && m_grid == 0 ? m_upright : ComposeLocked();
    o.image = WKIImage();
    ++m_generation;
    if (ev.bitmap && (m_pageW != oldW || m_pageH != oldH) && oldW > 0) {
        ev.mediaChanged = true;
        ev.mediaW = m_pageW;
        ev.mediaH = m_pageH;
    }
}

void WKIService::RerunAt(int target, Events& ev) {
    Job job;
    {
        std::lock_guard<std::mutex> lock(m_state);
        job = m_job;
    }
    if (job.valid && !ShowCached(target, ev))
        DoRun(job, target, ev, nullptr);
}

std::string WKIService::RunKeyLocked(const Job& job) const {
    if (!job.valid)
        return std::string();
    std::string key = job.isFile ? "F" : "C";
    key += job.text;
    key += '\0';
    if (job.isFile) {
        struct stat st;
        if (stat(job.text.c_str(), &st) != 0)
            return std::string();
        key += std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
               std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(st.st_ino);
    }
    key += std::string(job.kind.utf8_str()) + '\0';
    if (m_useRenderParams)
        key += "R" + std::string(m_device.utf8_str()) + " " + Num(m_scale) + " " + std::to_string(m_resolution) + " " +
               std::to_string(m_renderW) + " " + std::to_string(m_renderH);
    else
        key += "Z" + Num(m_zoom) + " " + std::to_string(m_mediaW) + " " + std::to_string(m_mediaH);
    key += '\0';
    if (m_hasProject)
        key += std::string((m_projectFolder + "|" + m_projectName + "|" + m_cacheList).utf8_str());
    key += '\0';
    key += std::string(m_jobFolder.utf8_str()) + '\0' + std::string(m_qmfdir.utf8_str());
    // The resources a job calls: a file edited in the IDE (its working copy)
    // or beside the job changes the key, so its pages are rendered again.
    if (!m_vsdir.empty()) {
        AppendFolderStamps(key, PathBytes(wxFileName(m_vsdir, "temp").GetFullPath()));
        AppendFolderStamps(key, PathBytes(wxFileName(m_vsdir, "inst").GetFullPath()));
    }
    if (!m_jobFolder.empty())
        AppendFolderStamps(key, PathBytes(m_jobFolder));
    // A digest keeps the cache's table small; two hashes of different kinds
    // make a mix-up of two jobs as good as impossible.
    uint64_t fnv = 1469598103934665603ull;
    for (unsigned char c : key) {
        fnv ^= c;
        fnv *= 1099511628211ull;
    }
    char digest[64];
    std::snprintf(digest, sizeof digest, "%016llx%016zx%zu", static_cast<unsigned long long>(fnv),
                  std::hash<std::string>()(key), key.size());
    return digest;
}

bool WKIService::ShowCached(int target, Events& ev) {
    if (!m_cache->Enabled() || target <= 0)
        return false;
    std::string key;
    {
        std::lock_guard<std::mutex> lock(m_state);
        key = RunKeyLocked(m_job);
    }
    if (key.empty())
        return false;
    const int keyId = m_cache->KeyId(key);
    auto rec = m_records.find(keyId);
    if (rec == m_records.end())
        return false;
    const RunRecord& r = rec->second;
    // A resource the run used was changed (outside the IDE too): run again.
    if (r.resourceStamps != UsedResourceStamps(r.lines, m_qmfdir)) {
        m_cache->Drop(keyId);
        m_records.erase(rec);
        return false;
    }
    const int page = std::min(std::max(1, target), r.pages);
    WKIImage image;
    if (!m_cache->Get(keyId, page, image))
        return false;
    m_cacheBytes = m_cache->HeldBytes();
    const std::string channel = r.lines.ChannelOf(page);
    std::lock_guard<std::mutex> lock(m_state);
    m_pageCount = r.pages;
    m_lastDevW = r.devW;
    m_lastDevH = r.devH;
    m_duplex = r.duplex;
    m_backChannel = Bytes(channel);
    m_lastSource = Bytes(r.lastSource);
    const int oldW = m_pageW, oldH = m_pageH;
    m_upright = image;
    m_currentPage = page;
    m_pageW = int(std::lround(image.GetWidth() * 72.0 / r.resolution));
    m_pageH = int(std::lround(image.GetHeight() * 72.0 / r.resolution));
    // The cache lends its own pixels, which nobody draws into: shown upright
    // as they are, they need no copy.
    m_shown = m_portrait && m_grid == 0 ? image : ComposeLocked();
    ++m_generation;
    ev.bitmap = true;
    if ((m_pageW != oldW || m_pageH != oldH) && oldW > 0) {
        ev.mediaChanged = true;
        ev.mediaW = m_pageW;
        ev.mediaH = m_pageH;
    }
    return true;
}

WKIImage WKIService::GetKeptPage(int page, int width, int height) {
    std::unique_lock<std::mutex> run(m_run, std::try_to_lock);
    if (!run.owns_lock() || !m_cache->Enabled() || page < 1)
        return WKIImage();
    std::string key;
    {
        std::lock_guard<std::mutex> lock(m_state);
        key = RunKeyLocked(m_job);
    }
    if (key.empty())
        return WKIImage();
    const int keyId = m_cache->KeyId(key);
    auto rec = m_records.find(keyId);
    WKIImage image;
    if (rec == m_records.end() || page > rec->second.pages ||
        rec->second.resourceStamps != UsedResourceStamps(rec->second.lines, m_qmfdir) ||
        !m_cache->Get(keyId, page, image))
        return WKIImage();
    m_cacheBytes = m_cache->HeldBytes();
    {
        std::lock_guard<std::mutex> lock(m_state);
        image = ComposeLocked(image);
    }
    return WKIFitImage(image, width, height);
}

size_t WKIService::PageCacheBytes() {
    return m_cacheBytes;
}

void WKIService::Recompose(Events& ev) {
    std::lock_guard<std::mutex> lock(m_state);
    m_shown = ComposeLocked();
    ++m_generation;
    ev.bitmap = m_shown.IsOk();
}

// The page on show with the sheet turned and the grid drawn over it.
WKIImage WKIService::ComposeLocked(const WKIImage& upright) const {
    if (!upright.IsOk())
        return WKIImage();
    WKIImage image = m_portrait ? upright.Copy() : upright.RotatedClockwise();
    if (m_grid == 0)
        return image;
    const int w = image.GetWidth(), h = image.GetHeight();
    const double step = 72.0 * (m_useRenderParams ? m_resolution * m_scale / 72.0 : m_zoom);
    if (step < 4)
        return image;
    unsigned char* d = image.GetData();
    auto plot = [&](int x, int y) {
        unsigned char* p = d + (size_t(y) * w + x) * 3;
        p[0] = 128;
        p[1] = 160;
        p[2] = 255;
    };
    for (double x = step; x < w; x += step)
        for (int y = 0; y < h; ++y)
            plot(int(x), y);
    for (double k = step; k < h; k += step) {
        int y = m_grid == 1 ? int(k) : h - 1 - int(k);
        for (int x = 0; x < w; ++x)
            plot(x, y);
    }
    return image;
}

// ---------------------------------------------------------------------------
// Operations

wxString WKIService::GetVersionString() {
    gsapi_revision_t rev;
    wxString gs = "unknown";
    const WKIGhostscript& library = WKIGhostscript::Get();
    if (library.IsOk() && library.revision(&rev, sizeof rev) == 0)
        gs = wxString::Format("%ld.%02ld.%ld", rev.revision / 1000, (rev.revision / 10) % 100, rev.revision % 10);
    return "zorpwki " + gs + " " + ZORPServiceInterfaceVersion + " none";
}

wxString WKIService::GetMediaSpec() {
    int w, h;
    GetMediaSize(&w, &h);
    return wxString::Format("%d x %d pt|%s", w, h, PaperName(w, h));
}

wxString WKIService::GetSide() {
    std::lock_guard<std::mutex> lock(m_state);
    return m_duplex && m_currentPage > 0 && m_currentPage % 2 == 0 ? "BACK" : "FRONT";
}

void WKIService::RegisterObserver(WKIObserver* observer) {
    m_hub->Register(observer);
}

void WKIService::UnregisterObserver(WKIObserver* observer) {
    m_hub->Unregister(observer);
}

WKIImage WKIService::ShownPage(unsigned* generation) {
    std::lock_guard<std::mutex> lock(m_state);
    *generation = m_generation;
    return m_shown;
}

WKIImage WKIService::GetPageImage() {
    std::lock_guard<std::mutex> lock(m_state);
    return m_shown.IsOk() ? m_shown.Copy() : WKIImage();
}

int WKIService::PageToSharedMemory(WKIPageSegment& segment, int* width, int* height) {
    std::lock_guard<std::mutex> lock(m_state);
    *width = m_shown.IsOk() ? m_shown.GetWidth() : 0;
    *height = m_shown.IsOk() ? m_shown.GetHeight() : 0;
    return segment.Put(m_shown);
}

int WKIService::GetBitmapWidth() {
    std::lock_guard<std::mutex> lock(m_state);
    return m_shown.IsOk() ? m_shown.GetWidth() : 0;
}

int WKIService::GetBitmapHeight() {
    std::lock_guard<std::mutex> lock(m_state);
    return m_shown.IsOk() ? m_shown.GetHeight() : 0;
}

void WKIService::GetMediaSize(int* width, int* height) {
    std::lock_guard<std::mutex> lock(m_state);
    int w = m_pageW > 0 ? m_pageW : m_mediaW;
    int h = m_pageH > 0 ? m_pageH : m_mediaH;
    if (width)
        *width = w;
    if (height)
        *height = h;
}

double WKIService::GetZoom() {
    std::lock_guard<std::mutex> lock(m_state);
    return m_useRenderParams ? m_resolution * m_scale / 72.0 : m_zoom;
}

double WKIService::GetMaxZoom() {
    return kMaxZoom;
}

double WKIService::GetMinZoom() {
    return kMinZoom;
}

double WKIService::GetPageWidth() {
    int w, h;
    GetMediaSize(&w, &h);
    return w;
}

double WKIService::GetPageHeight() {
    int w, h;
    GetMediaSize(&w, &h);
    return h;
}

double WKIService::GetMaxMediaWidth() {
    return kMaxMedia;
}

double WKIService::GetMaxMediaHeight() {
    return kMaxMedia;
}

int WKIService::GetCurrentPage() {
    std::lock_guard<std::mutex> lock(m_state);
    return m_currentPage;
}

int WKIService::GetPageCount() {
    std::lock_guard<std::mutex> lock(m_state);
    return m_pageCount;
}

bool WKIService::HasMorePages() {
    return false;  // every run goes through the whole job
}

bool WKIService::IsPortrait() {
    std::lock_guard<std::mutex> lock(m_state);
    return m_portrait;
}

bool WKIService::IsBusy() {
    return m_busy > 0;
}

bool WKIService::IsViewLocked() {
    return false;
}

void WKIService::Start() {
    Perform("Start", [this](Events& ev) {
        {
            std::lock_guard<std::mutex> lock(m_state);
            m_job = Job();
            m_upright = WKIImage();
            m_shown = WKIImage();
            ++m_generation;
            m_pageCount = m_currentPage = 0;
            m_pageW = m_pageH = 0;
            m_backChannel.clear();
            m_lastSource.clear();
        }
        m_engine->Close();
        StartInterpreter(ev);
    });
}

void WKIService::Reset() {
    Perform("Reset", [this](Events& ev) {
        m_engine->Close();
        StartInterpreter(ev);
    });
}

void WKIService::EndInterpreter() {
    if (t_inOperation)
        return;  // a call-back of a run: the run needs its interpreter
    std::lock_guard<std::mutex> lock(m_run);
    m_engine->Call(
        [this] {
            m_engine->Close();
            m_started = false;
        },
        {});
    // The instance's memory went back to the C library; most of it was the
    // interpreter thread's, which keeps freed blocks unless asked.
    WKITrimFreeMemory();
}

void WKIService::FirstPage() {
    Perform("FirstPage", [this](Events& ev) { RerunAt(1, ev); });
}

void WKIService::NextPage() {
    Perform("NextPage", [this](Events& ev) {
        int current, count;
        {
            std::lock_guard<std::mutex> lock(m_state);
            current = m_currentPage;
            count = m_pageCount;
        }
        if (current < count)
            RerunAt(current + 1, ev);
    });
}

void WKIService::PreviousPage() {
    Perform("PreviousPage", [this](Events& ev) {
        int current;
        {
            std::lock_guard<std::mutex> lock(m_state);
            current = m_currentPage;
        }
        if (current > 1)
            RerunAt(current - 1, ev);
    });
}

void WKIService::LastPage() {
    Perform("LastPage", [this](Events& ev) { RerunAt(INT_MAX, ev); });
}

void WKIService::GotoPage(int page) {
    Perform("GotoPage", [this, page](Events& ev) { RerunAt(std::max(1, page), ev); });
}

void WKIService::SetZoom(double zoom) {
    if (!(zoom > 0))
        return;
    zoom = std::min(kMaxZoom, std::max(kMinZoom, zoom));
    Perform("SetZoom", [this, zoom](Events& ev) {
        int current;
        {
            std::lock_guard<std::mutex> lock(m_state);
            m_zoom = zoom;
            current = m_currentPage;
        }
        if (current > 0)
            RerunAt(current, ev);
    });
}

void WKIService::SetPortrait() {
    Perform("SetPortrait", [this](Events& ev) {
        {
            std::lock_guard<std::mutex> lock(m_state);
            m_portrait = true;
        }
        Recompose(ev);
    });
}

void WKIService::SetLandscape() {
    Perform("SetLandscape", [this](Events& ev) {
        {
            std::lock_guard<std::mutex> lock(m_state);
            m_portrait = false;
        }
        Recompose(ev);
    });
}

void WKIService::HideGrid() {
    Perform("HideGrid", [this](Events& ev) {
        {
            std::lock_guard<std::mutex> lock(m_state);
            m_grid = 0;
        }
        Recompose(ev);
    });
}

void WKIService::ShowGridTopLeft() {
    Perform("ShowGridTopLeft", [this](Events& ev) {
        {
            std::lock_guard<std::mutex> lock(m_state);
            m_grid = 1;
        }
        Recompose(ev);
    });
}

void WKIService::ShowGridBottomLeft() {
    Perform("ShowGridBottomLeft", [this](Events& ev) {
        {
            std::lock_guard<std::mutex> lock(m_state);
            m_grid = 2;
        }
        Recompose(ev);
    });
}

void WKIService::GetLastPageDeviceSize(int* width, int* height) {
    std::lock_guard<std::mutex> lock(m_state);
    if (width)
        *width = m_lastDevW;
    if (height)
        *height = m_lastDevH;
}

int WKIService::RunCode(const wxString& code, int page, const wxString& kind) {
    Job job;
    job.valid = true;
    job.isFile = false;
    job.text = TextBytes(code);
    job.kind = kind;
    int result = -1;
    Perform("RunCode", [&](Events& ev) { DoRun(job, std::max(0, page), ev, &result); });
    return result;
}

int WKIService::RunFile(const wxString& path, int page, const wxString& kind) {
    Job job;
    job.valid = true;
    job.isFile = true;
    job.text = PathBytes(path);
    job.kind = kind;
    int result = -1;
    Perform("RunFile", [&](Events& ev) { DoRun(job, std::max(0, page), ev, &result); });
    return result;
}

void WKIService::SetMediaSize(int width, int height) {
    // (1, 1) is what callers pass when they shut down: nothing to render.
    if (width <= 1 && height <= 1)
        return;
    width = std::min(int(kMaxMedia), std::max(1, width));
    height = std::min(int(kMaxMedia), std::max(1, height));
    Perform("SetMediaSize", [this, width, height](Events& ev) {
        int current;
        {
            std::lock_guard<std::mutex> lock(m_state);
            m_mediaW = width;
            m_mediaH = height;
            current = m_currentPage;
        }
        if (current > 0)
            RerunAt(current, ev);
    });
}

void WKIService::SetProjectEnvironment(const wxString& folder, const wxString& project, const wxString& cacheList) {
    std::lock_guard<std::mutex> lock(m_state);
    m_hasProject = true;
    m_projectFolder = folder;
    m_projectName = project;
    m_cacheList = cacheList;
}

void WKIService::ClearProjectEnvironment() {
    std::lock_guard<std::mutex> lock(m_state);
    m_hasProject = false;
    m_projectFolder.clear();
    m_projectName.clear();
    m_cacheList.clear();
}

void WKIService::SetJobFolder(const wxString& folder) {
    std::lock_guard<std::mutex> lock(m_state);
    m_jobFolder = folder;
}

void WKIService::SetOutputFile(const wxString& path) {
    std::lock_guard<std::mutex> lock(m_state);
    m_outputFile = path;
}

wxString WKIService::GetJobHeader() {
    return "%!\nQMF\n";
}

wxString WKIService::GetBCPSuffix() {
    return wxString();
}

wxString WKIService::GetBackChannel() {
    std::lock_guard<std::mutex> lock(m_state);
    return m_backChannel;
}

void WKIService::SetRenderParameters(const wxString& device, double scale, int resolution, int width, int height) {
    std::lock_guard<std::mutex> lock(m_state);
    m_useRenderParams = true;
    m_device = device;
    m_scale = scale < 0.001 ? 1.0 : scale;
    m_resolution = resolution > 0 ? resolution : 72;
    m_renderW = std::max(1, width);
    m_renderH = std::max(1, height);
}

wxString WKIService::GetTempFolder() {
    std::lock_guard<std::mutex> lock(m_state);
    return m_tempFolder;
}

wxString WKIService::GetLastSourcePosition() {
    std::lock_guard<std::mutex> lock(m_state);
    return m_lastSource;
}
