// The MaxiCode dialog: the message, the mode with its description, the
// alignment, the structured-append position and total, and the move in front.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "BarcodeBuilders.h"
#include "BarcodeDialogControls.h"
#include "BarcodeMaxiCode.h"
#include "BarcodePDF417.h"
#include "MOVESubPanel.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"

// The index counts from 0 in the order of the dialog's mode list: 0 gives mode 2, 4 gives mode 6.
// Table and list must keep the same order. An index outside the table, such as wxNOT_FOUND or the
// 5 of an appended variable, gives an empty string.
wxString MaxiCodeModeText(int index) {
    static const char* const texts[] = {
        "Mode 2: Creates a US structured carrier message that is used as a destination sortation symbol by "
        "carriers in the shipping industry.",
        "Mode 3: Creates an International structured carrier message that is used as a destination sortation "
        "symbol by carriers in the shipping industry.",
        "Mode 4: Creates a symbol that encodes information for purposes other than the shipping industry. Mode 4 "
        "encodes a maximum of 93 characters or 138 digits but it contains less error correction/detection than "
        "mode 5.",
        "Mode 5: Creates a symbol that encodes information for purposes other than the shipping industry. Mode 5 "
        "encodes a maximum of 77 characters or 113 digits but it provides more error correction/detection than "
        "mode 4.",
        "Mode 6: Creates a symbol that encodes a message used to program bar code readers (scanners). Mode 6 "
        "encodes a maximum of 93 characters or 138 digits."};
    if (index < 0 || index >= int(WXSIZEOF(texts))) return wxString();
    return wxGetTranslation(texts[index]);
}

// An empty text leaves the label as it is, so choosing a variable as the mode keeps the
// description shown last. The cast yields null for an empty slot or another kind of control, and
// the call then does nothing.
void ShowMaxiCodeModeText(MyDialog& d, int index) {
    auto* description = dynamic_cast<wxStaticText*>(d.m_barcode.controls[MaxiDescription]);
    const wxString text = MaxiCodeModeText(index);
    if (description && !text.empty()) description->SetLabel(text);
}

// Action 301 inserts a new command; any other action edits the one in the source. False means that
// the reading failed or the dialog ended with a code other than 5100, and no command is written
// then.
bool ZORPMaxiCodeCmd(MyMenu& menu, int action, const wxString& keyword) {
    const bool edit = action != 301;
    MaxiCodeSettings s;
    // The picked point is stored before the reading, so it stands as the move's position unless
    // the reader replaces it.
    s.move.x = wxString::Format("%d", menu.m_pickX);
    s.move.y = wxString::Format("%d", menu.m_pickY);
    menu.m_trailingText.clear();
    if (edit && !ReadMaxiCodeCommand(menu, keyword, s)) return false;

    const wxString title = wxString::Format(edit ? _("Edit %s Command") : _("Insert %s Command"), keyword);
    // The widths below are shares of W. With no extra width W is 510, the message field 306 and
    // the mode list 127.
    const int W = 5 * (menu.m_extraWidth + 102);
    MyDialog* d = new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6159, title, wxDefaultPosition,
                               wxSize(W, 580 + menu.m_extraHeight));
    // The controls are still read after ShowModal returns, so the owner has to stay in scope until
    // the command is written.
    const MyDialogPtr owner(d);
    d->CentreOnParent(wxBOTH);
    wxWindow** slots = d->m_barcode.controls;
    const int X = 125 + menu.m_extraWidth;
    int y = 20;
    wxStaticText* lastLabel = nullptr;
    // The label is created first: the handlers find it as the control's previous sibling.
    auto row = [&](int slot, const char* label, const char* tip, wxWindow* control, int height, int indent = 0) {
        lastLabel = new wxStaticText(d, 6399, wxGetTranslation(label), wxPoint(10 + indent, y + height / 2 - 8));
        if (*tip) lastLabel->SetToolTip(wxGetTranslation(tip));
        // The control comes in ready-made and is therefore older than its label. Without this move
        // the label would follow it among the siblings.
        lastLabel->MoveBeforeInTabOrder(control);
        control->SetPosition(wxPoint(X + indent, y));
        // Slot -1 keeps a control out of the slot table; the alignment list is handled through its
        // own pointer instead.
        if (slot >= 0) slots[slot] = control;
        // The caller gets the top of the row, not the advanced y, to put a check box beside it.
        const int rowY = y;
        y += height;
        return rowY;
    };
    auto field = [&](const wxString& value, int kinds, long style, const wxSize& size) {
        return new MyTextCtrl(d, 6399, value, wxDefaultPosition, size, style, kinds);
    };

    row(MaxiMessage, "Message Data", "String that contains the data to be encoded.",
        field(s.message, 0x144, wxTE_MULTILINE, wxSize(W * 6 / 10, 80)), 80);
    y += 20;
    wxArrayString modes;
    for (int i = 2; i <= 6; ++i) modes.Add(wxString::Format("%d", i));
    auto* mode = new wxChoice(d, 6327, wxDefaultPosition, wxSize(W / 4, -1), modes);
    // Modes "2" to "6" are found at index 0 to 4. Anything else is appended at index 5, where no
    // description exists.
    int modeIndex = mode->FindString(s.mode);
    // A variable read as the mode stays an entry of its own.
    if (modeIndex == wxNOT_FOUND) modeIndex = mode->Append(s.mode);
    mode->SetSelection(modeIndex);
    row(MaxiMode, "Mode", "Defines the structure of the barcode data and error correction within the symbol.", mode,
        25);
    y += 20;

    const wxArrayString alignments = BarcodeAlignmentEntries();
    const int entry = s.alignmentGiven ? BarcodeAlignmentEntry(s.alignment) : 0;
    auto* alignment = new wxComboBox(d, 6399, wxString(), wxDefaultPosition, wxSize(W / 4, -1), alignments,
                                     wxCB_READONLY);
    alignment->SetSelection(entry);
    const int alignmentY = row(-1, "Alignment", "", alignment, 25);
    // The next call of row overwrites lastLabel, so the alignment's label is kept here for
    // AttachBarcodeAlignment.
    wxStaticText* alignmentLabel = lastLabel;
    auto* alignmentBox = new wxCheckBox(d, 6320, _("Specify alignment"), wxPoint(X + W / 4 + 10, alignmentY + 2));
    FitBarcodeCheckBox(alignmentBox, W * 30 / 100);

    // The frame's top is fixed before its rows are placed and its height follows from where they
    // end. Here y is 190, so the frame starts at 202, the rows at 230 and 275, and y ends at 300:
    // the frame is 108 high.
    const int groupTop = y + 12;
    y += 40;
    const int fieldWidth = W * 27 / 100;
    const int positionY = row(MaxiPosition, "Position Value (1-8)", "Position of the bar code among totval.",
                              field(s.position, 0x111, 0, wxSize(fieldWidth, -1)), 25, 20);
    auto* appendBox = new wxCheckBox(d, 6326, _("Specify optional parameters"),
                                     wxPoint(X + 20 + fieldWidth + 10, positionY + 2));
    FitBarcodeCheckBox(appendBox, W * 38 / 100);
    y += 20;
    row(MaxiTotal, "Total Value (1-8)", "Total number of appended bar codes.",
        field(s.total, 0x111, 0, wxSize(fieldWidth, -1)), 25, 20);
    auto* group = new wxStaticBox(d, wxID_ANY, _("Optional Structured Append Parameters"), wxPoint(10, groupTop),
                                  wxSize(W - 20, y + 10 - groupTop));
    // The frame is created after the fields it surrounds, so it is lowered behind them.
    group->Lower();

    // SetValue sends no checkbox event. The state read is therefore set first and then applied by
    // the direct calls below; the bindings serve the later clicks.
    alignmentBox->SetValue(s.alignmentGiven);
    appendBox->SetValue(s.appendGiven);
    AttachBarcodeAlignment(*d, alignmentLabel, alignment, alignmentBox);
    ApplyBarcodeCheck(*d, 6326, {MaxiPosition, MaxiTotal});
    d->Bind(wxEVT_CHECKBOX, [d](wxCommandEvent&) { ApplyBarcodeCheck(*d, 6326, {MaxiPosition, MaxiTotal}); }, 6326);
    d->Bind(wxEVT_CHOICE, [d, mode](wxCommandEvent&) { ShowMaxiCodeModeText(*d, mode->GetSelection()); }, 6327);

    d->m_positionPanel = new MOVESubPanel(d, group, false, s.move.gep, 20, s.move.x, s.move.y, s.move.moveH,
                                          s.move.moveHR, s.move.moveTo, 23, 10, 0);
    // The description is placed from the panel's rectangle, so the frame and the layout have to be
    // done before GetRect.
    d->m_positionPanel->AddDialogFrame();
    d->Layout();
    const wxRect panel = d->m_positionPanel->GetRect();
    const int descriptionTop = panel.GetBottom() + 11;
    auto* descriptionBox = new wxStaticBox(d, wxID_ANY, wxString(), wxPoint(10, descriptionTop), wxSize(W - 20, 100));
    descriptionBox->Lower();
    // The text of mode 2 fills the label first and stays there when the mode is a variable. The
    // fixed size keeps later SetLabel calls from resizing the label to its text.
    slots[MaxiDescription] =
        new wxStaticText(d, 6399, MaxiCodeModeText(0), wxPoint(W * 3 / 100, descriptionTop + 16),
                         wxSize(W * 94 / 100 - 20, 80), wxST_NO_AUTORESIZE);
    // This needs the slot filled just above; called earlier it would find no label.
    ShowMaxiCodeModeText(*d, mode->GetSelection());

    if (d->ShowModal() != 5100) return false;
    // The static cast holds for slots filled through field: message, position and total. The mode
    // slot holds a wxChoice and the description slot a wxStaticText.
    auto text = [&](int slot) { return static_cast<MyTextCtrl*>(slots[slot])->GetValue(); };
    // The copy carries over what the dialog does not change, while s keeps the values read, which
    // the writer receives beside the new ones.
    MaxiCodeSettings out = s;
    out.message = text(MaxiMessage);
    // The entry's text is taken, not its index, so a variable name comes back just as it was
    // appended.
    out.mode = mode->GetStringSelection();
    out.appendGiven = appendBox->GetValue();
    out.position = text(MaxiPosition);
    out.total = text(MaxiTotal);
    out.alignmentGiven = alignmentBox->GetValue();
    out.alignment = alignment->GetValue();
    WriteMaxiCodeCommand(menu, s, out, keyword, d->m_positionPanel->GetMoveText(), edit);
    return true;
}
