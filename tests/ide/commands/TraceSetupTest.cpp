// The trace channels the main window sets up: the configured sink, the old
// trace file deleted, the console taken away when the window goes, and the
// Debug menu's commands.
#include "AppFixture.h"
#include "frame/ShellIds.h"
#include "trace/TraceLog.h"
#include "TraceSinks.h"

#include <wx/checklst.h>
#include <wx/dialog.h>
#include <wx/laywin.h>
#include <wx/module.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <memory>
#include <thread>

namespace {

const char* const channelTags[] = {"IDE", "WKI", "RVQ", "TXT", "WIZ", "SME", "PRN", "PRJ", "LHS", "RHS"};

class TraceSetupTest : public AppTest {
protected:
    void Command(Frame* frame, int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    }
    // Closes the main window the way the tests' teardown does.
    void CloseFrame() {
        app->GetFrame()->Destroy();
        ASSERT_TRUE(IdleUntil([] { return ZORPIDE().frame == nullptr; }, 20));
    }
};

}  // namespace

TEST_F(TraceSetupTest, ConsoleTracingWritesToTheDebugPageAndStopsWithTheWindow) {
    ASSERT_TRUE(root.SetValue("tracelog_dest", "0,unused.trc"));
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    IDETraceChannels& traces = IDETraces();
    ASSERT_EQ(10u, traces.channels.size());
    for (size_t i = 0; i < traces.channels.size(); ++i) {
        TraceLog* channel = traces.channels[i].get();
        EXPECT_EQ(channelTags[i], channel->GetComponentShortName());
        EXPECT_EQ(traces.console.get(), channel->GetTraceLogSink()) << channelTags[i];
        EXPECT_EQ(0x3FF, channel->GetActiveTypes());
    }
    EXPECT_EQ("Moro Designer Core", traces.Find("IDE")->GetComponentFullName());
    EXPECT_EQ(traces.Find("IDE"), ZORPIDE().ideTrace);
    EXPECT_EQ(traces.Find("TXT"), ZORPIDE().textTrace);

    ZORPIDE().ideTrace->Trace(TRACE_METHOD, "marker %d", 42);
    EXPECT_TRUE(frame->GetDebugWindow()->GetValue().Contains("marker 42"));
    Command(frame, ID_DEBUG_CLEAR);
    EXPECT_EQ("", frame->GetDebugWindow()->GetValue());

    CloseFrame();
    for (const auto& channel : traces.channels) EXPECT_EQ(nullptr, channel->GetTraceLogSink());
    EXPECT_EQ(nullptr, traces.console->GetConsole());
    traces.Find("IDE")->Trace(TRACE_METHOD, "after the window");  // reaches no window
}

// The output view's pages are made when its pane first shows: the lines
// traced meanwhile, on the GUI thread and on others, are there, in order.
TEST_F(TraceSetupTest, LinesTracedBeforeTheOutputPaneFirstShowsAppearInIt) {
    ASSERT_TRUE(root.SetValue("tracelog_dest", "0,unused.trc"));
    ASSERT_TRUE(root.SetValue("current_view", "3"));
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    ASSERT_FALSE(frame->GetViewBits() & 0x80);
    wxWindowList& inPane = frame->GetPane(ID_PANE_OUTPUT)->GetChildren();
    ASSERT_EQ(1u, inPane.size());
    auto* notebook = dynamic_cast<wxNotebook*>(inPane.front());
    ASSERT_NE(nullptr, notebook);
    EXPECT_EQ(0u, notebook->GetPageCount());  // not made yet

    ZORPIDE().ideTrace->Trace(TRACE_METHOD, "first %d", 1);
    std::thread([] { IDETraces().Find("WKI")->Trace(TRACE_METHOD, "from a thread"); }).join();
    ZORPIDE().ideTrace->Trace(TRACE_METHOD, "third %d", 3);
    Command(frame, ID_OUTPUT_VIEW);
    ASSERT_TRUE(frame->GetViewBits() & 0x80);
    EXPECT_EQ(2u, notebook->GetPageCount());
    EXPECT_EQ(static_cast<wxWindow*>(frame->GetDebugWindow()), notebook->GetPage(1));
    const wxString text = frame->GetDebugWindow()->GetValue();
    const int first = text.Find("first 1"), thread = text.Find("from a thread"), third = text.Find("third 3");
    EXPECT_NE(wxNOT_FOUND, first) << text;
    EXPECT_LT(first, thread) << text;
    EXPECT_LT(thread, third) << text;
    // Later lines go straight to the window.
    ZORPIDE().ideTrace->Trace(TRACE_METHOD, "after %d", 4);
    EXPECT_TRUE(frame->GetDebugWindow()->GetValue().Contains("after 4"));
}

TEST_F(TraceSetupTest, FileTracingStartsANewFileAndKeepsItsSinkAfterClosing) {
    const std::string trace = files.Join("session.trc");
    ASSERT_TRUE(zorptest::WriteFile(trace, "line of an earlier run\n"));
    ASSERT_TRUE(root.SetValue("tracelog_dest", "1," + trace));
    ASSERT_TRUE(Start({}));
    IDETraceChannels& traces = IDETraces();
    for (const auto& channel : traces.channels) EXPECT_EQ(traces.file.get(), channel->GetTraceLogSink());
    traces.Find("WKI")->Trace(TRACE_METHOD, "service marker");
    traces.file->WaitForHeader();  // built while the window comes up
    const std::string text = zorptest::ReadFile(trace);
    EXPECT_EQ(std::string::npos, text.find("earlier run"));
    EXPECT_EQ(0u, text.find("Moro Designer Trace Log: "));
    EXPECT_NE(std::string::npos, text.find("WKI (512): service marker"));
    EXPECT_EQ("", app->GetFrame()->GetDebugWindow()->GetValue());

    CloseFrame();
    EXPECT_EQ(traces.file.get(), traces.Find("IDE")->GetTraceLogSink());
}

// wx's end waits for a header still being built: the header thread reads the
// settings through wx, which must not be gone under it.
TEST_F(TraceSetupTest, WxsEndWaitsForTheTraceFilesHeader) {
    const std::string trace = files.Join("ending.trc");
    ASSERT_TRUE(root.SetValue("tracelog_dest", "1," + trace));
    ASSERT_TRUE(Start({}));
    wxClassInfo* info = wxClassInfo::FindClass("TraceHeaderModule");
    ASSERT_NE(nullptr, info);
    std::unique_ptr<wxModule> module(dynamic_cast<wxModule*>(info->CreateObject()));
    ASSERT_NE(nullptr, module);
    CloseFrame();
    IDETraces().Find("PRJ")->Trace(TRACE_METHOD, "last line");
    module->OnExit();  // as wx's clean-up calls it
    const std::string text = zorptest::ReadFile(trace);
    EXPECT_EQ(0u, text.find("Moro Designer Trace Log: "));
    EXPECT_NE(std::string::npos, text.find("PRJ (512): last line"));
}

TEST_F(TraceSetupTest, TraceCommandOpensThePanelOverTheTenChannels) {
    ASSERT_TRUE(root.SetValue("tracelog_dest", "0,unused.trc"));
    ASSERT_TRUE(Start({}));
    auto& answers = zorptest::ModalAnswerer::Get();
    size_t components = 0;
    answers.Expect([&](wxDialog* dialog) {
        for (wxWindow* child : dialog->GetChildren())
            if (auto* list = dynamic_cast<wxCheckListBox*>(child)) components = list->GetCount();
        return wxID_CANCEL;
    });
    Command(app->GetFrame(), ID_TRACE_LOG);
    ASSERT_EQ(1u, answers.Seen().size());
    EXPECT_EQ("Trace Session Control Panel", answers.Seen()[0].title);
    EXPECT_EQ(10u, components);
}
