/*
 * Implements the list pages of the resource notebook, from the input-filtering list boxes up to
 * the four concrete pages. Picking an entry or focusing a page ends in the virtual OnSelChange,
 * which each concrete page overrides. The EPS, font and image pages share one routine that asks
 * the observers, reads the preview text and shows it, while the page for other files builds its
 * own text and asks observers only on a double-click. Selections set by code do not trigger this
 * path.
 */
#include "ResourceListPanels.h"

#include "ExternalApplication.h"
#include "Frame.h"
#include "IDEServices.h"
#include "IDETrace.h"
#include "MBCSPath.h"
#include "ResourceListPreview.h"
#include "ui/ScrollBarRoom.h"
#include "files/ZORPFileUtil.h"
#include "images/ZORPImageDump.h"
#include "ZORPProjectElement.h"
#include "files/ZORPResourceClass.h"

#include <wx/intl.h>

namespace {

// Mouse events a list page's windows filter.
const wxEventTypeTag<wxMouseEvent> MouseEventTypes[] = {
    wxEVT_LEFT_DOWN,   wxEVT_LEFT_UP,    wxEVT_LEFT_DCLICK,  wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
    wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_MOTION,
    wxEVT_MOUSEWHEEL,  wxEVT_AUX1_DOWN,  wxEVT_AUX1_UP,     wxEVT_AUX2_DOWN,   wxEVT_AUX2_UP,
};

bool AppIsBusy() { return IDEApp().IsBusy(); }

// Without a main frame of this type the cast gives null and the answer is false, so view requests
// go out as usual.
bool MainWindowIsOpening() {
    auto* frame = dynamic_cast<Frame*>(ZORPIDE().frame);
    return frame && frame->IsOpening();
}

}  // namespace

// ---------------------------------------------------------------- list boxes

ResourceListBox::ResourceListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxListBox(parent, id, pos, size, 0, nullptr, wxLB_SORT | wxLB_SINGLE | wxBORDER_NONE) {
    Bind(wxEVT_KEY_DOWN, &ResourceListBox::OnInput, this);
    // The handler takes the wxEvent base class, so one method can serve key and mouse events
    // alike.
    for (const auto& type : MouseEventTypes) Bind(type, &ResourceListBox::OnInput, this);
}

void ResourceListBox::OnInput(wxEvent& event) {
    if (!AppIsBusy()) event.Skip();  // swallowed while busy: no selecting, no scrolling
}

UNKPanelListBox::UNKPanelListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : ResourceListBox(parent, id, pos, size) {
    // Bound after the filter, so it runs first.
    Bind(wxEVT_LEFT_DCLICK, &UNKPanelListBox::OnDoubleClick, this);
}

// The event is not skipped, so neither the busy filter nor the native list box handles the
// double-click afterwards. That is why the busy test is repeated here.
void UNKPanelListBox::OnDoubleClick(wxMouseEvent&) {
    if (AppIsBusy()) return;
    const int selection = GetSelection();
    if (selection == wxNOT_FOUND) return;
    if (ZORPProjectElement* element = FindProjectElementForPath(GetString(static_cast<unsigned>(selection))))
        LaunchElementApplication(*element);
}

// ---------------------------------------------------------------- base panel

ResourceListPanel::ResourceListPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     double sashRatio, long style, ListMaker makeList)
    : wxSplitterWindow(parent, id, pos,
                       RoomForScrollBars(parent, size, wxSize(ScrollBarRoomLeast, 2 * ScrollBarRoomLeast)), style,
                       "splitter"),
      m_sashRatio(sashRatio) {
    // Both children have this splitter as parent, so wxWidgets destroys them with it; the stored
    // pointers do not own them.
    m_list = makeList(this, pos, size);
    m_preview = new wxTextCtrl(this, 2, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxTE_READONLY | wxTE_MULTILINE | wxTE_RICH | wxTE_DONTWRAP | wxBORDER_NONE);
    // Position 0 splits in the middle for now; OnSize applies the wanted ratio once the page gets
    // its size.
    SplitHorizontally(m_list, m_preview, 0);
    Bind(wxEVT_SIZE, &ResourceListPanel::OnSize, this);
    m_list->Bind(wxEVT_LISTBOX, &ResourceListPanel::OnListBoxSelected, this);
}

void ResourceListPanel::AddPath(wxString path) {
    m_list->Append(path);
    // The list sorts itself, so entry 0 need not be the path just added: after "/a", adding "/b"
    // still selects "/a". Callers that want the preview must call OnSelChange themselves.
    m_list->SetSelection(0);
}

wxString ResourceListPanel::GetSelectedPath() const {
    const int selection = m_list->GetSelection();
    return selection == wxNOT_FOUND ? wxString() : m_list->GetString(static_cast<unsigned>(selection));
}

bool ResourceListPanel::SelectByFileName(const wxString& name) {
    for (unsigned i = 0; i < m_list->GetCount(); ++i) {
        if (MBCS_FileNameFromPath(m_list->GetString(i), false) == name) {
            m_list->SetSelection(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

// ChangeValue, unlike SetValue, sends no text-changed event.
void ResourceListPanel::SetPreviewText(const wxString& text) { m_preview->ChangeValue(text); }

bool ResourceListPanel::OnSashPositionChange(int newSashPosition) {
    const int height = GetClientSize().y;
    // A sash at 100 in a height of 400 stores 0.25, and OnSize then puts it at 150 when the height
    // becomes 600. With no height yet, the old ratio is kept, which also avoids a division by
    // zero.
    if (height > 0) m_sashRatio = static_cast<double>(newSashPosition) / height;
    return true;
}

// The size event is not skipped, so the splitter's own size handler does not run and SizeWindows
// has to lay out both children here.
void ResourceListPanel::OnSize(wxSizeEvent&) {
    const wxSize client = GetClientSize();
    SetSashPosition(static_cast<int>(client.y * m_sashRatio), true);
    SizeWindows();
}

void ResourceListPanel::OnListBoxSelected(wxCommandEvent&) { OnSelChange(); }

// ---------------------------------------------------------------- notebook pages

template <class Panel, class Observer>
bool NotebookListPanel<Panel, Observer>::NotifyObservers(const wxString& path) {
    MethodTrace mt(m_trace, ideTrace::General, "%s::NotifyObservers() [path: '%s']", m_className, path);
    bool refused = false;
    // With no observers registered nothing refuses, so the result is true.
    for (Observer* observer : m_observers)
        if (!observer->NotifyViewResourceRequest(path)) refused = true;
    return !refused;
}

// Focus on the page acts like a new selection, so the preview is built again when the user returns
// to it.
template <class Panel, class Observer>
void NotebookListPanel<Panel, Observer>::OnSetFocus(wxFocusEvent&) {
    MethodTrace mt(m_trace, ideTrace::General, "%s::OnSetFocus()", m_className);
    this->OnSelChange();
}

// The member bodies above are visible only in this source file, so each panel and observer pair is
// instantiated here. A new kind of page needs its own line, or its users will not link.
template class NotebookListPanel<EPSPanel, NotebookEPSPanelObserver>;
template class NotebookListPanel<FNTPanel, NotebookFNTPanelObserver>;
template class NotebookListPanel<ImagePanel, NotebookImagePanelObserver>;
template class NotebookListPanel<UNKPanel, NotebookUNKPanelObserver>;

namespace {

// The view request (skipped while a job opens) and then the preview of the
// EPS, font and image pages.
template <class Page>
void ViewAndPreview(Page& page, wxString (*preview)(const wxString& path, bool* ok)) {
    const wxString path = page.GetSelectedPath();
    if (path.empty()) return;
    // While a job opens the observers are not asked, but the preview still appears. At other times
    // a refusal ends the call and leaves the old preview in place.
    if (!MainWindowIsOpening() && !page.NotifyObservers(path)) return;
    // Starts as true because the font and image previews never set it; only the EPS preview can
    // report failure, which keeps the old text and focus.
    bool ok = true;
    const wxString text = preview(path, &ok);
    if (!ok) return;
    page.SetPreviewText(text);
    page.GetList()->SetFocus();
}

wxString EPSPreview(const wxString& path, bool* ok) {
    wxString header;
    *ok = ReadEPSCommentHeader(path, &header);
    return header;
}
wxString FontPreview(const wxString& path, bool*) { return GetFONTDump(path); }
wxString ImagePreview(const wxString& path, bool*) { return GetIMGDump(path); }

}  // namespace

NotebookEPSPanel::NotebookEPSPanel(TraceLog* trace, wxWindow* parent, const wxFont& font, wxWindowID id,
                                   const wxPoint& pos, const wxSize& size, double ratio, long style)
    : NotebookListPanel(trace, "NotebookEPSPanel", parent, font, id, pos, size, ratio, style) {}

void NotebookEPSPanel::OnSelChange() {
    MethodTrace mt(Trace(), ideTrace::General, "NotebookEPSPanel::OnSelChange()");
    ViewAndPreview(*this, &EPSPreview);
}

NotebookFNTPanel::NotebookFNTPanel(TraceLog* trace, wxWindow* parent, const wxFont& font, wxWindowID id,
                                   const wxPoint& pos, const wxSize& size, double ratio, long style)
    : NotebookListPanel(trace, "NotebookFNTPanel", parent, font, id, pos, size, ratio, style) {}

void NotebookFNTPanel::OnSelChange() {
    MethodTrace mt(Trace(), ideTrace::General, "NotebookFNTPanel::OnSelChange()");
    ViewAndPreview(*this, &FontPreview);
}

NotebookImagePanel::NotebookImagePanel(TraceLog* trace, wxWindow* parent, const wxFont& font, wxWindowID id,
                                       const wxPoint& pos, const wxSize& size, double ratio, long style)
    : NotebookListPanel(trace, "NotebookImagePanel", parent, font, id, pos, size, ratio, style) {
    // The dump lines up in columns.
    wxFont fixed(font);
    // The face name is cleared because a named face would win over the family. If the result is
    // not usable, a 9 point teletype font replaces it.
    fixed.SetFamily(wxFONTFAMILY_TELETYPE);
    fixed.SetFaceName(wxEmptyString);
    m_preview->SetFont(fixed.IsOk() ? fixed : wxFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE)));
}

void NotebookImagePanel::OnSelChange() {
    MethodTrace mt(Trace(), ideTrace::General, "NotebookImagePanel::OnSelChange()");
    ViewAndPreview(*this, &ImagePreview);
}

NotebookUNKPanel::NotebookUNKPanel(TraceLog* trace, wxWindow* parent, const wxFont& font, wxWindowID id,
                                   const wxPoint& pos, const wxSize& size, double ratio, long style)
    : NotebookListPanel(trace, "NotebookUNKPanel", parent, font, id, pos, size, ratio, style) {
    // These handlers sit on the page, not on its list box, whose own double-click launches the
    // application instead.
    for (const auto& type : MouseEventTypes) Bind(type, &NotebookUNKPanel::OnMouseEvent, this);
}

void NotebookUNKPanel::OnSelChange() {
    MethodTrace mt(Trace(), ideTrace::General, "NotebookUNKPanel::OnSelChange()");
    const wxString path = GetSelectedPath();
    const wxString name = MBCS_FileNameFromPath(path, false);
    ZORPProjectElement* element = FindProjectElementForPath(path);
    // A path that belongs to no project element leaves the preview as it was.
    if (!element) return;
    wxString text = element->HasAssociatedApplication()
                        ? wxString::Format(_("Double-click '%s' (above) to launch\nusing its associated application.\n\n"),
                                           element->GetName())
                        : wxString::Format(_("'%s' has no associated application.\n\n"), name);
    wxString data;
    GetFileContents(path, &data, HexDumpLimit);
    if (data.empty()) return;
    text += _("Hex dump (first 2K):\n\n");
    text += FormatHexDumpRows(data, [] { IDEFrame().BumpProgressAnimation(); });
    // One update: the dump is shown whole rather than redrawn per row.
    SetPreviewText(text);
    m_list->SetFocus();
}

// No event is skipped, so the splitter's own mouse handling does not run on this page. The
// observers' answer is ignored, since no preview depends on it.
void NotebookUNKPanel::OnMouseEvent(wxMouseEvent& event) {
    MethodTrace mt(Trace(), event, "NotebookUNKPanel::OnMouseEvent()");
    if (event.GetEventType() == wxEVT_LEFT_DCLICK) NotifyObservers(GetSelectedPath());
}
