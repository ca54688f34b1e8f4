// Plain rules of the resource-file buttons: the folders of a search-path
// entry, the items of a resource list and the program that previews one.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// An entry is the keyword and its folders in parentheses:
// "SETFPATH (/a/forms/) (/b/forms/)". The last folder (Browse's start),
// and every folder in order (View File's search); "\\" becomes "\".
wxString PathEntryLastFolder(const wxString& entry);
wxArrayString PathEntryFolders(const wxString& entry);

// The items of "[ (a) {b} ]" in text order; any other value is one item.
wxArrayString SplitResourceItems(const wxString& value);

// The in-line prologue without a project: "[folders]KEYWORD\n" per entry.
wxString ResourcePathPrologue(const wxString& maskPath, const wxString& imagePath, const wxString& formPath);

// The command text that previews `name` in the dialog of the id (6206 form,
// 6208 segment, 6207 image); empty for other ids. `bare` writes the name
// without parentheses (a known variable).
wxString ResourcePreviewCommand(const wxString& name, int dialogId, bool bare);
