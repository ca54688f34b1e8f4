// Small helpers shared by all test programs: temporary folders, environment
// overrides, an isolated HOME/XDG set-up and whole-file reading and writing.
#pragma once

#include <string>

namespace zorptest {

// A fresh folder below the system's temporary folder, removed with everything
// in it when the object goes out of scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    // Path of a file or folder below this one ("a/b.txt").
    std::string Join(const std::string& relative) const;

private:
    std::string m_path;
};

// Sets (or, with unset, removes) one environment variable for the object's lifetime.
class EnvOverride {
public:
    EnvOverride(const char* name, const std::string& value);
    explicit EnvOverride(const char* name);  // unset
    ~EnvOverride();
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    std::string m_name;
    bool m_had;
    std::string m_old;
};

// Points HOME, XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_RUNTIME_DIR and XDG_CACHE_HOME
// at folders below a fresh temporary folder, so no test touches the user's files.
class IsolatedHome {
public:
    IsolatedHome();
    const TempDir& Root() const { return m_root; }
    std::string DataHome() const { return m_root.Join("data"); }
    std::string ConfigHome() const { return m_root.Join("config"); }
    std::string RuntimeDir() const { return m_root.Join("run"); }

private:
    TempDir m_root;
    EnvOverride m_home, m_data, m_config, m_runtime, m_cache;
};

// A scratch interpreter installation in an isolated home: "tesk.ini" in the
// IDE's configuration folder names the root as "vsdir"; the root holds an empty
// "ZORP.WKI", a "startup.ps" that loads nothing, and the folders temp/ and inst/.
class InterpreterRoot {
public:
    InterpreterRoot();
    const IsolatedHome& Home() const { return m_home; }
    // The interpreter root ("vsdir"), without a trailing "/".
    const std::string& Path() const { return m_root; }
    std::string TempFolder() const { return m_root + "/temp"; }
    std::string InstFolder() const { return m_root + "/inst"; }
    // The IDE's configuration file ("tesk.ini").
    std::string IniPath() const { return m_ini; }
    // Adds "key=value" to tesk.ini.
    bool SetValue(const std::string& key, const std::string& value) const;

private:
    IsolatedHome m_home;
    std::string m_root;
    std::string m_ini;
};

// Whole-file helpers for fixtures (binary, no conversion). ReadFile returns
// false when the file cannot be read.
bool WriteFile(const std::string& path, const std::string& bytes);
bool ReadFile(const std::string& path, std::string& bytes);
std::string ReadFile(const std::string& path);

// Creates the folder and its parents.
bool MakeDirs(const std::string& path);

// A small pseudo-random sequence that repeats from its seed: randomised
// tests fail the same way on every run.
class SeededRandom {
public:
    explicit SeededRandom(unsigned seed) : m_seed(seed) {}
    // A value in [0, n).
    unsigned operator()(unsigned n) {
        m_seed = m_seed * 1103515245u + 12345u;
        return (m_seed >> 16) % n;
    }

private:
    unsigned m_seed;
};

}  // namespace zorptest
