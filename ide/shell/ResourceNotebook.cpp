#include "ResourceNotebook.h"

#include "FillPanel.h"
#include "ProjectNotebookPanel.h"
#include "ZORPResource.h"

ResourceNotebook::ResourceNotebook(wxWindow* parent) : wxNotebook(parent, wxID_ANY) {
    m_holder = new wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(1, 1));
    m_holder->Hide();
    m_source = new FillPanel(this, "source");
    AddPage(m_source, "Source");
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &ResourceNotebook::OnPageChanged, this);
}

// The job layer deletes the resources, and with them their windows, before
// the main window's children go.
ResourceNotebook::~ResourceNotebook() { DestroyProjectPage(); }

void ResourceNotebook::SetSourceTitle(const wxString& title) { SetPageText(0, title.empty() ? "Source" : title); }

wxString ResourceNotebook::GetTitle(size_t page) const {
    return page < GetPageCount() ? GetPageText(page) : wxString();
}

int ResourceNotebook::FindPage(const wxString& title) const {
    for (size_t i = 0; i < GetPageCount(); ++i)
        if (GetPageText(i) == title) return static_cast<int>(i);
    return wxNOT_FOUND;
}

void ResourceNotebook::DropPage(size_t page) {
    if (page == 0 || page >= GetPageCount()) return;  // the source pane stays
    wxWindow* panel = GetPage(page);
    wxWindowList children = panel->GetChildren();
    for (wxWindow* child : children) {
        child->Hide();
        child->Reparent(m_holder);
    }
    DeletePage(page);
}

void ResourceNotebook::Populate(ArrayOfZORPResource& resources, bool clearFirst, const wxArrayString& usedNow) {
    if (clearFirst) Clear();
    for (ZORPResource* resource : resources) {
        wxWindow* window = resource ? resource->GetWindow() : nullptr;
        if (!window || FindPage(resource->GetName()) != wxNOT_FOUND) continue;
        FillPanel* page = new FillPanel(this, "resource");
        window->Reparent(page);
        window->Show();
        AddPage(page, resource->GetName());
        page->Fit();
    }
    ShowProjectPage(usedNow);
}

void ResourceNotebook::UnRegisterObserver(NotebookObserver* observer) {
    if (m_observer == observer) m_observer = nullptr;
}

bool ResourceNotebook::HasPageNamed(const wxString& title) { return FindPage(title) > 0; }

void ResourceNotebook::RemovePageByName(const wxString& title) {
    int page = FindPage(title);
    if (page > 0) DropPage(page);
}

void ResourceNotebook::SetSelectionByName(const wxString& title) {
    int page = FindPage(title);
    if (page != wxNOT_FOUND) ChangeSelection(page);
    if (m_projectPage) m_projectPage->SetSelectionByName(title);
}

void ResourceNotebook::Clear() {
    HideProjectPage();
    while (GetPageCount() > 1) DropPage(GetPageCount() - 1);
    SetSourceTitle(wxString());
}

wxWindow* ResourceNotebook::GetParentWindow() { return m_holder; }

void ResourceNotebook::OnPageChanged(wxBookCtrlEvent& event) {
    event.Skip();
    int page = event.GetSelection();
    if (page <= 0 || GetPage(page) == m_projectPage || !m_observer || m_observer->WouldViewResourceRequestBlock()) return;
    m_observer->NotifyViewResourceRequest(GetPageText(page), false);
}
