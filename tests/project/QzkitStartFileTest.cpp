/*
 * Checks how a project gets its folders: from the SETPPATH definition in a runtime start file,
 * from a stub file with one group of paths per project type, or from paths set on the project
 * itself. Each test writes or takes over a start file through QzkitFixture, creates a project from
 * it and then asks for search paths, messages or resolved file paths. Folder and project names
 * must be set before a scope path is asked for, because the stored paths hold placeholders for
 * them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "QzkitFixture.h"
#include "qzkit/QzkitProject.h"
#include "QzkitProjectPtr.h"

using namespace zorptest;

namespace {

ProjectPtr Create(const std::string& startFile) { return ProjectPtr(QzkitCreateProject(startFile)); }

}  // namespace

TEST(QzkitStartFile, LastSetppathGivesScopeFoldersAndPrintAndForget) {
    QzkitFixture fx;
    ProjectPtr p = Create(fx.StartFile());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetMessages(), "");
    EXPECT_EQ(p->GetPrintAndForgetFolder(), fx.PafFolder() + "/$$FOLDER./$$PROJECT.");
    // Lists Local, Folder Shared and Global in that order, each closed by a bar. The
    // print-and-forget folder is kept apart and not listed.
    EXPECT_EQ(p->GetSearchPaths(), fx.Root() + "/res/$$FOLDER./$$PROJECT.|" + fx.Root() + "/res/$$FOLDER./fshared|" +
                                       fx.Global() + "|");
    p->SetFolderProjectNames("Fold", "Proj");
    std::string path;
    p->LocalPath(path, "a.frm", false);
    // The dot belongs to the placeholder and goes with it: "$$FOLDER./$$PROJECT." becomes
    // "Fold/Proj".
    EXPECT_EQ(path, fx.LocalFolder("Fold", "Proj") + "/a.frm");
    p->FolderPath(path, "C:\\x\\a.frm", false);  // only the file name counts
    EXPECT_EQ(path, fx.FolderShared("Fold") + "/a.frm");
    p->GlobalPath(path, "a.frm", false);
    EXPECT_EQ(path, fx.Global() + "/a.frm");
    // With true the file has to exist; a.frm was never written, so the path comes back empty.
    p->LocalPath(path, "a.frm", true);
    EXPECT_EQ(path, "");
    p->LocalPath(path, "..", false);
    EXPECT_EQ(path, "");
}

TEST(QzkitStartFile, DefinitionVariants) {
    QzkitFixture fx;
    // The first case takes one entry per line, so /bb is passed over. In the third the last
    // definition wins, and in the fourth the closing part without its own opening bracket doesn't
    // replace /aa.
    struct Case {
        const char* text;
        const char* searchPaths;
        const char* paf;
        const char* messages;
    } cases[] = {
        {"[ (%os%/aa/) (%os%/bb/)\n (%os%/c/run/qzcpfd/)\n] SETPPATH\n", "/aa|", "/c/run/qzcpfd",
         "WARNING: Print-and-Forget path must be first in SETPPATH definition"},
        {"junk\n[ (%os%/a/) ] SETPPATH\n", "", "", ""},
        {"[\n(%os%/x\\\\y/)\n] SETPPATH\n[\n(%os%/last/)\n] SETPPATH\n", "/last|", "", ""},
        {"[\n(%os%/aa/)\n] SETPPATH\n(%os%/bb/)\n] SETPPATH\n", "/aa|", "", ""},
        {"no definition at all\n", "", "", ""},
    };
    for (const Case& c : cases) {
        fx.WriteStartFile(c.text);
        ProjectPtr p = Create(fx.StartFile());
        ASSERT_TRUE(p);
        EXPECT_EQ(p->GetSearchPaths(), c.searchPaths) << c.text;
        EXPECT_EQ(p->GetPrintAndForgetFolder(), c.paf) << c.text;
        EXPECT_EQ(p->GetMessages(), c.messages) << c.text;
    }
}

TEST(QzkitStartFile, NormalisePath) {
    QzkitFixture fx;
    ProjectPtr p = Create(fx.StartFile());
    // Backslashes turn into slashes, and doubled or trailing ones are dropped, except for the root
    // itself. The short "%os%/d" keeps its prefix, unlike the longer path above it.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"%os%/d/rest/$$FOLDER./", "/d/rest/$$FOLDER."},
        {"%os%/d", "%os%/d"},
        {"a\\\\b\\c\\", "a/b/c"},
        {"/x/y//", "/x/y"},
        {"/", "/"},
    };
    for (const Case& c : cases) {
        std::string s = c.in;
        p->NormalisePath(s);
        EXPECT_EQ(s, c.out) << c.in;
    }
    EXPECT_EQ(p->FolderForm("a\\b\\"), "a/b/");
}

// A group is a type line and three paths, with SETPPATH on the third. Only the PS group is
// complete: PDF lacks SETPPATH, ZORP is not accepted as a type here, and PPML-GA ends after one
// path.
TEST(QzkitStubFile, GroupsErrorsAndReconciliation) {
    QzkitFixture fx;
    fx.WriteStartFile(
        "MORO_PROJECT_PDLTYPE: PS\n"
        "(%os%/s/$$FOLDER./$$PROJECT./)\n"
        "(%os%/s/$$FOLDER./fs/)\n"
        "[(%os%/s/global/)] SETPPATH\n"
        "MORO_PROJECT_PDLTYPE: PDF\n"
        "(%os%/p/a/)\n"
        "(%os%/p/b/)\n"
        "(%os%/p/c/)\n"
        "MORO_PROJECT_PDLTYPE: ZORP\n"
        "(a)\n(b)\n(c) SETPPATH\n"
        "MORO_PROJECT_PDLTYPE: PPML-GA\n"
        "(a)\n");
    ProjectPtr p = Create(fx.StartFile());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetMessages(),
              "ERROR: Stubfile syntax error: MORO_PROJECT_PDLTYPE 'PDF' missing 'SETPPATH' in '(%os%/p/c/)'\n"
              "ERROR: Project type 'ZORP' not allowed here\n"
              "ERROR: Stubfile premature EOF at line: 13");
    const QzkitStringList& ps = p->GetStubPaths(QZKIT_TYPE_PS);
    ASSERT_EQ(ps.Count(), 3);
    EXPECT_EQ(ps.Item(0), "/s/$$FOLDER./$$PROJECT.");
    const QzkitStringList& pdf = p->GetStubPaths(QZKIT_TYPE_PDF);
    ASSERT_EQ(pdf.Count(), 3);
    // The refused group still has three entries, all empty, so the count alone doesn't show that a
    // type has paths.
    EXPECT_EQ(pdf.Item(0) + pdf.Item(1) + pdf.Item(2), "");

    std::string type;
    EXPECT_EQ(p->StubTypeFromLine("MORO_PROJECT_PDLTYPE: PPML-GA \r", type), QZKIT_TYPE_PPML_GA);
    EXPECT_EQ(type, "PPML-GA");
    // Type names are matched by case, while a trailing blank or carriage return is ignored, as
    // above.
    EXPECT_EQ(p->StubTypeFromLine("MORO_PROJECT_PDLTYPE: ps", type), -1);

    // Reconciling complete stub and project paths that differ in the Local path.
    p->SetFolderProjectNames("F", "P");
    p->ResetMessages();
    p->SetProjectType(QZKIT_TYPE_PS);  // no project paths yet: the stub paths are installed
    EXPECT_EQ(p->GetSearchPaths(), "/s/$$FOLDER./$$PROJECT.|/s/$$FOLDER./fs|/s/global|");
    // Action 0 reports an error and keeps the stub paths, 1 does the same with a warning, and 2
    // warns and installs the project paths. The stub paths are compared with F and P filled in, so
    // the Folder Shared paths agree and only Local is reported.
    struct Case {
        int action;
        const char* messages;
        const char* searchPaths;
    } cases[] = {
        {0, "ERROR: Stubfile and QPZ project path mismatch for local scope: '/s/F/P' vs '/other/F/P'",
         "/s/$$FOLDER./$$PROJECT.|/s/$$FOLDER./fs|/s/global|"},
        {1, "WARNING: Stubfile and QPZ project path mismatch for local scope: '/s/F/P' vs '/other/F/P'",
         "/s/$$FOLDER./$$PROJECT.|/s/$$FOLDER./fs|/s/global|"},
        {2, "WARNING: Stubfile and QPZ project path mismatch for local scope: '/s/F/P' vs '/other/F/P'",
         "/other/F/P|/s/F/fs|/s/global|"},
    };
    for (const Case& c : cases) {
        p->SetProjectType(QZKIT_TYPE_PS);
        EXPECT_EQ(p->SetProjectPaths("/other/F/P", "/s/F/fs", "/s/global"), 0);
        p->ResetMessages();
        p->ReconcileProjectPaths(c.action);
        EXPECT_EQ(p->GetMessages(), c.messages) << c.action;
        EXPECT_EQ(p->GetSearchPaths(), c.searchPaths) << c.action;
        p->SetProjectPaths("/s/F/P", "/s/F/fs", "/s/global");
        p->SetProjectType(QZKIT_TYPE_PS);
        p->ResetMessages();
        // Without project paths, the SetProjectType call at the top of the next round installs the
        // stub paths again.
        p->SetProjectPaths(nullptr, nullptr, nullptr);
    }
}

TEST(QzkitProjectPaths, CheckRules) {
    QzkitFixture fx;
    ProjectPtr p = Create(fx.StartFile());
    p->SetFolderProjectNames("F", "P");
    p->SetProjectType(QZKIT_TYPE_PS);
    p->ResetMessages();
    p->SetProjectPaths("/l", "/f", "/g");
    // The three paths go together: giving one alone is an error, and the Local path set just
    // before is lost too.
    p->SetProjectPaths("/l", nullptr, nullptr);
    EXPECT_EQ(p->GetMessages(), "ERROR: 'Local' project path not specified");
    EXPECT_EQ(p->GetLocalProjectPath(), nullptr);
    p->ResetMessages();
    p->SetProjectPaths("/l", "/f", "/g");
    EXPECT_TRUE(p->CheckProjectPaths());
    EXPECT_STREQ(p->GetFolderProjectPath(), "/f");
    // The same paths that passed for PS are refused once the type is ZORP.
    p->SetProjectType(QZKIT_TYPE_ZORP);
    p->ResetMessages();
    EXPECT_FALSE(p->CheckProjectPaths());
    EXPECT_EQ(p->GetMessages(), "ERROR: Project paths may not be specified for projects of type 'ZORP'");
}

TEST(QzkitScopes, FoldersExistenceAndHiddenScopes) {
    QzkitFixture fx;
    ProjectPtr p = Create(fx.StartFile());
    p->SetFolderProjectNames("F", "P");
    EXPECT_EQ(p->CreateProjectFolders(), 0);
    EXPECT_TRUE(QzkitIsFolder(fx.LocalFolder("F", "P")));
    EXPECT_TRUE(QzkitIsFolder(fx.FolderShared("F")));
    WriteFile(fx.LocalFolder("F", "P") + "/x.frm", "l");
    WriteFile(fx.Global() + "/x.frm", "g");
    // 5 is 1 + 4, one bit for each of the two copies; bit 2 stays clear because Folder Shared has
    // none.
    EXPECT_EQ(p->ScopeBits("x.frm"), 5);
    EXPECT_TRUE(p->ExistsAtSeveralScopes("x.frm"));
    EXPECT_FALSE(p->ExistsFolder("x.frm"));
    p->ResetMessages();
    EXPECT_EQ(p->ReportHiddenScopes("x.frm"), QZKIT_WARNING);
    EXPECT_EQ(p->GetMessages(), "WARNING: Local scope '" + fx.LocalFolder("F", "P") + "/x.frm' hides Global scope '" +
                                    fx.Global() + "/x.frm'");
    // The caller owns the returned list, even an empty one. False lists the folder for A and B
    // although it doesn't exist, and true leaves it out.
    QzkitStringList* c = p->LocalCandidates("A", "B", false);
    ASSERT_EQ(c->Count(), 1);
    EXPECT_EQ(c->Item(0), fx.LocalFolder("A", "B"));
    delete c;
    c = p->LocalCandidates("A", "B", true);
    EXPECT_EQ(c->Count(), 0);
    delete c;
}
