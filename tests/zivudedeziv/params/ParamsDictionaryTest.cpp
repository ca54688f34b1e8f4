// The parameter dictionary without a window: reading a command's operands,
// writing values back, and the value forms.
#include <gtest/gtest.h>

#include <chrono>

#include "core/EditRequest.h"
#include "params/ParamsDictionary.h"

namespace {

// Operands of a command text as the request's splitter gives them.
wxArrayString Split(const wxString& text) {
    // The splitter gets its own copy, so the caller's const text stays as it was whatever the call
    // does with its argument.
    EditRequest request;
    wxString copy = text;
    wxArrayString ops;
    request.ParseCommandOperands(copy, ops, false);
    return ops;
}

// Splits and reads in one step with a plain newline as line end. The values land in v, which is
// not cleared here, so each test hands in a fresh ParamsValues; the result carries the status and
// the operand index where the dictionary starts.
ParamsReadResult Read(const wxString& text, ParamsValues& v) { return ReadParamsOperands(Split(text), "\n", v); }

// Stands in for the caller's variable lookup. Both tests accept a name starting with VAR, but
// isParamsVariable also refuses a blank: "VARmap" passes both, "VARa b" only the first. The code
// page keeps its default here; the Shift_JIS tests set it themselves.
ParamsWriteContext Context() {
    ParamsWriteContext ctx;
    ctx.isKnownVariable = [](const wxString& s) { return s.StartsWith("VAR"); };
    ctx.isParamsVariable = [](const wxString& s) { return s.StartsWith("VAR") && !s.Contains(" "); };
    return ctx;
}

// Gives the index into present, values and patterns. An unknown key, or one in the wrong case,
// gives -1, so a misspelt key in a test would index outside those arrays.
int Key(const char* key) { return params::FindParamKey(key); }

// Read then write with nothing changed (the colour table as its list).
wxString RoundTrip(const wxString& text, const wxString& keyword) {
    ParamsValues v;
    EXPECT_EQ(Read(text, v).status, ParamsReadStatus::Read);
    // The writer takes the colours from the colorTable list and not from values, so the list has
    // to be filled before writing. Escape character 0 keeps wxSplit from treating a backslash as
    // an escape. Cutting at every blank is enough for plain colour names; an entry with inner
    // blanks would fall apart.
    v.colorTable = wxSplit(v.values[Key("/ColorTable")], ' ', 0);
    return WriteParamsText(v, Context(), keyword);
}

}  // namespace

TEST(ParamsTables, KeysCategoriesAndIds) {
    // Slot 0 belongs to the DDG code. Its table text is "[", yet a search for "[" gives -1, so a
    // bracket in the operands can't be taken for a key.
    EXPECT_EQ(params::ParamKey(0), "[");
    EXPECT_EQ(params::FindParamKey("["), -1);
    EXPECT_EQ(Key("/3D"), 1);
    // The chart keys end at kChartKeyLast and the miscellaneous keys follow without a gap, up to
    // kMiscKeyLast. Moving a key within the table shifts the indexes that the values, the defaults
    // and these limits share.
    EXPECT_EQ(Key("/XFloat"), params::kChartKeyLast);
    EXPECT_EQ(Key("/BookletMismatch"), params::kChartKeyLast + 1);
    EXPECT_EQ(Key("/TimeZoneName"), params::kMiscKeyLast);
    EXPECT_EQ(Key("/OMRconfig"), 79);
    EXPECT_EQ(Key("/omrconfig"), -1);
    EXPECT_EQ(params::MiscCategory(Key("/PagesPerBooklet")), "Booklet");
    EXPECT_EQ(params::MiscCategory(Key("/AlignChar")), "SHMF Alignment");
    EXPECT_EQ(params::MiscCategory(Key("/AmPm")), "Date/Time");
    EXPECT_EQ(params::MiscCategory(Key("/TimeZoneName")), "Date/Time");
    // A chart key has no miscellaneous category and gets an empty text.
    EXPECT_EQ(params::MiscCategory(Key("/3D")), "");
    // Format characters and layout keys are numbered in tables of their own, so 7 and 15 here are
    // no indexes into values.
    EXPECT_EQ(params::FindFormatCharKey("/FLZDigit"), 7);
    EXPECT_EQ(params::FindLayoutKey("/FillOrder"), 15);
    // Index 79 is the last key; one past it gives an empty text instead of reading beyond the
    // table.
    EXPECT_EQ(params::ParamKey(80), "");
}

TEST(ParamsReader, PairsAndStart) {
    ParamsValues v;
    const ParamsReadResult r = Read("x y [ /3DAngle 30 /Stack true ] SETDDGPARAMS", v);
    EXPECT_EQ(r.status, ParamsReadStatus::Read);
    // Operands count from 0: x is 0, y is 1 and the opening bracket is 2. What stands before the
    // bracket belongs to the surrounding program and must survive a replacement.
    EXPECT_EQ(r.startOperand, 2);
    EXPECT_TRUE(v.present[Key("/3DAngle")]);
    EXPECT_EQ(v.values[Key("/3DAngle")], "30");
    EXPECT_EQ(v.values[Key("/Stack")], "true");
    // The first name after the bracket is a known key with a value, so it isn't taken for a DDG
    // code.
    EXPECT_FALSE(v.present[0]);
    EXPECT_TRUE(v.unknownKeys.empty());
}

TEST(ParamsReader, ValueForms) {
    ParamsValues v;
    // One dictionary that sends a value to every store: the code slot, the main table, the format,
    // the format characters, the layout keys and the unknown pairs. /2049 has no value of its own
    // before the next key, which makes it the code.
    Read("[ /2049 /ColorTable [RED GREEN] /BurstList [] /SpotLabels [(New York) (Boston)] "
         "/LineDash [[1 2] [3 4]] /OMRMap (AB CD) /Format (#,##0.00) /FNSign 45 /Across 2 /Foo 12 "
         "/3DAngle 30 /3DAngle 45 ] SETPARAMS",
         v);
    EXPECT_TRUE(v.present[0]);
    EXPECT_EQ(v.values[0], "/2049");
    // The colour table loses its outer brackets when read, unlike the other arrays below, which
    // keep theirs.
    EXPECT_EQ(v.values[Key("/ColorTable")], "RED GREEN");
    // An empty array is a value: it stays.
    EXPECT_TRUE(v.present[Key("/BurstList")]);
    EXPECT_EQ(v.values[Key("/BurstList")], "[]");
    EXPECT_EQ(v.values[Key("/SpotLabels")], "[(New York) (Boston)]");
    EXPECT_EQ(v.values[Key("/LineDash")], "[[1 2] [3 4]]");
    EXPECT_EQ(v.values[Key("/OMRMap")], "(AB CD)");
    EXPECT_TRUE(v.formatPresent);
    EXPECT_EQ(v.format, "(#,##0.00)");
    // Index 3 is /FNSign in the format character table; the value stays the character code as
    // text, "45", and is not turned into "-".
    EXPECT_TRUE(v.formatCharPresent[3]);
    EXPECT_EQ(v.formatChars[3], "45");
    EXPECT_TRUE(v.layoutPresent[params::FindLayoutKey("/Across")]);
    EXPECT_EQ(v.layoutValues[params::FindLayoutKey("/Across")], "2");
    // unknownKeys and unknownValues run in parallel: the same index holds a key and its value. The
    // size is asserted first because the next lines index both.
    ASSERT_EQ(v.unknownKeys.size(), 1u);
    EXPECT_EQ(v.unknownKeys[0], "/Foo");
    EXPECT_EQ(v.unknownValues[0], "12");
    // A key written twice keeps its first value.
    EXPECT_EQ(v.values[Key("/3DAngle")], "30");
}

TEST(ParamsReader, MissingDictionaryAndOddShapes) {
    // The end of the dictionary decides. Without a closing bracket "[ /3DAngle 30" counts as
    // missing, while a lost opening bracket is tolerated. A lone name such as /Foo is accepted,
    // and surplus brackets on either side must still let the reader come to an end.
    struct Case {
        const char* text;
        ParamsReadStatus status;
    } cases[] = {
        {"30 SETPARAMS", ParamsReadStatus::MissingParams},
        {"SETPARAMS", ParamsReadStatus::MissingParams},
        {"[] SETPARAMS", ParamsReadStatus::Read},
        {"/Foo SETPARAMS", ParamsReadStatus::Read},
        {"[ /3DAngle 30 SETPARAMS", ParamsReadStatus::MissingParams},
        {"/3DAngle 30 ] SETPARAMS", ParamsReadStatus::Read},
        {"[ /BurstList [ /3DAngle 30 ] ] SETPARAMS", ParamsReadStatus::Read},
        {"[ [ [ ] SETPARAMS", ParamsReadStatus::Read},
        {"] ] ] SETPARAMS", ParamsReadStatus::Read},
    };
    for (const Case& c : cases) {
        ParamsValues v;
        EXPECT_EQ(Read(c.text, v).status, c.status) << c.text;
    }
    ParamsValues v;
    // Status alone would not show that the pair was read: with the opening bracket gone, 30 must
    // still reach its key.
    Read("/3DAngle 30 ] SETPARAMS", v);
    EXPECT_EQ(v.values[Key("/3DAngle")], "30");
}

TEST(ParamsReader, LiteralValueOfUnknownKeyStaysAPair) {
    ParamsValues v;
    const ParamsReadResult r = Read("[ /3DAngle 30 /Foo /Bar ] SETPARAMS", v);
    EXPECT_EQ(r.startOperand, 0);
    // /Foo is followed by another name, /Bar, which could look like a code or a key without a
    // value. It is neither: /Bar becomes the value of /Foo, and the code slot stays empty.
    EXPECT_FALSE(v.present[0]);
    ASSERT_EQ(v.unknownKeys.size(), 1u);
    EXPECT_EQ(v.unknownKeys[0], "/Foo");
    EXPECT_EQ(v.unknownValues[0], "/Bar");
    EXPECT_EQ(v.values[Key("/3DAngle")], "30");
    // A variable right after the bracket is the DDG code.
    ParamsValues w;
    Read("[ VARcode /Stack true ] SETPARAMS", w);
    EXPECT_TRUE(w.present[0]);
    EXPECT_EQ(w.values[0], "VARcode");
}

TEST(ParamsComments, CollectAndTake) {
    const wxArrayString ops = Split("[ /A 1 % one (x) two\n /B 2 ] SETPARAMS");
    // The index goes in pointing at the line end that closes the comment, and the call moves it
    // back to the last operand before the "%".
    int index = ops.Index("\n");
    ASSERT_NE(index, wxNOT_FOUND);
    // The splitter cuts parentheses off as operands even within a comment, and the parts are
    // joined again with single blanks. So "(x)" comes back as "( x )", and the line end is the one
    // passed in, not the one in the source.
    EXPECT_EQ(CollectLineComment(ops, index, "\r\n"), "% one ( x ) two\r\n");
    EXPECT_EQ(ops[size_t(index)], "1");
    // No comment on the line: one operand back.
    const wxArrayString plain = Split("[ /A 1\n /B 2 ] SETPARAMS");
    index = plain.Index("\n");
    EXPECT_EQ(CollectLineComment(plain, index, "\n"), "");
    EXPECT_EQ(plain[size_t(index)], "1");

    wxArrayString list;
    // The list holds comments ahead of the key they belong to, latest first. /A owns the three
    // before it; "% other" comes after /A and so belongs to /B.
    for (const char* s : {"% x\n", "% late\n", "% early\n", "/A", "% other\n", "/B"}) list.Add(s);
    // The order is turned round, each comment is indented by two blanks, and the last one has no
    // line end, since the writer puts the break there itself.
    EXPECT_EQ(TakeParamComments(list, "/A", "\n"), "  % early\n  % late\n  % x");
    // Taking removes the comments together with their key, so a second call finds nothing. Of six
    // entries, four are gone and two remain.
    EXPECT_EQ(TakeParamComments(list, "/A", "\n"), "");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], "% other\n");
}

TEST(ParamsWriter, LineRule) {
    ParamsValues v;
    EXPECT_EQ(WriteParamsText(v, Context(), "SETPARAMS"), "[] SETPARAMS");
    EXPECT_EQ(WriteParamsText(v, Context(), ""), "[]");
    // present decides whether a key is written and values what is written; a test has to set both.
    v.present[Key("/3DAngle")] = true;
    v.values[Key("/3DAngle")] = "30";
    v.present[Key("/Stack")] = true;
    v.values[Key("/Stack")] = "true";
    EXPECT_EQ(WriteParamsText(v, Context(), "SETPARAMS"), "[/3DAngle 30  /Stack true] SETPARAMS");
    // /3D is set last but written first: the order follows the key table, not the order in which
    // values were set. Three pairs still share one line.
    v.present[Key("/3D")] = true;
    v.values[Key("/3D")] = "false";
    EXPECT_EQ(WriteParamsText(v, Context(), "SETDDGPARAMS"), "[/3D false  /3DAngle 30  /Stack true] SETDDGPARAMS");
    // The fourth pair tips the layout, and each pair now gets a line of its own. With a keyword
    // the first pair stays beside the bracket; without one, as below, the bracket stands alone.
    v.present[Key("/HalfPie")] = true;
    v.values[Key("/HalfPie")] = "true";
    EXPECT_EQ(WriteParamsText(v, Context(), "SETDDGPARAMS"),
              "[ /3D false\n  /3DAngle 30\n  /HalfPie true\n  /Stack true\n] SETDDGPARAMS");
    EXPECT_EQ(WriteParamsText(v, Context(), ""), "[\n  /3D false\n  /3DAngle 30\n  /HalfPie true\n  /Stack true\n]");

    ParamsValues c;
    // A colour table breaks the line even as the only entry. Only the list is filled here, which
    // shows that the writer doesn't read the colours from values.
    c.present[Key("/ColorTable")] = true;
    c.colorTable.Add("RED");
    EXPECT_EQ(WriteParamsText(c, Context(), "SETPARAMS"), "[ /ColorTable [RED]\n] SETPARAMS");

    // /Format and unknown pairs end their line even on one line.
    ParamsValues f;
    f.formatPresent = true;
    // The format is given without parentheses and gets them when written. It follows the main
    // table's keys, and the unknown pairs come after it.
    f.format = "#,##0.00";
    f.unknownKeys.Add("/Foo");
    f.unknownValues.Add("12");
    f.present[Key("/Stack")] = true;
    f.values[Key("/Stack")] = "true";
    EXPECT_EQ(WriteParamsText(f, Context(), "SETPARAMS"), "[/Stack true  /Format (#,##0.00) \n  /Foo 12] SETPARAMS");
    // formatPresent is still true, but an empty format is left out altogether, and with it goes
    // its line break.
    f.format.clear();
    EXPECT_EQ(WriteParamsText(f, Context(), "SETPARAMS"), "[/Stack true  /Foo 12] SETPARAMS");
}

TEST(ParamsWriter, EntryValueForms) {
    // Each key has its own value form. /OMRMode keeps just the leading string, /DrawMode gets
    // brackets only when it has several parts, /LineDash gets them even for one number, and
    // /SpotOffset only for exactly two. In /BurstList loose words become strings while names,
    // numbers and variables stay; "%" opens a comment only at the start of a word, so "50%" is
    // text. /3DAngle goes out unchanged, leading blank included.
    struct Case {
        const char* key;
        const char* value;
        const char* written;
    } cases[] = {
        {"/OMRMode", "(D) circle", "(D)"},
        {"/OMRMap", " ABC ", "(ABC)"},
        {"/OMRMap", "(ABC", "(ABC)"},
        {"/OMRMap", "A(B", "(A\\(B)"},
        {"/OMRMap", "VARmap", "VARmap"},
        {"/DrawMode", "1 2", "[1 2]"},
        {"/DrawMode", "[1 2", "[1 2]"},
        {"/DrawMode", "solid", "solid"},
        {"/LineDash", "3", "[3]"},
        {"/LineDash", "VARdash", "VARdash"},
        {"/PlotSymbol", "null", "null"},
        {"/PlotSymbol", "1 2", "[1 2]"},
        {"/SpotOffset", "[3 4]", "[3 4]"},
        {"/SpotOffset", "3  4", "[3 4]"},
        {"/SpotOffset", "3", "3"},
        {"/SpotOffset", "1 2 3", "1 2 3"},
        {"/BurstList", "North South", "[(North)(South)]"},
        {"/BurstList", "(New York) Boston", "[(New York)(Boston)]"},
        {"/BurstList", "[(A) (B c)]", "[(A)(B c)]"},
        {"/BurstList", "A (open group", "[(A)(open group)]"},
        {"/BurstList", "VARlist", "VARlist"},
        {"/BurstList", "/a 2 (b) c", "[/a 2 (b)(c)]"},
        {"/BurstList", "[]", "[]"},
        {"/BurstList", "a % c\r\nb", "[(a) % c\r\n(b)]"},
        {"/BurstList", "50% off", "[(50%)(off)]"},
        {"/3DAngle", " 30", " 30"},
    };
    for (const Case& c : cases) {
        ParamsValues v;
        v.present[Key(c.key)] = true;
        v.values[Key(c.key)] = c.value;
        // With one entry and no keyword the whole output is the bracketed pair, so the comparison
        // also catches stray blanks or line breaks.
        EXPECT_EQ(WriteParamsText(v, Context(), ""), "[" + wxString(c.key) + " " + c.written + "]") << c.key << c.value;
    }
}

TEST(ParamsWriter, ColoursCodesAndCharacters) {
    // The third and fourth arguments are the texts that mean "nothing chosen", and the last is the
    // result when neither part is chosen. Two chosen parts form an array, one stands alone, and an
    // empty pattern counts as not chosen.
    EXPECT_EQ(params::ColorPatternValue("No Color", "No Pattern", "No Color", "No Pattern", "null"), "null");
    EXPECT_EQ(params::ColorPatternValue("RED", "P1", "No Color", "No Pattern", "0"), "[RED P1]");
    EXPECT_EQ(params::ColorPatternValue("No Color", "P1", "No Color", "No Pattern", "0"), "P1");
    EXPECT_EQ(params::ColorPatternValue("RED", "", "No Color", "No Pattern", "0"), "RED");

    ParamsValues v;
    v.present[Key("/SliceSepColor")] = true;
    v.values[Key("/SliceSepColor")] = "No Color";
    v.patterns[Key("/SliceSepColor")] = "No Pattern";
    v.present[Key("/OMRconfig")] = true;
    // Each part is trimmed and followed by a blank, the last one too, hence "3 ]" in the expected
    // text. /SliceSepColor falls back to 0 when neither colour nor pattern is chosen.
    v.omrConfig[0] = " 1";
    v.omrConfig[1] = "2 ";
    v.omrConfig[2] = "3";
    EXPECT_EQ(WriteParamsText(v, Context(), ""), "[/SliceSepColor 0  /OMRconfig [1 2 3 ]]");

    struct Code {
        const char* in;
        const char* out;
    } codes[] = {{"2049", "/2049"}, {"0", "/0"}, {" -12", "/-12"}, {"VARcode", "VARcode"}, {"/2049", "/2049"}};
    // A number is written as a literal name with a slash, after trimming: " -12" gives "/-12". A
    // variable or a code that already has its slash stays as it is.
    for (const Code& c : codes) EXPECT_EQ(params::DDGCodeValue(c.in), c.out) << c.in;

    ParamsValues f;
    // Set in reverse order on purpose: index 0, /DecimalPoint, is still written before index 5,
    // /FPunctuation. After "null" three blanks follow, where other pairs are parted by two.
    f.formatCharPresent[5] = true;
    f.formatChars[5] = "44";
    f.formatCharPresent[0] = true;
    f.formatChars[0] = "null";
    EXPECT_EQ(WriteParamsText(f, Context(), "SETPARAMS"), "[/DecimalPoint null   /FPunctuation 44] SETPARAMS");
}

TEST(ParamsWriter, ToPostScriptString) {
    // Outer parentheses count as the string's own only if they match each other: in "(a) (b)" they
    // don't, so the whole text is wrapped again. A missing one at either end is added, balanced
    // inner pairs stay bare, and unbalanced ones are escaped. 1252 is a single-byte code page, so
    // every backslash here is a character of its own.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"(a b)", "(a b)"},   {"(a (b) c)", "(a (b) c)"}, {"(abc", "(abc)"},   {"abc)", "(abc)"},
        {"a\\b", "(a\\\\b)"}, {"a)b(c", "(a\\)b\\(c)"}, {"(a) (b)", "((a) (b))"}, {"", "()"},
    };
    for (const Case& c : cases) EXPECT_EQ(params::ToPostScriptString(c.in, 1252), c.out) << c.in;
}

// Typed Shift_JIS (U+30BD is 83 5C, U+8868 is 95 5C): the interpreter reads a
// string byte by byte, so a backslash trail byte needs its escape; a value
// read from the source has it and stays.
TEST(ParamsWriter, ShiftJISBackslashTrailBytesAreEscaped) {
    struct Case {
        const char* key;
        const char* in;
        const char* out;
    } cases[] = {
        {"/Format", "(\x83\x5C)", "(\x83\x5C\x5C)"},
        {"/Format", "(\x95\x5C", "(\x95\x5C\x5C)"},
        {"/Format", "\x95\x5C)", "(\x95\x5C\x5C)"},
        {"/Format", "a\x83\x5C", "(a\x83\x5C\x5C)"},
        {"/Format", "(\x83\x5C\x5C)", "(\x83\x5C\x5C)"},
        {"/OMRMap", "(\x83\x5C)", "(\x83\x5C\x5C)"},
        {"/BurstList", "(\x83\x5C) \x95\x5C", "[(\x83\x5C\x5C)(\x95\x5C\x5C)]"},
        {"/BurstList", "(\x83\x5C\x5C) (b)", "[(\x83\x5C\x5C)(b)]"},
        {"/SpotLabels", "(\x83\x5C x", "[(\x83\x5C\x5C x)]"},
        // A string read with its escapes and added to: only the new one gets it.
        {"/BurstList", "(\x83\x5C \x95\x5C\x5C) (b)", "[(\x83\x5C\x5C \x95\x5C\x5C)(b)]"},
        {"/Format", "(\x83\x5C \x95\x5C\x5C)", "(\x83\x5C\x5C \x95\x5C\x5C)"},
    };
    ParamsWriteContext ctx = Context();
    // Only with code page 932 are 83 and 95 lead bytes; otherwise the 5C after them would be read
    // as a plain backslash.
    ctx.codePage = 932;
    for (const Case& c : cases) {
        ParamsValues v;
        // From8BitData makes one character of each byte, so the trail byte 5C stands in the text
        // as a backslash of its own, the situation the writer must recognise.
        const wxString in = wxString::From8BitData(c.in);
        // The format has its own members and no slot in the main table, so Key must not be used to
        // index with it.
        if (wxString(c.key) == "/Format") {
            v.formatPresent = true;
            v.format = in;
        } else {
            v.present[Key(c.key)] = true;
            v.values[Key(c.key)] = in;
        }
        const wxString written = WriteParamsText(v, ctx, "SETPARAMS");
        // A search is enough because each expected text ends with its closing parenthesis or
        // bracket: an extra or missing escape before it would break the match.
        EXPECT_TRUE(written.Contains(wxString(c.key) + " " + wxString::From8BitData(c.out)))
            << c.key << " " << c.in << ": " << written.To8BitData().data();
    }
}

// A list typed without its brackets may end in a character whose trail byte
// is a bracket (U+30BE is 83 5D): that byte is part of the last word, not the
// list's end. The brackets typed around a list are still taken off.
TEST(ParamsWriter, ShiftJISBracketTrailBytesStayInTheList) {
    struct Case {
        const char* key;
        const char* in;
        const char* out;
    } cases[] = {
        {"/BurstList", "a \x83\x5D", "[(a)(\x83\x5D)]"},
        {"/SpotLabels", "\x83\x5D", "[(\x83\x5D)]"},
        {"/BurstList", "[(a) \x83\x5D]", "[(a)(\x83\x5D)]"},
        {"/SpotLabels", "[\x83\x5D \x81\x5B]", "[(\x83\x5D)(\x81\x5B)]"},
        {"/BurstList", "\x83\x5D]", "[(\x83\x5D)]"},
    };
    ParamsWriteContext ctx = Context();
    // In "\x83\x5D]" the first 5D belongs to the character and the second closes the list. Telling
    // them apart needs the lead bytes of this code page, walked from the start of the text.
    ctx.codePage = 932;
    for (const Case& c : cases) {
        ParamsValues v;
        v.present[Key(c.key)] = true;
        v.values[Key(c.key)] = wxString::From8BitData(c.in);
        const wxString written = WriteParamsText(v, ctx, "SETPARAMS");
        EXPECT_TRUE(written.Contains(wxString(c.key) + " " + wxString::From8BitData(c.out)))
            << c.key << " " << c.in << ": " << written.To8BitData().data();
    }
}

TEST(ParamsRoundTrip, UnchangedTextComesBack) {
    // The values come back unchanged, not the layout: blanks inside brackets go, pairs are parted
    // by two blanks, and a comment puts every pair on its own line. Unknown pairs move behind the
    // known ones, as /Stack and /Foo show. After a comment in an array, /BurstList drops the blank
    // that starts the next line, while /LineDash keeps it.
    struct Case {
        const char* in;
        const char* keyword;
        const char* out;
    } cases[] = {
        {"[ /3DAngle 30 ] SETDDGPARAMS", "SETDDGPARAMS", "[/3DAngle 30] SETDDGPARAMS"},
        {"[ /2049 /3DAngle 30 ] SETDDGPARAMS", "SETDDGPARAMS", "[/2049  /3DAngle 30] SETDDGPARAMS"},
        {"[ /3DAngle 30 /Foo 12 ] SETPARAMS", "SETPARAMS", "[/3DAngle 30  /Foo 12] SETPARAMS"},
        {"[ /3DAngle 30 /Foo /Bar ] SETPARAMS", "SETPARAMS", "[/3DAngle 30  /Foo /Bar] SETPARAMS"},
        {"[ /ColorTable [RED GREEN] ] SETPARAMS", "SETPARAMS", "[ /ColorTable [RED GREEN]\n] SETPARAMS"},
        {"[/3DAngle 30 % angle\n /Stack true] SETPARAMS", "SETPARAMS",
         "[ /3DAngle 30  % angle\n  /Stack true\n] SETPARAMS"},
        {"[ % top\n /Stack true ] SETPARAMS", "SETPARAMS", "[ % top\n  /Stack true\n] SETPARAMS"},
        {"[] FILLOMR", "", "[]"},
        // A bracketed value is read whole, keys, brackets in strings and comments included.
        {"[ /LineDash [ /3DAngle 30 ] ] SETPARAMS", "SETPARAMS", "[/LineDash [/3DAngle 30]] SETPARAMS"},
        {"[ /Foo [ /3DAngle 30 [ /Stack ] ] /Stack true ] SETPARAMS", "SETPARAMS",
         "[/Stack true  /Foo [/3DAngle 30 [/Stack]]] SETPARAMS"},
        {"[ /Foo [ (a ] b) /3DAngle ] ] SETPARAMS", "SETPARAMS", "[/Foo [(a ] b) /3DAngle]] SETPARAMS"},
        // Names stay names and numbers numbers in a list of strings; an
        // empty array stays; a comment inside an array stays there.
        {"[ /BurstList [ /3DAngle 30 ] ] SETPARAMS", "SETPARAMS", "[/BurstList [/3DAngle 30]] SETPARAMS"},
        {"[ /BurstList [ (a) /b -1.5 16#FF (c) ] ] SETPARAMS", "SETPARAMS",
         "[/BurstList [(a) /b -1.5 16#FF (c)]] SETPARAMS"},
        {"[ /BurstList [] ] SETPARAMS", "SETPARAMS", "[/BurstList []] SETPARAMS"},
        {"[ /ColorTable [] ] SETPARAMS", "SETPARAMS", "[ /ColorTable []\n] SETPARAMS"},
        {"[ /LineDash [] /Stack true ] SETPARAMS", "SETPARAMS", "[/LineDash []  /Stack true] SETPARAMS"},
        {"[ /Foo [ 1 % x ]\n 2 ] ] SETPARAMS", "SETPARAMS", "[/Foo [1 % x ]\n 2]] SETPARAMS"},
        {"[ /BurstList [ (a) % note\n (b) ] ] SETPARAMS", "SETPARAMS", "[/BurstList [(a) % note\n(b)]] SETPARAMS"},
        {"[ /LineDash [ 1 % one\n 2 ] ] SETPARAMS", "SETPARAMS", "[/LineDash [1 % one\n 2]] SETPARAMS"},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundTrip(c.in, c.keyword), c.out) << c.in;
}

TEST(ParamsRoundTrip, CommentOfUncheckedKeyMovesToTheTop) {
    ParamsValues v;
    Read("[ /3DAngle 30 % angle\n /Stack true ] SETPARAMS", v);
    // Only the flag is cleared; the value and the comment read with the key stay in v. The comment
    // goes up beside the bracket, and the line must break after it, or the comment would swallow
    // the rest of the dictionary.
    v.present[Key("/3DAngle")] = false;
    EXPECT_EQ(WriteParamsText(v, Context(), "SETPARAMS"), "[ % angle\n  /Stack true\n] SETPARAMS");
}

// A large dictionary reads in time linear in its size: long arrays and many
// unknown keys, with their order kept.
TEST(ParamsReader, LargeDictionariesReadInLinearTime) {
    wxString text = "[ /LineDash [";
    for (int i = 0; i < 20000; ++i) text << i << ' ';
    text << "] ";
    for (int i = 0; i < 10000; ++i) text << "/K" << i << ' ' << i << ' ';
    text << "] SETPARAMS";
    // The loops give about 226,700 characters; this check keeps the test from shrinking unnoticed
    // to a size where the timing says nothing.
    ASSERT_GT(text.length(), 200000u);
    // Splitting is done before the clock starts, so the limit applies to the reader alone.
    const wxArrayString ops = Split(text);
    const auto start = std::chrono::steady_clock::now();
    ParamsValues v;
    EXPECT_EQ(ReadParamsOperands(ops, "\n", v).status, ParamsReadStatus::Read);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A wide ceiling, so that a slow machine passes while time growing with the square of the size
    // would stand out.
    EXPECT_LT(seconds, 5.0);
    ASSERT_EQ(v.unknownKeys.size(), 10000u);
    EXPECT_EQ(v.unknownKeys[0], "/K0");
    EXPECT_EQ(v.unknownValues[9999], "9999");
    const wxString dash = v.values[Key("/LineDash")];
    // The value is over 100,000 characters long, so a failure prints just twenty characters from
    // the end in question.
    EXPECT_TRUE(dash.StartsWith("[0 1 2 ")) << dash.Left(20);
    EXPECT_TRUE(dash.EndsWith(" 19999]")) << dash.Right(20);
}
