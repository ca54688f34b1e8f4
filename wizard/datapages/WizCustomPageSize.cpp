/*
 * Asks for the width and height of a custom paper size and lets the wizard go forward only when
 * both fit the chosen units. A forward arrival fetches the units and works out their bounds; typed
 * text is checked for its characters and copied to the master settings when it passes; leaving
 * forward checks the range and stores the final form. Width and height share the same code, told
 * apart by a bool.
 */
#include "WizCustomPageSize.h"

#include "WizDataLayout.h"
#include "WizGlobals.h"
#include "WizWidgets.h"

#include <wx/intl.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace zorpwiz {

namespace {

// The last width and height texts that passed the character check, for the process.
wxString& LastGoodDimension(bool width) {
    // Static, so the texts outlive a page: a new page starts with empty entries but still with the
    // texts remembered from an earlier one.
    static wxString texts[2];
    return texts[width ? 0 : 1];
}

}  // namespace

WizCustomPageSize::WizCustomPageSize(IdeWizard* wizard, int kind) : IdeWizardPage(wizard, kind) {
    wxWindow* anchor = CreateDataPageHeader(this, &titleText, _("DataBase Master File Parameters"),
                                            _("Job Descriptor Ticket File Parameters"));
    wxStaticText* heading = CreateBoldTextBelowLeft(this, anchor, _("Custom Media Size:"));
    const wxString unitsTip = _("Custom paper size units are based on the graphical units\nselected earlier in a "
                                "previous panel.");
    wxStaticText* unitsLabel = CreateBoldLabel(this, _("Size Units:"));
    unitsLabel->SetToolTip(unitsTip);
    PlaceDataControl(unitsLabel, heading, 10, titleText);
    unitsField = new wxTextCtrl(this, WizSizeUnitsFieldId, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxTE_READONLY);
    unitsField->SetToolTip(unitsTip);
    PlaceDataControl(unitsField, unitsLabel, 0, unitsLabel);
    InitUnitsField();

    widthLabel = CreateBoldLabel(this, _("Page Width:"));
    PlaceDataControl(widthLabel, unitsField, 20, unitsLabel);
    widthEntry = new wxTextCtrl(this, WizPageWidthEntryId);
    PlaceDataControl(widthEntry, widthLabel, 0, widthLabel);
    InitWidthField();
    heightLabel = CreateBoldLabel(this, _("Page Height:"));
    PlaceDataControl(heightLabel, widthEntry, 20, widthLabel);
    heightEntry = new wxTextCtrl(this, WizPageHeightEntryId);
    PlaceDataControl(heightEntry, heightLabel, 0, heightLabel);
    InitHeightField();

    // Text events travel up from the entries to the page, and the ids send each one to its own
    // handler.
    Bind(wxEVT_TEXT, &WizCustomPageSize::OnWidthText, this, WizPageWidthEntryId);
    Bind(wxEVT_TEXT, &WizCustomPageSize::OnHeightText, this, WizPageHeightEntryId);
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &WizCustomPageSize::OnWizPageChanged, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &WizCustomPageSize::OnWizPageChanging, this);
}

void WizCustomPageSize::InitUnitsField() {
    unitsField->ChangeValue(m_masterSettings->units);
    int width = 0, height = 0;
    // Measured from a fixed sample text, so the field's size does not depend on which units are
    // chosen. A sample 120 wide with characters of 8 gives 152, which is raised to 160, or to 200
    // for large characters.
    unitsField->GetTextExtent("DOT3 (1/300 inch)", &width, &height);
    const int minWidth = HasLargeCharacters() ? 200 : 160;
    const int tall = LargerWizardCharHeight() >= 17 ? 26 : 24;
    unitsField->SetSize(std::max(width + 4 * unitsField->GetCharWidth(), minWidth), std::max(height, tall));
}

void WizCustomPageSize::InitWidthField() {
    widthEntry->ChangeValue(wxString());
    // The stored width is cleared by hand because ChangeValue sends no text event.
    m_masterSettings->pageWidth.clear();
    bounds.decimals = false;
    SizeDataEntry(widthEntry, 10.5, true);
}

void WizCustomPageSize::InitHeightField() {
    heightEntry->ChangeValue(wxString());
    m_masterSettings->pageHeight.clear();
    SizeDataEntry(heightEntry, 10.5, true);
}

void WizCustomPageSize::OnWizPageChanged(wxWizardEvent& event) {
    event.Skip();
    // Units are chosen on an earlier page, so a change of them arrives with a forward move; coming
    // back from a later page keeps the bounds in use.
    if (!event.GetDirection()) return;
    unitsField->ChangeValue(m_masterSettings->units);
    bounds = CustomSizeBounds(m_masterSettings->units);
    const wxString range = wxString::Format(_("Valid Range: (%s ... %s)"), bounds.lowerText, bounds.upperText);
    widthLabel->SetToolTip(wxString::Format(_("Enter the custom paper width dimension.\n%s"), range));
    heightLabel->SetToolTip(wxString::Format(_("Enter the custom paper height dimension.\n%s"), range));
}

void WizCustomPageSize::CheckTyped(wxTextCtrl* entry, bool width) {
    wxString& lastGood = LastGoodDimension(width);
    // Decimals no longer allowed (the units changed): the remembered text turns whole.
    if (!bounds.decimals) lastGood = WholeNumberPart(lastGood);
    // Only the decimals rule goes into this check, not the limits, so a 9 typed on the way to 900
    // is not refused as too small. The range waits for OnWizPageChanging.
    if (ApplyTypedVerdict(entry, CheckCustomDimensionTyped(entry->GetValue(), bounds.decimals, width),
                          CustomDimensionCaption(width), lastGood))
        (width ? m_masterSettings->pageWidth : m_masterSettings->pageHeight) = entry->GetValue();
}

void WizCustomPageSize::OnWidthText(wxCommandEvent&) { CheckTyped(widthEntry, true); }

void WizCustomPageSize::OnHeightText(wxCommandEvent&) { CheckTyped(heightEntry, false); }

void WizCustomPageSize::OnWizPageChanging(wxWizardEvent& event) {
    event.Skip();
    if (!event.GetDirection()) return;
    for (const bool width : {true, false}) {
        wxTextCtrl* entry = width ? widthEntry : heightEntry;
        // Width comes first and the first refusal ends the loop, so one message is shown at a
        // time. A good width is already stored when the height is refused.
        const WizLeaveVerdict verdict = CheckCustomDimensionLeave(entry->GetValue(), bounds, width);
        if (!verdict.accepted) {
            ShowWizardError(verdict.message, CustomDimensionCaption(width));
            entry->SetFocus();
            event.Veto();
            return;
        }
        (width ? m_masterSettings->pageWidth : m_masterSettings->pageHeight) = verdict.stored;
    }
}

}  // namespace zorpwiz
