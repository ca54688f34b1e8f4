// The page layouts of a SETPAGEDEF command without a window: the array read
// into layouts, the pages' comment lines renumbered, and the command written.
#pragma once

#include <vector>

#include <wx/string.h>

class EditRequest;

struct PageDefLayout {
    bool repeat = false;  // the repeat marker /R
    wxString text;        // a page's code between its braces
};

struct PageDefCommand {
    std::vector<PageDefLayout> layouts;
    int replaceStart = -1;  // the array's "[", else the keyword's own start
};

// Reads the array before the request's keyword; each page's text ends with
// the request's line end. Nothing before the keyword reads nothing (only the
// keyword is replaced). False (refused) when another token stands before the
// keyword, the array holds anything but procedures, the marker, blanks and
// comments, or its "[" is missing.
bool ReadPageDefCommand(const EditRequest& request, PageDefCommand& out);

// "Layout for Page" of "\t%%\t\tLayout for Page %d\n": the text before the
// template's last blank, after its last tab.
wxString PageDefCommentMarker(const wxString& commentTemplate);
// The template filled with a page number, its line feed made `eol`.
wxString PageDefCommentLine(const wxString& commentTemplate, int page, const wxString& eol);
// A page's text with its first line replaced by (or, when it is no old
// comment line, preceded by) the comment line of the page.
wxString RenumberPageText(const wxString& text, const wxString& commentTemplate, int page, const wxString& eol);

// One page as written, " {text }", the text ending with a line end so that a
// comment on its last line cannot swallow the brace.
wxString PageDefPageItem(const wxString& text, const wxString& eol);
// True when the page, written as an item, is one procedure: its braces
// balance and no string or comment runs past its closing brace.
bool IsBalancedPageText(const wxString& text, const wxString& eol);

// The array body: " {text }" or " /R %\t\tlabel" per layout, one a line,
// leading white space removed; empty without layouts.
wxString PageDefLayoutsText(const std::vector<PageDefLayout>& layouts, const wxString& repeatLabel,
                            const wxString& eol);
// "[" + body + eol + "] SETPAGEDEF".
wxString WritePageDefCommand(const wxString& layoutsText, const wxString& eol);
