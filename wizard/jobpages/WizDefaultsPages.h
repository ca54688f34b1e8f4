// The base of the chain pages that store defaults when left with Next (what
// the user leaves untouched; values already held are kept). Pages that end a
// chain hook in through OnLeaveForward.
#pragma once

#include "stepwise/IdeWizardPage.h"
#include "datapages/WizCustomPageSize.h"
#include "datapages/WizDBMDataFileType.h"
#include "datapages/WizDBMDataPattern.h"
#include "datapages/WizDBMNumDataInfo.h"
#include "datapages/WizDataFirstRowCheck.h"
#include "datapages/WizDataOptionPages.h"
#include "datapages/WizJDTSettings.h"
#include "datapages/WizJDT_CpL_LpP.h"
#include "datapages/WizLNMDataFileType.h"
#include "datapages/WizLNMDataPattern.h"
#include "datapages/WizLNMNumDataInfo.h"
#include "datapages/WizMediaProps.h"
#include "datapages/WizSrcDataFBrowse.h"

namespace zorpwiz {

class WizDefaultsPage : public IdeWizardPage {
public:
    WizDefaultsPage(IdeWizard* wizard, int kind);

protected:
    virtual void StoreDefaults() {}
    // Next (or Finish on a chain's last page) after the defaults are stored;
    // a veto keeps the page.
    virtual void OnLeaveForward(wxWizardEvent&) {}
    // The folder of the project file the project pages chose.
    wxString ProjectFolder() const;

private:
    void OnDefaultsPageChanging(wxWizardEvent& event);
};

// The font a page stores when no font list was read: the first key of the
// shipped font list, so a new form runs without further set-up.
struct WizPageDefaults {
    static const char* const fontChoice;
    static const char* const fontColor;
};

}  // namespace zorpwiz
