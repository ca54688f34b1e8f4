// Ties each page element to the source element of the command that drew it.
#include "RHSImpl.h"

#include "LHS.h"
#include "RHSRecord.h"
#include "trace/TraceLog.h"

#include <unordered_map>

namespace {

struct PositionKey {
    wxString resource;  // before the first ":"; empty without one
    long position = 0;  // between the first ":" and the next ","
};

// For "a.txt:120,3" the result is "a.txt" and 120. Text without a colon gives an empty resource
// and position 0. RecordInt holds the position to the range of int.
PositionKey SplitKey(const wxString& key) {
    PositionKey k;
    const int colon = key.Find(':');
    if (colon == wxNOT_FOUND) return k;
    k.resource = key.Left(colon);
    wxString rest = key.Mid(colon + 1);
    k.position = RecordInt(rest.BeforeFirst(','));
    return k;
}

// The standard library has no hash for std::pair. Collisions do no harm, since the map also
// compares the pairs themselves.
struct PairHash {
    size_t operator()(const std::pair<int, long>& p) const {
        return std::hash<long>()(p.second) * 31u + std::hash<int>()(p.first);
    }
};

void TakeMatch(PageElement* e, SourceElement* s) {
    e->m_sourceElement = s;
    // A ZORP_SE_BEGINRPE element isn't marked, so OldReconcile can give it to several page
    // elements; any other type is used up by its first match until the flags are set anew for the
    // next logical page.
    if (s->GetType() != ZORP_SE_BEGINRPE) {
        s->SetReconciled(true);
    } else {
        e->m_rpeXDisplIsNull = s->RPEXDisplIsNull();
        e->m_rpeYDisplIsNull = s->RPEYDisplIsNull();
    }
}

}  // namespace

// Exact source positions: one table over the source elements, one look-up
// per page element (the first source element of a position wins).
void RHSImpl::Reconcile() {
    MethodTrace mt(m_trace, TRACE_METHOD, "RHSImpl::Reconcile()");
    // m_lhs must not be null here; NotifyCycleStart returns earlier when it is.
    ArrayOfSourceElement& sources = m_lhs->GetSourceElements();
    std::unordered_map<wxString, int> names;
    std::unordered_map<std::pair<int, long>, SourceElement*, PairHash> table;
    table.reserve(sources.GetCount());
    for (size_t i = 0; i < sources.GetCount(); ++i) {
        SourceElement* s = sources.Item(i);
        const PositionKey k = SplitKey(s->GetCRT());
        // Numbers the resources in order of first sight; emplace returns the existing entry for a
        // known name, so a, b, a give 0, 1, 0.
        const int index = names.emplace(k.resource, static_cast<int>(names.size())).first->second;
        // emplace leaves an existing entry alone; an assignment through [] would let the last
        // source element win instead.
        table.emplace(std::make_pair(index, k.position), s);
    }
    for (PageElement* e : m_pageElements) {
        if (e->m_key.empty()) continue;
        const PositionKey k = SplitKey(e->m_key);
        SourceElement* match = nullptr;
        const auto name = names.find(k.resource);
        if (name != names.end()) {
            const auto entry = table.find(std::make_pair(name->second, k.position));
            if (entry != table.end()) match = entry->second;
        }
        if (match) {
            TakeMatch(e, match);
        } else if (m_trace) {
            m_trace->Trace(1, "UNRECONCILED - RHS:'%s' - '%s'", e->m_key, e->m_record);
        }
    }
}

// By description and page number, one logical page at a time.
void RHSImpl::OldReconcile() {
    MethodTrace mt(m_trace, TRACE_METHOD, "RHSImpl::Reconcile()");
    ArrayOfSourceElement& sources = m_lhs->GetSourceElements();
    // Parallel lists: a file's name and page share one index, so the two are cleared and extended
    // together.
    m_reconcileNames.Clear();
    m_reconcilePages.clear();
    for (size_t i = 0; i < sources.GetCount(); ++i) {
        SourceElement* s = sources.Item(i);
        const int page = s->GetPageNumber();
        if (page == 0) continue;
        const int at = m_reconcileNames.Index(s->GetFilename());
        if (at == wxNOT_FOUND) {
            m_reconcileNames.Add(s->GetFilename());
            m_reconcilePages.push_back(0);
        } else if (page > m_reconcilePages[at]) {
            m_reconcilePages[at] = page;
        }
    }
    const bool resourcesKnown = !m_reconcileNames.IsEmpty();
    for (int p = 0; p < static_cast<int>(m_pageInfos.size()); ++p) {
        for (size_t i = 0; i < sources.GetCount(); ++i) {
            const ZORP_SOURCE_ELEMENT_TYPE type = sources.Item(i)->GetType();
            // Each logical page starts afresh, so a source element can be matched again on the
            // next one. The three move types start out as taken and are never matched.
            sources.Item(i)->SetReconciled(type == ZORP_SE_MOVETO || type == ZORP_SE_MOVEH || type == ZORP_SE_MOVEHR);
        }
        PageElement* lastMatched = nullptr;
        for (PageElement* e : m_pageElements) {
            if (!e->m_pageInfo || e->m_pageInfo->m_index != p) continue;
            // A "bxm " record shares the source element of the last match on this page and uses up
            // nothing new. The null flags are copied here because TakeMatch is bypassed. Before
            // the first match it goes through the description search like other records.
            if (e->m_record.StartsWith("bxm ") && lastMatched) {
                e->m_sourceElement = lastMatched->GetSourceElement();
                if (e->m_sourceElement && e->m_sourceElement->GetType() == ZORP_SE_BEGINRPE) {
                    e->m_rpeXDisplIsNull = e->m_sourceElement->RPEXDisplIsNull();
                    e->m_rpeYDisplIsNull = e->m_sourceElement->RPEYDisplIsNull();
                }
                continue;
            }
            if (e->m_description.empty()) continue;
            for (size_t i = 0; i < sources.GetCount(); ++i) {
                SourceElement* s = sources.Item(i);
                // Taken elements are passed over, so, ZORP_SE_BEGINRPE apart, two page elements
                // with equal descriptions get the first and the second fitting source element.
                if (s->HasBeenReconciled() || s->GetPageElementEquivalent() != e->m_description) continue;
                if (resourcesKnown) {
                    const int at = m_reconcileNames.Index(s->GetFilename());
                    if (at != wxNOT_FOUND) {
                        long expected = static_cast<long>(m_currentPage) + p;
                        const long last = m_reconcilePages[at];
                        // Pages past the file's stored page wrap round to 0..last: with last 4,
                        // page 7 becomes 7 % 5 = 2. A file that isn't in the list skips the page
                        // test.
                        if (expected > last) expected %= last + 1;
                        if (s->GetPageNumber() != expected) continue;
                    }
                }
                TakeMatch(e, s);
                lastMatched = e;
                break;
            }
        }
    }
}
