// Token sequences of the XML lexer and the forward iterator's selection rules.
#include "XMLLexer.h"
#include "XMLTokenIterator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Expects a single kind bit; NONE or a combination of bits ends up as "?".
std::string KindName(unsigned int type) {
    switch (type) {
        case XMLToken::DECLARATION: return "DECL";
        case XMLToken::START_TAG: return "START";
        case XMLToken::END_TAG: return "END";
        case XMLToken::CHARACTER_DATA: return "TEXT";
        case XMLToken::BYTE_ORDER_MARK: return "BOM";
        case XMLToken::OTHER: return "OTHER";
        case XMLToken::CDATA_START: return "CDATA[";
        case XMLToken::CDATA_END: return "]]";
        default: return "?";
    }
}

// "KIND lexeme" per token, joined by " | ".
std::string Kinds(const std::string& text) {
    XMLTokenIterator it(text);
    std::string out;
    while (it.HasMoreTokensForward()) {
        const XMLToken t = it.GetNextToken();
        // The separator goes before all tokens but the first. An empty lexeme still leaves the
        // blank after its kind, which is why the table has "DECL  |" and "END ".
        if (!out.empty()) out += " | ";
        out += KindName(t.GetType()) + " " + t.GetLexemeBytes();
    }
    return out;
}

// Start and end positions must tile the text in order.
void ExpectTiling(const std::string& text) {
    std::vector<XMLLexer::Record> records;
    ASSERT_TRUE(XMLLexer::LexIt(text, records));
    size_t next = 0;
    for (const XMLLexer::Record& r : records) {
        ASSERT_EQ(r.start, next) << text;
        ASSERT_GE(r.end, r.start);
        ASSERT_EQ(r.type & (r.type - 1), 0u) << "one bit per token";
        // The name of a "/>" token lies in the tag before it, so the lexeme is only held to the
        // text and not to the token's own range.
        ASSERT_LE(size_t(r.lexemeStart) + r.lexemeLength, text.size());
        next = size_t(r.end) + 1;
    }
    // Reached only if the loop found no gap; it shows that the last token extends to the end of
    // the text.
    EXPECT_EQ(next, text.size()) << text;
}

struct Case {
    const char* text;
    const char* kinds;
};

TEST(XMLLexerTest, TokenSequences) {
    // The rows fix the edge rules. A quoted ">" doesn't end a tag, but an unclosed quote doesn't
    // swallow the next tag either. A "<" followed by a blank or "=" is text. A "]>" inside a
    // literal, comment or processing instruction doesn't end the DOCTYPE. Only "<?xml" itself is a
    // declaration, not "<?xml-stylesheet". A construct left open takes the rest of the text.
    const Case cases[] = {
        {"<?xml version=\"1.0\"?><doc a=\"1\"><rec><name>Al</name><e/></rec><!--c--><![CDATA[x<y]]></doc>",
         "DECL version=\"1.0\" | START doc | START rec | START name | TEXT Al | END name | START e | END e | "
         "END rec | OTHER <!--c--> | CDATA[ <![CDATA[ | TEXT x<y | ]] ]]> | END doc"},
        {"<?xml?><a/>", "DECL  | START a | END a"},
        {"<?xml-stylesheet href='s'?><a></a>", "OTHER <?xml-stylesheet href='s'?> | START a | END a"},
        {"\xEF\xBB\xBF<a>x</a>", "BOM \xEF\xBB\xBF | START a | TEXT x | END a"},
        {"<a b='>'>t</a >", "START a | TEXT t | END a"},
        {"<e x=\"1\" />", "START e | END e"},
        {"a < b <= c", "TEXT a < b <= c"},
        {"<a>1 < 2</a>", "START a | TEXT 1 < 2 | END a"},
        {"<!DOCTYPE d [<!ENTITY e \"]>\"><!-- ]> --><?p ]>?>]><d/>",
         "OTHER <!DOCTYPE d [<!ENTITY e \"]>\"><!-- ]> --><?p ]>?>]> | START d | END d"},
        {"<![CDATA[]]>", "CDATA[ <![CDATA[ | ]] ]]>"},
        {"<![CDATA[open", "CDATA[ <![CDATA[ | TEXT open"},
        {"<!-- open", "OTHER <!-- open"},
        {"<!ELEMENT x ANY>", "OTHER <!ELEMENT x ANY>"},
        {"<a x=\"1<b>t</b>", "START a | START b | TEXT t | END b"},
        {"</>", "END "},
        {"<", "TEXT <"},
        {"</", "END "},
        {"<a", "START a"},
        {"", ""},
        {"&amp;&#60;", "TEXT &amp;&#60;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Kinds(c.text), c.kinds) << c.text;
        ExpectTiling(c.text);
    }
}

TEST(XMLLexerTest, PositionsAndAttributes) {
    // The tag is 18 bytes long: the start token takes 0 to 15, including the blank before the
    // slash, and the "/>" is an end token of its own at 16 and 17.
    XMLTokenIterator it(std::string("<e a=\"1\"  b='2' />"));
    const XMLToken start = it.GetNextToken();
    EXPECT_EQ(start.GetType(), XMLToken::START_TAG);
    EXPECT_EQ(start.GetStartPos(), 0u);
    EXPECT_EQ(start.GetEndPos(), 15u);
    // The blanks around the attributes are cut off, while the two between them stay.
    EXPECT_EQ(start.GetAttributeBytes(), "a=\"1\"  b='2'");
    const XMLToken end = it.GetNextToken();
    EXPECT_EQ(end.GetType(), XMLToken::END_TAG);
    // The "/>" holds no name, so the lexeme is taken from the start tag.
    EXPECT_EQ(end.GetLexemeBytes(), "e");
    EXPECT_EQ(end.GetStartPos(), 16u);
    EXPECT_EQ(end.GetEndPos(), 17u);
}

TEST(XMLLexerTest, IteratorMasksAndEnd) {
    XMLTokenIterator it(wxString::From8BitData("<?xml version=\"1.0\"?>\n<a>x</a>"), XMLToken::TREE_TYPES);
    // Look-ahead takes nothing; a mask passes over other kinds.
    EXPECT_EQ(it.LookAheadNextToken().GetType(), XMLToken::CHARACTER_DATA);
    // A mask given to a call replaces the constructor's for that call only; the next line gets the
    // line break after the declaration again.
    EXPECT_EQ(it.LookAheadNextToken(XMLToken::START_TAG).GetLexemeBytes(), "a");
    EXPECT_EQ(it.LookAheadNextToken().GetType(), XMLToken::CHARACTER_DATA);
    // The declaration can still be taken, although the look-aheads passed over it, because they
    // left the position at the start.
    EXPECT_EQ(it.GetNextToken(XMLToken::DECLARATION).GetLexemeBytes(), "version=\"1.0\"");
    // Taking with a mask does consume what it passes over: the line break, "<a>" and "x" are gone,
    // and nothing remains.
    EXPECT_EQ(it.GetNextToken(XMLToken::END_TAG).GetLexemeBytes(), "a");
    EXPECT_FALSE(it.HasMoreTokensForward());
    const XMLToken past = it.GetNextToken();
    EXPECT_EQ(past.GetType(), XMLToken::NONE);
    EXPECT_TRUE(past.GetLexemeBytes().empty());
    // The end is lasting: another take gives NONE again, even with the widest mask.
    EXPECT_EQ(it.GetNextToken(XMLToken::ALL_TYPES).GetType(), XMLToken::NONE);
}

// Byte strings keep every byte: high bytes and NULs pass through unchanged.
TEST(XMLLexerTest, BytesSurviveUnchanged) {
    // The length is given because of the NUL in the middle: 6 bytes of start tag, 3 of text and 7
    // of end tag make 16.
    const std::string text("<n\xE4me>\xFF\x00\x80</n\xE4me>", 16);
    XMLTokenIterator it(wxString::From8BitData(text.data(), text.size()));
    EXPECT_EQ(it.GetText(), text);
    // GetLexeme gives one character per byte here, so it must equal the same bytes read as 8-bit
    // data.
    EXPECT_EQ(it.GetNextToken().GetLexeme(), wxString::From8BitData("n\xE4me"));
    EXPECT_EQ(it.GetNextToken().GetLexemeBytes(), std::string("\xFF\x00\x80", 3));
    EXPECT_EQ(it.GetNextToken().GetLexemeBytes(), "n\xE4me");
}

// No recursion: deep nesting and a long text run lex in one pass.
TEST(XMLLexerTest, DeepNestingAndLongRuns) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    for (int i = 0; i < 100000; ++i) deep += "</a>";
    std::vector<XMLLexer::Record> records;
    ASSERT_TRUE(XMLLexer::LexIt(deep, records));
    // 100000 start and 100000 end tags, with no empty text tokens between adjacent tags.
    EXPECT_EQ(records.size(), 200000u);

    const std::string run = "<t>" + std::string(10 * 1024 * 1024, 'x') + "</t>";
    // The vector still holds the 200000 records from above; the count of 3 below shows that LexIt
    // replaces them instead of appending.
    ASSERT_TRUE(XMLLexer::LexIt(run, records));
    ASSERT_EQ(records.size(), 3u);
    // The 10 MiB of text stay one token and aren't split into blocks.
    EXPECT_EQ(records[1].lexemeLength, 10u * 1024 * 1024);
}

}  // namespace

// A text with characters above U+00FF is no byte string: it is read as
// UTF-8, never past its end.
TEST(XMLLexerTest, TextsBeyondLatin1AreReadAsUtf8) {
    // The a-umlaut alone would fit into a byte, but the other two characters don't, so the whole
    // text turns into UTF-8 and the umlaut becomes the two bytes C3 A4 as well.
    const wxString text(L"<n\u00e4me a=\"\u65e5\">\u20ac</n\u00e4me>");
    XMLTokenIterator it(text);
    EXPECT_EQ(it.GetText(), std::string(text.utf8_str()));
    EXPECT_EQ(it.GetNextToken().GetLexemeBytes(), "n\xC3\xA4me");
    EXPECT_EQ(it.GetNextToken().GetLexemeBytes(), "\xE2\x82\xAC");
    EXPECT_EQ(it.GetNextToken().GetLexemeBytes(), "n\xC3\xA4me");
    EXPECT_FALSE(it.HasMoreTokensForward());
}
