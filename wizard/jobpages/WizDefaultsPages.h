// The chain pages whose controls are still to come. Each keeps its own name
// and constructor and, when left with Next, stores what its finished form
// stores when the user changes nothing; values already held (an earlier
// pass, a caller) are kept. Pages that end a chain hook in through
// OnLeaveForward.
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

// The default texts and numbers the pages store. The font (stored when no
// font list was read) is the first key of the shipped font list, so a new
// form runs without further set-up.
struct WizPageDefaults {
    static const char* const fontChoice;
    static const char* const fontColor;
    static const char* const jdtFileName;
    static const char* const dbmDataFileName;
    static const char* const lnmDataFileName;
    static const char* const delimiter;
    static constexpr int numRecords = 10;
    static constexpr int numFields = 3;
    static constexpr int charsPerLine = 80;
    static constexpr int linesPerPage = 60;
    static constexpr int numPages = 2;
};

#define ZORP_WIZ_DEFAULTS_PAGE(Name)                         \
    class Name : public WizDefaultsPage {                    \
    public:                                                  \
        Name(IdeWizard* wizard, int kind);                   \
                                                             \
    protected:                                               \
        void StoreDefaults() override;                       \
    }

// Form pages.
ZORP_WIZ_DEFAULTS_PAGE(WizFormResBrowse);
// File names of the master files and the data files.
ZORP_WIZ_DEFAULTS_PAGE(WizJDTFileName);
ZORP_WIZ_DEFAULTS_PAGE(WizDBFFileName);
ZORP_WIZ_DEFAULTS_PAGE(WizLNMFileName);
// Field names.
ZORP_WIZ_DEFAULTS_PAGE(WizDatFieldNamDefs1);
// Summaries.
ZORP_WIZ_DEFAULTS_PAGE(WizDBFSettings);
ZORP_WIZ_DEFAULTS_PAGE(WizLNMDatSettings);

#undef ZORP_WIZ_DEFAULTS_PAGE

}  // namespace zorpwiz
