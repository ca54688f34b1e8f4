/*
 * Puts the project tree into a splitter window and passes requests on to it with a trace. The tree
 * does the work; the panel adds the place where a subclass takes view requests, since the tree
 * calls NotifyObservers on its panel and the base versions here answer false. The text pane is
 * taken out of the split as soon as it is made, so the tree fills the client area.
 */
#include "ProjectPanel.h"

#include "IDETrace.h"
#include "ProjectPanelTreeCtrl.h"

#include <wx/textctrl.h>

ProjectPanel::ProjectPanel(TraceLog* trace, wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           double ratio, const wxString&, long style)
    : wxSplitterWindow(parent, id, pos, size, style, "splitter"), m_trace(trace), m_ratio(ratio) {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanel::ProjectPanel()");
    m_tree = new ProjectPanelTreeCtrl(trace, this, ID_PROJECT_TREE, wxDefaultPosition, wxDefaultSize,
                                      wxTR_HAS_BUTTONS);
    m_text = new wxTextCtrl(this, ID_PROJECT_TEXT, wxEmptyString, pos, size,
                            wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH | wxBORDER_NONE | wxTE_DONTWRAP);
    SplitHorizontally(m_tree, m_text);
    Unsplit(m_text);
    Bind(wxEVT_SIZE, &ProjectPanel::OnSize, this);
}

bool ProjectPanel::NotifyObservers(ZORPProjectElement&, bool) { return false; }

bool ProjectPanel::NotifyObservers(ZORPProjectElement&) { return false; }

void ProjectPanel::SetSelectionByName(const wxString& name) {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanel::SetSelectionByName() [%s]", name);
    m_tree->SetSelectionByName(name);
}

void ProjectPanel::SyncWithProject() {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanel::SyncWithProject()");
    m_tree->SyncWithProject();
}

void ProjectPanel::UpdateElementStates(const wxArrayString& usedNow) {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanel::UpdateElementStates()");
    // False lets the list rewrite the elements' use flags before the images are chosen.
    m_tree->UpdateElementUseStates(usedNow, false);
}

void ProjectPanel::UpdateHistory() {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanel::UpdateHistory()");
    m_tree->UpdateHistory();
}

void ProjectPanel::Clear() {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanel::Clear()");
    m_tree->Clear();
}

// Only the tree shows: the sash sits at the bottom.
void ProjectPanel::OnSize(wxSizeEvent&) {
    const wxSize client = GetClientSize();
    SetSashPosition(client.y, true);
    // The event is not skipped, so the splitter's own size handler does not run and the unsplit
    // tree has to be sized here.
    if (!IsSplit()) m_tree->SetSize(client);
}
