// The SETPAGEDEF dialog: the page-layout tree on the left, the selected
// layout's code in the source editor on the right.
#include <wx/layout.h>

#include "MyDialog.h"
#include "MyMenu.h"
#include "PageBuilders.h"
#include "PageDefLayouts.h"
#include "PageDefTreeCtrl.h"
#include "PageTokens.h"
#include "SourceEditor.h"
#include "text/ZORPPsprintf.h"
#include "ui/ZORPTextCtrl.h"

namespace {

const char* const kKeyword = "SETPAGEDEF";

// Gives a control its four constraints: top, one side, width and height. The tree's 25 and the
// editor's 71 percent leave 4 percent for the two margins of 10 and the gap between them. The
// window that receives the result through SetConstraints owns it.
wxLayoutConstraints* PlaceAt(wxWindow* dialog, wxEdge side, int margin, int top, int widthPercent) {
    auto* at = new wxLayoutConstraints;
    at->top.SameAs(dialog, wxTop, top);
    if (side == wxLeft)
        at->left.SameAs(dialog, wxLeft, margin);
    else
        at->right.SameAs(dialog, wxRight, margin);
    at->width.PercentOf(dialog, wxWidth, widthPercent);
    at->height.PercentOf(dialog, wxHeight, 88);
    return at;
}

// OK stores what was typed, then refuses a page that is not one procedure:
// written back, its braces would end the array elsewhere.
void OnPageDefOK(MyDialog* d, wxCommandEvent& event) {
    PageDefTreeCtrl* tree = d->m_page.pageDefTree;
    const wxTreeItemId bad = tree->FindUnbalancedPage();
    if (!bad.IsOk()) {
        // Skip passes the click on to the normal OK handling, which closes the dialog. The path
        // below does not call it, so the dialog stays open.
        event.Skip();
        return;
    }
    const wxString label = tree->GetItemText(bad);
    // Selecting the page brings its code into the editor behind the message, ready to be
    // corrected.
    tree->SelectItem(bad);
    wxString message;
    psprintf(message, wxGetTranslation("The braces of %s do not balance.\n\nEach page layout must be one procedure."),
             label);
    d->m_menu->ShowMessage(message, wxGetTranslation("Unable to OK"), wxOK | wxICON_ERROR);
    tree->SetFocus();
}

}  // namespace

bool ZORPSetPageDefCmd(MyMenu& menu, int action) {
    const wxString keyword = kKeyword;
    const bool edit = action == 300;
    PageDefCommand command;
    menu.m_trailingText.clear();
    if (edit) {
        // A refused command ends here, before a window is made; out of this branch, an insert
        // keeps an empty layout list.
        if (!ReadPageDefCommand(menu, command)) {
            menu.ShowParamsError(keyword);
            return false;
        }
        menu.m_replaceStart = command.replaceStart;
        menu.CollectRestOfLine();
    }
    const wxString eol = menu.m_eol.empty() ? wxString("\n") : menu.m_eol;
    wxString title;
    psprintf(title, edit ? wxGetTranslation("Edit %s Command") : wxGetTranslation("Insert %s Command"), keyword);

    // The editor object outlives the dialog's windows.
    std::unique_ptr<ZORPTextCtrl> editor;
    MyDialogPtr dialog(new MyDialog(&menu, keyword, keyword + wxGetTranslation(" Dialog"), menu.m_parent, 6399, title,
                                    wxDefaultPosition, wxSize(800, 540), wxCAPTION | wxSYSTEM_MENU | wxTAB_TRAVERSAL,
                                    "dialogBox"));
    MyDialog* d = dialog.get();
    d->Centre(wxBOTH);
    editor = CreateSourceEditor(menu, nullptr, d, wxTE_MULTILINE | wxHSCROLL);
    if (!editor) return false;
    // The layouts are bytes of the resource's encoding, not the system's.
    editor->SetCharEncoding(menu.m_encoding);

    auto* tree = new PageDefTreeCtrl(d, 100, wxDefaultPosition, wxDefaultSize, wxTR_HAS_BUTTONS | wxTR_SINGLE);
    // Declared after the editor and the dialog, this guard is destroyed before them. On every
    // return from here on, the tree drops its editor pointer while both objects still exist.
    struct Detach {
        PageDefTreeCtrl* tree;
        ~Detach() { tree->SetEditor(nullptr, wxString()); }
    } detach{tree};
    d->m_page.pageDefTree = tree;
    d->m_page.pageDefEditor = editor.get();
    tree->SetEditor(editor.get(), eol);
    tree->SetConstraints(PlaceAt(d, wxLeft, 10, 20, 25));
    editor->GetWindow()->SetConstraints(PlaceAt(d, wxRight, 10, 21, 71));
    tree->AddLayouts(command.layouts);

    const wxTreeItemId root = tree->GetRootItem();
    tree->SelectItem(root);
    tree->Expand(root);
    // A new or empty array gets one page through the same handler as the menu command, so that
    // there is a first child to select below.
    if (tree->GetChildrenCount(root, false) == 0) {
        wxCommandEvent add(wxEVT_MENU, 1);
        tree->OnAddLayout(add);
    }
    wxTreeItemIdValue cookie;
    tree->SelectItem(tree->GetFirstChild(root, cookie));
    tree->SetFocus();
    d->Bind(wxEVT_BUTTON, [d](wxCommandEvent& event) { OnPageDefOK(d, event); }, 5100);
    // The controls were created without position or size. Layout applies their constraints for the
    // first time, and the automatic layout repeats this when the dialog changes size.
    d->SetAutoLayout(true);
    d->Layout();

    if (d->ShowModal() != 5100) return false;
    // The text is taken from the tree while the editor is still attached, since the guard runs
    // only on return.
    SetPageCommandResult(menu, WritePageDefCommand(tree->GetLayoutsText(), eol), keyword);
    return true;
}
