/*
 * Checks the settings loader, the choice of flow with its cancel path, and the scratch folder.
 * Configuration text is parsed in memory and passed to LoadWizardSettings, which writes into one
 * shared globals object that the tests read back. The code page comes from the environment, so it
 * has to be set before a load. Modal windows block their caller, so the answer to each is queued
 * before the call that opens it.
 */
#include "helpers/WizGlobals.h"
#include "entry/Wizard.h"
#include "entry/WizardImpl.h"
#include "entry/WizardSettings.h"
#include "entry/WizScratchFolder.h"
#include "ModalAnswerer.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/sstream.h>
#include <wx/toplevel.h>

#include <cstdlib>
#include <memory>

using namespace zorpwiz;

namespace {

// The config parses the whole stream in its constructor, so the local stream may end with this
// function. Entries are separated by newlines.
std::unique_ptr<wxFileConfig> ConfigOf(const wxString& text) {
    wxStringInputStream in(text);
    return std::make_unique<wxFileConfig>(in);
}

// The code page of one test; the one before it comes back after.
class CodePage {
public:
    explicit CodePage(const char* value) : m_override("ZORP_CODEPAGE", value) {}

private:
    // The override lasts as long as this member, so a CodePage must be a named local declared
    // before the load that reads it.
    zorptest::EnvOverride m_override;
};

}  // namespace

TEST(WizEntry, ConfigurationValuesAndDefaults) {
    CodePage page("1252");
    LoadWizardSettings(nullptr);
    // This is a reference, so the later loads in this test show through it without fetching the
    // globals again.
    const WizardGlobals& g = GetWizardGlobals();
    EXPECT_EQ(g.languageCode, "en");
    EXPECT_EQ(g.imageType, "hv");
    EXPECT_EQ(g.clientType, "tsk");
    EXPECT_EQ(g.defaultFolderName, "projects");
    EXPECT_EQ(g.defaultProjectName, "myproject");
    EXPECT_TRUE(g.resourceAcceleration);
    EXPECT_FALSE(g.multiByteCodePage);
    EXPECT_EQ(g.productName, "Moro Designer 7.0.1");

    // Covers values that are changed or refused: the space in "my projects" becomes an underscore,
    // the empty project name falls back to "myproject", and "yes" does not count as on.
    auto config = ConfigOf(
        "language=de\nWizard.ImageType=yt\nWizard.ClientType=kel\nQZC_Default_Folder_DirName=my projects\n"
        "QZC_Default_Project_DirName=\nenable_resource_acceleration=yes\n");
    LoadWizardSettings(config.get());
    EXPECT_EQ(g.languageCode, "de");
    EXPECT_EQ(g.imageType, "yt");
    EXPECT_EQ(g.defaultFolderName, "my_projects");
    EXPECT_EQ(g.defaultProjectName, "myproject");
    EXPECT_FALSE(g.resourceAcceleration);
    EXPECT_EQ(g.productName, "Moro Explorer 7.0.1");

    // Without the key acceleration is on, but a key that is present turns it on only for "1" among
    // the values tried; even an empty value means off.
    for (const char* value : {"0", "yes", ""}) {
        auto c = ConfigOf(wxString("enable_resource_acceleration=") + value + "\n");
        LoadWizardSettings(c.get());
        EXPECT_FALSE(g.resourceAcceleration) << value;
    }
    auto on = ConfigOf("enable_resource_acceleration=1\n");
    LoadWizardSettings(on.get());
    EXPECT_TRUE(g.resourceAcceleration);
}

TEST(WizEntry, CodePageAndInterfaceFlags) {
    struct Case {
        const char* codePage;
        const char* language;
        bool multiByte;
        bool normalFace;
    } cases[] = {
        {"932", "ja", true, true},    {"932", "en", true, false},   {"1252", "ja", false, false},
        {"65001", "ja", false, false}, {"936", "zh_CN", true, true}, {"949", "xx", true, true},
    };
    for (const Case& c : cases) {
        // Built anew in each pass, so one case's code page is gone before the next is set.
        CodePage page(c.codePage);
        auto config = ConfigOf(wxString("language=") + c.language + "\n");
        LoadWizardSettings(config.get());
        EXPECT_EQ(GetWizardGlobals().multiByteCodePage, c.multiByte) << c.codePage << " " << c.language;
        EXPECT_EQ(GetWizardGlobals().useNormalFontFace, c.normalFace) << c.codePage << " " << c.language;
    }
}

TEST(WizEntry, CancelledFlowsMakeNothing) {
    CodePage page("1252");
    for (const char* classic : {"True", "true", "False"}) {
        auto config = ConfigOf(wxString("Wizard.Classic.UseAlways=") + classic + "\n");
        // Declared after the config whose raw pointer it receives, so the wizard is destroyed
        // first.
        std::unique_ptr<Wizard> wizard(WizardFactory().Create(nullptr, nullptr, config.get(), nullptr, false));
        ASSERT_TRUE(wizard);
        // Each flow opens a window: the classic chooser for the exact "True",
        // the step-by-step wizard otherwise; both are cancelled.
        zorptest::ModalAnswerer::Get().Reset();
        zorptest::ModalAnswerer::Get().Expect(wxID_CANCEL);
        EXPECT_EQ(wizard->GetNewApplicationPath(), "") << classic;
        zorptest::Yield();
        // After a cancel, finishing with a null project must return an empty path too.
        EXPECT_EQ(wizard->FinishProjectConstruction(nullptr), "");
    }
    EXPECT_STREQ(WizardVersion, "7.0.1");
    EXPECT_STREQ(WizardKindProject, "qpz|");
    // The wizards are destroyed by now, so a window still listed here was leaked by a flow.
    EXPECT_EQ(wxTopLevelWindows.GetCount(), 0u);
}

TEST(WizEntry, ScratchFolderMadeOrReported) {
    // CreateTempFileName also creates the file, which must go before a folder can take its name.
    const wxString root = wxFileName::CreateTempFileName("wizroot");
    wxRemoveFile(root);
    ASSERT_TRUE(wxMkdir(root));
    EXPECT_EQ(WizardScratchFolder(root), root + "/wizlib/temp/");
    EXPECT_EQ(WizardScratchFolder(root + "/"), root + "/wizlib/temp/");
    EXPECT_TRUE(EnsureScratchFolder(WizardScratchFolder(root)));
    EXPECT_TRUE(wxDirExists(root + "/wizlib/temp"));
    EXPECT_TRUE(EnsureScratchFolder(WizardScratchFolder(root)));  // already there

    // A file where the library folder should be: the folder cannot be made.
    const wxString blocked = root + "/blocked";
    // The temporary closes at the end of the statement, so the file is on disk before the folder
    // is tried.
    wxFFile(blocked, "wb").Write(wxString("x"));
    zorptest::ModalAnswerer& answerer = zorptest::ModalAnswerer::Get();
    answerer.Reset();
    answerer.Expect(wxID_OK);
    EXPECT_FALSE(EnsureScratchFolder(WizardScratchFolder(blocked)));
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].title, "Directory Error");
    EXPECT_EQ(answerer.Seen()[0].message, "Unable to create directory: " + blocked + "/wizlib/temp/");
    wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
}
