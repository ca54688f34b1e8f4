/*
 * Cuts the text after an RPE command into items and reports how far it read. RPEBlockStart finds
 * the first position, and CollectRPEItems then goes line by line, sets the comment aside, and
 * groups the tokens into bracket groups, headers and plain code. Each item carries the position
 * after its source line, so a caller that drops items from the end can still tell where the block
 * ends. The keyword tests look at one line at a time and share no state with the reader.
 */
#include "RpeBlockReader.h"

#include <algorithm>

#include "EditRequest.h"
#include "ZORPTokenIterator.h"

bool IsBlankChar(wxUniChar c) {
    const wxUint32 v = c.GetValue();
    // The bound keeps spaces outside ASCII, such as the no-break space, from counting as blank.
    return v < 127 && (v == ' ' || v == '\t' || v == '\n' || v == '\v' || v == '\f' || v == '\r');
}

bool IsBlankString(const wxString& text) {
    for (wxUniChar c : text)
        if (!IsBlankChar(c)) return false;
    return true;
}

// Appending the comment to the line gives the original text again, which CollectRPEItems relies
// on. For example, "ENDRPE  % x" is split into "ENDRPE" and "  % x".
void SplitTrailingComment(wxString& line, wxString& comment) {
    comment.clear();
    size_t at = line.find('%');
    if (at == wxString::npos) return;
    while (at > 0 && IsBlankChar(line[at - 1])) --at;
    comment = line.Mid(at);
    line.Truncate(at);
}

namespace {

// A plain substring search, so a keyword inside a longer word counts too. Testing the first
// occurrence is enough, since a later one can't stand before the comment if the first doesn't.
bool HasKeywordBeforeComment(const wxString& line, const char* const* keywords, size_t count) {
    const size_t found = line.find('%');
    const size_t comment = found == wxString::npos ? 65535 : found;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = line.find(keywords[i]);
        if (at != wxString::npos && at < comment) return true;
    }
    return false;
}

}  // namespace

// FROMLINE, RPEKEY, ENDRPE, ELSE and NEWGROUP are in this list and in that of ClosesRPELevel: such
// a line ends the level before it and starts its own.
bool OpensRPELevel(const wxString& line) {
    static const char* const k[] = {"BEGINRPE", "FROMLINE", "RPEKEY", "ENDRPE", "/IF", "/CND", "ELSE", "NEWGROUP"};
    return HasKeywordBeforeComment(line, k, sizeof k / sizeof *k);
}

bool ClosesRPELevel(const wxString& line) {
    static const char* const k[] = {"FROMLINE", "RPEKEY", "ENDRPE", "ELSE", "ENDIF", "ENDIFALL", "NEWGROUP"};
    return HasKeywordBeforeComment(line, k, sizeof k / sizeof *k);
}

bool IsCodeLine(const wxString& line) {
    size_t i = 0;
    while (i < line.length() && IsBlankChar(line[i])) ++i;
    return i < line.length() && line[i] != '%';
}

// Counts from the end of the text. With 100 characters, 40 of them after the cursor, no rest of a
// word and two blanks left on the line, n is 38 and the block starts at 62.
int RPEBlockStart(const EditRequest& request, const wxString& restOfLine) {
    const long length = long(request.m_text.length());
    long n = long(request.m_textAfterLen) - request.m_wordAfterCursor;
    if (IsBlankString(restOfLine)) n -= long(restOfLine.length());
    n = std::max(0L, std::min(n, length));
    long start = length - n;
    const wxString& text = request.m_text;
    if (start < length && text[size_t(start)] != '\n' && text[size_t(start)] != '\r')
        while (start < length && IsBlankChar(text[size_t(start)])) ++start;
    return int(start);
}

// Items and itemEnds grow together, one entry each per item. A count of -1 means a closing bracket
// had no opening one on its line; items added before that stay in the array, so the caller has to
// clear them.
RPEReadResult CollectRPEItems(const wxString& text, int blockStart, wxArrayString& items,
                              const wxString& endKeyword) {
    RPEReadResult r;
    const size_t length = text.length();
    size_t pos = size_t(std::max(0, std::min(blockStart, int(length))));
    r.stop = int(pos);
    const bool blockEnd = endKeyword == "ENDRPE";
    bool endSeen = false;
    int afterEnd = 0;

    while (true) {
        while (pos < length && (text[pos] == '\n' || text[pos] == '\r')) ++pos;
        // Leaving here keeps r.stop at the end of the last line taken, so line breaks at the end
        // of the text stay outside the block.
        if (pos >= length) break;
        const size_t lineStart = pos;
        size_t lineEnd = lineStart;
        while (lineEnd < length && text[lineEnd] != '\n' && text[lineEnd] != '\r') ++lineEnd;
        // The line is taken with one line break (CR LF, LF or CR); blank lines
        // after it stay outside the block.
        size_t taken = lineEnd;
        if (taken < length && text[taken] == '\r') ++taken;
        if (taken < length && text[taken] == '\n' && (taken == lineEnd || text[lineEnd] == '\r')) ++taken;
        pos = taken;

        wxString line = text.Mid(lineStart, lineEnd - lineStart), comment;
        SplitTrailingComment(line, comment);
        const bool lineStartsBlank = !line.empty() && IsBlankChar(line[0]);

        ZORPTokenIterator it(line, ZORPToken::ALL_TYPES);
        const ZORPTokenStore& tokens = it.GetTokens();
        wxString acc;
        // Offset in the line of the first token in acc, needed when the next entry starts in the
        // middle of a line.
        long accStart = -1;
        // Starts anew on each line, so a bracket group spread over two lines fails at its closing
        // bracket.
        int depth = 0;
        // endOnLine holds for this line alone, while endSeen lasts until the reading stops.
        bool justClosed = false, endOnLine = false;
        auto append = [&](const ZORPToken& t) {
            if (acc.empty()) accStart = long(t.GetStartPos());
            acc << t.GetLexeme();
        };
        auto addItem = [&](const wxString& item) {
            items.Add(item);
            r.itemEnds.push_back(int(taken));
            ++r.count;
        };
        auto appendRest = [&](size_t from) {
            for (size_t j = from; j < tokens.size(); ++j) acc << tokens[j].GetLexeme();
        };
        // Ends the reading with this line taken whole as the last item.
        auto finishWithLine = [&](size_t restFrom) {
            appendRest(restFrom);
            acc << comment;
            if (!acc.empty()) addItem(acc);
            r.stop = int(taken);
            return r;
        };
        // Ends the reading before this line: it stays in the text.
        auto finishBeforeLine = [&]() {
            r.stop = int(lineStart);
            return r;
        };

        for (size_t i = 0; i < tokens.size(); ++i) {
            const ZORPToken& t = tokens[i];
            const wxString lexeme = t.GetLexeme();
            if (lexeme.empty()) continue;
            const bool blank = IsBlankString(lexeme);
            if (t.GetType() == ZORPToken::LEFT_BRACKET) {
                // A bracket group starts an item of its own, so "[a] [b]" gives "[a] " and "[b]".
                // Blanks alone before it are kept as its indentation if the line begins with a
                // blank, and dropped otherwise.
                if (depth == 0 && !acc.empty()) {
                    if (IsBlankString(acc)) {
                        if (!lineStartsBlank) acc.clear();
                    } else {
                        addItem(acc);
                        acc.clear();
                    }
                }
                ++depth;
                append(t);
                justClosed = false;
                continue;
            }
            if (t.GetType() == ZORPToken::RIGHT_BRACKET) {
                if (depth == 0) {
                    r.count = -1;
                    return r;
                }
                --depth;
                append(t);
                if (depth == 0) justClosed = true;
                continue;
            }
            // Keywords inside brackets are plain content and never end the block.
            if (depth > 0) {
                append(t);
                continue;
            }
            // One token after the end decides nothing yet; the second does. A following line
            // "/NAME INDEXRPE" is taken, while "/NAME 5 ..." is given back at the 5.
            if (endSeen) {
                append(t);
                if (!blank && ++afterEnd == 2) {
                    // A name and INDEXRPE after the end belong to the block;
                    // so does anything on the ENDRPE line itself. Any other
                    // command stays in the text.
                    if (lexeme == "INDEXRPE" || endOnLine) return finishWithLine(i + 1);
                    return finishBeforeLine();
                }
                continue;
            }
            if (justClosed && !blank) {
                justClosed = false;
                // COPYRANGE belongs to the group before it. The line's comment goes with it and is
                // emptied so that it isn't added again at the end of the line.
                if (lexeme == "COPYRANGE") {
                    append(t);
                    acc << comment;
                    comment.clear();
                    addItem(acc);
                    acc.clear();
                    continue;
                }
                addItem(acc);
                acc.clear();
            }
            append(t);
            if (blockEnd && lexeme == "ENDRPE") {
                bool more = false;
                // With more tokens on the line the item stays open, so ENDRPE and what follows it
                // end up in one item.
                for (size_t j = i + 1; j < tokens.size() && !more; ++j) more = !tokens[j].GetLexeme().empty();
                if (!more) {
                    acc << comment;
                    comment.clear();
                    addItem(acc);
                    acc.clear();
                }
                afterEnd = 0;
                endSeen = true;
                endOnLine = true;
            } else if (!blockEnd && (lexeme == "RPEKEY" || lexeme == "FROMLINE" || lexeme == "ENDRPE")) {
                // The next entry starts where its text does.
                r.stop = int(lineStart) + int(accStart);
                return r;
            }
        }
        if (afterEnd == 1) return endOnLine ? finishWithLine(tokens.size()) : finishBeforeLine();
        // A line holding only a comment becomes an item here, also after the end of the block.
        acc << comment;
        if (!acc.empty()) addItem(acc);
        r.stop = int(taken);
    }
    return r;
}
