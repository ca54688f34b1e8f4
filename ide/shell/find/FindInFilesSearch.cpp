#include "FindInFilesSearch.h"

#include "ZORPTextCtrl.h"

#include <locale.h>
#include <wctype.h>

namespace {

// Upper case by Unicode characters whatever the process locale is.
wxString UpperCase(const wxString& text) {
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (!unicode) return text.Upper();
    wxString upper;
    upper.reserve(text.length());
    for (wxUniChar c : text) upper += wxUniChar(static_cast<wxUint32>(towupper_l(static_cast<wint_t>(c.GetValue()), unicode)));
    return upper;
}

bool IsWordSeparator(wxUniChar c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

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
