// Properties of the XML lexer over random and real texts, and its agreement
// with expat on the element structure of well-formed files of the system.
#include "XMLLexer.h"
#include "XMLTokenIterator.h"

#include "TestUtil.h"

#include <expat.h>
#include <gtest/gtest.h>

#include <chrono>
#include <glob.h>
#include <random>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Files of Debian's shared-mime-info and iso-codes packages (installed by the
// dependency script) and of fontconfig.
std::vector<std::string> SystemXmlFiles() {
    std::vector<std::string> files;
    for (const char* pattern : {"/usr/share/mime/packages/*.xml", "/usr/share/xml/iso-codes/*.xml",
                                "/etc/fonts/conf.d/*.conf", "/usr/share/dbus-1/interfaces/*.xml"}) {
        // Zeroed first, because globfree also runs after a glob that found nothing or failed.
        glob_t g{};
        // A pattern without matches returns non-zero and adds nothing, so a machine lacking one of
        // the packages still supplies the files of the others.
        if (glob(pattern, 0, nullptr, &g) == 0) {
            // The paths are copied into strings here, before globfree releases the array they come
            // from.
            for (size_t i = 0; i < g.gl_pathc; ++i) files.push_back(g.gl_pathv[i]);
        }
        globfree(&g);
    }
    return files;
}

// Ranges tile the text in order, one bit per token, lexemes are the bytes the
// kind names, and looking ahead always shows what the next take returns.
void CheckProperties(const std::string& text, unsigned int mask) {
    std::vector<XMLLexer::Record> records;
    ASSERT_TRUE(XMLLexer::LexIt(text, records));
    size_t next = 0;
    for (const XMLLexer::Record& r : records) {
        // No gap and no overlap: a record must start where the one before it stopped. For "<a>x"
        // the records cover 0 to 2 and 3 to 3, and next runs 0, 3, 4.
        ASSERT_EQ(r.start, next);
        ASSERT_GE(r.end, r.start);
        ASSERT_NE(r.type, 0u);
        // Clearing the lowest set bit must leave nothing: 4 & 3 is 0, but 6 & 5 is 4. Zero would
        // pass as well, hence the check before this one.
        ASSERT_EQ(r.type & (r.type - 1), 0u);
        // The "/>" of an empty element names the element of the tag before it.
        if (r.type != XMLToken::END_TAG) {
            ASSERT_GE(r.lexemeStart, r.start);
        }
        // End positions are inclusive, so end + 1 is the first byte after the token; a lexeme may
        // reach up to it but not beyond.
        ASSERT_LE(size_t(r.lexemeStart) + r.lexemeLength, size_t(r.end) + 1);
        if (r.type == XMLToken::START_TAG) {
            ASSERT_EQ(r.lexemeStart, r.start + 1);
        }
        if (r.type == XMLToken::CHARACTER_DATA || r.type == XMLToken::OTHER) {
            ASSERT_EQ(r.lexemeStart, r.start);
            ASSERT_EQ(r.lexemeLength, r.end - r.start + 1);
        }
        next = size_t(r.end) + 1;
    }
    // Catches bytes dropped at the end of the text. For an empty text there are no records and
    // both sides are 0.
    ASSERT_EQ(next, text.size());

    XMLTokenIterator it(text, mask);
    size_t taken = 0;
    while (it.HasMoreTokensForward()) {
        // The look-ahead has to come before the take, since the take moves the position on.
        const XMLToken ahead = it.LookAheadNextToken();
        const XMLToken got = it.GetNextToken();
        ASSERT_EQ(ahead.GetType(), got.GetType());
        ASSERT_EQ(ahead.GetStartPos(), got.GetStartPos());
        ASSERT_EQ(ahead.GetLexemeBytes(), got.GetLexemeBytes());
        ASSERT_NE(got.GetType() & mask, 0u);
        // Also ends the loop if the iterator stops advancing: it can't hand out more tokens than
        // the lexer made records.
        ASSERT_LE(++taken, records.size());
    }
    ASSERT_EQ(it.GetNextToken().GetType(), XMLToken::NONE);
}

// Joins randomly picked markup fragments, which gives unclosed quotes, stray ends and nested
// openings far more often than random bytes do. Zero pieces give an empty text.
std::string TagSoup(std::mt19937& rng, size_t pieces) {
    using namespace std::string_view_literals;
    // The sv literals carry their length, so the last piece is one NUL byte; as a plain C string
    // it would be empty.
    static const std::string_view kPieces[] = {"<"sv, ">"sv, "</"sv, "/>"sv, "<a"sv, "<b x='"sv, "'"sv, "\""sv,
                                               "="sv, " "sv, "\n"sv, "<!--"sv, "-->"sv, "<![CDATA["sv, "]]>"sv,
                                               "<?"sv, "?>"sv, "<?xml"sv, "<!DOCTYPE"sv, "["sv, "]"sv, "text"sv,
                                               "&amp;"sv, "\xEF\xBB\xBF"sv, "\x80\xFF"sv, "\0"sv};
    // Both bounds of the distribution are inclusive, hence the - 1.
    std::uniform_int_distribution<size_t> pick(0, std::size(kPieces) - 1);
    std::string out;
    for (size_t i = 0; i < pieces; ++i) out += kPieces[pick(rng)];
    return out;
}

TEST(XMLLexerPropertyTest, RandomBytesTagSoupAndMutatedFiles) {
    // The fixed seed repeats the same sequence of numbers on each run; only the number of rounds
    // depends on the speed of the machine.
    std::mt19937 rng(20261213);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    const unsigned int masks[] = {XMLToken::ALL_TYPES, XMLToken::TREE_TYPES, XMLToken::START_TAG | XMLToken::END_TAG,
                                  XMLToken::CHARACTER_DATA};
    std::vector<std::string> samples;
    for (const std::string& path : SystemXmlFiles()) {
        std::string bytes;
        if (zorptest::ReadFile(path, bytes) && bytes.size() < 200000) samples.push_back(bytes);
        if (samples.size() >= 20) break;
    }
    size_t rounds = 0;
    // Runs until the time is up, but for at least 50 rounds on a slow machine.
    while (std::chrono::steady_clock::now() < deadline || rounds < 50) {
        std::string text;
        // The input kind follows rounds % 3 and the mask rounds % 4, so twelve successive rounds
        // pair each kind with each mask. Round 5, for example, is a mutated file with TREE_TYPES.
        switch (rounds % 3) {
            case 0: {
                // Drawn as int and cast afterwards, because the standard distribution isn't
                // defined for char types.
                std::uniform_int_distribution<int> byte(0, 255);
                text.resize(rounds % 300);
                for (char& c : text) c = static_cast<char>(byte(rng));
                break;
            }
            case 1: text = TagSoup(rng, rounds % 120); break;
            default:
                if (samples.empty()) {
                    text = TagSoup(rng, 40);
                } else {
                    text = samples[rounds % samples.size()];
                    std::uniform_int_distribution<size_t> at(0, text.size());
                    text.resize(at(rng));
                    // The offsets are drawn for the full file, so the modulo brings them into the
                    // cut text: 5000 in a text of 1200 bytes becomes 200. A text cut to nothing is
                    // left alone, as the modulo would divide by zero.
                    for (int flips = 0; flips < 5 && !text.empty(); ++flips) {
                        text[at(rng) % text.size()] = static_cast<char>(rng());
                    }
                }
        }
        CheckProperties(text, masks[rounds % 4]);
        // A failed ASSERT only leaves CheckProperties, so the test has to ask for it here to stop
        // and print the input.
        if (HasFatalFailure()) {
            ADD_FAILURE() << "input of round " << rounds << ": " << text;
            return;
        }
        ++rounds;
    }
}

struct ExpatEvents {
    std::vector<std::string> events;  // "+name" and "-name"
};

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char**) {
    // The pointer is the one ExpatElements registered with XML_SetUserData, passed back by expat
    // with each event.
    static_cast<ExpatEvents*>(data)->events.push_back(std::string("+") + name);
}

void XMLCALL OnEnd(void* data, const XML_Char* name) {
    static_cast<ExpatEvents*>(data)->events.push_back(std::string("-") + name);
}

// Element events of a well-formed text, or false where expat rejects it.
bool ExpatElements(const std::string& text, std::vector<std::string>& events) {
    XML_Parser parser = XML_ParserCreate(nullptr);
    ExpatEvents collected;
    XML_SetUserData(parser, &collected);
    XML_SetElementHandler(parser, OnStart, OnEnd);
    // The final 1 marks the text as complete, so an element still open at its end counts as an
    // error rather than as a wait for more data.
    const bool ok = XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    // After a rejection this holds the events up to the error; the caller must look at the result
    // first.
    events = std::move(collected.events);
    return ok;
}

TEST(XMLLexerPropertyTest, ElementStructureMatchesExpatOnSystemFiles) {
    const std::vector<std::string> files = SystemXmlFiles();
    ASSERT_FALSE(files.empty()) << "no XML files of the system packages found";
    size_t compared = 0;
    for (const std::string& path : files) {
        std::string text;
        if (!zorptest::ReadFile(path, text)) continue;
        std::vector<std::string> expected;
        // Files expat rejects are passed over, as they offer no reference to compare with.
        if (!ExpatElements(text, expected)) continue;
        std::vector<std::string> ours;
        // With only tags let through, "<e/>" yields a start and an end token, matching the two
        // events expat reports for it: "+e" and "-e".
        XMLTokenIterator it(text, XMLToken::START_TAG | XMLToken::END_TAG);
        while (it.HasMoreTokensForward()) {
            const XMLToken t = it.GetNextToken();
            ours.push_back((t.GetType() == XMLToken::START_TAG ? "+" : "-") + t.GetLexemeBytes());
        }
        EXPECT_EQ(ours, expected) << path;
        ++compared;
    }
    // Without this the test would pass even if all files had been skipped.
    EXPECT_GT(compared, 0u);
}

}  // namespace
