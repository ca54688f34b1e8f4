// A job instrumented with source-position markers, rendered by the real
// interpreter with the ZORP run-time, read by the page layout: its records
// reconcile with the source elements, and a drag on the page writes the move
// back into the source.
#include "RHSFakes.h"
#include "SourceFakes.h"
#include "gui/CanvasEvents.h"

#include "LHS.h"
#include "ModalAnswerer.h"
#include "ZORPServiceInterface.h"
#include "ZORPTokenIterator.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>
#include <string>

using namespace rhstest;

namespace {

// The marker the IDE puts before a command: its key as a PostScript string.
std::string Marker(const wxString& key) {
    std::string s = "(";
    for (char c : Std(key)) {
        if (c == '(' || c == ')' || c == '\\') s += '\\';
        s += c;
    }
    return s + ")~RT ";
}

// A page window, the page layout over one resource's source elements, and
// the real interpreter service.
class PrologEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "page", wxDefaultPosition, wxSize(700, 900));
        canvas = new wxScrolledWindow(frame, wxID_ANY);
        canvas->SetVirtualSize(700, 900);
        frame->Show();
        zorptest::Yield();
    }
    void TearDown() override {
        if (pageShown) rhs->NotifyCycleEnd();
        if (cycleStarted) lhs->NotifyCycleEnd();
        rhs.reset();
        lhs.reset();
        service.reset();
        frame->Destroy();
        zorptest::Yield();
    }

    // The resource "b.ps" holding source, read into source elements.
    bool Open(const std::string& source) {
        b.reset(new Resource("b.ps", source));
        proxies.m_proxies.Add(b.get());
        trace = MakeTrace(sink);
        lhs.reset(
            LHSFactory().Create(&proxies, nullptr, nullptr, nullptr, nullptr, -1, wxDefaultPosition, wxDefaultSize, 0));
        rhs.reset(RHSFactory().Create(lhs.get(), &handler, trace.get(), nullptr, nullptr, frame));
        cycleStarted = lhs->NotifyCycleStart();
        return cycleStarted;
    }
    // The last source element of the type, or null.
    SourceElement* Element(int type) {
        SourceElement* found = nullptr;
        ArrayOfSourceElement& elements = lhs->GetSourceElements();
        for (size_t i = 0; i < elements.GetCount(); ++i)
            if (elements[i]->GetType() == type) found = elements[i];
        return found;
    }
    // Runs the job on a US Letter page at 72 dpi; the run's result.
    int Render(const std::string& job) {
        service.reset(ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false));
        service->Start();
        service->SetRenderParameters("mswindll", 1.0, 72, 612, 792);
        return service->RunCode(Bytes(job), 1, "unk");
    }
    // The page layout reads the run's back channel.
    wxString ShowPage() {
        const wxString backChannel = service->GetBackChannel();
        rhs->NotifyCycleStart("b.ps", backChannel, 612, 792, 0, 1.0, 1);
        pageShown = true;
        return backChannel;
    }

    wxFrame* frame = nullptr;
    wxScrolledWindow* canvas = nullptr;
    std::unique_ptr<Resource> b;
    Proxies proxies;
    KeepingSink sink;
    std::unique_ptr<TraceLog> trace;
    RecordingHandler handler;
    std::unique_ptr<LHS> lhs;
    std::unique_ptr<RHS> rhs;
    std::unique_ptr<ZORPServiceInterface> service;
    bool cycleStarted = false, pageShown = false;
};

}  // namespace

TEST_F(PrologEndToEnd, MoveAndShowReconcileAndADragWritesTheMove) {
    ASSERT_TRUE(Open("QMF POINT SETUNIT ORIBL PORT 100 200 MOVETO (Hello) SHL\n"));
    SourceElement* move = Element(ZORP_SE_MOVETO);
    SourceElement* show = Element(ZORP_SE_SHL);
    ASSERT_TRUE(move && show);
    ASSERT_EQ(Render("%!\nQMF POINT SETUNIT ORIBL PORT " + Marker(move->GetCRT()) + "100 200 MOVETO " +
                     Marker(show->GetCRT()) + "(Hello) SHL PAGEBRK\n"),
              0);
    const wxString backChannel = ShowPage();
    EXPECT_EQ(sink.CountContaining("UNRECONCILED"), 0) << backChannel;
    EXPECT_TRUE(move->HasBeenReconciled()) << backChannel;
    EXPECT_TRUE(show->HasBeenReconciled()) << backChannel;

    // The text's baseline lies 200 points above the page's foot; a 10-pixel
    // drag of the text at zoom 1 moves the MOVETO that placed it.
    CanvasEvents e(*rhs, canvas);
    e.Click(110, 792 - 204);
    e.Drag(110, 792 - 204, 120, 792 - 204);
    ASSERT_EQ(b->m_values.size(), 1u) << backChannel;
    EXPECT_EQ(b->m_values[0], "QMF POINT SETUNIT ORIBL PORT 110 200 MOVETO (Hello) SHL\n");
    EXPECT_EQ(handler.m_events, (std::vector<std::string>{"pages 1", "mark", "restart 1"}));
}

// Two up: the text on the second logical page lies in the right half of the
// sheet at half size; a drag there moves its MOVETO by the logical distance.
TEST_F(PrologEndToEnd, ADragOnTheSecondLogicalPageOfATwoUpSheetWritesTheMove) {
    ASSERT_TRUE(Open("QMF POINT SETUNIT ORIBL PORT TWOUP (#) 1 1 SETPAGENUMBER PAGEBRK\n"
                     "100 200 MOVETO (Hello) SHL PAGEBRK\n"));
    SourceElement* move = Element(ZORP_SE_MOVETO);
    SourceElement* show = Element(ZORP_SE_SHL);
    ASSERT_TRUE(move && show);
    ASSERT_EQ(Render("%!\nQMF POINT SETUNIT ORIBL PORT TWOUP (#) 1 1 SETPAGENUMBER PAGEBRK\n" +
                     Marker(move->GetCRT()) + "100 200 MOVETO " + Marker(show->GetCRT()) + "(Hello) SHL PAGEBRK\n"),
              0);
    EXPECT_EQ(service->GetPageCount(), 1);
    const wxString backChannel = ShowPage();
    EXPECT_EQ(sink.CountContaining("UNRECONCILED"), 0) << backChannel;
    EXPECT_TRUE(move->HasBeenReconciled()) << backChannel;
    EXPECT_TRUE(show->HasBeenReconciled()) << backChannel;

    // The second cell starts at x 306 and its page, at half size, 198 points
    // above the sheet's foot: the baseline lies at (356, 298).
    CanvasEvents e(*rhs, canvas);
    e.Click(360, 792 - 300);
    e.Drag(360, 792 - 300, 370, 792 - 300);
    ASSERT_EQ(b->m_values.size(), 1u) << backChannel;
    EXPECT_EQ(b->m_values[0], "QMF POINT SETUNIT ORIBL PORT TWOUP (#) 1 1 SETPAGENUMBER PAGEBRK\n"
                              "120 200 MOVETO (Hello) SHL PAGEBRK\n");
    EXPECT_EQ(handler.m_events, (std::vector<std::string>{"pages 2", "mark", "restart 1"}));
}

// A QR code drawn by the barcode engine: its record reconciles with the
// command, and a drag on the symbol moves the MOVETO that placed it.
TEST_F(PrologEndToEnd, QRCodeReconcilesAndADragOnItWritesTheMove) {
    ASSERT_TRUE(Open("QMF POINT SETUNIT ORIBL PORT 100 200 MOVETO [/AC (Hello)] QRCODE\n"));
    SourceElement* move = Element(ZORP_SE_MOVETO);
    SourceElement* qr = Element(ZORP_SE_QRCODE);
    ASSERT_TRUE(move && qr);
    ASSERT_EQ(Render("%!\nQMF POINT SETUNIT ORIBL PORT " + Marker(move->GetCRT()) + "100 200 MOVETO " +
                     Marker(qr->GetCRT()) + "[/AC (Hello)] QRCODE PAGEBRK\n"),
              0);
    const wxString backChannel = ShowPage();
    EXPECT_EQ(sink.CountContaining("UNRECONCILED"), 0) << backChannel;
    EXPECT_TRUE(move->HasBeenReconciled()) << backChannel;
    EXPECT_TRUE(qr->HasBeenReconciled()) << backChannel;

    // The symbol (42 points square) stands on the point 100, 200 from the
    // page's foot; a 10-pixel drag of it at zoom 1 moves the MOVETO.
    CanvasEvents e(*rhs, canvas);
    e.Click(120, 792 - 220);
    e.Drag(120, 792 - 220, 130, 792 - 220);
    ASSERT_EQ(b->m_values.size(), 1u) << backChannel;
    EXPECT_EQ(b->m_values[0], "QMF POINT SETUNIT ORIBL PORT 110 200 MOVETO [/AC (Hello)] QRCODE\n");
}
