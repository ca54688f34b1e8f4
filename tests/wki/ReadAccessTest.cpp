// What a job may read: the patterns handed to the interpreter.
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "WKIReadAccess.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <stdio.h>
#include <unistd.h>

namespace {

bool Has(const std::vector<std::string>& patterns, const std::string& pattern) {
    return std::find(patterns.begin(), patterns.end(), pattern) != patterns.end();
}

// The interpreter's reading of a pattern: "*" stands for any run of bytes,
// "/" included.
bool Matches(const char* pattern, const char* path) {
    if (*pattern == '\0') return *path == '\0';
    if (*pattern == '*') return Matches(pattern + 1, path) || (*path && Matches(pattern, path + 1));
    return *path == *pattern && Matches(pattern + 1, path + 1);
}

bool Admitted(const std::vector<std::string>& patterns, const std::string& path) {
    for (const std::string& pattern : patterns)
        if (Matches(pattern.c_str(), path.c_str())) return true;
    return false;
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
    for (const std::string& kept : {home + "/.fonts/*", root.Join("data") + "/fonts/*"})
        EXPECT_TRUE(Has(patterns, kept)) << kept;
    for (const std::string& readable : {home + "/data/a.ps", home + "/data", home + "/notes.txt",
                                        root.Join("beside") + "/x/y.ps", std::string("/usr/share/fonts/a.pfb")})
        EXPECT_TRUE(Admitted(patterns, readable)) << readable;
    for (const std::string& refused : {home + "/.ssh/id_rsa", home + "/.netrc", home + "/.config/x", home,
                                       home + "/", std::string("/proc/self/environ"), std::string("/dev/shm/x"),
                                       std::string("/sys/kernel/x")})
        EXPECT_FALSE(Admitted(patterns, refused)) << refused;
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

// A crowded folder on the way to the home folder comes as a few patterns,
// none of which reaches the way down.
TEST(ReadAccess, ACrowdedFolderComesAsOnePatternPerFirstCharacter) {
    zorptest::TempDir root;
    const std::string home = root.Join("home");
    ASSERT_TRUE(zorptest::MakeDirs(home + "/.ssh"));
    ASSERT_TRUE(zorptest::MakeDirs(root.Join("hat")));
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(zorptest::MakeDirs(root.Join("job" + std::to_string(i))));
    ASSERT_TRUE(zorptest::WriteFile(root.Join("*star"), "s"));
    const std::vector<std::string> patterns = WKIReadPatterns(home, "");
    EXPECT_TRUE(Has(patterns, root.Join("j") + "*"));
    EXPECT_TRUE(Has(patterns, root.Join("*star")));
    EXPECT_TRUE(Has(patterns, root.Join("ha") + "*"));
    EXPECT_FALSE(Has(patterns, root.Join("h") + "*"));
    EXPECT_LT(patterns.size(), 200u);
    for (const std::string& readable : {root.Join("job7") + "/a.ps", root.Join("job199"), root.Join("hat") + "/x"})
        EXPECT_TRUE(Admitted(patterns, readable)) << readable;
    for (const std::string& refused : {home + "/.ssh/id_rsa", home, root.Join("homework")})
        EXPECT_FALSE(Admitted(patterns, refused)) << refused;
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

// The kept patterns are those made anew, whatever changed on the way to the
// home folder and however shortly after the last call: an entry made, a dot
// entry, one removed or renamed, another home or data folder.
TEST(ReadAccess, KeptPatternsFollowEveryChangeOnTheWayHome) {
    zorptest::TempDir root;
    const std::string home = root.Join("home");
    ASSERT_TRUE(zorptest::MakeDirs(home + "/jobs"));
    ASSERT_TRUE(zorptest::MakeDirs(root.Join("beside")));
    WKIReadPatternCache cache;
    // The way home passes folders other programs change meanwhile (the
    // temporary folder): an answer counts when a fresh scan just before and
    // just after it agree. The patterns' order follows the folders' reading
    // order, which such changes move; the interpreter does not depend on it.
    const auto sorted = [](std::vector<std::string> patterns) {
        std::sort(patterns.begin(), patterns.end());
        return patterns;
    };
    const auto expectFresh = [&](const std::string& h, const std::string& d, const char* what) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            const auto before = sorted(WKIReadPatterns(h, d));
            const auto kept = sorted(cache.Patterns(h, d));
            const auto after = sorted(WKIReadPatterns(h, d));
            if (before == after) {
                EXPECT_EQ(kept, after) << what;
                return;
            }
        }
        ADD_FAILURE() << what << ": the way home kept changing";
    };
    std::string data = root.Join("data");
    expectFresh(home, data, "the first call");
    const struct {
        const char* what;
        std::function<bool()> change;
    } changes[] = {
        {"nothing", [] { return true; }},
        {"an entry in the home folder", [&] { return zorptest::MakeDirs(home + "/new"); }},
        {"a dot entry in the home folder", [&] { return zorptest::WriteFile(home + "/.newsecret", "s"); }},
        {"an entry on the way", [&] { return zorptest::MakeDirs(root.Join("home2")); }},
        {"an entry removed", [&] { return rmdir((home + "/jobs").c_str()) == 0; }},
        {"an entry renamed", [&] { return rename((home + "/new").c_str(), (home + "/.new").c_str()) == 0; }},
        {"another data folder", [&] { data = root.Join("data2"); return true; }},
    };
    for (const auto& c : changes) {
        ASSERT_TRUE(c.change()) << c.what;
        expectFresh(home, data, c.what);
    }
    // Another home folder.
    const std::string other = root.Join("beside");
    expectFresh(other, "", "another home folder");
}
