#include "ZORPSafeFile.h"

#include "ZORPFolderTree.h"

#include <cerrno>
#include <climits>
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

// The prefix of the target's temporary files: ".<name>.zorptmp-", with the
// name cut so that the whole temporary name (with "<pid>-XXXXXX") stays
// within the name limit of the file system.
std::string TempPrefix(const std::string& name) {
    const size_t room = NAME_MAX - 1 - (sizeof kMarker - 1) - 10 - 1 - 6;
    return "." + name.substr(0, room) + kMarker;
}

// The writer's process id of a temporary file name after its prefix
// ("<pid>-XXXXXX"), or 0 when the rest does not have that form.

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

bool ZORPResolveLinks(const std::string& path, std::string& resolved) {
    resolved = path;
    // As many links as the kernel follows in one path lookup.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(resolved.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::string link(size_t(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = readlink(resolved.c_str(), &link[0], link.size());
        if (n < 0) return false;
        if (size_t(n) >= link.size()) continue;  // grew meanwhile: read it again
        link.resize(size_t(n));
        if (link.empty()) return false;
        if (link[0] != '/') {
            std::string folder, name;
            SplitPath(resolved, folder, name);
            link = folder + "/" + link;
        }
        resolved = link;
    }
    errno = ELOOP;
    return false;
}

namespace {

// Removes the stale files of the folder whose names start with prefix (of one
// target) or, with an empty prefix, of any target.
int RemoveStale(const std::string& folder, const std::string& prefix) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return 0;
    std::vector<std::string> stale;
    while (struct dirent* e = readdir(dir)) {
        const std::string entry = e->d_name;
        size_t rest;
        if (!prefix.empty()) {
            if (entry.compare(0, prefix.size(), prefix) != 0) continue;
            rest = prefix.size();
        } else {
            const size_t marker = entry.rfind(kMarker);
            if (entry.empty() || entry[0] != '.' || marker == std::string::npos || marker < 2) continue;
            rest = marker + sizeof kMarker - 1;
        }
        const pid_t pid = OwnerPidOf(entry.substr(rest));
        if (pid <= 0 || OwnerRuns(pid)) continue;
        stale.push_back(folder + "/" + entry);
    }
    closedir(dir);
    int removed = 0;
    for (const std::string& path : stale)
        if (RemoveIfUnheld(path)) ++removed;
    return removed;
}

}  // namespace

int ZORPRemoveStaleTempFiles(const std::string& target) {
    std::string folder, name;
    SplitPath(target, folder, name);
    if (name.empty()) return 0;
    return RemoveStale(folder, TempPrefix(name));
}

int ZORPRemoveStaleTempFilesIn(const std::string& folder) { return RemoveStale(folder, std::string()); }

ZORPSafeFile::ZORPSafeFile(const std::string& target, LinkPolicy links, bool removeStale) : m_target(target) {
    // A link stays a link: the file it leads to is the one replaced, with a
    // temporary file in that file's own folder.
    if (links == FollowLinks && !ZORPResolveLinks(target, m_target)) {
        m_error = errno ? errno : ELOOP;
        return;
    }
    std::string folder, name;
    SplitPath(m_target, folder, name);
    if (name.empty()) {
        m_error = EISDIR;
        return;
    }
    if (removeStale) ZORPRemoveStaleTempFiles(m_target);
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

bool ZORPSafeFile::Write(const void* data, size_t size) { return WriteBytes(data, size, -1); }

bool ZORPSafeFile::WriteAt(const void* data, size_t size, off_t offset) {
    return offset >= 0 && WriteBytes(data, size, offset);
}

bool ZORPSafeFile::WriteBytes(const void* data, size_t size, off_t offset) {
    if (m_fd < 0 || m_error) return false;
    const char* p = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = offset < 0 ? write(m_fd, p + done, size - done)
                                     : pwrite(m_fd, p + done, size - done, offset + off_t(done));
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
    if (m_sync && fsync(m_fd) != 0) Fail(errno);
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

bool ZORPCopyFile(const std::string& source, const std::string& target) {
    const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st;
    if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = S_ISDIR(st.st_mode) ? EISDIR : errno ? errno : EINVAL;
        close(in);
        errno = error;
        return false;
    }
    ZORPSafeFile out(target);
    std::vector<char> buffer(1 << 16);
    bool ok = out.IsOk();
    while (ok) {
        const ssize_t n = read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            close(in);
            errno = error;
            return false;
        }
        if (n == 0) break;
        ok = out.Write(buffer.data(), size_t(n));
    }
    close(in);
    if (ok) {
        out.SetMode(st.st_mode & 0777);
        ok = out.Commit();
    }
    if (!ok) errno = out.GetError() ? out.GetError() : EIO;
    return ok;
}

std::string ZORPMakePrivateFolder(const std::string& parent, const std::string& prefix) {
    std::string pattern = OwnedFolderPattern(parent, prefix);
    if (!mkdtemp(&pattern[0])) return std::string();  // mkdtemp makes it 0700
    return pattern;
}

int ZORPRemoveStaleFolders(const std::string& parent, const std::string& prefix) {
    int removed = 0;
    // rmdir takes only an empty folder, and never follows a link.
    for (const std::string& path : FoldersOfEndedOwners(parent, prefix))
        if (rmdir(path.c_str()) == 0) ++removed;
    return removed;
}
