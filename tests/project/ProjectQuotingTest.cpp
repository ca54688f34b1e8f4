// Resource names with quotes, "&", "<" and multi-byte characters survive a
// save and a read in both project-file writers and readers; files written by
// earlier versions (names unescaped, either quote) still read. Also: high
// bytes in library project files, stale temporary files of a killed save.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <set>

#include "ProjectModelTestUtil.h"
#include "QzkitProject.h"
#include "QzkitProjectPtr.h"
#include "QzkitProjectFile.h"

using namespace zorptest;

namespace {

// Every printable ASCII character a file name may hold (all but the slashes).
std::string EveryPrintable() {
    std::string s = "O'Brien ";
    for (char c = 0x20; c < 0x7F; ++c)
        if (c != '/' && c != '\\') s += c;
    return s + ".frm";
}

std::vector<std::string> Names() {
    return {"O'Brien.frm", "a&b<c>d\"e.frm", "&amp;&apos;.frm", EveryPrintable(),
            "Gr\xC3\xBC\xC3\x9F" "e \xE6\x97\xA5\xE6\x9C\xAC 'x'.frm"};
}

std::set<std::string> Listing(const std::string& folder) {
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
        ZORPProjectElement e(n, wxString::FromUTF8(f.Local() + "/" + name), t, 0, false, n, 0);
        ASSERT_TRUE(f.project->Add(e, false)) << name;
    }
    wxString path = wxString::FromUTF8(f.Local() + "/Proj.qpz");
    ASSERT_TRUE(f.project->WriteQPZ(path));
    const std::string text = ReadFile(f.Local() + "/Proj.qpz");
    EXPECT_NE(std::string::npos, text.find("Name='O&apos;Brien.frm'")) << text;

    wxString open = path;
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
    ASSERT_TRUE(f.project->WriteQPZ(again));
    EXPECT_EQ(text, ReadFile(f.fx.Root() + "/again.qpz"));
}

TEST(ProjectQuoting, LibraryRoundTripsEveryName) {
    QzkitFixture fx;
    ProjectPtr p(QzkitCreateProject(fx.StartFile()));
    p->SetFolderProjectNames("F", "P");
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

    ProjectPtr q(QzkitCreateProject(fx.StartFile()));
    q->ReadProject(out);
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

// Library project files are byte strings: bytes that are no UTF-8 pass
// through unchanged.
TEST(ProjectQuoting, LibraryKeepsBytesThatAreNotUtf8) {
    QzkitFixture fx;
    const std::string file = fx.Scratch("latin") + "/P.qpz";
    WriteFile(file, "<?xml version='1.0' encoding='ISO-8859-1'?>\n<QPZ Version='1.0'>\n<INFORMATION>\n"
                    " <FOLDER_NAME>F</FOLDER_NAME>\n <PROJECT_NAME>P</PROJECT_NAME>\n"
                    " <PROJECT_TITLE>M\xFCller \xAB\xBB</PROJECT_TITLE>\n</INFORMATION>\n<RESOURCES>\n"
                    " <RESOURCE Name='Gr\xFC\xDF" "e.frm' Type='frm' Scope='0' Description='\xFF\xFE\x80'/>\n"
                    "</RESOURCES>\n</QPZ>\n");
    ProjectPtr p(QzkitCreateProject(fx.StartFile()));
    p->ReadProject(file);
    ASSERT_EQ(1L, long(p->GetElementCount())) << p->GetMessages();
    EXPECT_EQ("Gr\xFC\xDF" "e.frm", p->GetElement(0)->Name());
    EXPECT_EQ("\xFF\xFE\x80", p->GetElement(0)->Description());
    EXPECT_EQ("M\xFCller \xAB\xBB", p->GetTitle());
    const std::string out = fx.Scratch("latin-out") + "/P.qpz";
    ASSERT_EQ(0, p->WriteProject(out) & QZKIT_ERROR) << p->GetMessages();
    const std::string text = ReadFile(out);
    EXPECT_NE(std::string::npos, text.find("Name='Gr\xFC\xDF" "e.frm'")) << text;
    EXPECT_NE(std::string::npos, text.find("Description='\xFF\xFE\x80'")) << text;
}

// A killed save left temporary files: the next save of the project file
// removes those whose writer is gone, and only those.
TEST(ProjectSave, RemovesStaleTempFilesOfTheProjectFile) {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child);

    ProjectModelFixture f;
    f.Name();
    MakeDirs(f.Local());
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
    ASSERT_EQ(0, p->WriteProject(local + "/P.qpz")) << p->GetMessages();
    EXPECT_EQ(0u, Listing(local).count(libStale));
}
