// The job engine over the real interpreter service: resources found by the
// run, the instrumented copy, pages, and an error that reaches the panel and
// the source.
#include "ErrorPanel.h"
#include "IDEServices.h"
#include "ModalAnswerer.h"
#include "QRNConfig.h"
#include "TestUtil.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPResource.h"
#include "ZORPServiceInterface.h"
#include "ZORPTextCtrl.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>

namespace {

// Records error recovery like the main window does.
class Frame : public FrameServices {
public:
    void NotifyErrorRecoveryStart() override { recovery = true; }
    void NotifyErrorRecoveryEnd() override { recovery = false; }
    bool IsErrorRecoveryInProgress() override { return recovery; }
    bool recovery = false;
};

class RealService : public testing::Test {
protected:
    void SetUp() override {
        config.reset(new QRNIniConfig("tesk", "", ""));
        ZORPIDE() = ZORPIDEState();
        ZORPIDEReadSettings(config.get());
        ZORPIDE().config = config.get();
        ZORPIDE().frame = &frame;
        window = new wxFrame(nullptr, wxID_ANY, "jobs");
        layer.reset(new ZORPJobAbstractionLayer(nullptr, nullptr, config.get(), wxString()));
        service.reset(layer->GetServiceInterface());
        layer->AttachObservers(nullptr);
        layer->SetErrorHandler(window);
        layer->Start();
    }
    void TearDown() override {
        layer.reset();
        service.reset();
        window->Destroy();
        ZORPIDE() = ZORPIDEState();
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = files.Join(name);
        zorptest::WriteFile(path, text);
        return path;
    }

    zorptest::InterpreterRoot root;
    zorptest::TempDir files;
    std::unique_ptr<QRNIniConfig> config;
    Frame frame;
    wxFrame* window = nullptr;
    std::unique_ptr<ZORPJobAbstractionLayer> layer;
    std::unique_ptr<ZORPServiceInterface> service;  // outlives the layer
};

}  // namespace

TEST_F(RealService, JobWithFormAndSegment) {
    Write("a.frm", "5 5 MOVETO (form) SHL\n");
    Write("b.seg", "5 20 MOVETO (segment) SHL\n");
    std::string job = Write("job.ps",
                            "%!\nQMF\n[(%os%" + files.Path() + "/)] SETFPATH\n"
                            "/USEFORM { (frm) WKIfindres { run } if } bind def\n"
                            "/USESEG { (seg) WKIfindres { run } if } bind def\n"
                            "POINT SETUNIT ORITL PORT\n100 200 MOVETO (page one) SHL\n(a.frm) USEFORM\nPAGEBRK\n"
                            "(b.seg) USESEG\nPAGEBRK\n");
    EXPECT_EQ(0, layer->JobOpen(window, job, "unk", 0)) << layer->GetErrorText();
    EXPECT_FALSE(frame.recovery);
    EXPECT_EQ(2, layer->GetPageCount());
    ASSERT_EQ(2u, layer->GetJobResources().size());
    EXPECT_EQ("a.frm", layer->GetJobResources()[0]->GetName());
    EXPECT_EQ("b.seg", layer->GetJobResources()[1]->GetName());
    std::string copy = zorptest::ReadFile(root.InstFolder() + "/job.ps");
    EXPECT_NE(std::string::npos, copy.find("~RT MOVETO")) << copy;
    // The form runs from its instrumented copy but is reported under its own path.
    EXPECT_NE(wxNOT_FOUND, service->GetBackChannel().Find("frm " + files.Path() + "/a.frm"))
        << service->GetBackChannel();
    EXPECT_NE(wxNOT_FOUND, service->GetBackChannel().Find("CRT job.ps:"));
}

TEST_F(RealService, UndefinedCommandReachesThePanelAndTheSource) {
    std::string job = Write("bad.ps", "%!\nQMF\n100 200 MOVETO\n1 2 NOSUCHCMD\n");
    layer->JobOpen(window, job, "unk", 0);
    for (int i = 0; i < 10 && layer->GetErrorText().empty(); ++i) {
        layer->ProcessWKIEvents();
        zorptest::Yield();
    }
    layer->DetectAndHandleWKIErrors();
    EXPECT_TRUE(frame.recovery);
    EXPECT_EQ("undefined in NOSUCHCMD", layer->GetErrorPanel()->GetPSError());
    long from = 0, to = 0;
    layer->GetCurrentResource()->GetTextCtrl()->GetSelection(&from, &to);
    EXPECT_EQ(26, std::min(from, to));
    EXPECT_EQ(35, std::max(from, to));
}
