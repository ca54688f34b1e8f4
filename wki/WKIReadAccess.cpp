#include "WKIReadAccess.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <cstdlib>

namespace {

// The path without "." and ".." components, repeated and trailing slashes;
// empty for a relative path.
std::string Normal(const std::string& path) {
    if (path.empty() || path[0] != '/') return std::string();
    std::vector<std::string> parts;
    size_t at = 0;
    while (at < path.size()) {
        size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(at, end - at);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = end + 1;
    }
    std::string out;
    for (const std::string& p : parts) out += "/" + p;
    return out.empty() ? "/" : out;
}

// True when path is folder or lies below it (both normal).
bool Within(const std::string& path, const std::string& folder) {
    if (folder == "/") return true;
    return path.compare(0, folder.size(), folder) == 0 && (path.size() == folder.size() || path[folder.size()] == '/');
}

bool IsSystemView(const std::string& path) {
    for (const char* refused : {"/proc", "/sys", "/dev"})
        if (Within(path, refused)) return true;
    return false;
}

// Entry names of a folder ("." and ".." left out).
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    while (struct dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    return names;
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// An entry admitted: itself (a file) and what lies below it (a folder).
void Admit(std::vector<std::string>& patterns, const std::string& path) {
    patterns.push_back(path);
    patterns.push_back(path + "/*");
}

// The admitted entries of folder as patterns of their shortest beginnings
// that begin no refused entry ("/tmp/a*" for all that start with "a" when no
// refused one does): the interpreter checks each new pattern against all it
// holds, so a crowded folder on the way to the home folder (a temporary
// folder of thousands of entries) would otherwise cost a start most of its
// time. An entry that no such beginning fits comes on its own.
void AdmitEntries(std::vector<std::string>& patterns, const std::string& folder,
                  const std::vector<std::string>& admitted, const std::vector<std::string>& refused) {
    std::set<std::string> stems;
    for (const std::string& name : admitted) {
        size_t length = 1;
        for (const std::string& other : refused) {
            size_t same = 0;
            while (same < name.size() && same < other.size() && name[same] == other[same]) ++same;
            length = std::max(length, same + 1);
        }
        // The interpreter's patterns give "*", "?" and "\\" meanings of their own.
        const bool plain = length <= name.size() && name.find_first_of("*?\\") >= length;
        if (!plain) {
            Admit(patterns, Join(folder, name));
        } else if (stems.insert(name.substr(0, length)).second) {
            patterns.push_back(Join(folder, name.substr(0, length)) + "*");
        }
    }
}

}  // namespace

std::string WKIHomeFolder() {
    const char* home = std::getenv("HOME");
    const std::string normal = Normal(home ? home : "");
    return normal == "/" ? std::string() : normal;
}

std::string WKIDataHome(const std::string& home) {
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::string normal = Normal(data ? data : "");
    if (!normal.empty()) return normal;
    return home.empty() ? std::string() : home + "/.local/share";
}

std::vector<std::string> WKIReadPatterns(const std::string& homeFolder, const std::string& dataHome) {
    std::vector<std::string> patterns;
    const std::string home = Normal(homeFolder) == "/" ? std::string() : Normal(homeFolder);
    // Down from "/" along the home folder's path.
    std::string folder = "/";
    for (;;) {
        std::string next;
        std::vector<std::string> admitted, refused;
        for (const std::string& name : Entries(folder)) {
            const std::string path = Join(folder, name);
            if (IsSystemView(path) || (folder == home && name[0] == '.')) {
                refused.push_back(name);
            } else if (!home.empty() && folder != home && Within(home, path)) {
                next = path;
                refused.push_back(name);
            } else {
                admitted.push_back(name);
            }
        }
        AdmitEntries(patterns, folder, admitted, refused);
        if (next.empty()) break;
        folder = next;
    }
    // The user's fonts.
    if (!home.empty()) patterns.push_back(home + "/.fonts/*");
    if (!dataHome.empty()) patterns.push_back(Normal(dataHome) + "/fonts/*");
    return patterns;
}

std::string WKIFolderReadPattern(const std::string& folder, const std::string& homeFolder) {
    const std::string path = Normal(folder);
    if (path.empty() || IsSystemView(path)) return std::string();
    const std::string home = Normal(homeFolder) == "/" ? std::string() : Normal(homeFolder);
    if (home.empty()) return path == "/" ? std::string() : path + "/*";
    if (Within(home, path)) return std::string();
    return path + "/*";
}
