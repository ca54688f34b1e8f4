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

}  // namespace

TEST(PrologEndToEnd, MoveAndShowReconcileAndADragWritesTheMove) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "page", wxDefaultPosition, wxSize(700, 900));
    wxScrolledWindow* canvas = new wxScrolledWindow(frame, wxID_ANY);
    canvas->SetVirtualSize(700, 900);
    frame->Show();
    zorptest::Yield();

    const std::string source = "QMF POINT SETUNIT ORIBL PORT 100 200 MOVETO (Hello) SHL\n";
    Resource b("b.ps", source);
    Proxies proxies;
    proxies.m_proxies.Add(&b);
    KeepingSink sink;
    std::unique_ptr<TraceLog> trace = MakeTrace(sink);
    RecordingHandler handler;
    std::unique_ptr<LHS> lhs(
        LHSFactory().Create(&proxies, nullptr, nullptr, nullptr, nullptr, -1, wxDefaultPosition, wxDefaultSize, 0));
    std::unique_ptr<RHS> rhs(RHSFactory().Create(lhs.get(), &handler, trace.get(), nullptr, nullptr, frame));
    ASSERT_TRUE(lhs->NotifyCycleStart());

    SourceElement* move = nullptr;
    SourceElement* show = nullptr;
    ArrayOfSourceElement& elements = lhs->GetSourceElements();
    for (size_t i = 0; i < elements.GetCount(); ++i) {
        if (elements[i]->GetType() == ZORP_SE_MOVETO) move = elements[i];
        if (elements[i]->GetType() == ZORP_SE_SHL) show = elements[i];
    }
    ASSERT_TRUE(move && show);
    const std::string job = "%!\nQMF POINT SETUNIT ORIBL PORT " + Marker(move->GetCRT()) + "100 200 MOVETO " +
                            Marker(show->GetCRT()) + "(Hello) SHL PAGEBRK\n";

    std::unique_ptr<ZORPServiceInterface> service(
        ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false));
    service->Start();
    service->SetRenderParameters("mswindll", 1.0, 72, 612, 792);
    ASSERT_EQ(service->RunCode(Bytes(job), 1, "unk"), 0);
    const wxString backChannel = service->GetBackChannel();

    rhs->NotifyCycleStart("b.ps", backChannel, 612, 792, 0, 1.0, 1);
    EXPECT_EQ(sink.CountContaining("UNRECONCILED"), 0) << backChannel;
    EXPECT_TRUE(move->HasBeenReconciled()) << backChannel;
    EXPECT_TRUE(show->HasBeenReconciled()) << backChannel;

    // The text's baseline lies 200 points above the page's foot; a 10-pixel
    // drag of the text at zoom 1 moves the MOVETO that placed it.
    CanvasEvents e(*rhs, canvas);
    e.Click(110, 792 - 204);
    e.Drag(110, 792 - 204, 120, 792 - 204);
    ASSERT_EQ(b.m_values.size(), 1u) << backChannel;
    EXPECT_EQ(b.m_values[0], "QMF POINT SETUNIT ORIBL PORT 110 200 MOVETO (Hello) SHL\n");
    EXPECT_EQ(handler.m_events, (std::vector<std::string>{"pages 1", "mark", "restart 1"}));

    rhs->NotifyCycleEnd();
    lhs->NotifyCycleEnd();
    rhs.reset();
    lhs.reset();
    service.reset();
    frame->Destroy();
    zorptest::Yield();
}

// Two up: the text on the second logical page lies in the right half of the
// sheet at half size; a drag there moves its MOVETO by the logical distance.
TEST(PrologEndToEnd, ADragOnTheSecondLogicalPageOfATwoUpSheetWritesTheMove) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "page", wxDefaultPosition, wxSize(700, 900));
    wxScrolledWindow* canvas = new wxScrolledWindow(frame, wxID_ANY);
    canvas->SetVirtualSize(700, 900);
    frame->Show();
    zorptest::Yield();

    const std::string source = "QMF POINT SETUNIT ORIBL PORT TWOUP (#) 1 1 SETPAGENUMBER PAGEBRK\n"
                               "100 200 MOVETO (Hello) SHL PAGEBRK\n";
    Resource b("b.ps", source);
    Proxies proxies;
    proxies.m_proxies.Add(&b);
    KeepingSink sink;
    std::unique_ptr<TraceLog> trace = MakeTrace(sink);
    RecordingHandler handler;
    std::unique_ptr<LHS> lhs(
        LHSFactory().Create(&proxies, nullptr, nullptr, nullptr, nullptr, -1, wxDefaultPosition, wxDefaultSize, 0));
    std::unique_ptr<RHS> rhs(RHSFactory().Create(lhs.get(), &handler, trace.get(), nullptr, nullptr, frame));
    ASSERT_TRUE(lhs->NotifyCycleStart());

    SourceElement* move = nullptr;
    SourceElement* show = nullptr;
    ArrayOfSourceElement& elements = lhs->GetSourceElements();
    for (size_t i = 0; i < elements.GetCount(); ++i) {
        if (elements[i]->GetType() == ZORP_SE_MOVETO) move = elements[i];
        if (elements[i]->GetType() == ZORP_SE_SHL) show = elements[i];
    }
    ASSERT_TRUE(move && show);
    const std::string job = "%!\nQMF POINT SETUNIT ORIBL PORT TWOUP (#) 1 1 SETPAGENUMBER PAGEBRK\n" +
                            Marker(move->GetCRT()) + "100 200 MOVETO " + Marker(show->GetCRT()) +
                            "(Hello) SHL PAGEBRK\n";

    std::unique_ptr<ZORPServiceInterface> service(
        ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false));
    service->Start();
    service->SetRenderParameters("mswindll", 1.0, 72, 612, 792);
    ASSERT_EQ(service->RunCode(Bytes(job), 1, "unk"), 0);
    EXPECT_EQ(service->GetPageCount(), 1);
    const wxString backChannel = service->GetBackChannel();

    rhs->NotifyCycleStart("b.ps", backChannel, 612, 792, 0, 1.0, 1);
    EXPECT_EQ(sink.CountContaining("UNRECONCILED"), 0) << backChannel;
    EXPECT_TRUE(move->HasBeenReconciled()) << backChannel;
    EXPECT_TRUE(show->HasBeenReconciled()) << backChannel;

    // The second cell starts at x 306 and its page, at half size, 198 points
    // above the sheet's foot: the baseline lies at (356, 298).
    CanvasEvents e(*rhs, canvas);
    e.Click(360, 792 - 300);
    e.Drag(360, 792 - 300, 370, 792 - 300);
    ASSERT_EQ(b.m_values.size(), 1u) << backChannel;
    EXPECT_EQ(b.m_values[0], "QMF POINT SETUNIT ORIBL PORT TWOUP (#) 1 1 SETPAGENUMBER PAGEBRK\n"
                             "120 200 MOVETO (Hello) SHL PAGEBRK\n");
    EXPECT_EQ(handler.m_events, (std::vector<std::string>{"pages 2", "mark", "restart 1"}));

    rhs->NotifyCycleEnd();
    lhs->NotifyCycleEnd();
    rhs.reset();
    lhs.reset();
    service.reset();
    frame->Destroy();
    zorptest::Yield();
}

// A QR code drawn by the barcode engine: its record reconciles with the
// command, and a drag on the symbol moves the MOVETO that placed it.
TEST(PrologEndToEnd, QRCodeReconcilesAndADragOnItWritesTheMove) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "page", wxDefaultPosition, wxSize(700, 900));
    wxScrolledWindow* canvas = new wxScrolledWindow(frame, wxID_ANY);
    canvas->SetVirtualSize(700, 900);
    frame->Show();
    zorptest::Yield();

    const std::string source = "QMF POINT SETUNIT ORIBL PORT 100 200 MOVETO [/AC (Hello)] QRCODE\n";
    Resource b("b.ps", source);
    Proxies proxies;
    proxies.m_proxies.Add(&b);
    KeepingSink sink;
    std::unique_ptr<TraceLog> trace = MakeTrace(sink);
    RecordingHandler handler;
    std::unique_ptr<LHS> lhs(
        LHSFactory().Create(&proxies, nullptr, nullptr, nullptr, nullptr, -1, wxDefaultPosition, wxDefaultSize, 0));
    std::unique_ptr<RHS> rhs(RHSFactory().Create(lhs.get(), &handler, trace.get(), nullptr, nullptr, frame));
    ASSERT_TRUE(lhs->NotifyCycleStart());

    SourceElement* move = nullptr;
    SourceElement* qr = nullptr;
    ArrayOfSourceElement& elements = lhs->GetSourceElements();
    for (size_t i = 0; i < elements.GetCount(); ++i) {
        if (elements[i]->GetType() == ZORP_SE_MOVETO) move = elements[i];
        if (elements[i]->GetType() == ZORP_SE_QRCODE) qr = elements[i];
    }
    ASSERT_TRUE(move && qr);
    const std::string job = "%!\nQMF POINT SETUNIT ORIBL PORT " + Marker(move->GetCRT()) + "100 200 MOVETO " +
                            Marker(qr->GetCRT()) + "[/AC (Hello)] QRCODE PAGEBRK\n";

    std::unique_ptr<ZORPServiceInterface> service(
        ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false));
    service->Start();
    service->SetRenderParameters("mswindll", 1.0, 72, 612, 792);
    ASSERT_EQ(service->RunCode(Bytes(job), 1, "unk"), 0);
    const wxString backChannel = service->GetBackChannel();

    rhs->NotifyCycleStart("b.ps", backChannel, 612, 792, 0, 1.0, 1);
    EXPECT_EQ(sink.CountContaining("UNRECONCILED"), 0) << backChannel;
    EXPECT_TRUE(move->HasBeenReconciled()) << backChannel;
    EXPECT_TRUE(qr->HasBeenReconciled()) << backChannel;

    // The symbol (42 points square) stands on the point 100, 200 from the
    // page's foot; a 10-pixel drag of it at zoom 1 moves the MOVETO.
    CanvasEvents e(*rhs, canvas);
    e.Click(120, 792 - 220);
    e.Drag(120, 792 - 220, 130, 792 - 220);
    ASSERT_EQ(b.m_values.size(), 1u) << backChannel;
    EXPECT_EQ(b.m_values[0], "QMF POINT SETUNIT ORIBL PORT 110 200 MOVETO [/AC (Hello)] QRCODE\n");

    rhs->NotifyCycleEnd();
    lhs->NotifyCycleEnd();
    rhs.reset();
    lhs.reset();
    service.reset();
    frame->Destroy();
    zorptest::Yield();
}
