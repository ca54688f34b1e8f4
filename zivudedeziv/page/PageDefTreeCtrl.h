// The page-layout tree of the SETPAGEDEF dialog: a root with the page layouts
// in page order and the repeat marker. Each item keeps its code in a
// MyTreeItemData; the selected layout's code is shown in the dialog's source
// editor and stored back when the selection leaves it.
#pragma once

#include <wx/menu.h>
#include <wx/treectrl.h>

#include <vector>

#include "PageDefLayouts.h"

class ZORPTextCtrl;

class PageDefTreeCtrl : public wxTreeCtrl {
public:
    PageDefTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    ~PageDefTreeCtrl() override;

    // The editor of the selected layout (none detaches it) and the line end of
    // the edited text.
    void SetEditor(ZORPTextCtrl* editor, const wxString& eol);
    // Adds the root and, below it, the layouts read; the pages are renumbered.
    void AddLayouts(const std::vector<PageDefLayout>& layouts);

    void ShowLayoutText(const wxTreeItemId& item);
    wxTreeItemId InsertLayoutItem(const wxString& label);
    void RenumberLayouts();
    // The array body of the command; the editor's text is stored first.
    wxString GetLayoutsText();
    // Stores the editor's text as the selected item's: selecting the selected
    // item again sends no events, so its handlers cannot do it.
    void StoreEditorText();
    // The first page whose code is not one procedure; not ok when all are.
    wxTreeItemId FindUnbalancedPage();

    wxString GetLayoutText(const wxTreeItemId& item) const;
    const wxString& GetRepeatLabel() const { return m_repeatLabel; }

    void OnSelChanging(wxTreeEvent& event);
    void OnSelChanged(wxTreeEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnDeleteLayout(wxCommandEvent& event);
    void OnAddLayout(wxCommandEvent& event);
    void OnRepeatFinalLayout(wxCommandEvent& event);

private:
    void SetLayoutText(const wxTreeItemId& item, const wxString& text);
    wxString GetEditorText() const;
    bool IsRepeatItem(const wxTreeItemId& item) const;
    int Warn(const wxString& text, const wxString& caption, long style);

    wxMenu m_popup;
    wxTreeItemId m_leaving;
    wxString m_repeatLabel;
    wxString m_pageLabel;
    wxString m_commentTemplate;
    wxWindow* m_owner;
    ZORPTextCtrl* m_editor = nullptr;
    wxString m_eol = "\n";

    wxDECLARE_EVENT_TABLE();
};
