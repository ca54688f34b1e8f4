// The RPE item dialog: the job's sample data, the block as a tree of RPE
// items, and the editor of the selected RPE line.
#include "RpeItemDialog.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/imaglist.h>
#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/msgdlg.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <functional>

#include "ColorHelpers.h"
#include "FieldText.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "MyTreeCtrl.h"
#include "RpeBlockReader.h"
#include "RpeBuilders.h"
#include "RpeItemCommand.h"
#include "RpeLineEditor.h"
#include "RpeTreeImages.h"
#include "RpeTreePopup.h"
#include "ZivudEdezivShared.h"
#include "ui/FrameCaption.h"

namespace {

// Set while a sample view shows blanks added past a line's end; shared by
// every RPE item dialog of the process.
bool g_samplePadded = false;

// The index is an element's place on an RPE line and must stay in step with RPELineValues::fields:
// 6 is Recpos and 7 is Reclen. Callers have to keep it within 0 to 7.
MyTextCtrl* LineField(MyDialog& d, int i) {
    MyTextCtrl* fields[8] = {d.m_alignField, d.m_rotateField, d.m_xinitField, d.m_xdispField,
                             d.m_yinitField, d.m_ydispField, d.m_recposField, d.m_reclenField};
    return fields[i];
}

// The free text field is not switched here. The selection handler enables it separately, because
// it also takes the text of items that have no elements.
void EnableRPELineFields(MyDialog& d, bool enable) {
    for (int i = 0; i < 8; ++i)
        if (LineField(d, i)) LineField(d, i)->Enable(enable);
    for (wxComboBox* c : {d.m_fontCombo, d.m_colorCombo, d.m_patternCombo})
        if (c) c->Enable(enable);
}

// The match is case-sensitive. With `append` a value missing from the list is added and selected;
// without it the combo goes blank instead of keeping the previous item's choice.
void SelectOrAppend(wxComboBox* combo, const wxString& value, bool append) {
    if (!combo) return;
    int at = combo->FindString(value, true);
    if (at == wxNOT_FOUND && append) at = combo->Append(value);
    if (at == wxNOT_FOUND)
        combo->SetValue(wxString());
    else
        combo->SetSelection(at);
}

// A plain substring test, so the words count wherever they stand in the text.
bool IsHeaderText(const wxString& text) {
    return text.Contains("RPEKEY") || text.Contains("FROMLINE") || text.Contains("BEGINRPE") || text.Contains("ENDRPE");
}

// The entry an item belongs to: the nearest item above it that is a header,
// else the top item's own text.
wxString EntryHeaderOf(MyTreeCtrl& tree, const wxTreeItemId& item) {
    // Only an item without a parent answers with its own text. A header lower down gets what
    // stands above it, which is why the selection handler passes an RPEKEY or FROMLINE item's own
    // text when it locates that item.
    wxTreeItemId p = tree.GetItemParent(item);
    if (!p.IsOk()) return tree.GetItemString(item);
    for (; p.IsOk(); p = tree.GetItemParent(p)) {
        const wxString text = tree.GetItemString(p);
        if (IsHeaderText(text) || !tree.GetItemParent(p).IsOk()) return text;
    }
    return wxString();
}

// The line to scroll to is separate from the range, so a caller can pass one a little higher and
// keep some context in sight. XYToPosition gives -1 for a line the view does not have; the top is
// shown then.
void ShowRange(MyTextCtrl* view, long from, long to, long scrollLine) {
    view->SetSelection(from, to);
    const long at = view->XYToPosition(0, scrollLine);
    view->ShowPosition(at < 0 ? 0 : at);
}

// Runs on a selection made by the user and on the SelectItem call that opens the dialog at an
// indexed item. It restores the sample, fills the line editor, highlights the matching data and
// finally takes a snapshot of the line; the early returns skip the snapshot.
void OnRPETreeSelChanged(MyDialog& d, wxTreeEvent&) {
    MyTreeCtrl& tree = *d.m_rpeTree;
    MyTextCtrl* view = d.m_sampleDataField;
    // Added blanks shift the offsets behind them, while the ranges below are computed on
    // m_sampleDataText. The view must hold that text again before anything is selected in it.
    if (g_samplePadded && view) {
        view->wxTextCtrl::ChangeValue(d.m_sampleDataText);
        g_samplePadded = false;
    }
    const wxTreeItemId item = tree.GetSelection();
    if (!item.IsOk() || !view) return;
    const wxString text = tree.GetItemString(item);
    const wxString header = EntryHeaderOf(tree, item);
    const wxString& sample = d.m_sampleDataText;
    const RpeDialogSlots& s = d.m_rpe;

    // An item that is not an RPE line is edited as a whole in the free text field, with the
    // element fields disabled. Only RPEKEY and FROMLINE items name a place in the sample, so
    // others leave the highlight alone.
    if (!IsRPELine(text)) {
        d.m_rpeLineTextField->Enable(true);
        d.m_rpeLineTextField->SetValue(text);
        EnableRPELineFields(d, false);
        if (text.Contains("RPEKEY") || text.Contains("FROMLINE")) {
            const RPEEntryLocation at = LocateRPEEntryInSample(sample, text, d.m_pccMode, s.pageBreak, s.pageBreakOffset);
            if (at.position >= 0) ShowRange(view, at.position, at.position + at.keyLength, std::max(0L, at.line - 2));
        }
    } else {
        RPELineValues v;
        const RPELineSplit split = SplitRPELine(*d.m_menu, text, v);
        if (split == RPELineSplit::TooFew) {
            d.m_menu->ShowMessage(_("Not Enough RPE Elements in RPE Item"), _("RPE Item Error"),
                                  wxOK | wxICON_EXCLAMATION);
            // The selection is dropped because the fields could not be filled from this item, and
            // the highlight is collapsed to the insertion point so that it does not seem to belong
            // to it.
            tree.Unselect();
            const long at = view->GetInsertionPoint();
            view->SetSelection(at, at);
            return;
        }
        if (split == RPELineSplit::Split) {
            d.m_rpeLineTextField->Enable(true);
            EnableRPELineFields(d, true);
            for (int i = 0; i < 8; ++i) LineField(d, i)->SetValue(v.fields[i]);
            // Font and colour are appended when their lists lack them, so the line's own value
            // stays selectable. A pattern outside the list leaves its combo blank.
            SelectOrAppend(d.m_fontCombo, v.fields[8], true);
            SelectOrAppend(d.m_colorCombo, v.color, true);
            SelectOrAppend(d.m_patternCombo, v.pattern, false);
            d.m_rpeLineTextField->SetValue(v.tail);
            // Selecting a combo entry from code sends no event, so the colour handler is called
            // directly to bring the sample patch up to date with the new colour and pattern.
            if (d.FindSampleSlot(6050) >= 0) {
                wxCommandEvent redraw(wxEVT_COMBOBOX, 6050);
                d.OnColorSelect(redraw);
            }
        }
        const bool rpeKey = header.Contains("RPEKEY");
        const RPEEntryLocation at = LocateRPEEntryInSample(sample, header, d.m_pccMode, s.pageBreak, s.pageBreakOffset);
        if (at.position < 0) {
            view->ShowPosition(0);
        } else {
            // Recpos and Reclen are read from the fields, which were filled just above, so this
            // step has to come after the split.
            const RPEFieldHighlight h = FindRPEFieldInSample(sample, at, rpeKey, RPEKeyOfHeader(header),
                                                             d.m_recposField->GetValue(), d.m_reclenField->GetValue());
            // A field past the end of its line has no characters to select. The view then gets a
            // copy of the sample with blanks added, and the flag makes the next selection put the
            // real text back.
            if (!h.padded.empty()) {
                view->wxTextCtrl::ChangeValue(h.padded);
                g_samplePadded = true;
            }
            if (h.from >= 0) ShowRange(view, h.from, h.to, h.scrollLine);
        }
    }
    // The highlight is set again so that it shows.
    long from = 0, to = 0;
    view->GetSelection(&from, &to);
    view->SetSelection(from, to);
    d.SnapshotRPELine();
}

wxStaticText* FieldLabel(MyDialog& d, const char* text) {
    return new wxStaticText(&d, 6399, wxGetTranslation(text), wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE);
}

// SetConstraints hands the object over to the window, which deletes it; it must not be freed or
// shared between windows.
void Constrain(wxWindow* w, const std::function<void(wxLayoutConstraints&)>& set) {
    auto* c = new wxLayoutConstraints;
    set(*c);
    w->SetConstraints(c);
}

}  // namespace

bool IsRPESamplePadded() { return g_samplePadded; }

// Collects the block, builds the dialog around it, runs it and writes the result back to the
// request. A refusal or any result but 5100 returns false before m_commandText is set here.
bool ZORPRPEItemCmd(MyMenu& menu, int action, const wxString& keyword) {
    const int extra = menu.m_extraWidth;
    // The window grows with the extra width: at 10 it is 850 + 65 = 915 wide and 540 + 20 = 560
    // high.
    const wxSize size(int(850 + 6.5 * extra), 540 + 2 * extra);
    const bool carriageControl = HasCarriageControl(menu.m_text);
    if (menu.m_hasCaretVariables) {
        menu.ShowMessage(_("RPE commands not allowed in XML mode."), _("Unable to ZivudEdeziv"),
                         wxOK | wxICON_EXCLAMATION);
        return false;
    }
    RPEBlock block;
    wxString title;
    // Action 301 inserts a fresh block made from the keyword; other actions read the existing
    // block from the request, which can refuse.
    if (action == 301) {
        title = _("Insert an RPE Item");
        block = InsertedRPEBlock(keyword);
    } else {
        title = _("Edit an RPE Item");
        if (!ReadRPEBlock(menu, keyword, block)) return false;
    }
    if (NoColorText.empty()) NoColorText = NoColorName();
    if (NoPatternText.empty()) NoPatternText = NoPatternName();

    MyDialogPtr owner(new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6224, title, wxDefaultPosition, size));
    MyDialog& d = *owner;
    // The carriage control mode and page break go into the dialog before the tree can be selected,
    // since the selection handler uses them to find a FROMLINE entry's line.
    d.m_pccMode = carriageControl;
    d.m_rpe.pageBreak = block.pageBreak;
    d.m_rpe.pageBreakOffset = block.pageBreakOffset;

    auto* view = new MyTextCtrl(&d, 6399, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_DONTWRAP | wxHSCROLL, 0);
    d.m_sampleDataField = view;
    auto* tree = new MyTreeCtrl(&d, 100, wxPoint(10, 5), wxDefaultSize, wxTR_HAS_BUTTONS);
    d.m_rpeTree = tree;
    tree->SetFont(wxFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    // AssignImageList makes the tree the owner of the list, so it is not deleted here.
    tree->AssignImageList(MakeRpeTreeImages());

    // The tree.
    wxString root = block.rootText;
    root.Trim(false);
    // A BEGINRPE block gets an empty item above it, so that its ENDRPE can hang beside the
    // BEGINRPE line instead of under it. Other blocks start at their own root line, and
    // m_outerRoot stays unset.
    if (root.Contains("BEGINRPE")) {
        tree->m_outerRoot = tree->AddRoot(wxString(), RpeParentImage, RpeParentSelImage);
        tree->m_blockRoot = tree->AppendItemString(tree->m_outerRoot, root, RpeParentImage, RpeParentSelImage);
    } else {
        tree->m_blockRoot = tree->AddRoot(wxString(), RpeParentImage, RpeParentSelImage);
        tree->SetItemString(tree->m_blockRoot, root);
    }
    wxTreeItemId parent = tree->m_blockRoot;
    for (const wxString& text : block.items) {
        // The level is closed before the item is appended, so a closing item lands beside the
        // level it ends. FROMLINE, RPEKEY and NEWGROUP go straight back under the block root
        // however deep the nesting was; other closers climb one level, and never above the top
        // item.
        if (ClosesRPELevel(text)) {
            if (text.Contains("ENDRPE") && tree->m_outerRoot.IsOk())
                parent = tree->m_outerRoot;
            else if (text.Contains("FROMLINE") || text.Contains("RPEKEY") || text.Contains("NEWGROUP"))
                parent = tree->m_blockRoot;
            else if (tree->GetItemParent(parent).IsOk())
                parent = tree->GetItemParent(parent);
        }
        const wxTreeItemId item = tree->AppendItemString(parent, text, RpeChildImage, RpeChildSelImage);
        // ENDRPE counts only when it stands before the first percent sign: "ENDRPE % done" sets
        // m_endItem, "% ENDRPE" does not.
        const size_t percent = text.find('%');
        const size_t end = text.find("ENDRPE");
        if (end != wxString::npos && (percent == wxString::npos || end < percent)) tree->m_endItem = item;
        // The items are collected in block order, because the job's RPE index is a zero-based
        // position in this list.
        if (IsCodeLine(text)) d.m_rpe.codeItems.push_back(item);
        // An opener becomes the parent of the items that follow it, until one of them closes the
        // level.
        if (OpensRPELevel(text)) {
            parent = item;
            tree->SetItemImage(item, RpeParentImage);
            tree->SetItemImage(item, RpeParentSelImage, wxTreeItemIcon_Selected);
        } else if (text.Contains("/ENDIF")) {
            tree->SetItemImage(item, RpeParentImage);
            tree->SetItemImage(item, RpeParentSelImage, wxTreeItemIcon_Selected);
        }
    }

    // The line editor.
    const char* labels[11] = {"Align", "Rotate", "Xinit", "Xdisp", "Yinit", "Ydisp",
                              "Recpos", "Reclen", "Font", "Color", "Pattern"};
    MyTextCtrl** fields[8] = {&d.m_alignField, &d.m_rotateField, &d.m_xinitField, &d.m_xdispField,
                              &d.m_yinitField, &d.m_ydispField, &d.m_recposField, &d.m_reclenField};
    for (MyTextCtrl** f : fields) *f = new MyTextCtrl(&d, 6399, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_RICH2, 0);
    d.m_fontCombo = new wxComboBox(&d, 6399, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_READONLY);
    d.m_colorCombo = new wxComboBox(&d, 6050, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_READONLY);
    d.m_patternCombo = new wxComboBox(&d, 6051, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_READONLY);
    // The row holds the eleven controls in the order of `labels` and `widths`; the three arrays
    // share one index in the layout loop.
    wxWindow* row[11];
    for (int i = 0; i < 8; ++i) row[i] = *fields[i];
    row[8] = d.m_fontCombo;
    row[9] = d.m_colorCombo;
    row[10] = d.m_patternCombo;
    d.m_rpeLineTextField = new MyTextCtrl(&d, 6399, wxString(), wxDefaultPosition, wxDefaultSize, 0, 0);
    auto* getButton = new wxButton(&d, 6222, _("Get Recpos/Reclen"));
    auto* applyButton = new wxButton(&d, 6221, _("Apply Changes"));
    auto* frame = new wxStaticBox(&d, 6399, _("Edit Selected RPE Line"));
    d.m_clipStageField = new MyTextCtrl(&d, 6399, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_RICH2, 0);
    d.m_clipStageField->Hide();

    for (const wxString& line : NameListLines(menu.m_fontList)) {
        // The second word of a font line is what the combo offers. Empty pieces are dropped first,
        // so repeated blanks do not shift the count, and lines with fewer than two words are
        // passed over.
        wxArrayString words;
        for (const wxString& w : wxSplit(line, ' ', '\0'))
            if (!w.empty()) words.Add(w);
        if (words.size() >= 2) d.m_fontCombo->Append(words[1]);
    }
    if (d.m_fontCombo->GetCount() > 0) d.m_fontCombo->SetSelection(0);
    // Gradient colours are left out of the list.
    for (const wxString& name : NameListLines(menu.m_colorNames))
        if (!IsGradientColor(menu, name)) d.m_colorCombo->Append(name);
    for (const wxString& name : NameListLines(menu.m_patternNames)) d.m_patternCombo->Append(name);

    // Layout: sample at the top, the tree, then the line editor's row.
    Constrain(view, [&](wxLayoutConstraints& c) {
        c.top.SameAs(&d, wxTop, 5);
        c.centreX.SameAs(&d, wxCentreX);
        c.width.PercentOf(&d, wxWidth, 98);
        c.height.PercentOf(&d, wxHeight, 25);
    });
    Constrain(tree, [&](wxLayoutConstraints& c) {
        c.top.Below(view, 5);
        c.left.SameAs(view, wxLeft);
        c.width.PercentOf(&d, wxWidth, 98);
        c.height.PercentOf(&d, wxHeight, 41);
    });
    // Percentages of the dialog's width, 94 in all. The left margin of 15 and the ten gaps of 4
    // are pixels and come on top of them.
    const int widths[11] = {8, 6, 7, 7, 7, 7, 7, 7, 12, 13, 13};
    // The row's labels stand below the frame's caption (the frame starts 3
    // below the tree), the fields below their labels.
    const int rowTop = std::max(30, 3 + FrameCaptionHeight(frame) + d.GetCharHeight() + 6);
    // Each control is placed to the right of the one before it, and each label is centred on its
    // control, so the labels follow when the columns change width.
    for (int i = 0; i < 11; ++i) {
        wxStaticText* label = FieldLabel(d, labels[i]);
        Constrain(row[i], [&](wxLayoutConstraints& c) {
            c.top.Below(tree, rowTop);
            if (i == 0)
                c.left.SameAs(&d, wxLeft, 15);
            else
                c.left.RightOf(row[i - 1], 4);
            c.width.PercentOf(&d, wxWidth, widths[i]);
            c.height.AsIs();
        });
        Constrain(label, [&](wxLayoutConstraints& c) {
            c.bottom.Above(row[i], -2);
            c.centreX.SameAs(row[i], wxCentreX);
            c.width.AsIs();
            c.height.AsIs();
        });
    }
    Constrain(d.m_rpeLineTextField, [&](wxLayoutConstraints& c) {
        c.top.Below(row[0], 8);
        c.left.SameAs(row[0], wxLeft);
        c.width.PercentOf(&d, wxWidth, 40);
        c.height.AsIs();
    });
    Constrain(getButton, [&](wxLayoutConstraints& c) {
        c.centreY.SameAs(d.m_rpeLineTextField, wxCentreY);
        c.left.RightOf(d.m_rpeLineTextField, 10);
        c.width.AsIs();
        c.height.AsIs();
    });
    Constrain(applyButton, [&](wxLayoutConstraints& c) {
        c.centreY.SameAs(d.m_rpeLineTextField, wxCentreY);
        c.left.RightOf(getButton, 10);
        c.width.AsIs();
        c.height.AsIs();
    });
    Constrain(frame, [&](wxLayoutConstraints& c) {
        c.top.Below(tree, 3);
        c.centreX.SameAs(&d, wxCentreX);
        c.width.PercentOf(&d, wxWidth, 99);
        c.bottom.Below(d.m_rpeLineTextField, -6);  // 6 below: a bottom edge's margin counts upwards
    });
    d.AddColorSample(6050, 6051, 0, 0, 28, d.m_colorCombo, nullptr, -1, -1, 4, -1, -1, -4);
    // Auto layout makes the constraints be worked out again on each resize; Layout applies them
    // for the first time.
    d.SetAutoLayout(true);
    d.Layout();
    d.Centre();

    wxString sample = menu.SampleData();
    // The last character is dropped, and the check keeps an empty sample from being shortened.
    // "\r\n" has to be replaced before "\r", or each pair would turn into two line breaks and
    // shift the line numbers.
    if (!sample.empty()) sample.RemoveLast();
    sample.Replace("\r\n", "\n");
    sample.Replace("\r", "\n");
    view->SetFont(wxFont(9, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    // The view shows the data's characters in the request's code page.
    view->ChangeValue(FieldBytesToText(sample, FieldCodePage(menu.m_codePage)));
    // The text is read back from the view after conversion, because offsets found in this string
    // are used as positions in the view and it is what replaces a padded sample.
    d.m_sampleDataText = view->wxTextCtrl::GetValue();
    if (tree->m_outerRoot.IsOk()) tree->Expand(tree->m_outerRoot);
    tree->ExpandAllChildren(tree->m_blockRoot);
    if (tree->m_endItem.IsOk()) tree->Expand(tree->m_endItem);

    // Bound once the sample and the tree are complete, and before the indexed item is selected, so
    // that this first selection already fills the editor.
    tree->Bind(wxEVT_TREE_SEL_CHANGED, [&d](wxTreeEvent& e) { OnRPETreeSelChanged(d, e); });
    tree->Bind(wxEVT_TREE_ITEM_COLLAPSING, [](wxTreeEvent&) {});
    AttachRpeTreePopup(d, tree);

    // The item the job's RPE index names.
    if (!menu.m_rpeInfoFirst.empty()) {
        long n = 0;
        // Text that is not a number becomes -1 and meets the same refusal as an index out of
        // range. With three code items 0 to 2 are accepted and 3 is refused, before the dialog is
        // shown.
        if (!menu.m_rpeInfoFirst.ToLong(&n)) n = -1;
        if (n < 0 || size_t(n) >= d.m_rpe.codeItems.size()) {
            menu.ShowMessage(wxString::Format(_("RPE Index Out of Range (0-based): %d"), int(n)),
                             _("Unable to ZivudEdeziv"), wxOK | wxICON_ERROR);
            return false;
        }
        tree->EnsureVisible(d.m_rpe.codeItems[size_t(n)]);
        tree->SelectItem(d.m_rpe.codeItems[size_t(n)]);
    }
    tree->SetFocus();

    if (d.ShowModal() != 5100) return false;
    wxString result;
    // For an insert one trailing line end is cut from the collected text: two characters when
    // m_eol is "\r\n", one when m_eol is empty and "\n" stands in for it.
    d.ReadRPEItemList(tree->m_blockRoot, result);
    // An insert's line end comes from the splice.
    if (action == 301 && result.EndsWith(menu.m_eol.empty() ? wxString("\n") : menu.m_eol))
        result.Truncate(result.length() - (menu.m_eol.empty() ? 1 : menu.m_eol.length()));
    menu.m_commandText = result;
    menu.m_lengthDelta = 0;
    // Only an edit sets the length to replace; an insert leaves the request's value as it was.
    if (action != 301) menu.m_replaceLength = block.replaceLength;
    return true;
}
