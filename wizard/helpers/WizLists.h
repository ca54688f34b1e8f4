// Look-ups in the wizards' string lists; each answers the first index or -1.
#pragma once

#include <wx/arrstr.h>

namespace zorpwiz {

int FindItemContaining(const wxArrayString& list, const wxString& text);
// Part 1 compares the entry's text before its first "|", any other part the
// text after it (an entry without "|" has the whole entry as part 1, "" after).
int FindItemByKeyPart(const wxArrayString& list, const wxString& text, int part);
int FindItemByFileName(const wxArrayString& paths, const wxString& name);

}  // namespace zorpwiz
