/*
 * Gives the summary page its closing instructions for a DataBase Mode job; everything else comes
 * from the base class.
 */
#include "WizDBFSettings.h"

#include <wx/intl.h>

namespace zorpwiz {

WizDBFSettings::WizDBFSettings(IdeWizard* wizard, int kind)
    : WizDataSummaryPage(wizard, kind,
                         _("Click \"Finish\" to accept these settings and create the\nnew ZORP DataBase Mode job. Click "
                           "\"Back\" to make changes to\ncurrent selections.")) {}

}  // namespace zorpwiz
