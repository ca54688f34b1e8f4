// The element tree of the XML panel, rebuilt from the resource's text.
#pragma once

#include <wx/treectrl.h>

class HelpController;
class TextResourceProxy;
class TraceLog;
class XMLTokenIterator;
class wxConfigBase;

class XMLTreeCtrl : public wxTreeCtrl {
public:
    XMLTreeCtrl(TraceLog* log, HelpController* help, wxConfigBase* config, TextResourceProxy* proxy,
                wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTR_HAS_BUTTONS);

    // (Re)builds the tree from the proxy's current text. The root's label is
    // set by the first build only.
    void UpdateTree();

    // The toolkit's tree walks its items recursively: elements nested deeper
    // than this are shown at this depth, inside the deepest node.
    static constexpr size_t MaxDepth = 1000;

private:
    // Fills the root from the tokens, one level per open element, without recursion.
    void Fill(XMLTokenIterator& tokens);
    // Expands the item and every node below it, without recursion.
    void ExpandAll(wxTreeItemId item);
    // Bytes of the resource as text for a label, in the resource's code page.
    wxString Label(const std::string& bytes) const;
    void OnMouseEvent(wxMouseEvent& event);
    // Makes the root visible once, when the tree is first given a size.
    void OnFirstSize(wxSizeEvent& event);

    TraceLog* m_log;
    HelpController* m_help;
    wxConfigBase* m_config;
    TextResourceProxy* m_proxy;
    wxWindow* m_parent;
    wxTreeItemId m_root;

    wxDECLARE_EVENT_TABLE();
};
