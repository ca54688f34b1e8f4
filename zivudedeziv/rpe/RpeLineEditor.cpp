/*
 * Splits the text of an RPE line into the values of its edit fields and finds the sample data that
 * the line refers to. SplitRPELine walks the parsed operands through an ElementReader, whose
 * run-out flag tells a line that ended early from an empty element. LocateRPEEntryInSample turns
 * an entry's header into a position, line and column, and FindRPEFieldInSample starts from that
 * result to find the range of one field. Both work on character offsets with "\n" as the line
 * break, so they must be given the same sample string. Nothing is kept between calls.
 */
#include "RpeLineEditor.h"

#include <wx/arrstr.h>

#include <algorithm>
#include <vector>

#include "ColorHelpers.h"
#include "EditRequest.h"
#include "RpeBlockReader.h"
#include "RpeTreeRules.h"

// In Matches only "*" and "?" are wildcards, so the brackets are literal: the text needs a "["
// with a "]" somewhere after it. Comment lines, lines that open or close a level and COPYRANGE
// lines are ruled out even if they have both.
bool IsRPELine(const wxString& item) {
    wxString t = item;
    t.Trim(false);
    return !t.StartsWith("%") && !OpensRPELevel(t) && !ClosesRPELevel(t) && t.Matches("*[*]*") &&
           !t.Contains("COPYRANGE");
}

namespace {

// Reads the elements of a line in order; past the end it reads "" and
// remembers that the line ran out.
class ElementReader {
public:
    // Only a reference is kept, so the array must outlive the reader.
    explicit ElementReader(const wxArrayString& e) : m_e(e) {}
    wxString Next() {
        if (m_i >= m_e.size()) {
            m_ranOut = true;
            return wxString();
        }
        return m_e[m_i++];
    }
    // Looks ahead without moving on, and does not set the run-out flag.
    wxString Peek() const { return m_i < m_e.size() ? m_e[m_i] : wxString(); }
    bool RanOut() const { return m_ranOut; }

private:
    const wxArrayString& m_e;
    size_t m_i = 0;
    bool m_ranOut = false;
};

bool IsOpener(const wxString& s) { return s == "(" || s == ")" || s == "[" || s == "]"; }

// Called with the opening brace already read. Nested braces are counted, and elements are joined
// by one blank: a, {, b, }, c, } gives "{a { b } c}". If the line ends first, the text so far is
// returned and SplitRPELine sees the run-out flag.
wxString ReadProcedure(ElementReader& r) {
    wxString out = "{";
    int depth = 1;
    while (!r.RanOut()) {
        const wxString e = r.Next();
        if (r.RanOut()) break;
        if (e == "{") ++depth;
        if (e == "}" && --depth == 0) {
            out.Trim(true);
            return out + "}";
        }
        out << e << " ";
    }
    return out;
}

// Called with the opening bracket already read. No blank is put next to a bracket or parenthesis,
// so 1, 2, ] gives "[1 2]".
wxString ReadArray(ElementReader& r) {
    wxString out = "[";
    int depth = 1;
    while (true) {
        const wxString e = r.Next();
        if (r.RanOut()) return out;
        out << e;
        if (e == "[") ++depth;
        if (e == "]" && --depth == 0) return out;
        if (!IsOpener(r.Peek()) && e != "(" && e != "[") out << " ";
    }
}

// A colour operand: an array or a string, brackets and parentheses counted.
wxString ReadColorOperand(ElementReader& r, const wxString& first) {
    // The depth starts at 1 for `first`. Inside a string only ")" has a meaning, so a "[" there is
    // not counted. From "[" the elements 0, 0, 1, (, Name, ), ] give "[0 0 1 (Name)]", with the
    // depth going 1, 2, 1, 0.
    wxString out = first;
    int depth = 1, inString = first == "(" ? 1 : 0;
    while (depth > 0) {
        const wxString e = r.Next();
        if (r.RanOut()) break;
        if (inString) {
            out << e;
            if (e == ")") {
                --depth;
                inString = 0;
                if (depth > 0) out << " ";
            }
            continue;
        }
        if (e == "]" || e == ")") {
            out.Trim(true);
            out << e;
            --depth;
            if (depth > 0) out << " ";
            continue;
        }
        out << e;
        if (e == "[") {
            ++depth;
        } else if (e == "(") {
            ++depth;
            inString = 1;
        } else {
            out << " ";
        }
    }
    out.Trim(true);
    return out;
}

}  // namespace

// `values` is assigned only when the result is Split; on the other results the caller's values
// stay as they were.
RPELineSplit SplitRPELine(EditRequest& request, const wxString& item, RPELineValues& values) {
    wxString text = item;
    wxArrayString e;
    const int n = request.ParseCommandOperands(text, e, false);
    // Twelve is the shortest complete line: "[", nine elements from Align to Font, a one-element
    // colour, and "]".
    if (n < 12) return RPELineSplit::TooFew;
    if (e[0] != "[") return RPELineSplit::NotBracketed;
    RPELineValues v;
    ElementReader r(e);
    r.Next();
    wxString align = r.Next();
    if (align == "{")
        align = ReadProcedure(r);
    else if (align == "[")
        align = ReadArray(r);
    v.fields[0] = align;
    for (int k = 1; k <= 6; ++k) v.fields[k] = r.Next();
    wxString reclen = r.Next();
    if (reclen == "(") {
        // A string arrives as "(", its body and ")". In an empty string the body is already ")",
        // so no further element may be taken.
        const wxString body = r.Next();
        reclen << body;
        if (body != ")") reclen << r.Next();
    } else if (reclen.StartsWith("<")) {
        // A hex string that was split at its blanks is joined again up to the ">": "<41" and "42>"
        // become "<41 42>".
        while (!reclen.EndsWith(">") && !r.RanOut()) {
            const wxString more = r.Next();
            if (!r.RanOut()) reclen << " " << more;
        }
    }
    v.fields[7] = reclen;
    v.fields[8] = r.Next();
    wxString color = r.Next();
    if (color == "[" || color == "(") color = ReadColorOperand(r, color);
    color.Trim(true);
    // The group must still be closed after the colour.
    r.Next();
    // The flag stays set once an element was missing, so this one test covers all the reads above.
    if (r.RanOut()) return RPELineSplit::TooFew;

    wxString c, p;
    unsigned flags = 0;
    GetTextFlowQualifier(request, color, c, p, flags);
    // The names are compared and shown without their leading slash.
    if (c.StartsWith("/")) c.Remove(0, 1);
    if (p.StartsWith("/")) p.Remove(0, 1);
    // Without a pattern, a single name may be either kind. If it is neither the no-colour name nor
    // a colour the request knows, it is taken as the pattern and the colour becomes the no-colour
    // name.
    if (p.empty() || p == NoPatternName()) {
        if (c == NoColorName() || request.IsColorSpec(c)) {
            p = NoPatternName();
        } else if (!c.empty()) {
            p = c;
            c = NoColorName();
        }
    }
    v.color = c;
    v.pattern = p;
    // The tail starts after the last "]" of the whole item, so "[...] % note" leaves " % note".
    const int last = item.Find(']', true);
    v.tail = last == wxNOT_FOUND ? wxString() : item.Mid(size_t(last) + 1);
    values = v;
    return RPELineSplit::Split;
}

namespace {

// Lengths leave out the line break: "ab\nc" gives starts 0 and 3, lengths 2 and 1. The loop runs
// one step past the text to close the last line, so even an empty sample has one line.
struct SampleLines {
    std::vector<long> starts, lengths;
    explicit SampleLines(const wxString& s) {
        long start = 0;
        for (size_t i = 0; i <= s.length(); ++i) {
            if (i == s.length() || s[i] == '\n') {
                starts.push_back(start);
                lengths.push_back(long(i) - start);
                start = long(i) + 1;
            }
        }
    }
    long LineOf(long pos) const {
        // Finds the last line starting at or before `pos`; a line break belongs to the line it
        // ends.
        auto it = std::upper_bound(starts.begin(), starts.end(), pos);
        return std::max(0L, long(it - starts.begin()) - 1);
    }
    long Count() const { return long(starts.size()); }
};

void SetLineAndColumn(const SampleLines& lines, RPEEntryLocation& at) {
    at.line = lines.LineOf(at.position);
    at.column = at.position - lines.starts[size_t(at.line)];
}

}  // namespace

wxString RPEKeyOfHeader(const wxString& header) {
    wxString h = header;
    h.Trim(false);
    // Drops the first character and stops at the first blank: "/KEY1 RPEKEY" gives "KEY1".
    return h.Mid(1).BeforeFirst(' ');
}

RPEEntryLocation LocateRPEEntryInSample(const wxString& sample, const wxString& header, bool carriageControl,
                                        const wxString& pageBreak, int pageBreakOffset) {
    RPEEntryLocation at;
    const SampleLines lines(sample);
    if (header.Contains("RPEKEY")) {
        const wxString key = RPEKeyOfHeader(header);
        at.position = 0;
        // A hit counts only near the start of its line, with at most one character before it once
        // leading blanks are trimmed: "1KEY1" is accepted, "ABKEY1" is not. If no hit qualifies,
        // the position stays 0.
        for (size_t from = 0; !key.empty();) {
            const size_t q = sample.find(key, from);
            if (q == wxString::npos) break;
            const long lineStart = lines.starts[size_t(lines.LineOf(long(q)))];
            wxString before = sample.Mid(size_t(lineStart), q - size_t(lineStart));
            before.Trim(false);
            if (before.length() <= 1) {
                at.position = long(q);
                at.keyLength = long(key.length());
                break;
            }
            from = q + 1;
        }
        SetLineAndColumn(lines, at);
        return at;
    }
    if (!header.Contains("FROMLINE")) return at;
    const size_t startlm = sample.find("STARTLM");
    const long start = startlm == wxString::npos ? 0 : long(startlm);
    const long number = rpe::LeadingNumber(header);
    // Lines are counted from the STARTLM line, or from the top if there is none.
    long target = number + lines.LineOf(start);
    if (!pageBreak.empty()) {
        for (size_t from = size_t(start);;) {
            const size_t q = sample.find(pageBreak, from);
            if (q == wxString::npos) break;  // past the last break the last line found holds
            const long breakLine = lines.LineOf(long(q));
            if (target < breakLine) break;
            target = number + breakLine - pageBreakOffset;
            from = q + 1;
        }
    }
    if (target < 0 || target >= lines.Count()) return at;
    at.position = lines.starts[size_t(target)];
    at.keyLength = lines.lengths[size_t(target)];
    // Stepping over the control character before the column is computed makes the column 1, so
    // Recpos counts from the character after it.
    if (carriageControl && at.keyLength > 0) ++at.position;
    SetLineAndColumn(lines, at);
    return at;
}

RPEFieldHighlight FindRPEFieldInSample(const wxString& sample, const RPEEntryLocation& entry, bool rpeKey,
                                       const wxString& key, const wxString& recpos, const wxString& reclen) {
    RPEFieldHighlight h;
    if (entry.position < 0) return h;
    const SampleLines lines(sample);
    const long entryLine = std::min(entry.line, lines.Count() - 1);
    long p = 0, n = 0;
    if (!recpos.ToLong(&p)) p = 0;
    if (reclen == "/FN") {
        // Field p of the colon-separated record on the entry's line.
        const long start = lines.starts[size_t(entryLine)];
        const wxString line = sample.Mid(size_t(start), size_t(lines.lengths[size_t(entryLine)]));
        // A leading colon is skipped, so field 0 is the first text either way. In ":A:BC:D" field
        // 1 starts at 3 and ends at 5, which selects "BC".
        long col = line.StartsWith(":") ? 1 : 0, field = 0;
        while (field < p && col <= long(line.length())) {
            const size_t colon = line.find(':', size_t(col));
            if (colon == wxString::npos) return h;  // past the last field
            col = long(colon) + 1;
            ++field;
        }
        if (p < 0 || col > long(line.length())) return h;
        size_t end = line.find(':', size_t(col));
        if (end == wxString::npos) end = line.length();
        if (long(end) == col) {
            // An empty field: the colons around it.
            h.from = start + std::max(0L, col - 1);
            h.to = start + std::min(long(line.length()), col + 1);
        } else {
            h.from = start + col;
            h.to = start + long(end);
        }
        h.scrollLine = std::max(0L, entryLine - 2);
        return h;
    }
    if (!reclen.ToLong(&n) || n < 0) n = 0;
    // The cap also bounds the number of blanks a long Reclen can add below.
    n = std::min(n, 4096L);
    long column = entry.column, recordLine = -1;
    bool skippedSetRPE = false;
    // Searches from the entry's line downwards for a record that can hold the field, passing over
    // SETRPE lines. A key entry needs the same key at the same column with data behind it; other
    // entries need a line longer than Recpos.
    for (long l = entryLine; l < lines.Count(); ++l) {
        const wxString text = sample.Mid(size_t(lines.starts[size_t(l)]), size_t(lines.lengths[size_t(l)]));
        if (text.Contains("SETRPE")) {
            skippedSetRPE = true;
            continue;
        }
        if (rpeKey) {
            const long after = column + long(key.length());
            if (text.Mid(size_t(column), key.length()) != key || after >= long(text.length())) continue;
        } else if (p >= long(text.length())) {
            continue;
        }
        recordLine = l;
        break;
    }
    if (recordLine < 0) {
        recordLine = entryLine;
        // Without a suitable record the result is an empty range at the entry itself.
        p = n = 0;
    }
    if (skippedSetRPE) column = 0;
    long lineLength = lines.lengths[size_t(recordLine)];
    const long lineStart = lines.starts[size_t(recordLine)];
    if (column + p >= lineLength && n > 0) {
        h.padded = sample;
        h.padded.insert(size_t(lineStart + lineLength), wxString(' ', size_t(column + p - lineLength + n)));
        lineLength = column + p + n;
    }
    const long s = lineStart + column;
    h.from = s + p;
    // A field that starts inside the line but runs over its end is cut there: length 10, Recpos 8
    // and Reclen 5 select 8 to 10.
    h.to = std::min(s + p + n, lineStart + lineLength);
    if (h.from < 0 || h.to < h.from) h.from = h.to = -1;
    h.scrollLine = std::max(0L, recordLine - 3);
    return h;
}
