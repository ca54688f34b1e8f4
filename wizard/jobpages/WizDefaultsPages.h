// The base of the chain pages that store defaults when left with Next (what
// the user leaves untouched; values already held are kept). Pages that end a
// chain hook in through OnLeaveForward.
#pragma once

#include "IdeWizardPage.h"
#include "WizCustomPageSize.h"
#include "WizDBMDataFileType.h"
#include "WizDBMDataPattern.h"
#include "WizDBMNumDataInfo.h"
#include "WizDataFirstRowCheck.h"
#include "WizDataOptionPages.h"
#include "WizJDTSettings.h"
#include "WizJDT_CpL_LpP.h"
#include "WizLNMDataFileType.h"
#include "WizLNMDataPattern.h"
#include "WizLNMNumDataInfo.h"
#include "WizMediaProps.h"
#include "WizSrcDataFBrowse.h"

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
