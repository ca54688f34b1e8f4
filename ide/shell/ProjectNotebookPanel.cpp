/*
 * Puts the open project into the resource notebook as one more page and passes that page's
 * requests on. NotebookProjectPanel asks its registered observers to show an element;
 * ProjectPageObserver turns this into a call on the notebook or a page request left with the main
 * window. The ResourceNotebook methods here make the page on the first fill with a project open,
 * refresh it on later fills, and take it out of the tabs, still alive, once no project is open.
 * m_projectPage is null before that first fill and after DestroyProjectPage, so they test it
 * before use.
 */
#include "ProjectNotebookPanel.h"

#include "Frame.h"
#include "IDETrace.h"
#include "ProjectPanelTreeCtrl.h"
#include "ResourceNotebook.h"
#include "ZORPProject.h"

#include <wx/font.h>

NotebookProjectPanel::NotebookProjectPanel(TraceLog* trace, wxWindow* parent, const wxFont&, wxWindowID id,
                                           const wxPoint& pos, const wxSize& size, double ratio,
                                           const wxString& name, long style)
    : ProjectPanel(trace, parent, id, pos, size, ratio, name, style) {}

// True when at least one observer accepted, false with no observers. The call stands left of || so
// that each observer runs; with the operands swapped, the first true would keep the later ones
// from being asked.
bool NotebookProjectPanel::NotifyObservers(ZORPProjectElement& element, bool override) {
    MethodTrace mt(GetTrace(), ideTrace::General, "NotebookProjectPanel::NotifyObservers() [name: '%s', override: %d]",
                   element.GetName(), override);
    bool result = false;
    for (NotebookProjectPanelObserver* observer : m_observers)
        result = observer->NotifyViewProjectElementRequest(element, override) || result;
    return result;
}

bool NotebookProjectPanel::NotifyObservers(ZORPProjectElement& element) {
    MethodTrace mt(GetTrace(), ideTrace::General, "NotebookProjectPanel::NotifyObservers() [name: '%s']",
                   element.GetName());
    bool result = false;
    for (NotebookProjectPanelObserver* observer : m_observers)
        result = observer->NotifyViewProjectSourceRequest(element) || result;
    return result;
}

// The notebook's side: element requests become view requests of the
// resource's name; source requests leave the resource's page to the main
// window's idle pass, which selects it once the application is not busy.
class ProjectPageObserver : public NotebookProjectPanelObserver {
public:
    explicit ProjectPageObserver(ResourceNotebook* notebook) : m_notebook(notebook) {}
    bool NotifyViewProjectElementRequest(ZORPProjectElement& element, bool override) override {
        return m_notebook->NotifyViewResourceRequest(element.GetName(), override);
    }
    bool NotifyViewProjectSourceRequest(ZORPProjectElement& element) override {
        const wxString name = element.GetName();
        // Without a Frame the selection waits for the event loop. The lambda holds its own copies
        // of the name and the notebook pointer, because the element may be gone when it runs.
        if (auto* frame = dynamic_cast<Frame*>(ZORPIDE().frame))
            frame->SetNotebookPageRequest(name);
        else
            m_notebook->CallAfter([notebook = m_notebook, name] { notebook->SetSelectionByName(name); });
        return true;
    }

private:
    ResourceNotebook* m_notebook;
};

namespace {

// A project object without a name counts as no open project.
bool ProjectIsOpen() { return ZORPIDE().project && !ZORPIDE().project->GetProjectName().empty(); }

}  // namespace

void ResourceNotebook::ShowProjectPage(const wxArrayString& usedNow) {
    if (!ProjectIsOpen()) {
        HideProjectPage();
        return;
    }
    if (!m_projectPage) {
        m_projectObserver.reset(new ProjectPageObserver(this));
        m_projectPage = new NotebookProjectPanel(ZORPIDE().ideTrace, this, GetFont(), wxID_ANY, wxDefaultPosition,
                                                 wxDefaultSize, 0.75, "project", wxSP_3DSASH | wxSP_3DBORDER);
        m_projectPage->RegisterObserver(m_projectObserver.get());
    }
    // After HideProjectPage the page still exists but is hidden under m_holder, so it must become
    // the notebook's child again before AddPage.
    if (FindProjectPage() == wxNOT_FOUND) {
        m_projectPage->Reparent(this);
        m_projectPage->Show();
        AddPage(m_projectPage, _("Project"), false);
    }
    m_projectPage->SyncWithProject();
    m_projectPage->UpdateElementStates(usedNow);
}

int ResourceNotebook::FindProjectPage() const {
    // Looks for the window, not the title, so a resource page that happens to bear the same title
    // is not taken for it.
    if (!m_projectPage) return wxNOT_FOUND;
    for (size_t i = 0; i < GetPageCount(); ++i)
        if (GetPage(i) == m_projectPage) return static_cast<int>(i);
    return wxNOT_FOUND;
}

void ResourceNotebook::HideProjectPage() {
    if (!m_projectPage) return;
    m_projectPage->Clear();
    const int page = FindProjectPage();
    // RemovePage only takes the tab away and DeletePage would destroy the window, which the next
    // ShowProjectPage wants to reuse.
    if (page != wxNOT_FOUND) RemovePage(page);
    m_projectPage->Hide();
    m_projectPage->Reparent(m_holder);
}

void ResourceNotebook::DestroyProjectPage() {
    if (!m_projectPage) return;
    const int page = FindProjectPage();
    // The tab goes first, so that the notebook holds no page whose window is destroyed.
    if (page != wxNOT_FOUND) RemovePage(page);
    m_projectPage->Destroy();
    m_projectPage = nullptr;
}

void ResourceNotebook::UpdateElementUseStates(const wxArrayString& usedNow) {
    // The page outlives a closed project, so the pointer alone does not tell that one is open.
    if (ProjectIsOpen() && m_projectPage) m_projectPage->UpdateElementStates(usedNow);
}

void ResourceNotebook::UpdateHistory() {
    if (ProjectIsOpen() && m_projectPage) m_projectPage->UpdateHistory();
}
