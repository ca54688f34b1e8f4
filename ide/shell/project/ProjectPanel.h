// The project panel: the open project as a tree (attributes, resources by
// scope, history) above a read-only text pane that stays unsplit.
#pragma once

#include <wx/splitter.h>

class wxTextCtrl;
class TraceLog;
class ProjectPanelTreeCtrl;
class ZORPProjectElement;

class ProjectPanel : public wxSplitterWindow {
public:
    ProjectPanel(TraceLog* trace, wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                 double ratio, const wxString& name, long style);

    // Ask the observers to view the element, or to show its source.
    virtual bool NotifyObservers(ZORPProjectElement& element, bool override);
    virtual bool NotifyObservers(ZORPProjectElement& element);

    void SetSelectionByName(const wxString& name);
    void SyncWithProject();
    void UpdateElementStates(const wxArrayString& usedNow);
    void UpdateHistory();
    void Clear();

    ProjectPanelTreeCtrl* GetTree() { return m_tree; }
    TraceLog* GetTrace() { return m_trace; }
    double GetRatio() const { return m_ratio; }

private:
    void OnSize(wxSizeEvent& event);

    TraceLog* m_trace;
    double m_ratio;
    ProjectPanelTreeCtrl* m_tree;
    wxTextCtrl* m_text;
};
