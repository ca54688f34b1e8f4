// Copying a language's help files and readme into the interpreter's root.
#include "app/LanguageSupportFiles.h"
#include "TestUtil.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <fstream>
#include <sstream>

namespace {

// Runs UpdateLanguageSupportFiles on a temporary root and reads the files back. Each language's
// copy holds a different text, so the content tells which one is in place. A missing language
// folder counts as success, while a folder without a readme gives false although its help files
// are still copied.
std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the text is written out before
// anything reads the file.
void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace

TEST(LanguageSupportFiles, MissingLanguageFolderChangesNothing) {
    zorptest::TempDir root;
    Write(root.Join("Readme.txt"), "english");
    EXPECT_TRUE(UpdateLanguageSupportFiles(wxString(root.Path()), "Deutsch"));
    EXPECT_EQ(Slurp(root.Join("Readme.txt")), "english");
}

TEST(LanguageSupportFiles, CopiesHelpFilesAndReportsAMissingReadme) {
    zorptest::TempDir root;
    // Parents come before their children, as wxMkdir makes one level at a time.
    for (const char* folder : {"Deutsch", "Deutsch/helpfiles", "Deutsch/helpfiles/zorpref", "Deutsch/helpfiles/zorpide",
                               "helpfiles", "helpfiles/zorpref", "helpfiles/zorpide"})
        wxMkdir(wxString(root.Join(folder)));
    Write(root.Join("Deutsch/helpfiles/zorpref/zorpref.chm"), "referenz");
    Write(root.Join("Deutsch/helpfiles/zorpide/zorpide.chm"), "handbuch");
    Write(root.Join("helpfiles/zorpref/zorpref.chm"), "reference");
    Write(root.Join("Readme.txt"), "english");
    EXPECT_FALSE(UpdateLanguageSupportFiles(wxString(root.Path()), "Deutsch"));
    EXPECT_EQ(Slurp(root.Join("helpfiles/zorpref/zorpref.chm")), "referenz");
    // This target did not exist before: the copy creates files as well as replacing them.
    EXPECT_EQ(Slurp(root.Join("helpfiles/zorpide/zorpide.chm")), "handbuch");
    EXPECT_EQ(Slurp(root.Join("Readme.txt")), "english");

    Write(root.Join("Deutsch/Readme.txt"), "deutsch");
    EXPECT_TRUE(UpdateLanguageSupportFiles(wxString(root.Path()), "Deutsch"));
    EXPECT_EQ(Slurp(root.Join("Readme.txt")), "deutsch");
}
