// What a job may read: the patterns handed to the interpreter.
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "WKIReadAccess.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool Has(const std::vector<std::string>& patterns, const std::string& pattern) {
    return std::find(patterns.begin(), patterns.end(), pattern) != patterns.end();
}

}  // namespace

TEST(ReadAccess, TheHomeFoldersDotEntriesAndTheSystemViewsAreLeftOut) {
    zorptest::TempDir root;
    const std::string home = root.Join("home");
    for (const char* folder : {"/data", "/.ssh", "/.config"}) ASSERT_TRUE(zorptest::MakeDirs(home + folder));
    ASSERT_TRUE(zorptest::WriteFile(home + "/notes.txt", "n"));
    ASSERT_TRUE(zorptest::WriteFile(home + "/.netrc", "secret"));
    ASSERT_TRUE(zorptest::MakeDirs(root.Join("beside")));
    const std::vector<std::string> patterns = WKIReadPatterns(home + "/", root.Join("data"));
    for (const std::string& kept : {home + "/data/*", home + "/notes.txt", root.Join("beside") + "/*",
                                    std::string("/usr/*"), home + "/.fonts/*", root.Join("data") + "/fonts/*"})
        EXPECT_TRUE(Has(patterns, kept)) << kept;
    for (const std::string& pattern : patterns) {
        SCOPED_TRACE(pattern);
        for (const char* view : {"/proc", "/sys", "/dev"}) EXPECT_NE(0u, pattern.rfind(view, 0));
        EXPECT_NE(0u, pattern.rfind(home + "/.ssh", 0));
        EXPECT_NE(0u, pattern.rfind(home + "/.config", 0));
        EXPECT_NE(0u, pattern.rfind(home + "/.netrc", 0));
        // Nothing that holds the home folder as a whole.
        const std::string stem = pattern.size() > 2 && pattern.compare(pattern.size() - 2, 2, "/*") == 0
                                     ? pattern.substr(0, pattern.size() - 2)
                                     : pattern;
        EXPECT_FALSE(home.compare(0, stem.size() + 1, stem + "/") == 0 || stem == home);
    }
}

TEST(ReadAccess, FoldersAreAdmittedUnlessTheyOpenTooMuch) {
    const std::string home = "/home/ann";
    const std::pair<std::string, std::string> cases[] = {
        {"/work/jobs", "/work/jobs/*"},
        {"/work/jobs/", "/work/jobs/*"},
        {"/work/./jobs/../forms", "/work/forms/*"},
        {"/home/ann/jobs", "/home/ann/jobs/*"},
        {"/home/ann/.local/share/qmf", "/home/ann/.local/share/qmf/*"},  // a folder the settings name
        {"/home/ann", ""},
        {"/home/ann/jobs/..", ""},
        {"/home", ""},
        {"/", ""},
        {"/proc/self", ""},
        {"/sys", ""},
        {"/dev/shm", ""},
        {"/work/../proc", ""},
        {"relative/jobs", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.second, WKIFolderReadPattern(c.first, home)) << c.first;
    EXPECT_EQ("", WKIFolderReadPattern("/", ""));
    EXPECT_EQ("/work/*", WKIFolderReadPattern("/work", ""));
}
