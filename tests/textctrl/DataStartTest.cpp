// The data-start command with every line-end style: found in the model and in
// bytes at the same place, and a load -> edit -> save round trip that keeps
// every byte of the data part (its guillemets above all).
#include "TextTestUtil.h"

#include "TestUtil.h"
#include "DataStartFinder.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace zttest;

namespace {

struct Sample {
    const char* what;
    const char* text;     // "|" stands for the line break under test
    const char* command;  // the text from the command on, or nullptr when there is none
};

const Sample kSamples[] = {
    {"at a line start", "%!ZORP\xAB|\xAB" "A\xBB SH|STARTDBM|\xAB" "d1\xBB|\xAB" "d2\xBB|", "STARTDBM|"},
    {"LM at a line start", "\xAB" "A\xBB SH|STARTLM|\xAB" "d\xBB|", "STARTLM|"},
    {"after blanks", "\xAB" "A\xBB SH| \t STARTXML|\xAB" "d\xBB|", "STARTXML|"},
    {"after comment and string lines holding START",
     "% START STARTDBM \xAB|(STARTLM \xBB) SH|(x)START|STARTTPM|\xAB" "d\xBB|", "STARTTPM|"},
    {"in the last line without a break", "\xAB" "A\xBB SH|STARTDBM \xAB" "d\xBB", "STARTDBM \xAB"},
    {"no command", "\xAB" "A\xBB SH|(STARTLM) SH|% STARTLM|\xAB" "A\xBB SH|", nullptr},
};

std::string WithBreaks(const char* text, const std::string& br) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p == '|') out += br;
        else out += *p;
    }
    return out;
}

std::u16string Utf8ToUtf16ForTest(const std::string& utf8) {
    const wxString text = wxString::FromUTF8(utf8.data(), utf8.size());
    std::u16string out;
    for (wxUniChar c : text) {
        const char32_t v = c.GetValue();
        if (v < 0x10000) {
            out += char16_t(v);
        } else {
            out += char16_t(0xD800 + ((v - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((v - 0x10000) & 0x3FF));
        }
    }
    return out;
}

}  // namespace

TEST(DataStart, FoundWithEveryLineEndStyle) {
    for (const char* br : {"\n", "\r\n", "\r"}) {
        for (const Sample& s : kSamples) {
            const std::string text = WithBreaks(s.text, br);
            const std::string where = std::string(s.what) + " / break " + (br[1] ? "CRLF" : br[0] == '\n' ? "LF" : "CR");
            const long expected = s.command ? long(text.find(WithBreaks(s.command, br))) : -1;
            EXPECT_EQ(expected, FindDataStartCommand(text.data(), text.size())) << where;

            Doc d;
            d.model.InsertText(TextPosition(0, 0), text.data(), text.size(), false);
            TextPosition cmd, after;
            ASSERT_EQ(expected >= 0, d.model.FindDataStart(cmd, after)) << where;
            if (expected < 0) continue;
            long off = 0;
            ASSERT_TRUE(d.model.PositionToOffset(cmd.row, cmd.column, off));
            EXPECT_EQ(expected, off) << where;  // single-byte text: offsets agree
            long afterOff = 0;
            d.model.PositionToOffset(after.row, after.column, afterOff);
            const std::string keyword = text.substr(size_t(off), size_t(afterOff - off));
            EXPECT_TRUE(keyword == "STARTLM" || keyword == "STARTDBM" || keyword == "STARTXML" ||
                        keyword == "STARTTPM")
                << where << ": " << keyword;
        }
    }
}

TEST(DataStart, LoadEditSaveKeepsTheDataPart) {
    for (const char* br : {"\n", "\r\n", "\r"}) {
        for (const Sample& s : kSamples) {
            const std::string text = WithBreaks(s.text, br);
            const std::string where = std::string(s.what) + " / break " + (br[1] ? "CRLF" : br[0] == '\n' ? "LF" : "CR");
            zorptest::TempDir dir;
            const std::string path = dir.Join("job.zorp");
            ASSERT_TRUE(zorptest::WriteFile(path, text));
            Doc d;
            ASSERT_TRUE(d.model.LoadFile(wxString::FromUTF8(path.c_str()), false)) << where;
            // An edit in the code part, then the save.
            TextRange changed;
            const std::u16string typed = u"X";
            d.model.InsertWideText(TextPosition(0, 0), typed.data(), 2, changed);
            ASSERT_TRUE(d.model.SaveFile(wxString::FromUTF8(path.c_str()))) << where;
            // The model ends the last line with a break of the text's style.
            const std::string ended = text.compare(text.size() - strlen(br), strlen(br), br) == 0 ? text : text + br;
            EXPECT_EQ("X" + ended, zorptest::ReadFile(path)) << where;
        }
    }
}

// The finder over one buffer: UTF-8 bytes and UTF-16 units of the same text
// name the same command (each at its own offset), multi-byte characters
// around it never taken for blanks or keyword letters.
TEST(DataStart, SameCommandInUtf8AndUtf16Buffers) {
    const struct {
        const char* utf8;
        const char* command;  // the text from the command on, or nullptr
    } cases[] = {
        {"(\xC3\xA9\xF0\x9F\x98\x80) SH\r\n\xE3\x80\x80STARTLM\r\nSTARTDBM\r\n\xC2\xAB" "d\xC2\xBB\r\n", "STARTDBM\r\n"},
        {"\xE6\x97\xA5 % STARTLM\n(\xC2\xAB STARTXML )\n STARTTPM\t\xC2\xBB", "STARTTPM\t"},
        {"\xC2\xA0STARTLM\n", nullptr},  // a no-break space is no blank
        {"x STARTLM\xC2\xA0", nullptr},
        {"STARTLM\n", nullptr},  // the text's first unit never starts it
    };
    for (const auto& c : cases) {
        const std::string utf8 = c.utf8;
        const std::u16string wide = Utf8ToUtf16ForTest(utf8);
        const long bytes = textdata::FindDataStartIn(utf8.data(), utf8.size(), false);
        const long units = textdata::FindDataStartIn(wide.data(), wide.size(), false);
        if (!c.command) {
            EXPECT_EQ(-1, bytes) << c.utf8;
            EXPECT_EQ(-1, units) << c.utf8;
            continue;
        }
        EXPECT_EQ(long(utf8.find(c.command)), bytes) << c.utf8;
        ASSERT_GE(units, 0) << c.utf8;
        EXPECT_EQ(Utf8ToUtf16ForTest(utf8.substr(0, size_t(bytes))).size(), size_t(units)) << c.utf8;
    }
    // A keyword that ends the text counts only when the text goes on with a break.
    const std::string last = "a\nSTARTLM";
    EXPECT_EQ(-1, textdata::FindDataStartIn(last.data(), last.size(), false));
    EXPECT_EQ(2, textdata::FindDataStartIn(last.data(), last.size(), true));
}
