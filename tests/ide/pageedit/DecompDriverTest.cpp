// The acceleration job text and the size refusal.
#include "DecompDriver.h"

#include <gtest/gtest.h>

TEST(DecompDriver, DriverTextPerModeWithEscapedNames) {
    const wxString header = "%!\nQMF\nPOINT SETUNIT\n";
    struct Case {
        bool segment, probe;
        const char* expected;
    };
    // The leading "%!" and QMF lines of the header are dropped, and the project is set ahead of
    // what remains of it. The segment flag becomes true or false before MAKEACC, and a probe adds
    // /D.
    const Case cases[] = {
        {true, false, "\n[(/p/f)(proj)] SETPROJECT\n POINT SETUNIT\n\n (logo.eps) true MAKEACC\n"},
        {false, false, "\n[(/p/f)(proj)] SETPROJECT\n POINT SETUNIT\n\n (logo.eps) false MAKEACC\n"},
        {false, true, "\n[(/p/f)(proj)] SETPROJECT\n POINT SETUNIT\n\n (logo.eps) false /D MAKEACC\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, AccelerationDriver("/p/f", "proj", header, "logo.eps", c.segment, c.probe));

    // A parenthesis in a name cannot end the string and run the rest as code.
    const wxString hostile = AccelerationDriver("/p", "a) deletefile (", header, "x).ps", true, false);
    // Each parenthesis in a name gets a backslash, in the project array as well as in the resource
    // name.
    EXPECT_NE(wxNOT_FOUND, hostile.Find("[(/p)(a\\) deletefile \\()] SETPROJECT"));
    EXPECT_NE(wxNOT_FOUND, hostile.Find("(x\\).ps) true MAKEACC"));
}

TEST(DecompDriver, ResourcesUnder32PointsAreRefused) {
    // One side below 32 is enough: 31x500 is refused for its width and 500x0 for its height, while
    // 32 itself passes.
    EXPECT_EQ("Minimum width or height for acceleration is 32, this resource is 31x500.",
              AccelerationSizeRefusal(31, 500));
    EXPECT_EQ("Minimum width or height for acceleration is 32, this resource is 500x0.",
              AccelerationSizeRefusal(500, 0));
    EXPECT_TRUE(AccelerationSizeRefusal(32, 32).empty());
}
