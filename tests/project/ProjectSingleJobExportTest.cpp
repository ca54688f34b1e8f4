// Exporting a project without a folder name (a single job made into a
// project): the resources kept beside the job are packed, and the container
// opens again as a project in the folder named after the job's folder.
#include <gtest/gtest.h>

#include <wx/fileconf.h>

#include <algorithm>
#include <memory>

#include "ModalAnswerer.h"
#include "QzkitArchiveTestUtil.h"
#include "QzkitFixture.h"
#include "ZORPProject.h"
#include "ZORPProjectContainer.h"

using namespace zorptest;

namespace {

const char kJob[] = "%!\n(r.frm) SETFORM\n72 100 MOVETO (Report) SHL\nPAGEBRK\n";
const char kForm[] = "%!\n36 36 MOVETO (Report form) SHL\n";

struct SingleJobEnv {
    SingleJobEnv()
        : config("zorptest", wxEmptyString, wxString(fx.Root() + "/zorp.ini"), wxEmptyString,
                 wxCONFIG_USE_LOCAL_FILE),
          jobFolder(fx.Scratch("single")) {
        config.Write("qmfdir", wxString(fx.QmfDir()));
        WriteFile(jobFolder + "/report.zorp", kJob);
        WriteFile(jobFolder + "/r.frm", kForm);
    }
    std::unique_ptr<ZORPProject> Create() {
        return std::unique_ptr<ZORPProject>(ZORPProjectFactory().Create(nullptr, nullptr, &config, nullptr, nullptr));
    }
    // The project the main window builds for a single job before exporting it.
    std::unique_ptr<ZORPProject> JobProject() {
        auto p = Create();
        p->Clear();
        Add(*p, "report.zorp", "sub", "Print file specified in Moro Designer");
        Add(*p, "r.frm", "frm", "");
        wxString name = "report";
        p->SetProjectName(name);
        return p;
    }
    void Add(ZORPProject& p, const std::string& file, const char* type, const char* description) {
        wxString name = file, t = type;
        ZORPProjectElement element(name, wxString(jobFolder + "/" + file), t, 0, false, description, 0);
        p.Add(element, false);
    }

    QzkitFixture fx;
    wxFileConfig config;
    std::string jobFolder;
};

// Entries are named by the files' full paths.
bool Has(const std::vector<std::string>& names, const std::string& path) {
    return std::find(names.begin(), names.end(), path) != names.end();
}

}  // namespace

TEST(ProjectSingleJobExport, ResourcesBesideTheJobArePackedAndOpenAgain) {
    ModalAnswerer::Get().Reset();
    SingleJobEnv env;
    // A file of the same name where the project's Local folder would be must
    // not be packed in place of the job's own.
    const std::string decoy = env.fx.LocalFolder("single", "report") + "/r.frm";
    MakeDirs(env.fx.LocalFolder("single", "report"));
    WriteFile(decoy, "someone else's form\n");

    const std::string container = env.fx.Scratch("out") + "/report.qzc";
    {
        auto p = env.JobProject();
        wxString c = container;
        EXPECT_EQ(p->Export(c), "");
        EXPECT_EQ(p->GetFolderName(), "");
        EXPECT_EQ(p->GetProjectName(), "report");
        EXPECT_EQ(p->GetElementCount(), 2u);
    }
    EXPECT_TRUE(ModalAnswerer::Get().Seen().empty())
        << (ModalAnswerer::Get().Seen().empty() ? "" : ModalAnswerer::Get().Seen()[0].message.ToStdString());
    const std::vector<std::string> names = ZipNames(container);
    EXPECT_TRUE(Has(names, env.jobFolder + "/report.zorp"));
    EXPECT_TRUE(Has(names, env.jobFolder + "/r.frm"));
    EXPECT_FALSE(Has(names, decoy));
    EXPECT_EQ(1, std::count_if(names.begin(), names.end(), [](const std::string& n) {
                  return n.size() > 4 && n.compare(n.size() - 4, 4, ".qpz") == 0;
              }));
    // The job's files are left as they were.
    EXPECT_EQ(ReadFile(env.jobFolder + "/r.frm"), kForm);

    // Opened again, the container is a project named after the job, in a
    // folder named after the job's folder, holding the job's own files.
    std::remove(decoy.c_str());
    auto q = env.Create();
    wxString c = container;
    // Warnings only (a project made from a job has no copyright).
    EXPECT_FALSE(q->OpenArchive(c).Contains("ERROR"));
    EXPECT_EQ(q->GetFolderName(), "single");
    EXPECT_EQ(q->GetProjectName(), "report");
    ASSERT_EQ(q->GetElementCount(), 2u);
    EXPECT_EQ(q->ItemElement(0).GetType(), "sub");
    EXPECT_EQ(ReadFile(env.fx.LocalFolder("single", "report") + "/r.frm"), kForm);
    EXPECT_EQ(ReadFile(env.fx.LocalFolder("single", "report") + "/report.zorp"), kJob);
    EXPECT_TRUE(ModalAnswerer::Get().Seen().empty());
}

TEST(ProjectSingleJobExport, MissingResourceIsReportedAndNoContainerWritten) {
    ModalAnswerer::Get().Reset();
    SingleJobEnv env;
    auto p = env.JobProject();
    std::remove((env.jobFolder + "/r.frm").c_str());
    const std::string container = env.fx.Scratch("out") + "/report.qzc";
    ModalAnswerer::Get().Expect(wxID_OK);
    wxString c = container;
    EXPECT_EQ(p->Export(c), "");
    ASSERT_EQ(ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(ModalAnswerer::Get().Seen()[0].title, "Error Creating Container");
    EXPECT_TRUE(ModalAnswerer::Get().Seen()[0].message.Contains("r.frm"));
    EXPECT_FALSE(wxFileExists(container));
}
