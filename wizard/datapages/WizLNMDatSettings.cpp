/*
 * Gives the shared data summary page its line-mode wording, which names Finish as the step that
 * creates the job.
 */
#include "WizLNMDatSettings.h"

#include <wx/intl.h>

namespace zorpwiz {

WizLNMDatSettings::WizLNMDatSettings(IdeWizard* wizard, int kind)
    : WizDataSummaryPage(wizard, kind,
                         _("Click \"Finish\" to accept these settings and create the\nnew ZORP Line Mode job. Click "
                           "\"Back\" to make changes to\ncurrent selections.")) {}

}  // namespace zorpwiz
