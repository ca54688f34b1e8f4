// Passing over plain lines: the scan that passes lines over gives the tokens
// of the scan that cuts every token, and the lines it passes are exactly
// those whose tokens end on them.
#include <gtest/gtest.h>

#include "ZORPScanner.h"
#include "ZORPToken.h"

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using zorplex::ScanToken;
using zorplex::Scanner;

std::vector<ScanToken> AllTokens(const std::string& text) {
    std::vector<ScanToken> tokens;
    Scanner scanner(text.data(), text.size());
    ScanToken t{0, 0, 0};
    while (scanner.Next(t)) tokens.push_back(t);
    return tokens;
}

// Scans with every plain line passed over; fails the test where a pass or a
// token after it differs from the token-wise scan. Returns the lines passed.
int CheckSkippingScan(const std::string& text) {
    const std::vector<ScanToken> all = AllTokens(text);
    std::map<size_t, size_t> byStart;  // token start -> index in `all`
    for (size_t i = 0; i < all.size(); ++i) byStart[all[i].start] = i;
    Scanner scanner(text.data(), text.size());
    int passed = 0;
    for (;;) {
        while (scanner.SkipPlainLine()) {
            ++passed;
            const size_t at = scanner.Position();
            // A pass ends where the token-wise scan ends a line feed's token
            // and stands at a line start.
            const auto it = byStart.find(at);
            if (at < text.size()) {
                EXPECT_NE(it, byStart.end()) << "a pass ends inside a token at " << at;
                if (it == byStart.end()) return passed;
            }
            const ScanToken& before = at < text.size() ? all[it->second - 1] : all.back();
            EXPECT_EQ(before.end, at);
            EXPECT_EQ(text[at - 1], '\n');
            EXPECT_NE(before.type, unsigned(ZORPToken::BROKEN_STRING));
        }
        ScanToken t{0, 0, 0};
        if (!scanner.Next(t)) break;
        const auto it = byStart.find(t.start);
        EXPECT_NE(it, byStart.end()) << "a token at " << t.start << " the token-wise scan does not cut";
        if (it == byStart.end()) return passed;
        const ScanToken& expected = all[it->second];
        EXPECT_EQ(t.type, expected.type) << "at " << t.start;
        EXPECT_EQ(t.end, expected.end) << "at " << t.start;
    }
    return passed;
}

}  // namespace

TEST(ZORPScannerSkip, PassesExactlyThePlainLines) {
    const struct {
        const char* name;
        std::string text;
        bool passes;  // whether the first line is passed over
    } cases[] = {
        {"names, numbers and a closed string", "100 200 moveto (a (b) \\) c) show\r\nX", true},
        {"brackets, literals, stray bytes", "[/A {1 2} ] ) \xAB" "B\xBB \x82\xA0\f\r\rx\nY", true},
        {"an empty line", "\nX", true},
        {"a string over the line feed", "(a\nb) SH\n", false},
        {"an escaped line feed in a string", "(a\\\nb) SH\n", false},
        {"a backslash before the end of the text", "(a\\", false},
        {"a string left open", "(a (b) SH\nc)\n", false},
        {"a comment", "1 SETLFI % note\nX", false},
        {"a percent sign in a string", "(100%) SH\nX", true},
        {"a hexadecimal string", "<41 42> SH\nX", false},
        {"an ASCII85 string", "<~ab~> SH\nX", false},
        {"a NUL byte", std::string("A\0B\nX", 5), false},
        {"a NUL byte in a string", std::string("(A\0B)\nX", 7), false},
        {"a marker line after it", "A\n%%QMF 1 SETLFI\n", false},
        {"a marker after a blank line", "A\n\n%%QMF 1\n", false},
        {"a marker after CR LF", "A\r\n%%%QMF\t1\n", false},
        {"a marker line itself", "(%%QMF (x\nY\n", false},
        {"no line feed", "100 SETLFI", false},
        {"CR line ends only", "1 SETLFI\r2 SETLFI\r(x\ny)\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scanner scanner(c.text.data(), c.text.size());
        EXPECT_EQ(scanner.SkipPlainLine(), c.passes);
        if (!c.passes) {
            EXPECT_EQ(scanner.Position(), 0u);
        }
        CheckSkippingScan(c.text);
    }
    // Not at a line start: nothing is passed over.
    const std::string text = "A B\nC\n";
    Scanner scanner(text.data(), text.size());
    ScanToken t{0, 0, 0};
    ASSERT_TRUE(scanner.Next(t));
    EXPECT_FALSE(scanner.SkipPlainLine());
    EXPECT_EQ(scanner.Position(), 1u);
}

TEST(ZORPScannerSkip, AgreesWithTheTokenWiseScanOnRandomLines) {
    // Lines of pieces that meet the rules a pass must respect.
    static const std::vector<std::string> kPieces = {
        "a",  "SETLFI", "12", " ",     "\t",   "(",    ")",     "\\",   "\\\\", "%",  "%%QMF ", "%%%QMF\t",
        "<",  ">",      "<~", "~>",    "/",    "[",    "]",     "{",    "}",    "\n", "\n",     "\n",
        "\r", "\r\n",   "\f", "\xAB",  "\xBB", "\x82", "\x5C",  "'M'",  "(x)",  "(a\\)b)", std::string(1, '\0')};
    std::mt19937 rng(20261216);
    std::uniform_int_distribution<size_t> pick(0, kPieces.size() - 1);
    int passed = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int pieces = 1 + round % 40;
        for (int i = 0; i < pieces; ++i) text += kPieces[pick(rng)];
        SCOPED_TRACE(round);
        passed += CheckSkippingScan(text);
        if (::testing::Test::HasFailure()) return;
    }
    // The texts give the passes something to do.
    EXPECT_GT(passed, 1000);
}
