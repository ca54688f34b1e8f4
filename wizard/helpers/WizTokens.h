// The one token splitter of the wizards' text scans.
#pragma once

#include <wx/string.h>

#include <type_traits>

namespace zorpwiz {

// Cuts text into tokens: each separator character a token of its own, each run
// of other characters one word. visit(token, isSeparator) returns false to stop
// (a visitor returning nothing sees every token).
template <typename Visit>
void ForEachWizToken(const wxString& text, const char* separators, Visit visitor) {
    auto visit = [&visitor](const wxString& token, bool separator) {
        if constexpr (std::is_void_v<std::invoke_result_t<Visit&, const wxString&, bool>>) {
            visitor(token, separator);
            return true;
        } else {
            return bool(visitor(token, separator));
        }
    };
    size_t start = 0;
    const size_t length = text.length();
    while (start < length) {
        const size_t end = text.find_first_of(separators, start);
        if (end == wxString::npos) {
            visit(text.substr(start), false);
            return;
        }
        if (end > start && !visit(text.substr(start, end - start), false)) return;
        if (!visit(text.substr(end, 1), true)) return;
        start = end + 1;
    }
}

}  // namespace zorpwiz
