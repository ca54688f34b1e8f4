// Readers of outside text given bytes 0x80-0xFF that are not UTF-8: under the
// UTF-8 locale of the test programs a byte that went through the locale would
// assert (a test failure here) or vanish.
#include "fonts/ZORPFontImport.h"
#include "files/ZORPResourceClass.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

namespace {

wxString HighBytesP(const std::string& s) { return wxString::FromUTF8(s); }
wxString B(const std::string& s) { return wxString::From8BitData(s.data(), s.size()); }

}  // namespace

TEST(HighBytes, ResourceClassification) {
    zorptest::TempDir dir;
    const struct {
        const char* text;
        bool form;
    } cases[] = {
        {"% Formular f\xFCr M\xFCller \xAB\xBB\n{ (Gr\xFC\xDF" "e) 1 } FSHOW", true},
        {"%\xFF\xFE\x80\x81\r\n{ } FSHOW", true},
        {"{ } \xAB" "VAR\xBB", false},
    };
    for (const auto& c : cases) {
        const std::string path = dir.Join("form.zrp");
        ASSERT_TRUE(zorptest::WriteFile(path, c.text));
        EXPECT_EQ(c.form, FileIsZORPForm(HighBytesP(path))) << c.text;
    }
}

TEST(HighBytes, FontFiles) {
    zorptest::TempDir dir;
    const std::string font = "%!PS-AdobeFont-1.0: Caf\xE9-Bold 001\n/FontName /Caf\xE9-Bold def\n"
                             "/Notice (\xA9 M\xFCller \xFF\xFE) readonly def\n/FullName (Caf\xE9 Bold) readonly def\n";
    const std::string path = dir.Join("cafe.pfa");
    ASSERT_TRUE(zorptest::WriteFile(path, font));
    EXPECT_TRUE(IsFONT(HighBytesP(path)));
    const wxString dump = GetFONTDump(HighBytesP(path));
    EXPECT_TRUE(dump.Contains(B("Caf\xE9-Bold"))) << dump;
    EXPECT_TRUE(dump.Contains(B("\xA9 M\xFCller \xFF\xFE"))) << dump;
    // The font name is a byte string, byte for byte.
    EXPECT_EQ(B("Caf\xE9-Bold"), FindPSFontName(font));
}
