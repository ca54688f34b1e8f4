// Accelerated copies made by the job layer through the real render program
// and interpreter: the copy and its interposed twin, the size refusal, the
// previous copy restored after a cancelled or failed re-acceleration, and a
// render error reaching the error panel.
#include "tools/AccelerateDialog.h"
#include "ErrorPanel.h"
#include "IDEServices.h"
#include "ModalAnswerer.h"
#include "ProcessUtil.h"
#include "config/QRNConfig.h"
#include "TestUtil.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPProject.h"
#include "ZORPProjectElement.h"
#include "ipc/ZORPRenderClient.h"
#include "ZORPServiceInterface.h"
#include "exTIFFHandler.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <chrono>
#include <memory>
#include <string>

#include <signal.h>
#include <unistd.h>

namespace {

// Compared as a whole with the message box text, so any change of wording or line breaks in the
// program has to be made here too.
const char kRecovery[] =
    "A PostScript error was encountered during acceleration.\n\nAutomatic recovery to the previous version of the "
    "resource will now be attempted.";

// Takes the place of the main frame for the job layer. It records indicator requests in the order
// they come and keeps the recovery state as a plain flag, so a test can read both after the layer
// returns.
class AccelerationFrame : public FrameServices {
public:
    void StartActivityIndicator(const wxString& text, int) override { activity.push_back("start " + text); }
    void StopActivityIndicator(const wxString& text) override { activity.push_back("stop " + text); }
    void NotifyErrorRecoveryStart() override { recovery = true; }
    void NotifyErrorRecoveryEnd() override { recovery = false; }
    bool IsErrorRecoveryInProgress() override { return recovery; }
    // The indicator requests of acceleration (the service's own are left out).
    std::vector<wxString> Accelerating() const {
        // The order of the requests is kept, so a test can check that the start comes before the
        // stop.
        std::vector<wxString> found;
        for (const wxString& a : activity)
            if (a.Contains("Accelerating")) found.push_back(a);
        return found;
    }
    std::vector<wxString> activity;
    bool recovery = false;
};

// Sets up a job layer, a render client and an empty project around the global IDE state, without
// the real main frame. Tests queue their dialog answers first, then call the layer, then look at
// the files, the project records and the dialogs seen.
class AccelerationTest : public testing::Test {
protected:
    void SetUp() override {
        // A skip here leaves the rest of SetUp undone, but TearDown still runs. That is why
        // TearDown checks the client and the window before using them.
        if (access((zorptest::ProgramFolder() + "/zorprend").c_str(), X_OK) != 0)
            GTEST_SKIP() << "zorprend is not built";
        exTIFFHandler::Register();
        zorptest::ModalAnswerer::Get().Reset();
        config.reset(new QRNIniConfig("tesk", "", ""));
        // The whole global state is replaced first. The config and frame pointers have to be set
        // after this, or the assignment would wipe them.
        ZORPIDE() = ZORPIDEState();
        ZORPIDEReadSettings(config.get());
        ZORPIDE().config = config.get();
        ZORPIDE().frame = &frame;
        window = new wxFrame(nullptr, wxID_ANY, "jobs");
        layer.reset(new ZORPJobAbstractionLayer(nullptr, nullptr, config.get(), wxString()));
        // The test takes ownership of the service interface while the layer goes on using it,
        // which is what fixes the order of release in TearDown.
        service.reset(layer->GetServiceInterface());
        layer->AttachObservers(nullptr);
        layer->SetErrorHandler(window);
        // The layer asks for the parameters through this function. The dialogs it opens are the
        // ones the tests answer.
        layer->SetAccelerationQuery(AskAccelerationParameters);
        layer->Start();

        // A sanitized render program can take long to come up.
        ZORPRenderClient::SetConnectAttempts(300, 100);
        client.reset(new ZORPRenderClient(nullptr, nullptr, config.get(), nullptr));
        // The client is published in the global state, so TearDown has to clear this pointer
        // before it frees the client.
        ZORPIDE().renderClient = client.get();

        projectFolder = files.Join("proj");
        ASSERT_TRUE(zorptest::MakeDirs(projectFolder));
        ZORPProjectFactory factory;
        project.reset(factory.Create(nullptr, nullptr, config.get(), nullptr, nullptr));
        // Folder and project name are given separately and together make projectFolder, where
        // AddEPS writes its files.
        wxString folder(files.Path()), name("proj");
        project->SetFolderName(folder);
        project->SetProjectName(name);
        ZORPIDE().project = project.get();
    }
    void TearDown() override {
        if (client) {
            // The process id is read before the exit request, while the client still has its
            // process. The wait ends after 20 seconds at most, and a render program still running
            // then is killed so that it cannot outlive the test.
            const unsigned long pid = client->GetProcessId();
            client->ServiceExit();
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (pid && zorptest::ProcessRunning(pid) && std::chrono::steady_clock::now() < end) wxMilliSleep(20);
            if (pid && zorptest::ProcessRunning(pid)) kill(pid_t(pid), SIGKILL);
        }
        ZORPIDE().renderClient = nullptr;
        client.reset();
        // The layer goes before the service it uses. Left to the destructor, members would be
        // freed in reverse order of declaration, which puts the service first.
        layer.reset();
        service.reset();
        // A wxWidgets top-level window is destroyed through Destroy, which may delay the deletion
        // until its pending events are handled, and not by delete.
        if (window) window->Destroy();
        // Clears the global project pointer before the project itself is freed.
        ZORPIDE() = ZORPIDEState();
        project.reset();
        // An answer still queued means that an expected dialog never opened, which fails the test.
        EXPECT_EQ(0u, zorptest::ModalAnswerer::Get().Pending());
    }

    // An EPS file of the project, accelerated in the project's records.
    wxString AddEPS(const std::string& name, const std::string& text) {
        // Writes the file, adds its record and marks that record as accelerated. No copy is made
        // here: the first one appears when a test calls SyncDecompState or Decomp, or writes it by
        // hand.
        const std::string path = projectFolder + "/" + name;
        zorptest::WriteFile(path, text);
        wxString n(name), type("eps");
        ZORPProjectElement element(n, wxString(path), type, 0, false, wxString(), 0);
        EXPECT_TRUE(project->Add(element, false));
        project->AccelerateElement(project->ItemElement(static_cast<unsigned>(project->Find(n))), true, -1);
        return wxString(path);
    }
    ZORPProjectElement& Element(const char* name) {
        // The name must already be in the project. A failed Find returns wxNOT_FOUND, which the
        // cast would turn into a huge index.
        return project->ItemElement(static_cast<unsigned>(project->Find(wxString(name))));
    }
    // The acceleration dialog answered with OK as it was filled.
    static void ExpectDialogOK() {
        // The answer is only queued here, so this has to be called before the step that opens the
        // dialog. The OK handler runs first so that the dialog takes over its fields, and only
        // then is the modal result returned. A dialog of another type is recorded as a failure but
        // still answered, so the test does not hang.
        zorptest::ModalAnswerer::Get().Expect([](wxDialog* dialog) {
            auto* accelerate = dynamic_cast<AccelerateDialog*>(dialog);
            EXPECT_NE(nullptr, accelerate);
            if (accelerate) {
                wxCommandEvent ok(wxEVT_BUTTON, AccelerateDialog::ID_OK);
                accelerate->ProcessWindowEvent(ok);
            }
            return wxID_OK;
        });
    }
    static std::string Bytes(const wxString& path) { return zorptest::ReadFile(std::string(path.utf8_str())); }
    // The interposed twin has the plain resource name in the interpreter's temporary folder, while
    // the copy beside the resource gets "_v" added.
    std::string Interposed(const std::string& name) { return root.TempFolder() + "/" + name; }

    // The two temporary folders are declared first and so are removed last, after the members that
    // may still use files in them.
    zorptest::InterpreterRoot root;
    zorptest::TempDir files;
    std::string projectFolder;
    std::unique_ptr<QRNIniConfig> config;
    AccelerationFrame frame;
    wxFrame* window = nullptr;
    std::unique_ptr<ZORPJobAbstractionLayer> layer;
    std::unique_ptr<ZORPServiceInterface> service;  // outlives the layer
    std::unique_ptr<ZORPRenderClient> client;
    std::unique_ptr<ZORPProject> project;
};

}  // namespace

TEST_F(AccelerationTest, EPSBecomesA72DpiTiffInterposedInTheTemporaryFolder) {
    // The box is 50 - 10 = 40 points each way and does not start at the origin. The rectangle
    // fills y from 10 to 30, the lower 20 of those 40 points.
    const wxString eps = AddEPS("logo.eps", "%!PS\n%%BoundingBox: 10 10 50 50\n10 10 40 20 rectfill\n");
    ExpectDialogOK();
    // The element is marked as accelerated but has no copy yet, so this call asks for the
    // parameters and renders it.
    layer->SyncDecompState();
    ASSERT_EQ(1u, zorptest::ModalAnswerer::Get().Seen().size());
    EXPECT_EQ("Acceleration Parameters: 'logo.eps'", zorptest::ModalAnswerer::Get().Seen()[0].title);

    const wxString acc = eps + "_v";
    ASSERT_TRUE(wxFileExists(acc));
    exTIFFHandler reader;
    wxImage image;
    {
        wxFileInputStream in(acc);
        ASSERT_TRUE(reader.LoadFile(&image, in, false));
    }
    // At 72 dpi one point becomes one pixel, so 40 points give 40 pixels.
    EXPECT_EQ(40, image.GetWidth());
    EXPECT_EQ(40, image.GetHeight());
    EXPECT_FLOAT_EQ(72.0f, reader.GetXResolution());
    // The lower half is filled, the upper half is not.
    EXPECT_LT(image.GetRed(20, 30), 64);
    // Image rows count down from the top while PostScript counts up. Row 10 lies near y = 40,
    // above the fill that ends at 30, and row 30 lies near y = 20, inside it.
    EXPECT_GT(image.GetRed(20, 10), 192);
    EXPECT_EQ(Bytes(acc), zorptest::ReadFile(Interposed("logo.eps")));
    // The temporary file of the run must not stay behind beside the finished twin.
    EXPECT_FALSE(wxFileExists(root.TempFolder() + "/_acc.tmp"));
    EXPECT_TRUE(Element("logo.eps").GetDecompAvailable());
    EXPECT_EQ(acc, Element("logo.eps").GetAccPath());
    const std::vector<wxString> accelerating = frame.Accelerating();
    // One start and one stop mean that the resource was rendered exactly once.
    ASSERT_EQ(2u, accelerating.size());
    EXPECT_EQ("start Accelerating: 'logo.eps'...", accelerating[0]);
    EXPECT_EQ("stop Accelerating: 'logo.eps'... Done.", accelerating[1]);

    // Up to date: nothing is asked or made again; a lost interposed copy comes back.
    ASSERT_TRUE(wxRemoveFile(Interposed("logo.eps")));
    // Clears the dialogs already seen, so the check below covers only the second call. The copy
    // beside the resource is still there, and the twin is made again from it without a render.
    zorptest::ModalAnswerer::Get().Reset();
    layer->SyncDecompState();
    EXPECT_TRUE(zorptest::ModalAnswerer::Get().Seen().empty());
    EXPECT_EQ(Bytes(acc), zorptest::ReadFile(Interposed("logo.eps")));
}

TEST_F(AccelerationTest, ResourceUnder32PointsIsRefusedWithItsSize) {
    struct Case {
        const char* box;
        const char* message;  // empty: accepted
    } cases[] = {
        {"0 0 31 500", "Minimum width or height for acceleration is 32, this resource is 31x500."},
        {"0 0 500 31", "Minimum width or height for acceleration is 32, this resource is 500x31."},
        {"0 0 32 32", ""},
    };
    for (const Case& c : cases) {
        const std::string path = projectFolder + "/small.eps";
        ASSERT_TRUE(zorptest::WriteFile(path, std::string("%!PS\n%%BoundingBox: ") + c.box + "\n"));
        zorptest::ModalAnswerer::Get().Reset();
        // An empty message marks the accepted size. 32 itself passes, and a single side of 31 is
        // enough to be refused.
        const bool refused = *c.message != '\0';
        if (refused)
            zorptest::ModalAnswerer::Get().Expect(wxID_OK);
        else
            zorptest::ModalAnswerer::Get().Expect(wxID_CANCEL);  // the dialog: the size passed
        // Decomp returns false both for a refusal and for a cancelled dialog with no backup, so
        // the title of the one dialog seen tells the two apart.
        EXPECT_FALSE(layer->Decomp(wxString(path), wxString(path + "_v"))) << c.box;
        ASSERT_EQ(1u, zorptest::ModalAnswerer::Get().Seen().size()) << c.box;
        const zorptest::DialogSeen& seen = zorptest::ModalAnswerer::Get().Seen()[0];
        if (refused) {
            EXPECT_EQ("Resource Dimension Too Small for Acceleration", seen.title);
            EXPECT_EQ(c.message, seen.message);
        } else {
            EXPECT_EQ("Acceleration Parameters: 'small.eps'", seen.title);
        }
        EXPECT_FALSE(wxFileExists(wxString(path + "_v"))) << c.box;
    }
}

TEST_F(AccelerationTest, CancelledReaccelerationRestoresThePreviousCopy) {
    const wxString eps = AddEPS("logo.eps", "%!PS\n%%BoundingBox: 0 0 40 40\n0 0 40 40 rectfill\n");
    const wxString acc = eps + "_v", backup = acc + "_x";
    // Only the backup is written; the copy itself does not exist yet. Its fixed text shows later
    // that the file was brought back and not rendered anew.
    ASSERT_TRUE(zorptest::WriteFile(std::string(backup.utf8_str()), "previous copy"));
    zorptest::ModalAnswerer::Get().Expect(wxID_CANCEL);
    // Cancelling still counts as success here, because the resource has a usable copy again. The
    // backup is used up by this, so a second cancel has nothing to fall back on.
    EXPECT_TRUE(layer->Decomp(eps, acc));
    ASSERT_EQ(1u, zorptest::ModalAnswerer::Get().Seen().size());
    EXPECT_EQ("Acceleration Parameters: 'logo.eps'", zorptest::ModalAnswerer::Get().Seen()[0].title);
    EXPECT_EQ("previous copy", Bytes(acc));
    EXPECT_FALSE(wxFileExists(backup));
    // Nothing was rendered.
    EXPECT_TRUE(frame.Accelerating().empty());

    // Without a backup a cancelled acceleration is a failure.
    ASSERT_TRUE(wxRemoveFile(acc));
    zorptest::ModalAnswerer::Get().Expect(wxID_CANCEL);
    EXPECT_FALSE(layer->Decomp(eps, acc));
    EXPECT_FALSE(wxFileExists(acc));
}

TEST_F(AccelerationTest, PostScriptErrorShowsRecoveryRestoresBackupAndReportsToThePanel) {
    // A job is open, so the error panel has a resource to report against.
    const std::string job = files.Join("job.ps");
    ASSERT_TRUE(zorptest::WriteFile(job, "%!\nQMF\nPOINT SETUNIT ORITL PORT\n100 100 MOVETO (job) SHL\nPAGEBRK\n"));
    // JobOpen returns 0 on success. If it fails, the test stops here, since the panel checks at
    // the end depend on the open job.
    ASSERT_EQ(0, layer->JobOpen(window, wxString(job), "unk", 0)) << layer->GetErrorText();

    // The 40 x 40 box passes the size check, so the dialog opens and the unknown word fails only
    // when the resource is rendered.
    const wxString eps = AddEPS("bad.eps", "%!PS\n%%BoundingBox: 0 0 40 40\n0 0 BOGUSWORD\n");
    const wxString acc = eps + "_v", backup = acc + "_x";
    ASSERT_TRUE(zorptest::WriteFile(std::string(backup.utf8_str()), "previous copy"));
    // Answers are used in the order they are queued: first the parameters dialog, then the
    // recovery message box.
    ExpectDialogOK();
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);  // the recovery message
    // The render failed, yet the result is true because the previous copy was put back.
    EXPECT_TRUE(layer->Decomp(eps, acc));
    const auto& seen = zorptest::ModalAnswerer::Get().Seen();
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ("Resource Acceleration Failed", seen[1].title);
    EXPECT_EQ(kRecovery, seen[1].message);
    EXPECT_EQ("previous copy", Bytes(acc));
    EXPECT_FALSE(wxFileExists(backup));

    ErrorPanel* panel = layer->GetErrorPanel();
    ASSERT_NE(nullptr, panel);
    EXPECT_NE(wxNOT_FOUND, panel->GetPSError().Find("BOGUSWORD")) << panel->GetPSError();
    // The start of the recovery has been announced but not its end when Decomp returns, so the
    // flag is still set.
    EXPECT_TRUE(frame.recovery);
}

TEST_F(AccelerationTest, DecelerateWithoutTheResourceInTheJobStillDeceleratesTheElement) {
    const wxString eps = AddEPS("logo.eps", "%!PS\n%%BoundingBox: 0 0 40 40\n");
    // The length is given because the text holds NUL bytes; without it the string would end after
    // "II*".
    const std::string tiff("II*\0\x08\0\0\0", 8);
    ASSERT_TRUE(zorptest::WriteFile(std::string(eps.utf8_str()) + "_v", tiff));
    // Copy and twin are both written by hand, so no render runs and no dialog has to be answered.
    ASSERT_TRUE(zorptest::WriteFile(Interposed("logo.eps"), tiff));
    ASSERT_TRUE(Element("logo.eps").GetDecompAvailable());

    // No job is open, so the layer finds no such resource in one. The project record still has to
    // be cleared and both copies deleted, while the EPS itself stays.
    layer->HandleExternalDecelerate("logo.eps", true);
    EXPECT_FALSE(Element("logo.eps").GetDecompAvailable());
    EXPECT_TRUE(Element("logo.eps").GetAccPath().empty());
    EXPECT_EQ(wxNOT_FOUND, project->Find("logo.eps_v"));
    EXPECT_FALSE(wxFileExists(eps + "_v"));
    EXPECT_FALSE(wxFileExists(wxString(Interposed("logo.eps"))));
    EXPECT_TRUE(wxFileExists(eps));
}
