// The find-in-project result list: a read-only text whose line i + 1 is the
// result behind locator i (line 0 is the header). A double-click on a result
// line opens that place in its resource.
#pragma once

#include "IDEServices.h"

#include <wx/arrstr.h>
#include <wx/textctrl.h>

class FindInFilesView : public wxTextCtrl {
public:
    FindInFilesView(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize,
                    long style = wxTE_MULTILINE | wxTE_RICH | wxNO_BORDER | wxHSCROLL | wxTE_DONTWRAP);

    // Searches the resources' text controls, in order, and replaces the
    // view's contents with the results.
    void Search(const ArrayOfZORPResource& resources, const wxString& findText, bool wholeWord, bool matchCase);

    // Empties the view; a double-click then opens nothing.
    void Clear() override;

    bool HasResults() const { return m_resultsShown; }
    const wxArrayString& GetLocators() const { return m_locators; }
    // The locator behind a line of the view (0: the header); empty when the
    // line holds no result or the last search found nothing.
    wxString GetLocatorOfLine(long line) const;

private:
    void OnMouse(wxMouseEvent& event);

    bool m_resultsShown = false;
    wxArrayString m_locators;
};
