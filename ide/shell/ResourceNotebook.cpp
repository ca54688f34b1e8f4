/*
 * Fills the notebook's tabs from the job's resources and turns the user's picks into requests to
 * the observers. Populate gives each text resource with a window a page of its own, gathers
 * images, EPS files, fonts and other files in list pages that it rebuilds on each call, and adds
 * the project page when a project is open. Picking a resource tab, or an entry of the EPS, font or
 * image list, leads to NotifyViewResourceRequest. While m_populating is set, tab changes are not
 * taken for picks. Page 0, the source pane, stays through all of this.
 */
#include "ResourceNotebook.h"

#include "FillPanel.h"
#include "Frame.h"
#include "IDETrace.h"
#include "ProjectNotebookPanel.h"
#include "ResourceListPanels.h"
#include "ZORPResource.h"
#include "ZORPResourceType.h"

#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/thread.h>

#include <algorithm>
#include <mutex>

namespace {

const char EPSTitle[] = "ps/eps";
constexpr double ListSashRatio = 0.15;
constexpr long ListStyle = wxSP_3DSASH | wxSP_3DBORDER;

// Functions, not constants: _() looks the text up when called, while a static would be set before
// a locale is in place. These titles also serve as keys, since SetSelectionByName and
// IsListOrProjectTitle compare tab texts with them.
wxString FontTitle() { return _("fonts"); }
wxString ImageTitle() { return _("images"); }
wxString OtherTitle() { return _("other"); }
wxString ProjectTitle() { return _("Project"); }

Frame* MainFrame() { return dynamic_cast<Frame*>(ZORPIDE().frame); }

// A list page's requests become the notebook's view requests.
template <class Interface>
class ListPageForwarder : public Interface {
public:
    // Keeps the bare pointer to className, so the text must outlive the forwarder, as a string
    // literal does.
    ListPageForwarder(ResourceNotebook* notebook, const char* className) : m_notebook(notebook), m_className(className) {}
    bool NotifyViewResourceRequest(const wxString& path) override {
        MethodTrace mt(ZORPIDE().ideTrace, ideTrace::General, "%s::NotifyViewResourceRequest() [path: '%s']",
                       m_className, path);
        return m_notebook->NotifyViewResourceRequest(path, false);
    }

private:
    ResourceNotebook* m_notebook;
    const char* m_className;
};

// Other files are not run: the request only needs a project.
class OtherPageForwarder : public NotebookUNKPanelObserver {
public:
    bool NotifyViewResourceRequest(const wxString& path) override {
        MethodTrace mt(ZORPIDE().ideTrace, ideTrace::General,
                       "NotebookUNKPanelObserver_Notebook::NotifyViewResourceRequest() [path: '%s']", path);
        return ZORPIDE().project != nullptr;
    }
};

template <class Page>
Page* MakeListPage(ResourceNotebook* notebook) {
    // The page is a child of the notebook from here on but has no tab until AppendListPages runs,
    // so FindPage does not see it in between.
    return new Page(ZORPIDE().ideTrace, notebook, notebook->GetFont(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                    ListSashRatio, ListStyle);
}

}  // namespace

ResourceNotebook::ResourceNotebook(wxWindow* parent) : wxNotebook(parent, wxID_ANY) {
    // A child of the notebook's parent, not of the notebook: windows parked here are no pages and
    // do not go when the notebook destroys its children.
    m_holder = new wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(1, 1));
    m_holder->Hide();
    m_source = new FillPanel(this, "source");
    AddPage(m_source, "Source");
    m_epsObserver.reset(new ListPageForwarder<NotebookEPSPanelObserver>(this, "NotebookEPSPanelObserver_Notebook"));
    m_fontObserver.reset(new ListPageForwarder<NotebookFNTPanelObserver>(this, "NotebookFNTPanelObserver_Notebook"));
    m_imageObserver.reset(
        new ListPageForwarder<NotebookImagePanelObserver>(this, "NotebookImagePanelObserver_Notebook"));
    m_otherObserver.reset(new OtherPageForwarder);
    // Bound after the first page is in, so that adding it cannot reach OnPageChanged.
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &ResourceNotebook::OnPageChanged, this);
}

// The job layer deletes the resources, and with them their windows, before
// the main window's children go. The list pages go with the notebook.
ResourceNotebook::~ResourceNotebook() {
    // Comes first because removing the project page may select another one, and that event must
    // not reach a notebook being destroyed.
    Unbind(wxEVT_NOTEBOOK_PAGE_CHANGED, &ResourceNotebook::OnPageChanged, this);
    DestroyProjectPage();
}

void ResourceNotebook::SetSourceTitle(const wxString& title) { SetPageText(0, title.empty() ? "Source" : title); }

wxString ResourceNotebook::GetTitle(size_t page) const {
    return page < GetPageCount() ? GetPageText(page) : wxString();
}

// Exact, case-sensitive match on the tab text; the first of equal titles wins. The search includes
// page 0, so callers that must leave the source pane alone test for a result above 0.
int ResourceNotebook::FindPage(const wxString& title) const {
    for (size_t i = 0; i < GetPageCount(); ++i)
        if (GetPageText(i) == title) return static_cast<int>(i);
    return wxNOT_FOUND;
}

// A null window gives wxNOT_FOUND at once; DeleteListPages relies on this for kinds that have no
// page.
int ResourceNotebook::FindPage(const wxWindow* window) const {
    for (size_t i = 0; window && i < GetPageCount(); ++i)
        if (GetPage(i) == window) return static_cast<int>(i);
    return wxNOT_FOUND;
}

// Clears the member that points to the window, so that none is left dangling once the page is
// deleted. False means the window is not a list page, which DropPage takes as the sign of a
// resource page.
bool ResourceNotebook::ForgetListPage(const wxWindow* window) {
    if (!window) return false;
    if (window == m_epsPage)
        m_epsPage = nullptr;
    else if (window == m_fontPage)
        m_fontPage = nullptr;
    else if (window == m_imagePage)
        m_imagePage = nullptr;
    else if (window == m_otherPage)
        m_otherPage = nullptr;
    else
        return false;
    return true;
}

void ResourceNotebook::DropPage(size_t page) {
    if (page == 0 || page >= GetPageCount()) return;  // the source pane stays
    wxWindow* panel = GetPage(page);
    // A list page is the notebook's own; a resource page gives its window back.
    if (!ForgetListPage(panel)) {
        // Works on a copy, as each Reparent takes the child out of the panel's own list. A child
        // left in the panel would be destroyed with it by DeletePage, although the resource owns
        // that window.
        wxWindowList children = panel->GetChildren();
        for (wxWindow* child : children) {
            child->Hide();
            child->Reparent(m_holder);
        }
    }
    DeletePage(page);
}

void ResourceNotebook::DeleteListPages() {
    // The array copies the four pointers up front, so the members may be set to null while the
    // loop runs.
    for (wxWindow* page : {static_cast<wxWindow*>(m_epsPage), static_cast<wxWindow*>(m_fontPage),
                           static_cast<wxWindow*>(m_imagePage), static_cast<wxWindow*>(m_otherPage)}) {
        const int index = FindPage(page);
        if (index != wxNOT_FOUND)
            DropPage(static_cast<size_t>(index));
        else if (page) {
            // A page without a tab is out of DropPage's reach and is destroyed directly.
            ForgetListPage(page);
            page->Destroy();
        }
    }
}

// A list page is made, and its observer registered, with the first resource of its kind; a kind
// without resources therefore gets no tab.
void ResourceNotebook::AddToListPage(ZORPResource& resource) {
    switch (resource.m_type) {
    case ZORP_RESOURCE_IMG:
        if (!m_imagePage) {
            m_imagePage = MakeListPage<NotebookImagePanel>(this);
            m_imagePage->RegisterObserver(m_imageObserver.get());
        }
        m_imagePage->AddPath(resource.GetPath());
        break;
    case ZORP_RESOURCE_EPS:
        if (!m_epsPage) {
            m_epsPage = MakeListPage<NotebookEPSPanel>(this);
            m_epsPage->RegisterObserver(m_epsObserver.get());
        }
        m_epsPage->AddPath(resource.GetPath());
        break;
    case ZORP_RESOURCE_FNT:
        if (!m_fontPage) {
            m_fontPage = MakeListPage<NotebookFNTPanel>(this);
            m_fontPage->RegisterObserver(m_fontObserver.get());
        }
        m_fontPage->AddPath(resource.GetPath());
        break;
    default:  // unk and jtk
        if (!m_otherPage) {
            m_otherPage = MakeListPage<NotebookUNKPanel>(this);
            m_otherPage->RegisterObserver(m_otherObserver.get());
        }
        m_otherPage->AddPath(resource.GetPath());
        break;
    }
}

// Needs DeleteListPages to have run earlier in the same fill: a list page that already had its tab
// would be added twice.
void ResourceNotebook::AppendListPages() {
    if (m_epsPage) AddPage(m_epsPage, EPSTitle, false);
    if (m_fontPage) AddPage(m_fontPage, FontTitle(), false);
    if (m_imagePage) AddPage(m_imagePage, ImageTitle(), false);
    if (m_otherPage) AddPage(m_otherPage, OtherTitle(), false);
}

// The main resource first (unless the job is a generated driver), then every
// text resource; the entry shown before stays when it is still there.
void ResourceNotebook::FillResourceCombo(const ArrayOfZORPResource& resources, bool clearFirst,
                                         const wxString& before) {
    Frame* frame = MainFrame();
    wxComboBox* combo = frame ? frame->GetResourceCombo() : nullptr;
    if (!combo) return;
    combo->Clear();
    const ZORPIDEState& ide = ZORPIDE();
    if (ide.mainResource && !ide.driverJob) combo->Append(ide.mainResource->GetName());
    for (ZORPResource* resource : resources)
        if (resource && resource->GetWindow() && combo->FindString(resource->GetName(), true) == wxNOT_FOUND)
            combo->Append(resource->GetName());
    if (combo->IsListEmpty()) return;
    // With entries "a", "b" and before "b" this selects 1; if "b" is gone, or after clearFirst, it
    // selects 0. The empty list has returned above, as it has no entry 0.
    const int kept = clearFirst ? wxNOT_FOUND : combo->FindString(before, true);
    combo->SetSelection(kept == wxNOT_FOUND ? 0 : kept);
}

void ResourceNotebook::Populate(ArrayOfZORPResource& resources, bool clearFirst, const wxArrayString& usedNow) {
    // The lists' locks are taken in the shell's one order; both this path and
    // the job layer's proxy path run on the GUI thread only.
    wxASSERT_MSG(wxIsMainThread(), "the resource notebook is filled on the GUI thread only");
    // Text lock before list lock: a thread taking them the other way round could deadlock with
    // this one. Both are recursive, so code called below may take them again on this thread.
    std::lock_guard<std::recursive_mutex> textLock(ZORPTextResourceLock());
    std::lock_guard<std::recursive_mutex> listLock(ZORPResourceListLock());
    MethodTrace mt(ZORPIDE().ideTrace, ideTrace::General, "Notebook::Populate() [clearFirst: %d]", clearFirst);
    // GTK notebooks always keep a selection: removing pages selects others,
    // which must not open anything.
    m_populating = true;

    // Remembers the title, not the index, because rebuilding the list pages moves tabs. From
    // "Source", "a", "ps/eps", "Project" the selected "Project" is 3; the EPS page is dropped and
    // appended anew behind it, and "Project" is then 2.
    const int selected = GetSelection();
    const wxString selectedTitle = selected == wxNOT_FOUND ? wxString() : GetPageText(static_cast<size_t>(selected));
    Frame* frame = MainFrame();
    // Read now, since FillResourceCombo empties the combo before it fills it.
    const wxString comboBefore = frame && frame->GetResourceCombo() ? frame->GetResourceCombo()->GetValue() : wxString();

    if (clearFirst) Clear();
    DeleteListPages();
    for (ZORPResource* resource : resources) {
        if (!resource) continue;
        const int type = resource->m_type;
        if (type == ZORP_RESOURCE_IMG || type == ZORP_RESOURCE_EPS || type == ZORP_RESOURCE_FNT ||
            type == ZORP_RESOURCE_UNK || type == ZORP_RESOURCE_JTK) {
            AddToListPage(*resource);
            continue;
        }
        wxWindow* window = resource->GetWindow();
        // Without clearFirst the pages of an earlier fill are still there and are kept. A resource
        // whose name equals the title of page 0, or of a page already added, gets no page of its
        // own.
        if (!window || FindPage(resource->GetName()) != wxNOT_FOUND) continue;
        FillPanel* page = new FillPanel(this, "resource");
        // The window moves from its present parent into the new page. It must be shown explicitly,
        // as DropPage hides the windows it gives back.
        window->Reparent(page);
        window->Show();
        AddPage(page, resource->GetName(), false);
        page->Fit();
    }
    AppendListPages();
    FillResourceCombo(resources, clearFirst, comboBefore);
    ShowProjectPage(usedNow);

    if (!clearFirst) {
        const int again = FindPage(selectedTitle);
        // ChangeSelection, unlike SetSelection, sends no page-changed event. If the old page is
        // gone, the selection stays where the notebook has put it.
        if (again != wxNOT_FOUND && again != GetSelection()) ChangeSelection(static_cast<size_t>(again));
    }
    m_populating = false;
}

// Removes one entry, so an observer registered twice must be unregistered twice; an unknown one is
// ignored.
void ResourceNotebook::UnRegisterObserver(NotebookObserver* observer) {
    auto found = std::find(m_observers.begin(), m_observers.end(), observer);
    if (found != m_observers.end()) m_observers.erase(found);
}

bool ResourceNotebook::NotifyViewResourceRequest(const wxString& name, bool override) {
    MethodTrace mt(ZORPIDE().ideTrace, ideTrace::General,
                   "Notebook::NotifyViewResourceRequest() [path: '%s', override: %d]", name, override);
    bool refused = false;
    // A copy: an observer may unregister itself while it runs.
    const std::vector<NotebookObserver*> observers = m_observers;
    // An observer that another one unregisters during the round is still called, as the copy holds
    // it, so it must stay alive until the round ends. With no observers the result is true.
    for (NotebookObserver* observer : observers)
        if (!observer->NotifyViewResourceRequest(name, override)) refused = true;
    return !refused;
}

// Runs over m_observers itself and stops at the first yes, so an observer must not register or
// unregister from within this call.
bool ResourceNotebook::WouldViewResourceRequestBlock() {
    for (NotebookObserver* observer : m_observers)
        if (observer->WouldViewResourceRequestBlock()) return true;
    return false;
}

// Above 0 rules out both the source pane and wxNOT_FOUND, which is -1.
bool ResourceNotebook::HasPageNamed(const wxString& title) { return FindPage(title) > 0; }

void ResourceNotebook::RemovePageByName(const wxString& title) {
    MethodTrace mt(ZORPIDE().ideTrace, ideTrace::General, "Notebook::RemovePageByName() [tabName: '%s']", title);
    int page = FindPage(title);
    if (page > 0) DropPage(page);
}

// Looks for a tab of that title first and only then for an entry in the list pages. It uses
// ChangeSelection throughout, so no view request follows from it.
void ResourceNotebook::SetSelectionByName(const wxString& title) {
    MethodTrace mt(ZORPIDE().ideTrace, ideTrace::General, "Notebook::SetSelectionByName() [tabName: '%s']", title);
    int page = FindPage(title);
    if (page != wxNOT_FOUND) {
        ChangeSelection(page);
        if (m_projectPage) m_projectPage->SetSelectionByName(title);
        return;
    }
    // A file of a list page: its entry, then its tab.
    const std::pair<ResourceListPanel*, wxString> lists[] = {
        {m_epsPage, EPSTitle}, {m_fontPage, FontTitle()}, {m_imagePage, ImageTitle()}, {m_otherPage, OtherTitle()}};
    // The loop goes on after a hit: if two list pages hold the name, both select their entry and
    // the later one in this order ends up in front.
    for (const auto& list : lists) {
        if (!list.first || !list.first->SelectByFileName(title)) continue;
        const int tab = FindPage(list.second);
        if (tab != wxNOT_FOUND) ChangeSelection(static_cast<size_t>(tab));
    }
    if (m_projectPage) m_projectPage->SetSelectionByName(title);
}

void ResourceNotebook::Clear() {
    // Must come before the loop below, where DropPage would take the project page for a resource
    // page and delete it, leaving m_projectPage dangling.
    HideProjectPage();
    // Restored, not simply switched off, because Populate calls this with the flag on and needs it
    // on for the rest of the fill.
    const bool populating = m_populating;
    m_populating = true;  // removing the selected page selects another
    while (GetPageCount() > 1) DropPage(GetPageCount() - 1);
    m_populating = populating;
    SetSourceTitle(wxString());
}

wxWindow* ResourceNotebook::GetParentWindow() { return m_holder; }

bool ResourceNotebook::IsListOrProjectTitle(const wxString& title) const {
    return title == EPSTitle || title == FontTitle() || title == ImageTitle() || title == OtherTitle() ||
           title == ProjectTitle();
}

void ResourceNotebook::OnPageChanged(wxBookCtrlEvent& event) {
    // Page-changed events travel up from child windows, so those of a notebook inside a page
    // arrive here too and are only passed on.
    if (event.GetEventObject() != this) {  // a page's own notebook
        event.Skip();
        return;
    }
    const int page = event.GetSelection();
    const wxString title = page == wxNOT_FOUND ? wxString() : GetTitle(static_cast<size_t>(page));
    if (m_populating || m_viewingSource) {
        event.Skip();
        return;
    }
    if (WouldViewResourceRequestBlock()) {
        ideTrace::Line(ZORPIDE().ideTrace, ideTrace::General, "Notebook::OnTabPicked(), Request would block, rejected...");
        const int old = event.GetOldSelection();
        // Goes back to the old tab without a new event. The index is checked because that page may
        // no longer exist; the event is not skipped, so the change goes no further.
        if (old != wxNOT_FOUND && static_cast<size_t>(old) < GetPageCount()) ChangeSelection(static_cast<size_t>(old));
        return;
    }
    const bool recovering = IDEFrame().IsErrorRecoveryInProgress();
    // Page 0 is the job's own text, shown by the open itself.
    if (!recovering && page > 0 && !IsListOrProjectTitle(title)) NotifyViewResourceRequest(title, false);
    if (recovering && title != ProjectTitle()) {
        event.Skip();
        return;
    }
    if (Frame* frame = MainFrame()) {
        if (wxComboBox* combo = frame->GetResourceCombo()) {
            // A title without an entry, such as that of a list page, leaves the combo as it is.
            const int entry = combo->FindString(title, true);
            if (entry != wxNOT_FOUND) combo->SetSelection(entry);
        }
    }
    if (m_projectPage) m_projectPage->SetSelectionByName(title);
    event.Skip();
}
