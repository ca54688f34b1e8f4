/*
 * Runs the preview's cycle, from the back channel's text to hot spots tied to source elements.
 * NotifyCycleStart goes over the text twice: CollectPageInfo reads the logical pages, then
 * ParseBackchannel the page elements. PrepHotSpots sorts the hot spots by area, and one of the two
 * reconciles follows. NotifyCycleEnd destroys pages and elements and has to come before the next
 * start, because CollectPageInfo only appends. The hot spot list and m_primary point into the
 * elements and are valid just as long as these.
 */
#include "RHSImpl.h"

#include "LHS.h"
#include "RHSRecord.h"
#include "trace/TraceLog.h"

#include <wx/confbase.h>
#include <wx/window.h>

#include <algorithm>
#include <cmath>

const wxString RHSVersion = "7.0";

namespace {

// Once "old_reconcile" asked for the older reconcile, it stays for the process.
bool s_oldReconcile = false;

// Looks at the first character only, so "1" and "10" both count as on; a null config or a missing
// key counts as off.
bool ConfigFlagOn(wxConfigBase* config, const char* key) {
    wxString value;
    return config && config->Read(key, &value) && value.StartsWith("1");
}

}  // namespace

RHS::RHS(wxWindow*, int, const wxPoint&, const wxSize&, long) {}

RHS* RHSFactory::Create(LHS* lhs, RHSEventHandler* handler, TraceLog* trace, HelpController* help,
                        wxConfigBase* config, wxWindow* parent, int, const wxPoint&, const wxSize&, long) {
    MethodTrace mt(trace, TRACE_METHOD, "RHSFactory::Create()");
    return new RHSImpl(lhs, handler, trace, help, config, parent);
}

void BackChannelReader::Reset(const wxString& text) {
    m_text = text;
    // The position is an iterator into m_text, so it must be taken again whenever the text is
    // replaced; Next relies on Reset having run.
    m_pos = m_text.begin();
}

// Carriage returns and line feeds both end a line, and runs of them are skipped first: "a\r\n\nb"
// gives "a", then "b", then false. On false, line keeps its old content.
bool BackChannelReader::Next(wxString& line) {
    const wxString::const_iterator end = m_text.end();
    while (m_pos != end && (*m_pos == '\r' || *m_pos == '\n')) ++m_pos;
    if (m_pos == end) return false;
    const wxString::const_iterator start = m_pos;
    while (m_pos != end && *m_pos != '\r' && *m_pos != '\n') ++m_pos;
    line.assign(start, m_pos);
    return true;
}

RHSImpl::RHSImpl(LHS* lhs, RHSEventHandler* handler, TraceLog* trace, HelpController* help, wxConfigBase* config,
                 wxWindow* parent)
    : m_parent(parent),
      m_lhs(lhs),
      m_handler(handler),
      m_trace(trace),
      m_help(help),
      m_config(config),
      m_factory(&m_context) {
    MethodTrace mt(trace, TRACE_METHOD, "RHSImpl::RHSImpl()");
    m_diagnostics = ConfigFlagOn(config, "hotspot_diagnostics");
    if (ConfigFlagOn(config, "old_reconcile")) s_oldReconcile = true;
}

RHSImpl::~RHSImpl() {
    MethodTrace mt(m_trace, TRACE_METHOD, "RHSImpl::~RHSImpl()");
    m_reconcileNames.Clear();
    m_reconcilePages.clear();
    // Normally empty: the IDE ends the cycle first.
    for (PageElement* e : m_pageElements) delete e;
    for (PageInfo* p : m_pageInfos) delete p;
}

bool RHSImpl::UsesOldReconcile() { return s_oldReconcile; }

void RHSImpl::NotifyCycleStart(const wxString& resourceName, const wxString& backChannel, double pageWidth,
                               double pageHeight, int sheetTurned, double zoom, int currentPage) {
    m_grid.Invalidate();
    MethodTrace mt(m_trace, TRACE_METHOD, "RHSImpl::NotifyCycleStart()");
    m_resourceName = resourceName;
    m_context.resourceName = resourceName;
    m_backChannel = backChannel;
    m_pageWidth = pageWidth;
    m_pageHeight = pageHeight;
    m_sheetTurned = sheetTurned;
    m_context.sheetTurned = sheetTurned;
    m_zoom = zoom;
    m_context.zoom = zoom;
    // Kept one lower than the number passed in, 3 as 2; OldReconcile adds the logical page index
    // to it.
    m_currentPage = currentPage - 1;

    m_currentPageIndex = -1;
    m_rubberBand = m_moving = m_resizing = false;
    m_lastDragX = m_lastDragY = -1;
    m_geometryChanged = false;
    m_primary = nullptr;
    m_cursorId = 1;
    m_context.groupFromBx4 = false;
    if (!m_lhs) return;

    m_context.ClearParsePointers();
    m_reader.Reset(m_backChannel);
    CollectPageInfo();
    // CollectPageInfo leaves the reader at the end of the text, so it is rewound before the lines
    // are read again for the page elements.
    m_reader.Reset(m_backChannel);
    ParseBackchannel(m_resourceName, nullptr, false);
    PrepHotSpots();
    if (s_oldReconcile) {
        OldReconcile();
    } else {
        Reconcile();
    }
}

void RHSImpl::NotifyCycleEnd() {
    m_grid.Invalidate();
    MethodTrace mt(m_trace, TRACE_METHOD, "RHSImpl::NotifyCycleEnd()");
    const int selected = SelectedCount();
    m_hotSpots.clear();
    for (PageElement* e : m_pageElements) delete e;
    m_pageElements.clear();
    for (PageInfo* p : m_pageInfos) delete p;
    m_pageInfos.clear();
    // The primary pointed into the elements just destroyed; a Return or an
    // alignment before the next cycle start must not reach it.
    m_primary = nullptr;
    ++m_cycleSerial;
    if (selected > 0 && m_canvas) m_canvas->Refresh(true);
}

void RHSImpl::NotifyShowPSSegmentAnchors(bool show) {
    m_grid.Invalidate();
    MethodTrace mt(m_trace, TRACE_METHOD, "RHSImpl::NotifyShowPSSegmentAnchors() [showAnchors: %d]", show ? 1 : 0);
    m_showAnchors = show;
}

void RHSImpl::NotifyCycleRestartRequired(bool previousHotSpotsValid) {
    MethodTrace mt(m_trace, TRACE_METHOD, "RHSImpl::NotifyCycleRestartRequired() [previousHotSpotsValid: %d]",
                   previousHotSpotsValid ? 1 : 0);
    m_savedSelection.clear();
    // Ids are saved, not pointers, since the elements are destroyed at the cycle's end. An id is
    // an index into m_pageElements, so it finds the same element again only if the next cycle
    // yields the elements in the same order. -1 stands for no primary.
    m_savedPrimaryId = m_primary ? m_primary->GetId() : -1;
    m_savedPrimaryHandles = m_primary ? m_primary->HandlesShown() : false;
    if (previousHotSpotsValid) {
        for (HotSpot* h : m_hotSpots) {
            if (h->IsSelected()) m_savedSelection.push_back(h->GetId());
        }
    }
    if (m_lhs && m_handler) {
        m_handler->NotifyResourceMarkRequired();
        m_lhs->Commit();
        m_handler->NotifyCycleRestartRequired(previousHotSpotsValid);
    }
}

void RHSImpl::CollectPageInfo() {
    MethodTrace mt(m_trace, TRACE_METHOD, "RHSImpl::CollectPageInfo()");
    // A size holds from its pgx or pgy line onward: two mup lines after "pgx 600" both get width
    // 600, while a mup line before any pgx gets the width passed to NotifyCycleStart.
    double width = m_pageWidth, height = m_pageHeight;
    wxString line;
    while (m_reader.Next(line)) {
        const RecordFields f(line);
        const wxString& keyword = f.Text(1);
        if (keyword == "pgx") {
            width = f.Real(2);
        } else if (keyword == "pgy") {
            height = f.Real(2);
        } else if (keyword == "mup") {
            PageInfo* p = new PageInfo;
            p->m_index = static_cast<int>(m_pageInfos.size());
            p->m_width = width;
            p->m_height = height;
            wxString first = f.Text(3), last = f.Text(9);
            // The bracket would stop RecordReal at once: "[0.7" reads as 0, "0.7" as 0.7.
            first.Replace("[", "");
            last.Replace("]", "");
            p->m_xScale = RecordReal(first);
            p->m_yScale = f.Real(4);
            p->m_rotation = f.Real(5);
            p->m_xOffset = f.Real(6);
            p->m_fifth = f.Real(7);
            p->m_yOffset = f.Real(8);
            p->m_seventh = RecordReal(last);
            m_pageInfos.push_back(p);
        }
    }
    m_logicalPageCount = static_cast<int>(m_pageInfos.size());
    if (m_handler) m_handler->NotifyNumberLogicalPages(m_logicalPageCount);
}

void RHSImpl::PrepHotSpots() {
    MethodTrace mt(m_trace, TRACE_METHOD, "RHSImpl::PrepHotSpots()");
    // Ascending area; equal areas keep the array order (a stable sort gives the
    // same list as inserting each after the entries of equal area).
    std::vector<std::pair<long long, HotSpot*>> listed;
    listed.reserve(m_pageElements.size());
    for (size_t i = 0; i < m_pageElements.size(); ++i) {
        PageElement* e = m_pageElements[i];
        e->PrepareHotSpot();
        HotSpot* h = &e->m_hotSpot;
        // The id is the index in m_pageElements and is given before the size test, so elements
        // left out of the list have one too.
        h->SetId(static_cast<int>(i));
        const int w = zorprhs::ClampToInt(h->m_box.width), ht = zorprhs::ClampToInt(h->m_box.height);
        if (w < 1 || ht < 1) continue;
        // Widened before multiplying: 50000 x 50000 is 2,500,000,000, more than a 32-bit int
        // holds.
        listed.emplace_back(static_cast<long long>(w) * ht, h);
    }
    std::stable_sort(listed.begin(), listed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_hotSpots.clear();
    m_hotSpots.reserve(listed.size());
    for (const auto& entry : listed) m_hotSpots.push_back(entry.second);
}

// Pulls an index outside the list back in: with three pages, -1 gives page 0 and 5 gives page 2.
// With no pages the second test yields -1 and the result is nullptr, which callers have to expect.
PageInfo* RHSImpl::CurrentPageInfo() const {
    int index = std::max(m_currentPageIndex, 0);
    if (index >= static_cast<int>(m_pageInfos.size())) index = static_cast<int>(m_pageInfos.size()) - 1;
    return index >= 0 ? m_pageInfos[index] : nullptr;
}
