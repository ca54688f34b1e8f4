// A notebook with a model page (page 0, a source text) and a view page
// (page 1), and observers told when the model changes. The tabs sit at the
// bottom and carry 15 x 15 images.
#pragma once

#include <wx/dynarray.h>
#include <wx/notebook.h>

class TraceLog;
class wxImageList;

class MVCPanelObserver {
public:
    virtual ~MVCPanelObserver() = default;
    virtual void HandleModelChanged(void*) {}
};

WX_DEFINE_ARRAY_PTR(MVCPanelObserver*, ArrayMVCPanelObserver);

class MVCPanel : public wxNotebook {
public:
    MVCPanel(TraceLog* trace, wxWindow* parent, int id);
    ~MVCPanel() override;

    // Adds the model as page 0 with the bitmap (its background colour painted
    // over with the button face) as image 0, and selects it.
    void AddModel(wxWindow* model, wxBitmap& bitmap, wxString title);
    // Adds the view as page 1 with image 1, and selects it.
    void AddView(wxWindow* view, wxBitmap& bitmap, wxString title);
    wxWindow* GetModel() { return m_model; }
    // Observers are not owned; one registered twice is told twice.
    void RegisterObserver(MVCPanelObserver* observer);
    // Removes the first registration; an unknown observer is ignored.
    void UnRegisterObserver(MVCPanelObserver* observer);

    virtual void NotifyUpdateViewRequired() {}
    virtual void HandleOnTabPicked(wxNotebookEvent& event) { event.Skip(); }
    virtual void HandleOnChanging(wxNotebookEvent& event) { event.Skip(); }

protected:
    void NotifyObserversModelChanged(void* data);

private:
    void OnTabPicked(wxNotebookEvent& event);
    void OnChanging(wxNotebookEvent& event);
    int AddImage(wxBitmap& bitmap);

    TraceLog* m_trace;
    wxWindow* m_parent;
    wxImageList* m_images;  // owned by the notebook
    wxWindow* m_model;
    ArrayMVCPanelObserver m_observers;

    wxDECLARE_EVENT_TABLE();
};
