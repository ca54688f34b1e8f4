// File, folder, path-form, process and date helpers.
#include "ZORPFileUtil.h"
#include "ZORPFileRead.h"

#include "MBCSCodePage.h"
#include "MBCSTokenizer.h"
#include "QRNConfig.h"
#include "ZORPByteString.h"
#include "ZORPSafeFile.h"
#include "ZORPSpawn.h"

#include <wx/cmdline.h>
#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// C-locale lower case: only A-Z change.
wxString LowerAscii(const wxString& s) {
    wxString r(s);
    for (auto it = r.begin(); it != r.end(); ++it) {
        const wxUniChar c = *it;
        if (c >= 'A' && c <= 'Z')
            *it = wxUniChar(c.GetValue() + ('a' - 'A'));
    }
    return r;
}

// "/a//" becomes "/a", while the length test keeps the root folder "/" from becoming empty.
wxString StripTrailingSeparators(const wxString& path) {
    wxString p(path);
    while (p.length() > 1 && p.Last() == '/')
        p.RemoveLast();
    return p;
}

// Tries mkdir first and looks afterwards, so a folder that another process makes at the same
// moment counts as success. EEXIST alone is not enough, since a plain file of that name gives it
// too.
bool CreateFolder(const wxString& path) {
    if (::mkdir(ZORPNativePath(path).c_str(), 0777) == 0)
        return true;
    return errno == EEXIST && wxDirExists(path);
}

// Works from the end of the path back to the first folder that exists, then creates on the way
// out. With only "/a" there, "/a/b/c" calls itself for "/a/b" and then makes "c"; without full it
// fails at the missing parent. A path that already exists succeeds only if it is a folder.
bool MakeDir(const wxString& rawPath, bool full) {
    if (rawPath.empty())
        return false;
    const wxString path = StripTrailingSeparators(rawPath);
    if (qrnPathExists(path))
        return wxDirExists(path);
    const size_t slash = path.rfind('/');
    // A bare name has no slash and "/a" has it at 0: the parent is then the current or the root
    // folder, which needs no creating.
    if (slash != wxString::npos && slash > 0) {
        const wxString parent = path.Left(slash);
        if (!wxDirExists(parent)) {
            if (!full || !MakeDir(parent, true))
                return false;
        }
    }
    return CreateFolder(path);
}

wxString PSForm(const wxString& path, bool stringForm) {
    if (path.empty())
        return wxString();
    wxString r = PSPathForm(path);
    if (stringForm) {
        // PostScript source is bytes: escape trail-byte backslashes and parentheses.
        const wxString bytes = ZORPTextToBytes(r, MBCS_GetSystemCodePage());
        MBCS_Tokenizer tok(bytes, MBCS_ENC_SYSTEM, -1);
        r = tok.Get_PSF_String(true, true);
    }
    return r;
}

// "/opt/App/Foo.EXE" gives "foo"; lowering the case first lets one test catch ".exe" in either
// case. Both sides of a program comparison must pass through here.
wxString ProgramBaseName(const wxString& name) {
    wxString n = LowerAscii(name);
    const size_t slash = n.rfind('/');
    if (slash != wxString::npos)
        n = n.Mid(slash + 1);
    if (n.EndsWith(".exe"))
        n.RemoveLast(4);
    return n;
}

// Reads until the end instead of asking for the size, because files under /proc report a size of
// 0. It stops at 65536 bytes; a block read after that is dropped.
bool ReadSmallFile(const std::string& path, std::string& out) {
    out.clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && out.size() < 65536)
        out.append(buf, n);
    std::fclose(f);
    return true;
}

// Program file names a process may be known by: its executable, its first
// argument and its kernel name (the last is cut at 15 characters).
std::vector<wxString> ProcessNames(const std::string& pidDir) {
    std::vector<wxString> names;
    char target[PATH_MAX];
    // readlink writes no terminating NUL, so the string is built from the returned length. It
    // fails for processes this user may not inspect, and the names below then have to do.
    const ssize_t n = ::readlink((pidDir + "/exe").c_str(), target, sizeof target - 1);
    if (n > 0) {
        std::string t(target, static_cast<size_t>(n));
        // Linux appends this to the link when the program file was removed or replaced while
        // running; without the cut the name would not match.
        const std::string deleted = " (deleted)";
        if (t.size() > deleted.size() && t.compare(t.size() - deleted.size(), deleted.size(), deleted) == 0)
            t.erase(t.size() - deleted.size());
        names.push_back(ProgramBaseName(wxString(t.c_str(), wxConvFile)));
    }
    std::string text;
    if (ReadSmallFile(pidDir + "/cmdline", text) && !text.empty()) {
        // The arguments in cmdline are separated by NUL bytes, so c_str() ends the copy after the
        // first one.
        const std::string argv0(text.c_str());
        if (!argv0.empty())
            names.push_back(ProgramBaseName(wxString(argv0.c_str(), wxConvFile)));
    }
    if (ReadSmallFile(pidDir + "/comm", text)) {
        while (!text.empty() && (text.back() == '\n' || text.back() == '\0'))
            text.pop_back();
        names.push_back(ProgramBaseName(wxString(text.c_str(), wxConvFile)));
    }
    return names;
}

// The comparison is exact, so wanted must already have been through ProgramBaseName.
bool ProcessRunsProgram(const std::string& pidDir, const wxString& wanted) {
    for (const wxString& n : ProcessNames(pidDir)) {
        if (n == wanted)
            return true;
    }
    return false;
}

// Besides the numbered process folders, /proc holds entries such as "self" and "meminfo", which
// are passed over here.
bool IsProcessDir(const char* name) {
    if (!*name)
        return false;
    for (const char* p = name; *p; ++p)
        if (*p < '0' || *p > '9')
            return false;
    return true;
}

// A program path, or a name looked up in PATH, that can be executed.
bool IsRunnable(const wxString& program) {
    // For a folder X_OK means that it may be entered, so folders have to be excluded separately.
    if (program.Contains("/"))
        return ::access(ZORPNativePath(program).c_str(), X_OK) == 0 && !wxDirExists(program);
    const char* path = std::getenv("PATH");
    if (!path)
        return false;
    std::string dirs(path);
    size_t start = 0;
    // The test is <= so that an empty last entry is still seen: for "/bin:" the second pass starts
    // at 5, the length. An empty entry in PATH stands for the current folder.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
        const wxString candidate = wxString(dir.c_str(), wxConvFile) + "/" + program;
        if (::access(ZORPNativePath(candidate).c_str(), X_OK) == 0 && !wxDirExists(candidate))
            return true;
        start = end + 1;
    }
    return false;
}

// Indexed by ZORP_MODULE_ID, so the order here and in kModuleBackslash must follow the enum. The
// entries are lower case because they are compared with a lowered line.
const char* const kModuleForward[] = {
    "/qmf/src/zorp.qzj", "/qmf/src/qmf.417", "/qmf/src/qmf.max",   "/qmf/src/qmf.dmx",
    "/qmf/src/qmf.qrc",  "/qmf/src/qmf.4cb", "/qmf/src/scoat.cck", "/qmf/src/sucoat.cck",
};
const char* const kModuleBackslash[] = {
    "\\qmf\\src\\zorp.qzj", "\\qmf\\src\\qmf.417", "\\qmf\\src\\qmf.max",   "\\qmf\\src\\qmf.dmx",
    "\\qmf\\src\\qmf.qrc",  "\\qmf\\src\\qmf.4cb", "\\qmf\\src\\scoat.cck", "\\qmf\\src\\sucoat.cck",
};

// CR, LF and CR LF all end a line, since empty lines are dropped: "a\r\n\nb" gives "a" and "b".
// Line numbers of the text are therefore lost.
wxArrayString SplitLines(const wxString& text) {
    wxArrayString lines;
    wxString cur;
    for (wxUniChar c : text) {
        if (c == '\r' || c == '\n') {
            if (!cur.empty())
                lines.Add(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty())
        lines.Add(cur);
    return lines;
}

} // namespace

bool WriteFileContents(const wxString& path, wxString& text) {
    if (path.empty() || wxDirExists(path))
        return false;
    // The text must be a byte string, one byte per character, not ordinary Unicode text.
    return ZORPSaveWholeFile(ZORPNativePath(path), ZORPStdBytes(text));
}

bool FileNamesAreEqual(const wxString& a, const wxString& b) {
    return LowerAscii(a) == LowerAscii(b);
}

bool FilePathsAreEqual(const wxString& a, const wxString& b) {
    return FileNamesAreEqual(a, b);
}

bool RemoveFileIfThere(const wxString& path) {
    {
        // Silences the toolkit's log for this block only, so that the second attempt below can
        // report its error. Removing before testing means a file that vanishes in between is still
        // no failure.
        wxLogNull quiet;
        if (wxRemoveFile(path) || !wxFileName::Exists(path)) return true;
    }
    return wxRemoveFile(path);  // once more, saying why the file stays
}

bool MakeDirPath(const wxString& path, int) { return MakeDir(path, false); }
bool MakeDirFullPath(const wxString& path, int) { return MakeDir(path, true); }

wxString OSdirPath2PSdirPath(const wxString& path, bool stringForm) {
    return PSForm(path, stringForm);
}

wxString OSdirPath2PSdirPath(wxArrayString& chars, bool stringForm) {
    wxString joined;
    // The entries are joined before conversion because PSForm needs the whole path to find double
    // slashes and put one prefix in front.
    for (const wxString& c : chars)
        joined += c;
    return PSForm(joined, stringForm);
}

wxString PSdirPath2OSdirPath(const wxString& path) {
    if (path.empty())
        return wxString();
    wxString r(path);
    r.Replace("%os%/", "/");
    return CollapseDoubleSlashes(r);
}

bool FindIniConfigFileOK(wxString& name) {
    if (name.empty())
        return false;
    QRNIniConfig config(name, wxEmptyString, wxEmptyString);
    // The name is replaced even when the file is not found, so the caller sees which file was
    // looked for.
    name = config.GetIniFileName();
    return config.IsFileFound();
}

// An id with a name must match in both, which guards against an id that the system has since given
// to another program. An id of 0 with an empty name matches nothing.
bool CheckForRunningProcess(unsigned long processId, const wxString& programName) {
    if (programName.empty()) {
        if (processId == 0)
            return false;
        struct stat st;
        return ::stat(("/proc/" + std::to_string(processId)).c_str(), &st) == 0;
    }
    const wxString wanted = ProgramBaseName(programName);
    if (processId != 0) {
        const std::string dir = "/proc/" + std::to_string(processId);
        struct stat st;
        return ::stat(dir.c_str(), &st) == 0 && ProcessRunsProgram(dir, wanted);
    }
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return false;
    bool found = false;
    // Stops at the first match. A process that ends during the scan just yields no names and is
    // passed over.
    while (!found) {
        const struct dirent* e = ::readdir(proc);
        if (!e)
            break;
        if (IsProcessDir(e->d_name))
            found = ProcessRunsProgram(std::string("/proc/") + e->d_name, wanted);
    }
    ::closedir(proc);
    return found;
}

unsigned long CreateNewProcess(const wxString& application, const wxString& commandLine, void*,
                               ZORPProcessInformation* info) {
    // Cleared before the first return, so every failure leaves 0 in the caller's structure.
    if (info)
        info->processId = 0;
    if (application.empty() && commandLine.empty())
        return 0;
    wxArrayString args;
    if (!commandLine.empty())
        args = wxCmdLineParser::ConvertStringToArgs(commandLine, wxCMD_LINE_SPLIT_UNIX);
    // The application takes the place of the first word, not a place before it: "/usr/bin/foo"
    // with the command line "foo -x" runs "/usr/bin/foo" with "-x". A command line given together
    // with an application must therefore begin with a program name.
    if (!application.empty()) {
        if (args.empty())
            args.Add(application);
        else
            args[0] = application;
    }
    // Checked before the start, so a missing or non-executable program gives 0 without creating a
    // process.
    if (args.empty() || args[0].empty() || !IsRunnable(args[0]))
        return 0;
    std::vector<std::string> argv;
    for (const wxString& a : args)
        argv.push_back(ZORPNativePath(a));
    // No shell: the program gets the argument vector as it stands.
    const pid_t pid = ZORPSpawn(argv, ZORPSpawnOptions(), nullptr);
    if (pid <= 0)
        return 0;
    // The function returns while the program runs and does not wait for it, so the ended child is
    // left to this call.
    ZORPReapWhenEnded(pid);
    if (info)
        info->processId = static_cast<unsigned long>(pid);
    return static_cast<unsigned long>(pid);
}

wxString GetHostServerName() {
    wxString name = wxGetHostName();
    if (name.empty())
        return _("UNKNOWN");
    // A name of 16 or more characters loses its end, so two long host names may come out equal.
    return name.Left(15);
}

void RingMessageBell(unsigned int) {
    wxBell();
}

void GetDateTimeNow(wxString& date, wxString& time) {
    // Both strings come from one reading of the clock; two readings around midnight could pair the
    // old date with the new time. UNow is used because it has milliseconds, which %l prints.
    const wxDateTime now = wxDateTime::UNow();
    date = now.FormatISODate();
    time = now.Format("%H:%M:%S:%l");
}

wxString CreateDateTimeStampStr() {
    wxString date, time;
    GetDateTimeNow(date, time);
    date.Replace("-", "_");
    time.Replace(":", "_");
    return date + "_" + time;
}

// Removing the separators leaves 8 digits of date and 9 of time. Two calls within the same
// millisecond give the same stamp.
wxString CreateDateTimeStampPID() {
    wxString date, time;
    GetDateTimeNow(date, time);
    date.Replace("-", "");
    time.Replace(":", "");
    return date + time;
}

bool IsModuleEnabledInZedOdaRun(ZORP_MODULE_ID id, const wxString& text) {
    const int i = static_cast<int>(id);
    if (text.empty() || i < 0 || i > 7)
        return false;
    const wxString forward = kModuleForward[i];
    const wxString backslash = kModuleBackslash[i];
    for (wxString line : SplitLines(text)) {
        line.Trim(true).Trim(false);
        if (line.StartsWith("%"))
            continue;
        // Searched before the line is lowered, because PostScript operators are case-sensitive:
        // "RUN" is not the operator.
        const size_t run = line.find("run");
        if (run == wxString::npos)
            continue;
        line = LowerAscii(line.Left(run + 3));
        wxString form;
        if (line.Contains(forward))
            form = forward;
        if (line.Contains(backslash))
            form = backslash;
        if (form.empty())
            continue;
        // Containing the path is not enough: the line must open with the parenthesis of the
        // string, and the string must end right behind the file name.
        if (line.Matches("(*" + form + ")*run"))
            return true;
    }
    return false;
}

bool IsZORPModuleEnabled(ZORP_MODULE_ID id, const wxString& folder) {
    if (folder.empty() || !wxDirExists(folder))
        return false;
    // The trailing slashes go first, so "/x/" and "/x" name the same start file.
    const wxString startFile = StripTrailingSeparators(folder) + "/src/zedoda.run";
    wxString text;
    if (!GetFileContents(startFile, &text, 0))
        return false;
    return IsModuleEnabledInZedOdaRun(id, text);
}

wxString GetCopyrightMsg_KAD() {
    // The text is looked up in the translations at each call, so it follows the language in use
    // then.
    return _("ZORP Development Environment, first edition. Copyright (c) Orvan. All rights reserved.");
}

wxString GetCopyrightMsg_NMT() {
    return _("ZORP Resource Converter. Copyright (c) Orvan. All rights reserved.");
}

wxString GetCopyrightMsg_KUG() {
    return _("ZORP Development Environment, second edition. Copyright (c) Orvan. All rights reserved.");
}
