// Edits handed back as the range they changed: for every kind of splice the
// range, put into the text the edit was given, gives the whole new text Edit
// hands back, and the cursor is the same.
#include <wx/frame.h>

#include <functional>

#include "core/EditChange.h"
#include "MBCSCodePage.h"
#include "MBCSTokenizer.h"
#include "core/MyMenu.h"
#include "core/PopupSeam.h"
#include "SmedTestSupport.h"
#include "core/ZivudEdeziv.h"
#include "drawing/DrawingCommands.h"
#include "job/OneValueCommand.h"
#include "ZORPTokenIterator.h"

namespace {

using Writer = std::function<bool(MyMenu&)>;

// The text with the change put in; positions count characters of the code page.
wxString ApplyChange(const wxString& text, const ZivudEdezivChange& change, int encoding, int codePage) {
    if (encoding <= 40) return text.Left(size_t(change.start)) + change.inserted + text.Mid(size_t(change.start + change.removed));
    const MBCS_Tokenizer chars(text, CodePageToEncodingType(codePage), -1);
    const auto byteOf = [&](long index) {
        return index >= chars.GetCharCount() ? long(text.length()) : chars.GetBytePosition(index);
    };
    const long from = byteOf(change.start), to = byteOf(change.start + change.removed);
    return text.Left(size_t(from)) + change.inserted + text.Mid(size_t(to));
}

class EditRangeTest : public SmedTest {
protected:
    void SetUp() override {
        SmedTest::SetUp();
        Write("src/qmf.gep", "/Red 1 0 0 SETCOL\n");
        frame = new wxFrame(nullptr, wxID_ANY, "range");
        editor.reset(ZivudEdezivFactory().Create(nullptr, nullptr, config.get(), frame));
    }
    void TearDown() override {
        SetPopupMenuSeam(nullptr);
        MyMenu::SetBuilderStandIn(nullptr);
        editor.reset();
        frame->Destroy();
        SmedTest::TearDown();
    }

    struct Case {
        const char* name;
        std::string text;
        int cursor;
        int menuChoice;  // 0: the edit action at the cursor (mode 1)
        Writer write;
        int eolMode = 1;
        int encoding = 0;
        int codePage = 1252;
    };

    // Runs the case through Edit and EditRange and compares their results.
    void Check(const Case& c) {
        SCOPED_TRACE(c.name);
        MyMenu::SetBuilderStandIn([&c](MyMenu& r, const MyMenu::BuilderCall&) { return c.write(r); });
        const int mode = c.menuChoice ? 0 : 1;
        if (c.menuChoice) SetPopupMenuSeam([&c](wxWindow*, wxMenu*, const wxPoint&) { return c.menuChoice; });
        const wxString text = Bytes(c.text);
        wxString whole, source = text, system = text, kind = "mis", sample, info = "rpeinfo -1 -1\n";
        const int wholePos = editor->Edit(c.eolMode, c.encoding, c.codePage, &whole, 10, 10, 0, 0, &kind, c.cursor,
                                          &source, &sample, &info, &system, nullptr, mode);
        ASSERT_GE(wholePos, 0);
        // The text lent to the edit comes back as it was given.
        EXPECT_TRUE(source == text);
        ZivudEdezivChange change;
        source = system = text;
        const int rangePos = editor->EditRange(c.eolMode, c.encoding, c.codePage, &change, 10, 10, 0, 0, &kind,
                                               c.cursor, &source, &sample, &info, &system, nullptr, mode);
        EXPECT_EQ(rangePos, wholePos);
        EXPECT_TRUE(source == text);
        // The same string given as the text and as the job's list.
        ZivudEdezivChange shared;
        wxString both = text;
        EXPECT_EQ(editor->EditRange(c.eolMode, c.encoding, c.codePage, &shared, 10, 10, 0, 0, &kind, c.cursor,
                                    &both, &both, &info, &both, nullptr, mode),
                  wholePos);
        EXPECT_TRUE(both == text);
        EXPECT_EQ(shared.start, change.start);
        EXPECT_EQ(shared.inserted, change.inserted);
        EXPECT_EQ(ApplyChange(text, change, c.encoding, c.codePage), whole);
        // A text brought into string form gives the range the comparison of
        // the whole texts gives.
        if (c.encoding > 40 && !MBCS_Tokenizer(text, CodePageToEncodingType(c.codePage), -1).Is_PSF()) {
            const ZivudEdezivChange compared = ChangeBetween(text, whole, c.encoding, c.codePage);
            EXPECT_EQ(change.start, compared.start);
            EXPECT_EQ(change.removed, compared.removed);
            EXPECT_EQ(change.inserted, compared.inserted);
        }
        // Only the command's surroundings are handed back, never the whole text.
        EXPECT_LT(change.inserted.length(), 40u);
    }

    wxFrame* frame = nullptr;
    std::unique_ptr<ZivudEdeziv> editor;
};

Writer Command(const char* command, bool toLineStart = true) {
    return [command, toLineStart](MyMenu& r) {
        r.m_commandText = Bytes(command);
        if (toLineStart) r.m_replaceStart = r.m_cursorPos - r.m_column;
        return true;
    };
}

const std::string kLines = "%!\n(a) SH\n10 SETLFI\n(b) SH\n";

TEST_F(EditRangeTest, SingleByteSplicesMatchTheWholeText) {
    const Case cases[] = {
        {"operands in the middle", kLines, 14, 0, Command("20 SETLFI")},
        {"operands at the start", "10 SETLFI\n(a) SH\n", 4, 0, Command("20 SETLFI")},
        {"operands at the end, no final break", "(a) SH\n10 SETLFI", 12, 0, Command("20 SETLFI")},
        {"delete a middle line", kLines, 14, 0, Command("")},
        {"delete the first line", "10 SETLFI\n(a) SH\n", 4, 0, Command("")},
        {"delete the last line", "(a) SH\n10 SETLFI", 12, 0, Command("")},
        {"operand picker", "(a) SH\n1 Red SETZEBRA\n", 10, 0,
         [](MyMenu& r) {
             r.m_commandText = "Blue";
             return true;
         }},
        {"insert after the cursor's line", kLines, 5, 105, Command("/F1 12 SETFONT", false)},
        {"insert at a line start", kLines, 3, 105, Command("/F1 12 SETFONT", false)},
        {"insert at the very start", kLines, 0, 105, Command("/F1 12 SETFONT", false)},
        {"insert at the end", "%!\n(a) SH", 9, 105, Command("/F1 12 SETFONT", false)},
        {"insert on an empty line", "%!\n\n(a) SH\n", 3, 105, Command("/F1 12 SETFONT", false)},
        {"CR LF operands", "%!\r\n(a) SH\r\n10 SETLFI\r\n(b) SH\r\n", 16, 0, Command("20 SETLFI"), 2},
        {"CR LF delete", "%!\r\n(a) SH\r\n10 SETLFI\r\n(b) SH\r\n", 16, 0, Command(""), 2},
        {"CR LF insert", "%!\r\n(a) SH\r\n", 6, 105, Command("/F1 12 SETFONT", false), 2},
    };
    for (const Case& c : cases) Check(c);
}

// Shift-JIS text: positions are characters, the inserted text is bytes. A
// text whose backslash trail bytes are not escaped is brought into string
// form by the edit and compared whole.
TEST_F(EditRangeTest, ShiftJisSplicesMatchTheWholeText) {
    zorptest::EnvOverride sjis("ZORP_CODEPAGE", "932");
    const std::string text = "%!\n(\x82\xA0\x82\xA2) SH\n10 SETLFI\n(\x82\xA4) SH\n";
    const std::string escaped = "(\x95\x5C\x5C) SH\n10 SETLFI\n(\x83\x5C\x5C) SH\n";
    const std::string bare = "(\x95\x5C) SH\n10 SETLFI\n(\x83\x5C) SH\n";
    const Case cases[] = {
        {"operands after multi-byte text", text, 15, 0, Command("20 SETLFI"), 1, 42, 932},
        {"multi-byte operands", text, 15, 0, Command("(\x82\xA6) 20 SETLFI"), 1, 42, 932},
        {"delete", text, 15, 0, Command(""), 1, 42, 932},
        {"insert before multi-byte text", text, 3, 105, Command("(\x82\xA8) SH", false), 1, 42, 932},
        {"insert at the end", text, 27, 105, Command("(\x82\xA8) SH", false), 1, 42, 932},
        {"escaped trail bytes", escaped, 12, 0, Command("20 SETLFI"), 1, 42, 932},
        {"unescaped trail bytes", bare, 11, 0, Command("20 SETLFI"), 1, 42, 932},
        {"CR LF", "(\x82\xA0) SH\r\n10 SETLFI\r\n", 12, 0, Command("(\x82\xA0)  SETLFI"), 2, 42, 932},
    };
    for (const Case& c : cases) Check(c);
}

// Backslash trail bytes without their escape before, after and inside the
// edited line, and in the new command: the lines around the splice come back
// from string form, the rest of the text is not touched.
TEST_F(EditRangeTest, ShiftJisStringFormSplicesMatchTheWholeText) {
    zorptest::EnvOverride sjis("ZORP_CODEPAGE", "932");
    std::string lines;
    for (int i = 0; i < 40; ++i) lines += "(\x95\x5C " + std::to_string(i) + ") SH\n";
    const std::string text = "%!\n" + lines + "(\x83\x5C) 10 SETLFI\n" + lines + "(\x95\x5C\x5C)\n";
    // The cursor in the word SETLFI.
    const int cursor = int(MBCS_Tokenizer(Bytes(text.substr(0, text.find("SETLFI") + 1)), 0x10000, -1).GetCharCount());
    const std::string repeated = "%!\n(\x95\x5C) SH\n(\x95\x5C) SH\n10 SETLFI\n(\x95\x5C) SH\n(\x95\x5C) SH\n";
    const Case cases[] = {
        {"operands after a backslash trail byte", text, cursor, 0, Command("(\x83\x5C) 20 SETLFI"), 1, 42, 932},
        {"operands gain one", text, cursor, 0, Command("(\x83\x5C) (\x95\x5C) 20 SETLFI"), 1, 42, 932},
        {"the line deleted", text, cursor, 0, Command(""), 1, 42, 932},
        {"insert after the line", text, cursor, 105, Command("(\x95\x5C) SH", false), 1, 42, 932},
        {"insert at the very start", text, 0, 105, Command("(\x95\x5C) SH", false), 1, 42, 932},
        {"insert at the end", text, int(MBCS_Tokenizer(Bytes(text), 0x10000, -1).GetCharCount()), 105,
         Command("/F1 12 SETFONT", false), 1, 42, 932},
        {"a line deleted among equal lines", repeated, 21, 0, Command(""), 1, 42, 932},
        {"a line put in among equal lines", repeated, 21, 0, Command("(\x95\x5C) SH\n10 SETLFI"), 1, 42, 932},
        {"CR LF", "(\x95\x5C) SH\r\n10 SETLFI\r\n(\x95\x5C)\r\n", 12, 0, Command("(\x95\x5C) 2 SETLFI"), 2, 42,
         932},
    };
    for (const Case& c : cases) Check(c);
}

// A dialog's readings of a command in a large text (the operands before it,
// the rest of its line, a move and the comments before it) lex only the part
// of the text around it: each gives what a lex of the whole text gives,
// wherever strings, comments, hex and ASCII85 data or procedures cross the
// part's start, where a reading goes back past it and at either end.
TEST_F(EditRangeTest, ReadingsOfAPartMatchTheWholeText) {
    struct Reading {
        bool read = false;
        wxString value1, value2, rest, between, x, y;
        int start = -1, commentStart = -1;
        bool moveTo = false;
    };
    const auto readAll = [](MyMenu& r) {
        Reading out;
        OneValueEntry entry;
        // The word the position stands in.
        const size_t from = r.m_text.find_last_of(" \n", size_t(r.m_keywordPos)) + 1;
        const wxString keyword = r.m_text.Mid(from, r.m_text.find_first_of(" \n", from) - from);
        if (!FindOneValueEntry(r.m_oneValueCommands, keyword, entry)) return out;
        OneValueValues v = OneValueDefaults(entry, "(,)");
        out.read = ReadOneValueOperands(r, r.m_text, r.m_keywordPos, entry, v, &out.start, false);
        out.value1 = v.value1;
        out.value2 = v.value2;
        r.m_trailingText.clear();
        r.CollectRestOfLine();
        out.rest = r.m_trailingText;
        if (out.read) {
            PrecedingMove m;
            ReadMoveBefore(r, out.start, m);
            out.between = m.between;
            out.commentStart = m.commentStart;
            out.x = m.x;
            out.y = m.y;
            out.moveTo = m.moveTo;
        }
        return out;
    };
    const auto lines = [](const std::string& line, int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += line;
        return text;
    };
    const std::string pad = lines("(x) SH\n", 1500);
    const std::string sjisPad = lines("(\x95\x5C\x83\x5C) SH\n", 1000);
    const struct {
        const char* name;
        std::string before, command, after;
        int encoding = 0, codePage = 1252;
        bool partKnown = true;  // the context step found a part starting after the text's start
    } cases[] = {
        {"far into the text", pad + pad, "10 SETLFI", " % note\n" + pad},
        {"after a multi-line string", pad + "(" + lines("a long string\n", 700) + ") SH\n" + lines("(y) SH\n", 20),
         "10 SETLFI", "\n(z) SH\n"},
        {"its operand a string of many lines", pad + "(" + lines("a, b\n", 2000), ") SETDBSEP", "\n" + pad},
        {"its operand before many comment lines", pad + "10\n" + lines("% a comment line\n", 700), "SETLFI",
         "\n" + pad},
        {"a move and many comment lines before it", pad + "100 200 MOVETO\n" + lines("% c\n", 1500) + "5 ",
         "SETLFI", "\n"},
        {"a move and a few comments before it", pad + "100 200 MOVETO\n% c\n% d\n", "5 SETLFI", "\n" + pad},
        {"after hex and ASCII85 data", pad + "<" + lines("0A0B0C0D0E0F\n", 500) + "> pop <~" +
                                           lines("9jqo^BlbD-BleB1\n", 500) + "~> pop\n",
         "1.5 -2 FORMSHIFT", "\n"},
        {"a procedure across the part's start", pad + "/P {\n" + lines("  1 2 add pop\n", 800) + "} def\n",
         "7 SETLFI", " P\n" + pad},
        {"inside a procedure", pad + "/P {\n" + lines("  1 2 add pop\n", 800), "7 SETLFI", "\n} def\n" + pad},
        {"at the very start", "", "10 SETLFI", "\n" + pad, 0, 1252, false},
        {"at the very end, no line end", pad + pad, "10 SETLFI", ""},
        {"the rest of the line a string running past the part", pad, "10 SETLFI", " (" + lines("s\n", 6000) + ") SH\n"},
        {"the rest of the line longer than the part", pad, "10 SETLFI", lines(" a", 6000) + "\n" + pad},
        {"Shift_JIS with 0x5C trail bytes", sjisPad + "(\x95\x5C\n" + lines("\x83\x5C\n", 3000) + ") SH\n",
         "(\x83\x5C) SETDBSEP", " (\x95\x5C) SH\n" + sjisPad, 42, 932},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zorptest::EnvOverride codePage("ZORP_CODEPAGE", std::to_string(c.codePage));
        const std::string text = c.before + c.command + c.after;
        // The cursor in the command's keyword.
        const std::string head = text.substr(0, c.before.size() + c.command.rfind(' ') + 2);
        const int cursor = c.encoding > 40 ? int(MBCS_Tokenizer(Bytes(head), 0x10000, -1).GetCharCount())
                                           : int(head.size());
        Reading part, whole;
        size_t partStart = 0;
        int calls = 0;
        MyMenu::SetBuilderStandIn([&](MyMenu& r, const MyMenu::BuilderCall&) {
            ++calls;
            ZORPTokenIterator it;
            size_t from = 0, to = 0;
            if (r.LexPart(it, ZORPToken::ALL_TYPES, size_t(r.m_keywordPos), from, to)) partStart = from;
            part = readAll(r);
            r.m_scanTo = 0;  // no part known: the whole text is lexed
            whole = readAll(r);
            return false;
        });
        wxString source = Bytes(text), system = source, kind = "mis", sample, info = "rpeinfo -1 -1\n";
        ZivudEdezivChange change;
        editor->EditRange(1, c.encoding, c.codePage, &change, 10, 10, 0, 0, &kind, cursor, &source, &sample, &info,
                          &system, nullptr, 1);
        ASSERT_EQ(calls, 1);
        EXPECT_EQ(c.partKnown, partStart > 0);
        EXPECT_TRUE(whole.read);
        EXPECT_EQ(part.read, whole.read);
        EXPECT_EQ(part.value1, whole.value1);
        EXPECT_EQ(part.value2, whole.value2);
        EXPECT_EQ(part.start, whole.start);
        EXPECT_EQ(part.rest, whole.rest);
        EXPECT_EQ(part.between, whole.between);
        EXPECT_EQ(part.commentStart, whole.commentStart);
        EXPECT_EQ(part.x, whole.x);
        EXPECT_EQ(part.y, whole.y);
        EXPECT_EQ(part.moveTo, whole.moveTo);
    }
}

TEST_F(EditRangeTest, NothingEditedWritesNoChange) {
    MyMenu::SetBuilderStandIn([](MyMenu&, const MyMenu::BuilderCall&) { return false; });
    wxString source = Bytes(kLines), system = source, kind = "mis", sample, info = "rpeinfo -1 -1\n";
    ZivudEdezivChange change{7, 3, "x"};
    EXPECT_EQ(editor->EditRange(1, 0, 1252, &change, 0, 0, 0, 0, &kind, 14, &source, &sample, &info, &system, nullptr, 1),
              -1);
    EXPECT_EQ(change.start, 7);
    EXPECT_EQ(change.inserted, "x");
}

// The job's text reaches the request and is the caller's again afterwards,
// whether it is a string of its own or the edited text itself.
TEST_F(EditRangeTest, TheJobsTextReachesTheRequestAndComesBack) {
    wxString seen;
    MyMenu::SetBuilderStandIn([&seen](MyMenu& r, const MyMenu::BuilderCall&) {
        seen = r.SampleData();
        r.m_commandText = "20 SETLFI";
        r.m_replaceStart = r.m_cursorPos - r.m_column;
        return true;
    });
    const wxString text = Bytes(kLines), job = Bytes("STARTLM\nrecord\n");
    for (const bool same : {false, true}) {
        SCOPED_TRACE(same);
        wxString source = text, system = text, kind = "mis", info = "rpeinfo -1 -1\n", sample = job;
        wxString* sampleArg = same ? &source : &sample;
        ZivudEdezivChange change;
        seen.clear();
        EXPECT_GE(editor->EditRange(1, 0, 1252, &change, 0, 0, 0, 0, &kind, 14, &source, sampleArg, &info, &system,
                                    nullptr, 1),
                  0);
        EXPECT_TRUE(seen == (same ? text : job));
        EXPECT_TRUE(source == text);
        EXPECT_TRUE(sample == job);
    }
}

// The comparing form (other ZivudEdezivs) cuts the range back to whole characters.
TEST(EditChange, ComparedTextsGiveWholeCharacters) {
    zorptest::EnvOverride sjis("ZORP_CODEPAGE", "932");
    const struct {
        std::string before, after;
        long start, removed;
        std::string inserted;
        int encoding;
    } cases[] = {
        {"A 10 B", "A 20 B", 2, 1, "2", 0},
        {"abc", "abc", 3, 0, "", 0},
        {"abc", "", 0, 3, "", 0},
        {"(\x82\xA0) X", "(\x82\xA2) X", 1, 1, "\x82\xA2", 42},  // same lead byte
        {"(\x82\xA0\x82\xA2)", "(\x83\xA2)", 1, 2, "\x83\xA2", 42},  // same trail byte at the end
        {"\x82\xA0 1", "\x82\xA0 22", 2, 1, "22", 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        const ZivudEdezivChange change = ChangeBetween(Bytes(c.before), Bytes(c.after), c.encoding, 932);
        EXPECT_EQ(change.start, c.start);
        EXPECT_EQ(change.removed, c.removed);
        EXPECT_EQ(change.inserted, Bytes(c.inserted));
    }
}

}  // namespace
