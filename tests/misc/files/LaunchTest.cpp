#include "files/ZORPLaunch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Launch, RecorderTakesTheLaunchesUntilCleared) {
    std::vector<wxString> seen;
    bool answer = true;
    ZORPSetLaunchRecorder([&](const wxString& path) {
        seen.push_back(path);
        return answer;
    });
    const wxString odd = wxString::FromUTF8("/tmp/a b/\xC3\xA9t\xC3\xA9 (1).pdf");
    EXPECT_TRUE(ZORPLaunchDefaultApplication(odd));
    answer = false;
    EXPECT_FALSE(ZORPLaunchDefaultApplication("/tmp/x.doc"));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], odd);  // passed on untouched, blanks and all
    EXPECT_EQ(seen[1], "/tmp/x.doc");

    ZORPSetLaunchRecorder(nullptr);
    // Without a recorder an empty path starts nothing and says so.
    EXPECT_FALSE(ZORPLaunchDefaultApplication(wxString()));
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
