/*
 * Cuts ZORP source bytes into typed tokens and tells whether a word is a keyword. Next picks a
 * case by the byte at m_pos, lets it find the token's type and end, and moves m_pos there, so
 * tokens follow one another without gaps. Names and numbers go through ScanName, which walks a DFA
 * for the longest match and then asks the keyword table. The DFA and the lookup tables are built
 * once and shared by the scanners; the position, the line-start flag and the guillemet mark belong
 * to one scanner.
 */
#include "ZORPScanner.h"

#include "ZORPKeywords.h"
#include "ZORPToken.h"

#include <algorithm>
#include <bitset>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

namespace zorplex {

namespace {

using ByteSet = std::bitset<256>;

// Dispatch class of a byte in the normal start condition.
enum ByteClass : unsigned char {
    C_OTHER,  // a stray byte: UNCLASSIFIED
    C_NAME,   // name character, apostrophe or open guillemet: run the name automaton
    C_OPEN_PAREN,
    C_LESS,
    C_PERCENT,
    C_CR,
    C_LF,
    C_BLANK,
    C_FORMFEED,
    C_LBRACKET,
    C_RBRACKET,
    C_LBRACE,
    C_RBRACE,
    C_SLASH,
    C_NUL,
};

const unsigned char kOpenGuillemet = 0xAB;
const unsigned char kCloseGuillemet = 0xBB;

ByteSet NameChars() {
    ByteSet s;
    for (const char* p = "!#$&*+-.:=?@^_|~"; *p; ++p) s.set(static_cast<unsigned char>(*p));
    for (int c = '0'; c <= '9'; ++c) s.set(c);
    for (int c = 'A'; c <= 'Z'; ++c) s.set(c);
    for (int c = 'a'; c <= 'z'; ++c) s.set(c);
    return s;
}

ByteSet WordChars() {
    ByteSet s = NameChars();
    s.set('\'');
    return s;
}

ByteSet Of(const char* chars) {
    ByteSet s;
    for (const char* p = chars; *p; ++p) s.set(static_cast<unsigned char>(*p));
    return s;
}

ByteSet Range(int from, int to) {
    ByteSet s;
    for (int c = from; c <= to; ++c) s.set(c);
    return s;
}

ByteSet One(unsigned char c) {
    ByteSet s;
    s.set(c);
    return s;
}

// Rules of the name automaton; lower numbers win a tie in length.
enum NameRule : unsigned char {
    R_NONE = 0,
    R_INTEGER = 10,
    R_RADIX = 11,
    R_FLOAT = 12,
    R_EFLOAT = 13,
    R_COMPOUND = 14,
    R_WORD = 15,
};

// Thompson construction of the rules that begin with a name character or an
// open guillemet; turned into a DFA once.
class Nfa {
public:
    // A state has free moves (eps) and at most one consuming move: on a byte in chars to next,
    // where -1 means there is none.
    struct State {
        std::vector<int> eps;
        ByteSet chars;
        int next = -1;
        unsigned char accept = R_NONE;
    };
    // A piece of the automaton with one entry s and one exit e. The combinators add edges to these
    // states in place, so a piece may go into one larger piece and not be used again.
    struct Frag {
        int s, e;
    };

    // Returns an index, since growing the vector can move the states; a reference held across New
    // would dangle.
    int New() {
        states.emplace_back();
        return static_cast<int>(states.size()) - 1;
    }
    Frag Chars(const ByteSet& set) {
        int s = New(), e = New();
        states[s].chars = set;
        states[s].next = e;
        return {s, e};
    }
    void Eps(int from, int to) { states[from].eps.push_back(to); }
    Frag Cat(Frag a, Frag b) {
        Eps(a.e, b.s);
        return {a.s, b.e};
    }
    Frag Cat(std::initializer_list<Frag> parts) {
        auto it = parts.begin();
        Frag f = *it++;
        for (; it != parts.end(); ++it) f = Cat(f, *it);
        return f;
    }
    Frag Alt(std::initializer_list<Frag> parts) {
        int s = New(), e = New();
        for (const Frag& f : parts) {
            Eps(s, f.s);
            Eps(f.e, e);
        }
        return {s, e};
    }
    Frag Opt(Frag a) {
        int s = New(), e = New();
        Eps(s, a.s);
        Eps(s, e);
        Eps(a.e, e);
        return {s, e};
    }
    // The edge back from the exit repeats the piece, and with no edge around it at least one pass
    // is needed. Star adds that edge and so accepts nothing at all as well.
    Frag Plus(Frag a) {
        int e = New();
        Eps(a.e, a.s);
        Eps(a.e, e);
        return {a.s, e};
    }
    Frag Star(Frag a) {
        int s = New(), e = New();
        Eps(s, a.s);
        Eps(s, e);
        Eps(a.e, a.s);
        Eps(a.e, e);
        return {s, e};
    }

    std::vector<State> states;
};

// State ids are 16 bits wide, so the automaton must stay below 65536 states. Each state owns 256
// entries of next, and the start is 1 because 0 is the dead state.
struct NameDfa {
    std::vector<uint16_t> next;  // [state * 256 + byte]; state 0 is dead
    std::vector<unsigned char> accept;
    uint16_t start = 1;
};

// Joins the rules into one NFA, then makes a DFA by subset construction: a DFA state is the set of
// NFA states reachable on the same input. Where rules match the same length the lowest number
// wins: "12" fits INTEGER and EFLOAT (as "1" and "2") and becomes INTEGER, "16#FF" fits RADIX and
// the plain word rule and becomes RADIX.
NameDfa BuildNameDfa() {
    Nfa n;
    const ByteSet wc = WordChars();
    const ByteSet digit = Range('0', '9');
    const ByteSet sign = Of("+-");
    const ByteSet alnum = Range('0', '9') | Range('A', 'Z') | Range('a', 'z');
    const ByteSet opchar = Of("*+-:Mmqr");
    const ByteSet open = One(kOpenGuillemet);
    const ByteSet close = One(kCloseGuillemet);
    const ByteSet apos = One('\'');

    // These are functions rather than stored pieces because each use needs fresh states; sharing
    // one piece between two places would let a match enter at one and leave at the other.
    auto W = [&] { return n.Plus(n.Chars(wc)); };
    auto O = [&] { return n.Cat({n.Chars(apos), n.Chars(opchar), n.Chars(apos)}); };
    auto E = [&] { return n.Cat(W(), n.Star(n.Chars(close))); };
    auto F = [&] { return n.Cat({n.Plus(n.Chars(open)), W(), n.Star(n.Chars(close))}); };
    auto G = [&] { return n.Cat({n.Star(n.Chars(open)), W(), n.Plus(n.Chars(close))}); };
    auto D = [&] { return n.Chars(digit); };

    struct Rule {
        Nfa::Frag f;
        NameRule rule;
    };
    std::vector<Rule> rules;
    // INTEGER: [+-]?[0-9]+
    rules.push_back({n.Cat(n.Opt(n.Chars(sign)), n.Plus(D())), R_INTEGER});
    // RADIX: [0-9]+#[A-Za-z0-9]+
    rules.push_back({n.Cat({n.Plus(D()), n.Chars(One('#')), n.Plus(n.Chars(alnum))}), R_RADIX});
    // FLOAT: [+-]?[0-9]*\.[0-9]*
    rules.push_back({n.Cat({n.Opt(n.Chars(sign)), n.Star(D()), n.Chars(One('.')), n.Star(D())}), R_FLOAT});
    // EFLOAT: [+-]?[0-9]+(\.[0-9]*)?[Ee]?[+-]?[0-9]+
    rules.push_back({n.Cat({n.Opt(n.Chars(sign)), n.Plus(D()), n.Opt(n.Cat(n.Chars(One('.')), n.Star(D()))),
                            n.Opt(n.Chars(Of("Ee"))), n.Opt(n.Chars(sign)), n.Plus(D())}),
                     R_EFLOAT});
    // Compound names.
    Nfa::Frag prefixed = n.Cat(n.Chars(Of("#+-")), W());
    Nfa::Frag quoted = n.Cat({n.Plus(n.Chars(open)), W(), n.Plus(n.Chars(close))});
    // a'*'b is E, O, E with the starred part empty. It fits the plain word rule too, but 14 beats
    // 15, so the result is COMPOUND_NAME.
    Nfa::Frag chain = n.Cat({E(), n.Star(n.Cat(O(), E())), O(), n.Alt({E(), F()})});
    Nfa::Frag openChain =
        n.Cat({F(), O(), n.Star(n.Cat(E(), O())), n.Alt({E(), n.Cat(F(), n.Star(n.Cat(O(), G())))})});
    rules.push_back({n.Alt({prefixed, quoted, chain, openChain}), R_COMPOUND});
    // Any other word.
    rules.push_back({W(), R_WORD});

    const int start = n.New();
    for (const Rule& r : rules) {
        n.Eps(start, r.f.s);
        n.states[r.f.e].accept = r.rule;
    }

    // Adds to a set what can be reached without consuming a byte. The result is sorted because
    // intern uses it as a map key: the same states found in another order must give the same DFA
    // state.
    auto closure = [&](std::vector<int> set) {
        std::vector<char> seen(n.states.size(), 0);
        std::vector<int> stack = set;
        for (int s : set) seen[s] = 1;
        while (!stack.empty()) {
            int s = stack.back();
            stack.pop_back();
            for (int t : n.states[s].eps) {
                if (!seen[t]) {
                    seen[t] = 1;
                    set.push_back(t);
                    stack.push_back(t);
                }
            }
        }
        std::sort(set.begin(), set.end());
        return set;
    };

    NameDfa dfa;
    std::map<std::vector<int>, uint16_t> ids;
    std::vector<std::vector<int>> sets;
    sets.emplace_back();  // dead state
    dfa.next.assign(256, 0);
    dfa.accept.push_back(R_NONE);
    // Gives the id of a set, adding a state when the set is new. next, accept and sets grow
    // together, so that an id indexes all three.
    auto intern = [&](const std::vector<int>& set) -> uint16_t {
        auto it = ids.find(set);
        if (it != ids.end()) return it->second;
        const uint16_t id = static_cast<uint16_t>(sets.size());
        ids.emplace(set, id);
        sets.push_back(set);
        dfa.next.resize(dfa.next.size() + 256, 0);
        unsigned char acc = R_NONE;
        for (int s : set) {
            const unsigned char a = n.states[s].accept;
            if (a != R_NONE && (acc == R_NONE || a < acc)) acc = a;
        }
        dfa.accept.push_back(acc);
        return id;
    };
    dfa.start = intern(closure({start}));
    // sets is also the work list: intern appends new sets while the loop runs. sets[d] is looked
    // up afresh because an append can move the vector.
    for (size_t d = 1; d < sets.size(); ++d) {
        for (int c = 0; c < 256; ++c) {
            std::vector<int> moved;
            for (int s : sets[d]) {
                if (n.states[s].next >= 0 && n.states[s].chars.test(c)) moved.push_back(n.states[s].next);
            }
            if (moved.empty()) continue;
            // The id is taken before the table is indexed, because intern may enlarge next and
            // move it.
            const uint16_t id = intern(closure(moved));
            dfa.next[d * 256 + c] = id;
        }
    }
    return dfa;
}

struct Tables {
    unsigned char byteClass[256];
    bool word[256];
    bool hexBody[256];     // inside a hexadecimal string
    bool commentStop[256]; // CR, LF, NUL
    bool stringStop[256];  // ( ) \ NUL
    NameDfa name;
    // Keywords by open addressing on a small hash of the word.
    std::vector<std::string_view> keywordSlots;
    size_t keywordMask = 0;
    size_t maxKeyword = 0;
};

// BuildTables and IsZORPKeyword must use the same hash, or lookups miss. The unsigned cast makes
// bytes above 127 independent of char's sign.
size_t HashWord(const char* p, size_t n) {
    size_t h = 2166136261u;
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 16777619u;
    return h;
}

Tables BuildTables() {
    Tables t;
    const ByteSet words = WordChars();
    for (int c = 0; c < 256; ++c) {
        t.byteClass[c] = C_OTHER;
        if (words.test(c)) t.byteClass[c] = C_NAME;
        t.word[c] = words.test(c);
        t.hexBody[c] = std::isxdigit(c) || c == ' ' || c == '\t' || c == '\r' || c == '\n';
        t.commentStop[c] = c == '\r' || c == '\n' || c == 0;
        t.stringStop[c] = c == '(' || c == ')' || c == '\\' || c == 0;
    }
    // The open guillemet gets the name class without entering the word table, so it can start a
    // compound name but does not continue a literal after a slash.
    t.byteClass[kOpenGuillemet] = C_NAME;
    t.byteClass['('] = C_OPEN_PAREN;
    t.byteClass['<'] = C_LESS;
    t.byteClass['%'] = C_PERCENT;
    t.byteClass['\r'] = C_CR;
    t.byteClass['\n'] = C_LF;
    t.byteClass[' '] = C_BLANK;
    t.byteClass['\t'] = C_BLANK;
    t.byteClass['\f'] = C_FORMFEED;
    t.byteClass['['] = C_LBRACKET;
    t.byteClass[']'] = C_RBRACKET;
    t.byteClass['{'] = C_LBRACE;
    t.byteClass['}'] = C_RBRACE;
    t.byteClass['/'] = C_SLASH;
    t.byteClass[0] = C_NUL;

    t.name = BuildNameDfa();

    // The slot count must be a power of two for the mask to work, and larger than the number of
    // keywords: insertion and a missed lookup both stop at a free slot, so a full table would loop
    // without end.
    size_t slots = 1024;
    t.keywordSlots.assign(slots, std::string_view());
    t.keywordMask = slots - 1;
    for (const char* kw : kZORPKeywords) {
        const size_t len = std::strlen(kw);
        if (len > t.maxKeyword) t.maxKeyword = len;
        size_t h = HashWord(kw, len) & t.keywordMask;
        while (!t.keywordSlots[h].empty()) h = (h + 1) & t.keywordMask;
        t.keywordSlots[h] = std::string_view(kw, len);
    }
    return t;
}

const Tables& GetTables() {
    static const Tables tables = BuildTables();
    return tables;
}

}  // namespace

// The probe starts at the hash's slot and steps over other words. The first empty slot proves the
// word absent, as insertion would have used it.
bool IsZORPKeyword(const char* word, size_t length) {
    const Tables& t = GetTables();
    if (length == 0 || length > t.maxKeyword) return false;
    size_t h = HashWord(word, length) & t.keywordMask;
    const std::string_view w(word, length);
    while (!t.keywordSlots[h].empty()) {
        if (t.keywordSlots[h] == w) return true;
        h = (h + 1) & t.keywordMask;
    }
    return false;
}

void Scanner::Prepare() { GetTables(); }

// The text is not copied, so data must stay valid as long as the scanner is used.
Scanner::Scanner(const char* data, size_t length)
    : m_data(reinterpret_cast<const unsigned char*>(data)),
      m_length(length),
      m_pos(0),
      m_lineStart(true),
      m_noNameUntil(0) {
    Prepare();
}

// Proves that Next would end a token exactly at the line feed. In doubt it returns false, and
// since m_pos and m_lineStart are written at the very end, the caller can go on with Next from the
// same place.
bool Scanner::SkipPlainLine() {
    const unsigned char* b = m_data;
    const size_t n = m_length, s = m_pos;
    if (!m_lineStart || s >= n) return false;
    // A marker line: any byte, then "%%QMF" (as Next reads it at a line start).
    if (s + 1 < n && b[s + 1] == '%') return false;
    const void* lf = std::memchr(b + s, '\n', n - s);
    if (!lf) return false;
    const size_t e = size_t(static_cast<const unsigned char*>(lf) - b);
    // The line feed's token reads the next line's start for a marker.
    if ((e + 1 < n && b[e + 1] == '%') || (e + 2 < n && b[e + 2] == '%')) return false;
    // Outside strings every byte here begins or continues a token that ends
    // on the line: names, numbers, blanks, brackets, stray bytes, line breaks.
    size_t q = s;
    while (q < e) {
        const unsigned char c = b[q];
        if (c == '%' || c == '<' || c == 0) return false;
        if (c != '(') {
            ++q;
            continue;
        }
        // A string, as Next cuts it; it must close before the line feed.
        size_t depth = 1;
        ++q;
        while (depth > 0) {
            if (q >= e) return false;
            const unsigned char d = b[q];
            if (d == '(') {
                ++depth;
            } else if (d == ')') {
                --depth;
            } else if (d == '\\') {
                if (q + 1 >= e || b[q + 1] == 0) return false;
                ++q;
            } else if (d == 0) {
                return false;
            }
            ++q;
        }
    }
    m_pos = e + 1;
    m_lineStart = true;
    return true;
}

// Longest match of the name automaton at p; returns its length (0 when none).
size_t Scanner::ScanName(size_t p, unsigned int& type) {
    const Tables& t = GetTables();
    const unsigned char* b = m_data;
    const uint16_t* next = t.name.next.data();
    const unsigned char* accept = t.name.accept.data();
    // This start lies in a run already found to fail. Without the mark, a long run of open
    // guillemets would be walked again from each of its bytes.
    if (b[p] == kOpenGuillemet && p < m_noNameUntil) return 0;

    uint16_t s = t.name.start;
    size_t best = 0;
    unsigned char rule = R_NONE;
    // The walk goes on past an accepting state, and best keeps the last one. For "a", a close
    // guillemet and a blank, the guillemet leads to a live state without a rule and the blank to
    // the dead state, so the match is "a" alone.
    for (size_t q = p; q < m_length; ++q) {
        s = next[s * 256u + b[q]];
        if (s == 0) break;
        if (accept[s] != R_NONE) {
            best = q + 1 - p;
            rule = accept[s];
        }
    }
    if (best == 0) {
        if (b[p] == kOpenGuillemet) {
            // Every start inside this run of open guillemets fails alike.
            size_t q = p;
            while (q < m_length && b[q] == kOpenGuillemet) ++q;
            m_noNameUntil = q;
        }
        return 0;
    }
    // The test is on the whole longest match and overrides the rule; a keyword with more word
    // bytes directly behind it is judged as the longer word.
    if (best <= t.maxKeyword && IsZORPKeyword(reinterpret_cast<const char*>(b + p), best)) {
        type = ZORPToken::KEYWORD;
        return best;
    }
    switch (rule) {
        case R_INTEGER: type = ZORPToken::INTEGER; break;
        case R_RADIX: type = ZORPToken::RADIX; break;
        case R_FLOAT: type = ZORPToken::FLOAT; break;
        case R_EFLOAT: type = ZORPToken::EFLOAT; break;
        case R_COMPOUND: type = ZORPToken::COMPOUND_NAME; break;
        default: type = ZORPToken::UNKNOWN; break;
    }
    return best;
}

// token is left untouched when the text is used up. Otherwise end is at least p + 1, so each call
// moves forward even over a byte that fits no rule.
bool Scanner::Next(ScanToken& token) {
    const size_t n = m_length;
    size_t p = m_pos;
    if (p >= n) return false;
    const Tables& t = GetTables();
    const unsigned char* b = m_data;
    const unsigned char c = b[p];

    auto blanksFrom = [&](size_t q) {
        while (q < n && (b[q] == ' ' || b[q] == '\t')) ++q;
        return q;
    };
    // The marker needs a blank behind it. q + len < n makes sure that this byte exists, so a
    // marker at the very end of the text does not count.
    auto markerAt = [&](size_t q, const char* marker, size_t len) {
        return q + len < n && std::memcmp(b + q, marker, len) == 0 && (b[q + len] == ' ' || b[q + len] == '\t');
    };
    auto commentEnd = [&](size_t q) {
        while (q < n && !t.commentStop[b[q]]) ++q;
        return q;
    };

    unsigned int type = ZORPToken::UNCLASSIFIED;
    size_t end = p + 1;

    // A resource-library marker line: any byte, "%%QMF" and blanks at a line start.
    if (m_lineStart && c != '\n' && c != 0 && markerAt(p + 1, "%%QMF", 5)) {
        end = blanksFrom(p + 7);
        type = ZORPToken::KEYWORD;
        if (c == '%') {
            // With % first the line is a comment too, and the longer match wins: "%%%QMF abc" ends
            // at 7 as a marker but at 10 as a comment, so it is COMMENT. With nothing behind the
            // blanks the two tie and KEYWORD stays.
            const size_t ce = commentEnd(p + 1);
            if (ce > end) {
                end = ce;
                type = ZORPToken::COMMENT;
            }
        }
        token = {type, p, end};
        m_pos = end;
        m_lineStart = false;
        return true;
    }

    switch (t.byteClass[c]) {
        case C_NAME: {
            const size_t len = ScanName(p, type);
            if (len == 0) {
                type = ZORPToken::UNCLASSIFIED;
            } else {
                end = p + len;
            }
            break;
        }
        case C_BLANK:
            type = ZORPToken::BLANKSPACE;
            end = blanksFrom(p + 1);
            break;
        case C_LF:
        case C_CR: {
            // Up to two line break bytes before the marker are taken into the KEYWORD token. In
            // "\n%%QMF x" k is 1 and the token ends at 1 + 6 = 7, in front of x.
            size_t k = 1;
            if (p + 1 < n && (b[p + 1] == '\r' || b[p + 1] == '\n')) k = 2;
            if (markerAt(p + k, "%%QMF", 5)) {
                type = ZORPToken::KEYWORD;
                end = blanksFrom(p + k + 6);
            } else if (markerAt(p + k, "%%%QMF", 6)) {
                type = ZORPToken::KEYWORD;
                end = blanksFrom(p + k + 7);
            } else {
                type = ZORPToken::NEWLINE;
                // CR LF is one token; LF CR and a doubled LF are two.
                end = (c == '\r' && p + 1 < n && b[p + 1] == '\n') ? p + 2 : p + 1;
            }
            break;
        }
        case C_OPEN_PAREN: {
            // A string: nesting counted, a backslash takes the next byte whatever it is.
            size_t depth = 1;
            size_t q = p + 1;
            type = ZORPToken::OPEN_STRING;
            end = n;
            while (q < n) {
                const unsigned char d = b[q];
                if (!t.stringStop[d]) {
                    ++q;
                    continue;
                }
                if (d == '(') {
                    ++depth;
                    ++q;
                } else if (d == ')') {
                    ++q;
                    if (--depth == 0) {
                        type = ZORPToken::STRING;
                        end = q;
                        break;
                    }
                } else if (d == '\\') {
                    if (q + 1 >= n) {
                        q = n;
                    } else if (b[q + 1] == 0) {
                        type = ZORPToken::BROKEN_STRING;
                        end = q + 1;
                        break;
                    } else {
                        q += 2;
                    }
                } else {  // NUL cuts the string; the NUL becomes a token of its own
                    type = ZORPToken::BROKEN_STRING;
                    end = q;
                    break;
                }
            }
            break;
        }
        case C_LESS:
            if (p + 1 < n && b[p + 1] == '~') {
                // ASCII85: ends at a "~>" whose "~" begins a match; a "~" not
                // followed by ">" swallows everything up to the next ">".
                size_t q = p + 2;
                type = ZORPToken::UNCLASSIFIED;
                end = n;
                while (q < n) {
                    const unsigned char d = b[q];
                    if (d == 0) {
                        type = ZORPToken::BROKEN_STRING;
                        end = q;
                        break;
                    }
                    if (d == '~') {
                        if (q + 1 < n && b[q + 1] == '>') {
                            end = q + 2;
                            break;
                        }
                        // In "<~a~b~>" the second ~ is followed by b, so the skip runs over the
                        // third one to the final >. The ending is thereby missed and the token
                        // goes on to the end of the text.
                        ++q;
                        while (q < n && b[q] != '>' && b[q] != 0) ++q;
                    } else {
                        ++q;
                        while (q < n && b[q] != '~' && b[q] != 0) ++q;
                    }
                }
            } else {
                // "<4F 5>" becomes one HEXASCII token of 6 bytes. With no > after the hexadecimal
                // run the < is a token by itself, so "<<" gives two UNCLASSIFIED bytes.
                size_t q = p + 1;
                while (q < n && t.hexBody[b[q]]) ++q;
                if (q < n && b[q] == '>') {
                    type = ZORPToken::HEXASCII;
                    end = q + 1;
                }
            }
            break;
        case C_PERCENT:
            type = ZORPToken::COMMENT;
            end = commentEnd(p + 1);
            break;
        case C_FORMFEED: {
            size_t q = p + 1;
            while (q < n && b[q] == '\f') ++q;
            type = ZORPToken::FORMFEED;
            end = q;
            break;
        }
        case C_LBRACKET: type = ZORPToken::LEFT_BRACKET; break;
        case C_RBRACKET: type = ZORPToken::RIGHT_BRACKET; break;
        case C_LBRACE: type = ZORPToken::LEFT_BRACE; break;
        case C_RBRACE: type = ZORPToken::RIGHT_BRACE; break;
        case C_SLASH:
            if (p + 1 < n && t.word[b[p + 1]]) {
                size_t q = p + 2;
                while (q < n && t.word[b[q]]) ++q;
                type = ZORPToken::LITERAL;
                end = q;
            }
            break;
        case C_NUL: type = ZORPToken::NUL_BYTE; break;
        default: break;
    }

    token = {type, p, end};
    m_pos = end;
    // A CR alone does not make a line start. A broken string may have a line feed as its last
    // byte, in front of the NUL, but that one is part of the string and starts no line.
    m_lineStart = b[end - 1] == '\n' && type != ZORPToken::BROKEN_STRING;
    return true;
}

}  // namespace zorplex
