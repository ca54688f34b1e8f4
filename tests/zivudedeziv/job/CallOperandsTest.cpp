// File names written as one PostScript string operand.
#include "job/CallOperands.h"
#include "CallFixture.h"

namespace {

TEST(CallOperandsTest, NamesBecomeOneOperand) {
    RecordingRequest r;
    FillCallNames(r);
    struct Case {
        const char* typed;
        const char* written;
    } cases[] = {
        {"a.jdt", "(a.jdt)"},
        {"(a.jdt)", "(a.jdt)"},
        {"(x.jdt", "(x.jdt)"},
        {"x.jdt)", "(x.jdt)"},
        {"my form.frm", "(my form.frm)"},
        {"a (1).tif", "(a (1).tif)"},
        {"abc(1).seg", "(abc(1).seg)"},
        {"a(b.tif", "(a\\(b.tif)"},
        {"a)b(.tif", "(a\\)b\\(.tif)"},
        {"back\\slash", "(back\\\\slash)"},
        {"LABEL", "LABEL"},
        {"NAME", "NAME"},
        {"[(a) (b)]", "[(a) (b)]"},
        {"{ (x) RUN }", "{ (x) RUN }"},
        {"<4142>", "<4142>"},
        {"", "()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const wxString written = ToNameOperand(r, c.typed);
        EXPECT_EQ(written, c.written);
        // What is written reads back as the typed name.
        if (wxString(c.written) != c.typed && !wxString(c.typed).StartsWith("(") && !wxString(c.typed).EndsWith(")")) {
            EXPECT_EQ(NameOfOperand(written), c.typed);
        }
    }
}

TEST(CallOperandsTest, BytesOfOtherCodePagesPassUnchanged) {
    RecordingRequest r;
    // "é" in 1252, a double-byte name in 932 and UTF-8: bytes, never "?".
    for (const std::string& name : {std::string("caf\xE9.tif"), std::string("\x83\x65\x83\x58\x83\x67.tif"),
                                   std::string("caf\xC3\xA9 1.tif")}) {
        const wxString typed = Bytes(name);
        const wxString written = ToNameOperand(r, typed);
        EXPECT_EQ(written, "(" + typed + ")");
        EXPECT_EQ(NameOfOperand(written), typed);
    }
}

// A typed string whose double-byte characters end in a backslash or a
// bracket (Shift_JIS 83 5C, 81 5B) is one string as it stands.
TEST(CallOperandsTest, TypedShiftJisStringsStayOneString) {
    zorptest::EnvOverride utf8("ZORP_CODEPAGE", "65001");
    RecordingRequest r;
    r.m_codePage = 932;
    for (const char* typed : {"(\x83\x5C)", "(\x83\x5C.jdt)", "(\x81\x5B.tif"}) {
        SCOPED_TRACE(typed);
        const wxString written = ToNameOperand(r, Bytes(typed));
        EXPECT_EQ(written, Bytes(typed).EndsWith(")") ? Bytes(typed) : Bytes(typed) + ")");
    }
}

TEST(CallOperandsTest, WholeNumbers) {
    for (const char* yes : {"0", "12", "-3", "+4"}) EXPECT_TRUE(IsWholeNumberText(yes)) << yes;
    for (const char* no : {"", "-", "1.5", "1e3", "x1", "1 2"}) EXPECT_FALSE(IsWholeNumberText(no)) << no;
}

}  // namespace
