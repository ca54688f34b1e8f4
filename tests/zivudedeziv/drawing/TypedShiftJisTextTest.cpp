// Shift_JIS text typed in the string field of the text-on-path and glyph
// dialogs: the interpreter reads a string byte by byte, so a character whose
// trail byte is a backslash (表 is 95 5C, ソ is 83 5C) needs an escaping
// backslash after it, or the byte after it is lost and a last one escapes the
// string's closing parenthesis. The string read, unchanged, stays as it was.
#include "DrawingTestSupport.h"

namespace {

class TypedShiftJisTextTest : public DrawingTest {};

wxWindow* StringField(MyDialog* d) { return d->m_drawing.controls[0]; }

}  // namespace

TEST_F(TypedShiftJisTextTest, AStringTypedInItsParenthesesGetsItsTrailByteEscapes) {
    const struct {
        const char* text;
        const char* keyword;
        const char* typed;  // null: left as read
        const char* written;
    } cases[] = {
        {"(\x95\x5C) 2 null 1 SHPATH\n", "SHPATH", nullptr, "(\x95\x5C) 2 null 1 SHPATH\n"},
        {"(a) 2 null 1 SHPATH\n", "SHPATH", "(\x95\x5C)", "(\x95\x5C\x5C) 2 null 1 SHPATH\n"},
        {"%!ZORP encoding='Shift_JIS'\r\n72 140 MOVETO (a) 2 null 1 SHPATH\r\nPAGEBRK\r\n", "SHPATH", "(\x95\x5C)",
         "%!ZORP encoding='Shift_JIS'\r\n72 140 MOVETO (\x95\x5C\x5C) 2 null 1 SHPATH\r\nPAGEBRK\r\n"},
        {"(a) 2 null 1 SHPATH\n", "SHPATH", "(\x83\x5C a \x95\x5C)", "(\x83\x5C\x5C a \x95\x5C\x5C) 2 null 1 SHPATH\n"},
        {"(a) 2 null 1 SHPATH\n", "SHPATH", "(\x95\x5C\x5C)", "(\x95\x5C\x5C) 2 null 1 SHPATH\n"},
        {"(\x95\x5C) [ /Width 50 /Height 20 ] SHGLYPH\n", "SHGLYPH", nullptr,
         "(\x95\x5C) [ /Width 50 /Height 20 ] SHGLYPH\n"},
        {"(a) [ /Width 50 /Height 20 ] SHGLYPH\n", "SHGLYPH", "(\x83\x5C)",
         "(\x83\x5C\x5C) [ /Width 50 /Height 20 ] SHGLYPH\n"},
        {"(a) [ /Width 50 /Height 20 ] SHGLYPH\n", "SHGLYPH", "\x83\x5C", "(\x83\x5C\x5C) [ /Width 50 /Height 20 ] SHGLYPH\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EditShiftJisField(Bytes(c.text), c.keyword, StringField, c.typed), Bytes(c.written))
            << (c.typed ? c.typed : "(as read)");
    }
}
