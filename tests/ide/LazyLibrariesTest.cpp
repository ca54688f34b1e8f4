// The IDE's wizard made on first use: the program starts without the wizard
// library (and the database library under it) and without the XML and
// job-ticket panels' libraries; the first question to the wizard loads its
// library and makes the real wizard once, which answers from then on.
#include "IDEComponents.h"
#include "LazyWizard.h"

#include <gtest/gtest.h>
#include <wx/memconf.h>

#include <cstdio>
#include <string>

namespace {

// What the dynamic loader maps for the program at its start (it lists them
// and ends, without running the program).
std::string LibrariesAtStart(const char* program) {
    const std::string command = std::string("LD_TRACE_LOADED_OBJECTS=1 '") + program + "' 2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

}  // namespace

TEST(LazyWizardTest, TheProgramStartsWithoutTheWizardAndPanelLibraries) {
    const std::string libraries = LibrariesAtStart(ZORPIDE_PROGRAM);
    ASSERT_NE(std::string::npos, libraries.find("libzorpide_engine")) << libraries;
    EXPECT_EQ(std::string::npos, libraries.find("libzorpwiz")) << libraries;
    EXPECT_EQ(std::string::npos, libraries.find("libzorpdbx")) << libraries;
    // The XML and job-ticket panels' libraries come with the first such panel.
    EXPECT_EQ(std::string::npos, libraries.find("libzorpkwbv")) << libraries;
    EXPECT_EQ(std::string::npos, libraries.find("libzorpxmlv")) << libraries;
}

TEST(LazyWizardTest, MadeOnceOnFirstUseFromTheLoadedLibrary) {
    wxMemoryConfig config;
    Wizard* wizard = ZORPCreateWizard(nullptr, nullptr, &config, nullptr);
    ASSERT_NE(nullptr, wizard);
    auto* lazy = dynamic_cast<LazyWizard*>(wizard);
    ASSERT_NE(nullptr, lazy);
    EXPECT_FALSE(lazy->IsMade());
    // A null project: the real wizard's own answer, nothing written.
    EXPECT_EQ(wxString(), ZORPWizardFinishProject(wizard, nullptr));
    EXPECT_TRUE(lazy->IsMade());
    Wizard* real = lazy->Real();
    ASSERT_NE(nullptr, real);
    EXPECT_EQ(nullptr, dynamic_cast<LazyWizard*>(real));
    EXPECT_EQ(real, lazy->Real());
    EXPECT_TRUE(WizardLibraryLoaded());
    EXPECT_EQ(wxString(WizardVersion), ZORPWizardVersionString());
    ZORPDeleteWizard(wizard);
}
