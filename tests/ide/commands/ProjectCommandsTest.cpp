// The project copy and merge dialogs' checks and the Deploy command.
#include "tools/DeployCommand.h"
#include "project/MergeProjectsDlg.h"
#include "ModalAnswerer.h"
#include "project/ProjectAndFolderDlg.h"
#include "TestUtil.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/textctrl.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>

namespace {

class ProjectCommandsTest : public testing::Test {
protected:
    void SetUp() override {
        zorptest::ModalAnswerer::Get().Reset();
        config.reset(new wxFileConfig("zorptest", wxEmptyString, wxString(dir.Join("test.ini")), wxEmptyString,
                                      wxCONFIG_USE_LOCAL_FILE));
    }
    void TearDown() override { EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u); }

    // Clicks OK on the dialog; true when the dialog accepted.
    template <typename Dialog>
    bool Accepts(Dialog& dialog) {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        dialog.OnOK(ok);
        return ok.GetSkipped();
    }
    const wxString& LastMessage() { return zorptest::ModalAnswerer::Get().Seen().back().message; }

    zorptest::TempDir dir;
    std::unique_ptr<wxFileConfig> config;
};

std::string ProjectCommandsSlurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(ProjectNameRule, AcceptsShortPlainNamesOnly) {
    struct Case {
        wxString value;
        const char* breach;  // start of the message, "" when accepted
    } cases[] = {
        {wxString(32, 'a'), ""},
        {"proj-1_x.y", ""},
        {"...", ""},
        {wxString(33, 'a'), "Folder value must not exceed 32 characters"},
        {"", "Folder value cannot be empty."},
        {"a b", "Folder value contains an invalid character:  \n"},
        {"a/b", "Folder value contains an invalid character: /"},
        {"tab\there", "Folder value contains an invalid character: \t"},
        {wxString::FromUTF8("caf\xc3\xa9"), "Folder value contains an invalid character: "},
        {".", "Folder value cannot be '.' or '..'."},
        {"..", "Folder value cannot be '.' or '..'."},
    };
    for (const Case& c : cases) {
        const wxString breach = ProjectNameRuleBreach(c.value, true);
        if (*c.breach)
            EXPECT_TRUE(breach.StartsWith(c.breach)) << c.value << " -> " << breach;
        else
            EXPECT_TRUE(breach.empty()) << c.value << " -> " << breach;
    }
    EXPECT_TRUE(ProjectNameRuleBreach("", false).StartsWith("Project value cannot be empty."));
}

TEST_F(ProjectCommandsTest, CopyDestinationIsCheckedAndClearedOnRequest) {
    const std::string library = dir.Join("qmfc");
    config->Write("qmfcdir", wxString(library));
    const std::string destination = library + "/projects/Copy";
    wxMkdir(wxString(library));
    wxMkdir(wxString(library + "/projects"));
    wxMkdir(wxString(destination));
    wxMkdir(wxString(destination + "/keep"));
    std::ofstream(destination + "/a.qpz") << "x";
    std::ofstream(destination + "/.hidden") << "x";
    std::ofstream(destination + "/keep/inner") << "x";

    ProjectAndFolderDlg dialog(config.get(), nullptr, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxCAPTION, "dialogBox");
    dialog.SetProjectToCopy(wxString(library + "/projects/Orig/Orig.qpz"));
    EXPECT_EQ(dialog.GetTitle(), "Select new folder and project names");
    EXPECT_EQ(dialog.GetFolderName(), "projects");

    dialog.GetProjectField()->ChangeValue("Orig");  // the source's own folder
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(Accepts(dialog));
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen().back().title, "Source and Destination Locations are Identical");

    dialog.GetProjectField()->ChangeValue("..");
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(Accepts(dialog));
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen().back().title, "Invalid Project Name");

    dialog.GetProjectField()->ChangeValue("Copy");
    zorptest::ModalAnswerer::Get().Expect(wxID_NO);
    EXPECT_FALSE(Accepts(dialog));
    EXPECT_TRUE(wxFileExists(wxString(destination + "/a.qpz")));

    zorptest::ModalAnswerer::Get().Expect(wxID_YES);
    EXPECT_TRUE(Accepts(dialog));
    EXPECT_TRUE(LastMessage().Contains("already exists"));
    EXPECT_FALSE(wxFileExists(wxString(destination + "/a.qpz")));
    EXPECT_FALSE(wxFileExists(wxString(destination + "/.hidden")));
    EXPECT_TRUE(wxFileExists(wxString(destination + "/keep/inner")));

    dialog.GetProjectField()->ChangeValue("Fresh");  // no such folder: accepted at once
    EXPECT_TRUE(Accepts(dialog));
    EXPECT_TRUE(dialog.GetFolderName() == "projects" && dialog.GetProjectName() == "Fresh");
}

TEST_F(ProjectCommandsTest, MergeRefusesMissingOrSameNamedProjects) {
    struct Case {
        const char* source;
        const char* target;
        const char* refusal;  // "" when accepted
    } cases[] = {
        {"", "/b/t.qpz", "Please specify a source project."},
        {"/a/s.qpz", "", "Please specify a target project."},
        {"/a/proj.qpz", "/b/PROJ.qzc", "Source and Target Projects cannot have the same name."},
        {"/a/proj", "/b/other", "Source and Target Projects cannot have the same name."},
        {"/a/data.CSV", "/b/proj.qpz", ""},
    };
    for (const Case& c : cases) {
        MergeProjectsDlg dialog(config.get(), nullptr, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxCAPTION, "dialogBox");
        dialog.GetSourceField()->ChangeValue(c.source);
        dialog.GetTargetField()->ChangeValue(c.target);
        if (*c.refusal) zorptest::ModalAnswerer::Get().Expect(wxID_OK);
        EXPECT_EQ(Accepts(dialog), !*c.refusal) << c.source << " " << c.target;
        if (*c.refusal) {
            EXPECT_EQ(LastMessage(), c.refusal);
            EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen().back().title, "Merge Projects Error");
        }
    }
}

TEST(DeployCommandTest, SplitsTheTemplateBeforePuttingThePathIn) {
    struct Case {
        const char* commandTemplate;
        bool sync;
        std::vector<std::string> argv;
    } cases[] = {
        {"sync copy %s /out", true, {"copy", "/jobs/my job;rm -rf x.zjb", "/out"}},
        {"SYNC tool --in=%s %d", true, {"tool", "--in=/jobs/my job;rm -rf x.zjb", "%d"}},
        {"Sync tool %s", false, {"Sync", "tool", "/jobs/my job;rm -rf x.zjb"}},
        {"tool \"two words\" '%s'", false, {"tool", "two words", "/jobs/my job;rm -rf x.zjb"}},
    };
    for (const Case& c : cases) {
        const DeployCommand command = MakeDeployCommand(c.commandTemplate, "/jobs/my job;rm -rf x.zjb");
        EXPECT_EQ(command.sync, c.sync) << c.commandTemplate;
        std::vector<std::string> argv;
        for (const wxString& argument : command.argv) argv.push_back(argument.ToStdString());
        EXPECT_EQ(argv, c.argv) << c.commandTemplate;
    }
}

TEST(DeployCommandTest, SynchronousCommandGetsItsArgumentsUnchanged) {
    zorptest::TempDir dir;
    const std::string helper = dir.Join("record.sh"), record = dir.Join("argv.txt");
    std::ofstream(helper) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\"; done > \"" << record << "\"\n";
    chmod(helper.c_str(), 0755);
    const std::string job = dir.Join("a job $(touch pwned).zjb");
    const DeployCommand command = MakeDeployCommand(wxString("sync " + helper + " %s %d"), wxString(job));
    EXPECT_EQ(RunDeployCommand(command), 0);
    EXPECT_EQ(ProjectCommandsSlurp(record), job + "|%d|");
    EXPECT_FALSE(wxFileExists(wxString(dir.Join("pwned"))));

    EXPECT_LT(RunDeployCommand(MakeDeployCommand(wxString("sync " + dir.Join("missing-program")), "x")), 0);
}
