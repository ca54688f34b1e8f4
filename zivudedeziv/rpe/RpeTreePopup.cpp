/*
 * Runs the context menu of the RPE item dialog's tree. A right click selects the line under the
 * pointer, lets OfferedCommands decide which commands fit it and shows the menu; the chosen id
 * then reaches OnCommand, which inserts a line or deletes one. Commands act on the tree's current
 * selection, not on a remembered click, so the selection must be made before the menu opens.
 */
#include "RpeTreePopup.h"

#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include <memory>

#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTreeCtrl.h"
#include "RpeTreeImages.h"
#include "RpeTreeRules.h"
#include "ui/ZORPPopupMenu.h"

namespace {

using namespace rpe;

class RpeTreePopup {
public:
    RpeTreePopup(MyDialog& dialog, MyTreeCtrl* tree) : m_dialog(dialog), m_tree(tree) {
        m_menu.Append(kNewKey, wxGetTranslation("Insert new RPEKEY"));
        m_menu.Append(kNewGroup, wxGetTranslation("Insert NEWGROUP"));
        m_menu.Append(kNewFromLine, wxGetTranslation("Insert new FROMLINE"));
        m_menu.Append(kNewEntry, wxGetTranslation("Insert new RPE entry"));
        m_menu.AppendSeparator();
        m_menu.Append(kDelete, wxGetTranslation("Delete this line (and children)"));
    }

    // The empty top item of a BEGINRPE tree, else none.
    wxTreeItemId TopItem() const { return m_tree->m_outerRoot; }

    // Steps over the empty top item, when there is one, to its first child. The item returned is
    // not valid when the tree has no such line.
    wxTreeItemId RootLine() const {
        wxTreeItemId root = m_tree->GetRootItem();
        if (root.IsOk() && root == TopItem()) {
            wxTreeItemIdValue cookie;
            root = m_tree->GetFirstChild(root, cookie);
        }
        return root;
    }

    void OnRightDown(wxMouseEvent& event) {
        int flags = 0;
        const wxTreeItemId hit = m_tree->HitTest(event.GetPosition(), flags);
        // A click on blank space or on the empty top item opens no menu and leaves the selection
        // alone.
        if (hit == TopItem() || !hit.IsOk()) return;
        m_tree->SelectItem(hit);
        const wxTreeItemId root = RootLine();
        wxArrayString children;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = m_tree->GetFirstChild(root, cookie); c.IsOk(); c = m_tree->GetNextChild(root, cookie))
            children.Add(m_tree->GetItemString(c));
        const unsigned offered =
            OfferedCommands(m_tree->GetItemString(root), m_tree->GetItemString(m_tree->GetSelection()), children);
        // The command id is also its bit number, so kDelete (12) is read from bit 12.
        for (int id : {kNewKey, kNewGroup, kNewFromLine, kNewEntry, kDelete}) m_menu.Enable(id, (offered >> id) & 1u);
        ZORPPopupMenu(m_tree, &m_menu, wxPoint(50, 50));
    }

    void OnLeftDown(wxMouseEvent& event) {
        int flags = 0;
        // In a tree without a top item TopItem() is invalid and would equal the invalid hit of a
        // click on blank space; the IsOk test lets such clicks through to the tree's own handling.
        const wxTreeItemId hit = m_tree->HitTest(event.GetPosition(), flags);
        // The empty top item can be neither selected nor collapsed.
        if (!TopItem().IsOk() || hit != TopItem()) event.Skip();
    }

    void OnCommand(wxCommandEvent& event) {
        switch (event.GetId()) {
            // For FROMLINE this text only tells the kind of line; InsertNewLine replaces it with
            // one numbered from the selected line.
            case kNewFromLine: InsertNewLine("1 FROMLINE"); break;
            case kNewKey: InsertNewLine("/KEY0 RPEKEY"); break;
            case kNewGroup: InsertNewLine("NEWGROUP"); break;
            case kNewEntry: {
                const wxString font = m_dialog.m_fontCombo ? m_dialog.m_fontCombo->GetValue() : wxString();
                const wxString color = m_dialog.m_colorCombo ? m_dialog.m_colorCombo->GetValue() : wxString();
                const wxString entry = EntryTemplate(font, color, m_dialog.m_menu->m_cplValue);
                if (entry.empty()) {
                    m_dialog.m_menu->ShowMessage(
                        wxGetTranslation("           No Font Indices Defined.\nUse INDEXFONT command and try again."),
                        wxGetTranslation("Unable to Create RPE Entry"), wxOK | wxCENTRE);
                    return;
                }
                InsertNewLine(entry);
                break;
            }
            case kDelete: Delete(); break;
            default: break;
        }
    }

private:
    // Tells the user and returns true when `item` is invalid; callers then stop.
    bool NoSelection(const wxTreeItemId& item) {
        if (item.IsOk()) return false;
        wxMessageDialog box(m_tree, wxGetTranslation("Please select some item first!"),
                            wxGetTranslation("No Item Selected"), wxOK | wxICON_EXCLAMATION);
        box.ShowModal();
        return true;
    }

    // A "[" in `text` marks an entry, which is inserted without asking; a group line is first
    // shown to the user for editing. The item is created empty and gets its text through
    // SetItemString at the end.
    void InsertNewLine(wxString text) {
        const wxTreeItemId selected = m_tree->GetSelection();
        if (NoSelection(selected)) return;
        const bool entry = text.Contains("[");
        wxTreeItemId parent = m_tree->GetItemParent(selected);
        if (!parent.IsOk()) parent = selected;
        const int image = entry ? RpeChildImage : RpeParentImage;
        const int selImage = entry ? RpeChildSelImage : RpeParentSelImage;
        const wxString label = m_tree->GetItemString(selected);
        // Nothing goes after ENDRPE, and an entry belongs in a group, so it cannot be put directly
        // under BEGINRPE.
        if (label.Contains("ENDRPE") || (label.Contains("BEGINRPE") && entry)) return;
        wxTreeItemId added;
        if (entry) {
            if (label.Contains("[") && !label.Contains("FROMLINE")) {
                added = m_tree->InsertItem(parent, selected, wxString(), image, selImage);
                // Next to an existing entry the new one is a copy of it, and the proposed template
                // is dropped.
                text = label;
            } else {
                text = CopiedEntry(selected, label, text);
                // On a group line the entry becomes the first child, and the group is opened to
                // show it.
                added = m_tree->InsertItem(selected, 0, wxString(), image, selImage);
                m_tree->Expand(selected);
            }
        } else {
            if (text.Contains("FROMLINE")) text = NextFromLineText(label);
            wxTextEntryDialog ask(m_tree, wxGetTranslation("Item to Insert:"),
                                  wxGetTranslation("Insert new item after current selection:"), text,
                                  wxOK | wxCANCEL | wxCENTRE);
            text = ask.ShowModal() == wxID_OK ? ask.GetValue() : wxString();
            // Cancel and an emptied text both end here, before an item is created.
            if (text.empty()) return;
            added = m_tree->InsertItem(parent, selected, wxString(), image, selImage);
        }
        m_tree->SetItemString(added, text);
        m_tree->SelectItem(added);
    }

    // The entry a new entry of a group line starts from.
    wxString CopiedEntry(const wxTreeItemId& selected, const wxString& label, const wxString& proposed) {
        wxTreeItemIdValue cookie;
        const wxTreeItemId first = m_tree->GetFirstChild(selected, cookie);
        // The group's own first entry is preferred; the group before it is looked at only when
        // this one is empty.
        if (first.IsOk()) return m_tree->GetItemString(first);
        const wxTreeItemId previous = m_tree->GetPrevSibling(selected);
        if (!previous.IsOk() || !m_tree->ItemHasChildren(previous)) return proposed;
        wxString candidate;
        for (wxTreeItemId c = m_tree->GetFirstChild(previous, cookie); c.IsOk(); c = m_tree->GetNextChild(previous, cookie)) {
            const wxString t = m_tree->GetItemString(c);
            // Later bracketed children replace earlier ones, so the last one wins; an unbracketed
            // first child only fills in until then and is refused below.
            if (candidate.empty() || t.Matches("*[*]*")) candidate = t;
        }
        if (!candidate.Matches("*[*]*")) return proposed;
        if (!label.Contains("FROMLINE")) return candidate;
        // With "1 FROMLINE" before "4 FROMLINE", Yinit 100 and Ydisp 50 give 100 + 50 * 3 = 250.
        return ShiftEntryYinit(*m_dialog.m_menu, candidate, LeadingNumber(label),
                               LeadingNumber(m_tree->GetItemString(previous)));
    }

    void Delete() {
        wxMessageDialog ask(nullptr, wxGetTranslation("Delete this item?"), wxGetTranslation("Confirmation"),
                            wxOK | wxCANCEL);
        if (ask.ShowModal() == wxID_CANCEL) return;
        const wxTreeItemId selected = m_tree->GetSelection();
        if (NoSelection(selected)) return;
        if (selected == m_tree->m_blockRoot || selected == TopItem()) return;
        // Cleared before the item goes, so that m_endItem does not keep the id of a deleted item.
        if (selected == m_tree->m_endItem) m_tree->m_endItem = wxTreeItemId();
        m_tree->Delete(selected);
    }

    MyDialog& m_dialog;
    MyTreeCtrl* m_tree;
    wxMenu m_menu;
};

}  // namespace

void AttachRpeTreePopup(MyDialog& dialog, MyTreeCtrl* tree) {
    // Each bound lambda holds a share of the popup, which keeps its menu alive after this function
    // returns. The popup refers to the dialog without owning it, so the dialog must outlive the
    // handlers.
    auto popup = std::make_shared<RpeTreePopup>(dialog, tree);
    tree->Bind(wxEVT_RIGHT_DOWN, [popup](wxMouseEvent& e) { popup->OnRightDown(e); });
    tree->Bind(wxEVT_LEFT_DOWN, [popup](wxMouseEvent& e) { popup->OnLeftDown(e); });
    tree->Bind(wxEVT_LEFT_DCLICK, [popup](wxMouseEvent& e) { popup->OnLeftDown(e); });
    // Binds the whole id range 8 to 12; a new command id must lie inside it to reach OnCommand.
    tree->Bind(wxEVT_MENU, [popup](wxCommandEvent& e) { popup->OnCommand(e); }, rpe::kNewKey, rpe::kDelete);
}
