// The project model's run: OpenProject, Export, then the resource folders are
// moved aside and the container is opened with OpenArchive into empty ones.
// The model reads the start file once per process, so both halves use the
// same layout.
#include "BenchContainersProject.h"

#include <wx/fileconf.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "ZORPProject.h"

namespace benchcontainers {

int RunProjectModel(const Layout& src, const Layout&, const std::vector<Resource>& resources, double& exportSeconds,
                    double& openSeconds, long long& containerSize) {
    using Clock = std::chrono::steady_clock;
    wxFileConfig config("bench", wxEmptyString, wxString(src.root + "/bench.ini"), wxEmptyString,
                        wxCONFIG_USE_LOCAL_FILE);
    config.Write("qmfdir", wxString(src.qmf));
    ZORPProjectFactory factory;
    std::unique_ptr<ZORPProject> p(factory.Create(nullptr, nullptr, &config, nullptr, nullptr));
    if (!p) return 0;
    wxString projectFile = src.local + "/P.qpz";
    p->OpenProject(projectFile);
    if (p->GetElementCount() != resources.size()) {
        std::fprintf(stderr, "OpenProject: %u of %zu elements\n", p->GetElementCount(), resources.size());
        return 0;
    }
    wxString container = src.root + "/out/model.qzc";
    auto a = Clock::now();
    p->Export(container);
    auto b = Clock::now();
    exportSeconds = std::chrono::duration<double>(b - a).count();
    containerSize = FileSize(container.ToStdString());
    if (containerSize <= 0) return 0;

    // Originals aside, empty scope folders, then open.
    std::string res = src.root + "/res", aside = src.root + "/orig";
    if (std::rename(res.c_str(), aside.c_str()) != 0) return 0;
    ClearScopes(src);
    std::unique_ptr<ZORPProject> q(factory.Create(nullptr, nullptr, &config, nullptr, nullptr));
    a = Clock::now();
    wxString result = q->OpenArchive(container);
    b = Clock::now();
    openSeconds = std::chrono::duration<double>(b - a).count();
    if (!result.empty()) std::fprintf(stderr, "OpenArchive: %s\n", result.utf8_str().data());
    bool same = result.empty();
    std::string x, y;
    for (const Resource& r : resources) {
        std::string original = aside + r.path.substr(res.size());
        if (!same || !ReadBytes(original, x) || !ReadBytes(r.path, y) || x != y) {
            if (same) std::fprintf(stderr, "differs after the round trip: %s\n", r.path.c_str());
            same = false;
        }
    }
    // The originals go back for whoever runs next.
    RemoveFolderTree(res);
    std::rename(aside.c_str(), res.c_str());
    return same ? 1 : 0;
}

}  // namespace benchcontainers
