// Shared pieces of the container benchmark: the generated project's layout
// and resources, and the run through the project model.
#pragma once

#include <string>
#include <vector>

namespace benchcontainers {

struct Layout {
    std::string root, qmf, startFile, local, fshared, global;
};

struct Resource {
    std::string name, type, path;
    int scope = 0;
    long long size = 0;
};


Layout MakeLayout(const std::string& root);
bool WriteStartFile(const Layout& l);
std::vector<Resource> Generate(const Layout& l, int files, long long bytes);
std::string ProjectFileText(const std::vector<Resource>& resources);
bool SameFiles(const std::vector<Resource>& resources, const Layout& from, const Layout& to);
void ClearScopes(const Layout& l);
long long FileSize(const std::string& path);
bool ReadBytes(const std::string& path, std::string& out);
void RemoveFolderTree(const std::string& path);

// Export and OpenArchive of the project model: 1 done (times filled), 0
// failed, -1 not available.
int RunProjectModel(const Layout& src, const Layout& dst, const std::vector<Resource>& resources,
                    double& exportSeconds, double& openSeconds, long long& containerSize);

}  // namespace benchcontainers
