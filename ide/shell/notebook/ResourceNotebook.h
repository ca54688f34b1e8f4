// The resource notebook: one page per text resource of the open job (its text
// control, or for XML and job-ticket resources their two-page panel), the
// project page while a project is open, then the list pages "ps/eps",
// "fonts", "images" and "other" for the resources not edited as text. The
// job's own text is not here: it has the main window's source pane.
//
// Two layouts: alone in the main window's left pane, or as the page
// "Resources" of an outer notebook that also holds the project page. The
// resources own their windows: a page only holds a resource's window, and
// gives it back to the hidden holder before the page goes away. GUI thread
// only.
#pragma once

#include "IDEServices.h"

#include <wx/notebook.h>

#include <map>
#include <memory>
#include <vector>

class MVCPanel;
class NotebookProjectPanel;
class NotebookProjectPanelObserver;
class NotebookEPSPanelObserver;
class NotebookFNTPanelObserver;
class NotebookImagePanelObserver;
class NotebookUNKPanelObserver;
class NotebookEPSPanel;
class NotebookFNTPanel;
class NotebookImagePanel;
class NotebookUNKPanel;
class TextResourceProxy;
class wxConfigBase;

// Window id of the resource notebook.
constexpr int ID_RESOURCE_NOTEBOOK = 987;
// Image index of a selected tab: its own index plus this.
constexpr int SelectedTabImageOffset = 16;

// "new_notebook_behavior": "1" on, "0" off, anything else the default (on).
bool NewNotebookBehavior(wxConfigBase* config);

class ResourceNotebook : public wxNotebook, public JobNotebook {
public:
    // outer: the notebook whose page "Resources" this one is (null: the
    // notebook stands alone and holds the project page itself).
    ResourceNotebook(wxWindow* parent, wxWindowID id = ID_RESOURCE_NOTEBOOK, wxNotebook* outer = nullptr);
    ~ResourceNotebook() override;

    // Title of a page ("" past the end).
    wxString GetTitle(size_t page) const;
    wxNotebook* GetOuterNotebook() { return m_outer; }

    // JobNotebook
    void Populate(ArrayOfZORPResource& resources, bool clearFirst, const wxArrayString& usedNow) override;
    void UpdateElementUseStates(const wxArrayString& usedNow) override;
    void UpdateHistory() override;
    void RegisterObserver(NotebookObserver* observer) override { m_observers.push_back(observer); }
    void UnRegisterObserver(NotebookObserver* observer) override;
    bool HasPageNamed(const wxString& title) override;
    void RemovePageByName(const wxString& title) override;
    void SetSelectionByName(const wxString& title) override;
    void SetViewSource(bool on) override { m_viewingSource = on; }
    void Clear() override;
    wxWindow* GetParentWindow() override;

    // The project page (null until a project was open).
    NotebookProjectPanel* GetProjectPage() { return m_projectPage; }
    // The list pages (null while the job has no resource of their kind).
    NotebookEPSPanel* GetEPSPage() { return m_epsPage; }
    NotebookFNTPanel* GetFontPage() { return m_fontPage; }
    NotebookImagePanel* GetImagePage() { return m_imagePage; }
    NotebookUNKPanel* GetOtherPage() { return m_otherPage; }
    bool IsPopulating() const { return m_populating; }

    // Asks every observer to show the resource (all of them, also after a
    // refusal); true when none refused.
    bool NotifyViewResourceRequest(const wxString& name, bool override);

private:
    bool NotifyObservers(const wxString& name, bool override);
    bool AskObservers(const wxString& name, bool override);
    int FindPage(const wxString& title) const;
    int FindPage(const wxWindow* window) const;
    wxWindow* ResourcePageOf(wxWindow* window) const;
    wxWindow* MakeResourcePage(ZORPResource& resource);
    void DropResourcePage(wxWindow* page);
    bool ForgetListPage(const wxWindow* window);
    void DeleteListPages();
    void AddToListPage(ZORPResource& resource);
    void AppendListPages();
    MVCPanel* CreateResourcePanel(ZORPResource& resource);
    void FillResourceCombo(const ArrayOfZORPResource& resources, bool clearFirst, const wxString& before);
    bool WouldViewResourceRequestBlock();
    bool IsListOrProjectTitle(const wxString& title) const;
    void MarkSelectedTab(int oldPage, int newPage);
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnTabClicked(wxMouseEvent& event);
    void ShowProjectPage(bool clearFirst, const wxArrayString& usedNow);
    void HideProjectPage(bool clearTree);
    void DestroyProjectPage();
    wxBookCtrlBase* ProjectPageBook();
    bool ProjectIsOpen() const;

    wxNotebook* m_outer;
    wxWindow* m_holder;  // hidden parent of resource windows without a page
    std::vector<NotebookObserver*> m_observers;
    // The pages made for resources, with their resource; a panel page also
    // owns the proxy it shows the resource through.
    std::map<wxWindow*, ZORPResource*> m_resourcePages;
    std::map<wxWindow*, std::unique_ptr<TextResourceProxy>> m_panelProxies;
    NotebookProjectPanel* m_projectPage = nullptr;
    std::unique_ptr<NotebookProjectPanelObserver> m_projectObserver;
    NotebookEPSPanel* m_epsPage = nullptr;
    NotebookFNTPanel* m_fontPage = nullptr;
    NotebookImagePanel* m_imagePage = nullptr;
    NotebookUNKPanel* m_otherPage = nullptr;
    std::unique_ptr<NotebookImagePanelObserver> m_imageObserver;
    std::unique_ptr<NotebookEPSPanelObserver> m_epsObserver;
    std::unique_ptr<NotebookFNTPanelObserver> m_fontObserver;
    std::unique_ptr<NotebookUNKPanelObserver> m_otherObserver;
    bool m_populating = false;
    bool m_viewingSource = false;
};
