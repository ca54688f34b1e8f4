// The help viewer's library as plain C names, for the utility library that
// loads it when help is first shown (dlsym): a book is the file of a book the
// viewer reads (found by the caller). One viewer per book for the life of the
// process.
#pragma once

#include <wx/string.h>

extern "C" {
// Shows the book for the term: a term with a page of its own opens that page,
// any other term is looked for in the whole book, the book's first page when
// nothing matches (or the term is empty). False when the book cannot be opened.
bool ZORPHelpViewerShow(const wxString* book, const wxString* term);

// Sets *page to the page of the book's index entry (else contents entry) named
// by the term, letter case aside; empty when it has none. False when the book
// cannot be opened.
bool ZORPHelpViewerPage(const wxString* book, const wxString* term, wxString* page);
}
