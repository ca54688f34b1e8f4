/*
 * Reads command texts that start with their keyword, with the operands after it separated by
 * blanks, and stores the results in plain records. StoreSettingCommands and StorePathCommands
 * start from a fresh record and go through the list once, so a setting given twice keeps the later
 * value, while the folders of repeated path commands add up. Keywords they do not know are passed
 * over. The delimiter functions share ReadDelimiter and differ in whether brackets are removed
 * first and in which record they fill.
 */
#include "WizTemplateStore.h"

#include "files/ZORPFileUtil.h"
#include "text/ZORPHexDelimiter.h"

namespace zorpwiz {

namespace {

// Leading decimal digits with an optional sign; 0 without digits.
int LeadingNumber(const wxString& text) {
    // A sign counts only in front of the digits: "-12pt" gives -12, "pt12" gives 0.
    size_t i = 0;
    bool negative = false;
    if (i < text.length() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i].GetValue() - '0');
        // The clamp after each digit keeps the next multiplication within long long, and the
        // negated result still fits an int.
        if (value > 2147483647LL) value = 2147483647LL;  // long operands stay in range
    }
    return int(negative ? -value : value);
}

bool IsNumberWord(const wxString& word) {
    size_t i = (!word.empty() && (word[0] == '-' || word[0] == '+')) ? 1 : 0;
    // A sign alone is no number, and neither is an empty word.
    if (i == word.length()) return false;
    for (; i < word.length(); ++i)
        if (word[i] < '0' || word[i] > '9') return false;
    return true;
}

wxString Between(const wxString& text, wxUniChar open, wxUniChar close) {
    // Without the opening character the result is empty; without the closing one it runs to the
    // end, so "(abc" gives "abc".
    return text.AfterFirst(open).BeforeFirst(close);
}

int DigitOrZero(wxUniChar c) {
    // HexDigitValue takes a char, so characters outside ASCII are sorted out before the cast could
    // turn them into a digit.
    const int value = c.IsAscii() ? HexDigitValue(char(c.GetValue())) : -1;
    return value < 0 ? 0 : value;
}

bool IsHexDigit(wxUniChar c) { return c.IsAscii() && HexDigitValue(char(c.GetValue())) >= 0; }

struct Delimiter {
    int code = 0;
    wxString display;
    wxString operand;
};

// The two forms have different ranges: a pair gives 0 to 255, a single character -128 to 127. So
// "E9" gives 233, but the one character with code 0xE9 gives -23.
Delimiter ReadDelimiter(const wxString& t) {
    Delimiter d;
    d.operand = t;
    d.display = t;
    if (t.length() < 2) {
        // One character: its code as a signed byte (bytes above 127 negative).
        d.code = t.empty() ? 0 : int(static_cast<signed char>(t[0].GetValue() & 0xFF));
        return d;
    }
    // For "3B" high is 3 and the code 3 * 16 + 11 = 59, a semicolon. If the second character is no
    // hex digit the first counts alone, so "5x" gives 5. Characters after the second do not affect
    // the code.
    const int high = DigitOrZero(t[0]);
    d.code = IsHexDigit(t[1]) ? high * 16 + DigitOrZero(t[1]) : high;
    if (d.code != 0 && d.code != 10 && d.code != 13) d.display = wxString(wxUniChar(d.code));
    return d;
}

wxString Unbracketed(const wxString& operand) {
    if (operand.StartsWith("(")) return Between(operand, '(', ')');
    if (operand.StartsWith("<")) return Between(operand, '<', '>');
    return operand;
}

void Store(const Delimiter& d, DataFileSettings& settings) {
    settings.delimiterCode = d.code;
    settings.delimiterChar = d.display;
    settings.delimiterOperand = d.operand;
}

}  // namespace

void StoreSettingCommands(const wxArrayString& found, TemplateDefaults& defaults) {
    defaults = TemplateDefaults();
    // Margins that SETMARGIN does not give stay 0.
    defaults.margins.assign(4, 0);
    for (const wxString& command : found) {
        const wxString keyword = command.BeforeFirst(' ');
        const wxString last = command.AfterLast(' ');
        if (keyword == "SETBUFSIZE") {
            defaults.bufferSize = LeadingNumber(last);
        } else if (keyword == "SETGRID") {
            // "SETGRID 70 85" gives gridSecond 70 and gridFirst 85.
            defaults.gridSecond = LeadingNumber(command.AfterFirst(' ').BeforeFirst(' '));
            defaults.gridFirst = LeadingNumber(last);
        } else if (keyword == "SETMARGIN") {
            // The '\0' turns off wxSplit's escape character. Words that are no numbers use up no
            // entry, and numbers after the fourth are dropped.
            const wxArrayString words = wxSplit(command.AfterFirst(' '), ' ', '\0');
            size_t entry = 0;
            for (const wxString& word : words)
                if (IsNumberWord(word) && entry < defaults.margins.size()) defaults.margins[entry++] = LeadingNumber(word);
        } else if (keyword == "SETDBSEP") {
            // ParseTemplateDelimiter rewrites its argument, so it gets a copy.
            wxString operand = last;
            ParseTemplateDelimiter(operand, defaults);
        } else if (keyword == "SETNMP") {
            defaults.nmpName = Between(last, '(', ')');
        } else if (keyword == "SETUNIT") {
            defaults.unit = last;
        } else if (keyword == "PORT" || keyword == "LAND" || keyword == "IPORT" || keyword == "ILAND") {
            defaults.orientation = keyword;
        }
    }
}

void ParsePathOperands(wxArrayString& list, const wxString& command) {
    // One blank stands before each word, so their count bounds the loop; a command without blanks
    // adds nothing.
    const size_t blanks = size_t(command.Freq(' '));
    wxString rest = command.AfterFirst(' ');
    for (size_t k = 0; k < blanks; ++k) {
        const wxString word = rest.BeforeFirst(' ');
        if (word.Contains("(")) {
            const wxString item = Between(word, '(', ')');
            if (!item.empty()) list.Add(PSdirPath2OSdirPath(item));
        }
        rest = rest.AfterFirst(' ');
    }
}

void StorePathCommands(const wxArrayString& found, ResourcePaths& paths) {
    paths = ResourcePaths();
    for (const wxString& command : found) {
        const wxString keyword = command.BeforeFirst(' ');
        if (keyword == "SETFPATH") ParsePathOperands(paths.fPaths, command);
        else if (keyword == "SETJPATH") ParsePathOperands(paths.jPaths, command);
        else if (keyword == "SETMPATH") ParsePathOperands(paths.mPaths, command);
        else if (keyword == "SETPPATH") ParsePathOperands(paths.pPaths, command);
    }
}

void ParseTemplateDelimiter(wxString& operand, TemplateDefaults& defaults) {
    // The caller's text changes too: it comes back without its brackets.
    operand = Unbracketed(operand);
    const Delimiter d = ReadDelimiter(operand);
    defaults.delimiterCode = d.code;
    defaults.delimiterDisplay = d.display;
    defaults.delimiterOperand = d.operand;
}

void ParseDelimiterOperand(wxString& operand, DataFileSettings& settings) {
    operand = Unbracketed(operand);
    Store(ReadDelimiter(operand), settings);
}

// Because brackets stay, they can be delimiters themselves: "(" gives code 40 here, while
// ParseDelimiterOperand would cut it to an empty text with code 0.
void StoreDelimiterText(const wxString& text, DataFileSettings& settings) { Store(ReadDelimiter(text), settings); }

}  // namespace zorpwiz
