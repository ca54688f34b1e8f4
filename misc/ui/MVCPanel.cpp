/*
 * A notebook whose pages and tab images are tied by position: the model is added first and takes
 * page 0 and image 0, the view follows with page 1 and image 1. Both add methods put the page in
 * before its image, then set the tab's image and select the page. Tab events pass through private
 * handlers to virtual ones that subclasses can override, and model changes go out to the
 * registered observers.
 */
#include "MVCPanel.h"

#include "TraceLog.h"
#include "ZORPMaskedBitmap.h"

#include <wx/imaglist.h>

wxBEGIN_EVENT_TABLE(MVCPanel, wxNotebook)
    EVT_NOTEBOOK_PAGE_CHANGED(wxID_ANY, MVCPanel::OnTabPicked)
    EVT_NOTEBOOK_PAGE_CHANGING(wxID_ANY, MVCPanel::OnChanging)
wxEND_EVENT_TABLE()

namespace {
const int kImageSize = 15;
}

MVCPanel::MVCPanel(TraceLog* trace, wxWindow* parent, int id)
    : wxNotebook(parent, id, wxDefaultPosition, wxDefaultSize, wxNB_BOTTOM, "notebook"),
      m_trace(trace),
      m_parent(parent),
      m_images(new wxImageList(kImageSize, kImageSize, false, 1)),
      m_model(nullptr) {
    MethodTrace trace_(m_trace, TRACE_METHOD, "MVCPanel::MVCPanel()");
    // The notebook deletes the list when it is destroyed, after its pages.
    AssignImageList(m_images);
}

MVCPanel::~MVCPanel() = default;

int MVCPanel::AddImage(wxBitmap& bitmap) {
    wxColour background = GetBackgroundColor("cmd_blank");
    ReplaceColorWithBackground(bitmap, background);
    wxBitmap image = bitmap;
    // A bitmap that is not valid still gets a slot in the list; without it the images after it
    // would move down one index and no longer match their pages.
    if (!image.IsOk()) {
        image = wxBitmap(kImageSize, kImageSize);
    } else if (image.GetWidth() != kImageSize || image.GetHeight() != kImageSize) {
        wxImage scaled = image.ConvertToImage();
        scaled.Rescale(kImageSize, kImageSize);
        image = wxBitmap(scaled);
    }
    return m_images->Add(image);
}

void MVCPanel::AddModel(wxWindow* model, wxBitmap& bitmap, wxString title) {
    MethodTrace trace(m_trace, TRACE_METHOD, "MVCPanel::AddModel()");
    m_model = model;
    AddPage(model, title, false);
    AddImage(bitmap);
    SetPageImage(0, 0);
    SetSelection(0);
}

void MVCPanel::AddView(wxWindow* view, wxBitmap& bitmap, wxString title) {
    MethodTrace trace(m_trace, TRACE_METHOD, "MVCPanel::AddView()");
    AddPage(view, title, false);
    AddImage(bitmap);
    // When no model was added the view is page 0, and there is no page 1 to give an image to or
    // select.
    if (GetPageCount() > 1) {
        SetPageImage(1, 1);
        SetSelection(1);
    }
}

void MVCPanel::RegisterObserver(MVCPanelObserver* observer) {
    MethodTrace trace(m_trace, TRACE_METHOD, "MVCPanel::RegisterObserver()");
    m_observers.Add(observer);
}

void MVCPanel::UnRegisterObserver(MVCPanelObserver* observer) {
    MethodTrace trace(m_trace, TRACE_METHOD, "MVCPanel::UnRegisterObserver()");
    // RemoveAt needs a valid index, so the result of the search is tested first.
    int index = m_observers.Index(observer);
    if (index != wxNOT_FOUND) m_observers.RemoveAt(index);
}

void MVCPanel::NotifyObserversModelChanged(void* data) {
    MethodTrace trace(m_trace, TRACE_METHOD, "MVCPanel::NotifyObserversModelChanged()");
    // A copy: an observer may unregister itself while being told.
    ArrayMVCPanelObserver observers = m_observers;
    // An observer registered during this loop is not in the copy and is first told at the next
    // change.
    for (size_t i = 0; i < observers.GetCount(); ++i) observers[i]->HandleModelChanged(data);
}

// The event table names this method, which calls the virtual one: a subclass changes the reaction
// by overriding HandleOnTabPicked, without an event table entry of its own.
void MVCPanel::OnTabPicked(wxNotebookEvent& event) {
    MethodTrace trace(m_trace, TRACE_METHOD, "MVCPanel::OnTabPicked()");
    HandleOnTabPicked(event);
}

void MVCPanel::OnChanging(wxNotebookEvent& event) {
    MethodTrace trace(m_trace, TRACE_METHOD, "MVCPanel::OnChanging()");
    HandleOnChanging(event);
}
