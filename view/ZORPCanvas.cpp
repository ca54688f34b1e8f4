#include "ZORPCanvas.h"

#include "trace/TraceLog.h"
#include "ZORPServiceInterface.h"
#include "ZORPViewImpl.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/thread.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(ZORPCanvas, wxScrolledWindow)
    EVT_PAINT(ZORPCanvas::OnPaint)
    EVT_ERASE_BACKGROUND(ZORPCanvas::OnEraseBackground)
    EVT_LEFT_DOWN(ZORPCanvas::OnMouseEvent)
    EVT_LEFT_UP(ZORPCanvas::OnMouseEvent)
    EVT_MIDDLE_DOWN(ZORPCanvas::OnMouseEvent)
    EVT_MIDDLE_UP(ZORPCanvas::OnMouseEvent)
    EVT_RIGHT_DOWN(ZORPCanvas::OnMouseEvent)
    EVT_RIGHT_UP(ZORPCanvas::OnMouseEvent)
    EVT_MOTION(ZORPCanvas::OnMouseEvent)
    EVT_LEFT_DCLICK(ZORPCanvas::OnMouseEvent)
    EVT_MIDDLE_DCLICK(ZORPCanvas::OnMouseEvent)
    EVT_RIGHT_DCLICK(ZORPCanvas::OnMouseEvent)
    EVT_ENTER_WINDOW(ZORPCanvas::OnMouseEvent)
    EVT_LEAVE_WINDOW(ZORPCanvas::OnMouseEvent)
    EVT_MOUSEWHEEL(ZORPCanvas::OnMouseEvent)
    EVT_CHAR(ZORPCanvas::OnChar)
    EVT_KEY_DOWN(ZORPCanvas::OnCharControl)
    EVT_SIZE(ZORPCanvas::OnSize)
    EVT_SCROLLWIN(ZORPCanvas::OnScroll)
wxEND_EVENT_TABLE()

namespace {

// Held by every canvas's paint.
wxCriticalSection& PaintSection() {
    static wxCriticalSection section;
    return section;
}

// The keys page editing takes (commit, delete, nudge). Any other key goes on
// to the windows around the canvas, so that menu mnemonics and accelerators
// work while the page has the focus.
bool IsPageEditingKey(const wxKeyEvent& event) {
    if (event.HasAnyModifiers()) return false;
    switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_DELETE:
    case WXK_LEFT:
    case WXK_UP:
    case WXK_RIGHT:
    case WXK_DOWN:
        return true;
    default:
        return false;
    }
}

// The page bitmap of the service, when it holds an image.
wxBitmap* PageBitmap(ZORPServiceInterface* service) {
    wxBitmap* bitmap = service ? service->GetBitmap() : nullptr;
    return bitmap && bitmap->IsOk() ? bitmap : nullptr;
}

}  // namespace

ZORPCanvas::ZORPCanvas(ZORPViewImpl* owner, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxScrolledWindow(owner, id, pos, size, style, wxPanelNameStr), m_owner(owner) {
    MethodTrace method(m_owner->GetTrace(), TRACE_METHOD, "ZORPCanvas::ZORPCanvas()");
    // Everything is drawn by the paint handler; the page area is never erased.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

void ZORPCanvas::ScrollTo(int x, int y) {
    MethodTrace method(m_owner->GetTrace(), TRACE_METHOD, "ZORPCanvas::ScrollTo() [x: %d, y: %d]", x, y);
    // The toolkit reads -1 as "unchanged": a position left of or above the
    // page is the page's edge.
    x = std::max(0, x);
    y = std::max(0, y);
    Scroll(x, y);
    m_scrollX = x;
    m_scrollY = y;
}

void ZORPCanvas::OnSize(wxSizeEvent& event) {
    MethodTrace method(m_owner->GetTrace(), event, "ZORPCanvas::OnSize()");
    const wxSize owner = m_owner->GetClientSize();
    const int tb = m_owner->GetToolBarHeight(), sb = m_owner->GetStatusBarHeight();
    const wxPoint pos = GetPosition();
    SetSize(pos.x, pos.y, owner.x, std::max(0, owner.y - sb - tb));

    ZORPServiceInterface* service = m_owner->GetService();
    if (!service) return;
    SetScrollbarsForBitmap(service->GetBitmap());
    if (service->IsViewLocked()) {
        const int ch = GetClientSize().y;
        // A page shorter than the canvas stands at the top.
        ScrollTo(0, std::max(0, (service->GetBitmapHeight() - ch) / 2));
    } else {
        ScrollTo(m_scrollX, m_scrollY);
    }
}

void ZORPCanvas::SetScrollbarsForBitmap(wxBitmap* bitmap) {
    if (!bitmap || !bitmap->IsOk()) return;
    m_extent = bitmap->GetSize();
    SetScrollbars(1, 1, bitmap->GetWidth(), bitmap->GetHeight(), m_scrollX, m_scrollY, true);
}

void ZORPCanvas::PrepareBitmap() {
    wxBitmap* bitmap = PageBitmap(m_owner->GetService());
    if (!bitmap) return;
    // A target of one pixel: the drawing itself costs nothing (a bitmap
    // already drawn once is not converted again).
    wxBitmap target(1, 1);
    wxMemoryDC dc(target);
    dc.DrawBitmap(*bitmap, 0, 0, false);
}

void ZORPCanvas::OnScroll(wxScrollWinEvent& event) {
    MethodTrace method(m_owner->GetTrace(), event, "ZORPCanvas::OnScroll()");
    wxPoint start = GetViewStart();
    m_scrollX = start.x;
    m_scrollY = start.y;
    // The toolkit moves the view after this handler: remember where it ends,
    // so that a later resize keeps the position the user scrolled to.
    CallAfter([this] {
        wxPoint now = GetViewStart();
        m_scrollX = now.x;
        m_scrollY = now.y;
    });
    event.Skip();
}

void ZORPCanvas::PaintMargins(wxDC& dc, int bw, int bh) {
    const wxPoint view = GetViewStart();
    const wxSize client = GetClientSize();
    dc.SetBrush(*wxLIGHT_GREY_BRUSH);
    dc.SetPen(*wxLIGHT_GREY_PEN);
    dc.DrawRectangle(bw - view.x, 0, client.x, client.y);
    dc.DrawRectangle(0, bh - view.y, client.x, client.y);
}

void ZORPCanvas::OnEraseBackground(wxEraseEvent& event) {
    MethodTrace method(m_owner->GetTrace(), event, "ZORPCanvas::OnEraseBackground()");
    wxBitmap* bitmap = PageBitmap(m_owner->GetService());
    if (!bitmap || !event.GetDC()) return;
    PaintMargins(*event.GetDC(), bitmap->GetWidth(), bitmap->GetHeight());
}

void ZORPCanvas::OnPaint(wxPaintEvent& event) {
    MethodTrace method(m_owner->GetTrace(), event, "ZORPCanvas::OnPaint()");
    wxCriticalSectionLocker lock(PaintSection());
    wxPaintDC dc(this);
    wxBitmap* bitmap = PageBitmap(m_owner->GetService());
    // The margins are painted here rather than on erase (no erase under GTK 3).
    if (bitmap) PaintMargins(dc, bitmap->GetWidth(), bitmap->GetHeight());
    DoPrepareDC(dc);
    if (bitmap) {
        dc.DrawBitmap(*bitmap, 0, 0, false);
        // The line tells a page reached the screen (benchmarks wait for it).
        if (TraceLog* trace = m_owner->GetTrace())
            trace->Trace(TRACE_PAINT_EVENT, "ZORPCanvas::OnPaint() page %d drawn (%dx%d)",
                         m_owner->GetService() ? m_owner->GetService()->GetCurrentPage() : 0, bitmap->GetWidth(),
                         bitmap->GetHeight());
    }
    m_owner->NotifyPaint(dc);
}

void ZORPCanvas::OnMouseEvent(wxMouseEvent& event) {
    // A handled click does not move the focus under GTK: keys must reach the canvas.
    if (event.ButtonDown() && !HasFocus()) SetFocus();
    m_owner->NotifyMouseEvent(event);
}

void ZORPCanvas::OnChar(wxKeyEvent& event) {
    m_owner->NotifyChar(event);
    if (!IsPageEditingKey(event)) event.Skip();
}

void ZORPCanvas::OnCharControl(wxKeyEvent& event) {
    m_owner->NotifyCharControl(event);
    if (!IsPageEditingKey(event)) event.Skip();
}
