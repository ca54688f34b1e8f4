// The main window's tables without windows: the job-kind scan, the recent-file
// list and the tool-mode names.
#include "app/AboutBox.h"
#include "frame/Frame.h"
#include "frame/JobKind.h"
#include "frame/RecentFiles.h"
#include "TestUtil.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>

#include <memory>

// Checks helpers that return plain values, so no window is created. Job files are written to a
// temporary folder and classified by name and leading content, and the recent-file list is kept in
// a wxFileConfig inside such a folder, where later steps build on the keys earlier ones left.
// Tool-mode names and About rows are compared with fixed expected texts, including out-of-range
// numbers and a version text that is too short.
TEST(ShellTables, ScanJobKind) {
    zorptest::TempDir dir;
    struct Case {
        const char* name;
        std::string text;
        int kind;
        const char* folder;
        const char* project;
    };
    // Both padded cases expect JOBKIND_SINGLE: a marker behind 1100 blanks, or a SETPROJECT behind
    // 4200, must not count. Shortening a pad may bring it back into the scanned part.
    const std::string pad(1100, ' ');
    const std::string bigPad(4200, ' ');
    // A .qzc name decides alone, in either letter case and even for an empty file. SETPROJECT
    // inside a % comment or a string is ignored, a single operand gets the folder "projects", and
    // the last call wins.
    const Case cases[] = {
        {"report.qzc", "%!\n(x) SHL\n", JOBKIND_CONTAINER, "", ""},
        {"REPORT.QZC", "", JOBKIND_CONTAINER, "", ""},
        {"notes.txt", "<?xml?>\n<qpz version='1'>", JOBKIND_PROJECT, "", ""},
        {"late.qpz", pad + "<QPZ>", JOBKIND_SINGLE, "", ""},
        {"late.zorp", bigPad + "(a) (b) SETPROJECT\n", JOBKIND_SINGLE, "", ""},
        {"comment.zorp", "%!\n% (a) (b) SETPROJECT\n(c SETPROJECT) SHL\n", JOBKIND_SINGLE, "", ""},
        {"two.zorp", "(myfolder) (myproj) SETPROJECT\n", JOBKIND_SETPROJECT, "myfolder", "myproj"},
        {"one.zorp", "(proj) SETPROJECT\n", JOBKIND_SETPROJECT, "projects", "proj"},
        {"doubled.zorp", "((a)) (b) SETPROJECT\n", JOBKIND_SETPROJECT, "a", "b"},
        {"array.zorp", "[ (F) (P) ] SETPROJECT\n", JOBKIND_SETPROJECT, "F", "P"},
        {"last.zorp", "(a) (b) SETPROJECT\n(c) (d) SETPROJECT\n", JOBKIND_SETPROJECT, "c", "d"},
        {"plain.zorp", "%!\n(x) SHL\n", JOBKIND_SINGLE, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Join(c.name);
        ASSERT_TRUE(zorptest::WriteFile(path, c.text));
        wxString folder, project;
        EXPECT_EQ(c.kind, Frame::ScanJobKind(path, &folder, &project));
        EXPECT_EQ(wxString(c.folder), folder);
        EXPECT_EQ(wxString(c.project), project);
    }
    wxString folder, project;
    // With nothing to read, the name alone decides the kind.
    EXPECT_EQ(JOBKIND_SINGLE, ScanJobKind(dir.Join("missing.zorp"), &folder, &project));
    EXPECT_EQ(JOBKIND_CONTAINER, ScanJobKind(dir.Join("missing.qzc"), &folder, &project));
}

TEST(ShellTables, RecentFileList) {
    zorptest::TempDir dir;
    // Declared after dir, so the config is destroyed, and flushed to its file, before the folder
    // object goes.
    auto config = std::make_unique<wxFileConfig>("t", "", dir.Join("t.ini"), "", wxCONFIG_USE_LOCAL_FILE);
    wxString value;
    // Missing limit: seven opens keep the new name and five earlier ones.
    for (int i = 1; i <= 7; ++i) AddRecentFileToConfig(config.get(), wxString::Format("/j/%d.zjb", i));
    config->Read("lastfile_names", &value);
    EXPECT_EQ("/j/7.zjb,/j/6.zjb,/j/5.zjb,/j/4.zjb,/j/3.zjb,/j/2.zjb", value);
    // The missing limit was stored as 5, and the list holds one name more than the limit: 5 + 1 =
    // 6.
    config->Read("lastfile_number", &value);
    EXPECT_EQ("5", value);
    EXPECT_EQ(6u, RecentFileNames(config.get()).size());

    // A name contained in the new entry goes; the reverse keeps both.
    config->Write("lastfile_names", "/a/job.zjb.bak");
    AddRecentFileToConfig(config.get(), "/a/job.zjb");
    config->Read("lastfile_names", &value);
    EXPECT_EQ("/a/job.zjb,/a/job.zjb.bak", value);
    // Now the stored name is part of the new one, so only the new entry remains.
    config->Write("lastfile_names", "/a/job.zjb");
    AddRecentFileToConfig(config.get(), "/a/job.zjb.bak");
    config->Read("lastfile_names", &value);
    EXPECT_EQ("/a/job.zjb.bak", value);

    struct Limit {
        const char* stored;
        long limit;
    };
    // 40 is capped at 16; zero, negative and non-numeric texts fall back to 5; 1 and 16 are kept.
    for (const Limit& l : {Limit{"40", 16}, Limit{"0", 5}, Limit{"-3", 5}, Limit{"x", 5}, Limit{"16", 16},
                           Limit{"1", 1}}) {
        config->Write("lastfile_number", l.stored);
        EXPECT_EQ(l.limit, RecentFileLimit(config.get())) << l.stored;
    }
    // Newlines and commas both separate: this gives a, b, an empty name and c, while the trailing
    // separators add nothing.
    config->Write("lastfile_names", "a\nb,,c,\n");
    const wxArrayString names = RecentFileNames(config.get());
    ASSERT_EQ(4u, names.size());
    EXPECT_EQ("", names[2]);
    EXPECT_EQ("c", names[3]);
}

TEST(ShellTables, ToolModeNames) {
    EXPECT_STREQ("IDE_TOOLMODE_NONE", GetToolModeName(0));
    EXPECT_STREQ("IDE_TOOLMODE_POSITION", GetToolModeName(2));
    EXPECT_STREQ("IDE_TOOLMODE_IDDG", GetToolModeName(8));
    // Values just outside 0 to 8 give the placeholder.
    EXPECT_STREQ("???", GetToolModeName(9));
    EXPECT_STREQ("???", GetToolModeName(-1));
}

// The About rows: service words 2-4 in their rows, missing words empty, the
// toolkit's real version last.
TEST(ShellTables, AboutRows) {
    auto value = [](const std::vector<AboutRow>& rows, const wxString& label) {
        for (const AboutRow& row : rows)
            if (row.label == label) return row.value;
        // Tells a missing row from a row whose value is empty.
        return wxString("(no row)");
    };
    // Space, tab and newline all split words: "Ghost" is skipped, 10.0, 2.1 and 3.3 are used, and
    // "extra" is ignored.
    const std::vector<AboutRow> full = AboutRows("Ghost 10.0\t2.1\n3.3 extra", "1.0.0");
    ASSERT_EQ(17u, full.size());
    EXPECT_EQ("7.0.1", value(full, "Moro Designer Core:"));
    EXPECT_EQ("10.0", value(full, "Moro Interpreter:"));
    EXPECT_EQ("2.1", value(full, "ZORP Extensions:"));
    EXPECT_EQ("3.3", value(full, "ZORP DDG:"));
    EXPECT_EQ("1.0.0", value(full, "Text Editor:"));
    EXPECT_EQ("2.0.6", value(full, "QZKIT:"));
    EXPECT_EQ("wxWidgets:", full.back().label);
    EXPECT_EQ(wxString(wxVERSION_NUM_DOT_STRING), full.back().value);
    int groups = 0;
    for (const AboutRow& row : full) groups += row.groupStart;
    EXPECT_EQ(5, groups);

    const std::vector<AboutRow> shortText = AboutRows("Ghost 10.0", "");
    EXPECT_EQ("10.0", value(shortText, "Moro Interpreter:"));
    EXPECT_EQ("", value(shortText, "ZORP Extensions:"));
    EXPECT_EQ("", value(shortText, "ZORP DDG:"));
}
