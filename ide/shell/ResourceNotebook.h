// The resource notebook: its first page is the source pane with the job's own
// text; one more page per text resource shows that resource's text control,
// then the list pages "ps/eps", "fonts", "images" and "other" hold the job's
// resources that are not edited as text. The resources own their windows: a
// page only holds a resource's window, and gives it back to the hidden holder
// before the page goes away. GUI thread only.
#pragma once

#include "IDEServices.h"

#include <wx/notebook.h>

#include <memory>
#include <vector>

class FillPanel;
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

class ResourceNotebook : public wxNotebook, public JobNotebook {
public:
    explicit ResourceNotebook(wxWindow* parent);
    ~ResourceNotebook() override;

    // The pane that holds the main resource's window (page 0).
    FillPanel* GetSourcePane() { return m_source; }
    void SetSourceTitle(const wxString& title);
    // Title of a page ("" past the end).
    wxString GetTitle(size_t page) const;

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
    int FindPage(const wxString& title) const;
    int FindPage(const wxWindow* window) const;
    void DropPage(size_t page);
    bool ForgetListPage(const wxWindow* window);
    void DeleteListPages();
    void AddToListPage(ZORPResource& resource);
    void AppendListPages();
    void FillResourceCombo(const ArrayOfZORPResource& resources, bool clearFirst, const wxString& before);
    bool WouldViewResourceRequestBlock();
    bool IsListOrProjectTitle(const wxString& title) const;
    void OnPageChanged(wxBookCtrlEvent& event);
    void ShowProjectPage(const wxArrayString& usedNow);
    void HideProjectPage();
    void DestroyProjectPage();
    int FindProjectPage() const;

    FillPanel* m_source;
    wxWindow* m_holder;  // hidden parent of resource windows without a page
    std::vector<NotebookObserver*> m_observers;
    NotebookProjectPanel* m_projectPage = nullptr;
    std::unique_ptr<NotebookProjectPanelObserver> m_projectObserver;
    NotebookEPSPanel* m_epsPage = nullptr;
    NotebookFNTPanel* m_fontPage = nullptr;
    NotebookImagePanel* m_imagePage = nullptr;
    NotebookUNKPanel* m_otherPage = nullptr;
    std::unique_ptr<NotebookEPSPanelObserver> m_epsObserver;
    std::unique_ptr<NotebookFNTPanelObserver> m_fontObserver;
    std::unique_ptr<NotebookImagePanelObserver> m_imageObserver;
    std::unique_ptr<NotebookUNKPanelObserver> m_otherObserver;
    bool m_populating = false;
    bool m_viewingSource = false;
};
