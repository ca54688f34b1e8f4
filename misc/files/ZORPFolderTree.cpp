#include "ZORPFolderTree.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

int RemoveEntry(const char* path, const struct stat*, int type, struct FTW*) {
    // Depth first: a folder comes after what it held. Failures are not fatal
    // here; the folder's own removal tells in the end.
    if (type == FTW_DP)
        rmdir(path);
    else
        unlink(path);
    return 0;
}

}  // namespace

bool RemoveFolderTree(const std::string& folder) {
    if (folder.empty()) return true;
    struct stat st;
    if (lstat(folder.c_str(), &st) != 0) return errno == ENOENT;
    // A link given as the folder is removed as a link.
    if (!S_ISDIR(st.st_mode)) return unlink(folder.c_str()) == 0;
    nftw(folder.c_str(), &RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    return lstat(folder.c_str(), &st) != 0 && errno == ENOENT;
}
