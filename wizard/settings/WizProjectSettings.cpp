#include "WizProjectSettings.h"

#include "MBCSCodePage.h"
#include "WizFiles.h"

#include <wx/intl.h>

namespace zorpwiz {

namespace {

// The refusal of one character: the name and the character put into the
// translated text by hand, so that nothing the user typed is read as a format.
wxString InvalidCharacterMessage(bool folder, const wxString& name, wxUniChar refused) {
    wxString message = folder ? _("Folder Name '%1$s' contains invalid character %2$c")
                              : _("Project Name '%1$s' contains invalid character %2$c");
    const size_t at = message.find("%2$c");
    if (at != wxString::npos) message.replace(at, 4, wxString(refused));
    message.Replace("%1$s", name, false);
    return message;
}

}  // namespace

wxString CheckProjectNameText(const wxString& what, const wxString& name, int& position) {
    const bool folder = what == "Folder";
    if (!CheckFileNameChars(name, position)) {
        if (name[position] == ' ')
            return folder ? _("Folder Name contains a blank space") : _("Project Name contains a blank space");
        return InvalidCharacterMessage(folder, name, name[position]);
    }
    if (MBCS_GetSystemCodePage() == 65001) return wxString();
    for (size_t i = 0; i < name.length(); ++i) {
        if (name[i].IsAscii()) continue;
        position = int(i);
        return InvalidCharacterMessage(folder, name, name[i]);
    }
    return wxString();
}

wxString MakeProjectFilePath(const wxString& projectDir, const wxString& projectName) {
    wxString path = projectDir;
    if (!path.empty() && !path.EndsWith("/")) path += "/";
    return path + projectName + ".qpz";
}

}  // namespace zorpwiz
