/*
 * Collects the paper's size, color, type and weight for the new job. The constructor fills each
 * control and puts a matching start value into the master settings, and only then binds the
 * handlers that keep the settings in step with the user. Whether a custom size was picked is kept
 * twice, in the page and in the wizard, and the page's copy is written back to the wizard on
 * forward moves. The weight is the one value checked, both while typing and on Next.
 */
#include "WizMediaProps.h"

#include "WizDataLayout.h"
#include "WizGlobals.h"
#include "WizWidgets.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/textctrl.h>

namespace zorpwiz {

namespace {

// The last weight that passed the character check, for the process.
wxString& LastGoodMediaWeight() {
    // Returned by reference, so the typing check works on the one stored text and not on a copy.
    static wxString text;
    return text;
}

// The label is placed relative to the control of the row before, so the rows have to be built from
// top to bottom.
wxStaticText* MediaLabel(wxWindow* page, const wxString& text, const wxString& tip, wxWindow* anchor,
                         wxWindow* leftOf) {
    wxStaticText* label = CreateBoldLabel(page, text);
    label->SetToolTip(tip);
    PlaceDataControl(label, anchor, 20, leftOf);
    return label;
}

void WidenMediaControl(wxWindow* control) {
    // A lower limit only: a control of width 180 becomes 200, or 240 with large characters, while
    // one of 260 keeps its width. The height is not changed.
    const int minimum = HasLargeCharacters() ? 240 : 200;
    if (control->GetSize().x < minimum) control->SetSize(minimum, control->GetSize().y);
}

wxString StrippedComboText(const wxString& text) {
    // Trim changes the string in place, so it works on a copy. Blanks go from both ends: " Blue "
    // becomes "Blue", and a text of blanks alone becomes empty rather than "None".
    wxString value = text;
    if (!value.empty()) value.Trim(true).Trim(false);
    return value;
}

}  // namespace

WizMediaProps::WizMediaProps(IdeWizard* wizard, int kind) : IdeWizardPage(wizard, kind) {
    wxWindow* anchor = CreateDataPageHeader(this, &titleText, _("DataBase Master File Parameters"),
                                            _("Job Descriptor Ticket File Parameters"));
    // The first label lines up with the title; after that, each label lines up with the one before
    // it.
    wxWindow* left = titleText;
    wxStaticText* label =
        MediaLabel(this, _("Media Size:"),
                   _("Select the paper size to use in the new ZORP job.\nWhen \"None\" is selected a paper size "
                     "command will not be issued,\nand the job will use the default paper size for your imaging "
                     "device."),
                   anchor, left);
    sizeChoice = new wxChoice(this, WizMediaSizeChoiceId);
    PlaceDataControl(sizeChoice, label, 0, label);
    // The fill methods need their control to exist and also set the start value in the master
    // settings, so each follows directly on the creation of its control.
    FillMediaSizeChoice();

    label = MediaLabel(this, _("Media Color:"),
                       _("Select the media color to use in the new ZORP job.\nWhen \"None\" is selected the color "
                         "attribute will be omitted as a\nmedia requirement. If the media color does not appear on "
                         "the list\nenter it manually.\n"),
                       sizeChoice, label);
    colorCombo = new wxComboBox(this, WizMediaColorComboId, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                nullptr, wxCB_DROPDOWN);
    PlaceDataControl(colorCombo, label, 0, label);
    FillMediaColorList();

    label = MediaLabel(this, _("Media Type:"),
                       _("Select the media type to use in the new ZORP job.\nWhen \"None\" is selected the type "
                         "attribute will be omitted as a\nmedia requirement. If the media type does not appear on "
                         "the list\nenter it manually.\n"),
                       colorCombo, label);
    typeCombo = new wxComboBox(this, WizMediaTypeComboId, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                               wxCB_DROPDOWN);
    PlaceDataControl(typeCombo, label, 0, label);
    FillMediaTypeList();

    label = MediaLabel(this, _("Media Weight:"),
                       wxString::Format(_("Enter the weight of the paper stock to use in the new ZORP job.\nIf the "
                                          "field is left blank the weight attribute will be omitted as a\nmedia "
                                          "requirement.\r%s"),
                                        WizRangeText(1, 500)),
                       typeCombo, label);
    weightEntry = new wxTextCtrl(this, WizMediaWeightEntryId);
    PlaceDataControl(weightEntry, label, 0, label);
    InitMediaWeight();

    // Bound last, so nothing done during the filling reaches these handlers. The two combo boxes
    // need a pair each, one for picking from the list and one for typing.
    Bind(wxEVT_CHOICE, &WizMediaProps::OnMediaSizeSelect, this, WizMediaSizeChoiceId);
    Bind(wxEVT_COMBOBOX, &WizMediaProps::OnMediaColorSelect, this, WizMediaColorComboId);
    Bind(wxEVT_TEXT, &WizMediaProps::OnMediaColorText, this, WizMediaColorComboId);
    Bind(wxEVT_COMBOBOX, &WizMediaProps::OnMediaTypeSelect, this, WizMediaTypeComboId);
    Bind(wxEVT_TEXT, &WizMediaProps::OnMediaTypeText, this, WizMediaTypeComboId);
    Bind(wxEVT_TEXT, &WizMediaProps::OnMediaWeightText, this, WizMediaWeightEntryId);
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &WizMediaProps::OnWizPageChanged, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &WizMediaProps::OnWizPageChanging, this);
}

void WizMediaProps::FillMediaSizeChoice() {
    WizardGlobals& g = GetWizardGlobals();
    // The table is shared through the wizard's globals and is built only while it is still empty;
    // later pages reuse it.
    if (g.mediaNames.empty()) BuildMediaSizeTable();
    sizeChoice->Append(g.mediaNames);
    sizeChoice->Append(_("Custom"));
    sizeChoice->Append(_("None"));
    WidenMediaControl(sizeChoice);
    // "None" is the last entry, after the named sizes and "Custom". With 10 named sizes the count
    // is 12 and index 11 is selected.
    sizeChoice->SetSelection(int(sizeChoice->GetCount()) - 1);
    // The handler is not bound yet, so the setting and both custom flags are set here to match the
    // selection.
    m_masterSettings->mediaSize = _("None");
    customSelected = false;
    m_wizard->customMediaSize = false;
}

// The entries are translated before they are added, so the list and the stored color hold the text
// in the user's language. "None" has to stay first, because index 0 is selected below.
void WizMediaProps::FillMediaColorList() {
    for (const char* entry : {"None", "Blue", "Buff", "Clear", "Goldenrod", "Gray", "Green", "Ivory", "Orange", "Pink",
                              "Red", "Yellow", "White"})
        colorCombo->Append(wxGetTranslation(entry));
    WidenMediaControl(colorCombo);
    colorCombo->SetSelection(0);
    // Has to name the same entry as the selection above; nothing else ties the two together.
    m_masterSettings->mediaColor = _("None");
}

// Built like the color list: "None" comes first to match index 0, and the stored type starts out
// as the same translated text.
void WizMediaProps::FillMediaTypeList() {
    for (const char* entry : {"None", "Colored", "Cover", "Drilled", "Envelope", "FullCutTab", "Label", "Ordered",
                              "OrderedDrilled", "Plain", "PreCutTab", "PrePrinted", "Recycled", "RecycledDrilled",
                              "Standard", "Transparency"})
        typeCombo->Append(wxGetTranslation(entry));
    WidenMediaControl(typeCombo);
    typeCombo->SetSelection(0);
    m_masterSettings->mediaType = _("None");
}

void WizMediaProps::InitMediaWeight() {
    // ChangeValue raises no text event, so the empty start value does not pass through the typing
    // check, and the setting is cleared on its own.
    weightEntry->ChangeValue(wxString());
    m_masterSettings->mediaWeight.clear();
    SizeDataEntry(weightEntry, 9.5, true);
}

void WizMediaProps::OnMediaSizeSelect(wxCommandEvent& event) {
    m_masterSettings->mediaSize = event.GetString();
    // Compares with the same translated word that FillMediaSizeChoice appended, so the test works
    // in any language. Both places have to use the same source text.
    customSelected = event.GetString() == _("Custom");
    m_wizard->customMediaSize = customSelected;
}

void WizMediaProps::OnMediaColorSelect(wxCommandEvent& event) { m_masterSettings->mediaColor = event.GetString(); }

void WizMediaProps::OnMediaColorText(wxCommandEvent&) {
    // Typed text is taken as it is apart from outer blanks, so colors outside the list are
    // possible.
    m_masterSettings->mediaColor = StrippedComboText(colorCombo->GetValue());
}

void WizMediaProps::OnMediaTypeSelect(wxCommandEvent& event) { m_masterSettings->mediaType = event.GetString(); }

void WizMediaProps::OnMediaTypeText(wxCommandEvent&) {
    // As with the color, a type outside the list is accepted.
    m_masterSettings->mediaType = StrippedComboText(typeCombo->GetValue());
}

// The setting follows the entry only when ApplyTypedVerdict returns true. Otherwise mediaWeight
// keeps its earlier value. The text is read from the entry again after that call, not reused from
// before it.
void WizMediaProps::OnMediaWeightText(wxCommandEvent&) {
    if (ApplyTypedVerdict(weightEntry, CheckMediaWeightTyped(weightEntry->GetValue()), _("Invalid Media Weight"),
                          LastGoodMediaWeight()))
        m_masterSettings->mediaWeight = weightEntry->GetValue();
}

void WizMediaProps::OnWizPageChanged(wxWizardEvent& event) {
    event.Skip();
    // The wizard's flag is shared with the rest of the run, so on forward arrival it is set back
    // to what this page's size list shows.
    if (event.GetDirection()) m_wizard->customMediaSize = customSelected;
}

// Back leaves without a check. On Next the weight is judged as a whole, which the check during
// typing cannot do for a number that is still unfinished. A refusal puts the focus on the entry
// and keeps the page open.
void WizMediaProps::OnWizPageChanging(wxWizardEvent& event) {
    event.Skip();
    if (!event.GetDirection()) return;
    const WizLeaveVerdict verdict = CheckMediaWeightLeave(weightEntry->GetValue());
    if (!verdict.accepted) {
        ShowWizardError(verdict.message, _("Invalid Media Weight"));
        weightEntry->SetFocus();
        event.Veto();
        return;
    }
    // Stores the text returned by the check, which replaces whatever the typing handler stored
    // last.
    m_masterSettings->mediaWeight = verdict.stored;
    m_wizard->customMediaSize = customSelected;
}

}  // namespace zorpwiz
