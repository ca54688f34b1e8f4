// Rules of the RPE tree without a window.
#include "RpeTreeRules.h"

#include "EditRequest.h"
#include "OperandChecks.h"
#include "ZivudEdezivShared.h"

#include <climits>

namespace rpe {

namespace {

unsigned Bit(int id) { return 1u << id; }

bool Has(const wxString& label, const char* word) { return label.Contains(word); }

// Optional sign and decimal digits.
bool RpeIsWholeNumberText(const wxString& s) {
    long v = 0;
    return ParseWholeNumber(s, &v);
}

}  // namespace

// Starts with all five commands on and lets one case switch some off. The root label is tested
// first, since a tree that starts with a group line follows stricter rules.
unsigned OfferedCommands(const wxString& rootLabel, const wxString& selected, const wxArrayString& rootChildren) {
    unsigned on = Bit(kNewKey) | Bit(kNewGroup) | Bit(kNewFromLine) | Bit(kNewEntry) | Bit(kDelete);
    auto off = [&](std::initializer_list<int> ids) {
        for (int id : ids) on &= ~Bit(id);
    };
    if (Has(rootLabel, "RPEKEY") || Has(rootLabel, "FROMLINE")) {
        // The tree shows a single group here, so no further groups are offered, and its RPEKEY or
        // FROMLINE line cannot be deleted, though its entries can.
        off({kNewKey, kNewFromLine, kNewGroup});
        if (Has(selected, "RPEKEY") || Has(selected, "FROMLINE")) off({kDelete});
    } else if (Has(selected, "FROMLINE")) {
        off({kNewKey, kNewGroup});
    } else if (Has(selected, "RPEKEY")) {
        off({kNewFromLine});
    } else if (Has(selected, "NEWGROUP")) {
        off({kNewEntry, kNewFromLine});
    } else if (Has(selected, "BEGINRPE")) {
        off({kNewEntry, kDelete});
        // The first FROMLINE or RPEKEY child settles which kind the block uses, and the other kind
        // is switched off. NEWGROUP children are passed over; with neither kind present, all three
        // group commands stay on.
        for (const wxString& child : rootChildren) {
            if (Has(child, "FROMLINE")) {
                off({kNewKey, kNewGroup});
                break;
            }
            if (Has(child, "RPEKEY")) {
                off({kNewFromLine});
                break;
            }
        }
    } else if (Has(selected, "ENDRPE")) {
        off({kNewFromLine, kNewKey, kNewGroup, kNewEntry, kDelete});
    } else {
        off({kNewFromLine, kNewKey, kNewGroup});
    }
    return on;
}

long LeadingNumber(const wxString& label) {
    const wxString head = label.BeforeFirst(' ');
    size_t i = 0;
    bool negative = false;
    if (i < head.length() && (head[i] == '+' || head[i] == '-')) negative = head[i++] == '-';
    long long v = 0;
    // Capping at INT_MAX after each digit keeps a long digit string from overflowing. Reading
    // stops at the first other character: "-12A x" gives -12.
    for (; i < head.length() && head[i] >= '0' && head[i] <= '9'; ++i) v = std::min<long long>(v * 10 + (head[i] - '0'), INT_MAX);
    return long(negative ? -v : v);
}

wxString NextFromLineText(const wxString& selectedLabel) {
    const wxString rest = selectedLabel.Find(' ') == wxNOT_FOUND ? wxString() : selectedLabel.AfterFirst(' ');
    return wxString::Format("%ld %s", LeadingNumber(selectedLabel) + 1, rest);
}

wxString EntryTemplate(const wxString& font, const wxString& color, const wxString& cpl) {
    if (font.empty()) return wxString();
    const wxString c = color.empty() || color == "HCOLOR" ? wxString("BLACK") : color;
    wxString length = "200";
    // A cpl of "132" gives 133, padded below to six characters so that blanks separate it from the
    // font.
    if (!cpl.empty()) length = wxString::Format("%ld", LeadingNumber(cpl) + 1);
    while (length.length() < 6) length << ' ';
    return "  [  0   0       0      0        0     LSP       0        " + length + font + "  " + c + "]";
}

// Positions are filled in once both fields exist, even if their texts are not numbers; the texts
// then stay empty.
YFields FindEntryYFields(EditRequest& request, const wxString& entry) {
    YFields y;
    wxString text = entry;
    wxArrayString ops;
    request.ParseCommandOperands(text, ops, false);
    const wxArrayInt positions = OperandPositions;
    if (ops.empty() || ops[0] != "[") return y;
    size_t i = 1;
    // The first field: one operand, or a whole {...} or [...] group.
    if (i < ops.size() && (ops[i] == "{" || ops[i] == "[")) {
        const wxString open = ops[i], close = open == "{" ? "}" : "]";
        int depth = 0;
        // Counts nested groups of the same bracket kind and stops on the closing one. An unclosed
        // group leaves i at the end, and the size test below returns the empty result.
        for (; i < ops.size(); ++i) {
            if (ops[i] == open) ++depth;
            if (ops[i] == close && --depth == 0) break;
        }
    }
    // i is the last token of the first field. In "[ 0 0 0 0 10 5" it is 1, so Yinit is ops[5] = 10
    // and Ydisp is ops[6] = 5.
    const size_t yinit = i + 4, ydisp = i + 5;
    if (ydisp >= ops.size() || ydisp >= positions.size()) return y;
    y.yinitPos = positions[yinit];
    y.ydispPos = positions[ydisp];
    if (RpeIsWholeNumberText(ops[yinit])) y.yinit = ops[yinit];
    if (RpeIsWholeNumberText(ops[ydisp])) y.ydisp = ops[ydisp];
    return y;
}

wxString ShiftEntryYinit(EditRequest& request, const wxString& entry, long k, long j) {
    const YFields y = FindEntryYFields(request, entry);
    long yinit = 0, ydisp = 0;
    // A symbolic Ydisp such as the template's LSP has an empty text here, so the entry comes back
    // unchanged.
    if (k <= j || y.yinit.empty() || y.ydisp.empty() || !ParseWholeNumber(y.yinit, &yinit) ||
        !ParseWholeNumber(y.ydisp, &ydisp) || y.ydispPos < y.yinitPos)
        return entry;
    const long long shifted = (long long)yinit + (long long)ydisp * (k - j);
    if (shifted < INT_MIN || shifted > INT_MAX) return entry;
    // Replaces everything from Yinit up to Ydisp, including the blanks between; the padding puts
    // blanks back, as in "250   ".
    return entry.Left(size_t(y.yinitPos)) + wxString::Format("%-6d", int(shifted)) + entry.Mid(size_t(y.ydispPos));
}

}  // namespace rpe
