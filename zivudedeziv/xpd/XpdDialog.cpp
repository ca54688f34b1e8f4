/*
 * Edits XML processing definitions in a dialog with two trees and three text pages: the sample
 * XML, the definitions read from the command, and the action texts of the selected definition. The
 * definitions tree is the working copy: each definition item carries its contents as item data,
 * which a selection change splits into the pages and, before the next change, composes back from
 * them. Selecting an XML element selects the definition that matches it. Labels and pages are
 * converted between the request's code page and the shown text on the way in and out. On OK the
 * pages are committed once more, and then the tree is written out as the command text.
 */
#include "XpdDialog.h"

#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/intl.h>
#include <wx/laywin.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>

#include "FieldText.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "RpeTreeImages.h"
#include "SourceEditor.h"
#include "XpdBuilders.h"
#include "ui/ZORPPopupMenu.h"
#include "text/ZORPPsprintf.h"
#include "ui/ZORPTextCtrl.h"
#include "ZivudEdeziv.h"
#include "ZivudEdezivShared.h"

namespace {

// kInsertBTA and kInsertBTS must stay next to each other, because one handler is bound to the
// range between them.
enum { kInsertBTA = 1, kInsertBTS = 2, kInsertComment = 3, kDeleteItem = 4 };

// The shown tree keeps the toolkit's nesting limit: deeper XML items hang
// under the deepest shown level.
constexpr int kMaxShownDepth = 1000;

// Shown and Bytes are a pair of opposite conversions. Tree labels are held as shown text and
// turned back into bytes before they are compared or written.
wxString Shown(const wxString& bytes, long codePage) { return FieldBytesToText(bytes, FieldCodePage(codePage)); }
wxString Bytes(const wxString& shown, long codePage) { return FieldTextToBytes(shown, FieldCodePage(codePage)); }

// Page text: bytes in the request's code page, held by the control in its
// own code page. Equal code pages pass the bytes as they are.
long PageCodePage(ZORPTextCtrl* page) { return FieldCodePage(page->GetCodePage()); }

// With different code pages the bytes go through text: decoded with the request's code page, then
// encoded with the page's own.
void SetPageBytes(ZORPTextCtrl* page, const wxString& bytes, long codePage) {
    if (PageCodePage(page) == FieldCodePage(codePage)) page->SetValue(bytes, false);
    else page->SetValue(Bytes(Shown(bytes, codePage), PageCodePage(page)), false);
}

// A page's call-backs: a right click in an editable page runs a whole nested
// edit request on the page's text. The nested request's process-wide state
// (help controller, native-mode marker, operand positions) is put back
// afterwards, so that the outer request finds its own.
class MyHandler : public ZORPTextCtrlEventHandler {
public:
    explicit MyHandler(MyMenu& menu) : m_trace(menu.m_trace), m_menu(menu) {}
    void NotifyMouseEvent(ZORPTextCtrl* page, wxMouseEvent& event, wxWindow* window) override;

private:
    TraceLog* m_trace;
    // Kept from one right click to the next, so the connection is made once per page handler.
    std::unique_ptr<ZivudEdeziv> m_nested;
    MyMenu& m_menu;
};

// Works on copies of the page's text, and the page is changed only after the nested edit reports a
// cursor. Position and scroll state are taken before the edit, because setting the new text would
// lose them.
void MyHandler::NotifyMouseEvent(ZORPTextCtrl* page, wxMouseEvent& event, wxWindow* window) {
    if (event.GetEventType() != wxEVT_RIGHT_DOWN || !page || !page->IsEditable()) return;
    // Made on first use: a ZivudEdeziv connects to the render service.
    if (!m_nested) m_nested.reset(ZivudEdezivFactory().Create(m_trace, m_menu.m_help, m_menu.m_config, m_menu.m_parent));
    if (!m_nested) return;
    MyMenu& menu = m_menu;
    const long codePage = menu.m_codePage;
    const long insertion = page->GetInsertionPoint();
    const int firstLine = page->GetFirstVisibleLineNumber();
    const long lastPosition = page->GetLastPosition();
    const long autoInsertion = page->GetAutoInsertionPoint();
    wxString text = XpdPageBytes(page, codePage), system = page->GetValue(true, true);
    const wxString shown = Shown(text, codePage);
    // The control counts characters but the nested request counts bytes. Converting the text left
    // of the cursor gives the byte offset: three characters, one of them double-byte, give 4.
    const int cursor = int(Bytes(shown.Left(size_t(std::max(0L, insertion))), codePage).length());
    // The click is relative to the page's window, while the nested request gets it relative to the
    // parent window, so it goes through screen coordinates.
    wxPoint at = (window ? window : page->GetWindow())->ClientToScreen(event.GetPosition());
    if (menu.m_parent) at = menu.m_parent->ScreenToClient(at);
    HelpController* const help = CurrentHelpController;
    const wxString marker = CurrentNmpMarker;
    const wxArrayInt positions = OperandPositions;
    wxString result, type = "seg", sample = menu.SampleData(), info = menu.m_jobInfo;
    const int newCursor = m_nested->Edit(menu.m_eolMode, menu.m_encoding, menu.m_codePage, &result, at.x, at.y, 0, 0,
                                         &type, cursor, &text, &sample, &info, &system, menu.m_project, 0);
    // Restored before the result is looked at, so an abandoned nested edit puts the outer
    // request's state back as well.
    CurrentHelpController = help;
    CurrentNmpMarker = marker;
    OperandPositions = positions;
    // A negative cursor means there is no result to take over, and the page keeps its text.
    if (newCursor < 0) return;
    SetPageBytes(page, result, codePage);
    // The opposite conversion: the bytes left of the new cursor are decoded and their characters
    // counted.
    page->SetInsertionPoint(long(Shown(result.Left(size_t(newCursor)), codePage).length()));
    page->SetFirstVisibleLineNumber(firstLine);
    // Moves the automatic insertion point by the change in length: with 40 before, and a last
    // position going from 100 to 112, it becomes 52. A negative value means there was none.
    if (autoInsertion >= 0) page->SetAutoInsertionPoint(autoInsertion + page->GetLastPosition() - lastPosition);
}

}  // namespace

wxString XpdPageBytes(ZORPTextCtrl* page, long codePage) {
    // The control ends its last line with a line end of its own.
    wxString held = page->GetValue(false, false);
    // Exactly one line end is removed, so blank lines typed at the end survive. The two-character
    // form is tested first, as otherwise its carriage return would stay behind.
    if (held.EndsWith("\r\n")) held.RemoveLast(2);
    else if (held.EndsWith("\n") || held.EndsWith("\r")) held.RemoveLast();
    if (PageCodePage(page) == FieldCodePage(codePage)) return held;
    return Bytes(Shown(held, PageCodePage(page)), codePage);
}

// ---------------------------------------------------------------------------
// MyXPDTreeCtrl

MyXPDTreeCtrl::MyXPDTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxTreeCtrl(parent, id, pos, size, style) {
    // Belongs to this control and is deleted in the destructor, since it is never attached to a
    // menu bar.
    m_popup = new wxMenu;
    m_popup->Append(kInsertBTA, wxGetTranslation("Insert new BTA Definition"));
    m_popup->Append(kInsertBTS, wxGetTranslation("Insert new BTS Definition"));
    m_popup->Append(kInsertComment, wxGetTranslation("Insert Blank or Comment Line"));
    m_popup->AppendSeparator();
    m_popup->Append(kDeleteItem, wxGetTranslation("Delete this Item"));
    AssignImageList(MakeRpeTreeImages());
    // Labels 0 to 2 are the page titles for BTA, labels 3 and 4 those for BTS.
    const char* labels[5] = {"Start Tag Action", "End Tag Action", "Partial Contents Tag Action",
                             "Start Tag Action/String", "End Tag Action/String"};
    for (int i = 0; i < 5; ++i) m_pageLabels[i] = wxGetTranslation(labels[i]);
    Bind(wxEVT_RIGHT_DOWN, &MyXPDTreeCtrl::OnRightDown, this);
    Bind(wxEVT_LEFT_DCLICK, &MyXPDTreeCtrl::OnLeftDClick, this);
    Bind(wxEVT_TREE_SEL_CHANGING, &MyXPDTreeCtrl::OnSelChanging, this, id);
    Bind(wxEVT_TREE_SEL_CHANGED, &MyXPDTreeCtrl::OnSelChanged, this, id);
    Bind(wxEVT_MENU, &MyXPDTreeCtrl::OnInsertDefinition, this, kInsertBTA, kInsertBTS);
    Bind(wxEVT_MENU, &MyXPDTreeCtrl::OnInsertComment, this, kInsertComment);
    Bind(wxEVT_MENU, &MyXPDTreeCtrl::OnDeleteItem, this, kDeleteItem);
}

MyXPDTreeCtrl::~MyXPDTreeCtrl() { delete m_popup; }

// Must be called before Fill, because labels are converted with this code page as they are added.
void MyXPDTreeCtrl::SetOwner(MySashPanel* owner, long codePage) {
    m_owner = owner;
    m_codePage = codePage;
}

wxString MyXPDTreeCtrl::GetLabel(const wxTreeItemId& item) const {
    return item.IsOk() ? Bytes(GetItemText(item), m_codePage) : wxString();
}

// Null for an invalid item and for items that are not definitions. The other methods use this to
// tell a definition from a comment, a block node or a root.
XPDTreeItemData* MyXPDTreeCtrl::GetData(const wxTreeItemId& item) const {
    return item.IsOk() ? dynamic_cast<XPDTreeItemData*>(GetItemData(item)) : nullptr;
}

// An invalid parent makes the node the tree's root. Item data is attached to definitions alone;
// the tree owns it from then on.
wxTreeItemId MyXPDTreeCtrl::AddNode(const wxTreeItemId& parent, const XpdNode& node) {
    const bool upper = node.kind == XpdNode::Root || node.kind == XpdNode::Block || node.kind == XpdNode::End;
    const int image = upper ? RpeParentImage : RpeChildImage;
    const int selected = upper ? RpeParentSelImage : RpeChildSelImage;
    wxTreeItemData* data = nullptr;
    if (node.kind == XpdNode::Definition) {
        wxString contents = node.contents;
        data = new XPDTreeItemData(contents, node.separator);
    }
    const wxString label = Shown(node.label, m_codePage);
    if (!parent.IsOk()) return AddRoot(label, image, selected, data);
    return AppendItem(parent, label, image, selected, data);
}

void MyXPDTreeCtrl::Fill(const XpdBlock& block) {
    DeleteAllItems();
    m_topNodes.clear();
    // The old ids point at deleted items. An invalid m_blockNode is also what marks a single
    // definition without a block.
    m_blockNode = m_rootNode = wxTreeItemId();
    if (block.HasBlock()) {
        // The first top node is the tree's root and its first child is the BEGINXPD node. Further
        // children, such as the end of the block, become siblings of that node, and the
        // definitions hang one level below.
        const XpdNode& root = block.top[0];
        m_rootNode = AddNode(wxTreeItemId(), root);
        for (size_t i = 0; i < root.children.size(); ++i) {
            const wxTreeItemId id = AddNode(m_rootNode, root.children[i]);
            if (i == 0) m_blockNode = id;
            for (const XpdNode& child : root.children[i].children) AddNode(id, child);
        }
        return;
    }
    // Without a block node the single definition (and a line after its end
    // keyword) hang under a hidden-label root.
    m_rootNode = AddRoot(wxString(), RpeParentImage, RpeParentSelImage);
    for (const XpdNode& node : block.top) m_topNodes.push_back(AddNode(m_rootNode, node));
}

// Rebuilds the model from the tree, so inserted, deleted and edited items are all taken as they
// stand now. The kind follows from the item data or the block node's id; an item that is neither
// keeps the default kind.
XpdNode MyXPDTreeCtrl::ToModel(const wxTreeItemId& item) const {
    XpdNode node;
    node.label = GetLabel(item);
    if (const XPDTreeItemData* data = GetData(item)) {
        node.kind = XpdNode::Definition;
        node.contents = data->GetBody();
        node.separator = data->GetExtra();
        node.hasData = !node.contents.empty() || !node.separator.empty();
    } else if (item == m_blockNode) {
        node.kind = XpdNode::Block;
    }
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = GetFirstChild(item, cookie); c.IsOk(); c = GetNextChild(item, cookie))
        node.children.push_back(ToModel(c));
    return node;
}

// Writes `start` and the siblings after it, each with its children; siblings before it are left
// out.
void MyXPDTreeCtrl::WriteItems(const wxTreeItemId& start, wxString& out, const wxString& lineEnd) const {
    std::vector<XpdNode> nodes;
    for (wxTreeItemId i = start; i.IsOk(); i = GetNextSibling(i)) nodes.push_back(ToModel(i));
    WriteXpdItems(nodes, 0, out, lineEnd);
}

wxString MyXPDTreeCtrl::WriteBlock(const wxString& lineEnd) const {
    wxString out;
    // Starting at the block node rather than the root keeps the root's label out of the text.
    // Without a block, writing starts at the first child of the hidden root.
    if (m_blockNode.IsOk()) {
        WriteItems(m_blockNode, out, lineEnd);
    } else if (m_rootNode.IsOk()) {
        wxTreeItemIdValue cookie;
        WriteItems(GetFirstChild(m_rootNode, cookie), out, lineEnd);
    }
    // Removes blanks and line ends after the last item, so the command ends at its last visible
    // character.
    while (!out.empty() && (out.Last() == ' ' || out.Last() == '\t' || out.Last() == '\r' || out.Last() == '\n'))
        out.RemoveLast();
    return out;
}

void MyXPDTreeCtrl::OnRightDown(wxMouseEvent& event) {
    int flags = 0;
    const wxTreeItemId hit = HitTest(event.GetPosition(), flags);
    if (!hit.IsOk() || hit == GetRootItem()) return;
    // Selected before the menu opens, because the menu handlers act on the current selection. If
    // pages were changed, this also brings up the question about keeping the changes.
    SelectItem(hit);
    // A single definition offers no menu.
    if (!m_blockNode.IsOk()) return;
    const wxString label = GetLabel(GetSelection());
    // New items go in after the selected one, which here would put them outside the block.
    if (label.StartsWith("ENDXPD")) return;
    // The same menu object is used each time, so an item disabled at the previous opening has to
    // be enabled again.
    for (int id : {kInsertBTA, kInsertBTS, kInsertComment, kDeleteItem}) m_popup->Enable(id, true);
    if (label.StartsWith("BEGINXPD")) m_popup->Enable(kDeleteItem, false);
    ZORPPopupMenu(this, m_popup, wxPoint(50, 50));
}

// A double click on a definition steps to the next page and wraps round: with three pages, page 2
// leads to (2 + 1) % 3 = 0.
void MyXPDTreeCtrl::OnLeftDClick(wxMouseEvent& event) {
    event.Skip();
    if (!GetData(GetSelection()) || !m_owner || !m_owner->m_notebook) return;
    wxNotebook* book = m_owner->m_notebook;
    if (book->GetPageCount() == 0) return;
    book->SetSelection((size_t(book->GetSelection() + 1)) % book->GetPageCount());
}

// Stores the changed pages in the item that is being left, while it is still the selected one. The
// builder also calls this directly on OK, because closing the dialog changes no selection.
void MyXPDTreeCtrl::OnSelChanging(wxTreeEvent& event) {
    // The flag lets one commit run per selection change, and OnSelChanged clears it. Without it, a
    // further changing event before that would ask the question again.
    if (m_committing) return;
    m_committing = true;
    if (!m_owner) return;
    bool modified = false;
    for (ZORPTextCtrl* page : m_owner->m_pages)
        if (page && page->IsModified()) modified = true;
    if (!modified) return;
    const wxTreeItemId item = GetSelection();
    XPDTreeItemData* data = GetData(item);
    // Blocks, comments and other items without data have nowhere to keep page text.
    if (!data) return;
    wxString label = GetLabel(item);
    label.Trim(true);
    // Id 0 marks the builder's own event on OK, where the changes are kept without asking.
    if (event.GetId() != 0) {
        wxString text;
        psprintf(text, wxGetTranslation("XPD node contents for \"%1$s\" have been changed.\nDo you want to keep changes?").utf8_str().data(),
                 Shown(label, m_codePage));
        wxMessageDialog ask(this, text, wxGetTranslation("XPD Node Contents"), wxYES_NO);
        // Answering No leaves the item's old contents in place. The typed text then goes away when
        // OnSelChanged loads the pages for the next item.
        if (ask.ShowModal() != wxID_YES) return;
    }
    const wxString separator = data->GetExtra();
    wxString p[3];
    for (int i = 0; i < 3; ++i) p[i] = XpdPageBytes(m_owner->m_pages[i], m_codePage);
    wxString contents = ComposeXpdContents(p[0], p[1], p[2], label);
    // The separator between label and contents is not shown in a page, so it is carried over from
    // the old data.
    SetItemData(item, new XPDTreeItemData(contents, separator));
    event.Skip();
}

// Loads the new item's contents into the pages. An item without data gives three empty pages that
// cannot be edited.
void MyXPDTreeCtrl::OnSelChanged(wxTreeEvent&) {
    m_committing = false;
    if (!m_owner) return;
    const wxTreeItemId item = GetSelection();
    XPDTreeItemData* data = GetData(item);
    const wxString label = GetLabel(item);
    wxString parts[3];
    if (data) {
        const bool bts = label.StartsWith("BTS");
        if (m_owner->m_notebook && m_owner->m_notebook->GetPageCount() == 3)
            for (int i = 0; i < 3; ++i)
                m_owner->m_notebook->SetPageText(size_t(i), bts ? m_pageLabels[3 + i < 5 ? 3 + i : 5] : m_pageLabels[i]);
        SplitXpdContents(data->GetBody(), parts);
    }
    for (int i = 0; i < 3; ++i) {
        ZORPTextCtrl* page = m_owner->m_pages[i];
        if (!page) continue;
        // Editable while the text is loaded; the final state is set below.
        page->SetEditable(true);
        SetPageBytes(page, parts[i], m_codePage);
        // Loading is not an edit. Clearing the modified mark here means that OnSelChanging reacts
        // to later changes alone.
        page->DiscardEdits();
        // The third page, for partial contents, can be edited for BTA alone; the first two for any
        // definition.
        page->SetEditable(data != nullptr && (i < 2 || label.StartsWith("BTA")));
        page->GetWindow()->Refresh();
    }
}

// The new definition starts with empty actions, written as {} {} for BTA and () () for BTS. The
// suggested name is the path of the element selected in the XML tree, if there is one.
void MyXPDTreeCtrl::OnInsertDefinition(wxCommandEvent& event) {
    const wxString keyword = event.GetId() == kInsertBTA ? "BTA" : "BTS";
    const wxString contents = keyword == "BTA" ? " {} {}" : " () ()";
    wxString caption;
    psprintf(caption, wxGetTranslation("Insert %1$s Definition").utf8_str().data(), keyword);
    wxString path;
    if (m_owner && m_owner->m_xmlTree && m_owner->m_xmlTree->GetSelection().IsOk())
        path = DefaultXpdPath(m_owner->m_xmlTree->PathOf(m_owner->m_xmlTree->GetSelection()));
    myTextEntryDialog ask(this, wxGetTranslation("Enter the XML variable name for this definition"), caption,
                          Shown(path, m_codePage), wxOK | wxCANCEL);
    // The dialog's own OK handler ends it with 5100. Any other ending gives an empty value, and
    // then nothing is inserted.
    wxString value = ask.ShowModal() == 5100 || ask.GetReturnCode() == wxID_OK ? ask.GetValue() : wxString();
    value.Trim(true).Trim(false);
    // Brings the name to the form that starts with a slash: both ^order and order become /order.
    if (value.StartsWith("^")) value[0] = '/';
    if (!value.empty() && !value.StartsWith("/")) value.Prepend("/");
    if (!value.empty()) InsertNode(keyword + " " + value, contents);
}

void MyXPDTreeCtrl::OnInsertComment(wxCommandEvent&) {
    wxTextEntryDialog ask(nullptr, wxGetTranslation("Enter comment or press OK for blank line"),
                          wxGetTranslation("Insert Blank or Comment Line"), wxString(), wxOK | wxCANCEL);
    if (ask.ShowModal() != wxID_OK) return;
    wxString text = Bytes(ask.GetValue(), m_codePage);
    // A comment line must start with %, so it is added when missing. Empty text stays empty and
    // makes a blank line.
    if (!text.empty() && !text.StartsWith("%")) text.Prepend("%");
    InsertNode(text, wxString());
}

void MyXPDTreeCtrl::OnDeleteItem(wxCommandEvent&) {
    wxMessageDialog ask(this, wxGetTranslation("Delete this item?"), wxGetTranslation("Confirmation"), wxOK | wxCANCEL);
    if (ask.ShowModal() == wxID_CANCEL) return;
    const wxTreeItemId item = GetSelection();
    // The block node and the root hold the rest of the tree, so they are kept even after a
    // confirmed question.
    if (item.IsOk() && item != m_blockNode && item != m_rootNode) Delete(item);
}

// The place depends on the selection: on BEGINXPD the new item becomes the block's first child, on
// another item it follows that item on the same level. Without a usable selection nothing is added
// and the returned id is invalid.
wxTreeItemId MyXPDTreeCtrl::InsertNode(const wxString& label, const wxString& contents) {
    const wxTreeItemId selected = GetSelection();
    XpdNode node;
    node.label = label;
    wxString body = contents;
    // The blank after the keyword is part of the test. Comments and blank lines fail it and get no
    // item data.
    if (label.StartsWith("BTA ") || label.StartsWith("BTS ")) {
        node.kind = XpdNode::Definition;
        // " {} {}": the blank is the separator, the rest the contents.
        node.separator = body.StartsWith(" ") ? " " : "";
        // For " {} {}" the separator is one blank and the contents are "{} {} ", with a closing
        // blank added.
        node.contents = body.Mid(node.separator.length()) + " ";
    }
    wxTreeItemData* data = node.kind == XpdNode::Definition ? new XPDTreeItemData(node.contents, node.separator) : nullptr;
    const wxString shown = Shown(label, m_codePage);
    wxTreeItemId added;
    if (selected.IsOk() && GetLabel(selected).StartsWith("BEGINXPD")) {
        added = InsertItem(selected, 0, shown, RpeChildImage, RpeChildSelImage, data);
        Expand(selected);
    } else if (selected.IsOk() && GetItemParent(selected).IsOk()) {
        added = InsertItem(GetItemParent(selected), selected, shown, RpeChildImage, RpeChildSelImage, data);
    } else {
        // No item took the data over, so it has to be freed here.
        delete data;
    }
    return added;
}

// ---------------------------------------------------------------------------
// MyXMLTreeCtrl

MyXMLTreeCtrl::MyXMLTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxTreeCtrl(parent, id, pos, size, style) {
    Bind(wxEVT_TREE_SEL_CHANGED, &MyXMLTreeCtrl::OnSelChanged, this, id);
}

void MyXMLTreeCtrl::SetOwner(MySashPanel* owner, long codePage) {
    m_owner = owner;
    m_codePage = codePage;
}

// An item names its parent by index in the list, and the parent must come earlier, because its
// tree id is looked up at once. `ids` and `depth` run parallel to `items`.
void MyXMLTreeCtrl::FillTree(const wxString& sample) {
    DeleteAllItems();
    const std::vector<XmlSampleItem> items = FillXmlSample(sample);
    std::vector<wxTreeItemId> ids;
    std::vector<int> depth;
    ids.reserve(items.size());
    for (const XmlSampleItem& item : items) {
        const wxString label = Shown(item.label, m_codePage);
        if (item.parent < 0) {
            ids.push_back(AddRoot(label));
            depth.push_back(0);
            continue;
        }
        // Climbs until the parent is above the limit. If A is at depth 999 and its child B at
        // 1000, a child C of B is attached to A and shown beside B at depth 1000.
        int parent = item.parent;
        while (depth[size_t(parent)] >= kMaxShownDepth) parent = items[size_t(parent)].parent;
        ids.push_back(AppendItem(ids[size_t(parent)], label));
        depth.push_back(depth[size_t(parent)] + 1);
    }
}

// The path runs from the item up to the root: for c inside b inside a it is c, b, a.
wxArrayString MyXMLTreeCtrl::PathOf(const wxTreeItemId& item) const {
    wxArrayString path;
    for (wxTreeItemId i = item; i.IsOk(); i = GetItemParent(i)) path.Add(Bytes(GetItemText(i), m_codePage));
    return path;
}

void MyXMLTreeCtrl::OnSelChanged(wxTreeEvent&) {
    const wxTreeItemId item = GetSelection();
    if (!item.IsOk() || GetItemText(item).empty() || !m_owner || !m_owner->m_xpdTree) return;
    MyXPDTreeCtrl* xpd = m_owner->m_xpdTree;
    // Goes down through the first children to the first item without any. In a block that is its
    // first definition, otherwise the single definition, and its siblings are the candidates.
    wxTreeItemId first = xpd->GetRootItem();
    while (first.IsOk() && xpd->ItemHasChildren(first)) {
        wxTreeItemIdValue cookie;
        first = xpd->GetFirstChild(first, cookie);
    }
    std::vector<wxTreeItemId> nodes;
    wxArrayString labels;
    for (wxTreeItemId n = first; n.IsOk(); n = xpd->GetNextSibling(n)) {
        nodes.push_back(n);
        labels.Add(xpd->GetLabel(n));
    }
    // The index refers to `labels`, which is filled in step with `nodes`. A negative result clears
    // the selection in the definitions tree.
    const int match = MatchXpdDefinition(PathOf(item), labels);
    if (match >= 0)
        xpd->SelectItem(nodes[size_t(match)]);
    else
        xpd->Unselect();
}

// ---------------------------------------------------------------------------
// MySashPanel

MySashPanel::MySashPanel(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER) {
    // Created before the left window, because the layout serves the children in order: the top
    // strip takes the full width first, then the left one takes its share of the height that
    // remains.
    m_top = new wxSashLayoutWindow(this, 1000, wxDefaultPosition, wxDefaultSize, wxSW_3D | wxCLIP_CHILDREN,
                                   "layoutWindow");
    // For a top strip the height counts and the width follows the panel. The left window below is
    // the reverse: 300 is its width.
    m_top->SetDefaultSize(wxSize(2000, 150));
    m_top->SetOrientation(wxLAYOUT_HORIZONTAL);
    m_top->SetAlignment(wxLAYOUT_TOP);
    m_top->SetSashVisible(wxSASH_BOTTOM, true);
    m_top->SetMinimumSizeX(15);
    m_top->SetMinimumSizeY(15);
    m_top->SetExtraBorderSize(2);
    m_left = new wxSashLayoutWindow(this, 1001, wxDefaultPosition, wxDefaultSize, wxSW_3D | wxCLIP_CHILDREN,
                                    "layoutWindow");
    m_left->SetDefaultSize(wxSize(300, 2000));
    m_left->SetOrientation(wxLAYOUT_VERTICAL);
    m_left->SetAlignment(wxLAYOUT_LEFT);
    m_left->SetSashVisible(wxSASH_RIGHT, true);
    m_left->SetMinimumSizeX(15);
    m_left->SetMinimumSizeY(15);
    m_left->SetExtraBorderSize(2);
    m_main = new wxSashLayoutWindow(this, 1002, wxDefaultPosition, wxDefaultSize, wxSW_3D | wxCLIP_CHILDREN,
                                    "layoutWindow");
    m_main->SetDefaultSize(wxSize(1000, 2000));
    m_main->SetOrientation(wxLAYOUT_VERTICAL);
    m_main->SetAlignment(wxLAYOUT_LEFT);
    m_main->SetMinimumSizeX(15);
    m_main->SetMinimumSizeY(15);
    Bind(wxEVT_SIZE, &MySashPanel::OnSize, this);
    // The ids 1000 to 1002 are those of the three windows, and OnSashDrag tells them apart by id.
    Bind(wxEVT_SASH_DRAGGED, &MySashPanel::OnSashDrag, this, 1000, 1002);
}

void MySashPanel::OnSize(wxSizeEvent&) {
    // m_main is named as the window that gets whatever space the other two leave.
    wxLayoutAlgorithm().LayoutWindow(this, m_main);
}

void MySashPanel::OnSashDrag(wxSashEvent& event) {
    // A drag that ends out of range leaves the sizes as they were.
    if (event.GetDragStatus() == wxSASH_STATUS_OUT_OF_RANGE) return;
    // A drag sets the one measure its sash controls, the height of the top window or the width of
    // the left one; the layout supplies the other.
    if (event.GetId() == 1000) m_top->SetDefaultSize(wxSize(1000, event.GetDragRect().height));
    if (event.GetId() == 1001) m_left->SetDefaultSize(wxSize(event.GetDragRect().width, 1000));
    wxLayoutAlgorithm().LayoutWindow(this, m_main);
    Refresh();
}

// ---------------------------------------------------------------------------
// myTextEntryDialog

myTextEntryDialog::myTextEntryDialog(wxWindow* parent, const wxString& message, const wxString& caption,
                                     const wxString& value, long style, const wxPoint& pos)
    : wxDialog(parent, wxID_ANY, caption, pos, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU), m_style(style) {
    wxBusyCursor busy;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, message), 0, wxALL, 10);
    // The button flags are taken out of the style, because the rest is passed on as the text
    // control's style.
    m_field = new MyTextCtrl(this, 6399, value, wxDefaultPosition, wxSize(300, -1),
                             style & ~(wxOK | wxCANCEL | wxCENTRE), 64);
    m_field->ChangeValue(value);
    sizer->Add(m_field, 1, wxEXPAND | wxLEFT | wxRIGHT, 15);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, 5100, wxGetTranslation("OK"));
    buttons->Add(ok, 0, wxALL, 5);
    // OK is always there; Cancel is added on request.
    if (style & wxCANCEL) buttons->Add(new wxButton(this, wxID_CANCEL, wxGetTranslation("Cancel")), 0, wxALL, 5);
    sizer->Add(buttons, 0, wxALIGN_CENTRE | wxALL, 10);
    SetSizerAndFit(sizer);
    Centre();
    m_field->SetFocus();
    ok->Bind(wxEVT_BUTTON, &myTextEntryDialog::OnOK, this);
}

// Calls the base class's GetValue by name, so an override in MyTextCtrl is not used. The field is
// read directly, so the value can be had as long as the dialog object exists, even after it was
// closed.
wxString myTextEntryDialog::GetValue() const { return m_field->wxTextCtrl::GetValue(); }

void myTextEntryDialog::OnOK(wxCommandEvent&) {
    m_value = m_field->wxTextCtrl::GetValue();
    // Ends with 5100 rather than wxID_OK, the same code the builder dialogs return, so callers
    // have to compare with that.
    EndDialog(5100);
}

// ---------------------------------------------------------------------------
// The builder

bool ZORPXPDItemCmd(MyMenu& menu, int action, const wxString& keyword) {
    const bool insert = action == 301;
    // The pages' handlers (and their nested ZivudEdezivs) outlive the pages.
    std::unique_ptr<MyHandler> handlers[3];
    // The declaration order sets the clean-up order, which is the reverse: first `release` empties
    // the notebook, then the dialog goes, then the pages and last the handlers the pages call.
    std::unique_ptr<ZORPTextCtrl> pages[3];
    const wxString title = insert ? _("Insert an XPD Item") : _("Edit an XPD Item");
    MyDialogPtr owner(new MyDialog(&menu, keyword, keyword + wxGetTranslation(" Dialog"), menu.m_parent, 6225, title,
                                   wxDefaultPosition, wxSize(830, 540 + 2 * menu.m_extraWidth),
                                   wxCAPTION | wxSYSTEM_MENU | wxTAB_TRAVERSAL, "dialogBox"));
    MyDialog& d = *owner;
    MySashPanel* panel = nullptr;
    // The pages leave the notebook before the controls take their windows away.
    struct PageRelease {
        MySashPanel*& panel;
        // Holds the panel pointer by reference because the panel is made later. On an early return
        // the pointer may still be null or the notebook missing, and then nothing is done.
        // RemovePage takes a page out without deleting its window, which belongs to the page
        // control.
        ~PageRelease() {
            if (panel && panel->m_notebook)
                while (panel->m_notebook->GetPageCount() > 0) panel->m_notebook->RemovePage(0);
        }
    } release{panel};
    const long codePage = menu.m_codePage;

    panel = new MySashPanel(&d, 1003);
    auto* at = new wxLayoutConstraints;
    at->top.SameAs(&d, wxTop, 20);
    at->left.SameAs(&d, wxLeft, 10);
    at->right.SameAs(&d, wxRight, 10);
    at->height.PercentOf(&d, wxHeight, 80);
    panel->SetConstraints(at);
    panel->m_xmlTree = new MyXMLTreeCtrl(panel->m_top, 6380, wxDefaultPosition, wxDefaultSize, wxTR_HAS_BUTTONS);
    panel->m_xmlTree->SetOwner(panel, codePage);
    panel->m_notebook = new wxNotebook(panel->m_main, 6399);
    for (int i = 0; i < 3; ++i) {
        handlers[i] = std::make_unique<MyHandler>(menu);
        pages[i] = CreateSourceEditor(menu, handlers[i].get(), panel->m_notebook,
                                      wxTE_MULTILINE | wxHSCROLL | wxVSCROLL);
        // Returning here still runs the whole clean-up, so pages already made are released in
        // order.
        if (!pages[i]) return false;
        panel->m_pages[i] = pages[i].get();
    }
    // All pages hold their text in the code page of the first one's system encoding.
    const int encoding = pages[0]->GetSystemCharEncoding();
    // Set before text is loaded, because SetPageBytes and XpdPageBytes convert according to each
    // page's code page.
    for (auto& page : pages) page->SetCharEncoding(encoding);
    panel->m_xpdTree = new MyXPDTreeCtrl(panel->m_left, 6379, wxPoint(10, 5), wxDefaultSize, wxTR_HAS_BUTTONS);
    panel->m_xpdTree->SetFont(wxFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    // The owner and its pages have to be in place before Fill, as the selection handlers use them.
    panel->m_xpdTree->SetOwner(panel, codePage);
    auto* xmlLabel = new wxStaticText(&d, 6399, _("XML Data"));
    auto* xpdLabel = new wxStaticText(&d, 6399, _("XML Processing Definitions (XPD)"));
    auto* xmlAt = new wxLayoutConstraints;
    xmlAt->bottom.SameAs(panel, wxTop);
    xmlAt->left.SameAs(panel, wxLeft, 10);
    xmlAt->width.AsIs();
    xmlAt->height.AsIs();
    xmlLabel->SetConstraints(xmlAt);
    auto* xpdAt = new wxLayoutConstraints;
    xpdAt->top.Below(panel, 3);
    xpdAt->left.SameAs(panel, wxLeft, 10);
    xpdAt->width.AsIs();
    xpdAt->height.AsIs();
    xpdLabel->SetConstraints(xpdAt);

    // The block: read at the keyword, or a skeleton that replaces nothing.
    const XpdBlock block = insert ? InsertedXpdBlock(keyword, menu.m_keywordPos)
                                  : ReadXpdBlock(menu.m_text, menu.m_keywordPos);
    MyXPDTreeCtrl* xpd = panel->m_xpdTree;
    xpd->Fill(block);

    d.Centre();
    const bool bts = keyword == "BTS";
    // BTS has two actions, so its third page gets an empty title.
    const char* titles[3] = {bts ? "Start Tag Action/String" : "Start Tag Action",
                             bts ? "End Tag Action/String" : "End Tag Action", bts ? "" : "Partial Contents Tag Action"};
    for (int i = 0; i < 3; ++i) panel->m_notebook->AddPage(panel->m_pages[i]->GetWindow(), *titles[i] ? wxGetTranslation(titles[i]) : wxString());

    const wxString& sample = menu.SampleData();
    // Text before the first < is not part of the XML and is cut off. Sample data without any <
    // gives an empty tree.
    const int lt = sample.Find('<');
    panel->m_xmlTree->FillTree(lt == wxNOT_FOUND ? wxString() : sample.Mid(size_t(lt)));
    panel->m_xmlTree->ExpandAllChildren(panel->m_xmlTree->GetRootItem());
    if (xpd->m_rootNode.IsOk()) xpd->Expand(xpd->m_rootNode);
    if (xpd->m_blockNode.IsOk()) xpd->Expand(xpd->m_blockNode);

    // The label is exactly BEGINXPD when the command has a block. The first element below the XML
    // root is then selected, and its handler looks for the matching definition.
    const bool bareBlock = xpd->m_blockNode.IsOk() && xpd->GetLabel(xpd->m_blockNode) == "BEGINXPD";
    if (bareBlock) {
        wxTreeItemIdValue cookie;
        const wxTreeItemId first = panel->m_xmlTree->GetFirstChild(panel->m_xmlTree->GetRootItem(), cookie);
        if (first.IsOk()) panel->m_xmlTree->SelectItem(first);
        panel->m_xmlTree->SetFocus();
    } else {
        wxTreeItemIdValue cookie;
        // For a single definition the first item under the hidden root is selected, which loads
        // the pages straight away.
        const wxTreeItemId parent = xpd->m_blockNode.IsOk() ? xpd->m_blockNode : xpd->m_rootNode;
        const wxTreeItemId first = parent.IsOk() ? xpd->GetFirstChild(parent, cookie) : wxTreeItemId();
        if (first.IsOk()) xpd->SelectItem(first);
    }
    d.SetAutoLayout(true);
    d.Layout();
    wxLayoutAlgorithm().LayoutWindow(panel, panel->m_main);

    // Anything but OK drops the dialog's tree with the edits already stored in it, and the command
    // text is not set.
    if (d.ShowModal() != 5100) return false;
    // The last selected item may still have typed text in its pages. This must run before
    // WriteBlock, which reads the items and not the pages.
    wxTreeEvent commit(wxEVT_TREE_SEL_CHANGING, xpd, xpd->GetSelection());
    commit.SetId(0);
    xpd->OnSelChanging(commit);
    // An existing block keeps its own line end. Otherwise the request's is used, and a plain
    // newline when that is empty too.
    const wxString lineEnd = block.lineEnd.empty() ? (menu.m_eol.empty() ? wxString("\n") : menu.m_eol) : block.lineEnd;
    menu.m_commandText = xpd->WriteBlock(lineEnd);
    menu.m_lengthDelta = 0;
    // An edit replaces the text from the block's start to its end. An insert leaves the request's
    // replace range alone.
    if (!insert) {
        menu.m_replaceStart = block.start;
        menu.m_replaceEnd = block.end;
    }
    return true;
}
