// Libraries the IDE loads on first use: the program starts without the wizard
// library (and the database library under it), the print library, the command
// dialogs' library and the XML and job-ticket panels' libraries; the first
// question to the wizard, the print utility or the ZivudEdeziv loads its
// library and makes the real one once, which answers from then on.
#include "IDEComponents.h"
#include "PrintUtil.h"
#include "LazyPrintUtil.h"
#include "LazyWizard.h"
#include "LazyZivudEdeziv.h"
#include "files/OnDemandLibrary.h"
#include "core/TextRightClickHandler.h"

#include <gtest/gtest.h>
#include <wx/memconf.h>

#include <cstdio>
#include <string>

namespace {

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// What the dynamic loader maps for a program at its start, or for a library
// as it is loaded (it lists them and ends, without running anything).
std::string LibrariesAtStart(const char* object) {
    return Output(std::string("ldd '") + object + "' 2>&1");
}

// The toolkit's entries named like `name` that the library or the IDE's
// libraries it loads use. (A sanitized build names every library it linked,
// used or not, so the names alone would not tell.)
std::string ToolkitUsedAtStart(const std::string& library, const std::string& name) {
    const std::string folder = library.substr(0, library.rfind('/') + 1);
    return Output("{ echo '" + library + "'; ldd '" + library + "' | awk 'index($3, \"" + folder +
                  "\") == 1 {print $3}'; } | xargs nm -D --undefined-only -A 2>&1 | grep " + name);
}

}  // namespace

TEST(LazyWizardTest, TheProgramStartsWithoutTheLibrariesLoadedOnFirstUse) {
    // The program itself only starts the interpreter host, before the
    // toolkit and the IDE's libraries load with its entry library.
    const std::string launcher = LibrariesAtStart(ZORPIDE_PROGRAM);
    ASSERT_NE(std::string::npos, launcher.find("libzorpwkicore")) << launcher;
    EXPECT_EQ(std::string::npos, launcher.find("libgtk")) << launcher;
    EXPECT_EQ(std::string::npos, launcher.find("libwx_gtk3u_core")) << launcher;
    EXPECT_EQ(std::string::npos, launcher.find("libzorpide_engine")) << launcher;
    const std::string libraries = LibrariesAtStart(ZORPIDE_ENTRY_LIBRARY);
    ASSERT_NE(std::string::npos, libraries.find("libzorpide_engine")) << libraries;
    EXPECT_EQ(std::string::npos, libraries.find("libzorpwiz")) << libraries;
    EXPECT_EQ(std::string::npos, libraries.find("libzorpdbx")) << libraries;
    EXPECT_EQ(std::string::npos, libraries.find("libzorpprn")) << libraries;
    EXPECT_EQ(std::string::npos, libraries.find("libzorpsmed")) << libraries;
    // The XML and job-ticket panels' libraries come with the first such panel.
    EXPECT_EQ(std::string::npos, libraries.find("libzorpkwbv")) << libraries;
    EXPECT_EQ(std::string::npos, libraries.find("libzorpxmlv")) << libraries;
    // The help viewer, and the toolkit's HTML library with it, come with the first book.
    EXPECT_EQ(std::string::npos, libraries.find("libzorphelp")) << libraries;
    ASSERT_NE("", ToolkitUsedAtStart(ZORPIDE_ENTRY_LIBRARY, "wxWindow"));
    EXPECT_EQ("", ToolkitUsedAtStart(ZORPIDE_ENTRY_LIBRARY, "wxHtml"));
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

TEST(LazyPrintUtilTest, MadeOnceOnFirstUseFromTheLoadedLibrary) {
    wxMemoryConfig config;
    PrintUtil* printUtil = ZORPCreatePrintUtil(nullptr, nullptr, &config, nullptr);
    ASSERT_NE(nullptr, printUtil);
    auto* lazy = dynamic_cast<LazyPrintUtil*>(printUtil);
    ASSERT_NE(nullptr, lazy);
    EXPECT_FALSE(lazy->IsMade());
    PrintUtil* real = lazy->Real();
    ASSERT_NE(nullptr, real);
    EXPECT_EQ(nullptr, dynamic_cast<LazyPrintUtil*>(real));
    EXPECT_EQ(real, lazy->Real());
    EXPECT_EQ(PrintUtilVersion, ZORPPrintUtilVersionString());
    ZORPDeletePrintUtil(printUtil);
}

TEST(LazyZivudEdezivTest, MadeOnceOnFirstEditWithTheJobsRecordsHandedOn) {
    // No render program for the dialogs' samples (it would outlive the test).
    TextRightClickHandler::SetRenderClientMaker(nullptr);
    wxMemoryConfig config;
    ZivudEdeziv* zivudEdeziv = ZORPCreateZivudEdeziv(nullptr, nullptr, &config, nullptr);
    ASSERT_NE(nullptr, zivudEdeziv);
    auto* lazy = dynamic_cast<LazyZivudEdeziv*>(zivudEdeziv);
    ASSERT_NE(nullptr, lazy);
    // Opening a job tells it the job's records without making the real one.
    zivudEdeziv->NotifyJobStart("JOBINFO");
    EXPECT_FALSE(lazy->IsMade());
    // A mode that does nothing: the real one's answer, the text untouched.
    wxString kind = "ZORP", text = "72 72 MOVETO\n", sample, info, system;
    ZivudEdezivChange change;
    change.start = 7;
    EXPECT_EQ(-1, zivudEdeziv->EditRange(1, 0, 1252, &change, 0, 0, 0, 0, &kind, 3, &text, &sample, &info, &system,
                                         nullptr, 99));
    EXPECT_EQ(7, change.start);
    EXPECT_EQ("72 72 MOVETO\n", text);
    EXPECT_TRUE(lazy->IsMade());
    ZivudEdeziv* real = lazy->Real();
    ASSERT_NE(nullptr, real);
    EXPECT_EQ(nullptr, dynamic_cast<LazyZivudEdeziv*>(real));
    EXPECT_EQ(real, lazy->Real());
    wxString whole = "unchanged";
    EXPECT_EQ(-1, zivudEdeziv->Edit(1, 0, 1252, &whole, 0, 0, 0, 0, &kind, 3, &text, &sample, &info, &system,
                                    nullptr, 99));
    EXPECT_EQ(wxString(), whole);
    EXPECT_EQ(wxString(ZORPZivudEdezivVersion()), ZORPZivudEdezivVersionString());
    EXPECT_FALSE(ZORPZivudEdezivVersionString().empty());
    ZORPDeleteZivudEdeziv(zivudEdeziv);
}

TEST(OnDemandLibraryTest, AMissingLibraryOrEntrySaysWhy) {
    OnDemandLibrary missing("libzorp-no-such-library.so");
    EXPECT_EQ(nullptr, missing.Entry("ZORPWizardCreate"));
    EXPECT_NE(wxNOT_FOUND, missing.Error().Find("libzorp-no-such-library.so")) << missing.Error();
    EXPECT_FALSE(OnDemandLibrary::IsLoaded("libzorp-no-such-library.so"));
    OnDemandLibrary wizard(ZORP_WIZARD_LIBRARY_NAME);
    EXPECT_NE(nullptr, wizard.Entry("ZORPWizardCreate"));
    EXPECT_EQ(nullptr, wizard.Entry("ZORPNoSuchEntry"));
    EXPECT_NE(wxNOT_FOUND, wizard.Error().Find("ZORPNoSuchEntry")) << wizard.Error();
}
