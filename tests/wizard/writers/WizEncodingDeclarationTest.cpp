// The encoding declaration of a wizard's file: which texts get one, where it
// goes and what stays byte for byte as it was.
#include "writers/WizEncodingDeclaration.h"
#include "TestUtil.h"
#include "text/ZORPByteString.h"

#include <gtest/gtest.h>

#include <string>

using namespace zorpwiz;

namespace {

// The code page is read from the environment, so the override has to be a named local that lives
// until the conversion is done. A temporary would end before WithEncodingDeclaration() runs.
std::string Declared(const char* codePage, const std::string& bytes) {
    const zorptest::EnvOverride page("ZORP_CODEPAGE", codePage);
    return ZORPStdBytes(WithEncodingDeclaration(ZORPBytes(bytes)));
}

// Takes the code page as a number and doesn't depend on the environment, so expected bytes can be
// made outside any override.
std::string InCodePage(const char* utf8, long codePage) {
    return ZORPStdBytes(ZORPTextToBytes(wxString::FromUTF8(utf8), codePage));
}

}  // namespace

TEST(WizEncodingDeclaration, MultiByteTextGetsItsCodePageOnTheSecondLine) {
    const std::string utf8 = InCodePage("\xe6\x97\xa5\xe6\x9c\xac", 65001);  // "日本"
    const std::string sjis = InCodePage("\xe6\x97\xa5\xe6\x9c\xac", 932);
    const std::string gbk = InCodePage("\xe4\xb8\xad\xe6\x96\x87", 936);  // "中文"
    // The declaration goes in after the first line and takes over that line's ending: a header
    // ending in a bare \n is followed by a declaration ending in \n. The last row has no line end
    // at all, so \r\n is added both before and after the declaration.
    struct Case {
        const char* codePage;
        std::string bytes, expected;
    } const cases[] = {
        {"65001", "%!\r\n%%Title: " + utf8 + ".frm\r\nFSHOW\r\n",
         "%!\r\n%%<TESK: encoding='UTF-8'>\r\n%%Title: " + utf8 + ".frm\r\nFSHOW\r\n"},
        {"932", "%!\r\n(" + sjis + ") SHL\r\n", "%!\r\n%%<TESK: encoding='Shift_JIS'>\r\n(" + sjis + ") SHL\r\n"},
        {"936", "%!\r\n(" + gbk + ") SHL\r\n", "%!\r\n%%<TESK: encoding='GBK'>\r\n(" + gbk + ") SHL\r\n"},
        // The user's header lines keep their own line ends.
        {"65001", "%!PS my job\nQMF\n(" + utf8 + ")\n", "%!PS my job\n%%<TESK: encoding='UTF-8'>\nQMF\n(" + utf8 + ")\n"},
        {"65001", "%!" + utf8, "%!" + utf8 + "\r\n%%<TESK: encoding='UTF-8'>\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Declared(c.codePage, c.bytes), c.expected) << c.codePage << " " << c.bytes;
}

// Each text is its own expected result. The data file is left alone because it doesn't start with
// "%!". An existing declaration is recognised in lower case too, and isn't corrected even when it
// names another encoding. In the row "not in the code page", E9 would open a three-byte UTF-8
// sequence, but a parenthesis follows, so the bytes aren't valid UTF-8.
TEST(WizEncodingDeclaration, OtherTextsStayByteForByte) {
    const std::string utf8 = InCodePage("\xe6\x97\xa5\xe6\x9c\xac", 65001);
    struct Case {
        const char* what;
        const char* codePage;
        std::string bytes;
    } const cases[] = {
        {"ASCII only", "65001", "%!\r\n%%Title: job.dbm\r\nPAGEBRK\r\n%%EOF\r\n"},
        {"ASCII only, Shift_JIS", "932", "%!\r\n(x) SHL\r\n"},
        {"a single-byte code page", "1252", "%!\r\n(caf\xe9) SHL\r\n"},
        {"declared already", "65001", "%!\r\n%%<TESK: encoding='UTF-8'>\r\n(" + utf8 + ") SHL\r\n"},
        {"declared otherwise", "65001", "%!\r\n%%<tesk: encoding='Shift_JIS'>\r\n(" + utf8 + ") SHL\r\n"},
        {"a data file", "65001", utf8 + "|B\r\nRec1|Rec1\r\n"},
        {"not in the code page", "65001", "%!\r\n(caf\xe9) SHL\r\n"},
        {"empty", "65001", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Declared(c.codePage, c.bytes), c.bytes) << c.what;
}
