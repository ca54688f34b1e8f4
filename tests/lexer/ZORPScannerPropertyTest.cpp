// The scanner against a literal transcription of the lexical rules (each rule
// a POSIX regular expression, longest match, earlier rule wins a tie) on
// random texts, and the coverage property on random and hostile input.
// libstdc++'s <regex> trips -Wmaybe-uninitialized at -O1 in its own code.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <gtest/gtest.h>

#include "LexTestUtil.h"
#include "ZORPKeywords.h"
#include "ZORPTokenizer.h"

#include <cstring>
#include <random>
#include <regex>

namespace {

using Rx = std::regex;

// The common form in which both scanners' results are compared. Equality covers all four fields,
// so a shifted boundary counts as a difference even where the kind agrees.
struct Tok {
    unsigned int type;
    size_t start, end;  // end exclusive
    std::string lexeme;
    bool operator==(const Tok& o) const {
        return type == o.type && start == o.start && end == o.end && lexeme == o.lexeme;
    }
};

// Ranges print half open, so ADD at the start of a text shows as KEYWORD[0,3).
std::string Show(const std::vector<Tok>& toks) {
    std::string out;
    for (const Tok& t : toks) {
        out += lextest::KindName(t.type) + "[" + std::to_string(t.start) + "," + std::to_string(t.end) + ") ";
    }
    return out;
}

// At each position Scan offers every rule's match and keeps the longest, the lower rule number
// winning a tie. Strings and ASCII85 data are only recognised by their opening there; String and
// Ascii85 then consume the rest, push the token and return where scanning resumes.
class ReferenceScanner {
public:
    ReferenceScanner() {
        // Inside the brackets "^" is not first and "-" is last, so both stand for themselves.
        // Slash, percent, comma, brackets of all sorts and bytes above 0x7F are not word
        // characters and end a word.
        const std::string wc = "[!#$&*+.:=?@^_|~0-9A-Za-z'-]";
        const std::string W = wc + "+";
        const std::string O = "'[*+:Mmqr-]'";
        const std::string open = "\xAB", close = "\xBB";
        // E is a word with optional closing marks, F needs at least one opening mark before it,
        // and G needs at least one closing mark after it.
        const std::string E = "(" + W + close + "*)";
        const std::string F = "(" + open + "+" + W + close + "*)";
        const std::string G = "(" + open + "*" + W + close + "+)";
        const std::string shape1 = "[#+-]" + W;
        const std::string shape2 = open + "+" + W + close + "+";
        // The operator's quotes and signs are word characters too, so a'*'b matches both this
        // shape and the plain word rule at five bytes. It becomes COMPOUND_NAME because rule 14
        // comes before 15.
        const std::string shape3 = E + "(" + O + E + ")*" + O + "(" + E + "|" + F + ")";
        const std::string shape4 =
            F + O + "(" + E + O + ")*" + "(" + E + "|" + F + "(" + O + G + ")*" + ")";
        // The POSIX grammar is required for longest match: the default ECMAScript grammar would
        // settle for the first alternative that fits, and rule 14 is made of four alternatives.
        auto rx = [](const std::string& s) { return Rx(s, Rx::extended); };
        // The numbers decide ties and must keep the rules' order. "12" fits rules 10, 13 and 15 at
        // two bytes and is an INTEGER; "1.5E-3" gives FLOAT only three bytes but EFLOAT all six.
        // The numbers absent here are handled by hand in Scan.
        m_rules = {
            {5, rx("[\r\n][\r\n]?%%QMF[ \t]+"), ZORPToken::KEYWORD},
            {6, rx("[\r\n][\r\n]?%%%QMF[ \t]+"), ZORPToken::KEYWORD},
            {8, rx("<[0-9A-Fa-f \t\r\n]*>"), ZORPToken::HEXASCII},
            {10, rx("[+-]?[0-9]+"), ZORPToken::INTEGER},
            {11, rx("[0-9]+#[A-Za-z0-9]+"), ZORPToken::RADIX},
            {12, rx("[+-]?[0-9]*\\.[0-9]*"), ZORPToken::FLOAT},
            {13, rx("[+-]?[0-9]+(\\.[0-9]*)?[Ee]?[+-]?[0-9]+"), ZORPToken::EFLOAT},
            {14, rx(shape1 + "|" + shape2 + "|" + shape3 + "|" + shape4), ZORPToken::COMPOUND_NAME},
            {15, rx(W), ZORPToken::UNKNOWN},
            {16, rx("/" + W), ZORPToken::LITERAL},
            {17, rx("[ \t]+"), ZORPToken::BLANKSPACE},
            {18, rx("\r\n|\r|\n"), ZORPToken::NEWLINE},
            {19, rx("\f+"), ZORPToken::FORMFEED},
        };
    }

    std::vector<Tok> Scan(const std::string& text) const {
        std::vector<Tok> out;
        const char* b = text.data();
        const size_t n = text.size();
        size_t p = 0;
        bool lineStart = true;
        while (p < n) {
            // Rule 20 is the fallback: one byte, with the highest number, so any other rule
            // matching even a single byte replaces it. It also guarantees that the scan moves
            // forward.
            int bestRule = 20;
            size_t bestLen = 1;
            unsigned int bestType = b[p] == 0 ? ZORPToken::NUL_BYTE : ZORPToken::UNCLASSIFIED;
            // Length is compared before rule number, so the order in which the rules are offered
            // below does not affect the outcome.
            auto offer = [&](int rule, size_t len, unsigned int type) {
                if (len > bestLen || (len == bestLen && len > 0 && rule < bestRule)) {
                    bestRule = rule;
                    bestLen = len;
                    bestType = type;
                }
            };
            // Rules 1 and 2 offer just their opening bytes. The types given here never reach a
            // token, since winning either rule hands over to String or Ascii85.
            if (b[p] == '(') offer(1, 1, ZORPToken::STRING);
            if (p + 1 < n && b[p] == '<' && b[p + 1] == '~') offer(2, 2, ZORPToken::UNCLASSIFIED);
            // All keywords that fit are offered and the longest stays. ADD ties with the word rule
            // at three bytes and wins as rule 3, while a word that runs on past a keyword is
            // longer and beats it.
            for (const char* kw : zorplex::kZORPKeywords) {
                const size_t len = std::strlen(kw);
                if (len <= n - p && std::memcmp(b + p, kw, len) == 0) offer(3, len, ZORPToken::KEYWORD);
            }
            // Any one byte except a newline or NUL may precede "%%QMF" at a line start. More than
            // six bytes must remain so that the blank required after the name can exist.
            if (lineStart && b[p] != '\n' && b[p] != 0 && n - p > 6 && std::memcmp(b + p + 1, "%%QMF", 5) == 0) {
                size_t q = p + 6;
                while (q < n && (b[q] == ' ' || b[q] == '\t')) ++q;
                if (q > p + 6) offer(4, q - p, ZORPToken::KEYWORD);
            }
            if (b[p] == '%') {
                // The comment stops before the line break or NUL, which becomes a token of its
                // own.
                size_t q = p + 1;
                while (q < n && b[q] != '\r' && b[q] != '\n' && b[q] != 0) ++q;
                offer(7, q - p, ZORPToken::COMMENT);
            }
            if (b[p] == '[') offer(9, 1, ZORPToken::LEFT_BRACKET);
            if (b[p] == ']') offer(9, 1, ZORPToken::RIGHT_BRACKET);
            if (b[p] == '{') offer(9, 1, ZORPToken::LEFT_BRACE);
            if (b[p] == '}') offer(9, 1, ZORPToken::RIGHT_BRACE);
            for (const Rule& r : m_rules) {
                std::cmatch m;
                // match_continuous ties the match to position p; without it the search could
                // return a match further on in the text.
                if (std::regex_search(b + p, b + n, m, r.rx, std::regex_constants::match_continuous))
                    offer(r.number, static_cast<size_t>(m.length(0)), r.type);
            }

            if (bestRule == 1) {
                // After a broken string the returned position is that of the NUL itself, so the
                // next round of the loop emits the NUL_BYTE token.
                p = String(text, p, out);
                lineStart = false;
                continue;
            }
            if (bestRule == 2) {
                p = Ascii85(text, p, out);
                lineStart = false;
                continue;
            }
            // A NUL_BYTE token covers one byte of text but has an empty lexeme, as the lexer's own
            // tokens do.
            out.push_back({bestType, p, p + bestLen,
                           bestType == ZORPToken::NUL_BYTE ? std::string() : text.substr(p, bestLen)});
            p += bestLen;
            // Only "\n" starts a line for rule 4; a lone "\r" does not.
            lineStart = b[p - 1] == '\n';
        }
        return out;
    }

private:
    struct Rule {
        int number;
        Rx rx;
        unsigned int type;
    };

    // In-string and string-escape start conditions, rule by rule.
    static size_t String(const std::string& t, size_t start, std::vector<Tok>& out) {
        // depth counts opening parentheses and closes the closing ones; neither goes down. In
        // "(a(b)c)" depth reaches 2, the first ")" makes closes 1 and the second makes it 2, which
        // ends the string.
        size_t depth = 1, closes = 0, q = start + 1;
        bool escape = false;
        while (q < t.size()) {
            const char c = t[q];
            // This test comes before the escape test, so a backslash does not shield a NUL.
            if (c == 0) {
                out.push_back({ZORPToken::BROKEN_STRING, start, q, t.substr(start, q - start)});
                return q;  // the NUL is a token of its own
            }
            if (escape) {
                escape = false;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')') {
                if (++closes == depth) {
                    out.push_back({ZORPToken::STRING, start, q + 1, t.substr(start, q + 1 - start)});
                    return q + 1;
                }
            } else if (c == '\\') {
                escape = true;
            }
            ++q;
        }
        out.push_back({ZORPToken::OPEN_STRING, start, q, t.substr(start)});
        return q;
    }

    // In-ASCII85 start condition: longest of its rules at each step.
    static size_t Ascii85(const std::string& t, size_t start, std::vector<Tok>& out) {
        size_t q = start + 2;
        const size_t n = t.size();
        while (q < n) {
            if (t[q] == 0) {
                out.push_back({ZORPToken::BROKEN_STRING, start, q, t.substr(start, q - start)});
                return q;
            }
            size_t best = 0;
            bool ends = false;
            // The end mark wins only if no other rule here matches more than two bytes. In
            // "<~ab~>" it does, but in "<~ab~x~>" the run "~x~" starts at the first tilde and
            // swallows the second, so the ">" left over closes nothing.
            if (t[q] == '~' && q + 1 < n && t[q + 1] == '>') {
                best = 2;
                ends = true;
            }
            if (t[q] == '~') {
                size_t r = q + 1;
                while (r < n && t[r] != '>' && t[r] != 0) ++r;
                if (r - q > best) {
                    best = r - q;
                    ends = false;
                }
            }
            size_t r = q;
            while (r < n && (t[r] == '\r' || t[r] == '\n' || t[r] == '\f')) ++r;
            if (r - q > best) {
                best = r - q;
                ends = false;
            }
            r = q;
            while (r < n && t[r] != '~' && t[r] != 0) ++r;
            if (r - q > best) {
                best = r - q;
                ends = false;
            }
            // best is at least 1 here: a tilde matches the run rule above and any other byte
            // except NUL the last one, so the loop always advances.
            q += best;
            if (ends) {
                out.push_back({ZORPToken::UNCLASSIFIED, start, q, t.substr(start, q - start)});
                return q;
            }
        }
        // Data that reaches the end of the text unclosed gets the same type as closed data; only a
        // NUL makes it BROKEN_STRING.
        out.push_back({ZORPToken::UNCLASSIFIED, start, n, t.substr(start)});
        return n;
    }

    std::vector<Rule> m_rules;
};

// ZORPToken's end position is inclusive, so one is added to match Tok: ADD at 0-2 becomes 0 to 3.
std::vector<Tok> Actual(const std::string& text) {
    std::vector<Tok> out;
    for (const ZORPToken& t : lextest::Lex(text))
        out.push_back({t.GetType(), t.GetStartPos(), static_cast<size_t>(t.GetEndPos()) + 1, t.GetLexemeBytes()});
    return out;
}

// Random text from pieces that meet the tricky rules.
std::string RandomText(std::mt19937& rng, size_t pieces) {
    // The NUL piece needs the count constructor, since a plain "\0" literal would convert to an
    // empty string. Pieces are joined without separators, so tokens also form across their
    // borders.
    static const std::vector<std::string> kPieces = {
        "a", "Z", "M", "m", "q", "r", "x", "E", "e", "F", "0", "1", "9", "12", ".", "+", "-", "#", "*", ":",
        "'", "'*'", "'M'", "'r'", "\xAB", "\xBB", "ADD", "SH", "SHc", "2OF5", "IF", "%", "%%QMF ", "%%%QMF\t",
        "(", ")", "\\", "<", ">", "<~", "~", "~>", "/", "[", "]", "{", "}", " ", "\t", "\n", "\r", "\r\n", "\f",
        std::string(1, '\0'), "\x04", "\x80", "\xFF", "\xE3\x81\x82", "16#FF", "1.5E-3", ",", "\"",
    };
    std::uniform_int_distribution<size_t> pick(0, kPieces.size() - 1);
    std::string s;
    for (size_t i = 0; i < pieces; ++i) s += kPieces[pick(rng)];
    return s;
}

// Tokens follow each other without gaps, cover every byte once, and carry
// exactly their bytes (a NUL_BYTE token stands for one NUL byte).
void CheckCoverage(const std::string& text, const std::vector<ZORPToken>& tokens) {
    // pos is the first byte not yet covered. The ASSERT macros return from this function only,
    // which is why it returns void; the calling test carries on.
    size_t pos = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const ZORPToken& t = tokens[i];
        ASSERT_EQ(t.GetIndex(), i);
        ASSERT_EQ(t.GetStartPos(), pos) << "token " << i;
        // Checked before len is computed, because an end lying before pos would make that unsigned
        // subtraction wrap.
        ASSERT_GE(static_cast<size_t>(t.GetEndPos()) + 1, pos + 1) << "token " << i << " covers nothing";
        const size_t len = static_cast<size_t>(t.GetEndPos()) + 1 - pos;
        if (t.GetType() == ZORPToken::NUL_BYTE) {
            ASSERT_EQ(len, 1u);
            ASSERT_EQ(text[pos], '\0');
            ASSERT_EQ(t.GetLength(), 0u);
        } else {
            ASSERT_EQ(t.GetLexemeBytes(), text.substr(pos, len)) << "token " << i;
            ASSERT_EQ(t.GetLexemeBytes().find('\0'), std::string::npos);
        }
        pos += len;
    }
    // Catches bytes left over after the last token; empty text passes with no tokens.
    ASSERT_EQ(pos, text.size());
}

}  // namespace

TEST(ZORPScannerProperty, KeywordTableHasAllKeywords) {
    EXPECT_EQ(sizeof(zorplex::kZORPKeywords) / sizeof(zorplex::kZORPKeywords[0]), 376u);
    // Lexing each entry alone must give a single KEYWORD with the full lexeme, so an entry that is
    // split or claimed by another rule fails.
    for (const char* kw : zorplex::kZORPKeywords) EXPECT_EQ(lextest::Kinds(lextest::Lex(kw)), std::string("KEYWORD ") + kw);
}

TEST(ZORPScannerProperty, AgreesWithTheRulesOnRandomText) {
    const ReferenceScanner reference;
    // The fixed seed repeats the same texts from run to run with a given standard library, so a
    // reported round can be reproduced.
    std::mt19937 rng(20261213);
    for (int round = 0; round < 1500; ++round) {
        // Texts have 1 to 14 pieces; the reference tries every rule at every position, so it suits
        // short input.
        const std::string text = RandomText(rng, 1 + round % 14);
        const std::vector<Tok> expected = reference.Scan(text);
        const std::vector<Tok> actual = Actual(text);
        ASSERT_TRUE(expected == actual) << "round " << round << "\nexpected: " << Show(expected)
                                        << "\nactual:   " << Show(actual);
    }
}

TEST(ZORPScannerProperty, EveryByteLandsInExactlyOneToken) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 200; ++round) {
        // Round 0 checks the empty text, and round 199 joins 199 pieces with 199 raw bytes.
        std::string text = RandomText(rng, static_cast<size_t>(round));
        // Plus raw binary.
        for (int i = 0; i < round; ++i) text += static_cast<char>(byte(rng));
        SCOPED_TRACE(round);
        CheckCoverage(text, lextest::Lex(text));
    }
}

TEST(ZORPScannerProperty, HostileInputIsScannedInLinearTime) {
    // Each of these would make a naive longest-match scanner go quadratic or
    // deep; 256 KB each must pass quickly and cover every byte.
    const size_t n = 256 * 1024;
    // The inputs repeat an opening that never completes, nest without closing, or form one very
    // long run. In "<" followed by hex letters, for example, the missing ">" shows only at the end
    // of the text.
    const std::vector<std::string> texts = {
        std::string(n, '\xAB'),
        std::string(n, 'a'),
        "(" + std::string(n, '('),
        "<~" + std::string(n, '~'),
        std::string(n, '<'),
        "<" + std::string(n, 'a'),
        std::string(n, '\0'),
        "%" + std::string(n, 'x'),
        std::string(n, ' '),
        "a" + std::string(n, '\xBB'),
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        CheckCoverage(texts[i], lextest::Lex(texts[i]));
    }
    std::string mixed;
    while (mixed.size() < n) mixed += "\xAB\xAB\xAB\xAB a'*'\xAB\xAB x\xBB\xBB\xBB'*' <0 0 (\\";
    CheckCoverage(mixed, lextest::Lex(mixed));
}

TEST(ZORPScannerProperty, TokenizerKeepsMaskedTokensUpToTheFirstNul) {
    std::mt19937 rng(99);
    for (int round = 0; round < 100; ++round) {
        const std::string text = RandomText(rng, 12);
        // With no NUL, find returns npos and substr takes the whole text. Lexing the full text
        // instead would turn a string cut by the NUL into BROKEN_STRING, while the tokenizer sees
        // it as OPEN_STRING.
        const std::string head = text.substr(0, text.find('\0'));
        std::vector<ZORPToken> all = lextest::Lex(head);
        const int mask = ZORPToken::SIGNIFICANT_TYPES;
        ZORPTokenizer tz(ZORPLexText(text), mask);
        int kept = 0;
        for (const ZORPToken& t : all) {
            // Token types are bit flags, so a token is kept when it shares a bit with the mask.
            if (!(t.GetType() & static_cast<unsigned>(mask))) continue;
            // Must hold before reading on, as GetNextToken returns an EMPTY token past the end.
            ASSERT_TRUE(tz.HasMoreTokens());
            const ZORPToken got = tz.GetNextToken();
            EXPECT_EQ(got.GetType(), t.GetType());
            EXPECT_EQ(got.GetLexemeBytes(), t.GetLexemeBytes());
            EXPECT_EQ(got.GetStartPos(), t.GetStartPos());
            EXPECT_EQ(got.GetEndPos(), t.GetEndPos());
            EXPECT_EQ(got.GetIndex(), 0xFFFFFFFFu);
            ++kept;
        }
        EXPECT_FALSE(tz.HasMoreTokens());
        EXPECT_EQ(tz.CountTokens(), kept);
    }
}

TEST(ZORPScannerProperty, HundredMegabyteTextWithHugeLines) {
    // One 40 MB string holding line breaks and NUL-free binary, a 40 MB comment
    // line and a 20 MB word: three tokens, each its bytes.
    std::string text = "(";
    text.reserve(100u * 1024 * 1024 + 16);
    for (size_t i = 0; text.size() < 40u * 1024 * 1024; ++i) {
        // Values run from 1 to 254, so no NUL can break the string. Parentheses and backslashes
        // become "x", which leaves the ")" appended below as the only one that can close it.
        const char c = static_cast<char>(1 + (i * 7919) % 254);
        text += (c == '(' || c == ')' || c == '\\') ? 'x' : c;
    }
    text += ")%";
    text.append(40u * 1024 * 1024, 'c');
    text += "\n";
    // Fills the text to exactly 100 MB; the word gets 20 MB less the three bytes of ")%" and the
    // newline.
    text.append(100u * 1024 * 1024 - text.size(), 'w');
    const std::vector<ZORPToken> tokens = lextest::Lex(text);
    // The newline that ends the comment is the fourth token, beside the three huge ones.
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[0].GetType(), static_cast<unsigned>(ZORPToken::STRING));
    EXPECT_EQ(tokens[1].GetType(), static_cast<unsigned>(ZORPToken::COMMENT));
    EXPECT_EQ(tokens[2].GetType(), static_cast<unsigned>(ZORPToken::NEWLINE));
    EXPECT_EQ(tokens[3].GetType(), static_cast<unsigned>(ZORPToken::UNKNOWN));
    CheckCoverage(text, tokens);
}
