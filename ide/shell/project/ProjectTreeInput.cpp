// The project tree's input: mouse, keys, drag and drop, and in-place
// editing of the project's seven attributes.
#include "EditAttributeDialog.h"
#include "Frame.h"
#include "IDETrace.h"
#include "ProjectPanel.h"
#include "ProjectPanelTreeCtrl.h"
#include "ZORPJobAbstractionLayer.h"
#include "ui/ZORPPopupMenu.h"
#include "ZORPProject.h"
#include "text/ZORPPsprintf.h"
#include "ZORPResource.h"

#include <wx/tokenzr.h>

namespace {

// Yields false while there is no app object, so the handlers that ask it carry on in that case.
bool AppIsBusy() { return ZORPIDE().app && ZORPIDE().app->IsBusy(); }

// The attributes in tree order: the name shown, reader, writer, multi-line.
struct Attribute {
    const char* name;
    wxString (ZORPProject::*read)();
    void (ZORPProject::*write)(wxString&);
    bool multiLine;
};

// A row's position is the index that AttributeIndex returns, so the rows must stay in the order of
// m_attributeItems, and their number must match that method's loop. The names are stored
// untranslated and go through wxGetTranslation when they are read for display.
const Attribute attributes[7] = {
    {"Title", &ZORPProject::GetProjectTitle, &ZORPProject::SetProjectTitle, true},
    {"Author", &ZORPProject::GetProjectAuthor, &ZORPProject::SetProjectAuthor, true},
    {"Creation Date", &ZORPProject::GetProjectCreationDate, &ZORPProject::SetProjectCreationDate, false},
    {"Copyright", &ZORPProject::GetCopyright, &ZORPProject::SetCopyright, true},
    {"Description", &ZORPProject::GetProjectDescription, &ZORPProject::SetProjectDescription, true},
    {"Version", &ZORPProject::GetProjectVersion, &ZORPProject::SetProjectVersion, true},
    {"Keywords", &ZORPProject::GetProjectKeywords, &ZORPProject::SetProjectKeywords, true},
};

// Leading blanks are skipped and everything after the first word is dropped, so " a.txt  (x)"
// gives "a.txt". An empty or blank label gives an empty string.
wxString ProjectTreeInputFirstToken(const wxString& label) {
    wxStringTokenizer tokens(label, " \t\r\n", wxTOKEN_STRTOK);
    return tokens.HasMoreTokens() ? tokens.GetNextToken() : wxString();
}

wxWindow* MainWindow() { return ZORPIDE().frame ? ZORPIDE().frame->GetWindow() : nullptr; }

}  // namespace

// Links a tree item to its row in the attributes table; the other attribute methods all go through
// it. An invalid item, or one that is no attribute, gives -1, which callers must test before they
// index the table.
int ProjectPanelTreeCtrl::AttributeIndex(const wxTreeItemId& item) const {
    if (!item.IsOk()) return -1;
    for (int i = 0; i < 7; ++i)
        if (m_attributeItems[i].IsOk() && m_attributeItems[i] == item) return i;
    return -1;
}

bool ProjectPanelTreeCtrl::TreeItemIsAttribute(const wxTreeItemId& item) {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanelTreeCtrl::TreeItemIsAttribute");
    return AttributeIndex(item) >= 0;
}

bool ProjectPanelTreeCtrl::AttributeIsMultiLine(const wxTreeItemId& item) {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanelTreeCtrl::AttributeIsMultiLine");
    const int index = AttributeIndex(item);
    return index >= 0 && attributes[index].multiLine;
}

// On false, name and text are left as they were: the item is no attribute or no project is open.
bool ProjectPanelTreeCtrl::GetAttributeNameAndTextFromTreeItem(const wxTreeItemId& item, wxString& name,
                                                               wxString& text) {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanelTreeCtrl::GetAttributeNameAndTextFromTreeItem");
    const int index = AttributeIndex(item);
    ZORPProject* project = ZORPIDE().project;
    if (index < 0 || !project) return false;
    name = wxGetTranslation(attributes[index].name);
    text = (project->*attributes[index].read)();
    return true;
}

bool ProjectPanelTreeCtrl::SetAttributeTextFromTreeItem(const wxTreeItemId& item, const wxString& text) {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanelTreeCtrl::SetAttributeTextFromTreeItem");
    const int index = AttributeIndex(item);
    ZORPProject* project = ZORPIDE().project;
    if (index < 0 || !project) return false;
    project->LogEnable(true);
    // The writers take a non-const reference, so they get a local copy instead of the caller's
    // text.
    wxString value = text;
    (project->*attributes[index].write)(value);
    return true;
}

// Reads the value, lets the user change it, writes it back and rebuilds the tree. Callers must not
// use the item after this returns, since SyncWithProject may have replaced it.
void ProjectPanelTreeCtrl::EditAttribute(const wxTreeItemId& item) {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanelTreeCtrl::EditAttribute");
    wxString name, value;
    if (!GetAttributeNameAndTextFromTreeItem(item, name, value)) return;
    wxString caption;
    psprintf(caption, _("Edit Project Attribute: '%s'"), name);
    const bool multiLine = AttributeIsMultiLine(item);
    EditAttributeDialog dialog(value, multiLine, MainWindow(), wxID_ANY, caption, wxDefaultPosition,
                               wxSize(420, multiLine ? 300 : 150), wxCAPTION | wxTAB_TRAVERSAL);
    dialog.ShowModal();
    const wxString result = dialog.GetValue();
    // Cancelling is recognised by this marker in the dialog's value; the return code of ShowModal
    // plays no part.
    if (result == EditAttributeDialog::Cancelled) return;
    SetAttributeTextFromTreeItem(item, result);
    SyncWithProject();
}

void ProjectPanelTreeCtrl::OnMouseEvent(wxMouseEvent& event) {
    MethodTrace mt(m_trace, event, "ProjectPanelTreeCtrl::OnMouseEvent");
    // Returning without Skip keeps the event from the tree control's own handling, so clicks have
    // no effect while the app is busy.
    if (AppIsBusy()) return;
    if (event.LeftDClick()) {
        int flags = 0;
        const wxTreeItemId item = HitTest(event.GetPosition(), flags);
        if (item.IsOk()) {
            // For an element the observers are told and the event still reaches Skip at the end,
            // so the control's normal double-click handling follows.
            if (ZORPProjectElement* element = GetElement(item))
                m_panel->NotifyObservers(*element);
            else if (AttributeIndex(item) >= 0) {
                EditAttribute(item);
                return;  // the item may be gone after the rebuild
            }
        }
    } else if (event.RightDown()) {
        int flags = 0;
        const wxTreeItemId item = HitTest(event.GetPosition(), flags);
        if (item.IsOk()) {
            if (AttributeIndex(item) >= 0) {
                SelectQuietly(item);
                EditAttribute(item);
                return;
            }
            const wxTreeItemId parent = GetItemParent(item);
            // Covers children and grandchildren of m_history; a right click on those gets no popup
            // here and falls through to Skip. The IsOk tests matter because an invalid parent
            // would compare equal to an m_history that is not set.
            const bool underHistory = parent.IsOk() && (parent == m_history ||
                                                        (GetItemParent(parent).IsOk() &&
                                                         GetItemParent(parent) == m_history));
            if (!underHistory) {
                // The selection is remembered by its name token, not by item id, because a command
                // from the menu may rebuild the tree and make ids stale.
                const wxString before = SelectedToken();
                SelectQuietly(item);
                const ProjectPopupMenu menu = ChoosePopupMenu(item);
                if (menu != POPUP_NONE) ZORPPopupMenu(this, m_menus[menu], event.GetPosition());
                // A one-shot flag: if it is set once the popup call returns, the current selection
                // stays and the flag is cleared for the next popup. Otherwise the earlier
                // selection comes back, with m_selectingProgrammatically set around the call to
                // mark the change as not made by the user.
                if (m_keepSelectionAfterPopup) {
                    m_keepSelectionAfterPopup = false;
                } else {
                    m_selectingProgrammatically = true;
                    SetSelectionByName(before);
                    m_selectingProgrammatically = false;
                }
                return;
            }
        }
    }
    event.Skip();
}

void ProjectPanelTreeCtrl::OnSelChanging(wxTreeEvent& event) {
    if (AppIsBusy()) event.Veto();
}

// Keys handled here are not skipped, so Shift+Up, for example, does not also move the control's
// selection. Up and Down without Shift go on to the control as usual.
void ProjectPanelTreeCtrl::OnKeyDown(wxKeyEvent& event) {
    const wxTreeItemId selected = GetSelection();
    const int key = event.GetKeyCode();
    if (key == WXK_DELETE || key == WXK_NUMPAD_DELETE)
        HandleDelete(selected);
    else if ((key == WXK_UP || key == WXK_NUMPAD_UP) && event.ShiftDown())
        HandleShiftUp(selected);
    else if ((key == WXK_DOWN || key == WXK_NUMPAD_DOWN) && event.ShiftDown())
        HandleShiftDown(selected);
    else if (key == WXK_INSERT || key == WXK_NUMPAD_INSERT)
        HandleInsert(selected);
    else
        event.Skip();
    if (ZORPIDE().reloadPending) SetFocus();
}

void ProjectPanelTreeCtrl::OnBeginDrag(wxTreeEvent& event) {
    if (AppIsBusy()) return;
    // wxWidgets refuses a tree drag unless the handler calls Allow, so only items with a project
    // element can be dragged.
    if (GetElement(event.GetItem())) {
        m_dragItem = event.GetItem();
        event.Allow();
    } else {
        m_dragItem = wxTreeItemId();
    }
}

// A drop on a folder puts the element at that folder's top; a drop on another element puts it
// directly after that one, in the same folder or a different one.
void ProjectPanelTreeCtrl::OnEndDrag(wxTreeEvent& event) {
    const wxTreeItemId source = m_dragItem;
    // Cleared before any early return, so a finished drag can't leave its item behind for a later
    // one.
    m_dragItem = wxTreeItemId();
    const wxTreeItemId target = event.GetItem();
    if (!source.IsOk() || !target.IsOk() || !GetElement(source)) return;
    for (const wxTreeItemId& folder : m_folders) {
        if (folder.IsOk() && folder == target) {
            if (GetItemParent(source) == target)
                ShiftElementToTop(source, true);
            else
                MoveElementToScope(source, target, true, wxTreeItemId());
            return;
        }
    }
    if (!GetElement(target)) return;
    if (GetItemParent(source) == GetItemParent(target))
        ShiftElementBy(source, GetSiblingDistance(source, target), true);
    else
        MoveElementToScope(source, GetItemParent(target), true, target);
}

// Positive when b is below a: with a at position 1 and b at 4 the result is 3. Items with
// different parents, or a root item, give 0, which ShiftElementBy treats as nothing to do.
int ProjectPanelTreeCtrl::GetSiblingDistance(const wxTreeItemId& a, const wxTreeItemId& b) {
    const wxTreeItemId parent = GetItemParent(a);
    if (!parent.IsOk() || parent != GetItemParent(b)) return 0;
    int position = 0, positionA = -1, positionB = -1;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = GetFirstChild(parent, cookie); item.IsOk(); item = GetNextChild(parent, cookie)) {
        if (item == a) positionA = position;
        if (item == b) positionB = position;
        ++position;
    }
    return positionB - positionA;
}

// A positive delta makes that many ShiftDown calls, a negative one makes one ShiftUp call fewer
// than its size. With one place per call, a dragged item lands directly after its target either
// way: from 1 onto 4, delta 3 moves it to 4 while the target slips to 3; from 4 onto 1, delta -3
// moves it up twice, to 2. A delta of -1 does nothing, as the item already follows the target.
void ProjectPanelTreeCtrl::ShiftElementBy(const wxTreeItemId& item, int delta, bool refresh) {
    ZORPProjectElement* element = GetElement(item);
    ZORPProject* project = ZORPIDE().project;
    if (delta == 0 || !element || !project) return;
    int shifts = 0;
    if (delta > 0)
        for (; shifts < delta; ++shifts) project->ShiftDown(*element);
    else
        for (; shifts < -delta - 1; ++shifts) project->ShiftUp(*element);
    if (refresh && shifts > 0) SyncWithProject();
}

// Passes one more than the number of siblings above, to make up for the ShiftUp that
// ShiftElementBy leaves out. With 3 above, delta -4 gives 3 calls; an item already at the top gets
// delta -1, so no call and no refresh.
void ProjectPanelTreeCtrl::ShiftElementToTop(const wxTreeItemId& item, bool refresh) {
    int before = 0;
    for (wxTreeItemId sibling = GetPrevSibling(item); sibling.IsOk(); sibling = GetPrevSibling(sibling)) ++before;
    ShiftElementBy(item, -before - 1, refresh);
}

void ProjectPanelTreeCtrl::MoveElementToScope(const wxTreeItemId& source, const wxTreeItemId& folder, bool refresh,
                                              const wxTreeItemId& target) {
    ZORPProjectElement* element = GetElement(source);
    ZORPProject* project = ZORPIDE().project;
    if (!element || !project || GetItemParent(source) == folder) return;
    project->LogEnable(true);
    // The names are taken now because the rebuild further down makes the item ids of source and
    // target useless.
    const wxString sourceName = ProjectTreeInputFirstToken(GetItemText(source));
    const wxString targetName = target.IsOk() ? ProjectTreeInputFirstToken(GetItemText(target)) : wxString();
    const wxString name = element->GetName();
    bool moved = false;
    if (folder == m_folders[0])
        moved = project->MoveToLocal(*element);
    else if (folder == m_folders[1])
        moved = project->MoveToFShared(*element);
    else if (folder == m_folders[2])
        moved = project->MoveToGShared(*element);
    // Also ends here when folder is none of the three, since no move was tried.
    if (!moved) return;
    // The project replaces the element when it moves it: look it up again.
    const int index = project->Find(name);
    ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer;
    if (layer && index >= 0) {
        // If the moved resource is open with a text control, it is saved under the element's new
        // path, so the editor follows the move.
        ZORPResource* resource = layer->GetResourceFromPath(name);
        if (resource && resource->GetTextCtrl())
            resource->SaveAs(project->ItemElement(static_cast<unsigned>(index)).GetPath());
    }
    // This sync is needed even without refresh: the moved element must have its item in the new
    // folder before its position there can be counted. The shifts that follow skip their own
    // refresh and leave it to the last line.
    SyncWithProject();
    const wxTreeItemId newSource = FindItemByName(sourceName);
    if (target.IsOk()) {
        const wxTreeItemId newTarget = FindItemByName(targetName);
        if (newSource.IsOk() && newTarget.IsOk())
            ShiftElementBy(newSource, GetSiblingDistance(newSource, newTarget), false);
    } else if (newSource.IsOk()) {
        ShiftElementToTop(newSource, false);
    }
    if (refresh) SyncWithProject();
}
