/*
 * Builds the shared test project in a fixed order: start file, configuration naming the library,
 * then the project, which receives a pointer to that configuration. Teardown therefore frees the
 * project first.
 */
#include "ProjectModelTestUtil.h"

namespace zorptest {

ProjectModelFixture::ProjectModelFixture(std::function<std::string(const QzkitFixture&)> startFileText) {
    // An empty function leaves the fixture's own start file in place.
    if (startFileText) fx.WriteStartFile(startFileText(fx));
    config.reset(new wxFileConfig("zorptest", wxEmptyString, wxString(fx.Root() + "/test.ini"), wxEmptyString,
                                  wxCONFIG_USE_LOCAL_FILE));
    config->Write("qmfdir", wxString(fx.QmfDir()));
    ZORPProjectFactory factory;
    project.reset(factory.Create(nullptr, nullptr, config.get(), nullptr, nullptr));
}

ProjectModelFixture::~ProjectModelFixture() {
    project.reset();
    config.reset();
}

void ProjectModelFixture::Name(const std::string& folder, const std::string& name) {
    wxString f(folder), p(name);
    project->SetFolderName(f);
    project->SetProjectName(p);
}

}  // namespace zorptest
