// Run files, project discovery and adding files to projects.
#include "ConverterLog.h"
#include "ProjectAddition.h"
#include "QzkitFixture.h"
#include "qzkit/QzkitProject.h"
#include "RunPaths.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>

#include <memory>
#include <vector>

using zorptest::MakeDirs;
using zorptest::ReadFile;
using zorptest::WriteFile;

namespace {

wxString W(const std::string& s) { return wxString::FromUTF8(s.c_str()); }

TEST(RunPathsTest, ParseRunFileTakesRootsFolderSharedNamesAndOtherPaths) {
    zorptest::TempDir dir;
    const std::string run = dir.Join("zedoda.run");
    // A folder-and-project pattern yields a root, a folder pattern with a fixed last part yields a
    // shared name, and other entries are kept as plain paths. For example
    // "%os%/r1/$$FOLDER./$$PROJECT./" gives root "/r1", "%os%/r1/$$FOLDER./fshared/" gives shared
    // name "fshared", and " %os%/fonts/ " gives "/fonts". The "%os%" prefix, outer blanks and the
    // closing slash are dropped.
    struct Case {
        std::string text;
        bool ok;
        std::vector<std::string> roots, shared, others;
    } cases[] = {
        {"] SETPPATH\n", false, {}, {}, {}},
        {"no command here\n", false, {}, {}, {}},
        {"[ (%os%/old/) ] SETPPATH\n[ (%os%/late/) ] SETPPATH\n", true, {}, {}, {"/late"}},
        {"(x) run\n[\n (%os%/r1/$$FOLDER./$$PROJECT./)\n (%os%/r2/$$FOLDER./$$PROJECT./)\n"
         " (%os%/r1/$$FOLDER./fshared/)\n (%os%/glob/)\n ( %os%/fonts/ )\n] SETPPATH\n",
         true, {"/r1", "/r2"}, {"fshared"}, {"/glob", "/fonts"}},
        {"[ (C:\\\\qmf\\\\res\\\\$$FOLDER.\\\\$$PROJECT.\\\\) (C:\\\\qmf\\\\res\\\\$$FOLDER.\\\\common\\\\) ] SETPPATH",
         true, {"C:/qmf/res"}, {"common"}, {}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFile(run, c.text));
        wxArrayString roots, shared, others;
        EXPECT_EQ(ParseRunFile(W(run), roots, shared, others), c.ok) << c.text;
        // Compares position by position, so the order of the entries in the run file matters as
        // well as their presence.
        auto same = [](const wxArrayString& got, const std::vector<std::string>& want) {
            if (got.size() != want.size()) return false;
            for (size_t i = 0; i < want.size(); ++i)
                if (got[i] != W(want[i])) return false;
            return true;
        };
        EXPECT_TRUE(same(roots, c.roots)) << c.text << " roots: " << wxJoin(roots, '|');
        EXPECT_TRUE(same(shared, c.shared)) << c.text << " shared: " << wxJoin(shared, '|');
        EXPECT_TRUE(same(others, c.others)) << c.text << " others: " << wxJoin(others, '|');
    }
    wxArrayString roots, shared, others;
    EXPECT_FALSE(ParseRunFile(W(dir.Join("missing.run")), roots, shared, others));
}

TEST(RunPathsTest, FindProjectsListsProjectFoldersButNeverFolderShared) {
    zorptest::TempDir dir;
    const std::string r1 = dir.Join("r1"), r2 = dir.Join("r2");
    for (const char* folder : {"src", "r1/F/P", "r1/F/fshared", "r1/G/Q", "r2/H/Z"})
        ASSERT_TRUE(MakeDirs(dir.Join(folder)));
    // r2 is named before r1 on purpose: the projects must come back in run file order, not sorted
    // by root. The last root does not exist and has to be passed over without an error.
    ASSERT_TRUE(WriteFile(dir.Join("src/zedoda.run"), "[ (%os%" + r2 + "/$$FOLDER./$$PROJECT./) (%os%" + r1 +
                                                          "/$$FOLDER./$$PROJECT./) (%os%" + r1 +
                                                          "/$$FOLDER./fshared/) (%os%/nowhere/$$FOLDER./$$PROJECT./) ] SETPPATH\n"));
    ASSERT_TRUE(WriteFile(r1 + "/F/P/P.qpz", "x"));
    // The shared folder gets a project file too, so it is kept out of the projects because of its
    // name in the run file and not for lack of a project file.
    ASSERT_TRUE(WriteFile(r1 + "/F/fshared/S.qpz", "x"));
    // A folder with no project file is not listed as a project, and FindProjectFile gives an empty
    // string for it.
    ASSERT_TRUE(MakeDirs(r1 + "/F/Empty"));
    ASSERT_TRUE(WriteFile(r1 + "/G/Q/Q.qpz", "x"));
    ASSERT_TRUE(WriteFile(r2 + "/H/Z/Z.qpz", "x"));
    wxArrayString projects, shared, others;
    FindProjects(RunFileOf(W(dir.Join("src/"))), projects, shared, others);
    ASSERT_EQ(projects.size(), 3u) << wxJoin(projects, '|');
    EXPECT_EQ(projects[0], W(r2 + "/H/Z"));
    EXPECT_EQ(projects[1], W(r1 + "/F/P"));
    EXPECT_EQ(projects[2], W(r1 + "/G/Q"));
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0], W(r1 + "/F/fshared"));
    EXPECT_EQ(FindProjectFile(W(r1 + "/F/P")), W(r1 + "/F/P/P.qpz"));
    EXPECT_EQ(FindProjectFile(W(r1 + "/F/Empty")), "");
}

struct ProjectDeleter {
    void operator()(QzkitProject* p) const { p->Destroy(); }
};

// Sets up one project, X/X, a small PostScript file and a log, then calls AddResourceToProject
// through Add. The message function passed there records what would be shown and replies from the
// answers list, so no real dialog opens and a test can check both the questions and the effect of
// each reply.
class AddToProjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The project object is gone when SetUp ends, so the code under test has to open the
        // project from the file written here.
        std::unique_ptr<QzkitProject, ProjectDeleter> p(QzkitCreateProject(fx.StartFile()));
        p->SetFolderProjectNames("X", "X");
        p->CreateProjectFolders();
        qpz = fx.LocalFolder("X", "X") + "/X.qpz";
        ASSERT_EQ(0, p->WriteProject(qpz)) << p->GetMessages();
        ASSERT_TRUE(WriteFile(fx.Root() + "/a.ps", "%!PS-Adobe-3.0\n"));
        log = std::make_unique<ConverterLog>(W(fx.Root() + "/converter.log"), "NMT");
    }
    int Add(const std::string& file, int scope = 0) {
        return AddResourceToProject(log.get(), W(fx.StartFile()), W(qpz), W(file), scope,
                                    [this](const wxString& text, const wxString& caption, long) {
                                        // Caption and text are joined with a bar so that one
                                        // string comparison covers both.
                                        shown.push_back(caption + "|" + text);
                                        // An empty list replies wxOK, which differs from wxYES, so
                                        // a test that expects an overwrite to go ahead has to
                                        // queue that answer itself.
                                        const int answer = answers.empty() ? wxOK : answers.front();
                                        if (!answers.empty()) answers.erase(answers.begin());
                                        return answer;
                                    });
    }
    std::string Log() const { return ReadFile(fx.Root() + "/converter.log"); }

    zorptest::QzkitFixture fx;
    std::string qpz;
    std::unique_ptr<ConverterLog> log;
    std::vector<wxString> shown;
    std::vector<int> answers;
};

TEST_F(AddToProjectTest, AddsThenUpdatesThenRespectsNo) {
    EXPECT_EQ(Add(fx.Root() + "/a.ps"), 0);
    EXPECT_TRUE(shown.empty());
    const std::string copy = fx.LocalFolder("X", "X") + "/a.ps";
    EXPECT_EQ(ReadFile(copy), "%!PS-Adobe-3.0\n");
    const std::string text = ReadFile(qpz);
    EXPECT_NE(text.find("Name='a.ps'"), std::string::npos) << text;
    EXPECT_NE(text.find("Type='frm'"), std::string::npos) << text;
    EXPECT_NE(Log().find("> Resource Added to Moro Project: 'a.ps'  " + qpz), std::string::npos) << Log();

    // The new content differs from the first, so reading the copy tells whether it was replaced.
    ASSERT_TRUE(WriteFile(fx.Root() + "/a.ps", "%!PS-Adobe-3.0\n%new\n"));
    answers = {wxYES};
    // The 8 bit is set here after a confirmed overwrite, and the failure tests below expect it
    // too, so it does not tell success from failure alone; the copy and the log entry do.
    EXPECT_TRUE(Add(fx.Root() + "/a.ps") & 8);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Confirm Overwriting Existing Resource|Overwrite " + W(copy) + "?");
    EXPECT_EQ(ReadFile(copy), "%!PS-Adobe-3.0\n%new\n");
    EXPECT_NE(Log().find("> Resource Updated in Moro Project: 'a.ps'  " + qpz), std::string::npos) << Log();

    ASSERT_TRUE(WriteFile(fx.Root() + "/a.ps", "third"));
    answers = {wxNO};
    Add(fx.Root() + "/a.ps");
    // After No the copy still holds the second version, not "third", and the log records the
    // cancellation.
    EXPECT_EQ(ReadFile(copy), "%!PS-Adobe-3.0\n%new\n");
    EXPECT_NE(Log().find("> Add to Project Cancelled by User: " + qpz), std::string::npos);
}

TEST_F(AddToProjectTest, UnreadableProjectFileIsReported) {
    // Spoils the project that SetUp wrote, so opening it fails while the file to be added is fine.
    ASSERT_TRUE(WriteFile(qpz, "<QPZ garbage"));
    EXPECT_TRUE(Add(fx.Root() + "/a.ps") & 8);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].StartsWith("ZORP Resource Converter|\nOpenProject:\n" + W(qpz) + "\n")) << shown[0];
    EXPECT_NE(Log().find("> OpenProject Failed: " + qpz), std::string::npos);
    // The resource must not be copied into the Local folder when its project cannot be opened, or
    // a file unknown to the project would be left there.
    EXPECT_FALSE(wxFileExists(W(fx.LocalFolder("X", "X") + "/a.ps")));

    shown.clear();
    const std::string missing = fx.Root() + "/none.qpz";
    // Calls the function directly because Add is tied to the fixture's own project file; this
    // lambda records the text without the caption.
    EXPECT_TRUE(AddResourceToProject(log.get(), W(fx.StartFile()), W(missing), W(fx.Root() + "/a.ps"), 0,
                                     [this](const wxString& t, const wxString&, long) {
                                         shown.push_back(t);
                                         return wxOK;
                                     }) & 8);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].Find("Could not open file"), wxNOT_FOUND) << shown[0];
}

TEST_F(AddToProjectTest, MissingSourceFileIsAnErrorNotAnEmptyElement) {
    EXPECT_TRUE(Add(fx.Root() + "/gone.ps") & 8);
    // The project file must not mention the missing resource: the failure comes before an element
    // for it is saved.
    EXPECT_EQ(ReadFile(qpz).find("gone.ps"), std::string::npos);
    EXPECT_NE(Log().find("> Add to Project Failed: 'gone.ps'"), std::string::npos) << Log();
}

}  // namespace
