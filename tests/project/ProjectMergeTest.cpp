// Database project merge: CSV and project sources, the field mapping, whole
// name renaming in the database master, the field delimiter.
#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/listbox.h>
#include <wx/textdlg.h>

#include <memory>

#include "ModalAnswerer.h"
#include "QzkitFixture.h"
#include "ZORPProject.h"
#include "ZORPProjectMergeDlg.h"

using namespace zorptest;

namespace {

// Lays out a target project F/T whose job keeps its data behind STARTDBM and whose master uses the
// same field names. fx is declared before config because config's path is taken from fx.Root(),
// and members are built in declaration order.
struct MergeEnv {
    MergeEnv()
        : config("zorptest", wxEmptyString, wxString(fx.Root() + "/zorp.ini"), wxEmptyString,
                 wxCONFIG_USE_LOCAL_FILE) {
        config.Write("qmfdir", wxString(fx.QmfDir()));
        MakeDirs(fx.LocalFolder("F", "T"));
        WriteFile(Sub(), "[ (F) (T) ] SETPROJECT\n(master.dbm) STARTDBM\nFIRST:FIELD1:FIELD10:PHONE\nJo:x:y:123\n");
        WriteFile(Master(), kMaster);
        // The master is listed and the job has a SubmissionOrder; NotADatabaseProject overwrites
        // this file with one that has neither and expects the merge to be refused.
        WriteFile(Target(), QzkitFixture::ProjectFileText(
                                "F", "T", {{"master.dbm", "dbm", 0}, {"job.sub", "sub", 0, "SubmissionOrder='0'"}}));
    }
    std::string Target() const { return fx.LocalFolder("F", "T") + "/T.qpz"; }
    std::string Sub() const { return fx.LocalFolder("F", "T") + "/job.sub"; }
    std::string Master() const { return fx.LocalFolder("F", "T") + "/master.dbm"; }
    // The project is given a pointer to config, so it must not outlive this object; the tests
    // declare env before p, which destroys p first.
    std::unique_ptr<ZORPProject> Create() {
        return std::unique_ptr<ZORPProject>(ZORPProjectFactory().Create(nullptr, nullptr, &config, nullptr, nullptr));
    }
    // FIELD1 is the start of both FIELD10 and FIELD1X. A replacement by substring would spoil
    // those two, so this text shows whether names are matched whole.
    static constexpr const char* kMaster =
        "$$FIRST. $$FIELD1. $$FIELD10. [=FIRST=] [=FIELD10=]\n"
        "/WIZVAR FIELD1 def WIZVAR FIELD10\n"
        "(a, FIELD1, FIELD10) FIELD10 SHL FIELD1 SH\n"
        "$$PHONE. FIELD1X SHL\n";

    QzkitFixture fx;
    wxFileConfig config;
};

// Answers the mapping dialog with data -> DBM pairs.
ModalAnswerer::Handler MapFields(std::vector<std::pair<wxString, wxString>> pairs, int answer = wxID_OK) {
    return [pairs, answer](wxDialog* d) {
        auto* dialog = dynamic_cast<MapDataFieldsDlg*>(d);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return static_cast<int>(wxID_CANCEL);
        EXPECT_EQ(dialog->GetTitle(), "Map Database Fields");
        auto* data = dynamic_cast<wxListBox*>(dialog->FindWindow(MapDataFieldsDlg::ID_DATA_FIELDS));
        auto* dbm = dynamic_cast<wxListBox*>(dialog->FindWindow(MapDataFieldsDlg::ID_DBM_FIELDS));
        for (const auto& p : pairs) {
            // Chosen by name and not by index, because each mapping takes both names out of their
            // lists and shifts those that follow.
            data->SetStringSelection(p.first);
            dbm->SetStringSelection(p.second);
            wxCommandEvent click(wxEVT_BUTTON, MapDataFieldsDlg::ID_MAP);
            click.SetEventObject(dialog->FindWindow(MapDataFieldsDlg::ID_MAP));
            dialog->FindWindow(MapDataFieldsDlg::ID_MAP)->ProcessWindowEvent(click);
        }
        return answer;
    };
}

// Confirms value whether or not it is valid; rejecting it is left to the merge, so a bad value
// needs a message answer and another Delimiter queued after it.
ModalAnswerer::Handler Delimiter(const wxString& value) {
    return [value](wxDialog* d) {
        auto* entry = dynamic_cast<wxTextEntryDialog*>(d);
        EXPECT_NE(entry, nullptr);
        if (!entry) return static_cast<int>(wxID_CANCEL);
        EXPECT_EQ(entry->GetTitle(), "Specify a field delimiter character");
        entry->SetValue(value);
        return static_cast<int>(wxID_OK);
    };
}

}  // namespace

// Answers are queued in the order the dialogs appear: prompt, error, prompt, mapping, report.
// Replacing FIELD1 by F10 as a substring would turn FIELD10 into F100; matched whole, FIELD1
// becomes F10 and FIELD10 becomes F1.
TEST(ProjectMerge, CsvSourceRenamesWholeNamesOnce) {
    ModalAnswerer::Get().Reset();
    MergeEnv env;
    std::string csv = env.fx.Scratch("in") + "/people.CSV";
    // The blank last line checks that it is not carried over: the merged job ends right after
    // Ann;a;b, without a line end.
    WriteFile(csv, "NAME1;F1;F10\nAnn;a;b\n\n");
    ModalAnswerer::Get().Expect(Delimiter(";;"));  // two characters: asked again
    ModalAnswerer::Get().Expect(wxID_OK);
    ModalAnswerer::Get().Expect(Delimiter(";"));
    // FIELD1 and FIELD10 trade places with the data names F10 and F1.
    ModalAnswerer::Get().Expect(MapFields({{"NAME1", "FIRST"}, {"F1", "FIELD10"}, {"F10", "FIELD1"}}));
    ModalAnswerer::Get().Expect(wxID_OK);  // report of the unmapped PHONE
    auto p = env.Create();
    wxString source = csv, target = env.Target();
    EXPECT_EQ(p->MergeDatabaseProjects(source, target), target);
    EXPECT_EQ(ModalAnswerer::Get().Pending(), 0u);
    const auto& seen = ModalAnswerer::Get().Seen();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[1].title, "Invalid Field Delimiter Character");
    EXPECT_EQ(seen[4].title, "Project Merge Information");
    EXPECT_TRUE(seen[4].message.Contains("PHONE"));

    // The delimiter differs from the default colon, so a SETDBSEP line is put in before STARTDBM.
    // The header takes the data names in file order and then the unmapped PHONE, while the rows
    // gain no value for it.
    EXPECT_EQ(ReadFile(env.Sub()),
              "[ (F) (T) ] SETPROJECT\n(;) SETDBSEP\n(master.dbm) STARTDBM\nNAME1;F1;F10;PHONE\nAnn;a;b");
    EXPECT_EQ(ReadFile(env.Master()),
              "$$NAME1. $$F10. $$F1. [=NAME1=] [=F1=]\n"
              "/WIZVAR F10 def WIZVAR F1\n"
              "(a, F10, F1) F1 SHL F10 SH\n"
              "$$PHONE. FIELD1X SHL\n");
    EXPECT_FALSE(wxFileExists(env.Sub() + ".bak"));
    EXPECT_FALSE(wxFileExists(env.Master() + ".bak"));
}

TEST(ProjectMerge, CsvWithColonAddsNoSeparatorAndReplacesAnExistingOne) {
    MergeEnv env;  // one resource library per process: the start file is read once
    // The second pass rewrites only the job, so the master still carries A and B from the first.
    // FIRST and PHONE can be mapped again because the dialog takes its names from the job's
    // header.
    for (bool existing : {false, true}) {
        ModalAnswerer::Get().Reset();
        if (existing)
            WriteFile(env.Sub(), "[ (F) (T) ] SETPROJECT\n(|) SETDBSEP\n(master.dbm) STARTDBM\r\nFIRST|PHONE\r\nJo|1\r\n");
        std::string csv = env.fx.Scratch("in") + "/p.csv";
        WriteFile(csv, "A:B\n1:2\n");
        ModalAnswerer::Get().Expect(Delimiter(":"));
        ModalAnswerer::Get().Expect(MapFields({{"A", "FIRST"}, {"B", "PHONE"}}));
        if (!existing) ModalAnswerer::Get().Expect(wxID_OK);  // FIELD1 and FIELD10 unmapped
        auto p = env.Create();
        wxString source = csv, target = env.Target();
        EXPECT_EQ(p->MergeDatabaseProjects(source, target), target);
        EXPECT_EQ(ModalAnswerer::Get().Pending(), 0u);
        // With a colon, an existing SETDBSEP has its operand changed and is not removed, and a
        // missing one is not added. Line ends before the data are kept, here CRLF after STARTDBM,
        // while header and rows are written with LF.
        EXPECT_EQ(ReadFile(env.Sub()), existing ? "[ (F) (T) ] SETPROJECT\n(:) SETDBSEP\n(master.dbm) STARTDBM\r\nA:B\n1:2"
                                                : "[ (F) (T) ] SETPROJECT\n(master.dbm) STARTDBM\nA:B:FIELD1:FIELD10\n1:2");
    }
}

// One pair is mapped before the cancel, so this also shows that a partial mapping leaves no trace
// in the job or the master.
TEST(ProjectMerge, CancelChangesNothing) {
    ModalAnswerer::Get().Reset();
    MergeEnv env;
    std::string csv = env.fx.Scratch("in") + "/p.csv";
    WriteFile(csv, "A:B\n1:2\n");
    std::string sub = ReadFile(env.Sub()), master = ReadFile(env.Master());
    ModalAnswerer::Get().Expect(Delimiter(":"));
    ModalAnswerer::Get().Expect(MapFields({{"A", "FIRST"}}, wxID_CANCEL));
    auto p = env.Create();
    wxString source = csv, target = env.Target();
    EXPECT_EQ(p->MergeDatabaseProjects(source, target), "");
    EXPECT_EQ(ReadFile(env.Sub()), sub);
    EXPECT_EQ(ReadFile(env.Master()), master);
    EXPECT_FALSE(wxFileExists(env.Sub() + ".bak"));
}

// A source project gives its data under the target's names, whether it lies
// in the library or, unpacked from a container, in a folder of its own
// beside the files its project names.
TEST(ProjectMerge, ProjectSourceCarriesItsDataUnderTheTargetNames) {
    for (bool unpacked : {false, true}) {
        SCOPED_TRACE(unpacked ? "unpacked" : "in the library");
        ModalAnswerer::Get().Reset();
        MergeEnv env;
        const std::string folder = unpacked ? env.fx.Scratch("unpacked") : env.fx.LocalFolder("S", "P");
        MakeDirs(folder);
        // Unpacked, the same project lies in the library too, with other data.
        if (unpacked) {
            MakeDirs(env.fx.LocalFolder("S", "P"));
            // A decoy with the same folder, project and file name: if the merge looked the job up
            // in the library instead of beside the project file, Zed:000 would appear in the
            // result.
            WriteFile(env.fx.LocalFolder("S", "P") + "/src.sub", "[ (S) (P) ] SETPROJECT\n(src.dbm) STARTDBM\nNAME:TEL\nZed:000\n");
        }
        WriteFile(folder + "/src.sub", "%!\n[ (S) (P) ] SETPROJECT\n(src.dbm) STARTDBM\nNAME:TEL\nAnn:555\nBob:666\n");
        WriteFile(folder + "/src.dbm", "$$NAME.\n");
        WriteFile(folder + "/P.qpz", QzkitFixture::ProjectFileText("S", "P", {{"src.dbm", "dbm", 0},
                                                                              {"src.sub", "sub", 0, "SubmissionOrder='0'"}}));
        // No delimiter prompt is queued here: the separator comes from the source job, which names
        // none and so falls back on the colon.
        ModalAnswerer::Get().Expect(MapFields({{"NAME", "FIRST"}, {"TEL", "PHONE"}}));
        ModalAnswerer::Get().Expect(wxID_OK);  // FIELD1 and FIELD10 unmapped
        auto p = env.Create();
        wxString source = folder + "/P.qpz", target = env.Target();
        EXPECT_EQ(p->MergeDatabaseProjects(source, target), target);
        // The source's %! line and final line end survive: the result is the source job with
        // folder, project and master replaced by the target's and the header extended by the
        // unmapped fields.
        EXPECT_EQ(ReadFile(env.Sub()),
                  "%!\n[ (F) (T) ] SETPROJECT\n(master.dbm) STARTDBM\nNAME:TEL:FIELD1:FIELD10\nAnn:555\nBob:666\n");
        EXPECT_EQ(p->GetProjectName(), "T");
    }
}

TEST(ProjectMerge, NotADatabaseProject) {
    ModalAnswerer::Get().Reset();
    MergeEnv env;
    // The job on disk still contains STARTDBM, so the refusal must come from the resource list in
    // the project file. The delimiter is asked for first, and no mapping dialog follows.
    WriteFile(env.Target(), QzkitFixture::ProjectFileText("F", "T", {{"job.sub", "sub", 0}}));
    std::string csv = env.fx.Scratch("in") + "/p.csv";
    WriteFile(csv, "A:B\n1:2\n");
    ModalAnswerer::Get().Expect(Delimiter(":"));
    ModalAnswerer::Get().Expect(wxID_OK);
    auto p = env.Create();
    wxString source = csv, target = env.Target();
    EXPECT_EQ(p->MergeDatabaseProjects(source, target), "");
    ASSERT_EQ(ModalAnswerer::Get().Seen().size(), 2u);
    EXPECT_EQ(ModalAnswerer::Get().Seen()[1].title, "Project Merge Error");
}

// The texts follow PostScript syntax: octal 073 is 59, a semicolon, and hexadecimal 3B is 59 too;
// 011 is a tab. A leading space inside the string is skipped, a comment before the operator is
// ignored, and an operand that is not a string, such as /x, gives the default colon.
TEST(ProjectMerge, FieldSeparator) {
    MergeEnv env;
    auto p = env.Create();
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"(\\073) SETDBSEP (x.dbm) STARTDBM", ";"},
        {"(\\011) SETDBSEP", "\t"},
        {"( |) SETDBSEP", "|"},
        {"<3B> SETDBSEP", ";"},
        {"/x SETDBSEP", ":"},
        {"(;) % comment\n SETDBSEP", ";"},
    };
    for (const Case& k : cases) {
        wxString text = k.text;
        EXPECT_EQ(p->GetDbFieldSeparator(text), k.expected) << k.text;
    }
    wxString none = "(x.dbm) STARTDBM";
    EXPECT_EQ(p->GetDbFieldSeparator(none), ":");
    // With no SETDBSEP in the text, the library's qmf.def is consulted before the colon default.
    // The call above already ran without this setting, so its result must not be remembered.
    WriteFile(env.fx.QmfDir() + "/src/qmf.def", "(#) SETDBSEP\n");
    EXPECT_EQ(p->GetDbFieldSeparator(none), "#");
}

TEST(ProjectMerge, MappingDialogMovesNamesBetweenLists) {
    ModalAnswerer::Get().Reset();
    MapDataFieldsDlg dialog(nullptr, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                            wxCAPTION | wxSYSTEM_MENU | wxTAB_TRAVERSAL, "dialogBox");
    dialog.SetDataFields(wxArrayString(1, wxString("A")), wxArrayString(1, wxString("1")));
    wxArrayString dbm;
    dbm.Add("X");
    dbm.Add("Y");
    dialog.SetDBMFields(dbm, dbm);
    auto click = [&dialog](int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(dialog.FindWindow(id));
        dialog.FindWindow(id)->ProcessWindowEvent(event);
    };
    auto* data = dynamic_cast<wxListBox*>(dialog.FindWindow(MapDataFieldsDlg::ID_DATA_FIELDS));
    auto* fields = dynamic_cast<wxListBox*>(dialog.FindWindow(MapDataFieldsDlg::ID_DBM_FIELDS));
    auto* mapped = dynamic_cast<wxListBox*>(dialog.FindWindow(MapDataFieldsDlg::ID_MAPPED_DBM));
    ASSERT_TRUE(data && fields && mapped);

    ModalAnswerer::Get().Expect(wxID_OK);  // nothing selected
    click(MapDataFieldsDlg::ID_MAP);
    ASSERT_EQ(ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(ModalAnswerer::Get().Seen()[0].title, "Project Merge");
    EXPECT_TRUE(ModalAnswerer::Get().Seen()[0].message.Contains("'Data File Fields'"));

    data->SetSelection(0);
    fields->SetSelection(1);
    click(MapDataFieldsDlg::ID_MAP);
    wxArrayString d, b, left;
    dialog.GetMappedFields(d, b);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0], "A");
    EXPECT_EQ(b[0], "Y");
    EXPECT_FALSE(dialog.FindWindow(MapDataFieldsDlg::ID_MAP)->IsEnabled());  // no data field left
    EXPECT_TRUE(dialog.FindWindow(MapDataFieldsDlg::ID_UNMAP)->IsEnabled());

    mapped->SetSelection(0);
    click(MapDataFieldsDlg::ID_UNMAP);
    dialog.GetUnmappedDBMFields(left);
    EXPECT_EQ(left, dbm);  // "Y" went back to the end of the list
    // d and b still hold A and Y from the earlier call, so GetMappedFields has to replace their
    // contents and not append.
    dialog.GetMappedFields(d, b);
    EXPECT_TRUE(d.empty());
    EXPECT_TRUE(dialog.FindWindow(MapDataFieldsDlg::ID_MAP)->IsEnabled());
    EXPECT_FALSE(dialog.FindWindow(MapDataFieldsDlg::ID_UNMAP)->IsEnabled());
}
