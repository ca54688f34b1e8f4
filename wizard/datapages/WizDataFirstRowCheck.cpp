/*
 * Asks whether the first record holds field names and, on leaving forward, splits that record
 * accordingly. The radio handler keeps holdsNames and the wizard's dataHasFieldNames equal, and
 * the leave handler uses holdsNames to choose the shared list that receives the pieces. The record
 * and the delimiter must already be in the data settings by then; the number of pieces becomes the
 * field count.
 */
#include "WizDataFirstRowCheck.h"

#include "WizDataChecks.h"
#include "WizDataLayout.h"
#include "WizGlobals.h"
#include "WizPageControls.h"
#include "WizWidgets.h"

#include <wx/intl.h>

namespace zorpwiz {

WizDataFirstRowCheck::WizDataFirstRowCheck(IdeWizard* wizard, int kind) : IdeWizardPage(wizard, kind) {
    SetAutoLayout(true);
    titleText = CreatePageTitle(this, m_title);
    subtitleText = CreateBoldTextBelow(this, titleText, _("Sample Data File Parameters"));
    yesButton = new WizRadioButton(this, NextWizardControlId(), _("Yes, First Row contains all Field Names"),
                                   wxDefaultPosition, wxDefaultSize,
                                   _("Select this option if the first record in the sample data\nsource file "
                                     "contains all the field names."),
                                   wxRB_GROUP);
    PlaceDataControl(yesButton, subtitleText, 25, titleText);
    noButton = new WizRadioButton(this, NextWizardControlId(), _("No, First Row does NOT contain Field Names"),
                                  wxDefaultPosition, wxDefaultSize,
                                  _("Select this option if the first record in the sample data\nsource file DOES "
                                    "NOT contain all the field names."),
                                  0);
    PlaceDataControl(noButton, yesButton->GetExplanationText(), 10, titleText);
    // The button, the member and the wizard's flag start out together as "no", so leaving without
    // a click is consistent.
    noButton->SetValue(true);
    holdsNames = false;
    m_wizard->dataHasFieldNames = false;
    Bind(wxEVT_RADIOBUTTON, &WizDataFirstRowCheck::OnRadio, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &WizDataFirstRowCheck::OnWizPageChanging, this);
}

void WizDataFirstRowCheck::OnRadio(wxCommandEvent&) {
    // The state is read from the buttons and not from the event, so one handler serves both of
    // them.
    if (yesButton->GetValue()) holdsNames = true;
    else if (noButton->GetValue()) holdsNames = false;
    m_wizard->dataHasFieldNames = holdsNames;
}

void WizDataFirstRowCheck::OnWizPageChanging(wxWizardEvent& event) {
    event.Skip();
    if (!event.GetDirection()) return;
    const wxString& delimiter = m_dataSettings->delimiterChar;
    // A reference, so the split result replaces the shared list itself; the list not chosen is
    // left untouched.
    wxArrayString& target = holdsNames ? *m_fieldNames : *m_firstRecordValues;
    // The delimiter is converted first because it may be stored as a hexadecimal pair: "2C" stands
    // for a comma, and the record "a,,b" then gives three entries, the middle one being the
    // empty-field text.
    target = SplitFirstRecord(m_dataSettings->fieldNamesLine, DelimiterCharacter(delimiter));
    // An empty result keeps the user on the page. numFields then holds its earlier value, and the
    // message shows the delimiter as it was entered, not the converted character.
    if (target.empty()) {
        ShowWizardError(wxString::Format(_("Unable to find Data Fields.\nIs Field Delimiter %s ?"), delimiter),
                        _("Data Fields Error"));
        event.Veto();
        return;
    }
    m_dataSettings->numFields = int(target.size());
}

}  // namespace zorpwiz
