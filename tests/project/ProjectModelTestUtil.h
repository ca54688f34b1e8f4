// Shared set-up of the project-model tests: a resource library with a start
// file, a configuration naming it and a project made by the factory.
#pragma once

#include <wx/fileconf.h>

#include <functional>
#include <memory>
#include <string>

#include "QzkitFixture.h"
#include "ZORPProjectImpl.h"

namespace zorptest {

class ProjectModelFixture {
public:
    // startFileText, when given, replaces the fixture's start file before the
    // first project reads it (it is read once per process).
    explicit ProjectModelFixture(std::function<std::string(const QzkitFixture&)> startFileText = nullptr);
    ~ProjectModelFixture();

    QzkitFixture fx;
    EnvOverride codePage{"ZORP_CODEPAGE", "65001"};
    std::unique_ptr<wxFileConfig> config;
    std::unique_ptr<ZORPProject> project;

    // A project with folder "Fold" and project "Proj", logging off.
    void Name(const std::string& folder = "Fold", const std::string& project = "Proj");
    std::string Local() const { return fx.LocalFolder("Fold", "Proj"); }
    std::string FShared() const { return fx.FolderShared("Fold"); }
    std::string Global() const { return fx.Global(); }
};

}  // namespace zorptest
