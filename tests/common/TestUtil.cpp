/*
 * Gives tests a scratch environment that undoes itself: folders, environment variables and small
 * fixture files live as long as the objects that made them. IsolatedHome builds on TempDir and
 * EnvOverride, and InterpreterRoot builds on IsolatedHome and writes its files through the free
 * helpers. The order of members carries the clean-up: the folder is made first and removed last,
 * after the variables that point into it are restored.
 */
#include "TestUtil.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace zorptest {

TempDir::TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "zorptest-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so tmpl holds the real path afterwards.
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error(std::string("mkdtemp failed: ") + std::strerror(errno));
    m_path = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Make everything writable first, so tests that remove permissions still clean up.
    for (auto it = fs::recursive_directory_iterator(m_path, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Changing permissions follows links, so a symlink is skipped to keep its target outside
        // the folder untouched. A folder gets its rights before the iterator descends into it.
        if (!it->is_symlink())
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(m_path, ec);
}

std::string TempDir::Join(const std::string& relative) const {
    return (fs::path(m_path) / relative).string();
}

EnvOverride::EnvOverride(const char* name, const std::string& value) : m_name(name) {
    const char* old = std::getenv(name);
    // m_had tells a variable that was unset from one that was set but empty, so each is restored
    // as it was.
    m_had = old != nullptr;
    if (old) m_old = old;
    setenv(name, value.c_str(), 1);
}

EnvOverride::EnvOverride(const char* name) : m_name(name) {
    const char* old = std::getenv(name);
    m_had = old != nullptr;
    if (old) m_old = old;
    unsetenv(name);
}

EnvOverride::~EnvOverride() {
    if (m_had)
        setenv(m_name.c_str(), m_old.c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

static std::string MadeDir(const TempDir& root, const char* name) {
    std::string path = root.Join(name);
    MakeDirs(path);
    // The XDG rules demand a runtime folder that only its owner can use, hence exactly mode 0700.
    if (std::string(name) == "run") fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
    return path;
}

IsolatedHome::IsolatedHome()
    : m_root(),
      m_home("HOME", MadeDir(m_root, "home")),
      m_data("XDG_DATA_HOME", MadeDir(m_root, "data")),
      m_config("XDG_CONFIG_HOME", MadeDir(m_root, "config")),
      m_runtime("XDG_RUNTIME_DIR", MadeDir(m_root, "run")),
      m_cache("XDG_CACHE_HOME", MadeDir(m_root, "cache")) {}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool ReadFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    // When the file cannot be opened, bytes keeps its former contents. The overload that returns a
    // string gives an empty one in that case, so it cannot tell a missing file from an empty file.
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::string ReadFile(const std::string& path) {
    std::string bytes;
    ReadFile(path, bytes);
    return bytes;
}

bool MakeDirs(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a folder that already exists, so the error code decides
    // and an existing folder counts as success.
    return !ec;
}

InterpreterRoot::InterpreterRoot() {
    m_root = m_home.Root().Join("zorp");
    MakeDirs(m_root + "/temp");
    MakeDirs(m_root + "/inst");
    WriteFile(m_root + "/ZORP.WKI", "");
    WriteFile(m_root + "/startup.ps", "% start file of a scratch installation: loads nothing\n");
    std::string folder = m_home.DataHome() + "/Orvan/ZORP/TESK";
    MakeDirs(folder);
    m_ini = folder + "/tesk.ini";
    WriteFile(m_ini, "vsdir=" + m_root + "\n");
}

// Rewrites the whole file with one line added at the end. An existing line for the same key stays,
// so setting a key twice leaves two lines, the newer one last.
bool InterpreterRoot::SetValue(const std::string& key, const std::string& value) const {
    std::string text;
    ReadFile(m_ini, text);
    return WriteFile(m_ini, text + key + "=" + value + "\n");
}

}  // namespace zorptest
