/*
 * Turns the text of a block into a tree of nodes and back, and converts a definition's contents to
 * and from three separate parts. ReadXpdBlock parses from the token under an offset, while
 * InsertedXpdBlock builds a starter tree with an empty range; both yield an XpdBlock that
 * WriteXpdBlock turns into text for the range from start up to, but not including, end. The last
 * line end stays outside that range, which is why the writer strips trailing white space.
 * ComposeXpdContents relies on EnsureBraces so that SplitXpdContents can find the parts again by
 * their braces.
 */
#include "XpdModel.h"

#include <algorithm>

#include "RpeBlockReader.h"
#include "ZORPTokenIterator.h"

namespace {

// The other kind's end keyword does not stop a definition: an ETS inside a BTA is kept as
// contents.
bool IsStopper(const wxString& lexeme, const wxString& definitionEnd) {
    return lexeme == definitionEnd || lexeme == "BTA" || lexeme == "BTS" || lexeme == "ENDXPD";
}

// Serves one Read call, since Read adds its nodes to m_block. i and j are token indexes, while
// m_rangeEnd is a text offset.
class XpdReader {
public:
    XpdReader(const wxString& text, int keywordPos)
        : m_text(text), m_it(text, ZORPToken::ALL_TYPES), m_t(m_it.GetTokens()) {
        // End positions are inclusive, so an offset on a token's last character still selects it.
        // If no token covers the offset, m_k stays -1 and Read returns an empty block whose range
        // is empty at that offset.
        m_block.start = m_block.end = keywordPos;
        for (size_t i = 0; i < m_t.size(); ++i)
            if (long(m_t[i].GetStartPos()) <= keywordPos && keywordPos <= long(m_t[i].GetEndPos())) {
                m_k = long(i);
                break;
            }
    }

    XpdBlock Read() {
        if (m_k < 0) return m_block;
        const wxString keyword = Lexeme(size_t(m_k));
        m_block.start = int(m_t[size_t(m_k)].GetStartPos());
        m_rangeEnd = m_block.start;
        const bool hasRoot = keyword.Contains("BEGINXPD");
        // An empty end keyword means the token opens neither a block nor a definition; the loop
        // then takes a single line and stops.
        const wxString endKeyword = hasRoot ? wxString("ENDXPD") : keyword == "BTA" ? wxString("ETA")
                                                                  : keyword == "BTS" ? wxString("ETS")
                                                                                     : wxString();
        size_t i = size_t(m_k);
        std::vector<XpdNode> level;
        XpdNode blockNode, endNode;
        bool hasEnd = false;
        if (hasRoot) {
            blockNode.kind = XpdNode::Block;
            blockNode.label = ReadLine(i);
        }
        // Each pass takes one definition or one line. A failed ReadDefinition leaves i alone, so
        // ReadLine starts again at the same keyword.
        while (i < m_t.size()) {
            const wxString first = Lexeme(i);
            XpdNode node;
            wxString decidedBy = first;
            // If ENDXPD cuts a definition short inside a block, reading stops there without an End
            // node: the keyword lies beyond the range and so stays in the text. When BTA or BTS
            // does so, i points at that keyword and the next pass reads it.
            if ((first == "BTA" || first == "BTS") && ReadDefinition(i, node, decidedBy)) {
                level.push_back(node);
                if (!m_afterText.IsEmpty()) {
                    XpdNode line;
                    line.label = m_afterText;
                    level.push_back(line);
                }
                // One edited definition ends with itself, whatever ended it.
                if (!hasRoot || decidedBy == endKeyword) break;
                continue;
            }
            node.label = ReadLine(i);
            if (first == "ENDXPD") {
                node.kind = XpdNode::End;
                if (hasRoot) {
                    endNode = node;
                    hasEnd = true;
                } else {
                    // Reached when the offset itself is on an ENDXPD, which then becomes the sole
                    // top node.
                    level.push_back(node);
                }
            } else {
                level.push_back(node);
            }
            if (!endKeyword.empty() && first == endKeyword) break;
            if (!hasRoot) break;
        }
        if (hasRoot) {
            XpdNode root;
            root.kind = XpdNode::Root;
            // The block node and the End node are siblings under the root; lines and definitions
            // are children of the block node. WriteXpdBlock starts from the root's children and
            // depends on this shape.
            blockNode.children = std::move(level);
            root.children.push_back(std::move(blockNode));
            if (hasEnd) root.children.push_back(std::move(endNode));
            m_block.top.push_back(std::move(root));
        } else {
            m_block.top = std::move(level);
        }
        m_block.end = std::max(m_block.start, m_rangeEnd);
        // Without an end keyword's line end the block's own lines give it.
        if (m_block.lineEnd.empty()) m_block.lineEnd = m_firstLineEnd;
        return m_block;
    }

private:
    // The token's source text (a NUL byte included).
    wxString Lexeme(size_t i) const {
        // The end position is inclusive, hence the + 1: a token from 5 to 7 gives Mid(5, 3).
        const size_t from = m_t[i].GetStartPos(), to = size_t(m_t[i].GetEndPos()) + 1;
        return to > from ? m_text.Mid(from, to - from) : m_t[i].GetLexeme();
    }
    bool IsNewline(size_t i) const { return m_t[i].GetType() == ZORPToken::NEWLINE; }
    // Takes the maximum, so the range end, an exclusive offset, cannot move back.
    void Took(size_t i) { m_rangeEnd = std::max(m_rangeEnd, int(m_t[i].GetEndPos()) + 1); }

    // The lexemes up to the line end, which is taken but stays outside the
    // replaced range.
    wxString ReadLine(size_t& i) {
        wxString label;
        while (i < m_t.size() && !IsNewline(i)) {
            label << Lexeme(i);
            Took(i++);
        }
        // The line end is passed over without Took. It still falls inside the range once a later
        // token is taken, so just the final one stays out.
        if (i < m_t.size()) {
            if (m_firstLineEnd.empty()) m_firstLineEnd = Lexeme(i);
            ++i;
        }
        return label;
    }

    // Splits a definition into label, separator and contents. With /A as one token, "BTA /A {x}
    // {y} ETA" gives the label "BTA /A", the separator " " and the contents "{x} {y} ". On success
    // i moves past the end keyword's line, or to the keyword that cut the definition short;
    // decidedBy is empty if the text ran out.
    bool ReadDefinition(size_t& i, XpdNode& node, wxString& decidedBy) {
        m_afterText.clear();
        const wxString keyword = Lexeme(i);
        size_t j = i + 1;
        while (j < m_t.size() && m_t[j].GetType() == ZORPToken::BLANKSPACE) ++j;
        // Without a path right after the keyword the line stays a line.
        if (j >= m_t.size() || !Lexeme(j).StartsWith("/")) return false;
        const wxString definitionEnd = keyword == "BTA" ? "ETA" : "ETS";
        node.kind = XpdNode::Definition;
        // Blanks between keyword and path shrink to one space, so writing back normalizes them.
        node.label = keyword + " " + Lexeme(j);
        Took(j);
        ++j;
        // The separator runs to the contents, or to an end keyword when there
        // are none (kept, not dropped).
        while (j < m_t.size() && !(m_t[j].GetType() & (ZORPToken::LEFT_BRACE | ZORPToken::STRING)) &&
               !IsStopper(Lexeme(j), definitionEnd)) {
            node.separator << Lexeme(j);
            Took(j++);
        }
        // Contents tokens are not passed to Took; this offset follows the last non-blank one
        // instead, so that blanks before a cut do not extend the range.
        int lastSolid = m_rangeEnd;
        decidedBy.clear();
        while (j < m_t.size()) {
            const wxString lexeme = Lexeme(j);
            if (lexeme == definitionEnd) {
                decidedBy = lexeme;
                Took(j++);
                // The rest of the line: its line end is the block's; other
                // text after the end keyword becomes a line of its own.
                wxString rest;
                while (j < m_t.size() && !IsNewline(j)) {
                    rest << Lexeme(j);
                    Took(j++);
                }
                if (j < m_t.size()) m_block.lineEnd = Lexeme(j++);
                if (!IsBlankString(rest)) m_afterText = rest.Strip(wxString::leading);
                break;
            }
            if (IsStopper(lexeme, definitionEnd)) {
                decidedBy = lexeme;
                break;
            }
            node.contents << lexeme;
            if (!IsBlankString(lexeme)) lastSolid = int(m_t[j].GetEndPos()) + 1;
            ++j;
        }
        if (decidedBy != definitionEnd) {
            // Cut short: trailing white space stays in the text.
            while (!node.contents.empty() && IsBlankChar(node.contents.Last())) node.contents.RemoveLast();
            if (node.contents.empty())
                while (!node.separator.empty() && IsBlankChar(node.separator.Last())) node.separator.RemoveLast();
            m_rangeEnd = std::max(m_rangeEnd, lastSolid);
        } else {
            m_rangeEnd = std::max(m_rangeEnd, lastSolid);
        }
        // Without data the writer puts the end keyword on a line of its own, straight after the
        // label.
        node.hasData = !node.contents.empty() || !node.separator.empty();
        i = j;
        return true;
    }

    wxString m_text;
    // Must stay declared before m_t, which refers to the tokens this iterator holds and is
    // initialized from it.
    ZORPTokenIterator m_it;
    const ZORPTokenStore& m_t;
    wxString m_firstLineEnd;
    XpdBlock m_block;
    long m_k = -1;
    int m_rangeEnd = 0;
    wxString m_afterText;
};

}  // namespace

XpdBlock ReadXpdBlock(const wxString& text, int keywordPos) { return XpdReader(text, keywordPos).Read(); }

// Start equals end, so the written text is inserted and replaces nothing. No line end is set,
// which makes WriteXpdBlock use its fallback. For BTA the result is "BTA /TAGNAME {} {} ETA".
XpdBlock InsertedXpdBlock(const wxString& keyword, int position) {
    XpdBlock b;
    b.start = b.end = position;
    if (keyword == "BEGINXPD") {
        XpdNode root, block, end;
        root.kind = XpdNode::Root;
        block.kind = XpdNode::Block;
        block.label = "BEGINXPD";
        end.kind = XpdNode::End;
        end.label = "ENDXPD";
        root.children.push_back(block);
        root.children.push_back(end);
        b.top.push_back(root);
    } else {
        XpdNode d;
        d.kind = XpdNode::Definition;
        const bool bts = keyword == "BTS";
        d.label = keyword + " /TAGNAME";
        d.separator = " ";
        d.contents = bts ? "() () " : "{} {} ";
        d.hasData = true;
        b.top.push_back(d);
    }
    return b;
}

// Changes the part in place and returns whether it held a line break beforehand. Brace tokens are
// counted, not characters.
bool EnsureBraces(wxString& part, const wxString& label) {
    const bool multiLine = part.Contains("\r") || part.Contains("\n");
    ZORPTokenIterator it(part, ZORPToken::ALL_TYPES);
    std::vector<ZORPToken> tokens;
    int open = 0, close = 0;
    for (const ZORPToken& t : it.GetTokens()) {
        if (!(t.GetType() & ZORPToken::SIGNIFICANT_TYPES) || t.GetLexeme().empty()) continue;
        tokens.push_back(t);
        if (t.GetType() == ZORPToken::LEFT_BRACE) ++open;
        if (t.GetType() == ZORPToken::RIGHT_BRACE) ++close;
    }
    // A lone string is a complete part for BTS and gets no braces.
    if (label.StartsWith("BTS") && tokens.size() == 1 && tokens[0].GetType() == ZORPToken::STRING) return multiLine;
    // An empty part becomes "{}" and "a" becomes "{a}". The counts include the braces added here,
    // so the balancing below sees the new text: "a}}" first turns into "{a}}", then into "{{a}}".
    if (tokens.empty() || tokens.front().GetLexeme() != "{") {
        part.Prepend("{");
        ++open;
    }
    if (tokens.empty()) {
        part << "}";
        ++close;
    } else if (tokens.back().GetLexeme() != "}") {
        // On a new line the brace is out of reach of a comment that ends the last line.
        if (multiLine) part << "\n";
        part << "}";
        ++close;
    }
    // Balanced fully, whatever the difference.
    if (open < close) part.Prepend(wxString('{', size_t(close - open)));
    if (open > close) part << wxString('}', size_t(open - close));
    return multiLine;
}

// Works from the last part to the first, because a part's position is its identity: once a later
// part exists, the earlier ones are written even when empty. For a BTA label, "a", "" and "b" give
// "{a} {} {b}". A line break in one part also puts line feeds between the parts before it.
wxString ComposeXpdContents(const wxString& p1, const wxString& p2, const wxString& p3, const wxString& label) {
    wxString contents;
    bool lineFeed = false, composed = false;
    if (!p3.empty()) {
        wxString p = p3;
        lineFeed = EnsureBraces(p, label);
        contents = p;
        composed = true;
    }
    if (!p2.empty() || composed) {
        wxString p = p2;
        if (EnsureBraces(p, label)) lineFeed = true;
        contents = p + (lineFeed ? "\n" : " ") + contents;
        composed = true;
    }
    if (!p1.empty() || composed) {
        wxString p = p1;
        const bool multi = EnsureBraces(p, label);
        contents = p + ((lineFeed || multi) ? "\n" : " ") + contents;
        composed = true;
    }
    if (contents.empty()) contents = "{} ";
    return contents;
}

// Parts keep their outer braces, and those not found stay empty. "{a {b}} {c}" gives "{a {b}}",
// "{c}" and an empty third part. The third part has to start with a brace, so strings are skipped
// when looking for it.
void SplitXpdContents(const wxString& contents, wxString parts[3]) {
    for (int k = 0; k < 3; ++k) parts[k].clear();
    ZORPTokenIterator it(contents, ZORPToken::ALL_TYPES);
    const ZORPTokenStore& t = it.GetTokens();
    size_t i = 0;
    for (int k = 0; k < 3; ++k) {
        while (i < t.size() && t[i].GetType() != ZORPToken::LEFT_BRACE &&
               (k == 2 || t[i].GetType() != ZORPToken::STRING))
            ++i;
        if (i >= t.size()) return;
        const size_t from = t[i].GetStartPos();
        if (t[i].GetType() == ZORPToken::STRING) {
            parts[k] = t[i].GetLexeme();
            ++i;
            continue;
        }
        // Depth returns to zero at the matching brace, so nested pairs stay within the part. If it
        // is missing, the part runs to the end of the contents and the next search returns at
        // once.
        int depth = 0;
        size_t to = from;
        for (; i < t.size(); ++i) {
            if (t[i].GetType() == ZORPToken::LEFT_BRACE) ++depth;
            if (t[i].GetType() == ZORPToken::RIGHT_BRACE && --depth == 0) break;
        }
        to = i < t.size() ? size_t(t[i].GetEndPos()) + 1 : contents.length();
        parts[k] = contents.Mid(from, to - from);
        ++i;
    }
}

// Writes depth first; from applies to this level, and children start at 0.
void WriteXpdItems(const std::vector<XpdNode>& nodes, size_t from, wxString& out, const wxString& lineEnd) {
    for (size_t n = from; n < nodes.size(); ++n) {
        const XpdNode& node = nodes[n];
        out << node.label;
        if (node.hasData)
            out << node.separator << node.contents;
        else if (!(node.kind == XpdNode::Block && node.label.empty()))
            out << lineEnd;
        if (node.kind == XpdNode::Definition) {
            // A comment on the last line would swallow the end keyword.
            const wxString lastLine = out.AfterLast('\n');
            // A % anywhere on the line written so far is enough, even within the label or a
            // string; the cost is one extra line break.
            if (node.hasData && lastLine.Contains("%"))
                out << lineEnd;
            else if (node.hasData && !out.empty() && !IsBlankChar(out.Last()))
                out << " ";
            out << (node.label.StartsWith("BTS") ? "ETS" : "ETA") << lineEnd;
        }
        if (!node.children.empty()) WriteXpdItems(node.children, 0, out, lineEnd);
    }
}

// The root's own label is not written. An empty tree gives an empty string.
wxString WriteXpdBlock(const XpdBlock& block, const wxString& fallbackLineEnd) {
    const wxString lineEnd = block.lineEnd.empty() ? fallbackLineEnd : block.lineEnd;
    wxString out;
    if (block.HasBlock())
        WriteXpdItems(block.top[0].children, 0, out, lineEnd);
    else if (!block.top.empty())
        WriteXpdItems(block.top, 0, out, lineEnd);
    while (!out.empty() && IsBlankChar(out.Last())) out.RemoveLast();
    return out;
}
