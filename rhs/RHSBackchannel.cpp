// The element pass over the back channel: forms and segments are read
// recursively from one shared line reader; every element record becomes a
// page element, or widens the box of the segment it is drawn in.
#include "RHSImpl.h"

#include "RHSRecord.h"
#include "trace/TraceLog.h"

namespace {

// Nesting deeper than this (a damaged or hostile back channel) is read
// without recursion, so that it cannot exhaust the stack.
constexpr int MaxNesting = 200;

// The text after "CRT" and the one separator that follows it.
wxString CRTText(const wxString& line) {
    // Only one separator is dropped, so "CRT (a) 5" gives "(a) 5" and a second blank would stay in
    // the text. A bare "CRT" gives an empty string.
    size_t i = 0;
    while (i < line.length() && (line[i] == ' ' || line[i] == '\t')) ++i;
    i += 3;
    if (i < line.length()) ++i;
    return i < line.length() ? line.Mid(i) : wxString();
}

// Removes every parenthesis, inner ones too: "(a)(b)" becomes "ab".
wxString WithoutParentheses(wxString text) {
    text.Replace("(", "");
    text.Replace(")", "");
    return text;
}

}  // namespace

// Reads one level up to its "end" or the end of the input. All levels share m_reader, so when a
// nested call returns, the caller goes on with the line after the nested part.
void RHSImpl::ParseBackchannel(const wxString& resource, PageElement* outerSegment, bool inSHOWRES) {
    MethodTrace mt(m_trace, TRACE_METHOD,
                   "RHSImpl::ParseBackchannel() [resource: '%s', outerSegment: %p, inSHOWRES: %d]", resource,
                   static_cast<void*>(outerSegment), inSHOWRES ? 1 : 0);
    // The destructor lowers the depth again on each of the return paths below.
    struct Depth {
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
        int& depth;
    } guard(m_parseDepth);
    int flattened = 0;  // levels past MaxNesting read at this level
    double shiftX = 0.0, shiftY = 0.0;
    wxString line;
    while (m_reader.Next(line)) {
        const RecordFields f(line);
        const wxString& keyword = f.Text(1);
        if (keyword == "end") {
            // An "end" first closes the levels that were read flat. At depth 200 an exf raises the
            // counter to 1, its "end" brings it back to 0, and only the next "end" leaves this
            // level.
            if (flattened == 0) return;
            --flattened;
            continue;
        }
        if (keyword == "CRT") {
            m_context.crtText = CRTText(line);
            continue;
        }
        if (keyword == "mup") {
            // The mup records are counted in step with m_pageInfos, so the index names the page
            // that the following elements lie on.
            ++m_currentPageIndex;
            if (m_trace) {
                m_trace->Assert(m_currentPageIndex < static_cast<int>(m_pageInfos.size()),
                                "m_currentPageIndex(%d) >= pageInfoCount(%d) - need logical eop marker!",
                                m_currentPageIndex, static_cast<int>(m_pageInfos.size()));
            }
            continue;
        }
        if (keyword == "fsh") {
            // Holds for the later records of this level only; a nested form or segment starts
            // again with a zero shift.
            shiftX = f.Real(5);
            shiftY = f.Real(6);
            continue;
        }
        if ((keyword == "exf" || keyword == "exs") && m_parseDepth >= MaxNesting) {
            ++flattened;
            continue;
        }
        if (keyword == "exf") {
            wxString form;
            if (f.Text(2) == "null") {
                form = resource;
            } else if (f.Text(2).Find('(') != wxNOT_FOUND) {
                form = WithoutParentheses(f.Text(2));
            } else {
                form = WithoutParentheses(f.Text(5));
            }
            // A form gets no outer segment, so its elements become hot spots of their own.
            ParseBackchannel(form, nullptr, false);
            continue;
        }
        if (keyword == "exs") {
            ParseSegmentCall(resource, line, outerSegment, shiftX, shiftY);
            continue;
        }
        if (!AddElement(resource, line, outerSegment, shiftX, shiftY)) return;
    }
}

// Outside a segment the element goes into m_pageElements, which then holds it. Inside one it lives
// only long enough to widen the segment's box. The result is false only after a bbx inside a
// segment, when the lines up to an "end" have been consumed and the calling level must stop.
bool RHSImpl::AddElement(const wxString& resource, const wxString& line, PageElement* outerSegment, double shiftX,
                         double shiftY) {
    if (m_pageInfos.empty()) return true;
    const wxString& name = resource == "null" ? m_resourceName : resource;
    PageElement* e = m_factory.CreatePageElement(name, line, CurrentPageInfo(), shiftX, shiftY, outerSegment,
                                                 m_pageElements);
    if (!e) return true;
    if (!outerSegment) {
        if (line.StartsWith("bbx")) {
            delete e;
        } else {
            m_pageElements.push_back(e);
        }
        return true;
    }
    // Move marks have no box fields read, so they must not take part in the union.
    if (line.StartsWith("mv")) {
        delete e;
        return true;
    }
    e->PrepareHotSpot();
    outerSegment->UniteBox(e->m_hotSpot.m_box);
    delete e;
    if (!line.StartsWith("bbx")) return true;
    // The segment box is known: pass over the rest of the segment.
    wxString skipped;
    while (m_reader.Next(skipped)) {
        if (skipped.StartsWith("end")) break;
    }
    return false;
}

void RHSImpl::ParseSegmentCall(const wxString& resource, const wxString& line, PageElement* outerSegment,
                               double shiftX, double shiftY) {
    // The content of the segment brings CRT records of its own, which overwrite the shared text.
    const wxString savedCRT = m_context.crtText;
    const RecordFields f(line);
    const double angle = f.Real(8);
    const wxString segment = WithoutParentheses(f.Text(10));
    // A segment with the name of the resource being read is not folded into one box: its content
    // is read as separate elements, and the call is added after them.
    if (segment == resource) {
        ParseBackchannel(resource, nullptr, true);
        AddElement(resource, line, outerSegment, shiftX, shiftY);
        return;
    }
    if (m_pageInfos.empty()) return;
    const wxString& name = resource == "null" ? m_resourceName : resource;
    // This first element only collects the union of the boxes drawn in the segment. A second one,
    // made from the same record, becomes the hot spot.
    PageElement* first = m_factory.CreatePageElement(name, line, CurrentPageInfo(), shiftX, shiftY, outerSegment,
                                                     m_pageElements);
    if (!first) return;
    ParseBackchannel(segment, first, false);
    const zorprhs::RealRect kept = first->m_hotSpot.m_box;
    delete first;

    PageElement* call = m_factory.CreatePageElement(name, line, CurrentPageInfo(), shiftX, shiftY, outerSegment,
                                                    m_pageElements);
    if (!call) return;
    // Nothing in the segment gave a size, so the call is shown as a point marker instead of a box.
    if (kept.width == 0 && kept.height == 0) {
        call->m_pointMarker = true;
        call->PrepareScreenBox();
    } else {
        call->PrepareScreenBox();
        call->m_hotSpot.SetAllBoxes(kept);
    }
    call->m_hotSpot.Rotate(HotSpot::PIVOT_CENTRE, angle);
    // The factory has just used the CRT text left by the content; the key has to come from the
    // position in force before the call.
    call->SetKeyFromCRT(savedCRT);
    m_pageElements.push_back(call);
}
