// One page-layout cycle and mouse-move hit testing over many elements, for
// 1,000, 10,000 and 100,000 records: the hit test through the hot-spot grid
// (what a mouse move with no button held uses) beside the walk over the list.
//   bench_rhs                  the 1k/10k/100k table
//   bench_rhs --sizes=20000    the record counts
//   bench_rhs --smoke          500 records, one cycle
#include "HotSpotGrid.h"
#include "LHS.h"
#include "RHSImpl.h"

#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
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

// One row of the table; false when the cycle matched nothing.
bool RunCount(int count, bool smoke) {
    const int cycles = smoke ? 1 : count >= 100000 ? 2 : 5;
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

    // A mouse move: the first listed hot spot hit (tolerance 2); points off
    // the page make the walk go through the whole list.
    const std::vector<HotSpot*>& list = rhs.GetHotSpots();
    const int moves = smoke ? 200 : 2000;
    auto point = [](int m, double* x, double* y) {
        *x = (m % 2) ? 5000.0 + m : (m * 7) % 900;
        *y = (m * 13) % 1200;
    };
    size_t walkHits = 0, gridHits = 0;
    auto start = std::chrono::steady_clock::now();
    for (int m = 0; m < moves; ++m) {
        double x, y;
        point(m, &x, &y);
        for (const HotSpot* h : list) {
            if (h->HitTest(x, y, 2.0)) {
                ++walkHits;
                break;
            }
        }
    }
    const double walk = Seconds(start) / moves;
    HotSpotGrid grid;
    start = std::chrono::steady_clock::now();
    grid.Build(list, 2.0);
    const double build = Seconds(start);
    start = std::chrono::steady_clock::now();
    for (int m = 0; m < moves; ++m) {
        double x, y;
        point(m, &x, &y);
        gridHits += grid.FirstAt(x, y, 2.0, false) ? 1 : 0;
    }
    const double indexed = Seconds(start) / moves;
    std::printf("%8d %9zu %10.1f %12.2f %12.2f %9.3f %10.2f%s\n", count, list.size(), best * 1e3, indexed * 1e6,
                walk * 1e6, walk > 0 ? indexed / walk : 0.0, build * 1e3,
                walkHits == gridHits ? "" : "  (hits differ)");
    rhs.NotifyCycleEnd();
    return spots > 0 && matched > 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool smoke = false;
    std::vector<int> counts = {1000, 10000, 100000};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            smoke = true;
            counts = {500};
        } else if (std::strncmp(argv[i], "--sizes=", 8) == 0) {
            counts.clear();
            for (const char* p = argv[i] + 8; *p;) {
                char* e = nullptr;
                const long v = std::strtol(p, &e, 10);
                if (e == p) break;
                if (v > 0) counts.push_back(int(v));
                p = *e == ',' ? e + 1 : e;
            }
        }
    }
    wxInitializer init;
    std::printf("%8s %9s %10s %12s %12s %9s %10s\n", "records", "hot spots", "cycle ms", "grid us/move",
                "walk us/move", "grid/walk", "build ms");
    bool ok = true;
    for (int count : counts) ok = RunCount(count, smoke) && ok;
    return ok ? 0 : 1;
}
