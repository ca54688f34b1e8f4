/*
 * Places a page element on the canvas and carries the user's edits back to its source element.
 * Placement converts the element's own units to pixels, maps them onto the sheet, enforces a
 * minimum size and saves the result as the reference box. After a drag, the write-back maps both
 * the reference and the working box to page units and hands over only their difference. Elements
 * also find their relatives through leader and owner links, and a small context menu returns the
 * chosen item.
 */
#include "PageElement.h"

#include "SourceElement.h"

#include "MBCSTokenizer.h"

#include <algorithm>
#include <cmath>

using namespace zorprhs;

// The context must not be null and must outlive the element, because the destructor reads it. The
// page info may be null; placement then uses a default PageInfo.
PageElement::PageElement(PageLayoutContext* context, const wxString& resourceName, const wxString& record,
                         PageInfo* pageInfo, double shiftX, double shiftY)
    : m_resourceName(resourceName),
      m_record(record),
      m_pageInfo(pageInfo),
      m_shiftX(shiftX),
      m_shiftY(shiftY),
      m_context(context) {}

// Clears each context pointer that still refers to this element, so none is left dangling. The
// pending flag goes together with its link frame.
PageElement::~PageElement() {
    PageLayoutContext* c = m_context;
    if (c->lastMoveTo == this) c->lastMoveTo = nullptr;
    if (c->lastMove == this) c->lastMove = nullptr;
    if (c->rpk == this) c->rpk = nullptr;
    if (c->boxGroup == this) c->boxGroup = nullptr;
    if (c->linkFrame == this) {
        c->linkFrame = nullptr;
        c->linkFramePending = false;
    }
}

// Text without these characters, empty text included, becomes the key unchanged; a single one
// sends the whole text through the tokenizer.
void PageElement::SetKeyFromCRT(const wxString& crt) {
    // Only backslashes and parentheses change in the string form; most keys hold none.
    bool plain = true;
    for (wxUniChar ch : crt) {
        if (ch == '\\' || ch == '(' || ch == ')') {
            plain = false;
            break;
        }
    }
    if (plain) {
        m_key = crt;
        return;
    }
    MBCS_Tokenizer tokenizer(crt, 0x20000000, -1);
    m_key = tokenizer.Get_PSF_String(false, true);
}

// The top leader's source element wins over the element's own. HotSpot::Select depends on this
// answer, whereas WriteBackMove reads the element's own field.
SourceElement* PageElement::GetSourceElement() const {
    const PageElement* top = this;
    // Bounded walk: a group leader never has a leader of its own, but the
    // pointers come from untrusted records.
    for (int depth = 0; top->m_groupLeader && depth < 64; ++depth) top = top->m_groupLeader;
    return top->m_sourceElement;
}

// Runs on the parent and appends without clearing. A requester flagged m_isRPE gets only children
// with its own index.
void PageElement::CollectSiblings(const PageElement* requester, PageElementList& list) const {
    for (PageElement* child : m_children) {
        if (child == requester) continue;
        if (requester->m_isRPE && child->m_rpeIndex != requester->m_rpeIndex) continue;
        list.push_back(child);
    }
}

// Clears the list once and then gathers from each relation in turn; a child reached through two
// relations appears twice.
void PageElement::CollectRelated(PageElementList& list) const {
    list.clear();
    if (m_moveOwner) m_moveOwner->CollectSiblings(this, list);
    if (m_rpk && m_isRPE) m_rpk->CollectSiblings(this, list);
    if (m_groupLeader) m_groupLeader->CollectSiblings(this, list);
    if (m_isGroupLeader) CollectSiblings(this, list);
}

// ---- placement on the canvas ----

void PageElement::ResetBoxes() {
    m_hotSpot.SetAllBoxes(RealRect(m_x, m_y, m_width, m_height));
}

// Always starts from the element's stored position, so repeated calls do not add up.
void PageElement::PrepareScreenBox() {
    m_hotSpot.SetOwner(this);
    const PageInfo page = m_pageInfo ? *m_pageInfo : PageInfo();
    const double zoom = m_context->zoom;
    const wxRect r = VRtoLR(RealRect(m_x, m_y, m_width, m_height), static_cast<ZORP_UNIT>(m_unit),
                            static_cast<ZORP_ORIENTATION>(m_orientation), static_cast<ZORP_ORIGIN>(m_origin),
                            ZORP_ROTATION_NONE, page.m_width, page.m_height, zoom, m_shiftX, m_shiftY);
    // This is a reference to the working box, so the mapping below changes it in place.
    RealRect& box = m_hotSpot.m_box;
    box = RealRect(r.x, r.y, r.width, r.height);
    m_hotSpot.MapToSheet(m_context->sheetTurned, page.m_height, zoom, page.m_xOffset, page.m_yOffset,
                         page.m_rotation, page.m_xScale, page.m_yScale);
    if (m_hotSpot.IsResizable()) {
        box = RealRect(std::trunc(box.x), std::trunc(box.y), std::trunc(box.width), std::trunc(box.height));
        if (box.width < 11) {
            // Grows about the centre: x 100, width 4 becomes x 97, width 11.
            box.x = box.x + std::trunc(box.width / 2) - 5;
            box.width = 11;
        }
        if (box.height < 11) {
            box.y = box.y + std::trunc(box.height / 2) - 5;
            box.height = 11;
        }
    } else if (m_pointMarker) {
        // Centres a 16-pixel square on the mapped top-left corner and skips the link frame margin.
        box = RealRect(box.x - 8, box.y - 8, 16, 16);
        m_hotSpot.SaveReferenceBox();
        return;
    } else {
        // A height of 1 at y 50 becomes 5 at y 48, so thin lines can still be hit.
        if (box.height < 5.0) {
            box.height = 5.0;
            box.y -= 2.0;
        }
        if (box.width < 5.0) {
            box.width = 5.0;
            box.x -= 2.0;
        }
    }
    if (m_isLinkFrame) box = RealRect(box.x - 6, box.y - 3, box.width + 12, box.height + 6);
    // Saved after all widening; otherwise SizeChanged would report a resize before any drag.
    m_hotSpot.SaveReferenceBox();
}

void PageElement::PrepareHotSpot() {
    m_hotSpot.SetOwner(this);
    if (m_isSegmentCall) return;
    PrepareScreenBox();
    // Comes last because the corners are built from the finished box.
    m_hotSpot.Rotate(HotSpot::PIVOT_CENTRE, m_angle);
}

void PageElement::UniteBox(const RealRect& other) {
    RealRect& box = m_hotSpot.m_box;
    // Only a box with both sides zero counts as empty; a line with one zero side is united
    // normally.
    if (box.width == 0 && box.height == 0) {
        box = other;
    } else {
        const double left = std::min(box.x, other.x), top = std::min(box.y, other.y);
        const double right = std::max(box.GetRight(), other.GetRight());
        const double bottom = std::max(box.GetBottom(), other.GetBottom());
        box = RealRect(left, top, right - left, bottom - top);
    }
    m_hotSpot.SaveReferenceBox();
}

void PageElement::WriteBackMove(double pageWidth, double pageHeight) {
    if (!m_sourceElement || m_linkFrame) return;
    double W = pageWidth, H = pageHeight;
    if (m_context->sheetTurned == 1) std::swap(W, H);
    const PageInfo page = m_pageInfo ? *m_pageInfo : PageInfo();
    const double zoom = m_context->zoom;
    auto toPage = [&](HotSpot& spot) {
        // Overwrites the spot's working box with page coordinates, so the hot spot must be
        // prepared again before it is drawn.
        spot.MapFromSheet(m_context->sheetTurned, page.m_height, zoom, page.m_xOffset, page.m_yOffset,
                          page.m_rotation, page.m_xScale, page.m_yScale);
        const RealRect& b = spot.m_box;
        const wxRect r(ClampToInt(static_cast<double>(zorprhs::round(b.x))),
                       ClampToInt(static_cast<double>(zorprhs::round(b.y))),
                       ClampToInt(static_cast<double>(zorprhs::round(b.width))),
                       ClampToInt(static_cast<double>(zorprhs::round(b.height))));
        return LRtoVR(r, static_cast<ZORP_UNIT>(m_unit), static_cast<ZORP_ORIENTATION>(m_orientation),
                      static_cast<ZORP_ORIGIN>(m_origin), ZORP_ROTATION_NONE, W, H, zoom, m_shiftX, m_shiftY);
    };
    // Both answers must be taken before toPage changes the working box, as the reference box stays
    // in canvas pixels.
    const bool sizeChanged = m_hotSpot.SizeChanged();
    const bool swapEdges = m_hotSpot.IsChartOrGlyph() && sizeChanged;
    // A temporary copy takes the reference box through the same mapping and rounding, so an
    // untouched element yields zero differences.
    HotSpot reference(m_hotSpot.m_ref.x, m_hotSpot.m_ref.y, m_hotSpot.m_ref.width, m_hotSpot.m_ref.height);
    RealRect a = toPage(reference);
    RealRect b = toPage(m_hotSpot);
    if (swapEdges) {
        a = VROriginSwap(a, static_cast<ZORP_ORIGIN>(m_origin));
        b = VROriginSwap(b, static_cast<ZORP_ORIGIN>(m_origin));
    }
    const double dx = b.x - a.x, dw = b.width - a.width, dh = b.height - a.height;
    double dy = b.y - a.y;
    // Only the vertical shift changes sign, so 5 is passed on as -5; the height difference stays
    // as measured.
    if (m_origin != m_commandOrigin) dy = -dy;
    if (sizeChanged) {
        m_sourceElement->DoResize(dx, dy, dw, dh, m_vertical);
    } else {
        m_sourceElement->DoMoveBy(dx, dy);
    }
}

// ---- context menu ----

namespace {
// One function shared by all menus, empty until set; while set, it replaces the real popup.
std::function<int(PageElementMenu&)>& PopupSeam() {
    static std::function<int(PageElementMenu&)> seam;
    return seam;
}
}  // namespace

PageElementMenu::PageElementMenu() : wxMenu(wxString()) {
    Bind(wxEVT_MENU, &PageElementMenu::OnMenuItem, this);
}

void PageElementMenu::OnMenuItem(wxCommandEvent& event) {
    // Other ids leave the previous selection in place.
    if (event.GetId() == 0 || event.GetId() == 1) m_selection = event.GetId();
}

// A negative id from the seam means no choice. The selection is not reset here, so without a
// choice the earlier value is returned.
int PageElementMenu::Popup(wxWindow* window, const wxPoint& position) {
    if (PopupSeam()) {
        const int id = PopupSeam()(*this);
        if (id >= 0) {
            wxCommandEvent event(wxEVT_MENU, id);
            OnMenuItem(event);
        }
    } else if (window) {
        window->PopupMenu(this, position);
    }
    return m_selection;
}

// Passing an empty function brings the real menu back.
void PageElementMenu::SetPopupSeam(std::function<int(PageElementMenu&)> seam) { PopupSeam() = std::move(seam); }
