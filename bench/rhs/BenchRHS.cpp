// One page-layout cycle and mouse-move hit testing over many elements.
//   bench_rhs            20,000 records and source elements, 5 cycles
//   bench_rhs --smoke    500 records, one cycle
#include "LHS.h"
#include "RHSImpl.h"

#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

class KeyedElement : public SourceElement {
public:
    explicit KeyedElement(const wxString& crt) : m_crt(crt) {}
    wxString GetCRT() override { return m_crt; }
    void SetReconciled(bool r) override { m_reconciled = r; }
    bool HasBeenReconciled() override { return m_reconciled; }

private:
    wxString m_crt;
    bool m_reconciled = false;
};

class Elements : public LHS {
public:
    bool NotifyCycleStart() override { return true; }
    bool Commit() override { return true; }
    bool NotifyCycleEnd() override { return true; }
    ArrayOfSourceElement& GetSourceElements() override { return m_array; }

    ArrayOfSourceElement m_array;
    std::vector<std::unique_ptr<KeyedElement>> m_owned;
};

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int count = smoke ? 500 : 20000;
    const int cycles = smoke ? 1 : 5;
    wxInitializer init;

    // Records spread over the page in a grid, each behind its own source position,
    // in several resources; every fifth a text line under a move, every
    // fiftieth a segment with a box.
    Elements lhs;
    wxString text = "pgx 612\npgy 792\nmup 0 [1 1 0 0 612 0 792]\n";
    for (int i = 0; i < count; ++i) {
        const wxString key = wxString::Format("res%d:%d,%d", i % 7, i * 10, i * 10 + 4);
        lhs.m_owned.emplace_back(new KeyedElement(key));
        lhs.m_array.Add(lhs.m_owned.back().get());
        const double x = (i % 100) * 6.0, y = ((i / 100) % 130) * 6.0;
        text << "CRT " << key << "\n";
        if (i % 50 == 0) {
            text << wxString::Format("exs 1.0 01 0 %g %g 0 0 0 (seg%d) -1 0\n", x, y, i)
                 << "mvt\n" << wxString::Format("bbx 1.0 01 0 %g %g 5 5\n", x, y) << "end\n";
        } else if (i % 5 == 0) {
            text << "mvt\n" << wxString::Format("SH 1.0 01 0 %g %g %g 4 (text) -1 0\n", x, y, 5.0 + i % 3);
        } else {
            text << wxString::Format("bx1 1.0 01 0 %g %g %g %g -1 0\n", x, y, 4.0 + i % 4, 3.0 + i % 5);
        }
    }

    RHSImpl rhs(&lhs, nullptr, nullptr, nullptr, nullptr, nullptr);
    double best = 1e9;
    size_t spots = 0, matched = 0;
    for (int c = 0; c < cycles; ++c) {
        const auto start = std::chrono::steady_clock::now();
        rhs.NotifyCycleStart("res0", text, 612, 792, 0, 1.5, 1);
        best = std::min(best, Seconds(start));
        spots = rhs.GetHotSpots().size();
        matched = 0;
        for (PageElement* e : rhs.GetPageElements()) matched += e->m_sourceElement ? 1 : 0;
        if (c + 1 < cycles) rhs.NotifyCycleEnd();
    }
    std::printf("cycle: %d records, %zu page elements, %zu hot spots, %zu reconciled: best %.1f ms\n", count,
                rhs.GetPageElements().size(), spots, matched, best * 1e3);

    // A mouse move tests every listed hot spot (tolerance 2) until one hits;
    // points off the page make every move walk the whole list.
    const std::vector<HotSpot*>& list = rhs.GetHotSpots();
    const int moves = smoke ? 200 : 2000;
    size_t hits = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int m = 0; m < moves; ++m) {
        const double x = (m % 2) ? 5000.0 + m : (m * 7) % 900, y = (m * 13) % 1200;
        for (const HotSpot* h : list) {
            if (h->HitTest(x, y, 2.0)) {
                ++hits;
                break;
            }
        }
    }
    const double perMove = Seconds(start) / moves;
    std::printf("hit test: %d moves over %zu hot spots: %.1f us per move (%zu hits)\n", moves, list.size(),
                perMove * 1e6, hits);
    rhs.NotifyCycleEnd();
    return spots > 0 && matched > 0 ? 0 : 1;
}
