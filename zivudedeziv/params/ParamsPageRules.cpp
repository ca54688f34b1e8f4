// Rules of the job-parameter pages that need no window.
#include "ParamsPageRules.h"

namespace params {

// Row r starts with its weight 1 << r, the value DDGCodeRows and DDGCodeFromRows use for it, so
// the order must not change.
wxArrayString DDGCodeRowTexts() {
    static const char* const rows[kDDGCodeRowCount] = {
        "1:    3D             true",          "2:    SliceSepWidth  0",   "4:    SpotSize       1",
        "8:    SliceBurst     0.1",           "16:   BGColor        [.99 .95 .70]",
        "32:   BarSpace       0",             "64:   PrintValue     true", "128:  PrintScale     false",
        "256:  KeepRatio      false",         "512:  HalfPie        1",    "1024: HalfPie        -1",
        "2048: MergeValue     true"};
    wxArrayString out;
    for (const char* r : rows) out.Add(r);
    return out;
}

// Reads leading blanks, a sign and digits, stops at the first other character, then takes each
// weight that still fits from the top row down. "37" is 32 + 4 + 1 and sets rows 5, 2 and 0; a
// text without digits or a negative number sets none.
std::array<bool, kDDGCodeRowCount> DDGCodeRows(const wxString& code) {
    std::array<bool, kDDGCodeRowCount> rows{};
    size_t i = 0;
    while (i < code.length() && (code[i] == ' ' || code[i] == '\t')) ++i;
    bool negative = false;
    if (i < code.length() && (code[i] == '+' || code[i] == '-')) negative = code[i++] == '-';
    long long v = 0;
    for (; i < code.length() && code[i] >= '0' && code[i] <= '9'; ++i) {
        v = v * 10 + (code[i] - '0');
        // The cap keeps long input from overflowing. It is one more than the sum of the weights,
        // so the subtraction below still sets each row.
        if (v > (1 << kDDGCodeRowCount)) v = 1 << kDDGCodeRowCount;  // all rows from here on
    }
    if (negative) return rows;
    for (int r = kDDGCodeRowCount - 1; r >= 0; --r) {
        if (v >= (1LL << r)) {
            rows[size_t(r)] = true;
            v -= 1LL << r;
        }
    }
    return rows;
}

wxString DDGCodeFromRows(const std::array<bool, kDDGCodeRowCount>& rows) {
    int sum = 0;
    bool any = false;
    for (int r = 0; r < kDDGCodeRowCount; ++r) {
        if (!rows[size_t(r)]) continue;
        sum += 1 << r;
        any = true;
    }
    // No row set gives an empty text, not "0"; rows 0, 2 and 5 give "37".
    return any ? wxString::Format("%d", sum) : wxString();
}

namespace {

void PadTo(wxString& line, long column) {
    const long n = column - long(line.length());
    if (n > 0) line.Append(' ', size_t(n));
}

}  // namespace

wxString FormatCharacterLine(const wxString& name, int code, const wxString& character, const wxString& description,
                             int p1, int p2, int p3) {
    const bool none = code < 0;
    const wxString d = none ? wxString("  ") : wxString::Format("%d", code);
    const wxString c = none ? wxString(" ") : character;
    wxString line = name;
    // The shift right-aligns codes of one to three digits: with p1 = 20, "9" goes to column 21,
    // "46" to 20-21 and "176" to 19-21. Two blanks hold the place when there is no code.
    PadTo(line, p1 + (d.length() == 1 ? 1 : d.length() == 3 ? -1 : 0));
    line << d;
    PadTo(line, p2 + 1);
    line << c;
    PadTo(line, p3);
    return line << description;
}

wxArrayString FormatSamples(const wxString& L, const wxString& P, const wxString& G, const wxString& S,
                            const wxString& N, const wxString& kept) {
    wxArrayString out;
    // With "#", ",", "0", "." and "-" for L, P, G, S and N this is "###,##0.00-", and the last
    // sample is "##-##-####".
    const wxString first = L + L + L + P + L + L + G + S + G + G + N;
    out.Add(first);
    out.Add("$" + first);
    out.Add(L + L + L + P + L + L + G + S + G + G);
    out.Add(L + L + L + P + L + L + G);
    out.Add(L + L + N + L + L + N + L + L + L + L);
    if (!kept.empty() && out.Index(kept, true) == wxNOT_FOUND) out.Add(kept);
    return out;
}

// Works in one pass from left to right and does not search inserted text again, so the pairs ","
// to "." and "." to "," turn "1,234.5" into "1.234,5". The first pair that matches wins.
wxString SubstituteCharacters(const wxString& text, const wxArrayString& oldChars, const wxArrayString& newChars) {
    wxString out;
    for (size_t i = 0; i < text.length();) {
        bool replaced = false;
        for (size_t k = 0; k < oldChars.size() && k < newChars.size(); ++k) {
            const wxString& o = oldChars[k];
            // An empty old string would match everywhere without moving `i`, and the loop would
            // not end.
            if (o.empty() || text.compare(i, o.length(), o) != 0) continue;
            out << newChars[k];
            i += o.length();
            replaced = true;
            break;
        }
        if (!replaced) out << text[i++];
    }
    return out;
}

}  // namespace params

namespace params {

// Splits at blanks outside strings and arrays: "Red [.5 0 1] (My Blue)" gives "Red", "[.5 0 1]"
// and "(My Blue)".
wxArrayString SplitColorTable(const wxString& value) {
    wxArrayString entries;
    wxString array, str, word;
    int depth = 0, stringDepth = 0;
    auto endWord = [&] {
        if (!word.empty()) entries.Add(word);
        word.clear();
    };
    for (size_t i = 0; i < value.length(); ++i) {
        const wxUniChar c = value[i];
        if (stringDepth > 0) {
            str << c;
            if (c == '\\' && i + 1 < value.length()) {
                // The character after a backslash is copied without being examined, so "\)" does
                // not close the string.
                str << value[++i];
            } else if (c == '(') {
                ++stringDepth;
            } else if (c == ')' && --stringDepth == 0) {
                // A string inside an array stays part of that array's entry.
                if (depth == 0)
                    entries.Add(str);
                else
                    array << str;
                str.clear();
            }
            continue;
        }
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (c == '(') {
            endWord();
            str = "(";
            stringDepth = 1;
        } else if (c == '[') {
            endWord();
            array << c;
            ++depth;
        } else if (c == ']' && depth > 0) {
            array << c;
            if (--depth == 0) {
                entries.Add(array);
                array.clear();
            }
        } else if (depth > 0) {
            array << (blank ? wxUniChar(' ') : c);
        } else if (blank) {
            endWord();
        } else {
            word << c;
        }
    }
    endWord();
    // Unclosed input is kept: an open string joins the open array, if there is one, and the result
    // becomes the last entry, so "[1 2 " gives "[1 2".
    if (!str.empty()) array << str;
    array.Trim(true);
    if (!array.empty()) entries.Add(array);
    return entries;
}

}  // namespace params
