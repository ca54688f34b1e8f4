// Rows placed at fixed offsets were measured for shorter controls than the
// toolkit draws (a combo box is 34 pixels high under GTK): the rows that
// reach into the one above move down, and the frames around them grow.
#include <wx/bookctrl.h>
#include <wx/display.h>
#include <wx/layout.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "MyDialog.h"

namespace {

const int kRowSpreadGap = 3;          // between a moved row and the one above it
const int kRowSpreadFrameMargin = 6;  // below the last row inside a frame
const int kRowSpreadRounds = 80;

bool RowSpreadIsFrame(wxWindow* w) { return dynamic_cast<wxStaticBox*>(w) != nullptr; }

using RowSpreadSet = std::set<wxWindow*>;

// Whether a vertical constraint of `w` follows `other` by itself: the other
// window moves too, or it is the parent whose bottom moves as it grows.
bool RowSpreadFollows(wxIndividualLayoutConstraint& e, wxWindow* w, const RowSpreadSet& moved) {
    wxWindowBase* other = e.GetOtherWindow();
    if (moved.count(static_cast<wxWindow*>(other))) return true;
    return other == w->GetParent() && e.GetOtherEdge() == wxBottom;
}

// Moves one vertical edge constraint down by `dy`; false when it has none.
// The toolkit counts a bottom edge's margin upwards except for Above, a top
// or centre edge's downwards except for Above.
bool RowSpreadMoveEdge(wxIndividualLayoutConstraint& e, wxWindow* w, int dy, const RowSpreadSet& moved) {
    switch (e.GetRelationship()) {
        case wxUnconstrained:
        case wxAsIs:
            return false;
        case wxAbsolute:
            e.SetValue(e.GetValue() + dy);
            return true;
        default: {
            if (RowSpreadFollows(e, w, moved)) return true;
            const bool above = e.GetRelationship() == wxAbove;
            const bool bottom = e.GetMyEdge() == wxBottom;
            e.SetMargin(e.GetMargin() + (above != bottom ? -dy : dy));
            return true;
        }
    }
}

// Whether `w` is placed, through its constraints, relative to a window in
// `moved` (it would move along with them).
bool RowSpreadDependsOn(wxWindow* w, const RowSpreadSet& moved, int depth = 0) {
    wxLayoutConstraints* c = w->GetConstraints();
    if (!c || depth > 8) return false;
    for (wxIndividualLayoutConstraint* e : {&c->top, &c->centreY, &c->bottom, &c->height}) {
        auto* other = static_cast<wxWindow*>(e->GetOtherWindow());
        if (!other || other == w->GetParent() || e->GetRelationship() == wxAbsolute) continue;
        if (moved.count(other) || RowSpreadDependsOn(other, moved, depth + 1)) return true;
    }
    return false;
}

// Moves `w` down by `dy`, through its constraints where it has them.
void RowSpreadMove(wxWindow* w, int dy, const RowSpreadSet& moved) {
    bool constrained = false;
    if (wxLayoutConstraints* c = w->GetConstraints())
        for (wxIndividualLayoutConstraint* e : {&c->top, &c->centreY, &c->bottom})
            constrained = RowSpreadMoveEdge(*e, w, dy, moved) || constrained;
    if (!constrained) w->Move(w->GetPosition().x, w->GetPosition().y + dy);
}

// Makes `w` taller by `dy` (its top stays).
void RowSpreadGrow(wxWindow* w, int dy, const RowSpreadSet& moved) {
    wxLayoutConstraints* c = w->GetConstraints();
    if (c && c->height.GetRelationship() == wxAbsolute) {
        c->height.SetValue(c->height.GetValue() + dy);
    } else if (c && c->bottom.GetRelationship() != wxUnconstrained && c->bottom.GetRelationship() != wxAsIs) {
        if (!RowSpreadFollows(c->bottom, w, moved)) RowSpreadMoveEdge(c->bottom, w, dy, moved);
    } else if (c && c->height.GetRelationship() != wxUnconstrained && c->height.GetRelationship() != wxAsIs) {
        // A height taken from another window: left as it is.
    } else {
        w->SetSize(-1, -1, w->GetSize().x, w->GetSize().y + dy, wxSIZE_USE_EXISTING);
    }
}

struct RowSpreadFix {
    wxWindow* upper = nullptr;
    wxWindow* lower = nullptr;
    bool growFrame = false;  // the lower window belongs inside the upper frame
};

class RowSpreader {
public:
    RowSpreader(MyDialog* dialog, wxWindow* container) : m_dialog(dialog), m_container(container) {
        // The OK, Help and Cancel row, and what is placed by it, keeps to the
        // dialog's bottom edge.
        const RowSpreadSet buttons = {dialog->m_okButton, dialog->m_helpButton, dialog->m_cancelButton};
        for (wxWindow* child : container->GetChildren()) {
            if (child->IsTopLevel()) continue;
            if (container == dialog && (buttons.count(child) || RowSpreadDependsOn(child, buttons))) continue;
            m_all.push_back(child);
            if (child->IsShown()) m_windows.push_back(child);
        }
        // Which windows each frame encloses as placed: their left edge within
        // its width and a good part of their height inside it.
        for (wxWindow* frame : m_windows) {
            if (!RowSpreadIsFrame(frame)) continue;
            const wxRect f = frame->GetRect();
            for (wxWindow* w : m_windows) {
                const wxRect r = w->GetRect();
                if (w != frame && r.y > f.y && r.y + r.height / 3 < f.GetBottom() && r.x >= f.x && r.x < f.GetRight())
                    m_members[frame].insert(w);
            }
        }
    }

    // Fixes the highest overlap; false when none is left.
    bool FixOne() {
        RowSpreadFix fix;
        int fixTop = 0;
        for (wxWindow* a : m_windows)
            for (wxWindow* b : m_windows) {
                const wxRect ra = a->GetRect(), rb = b->GetRect();
                if (a == b || ra.y >= rb.y || !ra.Intersects(rb) || m_ignored.count({a, b})) continue;
                if (RowSpreadIsFrame(a) && ra.Contains(rb)) continue;
                const bool member = RowSpreadIsFrame(a) && m_members[a].count(b);
                if (member && rb.GetBottom() + kRowSpreadFrameMargin <= ra.GetBottom()) continue;  // framed, beside
                if (RowSpreadIsFrame(b) && rb.Contains(ra)) continue;
                if (!fix.lower || rb.y < fixTop) {
                    fix = {a, b, member};
                    fixTop = rb.y;
                }
            }
        if (!fix.lower) return false;
        const wxRect upper = fix.upper->GetRect(), lower = fix.lower->GetRect();
        // A pair fixed once already, or whose upper window is placed relative
        // to the rows that would move, is left as it is.
        if (!m_fixed.insert({fix.upper, fix.lower}).second) {
            m_ignored.insert({fix.upper, fix.lower});
            return true;
        }
        if (fix.growFrame) {
            RowSpreadGrow(fix.upper, lower.GetBottom() + kRowSpreadFrameMargin - upper.GetBottom(), {});
        } else {
            const int dy = upper.GetBottom() + 1 + kRowSpreadGap - lower.y;
            // The lower window's row and every row below it, hidden ones too; a
            // label a little above its control's top goes with it.
            RowSpreadSet moved;
            for (wxWindow* w : m_all) {
                const wxRect r = w->GetRect();
                if (w != fix.upper && r.y > upper.y && r.y >= lower.y - kRowSpreadGap) moved.insert(w);
            }
            if (RowSpreadDependsOn(fix.upper, moved)) {
                m_ignored.insert({fix.upper, fix.lower});
                return true;
            }
            for (wxWindow* w : moved) RowSpreadMove(w, dy, moved);
            // Frames around moved windows grow with them.
            for (auto& [frame, members] : m_members) {
                if (moved.count(frame)) continue;
                if (std::any_of(members.begin(), members.end(), [&](wxWindow* w) { return moved.count(w) > 0; }))
                    RowSpreadGrow(frame, dy, moved);
            }
            GrowContainer(dy);
        }
        m_dialog->Layout();
        if (m_container != m_dialog) m_container->Layout();
        return true;
    }

private:
    void GrowContainer(int dy) {
        if (m_container == m_dialog) {
            const int display = wxDisplay::GetFromWindow(m_dialog);
            const int room =
                wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea().height * 9 / 10;
            const wxSize size = m_dialog->GetSize();
            m_dialog->SetSize(size.x, std::max(size.y, std::min(size.y + dy, room)));
        } else if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(m_container)) {
            const wxSize virt = scrolled->GetVirtualSize();
            scrolled->SetVirtualSize(virt.x, virt.y + dy);
        } else if (!dynamic_cast<wxBookCtrlBase*>(m_container->GetParent())) {
            RowSpreadGrow(m_container, dy, {});
        }
    }

    MyDialog* m_dialog;
    wxWindow* m_container;
    std::vector<wxWindow*> m_all;      // hidden ones too: they move with their rows
    std::vector<wxWindow*> m_windows;  // the shown ones, which may overlap
    std::map<wxWindow*, RowSpreadSet> m_members;
    std::set<std::pair<wxWindow*, wxWindow*>> m_fixed, m_ignored;
};

// The dialog's panels, innermost first, then the dialog.
void RowSpreadContainers(wxWindow* window, std::vector<wxWindow*>* out) {
    for (wxWindow* child : window->GetChildren())
        if (child->IsShown() && !child->IsTopLevel() &&
            (dynamic_cast<wxPanel*>(child) || dynamic_cast<wxScrolledWindow*>(child) ||
             dynamic_cast<wxBookCtrlBase*>(child)))
            RowSpreadContainers(child, out);
    if (!dynamic_cast<wxBookCtrlBase*>(window)) out->push_back(window);
}

}  // namespace

void MyDialog::SeparateOverlappingRows() {
    std::vector<wxWindow*> containers;
    RowSpreadContainers(this, &containers);
    for (wxWindow* container : containers) {
        RowSpreader spreader(this, container);
        for (int round = 0; round < kRowSpreadRounds && spreader.FixOne(); ++round) {
        }
    }
}
