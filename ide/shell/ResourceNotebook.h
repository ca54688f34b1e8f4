// The resource notebook: its first page is the source pane with the job's own
// text; one more page per job resource shows that resource's text control.
// The resources own their windows: a page only holds a resource's window, and
// gives it back to the hidden holder before the page goes away.
#pragma once

#include "IDEServices.h"

#include <wx/notebook.h>

#include <memory>

class FillPanel;
class NotebookProjectPanel;
class NotebookProjectPanelObserver;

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
    void RegisterObserver(NotebookObserver* observer) override { m_observer = observer; }
    void UnRegisterObserver(NotebookObserver* observer) override;
    bool HasPageNamed(const wxString& title) override;
    void RemovePageByName(const wxString& title) override;
    void SetSelectionByName(const wxString& title) override;
    void Clear() override;
    wxWindow* GetParentWindow() override;

    // The project page (null until a project was open).
    NotebookProjectPanel* GetProjectPage() { return m_projectPage; }
    // Asks the observer to show the resource of that name.
    bool NotifyViewResourceRequest(const wxString& name, bool override);

private:
    int FindPage(const wxString& title) const;
    void DropPage(size_t page);
    void OnPageChanged(wxBookCtrlEvent& event);
    void ShowProjectPage(const wxArrayString& usedNow);
    void HideProjectPage();
    void DestroyProjectPage();
    int FindProjectPage() const;

    FillPanel* m_source;
    wxWindow* m_holder;  // hidden parent of resource windows without a page
    NotebookObserver* m_observer = nullptr;
    NotebookProjectPanel* m_projectPage = nullptr;
    std::unique_ptr<NotebookProjectPanelObserver> m_projectObserver;
};
