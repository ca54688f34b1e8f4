#include "HelpController.h"

#include "QRNConfig.h"
#include "ZORPConstants.h"

#include <wx/bookctrl.h>
#include <wx/filename.h>
#include <wx/fs_arc.h>
#include <wx/filesys.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/htmlfilt.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/window.h>

#include <map>
#include <memory>

const char HelpControllerVersion[] = "7.0";

namespace {

// The book itself, or the same book in a form the HTML help viewer reads
// (compiled Windows help cannot be read here): "x.chm", "x.htb", "x.zip", "x.hhp".
wxString BookInFolder(const wxString& folder, const wxString& name) {
    wxString base = folder.empty() ? name : folder + "/" + name;
    if (wxFileName::FileExists(base)) return base;
    wxFileName fn(base);
    for (const char* ext : {"htb", "zip", "hhp"}) {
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
    if (name.empty()) return wxString();
    wxString folder = path.Left(path.length() - name.length());
    if (folder.length() > 1) folder.RemoveLast();
    wxString found = BookInFolder(folder, name);
    if (found.empty())
        found = BookInFolder(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(), name);
    return found;
}

// The toolkit's viewer lays out the pages of its navigation notebook only on
// their first size event, so the hidden Index and Search pages reach GTK with
// their lists still at default sizes smaller than their scroll bars (GTK then
// complains of negative sizes). Laying every page out at the notebook's size
// before the frame is shown gives them sane sizes from the start.
//
// Opened over a modal dialog (a wizard's Help button), the viewer's frame
// takes the input grab and runs its own event loop inside Display() until it
// is closed; the toolkit's close would destroy the frame while that loop still
// holds it (GTK then reports a grab released on no widget). Such a close only
// hides the frame and ends the loop; the frame closes for good once Display()
// has returned.
class HelpViewer : public wxHtmlHelpController {
public:
    HelpViewer() : wxHtmlHelpController(wxHF_DEFAULT_STYLE) {}

    // Shows the page (Display, DisplayContents, ...), then finishes a close
    // the user asked for while the viewer held the grab.
    template <typename Show>
    bool Showing(Show show) {
        const bool shown = show();
        if (m_closeAfterGrab) {
            m_closeAfterGrab = false;
            if (wxFrame* frame = GetFrame()) frame->Close(true);
        }
        return shown;
    }

protected:
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override {
        wxHtmlHelpFrame* frame = wxHtmlHelpController::CreateHelpFrame(data);
        frame->Layout();
        LayOutNotebookPages(frame);
        frame->Bind(wxEVT_CLOSE_WINDOW, [this, frame](wxCloseEvent& event) {
            if (!frame->IsGrabbed()) {
                event.Skip();
                return;
            }
            frame->Hide();
            frame->RemoveGrab();
            m_closeAfterGrab = true;
        });
        return frame;
    }

private:
    static void LayOutNotebookPages(wxWindow* window) {
        if (auto* notebook = dynamic_cast<wxBookCtrlBase*>(window)) {
            const wxSize size = notebook->GetClientSize();
            for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
                notebook->GetPage(i)->SetSize(size);
                notebook->GetPage(i)->Layout();
            }
            return;
        }
        for (wxWindow* child : window->GetChildren()) LayOutNotebookPages(child);
    }

    bool m_closeAfterGrab = false;
};

// The desktop's type table also maps ".htm" and ".html" to XHTML, which the
// viewer would show as plain text, tags and all: it is HTML to the viewer.
// wx's own HTML reader (it honours the page's charset) is not exported by
// name, only by its class information.
class XhtmlFilter : public wxHtmlFilter {
public:
    XhtmlFilter() : m_html(dynamic_cast<wxHtmlFilter*>(wxCreateDynamicObject("wxHtmlFilterHTML"))) {}
    bool CanRead(const wxFSFile& file) const override {
        return m_html && file.GetMimeType().StartsWith("application/xhtml+xml");
    }
    wxString ReadFile(const wxFSFile& file) const override { return m_html->ReadFile(file); }

private:
    std::unique_ptr<wxHtmlFilter> m_html;
};

// One viewer per book for the life of the process (the viewer keeps its frame).
HelpViewer* ViewerFor(const wxString& book) {
    static std::map<wxString, HelpViewer*> viewers;
    auto it = viewers.find(book);
    if (it != viewers.end()) return it->second;
    static bool archives = false;
    if (!archives) {
        wxFileSystem::AddHandler(new wxArchiveFSHandler);  // books packed as .htb / .zip
        wxHtmlWindow::AddFilter(new XhtmlFilter);
        archives = true;
    }
    auto* viewer = new HelpViewer;
    if (!viewer->AddBook(wxFileName(book), false)) {
        delete viewer;
        return nullptr;
    }
    viewers[book] = viewer;
    return viewer;
}

// The page of the index entry (else the contents entry) named by the term,
// letter case aside: a command's help term is its keyword as the user typed it.
wxString PageNamed(wxHtmlHelpController& viewer, const wxString& term) {
    const wxHtmlHelpData& data = *viewer.GetHelpData();
    for (const wxHtmlHelpDataItems* items : {&data.GetIndexArray(), &data.GetContentsArray()})
        for (size_t i = 0; i < items->size(); ++i)
            if ((*items)[i].name.IsSameAs(term, false)) return (*items)[i].page;
    return wxString();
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
    HelpViewer* viewer = ViewerFor(book);
    if (!viewer) {
        wxMessageBox(wxString::Format(_("The application Help file could not be opened.\n(%s)\n"), path),
                     _("Application Help File Not Found"), wxOK | wxICON_ERROR | wxCENTRE, nullptr);
        return false;
    }
    // A term with a page of its own opens that page; any other term is looked
    // for in the whole book; the book's first page when nothing matches.
    const wxString page = term.empty() ? wxString() : PageNamed(*viewer, term);
    if (!page.empty() && viewer->Showing([&] { return viewer->Display(page); })) return true;
    if (term.empty() || !viewer->Showing([&] { return viewer->KeywordSearch(term, wxHELP_SEARCH_ALL); }))
        viewer->Showing([&] { return viewer->DisplayContents(); });
    return true;
}

wxString ZORPHelpPageFor(const wxString& path, const wxString& term) {
    const wxString book = LocateBook(path);
    wxHtmlHelpController* viewer = book.empty() ? nullptr : ViewerFor(book);
    return viewer ? PageNamed(*viewer, term) : wxString();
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
    if (x >= parentWidth - w) x = parentWidth - w;
    if (y >= parentHeight - h) y = parentHeight - h;
    if (x <= 0) x = 0;
    if (y <= 0) y = 0;
    window->SetSize(x, y, w, h, wxSIZE_AUTO);
}
