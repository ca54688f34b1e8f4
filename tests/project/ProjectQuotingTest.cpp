// Resource names with quotes, "&", "<" and multi-byte characters survive a
// save and a read in both project-file writers and readers; files written by
// earlier versions (names unescaped, either quote) still read. Also: high
// bytes in library project files, stale temporary files of a killed save.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <set>

#include "ProjectModelTestUtil.h"
#include "qzkit/QzkitProject.h"
#include "QzkitProjectPtr.h"
#include "qzkit/QzkitProjectFile.h"

using namespace zorptest;

namespace {

// Every printable ASCII character a file name may hold (all but the slashes).
std::string EveryPrintable() {
    // The loop adds the 95 characters from space to tilde less the two slashes, so the name has 8
    // + 93 + 4 = 105 characters and fits the usual 255-byte limit for file names.
    std::string s = "O'Brien ";
    for (char c = 0x20; c < 0x7F; ++c)
        if (c != '/' && c != '\\') s += c;
    return s + ".frm";
}

std::vector<std::string> Names() {
    // The third name looks like escaped text and must come back as written, not decoded to &'. The
    // last mixes two- and three-byte characters; its literal is split before e, which the \x9F
    // escape would otherwise take as another hex digit.
    return {"O'Brien.frm", "a&b<c>d\"e.frm", "&amp;&apos;.frm", EveryPrintable(),
            "Gr\xC3\xBC\xC3\x9F" "e \xE6\x97\xA5\xE6\x9C\xAC 'x'.frm"};
}

std::set<std::string> Listing(const std::string& folder) {
    // Hidden names are included, which the checks on dot-prefixed temporary files depend on. A
    // folder that cannot be opened gives an empty set.
    std::set<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (struct dirent* e = readdir(dir)) names.insert(e->d_name);
        closedir(dir);
    }
    return names;
}

}  // namespace

TEST(ProjectQuoting, ModelRoundTripsEveryName) {
    ProjectModelFixture f;
    f.Name();
    MakeDirs(f.Local());
    for (const std::string& name : Names()) {
        WriteFile(f.Local() + "/" + name, "x");
        wxString n = wxString::FromUTF8(name), t = "frm";
        // The name doubles as description, so one element tests both attributes.
        ZORPProjectElement e(n, wxString::FromUTF8(f.Local() + "/" + name), t, 0, false, n, 0);
        ASSERT_TRUE(f.project->Add(e, false)) << name;
    }
    wxString path = wxString::FromUTF8(f.Local() + "/Proj.qpz");
    ASSERT_TRUE(f.project->WriteQPZ(path));
    const std::string text = ReadFile(f.Local() + "/Proj.qpz");
    // Values are written between single quotes, so an apostrophe has to be escaped or it would end
    // the value early.
    EXPECT_NE(std::string::npos, text.find("Name='O&apos;Brien.frm'")) << text;

    wxString open = path;
    // Reopened in the object that already holds the five elements: the count below is right only
    // if OpenProject drops the old ones first.
    f.project->OpenProject(open);
    ASSERT_EQ(Names().size(), f.project->GetElementCount()) << text;
    for (size_t i = 0; i < Names().size(); ++i) {
        ZORPProjectElement& e = f.project->ItemElement(unsigned(i));
        EXPECT_EQ(wxString::FromUTF8(Names()[i]), e.GetName());
        EXPECT_EQ(wxString::FromUTF8(Names()[i]), e.GetDescription());
        EXPECT_EQ(wxString::FromUTF8(f.Local() + "/" + Names()[i]), e.GetPath());
    }
    // Written again, the file is the same.
    wxString again = wxString::FromUTF8(f.fx.Root() + "/again.qpz");
    // Saved to a different folder and still byte-identical: escaping does not pile up over a read
    // and a write, and the text does not depend on where the project file lies.
    ASSERT_TRUE(f.project->WriteQPZ(again));
    EXPECT_EQ(text, ReadFile(f.fx.Root() + "/again.qpz"));
}

TEST(ProjectQuoting, LibraryRoundTripsEveryName) {
    QzkitFixture fx;
    ProjectPtr p(QzkitCreateProject(fx.StartFile()));
    p->SetFolderProjectNames("F", "P");
    // The library makes the project's folders here; they must exist before the resource files are
    // written into them.
    p->CreateProjectFolders();
    const std::string local = fx.LocalFolder("F", "P");
    for (const std::string& name : Names()) {
        WriteFile(local + "/" + name, "x");
        QzkitElement* e = new QzkitElement();
        e->SetName(name);
        e->SetType("frm");
        e->SetPath(local + "/" + name);
        e->SetDescription(name);
        ASSERT_EQ(0, p->AddElement(e)) << p->GetMessages();
    }
    const std::string out = local + "/P.qpz";
    ASSERT_EQ(0, p->WriteProject(out)) << p->GetMessages();
    const std::string text = ReadFile(out);
    EXPECT_NE(std::string::npos, text.find("Name='O&apos;Brien.frm'")) << text;

    // A second project reads the file, so nothing can be left over from the one that wrote it.
    ProjectPtr q(QzkitCreateProject(fx.StartFile()));
    q->ReadProject(out);
    // The status is a set of bits; only the error bit decides here.
    EXPECT_FALSE(q->GetStatus() & QZKIT_ERROR) << q->GetMessages();
    ASSERT_EQ(long(Names().size()), long(q->GetElementCount()));
    for (size_t i = 0; i < Names().size(); ++i) {
        EXPECT_EQ(Names()[i], q->GetElement(long(i))->Name());
        EXPECT_EQ(Names()[i], q->GetElement(long(i))->Description());
        EXPECT_EQ(local + "/" + Names()[i], q->GetElement(long(i))->Path());
    }
}

// Files of earlier versions: names written as they are, values in either quote.
TEST(ProjectQuoting, EarlierFilesStillRead) {
    // Each value ends at the quote that opened it, so the other kind may stand inside: O'Brien.frm
    // between double quotes, say "hi".frm between single ones. The bare & in a&b.frm must be taken
    // literally, although strict XML forbids it.
    const std::string resources =
        "<RESOURCES>\n"
        " <RESOURCE Name='a&b.frm' Type='frm' Scope='0'/>\n"
        " <RESOURCE Name=\"O'Brien.frm\" Type='frm' Scope='0' Description=\"it's\"/>\n"
        " <RESOURCE Name='say \"hi\".frm' Type='frm' Scope='0'/>\n"
        "</RESOURCES>\n";
    const std::vector<std::string> expected = {"a&b.frm", "O'Brien.frm", "say \"hi\".frm"};
    {
        ProjectModelFixture f;
        f.Name();
        MakeDirs(f.Local());
        for (const std::string& name : expected) WriteFile(f.Local() + "/" + name, "x");
        const std::string file = f.Local() + "/Old.qpz";
        WriteFile(file, "<?xml version='1.0' encoding='UTF-8'?>\n<QPZ Version='1.0'>\n<INFORMATION>\n"
                        " <FOLDER_NAME>Fold</FOLDER_NAME>\n <PROJECT_NAME>Proj</PROJECT_NAME>\n</INFORMATION>\n" +
                            resources + "</QPZ>");
        wxString path = wxString::FromUTF8(file);
        f.project->OpenProject(path);
        ASSERT_EQ(expected.size(), f.project->GetElementCount());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(wxString::FromUTF8(expected[i]), f.project->ItemElement(unsigned(i)).GetName());
        EXPECT_EQ("it's", f.project->ItemElement(1).GetDescription());
    }
    {
        QzkitFixture fx;
        const std::string file = fx.Scratch("old") + "/P.qpz";
        WriteFile(file, "<?xml version='1.0'?>\n<QPZ Version='1.0'>\n<INFORMATION>\n <FOLDER_NAME>F</FOLDER_NAME>\n"
                        " <PROJECT_NAME>P</PROJECT_NAME>\n</INFORMATION>\n" +
                            resources + "</QPZ>\n");
        ProjectPtr p(QzkitCreateProject(fx.StartFile()));
        // No resource files are created in this folder, yet the three elements must still be
        // listed; the model's part above does create them.
        p->ReadProject(file);
        ASSERT_EQ(long(expected.size()), long(p->GetElementCount())) << p->GetMessages();
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i], p->GetElement(long(i))->Name());
        EXPECT_EQ("it's", p->GetElement(1)->Description());
    }
}

// The model reads project files in the system code page (UTF-8 here): bytes
// that are no UTF-8 become replacement characters, nothing else is lost.
TEST(ProjectQuoting, ModelReadsBytesThatAreNotUtf8) {
    ProjectModelFixture f;
    f.Name();
    MakeDirs(f.Local());
    WriteFile(f.Local() + "/a.frm", "x");
    const std::string file = f.Local() + "/Latin.qpz";
    // \xFC followed by an ASCII l is a broken sequence, so one replacement character stands for it
    // and ller is kept. \xFF and \xAB can start no sequence and yield one replacement each.
    WriteFile(file, "<?xml version='1.0' encoding='UTF-8'?>\n<QPZ Version='1.0'>\n<INFORMATION>\n"
                    " <FOLDER_NAME>Fold</FOLDER_NAME>\n <PROJECT_NAME>Proj</PROJECT_NAME>\n"
                    " <PROJECT_TITLE>M\xFCller</PROJECT_TITLE>\n</INFORMATION>\n<RESOURCES>\n"
                    " <RESOURCE Name='a.frm' Type='frm' Scope='0' Description='\xFF\xAB" "x'/>\n"
                    "</RESOURCES>\n</QPZ>");
    wxString path = wxString::FromUTF8(file);
    f.project->OpenProject(path);
    EXPECT_EQ(wxString(L"M\uFFFDller"), f.project->GetProjectTitle());
    ASSERT_EQ(1u, f.project->GetElementCount());
    EXPECT_EQ("a.frm", f.project->ItemElement(0).GetName());
    EXPECT_EQ(wxString(L"\uFFFD\uFFFDx"), f.project->ItemElement(0).GetDescription());
}

// A library project file in ISO-8859-1: the library reads it in that
// encoding (its text in the system code page) and writes it back in it.
TEST(ProjectQuoting, LibraryReadsAndWritesTheDeclaredEncoding) {
    QzkitFixture fx;
    // In force before the project is created, so that names and texts come out of the library as
    // UTF-8 whatever the machine's setting.
    EnvOverride codePage("ZORP_CODEPAGE", "65001");
    const std::string file = fx.Scratch("latin") + "/P.qpz";
    WriteFile(file, "<?xml version='1.0' encoding='ISO-8859-1'?>\n<QPZ Version='1.0'>\n<INFORMATION>\n"
                    " <FOLDER_NAME>F</FOLDER_NAME>\n <PROJECT_NAME>P</PROJECT_NAME>\n"
                    " <PROJECT_TITLE>M\xFCller \xAB\xBB</PROJECT_TITLE>\n</INFORMATION>\n<RESOURCES>\n"
                    " <RESOURCE Name='Gr\xFC\xDF" "e.frm' Type='frm' Scope='0' Description='\xFF\xFE\x80'/>\n"
                    "</RESOURCES>\n</QPZ>\n");
    ProjectPtr p(QzkitCreateProject(fx.StartFile()));
    p->ReadProject(file);
    ASSERT_EQ(1L, long(p->GetElementCount())) << p->GetMessages();
    // The ISO-8859-1 byte FC is U+00FC and becomes C3 BC in UTF-8.
    EXPECT_EQ("Gr\xC3\xBC\xC3\x9F" "e.frm", p->GetElement(0)->Name());
    // Byte 80 maps to U+0080, hence C2 80; reading the file as Windows-1252 would give the euro
    // sign instead.
    EXPECT_EQ("\xC3\xBF\xC3\xBE\xC2\x80", p->GetElement(0)->Description());
    EXPECT_EQ("M\xC3\xBCller \xC2\xAB\xC2\xBB", p->GetTitle());
    const std::string out = fx.Scratch("latin-out") + "/P.qpz";
    ASSERT_EQ(0, p->WriteProject(out) & QZKIT_ERROR) << p->GetMessages();
    const std::string text = ReadFile(out);
    // Position 0, because an XML declaration has to be the very start of the file.
    EXPECT_EQ(0u, text.find("<?xml version='1.0' encoding='ISO-8859-1'?>")) << text;
    EXPECT_NE(std::string::npos, text.find("Name='Gr\xFC\xDF" "e.frm'")) << text;
    EXPECT_NE(std::string::npos, text.find("Description='\xFF\xFE\x80'")) << text;
}

// Every writer with every reader: the names come back as they went in, in
// ISO-8859-1 where it holds them and UTF-8 where it does not.
TEST(ProjectQuoting, NamesCrossBothReadersAndWriters) {
    // The first set fits ISO-8859-1; in the second the Japanese name does not, which makes the
    // library's writer use UTF-8 for the whole file. Each set goes through four writer and reader
    // pairs, eight runs, each with its own fixture.
    const std::vector<std::vector<std::string>> nameSets = {
        {"Gr\xC3\xBC\xC3\x9F" "e.frm", "plain.frm"},
        {"Gr\xC3\xBC\xC3\x9F" "e.frm", "\xE6\x97\xA5\xE6\x9C\xAC.frm"}};
    for (const auto& names : nameSets) {
        for (bool libraryWrites : {true, false}) {
            for (bool libraryReads : {true, false}) {
                SCOPED_TRACE(std::string(libraryWrites ? "library" : "model") + " writes, " +
                             (libraryReads ? "library" : "model") + " reads, " + names[1]);
                ProjectModelFixture f;
                f.Name();
                MakeDirs(f.Local());
                for (const std::string& name : names) WriteFile(f.Local() + "/" + name, "x");
                const std::string file = f.Local() + "/Proj.qpz";
                if (libraryWrites) {
                    ProjectPtr p(QzkitCreateProject(f.fx.StartFile()));
                    p->SetFolderProjectNames("Fold", "Proj");
                    for (const std::string& name : names) {
                        QzkitElement* e = new QzkitElement();
                        e->SetName(name);
                        e->SetType("frm");
                        e->SetPath(f.Local() + "/" + name);
                        ASSERT_EQ(0, p->AddElement(e)) << p->GetMessages();
                    }
                    ASSERT_EQ(0, p->WriteProject(file) & QZKIT_ERROR) << p->GetMessages();
                    const std::string text = ReadFile(file);
                    const bool latin = names[1] == "plain.frm";
                    EXPECT_EQ(latin, text.find("encoding='ISO-8859-1'") != std::string::npos) << text;
                    // The bytes must agree with the declaration: ü is the single byte FC in
                    // ISO-8859-1 but C3 BC in UTF-8, where the searched text must not occur.
                    EXPECT_EQ(latin, text.find("Gr\xFC\xDF" "e.frm") != std::string::npos) << text;
                } else {
                    for (const std::string& name : names) {
                        wxString n = wxString::FromUTF8(name), t = "frm";
                        ZORPProjectElement e(n, wxString::FromUTF8(f.Local() + "/" + name), t, 0, false, n, 0);
                        ASSERT_TRUE(f.project->Add(e, false)) << name;
                    }
                    wxString path = wxString::FromUTF8(file);
                    ASSERT_TRUE(f.project->WriteQPZ(path));
                    // The model's writer declares UTF-8 for both sets, even the one that
                    // ISO-8859-1 could hold.
                    EXPECT_NE(std::string::npos, ReadFile(file).find("encoding='UTF-8'"));
                }
                std::vector<std::string> read;
                if (libraryReads) {
                    ProjectPtr q(QzkitCreateProject(f.fx.StartFile()));
                    q->ReadProject(file);
                    for (long i = 0; i < long(q->GetElementCount()); ++i) read.push_back(q->GetElement(i)->Name());
                } else {
                    // A fresh fixture, so the reading model holds none of the elements f's project
                    // was given.
                    ProjectModelFixture g;
                    wxString open = wxString::FromUTF8(file);
                    g.project->OpenProject(open);
                    for (unsigned i = 0; i < g.project->GetElementCount(); ++i)
                        read.push_back(std::string(g.project->ItemElement(i).GetName().utf8_str()));
                }
                // Comparing the vectors checks number, order and UTF-8 bytes of the names at once.
                EXPECT_EQ(names, read);
            }
        }
    }
}

// A killed save left temporary files: the next save of the project file
// removes those whose writer is gone, and only those.
TEST(ProjectSave, RemovesStaleTempFilesOfTheProjectFile) {
    // Yields a process id whose owner is gone: the child ends at once and waitpid reaps it,
    // without which it would remain as a zombie and its id would still exist. _exit keeps the
    // child from flushing buffers and running exit handlers inherited from the test.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child);

    ProjectModelFixture f;
    f.Name();
    MakeDirs(f.Local());
    // A temporary name carries the project file's name and the writer's process id. stale matches
    // the file and has a dead writer; live belongs to this running process; foreign has a dead
    // writer but another project file.
    const std::string stale = ".Proj.qpz.zorptmp-" + dead + "-Ab12Cd";
    const std::string live = ".Proj.qpz.zorptmp-" + std::to_string(getpid()) + "-Ef34Gh";
    const std::string foreign = ".Other.qpz.zorptmp-" + dead + "-Ij56Kl";
    for (const std::string& n : {stale, live, foreign}) WriteFile(f.Local() + "/" + n, "half");
    wxString qpz = "Proj.qpz";
    f.project->SetQPZFilename(qpz);
    ASSERT_TRUE(f.project->Save());
    std::set<std::string> names = Listing(f.Local());
    EXPECT_EQ(0u, names.count(stale));
    EXPECT_EQ(1u, names.count(live));
    EXPECT_EQ(1u, names.count(foreign));
    EXPECT_EQ(1u, names.count("Proj.qpz"));

    // The library's writer shares the rule.
    QzkitFixture fx;
    ProjectPtr p(QzkitCreateProject(fx.StartFile()));
    p->SetFolderProjectNames("F", "P");
    p->CreateProjectFolders();
    const std::string local = fx.LocalFolder("F", "P");
    const std::string libStale = ".P.qpz.zorptmp-" + dead + "-Mn78Op";
    WriteFile(local + "/" + libStale, "half");
    // Writing P.qpz triggers the clean-up; the file left by the dead process must be gone
    // afterwards.
    ASSERT_EQ(0, p->WriteProject(local + "/P.qpz")) << p->GetMessages();
    EXPECT_EQ(0u, Listing(local).count(libStale));
}

// A project file reached through a symbolic link: both writers keep the link
// and save the file it leads to.
TEST(ProjectSave, ThroughASymbolicLinkTheLinkedFileIsSaved) {
    ProjectModelFixture f;
    f.Name();
    MakeDirs(f.Local());
    MakeDirs(f.fx.Root() + "/real");
    const std::string real = f.fx.Root() + "/real/Proj.qpz", link = f.Local() + "/Proj.qpz";
    WriteFile(real, "old");
    // The link exists before the save, so a writer that renamed a finished temporary file over the
    // given path would replace the link with a plain file and leave real at its old text.
    ASSERT_EQ(0, symlink(real.c_str(), link.c_str()));
    wxString path = wxString::FromUTF8(link);
    ASSERT_TRUE(f.project->WriteQPZ(path));
    struct stat st;
    // lstat examines the link itself; stat would follow it and never report a link.
    ASSERT_EQ(0, lstat(link.c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_NE(std::string::npos, ReadFile(real).find("<QPZ Version="));

    // Puts the old text back, so that the check after the library's save cannot pass on what the
    // model wrote.
    WriteFile(real, "old");
    ProjectPtr p(QzkitCreateProject(f.fx.StartFile()));
    p->SetFolderProjectNames("Fold", "Proj");
    ASSERT_EQ(0, p->WriteProject(link) & QZKIT_ERROR) << p->GetMessages();
    ASSERT_EQ(0, lstat(link.c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_NE(std::string::npos, ReadFile(real).find("<QPZ Version="));
}
