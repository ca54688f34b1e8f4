#include "ZORPSafeFile.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kMarker[] = ".zorptmp-";

void SplitPath(const std::string& path, std::string& folder, std::string& name) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        folder = ".";
        name = path;
    } else {
        folder = slash == 0 ? std::string("/") : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
}

// The prefix of the target's temporary files: ".<name>.zorptmp-".
std::string TempPrefix(const std::string& name) { return "." + name + kMarker; }

// The writer's process id of a temporary file name after its prefix
// ("<pid>-XXXXXX"), or 0 when the rest does not have that form.
pid_t WriterOf(const std::string& rest) {
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || rest.size() - dash - 1 != 6) return 0;
    pid_t pid = 0;
    for (size_t i = 0; i < dash; ++i) {
        if (rest[i] < '0' || rest[i] > '9' || pid > 99999999) return 0;
        pid = pid * 10 + (rest[i] - '0');
    }
    return pid;
}

bool ProcessRuns(pid_t pid) { return kill(pid, 0) == 0 || errno == EPERM; }

// Removes one candidate when it is a regular file of this user that no
// process holds locked.
bool RemoveIfUnheld(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    bool removed = false;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
        flock(fd, LOCK_EX | LOCK_NB) == 0) {
        removed = unlink(path.c_str()) == 0;
        flock(fd, LOCK_UN);
    }
    close(fd);
    return removed;
}

}  // namespace

int ZORPRemoveStaleTempFiles(const std::string& target) {
    std::string folder, name;
    SplitPath(target, folder, name);
    if (name.empty()) return 0;
    const std::string prefix = TempPrefix(name);
    DIR* dir = opendir(folder.c_str());
    if (!dir) return 0;
    std::vector<std::string> stale;
    while (struct dirent* e = readdir(dir)) {
        const std::string entry = e->d_name;
        if (entry.compare(0, prefix.size(), prefix) != 0) continue;
        const pid_t pid = WriterOf(entry.substr(prefix.size()));
        if (pid <= 0 || ProcessRuns(pid)) continue;
        stale.push_back(folder + "/" + entry);
    }
    closedir(dir);
    int removed = 0;
    for (const std::string& path : stale)
        if (RemoveIfUnheld(path)) ++removed;
    return removed;
}

ZORPSafeFile::ZORPSafeFile(const std::string& target) : m_target(target) {
    std::string folder, name;
    SplitPath(target, folder, name);
    if (name.empty()) {
        m_error = EISDIR;
        return;
    }
    ZORPRemoveStaleTempFiles(target);
    std::string pattern = folder + "/" + TempPrefix(name) + std::to_string(getpid()) + "-XXXXXX";
    const int fd = mkostemp(&pattern[0], O_CLOEXEC);
    if (fd < 0) {
        m_error = errno;
        return;
    }
    m_temp = pattern;
    m_fd = fd;
    // Held until the save ends: the file is not stale while this process runs.
    flock(m_fd, LOCK_EX | LOCK_NB);
}

ZORPSafeFile::~ZORPSafeFile() {
    if (m_fd >= 0) close(m_fd);
    if (!m_committed && !m_temp.empty()) unlink(m_temp.c_str());
}

void ZORPSafeFile::Fail(int error) {
    if (m_error == 0) m_error = error ? error : EIO;
}

bool ZORPSafeFile::Write(const void* data, size_t size) {
    if (m_fd < 0 || m_error) return false;
    const char* p = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = write(m_fd, p + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Fail(n < 0 ? errno : ENOSPC);
            return false;
        }
        done += size_t(n);
    }
    return true;
}

void ZORPSafeFile::SetMode(mode_t mode) {
    m_haveMode = true;
    m_mode = mode;
}

bool ZORPSafeFile::Commit() {
    if (m_fd < 0 || m_error) return false;
    if (fsync(m_fd) != 0) Fail(errno);
    mode_t mode;
    struct stat st;
    if (!m_haveMode && stat(m_target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = (m_haveMode ? m_mode : 0666) & ~mask;
    }
    if (!m_error) fchmod(m_fd, mode);
    if (close(m_fd) != 0) Fail(errno);
    m_fd = -1;
    if (m_error) return false;
    if (rename(m_temp.c_str(), m_target.c_str()) != 0) {
        Fail(errno);
        return false;
    }
    m_committed = true;
    return true;
}

bool ZORPSaveWholeFile(const std::string& target, const std::string& bytes) {
    ZORPSafeFile file(target);
    return file.Write(bytes) && file.Commit();
}
