/*
 * Finds a help book on disk and has the viewer library show it. Both controllers hold paths and
 * hand them to ZORPShowHelpBook, which has LocateBook search the given folder first and the
 * program's own folder second. In each folder the exact name is tried before the readable
 * extensions. When no book is found, or the viewer cannot open it, a message box names the path as
 * it was given and the result is false.
 */
#include "HelpController.h"

#include "HelpViewerLibrary.h"
#include "QRNConfig.h"
#include "ZORPConstants.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/window.h>

const char HelpControllerVersion[] = "7.0";

namespace {

// The book itself, or the same book in a form the HTML help viewer reads
// (compiled Windows help cannot be read here): "x.chm", "x.htb", "x.zip", "x.hhp".
wxString BookInFolder(const wxString& folder, const wxString& name) {
    wxString base = folder.empty() ? name : folder + "/" + name;
    if (wxFileName::FileExists(base)) return base;
    wxFileName fn(base);
    for (const char* ext : {"htb", "zip", "hhp"}) {
        // SetExt replaces the old extension: "tobview.chm" is looked for as "tobview.htb", then
        // "tobview.zip", then "tobview.hhp".
        fn.SetExt(ext);
        if (fn.FileExists()) return fn.GetFullPath();
    }
    return wxString();
}

// A book that is not at its path may lie beside the program.
wxString LocateBook(const wxString& path) {
    if (path.empty()) return wxString();
    // Stored paths may use backslashes.
    wxString name = path.AfterLast('/').AfterLast('\\');
    // A path that ends in a separator names a folder, not a book.
    if (name.empty()) return wxString();
    wxString folder = path.Left(path.length() - name.length());
    // Drops the separator but keeps a lone one, which is the root: "/docs/x.chm" gives "/docs",
    // while "/x.chm" gives "/".
    if (folder.length() > 1) folder.RemoveLast();
    wxString found = BookInFolder(folder, name);
    if (found.empty())
        found = BookInFolder(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(), name);
    return found;
}

void ShowNotFound(const wxString& path) {
    wxString message = wxString::Format(_("The application Help file was not found on this system.\n(%s)\n"), path);
    wxMessageBox(message, _("Application Help File Not Found"), wxOK | wxICON_ERROR | wxCENTRE, nullptr);
}

}  // namespace

bool ZORPShowHelpBook(const wxString& path, const wxString& term, bool testEmptyPath) {
    wxString book = (testEmptyPath && path.empty()) ? wxString() : LocateBook(path);
    if (book.empty()) {
        ShowNotFound(path);
        return false;
    }
    // The viewer's library comes with the first book shown.
    if (!ZORPHelpViewerShowBook(book, term)) {
        wxMessageBox(wxString::Format(_("The application Help file could not be opened.\n(%s)\n"), path),
                     _("Application Help File Not Found"), wxOK | wxICON_ERROR | wxCENTRE, nullptr);
        return false;
    }
    return true;
}

wxString ZORPHelpPageFor(const wxString& path, const wxString& term) {
    const wxString book = LocateBook(path);
    return book.empty() ? wxString() : ZORPHelpViewerPageOf(book, term);
}

HelpController::HelpController(const wxString& usersGuidePath, const wxString& referenceManualPath)
    : m_usersGuidePath(usersGuidePath), m_referenceManualPath(referenceManualPath) {}

HelpController::~HelpController() = default;
HelpController::HelpController(const HelpController& other) = default;
HelpController& HelpController::operator=(const HelpController& other) = default;

void HelpController::SearchUsersGuide(const wxString& term) {
    ZORPShowHelpBook(m_usersGuidePath, term);
}

void HelpController::SearchReferenceManual(const wxString& term) {
    ZORPShowHelpBook(m_referenceManualPath, term);
}

WHFC_HelpController::WHFC_HelpController() {
    QRNIniConfig config("dorx", "", "");
    wxString root;
    config.Read(ConfigKeyVsDir, &root, wxString());
    while (!root.empty() && (root.EndsWith("/") || root.EndsWith("\\"))) root.RemoveLast();
    m_path = root + "/docs/tobview.chm";
    // This path is kept even when neither file exists; LocateBook then still tries the other
    // extensions and the program's folder when help is asked for.
    if (!wxFileName::FileExists(m_path)) m_path = root + "/helpfiles/tobview.chm";
}

WHFC_HelpController::~WHFC_HelpController() = default;

void WHFC_HelpController::SearchUsersGuide(const wxString& term) {
    ZORPShowHelpBook(m_path, term, false);
}

void FitChildWithinParent(wxWindow* window) {
    if (!window || !window->GetParent()) return;
    int parentWidth = 0, parentHeight = 0;
    window->GetParent()->GetClientSize(&parentWidth, &parentHeight);
    int w = 0, h = 0, x = 0, y = 0;
    window->GetSize(&w, &h);
    window->GetPosition(&x, &y);
    // The far edges come first and the zero limits last, so a window larger than its parent keeps
    // its top left corner visible. With a parent 400 wide and a window 500 wide at x = 20, x
    // becomes -100 here and then 0.
    if (x >= parentWidth - w) x = parentWidth - w;
    if (y >= parentHeight - h) y = parentHeight - h;
    if (x <= 0) x = 0;
    if (y <= 0) y = 0;
    window->SetSize(x, y, w, h, wxSIZE_AUTO);
}
