// The size of a line-mode job's generated sample data: characters per line
// and lines per page (the ticket's and fixed when the ticket sets its grid)
// and the number of pages. The fields are the page base's.
#pragma once

#include "stepwise/IdeWizardPage.h"

namespace zorpwiz {

class WizLNMNumDataInfo : public IdeWizardPage {
public:
    WizLNMNumDataInfo(IdeWizard* wizard, int kind = WizKindLineMode);

    void InitCharsPerLine();
    void InitLinesPerPage();
    void InitNumberOfPages();
    void LoadCharsPerLine();
    void LoadLinesPerPage();

    void OnWizPageChanged(wxWizardEvent& event);
    void OnWizPageChanging(wxWizardEvent& event);

    wxStaticText* numPagesLabel = nullptr;
    bool loaded = false;
    bool fixedByTicket = false;
};

}  // namespace zorpwiz
