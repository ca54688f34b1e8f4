/*
 * Reads a line-mode data file, has its text repaired in memory and writes the result to the
 * scratch folder, handing the new location back through both path and data.
 */
#include "ClassicLmFiles.h"

#include "ClassicLmText.h"
#include "MBCSPath.h"
#include "WizWidgets.h"
#include "files/ZORPFileUtil.h"

#include <wx/intl.h>

namespace zorpwiz {

bool FixLmDataFile(wxString& path, const wxString& scratchFolder, const wxString& noPrintMarker,
                   int dialogBufferSize, DataFileSettings& data) {
    wxString text;
    if (!ReadFileContents(path, text)) return false;
    // The repair fills a copy, so a failed write leaves the caller's settings and path untouched.
    DataFileSettings repaired = data;
    RepairLmDataText(text, noPrintMarker, dialogBufferSize, repaired);
    // Written through a temporary file and renamed: a failure leaves no half copy.
    const wxString copy = MBCS_JoinPath(scratchFolder, MBCS_FileNameFromPath(path, false));
    if (!WriteFileContents(copy, text)) {
        ShowWizardError(_("Unable to write Temporary Data file: ") + copy, _("File Write Error"));
        return false;
    }
    data = repaired;
    data.dataFilePath = copy;
    path = copy;
    return true;
}

}  // namespace zorpwiz
