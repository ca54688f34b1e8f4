/*
 * Puts unpacked archive entries on disk while holding them to limits on names, links, size and
 * expansion. An output file collects its data in a temporary file that takes the final name only
 * on Commit(); without it, Abort() or the destructor discards the data. One guard serves a whole
 * extraction: declared sizes are noted before the archive is admitted, each entry is admitted
 * before it is written, and each block is counted. A refusal leaves its message with the archiver
 * and returns false. The guard also records new folders and files, so that Undo() can take them
 * away again.
 */
#include "QzkitExtractFile.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/time.h>
#include <unistd.h>

#include "QzkitArchiver.h"
#include "QzkitBase.h"
#include "files/ZORPSafeFile.h"

QzkitOutputFile::QzkitOutputFile() = default;
QzkitOutputFile::~QzkitOutputFile() { Abort(); }

bool QzkitOutputFile::Open(const std::string& path, mode_t mode) {
    Abort();
    // No set-id or sticky bits, no write access for others, always usable by the owner.
    const mode_t ordinary = (mode & 0755) | 0600;
    struct stat st;
    // Must be found out before the safe file is made. lstat() does not follow links, so even a
    // link that leads nowhere counts as existing and the file is then not fresh.
    const bool fresh = lstat(path.c_str(), &st) != 0 && errno == ENOENT;
    // The folder was cleaned once for the run: no scan per file.
    m_file.reset(new ZORPSafeFile(path, ZORPSafeFile::ReplaceLinks, false));
    if (!m_file->IsOk()) {
        // Fetched before reset(), which destroys the object holding it; errno is set last so that
        // the caller sees the reason.
        const int error = m_file->GetError();
        m_file.reset();
        errno = error;
        return false;
    }
    // A new file is never seen under its name half written, but needs no
    // sync per entry: after a crash of the machine the run is made again.
    if (fresh) m_file->SetSync(false);
    // For example, 04777 becomes 0755 and 0444 becomes 0644.
    m_file->SetMode(ordinary);
    return true;
}

bool QzkitOutputFile::Write(const char* data, size_t n) {
    if (!m_file) return false;
    if (m_file->Write(data, n)) return true;
    errno = m_file->GetError();
    return false;
}

// An mtime of -1 leaves the time alone. The file is closed for this object whether or not the
// commit succeeds, so further writing needs a new Open().
bool QzkitOutputFile::Commit(long long mtime) {
    if (!IsOpen()) return false;
    if (mtime != -1) {
        struct timespec times[2];
        times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(mtime);
        times[0].tv_nsec = times[1].tv_nsec = 0;
        // Set through the descriptor before the commit, so the file already has its time when it
        // appears under its name. A failure here does not fail the entry.
        futimens(m_file->GetFd(), times);
    }
    const bool ok = m_file->Commit();
    const int error = m_file->GetError();
    m_file.reset();
    if (!ok) errno = error;
    return ok;
}

void QzkitOutputFile::Abort() {
    // Cleaning up may change errno, and a caller that aborts after a failed write still wants the
    // reason of that write.
    const int saved = errno;
    m_file.reset();  // removes the temporary file
    errno = saved;
}

// Splits at both separators and drops empty and "." parts, so "/a//./b" gives a and b and a
// leading separator has no effect. A ".." anywhere refuses the name; the list may then hold the
// parts before it and must not be used.
bool QzkitSafeComponents(const std::string& stored, std::vector<std::string>& components) {
    components.clear();
    std::string part;
    // Runs one step past the end so that the last part is handled like the others.
    for (size_t i = 0; i <= stored.size(); ++i) {
        if (i == stored.size() || QzkitIsSeparator(stored[i])) {
            if (part == "..") return false;
            if (!part.empty() && part != ".") components.push_back(part);
            part.clear();
        } else {
            part += stored[i];
        }
    }
    return true;
}

// Creates the first count components below base, so a caller can leave out the file name at the
// end. The base itself is neither checked nor created.
bool QzkitMakeSafeFolders(const std::string& base, const std::vector<std::string>& components,
                          size_t count) {
    std::string path = base;
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        path = QzkitJoin(path, components[i]);
        struct stat st;
        // A link is refused even when it leads to a folder, since entries below it would land
        // outside base.
        if (lstat(path.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                errno = S_ISLNK(st.st_mode) ? ELOOP : ENOTDIR;
                return false;
            }
            continue;
        }
        // Another process may create the folder between the two calls, so EEXIST is accepted and
        // the second lstat() decides whether it really is a folder.
        if (mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return false;
        if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            errno = ENOTDIR;
            return false;
        }
    }
    return true;
}

const char* const QzkitRefusedEntryFormat = "ERROR (Minizip): Entry %s not extracted: %s";
const char* const QzkitEntryTooLargeFormat =
    "ERROR (Minizip): Entry %s is larger than the maximum of %lld bytes; extraction stopped";
const char* const QzkitWriteFailedFormat = "ERROR (Minizip): Could not write %s (%s); extraction stopped";

std::string QzkitSkippedEntryLine(const std::string& stored, char type) {
    const char* reason = "it is no plain file";
    switch (type) {
    case '1': reason = "it is a hard link"; break;
    case '2': reason = "it is a symbolic link"; break;
    case '3': case '4': reason = "it is a device"; break;
    case '6': reason = "it is a named pipe (FIFO)"; break;
    default: break;
    }
    return QzkitFormatText("Entry %s not extracted: %s", QzkitShownName(stored).c_str(), reason);
}

// Gives the reason for refusing, or an empty text when the name may be used. PATH_MAX includes the
// closing null byte, hence the >= in the length test.
std::string QzkitRefusedName(const std::string& stored, const std::string& output) {
    if (stored.size() >= PATH_MAX || output.size() >= PATH_MAX) return "the name is longer than the path limit";
    size_t component = 0;
    for (char ch : stored) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters without this cast.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) return "the name contains control characters";
        // Counts the bytes since the last separator; with a NAME_MAX of 255, a part of 255 bytes
        // passes and one of 256 is refused.
        component = QzkitIsSeparator(ch) ? 0 : component + 1;
        if (component > NAME_MAX) return "a part of the name is longer than the name limit";
    }
    return std::string();
}

// Keeps a message on one line and short: at most 200 bytes of the name, with "..." added when it
// was longer.
std::string QzkitShownName(const std::string& stored) {
    const size_t kMax = 200;
    std::string shown;
    for (size_t i = 0; i < stored.size() && i < kMax; ++i) {
        const unsigned char c = static_cast<unsigned char>(stored[i]);
        shown += c < 0x20 || c == 0x7f ? '?' : stored[i];
    }
    if (stored.size() > kMax) shown += "...";
    return shown;
}

const char* const QzkitTotalTooLargeFormat =
    "ERROR (Minizip): The archive %s would extract to more than the maximum of %lld bytes; extraction stopped";
const char* const QzkitRatioTooLargeFormat =
    "ERROR (Minizip): Entry %s expands to more than %lld times its stored size; extraction stopped";
const char* const QzkitNoSpaceFormat =
    "ERROR (Minizip): Not enough free space for %s (%lld bytes needed, %lld bytes free); extraction stopped";

// Returns -1 when the file system cannot be asked; the guard then leaves out its test for free
// space.
long long QzkitFreeSpace(const std::string& folder) {
    struct statvfs vfs;
    if (statvfs(folder.c_str(), &vfs) != 0) return -1;
    return QzkitFreeBytes(vfs.f_bavail, vfs.f_frsize);
}

long long QzkitFreeBytes(unsigned long long blocks, unsigned long long blockSize) {
    const unsigned long long most = static_cast<unsigned long long>(LLONG_MAX);
    // Tested by division because the product itself could overflow. With blocks of 4096 bytes,
    // 2^51 blocks or more give LLONG_MAX.
    if (blockSize != 0 && blocks > most / blockSize) return LLONG_MAX;
    return static_cast<long long>(blocks * blockSize);
}

QzkitExtractGuard::QzkitExtractGuard(QzkitArchiver* a, const std::string& archive, const std::string& folder)
    : m_a(a), m_archive(archive), m_folder(folder) {}

bool QzkitExtractGuard::RefuseEntrySize(const std::string& stored) {
    m_a->SetMessage(QzkitEntryTooLargeFormat, QzkitFormatText(QzkitEntryTooLargeFormat, QzkitShownName(stored).c_str(),
                                                              m_a->GetMaxEntrySize()));
    return false;
}

bool QzkitExtractGuard::RefuseTotalSize() {
    m_a->SetMessage(QzkitTotalTooLargeFormat, QzkitFormatText(QzkitTotalTooLargeFormat,
                                                              QzkitShownName(m_archive).c_str(),
                                                              m_a->GetMaxTotalSize()));
    return false;
}

// Keeping only the largest entry is enough for AdmitArchive() to judge all entries noted before
// it.
void QzkitExtractGuard::NoteDeclared(const std::string& stored, long long declared) {
    if (declared > m_largest) {
        m_largest = declared;
        m_largestName = stored;
    }
}

bool QzkitExtractGuard::AdmitArchive(long long declaredTotal) {
    if (m_largest > m_a->GetMaxEntrySize()) return RefuseEntrySize(m_largestName);
    if (declaredTotal > m_a->GetMaxTotalSize()) return RefuseTotalSize();
    const long long free = QzkitFreeSpace(m_folder);
    if (free >= 0 && declaredTotal > free) {
        m_a->SetMessage(QzkitNoSpaceFormat, QzkitFormatText(QzkitNoSpaceFormat, QzkitShownName(m_archive).c_str(),
                                                            declaredTotal, free));
        return false;
    }
    return true;
}

bool QzkitExtractGuard::AdmitEntry(const std::string& stored, long long declared) {
    if (declared > m_a->GetMaxEntrySize()) return RefuseEntrySize(stored);
    // Adds what earlier entries really took: with a maximum of 100 and 70 written, a declared 40
    // is refused. The free space is asked anew for the same reason.
    if (m_written + declared > m_a->GetMaxTotalSize()) return RefuseTotalSize();
    const long long free = QzkitFreeSpace(m_folder);
    if (free >= 0 && declared > free) {
        m_a->SetMessage(QzkitNoSpaceFormat,
                        QzkitFormatText(QzkitNoSpaceFormat, QzkitShownName(stored).c_str(), declared, free));
        return false;
    }
    return true;
}

bool QzkitExtractGuard::Count(const std::string& stored, long long entryWritten, long long compressed,
                              long long block) {
    // Expects block to be the newly written bytes and entryWritten the entry's sum so far, so it
    // is called once for each block.
    m_written += block;
    // The declared sizes may lie: the caps hold for what is written.
    if (entryWritten > m_a->GetMaxEntrySize()) return RefuseEntrySize(stored);
    if (m_written > m_a->GetMaxTotalSize()) return RefuseTotalSize();
    // Small entries may expand as they like; a large one only up to the ratio.
    const long long ratio = m_a->GetMaxRatio();
    // A negative compressed size skips the ratio test, and 0 is taken as 1. Beyond the free bytes,
    // with a ratio of 100 and 10 stored bytes, 1099 written bytes still pass (1099 / 100 is 10)
    // and 1100 are refused.
    if (compressed >= 0 && entryWritten > m_a->GetRatioFreeBytes() &&
        entryWritten / ratio > (compressed > 0 ? compressed : 1)) {
        m_a->SetMessage(QzkitRatioTooLargeFormat,
                        QzkitFormatText(QzkitRatioTooLargeFormat, QzkitShownName(stored).c_str(), ratio));
        return false;
    }
    return true;
}

void QzkitExtractGuard::NoteFolders(const std::string& base, const std::vector<std::string>& components,
                                    size_t count) {
    std::string path = base;
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        path = QzkitJoin(path, components[i]);
        struct stat st;
        // Only folders that do not exist yet are recorded, so this has to run before they are
        // created. Parents come before their children, which Undo() relies on.
        if (lstat(path.c_str(), &st) != 0) m_folders.push_back(path);
    }
}

// Undo() unlinks each path noted here, so a file that has to survive it must not be noted.
void QzkitExtractGuard::NoteCreated(const std::string& path) { m_files.push_back(path); }

void QzkitExtractGuard::CleanFolder(const std::string& folder) {
    // insert() reports true only for a folder not seen before, so each one is scanned once per
    // guard.
    if (m_cleaned.insert(folder).second) ZORPRemoveStaleTempFilesIn(folder);
}

void QzkitExtractGuard::Undo() {
    // Files go first because rmdir() removes only empty folders.
    for (const std::string& f : m_files) unlink(f.c_str());
    // Deepest first; a folder that holds something else stays.
    for (auto it = m_folders.rbegin(); it != m_folders.rend(); ++it) rmdir(it->c_str());
    m_files.clear();
    m_folders.clear();
}
