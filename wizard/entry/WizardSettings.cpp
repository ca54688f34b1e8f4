/*
 * Fills the shared wizard globals from the configuration, putting a default in place of each
 * missing or empty text, and then derives further values from them. The font flags need
 * languageCode and the product title needs clientType, so both are read before those steps.
 */
#include "WizardSettings.h"

#include "MBCSCodePage.h"
#include "WizFiles.h"
#include "WizGlobals.h"
#include "Wizard.h"

#include <wx/confbase.h>

namespace zorpwiz {

namespace {

wxString ReadValue(wxConfigBase* config, const char* key, const char* fallback) {
    wxString value;
    // Read also succeeds for a key stored with an empty text, so emptiness is tested separately.
    if (!config || !config->Read(key, &value) || value.empty()) return fallback;
    return value;
}

}  // namespace

wxString ReadWizardConfigValue(wxConfigBase* config, const char* key) {
    wxString value;
    if (config) config->Read(key, &value);
    return value;
}

void LoadWizardSettings(wxConfigBase* config) {
    WizardGlobals& g = GetWizardGlobals();
    g.languageCode = ReadValue(config, "language", "en");
    g.imageType = ReadValue(config, "Wizard.ImageType", "hv");
    g.clientType = ReadValue(config, "Wizard.ClientType", "tsk");
    // The default names become folder names: blanks would not survive as one word.
    g.defaultFolderName = ReadValue(config, "QZC_Default_Folder_DirName", "projects");
    g.defaultFolderName.Replace(" ", "_");
    g.defaultProjectName = ReadValue(config, "QZC_Default_Project_DirName", "myproject");
    g.defaultProjectName.Replace(" ", "_");
    wxString acceleration;
    // A missing key or null configuration turns this on; a stored "1" keeps it on, and another
    // stored text, such as "0", turns it off.
    g.resourceAcceleration =
        !(config && config->Read("enable_resource_acceleration", &acceleration)) || acceleration == "1";
    // Only the East-Asian double-byte code pages count; UTF-8 does not.
    g.multiByteCodePage = MBCS_IsMultiByteSystemCodePage();
    const int language = LanguageCodeToIndex(g.languageCode);
    // Index 5 or 9 passes this test and 7 does not.
    const bool eastAsian = language == 5 || language == 6 || language >= 9;
    g.useNormalFontFace = g.multiByteCodePage && eastAsian;
    g.eastAsianInterface = g.useNormalFontFace;
    g.productName = wxString::Format(g.clientType == "kel" ? "Moro Explorer %s" : "Moro Designer %s", WizardVersion);
}

}  // namespace zorpwiz
