// SETPROJECT of the run-time prolog: the project's folder is where a job's
// resources are found, in each way jobs write it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestUtil.h"
#include "ZORPServiceInterface.h"

// Each way of writing SETPROJECT (folder and name in one array, the two as separate strings, or
// one whole path) must make the bare name logo.eps resolve to the file in jobs/proj. One started
// service runs all three jobs, and the back channel is read right after each run.
TEST(ProjectWord, ResourcesAreFoundInTheProjectFolderInEveryForm) {
    zorptest::TempDir dir;
    const std::string folder = dir.Path() + "/jobs";
    ASSERT_TRUE(zorptest::MakeDirs(folder + "/proj"));
    ASSERT_TRUE(zorptest::WriteFile(folder + "/proj/logo.eps", "%!PS\n%%BoundingBox: 0 0 10 10\n0 0 10 10 rectfill\n"));
    std::unique_ptr<ZORPServiceInterface> service(
        ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false));
    ASSERT_TRUE(service);
    service->Start();

    const std::string forms[] = {"[(" + folder + ")(proj)] SETPROJECT", "(" + folder + ") (proj) SETPROJECT",
                                 "(" + folder + "/proj) SETPROJECT"};
    for (const std::string& form : forms) {
        const std::string job = "%!\nQMF\n" + form + "\n100 100 MOVETO (logo.eps) SCALL\nPAGEBRK\n";
        EXPECT_EQ(0, service->RunCode(job, 1, "unk")) << form;
        // The seg line carries the full path, so it shows which logo.eps was found, which the
        // return code alone would not.
        EXPECT_NE(wxNOT_FOUND, service->GetBackChannel().Find("seg " + folder + "/proj/logo.eps\n"))
            << form << "\n" << service->GetBackChannel();
    }
}
