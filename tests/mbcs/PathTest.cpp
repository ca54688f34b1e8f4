/*
 * Checks path splitting, trimming and joining, file searching, and the text logic behind a file
 * dialog. Paths travel as byte strings: B puts one byte in each wxString character, and S turns
 * results back for comparison. Tests with Shift-JIS names set ZORP_CODEPAGE to 932 first, because
 * the path functions take no encoding argument. The search tests create real files in a temporary
 * folder and compare sets of names, since a directory listing has no fixed order.
 */
#include "MBCSPath.h"
#include "MbcsTestUtil.h"
#include "TestUtil.h"

#include <wx/filefn.h>
#include <wx/log.h>

#include <gtest/gtest.h>

#include <set>

namespace {

// Collects log messages instead of showing them.
class CaptureLog : public wxLog {
public:
    // SetActiveTarget returns the target it replaces. The destructor puts that one back, so
    // capturing lasts as long as the object's scope.
    CaptureLog() : m_old(wxLog::SetActiveTarget(this)) {}
    ~CaptureLog() override { wxLog::SetActiveTarget(m_old); }
    std::vector<wxString> messages;

protected:
    // wxLog may put a time stamp or level prefix before the text, so tests should look for a
    // substring, not for equality.
    void DoLogTextAtLevel(wxLogLevel, const wxString& msg) override { messages.push_back(msg); }

private:
    wxLog* m_old;
};

}  // namespace

TEST(MbcsPath, SplittingPaths) {
    zorptest::EnvOverride cp("ZORP_CODEPAGE", "932");
    struct Case {
        std::string path, folder, folder2, name, base, ext;
    };
    // The root is the one folder that keeps its slash in both folder forms. The extension starts
    // after the last dot, so a.b.eps gives base a.b and extension eps.
    const Case cases[] = {
        {"C:/dir/file.ps", "C:/dir", "C:/dir/", "file.ps", "file", "ps"},
        // A backslash is a character of a name, never a separator.
        {"C:\\dir\\file.ps", "", "", "C:\\dir\\file.ps", "C:\\dir\\file", "ps"},
        {"/d/back\\slash.jdt", "/d", "/d/", "back\\slash.jdt", "back\\slash", "jdt"},
        {"/d\\e/f\\", "/d\\e", "/d\\e/", "f\\", "f\\", ""},
        {"/home/u/a.b.eps", "/home/u", "/home/u/", "a.b.eps", "a.b", "eps"},
        {"name", "", "", "name", "name", ""},
        {"/name", "/", "/", "name", "name", ""},
        {"\\name", "", "", "\\name", "\\name", ""},
        {"/dir/", "/dir", "/dir/", "", "", ""},
        {"", "", "", "", "", ""},
        // Shift-JIS folder name ending in a character with trail byte 5C.
        {"/data/\x95\x5C/file", "/data/\x95\x5C", "/data/\x95\x5C/", "file", "file", ""},
        {"/data/\x95\x5C", "/data", "/data/", "\x95\x5C", "\x95\x5C", ""},
        {"a\x95\x5C" "b.ps", "", "", "a\x95\x5C" "b.ps", "a\x95\x5C" "b", "ps"},
    };
    for (const Case& c : cases) {
        const wxString path = B(c.path);
        EXPECT_EQ(S(MBCS_PathOnly(path)), c.folder) << c.path;
        EXPECT_EQ(S(MBCS_PathOnly2(path)), c.folder2) << c.path;
        EXPECT_EQ(S(MBCS_FileNameFromPath(path)), c.name) << c.path;
        wxString f, n, e;
        // The three-way split has to agree with the single functions: same folder as
        // MBCS_PathOnly, and base plus extension making up the file name.
        MBCS_SplitPath(path, &f, &n, &e);
        EXPECT_EQ(S(f), c.folder) << c.path;
        EXPECT_EQ(S(n), c.base) << c.path;
        EXPECT_EQ(S(e), c.ext) << c.path;
    }
    wxString only;
    // Output pointers are optional; a null one is skipped, even when all three are null.
    MBCS_SplitPath(B("/x/y.z"), nullptr, nullptr, &only);
    EXPECT_EQ(only, "z");
    MBCS_SplitPath(B("/x/y.z"), nullptr, nullptr, nullptr);
}

// In string form a parenthesis gets a backslash before it, and a character ending in 5C gets a
// second 5C after it. So 95 5C ( b ) becomes 95 5C 5C \( b \), while the slash that separates
// folder and name is still found on the unescaped characters.
TEST(MbcsPath, StringFormEscapesForPostScript) {
    zorptest::EnvOverride cp("ZORP_CODEPAGE", "932");
    EXPECT_EQ(S(MBCS_FileNameFromPath(B("/d/a\x95\x5C(b).ps"), true)), "a\x95\x5C\x5C\\(b\\).ps");
    EXPECT_EQ(S(MBCS_PathOnly(B("/d\x95\x5C/f"), true)), "/d\x95\x5C\x5C");
    wxString f, n, e;
    MBCS_SplitPath(B("/(d)/x\x95\x5C.ps"), &f, &n, &e, true);
    EXPECT_EQ(S(f), "/\\(d\\)");
    EXPECT_EQ(S(n), "x\x95\x5C\x5C");
    EXPECT_EQ(S(e), "ps");
    EXPECT_EQ(MBCS_FileNameFromPath(wxString(), true), "");
}

TEST(MbcsPath, ExistsAndTrimming) {
    zorptest::TempDir tmp;
    const wxString dir(tmp.Join("dir"));
    ASSERT_TRUE(zorptest::MakeDirs(tmp.Join("dir")));
    ASSERT_TRUE(zorptest::WriteFile(tmp.Join("file"), "x"));
    EXPECT_TRUE(MBCS_PathExists(dir));
    EXPECT_TRUE(MBCS_PathExists(dir + "/"));
    EXPECT_TRUE(MBCS_PathExists(dir + "//"));
    EXPECT_FALSE(MBCS_PathExists(dir + "\\"));  // a name ending in a backslash
    EXPECT_TRUE(MBCS_PathExists("/"));
    EXPECT_FALSE(MBCS_PathExists(""));
    // An existing regular file does not count as a path; the function answers for folders.
    EXPECT_FALSE(MBCS_PathExists(wxString(tmp.Join("file"))));
    EXPECT_FALSE(MBCS_PathExists(wxString(tmp.Join("none/"))));
    // Trimming must not change what a path means: "/" and "C:/" keep their slash, and "//" shrinks
    // to one slash instead of to nothing.
    EXPECT_EQ(MBCS_TrimTrailingSeparators("/"), "/");
    EXPECT_EQ(MBCS_TrimTrailingSeparators("//"), "/");
    EXPECT_EQ(MBCS_TrimTrailingSeparators("C:/"), "C:/");
    EXPECT_EQ(MBCS_TrimTrailingSeparators("/dir//"), "/dir");
    EXPECT_EQ(MBCS_TrimTrailingSeparators("/dir\\"), "/dir\\");
    zorptest::EnvOverride cp("ZORP_CODEPAGE", "932");
    EXPECT_EQ(S(MBCS_TrimTrailingSeparators(B("/a\x95\x5C"))), "/a\x95\x5C");
    // The last byte of the folder is 5C but belongs to the character 95 5C, so the join still has
    // to add a slash. No slash is added after an existing one or after an empty folder.
    EXPECT_EQ(S(MBCS_JoinPath(B("/a\x95\x5C"), "f")), "/a\x95\x5C/f");
    EXPECT_EQ(MBCS_JoinPath("/a/", "f"), "/a/f");
    EXPECT_EQ(MBCS_JoinPath("", "f"), "f");
}

TEST(MbcsFindFile, FilesFoldersAndBoth) {
    zorptest::TempDir tmp;
    for (const char* f : {"a.ps", "b.ps", "c.txt", "README"}) ASSERT_TRUE(zorptest::WriteFile(tmp.Join(f), "x"));
    // sub2.ps is a folder whose name matches *.ps, which makes the flag values 1 and 3 give
    // different results below.
    for (const char* d : {"sub", "sub2.ps"}) ASSERT_TRUE(zorptest::MakeDirs(tmp.Join(d)));
    const wxString root(tmp.Path());

    // The caller's FindFirst call runs while the arguments are evaluated, so the finder is already
    // positioned when the loop asks for the next name. An empty string ends the search.
    auto collect = [](MBCS_FindFile& finder, wxString first, bool folders) {
        std::set<std::string> found;
        for (wxString p = first; !p.empty(); p = folders ? finder.FindNextFolder() : finder.FindNextFileA())
            found.insert(std::string(p.utf8_str()));
        return found;
    };
    MBCS_FindFile finder;
    EXPECT_EQ(collect(finder, finder.FindFirstFileA(root + "/*.ps", 1), false),
              (std::set<std::string>{tmp.Join("a.ps"), tmp.Join("b.ps")}));
    EXPECT_EQ(collect(finder, finder.FindFirstFolder(root + "/*", 1), true),
              (std::set<std::string>{tmp.Join("sub"), tmp.Join("sub2.ps")}));
    EXPECT_EQ(collect(finder, finder.FindFirstFileA(root + "/*.ps", 3), false),
              (std::set<std::string>{tmp.Join("a.ps"), tmp.Join("b.ps"), tmp.Join("sub2.ps")}));
    // *.* also matches README, which has no dot: three files with an extension and README make
    // four.
    EXPECT_EQ(collect(finder, finder.FindFirstFileA(root + "/*.*", 1), false).size(), 4u);
    EXPECT_EQ(finder.FindFirstFileA(root + "/*.none", 1), "");
    EXPECT_EQ(finder.FindNextFileA(), "");

    // A copy takes pattern and flags, not the search in progress.
    MBCS_FindFile stored(root + "/c.*", 1);
    MBCS_FindFile copy(stored);
    EXPECT_EQ(copy.FindNextFileA(), "");
    // Called without arguments, the search uses the pattern and flags copied from the stored
    // finder.
    EXPECT_EQ(std::string(copy.FindFirstFileA().utf8_str()), tmp.Path() + "/c.txt");

    // Without a folder the search runs in "." and answers "./name".
    const wxString old = wxGetCwd();
    // The working folder belongs to the whole process, so it is put back right after the search
    // and before the result is checked.
    ASSERT_TRUE(wxSetWorkingDirectory(root));
    MBCS_FindFile here;
    const wxString first = here.FindFirstFileA("*.txt", 1);
    wxSetWorkingDirectory(old);
    EXPECT_EQ(first, "./c.txt");
}

TEST(MbcsFindFile, UnreadableFolderIsLogged) {
    CaptureLog log;
    MBCS_FindFile finder;
    EXPECT_EQ(finder.FindFirstFileA("/no/such/folder/*.ps", 1), "");
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_NE(log.messages[0].find("Cannot enumerate files with '/no/such/folder/*.ps'"), wxString::npos);
    EXPECT_EQ(finder.FindNextFileA(), "");
}

// In the pattern half of a filter *.* turns into *, while the description keeps its *.* text. A
// bare pattern gets a description, and a trailing bar is dropped.
TEST(MbcsFileDialogLogic, WildcardFolderExtensionAndResults) {
    EXPECT_EQ(MBCS_FileDialogWildcard(""), "Files (*.*)|*");
    EXPECT_EQ(MBCS_FileDialogWildcard("*.ps"), "Files (*.ps)|*.ps");
    EXPECT_EQ(MBCS_FileDialogWildcard("PS (*.ps)|*.ps|All (*.*)|*.*|"), "PS (*.ps)|*.ps|All (*.*)|*");
    EXPECT_EQ(MBCS_FileDialogWildcard("Mixed|*.ps;*.*"), "Mixed|*.ps;*");

    EXPECT_EQ(MBCS_FileDialogInitialFolder("/dir//sub//x"), "/dir/sub/x");
    EXPECT_EQ(MBCS_FileDialogInitialFolder("/a\\\\b"), "/a\\\\b");  // backslashes are name characters
    // Repeated slashes collapse except at the very start, where "///a" keeps two.
    EXPECT_EQ(MBCS_FileDialogInitialFolder("///a"), "//a");
    EXPECT_EQ(MBCS_FileDialogInitialFolder(""), "");

    // The index picks a description and pattern pair. Pair 0 offers *.ps;*.eps and its first
    // pattern supplies .ps; pairs 1 and 2 match everything and add nothing, as does index 7, which
    // is out of range.
    const wxString wild = "PostScript (*.ps)|*.ps;*.eps|All (*.*)|*.*|Any|*";
    EXPECT_EQ(MBCS_FileDialogAddExtension("/d/out", wild, 0), "/d/out.ps");
    EXPECT_EQ(MBCS_FileDialogAddExtension("/d/out.txt", wild, 0), "/d/out.txt");
    EXPECT_EQ(MBCS_FileDialogAddExtension("/d/out", wild, 1), "/d/out");
    EXPECT_EQ(MBCS_FileDialogAddExtension("/d/out", wild, 2), "/d/out");
    EXPECT_EQ(MBCS_FileDialogAddExtension("/d/out", wild, 7), "/d/out");
    // The dot in the folder d.x must not be taken for an extension of the file out.
    EXPECT_EQ(MBCS_FileDialogAddExtension("/d.x/out", "*.zpr", 0), "/d.x/out.zpr");

    wxString folder, path;
    wxArrayString names, parts, paths;
    parts.Add("/d");
    parts.Add("a.ps");
    parts.Add("/other/b.ps");
    // With several parts the first is the folder and the rest are names; path becomes the folder
    // joined with the first name.
    MBCS_FileDialogSplitResult(parts, folder, names, path);
    EXPECT_EQ(folder, "/d");
    EXPECT_EQ(path, "/d/a.ps");
    ASSERT_EQ(names.size(), 2u);
    // An absolute name such as /other/b.ps is kept as it is instead of being put under /d.
    MBCS_FileDialogJoinPaths(folder, names, paths);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], "/d/a.ps");
    EXPECT_EQ(paths[1], "/other/b.ps");
    parts.Empty();
    parts.Add("/only/one.ps");
    // A single part is a full path, so the folder has to be cut from it.
    MBCS_FileDialogSplitResult(parts, folder, names, path);
    EXPECT_EQ(folder, "/only");
    EXPECT_EQ(path, "/only/one.ps");
    EXPECT_EQ(names[0], "one.ps");
    // The output variables still hold the previous result, so this shows that an empty selection
    // clears path and names.
    MBCS_FileDialogSplitResult(wxArrayString(), folder, names, path);
    EXPECT_TRUE(path.empty());
    EXPECT_TRUE(names.empty());
}
