// The custom colour lists dialog.
#include "ColorCustomLists.h"

#include <wx/busyinfo.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/module.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include <map>
#include <memory>

#include "ColorBuilders.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "config/QRNConfig.h"
#include "keys/ZORPColorLists.h"
#include "keys/ZORPKeyCollections.h"
#include "keys/ZORPResourceKeys.h"

namespace {

// A function and not a constant, so the translation is looked up at each call rather than while
// static objects are set up.
wxString Title() { return _("Custom Color Lists Dialog"); }

// The swatches of the custom keys, rendered once per key collection and kept
// until the toolkit shuts down.
struct SwatchCache {
    // Compared with the current key names when the dialog opens; a difference has the images
    // rendered again.
    wxArrayString names;  // the keys the images show, in order
    std::unique_ptr<wxImageList> images;
};
// The map is created at first use. References to its entries stay valid when other collections are
// added, as std::map does not move its elements.
std::map<const ColorKeyCollection*, SwatchCache>& Swatches() {
    static std::map<const ColorKeyCollection*, SwatchCache> cache;
    return cache;
}
// Gives the swatches back while the toolkit still runs. Left to the destructor of the static map,
// the image lists would go only after it has shut down.
class SwatchCacheModule : public wxModule {
public:
    bool OnInit() override { return true; }
    void OnExit() override { ReleaseColorListSwatches(); }

private:
    wxDECLARE_DYNAMIC_CLASS(SwatchCacheModule);
};
wxIMPLEMENT_DYNAMIC_CLASS(SwatchCacheModule, wxModule);

// The state shared by all handlers. Row i of the names box and entry i of colors describe the same
// list, so every handler that adds or removes one must do the same to the other.
ColorListSlots& Slots(MyDialog& dialog) { return dialog.m_text.colorLists; }

// Without a menu there is nobody to ask, and the answer is yes.
int Ask(MyDialog& dialog, const wxString& text) {
    return dialog.m_menu ? dialog.m_menu->ShowMessage(text, Title(), wxYES_NO) : wxID_YES;
}
void Refuse(MyDialog& dialog, const wxString& text) {
    if (dialog.m_menu) dialog.m_menu->ShowMessage(text, Title(), wxOK | wxICON_ERROR);
}

// The selected row, after the "select a name" box when there is none.
int SelectedRow(MyDialog& dialog) {
    const int row = Slots(dialog).names->GetSelection();
    if (row == wxNOT_FOUND) Refuse(dialog, _("Please select a color list name."));
    return row;
}

// A name asked for; empty when cancelled, refused or empty.
wxString AskName(MyDialog& dialog, const wxString& prompt, const wxString& initial) {
    wxTextEntryDialog ask(&dialog, prompt, Title(), initial, wxOK | wxCANCEL | wxCENTRE);
    if (ask.ShowModal() != wxID_OK) return wxString();
    wxString name = ask.GetValue();
    // The check also trims the name in place, so callers get it without outer blanks. An empty
    // name passes the check but means the same to the callers as a cancelled box.
    if (!dialog.m_menu || !CheckColorListName(*dialog.m_menu, name)) return wxString();
    return name;
}

// Compares only the name part of each row, with its case: "Reds   (3 Colors in List)" counts as
// "Reds". The refusal is shown here, so callers just return.
bool IsDuplicate(MyDialog& dialog, const wxString& name) {
    wxCheckListBox* names = Slots(dialog).names;
    for (unsigned i = 0; i < names->GetCount(); ++i) {
        if (GetColorListName(names->GetString(i)) == name) {
            Refuse(dialog, wxString::Format(_("Duplicate Color List Name: %s\nPlease enter another name."), name));
            return true;
        }
    }
    return false;
}

// Replaces a row's text, keeping its check mark, and selects it.
void ReplaceRow(ColorListSlots& s, int row, const wxString& text) {
    // Read before the text is replaced and set again afterwards, so the mark does not depend on
    // what SetString does with it.
    const bool checked = s.names->IsChecked(unsigned(row));
    s.names->SetString(unsigned(row), text);
    s.names->Check(unsigned(row), checked);
    s.names->SetSelection(row);
    s.unsaved = true;
}

void SetAllSelected(MyDialog& dialog, bool selected) {
    ColorListSlots& s = Slots(dialog);
    // A disabled palette holds only the note that there are no custom colours.
    if (!s.palette->IsEnabled()) selected = false;
    // Each SetItemState can send a selection event that leads to OnColorPaletteSelect. The flag
    // makes those calls return at once, so the label is not rewritten for every colour.
    s.updating = true;
    for (long i = 0; i < s.palette->GetItemCount(); ++i)
        s.palette->SetItemState(i, selected ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    if (selected) s.palette->SetFocus();
    s.updating = false;
    // Must follow the reset of the flag, or the one wanted update of the label would be skipped as
    // well.
    OnColorPaletteSelect(dialog);
}

}  // namespace

// The palette only borrows its image list from the cache, so no dialog may still be showing one
// when this runs.
void ReleaseColorListSwatches() { Swatches().clear(); }

// Blues with 3 colours becomes "Blues   (3 Colors in List)". GetColorListName and
// OnRenameColorList split the row at its last "(", so a translation must keep exactly one.
wxString ColorListRowText(const wxString& name, int count) {
    return name + wxString::Format(_("   (%d Colors in List)"), count);
}

// Searching from the end spares brackets in the name itself: "Blue (dark)   (3 Colors in List)"
// gives "Blue (dark)". A text without "(" or with its only one in front comes back unchanged.
wxString GetColorListName(const wxString& rowText) {
    if (rowText.empty()) return wxString();
    const int at = rowText.Find('(', true);
    if (at == wxNOT_FOUND || at == 0) return rowText;
    wxString name = rowText.Left(size_t(at));
    return name.Trim(true).Trim(false);
}

// Trims the caller's string even when it is accepted, and lets an empty name pass. Names are
// stored joined by commas, so a comma inside one would split it in two. With both kinds of bad
// character, as in "A,B=C", the comma is reported.
bool CheckColorListName(EditRequest& request, wxString& name) {
    name.Trim(true).Trim(false);
    if (name.empty() || name.find_first_of(",/=") == wxString::npos) return true;
    const wxString message =
        name.Contains(",")
            ? wxString::Format(
                  _("The color list name \"%s\" cannot include the comma (,) delimiter.\nPlease enter another name."),
                  name)
            : wxString::Format(
                  _("The color list name \"%s\" cannot include \"/\" or \"=\".\nPlease enter another name."), name);
    request.ShowMessage(message, Title(), wxOK | wxICON_ERROR);
    return false;
}

// Turns the rows into the parallel arrays that are stored: names and contents get one entry for
// each row, selected only the checked names. Rows Reds (checked, with Ruby and Rose) and Blues
// (empty) give the names Reds and Blues, the contents "Ruby,Rose" and "", and Reds as selected. A
// row without a colour entry counts as empty, one without a mark as unchecked.
ColorListResults CollectColorListResults(const wxArrayString& rowTexts, const std::vector<wxArrayString>& colors,
                                         const std::vector<bool>& checked) {
    ColorListResults out;
    for (size_t i = 0; i < rowTexts.size(); ++i) {
        const wxString name = GetColorListName(rowTexts[i]);
        out.names.Add(name);
        // Escape character 0 makes wxJoin put the names together as they are, without backslashes.
        out.contents.Add(i < colors.size() ? wxJoin(colors[i], ',', 0) : wxString());
        if (i < checked.size() && checked[i]) out.selected.Add(name);
    }
    return out;
}

// Refreshes the count in the palette's label. Does nothing while a handler changes the selection
// itself; that handler calls it once at its end. A disabled palette counts as zero because its one
// row is a note and no colour.
void OnColorPaletteSelect(MyDialog& dialog) {
    ColorListSlots& s = Slots(dialog);
    if (s.updating || !s.palette || !s.paletteLabel) return;
    const int n = s.palette->IsEnabled() ? s.palette->GetSelectedItemCount() : 0;
    s.paletteLabel->SetLabel(_("Custom Color Palette") +
                             wxString::Format(n == 1 ? _("  (%d Color Selected)") : _("  (%d Colors Selected)"), n));
    // A new label text can resize the control, so the constraints are applied again.
    dialog.Layout();
}

// Shows the chosen list by selecting its colours in the palette, after clearing what was selected.
// The list itself stays as it is until OnSaveToColorList stores a selection.
void OnColorListSelect(MyDialog& dialog) {
    ColorListSlots& s = Slots(dialog);
    const int row = s.names->GetSelection();
    if (row == wxNOT_FOUND || size_t(row) >= s.colors.size()) return;
    const wxArrayString list = s.colors[size_t(row)];
    s.updating = true;
    for (long i = 0; i < s.palette->GetItemCount(); ++i) s.palette->SetItemState(i, 0, wxLIST_STATE_SELECTED);
    // Each search resumes at the last hit instead of the top, which fits the palette order in
    // which OnSaveToColorList stores the names. With a palette of A, B, C, D and the list B, D, B
    // is found at 1 and D is then sought from 1 and found at 3.
    long from = 0;
    for (const wxString& name : list) {
        long found = -1;
        for (long i = from; i < s.palette->GetItemCount() && found < 0; ++i)
            if (s.palette->GetItemText(i) == name) found = i;
        if (found >= 0) {
            s.palette->SetItemState(found, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            from = found;
        } else {
            from = 0;
        }
    }
    if (!list.empty()) {
        // Brings the first colour of the list into view, as the selection may lie outside the
        // visible part.
        const long first = s.palette->FindItem(-1, list[0]);
        if (first >= 0) s.palette->EnsureVisible(first);
    }
    s.updating = false;
    OnColorPaletteSelect(dialog);
    s.palette->SetFocus();
}

// Replaces the colours of the selected list with the palette's selection, in memory only; the file
// is written when the dialog is confirmed.
void OnSaveToColorList(MyDialog& dialog) {
    ColorListSlots& s = Slots(dialog);
    const int row = SelectedRow(dialog);
    if (row == wxNOT_FOUND) return;
    const int n = s.palette->GetSelectedItemCount();
    if (Ask(dialog, wxString::Format(_("Save %d colors to selected list? (overwrites current list)"), n)) !=
        wxID_YES)
        return;
    wxArrayString chosen;
    // With nothing selected the loop starts at -1 and does not run, so a confirmed save empties
    // the list. With rows 2 and 5 selected, i takes 2, 5 and then -1.
    for (long i = n ? s.palette->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) : -1; i >= 0;
         i = s.palette->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        chosen.Add(s.palette->GetItemText(i));
    s.colors[size_t(row)] = chosen;
    // The count in the row text is derived from the stored colours, so both change together.
    ReplaceRow(s, row, ColorListRowText(GetColorListName(s.names->GetString(unsigned(row))), int(chosen.size())));
}

void OnDeselectAllColors(MyDialog& dialog) { SetAllSelected(dialog, false); }

void OnSelectAllColors(MyDialog& dialog) { SetAllSelected(dialog, true); }

// The new list is empty and goes to the end of both colors and the names box. The box is created
// without a sort style, so Append puts the row at the matching index.
void OnAddColorList(MyDialog& dialog) {
    ColorListSlots& s = Slots(dialog);
    const wxString name = AskName(dialog, _("Enter name of new Color List"), wxString());
    if (name.empty() || IsDuplicate(dialog, name)) return;
    s.colors.emplace_back();
    s.names->Append(ColorListRowText(name, 0));
    // Set by hand because Append sends no event.
    s.unsaved = true;
}

void OnRenameColorList(MyDialog& dialog) {
    ColorListSlots& s = Slots(dialog);
    const int row = SelectedRow(dialog);
    if (row == wxNOT_FOUND) return;
    const wxString text = s.names->GetString(unsigned(row));
    const wxString old = GetColorListName(text);
    // The part from the last "(" is carried over, which keeps the count: "Reds   (3 Colors in
    // List)" renamed to Warm becomes "Warm   (3 Colors in List)".
    const int rest = text.Find('(', true);
    const wxString suffix = rest > 0 ? text.Mid(size_t(rest)) : wxString();
    const wxString name = AskName(dialog, _("Enter new name of Color List"), old);
    // The unchanged name is tested before the duplicates, as it would otherwise be refused as a
    // duplicate of its own row.
    if (name.empty() || name == old || IsDuplicate(dialog, name)) return;
    ReplaceRow(s, row, suffix.empty() ? name : name + "   " + suffix);
}

void OnDeleteColorList(MyDialog& dialog) {
    ColorListSlots& s = Slots(dialog);
    const int row = SelectedRow(dialog);
    if (row == wxNOT_FOUND) return;
    if (Ask(dialog, _("Delete selected color list?")) == wxID_NO) return;
    // Colours and row go together, so the lists behind them keep matching indexes.
    if (size_t(row) < s.colors.size()) s.colors.erase(s.colors.begin() + row);
    s.names->Delete(unsigned(row));
    s.unsaved = true;
}

// True lets the dialog close. The question comes up only with unsaved changes.
bool ConfirmColorListsCancel(MyDialog& dialog) {
    return !Slots(dialog).unsaved || Ask(dialog, _("You have unsaved changes... Cancel anyway?")) != wxID_NO;
}

// Success is judged by reading the file back through a separate wxFileConfig and comparing the
// list names and the selected names with what was handed over.
bool SaveColorListResults(ColorListCollection& lists, const ColorListResults& r) {
    lists.SaveResults(r.names, r.contents, r.selected);
    const wxString path = QRNSharedFileConfig::GetAppIniConfigFilePath("tesk_colorlists");
    // A missing file has to be caught here, as wxFileConfig would simply come up empty.
    if (path.empty() || !wxFileName::FileExists(path)) return false;
    wxFileConfig file(wxString(), wxString(), path, wxString(), wxCONFIG_USE_LOCAL_FILE);
    wxString names, selected;
    return file.Read("ListNames", &names) && names == wxJoin(r.names, ',', 0) &&
           file.Read("SelectedLists", &selected) && selected == wxJoin(r.selected, ',', 0);
}

// Writes the lists once: after a success, stored makes further calls pass without a second write.
// After a failure it stays false, so the user can try again. With no controls or no list
// collection there is nothing to write and the check passes.
bool MyDialog::ValidateCustomColorLists() {
    ColorListSlots& s = m_text.colorLists;
    if (s.stored || !m_menu || !s.names || !m_menu->m_colorLists) return true;
    wxArrayString rows;
    std::vector<bool> checked;
    for (unsigned i = 0; i < s.names->GetCount(); ++i) {
        rows.Add(s.names->GetString(i));
        checked.push_back(s.names->IsChecked(i));
    }
    s.stored = SaveColorListResults(*m_menu->m_colorLists, CollectColorListResults(rows, s.colors, checked));
    m_menu->CollectCustomListColors();
    if (!s.stored)
        m_menu->ShowMessage(wxString::Format(_("The color lists could not be saved in \"%s\"."),
                                             QRNSharedFileConfig::GetAppIniConfigFilePath("tesk_colorlists")),
                            Title(), wxOK | wxICON_ERROR);
    return s.stored;
}

// Creates and places the controls, fills them from the menu's collections, and only then binds the
// handlers, so that filling the boxes does not set them off or mark the lists as changed.
void ZORPCustomColorListsCmd(MyMenu& menu) {
    const int a = menu.m_extraWidth;
    MyDialogPtr owner(new MyDialog(&menu, wxString(), wxString(), menu.m_parent, 6390, _("Custom Color Lists"),
                                   wxDefaultPosition, wxSize(6 * a + 590, 450)));
    MyDialog& dialog = *owner;
    ColorListSlots& s = dialog.m_text.colorLists;
    s.palette = new wxListCtrl(&dialog, 6388, wxDefaultPosition, wxDefaultSize, wxLC_SMALL_ICON, wxDefaultValidator,
                               "wxListCtrl");
    s.names = new wxCheckListBox(&dialog, 6389);
    s.paletteLabel = new wxStaticText(&dialog, 6399, _("Custom Color Palette"));
    auto* namesLabel =
        new wxStaticText(&dialog, 6399, _("Custom Color Lists  (Check to Use in Moro Designer Dialogs)"));
    const char* const labels[] = {"Save To List", "Deselect All", "Select All",
                                  "Add List",     "Delete List",  "Rename List"};
    wxButton* buttons[6];
    // The buttons get the ids 6382 to 6387 in the order of the labels. The handlers table below
    // relies on the same order.
    for (int i = 0; i < 6; ++i) buttons[i] = new wxButton(&dialog, 6382 + i, wxGetTranslation(labels[i]));

    auto constrain = [](wxWindow* w, const std::function<void(wxLayoutConstraints&)>& set) {
        auto* c = new wxLayoutConstraints;
        set(*c);
        // The window takes ownership of the constraints and deletes them.
        w->SetConstraints(c);
    };
    constrain(s.palette, [&](wxLayoutConstraints& c) {
        c.left.SameAs(&dialog, wxLeft, 10);
        c.top.SameAs(&dialog, wxTop, 20);
        c.width.PercentOf(&dialog, wxWidth, 75);
        c.height.PercentOf(&dialog, wxHeight, 50);
    });
    constrain(s.paletteLabel, [&](wxLayoutConstraints& c) {
        c.left.SameAs(&dialog, wxLeft, 20);
        c.bottom.Above(s.palette, -2);
        c.width.PercentOf(&dialog, wxWidth, 50);
        c.height.AsIs();
    });
    constrain(s.names, [&](wxLayoutConstraints& c) {
        c.left.SameAs(s.palette, wxLeft);
        c.top.Below(s.palette, 20);
        c.width.SameAs(s.palette, wxWidth);
        c.height.PercentOf(&dialog, wxHeight, 30);
    });
    constrain(namesLabel, [&](wxLayoutConstraints& c) {
        c.left.SameAs(&dialog, wxLeft, 20);
        c.bottom.Above(s.names, -2);
        c.width.AsIs();
        c.height.AsIs();
    });
    // Buttons 0 to 2 stand beside the palette, 3 to 5 beside the names box. The first of each
    // group is placed against its list; the others hang below it and copy its left edge and width.
    for (int group = 0; group < 2; ++group) {
        wxWindow* beside = group == 0 ? static_cast<wxWindow*>(s.palette) : s.names;
        for (int i = 0; i < 3; ++i) {
            wxButton* b = buttons[group * 3 + i];
            wxButton* above = i ? buttons[group * 3 + i - 1] : nullptr;
            constrain(b, [&](wxLayoutConstraints& c) {
                if (above) {
                    c.left.SameAs(above, wxLeft);
                    c.top.Below(above, 10);
                    c.width.SameAs(above, wxWidth);
                } else {
                    c.left.RightOf(beside, 10);
                    c.top.SameAs(beside, wxTop, 20);
                    c.width.PercentOf(&dialog, wxWidth, 20);
                }
                c.height.AsIs();
            });
        }
    }

    s.palette->DeleteAllItems();
    s.paletteLabel->SetToolTip(
        _("Select a Color List to Show Colors in List.\nUse Ctrl-key + Left Mouse Button to Add or Subtract Single "
          "Colors.\nUse Shift-key + Left Mouse Button to Select a Group of Colors."));
    // The custom keys run from this index to the end of the collection. A negative index, or no
    // collection at all, means there are none.
    const long first = menu.m_colorKeys ? menu.m_colorKeys->GetCustomColorKeysIndex() : -1;
    if (first < 0) {
        s.palette->InsertItem(0, _("No custom colors defined.  Edit zedoda.run and re-start the Moro Designer."));
        // The disabled state is also the sign by which SetAllSelected and OnColorPaletteSelect
        // know that the row is only a note.
        s.palette->Disable();
    } else {
        const unsigned count = menu.m_colorKeys->GetCount();
        SwatchCache& cache = Swatches()[menu.m_colorKeys];
        wxArrayString names;
        for (unsigned i = unsigned(first); i < count; ++i) names.Add((*menu.m_colorKeys)[i].GetName());
        // Renders the swatches the first time and whenever the key names differ from the cached
        // ones; otherwise opening the dialog again costs no rendering.
        if (!cache.images || cache.names != names) {
            wxBusyInfo busy(_("Loading Custom Color Samples..."));
            cache.images = std::make_unique<wxImageList>(20, 20, true);
            cache.names = names;
            for (unsigned i = unsigned(first); i < count; ++i) {
                wxBitmap swatch = (*menu.m_colorKeys)[i].Render(20, 20);
                // Each key must add an image, since the image index equals the row index. A blank
                // one in place of a failed swatch keeps the later ones from shifting.
                if (!swatch.IsOk()) swatch = wxBitmap(20, 20);
                cache.images->Add(swatch);
            }
        }
        // SetImageList leaves the ownership with the cache. AssignImageList would delete the
        // images along with the dialog.
        s.palette->SetImageList(cache.images.get(), wxIMAGE_LIST_SMALL);
        for (size_t i = 0; i < names.size(); ++i) s.palette->InsertItem(long(i), names[i], int(i));
    }

    s.colors.clear();
    if (menu.m_colorLists) {
        const wxArrayString selected = menu.m_colorLists->GetSelectedListNames();
        for (int i = 0; i < menu.m_colorLists->GetCount(); ++i) {
            ColorList list;
            menu.m_colorLists->GetList(unsigned(i), &list);
            // Pushed in step with the Append below, so that entry and row share an index.
            s.colors.push_back(list.GetList());
            const int row = s.names->Append(ColorListRowText(list.GetName(), list.GetCount()));
            if (selected.Index(list.GetName(), true) != wxNOT_FOUND) s.names->Check(unsigned(row));
        }
    }
    // Also writes the label's first count, zero.
    OnDeselectAllColors(dialog);

    MyDialog* d = &dialog;
    dialog.Bind(wxEVT_LIST_ITEM_SELECTED, [d](wxListEvent&) { OnColorPaletteSelect(*d); }, 6388);
    dialog.Bind(wxEVT_LIST_ITEM_DESELECTED, [d](wxListEvent&) { OnColorPaletteSelect(*d); }, 6388);
    dialog.Bind(wxEVT_LISTBOX, [d](wxCommandEvent&) { OnColorListSelect(*d); }, 6389);
    // A changed check mark counts as an unsaved change, as it decides which lists are stored as
    // selected.
    dialog.Bind(wxEVT_CHECKLISTBOX, [d](wxCommandEvent&) { Slots(*d).unsaved = true; }, 6389);
    // Indexed like the buttons: entry i serves the id 6382 + i.
    void (*const handlers[])(MyDialog&) = {OnSaveToColorList, OnDeselectAllColors, OnSelectAllColors,
                                           OnAddColorList,    OnDeleteColorList,   OnRenameColorList};
    for (int i = 0; i < 6; ++i) {
        auto handler = handlers[i];
        dialog.Bind(wxEVT_BUTTON, [d, handler](wxCommandEvent&) { handler(*d); }, 6382 + i);
    }
    // The framework closes this dialog whatever its check says: a failed
    // write keeps it open here, before the framework sees the button.
    dialog.m_okButton->Bind(wxEVT_BUTTON, [d](wxCommandEvent& event) {
        if (d->ValidateCustomColorLists()) event.Skip();
    });
    dialog.m_cancelButton->Bind(wxEVT_BUTTON, [d](wxCommandEvent& event) {
        // Without Skip the click ends here and the dialog stays open with its changes.
        if (ConfirmColorListsCancel(*d)) event.Skip();
    });

    dialog.Centre(wxBOTH);
    dialog.SetAutoLayout(true);
    dialog.Layout();
    // The OK handler has already stored the lists by now, so no command text is left to set.
    if (dialog.ShowModal() == 5100) menu.m_resultPos = -2;
}
