/*
 * Works out what the format toolbar's combo boxes list and select, and what their text means,
 * without touching a window. The toolbar code fills its controls from these lists and reads the
 * chosen text back through the same helpers, so the item layout and its parsing must change
 * together.
 */
#include "FormatBarLists.h"

#include "AutoInsert.h"

#include <wx/tokenzr.h>

#include <algorithm>
#include <locale>
#include <sstream>
#include <string>

wxString FontComboItem(const wxString& shortName, const wxString& longName) {
    if (longName.empty()) return shortName;
    if (shortName.empty()) return longName;
    // The short name is cut to 12 characters and padded to 13; with the added space, the long name
    // starts at offset 14 in each two-name item.
    wxString column = shortName.Left(12);
    column.Pad(13 - column.length());
    return column + " " + longName;
}

wxString FontListSignature(const FontNames& fonts) {
    wxString signature;
    for (const auto& font : fonts) {
        if (!font.first.empty() && !font.second.empty())
            signature << font.first << ' ' << font.second << '|';
        else
            signature << font.first << font.second << '|';
    }
    return signature;
}

wxArrayString FontSizeItems(double size, int* selection) {
    // The last value is an upper bound and is not listed. Size 11 is added after 10 and gives
    // selection 4; size 12 or 9999 adds nothing and gives 0.
    static const double sizes[] = {4, 6, 8, 10, 12, 14, 18, 24, 36, 54, 72, 90, 108, 126, 144, 9999};
    const size_t count = sizeof sizes / sizeof sizes[0];
    wxArrayString items;
    int extra = -1;
    for (size_t i = 0; i + 1 < count; ++i) {
        items.Add(FormatNumber(sizes[i]));
        if (size > sizes[i] && size < sizes[i + 1]) {
            extra = static_cast<int>(items.size());
            items.Add(FormatNumber(size));
        }
    }
    if (selection) *selection = extra < 0 ? 0 : extra;
    return items;
}

int FallbackSelection(const wxArrayString& items, const wxString& remembered, const wxString& fallback) {
    const int b = items.Index(fallback);
    const int s = remembered.empty() ? -1 : items.Index(remembered);
    // Without the fallback b is -1, so a remembered item that is found wins. With the fallback at
    // 3, a remembered item at 1 gives 3.
    if (s > b) return s;
    if (b >= 0) return b;
    return items.empty() ? -1 : 0;
}

int StepOverListHeader(const wxArrayString& items, int selection, int lastIndex) {
    if (selection < 0 || selection >= static_cast<int>(items.size())) return selection;
    if (!items[selection].StartsWith(">>")) return selection;
    // With a header at 5, coming from 4 gives 6 and coming from 6 gives 4. At either end of the
    // list the header stays selected.
    const int next = selection > lastIndex ? selection + 1 : selection - 1;
    if (next < 0 || next >= static_cast<int>(items.size())) return selection;
    return next;
}

wxString SettingText(const wxString& text) {
    wxString out = text;
    out.Replace("/", "");
    return out;
}

wxString FontSettingName(const wxString& item) {
    wxStringTokenizer words(item, " \t\n\r", wxTOKEN_STRTOK);
    return words.HasMoreTokens() ? words.GetNextToken() : wxString();
}

double LeadingCNumber(const wxString& text) {
    std::istringstream in(std::string(text.utf8_str()));
    // The classic locale keeps the point as decimal separator on a desktop that uses a comma.
    in.imbue(std::locale::classic());
    double value = 0;
    return in >> value ? value : 0.0;
}

ToolBarComboWidths ToolBarComboWidthsFor(int windowCharWidth, int systemCharWidth, bool customColors) {
    const bool large = std::max(windowCharWidth, systemCharWidth) > 7;
    ToolBarComboWidths widths;
    widths.resource = large ? 175 : 160;
    widths.font = large ? 365 : 345;
    widths.size = 60;
    widths.color = customColors ? (large ? 150 : 180) : 145;
    widths.background = large ? 115 : 110;
    widths.graphicKey = large ? 155 : 145;
    return widths;
}
