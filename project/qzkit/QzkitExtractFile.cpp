#include "QzkitExtractFile.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include "QzkitBase.h"

bool QzkitOutputFile::Open(const std::string& path, mode_t mode) {
    Abort();
    std::string folder, name;
    QzkitDirectory(folder, path);
    QzkitFileName(name, path);
    m_temp = QzkitJoin(folder, ".qzk-XXXXXX");
    m_fd = mkstemp(&m_temp[0]);
    if (m_fd < 0) {
        m_temp.clear();
        return false;
    }
    m_target = path;
    mode_t mask = umask(0);
    umask(mask);
    // No set-id or sticky bits, no write access for others, always usable by the owner.
    fchmod(m_fd, ((mode & 0755) | 0600) & ~mask);
    return true;
}

bool QzkitOutputFile::Write(const char* data, size_t n) {
    size_t done = 0;
    while (done < n) {
        ssize_t w = write(m_fd, data + done, n - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            if (w == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(w);
    }
    return true;
}

bool QzkitOutputFile::Commit(long long mtime) {
    if (m_fd < 0) return false;
    if (mtime != -1) {
        struct timespec times[2];
        times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(mtime);
        times[0].tv_nsec = times[1].tv_nsec = 0;
        futimens(m_fd, times);
    }
    int rc = close(m_fd);
    m_fd = -1;
    if (rc != 0 || rename(m_temp.c_str(), m_target.c_str()) != 0) {
        int saved = errno;
        unlink(m_temp.c_str());
        m_temp.clear();
        errno = saved;
        return false;
    }
    m_temp.clear();
    return true;
}

void QzkitOutputFile::Abort() {
    int saved = errno;
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
    if (!m_temp.empty()) unlink(m_temp.c_str());
    m_temp.clear();
    errno = saved;
}

bool QzkitSafeComponents(const std::string& stored, std::vector<std::string>& components) {
    components.clear();
    std::string part;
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

bool QzkitMakeSafeFolders(const std::string& base, const std::vector<std::string>& components,
                          size_t count) {
    std::string path = base;
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        path = QzkitJoin(path, components[i]);
        struct stat st;
        if (lstat(path.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                errno = S_ISLNK(st.st_mode) ? ELOOP : ENOTDIR;
                return false;
            }
            continue;
        }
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

std::string QzkitRefusedName(const std::string& stored, const std::string& output) {
    if (stored.size() >= PATH_MAX || output.size() >= PATH_MAX) return "the name is longer than the path limit";
    size_t component = 0;
    for (char ch : stored) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) return "the name contains control characters";
        component = QzkitIsSeparator(ch) ? 0 : component + 1;
        if (component > NAME_MAX) return "a part of the name is longer than the name limit";
    }
    return std::string();
}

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
