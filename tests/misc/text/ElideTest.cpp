// Long texts from outside are shortened in the middle before a box shows them.
#include "text/ZORPElide.h"

#include <gtest/gtest.h>

TEST(Elide, KeepsShortTextsAndShortensLongOnesInTheMiddle) {
    EXPECT_EQ(ZORPElideMiddle("short", 10), "short");
    EXPECT_EQ(ZORPElideMiddle("0123456789", 10), "0123456789");
    EXPECT_EQ(ZORPElideMiddle("0123456789A", 10), wxString(L"01234\u2026789A"));
    const wxString path = "/" + wxString('a', 100000) + "/missing.zorp";
    const wxString shown = ZORPElideMiddle(path);
    EXPECT_EQ(shown.length(), 260u);
    EXPECT_TRUE(shown.StartsWith("/aaa"));
    EXPECT_TRUE(shown.EndsWith("/missing.zorp"));
    EXPECT_EQ(ZORPElideMiddle("abc", 1), wxString(L"\u2026"));
}
