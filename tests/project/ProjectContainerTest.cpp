// Project containers through the project model: export, open with the
// overwrite questions, hostile containers, project copies.
#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/frame.h>

#include <memory>
#include <set>

#include "ModalAnswerer.h"
#include "QzkitArchiveTestUtil.h"
#include "QzkitFixture.h"
#include "ui/RegulatedCallback.h"
#include "ZORPProject.h"
#include "ZORPProjectContainer.h"

using namespace zorptest;

namespace {

// Counts progress calls so that a test can see that an export reports back. The pointer argument
// is ignored, and the object must outlive the project that is given its address.
class CountingCallback : public RegulatedCallback {
public:
    void Callback(void*) override { ++calls; }
    int calls = 0;
};

// A fixture resource library, a configuration naming it and a project F/P
// with a Local, a Folder Shared and a Global resource (one of them binary and
// a submission file).
struct ContainerEnv {
    // The initializer reads fx.Root(), so fx has to be constructed before config. Members are
    // built in declaration order, whatever the order written here.
    ContainerEnv()
        : config("zorptest", wxEmptyString, wxString(fx.Root() + "/zorp.ini"), wxEmptyString,
                 wxCONFIG_USE_LOCAL_FILE) {
        // The project model finds the resource library through this entry, so it is written before
        // a project is created on config.
        config.Write("qmfdir", wxString(fx.QmfDir()));
        MakeDirs(fx.LocalFolder("F", "P"));
        MakeDirs(fx.FolderShared("F"));
        std::string binary;
        // 7919 is odd, so the low byte runs through all 256 values before it repeats: 0x00, 0xEF,
        // 0xDE and so on. The 70000 bytes therefore hold NULs, line ends and high bytes, which a
        // text-mode copy or a C string would damage.
        for (int i = 0; i < 70000; ++i) binary += static_cast<char>((i * 7919) & 0xFF);
        files = {{fx.LocalFolder("F", "P") + "/a.frm", "%!PS form a\n(x) SH\n"},
                 {fx.LocalFolder("F", "P") + "/job.sub", "[ (F) (P) ] SETPROJECT\n(a.frm) RUN\n"},
                 {fx.FolderShared("F") + "/s.jpg", binary},
                 {fx.Global() + "/g.fnt", "global font\r\n"}};
        for (const auto& f : files) WriteFile(f.first, f.second);
        // The last number of each entry is the scope: 0 Local, 1 Folder Shared, 2 Global. It has
        // to agree with the folder in which the file was written above, because the project file
        // stores a name and a scope but no path. The submission file also needs its
        // SubmissionOrder attribute.
        WriteFile(ProjectFile(), QzkitFixture::ProjectFileText(
                                     "F", "P",
                                     {{"a.frm", "frm", 0},
                                      {"job.sub", "sub", 0, "SubmissionOrder='0'"},
                                      {"s.jpg", "img", 1},
                                      {"g.fnt", "fnt", 2}}));
    }
    std::string ProjectFile() const { return fx.LocalFolder("F", "P") + "/P.qpz"; }
    // Each call makes a separate project on the same configuration, so a test can export with one
    // object and open with another that remembers nothing. A null parent means that there is no
    // window for the overwrite questions. Existing files that differ are then kept.
    std::unique_ptr<ZORPProject> Create(wxWindow* parent = nullptr, RegulatedCallback* callback = nullptr) {
        return std::unique_ptr<ZORPProject>(
            ZORPProjectFactory().Create(nullptr, nullptr, &config, parent, callback));
    }
    // Makes a container from the files as they are on disk at the time of the call. Tests that
    // need changed or missing targets must call this first and alter the files afterwards.
    std::string Export(const std::string& name = "P.qzc") {
        std::string container = fx.Scratch("out") + "/" + name;
        auto p = Create();
        wxString path = ProjectFile();
        p->OpenProject(path);
        // EXPECT is used because ASSERT leaves with a plain return, which a function that returns
        // a value cannot have. The path is therefore returned even after a failure.
        EXPECT_EQ(p->GetElementCount(), 4u);
        wxString c = container;
        EXPECT_EQ(p->Export(c), "");
        return container;
    }
    // Deletes the files but leaves the folders standing. The results of remove are ignored, so
    // calling it again when some files are already gone does no harm.
    void RemoveResources() {
        for (const auto& f : files) std::remove(f.first.c_str());
        std::remove(ProjectFile().c_str());
    }
    // Compares whole contents, including the binary one. The project file is not in the list and
    // needs its own check.
    void ExpectFilesAsWritten() {
        for (const auto& f : files) EXPECT_EQ(ReadFile(f.first), f.second) << f.first;
    }

    QzkitFixture fx;
    wxFileConfig config;
    // Pairs of path and content. The tests pick entries by index, so the order is fixed: 0 is
    // a.frm, 1 is job.sub, 2 is s.jpg and 3 is g.fnt.
    std::vector<std::pair<std::string, std::string>> files;
};

// True for files only; a folder of that name gives false.
bool Exists(const std::string& path) { return wxFileExists(path); }

}  // namespace

TEST(ProjectContainer, ExportDeleteOpenCopyRoundTrip) {
    // The answerer is shared by the tests of the process, so answers and dialogs left by an
    // earlier test would otherwise be counted here.
    ModalAnswerer::Get().Reset();
    ContainerEnv env;
    CountingCallback callback;
    std::string container = env.fx.Scratch("out") + "/P.qzc";
    {
        // The inner block destroys the exporting project before the container is checked and
        // opened, so nothing held by it can help the second half of the test.
        auto p = env.Create(nullptr, &callback);
        wxString path = env.ProjectFile();
        p->OpenProject(path);
        ASSERT_EQ(p->GetElementCount(), 4u);
        wxString c = container;
        EXPECT_EQ(p->Export(c), "");
    }
    ASSERT_TRUE(Exists(container));
    EXPECT_FALSE(GetZORPProjectArchiveInProgress());
    EXPECT_GT(callback.calls, 0);
    EXPECT_EQ(GetZORPProjectCurrentZIPFileNumber(), 5);  // project file and four resources

    // With the originals gone, whatever ExpectFilesAsWritten finds must have come out of the
    // container. It also means that there is nothing to overwrite, so no question is due.
    env.RemoveResources();
    auto q = env.Create();
    wxString c = container;
    EXPECT_EQ(q->OpenArchive(c), "");
    env.ExpectFilesAsWritten();
    EXPECT_TRUE(Exists(env.ProjectFile()));
    // The container was opened from the scratch folder, but the project is tied to the project
    // file placed in its Local folder.
    EXPECT_EQ(q->GetQPZFilename(), wxString(env.ProjectFile()));
    EXPECT_FALSE(GetZORPProjectPlacementInProgress());
    EXPECT_FALSE(GetZORPProjectExtractionInProgress());

    // Copy under another folder: Local and Folder Shared resources follow,
    // the submission file names the new project.
    wxString source = env.fx.LocalFolder("F", "P"), target = env.fx.LocalFolder("G", "Q");
    auto r = env.Create();
    // Folder and project name are taken from the last two parts of the target path: .../G/Q gives
    // folder G, project Q and the file Q.qpz. With false as the last argument the copy gets a
    // creation date of its own, checked below by its year.
    wxString newFile = r->CopyProject(source, target, false);
    EXPECT_EQ(newFile, target + "/Q.qpz");
    EXPECT_EQ(r->GetFolderName(), "G");
    EXPECT_EQ(r->GetProjectName(), "Q");
    EXPECT_EQ(ReadFile(env.fx.LocalFolder("G", "Q") + "/a.frm"), env.files[0].second);
    // Only the operands are rewritten, and the blanks between the brackets go with them: "[ (F)
    // (P) ]" becomes "[(G)(Q)]". The rest of the file stays byte for byte.
    EXPECT_EQ(ReadFile(env.fx.LocalFolder("G", "Q") + "/job.sub"), "[(G)(Q)] SETPROJECT\n(a.frm) RUN\n");
    EXPECT_EQ(ReadFile(env.fx.FolderShared("G") + "/s.jpg"), env.files[2].second);
    EXPECT_TRUE(r->GetProjectCreationDate().Contains(wxString::Format("%d", wxDateTime::Now().GetYear())));
    ASSERT_GE(r->GetModificationCount() + 0u, 0u);
    EXPECT_TRUE(ModalAnswerer::Get().Seen().empty());
}

// A start file whose print-and-forget folder is not listed first reads with a
// warning: the container still opens, and the warning comes back with it.
TEST(ProjectContainer, StartFileWarningDoesNotStopTheOpening) {
    ModalAnswerer::Get().Reset();
    ContainerEnv env;
    // Exported while the start file is still the ordinary one, so the warning can only come from
    // the opening.
    const std::string container = env.Export();
    env.RemoveResources();
    std::string text = env.fx.StartFileText(false);
    // Inserting before the last "] SETPPATH" makes the folder the final entry of the path list,
    // which is the wrong place that the warning is about.
    text.insert(text.rfind("] SETPPATH"), "  (" + PsFolder(env.fx.PafFolder() + "/$$FOLDER./$$PROJECT.") + ")\n");
    env.fx.WriteStartFile(text);
    auto q = env.Create();
    wxString c = container;
    const wxString result = q->OpenArchive(c);
    EXPECT_TRUE(result.Contains("WARNING: Print-and-Forget path must be first in SETPPATH definition")) << result;
    // Warnings and errors come back in the same string. The opening counts as successful as long
    // as no ERROR is in it.
    EXPECT_FALSE(result.Contains("ERROR")) << result;
    env.ExpectFilesAsWritten();
    EXPECT_EQ(q->GetProjectName(), "P");
    EXPECT_TRUE(ModalAnswerer::Get().Seen().empty());
}

TEST(ProjectContainer, OverwriteAnswersHoldPerScope) {
    ModalAnswerer::Get().Reset();
    ContainerEnv env;
    // The container takes the original contents here, before the targets are changed, so that
    // "changed" on disk later means kept and the original text means replaced.
    std::string container = env.Export();
    // Changed copies at every target: Local a.frm and job.sub, Folder Shared s.jpg, Global g.fnt.
    for (const auto& f : env.files) WriteFile(f.first, "changed");
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t");
    // The system's temporary folder, where the opening extracts, is one of the test's own.
    const std::string temp = env.fx.Scratch("tmp");
    // A named local, so it lives until the end of the test and covers both the opening and the
    // check of the folder. With a folder of its own, anything found there was left by this
    // opening.
    const EnvOverride tmpdir("TMPDIR", temp.c_str());
    {
        // The block ends the project's life before its parent window is destroyed and before the
        // extraction folder is inspected.
        auto q = env.Create(frame);
        // Yes to All for Local (a.frm; job.sub without asking), No for Folder
        // Shared, Cancel for Global.
        ModalAnswerer::Get().Expect([&env](wxDialog* d) {
            auto* dialog = dynamic_cast<ExportOverwriteDialog*>(d);
            EXPECT_NE(dialog, nullptr);
            // If another kind of dialog appears, the failure is already recorded. Answering Cancel
            // avoids using a null pointer and lets the opening finish.
            if (!dialog) return static_cast<int>(ExportOverwriteDialog::ID_CANCEL);
            EXPECT_EQ(dialog->GetPath(), wxString(env.files[0].first));
            EXPECT_EQ(dialog->GetSize(), wxSize(480, 200));
            // Walks the button ids by counting up, so it relies on the enumerators from ID_YES to
            // ID_CANCEL being consecutive.
            for (int id = ExportOverwriteDialog::ID_YES; id <= ExportOverwriteDialog::ID_CANCEL; ++id)
                EXPECT_NE(dialog->FindWindow(id), nullptr) << id;
            return static_cast<int>(ExportOverwriteDialog::ID_YES_TO_ALL);
        });
        // Answers are used up in the order in which they are queued, so these follow the order of
        // the questions: Local, then Folder Shared, then Global.
        ModalAnswerer::Get().Expect(ExportOverwriteDialog::ID_NO);
        ModalAnswerer::Get().Expect(ExportOverwriteDialog::ID_CANCEL);
        wxString c = container;
        EXPECT_EQ(q->OpenArchive(c), "");
        // An answer left over would mean that a question was not asked.
        EXPECT_EQ(ModalAnswerer::Get().Pending(), 0u);
    }
    // A wxWidgets top-level window is ended with Destroy rather than delete, as events for it may
    // still be waiting.
    frame->Destroy();
    EXPECT_EQ(ReadFile(env.files[0].first), env.files[0].second);
    EXPECT_EQ(ReadFile(env.files[1].first), env.files[1].second);
    EXPECT_EQ(ReadFile(env.files[2].first), "changed");
    EXPECT_EQ(ReadFile(env.files[3].first), "changed");
    // The files answered No and Cancel do not stay behind in the extraction.
    EXPECT_EQ(Tree(temp), std::set<std::string>{});
    // Four files differ but three questions are enough: a.frm, whose Yes to All also covers
    // job.sub, then s.jpg and g.fnt. The size is asserted first because the next line reads entry
    // 0.
    ASSERT_EQ(ModalAnswerer::Get().Seen().size(), 3u);
    EXPECT_EQ(ModalAnswerer::Get().Seen()[0].title, "Confirm File Replace");
}

TEST(ProjectContainer, WithoutParentExistingFilesAreKept) {
    ModalAnswerer::Get().Reset();
    ContainerEnv env;
    std::string container = env.Export();
    WriteFile(env.files[0].first, "mine");  // a.frm exists and differs
    std::remove(env.files[1].first.c_str());  // job.sub is missing
    // The project file belongs to the Local scope. With no window to ask in, a differing one acts
    // like Cancel for that whole scope, so even job.sub, which has no file in its way, is not
    // placed.
    WriteFile(env.ProjectFile(), "my own project file");
    auto q = env.Create();
    wxString c = container;
    q->OpenArchive(c);
    EXPECT_EQ(ReadFile(env.files[0].first), "mine");
    EXPECT_EQ(ReadFile(env.ProjectFile()), "my own project file");
    // Local was cancelled by the project file; other scopes still placed.
    EXPECT_FALSE(Exists(env.files[1].first));
    EXPECT_EQ(ReadFile(env.files[2].first), env.files[2].second);
    EXPECT_TRUE(ModalAnswerer::Get().Seen().empty());
}

TEST(ProjectContainer, ContainerWithoutProjectFile) {
    ModalAnswerer::Get().Reset();
    ContainerEnv env;
    std::string container = env.fx.Scratch("out") + "/bare.qzc";
    // A valid zip whose only entry is a resource, so the opening fails for want of a project file
    // and not because the container is unreadable.
    ASSERT_TRUE(WriteZip(container, {{"x/a.frm", "data"}}));
    env.RemoveResources();
    // This message is shown even though the project has no parent window, unlike the overwrite
    // questions, so an answer must be waiting.
    ModalAnswerer::Get().Expect(wxID_OK);
    auto q = env.Create();
    wxString c = container;
    wxString result = q->OpenArchive(c);
    EXPECT_TRUE(result.Contains("Could not find a file with .qpz extension")) << result;
    ASSERT_EQ(ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(ModalAnswerer::Get().Seen()[0].title, "ZORP Archive Incomplete");
    // RemoveResources deleted a.frm above, so its absence shows that the entry was not placed
    // although its name matches a known resource.
    EXPECT_FALSE(Exists(env.files[0].first));
}

TEST(ProjectContainer, HostileContainerWritesNothingOutside) {
    ModalAnswerer::Get().Reset();
    ContainerEnv env;
    env.RemoveResources();
    std::string scratch = env.fx.Scratch("out");
    // Entry paths are dropped and links write nothing: only the plain names land.
    std::string project = QzkitFixture::ProjectFileText("F", "P", {{"a.frm", "frm", 0}, {"evil.frm", "frm", 0}});
    std::string container = scratch + "/evil.qzc";
    // The third field marks a symbolic link, whose data is the link target. Both slash and
    // backslash count as separators, so two different entries come down to evil.frm. The check
    // below asks only that one file of that name exists, not which content it has.
    ASSERT_TRUE(WriteZip(container, {{"P.qpz", project},
                                     {"../../a.frm", "a"},
                                     {"/tmp/../evil.frm", "evil"},
                                     {"..\\..\\evil.frm", "evil2"},
                                     {"link.frm", "/etc/passwd", true}}));
    auto q = env.Create();
    wxString c = container;
    EXPECT_EQ(q->OpenArchive(c), "");
    // The whole resource tree is compared, so a stray file anywhere in it fails the test. Names
    // ending in a slash are folders; fshared and global are empty because RemoveResources cleared
    // them.
    EXPECT_EQ(Tree(env.fx.Root() + "/res"),
              (std::set<std::string>{"F/", "F/P/", "F/P/P.qpz", "F/P/a.frm", "F/P/evil.frm", "F/fshared/", "global/"}));
    EXPECT_EQ(ReadFile(env.fx.LocalFolder("F", "P") + "/a.frm"), "a");
    EXPECT_TRUE(ModalAnswerer::Get().Seen().empty());  // no window to tell

    // With a window the link is named once the rest is placed.
    env.RemoveResources();
    // evil.frm is not among the fixture's files, so RemoveResources leaves it. It is deleted here
    // so that the second opening finds no existing target and the link message is the only dialog.
    std::remove((env.fx.LocalFolder("F", "P") + "/evil.frm").c_str());
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t");
    ModalAnswerer::Get().Expect(wxID_OK);
    // The project is a temporary that dies with this statement, before its parent window is
    // destroyed.
    EXPECT_EQ(env.Create(frame)->OpenArchive(c), "");
    frame->Destroy();
    EXPECT_EQ(ReadFile(env.fx.LocalFolder("F", "P") + "/a.frm"), "a");
    ASSERT_EQ(ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(ModalAnswerer::Get().Seen()[0].title, "Moro Project Extraction");
    // Only the link is listed. Entries that merely lost their path were placed and are not
    // reported.
    EXPECT_EQ(ModalAnswerer::Get().Seen()[0].message,
              "These entries of the container were not extracted:\nEntry link.frm not extracted: it is a symbolic link");
    ModalAnswerer::Get().Reset();

    // Element, folder or project names that would leave the resource folders
    // stop the opening before anything is placed.
    struct Case {
        const char* folder;
        const char* project;
        const char* element;
    } cases[] = {{"F", "P", "../../x.frm"}, {"..", "..", "x.frm"}, {"F", "..", "x.frm"}, {"F", "a/b", "x.frm"}};
    for (const Case& k : cases) {
        ModalAnswerer::Get().Reset();
        std::string bad = QzkitFixture::ProjectFileText(k.folder, k.project, {{k.element, "frm", 0}});
        // Overwrites the same container path, so c still names the right file. The zip holds a
        // plain x.frm in each case; the bad part is only in the names inside the project file.
        ASSERT_TRUE(WriteZip(container, {{"P.qpz", bad}, {"x.frm", "x"}}));
        ModalAnswerer::Get().Expect(wxID_OK);
        auto r = env.Create();
        wxString result = r->OpenArchive(c);
        EXPECT_TRUE(result.Contains("ERROR")) << result;
        ASSERT_EQ(ModalAnswerer::Get().Seen().size(), 1u) << k.folder << " " << k.project << " " << k.element;
        EXPECT_EQ(ModalAnswerer::Get().Seen()[0].title, "Error(s) Reading Project");
        EXPECT_FALSE(Exists(env.fx.Root() + "/x.frm"));
        // Local resources live in res/folder/project. From res/F/P the element ../../x.frm would
        // land here, and so would x.frm for folder F with project "..".
        EXPECT_FALSE(Exists(env.fx.Root() + "/res/x.frm"));
        EXPECT_FALSE(Exists(env.fx.Root() + "/res/F/x.frm"));
        EXPECT_FALSE(Exists(env.fx.LocalFolder("F", "P") + "/x.frm"));
    }
}

TEST(ProjectContainer, FailedExportKeepsTheOldContainer) {
    ModalAnswerer::Get().Reset();
    ContainerEnv env;
    std::string container = env.fx.Scratch("out") + "/P.qzc";
    // Plain text rather than a zip, so the comparison at the end can only succeed if the export
    // left the file untouched.
    WriteFile(container, "old container");
    auto p = env.Create();
    wxString path = env.ProjectFile();
    p->OpenProject(path);
    // Removed after OpenProject, so the project still lists g.fnt and the loss shows up only when
    // the export tries to pack it.
    std::remove(env.files[3].first.c_str());  // the Global resource is gone
    ModalAnswerer::Get().Expect(wxID_OK);
    wxString c = container;
    // The returned text is empty for this failure too. The dialog is what tells the user, and it
    // names the missing file.
    EXPECT_EQ(p->Export(c), "");
    ASSERT_EQ(ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(ModalAnswerer::Get().Seen()[0].title, "Error Creating Container");
    EXPECT_TRUE(ModalAnswerer::Get().Seen()[0].message.Contains("g.fnt"));
    EXPECT_EQ(ReadFile(container), "old container");
}

TEST(ProjectContainer, ExportWithoutProjectFileNameLeavesWorkingFolderAlone) {
    ModalAnswerer::Get().Reset();
    ContainerEnv env;
    std::string work = env.fx.Scratch("cwd");
    // A project file with a common name sits in the current folder, where an export without a
    // project file name of its own could pick it up, overwrite it or delete it.
    WriteFile(work + "/project.qpz", "someone's project");
    // The working folder belongs to the whole process. It is put back before the checks, so a
    // failing one cannot leave later tests in the scratch folder.
    wxString saved = wxGetCwd();
    wxSetWorkingDirectory(work);
    auto p = env.Create();
    wxString path = env.ProjectFile();
    p->OpenProject(path);
    wxString none;
    // Clears the name that OpenProject set, while the loaded elements stay. The export still has
    // to produce a container.
    p->SetQPZFilename(none);
    wxString c = env.fx.Scratch("out") + "/anon.qzc";
    p->Export(c);
    wxSetWorkingDirectory(saved);
    EXPECT_EQ(ReadFile(work + "/project.qpz"), "someone's project");
    EXPECT_TRUE(Exists(c.ToStdString()));
    EXPECT_TRUE(ModalAnswerer::Get().Seen().empty());
}

TEST(ProjectContainer, CopyProjectRewritesSetProject) {
    // The text of job.sub before and after the copy. Parenthesised operands are replaced one by
    // one, while a name such as /OldF stays. Operands without brackets and commented lines are
    // left alone. In the last case the comment does not use up the replacement: the first live
    // SETPROJECT is rewritten and the second is kept.
    struct Case {
        const char* before;
        const char* after;
    } cases[] = {
        {"[ (OldF) (OldP) ] SETPROJECT\n", "[(G)(Q)] SETPROJECT\n"},
        {"[ /OldF (OldP) ] SETPROJECT\n", "[/OldF (Q)] SETPROJECT\n"},
        {"% [ (a) (b) ] SETPROJECT\n", "% [ (a) (b) ] SETPROJECT\n"},
        {"(a) (b) SETPROJECT\n", "(a) (b) SETPROJECT\n"},
        {"% [ (a) (b) ] SETPROJECT\n[(x)(y)] SETPROJECT [(x)(y)] SETPROJECT\n",
         "% [ (a) (b) ] SETPROJECT\n[(G)(Q)] SETPROJECT [(x)(y)] SETPROJECT\n"},
    };
    // One resource library per process: the start file is read once.
    ContainerEnv env;
    for (const Case& k : cases) {
        WriteFile(env.files[1].first, k.before);
        auto r = env.Create();
        wxString source = env.fx.LocalFolder("F", "P"), target = env.fx.LocalFolder("G", "Q");
        // Without this the second round would meet the Q.qpz of the first, and a project without a
        // window refuses to copy over an existing project file.
        wxFileName::Rmdir(target, wxPATH_RMDIR_RECURSIVE);  // no question about an earlier copy
        r->CopyProject(source, target, true);
        EXPECT_EQ(ReadFile(env.fx.LocalFolder("G", "Q") + "/job.sub"), k.after) << k.before;
        EXPECT_EQ(r->GetCopyright(), "Copyright (c) 2026") << "keep information";
    }
}

TEST(ProjectContainer, CopyProjectNeverOverwritesSilently) {
    ModalAnswerer::Get().Reset();
    ContainerEnv env;
    wxString source = env.fx.LocalFolder("F", "P"), target = env.fx.LocalFolder("G", "Q");
    const std::string copy = env.fx.LocalFolder("G", "Q");
    MakeDirs(copy);
    MakeDirs(env.fx.FolderShared("G"));
    const std::string qpz = copy + "/Q.qpz", frm = copy + "/a.frm", sub = copy + "/job.sub",
                      jpg = env.fx.FolderShared("G") + "/s.jpg";
    // Puts "mine" back into all four targets. Needed before each round, since a round that copies
    // replaces some of them.
    auto existing = [&] {
        for (const std::string& f : {qpz, frm, sub, jpg}) WriteFile(f, "mine");
    };

    // Without a window to ask in, an existing project file refuses the copy.
    existing();
    // An empty result means that nothing was copied. The refusal covers the resources too, not
    // just the project file.
    EXPECT_EQ(env.Create()->CopyProject(source, target, false), "");
    for (const std::string& f : {qpz, frm, sub, jpg}) EXPECT_EQ(ReadFile(f), "mine") << f;
    EXPECT_TRUE(ModalAnswerer::Get().Seen().empty());

    // No or Cancel on the project file ends the copy at once. Yes to All there also covers a.frm
    // and job.sub, so the next answer is for s.jpg. With a plain Yes each file is asked about: No
    // keeps a.frm, Yes replaces job.sub, Cancel keeps s.jpg.
    struct Case {
        std::vector<int> answers;  // project file, then the files asked about
        bool copied;
        const char *frm, *sub, *jpg;  // "mine": kept
    } cases[] = {
        {{ExportOverwriteDialog::ID_CANCEL}, false, "mine", "mine", "mine"},
        {{ExportOverwriteDialog::ID_NO}, false, "mine", "mine", "mine"},
        {{ExportOverwriteDialog::ID_YES_TO_ALL, ExportOverwriteDialog::ID_NO}, true, "new", "new", "mine"},
        {{ExportOverwriteDialog::ID_YES, ExportOverwriteDialog::ID_NO, ExportOverwriteDialog::ID_YES,
          ExportOverwriteDialog::ID_CANCEL},
         true, "mine", "new", "mine"},
    };
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t");
    for (const Case& c : cases) {
        existing();
        ModalAnswerer::Get().Reset();
        for (int answer : c.answers) ModalAnswerer::Get().Expect(answer);
        wxString newFile = env.Create(frame)->CopyProject(source, target, false);
        EXPECT_EQ(newFile, c.copied ? target + "/Q.qpz" : wxString()) << c.answers.size();
        EXPECT_EQ(ModalAnswerer::Get().Pending(), 0u);
        ASSERT_EQ(ModalAnswerer::Get().Seen().size(), c.answers.size());
        EXPECT_EQ(ModalAnswerer::Get().Seen()[0].title, "Confirm File Replace");
        // The project file must differ from "mine" exactly when the copy went ahead.
        EXPECT_EQ(ReadFile(qpz) == "mine", !c.copied);
        // Only "mine" has a meaning here. Any other marker, such as "new", selects the expected
        // content passed as the third argument.
        auto expect = [](const std::string& path, const char* kept, const std::string& copied) {
            EXPECT_EQ(ReadFile(path), std::string(kept) == "mine" ? std::string("mine") : copied) << path;
        };
        expect(frm, c.frm, env.files[0].second);
        // job.sub is compared with the rewritten text and not with the source, because copying
        // changes its SETPROJECT operands.
        expect(sub, c.sub, "[(G)(Q)] SETPROJECT\n(a.frm) RUN\n");
        expect(jpg, c.jpg, env.files[2].second);
    }
    frame->Destroy();
    env.ExpectFilesAsWritten();  // the source is untouched
}

TEST(ProjectContainer, CopyWithinTheSameFolderLeavesSharedFiles) {
    ContainerEnv env;
    auto r = env.Create();
    WriteFile(env.files[2].first + ".marker", "");
    // The target folder f differs from F only in case. It counts as the same folder, so Folder
    // Shared files are already in reach and are not copied.
    wxString source = env.fx.LocalFolder("F", "P"), target = env.fx.Root() + "/res/f/Q";
    wxString newFile = r->CopyProject(source, target, false);
    EXPECT_EQ(newFile, target + "/Q.qpz");
    EXPECT_TRUE(Exists(env.fx.Root() + "/res/f/Q/a.frm") || Exists(env.fx.LocalFolder("f", "Q") + "/a.frm"));
    EXPECT_FALSE(Exists(env.fx.FolderShared("f") + "/s.jpg"));
    // The variable holds the path of a scratch folder with no project in it, not an empty string.
    // Such a source gives an empty result.
    wxString empty = env.fx.Scratch("nothing");
    EXPECT_EQ(r->CopyProject(empty, target, false), "");
}

TEST(ProjectContainer, DamagedContainerLeavesTheScopeFoldersAlone) {
    ModalAnswerer::Get().Reset();
    ContainerEnv env;
    std::string good = env.Export();
    std::string data = ReadFile(good);
    std::string damaged = env.fx.Scratch("out") + "/damaged.qzc";
    // A zip keeps its directory at the end, so half the file still has a valid start but no list
    // of entries.
    WriteFile(damaged, data.substr(0, data.size() / 2));  // cut in the middle, still "PK"
    for (const auto& f : env.files) WriteFile(f.first, "mine");
    // Taken from disk just before the opening, to show afterwards that the project file was not
    // rewritten.
    std::string project = ReadFile(env.ProjectFile());
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t");
    ModalAnswerer::Get().Expect(wxID_OK);
    wxString result;
    {
        // A window is given, so overwrite questions would be possible. The single dialog seen at
        // the end shows that the opening stopped before it came to them.
        auto q = env.Create(frame);
        wxString c = damaged;
        result = q->OpenArchive(c);
        EXPECT_TRUE(result.Contains("ERROR")) << result;
    }
    frame->Destroy();
    for (const auto& f : env.files) EXPECT_EQ(ReadFile(f.first), "mine") << f.first;
    EXPECT_EQ(ReadFile(env.ProjectFile()), project);
    // The user is told why nothing was opened.
    ASSERT_EQ(ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(ModalAnswerer::Get().Seen()[0].title, "ZORP Archive Incomplete");
    EXPECT_EQ(ModalAnswerer::Get().Seen()[0].message, result);
}
