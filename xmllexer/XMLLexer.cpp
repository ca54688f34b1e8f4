/*
 * Cuts XML text into a flat list of records that hold byte offsets, not copies of the text. LexIt
 * checks the size, reserves room and runs a Cutter once over the input. Its loop asks at each
 * position whether markup opens there, and the chosen handler appends records and returns where
 * the next one begins. Malformed input does not stop the pass: an unclosed construct still becomes
 * a token. LexIt returns false only for text too long for the offsets or when memory runs out.
 */
#include "XMLLexer.h"

#include "XMLToken.h"

#include <cstring>
#include <limits>
#include <new>

namespace {

bool IsSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsNameStart(unsigned char c) {
    // Bytes from 0x80 up count as name characters, so multi-byte UTF-8 names pass whole without
    // being decoded. The parameter is unsigned because a signed char would make those bytes
    // negative.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

bool IsNameChar(unsigned char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// One pass over the text. Every handler starts at a '<' that opens markup,
// emits tokens that tile the bytes it consumed and returns the next position;
// markup that is not closed runs to the end of the text (or, for tags, to the
// next '<', which no well-formed tag holds).
class Cutter {
public:
    Cutter(std::string_view text, std::vector<XMLLexer::Record>& out) : m_t(text), m_n(text.size()), m_out(out) {}

    void Run() {
        size_t pos = 0;
        // Offsets go on counting from the start of the text, so the token after the mark starts at
        // 3.
        if (m_t.substr(0, 3) == "\xEF\xBB\xBF") {
            Emit(XMLToken::BYTE_ORDER_MARK, 0, 3, 0, 3);
            pos = 3;
        }
        while (pos < m_n) pos = OpensMarkup(pos) ? Markup(pos) : CharacterData(pos);
    }

private:
    bool StartsWith(size_t pos, std::string_view s) const { return m_t.compare(pos, s.size(), s) == 0; }

    // Position of s at or after from, or the end of the text.
    size_t FindOrEnd(size_t from, std::string_view s) const {
        // A real match starts below m_n, so callers can take m_n to mean "not found".
        const size_t found = m_t.find(s, from);
        return found == std::string_view::npos ? m_n : found;
    }

    // A '<' followed by anything else, such as the one in "a < b" or one at the very end, is plain
    // character data.
    bool OpensMarkup(size_t pos) const {
        if (m_t[pos] != '<' || pos + 1 >= m_n) return false;
        const unsigned char next = static_cast<unsigned char>(m_t[pos + 1]);
        return next == '/' || next == '!' || next == '?' || IsNameStart(next);
    }

    // Callers pass the end exclusive, but the record stores the last byte, so a token must cover
    // at least one byte or the subtraction would go wrong. The lex range is the part of interest
    // within the token, such as a tag's name.
    void Emit(unsigned int type, size_t start, size_t endExclusive, size_t lexStart, size_t lexLength,
              size_t attrStart = 0, size_t attrLength = 0) {
        m_out.push_back({type, static_cast<unsigned int>(start), static_cast<unsigned int>(endExclusive - 1),
                         static_cast<unsigned int>(lexStart), static_cast<unsigned int>(lexLength),
                         static_cast<unsigned int>(attrStart), static_cast<unsigned int>(attrLength)});
    }

    void EmitRaw(unsigned int type, size_t start, size_t endExclusive) {
        Emit(type, start, endExclusive, start, endExclusive - start);
    }

    size_t CharacterData(size_t pos) {
        // The byte at pos is already known not to open markup; starting after it guarantees
        // progress and keeps a stray '<' in the same token as the text around it.
        size_t q = pos + 1;
        while (q < m_n) {
            const void* lt = std::memchr(m_t.data() + q, '<', m_n - q);
            if (!lt) {
                q = m_n;
                break;
            }
            q = static_cast<size_t>(static_cast<const char*>(lt) - m_t.data());
            if (OpensMarkup(q)) break;
            ++q;
        }
        EmitRaw(XMLToken::CHARACTER_DATA, pos, q);
        return q;
    }

    size_t Markup(size_t pos) {
        switch (m_t[pos + 1]) {
            case '?': return ProcessingInstruction(pos);
            case '/': return EndTag(pos);
            case '!':
                // The longer openings are tested first, since the last return takes whatever else
                // begins with "<!" and would end a comment at its first '>'.
                if (StartsWith(pos, "<!--")) return Span(pos, 4, "-->");
                if (StartsWith(pos, "<![CDATA[")) return CData(pos);
                if (StartsWith(pos, "<!DOCTYPE")) return Doctype(pos);
                return Span(pos, 2, ">");
            default: return StartTag(pos);
        }
    }

    // Raw markup from pos through the closing sequence (searched after skip bytes).
    size_t Span(size_t pos, size_t skip, std::string_view close) {
        // Skipping the opening keeps its own characters out of the match: in "<!-->" the dashes do
        // not also close the comment.
        const size_t found = FindOrEnd(pos + skip, close);
        const size_t end = found < m_n ? found + close.size() : m_n;
        EmitRaw(XMLToken::OTHER, pos, end);
        return end;
    }

    size_t ProcessingInstruction(size_t pos) {
        // The byte after "<?xml" must end the name; otherwise "<?xml-stylesheet" would be taken
        // for the declaration.
        const bool declaration = StartsWith(pos, "<?xml") &&
                                 (pos + 5 == m_n || IsSpace(static_cast<unsigned char>(m_t[pos + 5])) || m_t[pos + 5] == '?');
        if (!declaration) return Span(pos, 2, "?>");
        const size_t found = FindOrEnd(pos + 5, "?>");
        const size_t end = found < m_n ? found + 2 : m_n;
        size_t a = pos + 5, b = found;
        while (a < b && IsSpace(static_cast<unsigned char>(m_t[a]))) ++a;
        while (b > a && IsSpace(static_cast<unsigned char>(m_t[b - 1]))) --b;
        Emit(XMLToken::DECLARATION, pos, end, a, b - a);
        return end;
    }

    size_t CData(size_t pos) {
        const size_t contentStart = pos + 9;
        EmitRaw(XMLToken::CDATA_START, pos, contentStart);
        const size_t found = FindOrEnd(contentStart, "]]>");
        // An empty section gives no character token, as Emit cannot express an empty range.
        if (found > contentStart) EmitRaw(XMLToken::CHARACTER_DATA, contentStart, found);
        if (found >= m_n) return m_n;
        EmitRaw(XMLToken::CDATA_END, found, found + 3);
        return found + 3;
    }

    // "<!DOCTYPE ... [ internal subset ] >": quoted literals, comments and
    // processing instructions of the subset may hold ']' and '>'.
    size_t Doctype(size_t pos) {
        size_t i = pos + 9;
        char quote = 0;
        size_t depth = 0;
        while (i < m_n) {
            const char c = m_t[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                ++depth;
            } else if (c == ']') {
                if (depth > 0) --depth;
            } else if (c == '>' && depth == 0) {
                EmitRaw(XMLToken::OTHER, pos, i + 1);
                return i + 1;
            } else if (depth > 0 && StartsWith(i, "<!--")) {
                // Stops on the last byte of the closing sequence, and the ++i below steps past it.
                // When nothing closes, i lands beyond m_n and the loop ends.
                i = FindOrEnd(i + 4, "-->") + 2;
            } else if (depth > 0 && StartsWith(i, "<?")) {
                i = FindOrEnd(i + 2, "?>") + 1;
            }
            ++i;
        }
        EmitRaw(XMLToken::OTHER, pos, m_n);
        return m_n;
    }

    size_t NameEnd(size_t from) const {
        size_t e = from;
        while (e < m_n && IsNameChar(static_cast<unsigned char>(m_t[e]))) ++e;
        return e;
    }

    size_t EndTag(size_t pos) {
        const size_t nameStart = pos + 2;
        const size_t nameEnd = NameEnd(nameStart);
        size_t i = nameEnd;
        while (i < m_n && m_t[i] != '>' && m_t[i] != '<') ++i;
        // A '>' belongs to the tag, but a '<' is left for the next token, so "</a<b>" gives "</a"
        // and then "<b>".
        const size_t end = (i < m_n && m_t[i] == '>') ? i + 1 : i;
        Emit(XMLToken::END_TAG, pos, end, nameStart, nameEnd - nameStart);
        return end;
    }

    // Quotes are tracked so that '>' and "/>" inside an attribute value do not end the tag. A '<'
    // ends it even within quotes, which limits the damage of a missing quote to one tag.
    size_t StartTag(size_t pos) {
        const size_t nameStart = pos + 1;
        const size_t nameEnd = NameEnd(nameStart);
        char quote = 0;
        size_t i = nameEnd;
        for (; i < m_n; ++i) {
            const char c = m_t[i];
            if (c == '<') break;
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                EmitTag(pos, i + 1, nameStart, nameEnd, i);
                return i + 1;
            } else if (c == '/' && i + 1 < m_n && m_t[i + 1] == '>') {
                // An empty element yields two tokens: "<a/>" becomes a start tag over bytes 0 to 1
                // and an end tag over 2 to 3, whose name range points back at the "a" at offset 1.
                EmitTag(pos, i, nameStart, nameEnd, i);
                Emit(XMLToken::END_TAG, i, i + 2, nameStart, nameEnd - nameStart);
                return i + 2;
            }
        }
        EmitTag(pos, i, nameStart, nameEnd, i);
        return i;
    }

    void EmitTag(size_t pos, size_t end, size_t nameStart, size_t nameEnd, size_t attrEnd) {
        // Attributes are not split here; the record gets their whole range with outer white space
        // trimmed, of length 0 when there are none.
        size_t a = nameEnd, b = attrEnd;
        while (a < b && IsSpace(static_cast<unsigned char>(m_t[a]))) ++a;
        while (b > a && IsSpace(static_cast<unsigned char>(m_t[b - 1]))) --b;
        Emit(XMLToken::START_TAG, pos, end, nameStart, nameEnd - nameStart, a, b - a);
    }

    // A view, not a copy: the text must outlive the Cutter.
    std::string_view m_t;
    size_t m_n;
    std::vector<XMLLexer::Record>& m_out;
};

}  // namespace

bool XMLLexer::LexIt(std::string_view text, std::vector<Record>& records) {
    records.clear();
    // Records store offsets as unsigned int, so longer text would have them truncated.
    if (text.size() >= std::numeric_limits<unsigned int>::max()) return false;
    try {
        // Markup comes one or two tokens per '<'; one count spares the copies of growing.
        size_t opens = 0;
        for (const char* p = text.data(); (p = static_cast<const char*>(std::memchr(p, '<', text.data() + text.size() - p)));
             ++p) {
            ++opens;
        }
        // Only a starting capacity: "<a>x</a>" reserves 6 for its 3 records, while CDATA sections
        // can need more and make the vector grow.
        records.reserve(2 * opens + 2);
        Cutter(text, records).Run();
    } catch (const std::bad_alloc&) {
        // A partial list is never handed back, and its memory is released at once.
        records.clear();
        records.shrink_to_fit();
        return false;
    }
    return true;
}
