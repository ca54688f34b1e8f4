/*
 * Cuts a sample text into header and data and measures the data. Leading comment lines are
 * skipped, the line with the start keyword is found, and what follows is walked token by token for
 * the longest line and, in line mode, the fullest page. Both kinds of sample share SplitSample and
 * differ in keyword and measuring.
 */
#include "WizSampleText.h"

#include "WizTokens.h"

#include <algorithm>

namespace zorpwiz {

int FindNextLineStart(const wxString& text, int position) {
    if (position < 0) position = 0;
    const size_t end = text.find_first_of("\r\n", size_t(position));
    // 0 means that no line end was found; a real result is at least 1.
    if (end == wxString::npos) return 0;
    // From 0 in "%a\r\nb" the CR is at 2 and the result is 4. A start on the CR itself passes only
    // the CR.
    if (int(end) > position && text[end] == '\r' && end + 1 < text.length() && text[end + 1] == '\n')
        return int(end) + 2;
    return int(end) + 1;
}

int SkipCommentLines(const wxString& text, int position) {
    while (size_t(position) < text.length() && text[position] == '%') {
        const int next = FindNextLineStart(text, position);
        if (next == 0) return int(text.length());  // the last comment line has no line end
        position = next;
    }
    return position;
}

void BuildRpeSampleText(wxString& text) {
    static const char* const kLines[] = {
        "%% RPE Definitions %%", "/F1 FNTname FNTsize INDEXFONT", "10 BEGINRPE", "1  FROMLINE",
        "   [0  0  0  0  0  LINEspc  0  RECDlen  /F1  FNTcolr]", "ENDRPE",
    };
    text.clear();
    for (const char* line : kLines) text << line << "\r\n";
}

namespace {

// The common first steps: leading comment lines become the header, and the
// data starts after the line holding the start keyword. Comment lines that run
// to the end of the text without a final line end are header as a whole.
void SplitSample(const wxString& text, const wxString& startKeyword, wxString& header, wxString& data) {
    int position = SkipCommentLines(text, 0);
    header = position > 0 ? text.substr(0, position) : wxString();
    // Text between the comments and the keyword's line goes to neither part:
    // "%c\r\nX\r\nSTARTLM\r\nab" gives header "%c\r\n" and data "ab". The header is already
    // written here, so it must not be the same string as text.
    const size_t keyword = text.find(startKeyword, size_t(position));
    if (keyword != wxString::npos && keyword > 0) {
        const int next = FindNextLineStart(text, int(keyword));
        position = next > 0 ? next : int(text.length());
    }
    data = position > 0 ? text.substr(position) : text;
}

wxArrayInt MeasureLines(const wxString& data) {
    int length = 0, longest = 0, lines = 0, mostLines = 0;
    ForEachWizToken(data, "\r\n\f", [&](const wxString& token, bool separator) {
        if (token == "\f" || token == "PAGEBRK") {
            mostLines = std::max(mostLines, lines);
            lines = 0;
        } else if (separator) {
            // Only lines with characters count, which also keeps the two halves of a CR LF from
            // counting twice. The + 1 allows for the line end, so "abc\r\n" measures 4.
            if (length > 0) {
                ++lines;
                longest = std::max(longest, length + 1);
                length = 0;
            }
        } else {
            length += int(token.length());
        }
    });
    longest = std::max(longest, length);
    mostLines = std::max(mostLines, lines);
    wxArrayInt result;
    result.Add(longest);
    result.Add(mostLines);
    return result;
}

}  // namespace

int SplitDbmSampleText(const wxString& text, wxString& header, wxString& data) {
    SplitSample(text, "STARTDBM", header, data);
    int length = 0, longest = 0;
    bool lastWasEnd = true;
    ForEachWizToken(data, "\r\n", [&](const wxString& token, bool separator) {
        lastWasEnd = separator;
        if (separator) {
            if (length > 0) longest = std::max(longest, length + 1);
            length = 0;
        } else {
            length += int(token.length());
        }
    });
    // Added after the walk, which reads data. "abc" returns 3 and becomes "abc\r\n", whereas
    // "abc\r\n" as input returns 4.
    if (!lastWasEnd) {
        longest = std::max(longest, length);
        data << "\r\n";
    }
    return longest;
}

wxArrayInt MeasureLineModeSample(const wxString& text) {
    wxString header, data;
    SplitSample(text, "STARTLM", header, data);
    return MeasureLines(data);
}

wxArrayInt SplitLineModeSample(const wxString& text, wxString& header, wxString& data) {
    SplitSample(text, "STARTLM", header, data);
    return MeasureLines(data);
}

}  // namespace zorpwiz
