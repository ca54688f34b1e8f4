/*
 * Hands each entry of a fixed table (two help files and a readme) to UpdateLangSupportFile as a
 * source, a destination and a temporary path below the same root; the overload without a root
 * reads that from the configuration first.
 */
#include "LanguageSupportFiles.h"

#include "IDEServices.h"
#include "QRNLocale.h"

#include <wx/config.h>
#include <wx/filefn.h>

bool UpdateLanguageSupportFiles(const wxString& root, const wxString& languageFolder) {
    const wxString language = root + "/" + languageFolder;
    if (!wxDirExists(language)) return true;
    struct File {
        const char* folder;  // below the language folder and the root
        const char* name;
        const char* temporary;
    };
    // An empty folder drops that path level, so the readme goes from
    // <root>/<languageFolder>/Readme.txt to <root>/Readme.txt.
    static const File files[] = {
        {"helpfiles/zorpref", "zorpref.chm", "tmpref.chm"},
        {"helpfiles/zorpide", "zorpide.chm", "tmpide.chm"},
        {"", "Readme.txt", "tmpreadme.txt"},
    };
    bool ok = true;
    for (const File& file : files) {
        const wxString folder = *file.folder ? wxString("/") + file.folder : wxString();
        wxString source = language + folder + "/" + file.name;
        wxString destination = root + folder + "/" + file.name;
        wxString temporary = root + folder + "/" + file.temporary;
        // One failed file does not stop the others: the loop goes on and only the result turns
        // false.
        if (!UpdateLangSupportFile(source, destination, temporary)) ok = false;
    }
    return ok;
}

bool UpdateLanguageSupportFiles(const wxString& languageFolder) {
    wxString root;
    wxConfigBase* config = ZORPIDE().config;
    if (!config || !config->Read("vsdir", &root) || root.empty()) return false;
    return UpdateLanguageSupportFiles(root, languageFolder);
}
