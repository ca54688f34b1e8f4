// The help viewer's library (the toolkit's HTML help and all it pulls in),
// loaded when help is first shown or looked up rather than at start: from the
// folder of this program's own libraries, else by name through the run path.
// A library that cannot be loaded is not tried again.
#pragma once

#include <wx/string.h>

// Shows the book (a file the viewer reads) for the term, as the viewer's
// library does; false when the book cannot be opened or the library loaded.
bool ZORPHelpViewerShowBook(const wxString& book, const wxString& term);

// The page the term opens directly in the book; empty when it has none, or
// when the book cannot be opened or the library loaded.
wxString ZORPHelpViewerPageOf(const wxString& book, const wxString& term);

// Whether the library is loaded and has its entries (loading it now).
bool ZORPHelpViewerAvailable();

// Tests: the library is looked for under fileName on the next call (null: its
// own name again). One loaded before stays loaded, with its viewers.
void ZORPHelpViewerLibraryFrom(const char* fileName);
