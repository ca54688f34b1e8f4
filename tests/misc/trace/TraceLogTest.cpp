/*
 * Drives trace channels and scope tracers against a sink that keeps its lines in memory, so the
 * exact output can be compared. A channel decides from its session state, its own switch, its type
 * mask and its sink whether a message is written, and puts its name and the type number in front.
 * A scope tracer writes through its channel once when it is built and once when it is destroyed,
 * and the sink indents by nesting depth. Start values may come from a configuration, which the
 * tests build in memory.
 */
#include "trace/TraceLog.h"

#include <wx/config.h>
#include <wx/event.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Replaces the output step only; indentation and timing text still come from the base class.
// Without a configuration the base falls back to its default destination.
class TraceLogCaptureSink : public TraceLogSink {
public:
    explicit TraceLogCaptureSink(wxConfigBase* config = nullptr) : TraceLogSink(config) {}
    void Send(wxString& line) override { lines.push_back(line); }
    std::vector<wxString> lines;
};

// A configuration held in memory, filled from ini text.
std::unique_ptr<wxFileConfig> MemoryConfig(const wxString& ini) {
    // The stream may end with this function, because wxFileConfig reads it completely in its
    // constructor.
    wxStringInputStream in(ini);
    return std::unique_ptr<wxFileConfig>(new wxFileConfig(in));
}

}  // namespace

TEST(EllipsizeString, ShortensLongTextsAndEscapesLineFeeds) {
    EXPECT_STREQ(EllipsizeString(wxString("abcdefghijklmnopqrstuvw")), "abcdefghijklmnopqrstuvw");  // 23
    // One character over the limit: the first ten, three dots and the last ten make 23 again.
    EXPECT_STREQ(EllipsizeString(wxString("abcdefghijklmnopqrstuvwx")), "abcdefghij...opqrstuvwx");
    EXPECT_STREQ(EllipsizeString(wxString("a\nb")), "a\\nb");
    wxString umlauts(L"\u00e4\u00f6\u00fc");
    // The result is UTF-8, so three characters come back as six bytes.
    EXPECT_STREQ(EllipsizeString(umlauts), "\xc3\xa4\xc3\xb6\xc3\xbc");
}

TEST(TraceLogSink, EntryAndExitLinesWithIndentation) {
    TraceLogCaptureSink sink;
    // The log keeps a pointer to the sink, so the sink is declared first and outlives it.
    TraceLog log(nullptr, "IDE", "IDE component", &sink, true, 0xFFFF);
    wxString text = "IDE (512): Frame::OnOpen() [file: 'x']";
    sink.Entering(text);
    wxString inner = "IDE (512): Inner()";
    sink.Entering(inner);
    // The duration is in milliseconds: 2500 is written as 2.500 sec and 15 as 0.015 sec.
    sink.Leaving(inner, 2500);
    sink.Leaving(text, 15);
    ASSERT_EQ(sink.lines.size(), 4u);
    EXPECT_EQ(sink.lines[0], "> IDE (512): Frame::OnOpen() [file: 'x']");
    EXPECT_EQ(sink.lines[1], "  > IDE (512): Inner()");
    EXPECT_EQ(sink.lines[2], "  < (2.500 sec) IDE (512): Inner()");
    // The exit line drops the bracketed arguments but keeps the space before them, hence the blank
    // at the end.
    EXPECT_EQ(sink.lines[3], "< (0.015 sec) IDE (512): Frame::OnOpen() ");
    EXPECT_EQ(sink.GetIndent(), 0);
}

TEST(TraceLogSink, DestinationFromConfiguration) {
    // The number before the comma selects the file (1) or not (0), and the rest is the file name.
    // A missing or empty name leaves the default name, and no entry at all means the file.
    struct { const char* ini; bool file; const char* name; } cases[] = {
        {"", true, "zorpide.trc"},
        {"tracelog_dest=0\n", false, "zorpide.trc"},
        {"tracelog_dest=1,/tmp/x.trc\n", true, "/tmp/x.trc"},
        {"tracelog_dest=0,/tmp/y.trc\n", false, "/tmp/y.trc"},
        {"tracelog_dest=1,\n", true, "zorpide.trc"},
    };
    for (const auto& c : cases) {
        auto config = MemoryConfig(c.ini);
        TraceLogSink sink(config.get());
        EXPECT_EQ(sink.ConfigDestinationWasFile(), c.file) << c.ini;
        EXPECT_EQ(sink.GetFileName(), c.name) << c.ini;
    }
    TraceLogSink none(nullptr);
    EXPECT_TRUE(none.ConfigDestinationWasFile());
    EXPECT_EQ(none.GetFileName(), "zorpide.trc");
}

TEST(TraceLog, StateFromConfiguration) {
    // The first field is the session, followed by groups of name, switch and mask. In the first
    // case the channel IDE takes switch 1 and mask 4095 and ignores the TXT group.
    struct { const char* value; bool session; bool enabled; long mask; } cases[] = {
        {"1:IDE,1,4095:TXT,0,512", true, true, 4095},
        {"0", false, false, 7},                    // session off, switches as constructed
        {"1:IDE,1,abc", true, true, 0},           // no number gives an empty mask
        {"1:IDEX,1,5", true, false, 7},           // no token equals IDE
        {"1,IDE,1,5", true, false, 7},            // no colon before the name: not read
        {"1:IDE,0,1:IDE,1,9", true, true, 9},     // a later entry wins
        {"1:IDE\n1\n12", true, true, 12},         // line feeds separate too
    };
    for (const auto& c : cases) {
        auto config = MemoryConfig("");
        // Written through the configuration object because one value contains line feeds, which
        // would end the entry in plain ini text.
        config->Write("tracelog_state", wxString(c.value));
        TraceLogCaptureSink sink;
        // Built disabled with mask 7, so a result of false and 7 shows that no group was applied.
        TraceLog log(config.get(), "IDE", "IDE", &sink, false, 7);
        EXPECT_EQ(log.IsSessionActive(), c.session) << c.value;
        EXPECT_EQ(log.IsEnabled(), c.enabled) << c.value;
        EXPECT_EQ(log.GetActiveTypes(), c.mask) << c.value;
    }
}

TEST(TraceLog, TraceAndAssertLines) {
    TraceLogCaptureSink sink;
    TraceLog log(nullptr, "TXT", "Text", &sink, true, TRACE_ASSERT | 0x01);
    log.Trace(0x01, "value %d of %s", 42, wxString("name"));
    wxString plain = "plain text 100%";
    // A wxString passed alone is written as it stands; read as a format, its closing percent sign
    // would be an incomplete conversion.
    log.Trace(0x01, plain);
    log.Trace(0x02, "inactive type %d", 1);
    // Assert writes only when its condition is false, and then under the type TRACE_ASSERT, whose
    // number 256 appears in the line.
    log.Assert(true, "never %d", 1);
    log.Assert(false, "failed %s", std::string("here"));
    ASSERT_EQ(sink.lines.size(), 3u);
    EXPECT_EQ(sink.lines[0], "TXT (1): value 42 of name");
    EXPECT_EQ(sink.lines[1], "TXT (1): plain text 100%");
    EXPECT_EQ(sink.lines[2], "TXT (256) WARNING: failed here");

    // From here each switch is turned off by itself. The previous one is turned on again first,
    // except the assert type, which the later type 1 messages do not use.
    log.Deactivate(TRACE_ASSERT);
    log.Assert(false, "not written");
    log.Disable();
    log.Trace(0x01, "disabled");
    log.Enable();
    log.NotifySessionInactive();
    log.Trace(0x01, "no session");
    EXPECT_EQ(sink.lines.size(), 3u);
    log.NotifySessionActive();
    log.SetTraceLogSink(nullptr);
    log.Trace(0x01, "no sink");
    EXPECT_EQ(sink.lines.size(), 3u);
}

TEST(MethodTrace, EntryAndExitOfNestedScopes) {
    TraceLogCaptureSink sink;
    TraceLog log(nullptr, "IDE", "IDE", &sink, true, 0xFFFF);
    {
        MethodTrace outer(&log, 512, "Frame::OnOpen() [file: '%s']", wxString("x"));
        EXPECT_EQ(outer.GetText(), "IDE (512): Frame::OnOpen() [file: 'x']");
        { MethodTrace inner(&log, TRACE_METHOD, "Doc::Load()"); }
    }
    ASSERT_EQ(sink.lines.size(), 4u);
    EXPECT_EQ(sink.lines[0], "> IDE (512): Frame::OnOpen() [file: 'x']");
    EXPECT_EQ(sink.lines[1], "  > IDE (512): Doc::Load()");
    // The elapsed time varies, so only its start is compared; the empty inner scope is expected to
    // take less than 0.1 seconds.
    EXPECT_TRUE(sink.lines[2].StartsWith("  < (0.0")) << sink.lines[2];
    EXPECT_TRUE(sink.lines[2].EndsWith("sec) IDE (512): Doc::Load()")) << sink.lines[2];
    EXPECT_TRUE(sink.lines[3].StartsWith("< (")) << sink.lines[3];
    EXPECT_TRUE(sink.lines[3].EndsWith("sec) IDE (512): Frame::OnOpen() ")) << sink.lines[3];
    EXPECT_EQ(sink.GetIndent(), 0);
}

TEST(MethodTrace, SwitchesAreTestedAgainAtExit) {
    TraceLogCaptureSink sink;
    // The mask 0x200 is 512, the type both tracers use, so this single bit decides about their
    // lines.
    TraceLog log(nullptr, "IDE", "IDE", &sink, true, 0x200);
    {
        MethodTrace trace(&log, 512, "A()");
        log.Deactivate(0x200);
    }
    EXPECT_EQ(sink.lines.size(), 1u);  // entry without exit
    sink.lines.clear();
    {
        MethodTrace trace(&log, 512, "B()");
        log.Activate(0x200);
    }
    ASSERT_EQ(sink.lines.size(), 1u);  // exit without entry
    EXPECT_TRUE(sink.lines[0].EndsWith("IDE (512): B()"));
    // A null channel is allowed and leaves the text empty.
    MethodTrace none(nullptr, 512, "C()");
    EXPECT_TRUE(none.GetText().empty());
}

TEST(MethodTrace, SwitchedOffTracingFormatsNothing) {
    TraceLogCaptureSink sink;
    TraceLog log(nullptr, "IDE", "IDE", &sink, false, 0xFFFF);
    int counter = 0;
    // %n stores through the pointer only when the message is formatted.
    { MethodTrace trace(&log, 512, "abc%n", &counter); }
    log.Trace(512, "abc%n", &counter);
    log.Assert(false, "abc%n", &counter);
    EXPECT_EQ(counter, 0);
    EXPECT_TRUE(sink.lines.empty());
    log.Enable();
    { MethodTrace trace(&log, 512, "abc%n", &counter); }
    // The same call now stores 3, the length of "abc", which shows that the zero above came from
    // skipped formatting.
    EXPECT_EQ(counter, 3);
}

TEST(MethodTrace, EventDescriptions) {
    TraceLogCaptureSink sink;
    TraceLog log(nullptr, "VEW", "View", &sink, true, 0xFFFF);
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.m_x = 3;
    down.m_y = 4;
    down.m_leftDown = true;
    down.SetShiftDown(true);
    // Shift and Control are both down, but the description names only Shift: it is tested first.
    down.SetControlDown(true);
    { MethodTrace t(&log, down, "View::OnMouse()"); }
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    { MethodTrace t(&log, leave, "View::OnMouse()"); }
    wxMouseEvent drag(wxEVT_MOTION);
    // A motion event with a button held counts as dragging in wxWidgets.
    drag.m_leftDown = true;
    { MethodTrace t(&log, drag, "View::OnMouse()"); }
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = 'A';
    { MethodTrace t(&log, key, "View::OnChar()"); }
    wxSizeEvent size;
    { MethodTrace t(&log, size, "View::OnSize()"); }
    wxScrollWinEvent scroll(wxEVT_SCROLLWIN_THUMBTRACK, 7, wxVERTICAL);
    { MethodTrace t(&log, scroll, "View::OnScroll()"); }
    wxCommandEvent command(wxEVT_MENU);
    { MethodTrace t(&log, command, "Frame::OnMenu()"); }
    // Seven tracers write an entry and an exit each, so the even indices are the entries.
    ASSERT_EQ(sink.lines.size(), 14u);
    EXPECT_EQ(sink.lines[0], "> VEW (4096): View::OnMouse() [@(3,4), LMR:100, LeftDown, ShiftKeyDown]");
    EXPECT_TRUE(sink.lines[1].EndsWith("sec) VEW (4096): View::OnMouse() "));
    EXPECT_EQ(sink.lines[2], "> VEW (4096): View::OnMouse() [@(0,0), LMR:000, Leaving, NoKeyData]");
    EXPECT_EQ(sink.lines[4], "> VEW (4096): View::OnMouse() [@(0,0), LMR:100, Dragging, NoKeyDown]");
    // The key is shown as a character and as its code in hexadecimal, 65 being 41.
    EXPECT_EQ(sink.lines[6], "> VEW (1024): View::OnChar() [A, 41]");
    EXPECT_EQ(sink.lines[8], "> VEW (16384): View::OnSize() [...]");
    // The pair is the scroll position 7 and the orientation, wxVERTICAL being 8.
    EXPECT_EQ(sink.lines[10], "> VEW (4096): View::OnScroll() [(7,8)]");
    EXPECT_EQ(sink.lines[12], "> VEW (512): Frame::OnMenu() [...]");
}

TEST(TraceLog, HugeMessageIsCutNotOverflowed) {
    TraceLogCaptureSink sink;
    TraceLog log(nullptr, "IDE", "IDE", &sink, true, 1);
    std::string big(100 * 1024, 'x');
    // The two strings together have over 200 KB. The limit covers the message alone; the prefix is
    // added on top of it.
    log.Trace(1, "%s|%s", big, big);
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_EQ(sink.lines[0].length(), wxString("IDE (1): ").length() + TraceMessageMaxBytes);
    // A cut never splits a multi-byte character.
    std::string wide;
    for (int i = 0; i < 40000; ++i) wide += "\xe6\x97\xa5";
    log.Trace(1, "%s", wide);
    ASSERT_EQ(sink.lines.size(), 2u);
    // Each character takes three bytes in UTF-8, so the limit holds a third as many, and an
    // incomplete last one is dropped.
    EXPECT_EQ(sink.lines[1].length(), wxString("IDE (1): ").length() + TraceMessageMaxBytes / 3);
}

TEST(TraceLog, ThreadsFormatIndependently) {
    // Channels on other threads keep their own formatting storage.
    std::vector<std::thread> threads;
    // Sized before the threads start. Each thread writes only its own element, so no lock is
    // needed.
    std::vector<wxString> results(4);
    for (int t = 0; t < 4; ++t) {
        // The number is captured by value, since the loop changes its variable while the thread
        // runs.
        threads.emplace_back([t, &results] {
            wxString last;
            for (int i = 0; i < 2000; ++i) {
                wxString text = wxString::Format("thread %d iteration %d and some more text", t, i);
                last = wxString::FromUTF8(EllipsizeString(text));
            }
            results[t] = last;
        });
    }
    for (auto& th : threads) th.join();
    // The first ten characters end after the "i" of "iteration" and the last ten are " more text",
    // so the changing number falls into the cut. Text from another thread would show its number.
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(results[t], wxString::Format("thread %d i... more text", t));
}
