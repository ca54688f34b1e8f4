#include "WKIReadAccess.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <set>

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

namespace {

std::string HomeOf(const std::string& homeFolder) {
    const std::string home = Normal(homeFolder);
    return home == "/" ? std::string() : home;
}

}  // namespace

std::vector<std::string> WKIReadPatterns(const std::string& homeFolder, const std::string& dataHome) {
    std::vector<std::string> patterns;
    const std::string home = HomeOf(homeFolder);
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

namespace {

// The folders whose entries WKIReadPatterns reads: "/" and the way down to
// the home folder.
std::vector<std::string> WalkedFolders(const std::string& homeFolder) {
    const std::string home = HomeOf(homeFolder);
    std::vector<std::string> folders{"/"};
    for (size_t at = 1; at < home.size();) {
        size_t end = home.find('/', at);
        if (end == std::string::npos) end = home.size();
        folders.push_back(home.substr(0, end));
        at = end + 1;
    }
    return folders;
}

// File times come from a clock that may lag the real time by a tick (a few
// ms): a folder's time this close to the moment it was read does not tell
// whether it changed again after.
const long long kSettledNs = 50 * 1000 * 1000;

long long NowNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

}  // namespace

bool WKIReadPatternCache::Stamp::operator==(const Stamp& other) const {
    return folder == other.folder && device == other.device && inode == other.inode && seconds == other.seconds &&
           nanoseconds == other.nanoseconds;
}

bool WKIReadPatternCache::Take(const std::string& folder, Stamp& stamp) {
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0) return false;
    stamp.folder = folder;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.seconds = st.st_mtim.tv_sec;
    stamp.nanoseconds = st.st_mtim.tv_nsec;
    return true;
}

bool WKIReadPatternCache::Current(const std::string& home, const std::string& dataHome) const {
    if (!m_valid || home != m_home || dataHome != m_dataHome) return false;
    Stamp now;
    for (const Stamp& then : m_stamps)
        if (!Take(then.folder, now) || !(now == then)) return false;
    return true;
}

const std::vector<std::string>& WKIReadPatternCache::Patterns(const std::string& home, const std::string& dataHome) {
    if (Current(home, dataHome)) return m_patterns;
    // The times are taken before the entries are read: an entry made while
    // they are read changes a time kept.
    const long long readAt = NowNs();
    m_stamps.clear();
    m_valid = true;
    for (const std::string& folder : WalkedFolders(home)) {
        Stamp stamp;
        if (!Take(folder, stamp)) {
            m_valid = false;
            continue;
        }
        if (stamp.seconds * 1000000000LL + stamp.nanoseconds > readAt - kSettledNs) m_valid = false;
        m_stamps.push_back(stamp);
    }
    m_home = home;
    m_dataHome = dataHome;
    m_patterns = WKIReadPatterns(home, dataHome);
    return m_patterns;
}

std::string WKIFolderReadPattern(const std::string& folder, const std::string& homeFolder) {
    const std::string path = Normal(folder);
    if (path.empty() || IsSystemView(path)) return std::string();
    const std::string home = HomeOf(homeFolder);
    if (home.empty()) return path == "/" ? std::string() : path + "/*";
    if (Within(home, path)) return std::string();
    return path + "/*";
}
