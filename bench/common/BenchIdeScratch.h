// A scratch installation and per-user folders for benchmarks that start
// zorpide: the user's own settings, single instance and render service stay
// untouched.
#pragma once

#include <wx/filename.h>
#include <wx/utils.h>

#include <fstream>
#include <string>

// Makes <temp>/<prefix>… with an interpreter root ("zorp") and "tesk.ini"
// (its lines after vsdir given by iniExtra), points HOME and the XDG folders
// into it and returns the scratch folder (the interpreter root is its "zorp").
inline std::string BenchMakeIdeScratch(const char* prefix, const std::string& iniExtra) {
    const wxString scratch = wxFileName::CreateTempFileName(prefix);
    wxRemoveFile(scratch);
    const std::string base = scratch.ToStdString();
    const std::string root = base + "/zorp", data = base + "/data", ini = data + "/Orvan/ZORP/TESK";
    for (const std::string& folder : {root + "/temp", root + "/inst", ini})
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    std::ofstream(root + "/ZORP.WKI", std::ios::binary);
    std::ofstream(root + "/startup.ps", std::ios::binary) << "% loads nothing\n";
    std::ofstream(ini + "/tesk.ini", std::ios::binary) << "vsdir=" + root + "\n" + iniExtra;
    for (const char* folder : {"/home", "/config", "/run", "/cache"})
        wxFileName::Mkdir(base + folder, 0700, wxPATH_MKDIR_FULL);
    wxSetEnv("HOME", base + "/home");
    wxSetEnv("XDG_DATA_HOME", data);
    wxSetEnv("XDG_CONFIG_HOME", base + "/config");
    wxSetEnv("XDG_RUNTIME_DIR", base + "/run");
    wxSetEnv("XDG_CACHE_HOME", base + "/cache");
    return base;
}
