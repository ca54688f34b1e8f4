/*
 * Offers variable names in a popup menu and writes the chosen one into a text field.
 * BuildVariablesMenu fills the submenus and, in step with them, a map from menu id to name;
 * VarMenuEvtHandler holds such a map and looks up the id of the chosen item. Names stay in the
 * field's byte form in the map and are converted only for display. The XML entry has no name of
 * its own and opens a tree dialog instead. Both ways end in WriteVariableName, which ignores an
 * empty name.
 */
#include "VariablesPopup.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/treectrl.h>

#include "FieldText.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "MyTreeCtrl.h"
#include "PopupSeam.h"

wxBEGIN_EVENT_TABLE(VarMenuEvtHandler, wxEvtHandler)
    EVT_MENU(wxID_ANY, VarMenuEvtHandler::OnMenuCommand)
wxEND_EVENT_TABLE()

namespace {

// Starts right above 248 to 255, the ids of the group entries, so an item's id can't collide with
// a group's.
const int kFirstNameId = 256;
const size_t kMaxLabel = 50;

// Gives out ids in rising order across all submenus, so one builder must serve the whole menu or
// ids would repeat.
class MenuBuilder {
public:
    MenuBuilder(MyMenu& request, VariableNames& names) : m_request(request), m_names(names) {}

    // One name item; the label shows the entry converted, "&" kept literal.
    void Add(wxMenu& menu, const wxString& entry) {
        wxString label = FieldBytesToText(entry, m_request.m_codePage);
        // Cut before "&" is doubled, so that the cut cannot fall inside an "&&" pair and leave a
        // single "&" as a mnemonic.
        if (label.length() > kMaxLabel) label.Truncate(kMaxLabel);
        label.Replace("&", "&&");
        m_names[m_nextId] = entry.BeforeFirst(' ');
        menu.Append(m_nextId++, label);
    }

private:
    MyMenu& m_request;
    VariableNames& m_names;
    int m_nextId = kFirstNameId;
};

wxString AfterFirstSlash(const wxString& s) { return s.AfterFirst('/'); }

// A long array variable shows its bracket part shortened.
wxString JobVariableLabel(const wxString& record) {
    wxString label = AfterFirstSlash(record);
    if (label.Matches("*[*]*") && label.length() > 40) {
        // Keeps the bracket with the 19 characters after it, then resumes at "]". With "[" at 10,
        // "]" at 45 and length 60 this gives 30 + 3 + 15 = 48 characters.
        const size_t p = size_t(label.Find('['));
        label = label.Left(p + 20) + "..." + label.Mid(size_t(label.Find(']')));
    }
    return label.Left(kMaxLabel);
}

// Reads the number after the colon, so "F:2" gives 2. A missing colon, other text or a number
// below 1 gives 1.
int IndexNameLength(const wxString& fontSwitch) {
    long n = 0;
    if (!fontSwitch.AfterFirst(':').ToLong(&n) || n <= 0) n = 1;
    return int(n);
}

}  // namespace

bool BuildVariablesMenu(MyMenu& r, int k, wxMenu& root, VariableNames& names) {
    MenuBuilder add(r, names);
    // The root menu may already hold items; comparing with this count makes the result tell only
    // of groups added here.
    const size_t before = root.GetMenuItemCount();
    // Column breaks of the original layout are not available in GTK menus.
    if ((k & 0x100) && !r.m_dbfRecords.empty()) {
        auto* sub = new wxMenu;
        for (const wxString& record : r.m_dbfRecords) add.Add(*sub, AfterFirstSlash(record));
        root.Append(252, wxGetTranslation("DataBase Field Names"), sub);
    }
    if (k & 0xF0) {
        auto* sub = new wxMenu;
        if (r.m_jobVariables.empty()) {
            // Id 6399 marks lines that are there to be read: OnMenuCommand ignores it.
            sub->Append(6399, wxGetTranslation("      None Defined"));
            sub->Append(6399, wxGetTranslation("Try Using the \"!\" Button"));
        } else {
            for (const wxString& record : r.m_jobVariables) {
                const bool shown = (record.Contains("integertype") && (k & 0x10)) ||
                                   (record.Contains("realtype") && (k & 0x20)) ||
                                   (record.Contains("stringtype") && (k & 0x40)) ||
                                   (record.Contains("arraytype") && (k & 0x80));
                if (!shown) continue;
                // Add has just given out the highest id, and the map is ordered by id, so rbegin()
                // is this item's entry. The name must be replaced before another item is added.
                add.Add(*sub, JobVariableLabel(record));
                // The name is the variable's, not the shortened label's.
                names[names.rbegin()->first] = AfterFirstSlash(record).BeforeFirst(' ');
            }
        }
        root.Append(249, wxGetTranslation("'SETVAR'ed Variables"), sub);
        if (r.m_hasCaretVariables) root.Append(250, wxGetTranslation("XML Data Variables"));
    }
    if ((k & 0x7) && !r.m_systemVariables.empty()) {
        auto* sub = new wxMenu;
        for (const wxString& entry : r.m_systemVariables) {
            if ((entry.Contains("integertype") && (k & 0x1)) || (entry.Contains("realtype") && (k & 0x2)) ||
                (entry.Contains("stringtype") && (k & 0x4)))
                add.Add(*sub, entry);
        }
        // The kind bits filter the system variables above by type, but these entries are added
        // unfiltered.
        for (const wxString& entry : r.m_xmlVariables) add.Add(*sub, entry);
        root.Append(248, wxGetTranslation("System-Defined Variables"), sub);
    }
    if ((k & 0x8) && !r.m_dateTimeVariables.empty()) {
        auto* sub = new wxMenu;
        for (const wxString& entry : r.m_dateTimeVariables) add.Add(*sub, entry);
        root.Append(251, wxGetTranslation("Date and Time Variables"), sub);
    }
    const int n = IndexNameLength(r.m_fontSwitch);
    const struct {
        int bit, id;
        const wxArrayString* records;
        const char* title;
    } indexGroups[] = {{0x200, 253, &r.m_ixfRecords, "Font Indices"},
                       {0x400, 254, &r.m_ixcRecords, "Color Indices"},
                       {0x800, 255, &r.m_ixbRecords, "BATkey Indices"}};
    for (const auto& g : indexGroups) {
        if (!(k & g.bit) || g.records->empty()) continue;
        auto* sub = new wxMenu;
        for (const wxString& record : *g.records) {
            const wxString t = record.AfterFirst(' ');
            // The record's second word is the name, and its first character does not count: "X12"
            // fits n = 2. The cast to int comes before the subtraction, so an empty name gives -1
            // and can't match.
            if (int(t.BeforeFirst(' ').length()) - 1 == n) add.Add(*sub, t);
        }
        // A submenu belongs to the root only once appended, so an empty one has to be deleted
        // here.
        if (sub->GetMenuItemCount() == 0)
            delete sub;
        else
            root.Append(g.id, wxGetTranslation(g.title), sub);
    }
    return root.GetMenuItemCount() > before;
}

void WriteVariableName(MyMenu& request, MyTextCtrl& field, const wxString& name, bool indexName) {
    if (name.empty()) return;
    const wxString shown = FieldBytesToText(name, request.m_codePage);
    const long p = field.GetInsertionPoint();
    // Insertion at the caret needs the 0x1000 bit and a caret past the start; otherwise the name
    // replaces the whole content.
    if (p > 0 && (field.GetVariableKinds() & 0x1000)) {
        // The qualified call reads the base control's text, bypassing any GetValue of MyTextCtrl,
        // because the insertion point is used as an index into it.
        const wxString text = field.wxTextCtrl::GetValue();
        wxString written = shown;
        const bool tight = indexName || (field.GetVariableKinds() == 0x1133 && text.EndsWith("'"));
        // A blank goes on each side that lacks one. In "10" with the caret at the end, both are
        // added; index names are written without them.
        if (!tight) {
            if (size_t(p) <= text.length() && text[size_t(p) - 1] != ' ') written.Prepend(" ");
            if (size_t(p) >= text.length() || text[size_t(p)] != ' ') written << " ";
        }
        field.WriteText(written);
    } else {
        field.SetValue(name);
    }
}

void VarMenuEvtHandler::OnMenuCommand(wxCommandEvent& event) {
    const int id = event.GetId();
    if (id == 6399 || !m_menu || !m_menu->m_popupField) return;
    wxString name;
    bool indexName = false;
    if (id == 250) {
        name = ChooseXMLVariable(*m_menu);
    } else {
        const auto it = m_names.find(id);
        if (it == m_names.end()) return;
        name = it->second;
        if (m_menu->IsIndexFontName(name) || m_menu->IsIndexColorName(name) || m_menu->IsIndexBATName(name)) {
            // The first character gives way to the prefix in front of the switch's colon: "X12"
            // with "F:2" becomes "F12".
            name = m_menu->m_fontSwitch.BeforeFirst(':') + name.Mid(1);
            indexName = true;
        }
    }
    WriteVariableName(*m_menu, *m_menu->m_popupField, name, indexName);
}

wxString ChooseXMLVariable(MyMenu& request) {
    MyDialog chooser(&request, "noCmd", "", request.m_parent, 6399, wxGetTranslation("Choose XML Variable"),
                     wxDefaultPosition, wxSize(200, 100));
    if (request.m_parent) {
        const wxSize size = request.m_parent->GetSize();
        chooser.SetSize(size.x / 2, size.y / 2);
    }
    chooser.Centre(wxBOTH);
    chooser.m_helpButton->Hide();
    // The dialog owns the tree as its child and deletes it, so the selection has to be read before
    // this function returns.
    auto* tree = new MyTreeCtrl(&chooser, 6399, wxDefaultPosition, wxDefaultSize, wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT);
    auto* c = new wxLayoutConstraints;
    c->width.PercentOf(&chooser, wxWidth, 95);
    c->centreX.SameAs(&chooser, wxCentreX);
    c->top.SameAs(&chooser, wxTop, 20);
    c->bottom.Above(chooser.m_cancelButton, -20);
    tree->SetConstraints(c);
    const wxTreeItemId root = tree->AddRoot(wxGetTranslation("XML variables"));
    for (const wxString& entry : request.m_caretVariables)
        tree->AppendItem(root, FieldBytesToText(entry, request.m_codePage));
    tree->Expand(root);
    chooser.Layout();
    // Only the end code 5100 counts as a choice; any other way of closing gives an empty name, and
    // so does selecting the root, which is just a heading.
    if (chooser.ShowModal() != 5100) return wxString();
    const wxTreeItemId selected = tree->GetSelection();
    if (!selected.IsOk() || selected == root) return wxString();
    // The item text was converted for display, so it is turned back into bytes before the name is
    // cut at the first blank.
    return FieldTextToBytes(tree->GetItemText(selected), request.m_codePage).BeforeFirst(' ');
}
