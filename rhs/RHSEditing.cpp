// Selection, move, resize, alignment, deletion and property edits of hot
// spots on the preview canvas; every change ends in a restart request.
#include "RHSImpl.h"

#include "trace/TraceLog.h"

#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/scrolwin.h>

#include <algorithm>
#include <cmath>

namespace {

// Margin for every hit test here. Building and querying the grid use the same value, so that the
// grid and the plain scan agree on what is under the pointer.
constexpr double HitTolerance = 2.0;

// Opposite handles share a cursor: n and n + 4 have the same id. Any other number, such as the one
// for no handle, gives the arrow.
int CursorIdForHandle(int handle) {
    switch (handle) {
    case 0:
    case 4: return 21;  // west-east
    case 1:
    case 5: return 18;  // north-east/south-west
    case 2:
    case 6: return 19;  // north-south
    case 3:
    case 7: return 20;  // north-west/south-east
    default: return 1;  // arrow
    }
}

// Keep the ids in step with CursorIdForHandle; an id without a case here shows as an arrow.
wxStockCursor StockCursor(int id) {
    switch (id) {
    case 18: return wxCURSOR_SIZENESW;
    case 19: return wxCURSOR_SIZENS;
    case 20: return wxCURSOR_SIZENWSE;
    case 21: return wxCURSOR_SIZEWE;
    default: return wxCURSOR_ARROW;
    }
}

}  // namespace

int RHSImpl::SelectedCount() const {
    int n = 0;
    for (const HotSpot* h : m_hotSpots) n += h->IsSelected() ? 1 : 0;
    return n;
}

// Counts from 0 in list order. n goes down only at selected hot spots, because the left side of
// the && is tested first. Null when n or fewer are selected.
HotSpot* RHSImpl::NthSelected(int n) const {
    for (HotSpot* h : m_hotSpots) {
        if (h->IsSelected() && n-- == 0) return h;
    }
    return nullptr;
}

// While the mouse only hovers, the grid answers and is built at most once per list. In other cases
// hot spots may be moving, so each one is tested directly.
bool RHSImpl::HotSpotUnder(double x, double y) const {
    if (m_hovering) {
        if (!m_grid.IsBuiltFor(m_hotSpots)) m_grid.Build(m_hotSpots, HitTolerance);
        return m_grid.FirstAt(x, y, HitTolerance, false) != nullptr;
    }
    for (const HotSpot* h : m_hotSpots) {
        if (h->HitTest(x, y, HitTolerance)) return true;
    }
    return false;
}

bool RHSImpl::SelectedHotSpotUnder(double x, double y) const {
    if (m_hovering) {
        if (!m_grid.IsBuiltFor(m_hotSpots)) m_grid.Build(m_hotSpots, HitTolerance);
        // The last argument limits the search to selected hot spots.
        return m_grid.FirstAt(x, y, HitTolerance, true) != nullptr;
    }
    for (const HotSpot* h : m_hotSpots) {
        if (h->IsSelected() && h->HitTest(x, y, HitTolerance)) return true;
    }
    return false;
}

// Drops the primary too, so that no later resize or alignment refers to a hot spot that is no
// longer selected.
void RHSImpl::DeselectAll() {
    for (HotSpot* h : m_hotSpots) {
        h->Select(false);
        h->ShowHandles(false);
    }
    m_primary = nullptr;
}

void RHSImpl::UpdateCursor(wxWindow* canvas) {
    // The cursor stays as it was at the start of a drag, even when the pointer leaves the handle.
    if (m_moving || m_resizing) return;
    int id = 1;
    // A resize cursor needs exactly one selected hot spot with its handles showing, the same
    // condition under which a drag can resize.
    if (!m_rubberBand && m_primary && m_primary->HandlesShown() && SelectedCount() == 1) {
        id = CursorIdForHandle(m_primary->HandleAt(m_lastMouseX, m_lastMouseY));
    }
    // Sets the cursor only when the id or the canvas changes. HandleMouseEvent therefore calls
    // this before it stores the new canvas in m_canvas.
    if (canvas && (id != m_cursorId || canvas != m_canvas)) canvas->SetCursor(wxCursor(StockCursor(id)));
    m_cursorId = id;
}

// At most one hot spot shows handles. Select the hot spot before calling, since the count must
// already include it. The handle found at the press stays active and later decides whether a drag
// resizes or moves.
void RHSImpl::SetPrimaryHandle(HotSpot* h, double x, double y) {
    for (HotSpot* each : m_hotSpots) each->ShowHandles(false);
    if (SelectedCount() == 1 && h->IsResizable()) {
        h->ShowHandles(true);
        h->SetActiveHandle(h->HandleAt(x, y));
    }
}

// Comparing with the first selected hot spot is enough as long as the selection stays on one page.
// An empty selection passes.
bool RHSImpl::SamePageCheck(HotSpot* h) {
    HotSpot* first = NthSelected(0);
    if (first && h && first->GetPageIndex() != h->GetPageIndex()) {
        if (m_handler) m_handler->NotifyInvalidSelection();
        return false;
    }
    return true;
}

// Turns limits given in page directions into canvas directions. With X locked and a rotation of 90
// the lock passes to Y; if the sheet is turned as well, the two swaps cancel out. Only the
// rotation of the first page counts.
void RHSImpl::RotationAdjust(int k, bool& allowX, bool& allowY) const {
    if (m_sheetTurned == k) std::swap(allowX, allowY);
    const double rotation = m_pageInfos.empty() ? 0.0 : std::fabs(m_pageInfos[0]->m_rotation);
    if (rotation == 90 || rotation == 270) std::swap(allowX, allowY);
}

// Moves each selected element and the elements tied to it, on the canvas only. The source is not
// touched before CommitGeometry.
void RHSImpl::MoveSelectedBy(int dx, int dy) {
    PageElementList related;
    for (HotSpot* h : m_hotSpots) {
        PageElement* e = h->GetOwner();
        if (!h->IsSelected() || !e) continue;
        bool allowX = true, allowY = true;
        if (e->m_isRPE) {
            // When exactly one displacement is null, only that axis may move. With both null or
            // both given, neither axis is locked.
            if (!e->m_rpeXDisplIsNull && e->m_rpeYDisplIsNull) allowX = false;
            if (e->m_rpeXDisplIsNull && !e->m_rpeYDisplIsNull) allowY = false;
        }
        // Skipping here also leaves the elements related to this one in place.
        if (e->IsAnchored() || e->m_commandOrigin == 2) continue;
        RotationAdjust(0, allowX, allowY);
        const int mx = allowX ? dx : 0, my = allowY ? dy : 0;
        // Only a real displacement of a selected element sets the flag, so a fully locked move
        // does not cause a restart.
        if (mx != 0 || my != 0) {
            h->MoveBy(mx, my);
            m_geometryChanged = true;
        }
        e->CollectRelated(related);
        for (PageElement* r : related) {
            // Selected ones get their own turn in the outer loop; moving them here too would shift
            // them twice.
            if (r->m_hotSpot.IsSelected() || r->m_commandOrigin == 2) continue;
            bool rx = true, ry = true;
            if (r->m_isRPE) {
                if (!(r->m_rpeXDisplIsNull && r->m_rpeYDisplIsNull)) {
                    if (!r->m_rpeXDisplIsNull && r->m_rpeYDisplIsNull) rx = false;
                    if (r->m_rpeXDisplIsNull && !r->m_rpeYDisplIsNull) ry = false;
                    RotationAdjust(0, rx, ry);
                }
            } else {
                // A link to an mvh or mvr on either side locks X before the turn is applied. With
                // m_sheetTurned 1 and no rotation the lock ends up on Y.
                if (r->m_lastMove || e->m_lastMove) rx = false;
                RotationAdjust(1, rx, ry);
            }
            const int rdx = rx ? dx : 0, rdy = ry ? dy : 0;
            if (rdx != 0 || rdy != 0) r->m_hotSpot.MoveBy(rdx, rdy);
        }
    }
}

// Writes the selected hot spots back and asks for one restart. True means that the restart was
// requested, and HandleMouseEvent then stops without touching the hot spots again.
bool RHSImpl::CommitGeometry() {
    if (!m_geometryChanged) return false;
    if (!m_hotSpots.empty()) {
        for (HotSpot* h : m_hotSpots) {
            PageElement* e = h->GetOwner();
            if (h->IsSelected() && e && e->GetSourceElement()) e->WriteBackMove(m_pageWidth, m_pageHeight);
        }
    }
    NotifyCycleRestartRequired(true);
    return true;
}

void RHSImpl::DeleteSelected() {
    bool any = false;
    for (HotSpot* h : m_hotSpots) {
        PageElement* e = h->GetOwner();
        SourceElement* s = e ? e->GetSourceElement() : nullptr;
        if (!h->IsSelected() || !s) continue;
        s->DoDelete();
        any = true;
    }
    // Asks with false, as the old hot spots no longer match the source once elements are deleted.
    if (any) NotifyCycleRestartRequired(false);
}

// Keeps the size positive whichever way the user drags: from (50, 40) to (20, 60) gives the corner
// (20, 40), width 30 and height 20.
void RHSImpl::UpdateRubberBand(int x, int y) {
    m_bandX = std::min(x, m_bandStartX);
    m_bandY = std::min(y, m_bandStartY);
    m_bandWidth = std::abs(x - m_bandStartX);
    m_bandHeight = std::abs(y - m_bandStartY);
}

// Flips the state of each hot spot in the band, so a band drawn with shift can also take some out.
// The first hit fixes the page; a hit on another page clears the whole selection and informs the
// IDE.
void RHSImpl::SelectByRubberBand() {
    const HotSpot band(m_bandX, m_bandY, m_bandWidth, m_bandHeight);
    bool first = true;
    int page = 0;
    for (HotSpot* h : m_hotSpots) {
        if (!band.Contains(*h)) continue;
        if (first) {
            page = h->GetPageIndex();
            first = false;
        } else if (h->GetPageIndex() != page) {
            DeselectAll();
            if (m_handler) m_handler->NotifyInvalidSelection();
            return;
        }
        h->Select(!h->IsSelected());
    }
}

void RHSImpl::Refresh(wxWindow* canvas) {
    if (canvas) canvas->Refresh();
}

// One event passes through the stages in order: press on empty canvas, rubber band, release, move,
// resize, selection, menu. The flags m_rubberBand, m_moving and m_resizing carry a drag from one
// event to the next and keep its stages apart.
void RHSImpl::HandleMouseEvent(wxMouseEvent& event, wxWindow* canvas) {
    MethodTrace mt(m_trace, event, "RHSImpl::HandleMouseEvent()");
    // A move with no button held changes no hot spot: the grid serves it.
    // Anything else may move them: the grid is built again when next needed.
    m_hovering = event.Moving() && !event.ButtonIsDown(wxMOUSE_BTN_ANY) && !m_moving && !m_resizing && !m_rubberBand;
    if (!m_hovering) m_grid.Invalidate();
    // Clears the flag on every return, so that code called outside a mouse event does not take its
    // answer from the grid.
    struct HoverEnd {
        bool& flag;
        ~HoverEnd() { flag = false; }
    } hoverEnd{m_hovering};
    if (!canvas) return;
    // The client DC only turns the event into scrolled (logical) coordinates.
    wxClientDC dc(canvas);
    if (wxScrollHelper* scrolled = dynamic_cast<wxScrollHelper*>(canvas)) scrolled->DoPrepareDC(dc);
    const wxPoint pos = event.GetLogicalPosition(dc);
    const int x = pos.x, y = pos.y;
    m_lastMouseX = x;
    m_lastMouseY = y;
    UpdateCursor(canvas);
    m_canvas = canvas;

    const bool pressed = event.LeftDown() || event.RightDown();
    const bool leftDrag = event.Dragging() && event.LeftIsDown();
    const bool shift = event.ShiftDown();
    const bool over = HotSpotUnder(x, y);

    // Shift keeps the selection, so that a rubber band can add to it.
    if (pressed && !over && !shift) {
        DeselectAll();
        Refresh(canvas);
    }
    if (!over && !m_moving && !m_resizing && leftDrag && !m_rubberBand) {
        m_rubberBand = true;
        m_bandStartX = x;
        m_bandStartY = y;
    }
    if (m_rubberBand && leftDrag) {
        UpdateRubberBand(x, y);
        Refresh(canvas);
    }
    if (event.LeftUp() && m_rubberBand) {
        SelectByRubberBand();
        m_rubberBand = false;
        Refresh(canvas);
    }
    // The value -1 means that no drag position is known. The flags are cleared before
    // UpdateCursor, which does nothing while one of them is set.
    if (event.LeftUp()) {
        m_lastDragX = m_lastDragY = -1;
        m_moving = m_resizing = false;
        UpdateCursor(canvas);
        if (CommitGeometry()) return;
    }

    bool resize = false;
    // The first drag event only notes the position, since the last one is still -1; a drag from
    // (100, 50) to (103, 50) then moves by (3, 0). This also lets a resize win: the code below
    // sets m_resizing on that first event, which keeps this block closed on the next.
    if (m_moving || (leftDrag && over && !m_rubberBand && !m_resizing)) {
        if (m_lastDragX >= 0 && m_lastDragY >= 0 && event.Dragging()) {
            MoveSelectedBy(x - m_lastDragX, y - m_lastDragY);
            m_moving = true;
            Refresh(canvas);
        }
        m_lastDragX = x;
        m_lastDragY = y;
    }
    if (!m_moving) {
        // Starting a resize needs an active handle from the press. Once started, m_resizing
        // carries it on, even when the pointer runs off the hot spot.
        if (!m_rubberBand && SelectedCount() == 1 && m_primary && m_primary->HandlesShown() &&
            m_primary->GetActiveHandle() != HotSpot::HANDLE_NONE && leftDrag && over) {
            resize = true;
        } else {
            resize = m_resizing;
        }
    }
    // The primary is gone when the cycle ended during a resize.
    if (resize && m_primary) {
        m_primary->ResizeByHandle(x, y);
        m_resizing = true;
        m_geometryChanged = true;
        Refresh(canvas);
    }

    if (!m_moving && pressed) {
        bool any = false;
        for (HotSpot* h : m_hotSpots) {
            if (!h->HitTest(x, y, HitTolerance)) continue;
            any = true;
            if (shift && h->IsSelected()) {
                h->Select(false);
                h->ShowHandles(false);
                if (h == m_primary) m_primary = nullptr;
            } else if (shift) {
                // The first hot spot added becomes the primary, and later ones leave it so.
                // Alignment uses it as the reference.
                if (SamePageCheck(h)) {
                    h->Select(true);
                    if (!m_primary) m_primary = h;
                    SetPrimaryHandle(h, x, y);
                }
            } else if (!h->IsSelected()) {
                // A press on something already selected keeps the selection, so a group can be
                // dragged. It also settles overlaps: once the first hit is selected, the others
                // under the same point are passed over.
                if (!SelectedHotSpotUnder(x, y)) {
                    DeselectAll();
                    h->Select(true);
                    m_primary = h;
                    SetPrimaryHandle(h, x, y);
                }
            } else {
                // Finds the active handle again for the new press. With several selected it only
                // hides the handles.
                SetPrimaryHandle(h, x, y);
            }
        }
        if (any) Refresh(canvas);
    }

    if (event.RightDown() || event.LeftDClick()) ShowElementActions(event, canvas);
}

void RHSImpl::ShowElementActions(wxMouseEvent& event, wxWindow* canvas) {
    const int selected = SelectedCount();
    // Both actions work on one source element, so a larger selection is refused with a message.
    if (selected >= 2) {
        wxMessageDialog box(canvas, _("You cannot View Source or Properties\nfor more than one item."),
                            _("Too many items selected"), wxOK | wxCENTRE);
        box.ShowModal();
        return;
    }
    if (selected != 1) return;
    SourceElement* source = NthSelected(0)->GetOwner()->GetSourceElement();
    if (!source) return;
    // This point is in scrolled coordinates, while the menu below takes the plain window position
    // of the event.
    wxPoint where(m_lastMouseX, m_lastMouseY);
    if (event.RightDown()) {
        PageElementMenu menu;
        menu.Append(1, _("Properties"));
        menu.AppendSeparator();
        menu.Append(0, _("View Source"));
        const unsigned serial = m_cycleSerial;
        const int choice = menu.Popup(canvas, event.GetPosition());
        // The menu runs its own event loop; a cycle that ended meanwhile took the element with it.
        if (serial != m_cycleSerial) return;
        // The numbers are the ids appended above; -1, a menu closed without a choice, does
        // nothing.
        if (choice == 0) {
            source->DoViewSource();
        } else if (choice == 1) {
            source->DoZivudEdezivProps(canvas, where);
        }
    } else {
        source->DoZivudEdezivProps(canvas, where);
    }
}

// Arrow keys move by one unit and only mark the change, so several steps can be made before Return
// writes them back with a single restart. Y grows downwards, hence -1 for up.
void RHSImpl::HandleKeyEvent(wxKeyEvent& event, wxWindow* canvas) {
    m_grid.Invalidate();
    MethodTrace mt(m_trace, event, "RHSImpl::HandleKeyEvent()");
    switch (event.GetKeyCode()) {
    case WXK_RETURN: CommitGeometry(); break;
    case WXK_DELETE: DeleteSelected(); break;
    case WXK_LEFT: MoveSelectedBy(-1, 0); Refresh(canvas); break;
    case WXK_UP: MoveSelectedBy(0, -1); Refresh(canvas); break;
    case WXK_RIGHT: MoveSelectedBy(1, 0); Refresh(canvas); break;
    case WXK_DOWN: MoveSelectedBy(0, 1); Refresh(canvas); break;
    default: break;
    }
}

void RHSImpl::HandleVTBCommand(int command) {
    m_grid.Invalidate();
    MethodTrace mt(m_trace, TRACE_PAINT_EVENT, "RHSImpl::HandleVTBCommand()");
    // The range check also guards the six-entry tables below, which are indexed by the command.
    if (command < 0 || command > 5 || SelectedCount() < 2) return;
    double ref = 0.0;
    // With a primary the others line up on it, and it stays put because its own distance is 0.
    // Without one, as after a rubber band, the outline of the whole selection is the reference.
    if (m_primary) {
        const zorprhs::RealRect& b = m_primary->m_box;
        const double refs[6] = {b.x, b.GetRight(), b.y, b.GetBottom(), b.x + b.width / 2, b.y + b.height / 2};
        ref = refs[command];
    } else {
        double minX = 99999, minY = 99999, maxRight = 0, maxBottom = 0;
        for (const HotSpot* h : m_hotSpots) {
            if (!h->IsSelected()) continue;
            minX = std::min(minX, h->m_box.x);
            minY = std::min(minY, h->m_box.y);
            maxRight = std::max(maxRight, h->m_box.GetRight());
            maxBottom = std::max(maxBottom, h->m_box.GetBottom());
        }
        // Boxes from 10 to 30 and from 50 to 90 give minX 10, maxRight 90 and a span of 80, so the
        // centre is 50.
        const double spanX = maxRight - minX, spanY = maxBottom - minY;
        const double refs[6] = {minX, maxRight, minY, maxBottom, spanX > 0 ? minX + spanX / 2 : 0,
                                spanY > 0 ? minY + spanY / 2 : 0};
        ref = refs[command];
    }
    for (HotSpot* h : m_hotSpots) {
        if (!h->IsSelected()) continue;
        const zorprhs::RealRect& b = h->m_box;
        // Each entry is the distance from that edge or centre to the reference. For command 4 with
        // reference 50, a box at 10 of width 20 has its centre at 20 and moves by 30.
        const double moves[6] = {ref - b.x, ref - b.GetRight(), ref - b.y, ref - b.GetBottom(),
                                 ref - (b.x + b.width / 2), ref - (b.y + b.height / 2)};
        const double d = moves[command];
        if (d == 0) continue;
        // Left, right and command 4 change X only; the other three change Y only.
        if (command == 0 || command == 1 || command == 4) {
            h->MoveBy(d, 0);
        } else {
            h->MoveBy(0, d);
        }
        m_geometryChanged = true;
    }
    // One commit after the loop gives one restart for the whole group, and none when everything
    // was already aligned.
    CommitGeometry();
}

bool RHSImpl::DoSyncFontAndGraphicProps(ZORP_SYNC_PROPS_TYPE kind) {
    m_grid.Invalidate();
    MethodTrace mt(m_trace, TRACE_METHOD, "RHSImpl::DoSyncFontAndGraphicProps()");
    bool any = false;
    for (HotSpot* h : m_hotSpots) {
        PageElement* e = h->GetOwner();
        SourceElement* s = e ? e->GetSourceElement() : nullptr;
        if (!h->IsSelected() || !s) continue;
        s->DoSyncFontAndGraphicProps(kind);
        any = true;
    }
    // Asked for once, after the loop, because a restart may replace the elements being walked.
    if (any) NotifyCycleRestartRequired(true);
    return any;
}

int RHSImpl::RestoreSelection() {
    m_grid.Invalidate();
    MethodTrace mt(m_trace, TRACE_METHOD, "RHSImpl::RestoreSelection()");
    bool any = false;
    for (int id : m_savedSelection) {
        for (HotSpot* h : m_hotSpots) {
            // Matched by id because the saved selection has to find its hot spots again after a
            // restart. An id without a match is skipped.
            if (h->GetId() != id) continue;
            h->Select(true);
            any = true;
            if (id == m_savedPrimaryId) {
                m_primary = h;
                // Handles come back only if they were showing when the selection was saved and the
                // hot spot can still be resized.
                if (h->IsResizable() && m_savedPrimaryHandles) h->ShowHandles(true);
            }
            break;
        }
    }
    // The run drew its page while the preview was busy, without the hot spots.
    if (any && m_canvas) m_canvas->Refresh(true);
    // Counts the saved ids, including those that found no hot spot.
    return static_cast<int>(m_savedSelection.size());
}
