/*
 * Converts between the RPE text of a request and an RPEBlock, which holds the command as root text
 * and the lines below it as items. ReadRPEBlock has CollectRPEItems cut the text, joins headers
 * with the COPYRANGE and comment that belong to them, trims the end of a BEGINRPE block and works
 * out how much text is to be replaced. Items and their end positions are kept in step throughout,
 * because the replaced length depends on them. InsertedRPEBlock supplies the starting block for a
 * new command, and WriteRPEBlock turns a block into lines again.
 */
#include "RpeItemCommand.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <algorithm>

#include "CommandText.h"
#include "EditRequest.h"
#include "RpeBlockReader.h"
#include "ZORPTokenIterator.h"

// Looks at the whole text, not just the part before the cursor, and compares complete tokens, so a
// longer word containing SETPCC doesn't count.
bool HasCarriageControl(const wxString& text) {
    ZORPTokenIterator it(text, ZORPToken::SIGNIFICANT_TYPES);
    for (const ZORPToken& t : it.GetTokens())
        if ((t.GetType() & ZORPToken::SIGNIFICANT_TYPES) && t.GetLexeme() == "SETPCC") return true;
    return false;
}

namespace {

int HexValue(wxUniChar c) {
    const wxUint32 v = c.GetValue();
    if (v >= '0' && v <= '9') return int(v - '0');
    if (v >= 'a' && v <= 'f') return int(v - 'a' + 10);
    if (v >= 'A' && v <= 'F') return int(v - 'A' + 10);
    return -1;
}

// "<0C>" as its bytes; white space and other characters are skipped, an odd
// last digit counts as followed by 0.
wxString DecodeHexString(const wxString& hex) {
    wxString out;
    // -1 means that no digit is pending; 0 can't serve for that, being a valid digit. "<0C4>"
    // gives 12 and then, from the lone 4, 64.
    int high = -1;
    for (wxUniChar c : hex) {
        const int v = HexValue(c);
        if (v < 0) continue;
        if (high < 0) {
            high = v;
        } else {
            out << wxUniChar(wxUint32(high * 16 + v));
            high = -1;
        }
    }
    if (high >= 0) out << wxUniChar(wxUint32(high * 16));
    return out;
}

// The text of a literal string between its parentheses, escapes resolved.
wxString DecodeLiteralString(const wxString& body) {
    wxString out;
    for (size_t i = 0; i < body.length(); ++i) {
        const wxUniChar c = body[i];
        // A backslash at the very end has nothing to escape and is kept.
        if (c != '\\' || i + 1 >= body.length()) {
            out << c;
            continue;
        }
        const wxUniChar e = body[++i];
        switch (e.GetValue()) {
            case 'n': out << '\n'; break;
            case 'r': out << '\r'; break;
            case 't': out << '\t'; break;
            case 'b': out << '\b'; break;
            case 'f': out << '\f'; break;
            // A backslash before a line break joins the two lines, and CR LF counts as one break.
            case '\r':
                if (i + 1 < body.length() && body[i + 1] == '\n') ++i;
                break;
            case '\n': break;
            default:
                if (e >= '0' && e <= '7') {
                    wxUint32 v = e.GetValue() - '0';
                    // Up to three octal digits make one character: \101 is 1, then 8, then 65. A
                    // value above 255 keeps its low byte, so \777 gives 255.
                    for (int k = 0; k < 2 && i + 1 < body.length() && body[i + 1] >= '0' && body[i + 1] <= '7'; ++k)
                        v = v * 8 + (body[++i].GetValue() - '0');
                    out << wxUniChar(v & 0xFF);
                } else {
                    // Other escaped characters stand for themselves, which covers parentheses and
                    // the backslash.
                    out << e;
                }
        }
    }
    return out;
}

// The reader skips the blanks before a comment that follows the command, so the comment is trimmed
// on the left before it is compared with the first item.
bool RemoveFirstItemIf(wxArrayString& items, std::vector<int>& ends, const wxString& text) {
    wxString expected = text;
    expected.Trim(false);
    if (items.empty() || items[0] != expected) return false;
    items.RemoveAt(0);
    ends.erase(ends.begin());
    return true;
}

// Both containers must lose the same index, or the end positions would belong to the wrong items.
void RemoveItem(wxArrayString& items, std::vector<int>& ends, size_t i) {
    items.RemoveAt(i);
    ends.erase(ends.begin() + std::ptrdiff_t(i));
}

void AppendBlankUnlessLeading(wxString& to, const wxString& item) {
    if (item.empty() || !IsBlankChar(item[0])) to << " ";
}

// Joins a header with the COPYRANGE after it, so that both show as one item. The header's comment
// moves to the end, since a % before COPYRANGE would comment it out: "1 FROMLINE % a" and "[0 1]
// COPYRANGE" become "1 FROMLINE [0 1] COPYRANGE % a".
void JoinBlockHeaders(wxArrayString& items, std::vector<int>& ends) {
    for (size_t i = 0; i + 2 < items.size(); ++i) {
        wxString item = items[i];
        if (!item.Contains("FROMLINE") && !item.Contains("RPEKEY")) continue;
        wxString comment;
        SplitTrailingComment(item, comment);
        if (items[i + 1].Contains("COPYRANGE")) {
            if (item.empty() || !IsBlankChar(item.Last())) item << " ";
            item << items[i + 1] << comment;
            RemoveItem(items, ends, i + 1);
        } else if (items[i + 2].Contains("COPYRANGE")) {
            // A comment or blank line between a header and its COPYRANGE
            // moves behind the COPYRANGE.
            AppendBlankUnlessLeading(item, items[i + 2]);
            item << items[i + 2] << " " << items[i + 1] << comment;
            // The later item goes first, because removing i + 1 would shift it.
            RemoveItem(items, ends, i + 2);
            RemoveItem(items, ends, i + 1);
        } else {
            item << comment;
        }
        items[i] = item;
    }
}

// Does for an edited FROMLINE or RPEKEY what JoinBlockHeaders does for the headers inside a block,
// with the root text as the header. A comment that was found as the first item is put back with
// its original leading blanks.
void JoinEntryHeader(RPEBlock& block, std::vector<int>& ends, const wxString& comment) {
    wxArrayString& items = block.items;
    if (!items.empty() && items[0].Contains("COPYRANGE")) {
        AppendBlankUnlessLeading(block.rootText, items[0]);
        block.rootText << items[0];
        RemoveItem(items, ends, 0);
    } else if (items.size() >= 2 && items[1].Contains("COPYRANGE")) {
        AppendBlankUnlessLeading(block.rootText, items[1]);
        block.rootText << items[1] << " " << items[0];
        RemoveItem(items, ends, 1);
        RemoveItem(items, ends, 0);
    } else if (!comment.empty() && RemoveFirstItemIf(items, ends, comment)) {
        block.rootText << comment;
    }
}

}  // namespace

// True means that a SETPBRK was found before the cursor, even if its operands are missing and the
// delimiter stays empty.
bool ReadPageBreak(const wxString& text, int cursor, wxString& delimiter, int& offset) {
    delimiter.clear();
    offset = 0;
    const int at = FindKeywordBackward("SETPBRK", text, cursor);
    if (at < 0) return false;
    // The text is cut in front of the keyword, so walking back from its end meets the options
    // first and the delimiter next.
    ZORPTokenIterator it(text.Left(size_t(at)), ZORPToken::SIGNIFICANT_TYPES);
    it.SeekToEnd();
    if (!it.HasMoreTokensBackward(ZORPToken::SIGNIFICANT_TYPES)) return true;
    const wxString options = it.GetPreviousToken(ZORPToken::SIGNIFICANT_TYPES).GetLexeme();
    // The options are three digits read right-aligned ("1" is "001"); the
    // first is the matching line's position, 0 or 1.
    wxString digits = "000";
    const size_t n = std::min<size_t>(3, options.length());
    // Options of 12 become 012 and give offset 0, while 100 gives 1. Of more than three characters
    // the last three count.
    for (size_t k = 0; k < n; ++k) digits[3 - n + k] = options[options.length() - n + k];
    offset = digits[0] == '1' ? 1 : 0;
    if (!it.HasMoreTokensBackward(ZORPToken::SIGNIFICANT_TYPES)) return true;
    const ZORPToken t = it.GetPreviousToken(ZORPToken::SIGNIFICANT_TYPES);
    const wxString lexeme = t.GetLexeme();
    if (t.GetType() == ZORPToken::HEXASCII)
        delimiter = DecodeHexString(lexeme);
    else if (lexeme.StartsWith("(") && lexeme.EndsWith(")") && lexeme.length() >= 2)
        delimiter = DecodeLiteralString(lexeme.Mid(1, lexeme.length() - 2));
    else
        delimiter = lexeme;
    return true;
}

RPEBlock InsertedRPEBlock(const wxString& keyword) {
    RPEBlock b;
    if (keyword == "BEGINRPE") {
        b.rootText = "10 BEGINRPE";
        b.items.Add("1 FROMLINE");
        b.items.Add("ENDRPE");
    } else if (keyword == "FROMLINE") {
        b.rootText = "1 FROMLINE";
    } else {
        b.rootText = "/KEY0 RPEKEY";
    }
    return b;
}

// Also changes the request: the comment is cut from m_trailingText. On false the user has already
// seen a message.
bool ReadRPEBlock(EditRequest& request, const wxString& keyword, RPEBlock& block) {
    block = RPEBlock();
    const wxString& text = request.m_text;
    block.carriageControl = HasCarriageControl(text);

    wxString command = request.m_line;
    wxArrayString operands;
    if (request.ParseCommandOperands(command, operands, true) < 2) {
        request.ShowParamsNotOnSameLineError(keyword);
        return false;
    }
    block.rootText = command;
    const bool isBlock = keyword == "BEGINRPE";
    const wxString endKeyword = isBlock ? wxString("ENDRPE") : keyword;

    wxString& rest = request.m_trailingText;
    wxString comment;
    // When a FROMLINE or RPEKEY follows on the BEGINRPE line itself, the comment belongs to that
    // entry and is left in place.
    if (!(isBlock && (rest.Contains("FROMLINE") || rest.Contains("RPEKEY")))) SplitTrailingComment(rest, comment);

    const int start = RPEBlockStart(request, rest);
    RPEReadResult read = CollectRPEItems(text, start, block.items, endKeyword);
    if (read.count < 0) {
        // The reader may have added items before it met the stray bracket.
        block.items.clear();
        request.ShowMessage(_("RPE parameters within [ ] must all be on the same line."),
                            _("Unable to ZivudEdeziv RPE Entry"), wxOK | wxICON_EXCLAMATION);
        return false;
    }

    ReadPageBreak(text, request.m_cursorPos, block.pageBreak, block.pageBreakOffset);

    std::vector<int>& ends = read.itemEnds;
    int stop = read.stop;
    if (isBlock) {
        // The reader starts right after the keyword, so the command's own comment comes back as
        // the first item and is moved to the root text.
        if (!rest.Contains("ENDRPE") && !comment.empty() && RemoveFirstItemIf(block.items, ends, comment))
            block.rootText << comment;
        JoinBlockHeaders(block.items, ends);
        // Trailing blank and comment lines stay in the text, outside the block.
        bool trimmed = false;
        while (!block.items.empty()) {
            wxString last = block.items.Last(), lastComment;
            SplitTrailingComment(last, lastComment);
            if (!IsBlankString(last)) break;
            RemoveItem(block.items, ends, block.items.size() - 1);
            trimmed = true;
        }
        if (trimmed) {
            if (!ends.empty()) {
                // If ENDRPE ends its line at 120 and a comment line ran on to 140, the block now
                // stops at 120 and the comment line survives the replacement.
                stop = ends.back();
            } else {
                // Only the command's own line is left.
                size_t e = size_t(std::min(start, int(text.length())));
                while (e < text.length() && text[e] != '\n' && text[e] != '\r') ++e;
                if (e < text.length() && text[e] == '\r') ++e;
                if (e < text.length() && text[e] == '\n') ++e;
                stop = int(e);
            }
        }
    } else {
        JoinEntryHeader(block, ends, comment);
    }
    // Counted from the cursor: with the cursor at 100 and the stop at 120, 20 characters are
    // replaced. A stop before the cursor gives 0.
    block.replaceLength = std::max(0, stop - request.m_cursorPos);
    return true;
}

// The root loses its leading blanks, while items keep theirs. The last item gets a line end too,
// matching a block whose last line was read with its line break.
wxString WriteRPEBlock(const RPEBlock& block, const wxString& lineEnd) {
    wxString root = block.rootText;
    root.Trim(false);
    wxString out = root + lineEnd;
    for (const wxString& item : block.items) out << item << lineEnd;
    return out;
}
