// The width and height of a custom paper size in the chosen graphical units,
// within 853..14410 dots; the bounds follow the units on every arrival.
#pragma once

#include "stepwise/IdeWizardPage.h"
#include "WizDataChecks.h"

namespace zorpwiz {

enum WizCustomSizeIds { WizSizeUnitsFieldId = 1043, WizPageWidthEntryId = 1072, WizPageHeightEntryId = 1073 };

class WizCustomPageSize : public IdeWizardPage {
public:
    WizCustomPageSize(IdeWizard* wizard, int kind);

    void InitUnitsField();
    void InitWidthField();
    void InitHeightField();

    void OnWidthText(wxCommandEvent& event);
    void OnHeightText(wxCommandEvent& event);
    void OnWizPageChanged(wxWizardEvent& event);
    void OnWizPageChanging(wxWizardEvent& event);

    wxTextCtrl* unitsField = nullptr;
    wxTextCtrl* widthEntry = nullptr;
    wxTextCtrl* heightEntry = nullptr;
    wxStaticText* widthLabel = nullptr;
    wxStaticText* heightLabel = nullptr;
    WizCustomSizeBounds bounds;

private:
    void CheckTyped(wxTextCtrl* entry, bool width);
};

}  // namespace zorpwiz
