/*
 * Keeps the page layouts as children of one root, each with its code in its item data, while one
 * attached editor shows the code of a selected page. Text goes back from the editor to the item
 * when the selection is about to change, on a right click and before the layouts are collected or
 * checked. The label is what tells the repeat marker from a page, and a page's number is its place
 * among its siblings. Adding or deleting a page therefore ends in a renumbering that rewrites
 * labels and stored code. AddLayouts creates the root that the other operations build on.
 */
#include "PageDefTreeCtrl.h"

#include <wx/msgdlg.h>
#include <wx/settings.h>

#include "ui/MyTreeItemData.h"
#include "PopupSeam.h"
#include "text/ZORPPsprintf.h"
#include "ui/ZORPTextCtrl.h"

namespace {

// The event table matches the two selection handlers by TreeId, so a tree created with another id
// would neither store nor show code when the selection changes.
enum { DeleteLayoutId = 0, AddLayoutId = 1, RepeatLayoutId = 2, TreeId = 100 };

}  // namespace

wxBEGIN_EVENT_TABLE(PageDefTreeCtrl, wxTreeCtrl)
    EVT_TREE_SEL_CHANGING(TreeId, PageDefTreeCtrl::OnSelChanging)
    EVT_TREE_SEL_CHANGED(TreeId, PageDefTreeCtrl::OnSelChanged)
    EVT_RIGHT_DOWN(PageDefTreeCtrl::OnRightDown)
    EVT_MENU(DeleteLayoutId, PageDefTreeCtrl::OnDeleteLayout)
    EVT_MENU(AddLayoutId, PageDefTreeCtrl::OnAddLayout)
    EVT_MENU(RepeatLayoutId, PageDefTreeCtrl::OnRepeatFinalLayout)
wxEND_EVENT_TABLE()

PageDefTreeCtrl::PageDefTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
    : wxTreeCtrl(parent, id, pos, size, style),
      m_repeatLabel(wxGetTranslation("Repeat Final Layout")),
      m_pageLabel(wxGetTranslation("Page %d Layout")),
      m_commentTemplate(wxGetTranslation("\t%%\t\tLayout for Page %d\n")),
      m_owner(parent) {
    m_popup.Append(DeleteLayoutId, wxGetTranslation("Delete This Page Layout"));
    m_popup.Append(AddLayoutId, wxGetTranslation("Add New Page Layout"));
    m_popup.Append(RepeatLayoutId, wxGetTranslation("Repeat Final Page Layout"));
    // The face name and encoding come from the system's GUI font; with a face name given, the
    // teletype family is just a fallback.
    const wxFont normal = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    SetFont(wxFont(9, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, normal.GetFaceName(),
                   normal.GetEncoding()));
}

// The items go while the editor is detached: deleting them must not reach it.
PageDefTreeCtrl::~PageDefTreeCtrl() {
    m_editor = nullptr;
    DeleteAllItems();
}

// The editor is borrowed, not owned. Detach it with null before it is destroyed if the tree lives
// on, because selection events keep using the pointer.
void PageDefTreeCtrl::SetEditor(ZORPTextCtrl* editor, const wxString& eol) {
    m_editor = editor;
    m_eol = eol.empty() ? wxString("\n") : eol;
}

// Pages are appended with an empty label, which RenumberLayouts then fills: two pages and a marker
// become "Page 1 Layout", "Page 2 Layout" and the marker. Call it on an empty tree, since a
// wxTreeCtrl takes one root.
void PageDefTreeCtrl::AddLayouts(const std::vector<PageDefLayout>& layouts) {
    const wxTreeItemId root = AddRoot(wxGetTranslation("Page Layouts"));
    for (const PageDefLayout& layout : layouts)
        AppendItem(root, layout.repeat ? m_repeatLabel : wxString(), -1, -1, new MyTreeItemData(layout.text));
    RenumberLayouts();
}

// Gives an empty string for an invalid item and for one without layout data, such as a freshly
// added root.
wxString PageDefTreeCtrl::GetLayoutText(const wxTreeItemId& item) const {
    auto* data = item.IsOk() ? dynamic_cast<MyTreeItemData*>(GetItemData(item)) : nullptr;
    return data ? data->GetText() : wxString();
}

void PageDefTreeCtrl::SetLayoutText(const wxTreeItemId& item, const wxString& text) {
    SetItemData(item, new MyTreeItemData(text));  // the tree deletes the old one
}

bool PageDefTreeCtrl::IsRepeatItem(const wxTreeItemId& item) const {
    return item.IsOk() && GetItemText(item).Contains(m_repeatLabel);
}

int PageDefTreeCtrl::Warn(const wxString& text, const wxString& caption, long style) {
    wxMessageDialog box(this, text, caption, style);
    return box.ShowModal();
}

// An item without layout data leaves the editor's text as it was; the window is refreshed either
// way.
void PageDefTreeCtrl::ShowLayoutText(const wxTreeItemId& item) {
    if (!m_editor) return;
    if (item.IsOk() && dynamic_cast<MyTreeItemData*>(GetItemData(item))) m_editor->SetValue(GetLayoutText(item), false);
    if (wxWindow* window = m_editor->GetWindow()) window->Refresh();
}

// Needs an attached editor; both callers test m_editor first.
wxString PageDefTreeCtrl::GetEditorText() const {
    wxString text = m_editor->GetValue(false, false);
    // Typed line ends, and the one the control adds to the last line, are its
    // own CR LF: the layouts use the edited text's line end.
    if (m_eol != "\r\n") text.Replace("\r\n", m_eol);
    return text;
}

void PageDefTreeCtrl::StoreEditorText() {
    const wxTreeItemId selected = GetSelection();
    if (selected.IsOk() && m_editor) SetLayoutText(selected, GetEditorText());
}

// The new item becomes the next sibling of the selected one, or the first child of the root when
// the root or nothing is selected. It gets its empty data before SelectItem, whose events store
// the editor's text in the item being left and then show the new item's code.
wxTreeItemId PageDefTreeCtrl::InsertLayoutItem(const wxString& label) {
    const wxTreeItemId selected = GetSelection();
    const wxTreeItemId parent = selected.IsOk() ? GetItemParent(selected) : wxTreeItemId();
    wxTreeItemId item;
    if (parent.IsOk())
        item = InsertItem(parent, selected, label, -1, -1, new MyTreeItemData(wxString()));
    else
        item = PrependItem(GetRootItem(), label, -1, -1, new MyTreeItemData(wxString()));
    SelectItem(item);
    return item;
}

// Works on the stored code, not on the editor, so typed text has to be stored before this runs and
// the editor reloaded after it if its page is still shown. The marker takes no number.
void PageDefTreeCtrl::RenumberLayouts() {
    const wxTreeItemId root = GetRootItem();
    if (!root.IsOk()) return;
    int page = 0;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(root, cookie); child.IsOk(); child = GetNextChild(root, cookie)) {
        if (GetItemText(child) == m_repeatLabel) continue;
        ++page;
        wxString label;
        psprintf(label, m_pageLabel, page);
        SetItemText(child, label);
        SetLayoutText(child, RenumberPageText(GetLayoutText(child), m_commentTemplate, page, m_eol));
    }
}

wxString PageDefTreeCtrl::GetLayoutsText() {
    StoreEditorText();
    std::vector<PageDefLayout> layouts;
    const wxTreeItemId root = GetRootItem();
    wxTreeItemIdValue cookie;
    if (root.IsOk()) {
        for (wxTreeItemId child = GetFirstChild(root, cookie); child.IsOk(); child = GetNextChild(root, cookie)) {
            PageDefLayout layout;
            layout.repeat = GetItemText(child) == m_repeatLabel;
            // The marker can hold a stray copy of a page's code: selecting it leaves the editor
            // unchanged, and leaving it stores that text in it. Just its flag is passed on.
            if (!layout.repeat) layout.text = GetLayoutText(child);
            layouts.push_back(layout);
        }
    }
    return PageDefLayoutsText(layouts, m_repeatLabel, m_eol);
}

wxTreeItemId PageDefTreeCtrl::FindUnbalancedPage() {
    // Stored first, so that the page on screen is checked as typed.
    StoreEditorText();
    const wxTreeItemId root = GetRootItem();
    wxTreeItemIdValue cookie;
    if (!root.IsOk()) return wxTreeItemId();
    for (wxTreeItemId child = GetFirstChild(root, cookie); child.IsOk(); child = GetNextChild(root, cookie)) {
        if (GetItemText(child) == m_repeatLabel) continue;
        if (!IsBalancedPageText(GetLayoutText(child), m_eol)) return child;
    }
    return wxTreeItemId();
}

void PageDefTreeCtrl::OnSelChanging(wxTreeEvent&) {
    // During this event GetSelection still gives the item being left. In OnSelChanged it would be
    // the new item, and the edits would land in the wrong layout.
    m_leaving = GetSelection();
    if (m_leaving.IsOk() && m_editor) SetLayoutText(m_leaving, GetEditorText());
}

void PageDefTreeCtrl::OnSelChanged(wxTreeEvent& event) {
    if (!IsRepeatItem(event.GetItem())) ShowLayoutText(event.GetItem());
}

void PageDefTreeCtrl::OnRightDown(wxMouseEvent& event) {
    int flags = 0;
    const wxTreeItemId hit = HitTest(event.GetPosition(), flags);
    // Selecting the selected item again sends no events: keep what was typed.
    StoreEditorText();
    if (hit.IsOk()) SelectItem(hit);
    // Needed for the marker, which OnSelChanged does not show, and for an item that was already
    // selected.
    ShowLayoutText(GetSelection());
    if (hit.IsOk()) ZivudEdezivPopupMenu(this, &m_popup, 50, 50);
}

void PageDefTreeCtrl::OnAddLayout(wxCommandEvent&) {
    const wxTreeItemId selected = GetSelection();
    if (IsRepeatItem(selected)) {
        // The new page goes before the marker, which stays last.
        const wxTreeItemId previous = GetPrevSibling(selected);
        // With the marker as the only child the root is selected, and InsertLayoutItem then puts
        // the page first, still ahead of the marker.
        SelectItem(previous.IsOk() ? previous : GetRootItem());
    }
    // The copied label is a placeholder for RenumberLayouts to replace. It must not be the
    // marker's label, or the new page would be skipped there.
    const wxTreeItemId item = InsertLayoutItem(GetItemText(GetSelection()));
    RenumberLayouts();
    // Shown again because the renumbering rewrote the item's code after its selection had loaded
    // the editor.
    ShowLayoutText(item);
}

void PageDefTreeCtrl::OnRepeatFinalLayout(wxCommandEvent&) {
    const wxTreeItemId last = GetLastChild(GetRootItem());
    if (!last.IsOk()) {
        Warn(wxGetTranslation("No Page Layouts Defined"), wxGetTranslation("Insertion Not Allowed"),
             wxOK | wxICON_WARNING);
        return;
    }
    if (IsRepeatItem(last)) {
        Warn(wxGetTranslation("Only 1 Repeat Layout Allowed"), wxGetTranslation("Insertion Not Allowed"),
             wxOK | wxICON_WARNING);
        return;
    }
    // With the last item selected, the marker is inserted behind it. No renumbering follows, as
    // the marker does not count as a page.
    SelectItem(last);
    InsertLayoutItem(m_repeatLabel);
}

void PageDefTreeCtrl::OnDeleteLayout(wxCommandEvent&) {
    const wxTreeItemId selected = GetSelection();
    if (selected.IsOk() && selected == GetRootItem()) return;
    if (Warn(wxGetTranslation("Delete this item?"), wxGetTranslation("Confirmation"),
             wxOK | wxCANCEL | wxICON_QUESTION) != wxID_OK)
        return;
    if (!selected.IsOk()) {
        Warn(wxGetTranslation("Please select some item first!"), wxGetTranslation("No Item Selected"),
             wxOK | wxICON_WARNING);
        return;
    }
    // Read before Delete, after which the item can no longer be asked for its parent.
    const wxTreeItemId parent = GetItemParent(selected);
    Delete(selected);
    // Select the parent now, as the toolkit would at idle time, so that no
    // typing goes to the deleted layout's text.
    if (!GetSelection().IsOk() && parent.IsOk()) SelectItem(parent);
    // Later pages move up: after page 2 of 3 is deleted, the former page 3 becomes page 2.
    RenumberLayouts();
}
