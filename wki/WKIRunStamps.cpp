/*
 * Builds strings that change when files on disk change, from paths, sizes and modification times;
 * file contents are not read. One function takes the regular files directly inside a folder, the
 * other the resource paths a run printed plus two fixed files of the library. Records end in a NUL
 * byte, which no path can contain, so neighbouring records cannot run together.
 */
#include "WKIRunStamps.h"

#include <algorithm>
#include <set>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

void WKIAppendFolderStamps(std::string& key, const std::string& folder) {
    constexpr size_t kMaxFiles = 4096;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> names;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.' && (!e->d_name[1] || (e->d_name[1] == '.' && !e->d_name[2])))
            continue;
        names.emplace_back(e->d_name);
        // One name past the limit is enough to know that the folder is too large, so reading stops
        // there.
        if (names.size() > kMaxFiles)
            break;
    }
    closedir(dir);
    struct stat st;
    if (names.size() > kMaxFiles) {
        // A folder's own time moves when entries are added, removed or renamed, not when a file in
        // it is rewritten in place.
        if (stat(folder.c_str(), &st) == 0)
            key += folder + ":" + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + '\0';
        return;
    }
    // readdir promises no order; sorting gives an unchanged folder the same key each time.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        key += path + ":" + std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
               std::to_string(st.st_mtim.tv_nsec) + '\0';
    }
}

namespace {

// The path is written even when stat fails, so a missing file leaves "path:" and its later
// appearance changes the stamp. The inode tells apart a replacement of equal size and time.
void AppendFileStamp(std::string& stamps, const std::string& path) {
    struct stat st;
    stamps += path + ":";
    if (stat(path.c_str(), &st) == 0)
        stamps += std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
                  std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(st.st_ino);
    stamps += '\0';
}

}  // namespace

// Stamps of the resource files a run reported finding (job-level back-channel
// lines "<kind> <absolute path>") and of the resource library's keys, so that
// a resource changed outside the IDE is not shown from kept pages.
std::string WKIUsedResourceStamps(const WKIKeptLines& lines, const wxString& qmfdir) {
    constexpr size_t kMaxFiles = 4096;
    std::set<std::string> paths;
    for (size_t i = 0; i < lines.Size(); ++i) {
        if (lines.PageOf(i) != 0)
            continue;
        const std::string line = lines.Line(i);
        const size_t blank = line.find(' ');
        // The first blank must be followed by a slash and have none before it: "font /a/b" yields
        // "/a/b", while "/a /b" is passed over. Later blanks stay part of the path.
        if (blank == std::string::npos || blank == 0 || blank + 1 >= line.size() || line[blank + 1] != '/' ||
            line.find('/') < blank)
            continue;
        // The set drops repeats and sorts, so the stamps do not depend on the order in which the
        // run found its files.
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
