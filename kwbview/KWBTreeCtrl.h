// The command tree of the job-ticket panel: the ticket's commands at brace
// depth 0, grouped into category nodes, each with its keyword token and the
// operand text written before it.
#pragma once

#include "ui/MyTreeItemData.h"
#include "ZORPToken.h"

#include <wx/menu.h>
#include <wx/treectrl.h>

class HelpController;
class TextResourceProxy;
class TraceLog;
class wxConfigBase;

// The command menu of an item: "View Source" (0) and "Properties" (1).
class KWBPopupMenu : public wxMenu {
public:
    KWBPopupMenu();
    int GetSelectedCommand() const { return m_selected; }

private:
    void OnCommand(wxCommandEvent& event);
    int m_selected = -1;
};

class KWBTreeCtrl : public wxTreeCtrl {
public:
    KWBTreeCtrl(TraceLog* log, HelpController* help, wxConfigBase* config, TextResourceProxy* proxy,
                wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTR_HAS_BUTTONS);

    void UpdateTree();
    // 1 page setup, 2 index, 3 form, 4 miscellaneous, 5 XPD definitions.
    static int ClassifyCommand(const wxString& keyword);
    // The node commands of the keyword's category go under: the parent while the
    // category stays, else a new category node beside the current one.
    wxTreeItemId GetCategoryNode(wxTreeItemId parent, const wxString& keyword);

private:
    void OnMouseEvent(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    // A byte position of the ticket as a character position of its editor.
    long ToCharPosition(long bytePosition) const;

    TraceLog* m_log;
    HelpController* m_help;
    wxConfigBase* m_config;
    TextResourceProxy* m_proxy;
    wxWindow* m_parent;
    wxTreeItemId m_root;
    int m_category = 0;
    wxString m_pending;

    wxDECLARE_EVENT_TABLE();
};
