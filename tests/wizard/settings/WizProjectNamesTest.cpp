/*
 * Tests the check of typed project and folder names, which returns a message and the position of
 * the first offending character, and the building of a project file's path. What counts as invalid
 * depends on ZORP_CODEPAGE, so the name check runs under two code pages.
 */
#include "settings/WizProjectSettings.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace zorpwiz;

TEST(WizProjectNames, CheckedAsTyped) {
    const zorptest::EnvOverride codePage("ZORP_CODEPAGE", "1252");
    struct Case {
        const char* what;
        const char* name;  // UTF-8
        const char* message;
        int position;
    } cases[] = {
        {"Project", "ab", "", 0},
        {"Project", "", "", 0},
        {"Project", "ab ", "Project Name contains a blank space", 2},
        {"Folder", "a..b", "Folder Name 'a..b' contains invalid character .", 1},
        {"Folder", "a*b\\c", "Folder Name 'a*b\\c' contains invalid character *", 1},
        {"Project", "x(1)", "Project Name 'x(1)' contains invalid character (", 1},
        {"Project", "a%1$sb", "Project Name 'a%1$sb' contains invalid character %", 1},
        {"Folder", "caf\xc3\xa9", "Folder Name 'caf\xc3\xa9' contains invalid character \xc3\xa9", 3},
    };
    for (const Case& c : cases) {
        // Starts at -1 to prove that the check sets the position to 0 for a good name too. For
        // "a..b" it is 1, the first of the two dots.
        int position = -1;
        EXPECT_EQ(CheckProjectNameText(c.what, wxString::FromUTF8(c.name), position), wxString::FromUTF8(c.message))
            << c.name;
        EXPECT_EQ(position, c.position) << c.name;
    }
    const zorptest::EnvOverride utf8("ZORP_CODEPAGE", "65001");
    int position = -1;
    // The same name that code page 1252 refused passes under 65001.
    EXPECT_EQ(CheckProjectNameText("Folder", wxString::FromUTF8("caf\xc3\xa9"), position), "");
}

TEST(WizProjectNames, ProjectFilePath) {
    EXPECT_EQ(MakeProjectFilePath("/lib/res/f/p", "p"), "/lib/res/f/p/p.qpz");
    EXPECT_EQ(MakeProjectFilePath("/lib/res/f/p/", "p"), "/lib/res/f/p/p.qpz");
}
