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

// Reads the array before the request's keyword. Never refuses: what is not a
// procedure or the marker is dropped. When the keyword has no array operand of
// its own (other tokens before it, or no matching "["), nothing is read and
// only the keyword is replaced.
void ReadPageDefCommand(const EditRequest& request, PageDefCommand& out);

// "Layout for Page" of "\t%%\t\tLayout for Page %d\n": the text before the
// template's last blank, after its last tab.
wxString PageDefCommentMarker(const wxString& commentTemplate);
// The template filled with a page number.
wxString PageDefCommentLine(const wxString& commentTemplate, int page);
// A page's text with its first line replaced by (or, when it is no old
// comment line, preceded by) the comment line of the page.
wxString RenumberPageText(const wxString& text, const wxString& commentTemplate, int page);

// The array body: " {text }" or " /R %\t\tlabel" per layout, one a line,
// leading white space removed; empty without layouts.
wxString PageDefLayoutsText(const std::vector<PageDefLayout>& layouts, const wxString& repeatLabel);
// "[" + body + "\n] SETPAGEDEF".
wxString WritePageDefCommand(const wxString& layoutsText);
