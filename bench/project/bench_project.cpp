// Reads and writes a project file with many resources: the reader resolves
// every resource's path through the scope folders of the start file.
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "ZORPProjectImpl.h"

namespace {

// Lays out a temporary folder tree, a start file and a generated project file, then times
// OpenProject and WriteQPZ on one project object and prints the fastest pass of each. Write
// produces the input files and Ms converts the clock differences. The folders, start file and
// qmfdir setting are in place before the project is opened.
void Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
    bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    wxInitializer init;
    if (!init.IsOk()) return 1;
    // Set before the project object is created, so the value is there from its first use.
    setenv("ZORP_CODEPAGE", "65001", 1);
    const int count = smoke ? 50 : 10000;
    const int passes = smoke ? 1 : 5;

    char tmpl[] = "/tmp/bench_project_XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    std::string root = tmpl;
    // The full flag creates missing parents as well. Only folders are made, with no resource files
    // in them.
    wxFileName::Mkdir(root + "/qmf/src", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(root + "/res/F/P", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(root + "/res/F/fshared", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(root + "/res/global", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // The start file lists four folders. The folders made under res/F match the names F and P
    // given in the project file's INFORMATION section.
    Write(root + "/qmf/src/zedoda.run", "[\n  (%os%" + root + "/run/qzcpfd/$$FOLDER./$$PROJECT./)\n  (%os%" + root +
                                            "/res/$$FOLDER./$$PROJECT./)\n  (%os%" + root +
                                            "/res/$$FOLDER./fshared/)\n  (%os%" + root + "/res/global/)\n] SETPPATH\n");
    std::string qpz = "<?xml version='1.0' encoding='UTF-8'?>\n<QPZ Version='1.0'>\n\n<INFORMATION>\n"
                      " <FOLDER_NAME>F</FOLDER_NAME>\n <PROJECT_NAME>P</PROJECT_NAME>\n</INFORMATION>\n\n<RESOURCES>\n";
    const char* types[] = {"frm", "seg", "img", "dat", "mis"};
    // Types repeat every 5 entries and scopes every 3, so all 15 pairs occur: entry 7 is res7.img
    // with scope 1. The &amp; in each description gives the reader an entity to decode.
    for (int i = 0; i < count; ++i) {
        qpz += " <RESOURCE Name='res" + std::to_string(i) + "." + types[i % 5] + "' Type='" + types[i % 5] +
               "' Scope='" + std::to_string(i % 3) + "' Description='resource &amp; " + std::to_string(i) + "'/>\n";
    }
    qpz += "</RESOURCES>\n\n</QPZ>";
    Write(root + "/in.qpz", qpz);

    // Local file only, inside the temporary folder, so the user's own settings are neither read
    // nor changed.
    std::unique_ptr<wxFileConfig> config(new wxFileConfig("bench", wxEmptyString, wxString(root + "/bench.ini"),
                                                          wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
    config->Write("qmfdir", wxString(root + "/qmf"));
    ZORPProjectFactory factory;
    std::unique_ptr<ZORPProject> project(factory.Create(nullptr, nullptr, config.get(), nullptr, nullptr));

    // Larger than a real timing, so the first pass always replaces it.
    double bestRead = 1e30, bestWrite = 1e30;
    for (int pass = 0; pass < passes; ++pass) {
        wxString in(root + "/in.qpz");
        auto t0 = std::chrono::steady_clock::now();
        project->OpenProject(in);
        auto t1 = std::chrono::steady_clock::now();
        // Checked on each pass, outside the timed spans, so an incomplete read is not reported as
        // a fast one. As the same object is reopened, elements left over from the previous pass
        // would also show here.
        if (static_cast<int>(project->GetElementCount()) != count) {
            std::fprintf(stderr, "read %u elements, expected %d\n", project->GetElementCount(), count);
            return 1;
        }
        wxString out(root + "/out.qpz");
        auto t2 = std::chrono::steady_clock::now();
        if (!project->WriteQPZ(out)) return 1;
        auto t3 = std::chrono::steady_clock::now();
        bestRead = std::min(bestRead, Ms(t1 - t0));
        bestWrite = std::min(bestWrite, Ms(t3 - t2));
    }
    std::printf("project file, %d resources (%zu bytes): read %.1f ms, write %.1f ms (best of %d)\n", count,
                qpz.size(), bestRead, bestWrite, passes);
    // The project was given a plain pointer to the config, so it goes first. The config goes
    // before the folder, since wxFileConfig can write unsaved changes to bench.ini when destroyed.
    project.reset();
    config.reset();
    wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
