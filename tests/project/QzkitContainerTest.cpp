/*
 * Checks how projects travel through containers and folders: a project is built and saved in one
 * fixture, written to a container, then opened in another fixture whose folders start without its
 * files. Comparing file contents and whole folder trees shows both what was placed and that
 * nothing extra was left. Other tests feed hand-made zips, plain folders or broken input to the
 * same calls and compare results, messages and the message log. Results masked with QZKIT_ERROR
 * tolerate warnings, while unmasked comparisons demand the exact value.
 */
#include <gtest/gtest.h>

#include <memory>

#include "QzkitArchiveTestUtil.h"
#include "QzkitFixture.h"
#include "qzkit/QzkitProject.h"
#include "QzkitProjectPtr.h"

using namespace zorptest;

namespace {

// A project F/P with a Local, a Folder Shared and a Global resource, saved
// with the library; returns the library project.
ProjectPtr MakeProject(const QzkitFixture& fx) {
    ProjectPtr p(QzkitCreateProject(fx.StartFile()));
    p->SetFolderProjectNames("F", "P");
    p->SetCopyright("c");
    p->CreateProjectFolders();
    struct R {
        const char* name;
        int scope;
        std::string folder;
    } rs[] = {{"a.frm", 0, fx.LocalFolder("F", "P")}, {"s.enc", 1, fx.FolderShared("F")}, {"g.fnt", 2, fx.Global()}};
    // The order here matters: elements are added as Local, Folder Shared, Global, and later tests
    // expect archive entries and questions in that same order.
    for (const R& r : rs) {
        // Each file holds its own name, "data of a.frm" for instance, so a reader can tell which
        // resource ended up at a path.
        WriteFile(r.folder + "/" + r.name, std::string("data of ") + r.name);
        QzkitElement* e = new QzkitElement();
        e->SetName(r.name);
        // All three get the same type, whatever their extension; the scope and path are what set
        // them apart.
        e->SetType("frm");
        e->SetScope(r.scope);
        e->SetPath(r.folder + "/" + r.name);
        EXPECT_EQ(p->AddElement(e), 0) << p->GetMessages();
    }
    EXPECT_EQ(p->Save(), 0) << p->GetMessages();
    return p;
}

}  // namespace

TEST(QzkitContainer, WriteAndOpenBothKinds) {
    // Both fixtures are created inside the loop, so the tar round can't pass on files left by the
    // zip round.
    for (bool tar : {false, true}) {
        QzkitFixture source;
        ProjectPtr p = MakeProject(source);
        std::string container = source.Scratch("out") + "/P.qzc";
        p->SetUseTar(tar);
        std::vector<long long> started;
        // The callback returns 0 throughout, and the write is expected to complete with that
        // answer. Only the fact that it was called is checked, not the values it collects.
        p->SetProgress([&started](QzkitProject*, const char*, long long, long long, long long s, long long,
                                  const char*, long long, long long) {
            started.push_back(s);
            return 0;
        });
        ASSERT_EQ(p->WriteContainer(container), 0) << p->GetMessages();
        EXPECT_FALSE(started.empty());
        QzkitArchiver probe;
        EXPECT_EQ(probe.IsTar(container), tar);
        if (!tar) {
            // Entries carry the full source paths, with the project file first. The next part
            // shows that opening doesn't reuse those paths: the files land under the target
            // fixture's folders.
            EXPECT_EQ(ZipNames(container),
                      (std::vector<std::string>{source.LocalFolder("F", "P") + "/P.qpz",
                                                source.LocalFolder("F", "P") + "/a.frm",
                                                source.FolderShared("F") + "/s.enc", source.Global() + "/g.fnt"}));
        }
        EXPECT_TRUE(IsProjectTypeZORPFromQZC(container.c_str()));

        QzkitFixture target;
        ProjectPtr q(QzkitCreateProject(target.StartFile()));
        EXPECT_EQ(q->OpenContainer(container) & QZKIT_ERROR, 0) << q->GetMessages();
        EXPECT_EQ(q->GetProjectFilePath(), target.LocalFolder("F", "P") + "/P.qpz");
        EXPECT_EQ(ReadFile(target.LocalFolder("F", "P") + "/a.frm"), "data of a.frm");
        EXPECT_EQ(ReadFile(target.FolderShared("F") + "/s.enc"), "data of s.enc");
        EXPECT_EQ(ReadFile(target.Global() + "/g.fnt"), "data of g.fnt");
        // Comparing the whole tree also catches stray files, such as a shared resource copied to
        // the Local folder as well.
        EXPECT_EQ(Tree(target.LocalFolder("F", "P")), (std::set<std::string>{"P.qpz", "a.frm"})) << tar;
        ASSERT_EQ(q->GetElementCount(), 3);
        // Entry 0 is the project file and elements follow from 1, so three elements make 3 the
        // last valid index. Index 4 gives an empty name.
        EXPECT_EQ(q->GetArchiveEntryName(0), "P.qpz");
        EXPECT_EQ(q->GetArchiveEntryName(3), "g.fnt");
        EXPECT_EQ(q->GetArchiveEntryName(4), "");

        // One entry again, to where it belongs.
        QzkitDeleteFile(target.Global() + "/g.fnt");
        EXPECT_EQ(q->ExtractEntry(container, 3), 0) << q->GetMessages();
        EXPECT_EQ(ReadFile(target.Global() + "/g.fnt"), "data of g.fnt");
        // An index past the last entry is not an error: the call returns 0.
        EXPECT_EQ(q->ExtractEntry(container, 4), 0);
    }
}

TEST(QzkitContainer, ExistingSharedFilesFollowTheQuestion) {
    QzkitFixture source;
    ProjectPtr p = MakeProject(source);
    std::string container = source.Scratch("out") + "/P.qzc";
    ASSERT_EQ(p->WriteContainer(container), 0);

    QzkitFixture target;
    MakeDirs(target.FolderShared("F"));
    // Only the two shared files exist beforehand. The Local ones don't, which is why no question
    // about them is expected.
    WriteFile(target.FolderShared("F") + "/s.enc", "mine");
    WriteFile(target.Global() + "/g.fnt", "mine too");
    ProjectPtr q(QzkitCreateProject(target.StartFile()));
    std::vector<std::string> asked;
    // The answer decides for each file: 1 for g.fnt replaces it with the container's data, 0 for
    // s.enc keeps "mine".
    q->SetQuestion([&asked](QzkitProject*, const char* path) {
        asked.push_back(path);
        return asked.back().find("g.fnt") != std::string::npos ? 1 : 0;
    });
    EXPECT_EQ(q->OpenContainer(container) & QZKIT_ERROR, 0) << q->GetMessages();
    EXPECT_EQ(asked, (std::vector<std::string>{target.FolderShared("F") + "/s.enc", target.Global() + "/g.fnt"}));
    EXPECT_EQ(ReadFile(target.FolderShared("F") + "/s.enc"), "mine");
    EXPECT_EQ(ReadFile(target.Global() + "/g.fnt"), "data of g.fnt");
    EXPECT_EQ(Tree(target.LocalFolder("F", "P")), (std::set<std::string>{"P.qpz", "a.frm"}));
}

TEST(QzkitContainer, MissingPiecesAreReportedAndNothingIsPlaced) {
    QzkitFixture fx;
    ProjectPtr p = MakeProject(fx);
    // A resource file that went away: no container.
    QzkitDeleteFile(fx.Global() + "/g.fnt");
    std::string container = fx.Scratch("out") + "/P.qzc";
    // The missing resource must stop the whole write, and the target path must not exist
    // afterwards, not even as a partial container.
    EXPECT_EQ(p->WriteContainer(container), QZKIT_ERROR);
    EXPECT_EQ(p->GetMessages(), "ERROR: Could not open file '" + fx.Global() + "/g.fnt'");
    EXPECT_FALSE(QzkitExists(container));

    // A container without a project file.
    std::string noProject = fx.Scratch("np") + "/n.qzc";
    ASSERT_TRUE(WriteZip(noProject, {{"a.frm", "a"}}));
    ProjectPtr q(QzkitCreateProject(fx.StartFile()));
    EXPECT_EQ(q->OpenContainer(noProject) & QZKIT_ERROR, QZKIT_ERROR);
    // A search instead of an equality check leaves room for other messages in the same report.
    EXPECT_NE(q->GetMessages().find("ERROR: Could not find a file with .qpz extension in archive '" + noProject + "'"),
              std::string::npos)
        << q->GetMessages();
    EXPECT_EQ(q->GetElementCount(), 0);
    EXPECT_EQ(q->OpenContainer(fx.Scratch("np") + "/none.qzc"), QZKIT_ERROR);
}

TEST(QzkitContainer, PrintAndForgetRoundTrip) {
    QzkitFixture source;
    ProjectPtr p = MakeProject(source);
    std::string container = source.Scratch("out") + "/P.qzc";
    ASSERT_EQ(p->WriteContainer(container), 0);

    QzkitFixture target;
    // This start file has no Print-and-Forget path, so the call must fail, and the tree check
    // shows it created no project folders under res.
    target.WriteStartFile(target.StartFileText(false));
    ProjectPtr none(QzkitCreateProject(target.StartFile()));
    EXPECT_EQ(none->OpenContainerPrintAndForget(container), QZKIT_ERROR);
    EXPECT_EQ(none->GetMessages(), "ERROR: Print-and-Forget path not specified in SETPPATH");
    EXPECT_EQ(Tree(target.Root() + "/res"), std::set<std::string>{"global/"});

    target.WriteStartFile(target.StartFileText(true));
    ProjectPtr q(QzkitCreateProject(target.StartFile()));
    EXPECT_EQ(q->OpenContainerPrintAndForget(container) & QZKIT_ERROR, 0) << q->GetMessages();
    std::string paf = target.PafFolder() + "/F/P";
    // Print-and-Forget ignores scopes when placing: the Folder Shared and Global resources sit
    // beside the project file in F/P, and res stays as it was.
    EXPECT_EQ(Tree(paf), (std::set<std::string>{"P.qpz", "a.frm", "s.enc", "g.fnt"}));
    EXPECT_EQ(Tree(target.Root() + "/res"), std::set<std::string>{"global/"});
    // One file that cannot go: the others still go, the project file and folders stay.
    QzkitDeleteFile(paf + "/s.enc");
    // A folder with something inside takes the file's place, so removing it as a file must fail.
    MakeDirs(paf + "/s.enc/inner");
    EXPECT_EQ(q->RemovePrintAndForget(), QZKIT_ERROR);
    EXPECT_EQ(q->GetMessages(),
              "ERROR: The file '" + paf + "/s.enc' could not be removed - removal operation halted");
    // The message speaks of a halt, yet a.frm and g.fnt are gone: removal goes on past the failure
    // but keeps P.qpz.
    EXPECT_EQ(Tree(paf), (std::set<std::string>{"P.qpz", "s.enc/", "s.enc/inner/"}));
    QzkitRemoveFolder(paf + "/s.enc/inner");
    QzkitRemoveFolder(paf + "/s.enc");
    // All three resources are put back before the retry, since the failed call had already removed
    // two of them. The same project object can then finish the job, including the folders F and P.
    WriteFile(paf + "/s.enc", "again");
    WriteFile(paf + "/a.frm", "again");
    WriteFile(paf + "/g.fnt", "again");
    EXPECT_EQ(q->RemovePrintAndForget(), 0) << q->GetMessages();
    EXPECT_EQ(Tree(target.PafFolder()), std::set<std::string>{});

    // Removal is refused for a project that was opened normally.
    ProjectPtr r(QzkitCreateProject(target.StartFile()));
    // An ordinary open leaves files that belong to the scopes, so the refusal must leave a.frm in
    // place.
    ASSERT_EQ(r->OpenContainer(container) & QZKIT_ERROR, 0);
    EXPECT_EQ(r->RemovePrintAndForget(), QZKIT_ERROR);
    EXPECT_EQ(r->GetMessages(), "ERROR: Removal only a valid operation for archives extracted as 'Print-and-Forget'");
    EXPECT_TRUE(QzkitExists(target.LocalFolder("F", "P") + "/a.frm"));
}

TEST(QzkitContainer, ReadProjectFromContainerPlacesNothing) {
    QzkitFixture source;
    ProjectPtr p = MakeProject(source);
    std::string container = source.Scratch("out") + "/P.qzc";
    ASSERT_EQ(p->WriteContainer(container), 0);
    QzkitFixture target;
    ProjectPtr q(QzkitCreateProject(target.StartFile()));
    EXPECT_EQ(q->ReadProjectFromContainer(container) & QZKIT_ERROR, 0);
    // The path is already worked out for this fixture although no file exists there.
    EXPECT_EQ(q->GetProjectFilePath(), target.LocalFolder("F", "P") + "/P.qpz");
    EXPECT_EQ(q->GetElementCount(), 3);
    EXPECT_EQ(Tree(target.LocalFolder("F", "P")), std::set<std::string>{});
    // Placing nothing refers to files: the Folder Shared folder is still expected to exist after
    // the call.
    EXPECT_TRUE(QzkitIsFolder(target.FolderShared("F")));
}

TEST(QzkitContainer, HostileContainerStaysInItsFolders) {
    QzkitFixture fx;
    // The third value is the scope. With 1, a.frm belongs to Folder Shared and is therefore absent
    // from the Local tree checked below.
    std::string qpz = QzkitFixture::ProjectFileText("F", "P", {{"a.frm", "frm", 1}});
    std::string container = fx.Scratch("in") + "/h.qzc";
    // The names cover parent steps, an absolute path, backslashes and a symbolic link, none of
    // them listed in the project file except a.frm.
    ASSERT_TRUE(WriteZip(container, {{"P.qpz", qpz},
                                     {"a.frm", "a"},
                                     {"../../../../evil1", "x"},
                                     {fx.Root() + "/evil2", "x"},
                                     {"..\\..\\evil3", "x"},
                                     {"link", fx.Root() + "/victim", true, 0777}}));
    ProjectPtr q(QzkitCreateProject(fx.StartFile()));
    EXPECT_EQ(q->OpenContainer(container) & QZKIT_ERROR, 0) << q->GetMessages();
    // The link is named in the report, as a warning: the rest is placed.
    EXPECT_NE(q->GetMessages().find("Entry link not extracted: it is a symbolic link"), std::string::npos)
        << q->GetMessages();
    // Unlisted entries keep only the last part of their name and go to the Local folder:
    // "..\\..\\evil3" becomes evil3. The link isn't there under any name.
    EXPECT_EQ(Tree(fx.LocalFolder("F", "P")), (std::set<std::string>{"P.qpz", "evil1", "evil2", "evil3"}));
    EXPECT_EQ(ReadFile(fx.FolderShared("F") + "/a.frm"), "a");
    EXPECT_FALSE(QzkitExists(fx.Root() + "/evil1"));
    EXPECT_FALSE(QzkitExists(fx.Root() + "/evil2"));

    // An element named like the project file leaves the project file where it is.
    std::string same = fx.Scratch("same") + "/s.qzc";
    // The element has Global scope, so placing it by name alone would take Q.qpz out of the Local
    // folder. The result of opening is left unchecked; what counts is where the file is.
    ASSERT_TRUE(WriteZip(same, {{"Q.qpz", QzkitFixture::ProjectFileText("F", "Q", {{"Q.qpz", "frm", 2}})}}));
    ProjectPtr s(QzkitCreateProject(fx.StartFile()));
    s->OpenContainer(same);
    EXPECT_TRUE(QzkitExists(fx.LocalFolder("F", "Q") + "/Q.qpz")) << s->GetMessages();
    EXPECT_FALSE(QzkitExists(fx.Global() + "/Q.qpz"));

    // A project file whose names lead elsewhere is refused before anything is placed.
    std::string bad = fx.Scratch("bad") + "/b.qzc";
    // Here the folder name itself is "..", so the path goes wrong through the project's own data
    // and not through an entry name.
    ASSERT_TRUE(WriteZip(bad, {{"P.qpz", QzkitFixture::ProjectFileText("..", "P", {{"a.frm"}})}, {"a.frm", "a"}}));
    ProjectPtr r(QzkitCreateProject(fx.StartFile()));
    EXPECT_EQ(r->OpenContainer(bad) & QZKIT_ERROR, QZKIT_ERROR);
    EXPECT_FALSE(QzkitExists(fx.Root() + "/res/P"));
}

TEST(QzkitFolder, OpenFolderCopiesOrMovesIntoTheScopes) {
    QzkitFixture fx;
    std::string folder = fx.Scratch("drop");
    // a.frm gives no scope and is expected in the Local folder, while g.fnt names scope 2, Global.
    WriteFile(folder + "/P.qpz", QzkitFixture::ProjectFileText("F", "P", {{"a.frm"}, {"g.fnt", "fnt", 2}}));
    WriteFile(folder + "/a.frm", "a");
    WriteFile(folder + "/g.fnt", "g");

    QzkitFixture nopaf;
    nopaf.WriteStartFile(nopaf.StartFileText(false));
    ProjectPtr n(QzkitCreateProject(nopaf.StartFile()));
    // With both flags false the call takes the Print-and-Forget route, so it needs that path from
    // the start file.
    EXPECT_EQ(n->OpenFolder(folder, false, false), QZKIT_ERROR);
    EXPECT_EQ(n->GetMessages(), "ERROR: Print-and-Forget path not specified in SETPPATH");

    ProjectPtr w(QzkitCreateProject(fx.StartFile()));
    // A warning reported before the call is enough to stop it: OpenFolder returns that warning and
    // places nothing.
    w->Report(QZKIT_WARNING, "left over");
    EXPECT_EQ(w->OpenFolder(folder, false, false), QZKIT_WARNING);
    EXPECT_FALSE(QzkitExists(fx.LocalFolder("F", "P")));

    ProjectPtr q(QzkitCreateProject(fx.StartFile()));
    EXPECT_EQ(q->OpenFolder(folder, true, true) & QZKIT_ERROR, 0) << q->GetMessages();
    EXPECT_EQ(Tree(fx.LocalFolder("F", "P")), (std::set<std::string>{"P.qpz", "a.frm"}));
    EXPECT_EQ(ReadFile(fx.Global() + "/g.fnt"), "g");
    // With both flags true the files go to their scopes and the source folder disappears, so this
    // is a move.
    EXPECT_FALSE(QzkitIsFolder(folder));
}

TEST(QzkitProjectType, FromProjectFilesAndContainers) {
    TempDir dir;
    // Temporary folders now land inside the test's own directory, where the last check can see
    // whether any remain.
    EnvOverride tmp("TMPDIR", dir.Join("tmp"));
    MakeDirs(dir.Join("tmp"));
    struct Case {
        // No type tag counts as 0, the same as ZORP. The PPML-GA case shows that the text up to
        // the next "<" is enough, without a full closing tag. XPS gives -1 although it ends in PS,
        // so the value is compared as a whole.
        const char* text;
        int type;
    } cases[] = {
        {"<?xml?><QPZ></QPZ>", 0},
        {"<PROJECT_TYPE>PS</PROJECT_TYPE>", 1},
        {"<PROJECT_TYPE>PPML-GA<", 3},
        {"<PROJECT_TYPE>ZORP</PROJECT_TYPE>", 0},
        {"<PROJECT_TYPE>XPS</PROJECT_TYPE>", -1},
    };
    for (const Case& c : cases) {
        WriteFile(dir.Join("t.qpz"), c.text);
        std::string message;
        EXPECT_EQ(QzkitReadProjectType(message, dir.Join("t.qpz")), c.type) << c.text;
        // The project file sits below x/ in the zip, so it must be found in a subfolder too.
        ASSERT_TRUE(WriteZip(dir.Join("t.qzc"), {{"x/t.qpz", c.text}}));
        EXPECT_EQ(QzkitContainerProjectType(message, dir.Join("t.qzc")), c.type) << c.text;
        EXPECT_EQ(IsProjectTypeZORPFromQZC(dir.Join("t.qzc").c_str()), c.type == 0);
    }
    std::string message;
    // A file that can't be opened shares -1 with an unknown type; the message tells the two apart.
    EXPECT_EQ(QzkitReadProjectType(message, dir.Join("none.qpz")), -1);
    EXPECT_EQ(message, "Could not open file '" + dir.Join("none.qpz") + "'");
    EXPECT_FALSE(IsProjectTypeZORPFromQPZ(dir.Join("none.qpz").c_str()));
    EXPECT_EQ(Tree(dir.Join("tmp")), std::set<std::string>{});  // temporary folders are gone
}

TEST(QzkitContainer, ArchiverMessagesBecomeErrorsWithTheirTemplate) {
    QzkitFixture fx;
    std::string junk = fx.Scratch("j") + "/junk.qzc";
    // The text starts with a zip's first two letters but has no directory of entries, so minizip
    // can't open it.
    WriteFile(junk, "PK and nothing else");
    ProjectPtr q(QzkitCreateProject(fx.StartFile()));
    EXPECT_EQ(q->OpenContainer(junk), QZKIT_ERROR);
    // The archiver's text already begins with "ERROR (Minizip)", and the project's own prefix goes
    // in front of it. Opening then still looks for a project file, which adds the second line.
    EXPECT_EQ(q->GetMessages(), "ERROR: ERROR (Minizip): Cannot open " + junk + " or " + junk + ".qzc\n" +
                                    "ERROR: Could not find a file with .qpz extension in archive '" + junk + "'");
    // Each log record holds the level, a number, the count of arguments, the arguments and the
    // unfilled template in quotes, with "|" between records. The first has 2 arguments for its two
    // %s, the second has 1.
    EXPECT_EQ(q->GetMessageLog(), "ERROR,65,2," + junk + "," + junk + ".qzc,\"ERROR (Minizip): Cannot open %s or %s.qzc\"|" +
                                      "ERROR,19,1," + junk + ",\"Could not find a file with .qpz extension in archive '%s'\"");
}
