#include "ResourceNotebook.h"

#include "FillPanel.h"
#include "Frame.h"
#include "IDETrace.h"
#include "ui/MVCPanel.h"
#include "NotebookImages.h"
#include "ProjectNotebookPanel.h"
#include "ResourceListPanels.h"
#include "TextResourceProxy.h"
#include "text/ZORPConstants.h"
#include "ZORPResource.h"
#include "ZORPResourceType.h"

#include "ComponentAdapters.h"
#include "KWBPanel.h"
#include "XMLPanel.h"
#include "files/OnDemandLibrary.h"

#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/imaglist.h>
#include <wx/intl.h>
#include <wx/thread.h>

#include <dlfcn.h>

#include <algorithm>
#include <mutex>

namespace {

const char EPSTitle[] = "ps/eps";
constexpr double ListSashRatio = 0.15;
constexpr long ListStyle = wxSP_3DSASH | wxSP_3DBORDER;

wxString FontTitle() { return _("fonts"); }
wxString ImageTitle() { return _("images"); }
wxString OtherTitle() { return _("other"); }

Frame* MainFrame() { return dynamic_cast<Frame*>(ZORPIDE().frame); }

// "show_kwb_panel": on when the value begins with "1".
bool ShowResourcePanels() {
    wxString value;
    wxConfigBase* config = ZORPIDE().config;
    return config && config->Read(ConfigKeyShowKWBPanel, &value) && value.StartsWith("1");
}

OnDemandLibrary& KWBPanelLibrary() {
    static OnDemandLibrary library(ZORP_KWB_PANEL_LIBRARY);
    return library;
}

OnDemandLibrary& XMLPanelLibrary() {
    static OnDemandLibrary library(ZORP_XML_PANEL_LIBRARY);
    return library;
}

// A list page's requests become the notebook's view requests.
template <class Interface>
class ListPageForwarder : public Interface {
public:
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
    return new Page(ZORPIDE().ideTrace, notebook, notebook->GetFont(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                    ListSashRatio, ListStyle);
}

bool IsListType(int type) {
    return type == ZORP_RESOURCE_IMG || type == ZORP_RESOURCE_EPS || type == ZORP_RESOURCE_FNT ||
           type == ZORP_RESOURCE_UNK || type == ZORP_RESOURCE_JTK;
}

// Sets a flag for a scope and puts its old value back.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~FlagScope() { m_flag = m_old; }

private:
    bool& m_flag;
    bool m_old;
};

// GTK sizes the tabs a notebook gains at its next layout pass, but a paint
// forced before it (wxWindow::Update, as a job's text is shown) draws them
// unsized: a warning about a gadget with negative dimensions. A notebook on
// screen is sized at once, its pages with it; the layout pass still follows.
// The build has no GTK headers: the call is looked up in the loaded toolkit.
void SizeNotebookNow(wxWindow* book) {
    using CheckResizeFn = void (*)(void* container);
    static const auto checkResize = reinterpret_cast<CheckResizeFn>(dlsym(RTLD_DEFAULT, "gtk_container_check_resize"));
    if (checkResize && book && book->GetHandle() && book->IsShownOnScreen()) checkResize(book->GetHandle());
}

}  // namespace

bool NewNotebookBehavior(wxConfigBase* config) {
    wxString value;
    if (!config || !config->Read("new_notebook_behavior", &value)) return true;
    return value != "0";
}

ResourceNotebook::ResourceNotebook(wxWindow* parent, wxWindowID id, wxNotebook* outer)
    : wxNotebook(parent, id, wxDefaultPosition, wxDefaultSize, 0, "notebook"), m_outer(outer) {
    // Not a child of the pane: a pane sizes its only child to fill it.
    wxWindow* top = wxGetTopLevelParent(parent);
    m_holder = new wxWindow(top ? top : parent, wxID_ANY, wxDefaultPosition, wxSize(1, 1));
    m_holder->Hide();
    AssignImageList(CreateResourceTabImageList(m_outer != nullptr));
    m_imageObserver.reset(
        new ListPageForwarder<NotebookImagePanelObserver>(this, "NotebookImagePanelObserver_Notebook"));
    m_epsObserver.reset(new ListPageForwarder<NotebookEPSPanelObserver>(this, "NotebookEPSPanelObserver_Notebook"));
    m_fontObserver.reset(new ListPageForwarder<NotebookFNTPanelObserver>(this, "NotebookFNTPanelObserver_Notebook"));
    m_otherObserver.reset(new OtherPageForwarder);
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &ResourceNotebook::OnPageChanged, this);
    Bind(wxEVT_LEFT_DOWN, &ResourceNotebook::OnTabClicked, this);
}

// The job layer deletes the resources, and with them their windows, before
// the main window's children go. The list pages go with the notebook; the
// project page, a page of the outer notebook in the second layout, is taken
// out of it first.
ResourceNotebook::~ResourceNotebook() {
    Unbind(wxEVT_NOTEBOOK_PAGE_CHANGED, &ResourceNotebook::OnPageChanged, this);
    Unbind(wxEVT_LEFT_DOWN, &ResourceNotebook::OnTabClicked, this);
    DestroyProjectPage();
    m_panelProxies.clear();
}

wxString ResourceNotebook::GetTitle(size_t page) const {
    return page < GetPageCount() ? GetPageText(page) : wxString();
}

int ResourceNotebook::FindPage(const wxString& title) const {
    for (size_t i = 0; i < GetPageCount(); ++i)
        if (GetPageText(i) == title) return static_cast<int>(i);
    return wxNOT_FOUND;
}

int ResourceNotebook::FindPage(const wxWindow* window) const {
    for (size_t i = 0; window && i < GetPageCount(); ++i)
        if (GetPage(i) == window) return static_cast<int>(i);
    return wxNOT_FOUND;
}

// The page made for the resource window, attached or not.
wxWindow* ResourceNotebook::ResourcePageOf(wxWindow* window) const {
    for (wxWindow* w = window; w; w = w->GetParent())
        if (m_resourcePages.count(w)) return w;
    return nullptr;
}

wxWindow* ResourceNotebook::MakeResourcePage(ZORPResource& resource) {
    wxWindow* window = resource.GetWindow();
    wxWindow* page = ShowResourcePanels() ? CreateResourcePanel(resource) : nullptr;
    if (!page) {
        FillPanel* holder = new FillPanel(this, "resource");
        window->Reparent(holder);
        window->Show();
        page = holder;
    }
    m_resourcePages[page] = &resource;
    return page;
}

// Gives the resource's window back to the holder, then destroys the page.
// A window already destroyed means its resource is gone too.
void ResourceNotebook::DropResourcePage(wxWindow* page) {
    auto found = m_resourcePages.find(page);
    ZORPResource* resource = found == m_resourcePages.end() ? nullptr : found->second;
    if (auto* panel = dynamic_cast<MVCPanel*>(page)) {
        const int model = panel->FindPage(panel->GetModel());
        if (model != wxNOT_FOUND) {
            wxWindow* window = panel->GetPage(static_cast<size_t>(model));
            panel->RemovePage(static_cast<size_t>(model));
            window->Hide();
            window->Reparent(m_holder);
            if (resource) resource->SetPanel(nullptr);
        }
    } else {
        wxWindowList children = page->GetChildren();
        for (wxWindow* child : children) {
            child->Hide();
            child->Reparent(m_holder);
        }
    }
    if (found != m_resourcePages.end()) m_resourcePages.erase(found);
    const int index = FindPage(page);
    if (index != wxNOT_FOUND)
        DeletePage(static_cast<size_t>(index));
    else
        page->Destroy();
    m_panelProxies.erase(page);
}

// An XML or job-ticket resource in its two-page panel: the text as the
// source page, the tree as the view page.
MVCPanel* ResourceNotebook::CreateResourcePanel(ZORPResource& resource) {
    const int kind = BestGuessResourceTypeFromPath(resource.GetName());
    if (kind != ZORP_RESOURCE_KWB && kind != ZORP_RESOURCE_XML) return nullptr;
    ZORPIDEState& ide = ZORPIDE();
    // The panel keeps the proxy: it is the panel's own, for its whole life.
    std::unique_ptr<TextResourceProxy> proxy(new TextResourceProxyImpl(&resource, ide.ideTrace, ide.zivudEdeziv));
    // The panels' libraries are loaded when the first such panel is made.
    MVCPanel* panel = nullptr;
    OnDemandLibrary& library = kind == ZORP_RESOURCE_KWB ? KWBPanelLibrary() : XMLPanelLibrary();
    if (kind == ZORP_RESOURCE_KWB) {
        if (auto create = OnDemandEntry<decltype(&ZORPKWBPanelCreate)>(library, "ZORPKWBPanelCreate"))
            panel = create(ide.ideTrace, ide.help, ide.config, proxy.get(), this, wxID_ANY);
    } else if (auto create = OnDemandEntry<decltype(&ZORPXMLPanelCreate)>(library, "ZORPXMLPanelCreate")) {
        panel = create(ide.ideTrace, ide.help, ide.config, proxy.get(), this, wxID_ANY);
    }
    if (!panel) {
        if (!library.Error().empty())
            ideTrace::Line(ide.ideTrace, ideTrace::General, "No panel: %s", library.Error());
        return nullptr;
    }
    if (wxWindow* window = resource.GetWindow()) {
        if (window->GetParent() != panel) window->Reparent(panel);
        window->Show();
    }
    resource.SetPanel(panel);
    m_panelProxies[panel] = std::move(proxy);
    return panel;
}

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

void ResourceNotebook::DeleteListPages() {
    for (wxWindow* page : {static_cast<wxWindow*>(m_imagePage), static_cast<wxWindow*>(m_epsPage),
                           static_cast<wxWindow*>(m_fontPage), static_cast<wxWindow*>(m_otherPage)}) {
        if (!page) continue;
        ForgetListPage(page);
        const int index = FindPage(page);
        if (index != wxNOT_FOUND)
            DeletePage(static_cast<size_t>(index));
        else
            page->Destroy();
    }
}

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

void ResourceNotebook::AppendListPages() {
    if (m_epsPage) AddPage(m_epsPage, EPSTitle, false, ZORP_RESOURCE_EPS);
    if (m_fontPage) AddPage(m_fontPage, FontTitle(), false, ZORP_RESOURCE_FNT);
    if (m_imagePage) AddPage(m_imagePage, ImageTitle(), false, ZORP_RESOURCE_IMG);
    if (m_otherPage) AddPage(m_otherPage, OtherTitle(), false, ZORP_RESOURCE_UNK);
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
        if (resource && !IsListType(resource->m_type) && resource->GetWindow() &&
            combo->FindString(resource->GetName(), true) == wxNOT_FOUND)
            combo->Append(resource->GetName());
    if (combo->IsListEmpty()) return;
    const int kept = clearFirst ? wxNOT_FOUND : combo->FindString(before, true);
    combo->SetSelection(kept == wxNOT_FOUND ? 0 : kept);
}

void ResourceNotebook::Populate(ArrayOfZORPResource& resources, bool clearFirst, const wxArrayString& usedNow) {
    // The lists' locks are taken in the shell's one order; both this path and
    // the job layer's proxy path run on the GUI thread only.
    wxASSERT_MSG(wxIsMainThread(), "the resource notebook is filled on the GUI thread only");
    std::lock_guard<std::recursive_mutex> textLock(ZORPTextResourceLock());
    std::lock_guard<std::recursive_mutex> listLock(ZORPResourceListLock());
    MethodTrace mt(ZORPIDE().ideTrace, ideTrace::General, "Notebook::Populate() [clearFirst: %d]", clearFirst);
    // GTK notebooks always keep a selection: removing pages selects others,
    // which must not open anything.
    FlagScope populating(m_populating);
    if (m_outer && !m_outer->IsShown()) {
        m_outer->Show();
        if (wxWindow* pane = m_outer->GetParent()) pane->SendSizeEvent();
        // This notebook is not sized here: GTK takes a page's own size as its
        // least size, and a page as large as the outer notebook leaves no
        // room for the outer tabs (a Gtk-CRITICAL at every layout).
    }

    const int selected = GetSelection();
    const wxString selectedTitle = selected == wxNOT_FOUND ? wxString() : GetPageText(static_cast<size_t>(selected));
    Frame* frame = MainFrame();
    const wxString comboBefore = frame && frame->GetResourceCombo() ? frame->GetResourceCombo()->GetValue() : wxString();

    // Every page is taken out (the windows stay), then put back in order.
    while (GetPageCount() > 0) RemovePage(GetPageCount() - 1);
    if (m_outer) {
        // The "Resources" tab stays: a tab made anew is drawn by the next
        // paint before GTK has given it a size (a warning about a gadget
        // with negative dimensions).
        for (size_t page = m_outer->GetPageCount(); page-- > 0;)
            if (m_outer->GetPage(page) != this) m_outer->RemovePage(page);
        if (m_outer->GetPageCount() == 0) m_outer->AddPage(this, _("Resources"), false);
    }
    DeleteListPages();
    ShowProjectPage(clearFirst, usedNow);

    std::map<wxWindow*, ZORPResource*> before;
    before.swap(m_resourcePages);
    for (ZORPResource* resource : resources) {
        if (!resource) continue;
        if (IsListType(resource->m_type)) {
            AddToListPage(*resource);
            continue;
        }
        wxWindow* window = resource->GetWindow();
        if (!window || FindPage(resource->GetName()) != wxNOT_FOUND) continue;
        wxWindow* page = nullptr;
        for (wxWindow* w = window; w && !page; w = w->GetParent()) {
            auto kept = before.find(w);
            if (kept == before.end()) continue;
            page = w;
            m_resourcePages[page] = resource;
            before.erase(kept);
        }
        if (!page) page = MakeResourcePage(*resource);
        page->Show();
        AddPage(page, resource->GetName(), false, resource->m_type >= 0 && resource->m_type < 16 ? resource->m_type : 0);
        if (auto* holder = dynamic_cast<FillPanel*>(page)) holder->Fit();
    }
    // Pages of resources that left the job.
    for (auto& stale : before) {
        m_resourcePages.insert(stale);
        DropResourcePage(stale.first);
    }
    AppendListPages();
    FillResourceCombo(resources, clearFirst, comboBefore);

    if (clearFirst) {
        if (GetPageCount() > 0) ChangeSelection(0);
    } else if (!selectedTitle.empty()) {
        SetSelectionByName(selectedTitle);
    }
    if (ProjectIsOpen() && m_projectPage) {
        m_projectPage->SyncWithProject();
        m_projectPage->UpdateElementStates(usedNow);
    }
    MarkSelectedTab(wxNOT_FOUND, GetSelection());
    SizeNotebookNow(ProjectPageBook());
}

void ResourceNotebook::UnRegisterObserver(NotebookObserver* observer) {
    auto found = std::find(m_observers.begin(), m_observers.end(), observer);
    if (found != m_observers.end()) m_observers.erase(found);
}

bool ResourceNotebook::NotifyViewResourceRequest(const wxString& name, bool override) {
    MethodTrace mt(ZORPIDE().ideTrace, ideTrace::General,
                   "Notebook::NotifyViewResourceRequest() [path: '%s', override: %d]", name, override);
    return AskObservers(name, override);
}

bool ResourceNotebook::AskObservers(const wxString& name, bool override) {
    bool refused = false;
    // A copy: an observer may unregister itself while it runs.
    const std::vector<NotebookObserver*> observers = m_observers;
    for (NotebookObserver* observer : observers)
        if (!observer->NotifyViewResourceRequest(name, override)) refused = true;
    return !refused;
}

bool ResourceNotebook::NotifyObservers(const wxString& name, bool override) {
    MethodTrace mt(ZORPIDE().ideTrace, ideTrace::General, "Notebook::NotifyObservers() [path: '%s', overrode: %d]",
                   name, override);
    return AskObservers(name, override);
}

bool ResourceNotebook::WouldViewResourceRequestBlock() {
    for (NotebookObserver* observer : m_observers)
        if (observer->WouldViewResourceRequestBlock()) return true;
    return false;
}

bool ResourceNotebook::HasPageNamed(const wxString& title) { return FindPage(title) != wxNOT_FOUND; }

void ResourceNotebook::RemovePageByName(const wxString& title) {
    MethodTrace mt(ZORPIDE().ideTrace, ideTrace::General, "Notebook::RemovePageByName() [tabName: '%s']", title);
    const int index = FindPage(title);
    if (index == wxNOT_FOUND) return;
    // Removing the selected page selects another: that is no request to show
    // it (the caller is part-way through dropping the resource, and shows
    // what follows itself).
    FlagScope populating(m_populating);
    wxWindow* page = GetPage(static_cast<size_t>(index));
    if (m_resourcePages.count(page)) {
        DropResourcePage(page);
    } else if (page == m_projectPage) {
        HideProjectPage(true);
    } else {
        ForgetListPage(page);
        DeletePage(static_cast<size_t>(index));
    }
}

void ResourceNotebook::SetSelectionByName(const wxString& title) {
    MethodTrace mt(ZORPIDE().ideTrace, ideTrace::General, "Notebook::SetSelectionByName() [tabName: '%s']", title);
    ZORPResource* main = ZORPIDE().mainResource;
    if (main && main->GetName() == title) {  // the job's own text has no tab
        ideTrace::Line(ZORPIDE().ideTrace, TRACE_METHOD, "'%s' maps to datafile, skipping tab selection...",
                       title);
        if (m_projectPage) m_projectPage->SetSelectionByName(title);
        return;
    }
    const int page = FindPage(title);
    if (page != wxNOT_FOUND) {
        if (GetSelection() != page) SetSelection(static_cast<size_t>(page));
        if (m_projectPage) m_projectPage->SetSelectionByName(title);
        // Viewing source: an XML or job-ticket panel shows its source page.
        if (auto* panel = dynamic_cast<MVCPanel*>(GetPage(static_cast<size_t>(page))))
            if (m_viewingSource && panel->GetPageCount() > 0) panel->SetSelection(0);
        return;
    }
    // A file of a list page: its entry, then its tab.
    const std::pair<ResourceListPanel*, wxString> lists[] = {
        {m_epsPage, EPSTitle}, {m_fontPage, FontTitle()}, {m_imagePage, ImageTitle()}, {m_otherPage, OtherTitle()}};
    for (const auto& list : lists)
        if (list.first && list.first->SelectByFileName(title)) SetSelectionByName(list.second);
}

void ResourceNotebook::Clear() {
    FlagScope populating(m_populating);  // removing the selected page selects another
    HideProjectPage(true);
    while (GetPageCount() > 0) RemovePage(GetPageCount() - 1);
    std::map<wxWindow*, ZORPResource*> pages = m_resourcePages;
    for (auto& page : pages) DropResourcePage(page.first);
    DeleteListPages();
}

wxWindow* ResourceNotebook::GetParentWindow() { return m_holder; }

bool ResourceNotebook::IsListOrProjectTitle(const wxString& title) const {
    return title == EPSTitle || title == FontTitle() || title == ImageTitle() || title == OtherTitle() ||
           title == _("Project");
}

// Second layout: the selected tab shows the selected-tab icon.
void ResourceNotebook::MarkSelectedTab(int oldPage, int newPage) {
    if (!m_outer) return;
    const int pages = static_cast<int>(GetPageCount());
    if (oldPage >= 0 && oldPage < pages) {
        const int image = GetPageImage(static_cast<size_t>(oldPage));
        if (image >= SelectedTabImageOffset) SetPageImage(static_cast<size_t>(oldPage), image - SelectedTabImageOffset);
    }
    if (newPage >= 0 && newPage < pages) {
        const int image = GetPageImage(static_cast<size_t>(newPage));
        if (image >= 0 && image < SelectedTabImageOffset)
            SetPageImage(static_cast<size_t>(newPage), image + SelectedTabImageOffset);
    }
}

void ResourceNotebook::OnPageChanged(wxBookCtrlEvent& event) {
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
        if (old != wxNOT_FOUND && static_cast<size_t>(old) < GetPageCount()) ChangeSelection(static_cast<size_t>(old));
        return;
    }
    const bool recovering = IDEFrame().IsErrorRecoveryInProgress();
    if (!recovering && !IsListOrProjectTitle(title)) NotifyObservers(title, false);
    if (recovering && title != _("Project")) {
        event.Skip();
        return;
    }
    if (Frame* frame = MainFrame()) {
        if (wxComboBox* combo = frame->GetResourceCombo()) {
            const int entry = combo->FindString(title, true);
            if (entry != wxNOT_FOUND) combo->SetSelection(entry);
        }
    }
    MarkSelectedTab(event.GetOldSelection(), page);
    if (m_projectPage) m_projectPage->SetSelectionByName(title);
    event.Skip();
}

// A project without a submission file opens on its empty page with its first
// tab selected, and a click on that tab sends no page change: the click itself
// asks to show the tab's resource. A resource shown already is not run again.
void ResourceNotebook::OnTabClicked(wxMouseEvent& event) {
    event.Skip();
    const ZORPIDEState& ide = ZORPIDE();
    if (!ide.driverJob || !ide.jobFileName.empty()) return;  // a job of its own is what the preview shows
    long where = 0;
    const int page = HitTest(event.GetPosition(), &where);
    if (page == wxNOT_FOUND || page != GetSelection() || (where & wxBK_HITTEST_ONPAGE)) return;
    const wxString title = GetTitle(static_cast<size_t>(page));
    if (m_populating || m_viewingSource || IsListOrProjectTitle(title) || IDEFrame().IsErrorRecoveryInProgress())
        return;
    if (!WouldViewResourceRequestBlock()) NotifyObservers(title, false);
}
