#include "FindInFilesSearch.h"

#include "text/ZORPByteString.h"
#include "ui/ZORPTextCtrl.h"

#include <locale.h>
#include <wctype.h>

#include <string>
#include <utility>
#include <vector>

namespace {

locale_t UnicodeLocale() {
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return unicode;
}

// Upper case of one character by Unicode, whatever the process locale is.
wchar_t FindInFilesUpper(wchar_t c, locale_t unicode) {
    if (c < 0x80) return c >= 'a' && c <= 'z' ? wchar_t(c - 'a' + 'A') : c;
    return wchar_t(towupper_l(static_cast<wint_t>(c), unicode));
}

wxString UpperCase(const wxString& text) {
    const locale_t unicode = UnicodeLocale();
    if (!unicode) return text.Upper();
    std::wstring upper(text.wc_str(), text.length());
    for (wchar_t& c : upper) c = FindInFilesUpper(c, unicode);
    return wxString(upper);
}

bool IsWordSeparator(wxUniChar c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Upper case of every character of the Basic Multilingual Plane (their upper
// cases stay in it), made once.
const char16_t* FindInFilesFoldTable(locale_t unicode) {
    static const std::vector<char16_t> table = [unicode] {
        std::vector<char16_t> t(0x10000);
        for (size_t c = 0; c < t.size(); ++c) t[c] = char16_t(FindInFilesUpper(wchar_t(c), unicode));
        return t;
    }();
    return table.data();
}

bool IsWordSeparator16(char16_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool FindInFilesCandidateLines(ZORPTextCtrl* text, const wxString& findText, bool wholeWord, bool matchCase,
                               std::vector<long>& lines) {
    const locale_t unicode = UnicodeLocale();
    if (!matchCase && !unicode) return false;
    // A line break, or for whole words a separator, never matches in a line.
    if (findText.empty() || findText.find_first_of(wholeWord ? " \t\r\n" : "\r\n") != wxString::npos) return true;
    std::u16string pattern;
    for (wxUniChar c : findText) {
        if (c.GetValue() > 0xFFFF) return false;
        pattern += char16_t(c.GetValue());
    }
    const std::u16string all = text->GetWideText();
    const char16_t* fold = matchCase ? nullptr : FindInFilesFoldTable(unicode);
    if (fold)
        for (char16_t& c : pattern) c = fold[c];

    const char16_t* w = all.data();
    const size_t n = all.size(), m = pattern.size();
    // The scan looks for one character of the pattern, a non-ASCII one where
    // there is one (rarer in source text), in any of the cases that fold to it.
    size_t anchor = 0;
    for (size_t k = 0; k < m; ++k)
        if (pattern[k] >= 0x80) {
            anchor = k;
            break;
        }
    char16_t set[4];
    size_t setSize = 0;
    if (!fold) {
        set[setSize++] = pattern[anchor];
    } else {
        for (size_t c = 0; c < 0x10000; ++c)
            if (fold[c] == pattern[anchor]) {
                if (setSize == 4) {
                    setSize = 0;  // too many: every character is looked up
                    break;
                }
                set[setSize++] = char16_t(c);
            }
    }
    while (setSize > 0 && setSize < 4) set[setSize++] = set[0];
    const char16_t s0 = set[0], s1 = set[1], s2 = set[2], s3 = set[3], folded = pattern[anchor];
    // Index of the next anchor character at or after i, or n; blocks without
    // one are passed over in bulk.
    auto nextAnchor = [&](size_t i) {
        if (setSize == 0) {
            for (; i < n; ++i)
                if (fold[w[i]] == folded) return i;
            return n;
        }
        constexpr size_t kBlock = 64;
        for (; i + kBlock <= n; i += kBlock) {
            unsigned any = 0;
            for (size_t k = 0; k < kBlock; ++k) {
                const char16_t c = w[i + k];
                any |= unsigned(c == s0) | unsigned(c == s1) | unsigned(c == s2) | unsigned(c == s3);
            }
            if (any) break;
        }
        for (; i < n; ++i) {
            const char16_t c = w[i];
            if (c == s0 || c == s1 || c == s2 || c == s3) return i;
        }
        return n;
    };
    auto matchesAt = [&](size_t at) {
        for (size_t k = 0; k < m; ++k)
            if ((fold ? fold[w[at + k]] : w[at + k]) != pattern[k]) return false;
        return true;
    };
    long line = 0;
    size_t counted = 0;  // line breaks before this index are counted
    bool crcr = false;   // CR CR seen before a match
    auto countTo = [&](size_t to) {
        long breaks = 0;
        // In blocks the compiler can vectorise: LFs plus CRs less CR LFs.
        constexpr size_t kBlock = 64;
        for (; counted + kBlock < to; counted += kBlock) {
            unsigned lf = 0, cr = 0, crlf = 0, crcrs = 0;
            const char16_t* b = w + counted;
            for (size_t k = 0; k < kBlock; ++k) {
                lf += b[k] == '\n';
                cr += b[k] == '\r';
                crlf += (b[k] == '\r') & (b[k + 1] == '\n');
                crcrs += (b[k] == '\r') & (b[k + 1] == '\r');
            }
            breaks += long(lf + cr - crlf);
            crcr |= crcrs != 0;
        }
        for (; counted < to; ++counted) {
            const char16_t c = w[counted];
            breaks += c == '\n' || (c == '\r' && (counted + 1 >= n || w[counted + 1] != '\n'));
            crcr |= c == '\r' && counted + 1 < n && w[counted + 1] == '\r';
        }
        line += breaks;
    };
    size_t from = 0;  // where the next match may start
    for (size_t hit = nextAnchor(anchor); hit < n; hit = nextAnchor(hit + 1)) {
        const size_t at = hit - anchor;
        if (at < from || at + m > n || !matchesAt(at) ||
            (wholeWord && ((at > 0 && !IsWordSeparator16(w[at - 1])) ||
                           (at + m < n && !IsWordSeparator16(w[at + m])))))
            continue;
        countTo(at);
        lines.push_back(line);
        // A line yields its first match only: on at the next line.
        size_t br = at + m;
        while (br < n && w[br] != '\r' && w[br] != '\n') ++br;
        if (br >= n) break;
        from = br + (w[br] == '\r' && br + 1 < n && w[br + 1] == '\n' ? 2 : 1);
        countTo(from);
        if (crcr) return false;
        if (from + anchor > hit + 1) hit = from + anchor - 1;
    }
    return true;
}


void FindInFilesSearchEachLine(ZORPTextCtrl* text, const wxString& findText, bool wholeWord, bool matchCase,
                               const FindInFilesHit& hit) {
    const long codePage = FindInFilesLineCodePage(text);
    const long lines = text->GetNumberOfLines();
    for (long j = 0; j < lines; ++j) {
        const wxString line = ZORPBytesToText(text->GetLineText(j), codePage);
        const long column = FindInFilesMatchColumn(line, findText, wholeWord, matchCase);
        if (column >= 0) hit(j, column, line);
    }
}

void FindInFilesSearchText(ZORPTextCtrl* text, const wxString& findText, bool wholeWord, bool matchCase,
                           const FindInFilesHit& hit) {
    if (findText.empty()) return;
    // What the lines may hold where the whole text differs: '?' for a
    // character the code page lacks, U+FFFD for broken bytes.
    const bool plain = findText.find_first_of(wxString::FromUTF8("?\xEF\xBF\xBD")) == wxString::npos;
    const long codePage = FindInFilesLineCodePage(text);
    std::vector<long> candidates;
    if (!plain || !FindInFilesCandidateLines(text, findText, wholeWord, matchCase, candidates)) {
        FindInFilesSearchEachLine(text, findText, wholeWord, matchCase, hit);
        return;
    }
    // Each candidate is matched as the control hands its line out; one that
    // fails means the whole text did not stand for the lines: every line then.
    std::vector<std::pair<long, std::pair<long, wxString>>> found;
    found.reserve(candidates.size());
    for (long j : candidates) {
        const wxString line = ZORPBytesToText(text->GetLineText(j), codePage);
        const long column = FindInFilesMatchColumn(line, findText, wholeWord, matchCase);
        if (column < 0) {
            FindInFilesSearchEachLine(text, findText, wholeWord, matchCase, hit);
            return;
        }
        found.push_back({j, {column, line}});
    }
    for (const auto& f : found) hit(f.first, f.second.first, f.second.second);
}

long FindInFilesLineCodePage(ZORPTextCtrl* text) {
    // Mirrors the control: encoding indexes 1-39 name a code page of their own.
    const int index = text->GetCharEncoding();
    const int codePage = text->GetCodePage();
    if (index >= 1 && index <= 39 && codePage > 0) return codePage;
    return text->GetSystemCodePage();
}

long FindInFilesWideLength(const wxString& text, size_t count) {
    long length = 0;
    size_t i = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end() && i < count; ++it, ++i)
        length += static_cast<wxUint32>(*it) > 0xFFFF ? 2 : 1;
    return length;
}

long FindInFilesMatchColumn(const wxString& line, const wxString& findText, bool wholeWord, bool matchCase) {
    if (findText.empty()) return -1;
    const wxString pattern = matchCase ? findText : UpperCase(findText);
    const wxString work = matchCase ? line : UpperCase(line);
    if (!wholeWord) {
        const size_t at = work.find(pattern);
        return at == wxString::npos ? -1 : FindInFilesWideLength(line, at);
    }
    const size_t length = work.length();
    size_t i = 0;
    while (i < length) {
        while (i < length && IsWordSeparator(work[i])) ++i;
        const size_t start = i;
        while (i < length && !IsWordSeparator(work[i])) ++i;
        if (i > start && work.compare(start, i - start, pattern) == 0 && i - start == pattern.length())
            return FindInFilesWideLength(line, start);
    }
    return -1;
}

wxString FindInFilesLocator(const wxString& name, long start, long end) {
    return wxString::Format("%s|%ld|%ld", name, start, end);
}

bool ParseFindInFilesLocator(const wxString& locator, wxString* name, long* start, long* end) {
    const size_t second = locator.rfind('|');
    if (second == wxString::npos || second == 0) return false;
    const size_t first = locator.rfind('|', second - 1);
    if (first == wxString::npos) return false;
    long from = 0, to = 0;
    if (!locator.substr(first + 1, second - first - 1).ToCLong(&from) || !locator.substr(second + 1).ToCLong(&to))
        return false;
    *name = locator.substr(0, first);
    *start = from;
    *end = to;
    return true;
}

int FindInFilesCollect(ZORPTextCtrl* text, const wxString& name, const wxString& findText, bool wholeWord,
                       bool matchCase, wxString& out, wxArrayString& locators, const std::function<void()>& onHit) {
    const long findLength = FindInFilesWideLength(findText);
    int hits = 0;
    FindInFilesSearchText(text, findText, wholeWord, matchCase, [&](long j, long column, const wxString& line) {
        const long start = text->XYToPosition(0, j) + column;
        out += wxString::Format("  %s(%ld): %s\n", name, j + 1, line);
        locators.Add(FindInFilesLocator(name, start, start + findLength));
        ++hits;
        if (onHit) onHit();
    });
    return hits;
}
