/*
 * Fills a read-only text with search results and turns a double-click on one of them into a jump
 * to its source. Search builds the text and the locator list side by side, one locator for each
 * result line, below a single header line. That pairing is what lets a caret line be mapped back
 * to a locator, so nothing else may be inserted between the results.
 */
#include "FindInFilesView.h"

#include "FindInFilesSearch.h"
#include "Frame.h"
#include "text/ZORPByteString.h"
#include "ZORPResource.h"
#include "ui/ZORPTextCtrl.h"

FindInFilesView::FindInFilesView(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
    : wxTextCtrl(parent, id, wxEmptyString, pos, size, style) {
    SetEditable(false);
    Bind(wxEVT_LEFT_DCLICK, &FindInFilesView::OnMouse, this);
}

void FindInFilesView::Search(const ArrayOfZORPResource& resources, const wxString& findText, bool wholeWord,
                             bool matchCase) {
    Clear();
    // Set after Clear, which resets it.
    m_resultsShown = true;
    wxString out = wxString::Format(_("  Searching for '%s'...\n"), findText);
    const bool skipTemporary = ZORPIDE().driverJob;
    int hits = 0;
    for (ZORPResource* resource : resources) {
        ZORPTextCtrl* text = resource ? resource->GetTextCtrl() : nullptr;
        if (!text) continue;
        const wxString name = resource->GetName();
        // While a driver job is set, resources with ".tmp" anywhere in their name are left out.
        if (skipTemporary && name.Contains(".tmp")) continue;
        hits += FindInFilesCollect(text, name, findText, wholeWord, matchCase, out, m_locators,
                                   [] { IDEFrame().BumpProgressAnimation(); });
    }
    if (hits > 0) {
        out += wxString::Format(_("  %d occurrences(s) have been found.  Double-click on a result line to view source."),
                                hits);
    } else {
        out += wxString::Format(_("  Cannot find the string '%s'.\n"), findText);
        m_resultsShown = false;
    }
    AppendText(out);
    SetInsertionPointEnd();
    SetFocus();
}

void FindInFilesView::Clear() {
    wxTextCtrl::Clear();
    m_resultsShown = false;
    m_locators.clear();
}

wxString FindInFilesView::GetLocatorOfLine(long line) const {
    if (!m_resultsShown || line < 1 || line > static_cast<long>(m_locators.size())) return wxString();
    return m_locators[line - 1];
}

void FindInFilesView::OnMouse(wxMouseEvent& event) {
    event.Skip();  // the control keeps its own double-click behaviour
    long column = 0, line = 0;
    // The line comes from the caret, not from the mouse coordinates in the event.
    if (!PositionToXY(GetInsertionPoint(), &column, &line)) return;
    const wxString locator = GetLocatorOfLine(line);
    if (locator.empty()) return;
    if (Frame* frame = dynamic_cast<Frame*>(ZORPIDE().frame)) frame->NotifyFindInFileLookup(locator);
}
