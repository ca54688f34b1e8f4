// How the scanner cuts text: kinds, lexemes and positions, longest match and
// rule priority, strings, forms, marker lines and bad input.
#include <gtest/gtest.h>

#include "LexTestUtil.h"

using lextest::Describe;
using lextest::Kinds;
using lextest::Lex;

namespace {

// One input and the whole token list it must give, written as kind and lexeme pairs joined by " |
// ".
struct Case {
    std::string text;
    // Lexemes appear raw, so a blank token reads as its kind, a space and then the blank itself:
    // "BLANKSPACE   | " holds three spaces before the bar.
    std::string expected;
};

// A mismatch does not stop the loop, so one run reports every failing row, each with its text.
void CheckKinds(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(Kinds(Lex(c.text)), c.expected) << "text: " << c.text;
}

// Kept as separate strings because a hex escape takes in all hex digits after it: "\xABa" would be
// read as one escape, while kOpen + "a" gives two bytes.
const std::string kOpen = "\xAB";   // «
const std::string kClose = "\xBB";  // »

}  // namespace

// The longest match is settled before the kind: "ADDX" is one four-byte word, not ADD and a rest.
// A delimiter such as "(", "/" or "]" ends a keyword without a blank, but a quote does not.
TEST(ZORPScanner, KeywordsAreWholeCaseSensitiveWords) {
    CheckKinds({
        {"ADD", "KEYWORD ADD"},
        {"ADDX", "UNKNOWN ADDX"},
        {"add", "UNKNOWN add"},
        {"ADD(", "KEYWORD ADD | OPEN_STRING ("},
        {"ADD/x", "KEYWORD ADD | LITERAL /x"},
        {"2OF5", "KEYWORD 2OF5"},
        {"417VOZ", "KEYWORD 417VOZ"},
        {"SHc SHmf SHMf", "KEYWORD SHc | BLANKSPACE   | KEYWORD SHmf | BLANKSPACE   | KEYWORD SHMf"},
        {"TUMBLEDUPLEX_off", "KEYWORD TUMBLEDUPLEX_off"},
        {"BACKSP_off1", "UNKNOWN BACKSP_off1"},
        {"ADD'*'b", "COMPOUND_NAME ADD'*'b"},
        {"ADD'", "UNKNOWN ADD'"},
        {"ZSPAGE]", "KEYWORD ZSPAGE | RIGHT_BRACKET ]"},
    });
}

// "12-5" is one EFLOAT because four bytes beat the two of INTEGER "12". In the same way the
// three-byte word "12E" beats the number in front of it and is UNKNOWN. A lone "." counts as
// FLOAT, while a lone sign stays UNKNOWN.
TEST(ZORPScanner, NumbersFollowLongestMatchAndPriority) {
    CheckKinds({
        {"12", "INTEGER 12"},
        {"-5", "INTEGER -5"},
        {"+7", "INTEGER +7"},
        {".", "FLOAT ."},
        {"+.", "FLOAT +."},
        {"-.5", "FLOAT -.5"},
        {"1.55", "FLOAT 1.55"},
        {"3.", "FLOAT 3."},
        {"12-5", "EFLOAT 12-5"},
        {"12+5", "EFLOAT 12+5"},
        {"1.5E-3", "EFLOAT 1.5E-3"},
        {"1e5", "EFLOAT 1e5"},
        {"-2.E+10", "EFLOAT -2.E+10"},
        {"12E", "UNKNOWN 12E"},
        {"16#", "UNKNOWN 16#"},
        {"16#FF", "RADIX 16#FF"},
        {"2#1010 ", "RADIX 2#1010 | BLANKSPACE  "},
        {"+", "UNKNOWN +"},
        {"-", "UNKNOWN -"},
        {"#", "UNKNOWN #"},
        {"1.2.3", "UNKNOWN 1.2.3"},
        {"12ab", "UNKNOWN 12ab"},
        {"12]", "INTEGER 12 | RIGHT_BRACKET ]"},
        {"1.5E-", "UNKNOWN 1.5E-"},
        {"7(", "INTEGER 7 | OPEN_STRING ("},
    });
}

// A leading sign or "#" makes a compound name only where no number fits as far: "+12E" is one,
// while "+7" is an INTEGER. A quoted joiner needs a name on both sides, and not every byte joins:
// "q" does, "x" does not. A guillemet without its partner falls back to a stray byte, and scanning
// goes on right after it.
TEST(ZORPScanner, CompoundNames) {
    CheckKinds({
        {"#VAR", "COMPOUND_NAME #VAR"},
        {"-abc", "COMPOUND_NAME -abc"},
        {"+12E", "COMPOUND_NAME +12E"},
        {"--", "COMPOUND_NAME --"},
        {"+16#FF", "COMPOUND_NAME +16#FF"},
        {kOpen + "NAME" + kClose, "COMPOUND_NAME " + kOpen + "NAME" + kClose},
        {"a'*'b", "COMPOUND_NAME a'*'b"},
        {"A'M'B", "COMPOUND_NAME A'M'B"},
        {"a" + kClose + "'*'" + kOpen + "b" + kClose, "COMPOUND_NAME a" + kClose + "'*'" + kOpen + "b" + kClose},
        {"a'*'b" + kClose + "'*'c", "COMPOUND_NAME a'*'b" + kClose + "'*'c"},
        {kOpen + "a" + kClose + "'*'b", "COMPOUND_NAME " + kOpen + "a" + kClose + "'*'b"},
        {kOpen + "a" + kClose + "'*'" + kOpen + "b" + kClose + "'*'" + kOpen + "c" + kClose + "'*'" + kOpen + "d" +
             kClose,
         "COMPOUND_NAME " + kOpen + "a" + kClose + "'*'" + kOpen + "b" + kClose + "'*'" + kOpen + "c" + kClose +
             "'*'" + kOpen + "d" + kClose},
        {kOpen + "a'*'b", "COMPOUND_NAME " + kOpen + "a'*'b"},
        {"'*'b", "UNKNOWN '*'b"},
        {"a'*'", "UNKNOWN a'*'"},
        {"a'x'b", "UNKNOWN a'x'b"},
        {"a'**'b", "UNKNOWN a'**'b"},
        {"a'/'b", "UNKNOWN a' | LITERAL /'b"},
        {kOpen, "UNCLASSIFIED " + kOpen},
        {kClose, "UNCLASSIFIED " + kClose},
        {kOpen + "a", "UNCLASSIFIED " + kOpen + " | UNKNOWN a"},
        {kOpen + "a" + kClose + "x", "COMPOUND_NAME " + kOpen + "a" + kClose + " | UNKNOWN x"},
        {kOpen + kOpen + "a" + kClose + kClose, "COMPOUND_NAME " + kOpen + kOpen + "a" + kClose + kClose},
        {"a" + kClose, "UNKNOWN a | UNCLASSIFIED " + kClose},
        {"x'q'y'r'z", "COMPOUND_NAME x'q'y'r'z"},
    });
}

// Stray bytes are never gathered into a run, so three of them give three tokens, while two form
// feeds give one. In "//name" the first slash has no name byte after it and stands alone; the
// second starts the literal.
TEST(ZORPScanner, NamesLiteralsAndStrayBytes) {
    CheckKinds({
        {"/name", "LITERAL /name"},
        {"/", "UNCLASSIFIED /"},
        {"//", "UNCLASSIFIED / | UNCLASSIFIED /"},
        {"//name", "UNCLASSIFIED / | LITERAL /name"},
        {"<<", "UNCLASSIFIED < | UNCLASSIFIED <"},
        {">", "UNCLASSIFIED >"},
        {")\\,;\"`", "UNCLASSIFIED ) | UNCLASSIFIED \\ | UNCLASSIFIED , | UNCLASSIFIED ; | UNCLASSIFIED \" | "
                      "UNCLASSIFIED `"},
        {"\x7F\x80\xFF", "UNCLASSIFIED \x7F | UNCLASSIFIED \x80 | UNCLASSIFIED \xFF"},
        {"[]{}", "LEFT_BRACKET [ | RIGHT_BRACKET ] | LEFT_BRACE { | RIGHT_BRACE }"},
        {" \t \f\f", "BLANKSPACE  \t  | FORMFEED \f\f"},
        {"\x01", "UNCLASSIFIED \x01"},
    });
}

TEST(ZORPScanner, StringsNestEscapeAndStayOpenAtTheEnd) {
    // Offsets count bytes from zero and include the last one. The inner pair raises the depth to
    // two, so only the parenthesis at 6 closes the string.
    EXPECT_EQ(Describe(Lex("(a(b)c) ADD")), "STRING (a(b)c) 0-6 | BLANKSPACE   7-7 | KEYWORD ADD 8-10");
    // The text holds one backslash; the parenthesis it escapes does not count towards the depth.
    EXPECT_EQ(Describe(Lex("(a\\)b)")), "STRING (a\\)b) 0-5");
    EXPECT_EQ(Describe(Lex("(a))")), "STRING (a) 0-2 | UNCLASSIFIED ) 3-3");
    // One parenthesis closes only the inner level, so the token runs open to the end of the text.
    EXPECT_EQ(Describe(Lex("((a)")), "OPEN_STRING ((a) 0-3");
    EXPECT_EQ(Describe(Lex("(a\\")), "OPEN_STRING (a\\ 0-2");
    EXPECT_EQ(Describe(Lex("(a\\\nb)")), "STRING (a\\\nb) 0-5");
    EXPECT_EQ(Describe(Lex("(%not a comment\n) x")), "STRING (%not a comment\n) 0-16 | BLANKSPACE   17-17 | UNKNOWN x 18-18");
    EXPECT_EQ(Describe(Lex("(\xE3\x81\x82)")), "STRING (\xE3\x81\x82) 0-4");
}

// These texts are built with an explicit length, since a plain literal would end at its first NUL.
TEST(ZORPScanner, NulBytesCutStringsAndFormsIntoTokensOfTheirOwn) {
    // The string is not resumed after the NUL: "b" is an ordinary word and ")" a stray byte.
    EXPECT_EQ(Describe(Lex(std::string("(a\0b)", 5))),
              "BROKEN_STRING (a 0-1 | NUL_BYTE  2-2 | UNKNOWN b 3-3 | UNCLASSIFIED ) 4-4");
    // The backslash stays with the broken string and does not escape the NUL into it.
    EXPECT_EQ(Describe(Lex(std::string("(a\\\0b)", 6))),
              "BROKEN_STRING (a\\ 0-2 | NUL_BYTE  3-3 | UNKNOWN b 4-4 | UNCLASSIFIED ) 5-5");
    EXPECT_EQ(Describe(Lex(std::string("<~ab\0x", 6))), "BROKEN_STRING <~ab 0-3 | NUL_BYTE  4-4 | UNKNOWN x 5-5");
    // Neighbouring NULs are not merged, and their lexemes print as empty. A comment cut by a NUL
    // keeps its kind, unlike a string.
    EXPECT_EQ(Describe(Lex(std::string("A\0\0%c\0", 6))),
              "UNKNOWN A 0-0 | NUL_BYTE  1-1 | NUL_BYTE  2-2 | COMMENT %c 3-4 | NUL_BYTE  5-5");
    EXPECT_EQ(Describe(Lex(std::string("(\0", 2))), "BROKEN_STRING ( 0-0 | NUL_BYTE  1-1");
}

TEST(ZORPScanner, Ascii85Forms) {
    EXPECT_EQ(Describe(Lex("<~ab~> x")), "UNCLASSIFIED <~ab~> 0-5 | BLANKSPACE   6-6 | UNKNOWN x 7-7");
    // Running out of text leaves the form UNCLASSIFIED; only a NUL makes it BROKEN_STRING.
    EXPECT_EQ(Describe(Lex("<~ab")), "UNCLASSIFIED <~ab 0-3");
    EXPECT_EQ(Describe(Lex("<~~>")), "UNCLASSIFIED <~~> 0-3");
    EXPECT_EQ(Describe(Lex("<~")), "UNCLASSIFIED <~ 0-1");
    // A "~" not followed by ">" swallows up to the next ">", so the "~>" after it does not end the form.
    EXPECT_EQ(Kinds(Lex("<~a~b~>c~> y")), "UNCLASSIFIED <~a~b~>c~> | BLANKSPACE   | UNKNOWN y");
    EXPECT_EQ(Kinds(Lex("<~a\r\n\fb~>")), "UNCLASSIFIED <~a\r\n\fb~>");
}

// The form needs its ">" and nothing but hex digits, blanks, tabs and line breaks before it.
// Otherwise "<" alone is a stray byte and the rest is scanned afresh, so "<41" gives INTEGER 41.
TEST(ZORPScanner, HexStrings) {
    CheckKinds({
        {"<41 42\n43>", "HEXASCII <41 42\n43>"},
        {"<>", "HEXASCII <>"},
        {"<aF\t\r>", "HEXASCII <aF\t\r>"},
        {"<41\f42>", "UNCLASSIFIED < | INTEGER 41 | FORMFEED \f | INTEGER 42 | UNCLASSIFIED >"},
        {"<4G>", "UNCLASSIFIED < | UNKNOWN 4G | UNCLASSIFIED >"},
        {"<41", "UNCLASSIFIED < | INTEGER 41"},
    });
}

TEST(ZORPScanner, CommentsAndLineBreaks) {
    EXPECT_EQ(Describe(Lex("%c\r\nx")), "COMMENT %c 0-1 | NEWLINE \r\n 2-3 | UNKNOWN x 4-4");
    EXPECT_EQ(Describe(Lex("\n\r")), "NEWLINE \n 0-0 | NEWLINE \r 1-1");
    // The first CR is followed by another CR and stands alone; the second pairs with the LF.
    EXPECT_EQ(Describe(Lex("\r\r\n")), "NEWLINE \r 0-0 | NEWLINE \r\n 1-2");
    EXPECT_EQ(Describe(Lex("% a (b\tc")), "COMMENT % a (b\tc 0-7");
    EXPECT_EQ(Describe(Lex("%")), "COMMENT % 0-0");
}

TEST(ZORPScanner, MarkerLines) {
    // After a line feed: one KEYWORD with the break, the marker and the blanks.
    EXPECT_EQ(Describe(Lex("\n%%QMF  y")), "KEYWORD \n%%QMF   0-7 | UNKNOWN y 8-8");
    // The break takes bytes 1-2, the marker 3-7 and the tab 8, all in one token.
    EXPECT_EQ(Describe(Lex("a\r\n%%QMF\tz")), "UNKNOWN a 0-0 | KEYWORD \r\n%%QMF\t 1-8 | UNKNOWN z 9-9");
    EXPECT_EQ(Describe(Lex("\n\n%%%QMF x")), "KEYWORD \n\n%%%QMF  0-8 | UNKNOWN x 9-9");
    // Without a blank after the marker the keyword does not match, and the break and the comment
    // are cut separately.
    EXPECT_EQ(Kinds(Lex("\n%%QMFx")), "NEWLINE \n | COMMENT %%QMFx");
    // At the very start the marker itself is a comment.
    EXPECT_EQ(Kinds(Lex("%%QMF y")), "COMMENT %%QMF y");
    // Any byte but a line feed before the marker at a line start.
    EXPECT_EQ(Describe(Lex("\x04%%QMF x")), "KEYWORD \x04%%QMF  0-6 | UNKNOWN x 7-7");
    // The "(" is taken as the byte before the marker, so no string opens and "x" is a plain word.
    EXPECT_EQ(Kinds(Lex("x\n(%%QMF x")), "UNKNOWN x | NEWLINE \n | KEYWORD (%%QMF  | UNKNOWN x");
    // "%" first: the comment is longer unless the line ends after the blanks.
    EXPECT_EQ(Kinds(Lex("%%%QMF x")), "COMMENT %%%QMF x");
    // Comment and marker both match seven bytes here, and the tie goes to KEYWORD. In the case
    // before, the comment had eight.
    EXPECT_EQ(Kinds(Lex("%%%QMF \n")), "KEYWORD %%%QMF  | NEWLINE \n");
    // A carriage return alone does not start a line.
    EXPECT_EQ(Kinds(Lex("x\r\x04%%QMF y")), "UNKNOWN x | NEWLINE \r | UNCLASSIFIED \x04 | COMMENT %%QMF y");
    // After a line feed the flag holds for the next token only.
    EXPECT_EQ(Kinds(Lex("\nab%%QMF y")), "NEWLINE \n | UNKNOWN ab | COMMENT %%QMF y");
}

TEST(ZORPScanner, MultiByteTextIsNotDecoded) {
    std::string expected;
    // The counter is an int because a char could not go past 0xFF to end the loop.
    for (int c = 0x80; c <= 0xFF; ++c) {
        if (c == 0xAB) continue;  // an open guillemet followed by nothing nameable is stray too
        if (!expected.empty()) expected += " | ";
        expected += "UNCLASSIFIED " + std::string(1, static_cast<char>(c));
    }
    // The same byte is left out here, so text and expectation match one to one: 127 bytes, 127
    // tokens. 0xBB stays in, since a closing guillemet with no opening one is stray.
    std::string text;
    for (int c = 0x80; c <= 0xFF; ++c)
        if (c != 0xAB) text += static_cast<char>(c);
    EXPECT_EQ(Kinds(Lex(text)), expected);
}
