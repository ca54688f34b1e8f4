// The job engine over the real interpreter service: resources found by the
// run, the instrumented copy, pages, and an error that reaches the panel and
// the source.
#include "ErrorPanel.h"
#include "IDEServices.h"
#include "ModalAnswerer.h"
#include "config/QRNConfig.h"
#include "TestUtil.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPResource.h"
#include "ZORPServiceInterface.h"
#include "ui/ZORPTextCtrl.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <memory>

namespace {

// Records error recovery like the main window does.
class Frame : public FrameServices {
public:
    void NotifyErrorRecoveryStart() override { recovery = true; }
    void NotifyErrorRecoveryEnd() override { recovery = false; }
    bool IsErrorRecoveryInProgress() override { return recovery; }
    // Set by the start notification and cleared by the end one, so a test can read it after a run:
    // false after a clean job, true once an error is being handled.
    bool recovery = false;
};

// Runs jobs through a layer and the service that layer supplies, and reads the outcome from page
// counts, error text, the back channel and the instrumented copy. The global ZORPIDE() state
// points at members of this fixture, so it is filled in SetUp and emptied in TearDown.
class RealService : public testing::Test {
protected:
    // The global state is wiped first and filled afterwards, because a later wipe would lose the
    // settings and the config and frame pointers. The layer is built on that state, and its
    // observers and error handler are attached before Start.
    void SetUp() override {
        config.reset(new QRNIniConfig("tesk", "", ""));
        ZORPIDE() = ZORPIDEState();
        ZORPIDEReadSettings(config.get());
        ZORPIDE().config = config.get();
        ZORPIDE().frame = &frame;
        window = new wxFrame(nullptr, wxID_ANY, "jobs");
        layer.reset(new ZORPJobAbstractionLayer(nullptr, nullptr, config.get(), wxString()));
        // The fixture takes over deletion of the service here, while the layer goes on using the
        // same object.
        service.reset(layer->GetServiceInterface());
        layer->AttachObservers(nullptr);
        layer->SetErrorHandler(window);
        layer->Start();
    }
    void TearDown() override {
        // Members are destroyed in reverse order of declaration, which would delete the service
        // before the layer. Resetting both by hand, layer first, keeps the service alive while the
        // layer shuts down.
        layer.reset();
        service.reset();
        // A wxWidgets frame is deleted through Destroy, not delete, which is why window is a plain
        // pointer.
        window->Destroy();
        // Drops the global pointers to config and frame before those members go away with the
        // fixture.
        ZORPIDE() = ZORPIDEState();
    }
    // Returns the full path, ready for JobOpen. A name may contain a subfolder, as in
    // "proj/people.ps"; the test that does so makes the folder first.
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
    // SETFPATH points the search at the test's folder, so the form and the segment are found by
    // bare name. USEFORM and USESEG are defined in the job itself: they look the file up as "frm"
    // or "seg" and run it if it is found.
    std::string job = Write("job.ps",
                            "%!\nQMF\n[(%os%" + files.Path() + "/)] SETFPATH\n"
                            "/USEFORM { (frm) WKIfindres { run } if } bind def\n"
                            "/USESEG { (seg) WKIfindres { run } if } bind def\n"
                            "POINT SETUNIT ORITL PORT\n100 200 MOVETO (page one) SHL\n(a.frm) USEFORM\nPAGEBRK\n"
                            "(b.seg) USESEG\nPAGEBRK\n");
    EXPECT_EQ(0, layer->JobOpen(window, job, "unk", 0)) << layer->GetErrorText();
    EXPECT_FALSE(frame.recovery);
    // One page for each of the two PAGEBRKs; the form and segment add none.
    EXPECT_EQ(2, layer->GetPageCount());
    // Fatal on a wrong count, because the next lines index the list. The entries stand in the
    // order in which the run used them.
    ASSERT_EQ(2u, layer->GetJobResources().size());
    EXPECT_EQ("a.frm", layer->GetJobResources()[0]->GetName());
    EXPECT_EQ("b.seg", layer->GetJobResources()[1]->GetName());
    // The source has a plain MOVETO, so "~RT MOVETO" can come only from instrumentation.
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
    // The error may arrive after JobOpen has returned, so events are pumped until there is error
    // text. The limit of ten rounds lets the test fail instead of hanging when no error comes.
    for (int i = 0; i < 10 && layer->GetErrorText().empty(); ++i) {
        layer->ProcessWKIEvents();
        zorptest::Yield();
    }
    layer->DetectAndHandleWKIErrors();
    EXPECT_TRUE(frame.recovery);
    EXPECT_EQ("undefined in NOSUCHCMD", layer->GetErrorPanel()->GetPSError());
    long from = 0, to = 0;
    layer->GetCurrentResource()->GetTextCtrl()->GetSelection(&from, &to);
    // Taking the smaller and larger value makes the check independent of the direction of the
    // selection.
    EXPECT_EQ(26, std::min(from, to));
    EXPECT_EQ(35, std::max(from, to));
}

// Jobs in the wizards' formats: a database-mode project (submission file,
// master in the project folder) and a line-mode job with its ticket.
TEST_F(RealService, DatabaseAndLineModeJobsInTheWizardsFormat) {
    zorptest::MakeDirs(files.Join("proj"));
    // The master is the page for one record: it shows NAME and CITY and ends with a single
    // PAGEBRK, so the page count equals the record count.
    Write("proj/people.dbm",
          "%!\r\n%%Title: people.dbm\r\n%%Creator: ZORP DataBase Mode \r\n%%WIZVAR:BEGIN\r\n%%WIZVAR NAME, CITY\r\n"
          "%%WIZVAR:END\r\n%%EndComments\r\n\r\nDOT3 SETUNIT\r\nPORT\r\n\r\n%% Letter %%\r\n2550 3300 SETPAGESIZE\r\n"
          "(Plain:white:80) SETMEDIA\r\n50 SETLSP\r\n\r\n/NHE 12 SETFONT    %%(Helvetica)%%\r\nBLACK SETTXC\r\n"
          "null SETTXB\r\n\r\n300 1800 MOVETO\r\nNAME SHL\r\n($$CITY.) VSUB SHL\r\nPAGEBRK\r\n%%EOF\r\n");
    // SETPROJECT gives the parent folder and the project name, and through them people.dbm is
    // found. After STARTDBM the first line names the fields, split at the ";" set by SETDBSEP, and
    // the lines for Anna, Bob and Cy are the three records.
    std::string sub = Write("proj/people.ps", "%!\r\nQMF\r\n[(" + files.Path() +
                                                  ") (proj)] SETPROJECT\r\n20 SETBUFSIZE\r\n(;) SETDBSEP\r\n"
                                                  "DUPLEX_on\r\n(people.dbm) STARTDBM\r\nNAME;CITY\r\nAnna;Paris\r\n"
                                                  "Bob;Rome\r\nCy;Oslo\r\n%%EOF\r\n");
    EXPECT_EQ(0, layer->JobOpen(window, sub, "unk", 0)) << layer->GetErrorText();
    EXPECT_TRUE(layer->GetErrorText().empty()) << layer->GetErrorText();
    EXPECT_EQ(3, layer->GetPageCount());
    // Pages are numbered from 1. Each one is looked at, because a right page count alone would
    // also be met by blank pages.
    for (int page = 1; page <= 3; ++page) {
        service->GotoPage(page);
        wxBitmap* bitmap = service->GetBitmap();
        ASSERT_TRUE(bitmap && bitmap->IsOk());
        const wxImage image = bitmap->ConvertToImage();
        const unsigned char* data = image.GetData();
        long ink = 0;
        // wxImage data holds three bytes per pixel, so the loop covers width * height * 3 bytes. A
        // black pixel adds 3 to ink, so the limit of 50 is passed by 17 black pixels.
        for (long i = 0; i < long(image.GetWidth()) * image.GetHeight() * 3; ++i)
            ink += data[i] < 128;
        EXPECT_GT(ink, 50) << "page " << page;
    }

    Write("bill.jdt",
          "%!\r\n%%Title: bill.jdt\r\n%%Creator: ZORP Line Mode \r\n%%EndComments\r\n\r\nDOT3 SETUNIT\r\nPORT\r\n"
          "150 150 150 150 SETMARGIN\r\n80 3 SETGRID\r\n\r\n%% RPE Definitions %%\r\n/F1 /NHE 10 INDEXFONT\r\n"
          "10 BEGINRPE\r\n1  FROMLINE\r\n   [0  0  0  0  0  40  0  80  /F1  BLACK]\r\nENDRPE\r\n\r\n%%EOF\r\n");
    // The form feeds divide the data: the first ends the page with two lines, the second ends
    // "page two". The %%EOF after it makes no third page, hence the count of 2.
    std::string lm = Write("bill.ps", "%!\r\nQMF\r\n[(" + files.Path() +
                                          ") (proj)] SETPROJECT\r\n20 SETBUFSIZE\r\n(bill.jdt) STARTLM\r\n"
                                          "first line\r\nsecond line\r\n\fpage two\r\n\f%%EOF\r\n");
    EXPECT_EQ(0, layer->JobOpen(window, lm, "unk", 0)) << layer->GetErrorText();
    EXPECT_TRUE(layer->GetErrorText().empty()) << layer->GetErrorText();
    EXPECT_EQ(2, layer->GetPageCount());
}

// The file an XML-mode job's STARTXML names holds the job's layout: it is one
// of the job's resources, to be edited beside the job like a line-mode JDT.
// Resources named by their absolute paths are the job's resources too.
TEST_F(RealService, XmlModeDefinitionsAndResourcesNamedByAbsolutePathsAreResourcesOfTheJob) {
    Write("a.frm", "POINT SETUNIT ORITL 5 5 MOVETO (form) SHL\n");
    // The /rec entry has one procedure that shows the id and one that does PAGEBRK, so the two rec
    // elements in the job give two pages.
    Write("tags.kwb", "%!\nPOINT SETUNIT ORITL /NHE 12 SETFONT\nBEGINXPD\n"
                      "BTA /rec { 72 100 MOVETO (id) XMLATL SHL } { PAGEBRK } ETA\nENDXPD\n");
    // No SETFPATH here: both files are reached by the full paths written into the job.
    std::string job = Write("xml.ps", "%!\nQMF\n(" + files.Join("a.frm") + ") SETFORM\n(" + files.Join("tags.kwb") +
                                          ") STARTXML\n<doc><rec id=\"1\"/><rec id=\"2\"/></doc>\n%%EOF\n");
    EXPECT_EQ(0, layer->JobOpen(window, job, "unk", 0)) << layer->GetErrorText();
    EXPECT_EQ(2, layer->GetPageCount()) << layer->GetErrorText();
    ASSERT_EQ(2u, layer->GetJobResources().size()) << service->GetBackChannel();
    EXPECT_EQ("a.frm", layer->GetJobResources()[0]->GetName());
    EXPECT_EQ(ZORP_RESOURCE_FRM, layer->GetJobResources()[0]->GetType());
    EXPECT_EQ("tags.kwb", layer->GetJobResources()[1]->GetName());
    // The type comes from the use in STARTXML, since the extension .kwb does not say JDT.
    EXPECT_EQ(ZORP_RESOURCE_JDT, layer->GetJobResources()[1]->GetType());
    // The form is read from its instrumented copy: its marks lead to its source.
    EXPECT_NE(wxNOT_FOUND, service->GetBackChannel().Find("CRT a.frm:")) << service->GetBackChannel();
}

TEST_F(RealService, IfOnAnUndefinedVariableReachesThePanelAndTheSource) {
    // The selection is to fall on the variable, not on the IF that follows it: the first two lines
    // take 3 + 4 characters, so VARnope starts at 7 and its 7 characters end at 14.
    std::string job = Write("if.ps", "%!\nQMF\nVARnope 1 eq IF\n(x) SHL\nENDIF\n");
    layer->JobOpen(window, job, "unk", 0);
    for (int i = 0; i < 10 && layer->GetErrorText().empty(); ++i) {
        layer->ProcessWKIEvents();
        zorptest::Yield();
    }
    layer->DetectAndHandleWKIErrors();
    EXPECT_EQ("undefined in VARnope", layer->GetErrorPanel()->GetPSError());
    long from = 0, to = 0;
    layer->GetCurrentResource()->GetTextCtrl()->GetSelection(&from, &to);
    EXPECT_EQ(7, std::min(from, to));
    EXPECT_EQ(14, std::max(from, to));
}
