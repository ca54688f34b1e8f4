/*
 * Cuts the middle out of a long text; a limit of 10 keeps 5 leading and 4 trailing characters.
 */
#include "ZORPElide.h"

wxString ZORPElideMiddle(const wxString& text, size_t maxChars) {
    if (text.length() <= maxChars) return text;
    const wxString ellipsis(L"\u2026");
    if (maxChars <= ellipsis.length()) return ellipsis;
    const size_t keep = maxChars - ellipsis.length();
    const size_t head = (keep + 1) / 2, tail = keep - head;
    return text.Left(head) + ellipsis + text.Right(tail);
}
