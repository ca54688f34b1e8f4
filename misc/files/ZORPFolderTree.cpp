/*
 * Removes folder trees and clears away temporary folders whose owner process has ended. A folder
 * name made by OwnedFolderPattern carries the process id, which OwnerPidOf reads back later.
 * HoldFolder adds a lock on a file inside the folder, and Held tests it. The clean-up takes a
 * folder only when its process is gone and no lock is held.
 */
#include "ZORPFolderTree.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

int RemoveEntry(const char* path, const struct stat*, int type, struct FTW*) {
    // Depth first: a folder comes after what it held. Failures are not fatal
    // here; the folder's own removal tells in the end.
    if (type == FTW_DP)
        rmdir(path);
    else
        unlink(path);
    // Any other value would stop the walk and leave the rest in place.
    return 0;
}

const char kHoldFile[] = "/.owner";

bool Held(const std::string& folder) {
    const int fd = open((folder + kHoldFile).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    // Getting the lock proves that nobody held it, and close gives it up again. A missing lock
    // file counts as not held.
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

}  // namespace

bool RemoveFolderTree(const std::string& folder) {
    if (folder.empty()) return true;
    struct stat st;
    if (lstat(folder.c_str(), &st) != 0) return errno == ENOENT;
    // A link given as the folder is removed as a link.
    if (!S_ISDIR(st.st_mode)) return unlink(folder.c_str()) == 0;
    nftw(folder.c_str(), &RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    // The walk's own result is not used; only the folder's absence counts as success.
    return lstat(folder.c_str(), &st) != 0 && errno == ENOENT;
}

int HoldFolder(const std::string& folder) {
    const int fd = open((folder + kHoldFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return -1;
    }
    // The caller owns the descriptor, and closing it ends the hold. O_CLOEXEC keeps programs
    // started meanwhile from prolonging it.
    return fd;
}

std::string OwnedFolderPattern(const std::string& parent, const std::string& prefix) {
    return parent + "/" + prefix + std::to_string(getpid()) + "-XXXXXX";
}

pid_t OwnerPidOf(const std::string& rest) {
    const size_t dash = rest.find('-');
    // "4711-Ab3dEf" has its dash at 4 and six characters behind it, giving 4711. At most nine
    // digits are taken, so the number cannot overflow a 32-bit pid_t.
    if (dash == 0 || dash == std::string::npos || dash > 9 || rest.size() - dash - 1 != 6) return 0;
    pid_t pid = 0;
    for (size_t i = 0; i < dash; ++i) {
        if (rest[i] < '0' || rest[i] > '9') return 0;
        pid = pid * 10 + (rest[i] - '0');
    }
    return pid;
}

// Signal 0 only tests for the process. The pid must be positive, since kill takes 0 and negative
// values as process groups.
bool OwnerRuns(pid_t pid) { return kill(pid, 0) == 0 || errno == EPERM; }

std::vector<std::string> FoldersOfEndedOwners(const std::string& parent, const std::string& prefix) {
    std::vector<std::string> ended;
    DIR* dir = opendir(parent.c_str());
    if (!dir) return ended;
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const pid_t owner = OwnerPidOf(name.substr(prefix.size()));
        if (owner <= 0 || OwnerRuns(owner)) continue;
        const std::string path = parent + "/" + name;
        struct stat st;
        // lstat keeps a link to a folder from counting as one.
        if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() && !Held(path))
            ended.push_back(path);
    }
    closedir(dir);
    return ended;
}

int RemoveFoldersOfEndedOwners(const std::string& parent, const std::string& prefix) {
    int removed = 0;
    // The list is complete before the first removal, so the parent is not changed while it is
    // being read.
    for (const std::string& path : FoldersOfEndedOwners(parent, prefix))
        if (RemoveFolderTree(path)) ++removed;
    return removed;
}
