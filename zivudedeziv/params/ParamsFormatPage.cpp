// The Format page: the label and pie formats and the eight format
// characters their meta characters are made of.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "EditRequest.h"
#include "FieldText.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "ParamsDialog.h"
#include "ParamsFormatPage.h"
#include "ParamsPageRules.h"

namespace {

// Format characters the choices are made of.
enum { kFDecimalPoint = 2, kFNSign = 3, kFPunctuation = 5, kFDigit = 6, kFLZDigit = 7 };

// One byte of the request's code page as the byte string the fields take.
wxString CharOf(int code) {
    // A negative code stands for no character and gives an empty string, so it simply drops out of
    // the sample formats.
    if (code < 0) return wxString();
    const char byte = char(code);
    return wxString::From8BitData(&byte, 1);
}

// The columns are made with blanks, so the header and the list need the same fixed-pitch face and
// size to line up.
wxFont ListFont(bool bold) {
    return wxFont(9, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, false,
                  "Courier New", wxFONTENCODING_ISO8859_1);
}

}  // namespace

// The line is padded as a byte string, where one byte is one column, and converted to text last;
// converting the character first could change the length that the padding counts. `columns` must
// be set before the first call.
wxString ParamsPages::FormatCharLine(int k) const {
    const ParamsFormatChar& c = chars[k];
    const wxString bytes = params::FormatCharacterLine(c.name, c.current, CharOf(c.current), c.description,
                                                       columns.decimal, columns.character, columns.description);
    return FieldBytesToText(bytes, FieldCodePage(menu->m_codePage));
}

// Call it after `chars[k]` has changed. The check mark is read before the text is replaced and set
// again afterwards, so it does not depend on what SetString does to the item's state.
void ParamsPages::RebuildFormatLine(int k) {
    const bool checked = charList->IsChecked(unsigned(k));
    charList->SetString(unsigned(k), FormatCharLine(k));
    charList->Check(unsigned(k), checked);
}

// Setting a check box from code sends no event, so the handlers bound in CreateFormatPage do not
// run and the combos must be enabled or disabled here.
void ParamsPages::SetFormatChecks(bool format, bool formatPC) {
    const bool on[2] = {format, formatPC};
    for (int i = 0; i < 2; ++i) {
        formatBoxes[i]->SetValue(on[i]);
        formatCombos[i]->Enable(on[i]);
    }
}

void ParamsPages::FillFormatChoices() {
    for (wxComboBox* combo : formatCombos) {
        // Read before Clear, which empties the text field as well as the list.
        const wxString kept = combo->GetValue();
        const wxArrayString choices = params::FormatSamples(
            CharOf(chars[kFLZDigit].current), CharOf(chars[kFPunctuation].current), CharOf(chars[kFDigit].current),
            CharOf(chars[kFDecimalPoint].current), CharOf(chars[kFNSign].current), kept);
        combo->Clear();
        combo->Append(choices);
        // FormatSamples has already added a non-empty text that was no sample, so the lookup fails
        // for an empty text, and SetValue then leaves the box empty.
        const int at = combo->FindString(kept, true);
        if (at != wxNOT_FOUND)
            combo->SetSelection(at);
        else
            combo->SetValue(kept);
    }
}

void ParamsPages::OnFormatCharSelect() {
    const int k = charList->GetSelection();
    if (k == wxNOT_FOUND) return;
    charField->SetValue(CharOf(chars[k].current));
    charField->Enable(true);
    charUpdate->Enable(true);
}

namespace {

// Entries 2-7 make up the format texts: their old characters are replaced
// by the new ones in both boxes, all in one pass.
void ReplaceInFormats(ParamsPages& pages, const wxArrayString& oldChars, const wxArrayString& newChars) {
    // The new texts first, so that the refill keeps them (and not the old
    // ones) when they are none of the choices.
    for (wxComboBox* combo : pages.formatCombos)
        combo->SetValue(params::SubstituteCharacters(combo->GetValue(), oldChars, newChars));
    // The choices are built from `chars`, so the callers must have stored the new codes before
    // they get here.
    pages.FillFormatChoices();
}

}  // namespace

void ParamsPages::OnUpdateFormatChar() {
    const int k = charList->GetSelection();
    if (k == wxNOT_FOUND) return;
    // The field holds bytes of the request's code page: one byte is one
    // format character.
    const wxString text = charField->GetValue();
    if (text.length() > 1) {
        menu->ShowMessage(_("Character field has more than one character."), _("Unable to Update"),
                          wxOK | wxICON_ERROR);
        charField->SelectAll();
        charField->SetFocus();
        return;
    }
    ParamsFormatChar& c = chars[k];
    // Taken before `current` is overwritten, because the format texts still contain the old
    // character and are searched for it.
    const wxString oldChar = CharOf(c.current);
    // An empty field stores -1. The cast to unsigned char keeps a byte such as 0xE9 as 233; as a
    // signed char it would be -23 and count as no character.
    c.current = text.empty() ? -1 : int(static_cast<unsigned char>(text.To8BitData()[0]));
    c.kept.clear();
    RebuildFormatLine(k);
    charList->SetSelection(k);
    // Entries 0 and 1 are no part of the format texts. If the entry had no character before, the
    // texts stay as they are and just the choices are rebuilt; if it has none now, the old
    // character is removed from the texts.
    if (k >= kFDecimalPoint) {
        wxArrayString o, n;
        o.Add(oldChar);
        n.Add(CharOf(c.current));
        ReplaceInFormats(*this, o, n);
    }
}

// Puts the default into the field and lets OnUpdateFormatChar read it from there, so the line,
// `kept` and the format texts change just as after typing.
void ParamsPages::OnResetFormatChar() {
    const int k = charList->GetSelection();
    if (k == wxNOT_FOUND) return;
    charField->SetValue(CharOf(chars[k].byDefault));
    OnUpdateFormatChar();
}

void ParamsPages::OnResetAllFormatChars() {
    wxArrayString o, n;
    for (int k = 0; k < params::kFormatCharCount; ++k) {
        ParamsFormatChar& c = chars[k];
        // The pairs are collected before `current` is overwritten and applied together after the
        // loop. Suppose decimal point and punctuation are "," and "." and their defaults are the
        // reverse: one pass swaps them, while one replacement after the other would turn both into
        // the same character.
        if (k >= kFDecimalPoint && c.current != c.byDefault) {
            o.Add(CharOf(c.current));
            n.Add(CharOf(c.byDefault));
        }
        c.current = c.byDefault;
        c.kept.clear();
        RebuildFormatLine(k);
    }
    ReplaceInFormats(*this, o, n);
    // SetSelection sends no selection event, so OnFormatCharSelect does not run and the field has
    // to be set here.
    charList->SetSelection(0);
    charField->SetValue(CharOf(chars[0].current));
}

void ResetFormatPageToFactory(ParamsPages& pages) {
    for (int k = 0; k < params::kFormatCharCount; ++k) {
        pages.chars[k].current = pages.chars[k].factory;
        pages.chars[k].kept.clear();
        pages.charList->SetString(unsigned(k), pages.FormatCharLine(k));
        pages.charList->Check(unsigned(k), false);
    }
    // Emptied first, since FillFormatChoices would otherwise keep the old text, as an extra choice
    // if it is no sample. After the refill, item 0 is the first sample made of the factory
    // characters.
    for (wxComboBox* combo : pages.formatCombos) combo->SetValue(wxString());
    pages.FillFormatChoices();
    for (wxComboBox* combo : pages.formatCombos) combo->SetSelection(0);
    pages.charList->SetSelection(0);
    pages.charField->SetValue(CharOf(pages.chars[0].current));
}

// `pages` must already have its menu, dialog and book. The character codes are set before the
// choices and list lines made from them. The handlers keep a reference to `pages`, so it must
// still exist whenever they run.
wxWindow* CreateFormatPage(ParamsPages& pages, const ParamsValues& values) {
    MyMenu& menu = *pages.menu;
    auto* page = new wxPanel(pages.book, 6399, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    page->SetFont(pages.dialog->GetFont());

    wxArrayString defaults;
    params::FillFormatCharDefaults(menu, defaults);
    int longest = 0;
    for (int k = 0; k < params::kFormatCharCount; ++k) {
        ParamsFormatChar& c = pages.chars[k];
        c.name = params::FormatCharKey(k).Mid(1);
        c.description = params::FormatCharDescription(k);
        c.factory = int(static_cast<unsigned char>(params::FactoryFormatChar(k)[0]));
        // The default stands unless `values` has the entry; a value that is present wins even when
        // it stands for no character.
        c.byDefault = params::FormatCharCode(defaults[size_t(k)]);
        c.current = c.byDefault;
        if (values.formatCharPresent[k]) {
            const wxString& v = values.formatChars[k];
            c.current = params::FormatCharCode(v);
            // A value that is no byte code ("null" aside) is written back as read.
            if (c.current < 0 && v != "null") c.kept = v;
        }
        longest = std::max(longest, int(c.name.length()));
    }

    static const char* const labels[2] = {"Bar Chart/Curve Chart Label Format", "Pie Chart Percentage Format"};
    auto* formats = new wxFlexGridSizer(2, wxSize(10, 12));
    for (int i = 0; i < 2; ++i) {
        pages.formatCombos[i] = new wxComboBox(page, 6399, wxString(), wxDefaultPosition, wxSize(180, -1), 0,
                                               nullptr, wxCB_DROPDOWN);
        pages.formatBoxes[i] = new wxCheckBox(page, 6151 + i, wxGetTranslation(labels[i]));
        formats->Add(pages.formatCombos[i]);
        formats->Add(pages.formatBoxes[i], 0, wxALIGN_CENTER_VERTICAL);
    }
    pages.SetFormatChecks(values.formatPresent, values.formatPCPresent);
    // Both boxes are still empty, so they get the five samples alone; the texts from `values` come
    // after that.
    pages.FillFormatChoices();
    const bool present[2] = {values.formatPresent, values.formatPCPresent};
    const wxString texts[2] = {values.format, values.formatPC};
    for (int i = 0; i < 2; ++i) {
        wxComboBox* combo = pages.formatCombos[i];
        if (!present[i]) {
            combo->SetSelection(0);
            continue;
        }
        const wxString shown = params::FormatTextShown(texts[i]);
        int at = combo->FindString(shown, true);
        if (at == wxNOT_FOUND) at = combo->Append(shown);
        combo->SetSelection(at);
    }

    const wxString titles[4] = {_("Meta Character Name"), _("Decimal"), _("Character"), _("Description")};
    // Must come before the list is filled, as FormatCharLine reads `columns`; the header uses the
    // same columns, so titles and lines agree.
    pages.columns = params::ComputeFormatColumns(titles[0], titles[1], titles[2], titles[3], longest, false);
    auto* header = new wxStaticText(page, 6399, params::FormatHeaderLine(pages.columns, titles[0], titles[1],
                                                                         titles[2], titles[3], false));
    header->SetFont(ListFont(true));
    pages.charList = new wxCheckListBox(page, 6153, wxDefaultPosition, wxSize(-1, 150), 0, nullptr, wxLB_SINGLE);
    pages.charList->SetFont(ListFont(false));
    for (int k = 0; k < params::kFormatCharCount; ++k) {
        pages.charList->Append(pages.FormatCharLine(k));
        pages.charList->Check(unsigned(k), values.formatCharPresent[k]);
    }
    pages.charList->SetSelection(0);

    auto* resetAll = new wxButton(page, 6156, _("Reset All"));
    auto* resetOne = new wxButton(page, 6155, _("Reset Selection"));
    pages.charUpdate = new wxButton(page, 6154, _("Update Selection"));
    pages.charField = new MyTextCtrl(page, 6399, CharOf(pages.chars[0].current), wxDefaultPosition, wxSize(40, -1),
                                     0, 0x1144);
    auto* fieldBox = new wxBoxSizer(wxVERTICAL);
    fieldBox->Add(pages.charField);
    fieldBox->Add(new wxStaticText(page, 6399, _("Character")), 0, wxTOP, 4);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* w : {static_cast<wxWindow*>(resetAll), static_cast<wxWindow*>(resetOne),
                        static_cast<wxWindow*>(pages.charUpdate)})
        buttons->Add(w, 0, wxRIGHT, 15);
    buttons->Add(fieldBox);

    auto* group = new wxStaticBoxSizer(new wxStaticBox(page, 6399, wxString()), wxVERTICAL);
    group->Add(header, 0, wxEXPAND | wxALL, 4);
    group->Add(pages.charList, 1, wxEXPAND | wxLEFT | wxRIGHT, 4);
    group->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 15);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(formats, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 40);
    sizer->Add(group, 1, wxEXPAND | wxALL, 10);
    page->SetSizer(sizer);

    MyDialog* dialog = pages.dialog;
    for (int i = 0; i < 2; ++i) {
        // Command events travel from a control up to its parents, so the dialog can handle them by
        // id. `i` is copied because the loop variable is gone when the handler runs.
        dialog->Bind(wxEVT_CHECKBOX, [&pages, i](wxCommandEvent&) {
            pages.formatCombos[i]->Enable(pages.formatBoxes[i]->IsChecked());
        }, 6151 + i);
    }
    dialog->Bind(wxEVT_LISTBOX, [&pages](wxCommandEvent&) { pages.OnFormatCharSelect(); }, 6153);
    dialog->Bind(wxEVT_BUTTON, [&pages](wxCommandEvent&) { pages.OnUpdateFormatChar(); }, 6154);
    dialog->Bind(wxEVT_BUTTON, [&pages](wxCommandEvent&) { pages.OnResetFormatChar(); }, 6155);
    dialog->Bind(wxEVT_BUTTON, [&pages](wxCommandEvent&) { pages.OnResetAllFormatChars(); }, 6156);
    return page;
}
