// Whether a word is a known name of some kind, looked up in the request's
// name lists and job-information records.
#include "CommandText.h"

#include <wx/wxcrt.h>
#include "EditRequest.h"

namespace {

// Compares whole pieces, with case. LineMatch splits at newlines only, so a listed name may
// contain blanks; WordMatch splits at blanks too, so such a name never matches there.
bool MatchPieces(const wxString& text, const wxString& delimiters, const wxString& word) {
    MyStringTokenizer tk(text, delimiters, false);
    while (tk.HasMoreTokens())
        if (tk.NextToken() == word) return true;
    return false;
}

bool LineMatch(const wxString& list, const wxString& word) { return MatchPieces(list, "\n", word); }
bool WordMatch(const wxString& list, const wxString& word) { return MatchPieces(list, "\n ", word); }

// The record's name: its text after the first "/" up to the next blank.
wxString RecordKey(const wxString& record) { return record.AfterFirst('/').BeforeFirst(' '); }

// A record "/Qty 12" has the key "Qty", so the name has to come without its leading slash.
bool IsRecordKey(const wxArrayString& records, const wxString& name) {
    for (const wxString& r : records)
        if (RecordKey(r) == name) return true;
    return false;
}

bool IsWholeNumber(const wxString& s) {
    size_t i = 0;
    if (i < s.length() && (s[0] == '+' || s[0] == '-')) ++i;
    if (i == s.length()) return false;
    for (; i < s.length(); ++i)
        if (!wxIsdigit(s[i])) return false;
    return true;
}

// C-locale conversion of the whole text.
bool ToNumber(const wxString& s, double* value) { return !s.empty() && s.ToCDouble(value); }

wxString WithoutSlash(const wxString& name) { return name.StartsWith("/") ? name.Mid(1) : name; }

const char* const kSeparations =
    "/SCS_C /SCS_M /SCS_Y /SCS_K /SCS_CM /SCS_CY /SCS_CK /SCS_MY /SCS_MK /SCS_YK /SCS_CMY /SCS_CMK /SCS_CYK "
    "/SCS_MYK";

}  // namespace

// A whole number is refused with the name untouched. A name starting with "~" is looked up in
// m_fontList with "//" in front. If that list has no match, the caller's name itself gains a
// leading "/" and keeps it, found or not; the second lookup uses this form, not the "//" one.
bool EditRequest::IsFontName(wxString& name) {
    wxString s = name;
    if (s.StartsWith("~")) s = "//" + s;
    if (IsWholeNumber(s)) return false;
    if (WordMatch(m_fontList, s)) return true;
    name = "/" + name;
    return WordMatch(m_fontKeyNames, name);
}

bool EditRequest::IsListedName(const wxString& name) { return LineMatch(m_transformNames, name); }

bool EditRequest::ContainsListedName(const wxString& text) {
    MyStringTokenizer tk(m_transformNames, "\n", false);
    while (tk.HasMoreTokens()) {
        const wxString line = tk.NextToken();
        // Every text contains the empty string, so an empty line has to be skipped or it would
        // always match.
        if (!line.empty() && text.Contains(line)) return true;
    }
    return false;
}

bool EditRequest::IsGEPName(const wxString& name) { return LineMatch(m_gepNames, name); }

// A value opening with "(" counts without a lookup. Otherwise one leading slash and everything
// from "~" on are dropped: "/RED~50" is looked up as "RED".
bool EditRequest::IsColorSpec(const wxString& value) {
    if (value.StartsWith("(")) return true;
    return LineMatch(m_colorNames, WithoutSlash(value.BeforeFirst('~')));
}

bool EditRequest::IsPatternSpec(const wxString& value) { return LineMatch(m_patternNames, WithoutSlash(value)); }

bool EditRequest::IsBATName(const wxString& name) { return LineMatch(m_batNames, name); }

bool EditRequest::IsIndexFontName(wxString name) {
    return !name.empty() && IsRecordKey(m_ixfRecords, WithoutSlash(name));
}

bool EditRequest::IsIndexColorName(wxString name) {
    return !name.empty() && IsRecordKey(m_ixcRecords, WithoutSlash(name));
}

bool EditRequest::IsIndexBATName(wxString name) {
    return !name.empty() && IsRecordKey(m_ixbRecords, WithoutSlash(name));
}

bool EditRequest::IsColorValue(wxString value) {
    wxArrayString operands;
    const int n = ParseCommandOperands(value, operands, false);
    double d = 0;
    if (n == 1) return ToNumber(operands[0], &d) && d >= 0 && d <= 1;
    // The count includes both brackets, so an array has two to four entries between them, the last
    // of which may be a separation name.
    if (n < 4 || n > 6) return false;
    if (operands[0] != "[" || operands[size_t(n) - 1] != "]") return false;
    int last = n - 1;
    const wxString& candidate = operands[size_t(n) - 2];
    if (!candidate.empty() && wxString(kSeparations).Contains(candidate)) {
        // The name's length less the five characters of "/SCS_" must equal the number of
        // components before it: "[ 0.2 0.4 /SCS_CM ]" has n = 5, and 7 - 5 equals 5 - 3. Lowering
        // last then keeps the name out of the number check.
        if (int(candidate.length()) - 5 != n - 3) return false;
        last = n - 2;
    }
    for (int i = 1; i < last; ++i)
        if (!ToNumber(operands[size_t(i)], &d) || d < 0 || d > 1) return false;
    return true;
}

// The first record with the key decides, by the text after its last blank: "12" gives 1, "1.5"
// gives 2, "(ab)" gives 3 and other text 0. Unlike in the index lookups, a leading slash is not
// stripped from the name.
bool EditRequest::GetDataFieldKind(const wxString& name, int* kind) {
    int k = 0;
    for (const wxString& record : m_dbfRecords) {
        if (RecordKey(record) != name) continue;
        const wxString value = record.AfterLast(' ');
        double d;
        if (IsWholeNumber(value))
            k = 1;
        else if (ToNumber(value, &d))
            k = 2;
        else if (value.StartsWith("(") && value.EndsWith(")"))
            k = 3;
        if (kind) *kind = k;
        return true;
    }
    if (kind) *kind = 0;
    return false;
}

// Whole numbers and words under two characters are refused unchanged; other words lose one outer
// parenthesis at each end and their outer blanks, found or not. Only names after an entry's first
// colon count: "X:AB:CD" is found by AB and CD, not by X. On a miss index is left alone.
bool EditRequest::LookupOperand(wxString& word, int* index) {
    if (IsWholeNumber(word) || word.length() < 2) return false;
    if (word.StartsWith("(")) word.Remove(0, 1);
    if (word.EndsWith(")")) word.RemoveLast();
    word.Trim(true).Trim(false);
    for (size_t i = 0; i < m_listedKeywords.size(); ++i) {
        if (MatchPieces(m_listedKeywords[i].AfterFirst(':'), "\n:", word)) {
            if (index) *index = int(i);
            return true;
        }
    }
    return false;
}

bool EditRequest::IsKeywordOnlyCommand(const wxString& word) { return WordMatch(m_keywordOnlyCommands, word); }

bool EditRequest::IsNoDialogCommand(const wxString& word) { return WordMatch(m_noDialogCommands, word); }
