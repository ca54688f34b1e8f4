// The font dialog (SETFONT, INDEXFONT).
#include "TextFont.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "ColorHelpers.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "OperandChecks.h"
#include "TextBuilders.h"
#include "TextIndexLSP.h"
#include "text/ZORPPsprintf.h"
#include "ZORPTokenIterator.h"

namespace {

// Reads a font command backwards from its keyword, lets the user change it in a modal dialog and
// builds the new command text. ZORPSetFontCmd drives the path: DefaultFontValues gives the start
// values, ReadFontCommand overwrites them when editing, and FontCommand turns the accepted
// controls into text. The reader, the item list and the text builder work on plain values instead
// of controls. ReadFontCommand sets the menu's replace start, while the command text and the
// length difference are stored after the dialog is accepted. ValidateSetFont reaches the controls
// through the slots, so these must be filled before ShowModal.
bool IsIndexFont(const wxString& keyword) { return keyword == "INDEXFONT"; }

// Indexed by the type number, in the order of the radio buttons. The empty string at 0 tells
// FontCommand to write sizes instead of a keyword.
const char* const kTypeKeywords[] = {"", "MPR", "GLT"};

// The inverse of kTypeKeywords. Other text gives 0, and case matters: 'mpr' is taken for a size,
// not for Microprint.
int TypeOfKeyword(const wxString& text) {
    if (text == "MPR") return 1;
    if (text == "GLT") return 2;
    return 0;
}

wxString SizeWarning(const wxString& value) {
    return wxString::Format(_("The value '%s' is not a valid font size."), value);
}

}  // namespace

FontValues DefaultFontValues(const wxString& keyword) {
    FontValues v;
    if (IsIndexFont(keyword)) v.index = "/F1";
    return v;
}

// Trims a copy, so the caller's text keeps its leading blanks and goes into the command as typed.
bool IsFontSizeNumber(const wxString& text) {
    wxString t = text;
    t.Trim(false);
    return ParseDecimalNumber(t, nullptr);
}

// Operands precede the keyword, so they are taken from right to left: type or last size, optional
// first size, font key, then the index name for INDEXFONT. '/F1 /NHEB 20 30 INDEXFONT' gives sizeB
// 30, sizeA 20, fontKey /NHEB and index /F1. After a refusal the values may be half overwritten
// and must be dropped, as ZORPSetFontCmd does.
bool ReadFontCommand(EditRequest& request, const wxString& keyword, FontValues& v) {
    ZORPTokenIterator it;
    it.SetString(request.m_text, OperandMask, nullptr);
    const long at = it.SeekToPosition(unsigned(std::max(0, request.m_keywordPos)));
    // The token's end position is its last character, hence the + 1. If the seek finds no token,
    // the keyword position itself serves as the end.
    v.keywordEnd = at >= 0 ? int(it[unsigned(at)].GetEndPos()) + 1 : request.m_keywordPos;
    auto refuse = [&request, &keyword]() {
        request.ShowParamsError(keyword);
        return false;
    };
    if (!it.HasMoreTokensBackward(OperandMask)) return refuse();
    wxString warnings;
    ZORPToken token = it.GetPreviousToken(OperandMask);
    const wxString t1 = token.GetLexeme();
    v.type = TypeOfKeyword(t1);
    v.twoSizes = false;
    if (v.type != 0) {
        // A type keyword takes the place of the sizes, so the defaults must not survive as if they
        // had been read.
        v.sizeA.clear();
        v.sizeB.clear();
    } else {
        // One size stands for both until a second one turns up further left; '/NHEB 20 SETFONT'
        // ends with 20 in both fields.
        v.sizeA = v.sizeB = t1;
        if (!IsFontSizeNumber(t1)) warnings << SizeWarning(t1) << "\n";
    }
    if (!it.HasMoreTokensBackward(OperandMask)) return refuse();
    token = it.GetPreviousToken(OperandMask);
    const wxString t2 = token.GetLexeme();
    v.fontKey.clear();
    if (t2.StartsWith("/")) {
        v.fontKey = t2;
    } else {
        // Sizes and a type keyword exclude each other: '/NHEB 20 MPR SETFONT' and '/NHEB MPR 20
        // SETFONT' are both refused.
        if (v.type != 0 || TypeOfKeyword(t2) != 0) return refuse();
        // The operand further left is the first one written, so it replaces sizeA, while sizeB
        // keeps the value copied from the last operand.
        v.sizeA = t2;
        v.twoSizes = true;
        if (!IsFontSizeNumber(t2)) warnings << SizeWarning(t2);
        // With no token left the key stays empty, and the slash test further down refuses the
        // command.
        if (it.HasMoreTokensBackward(OperandMask)) {
            token = it.GetPreviousToken(OperandMask);
            v.fontKey = token.GetLexeme();
        }
    }
    if (IsIndexFont(keyword)) {
        if (!it.HasMoreTokensBackward(OperandMask)) return refuse();
        token = it.GetPreviousToken(OperandMask);
        v.index = token.GetLexeme();
        if (IsNoIndexNameToken(token)) return refuse();
    }
    // Catches both a missing key and a third operand that is no name, as in 'X 20 30 SETFONT'.
    if (!v.fontKey.StartsWith("/")) return refuse();
    // Warnings wait until the operands have been accepted, so a refused command shows its refusal
    // box without a list of bad sizes before it.
    if (!warnings.empty())
        request.ShowMessage(warnings.Trim(true), _("Invalid Font Size"), wxOK | wxICON_WARNING);
    // `token` is the leftmost operand consumed: the index name for INDEXFONT, the font key for
    // SETFONT. Another read added after it would move the start of the replaced text.
    request.m_replaceStart = int(token.GetStartPos());
    request.CollectRestOfLine();
    return true;
}

// Lists the font list first and the key names behind it. If a key occurs more than once, the last
// match is the one selected.
wxArrayString FontNameItems(const EditRequest& request, const wxString& fontKey, bool addUnknown, int* selection) {
    wxArrayString items;
    int chosen = -1;
    for (const wxString& line : NameListLines(request.m_fontList)) {
        // The first two characters of a font list line are dropped and a slash takes their place;
        // the key is then the part before the first blank.
        const wxString item = "/" + line.Mid(2);
        if (item.BeforeFirst(' ') == fontKey) chosen = int(items.size());
        items.Add(item);
    }
    for (const wxString& line : NameListLines(request.m_fontKeyNames)) {
        if (line == fontKey) chosen = int(items.size());
        items.Add(line);
    }
    if (chosen < 0 && addUnknown && !fontKey.empty()) {
        chosen = int(items.size());
        items.Add(fontKey);
    }
    // The result is 0 even when there are no items, so the caller has to check the count before
    // selecting.
    if (selection) *selection = chosen < 0 ? 0 : chosen;
    return items;
}

// Puts the operands back in the order ReadFontCommand expects. Key /NHEB, size 20 and height 30
// give '/NHEB 20 30 SETFONT' with the height enabled and '/NHEB 20 SETFONT' without; type 1 gives
// '/NHEB MPR SETFONT'. Empty fields fall back to the values read.
wxString FontCommand(const FontValues& read, const wxString& keyword, const FontFields& f) {
    // A type outside 0-2, such as the -1 of a radio box without a selection, counts as Normal and
    // keeps the array access in range.
    wxString first = kTypeKeywords[f.type >= 0 && f.type <= 2 ? f.type : 0];
    wxString second;
    if (first.empty()) {
        first = f.size.empty() ? read.sizeA : f.size;
        second = f.height.empty() ? read.sizeB : f.height;
    }
    // Without font lists the combo is empty: the key read stays.
    wxString key = f.item.BeforeFirst(' ');
    if (key.empty()) key = read.fontKey;
    wxString command = key + " " + first + " ";
    if (IsIndexFont(keyword)) {
        wxString index = f.index.empty() ? read.index : f.index;
        if (!index.StartsWith("/")) index.Prepend("/");
        command = index + " " + command;
    }
    // The type is tested as well, because a height after MPR or GLT would make a command that
    // ReadFontCommand refuses.
    if (f.heightEnabled && f.type == 0) command << second << " ";
    return command + keyword;
}

// Returns true when there is nothing to object to, which includes a dialog whose font slots are
// empty. Otherwise the first failing field gets the focus and one message is shown.
bool MyDialog::ValidateSetFont() {
    FontDialogSlots& s = m_text.font;
    if (!m_menu || !s.typeRadio || !s.sizeField) return true;
    // Microprint and Gloss Text write no sizes, so whatever is left in the size fields must not
    // block them.
    if (s.typeRadio->GetSelection() != 0) return true;
    auto check = [this](MyTextCtrl* field, wxWindow* label) {
        const wxString name = label ? label->GetLabel() : wxString();
        const wxString value = field->GetValue();
        wxString message;
        if (value.empty())
            message = wxString::Format(_("The '%s' value must not be empty."), name);
        else if (!IsFontSizeNumber(value))
            psprintf(message, _("The '%1$s' value '%2$s' is invalid."), name, value);
        if (message.empty()) return true;
        field->SetFocus();
        m_menu->ShowMessage(message, _("Invalid Parameter Data"), wxOK | wxICON_ERROR);
        return false;
    };
    if (!check(s.sizeField, s.sizeLabel)) return false;
    // The height is checked when both sizes are ticked; otherwise it does not reach the command.
    if (s.bothSizes && s.bothSizes->GetValue() && s.heightField && !check(s.heightField, s.heightLabel)) return false;
    return true;
}

bool ZORPSetFontCmd(MyMenu& menu, int action, const wxString& keyword) {
    FontValues v = DefaultFontValues(keyword);
    // An insert has no old keyword to measure, so the end starts at the cursor; ReadFontCommand
    // replaces it when editing.
    v.keywordEnd = menu.m_keywordPos;
    const bool insert = action == 301;
    if (!insert && !ReadFontCommand(menu, keyword, v)) return false;
    const bool indexed = IsIndexFont(keyword);
    const int a = menu.m_extraWidth;
    const wxString title = wxString::Format(insert ? _("Insert %s Command") : _("Edit %s Command"), keyword);
    MyDialogPtr owner(new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6054, title, wxDefaultPosition,
                                   wxSize(a + 540, a + 400)));
    MyDialog& dialog = *owner;
    FontDialogSlots& s = dialog.m_text.font;

    auto* sample = new wxBitmapButton(&dialog, 6399, wxNullBitmap, wxDefaultPosition, wxSize(-1, 40));
    sample->Disable();
    dialog.m_fontSampleButton = sample;
    auto* hint = new wxStaticText(
        &dialog, wxID_ANY,
        _("To change the sample text, invoke the 'Font and Effects' dialog from the application toolbar."));
    auto* sampleLabel = new wxStaticText(&dialog, wxID_ANY, _("Font Sample"));
    wxStaticText* indexLabel = nullptr;
    if (indexed) {
        indexLabel = new wxStaticText(&dialog, wxID_ANY, _("Font Index Name"));
        s.indexField = new MyTextCtrl(&dialog, 6399, wxString(), wxDefaultPosition, wxDefaultSize, 0, 0);
        s.indexField->SetValue(v.index);
    }
    auto* nameLabel = new wxStaticText(&dialog, wxID_ANY, _("Font Name"));
    s.fontCombo = new wxComboBox(&dialog, 6062, wxString(), wxDefaultPosition, wxDefaultSize, wxArrayString(),
                                 wxCB_READONLY);
    s.fontCombo->SetFont(wxFont(9, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    auto* typeLabel = new wxStaticText(&dialog, 6399, _("Font Type"));
    const wxString types[] = {_("Normal"), _("Microprint"), _("Gloss Text")};
    s.typeRadio = new wxRadioBox(&dialog, 6017, wxString(), wxDefaultPosition, wxDefaultSize, 3, types, 1,
                                 wxRA_SPECIFY_COLS);
    s.typeRadio->SetSelection(v.type);
    // With two sizes the first one is the width; with a single size the same field holds the
    // common size.
    auto* sizeLabel = new wxStaticText(&dialog, 6399, v.twoSizes ? _("Font Width") : _("Font Size"));
    s.sizeField = new MyTextCtrl(&dialog, 6399, wxString(), wxDefaultPosition, wxDefaultSize, 0, 0x20);
    s.sizeField->SetValue(v.sizeA);
    auto* heightLabel = new wxStaticText(&dialog, 6399, _("Font Height"));
    s.heightField = new MyTextCtrl(&dialog, 6399, wxString(), wxDefaultPosition, wxDefaultSize, 0, 0x20);
    s.heightField->SetValue(v.sizeB);
    s.bothSizes = new wxCheckBox(&dialog, 6004, _("Specify Height and Width"));
    s.bothSizes->SetName("check");
    s.bothSizes->SetValue(v.twoSizes);
    s.sizeLabel = sizeLabel;
    s.heightLabel = heightLabel;

    // The same control pointers go into the rows as well as the slots. They must be in place
    // before OnFontTypeSelect is called below.
    FontSizeRows& rows = dialog.m_rows.font;
    rows.typeRadio = s.typeRadio;
    rows.sizeField = s.sizeField;
    rows.sizeLabel = sizeLabel;
    rows.heightField = s.heightField;
    rows.heightLabel = heightLabel;

    int selection = 0;
    // A key missing from the lists is added when editing, so that accepting the dialog does not
    // change the font. For an insert the default key is not forced in, and the first item is
    // selected instead.
    s.fontCombo->Append(FontNameItems(menu, v.fontKey, !insert, &selection));
    if (s.fontCombo->GetCount()) s.fontCombo->SetSelection(selection);

    auto* c = new wxLayoutConstraints;
    c->left.SameAs(s.fontCombo, wxLeft);
    c->right.SameAs(s.fontCombo, wxRight);
    c->top.SameAs(&dialog, wxTop, 25);
    c->height.Absolute(40);
    sample->SetConstraints(c);
    c = new wxLayoutConstraints;
    c->left.SameAs(nameLabel, wxLeft);
    c->centreY.SameAs(sample, wxCentreY);
    c->width.AsIs();
    c->height.AsIs();
    sampleLabel->SetConstraints(c);
    c = new wxLayoutConstraints;
    c->left.SameAs(sample, wxLeft);
    c->right.SameAs(sample, wxRight);
    c->top.Below(sample, 5);
    c->height.AsIs();
    hint->SetConstraints(c);
    // The font name row hangs below the index field if there is one, else below the hint.
    wxWindow* above = hint;
    if (indexed) {
        menu.PlaceControlBelow(&dialog, hint, wxBottom, indexLabel, s.indexField, 30, 20, 0, 0, 80);
        above = s.indexField;
    }
    menu.PlaceControl(&dialog, above, wxBottom, nameLabel, s.fontCombo, a / 6 + 67, 20, 0, 0);
    menu.PlaceControlBelow(&dialog, s.fontCombo, wxBottom, typeLabel, s.typeRadio, 30, 20, 0, 0, 80);
    menu.PlaceControlBelow(&dialog, s.typeRadio, wxBottom, sizeLabel, s.sizeField, 30, 20, 0, 0, 80);
    menu.PlaceControlBelow(&dialog, s.sizeField, wxBottom, heightLabel, s.heightField, 30, 20, 0, 0, 80);
    menu.PlaceControlBeside(&dialog, s.heightField, wxRight, s.bothSizes, 40, 0);
    dialog.SetAutoLayout(true);
    dialog.Layout();
    // The hint wraps under the sample button.
    const int buttonWidth = std::max(1, sample->GetSize().x);
    const wxSize text = hint->GetTextExtent(hint->GetLabel());
    // Estimates the lines from the unwrapped label, so it must run before Wrap inserts line
    // breaks. A text 500 wide on a button 400 wide gives 500 / 400 + 1 = 2 lines.
    hint->GetConstraints()->height.Absolute((text.x / buttonWidth + 1) * text.y);
    hint->Wrap(buttonWidth);
    dialog.Layout();
    const wxRect labelRect = heightLabel->GetRect();
    // Fits the dialog height to the last row, whose position is known after the Layout above. A
    // label at y 300 and 20 high with an OK button 30 high gives 300 + 30 + 20 + 70 = 420.
    dialog.SetSize(wxSize(dialog.GetSize().x,
                          labelRect.y + dialog.m_okButton->GetSize().y + labelRect.height + 70));
    dialog.Layout();

    wxCommandEvent none;
    // Setting a radio box or check box from code sends no event, so the handlers are called by
    // hand to start from the values read.
    dialog.OnFontTypeSelect(none);
    wxCommandEvent shown(wxEVT_COMBOBOX, 6062);
    shown.SetString(s.fontCombo->GetValue());
    if (s.fontCombo->GetCount()) dialog.OnFontSampleSelect(shown);

    if (dialog.ShowModal() != 5100) return false;
    FontFields f;
    f.item = s.fontCombo->GetValue();
    f.type = s.typeRadio->GetSelection();
    f.size = s.sizeField->GetValue();
    f.height = s.heightField->GetValue();
    // Taken from the field's enabled state, not from the check box, so a tick that has no effect
    // adds no second size.
    f.heightEnabled = s.heightField->IsEnabled();
    if (s.indexField) f.index = s.indexField->GetValue();
    const wxString command = FontCommand(v, keyword, f);
    // Old length minus new length, without the trailing text. Changing '/NHEB 20 SETFONT' at
    // position 0 to '/NHEB 20 30 SETFONT' gives 16 - 0 - 19 = -3; a negative replace start counts
    // as 0.
    menu.m_lengthDelta = v.keywordEnd - (menu.m_replaceStart < 0 ? 0 : menu.m_replaceStart) - int(command.length());
    menu.m_commandText = command + menu.m_trailingText;
    return true;
}
