// Shallow content tests of resource files.
#include "ZORPResourceClass.h"

#include "ZORPByteString.h"
#include "ZORPConstants.h"
#include "ZORPFileUtil.h"
#include "ZORPToken.h"
#include "ZORPTokenIterator.h"

#include <wx/filefn.h>
#include <wx/intl.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Matched by exact case and as whole words, so the order is free and SH does not hide SHP. Entries
// need at least two letters, because BytesHaveZORPMarkingCommands skips one-letter words before it
// looks here.
const char* const kMarkingCommands[] = {
    "BEGINRPE", "BCALL",   "ICALL",   "SCALL",    "SH",       "SHC",        "SHc",     "SHJ",
    "SHj",      "SHL",     "SHX",     "SHP",      "SHp",      "SHR",        "SHr",     "SHT",
    "SHt",      "SHMF",    "SHMf",    "SHmF",     "SHmf",     "SHPATH",     "SHGLYPH", "FILLOMR",
    "OMRSHOW",  "FSHOW",   "PDF417",  "QRCODE",   "USPS4CB",  "MAXICODE",   "DATAMATRIX", "CUTMARK",
    "MOVEH",    "MOVEHR",  "MOVETO",  "DRAWB",    "DRAWC",    "DRAWBM",     "DRAWBR",  "DRAWBRM",
    "DRAWPIE",  "DRAWBAR", "DRAWCRV", "DRAWPOL",  "DRAWPAR",  "DRAWRDR",    "DRAWPATH",
};

// The position here is also the index into the values of GetFONTDump and the order of its report.
// FontName must stay first, since an empty values[0] is what makes the report "Unknown data
// format."
const char* const kFontKeys[] = {
    "FontName",     "FullName",   "FamilyName",   "FontType",          "Encoding",           "version",
    "Weight",       "ItalicAngle", "PaintType",   "FontBBox",          "UniqueID",           "FontMatrix",
    "isFixedPitch", "UnderlinePosition", "UnderlineThickness", "StrokeWidth", "Notice",
};
constexpr size_t kFontKeyCount = sizeof kFontKeys / sizeof kFontKeys[0];

const char* const kUnitNames[] = {"DOT3", "PELS", "POINT", "CM", "MM", "INCH"};

// Zero counts as a delimiter, which lets the scanner treat the start and the end of the text like
// white space.
bool IsWordDelimiter(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0; }

// Bytes up to the first zero byte.
std::string UpToNul(const std::string& s) {
    const size_t z = s.find('\0');
    return z == std::string::npos ? s : s.substr(0, z);
}

std::string ClassifiedPath(const wxString& path) { return std::string(static_cast<const char*>(path.fn_str())); }

int FontKeyIndex(const std::string& t) {
    for (size_t i = 0; i < kFontKeyCount; ++i)
        if (t == kFontKeys[i])
            return static_cast<int>(i);
    return -1;
}

// Trims white space, then drops one leading slash or one matching outer pair: " /Foo " gives "Foo"
// and "[0 0 1 1]" gives "0 0 1 1". A value of white space alone becomes empty.
std::string CleanFontValue(std::string v) {
    const char* ws = " \t\r\n";
    const size_t b = v.find_first_not_of(ws);
    if (b == std::string::npos)
        return std::string();
    v = v.substr(b, v.find_last_not_of(ws) - b + 1);
    if (v[0] == '/')
        return v.substr(1);
    if (v.size() >= 2) {
        const char open = v.front(), close = v.back();
        if ((open == '(' && close == ')') || (open == '[' && close == ']') || (open == '{' && close == '}'))
            return v.substr(1, v.size() - 2);
    }
    return v;
}

} // namespace

bool IsFONT(const wxString& path) {
    FILE* f = std::fopen(ClassifiedPath(path).c_str(), "rb");
    if (!f)
        return false;
    std::string line;
    int c;
    // The line ends at CR or LF; the cap keeps a file without line breaks from being read whole
    // into memory.
    while ((c = std::fgetc(f)) != EOF && c != '\r' && c != '\n' && line.size() < 65536)
        line.push_back(static_cast<char>(c));
    std::fclose(f);
    line = UpToNul(line);
    return line.find("%!PS-AdobeFont") != std::string::npos ||
           line.find("%!PS-Adobe-3.0 Resource-Font") != std::string::npos;
}

wxString GetFONTDump(const wxString& path) {
    if (!wxFileExists(path))
        return wxString::Format(_("'%s' not found..."), path);
    FILE* f = std::fopen(ClassifiedPath(path).c_str(), "rb");
    if (!f) {
        // Saved at once, because the formatting and translation calls below may change errno.
        const int err = errno;
        return wxString::Format(_("Could not open '%s'..."), path) + "\n" + wxString(std::strerror(err), wxConvLocal);
    }
    std::string values[kFontKeyCount];
    // The key is the entry being collected, empty when there is none, and value is its raw text so
    // far. Both live outside the loop, so an entry may span lines.
    std::string key, value;
    const char* delims = " \t\r\n([{)]}/";
    std::string line;
    bool more = true;
    while (more) {
        line.clear();
        int c;
        while ((c = std::fgetc(f)) != EOF && c != '\n')
            line.push_back(static_cast<char>(c));
        if (c == EOF) {
            more = false;
            if (line.empty())
                break;
        }
        // Tokens as (end index, text).
        std::vector<std::pair<size_t, std::string>> tokens;
        size_t i = 0;
        while (i < line.size()) {
            // strchr also finds the terminating zero of delims, so a zero byte in the line is
            // excluded by hand and stays part of a token.
            if (std::strchr(delims, line[i]) && line[i] != '\0') {
                ++i;
                continue;
            }
            const size_t start = i;
            while (i < line.size() && !(std::strchr(delims, line[i]) && line[i] != '\0'))
                ++i;
            tokens.emplace_back(i, line.substr(start, i - start));
        }
        if (tokens.empty() || tokens[0].second[0] == '%')
            continue;
        // This space stands for the line break when an entry goes on from the line before.
        if (!value.empty())
            value += ' ';
        size_t prevEnd = 0;
        size_t lastEnd = 0;
        for (const auto& tok : tokens) {
            const size_t e = tok.first;
            const std::string& t = tok.second;
            // Index of the character just before the token, or -1 when the token opens the line; a
            // known name starts an entry only after a slash there. In "/FontName /Foo def",
            // FontName ends at 9, so s is 0 and it becomes the key. Foo ends at 14 and adds "
            // /Foo" from index 9 on; def adds the space at 14, and " /Foo " is stored.
            const long s = static_cast<long>(e) - static_cast<long>(t.size()) - 1;
            if (FontKeyIndex(t) >= 0 && s >= 0 && line[static_cast<size_t>(s)] == '/') {
                key = t;
                value.clear();
            } else if (!key.empty()) {
                // Copying from the end of the previous token keeps the delimiters in between, such
                // as parentheses. For readonly and def only the text before the word is kept.
                if (t != "readonly" && t != "def")
                    value += line.substr(prevEnd, e - prevEnd);
                else if (s >= static_cast<long>(prevEnd))
                    value += line.substr(prevEnd, static_cast<size_t>(s) - prevEnd + 1);
                // For Encoding, array ends the entry too, so "/Encoding 256 array" is stored as
                // "256 array" without what follows. A later definition of the same key replaces
                // the earlier one.
                if (t == "def" || (t == "array" && key == "Encoding")) {
                    values[FontKeyIndex(key)] = value;
                    key.clear();
                    value.clear();
                }
            }
            prevEnd = e;
            lastEnd = e;
        }
        // Text after the last token, such as a closing parenthesis, still belongs to a value that
        // continues on the next line.
        if (!key.empty() && lastEnd < line.size())
            value += line.substr(lastEnd);
    }
    std::fclose(f);

    if (values[0].empty())
        return _("Unknown data format.");
    wxString report = _("PostScript Font:") + " " + path + "\n\n";
    size_t width = 0;
    for (size_t k = 0; k < kFontKeyCount; ++k)
        if (!values[k].empty())
            width = std::max(width, std::strlen(kFontKeys[k]));
    for (size_t k = 0; k < kFontKeyCount; ++k) {
        if (values[k].empty())
            continue;
        const std::string name = kFontKeys[k];
        report += name + ":";
        // The other values line up in one column: with ItalicAngle (11 letters) the longest name,
        // FontName (8) gets 11 - 8 + 1 = 4 spaces.
        if (name == "Notice")
            report += "\n";
        else
            report += wxString(' ', width - name.size() + 1);
        const std::string v = CleanFontValue(values[k]);
        report += wxString::From8BitData(v.data(), v.size()) + "\n";
    }
    return report;
}

// Splits the bytes into single delimiters and runs of other bytes, and judges only what stands
// outside comments and strings. "{ 0 0 moveto } FSHOW" passes; a word before the first brace, a
// first brace never closed, or showpage after the closing one fails.
bool FileIsZORPForm(const wxString& path) {
    wxString text;
    if (!ReadFileContents(path, text))
        return false;
    const std::string bytes = ZORPStdBytes(text);
    const std::string delims("\t\r\n %(){}", 9);
    bool inComment = false, inString = false, firstClosed = false;
    int parens = 0, braces = 0;
    long significant = 0;
    size_t i = 0;
    while (i < bytes.size()) {
        std::string t;
        if (delims.find(bytes[i]) != std::string::npos) {
            t = bytes.substr(i, 1);
            ++i;
        } else {
            const size_t start = i;
            while (i < bytes.size() && delims.find(bytes[i]) == std::string::npos)
                ++i;
            t = bytes.substr(start, i - start);
        }
        bool isSignificant = false;
        if (inComment) {
            if (t.size() == 1 && (t[0] == '\r' || t[0] == '\n'))
                inComment = false;
        } else if (inString) {
            // Counting nested parentheses makes "(a(b)c)" end at its last one. A percent sign in
            // here starts no comment, since the string state is tested first.
            if (t == ")") {
                if (--parens == 0)
                    inString = false;
            } else if (t == "(") {
                ++parens;
            }
        } else if (t.size() == 1 && delims.find(t[0]) != std::string::npos) {
            if (t == "%")
                inComment = true;
            else if (t == "(") {
                inString = true;
                parens = 1;
            } else if (t == "{" || t == "}")
                isSignificant = true;
        } else {
            isSignificant = true;
        }
        if (!isSignificant)
            continue;
        if (++significant == 1 && t != "{")
            return false;
        if (t == "{")
            ++braces;
        else if (t == "}") {
            // Stays set from here on, so words inside later braces are judged too: "{ a } { b }"
            // fails at b.
            if (--braces == 0)
                firstClosed = true;
        } else if (firstClosed && t != "FSHOW")
            return false;
    }
    return firstClosed;
}

wxString GetGraphUnitsFromZORPResource(const wxString& path) {
    const wxString unit = "DOT3";
    wxString text;
    if (!ReadFileContents(path, text))
        return unit;
    const int mask = ZORPToken::SIGNIFICANT_TYPES;
    ZORPTokenIterator it(text, mask);
    const ZORPTokenStore& tokens = it.GetTokens();
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].GetType() != ZORPToken::KEYWORD || tokens[i].GetLexemeBytes() != "SETUNIT")
            continue;
        // The test comes before the decrement, so the unsigned j runs from i - 1 down to 0, and a
        // SETUNIT at index 0 looks at nothing.
        for (size_t j = i; j-- > 0;) {
            if (!(tokens[j].GetType() & static_cast<unsigned int>(mask)))
                continue;
            for (const char* name : kUnitNames)
                if (tokens[j].GetLexemeBytes() == name)
                    return name;
            // Only the nearest significant token counts. If it is no unit name, the outer loop
            // goes on to the next SETUNIT.
            break;
        }
    }
    return unit;
}

bool StringHasZORPMarkingCommands(const wxString& text, unsigned int count) {
    const std::string bytes = ZORPStdBytes(text);
    // The view points into bytes, which must outlive it.
    std::string_view view(bytes);
    if (count > 0 && count < view.size())
        view = view.substr(0, count);
    return BytesHaveZORPMarkingCommands(view);
}

bool BytesHaveZORPMarkingCommands(std::string_view bytes) {
    // Bytes a marking command can begin with; a table, since every byte of a
    // large job passes here.
    static const struct FirstLetters {
        // Filled once, on the first call, from the command list itself, so a new command brings
        // its first letter along.
        bool is[256] = {};
        FirstLetters() {
            for (const char* word : kMarkingCommands)
                is[static_cast<unsigned char>(word[0])] = true;
        }
    } first;
    const size_t n = bytes.size();
    // The end of the text acts as a delimiter.
    auto at = [&](size_t i) { return i < n ? static_cast<unsigned char>(bytes[i]) : 0; };
    unsigned char prev = 0;
    // prev is updated in the loop header so that the continue statements below cannot skip it. Its
    // initial zero lets a command at the very start of the text count.
    for (size_t i = 0; i < n; prev = static_cast<unsigned char>(bytes[i]), ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (!first.is[c] || IsWordDelimiter(at(i + 1)))
            continue;
        // A word starts after a delimiter (BCALL, SCALL and FSHOW also after a brace).
        if (!IsWordDelimiter(prev) && prev != '}')
            continue;
        for (const char* word : kMarkingCommands) {
            const size_t len = std::strlen(word);
            // The byte after the word must be a delimiter: in "SHP " the entry SH fails at P and
            // the loop goes on to SHP.
            if (i + len > n || bytes.compare(i, len, word) != 0 || !IsWordDelimiter(at(i + len)))
                continue;
            // After a closing brace, "}SCALL " is accepted but "}SH " is not.
            const bool braceOk = prev == '}' && (std::strcmp(word, "BCALL") == 0 ||
                                                 std::strcmp(word, "SCALL") == 0 || std::strcmp(word, "FSHOW") == 0);
            if (IsWordDelimiter(prev) || braceOk)
                return true;
        }
    }
    return false;
}

bool FileHasZORPMarkingCommands(const wxString& path, unsigned int limit) {
    wxString text;
    GetFileContents(path, &text, limit);
    return StringHasZORPMarkingCommands(text, limit);
}

// Looks for either marker anywhere in a line, up to its first zero byte.
bool StringIsDatafile(const wxString& text, unsigned int lines) {
    if (lines == 0)
        return false;
    // Only the first lines count: walk the text lazily, data files are large.
    const std::string bytes = ZORPStdBytes(text);
    unsigned int seen = 0;
    size_t start = 0;
    while (start < bytes.size() && seen < lines) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        // Empty lines are not counted, so the LF of a CR LF pair uses up none of the allowance: in
        // "A\r\n\r\nSTARTDBM" the marker stands in the second counted line.
        if (end > start) {
            ++seen;
            const std::string l = UpToNul(bytes.substr(start, end - start));
            if (l.find("STARTLM") != std::string::npos || l.find("STARTDBM") != std::string::npos)
                return true;
        }
        start = end + 1;
    }
    return false;
}

bool FileIsDatafile(const wxString& path, unsigned int lines) {
    const unsigned long long want = static_cast<unsigned long long>(lines) * 65535ULL;
    // Allows 65535 bytes per line, so 20 lines read at most 1310700. The product is formed in 64
    // bits: 65537 lines give exactly UINT_MAX, and from 65538 on the limit becomes 0, which reads
    // the whole file.
    const unsigned int limit = want > UINT_MAX ? 0u : static_cast<unsigned int>(want);
    wxString text;
    GetFileContents(path, &text, limit);
    return StringIsDatafile(text, lines);
}

// Decides by exclusion: no data file marker in the first 20 non-empty lines and no marking command
// anywhere in the text. An empty text therefore gives true.
bool MISStringIsViewablePSButNotZORP(const wxString& text, unsigned int) {
    return !StringIsDatafile(text, 20) && !StringHasZORPMarkingCommands(text, 0);
}

bool MISFileIsViewablePSButNotZORP(const wxString& path, unsigned int limit) {
    // Case-sensitive and tested on the whole path, so a folder name containing the word excludes
    // the file as well.
    if (path.Contains("encoding"))
        return false;
    wxString text;
    // The limit acts only on this read; the tests then cover all the text that was read.
    GetFileContents(path, &text, limit);
    return MISStringIsViewablePSButNotZORP(text, limit);
}
