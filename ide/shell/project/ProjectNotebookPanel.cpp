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

bool NotebookProjectPanel::NotifyObservers(ZORPProjectElement& element, bool override) {
    MethodTrace mt(GetTrace(), ideTrace::General, "NotebookProjectPanel::NotifyObservers() [name: '%s', override: %d]",
                   element.GetName(), override);
    bool refused = false;
    for (NotebookProjectPanelObserver* observer : m_observers)
        if (!observer->NotifyViewProjectElementRequest(element, override)) refused = true;
    return !refused;
}

bool NotebookProjectPanel::NotifyObservers(ZORPProjectElement& element) {
    MethodTrace mt(GetTrace(), ideTrace::General, "NotebookProjectPanel::NotifyObservers() [name: '%s']",
                   element.GetName());
    bool refused = false;
    for (NotebookProjectPanelObserver* observer : m_observers)
        if (!observer->NotifyViewProjectSourceRequest(element)) refused = true;
    return !refused;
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
        if (auto* frame = dynamic_cast<Frame*>(ZORPIDE().frame))
            frame->SetNotebookPageRequest(name);
        else
            m_notebook->CallAfter([notebook = m_notebook, name] { notebook->SetSelectionByName(name); });
        return true;
    }

private:
    ResourceNotebook* m_notebook;
};

bool ResourceNotebook::ProjectIsOpen() const {
    return ZORPIDE().project && !ZORPIDE().project->GetProjectName().empty();
}

// The notebook that shows the project page: the outer one in the second layout.
wxBookCtrlBase* ResourceNotebook::ProjectPageBook() {
    if (m_outer) return m_outer;
    return this;
}

// Attaches the project page while a project is open: first of the outer
// notebook (and selected), else after the other pages of this one.
void ResourceNotebook::ShowProjectPage(bool clearFirst, const wxArrayString&) {
    if (!ProjectIsOpen() || clearFirst) HideProjectPage(false);
    if (!ProjectIsOpen()) return;
    if (!m_projectPage) {
        m_projectObserver.reset(new ProjectPageObserver(this));
        // Made large enough for the tree's scroll bars: at the default size
        // the first layout, before the notebook sizes its page, gives them
        // none (a Gtk-CRITICAL). The notebook takes a page's own size as its
        // least size, so not as large as the notebook itself.
        m_projectPage = new NotebookProjectPanel(ZORPIDE().ideTrace, ProjectPageBook(), GetFont(), wxID_ANY,
                                                 wxDefaultPosition, wxSize(160, 160), 0.75, "project",
                                                 wxSP_3DSASH | wxSP_3DBORDER);
        m_projectPage->RegisterObserver(m_projectObserver.get());
    }
    wxBookCtrlBase* book = ProjectPageBook();
    if (book->FindPage(m_projectPage) != wxNOT_FOUND) return;
    if (m_projectPage->GetParent() != book) m_projectPage->Reparent(book);
    m_projectPage->Show();
    if (m_outer) {
        m_outer->InsertPage(0, m_projectPage, _("Project"), false);
        m_outer->ChangeSelection(0);
    } else {
        AddPage(m_projectPage, _("Project"), false);
    }
}

void ResourceNotebook::HideProjectPage(bool clearTree) {
    if (!m_projectPage) return;
    if (clearTree) m_projectPage->Clear();
    wxBookCtrlBase* book = ProjectPageBook();
    const int page = book->FindPage(m_projectPage);
    if (page != wxNOT_FOUND) book->RemovePage(static_cast<size_t>(page));
    m_projectPage->Hide();
    m_projectPage->Reparent(m_holder);
}

void ResourceNotebook::DestroyProjectPage() {
    if (!m_projectPage) return;
    wxBookCtrlBase* book = ProjectPageBook();
    const int page = book->FindPage(m_projectPage);
    if (page != wxNOT_FOUND) book->RemovePage(static_cast<size_t>(page));
    m_projectPage->Destroy();
    m_projectPage = nullptr;
}

void ResourceNotebook::UpdateElementUseStates(const wxArrayString& usedNow) {
    if (ProjectIsOpen() && m_projectPage) m_projectPage->UpdateElementStates(usedNow);
}

void ResourceNotebook::UpdateHistory() {
    if (ProjectIsOpen() && m_projectPage) m_projectPage->UpdateHistory();
}
