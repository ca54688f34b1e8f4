// main() of the test programs of libraries that need no display.
#include <gtest/gtest.h>
#include <wx/init.h>

#include "AssertToFailure.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    wxInitializer init;
    if (!init.IsOk()) {
        fprintf(stderr, "wxWidgets could not be initialised\n");
        return 1;
    }
    wxSetAssertHandler(zorptest::AssertToFailure);
    return RUN_ALL_TESTS();
}
