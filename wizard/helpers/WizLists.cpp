/*
 * Searches string lists from the front and returns the first match, with upper and lower case kept
 * apart.
 */
#include "WizLists.h"

#include "MBCSPath.h"

namespace zorpwiz {

int FindItemContaining(const wxArrayString& list, const wxString& text) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Contains(text)) return int(i);
    return -1;
}

int FindItemByKeyPart(const wxArrayString& list, const wxString& text, int part) {
    for (size_t i = 0; i < list.size(); ++i) {
        // Only the first bar divides: "a|b|c" has "a" as part 1 and "b|c" as the other.
        const wxString key = part == 1 ? list[i].BeforeFirst('|') : list[i].AfterFirst('|');
        if (key == text) return int(i);
    }
    return -1;
}

int FindItemByFileName(const wxArrayString& paths, const wxString& name) {
    for (size_t i = 0; i < paths.size(); ++i)
        if (MBCS_FileNameFromPath(paths[i]) == name) return int(i);
    return -1;
}

}  // namespace zorpwiz
