// The XPD item dialog: a tree of the job's sample XML, the tree of the
// block's definitions, and three pages holding the procedures of the
// selected definition.
#pragma once

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/laywin.h>
#include <wx/dialog.h>
#include <wx/treectrl.h>

#include <vector>

#include "XpdModel.h"
#include "XpdSampleTree.h"

class MyMenu;
class MyTextCtrl;
class MySashPanel;
class wxNotebook;
class wxTextCtrl;
class ZORPTextCtrl;

// The data of a definition node: its contents and the text between its path
// and its contents. Every definition node has one, possibly empty.
class XPDTreeItemData : public wxTreeItemData {
public:
    XPDTreeItemData(wxString& contents, wxString separator) : m_body(contents), m_extra(std::move(separator)) {}
    wxString GetBody() const { return m_body; }
    wxString GetExtra() const { return m_extra; }

private:
    wxString m_body, m_extra;
};

// The tree of the block's nodes. Labels are kept as bytes and shown in the
// request's code page.
class MyXPDTreeCtrl : public wxTreeCtrl {
public:
    MyXPDTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    ~MyXPDTreeCtrl() override;

    void SetOwner(MySashPanel* owner, long codePage);
    // Makes the nodes of a block read (or started) by the model.
    void Fill(const XpdBlock& block);
    // The label of a node as bytes, and its data (null for lines).
    wxString GetLabel(const wxTreeItemId& item) const;
    XPDTreeItemData* GetData(const wxTreeItemId& item) const;

    void OnRightDown(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnSelChanging(wxTreeEvent& event);
    void OnSelChanged(wxTreeEvent& event);
    void OnInsertDefinition(wxCommandEvent& event);
    void OnInsertComment(wxCommandEvent& event);
    void OnDeleteItem(wxCommandEvent& event);

    wxTreeItemId InsertNode(const wxString& label, const wxString& contents);
    bool EnsureBraces(wxString& part, const wxString& label) const { return ::EnsureBraces(part, label); }
    // Appends `start`, its following siblings and their descendants.
    void WriteItems(const wxTreeItemId& start, wxString& out, const wxString& lineEnd) const;
    // What OK writes: from the block node, or the nodes read without one.
    wxString WriteBlock(const wxString& lineEnd) const;

    wxTreeItemId m_blockNode, m_rootNode;
    wxMenu* m_popup = nullptr;

private:
    XpdNode ToModel(const wxTreeItemId& item) const;
    wxTreeItemId AddNode(const wxTreeItemId& parent, const XpdNode& node);

    MySashPanel* m_owner = nullptr;
    long m_codePage = 0;
    wxString m_pageLabels[6];
    bool m_committing = false;
    std::vector<wxTreeItemId> m_topNodes;
};

// The tree of the sample XML document.
class MyXMLTreeCtrl : public wxTreeCtrl {
public:
    MyXMLTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    void SetOwner(MySashPanel* owner, long codePage);
    // Fills the tree from the sample text (bytes).
    void FillTree(const wxString& sample);
    void ExpandAllChildren(const wxTreeItemId& item) { wxTreeCtrl::ExpandAllChildren(item); }
    void OnSelChanged(wxTreeEvent& event);
    // The labels (bytes) from an item up to the root.
    wxArrayString PathOf(const wxTreeItemId& item) const;

private:
    MySashPanel* m_owner = nullptr;
    long m_codePage = 0;
};

// The dialog's working area: the three sash windows and what they hold.
class MySashPanel : public wxPanel {
public:
    MySashPanel(wxWindow* parent, wxWindowID id);
    void OnSize(wxSizeEvent& event);
    void OnSashDrag(wxSashEvent& event);

    wxSashLayoutWindow* m_top = nullptr;
    wxSashLayoutWindow* m_left = nullptr;
    wxSashLayoutWindow* m_main = nullptr;
    MyXMLTreeCtrl* m_xmlTree = nullptr;
    ZORPTextCtrl* m_pages[3] = {};
    MyXPDTreeCtrl* m_xpdTree = nullptr;
    wxNotebook* m_notebook = nullptr;
};

// The box that asks for the path of a new definition.
class myTextEntryDialog : public wxDialog {
public:
    myTextEntryDialog(wxWindow* parent, const wxString& message, const wxString& caption, const wxString& value,
                      long style, const wxPoint& pos = wxDefaultPosition);
    // The entered text (the field's value).
    wxString GetValue() const;
    void OnOK(wxCommandEvent& event);
    MyTextCtrl* m_field = nullptr;

private:
    wxString m_value;
    long m_style;
};

// The text of a page as bytes in the given code page.
wxString XpdPageBytes(ZORPTextCtrl* page, long codePage);
