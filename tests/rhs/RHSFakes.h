// Fakes for driving the page layout: source elements that record the edits
// they are asked for, an LHS that serves them, a handler that records the
// notifications, and a trace sink that keeps its lines.
#pragma once

#include "LHS.h"
#include "RHSImpl.h"
#include "trace/TraceLog.h"

#include <memory>
#include <string>
#include <vector>

namespace rhstest {

// Each edit call is only logged, so the element's key, page and type stay as the test set them.
// The public fields work both ways: a test fills in the answers beforehand and reads the logs
// afterwards.
class FakeSourceElement : public SourceElement {
public:
    FakeSourceElement(const wxString& crt, ZORP_SOURCE_ELEMENT_TYPE type = ZORP_SE_DRAWB)
        : m_crt(crt), m_type(type) {}

    bool HasBeenReconciled() override { return m_reconciled; }
    // Counting the calls tells an element that was never touched from one that was set to false,
    // since both leave m_reconciled false.
    void SetReconciled(bool r) override { m_reconciled = r; ++m_setReconciledCalls; }
    void DoViewSource() override { ++m_viewSource; }
    void DoZivudEdezivProps(wxWindow*, wxPoint& where) override { m_props.push_back(where); }
    void DoSyncFontAndGraphicProps(ZORP_SYNC_PROPS_TYPE kind) override { m_syncs.push_back(kind); }
    void DoMoveBy(double dx, double dy) override { m_moves.push_back({dx, dy}); }
    // The flag is stored as 1.0 or 0.0 so that one row of doubles holds the whole call, in the
    // order dx, dy, dw, dh, vertical.
    void DoResize(double dx, double dy, double dw, double dh, bool vertical) override {
        m_resizes.push_back({dx, dy, dw, dh, vertical ? 1.0 : 0.0});
    }
    void DoDelete() override { ++m_deletes; }
    ZORP_SOURCE_ELEMENT_TYPE GetType() override { return m_type; }
    wxString GetFilename() override { return m_file; }
    wxString GetPageElementEquivalent() override { return m_equivalent; }
    int GetPageNumber() override { return m_page; }
    bool RPEXDisplIsNull() override { return m_xNull; }
    bool RPEYDisplIsNull() override { return m_yNull; }
    wxString GetCRT() override { return m_crt; }

    wxString m_crt;
    ZORP_SOURCE_ELEMENT_TYPE m_type;
    wxString m_file;
    wxString m_equivalent;
    int m_page = 0;
    // Both flags start out true, so a test has to clear one to see that each is copied separately.
    bool m_xNull = true;
    bool m_yNull = true;
    bool m_reconciled = false;
    int m_setReconciledCalls = 0;
    int m_viewSource = 0;
    int m_deletes = 0;
    std::vector<wxPoint> m_props;
    std::vector<ZORP_SYNC_PROPS_TYPE> m_syncs;
    std::vector<std::vector<double>> m_moves;
    std::vector<std::vector<double>> m_resizes;
};

// Cycle calls and commits succeed every time, so a test with this object never meets a refusal
// from the source side.
class FakeLHS : public LHS {
public:
    bool NotifyCycleStart() override { return true; }
    bool Commit() override {
        ++m_commits;
        return true;
    }
    bool NotifyCycleEnd() override { return true; }
    ArrayOfSourceElement& GetSourceElements() override { return m_array; }

    // The array holds a plain pointer and m_owned keeps the element alive, so the returned pointer
    // is good as long as this object. Growth of m_owned moves the owning pointers, not the
    // elements. The order of the calls matters: of two elements with equal position keys, the one
    // added first is matched.
    FakeSourceElement* Add(const wxString& crt, ZORP_SOURCE_ELEMENT_TYPE type = ZORP_SE_DRAWB) {
        m_owned.emplace_back(new FakeSourceElement(crt, type));
        m_array.Add(m_owned.back().get());
        return m_owned.back().get();
    }

    ArrayOfSourceElement m_array;
    std::vector<std::unique_ptr<FakeSourceElement>> m_owned;
    int m_commits = 0;
};

// Notifications become strings in one list, so a single comparison checks their arguments and
// their order together, as in "pages 1", "mark", "restart 1".
class RecordingHandler : public RHSEventHandler {
public:
    void NotifyCycleRestartRequired(bool valid) override { m_events.push_back(valid ? "restart 1" : "restart 0"); }
    void NotifyNumberLogicalPages(int count) override { m_events.push_back("pages " + std::to_string(count)); }
    void NotifyInvalidSelection() override { m_events.push_back("invalid"); }
    void NotifyResourceMarkRequired() override { m_events.push_back("mark"); }
    // The whole string must be equal: "restart" does not count "restart 1".
    int Count(const std::string& event) const {
        int n = 0;
        for (const std::string& e : m_events) n += e == event ? 1 : 0;
        return n;
    }
    std::vector<std::string> m_events;
};

// Lines pile up over cycles until the test clears m_lines.
class KeepingSink : public TraceLogSink {
public:
    KeepingSink() : TraceLogSink(nullptr) {}
    void Send(wxString& line) override { m_lines.push_back(line); }
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    int CountContaining(const wxString& text) const {
        int n = 0;
        for (const wxString& l : m_lines) n += l.Contains(text) ? 1 : 0;
        return n;
    }
    std::vector<wxString> m_lines;
};

// A channel with every message type active, writing into the sink.
inline std::unique_ptr<TraceLog> MakeTrace(KeepingSink& sink, long types = 0xFFFF) {
    // The log gets the sink's address, not a copy, so declare the sink before the log; it is then
    // destroyed after it.
    return std::unique_ptr<TraceLog>(new TraceLog(nullptr, "RHS", "Page layout", &sink, true, types));
}

// Lines joined with line feeds.
inline wxString Lines(std::initializer_list<const char*> lines) {
    // The last line gets its line feed too, so a further record can be appended directly, as the
    // tests do with OnePage().
    wxString text;
    for (const char* l : lines) text << l << "\n";
    return text;
}

// One logical page of 612 x 792 at scale 1.
inline wxString OnePage() { return Lines({"pgx 612", "pgy 792", "mup 0 [1 1 0 0 612 0 792]"}); }

}  // namespace rhstest
