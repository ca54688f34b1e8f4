/*
 * Tests, reads and copies files for the wizards and judges the names typed for them. Reading and
 * measuring both start with the same trial open, so a missing or unreadable file gives a plain
 * failure without a log message from that test. Copying checks its preconditions first and reports
 * problems in a message box. The rest maps language codes and file extensions to fixed values by
 * exact comparison.
 */
#include "WizFiles.h"

#include "MBCSPath.h"
#include "WizGlobals.h"
#include "files/ZORPFileUtil.h"
#include "ZORPProjectContainer.h"
#include "files/ZORPSafeFile.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

namespace zorpwiz {

bool IsReadableFile(const wxString& path) {
    if (path.empty() || !wxFileName::FileExists(path)) return false;
    wxFFile file;
    wxLogNull quiet;
    return file.Open(path, "rb");
}

unsigned long GetFileLength(const wxString& path) {
    if (!IsReadableFile(path)) return 0;
    return GetFileSize(path);
}

bool ReadFileText(const wxString& path, FileText& out) {
    if (!IsReadableFile(path)) return false;
    wxString text;
    if (!ReadFileContents(path, text)) return false;
    out.text = text;
    out.length = int(text.length());
    // A single NUL as the last byte does not count: "ab\0" has it at 2, and 2 + 1 is not below 3,
    // while "a\0b" sets the flag.
    const size_t nul = text.find(wxUniChar(0));
    out.hasNul = nul != wxString::npos && nul + 1 < text.length();
    return true;
}

namespace {

void ShowCopyError(const wxString& message) {
    wxMessageDialog box(nullptr, message, _("File Copy Error"), wxOK | wxICON_ERROR | wxCENTRE);
    box.ShowModal();
}

}  // namespace

bool CopyUserFile(const wxString& source, const wxString& destination) {
    // Empty names fail without a message.
    if (source.empty() || destination.empty()) return false;
    if (!wxFileName::FileExists(source)) {
        ShowCopyError(wxString::Format(_("File '%s' does NOT exist."), source));
        return false;
    }
    // A bare file name has no folder part, so there is no directory to check.
    const wxString folder = MBCS_PathOnly(destination);
    if (!folder.empty() && !MBCS_PathExists(folder)) {
        ShowCopyError(wxString::Format(_("Directory '%s' does NOT exist."), folder));
        return false;
    }
    if (FilePathsAreEqual(source, destination)) return true;
    // Through a temporary file: a copy cut short (a full disk, the program
    // killed) leaves the file it would have replaced as it was.
    if (!ZORPCopyFile(std::string(source.fn_str()), std::string(destination.fn_str()))) {
        ShowCopyError(wxString::Format(_("Unable to copy file: %s"), source));
        return false;
    }
    return true;
}

bool NamesAFile(const wxString& name) { return !name.empty() && name != "."; }

bool CheckFileNameChars(const wxString& name, int& position) {
    static const wxString kRefused = "\\/:*?\"<>| ()[]{}'`~!@#$%^&+=,;";
    // The first refused character of the text, so the caret lands on it.
    position = 0;
    for (size_t at = 0; at < name.length(); ++at) {
        // Single dots pass, so "a.b" is accepted while "a..b" is refused at 1. After a pass the
        // position is 0 as well, so only the return value tells the outcome.
        const bool doubleDot = name[at] == '.' && at + 1 < name.length() && name[at + 1] == '.';
        if (doubleDot || kRefused.find(name[at]) != wxString::npos) {
            position = int(at);
            return false;
        }
    }
    return true;
}

int LanguageCodeToIndex(const wxString& code) {
    // The index is the place in this list, and FormatCreationDate relies on "en" staying at 1.
    static const char* const kCodes[] = {"de", "en", "es", "fr", "it", "ja", "ko",
                                         "nl", "pt", "zh_CN", "zh_HK", "zh_SG", "zh_TW"};
    for (int i = 0; i < int(WXSIZEOF(kCodes)); ++i)
        if (code == kCodes[i]) return i;
    return int(WXSIZEOF(kCodes));
}

wxString FormatCreationDate() {
    const wxString& code = GetWizardGlobals().languageCode;
    // Only the exact code "en" takes the English form.
    return ::FormatCreationDate(LanguageCodeToIndex(code) == 1 ? wxString("en") : wxString("iso"));
}

ZORP_RESOURCE_TYPE ResourceTypeFromExtension(const wxString& path) {
    // Without a dot AfterLast gives the whole text, so a path of just "frm" counts as that
    // extension; "TIF" in capitals is unknown.
    const wxString ext = path.AfterLast('.');
    if (ext == "frm") return ZORP_RESOURCE_FRM;
    if (ext == "seg") return ZORP_RESOURCE_SEG;
    if (ext == "ps" || ext == "eps") return ZORP_RESOURCE_EPS;
    if (ext == "tif" || ext == "tiff" || ext == "jpg" || ext == "jpeg") return ZORP_RESOURCE_IMG;
    return ZORP_RESOURCE_UNK;
}

}  // namespace zorpwiz
