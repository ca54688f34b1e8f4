// Shift_JIS strings typed in the BOOKMARK and ACCLOG dialogs, through whole
// edits: a character whose trail byte is a backslash (表 is 95 5C, ソ is
// 83 5C) closes no parenthesis for OK's checks, and a string typed in its
// parentheses gets the escape the interpreter needs after that byte; the
// string read, unchanged, is written back as it stands.
#include "drawing/DrawingTestSupport.h"

namespace {

class TypedShiftJisStringTest : public DrawingTest {};

wxWindow* FirstField(MyDialog* d) { return d->m_marking.fields[0]; }
wxWindow* SecondField(MyDialog* d) { return d->m_marking.fields[1]; }

}  // namespace

TEST_F(TypedShiftJisStringTest, OkAcceptsAndEscapesATypedString) {
    const struct {
        const char* text;
        const char* keyword;
        DrawingTest::FieldOf field;
        const char* typed;  // null: left as read
        const char* written;
    } cases[] = {
        {"(\x95\x5C) BOOKMARK\n", "BOOKMARK", FirstField, nullptr, "(\x95\x5C) BOOKMARK\n"},
        {"(a) BOOKMARK\n", "BOOKMARK", FirstField, "(\x95\x5C)", "(\x95\x5C\x5C) BOOKMARK\n"},
        {"(a) BOOKMARK\n", "BOOKMARK", FirstField, "(\x83\x5C \x95\x5C\x5C)", "(\x83\x5C\x5C \x95\x5C\x5C) BOOKMARK\n"},
        {"(\x95\x5C) (b) ACCLOG\n", "ACCLOG", FirstField, nullptr, "(\x95\x5C) (b) ACCLOG\n"},
        {"(a) (b) ACCLOG\n", "ACCLOG", FirstField, "(\x95\x5C)", "(\x95\x5C\x5C) (b) ACCLOG\n"},
        {"(\x83\x89\x83\x78) (\x93\xE0) ACCLOG\n", "ACCLOG", FirstField, "(\x95\x5C)",
         "(\x95\x5C\x5C) (\x93\xE0) ACCLOG\n"},
        {"(a) (b) ACCLOG\n", "ACCLOG", SecondField, "(\x83\x5C x)", "(a) (\x83\x5C\x5C x) ACCLOG\n"},
        {"(a) (b) ACCLOG\n", "ACCLOG", SecondField, "\x83\x5C", "(a) (\x83\x5C\x5C) ACCLOG\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EditShiftJisField(Bytes(c.text), c.keyword, c.field, c.typed), Bytes(c.written))
            << (c.typed ? c.typed : "(as read)");
    }
}

// Two strings are still one operand too many, however their bytes end.
TEST_F(TypedShiftJisStringTest, TwoTypedStringsAreRefused) {
    zorptest::EnvOverride utf8("ZORP_CODEPAGE", "65001");
    codePage = 932;
    encoding = 50;
    for (const char* text : {"(a) BOOKMARK\n", "(a) (b) ACCLOG\n"}) {
        SCOPED_TRACE(text);
        zorptest::ModalAnswerer::Get().Reset();
        AnswerOK([](MyDialog* d) { SetField(FirstField(d), Bytes("(\x95\x5C) (\x83\x5C)")); });
        AnswerBox();
        const wxString t = text;
        Edit(t, int(t.rfind(' ')) + 3);
        EXPECT_FALSE(okClosed);
        ASSERT_EQ(SeenCount(), 2u);  // the dialog, then the box
        EXPECT_TRUE(Seen(1).message.Contains("is invalid")) << Seen(1).message;
    }
}
