// Shared set-up of the engine tests: a scratch interpreter root, the IDE's
// configuration, a window for the text controls, recording main-window and
// notebook seams, and a scripted stand-in interpreter service.
#pragma once

#include "FakeService.h"
#include "IDEServices.h"
#include "ModalAnswerer.h"
#include "PrintUtil.h"
#include "config/QRNConfig.h"
#include "TestUtil.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPResource.h"
#include "ui/ZORPTextCtrl.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

// The stand-in service with a scripted back channel, page count and errors.
class JobFakeService : public FakeService {
public:
    // A test sets these public fields before it starts a run; the overrides below hand them back
    // unchanged until the test sets them again.
    wxString backChannel;
    int pageCount = 1;
    int currentPage = 1;
    bool busy = false;
    wxString sourcePosition;
    wxString errorText;  // reported by the next run when not empty
    std::vector<std::string> runs;  // "file <path> <page>" / "code <page>"
    std::vector<wxString> codes;

    // The inherited flag is cleared here, so tests on this service start from false whatever
    // FakeService sets.
    JobFakeService() { produceBitmap = false; }
    wxString GetBackChannel() override { return backChannel; }
    int GetPageCount() override { return pageCount; }
    int GetCurrentPage() override { return currentPage; }
    bool IsBusy() override { return busy; }
    wxString GetLastSourcePosition() override { return sourcePosition; }
    // Letter size in points, the same for each page. Both pointers are written without a check, so
    // the caller has to pass two real ints.
    void GetMediaSize(int* w, int* h) override {
        *w = 612;
        *h = 792;
    }
    // The view commands add their names to the inherited call list, so a test can check which were
    // given and in what order.
    void HideGrid() override { calls.push_back("HideGrid"); }
    void ShowGridTopLeft() override { calls.push_back("ShowGridTopLeft"); }
    void ShowGridBottomLeft() override { calls.push_back("ShowGridBottomLeft"); }
    void LastPage() override { calls.push_back("LastPage"); }
    // The run is recorded before the base class acts, so a run that ends in an error is listed
    // too. The third argument is passed on but not recorded. Finish comes last because it may
    // replace the base result.
    int RunFile(const wxString& f, int p, const wxString& k) override {
        runs.push_back("file " + std::string(f.utf8_str()) + " " + std::to_string(p));
        int result = FakeService::RunFile(f, p, k);
        return Finish(result);
    }
    int RunCode(const wxString& c, int p, const wxString& k) override {
        // Only the page goes into runs; the code itself goes into codes. The nth "code" entry of
        // runs therefore belongs to the nth element of codes.
        runs.push_back("code " + std::to_string(p));
        codes.push_back(c);
        int result = FakeService::RunCode(c, p, k);
        return Finish(result);
    }

private:
    // Turns a scripted error into a failed run, once. The text is copied and cleared before the
    // observer is told, so a run started from inside the notification does not report it again.
    // With no observer the text stays set for a later run and the base result is returned.
    int Finish(int result) {
        if (!errorText.empty() && observer) {
            wxString text = errorText;
            errorText.clear();
            observer->NotifyWKIError(text);
            return -1;
        }
        return result;
    }
};

class RecordingFrame : public FrameServices {
public:
    explicit RecordingFrame(wxWindow* window) : m_window(window) {}
    wxWindow* GetWindow() override { return m_window; }
    // Start and stop share one list, so their order can be checked as well as their texts. The int
    // argument is not recorded.
    void StartActivityIndicator(const wxString& text, int) override { events.push_back("start " + text); }
    void StopActivityIndicator(const wxString& text) override { events.push_back("stop " + text); }
    void BumpProgressAnimation() override { ++bumps; }
    // Start and end only switch this flag, and IsErrorRecoveryInProgress reads it back. Nested
    // starts are not counted: one end clears them.
    void NotifyErrorRecoveryStart() override { recovery = true; }
    void NotifyErrorRecoveryEnd() override { recovery = false; }
    bool IsErrorRecoveryInProgress() override { return recovery; }
    // Keeps the latest request only; an earlier one is overwritten.
    void SetJobLayerRequest(const wxString& request) override { jobLayerRequest = request; }
    void SetupThumbnails() override { ++thumbnails; }

    std::vector<wxString> events;
    int bumps = 0;
    int thumbnails = 0;
    bool recovery = false;
    wxString jobLayerRequest;

private:
    // Not owned: the fixture creates the window and destroys it in TearDown.
    wxWindow* m_window;
};

class RecordingNotebook : public JobNotebook {
public:
    void Populate(ArrayOfZORPResource& resources, bool clearFirst, const wxArrayString&) override {
        // One string per call holds the resource count and whether the pages were cleared first:
        // three resources with clearing give "3 clear", without it "3".
        populated.push_back(std::to_string(resources.size()) + (clearFirst ? " clear" : ""));
    }
    void UpdateElementUseStates(const wxArrayString&) override { ++useStates; }
    void UpdateHistory() override {}
    void RegisterObserver(NotebookObserver* o) override { observer = o; }
    // Only the observer now registered can remove itself. A late call from an earlier one leaves
    // its successor in place.
    void UnRegisterObserver(NotebookObserver* o) override {
        if (observer == o) observer = nullptr;
    }
    // No page is ever reported as present, so code that asks first takes its path for a missing
    // page.
    bool HasPageNamed(const wxString&) override { return false; }
    void RemovePageByName(const wxString&) override {}
    void SetSelectionByName(const wxString& title) override { selected = title; }
    void Clear() override { ++clears; }

    std::vector<std::string> populated;
    int useStates = 0;
    int clears = 0;
    wxString selected;
    NotebookObserver* observer = nullptr;
};

class RecordingPrinter : public PrintUtil {
public:
    // The base gets four null pointers, so Print and Stream are overridden here to keep its
    // versions from running. Print keeps the list it is given, and Stream drops its arguments.
    RecordingPrinter() : PrintUtil(nullptr, nullptr, nullptr, nullptr) {}
    void Print(const wxString& list) override { lists.push_back(list); }
    void Stream(const wxString&, const wxString&, const wxString&, const wxString&) override {}
    std::vector<wxString> lists;
};

class EngineTest : public testing::Test {
protected:
    // The order matters. The global state is replaced before the settings are read into it, since
    // the other way round would wipe them. Its config, frame and notebook pointers are set after
    // that and point at members of this fixture.
    void SetUp() override {
        config.reset(new QRNIniConfig("tesk", "", ""));
        ZORPIDEState& ide = ZORPIDE();
        ide = ZORPIDEState();
        ZORPIDEReadSettings(config.get());
        ide.config = config.get();
        window = new wxFrame(nullptr, wxID_ANY, "jobs");
        frame.reset(new RecordingFrame(window));
        ide.frame = frame.get();
        ide.notebook = &notebook;
        layer.reset(new ZORPJobAbstractionLayer(&service, nullptr, config.get()));
        layer->AttachObservers(nullptr);
        // Clears what an earlier test may have left, so that the check at the end of TearDown
        // counts this test alone.
        zorptest::ModalAnswerer::Get().Reset();
    }
    // Takes things down against the order of their making: the resources were created with the
    // window, the layer and the configuration, so they go first, then the layer, then the window.
    // The global state is reset last, so it does not keep pointers into a fixture that is about to
    // be destroyed.
    void TearDown() override {
        made.clear();
        layer.reset();
        window->Destroy();
        ZORPIDE() = ZORPIDEState();
        EXPECT_EQ(0u, zorptest::ModalAnswerer::Get().Pending());
    }

    // The file lands in the fixture's temporary directory, and the returned path can be passed
    // straight to Make.
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = files.Join(name);
        zorptest::WriteFile(path, text);
        return path;
    }
    // The fixture keeps ownership in made. The returned pointer is good until TearDown clears that
    // list, and the caller must not delete it.
    ZORPResource* Make(const char* kind, const std::string& path) {
        wxString type = kind;
        made.emplace_back(CreateZORPResource(window, layer.get(), config.get(), nullptr, type, path));
        return made.back().get();
    }

    // Members are destroyed in reverse order, so the interpreter root and the temporary files
    // outlive the configuration, the service and the layer. Keep these two at the top.
    zorptest::InterpreterRoot root;
    zorptest::TempDir files;
    std::unique_ptr<QRNIniConfig> config;
    wxFrame* window = nullptr;
    std::unique_ptr<RecordingFrame> frame;
    RecordingNotebook notebook;
    JobFakeService service;
    std::unique_ptr<ZORPJobAbstractionLayer> layer;
    std::vector<std::unique_ptr<ZORPResource>> made;
};
