/*
 * Looks up, reads and writes commands that have one or two operands in front of a keyword, driven
 * by table lines with colons between the columns. FindOneValueEntry turns a line into an entry,
 * which then steers the defaults, the reading and the writing of a OneValueValues. Reading goes
 * backwards from the keyword, so the last operand comes first. SETRPEPREFIX and SETBUFSIZE have
 * extra syntax that reader and writer each handle by name, so the two must change together.
 */
#include "OneValueCommand.h"

#include <wx/tokenzr.h>

#include "EditRequest.h"
#include "FieldText.h"
#include "OperandChecks.h"
#include "ZORPTokenIterator.h"

namespace {

bool IsHexDigit(wxUniChar c) { return wxString("0123456789ABCDEFabcdef").Find(c) != wxNOT_FOUND; }

// A string or a hexadecimal string: "(*)" or "<*>".
bool IsStringOperand(const wxString& text) {
    return text.length() >= 2 && ((text.StartsWith("(") && text.EndsWith(")")) ||
                                  (text.StartsWith("<") && text.EndsWith(">")));
}

// The integer of the leading digits (after an optional sign), 0 when none.
long LeadingInteger(const wxString& text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.length() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long n = 0;
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i) {
        n = n * 10 + long(text[i].GetValue() - '0');
        if (n > 2147483647L) n = 2147483647L;  // atoi-style reads clamp
    }
    return negative ? -n : n;
}

}  // namespace

bool FindOneValueEntry(const wxArrayString& table, const wxString& keyword, OneValueEntry& entry) {
    for (const wxString& line : table) {
        // This mode skips empty columns: "K:VM_INT::a:b" gives four pieces, not five, and the line
        // is passed over.
        wxArrayString pieces = wxStringTokenize(line, ":", wxTOKEN_STRTOK);
        if (pieces.size() < 5 || pieces[0] != keyword) continue;
        entry = OneValueEntry();
        entry.keyword = pieces[0];
        entry.valueKind = pieces[1];
        entry.phrase = pieces[2];
        entry.label1 = pieces[3];
        entry.default1 = pieces[4];
        // A sixth column makes the entry a two-value one; the seventh, its default, may be left
        // out.
        if (pieces.size() > 5) {
            entry.twoValues = true;
            entry.label2 = pieces[5];
            if (pieces.size() > 6) entry.default2 = pieces[6];
        }
        return true;
    }
    return false;
}

int OneValueVariableKinds(const wxString& valueKind) {
    if (valueKind == "VM_INT") return 273;
    if (valueKind == "VM_NUM") return 307;
    return 0;
}

OneValueValues OneValueDefaults(const OneValueEntry& entry, const wxString& fieldSeparator) {
    OneValueValues v;
    // "(X)" in the table is a placeholder for the caller's field separator.
    v.value1 = entry.default1 == "(X)" ? fieldSeparator : entry.default1;
    v.value2 = entry.default2;
    v.twoValues = entry.twoValues;
    // The two flags start from the keyword, and OneValueKeyword turns them back into one, so
    // changing a flag switches to the partner keyword.
    v.backForms = entry.keyword == "SETMAXBFORM";
    v.units = entry.keyword == "SETUTAB";
    return v;
}

namespace {

// The operands read back from the keyword over the iterator's tokens into
// `v`; `earliest` gets the start of the earliest token read, `ranOut` whether
// a look-up found none before it.
bool ReadOneValueFrom(EditRequest& r, ZORPTokenIterator& it, int keywordPos, const OneValueEntry& entry,
                      OneValueValues& v, int& earliest, bool& ranOut) {
    const auto fail = [] { return false; };
    // A negative position is raised to 0 before the cast, which would otherwise turn it into a
    // huge unsigned number.
    if (it.SeekToPosition(unsigned(std::max(0, keywordPos))) < 0) return fail();
    const int mask = OperandMask;
    earliest = keywordPos;
    ranOut = false;
    // Steps one token back. Each success moves `earliest` further to the front, so after the last
    // operand it holds the start of the command.
    auto previous = [&](wxString& out) {
        if (!it.HasMoreTokensBackward(mask)) {
            ranOut = true;
            return false;
        }
        const ZORPToken tok = it.GetPreviousToken(mask);
        out = tok.GetLexeme();
        earliest = int(tok.GetStartPos());
        return true;
    };

    const bool prefix = entry.keyword == "SETRPEPREFIX";
    // SETRPEPREFIX is read as one value first: its second value stands in brackets.
    const bool twoFirst = entry.twoValues && !prefix;
    if (twoFirst) {
        if (!previous(v.value2)) return fail();
    }
    if (!previous(v.value1)) return fail();
    // "(F)" stands between the size and the keyword and so is met first: "8192 (F) SETBUFSIZE"
    // needs a second step to reach "8192".
    if (entry.keyword == "SETBUFSIZE" && v.value1 == "(F)") {
        v.fixedLength = true;
        if (!previous(v.value1)) return fail();
    }
    if (prefix) {
        v.twoValues = true;
        // For "[ 10 2 ] SETRPEPREFIX" the first token back is "]", followed by value2 "2", value1
        // "10" and the "[" that must close the walk.
        if (v.value1 == "]") {
            if (!previous(v.value2) || !previous(v.value1)) return fail();
            wxString open;
            // Only the bracket that opens the pair is passed over.
            if (!previous(open) || open != "[") return fail();
        } else {
            // No brackets means a second value of 0, which WriteOneValueCommand again writes
            // without brackets.
            v.value2 = "0";
        }
    }
    if (entry.keyword == "SETDBSEP") {
        if (!IsStringOperand(v.value1)) return fail();
    } else {
        if (!r.CheckNumberValue(v.value1, nullptr, wxString())) return fail();
        if (v.twoValues && !r.CheckNumberValue(v.value2, nullptr, wxString())) return fail();
    }
    return true;
}


}  // namespace

bool ReadOneValueOperands(EditRequest& r, const wxString& text, int keywordPos, const OneValueEntry& entry,
                          OneValueValues& v, int* start, bool refuse) {
    ZORPTokenIterator it;
    // Reading fills a copy, so a failure leaves `v` and `start` as they were.
    OneValueValues read = v;
    int earliest = keywordPos;
    bool ranOut = false;
    bool ok = false, known = false;
    // The request's own text is lexed only around the command, unless the
    // reading goes back past that part's start.
    size_t partStart = 0, partEnd = 0;
    if (&text == &r.m_text && keywordPos >= 0 &&
        r.LexPart(it, OperandMask, size_t(keywordPos), partStart, partEnd)) {
        ok = ReadOneValueFrom(r, it, keywordPos, entry, read, earliest, ranOut);
        // A result from the part, good or bad, stands only if more text in front couldn't change
        // it: the part begins at 0, or the reading stayed inside it and never ran out of tokens.
        known = partStart == 0 || (!ranOut && size_t(earliest) >= partStart);
    }
    if (!known) {
        // Starts again from the caller's values, so nothing half read in the first pass is left
        // over.
        read = v;
        it.SetString(text, OperandMask, nullptr);
        ok = ReadOneValueFrom(r, it, keywordPos, entry, read, earliest, ranOut);
    }
    if (!ok) {
        if (refuse) r.ShowParamsError(entry.keyword);
        return false;
    }
    v = read;
    if (start) *start = earliest;
    return true;
}

// Brings a typed separator into operand form, trying the single character first; false leaves
// `out` untouched. A lone "(" becomes "(\()", with the escape added.
bool NormaliseFieldSeparator(wxString value, long codePage, wxString& out) {
    value.Trim(true).Trim(false);
    const wxString shown = FieldBytesToText(value, codePage);
    // A double-byte character whose trail byte is a backslash gets its
    // escape too (it has it when read from the source).
    auto escaped = [codePage](const wxString& c) {
        return (c == "(" || c == ")" || c == "\\") ? "\\" + c : FieldBytesToStringForm(c, codePage);
    };
    // The string read holds one character with its escape.
    const wxString inner = value.length() >= 2 ? value.Mid(1, value.length() - 2) : wxString();
    const wxString unescaped = inner.EndsWith("\\") ? inner.Left(inner.length() - 1) : wxString();
    // Takes one trailing backslash off and escapes the rest again; only if that gives `inner` back
    // was the escape there already, and `inner` is then kept and not escaped twice.
    const bool escapedTrail = FieldBytesToText(unescaped, codePage).length() == 1 && escaped(unescaped) == inner;
    // One character, or one character in parentheses (escaped or not).
    if (shown.length() == 1) {
        out = "(" + escaped(value) + ")";
        return true;
    }
    if (shown.StartsWith("(") && shown.EndsWith(")") && (shown.length() == 3 || escapedTrail)) {
        out = "(" + (escapedTrail ? inner : escaped(inner)) + ")";
        return true;
    }
    // An escaped parenthesis or backslash, such as "(\))", is complete and passes unchanged.
    if (value.length() == 4 && value.StartsWith("(\\") && value.EndsWith(")") &&
        wxString("()\\").Find(value[2]) != wxNOT_FOUND) {
        out = value;
        return true;
    }
    if (value.length() == 4 && value.StartsWith("<") && value.EndsWith(">") && IsHexDigit(value[1]) &&
        IsHexDigit(value[2])) {
        out = value;
        return true;
    }
    // Two bare hex digits count as a byte, so "2C" becomes "<2C>"; a lone "9" was already taken as
    // a character above.
    if (value.length() == 2 && IsHexDigit(value[0]) && IsHexDigit(value[1])) {
        out = "<" + value + ">";
        return true;
    }
    return false;
}

// For the two keyword pairs the flag decides, not the entry: a SETTAB entry with `units` set is
// written as SETUTAB.
wxString OneValueKeyword(const OneValueEntry& entry, const OneValueValues& v) {
    if (entry.keyword == "SETMAXFORM" || entry.keyword == "SETMAXBFORM")
        return v.backForms ? "SETMAXBFORM" : "SETMAXFORM";
    if (entry.keyword == "SETTAB" || entry.keyword == "SETUTAB") return v.units ? "SETUTAB" : "SETTAB";
    return entry.keyword;
}

wxString WriteOneValueCommand(const OneValueEntry& entry, const OneValueValues& v) {
    wxString text = v.value1 + " ";
    if (v.twoValues) text << v.value2 << " ";
    if (entry.keyword == "SETRPEPREFIX") {
        // Replaces the text built above. A value2 of "2" gives "[ 10 2 ] SETRPEPREFIX"; "0" or
        // text without leading digits gives "10 SETRPEPREFIX".
        if (LeadingInteger(v.value2) > 0)
            text = "[ " + v.value1 + " " + v.value2 + " ] ";
        else
            text = v.value1 + " ";
    }
    // Goes directly in front of the keyword, where ReadOneValueFrom looks for it first.
    if (entry.keyword == "SETBUFSIZE" && v.fixedLength) text << "(F) ";
    return text + OneValueKeyword(entry, v);
}
