// What the main window's constructor sets up besides its panes: the help
// books, each component's own trace channel, the text control's version, the
// image handlers and the clipboard listener; and the job layer's list of
// text resources kept to the GUI thread.
#include "AppFixture.h"
#include "frame/ClipboardListener.h"
#include "ui/HelpController.h"
#include "IDEComponents.h"
#include "LazyZivudEdeziv.h"
#include "core/TextRightClickHandler.h"
#include "frame/ShellIds.h"
#include "trace/TraceLog.h"
#include "TraceSinks.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPTextCtrlAbstractFactory.h"
#include "ZORPTextCtrlEventHandlerImpl.h"
#include "exTIFFHandler.h"

#include <wx/image.h>
#include <wx/textctrl.h>

#include <atomic>
#include <thread>

#include "ZORPViewImpl.h"

namespace {

class FrameConstructionTest : public AppTest {
protected:
    // Console tracing: every channel writes to the "Debug" page.
    Frame* StartWithConsoleTracing() {
        EXPECT_TRUE(root.SetValue("tracelog_dest", "0,unused.trc"));
        EXPECT_TRUE(Start({}));
        return app->GetFrame();
    }
    void StopApp() {
        app->GetFrame()->Destroy();
        ASSERT_TRUE(IdleUntil([] { return ZORPIDE().frame == nullptr; }, 20));
        Delete();
        ZORPIDE() = ZORPIDEState();
    }
    static int HandlerCount(wxBitmapType type) {
        int count = 0;
        for (wxList::compatibility_iterator node = wxImage::GetHandlers().GetFirst(); node; node = node->GetNext())
            if (static_cast<wxImageHandler*>(node->GetData())->GetType() == type) ++count;
        return count;
    }
};

}  // namespace

TEST_F(FrameConstructionTest, ComponentsTraceOnTheirOwnChannels) {
    Frame* frame = StartWithConsoleTracing();
    ASSERT_NE(nullptr, frame);
    IDETraceChannels& traces = IDETraces();
    // Start-up traced through the shell, the service, the project and the preview.
    const wxString before = frame->GetDebugWindow()->GetValue();
    for (const char* tag : {"IDE (", "WKI (", "PRJ (", "RVQ ("}) EXPECT_TRUE(before.Contains(tag)) << tag;
    // The ZivudEdeziv, made on its first use, on its own channel too.
    auto* lazy = dynamic_cast<LazyZivudEdeziv*>(ZORPIDE().zivudEdeziv);
    ASSERT_NE(nullptr, lazy);
    EXPECT_FALSE(before.Contains("SME ("));
    TextRightClickHandler::SetRenderClientMaker(nullptr);
    ASSERT_NE(nullptr, lazy->Real());
    EXPECT_TRUE(frame->GetDebugWindow()->GetValue().Contains("SME ("));
    auto* view = dynamic_cast<ZORPViewImpl*>(frame->GetPreview());
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(traces.Find("RVQ"), view->GetTrace());
    EXPECT_EQ(ZORPIDE().help, view->GetHelp());
    EXPECT_EQ(traces.Find("TXT"), ZORPIDE().textTrace);
}

// The books are looked for below the interpreter root; the scratch installation
// has none there, so the ones built beside the program are shown (HelpBookTest),
// and a book found nowhere gives the not-found message (the help controller's
// own tests).
TEST_F(FrameConstructionTest, HelpBooksLieBelowTheInterpreterRoot) {
    Frame* frame = StartWithConsoleTracing();
    ASSERT_NE(nullptr, frame);
    HelpController* help = ZORPIDE().help;
    ASSERT_NE(nullptr, help);
    EXPECT_EQ(help, frame->GetHelpController());
    EXPECT_EQ(wxString(root.Path() + "/helpfiles/zorpide/zorpide.chm"), help->GetUsersGuidePath());
    EXPECT_EQ(wxString(root.Path() + "/helpfiles/zorpref/zorpref.chm"), help->GetReferenceManualPath());
}

TEST_F(FrameConstructionTest, TextControlVersionIsReadOnceForTheWholeProgram) {
    ZORPSetTextCtrlVersionString(wxString());
    Frame* frame = StartWithConsoleTracing();
    ASSERT_NE(nullptr, frame);
    // Read once the window shows, not while it is built.
    ASSERT_TRUE(IdleUntil([] { return !ZORPTextCtrlVersionString().empty(); }, 20));
    ZORPTextCtrlEventHandlerImpl handler(nullptr, nullptr, nullptr);
    ZORPTextCtrlAbstractFactory factory;
    std::unique_ptr<ZORPTextCtrl> text(factory.Create(&handler, nullptr, nullptr, app->GetConfig(), frame, wxID_ANY,
                                                      wxString(), wxDefaultPosition, wxDefaultSize, 0));
    ASSERT_TRUE(text);
    EXPECT_FALSE(ZORPTextCtrlVersionString().empty());
    EXPECT_EQ(text->GetVersionString(), ZORPTextCtrlVersionString());
}

TEST_F(FrameConstructionTest, ImageHandlersAreRegisteredOnceAcrossTwoMainWindows) {
    ASSERT_NE(nullptr, StartWithConsoleTracing());
    exTIFFHandler* tiff = ZORPTIFFHandler();
    ASSERT_NE(nullptr, tiff);
    EXPECT_EQ(1, HandlerCount(wxBITMAP_TYPE_JPEG));
    EXPECT_EQ(1, HandlerCount(wxBITMAP_TYPE_TIFF));
    StopApp();

    ASSERT_TRUE(Start({}));
    EXPECT_EQ(tiff, ZORPTIFFHandler());
    EXPECT_EQ(1, HandlerCount(wxBITMAP_TYPE_JPEG));
    EXPECT_EQ(1, HandlerCount(wxBITMAP_TYPE_TIFF));
    // The clipboard is watched from the first idle pass without an open on.
    Frame* frame = app->GetFrame();
    ASSERT_TRUE(IdleUntil([frame] { return frame->GetClipboardListener() != nullptr; }, 20));
    EXPECT_TRUE(frame->GetClipboardListener()->IsConnected());
}

TEST_F(FrameConstructionTest, CurrentTextResourcesOffTheGuiThreadAssert) {
    ASSERT_NE(nullptr, StartWithConsoleTracing());
    ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer;
    ASSERT_NE(nullptr, layer);
    static std::atomic<int> asserts;
    asserts = 0;
    wxAssertHandler_t previous =
        wxSetAssertHandler([](const wxString&, int, const wxString&, const wxString&, const wxString&) { ++asserts; });
    std::thread([layer] { layer->GetCurrentTextResources(); }).join();
    EXPECT_EQ(1, asserts.load());
    layer->GetCurrentTextResources();  // the GUI thread may
    EXPECT_EQ(1, asserts.load());
    wxSetAssertHandler(previous);
}

TEST_F(FrameConstructionTest, SourceElementsAndPageLayoutLiveAsLongAsTheMainWindow) {
    ASSERT_NE(nullptr, StartWithConsoleTracing());
    EXPECT_NE(nullptr, ZORPIDE().lhs);
    EXPECT_NE(nullptr, ZORPIDE().rhs);
    ASSERT_TRUE(app->GetFrame()->Close());
    EXPECT_EQ(nullptr, ZORPIDE().lhs);
    EXPECT_EQ(nullptr, ZORPIDE().rhs);
}
