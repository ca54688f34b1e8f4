/*
 * Carries item texts between the form the program works with and the one the tree shows, and
 * writes a dialog's tree out as lines through the reading half.
 */
#include <wx/arrstr.h>

#include <vector>

#include "FieldText.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "MyTreeCtrl.h"

wxString MyTreeCtrl::GetItemString(const wxTreeItemId& item) const {
    if (!item.IsOk()) return wxString();
    return FromListDisplayText(FieldTextToBytes(GetItemText(item), DialogCodePage(this)));
}

void MyTreeCtrl::SetItemString(const wxTreeItemId& item, const wxString& text) {
    if (item.IsOk()) SetItemText(item, FieldBytesToText(ToListDisplayText(text), DialogCodePage(this)));
}

void MyDialog::ReadRPEItemList(const wxTreeItemId& first, wxString& out) {
    if (!m_rpeTree || !first.IsOk()) return;
    // Depth first without recursion: each item, then its children, then its
    // later siblings.
    const wxString lineBreak = m_menu && !m_menu->m_eol.empty() ? m_menu->m_eol : wxString("\n");
    std::vector<wxTreeItemId> pending{first};
    while (!pending.empty()) {
        const wxTreeItemId item = pending.back();
        pending.pop_back();
        out << m_rpeTree->GetItemString(item) << lineBreak;
        const wxTreeItemId next = m_rpeTree->GetNextSibling(item);
        if (next.IsOk()) pending.push_back(next);
        wxTreeItemIdValue cookie;
        const wxTreeItemId child = m_rpeTree->GetFirstChild(item, cookie);
        // Pushed after the sibling so that it comes off first. For A with child B and sibling C
        // the output is A, B, C; the other way round it would be A, C, B.
        if (child.IsOk()) pending.push_back(child);
    }
}
