#include "ZORPHelpViewer.h"

#include "HelpViewer.h"
#include "LateModules.h"

#include <wx/filename.h>
#include <wx/fs_arc.h>
#include <wx/filesys.h>
#include <wx/html/htmlfilt.h>
#include <wx/html/htmlwin.h>

#include <map>
#include <memory>

namespace {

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

// What every viewer needs, once: the HTML library's modules (it was loaded
// after the toolkit started), books packed as .htb / .zip, and XHTML pages.
void PrepareViewers() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    ZORPStartLateModules();
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    wxHtmlWindow::AddFilter(new XhtmlFilter);
}

// One viewer per book for the life of the process (the viewer keeps its frame).
HelpViewer* ViewerFor(const wxString& book) {
    static std::map<wxString, HelpViewer*> viewers;
    auto it = viewers.find(book);
    if (it != viewers.end()) return it->second;
    PrepareViewers();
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

}  // namespace

bool ZORPHelpViewerShow(const wxString* book, const wxString* term) {
    HelpViewer* viewer = ViewerFor(*book);
    if (!viewer) return false;
    // A term with a page of its own opens that page; any other term is looked
    // for in the whole book; the book's first page when nothing matches.
    const wxString page = term->empty() ? wxString() : PageNamed(*viewer, *term);
    if (!page.empty() && viewer->Showing([&] { return viewer->Display(page); })) return true;
    if (term->empty() || !viewer->Showing([&] { return viewer->KeywordSearch(*term, wxHELP_SEARCH_ALL); }))
        viewer->Showing([&] { return viewer->DisplayContents(); });
    return true;
}

bool ZORPHelpViewerPage(const wxString* book, const wxString* term, wxString* page) {
    HelpViewer* viewer = ViewerFor(*book);
    *page = viewer ? PageNamed(*viewer, *term) : wxString();
    return viewer != nullptr;
}
