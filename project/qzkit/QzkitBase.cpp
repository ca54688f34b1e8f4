/*
 * Gives the rest of the library its common ground: the message texts and their formatting, one
 * process-wide lock, a working folder kept apart from the process's own, file and path helpers,
 * and small text, list, splitter and element classes. The file helpers that take a caller's path,
 * QzkitIsFolder aside, send it through QzkitAbsolutePath, so relative names follow the library's
 * folder and not the process's. Copying and saving both end in WriteReplacing, which picks between
 * creating a file directly and replacing one through ZORPSafeFile. Failures come back as false or
 * an empty text, and the copying and saving paths take care to keep errno for the caller.
 */
#include "QzkitBase.h"

#include "files/ZORPSafeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

const char* const TheQZKITVersion = "QZKIT 2.0.6";

// The position of a text is its message code, so an entry may not be moved or dropped without
// renumbering those behind it. QzkitMessageCode finds codes by comparing whole texts, so a
// reworded entry is no longer found under its old wording. The arguments given with a template
// must match its placeholders in number and type. If QZKIT_MESSAGE_COUNT exceeded the entries, the
// rest would be null pointers, which the strcmp in the lookup cannot take.
const char* const QzkitMessageTable[QZKIT_MESSAGE_COUNT] = {
    /* 0 */ "(pos. %d) %s",
    /* 1 */ "Print-and-Forget path not specified in SETPPATH",
    /* 2 */ "Print-and-Forget path must be first in SETPPATH definition",
    /* 3 */ "Could not open file '%s'",
    /* 4 */ "'%s' not an XML file",
    /* 5 */ "Nested <MODIFICATIONS> sections not allowed",
    /* 6 */ "Unexpected </MODIFICATIONS> tag encountered",
    /* 7 */ "Nested <MODIFICATION> sections not allowed",
    /* 8 */ "Unexpected </MODIFICATION> tag encountered",
    /* 9 */ "Nested <ACTIONS> sections not allowed",
    /* 10 */ "<DATE> missing or improperly specfied within <MODIFICATION> section",
    /* 11 */ "<USER> missing or improperly specfied within <MODIFICATION> section",
    /* 12 */ "Unexpected </ACTIONS> tag encountered",
    /* 13 */ "Nested <RESOURCES> sections not allowed",
    /* 14 */ "Unexpected </RESOURCES> tag encountered",
    /* 15 */ "<RESOURCE ... /> tag, malformed or missing field(s): %s",
    /* 16 */ "<RESOURCE> tag encountered before <FOLDER_NAME> or <PROJECT_NAME>",
    /* 17 */ "<PRIVATE Identifier='...'> tag, malformed or missing fields(s)",
    /* 18 */ "Could not create temporary directory '%s'",
    /* 19 */ "Could not find a file with .qpz extension in archive '%s'",
    /* 20 */ "Could not create directory: '%s'",
    /* 21 */ "XML header not present",
    /* 22 */ "QPZ version not specified",
    /* 23 */ "Copyright not specified",
    /* 24 */ "Folder name not specified",
    /* 25 */ "Project name not specified",
    /* 26 */ "Project version not specified",
    /* 27 */ "Project title not specified",
    /* 28 */ "Project description not specified",
    /* 29 */ "Project author not specified",
    /* 30 */ "Project keywords not specified",
    /* 31 */ "Project generator not specified",
    /* 32 */ "Project creation date not specified",
    /* 33 */ "Project current date not specified",
    /* 34 */ "Project current user not specified",
    /* 35 */ "Premature end of file (no </MODIFICATIONS> tag?)",
    /* 36 */ "Premature end of file (no </MODIFICATION> tag?)",
    /* 37 */ "Premature end of file (no </ACTIONS> tag?)",
    /* 38 */ "Premature end of file (no </RESOURCES> tag?)",
    /* 39 */ "Premature end of file (no </QPZ> tag?)",
    /* 40 */ "Could not create file '%s' (%s)",
    /* 41 */ "Could not export (Project not yet initialized - did you call 'SetFolderProjectNames'?).",
    /* 42 */ "The Project already contains an element named '%s'",
    /* 43 */ "Could not find the element '%s'",
    /* 44 */ "Could not find the resource '%s'",
    /* 45 */ "Local scope '%s' hides Folder scope '%s'",
    /* 46 */ "Local scope '%s' hides Global scope '%s'",
    /* 47 */ "Folder scope '%s' hides Global scope '%s'",
    /* 48 */ "Removal only a valid operation for archives extracted as 'Print-and-Forget'",
    /* 49 */ "Resource '%s' was not at local scope, but should have been - removal operation halted",
    /* 50 */ "The file '%s' could not be removed - removal operation halted",
    /* 51 */ "The directory '%s' could not be removed",
    /* 52 */ "The directory '%s' could not be located for removal",
    /* 53 */ "Could not add submission file '%s' - submission order '%d' already exists",
    /* 54 */ "ERROR (Minizip): Could not create directory %s",
    /* 55 */ "ERROR (Minizip): Error# %d in unzGetCurrentFileInfo",
    /* 56 */ "ERROR (Minizip): Error# %d in unzOpenCurrentFile",
    /* 57 */ "ERROR (Minizip): Could not open file %s",
    /* 58 */ "ERROR (Minizip): Error# %d in unzReadCurrentFile",
    /* 59 */ "ERROR (Minizip): Unexpected problem writing file (disk full?)",
    /* 60 */ "ERROR (Minizip): Error# %d in unzCloseCurrentFile",
    /* 61 */ "ERROR (Minizip): Error# %d in unzGetGlobalInfo",
    /* 62 */ "ERROR (Minizip): Error# %d unzGoToNextFile",
    /* 63 */ "ERROR (Minizip): Could not allocate memory",
    /* 64 */ "ERROR (Minizip): File %s not found in archive",
    /* 65 */ "ERROR (Minizip): Cannot open %s or %s.qzc",
    /* 66 */ "ERROR (Minizip): Cannot create archive %s",
    /* 67 */ "ERROR (Minizip): Could not open %s in archive",
    /* 68 */ "ERROR (Minizip): Could not read %s in archive",
    /* 69 */ "ERROR (Minizip) Unexpected problem writing %s (disk full?)",
    /* 70 */ "ERROR (Minizip): Could not close %s in archive",
    /* 71 */ "ERROR (Minizip): Could not close archive %s",
    /* 72 */ "ERROR (Minizip): No .qpz file found in archive %s",
    /* 73 */ "ERROR (Minizip): Index %d invalid in archive %s",
    /* 74 */ "Project type 'ZORP' not allowed here",
    /* 75 */ "This operation is restricted to projects of type 'ZORP'",
    /* 76 */ "Invalid project type: '%d'",
    /* 77 */ "Invalid project type: '%s'",
    /* 78 */ "Project paths may not be specified for projects of type 'ZORP'",
    /* 79 */ "If a project path of one scope is specified, project paths for all scopes must be specified",
    /* 80 */ "'Local' project path not specified",
    /* 81 */ "'Folder shared' project path not specified",
    /* 82 */ "'Glogal shared' project path not specified",
    /* 83 */ "Invalid or missing scope for project path '%s'",
    /* 84 */ "Invalid Project Path Mismatch Action: '%d'",
    /* 85 */ "Stubfile premature EOF at line: %d",
    /* 86 */ "Stubfile contains invalid project type: '%s'",
    /* 87 */ "Stubfile syntax error: MORO_PROJECT_PDLTYPE '%s' missing '%s' in '%s'",
    /* 88 */ "Stubfile and QPZ project path mismatch for local scope: '%s' vs '%s'",
    /* 89 */ "Stubfile and QPZ project path mismatch for folder shared scope: '%s' vs '%s'",
    /* 90 */ "Stubfile and QPZ project path mismatch for global shared scope: '%s' vs '%s'",
    /* 91 */ "Stubfile is missing path information for project type: '%s'",
    /* 92 */ "Could not add job ticket file '%s' - job ticket order '%d' already exists",
    /* 93 */ "QPZ has at least one job ticket, but job ticket count does not equal submission file count: '%d' vs '%d'",
    /* 94 */ "Job ticket element has no mime type, order: '%d'",
    /* 95 */ "Submission file order out of sync with job ticket order: '%d' vs '%d'",
    /* 96 */ "The resource path context could not be determined (possible cause: use of non-ZORP stubfile for a Moro Project of type ZORP, or a ZORP qmfdos|unix.run file for a non-ZORP Moro Project)",
    /* 97 */ "Could not add job ticket file '%s' - job ticket ID '%d' already exists",
    /* 98 */ "Job ticket definitions contain a mix of JobTicketOrder and JobTicketID",
    /* 99 */ "Submission file of order '%d' specifies a job ticket with ID '%d', but no job ticket with that ID is present",
    /* 100 */ "ERROR (Minizip): Internal - tag: %d, file: %s, reason: %s",
};

// Expects the template before formatting: "Could not open file '%s'" gives 3, while the same text
// with a file name filled in gives -1. Null gives -1 as well. The comparison is by content, so the
// pointer need not come from the table.
int QzkitMessageCode(const char* format) {
    if (!format) return -1;
    for (int i = 0; i < QZKIT_MESSAGE_COUNT; ++i)
        if (std::strcmp(QzkitMessageTable[i], format) == 0) return i;
    return -1;
}

const char* QzkitSeverityName(int severity) {
    switch (severity) {
    case QZKIT_CANCELLED: return "CANCELLED";
    case QZKIT_INFO: return "INFO";
    case QZKIT_WARNING: return "WARNING";
    // Any value outside the three cases above is reported as an error too, so an unknown severity
    // is not played down.
    default: return "ERROR";
    }
}

// Formats into a stack buffer first and allocates only when the result does not fit. A va_list can
// be walked only once, so the first pass uses a copy and leaves args fresh for the second. A
// formatting error gives an empty text.
std::string QzkitFormatV(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    char small[512];
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return std::string();
    // n leaves out the closing zero byte: 511 characters still fit into the 512 bytes, while 512
    // characters were cut and need the second pass.
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, n);
    // One byte more than the text, as vsnprintf also writes the closing zero; the resize below
    // takes it off again.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(&out[0], out.size(), format, args);
    out.resize(n);
    return out;
}

std::string QzkitFormatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = QzkitFormatV(format, args);
    va_end(args);
    return out;
}

// ---------------------------------------------------------------------------
// Critical section and working folder

namespace {
// Recursive because locked functions call each other: QzkitSetWorkingFolder holds the lock while
// QzkitAbsolutePath reaches QzkitGetWorkingFolder, which locks again. As a local static it is
// created on first use, so it is ready even for code that runs during static initialization.
std::recursive_mutex& LibraryMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}
std::string g_workingFolder;  // empty: the process's working folder
}  // namespace

// Nothing needs setting up or tearing down: the mutex is created on first use and the working
// folder starts out empty.
void QzkitInitialize() {}
void QzkitTerminate() {}
// Each enter needs its own leave on the same thread, since the mutex counts nested locks and lets
// other threads in only when the count is back at zero.
void QzkitEnterCriticalSection() { LibraryMutex().lock(); }
void QzkitLeaveCriticalSection() { LibraryMutex().unlock(); }

// The length of the path is not known beforehand, so the buffer doubles from 4096 bytes for as
// long as getcwd answers ERANGE. Any other error, such as a folder that has been deleted, gives an
// empty text.
static std::string ProcessWorkingFolder() {
    std::vector<char> buffer(4096);
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) return std::string();
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

// Returns a copy made under the lock. While no folder is set, the process's folder is asked for at
// every call, so a later chdir is noticed; once one is set, chdir no longer matters.
std::string QzkitGetWorkingFolder() {
    QzkitLock lock;
    return g_workingFolder.empty() ? ProcessWorkingFolder() : g_workingFolder;
}

// A relative path is taken against the present working folder, so setting "a" and then "b" ends in
// a/b below the starting folder. An empty path pins the present folder. When the result is no
// folder, the old setting stays.
bool QzkitSetWorkingFolder(const std::string& path) {
    QzkitLock lock;
    std::string absolute = QzkitAbsolutePath(path);
    if (!QzkitIsFolder(absolute)) return false;
    while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
    g_workingFolder = absolute;
    return true;
}

void QzkitResetWorkingFolder() {
    QzkitLock lock;
    g_workingFolder.clear();
}

// Members are initialized in the order of their declaration in the class, so m_saved has to be
// declared before m_ok; otherwise the new folder would be saved in place of the old one.
QzkitWorkingFolderScope::QzkitWorkingFolderScope(const std::string& folder)
    : m_saved(g_workingFolder), m_ok(QzkitSetWorkingFolder(folder)) {}

// Writes the saved text back directly and not through QzkitSetWorkingFolder: an empty text,
// meaning the process's folder, must return as empty, and the old folder must come back even if it
// has since been removed. Nested scopes have to end in reverse order.
QzkitWorkingFolderScope::~QzkitWorkingFolderScope() { g_workingFolder = m_saved; }

// Only a leading '/' makes a path absolute; one that begins with a backslash is joined like any
// relative name. Parts such as ".." are kept as they are, so the result is not a normalized path.
// An empty path gives the working folder itself.
std::string QzkitAbsolutePath(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    std::string base = QzkitGetWorkingFolder();
    if (path.empty()) return base;
    return QzkitJoin(base, path);
}

// ---------------------------------------------------------------------------
// Temporary names

static std::string TempFolder() {
    const char* dir = std::getenv("TMPDIR");
    // An empty TMPDIR counts as not set.
    std::string out = (dir && *dir) ? dir : "/tmp";
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

// Produces a name, not a file: mkstemps finds a free name by creating the file, which is deleted
// again at once. The name handed out lacks the ending, so /tmp/_qzAb12Cd.tmp becomes
// /tmp/_qzAb12Cd. On failure out stays unchanged.
bool QzkitMakeTempName(std::string& out, const char* prefix) {
    std::string pattern = TempFolder() + "/" + (prefix ? prefix : "") + "XXXXXX.tmp";
    // The 4 is the length of ".tmp"; mkstemps needs it to find the six X before the ending, and
    // the substr below cuts the same number off.
    int fd = mkstemps(&pattern[0], 4);
    if (fd < 0) return false;
    close(fd);
    unlink(pattern.c_str());
    out = pattern.substr(0, pattern.size() - 4);
    return true;
}

// The new folder is open to its owner only, as mkdtemp creates it with mode 0700, and removing it
// is left to the caller. On failure out stays unchanged.
bool QzkitMakeTempFolder(std::string& out, const char* prefix) {
    // mkdtemp reserves and creates the folder in one step, so no other process
    // can take the name in between.
    std::string pattern = TempFolder() + "/" + (prefix ? prefix : "") + "XXXXXX";
    if (!mkdtemp(&pattern[0])) return false;
    out = pattern;
    return true;
}

bool QzkitMakeTempFolder(std::string& out) { return QzkitMakeTempFolder(out, "_qz"); }

// ---------------------------------------------------------------------------
// Files and folders

bool QzkitExists(const std::string& path) {
    struct stat st;
    // The empty path is turned away first, since QzkitAbsolutePath would make it the working
    // folder, which exists. stat follows links, so a link whose target is gone counts as missing.
    return !path.empty() && stat(QzkitAbsolutePath(path).c_str(), &st) == 0;
}

// Unlike its neighbours this does not apply the library's working folder: a relative path is
// looked up from the process's folder. The callers here pass absolute paths.
bool QzkitIsFolder(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates one level only, and answers false both when the parent is missing and when the folder is
// already there.
bool QzkitMakeFolder(const std::string& path) {
    return mkdir(QzkitAbsolutePath(path).c_str(), 0777) == 0;
}

bool QzkitRemoveFolder(const std::string& path) {
    return rmdir(QzkitAbsolutePath(path).c_str()) == 0;
}

// Creates the folders leading to a file, not the last part of the path: a/b/c.txt makes a and a/b,
// and so does a/b/, whereas a/b makes only a.
bool QzkitMakeFolders(const std::string& path) {
    std::string folder;
    QzkitDirectory(folder, QzkitAbsolutePath(path));
    if (folder.empty()) return true;
    // Starts at 1 to pass over the leading slash. For /w/a/c.txt the folder is /w/a, and the
    // levels tried are /w and then /w/a, each parent before its child.
    for (size_t i = 1; i <= folder.size(); ++i) {
        if (i == folder.size() || folder[i] == '/') {
            std::string level = folder.substr(0, i);
            // The result is not looked at, because another process may create the level in the
            // meantime; the check after the loop decides whether the whole folder is there.
            if (!QzkitIsFolder(level)) mkdir(level.c_str(), 0777);
        }
    }
    return QzkitIsFolder(folder);
}

// Wildcards work in the last part of the pattern only, and the answer is a bare name without its
// folder. When nothing matches, or the folder cannot be opened, out stays unchanged.
bool QzkitFindFirst(std::string& out, const std::string& pattern) {
    std::string folder, mask;
    std::string absolute = QzkitAbsolutePath(pattern);
    QzkitDirectory(folder, absolute);
    QzkitFileName(mask, absolute);
    DIR* dir = opendir(folder.c_str());
    if (!dir) return false;
    std::vector<std::string> names;
    while (struct dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        // Letter case is ignored, so *.qpz also finds A.QPZ.
        if (fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
        struct stat st;
        if (stat(QzkitJoin(folder, name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            names.push_back(name);
    }
    closedir(dir);
    if (names.empty()) return false;
    // readdir returns names in no fixed order; taking the smallest makes the choice repeatable.
    // The comparison is by bytes, so B.qpz comes before a.qpz.
    out = *std::min_element(names.begin(), names.end());
    return true;
}

// Writes a new file beside target and renames it over target when complete.
// Writes a file where nothing is yet: in place, never through a link (O_EXCL
// refuses anything that appeared meanwhile); a failed write removes it.
// EEXIST when something is in the way after all.
static bool QzkitWriteNewFile(const std::string& target, int sourceFd, const std::string* bytes, mode_t mode) {
    const int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) return false;
    // write may take less than it was given: if 4096 of 65536 bytes are accepted, the loop goes on
    // with the remaining 61440. An interrupted call is simply repeated.
    auto writeAll = [fd](const char* data, size_t n) {
        while (n > 0) {
            const ssize_t done = write(fd, data, n);
            if (done < 0 && errno == EINTR) continue;
            if (done < 0) return false;
            data += done;
            n -= static_cast<size_t>(done);
        }
        return true;
    };
    bool ok = true;
    if (bytes) {
        ok = writeAll(bytes->data(), bytes->size());
    } else {
        std::vector<char> buffer(65536);
        for (;;) {
            const ssize_t n = read(sourceFd, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // Zero is the regular end of the source; a negative count is a read error and
                // makes the copy fail.
                ok = n == 0;
                break;
            }
            if (!writeAll(buffer.data(), static_cast<size_t>(n))) {
                ok = false;
                break;
            }
        }
    }
    // Taken before close and unlink, which may change errno, so that the caller learns of the
    // first failure.
    int saved = errno;
    // Some file systems report a failed write only on close, so a failure here also counts and the
    // file is removed.
    if (close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (!ok) {
        unlink(target.c_str());
        errno = saved;
    }
    return ok;
}

static bool WriteReplacing(const std::string& target, int sourceFd, const std::string* bytes, mode_t mode,
                           ZORPSafeFile::LinkPolicy links) {
    // Nothing in the way: no temporary file and sync are needed to keep it
    // (placing a container's files costs them per file otherwise).
    struct stat st;
    // lstat and not stat, so that a link whose target is missing still counts as something in the
    // way and takes the replacing path below.
    if (links == ZORPSafeFile::ReplaceLinks && lstat(target.c_str(), &st) != 0 && errno == ENOENT) {
        if (QzkitWriteNewFile(target, sourceFd, bytes, mode)) return true;
        // EEXIST means that something appeared between the lstat and the open; only then is
        // replacing tried. Other errors, such as a full disk, are final.
        if (errno != EEXIST) return false;
        // A source given as a descriptor goes back to its start, so that the second attempt copies
        // it from the first byte.
        if (!bytes && lseek(sourceFd, 0, SEEK_SET) != 0) return false;
    }
    // Reached when the target exists or when links are to be followed. The content comes from
    // bytes if given, otherwise from sourceFd up to its end.
    ZORPSafeFile file(target, links);
    bool ok = file.IsOk();
    if (ok && bytes) {
        ok = file.Write(*bytes);
    } else if (ok) {
        std::vector<char> buffer(65536);
        for (;;) {
            ssize_t n = read(sourceFd, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) { ok = false; break; }
            if (n == 0) break;
            if (!file.Write(buffer.data(), static_cast<size_t>(n))) { ok = false; break; }
        }
    }
    int saved = errno;
    if (ok) {
        file.SetMode(mode);
        ok = file.Commit();
    }
    // A failed read of the source is not an error of the target file, so the saved errno stands in
    // when file has none to report.
    if (!ok) errno = file.GetError() ? file.GetError() : saved;
    return ok;
}

// Copies the content and permission bits of a regular file; folders, pipes and devices are
// refused. Read and write for the owner are added to the bits, so a source of mode 0444 asks for
// 0644. errno is carried past the close for the caller.
bool QzkitCopy(const std::string& from, const std::string& to) {
    std::string source = QzkitAbsolutePath(from), target = QzkitAbsolutePath(to);
    int fd = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int saved = S_ISDIR(st.st_mode) ? EISDIR : errno;
        close(fd);
        errno = saved;
        return false;
    }
    // Names inside projects and containers are untrusted: a link at the
    // target is replaced, never written through.
    bool ok = WriteReplacing(target, fd, nullptr, (st.st_mode & 0777) | 0600, ZORPSafeFile::ReplaceLinks);
    int saved = errno;
    close(fd);
    errno = saved;
    return ok;
}

// rename cannot cross file systems and then answers EXDEV; only in that case is the file copied
// and the source deleted. QzkitCopy takes regular files only, so a folder cannot be moved that
// way. If the source cannot be deleted, the answer is false although the copy is in place.
bool QzkitMove(const std::string& from, const std::string& to) {
    std::string source = QzkitAbsolutePath(from), target = QzkitAbsolutePath(to);
    if (rename(source.c_str(), target.c_str()) == 0) return true;
    if (errno != EXDEV) return false;
    if (!QzkitCopy(source, target)) return false;
    return unlink(source.c_str()) == 0;
}

bool QzkitDeleteFile(const std::string& path) {
    return unlink(QzkitAbsolutePath(path).c_str()) == 0;
}

// out is emptied first and filled only on success, so a failed read never leaves part of a file in
// it.
bool QzkitReadWholeFile(const std::string& path, std::string& out) {
    out.clear();
    int fd = open(QzkitAbsolutePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) { close(fd); return false; }
    std::string data;
    data.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    bool ok = true;
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) { ok = false; break; }
        if (n == 0) break;
        data.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    // Fewer bytes than fstat announced means that the file shrank while it was read, which counts
    // as a failure. More bytes are accepted, as for a file that is still growing.
    if (!ok || data.size() < static_cast<size_t>(st.st_size)) return false;
    out.swap(data);
    return true;
}

bool QzkitWriteWholeFile(const std::string& path, const std::string& bytes) {
    std::string target = QzkitAbsolutePath(path);
    struct stat st;
    // Used for a new file; an existing one passes on its own permission bits, so saving over a
    // file of mode 0600 asks for 0600 again.
    mode_t mode = 0666;
    if (stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) { errno = EISDIR; return false; }
        mode = st.st_mode & 0777;
    }
    // The user's own files (project files, start files): a link leads to the
    // file that is saved.
    return WriteReplacing(target, -1, &bytes, mode, ZORPSafeFile::FollowLinks);
}

// ---------------------------------------------------------------------------
// Paths

bool QzkitIsSeparator(char c) { return c == '/' || c == '\\'; }

// Both kinds of separator count, so a\b/c.txt gives c.txt. A path that ends in a separator gives
// an empty name.
void QzkitFileName(std::string& out, const std::string& path) {
    size_t i = path.size();
    while (i > 0 && !QzkitIsSeparator(path[i - 1])) --i;
    out = path.substr(i);
}

void QzkitDirectory(std::string& out, const std::string& path) {
    size_t i = path.size();
    while (i > 0 && !QzkitIsSeparator(path[i - 1])) --i;
    // Without a separator the whole path is returned, not an empty text or ".", so callers that
    // need a real folder pass an absolute path.
    if (i == 0) { out = path; return; }
    // Cuts off the last separator together with the name: a\b\c.txt gives a/b once the backslashes
    // are turned, and /c.txt leaves nothing, which the next line makes "/".
    std::string folder = path.substr(0, i - 1);
    if (folder.empty()) folder = "/";  // a leading separator is kept
    std::replace(folder.begin(), folder.end(), '\\', '/');
    out = folder;
}

// Adds a slash only where folder does not already end in a separator. The name is not examined, so
// one with a leading slash gives a doubled slash and does not replace the folder.
std::string QzkitJoin(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (QzkitIsSeparator(folder.back())) return folder + name;
    return folder + "/" + name;
}

// Accepts a single path part that cannot lead out of its folder. A zero byte is refused because
// the system calls would end the name there and reach another file than the one checked.
bool QzkitIsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

// ---------------------------------------------------------------------------
// QzkitString

long QzkitString::IndexOfChar(char c) const {
    size_t i = m_text.find(c);
    return i == std::string::npos ? -1 : static_cast<long>(i);
}

// Null gives -1, whereas an empty text is found at 0.
long QzkitString::IndexOf(const char* text) const {
    if (!text) return -1;
    size_t i = m_text.find(text);
    return i == std::string::npos ? -1 : static_cast<long>(i);
}

void QzkitString::Left(QzkitString& out, size_t n) const { out.Set(m_text.substr(0, n)); }

// substr throws when start lies beyond the end, hence the check; n may reach past it. With
// "abcdef", start 4 and n 10 give "ef".
void QzkitString::Mid(QzkitString& out, size_t start, size_t n) const {
    out.Set(start < m_text.size() ? m_text.substr(start, n) : std::string());
}

void QzkitString::From(QzkitString& out, size_t start) const {
    out.Set(start < m_text.size() ? m_text.substr(start) : std::string());
}

// The first branch also keeps the subtraction from wrapping below zero: "abc" with n 5 gives
// "abc", with n 2 "bc".
void QzkitString::Right(QzkitString& out, size_t n) const {
    out.Set(n >= m_text.size() ? m_text : m_text.substr(m_text.size() - n));
}

// Goes through the text once and does not search the inserted text again, so replacing a by aa
// turns aba into aabaa and ends. An empty from is refused, as it would match at the same place
// forever. A null to deletes the matches.
void QzkitString::ReplaceAll(const char* from, const char* to) {
    if (!from || !*from) return;
    std::string f = from, t = to ? to : "", out;
    size_t pos = 0;
    for (;;) {
        size_t hit = m_text.find(f, pos);
        if (hit == std::string::npos) break;
        out.append(m_text, pos, hit - pos);
        out += t;
        pos = hit + f.size();
    }
    out.append(m_text, pos, std::string::npos);
    m_text.swap(out);
}

void QzkitString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The result is complete before m_text is assigned, so an argument may point into this
    // string's own text.
    m_text = QzkitFormatV(format, args);
    va_end(args);
}

// ---------------------------------------------------------------------------
// QzkitStringList

void QzkitStringList::Insert(const std::string& text, long position) {
    // Positions outside the list are moved to the nearest end: below zero inserts at the front,
    // beyond Count() appends.
    if (position < 0) position = 0;
    if (position > Count()) position = Count();
    m_items.insert(m_items.begin() + position, text);
}

// Returns a shared empty text for an index outside the list. A reference to a real item lasts only
// until the list is changed.
const std::string& QzkitStringList::Item(long i) const {
    static const std::string empty;
    return (i >= 0 && i < Count()) ? m_items[i] : empty;
}

// Takes out the first equal item only; further duplicates stay.
bool QzkitStringList::Remove(const std::string& text) {
    auto it = std::find(m_items.begin(), m_items.end(), text);
    if (it == m_items.end()) return false;
    m_items.erase(it);
    return true;
}

void QzkitStringList::RemoveAt(long i) {
    if (i >= 0 && i < Count()) m_items.erase(m_items.begin() + i);
}

// ---------------------------------------------------------------------------
// QzkitSplitter

void QzkitSplitter::Reset(const std::string& text, const std::string& delimiters) {
    m_text = text;
    m_delimiters = delimiters;
    m_current.clear();
    m_position = 0;
}

// Runs of delimiters are passed over as one, so "a,,b" split at "," gives a and b and no empty
// part between them.
void QzkitSplitter::SkipDelimiters() {
    while (m_position < m_text.size() && m_delimiters.find(m_text[m_position]) != std::string::npos)
        ++m_position;
}

// Moves the position past delimiters but uses up no part, so it can be asked repeatedly without
// changing what Next or Rest returns.
bool QzkitSplitter::HasMore() {
    SkipDelimiters();
    return m_position < m_text.size();
}

bool QzkitSplitter::Next(std::string& out) {
    SkipDelimiters();
    if (m_position >= m_text.size()) { out.clear(); return false; }
    size_t end = m_text.find_first_of(m_delimiters, m_position);
    if (end == std::string::npos) end = m_text.size();
    m_current = m_text.substr(m_position, end - m_position);
    // Stays on the delimiter behind the part; the next call skips it.
    m_position = end;
    out = m_current;
    return true;
}

// Returns the remainder unsplit, with the delimiters inside it, and does not use it up: after Next
// has taken a from "a b c", this gives "b c".
void QzkitSplitter::Rest(std::string& out) {
    SkipDelimiters();
    out = m_position < m_text.size() ? m_text.substr(m_position) : std::string();
}

// ---------------------------------------------------------------------------
// QzkitElement

QzkitElement::QzkitElement(const QzkitElement& other)
    : m_name(other.m_name), m_path(other.m_path), m_type(other.m_type),
      m_description(other.m_description), m_scope(other.m_scope),
      m_submissionOrder(other.m_submissionOrder), m_jobTicketOrder(other.m_jobTicketOrder),
      m_jobTicketID(other.m_jobTicketID), m_jobTicketName(other.m_jobTicketName),
      m_modified(other.m_modified), m_mime(other.m_mime), m_precaching(other.m_precaching),
      m_usesID(other.m_usesID) {
    // The list holds pointers, so every pair is created anew; otherwise a change to an attribute
    // of the copy would show in the original.
    for (long i = 0; i < other.m_attributes.Count(); ++i) {
        const QzkitPair* p = other.m_attributes.Item(i);
        m_attributes.Append(new QzkitPair(p->Name(), p->Value()));
    }
}

// Goes through the whole list, so of several attributes with one name the last counts; null means
// there is none. The pointer leads into the stored pair and must not be kept once the attributes
// are cleared.
const std::string* QzkitElement::Attribute(const std::string& name) const {
    const std::string* found = nullptr;
    for (long i = 0; i < m_attributes.Count(); ++i)
        if (m_attributes.Item(i)->Name() == name) found = &m_attributes.Item(i)->Value();
    return found;
}

void QzkitElement::SetAttribute(const std::string& name, const std::string& value) {
    // Searches from the end so that it changes the same duplicate Attribute reads: with x=1 and
    // x=2 stored, setting x to 3 changes the second, and 3 is what is read back.
    for (long i = m_attributes.Count() - 1; i >= 0; --i)
        if (m_attributes.Item(i)->Name() == name) { m_attributes.Item(i)->SetValue(value); return; }
    m_attributes.Append(new QzkitPair(name, value));
}

// Empties the texts and the attributes only. The scope, the submission and job ticket orders, the
// job ticket ID and the modified and uses-ID members keep their values, so the element is not back
// in a fresh state.
void QzkitElement::Release() {
    m_name.clear(); m_path.clear(); m_type.clear(); m_description.clear();
    m_jobTicketName.clear(); m_mime.clear(); m_precaching.clear();
    m_attributes.Clear();
}
