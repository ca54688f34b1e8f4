// The native control's whole text as bytes: read in one pass from its own
// buffer, it gives what the own control's conversion (through the model)
// gives, byte for byte, for every code page and guillemet placement.
#include "ModalAnswerer.h"
#include "TestUtil.h"
#include "Utf8CodePages.h"
#include "TextEditorModel.h"
#include "text/ZORPCodePages.h"
#include "ZORPTextCtrlFactory.h"
#include "ZORPTextCtrlFactory_MSW.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <cstring>
#include <memory>
#include <string>

namespace {
wxString GvBytes(const std::string& s) { return wxString::From8BitData(s.data(), s.size()); }
std::string GvBytes(const wxString& s) { return std::string(s.To8BitData().data(), s.length()); }
}  // namespace

TEST(NativeGetValue, GivesTheOwnControlsBytes) {
    const struct {
        const char* what;
        long codePage;      // the text is set in it
        long readCodePage;  // the control is switched to it before reading (0: the same)
        std::string text;
        std::string value;      // GetValue, guillemet codes restored
        std::string withCodes;  // GetValue keeping the codes
    } cases[] = {
        {"CP-1252, guillemets before and after the data start", 1252, 0,
         "(\xAB) show\r\n\xAB" "A\xBB SH\r\n% STARTLM \xAB\r\n(STARTDBM \xBB) SH\r\nSTARTDBM\r\n\xAB" "d\xBB\r\n",
         "(\xAB) show\r\n\xAB" "A\xBB SH\r\n% STARTLM \xAB\r\n(STARTDBM \xBB) SH\r\nSTARTDBM\r\n\xAB" "d\xBB\r\n",
         "(\x01) show\r\n\x01" "A\x02 SH\r\n% STARTLM \x01\r\n(STARTDBM \x02) SH\r\nSTARTDBM\r\n\xAB" "d\xBB\r\n"},
        {"Shift_JIS with 0x5C trail bytes", 932, 0,
         "(\x95\x5C\x83\x5C) show\r\n(\x82\xA0) SH\r\nSTARTXML\r\n\x95\x5C\r\n",
         "(\x95\x5C\x83\x5C) show\r\n(\x82\xA0) SH\r\nSTARTXML\r\n\x95\x5C\r\n",
         "(\x95\x5C\x83\x5C) show\r\n(\x82\xA0) SH\r\nSTARTXML\r\n\x95\x5C\r\n"},
        {"UTF-8, guillemets as their single bytes in the code part", 65001, 0,
         "(caf\xC3\xA9 \xC2\xAB\xF0\x9F\x98\x80) show\r\nSTARTLM\r\n\xC2\xBB\r\n",
         "(caf\xC3\xA9 \xAB\xF0\x9F\x98\x80) show\r\nSTARTLM\r\n\xC2\xBB\r\n",
         "(caf\xC3\xA9 \x01\xF0\x9F\x98\x80) show\r\nSTARTLM\r\n\xC2\xBB\r\n"},
        {"no data start", 1252, 0, "\xAB" "A\xBB SH\r\n(STARTLM) SH\r\n% STARTLM\r\n\xBB\r\n",
         "\xAB" "A\xBB SH\r\n(STARTLM) SH\r\n% STARTLM\r\n\xBB\r\n",
         "\x01" "A\x02 SH\r\n(STARTLM) SH\r\n% STARTLM\r\n\x02\r\n"},
        {"a character the code page lacks", 65001, 1252, "(\xE6\x97\xA5 \xC2\xAB \xC3\xA9) show\r\n",
         "(? \xAB \xE9) show\r\n", "(? \x01 \xE9) show\r\n"},
        {"LF, lone CR and CR LF", 1252, 0, "a\rb\n\xAB\r\n STARTTPM\n\xAB\r", "a\rb\n\xAB\r\n STARTTPM\n\xAB\r",
         "a\rb\n\x01\r\n STARTTPM\n\xAB\r"},
        {"empty", 1252, 0, "", "", ""},
    };
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t");
    ZORPTextCtrlFactory_QRN ownFactory;
    ZORPTextCtrlFactory_MSW nativeFactory;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        zorptest::ModalAnswerer::Get().Reset();
        std::unique_ptr<ZORPTextCtrl> own(ownFactory.Create(nullptr, nullptr, nullptr, nullptr, frame, wxID_ANY,
                                                            "", wxDefaultPosition, wxDefaultSize, 0));
        std::unique_ptr<ZORPTextCtrl> nat(nativeFactory.Create(nullptr, nullptr, nullptr, nullptr, frame,
                                                               wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0));
        for (ZORPTextCtrl* t : {own.get(), nat.get()}) {
            t->SetCharEncoding(CodePageToEncodingIndex(c.codePage));
            t->SetValue(GvBytes(c.text), false);
            if (c.readCodePage) t->SetCharEncoding(CodePageToEncodingIndex(c.readCodePage));
        }
        EXPECT_EQ(GvBytes(nat->GetValue(false, false)), c.value);
        EXPECT_EQ(GvBytes(nat->GetValue(false, true)), c.withCodes);
        for (bool system : {false, true})
            for (bool keep : {false, true})
                EXPECT_EQ(GvBytes(nat->GetValue(system, keep)), GvBytes(own->GetValue(system, keep)))
                    << "system " << system << " keep " << keep;
        // Characters the code page lacks are the callers' to refuse: no message here.
        EXPECT_TRUE(zorptest::ModalAnswerer::Get().Seen().empty());
    }
    frame->Destroy();
}

// Whether a command-dialog edit keeps the text, answered from the control's
// own buffer: the same answer as decoding the document's value and the
// system's and comparing them, including characters a code page writes as
// another (U+00A5 and U+301C through Shift_JIS), guillemets in the code part
// (held as codes by both values) and after the data start.
TEST(NativeGetValue, CodePagesAgreeAsTheDecodedValuesDo) {
    const struct {
        const char* what;
        const char* system;  // ZORP_CODEPAGE
        long codePage;       // the document's, chosen after the text is set
        const char* utf8;
        int agree;
    } cases[] = {
        {"Japanese and ASCII", "65001", 932, "(\xE3\x81\x82 a\\\\) SH\n% \xE8\xA1\xA8\n", 1},
        {"wave dash", "65001", 932, "(\xE3\x80\x9C) SH\n", 0},
        {"yen sign", "65001", 932, "(a) SH\n(\xC2\xA5) SH\n", 0},
        {"a character Shift_JIS lacks", "65001", 932, "(caf\xC3\xA9) SH\n", 0},
        {"guillemets in the code part", "65001", 932, "\xC2\xAB" "A\xC2\xBB SH\nSTARTLM\nx\n", 1},
        {"guillemets after the data start", "65001", 932, "(a) SH\nSTARTLM\n\xC2\xAB" "d\xC2\xBB\n", 0},
        {"outside the BMP", "65001", 936, "(\xE4\xB8\xAD \xF0\x9F\x98\x80) SH\n", 0},
        {"GBK", "65001", 936, "(\xE4\xB8\xAD) SH\n", 1},
        {"single-byte system, Japanese", "1252", 932, "(\xE3\x81\x82) SH\n", 0},
        {"single-byte system, ASCII", "1252", 932, "(abc) SH\n", 1},
        {"empty", "65001", 932, "", 1},
    };
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t");
    ZORPTextCtrlFactory_MSW factory;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        zorptest::EnvOverride pin("ZORP_CODEPAGE", c.system);
        std::unique_ptr<ZORPTextCtrl> t(
            factory.Create(nullptr, nullptr, nullptr, nullptr, frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0));
        t->SetCharEncoding(CodePageToEncodingIndex(65001));
        t->SetValue(GvBytes(std::string(c.utf8)), false);
        t->SetCharEncoding(CodePageToEncodingIndex(c.codePage));
        ASSERT_EQ(c.codePage, t->GetValueCodePage(false));
        ASSERT_NE(t->GetValueCodePage(false), t->GetValueCodePage(true));
        EXPECT_EQ(c.agree, t->ValueCodePagesAgree());
        wxString document, system;
        ASSERT_TRUE(ZORPConvertToUnicode(t->GetValue(false, true), t->GetValueCodePage(false), document));
        ASSERT_TRUE(ZORPConvertToUnicode(t->GetValue(true, true), t->GetValueCodePage(true), system));
        EXPECT_EQ(c.agree == 1, document == system);
    }
    frame->Destroy();
}

// What the walk cannot judge is left to the callers' comparison of both values.
TEST(NativeGetValue, CodePagesAgreementLeavesWhatItCannotTell) {
    const struct {
        const char* what;
        std::string utf8;
        long a, b;
    } cases[] = {
        {"not UTF-8", "(a) SH\n\x80", 932, 65001},
        {"a cut sequence", "(a) SH\n\xE3\x81", 932, 65001},
        {"a surrogate", "\xED\xA0\x80", 932, 65001},
        {"shift states", "(\xE3\x81\x82) SH\n", 50220, 65001},
        {"an unknown code page", "(a) SH\n", 4711, 65001},
    };
    for (const auto& c : cases)
        EXPECT_EQ(-1, textnat::Utf8CodePagesAgree(c.utf8.data(), c.utf8.size(), 0, c.a, c.b)) << c.what;
}

// A character at a time gives the bytes a conversion of the whole text gives,
// in every kind of code page it takes; the others are left to that conversion.
TEST(NativeGetValue, CharacterWiseConversionIsTheWholeTextsConversion) {
    // ASCII, Latin-1, Japanese, the yen sign and wave dash (written as other
    // characters by Shift_JIS), outside the BMP, a tag character (written as
    // nothing), guillemet codes.
    const std::string text = "(abc) SH\r\n\x01 caf\xC3\xA9 \xC2\xAB\xC2\xBB \xE3\x81\x82\xE8\xA1\xA8 \xC2\xA5 "
                             "\xE3\x80\x9C \xF0\x9F\x98\x80 \xF3\xA0\x80\x81 \xE4\xB8\xAD\x02\n";
    std::string big;
    for (int i = 0; i < 2000; ++i) big += text;
    for (long cp : {1252L, 1250L, 932L, 936L, 949L, 950L, 54936L, 51932L, 65001L, 1200L, 12001L, 20127L, 437L}) {
        SCOPED_TRACE(cp);
        std::string whole, each;
        ASSERT_TRUE(ZORPConvertFromUtf8(big.data(), big.size(), cp, whole));
        ASSERT_TRUE(textnat::Utf8ToCodePage(big.data(), big.size(), 0, cp, each));
        EXPECT_TRUE(whole == each);
    }
    // Guillemets before the end of the code part written as codes 1 and 2.
    const size_t codeEnd = big.size() / 2;
    std::string coded;
    for (size_t i = 0; i < big.size(); ++i) {
        if (i + 1 < codeEnd && big[i] == '\xC2' && (big[i + 1] == '\xAB' || big[i + 1] == '\xBB'))
            coded += big[++i] == '\xAB' ? '\x01' : '\x02';
        else
            coded += big[i];
    }
    std::string out;
    for (long cp : {1252L, 932L, 65001L, 1200L}) {
        SCOPED_TRACE(cp);
        std::string whole, each;
        ASSERT_TRUE(ZORPConvertFromUtf8(coded.data(), coded.size(), cp, whole));
        ASSERT_TRUE(textnat::Utf8ToCodePage(big.data(), big.size(), codeEnd, cp, each));
        EXPECT_TRUE(whole == each);
    }
    for (long cp : {50220L, 50225L, 1255L, 1258L, 4711L}) EXPECT_FALSE(textnat::Utf8ToCodePage("a", 1, 0, cp, out)) << cp;
    for (const char* bad : {"a\xC3", "a\x80z", "\xED\xA0\x80", "\xC0\xAF", "\xF5\x80\x80\x80"})
        EXPECT_FALSE(textnat::Utf8ToCodePage(bad, strlen(bad), 0, 1252, out)) << bad;
}

// Runs of ASCII are taken eight bytes at a time: a character that is not
// ASCII (or a byte that is not UTF-8) is found at every offset within and
// after a run, whatever ASCII follows it, and decides as a walk a character
// at a time does.
TEST(NativeGetValue, AsciiRunsAtEveryAlignment) {
    const struct {
        const char* what;
        std::string character;
        int agree;  // Shift_JIS against UTF-8
    } cases[] = {
        {"Latin-1 Shift_JIS lacks", "\xC3\xA9", 0},
        {"yen sign (0x5C in Shift_JIS)", "\xC2\xA5", 0},
        {"Japanese", "\xE3\x81\x82", 1},
        {"Japanese with 0x5C trail byte", "\xE8\xA1\xA8", 1},
        {"guillemet after the code part", "\xC2\xAB", 0},
        {"a stray continuation byte", "\x80", -1},
        {"a cut sequence", "\xE3\x81", -1},
    };
    for (const auto& c : cases) {
        for (size_t before = 0; before <= 17; ++before) {
            for (size_t after : {size_t(0), size_t(1), size_t(8), size_t(9)}) {
                SCOPED_TRACE(testing::Message() << c.what << ", " << before << " before, " << after << " after");
                const std::string text = std::string(before, 'a') + c.character + std::string(after, '\\');
                EXPECT_EQ(c.agree, textnat::Utf8CodePagesAgree(text.data(), text.size(), 0, 932, 65001));
                for (long cp : {1252L, 932L}) {
                    std::string whole, each;
                    const bool converted = ZORPConvertFromUtf8(text.data(), text.size(), cp, whole);
                    const bool walked = textnat::Utf8ToCodePage(text.data(), text.size(), 0, cp, each);
                    EXPECT_EQ(c.agree >= 0, walked) << cp;
                    if (converted && walked) {
                        EXPECT_TRUE(whole == each) << cp;
                    }
                }
            }
        }
    }
    // All ASCII, of every length about a word's.
    for (size_t n = 0; n <= 17; ++n) {
        const std::string text(n, 'z');
        std::string each;
        ASSERT_TRUE(textnat::Utf8ToCodePage(text.data(), text.size(), 0, 932, each));
        EXPECT_EQ(text, each);
        EXPECT_EQ(1, textnat::Utf8CodePagesAgree(text.data(), text.size(), 0, 932, 65001));
    }
}
