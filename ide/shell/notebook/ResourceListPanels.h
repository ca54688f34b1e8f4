// The resource notebook's list pages: a sorted list of full paths above a
// read-only preview. "ps/eps" previews an EPS file's comment header, "fonts"
// and "images" a dump of the file's header, "other" the file's associated
// application and a hex dump of its first 2 KB. The notebook pages ask their
// observers to view a picked resource before they preview it.
#pragma once

#include <wx/listbox.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>

#include <vector>

class TraceLog;

// List box of a list page: no input while the application is busy.
class ResourceListBox : public wxListBox {
public:
    ResourceListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

protected:
    void OnInput(wxEvent& event);
};

class EPSPanelListBox : public ResourceListBox {
    using ResourceListBox::ResourceListBox;
};
class FNTPanelListBox : public ResourceListBox {
    using ResourceListBox::ResourceListBox;
};
class ImagePanelListBox : public ResourceListBox {
    using ResourceListBox::ResourceListBox;
};
// A double-click launches the selected file's associated application.
class UNKPanelListBox : public ResourceListBox {
public:
    UNKPanelListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

private:
    void OnDoubleClick(wxMouseEvent& event);
};

// Splitter with the list (id 1) above the preview (id 2); the sash keeps its
// fraction of the height when the page is resized.
class ResourceListPanel : public wxSplitterWindow {
public:
    using ListMaker = ResourceListBox* (*)(wxWindow* parent, const wxPoint& pos, const wxSize& size);

    ResourceListPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, double sashRatio,
                      long style, ListMaker makeList);

    // Sorts the path in and selects entry 0 (no selection event).
    void AddPath(wxString path);
    wxString GetSelectedPath() const;
    // Selects the first entry whose file name is name (case-sensitive).
    bool SelectByFileName(const wxString& name);
    void SetPreviewText(const wxString& text);

    wxListBox* GetList() const { return m_list; }
    wxTextCtrl* GetPreview() const { return m_preview; }
    double GetSashRatio() const { return m_sashRatio; }

    bool OnSashPositionChange(int newSashPosition) override;
    virtual void OnSelChange() {}

protected:
    void OnSize(wxSizeEvent& event);
    void OnListBoxSelected(wxCommandEvent& event);

    double m_sashRatio;
    ResourceListBox* m_list;
    wxTextCtrl* m_preview;
};

template <class ListBox>
ResourceListBox* MakeResourceList(wxWindow* parent, const wxPoint& pos, const wxSize& size) {
    return new ListBox(parent, 1, pos, size);
}

class EPSPanel : public ResourceListPanel {
public:
    EPSPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, double ratio, long style)
        : ResourceListPanel(parent, id, pos, size, ratio, style, &MakeResourceList<EPSPanelListBox>) {}
};
class FNTPanel : public ResourceListPanel {
public:
    FNTPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, double ratio, long style)
        : ResourceListPanel(parent, id, pos, size, ratio, style, &MakeResourceList<FNTPanelListBox>) {}
};
class ImagePanel : public ResourceListPanel {
public:
    ImagePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, double ratio, long style)
        : ResourceListPanel(parent, id, pos, size, ratio, style, &MakeResourceList<ImagePanelListBox>) {}
};
class UNKPanel : public ResourceListPanel {
public:
    UNKPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, double ratio, long style)
        : ResourceListPanel(parent, id, pos, size, ratio, style, &MakeResourceList<UNKPanelListBox>) {}
};

// How a list page asks to view a picked resource (false: refused).
class NotebookListPanelObserver {
public:
    virtual ~NotebookListPanelObserver() = default;
    virtual bool NotifyViewResourceRequest(const wxString& path) = 0;
};
class NotebookEPSPanelObserver : public NotebookListPanelObserver {};
class NotebookFNTPanelObserver : public NotebookListPanelObserver {};
class NotebookImagePanelObserver : public NotebookListPanelObserver {};
class NotebookUNKPanelObserver : public NotebookListPanelObserver {};

// A list page of the notebook: its observers, the preview on selection and
// on focus.
template <class Panel, class Observer>
class NotebookListPanel : public Panel {
public:
    NotebookListPanel(TraceLog* trace, const char* className, wxWindow* parent, const wxFont& font, wxWindowID id,
                      const wxPoint& pos, const wxSize& size, double ratio, long style)
        : Panel(parent, id, pos, size, ratio, style), m_trace(trace), m_className(className) {
        this->m_list->SetFont(font);
        this->m_preview->SetFont(font);
        this->Bind(wxEVT_SET_FOCUS, &NotebookListPanel::OnSetFocus, this);
    }

    void RegisterObserver(Observer* observer) { m_observers.push_back(observer); }
    // Asks every observer, also after a refusal; true when none refused.
    bool NotifyObservers(const wxString& path);

protected:
    void OnSetFocus(wxFocusEvent& event);
    TraceLog* Trace() const { return m_trace; }
    const char* ClassName() const { return m_className; }

private:
    TraceLog* m_trace;
    const char* m_className;
    std::vector<Observer*> m_observers;
};

// EPS, font and image pages: view request, then the preview.
class NotebookEPSPanel : public NotebookListPanel<EPSPanel, NotebookEPSPanelObserver> {
public:
    NotebookEPSPanel(TraceLog* trace, wxWindow* parent, const wxFont& font, wxWindowID id, const wxPoint& pos,
                     const wxSize& size, double ratio, long style);
    void OnSelChange() override;
};
class NotebookFNTPanel : public NotebookListPanel<FNTPanel, NotebookFNTPanelObserver> {
public:
    NotebookFNTPanel(TraceLog* trace, wxWindow* parent, const wxFont& font, wxWindowID id, const wxPoint& pos,
                     const wxSize& size, double ratio, long style);
    void OnSelChange() override;
};
class NotebookImagePanel : public NotebookListPanel<ImagePanel, NotebookImagePanelObserver> {
public:
    NotebookImagePanel(TraceLog* trace, wxWindow* parent, const wxFont& font, wxWindowID id, const wxPoint& pos,
                       const wxSize& size, double ratio, long style);
    void OnSelChange() override;
};
// Other files: the associated-application note and the hex dump; a
// double-click on the page itself is consumed.
class NotebookUNKPanel : public NotebookListPanel<UNKPanel, NotebookUNKPanelObserver> {
public:
    NotebookUNKPanel(TraceLog* trace, wxWindow* parent, const wxFont& font, wxWindowID id, const wxPoint& pos,
                     const wxSize& size, double ratio, long style);
    void OnSelChange() override;

private:
    void OnMouseEvent(wxMouseEvent& event);
};
