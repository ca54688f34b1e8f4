// main() of the test programs of libraries that need no display.
#include <gtest/gtest.h>
#include <cstdlib>
#include <wx/init.h>

#include "AssertToFailure.h"
#include "HangReporter.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Users run UTF-8 locales: a byte that goes through the locale by mistake
    // must fail here as it would for them. wxWidgets takes the locale from the
    // environment when it starts.
    setenv("LC_ALL", "C.UTF-8", 1);
    wxInitializer init;
    if (!init.IsOk()) {
        fprintf(stderr, "wxWidgets could not be initialised\n");
        return 1;
    }
    wxSetAssertHandler(zorptest::AssertToFailure);
    zorptest::HangReporter::InstallFromEnvironment();
    return RUN_ALL_TESTS();
}
