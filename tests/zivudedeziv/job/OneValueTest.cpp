// One- and two-value commands: entries, reading and writing without a
// window, the field separator's forms; the dialog and its embedded controls
// under Xvfb.
#include <wx/notebook.h>
#include <wx/statbox.h>

#include "framework/FrameworkBuilders.h"
#include "job/JobBuilders.h"
#include "JobFixture.h"
#include "framework/MyTabbedDialog.h"
#include "job/OneValueCommand.h"

namespace {

// One entry object is handed to lookup after lookup, so the checks have to follow the lookup that
// filled it. A failed lookup is judged by its return value only; nothing is expected of the entry
// then.
TEST_F(JobDialogTest, EntriesMatchTheirKeywordPiece) {
    OneValueEntry e;
    ASSERT_TRUE(FindOneValueEntry(request.m_oneValueCommands, "SETGRID", e));
    EXPECT_TRUE(e.twoValues);
    EXPECT_EQ(e.label2, "Lines per Page");
    EXPECT_EQ(e.default2, "66");
    ASSERT_TRUE(FindOneValueEntry(request.m_oneValueCommands, "SETMAXBFORM", e));
    // Both the keyword and the label are compared, because SETMAXBFORM and SETMAXFORM differ by
    // one letter and a loose match could return the wrong row with a plausible label.
    EXPECT_EQ(e.keyword, "SETMAXBFORM");  // not SETMAXFORM's entry
    EXPECT_EQ(e.label1, "Max Forms (Planes)");
    ASSERT_TRUE(FindOneValueEntry(request.m_oneValueCommands, "SETUTAB", e));
    EXPECT_EQ(e.default1, "50");
    // Parts of a keyword or phrase do not match.
    for (const char* word : {"TAB", "SET", "Command", "VM_INT", ""}) EXPECT_FALSE(FindOneValueEntry(request.m_oneValueCommands, word, e)) << word;
    EXPECT_EQ(OneValueVariableKinds("VM_INT"), 273);
    EXPECT_EQ(OneValueVariableKinds("VM_NUM"), 307);
    // A kind that allows no variables gives 0, so a bare name has nothing it could match.
    EXPECT_EQ(OneValueVariableKinds("VM_NONE"), 0);
}

// Each row goes through the whole path without a dialog: find the entry, put the text in the
// request, start from the defaults, read the operands over them, write the command again. A row
// fails if reading and writing disagree about a form, even when each looks right alone.
TEST_F(JobDialogTest, ReadAndWriteOneValueCommands) {
    struct Case {
        const char* text;
        const char* keyword;
        // Operands are held as source text, not as numbers. That is how TOTAL, -2, (abc) and <09>
        // come through exactly as they were typed.
        const char* value1;
        // Left empty for commands with one value, where it is not compared.
        const char* value2;
        // Offset in the text of the command's first operand. In "x 200 (F) SETBUFSIZE" the
        // unrelated x takes offset 0 and the space offset 1, so the command starts at 2 and the x
        // stays outside it.
        int start;
        // Often equal to the text, but not in every row. A comment and line break between operands
        // are dropped (the FORMSHIFT row), and SETRPEPREFIX keeps its brackets only for a second
        // value like 5: with 0, -1 or TOTAL there, "[ 2 0 ]" becomes plain "2".
        const char* written;  // unchanged values written back
    } cases[] = {
        {"80 66 SETGRID", "SETGRID", "80", "66", 0, "80 66 SETGRID"},
        {"x 200 (F) SETBUFSIZE", "SETBUFSIZE", "200", "", 2, "200 (F) SETBUFSIZE"},
        {"[ 2 5 ] SETRPEPREFIX", "SETRPEPREFIX", "2", "5", 0, "[ 2 5 ] SETRPEPREFIX"},
        {"3 SETRPEPREFIX", "SETRPEPREFIX", "3", "0", 0, "3 SETRPEPREFIX"},
        {"[ 2 0 ] SETRPEPREFIX", "SETRPEPREFIX", "2", "0", 0, "2 SETRPEPREFIX"},
        {"[ 2 -1 ] SETRPEPREFIX", "SETRPEPREFIX", "2", "-1", 0, "2 SETRPEPREFIX"},
        {"[ 2 TOTAL ] SETRPEPREFIX", "SETRPEPREFIX", "2", "TOTAL", 0, "2 SETRPEPREFIX"},
        {"1.5 % shift\n  -2 FORMSHIFT", "FORMSHIFT", "1.5", "-2", 0, "1.5 -2 FORMSHIFT"},
        {"TOTAL SETLFI", "SETLFI", "TOTAL", "", 0, "TOTAL SETLFI"},
        {"(abc) SETDBSEP", "SETDBSEP", "(abc)", "", 0, "(abc) SETDBSEP"},
        {"<09> SETDBSEP", "SETDBSEP", "<09>", "", 0, "<09> SETDBSEP"},
        {"(\\() SETDBSEP", "SETDBSEP", "(\\()", "", 0, "(\\() SETDBSEP"},
        {"2 SETMAXBFORM", "SETMAXBFORM", "2", "", 0, "2 SETMAXBFORM"},
        {"50 SETUTAB", "SETUTAB", "50", "", 0, "50 SETUTAB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OneValueEntry e;
        ASSERT_TRUE(FindOneValueEntry(request.m_oneValueCommands, c.keyword, e));
        // The returned position is where the keyword stands; the reader works back from it to find
        // the operands.
        const int k = PointAtKeyword(request, c.text, c.keyword);
        // Defaults come first because the read fills in the same object. The "(,)" is the
        // separator offered when a SETDBSEP command supplies none.
        OneValueValues v = OneValueDefaults(e, "(,)");
        // Starts at a value no row expects, so a successful read that forgot to report the
        // position would be caught.
        int start = -1;
        ASSERT_TRUE(ReadOneValueOperands(request, request.m_text, k, e, v, &start, true));
        EXPECT_EQ(v.value1, c.value1);
        // The flag is taken from the values, not from the entry.
        if (v.twoValues) {
            EXPECT_EQ(v.value2, c.value2);
        }
        EXPECT_EQ(start, c.start);
        // Written from the entry and the values alone, so flags such as SETBUFSIZE's (F) must have
        // been stored in the values by the read.
        EXPECT_EQ(WriteOneValueCommand(e, v), c.written);
    }
    // The boxes are not cleared between rows, so a message raised by any row above is caught here.
    EXPECT_TRUE(request.boxes.empty());
}

// The rows cover the ways operands can fail to fit: none or too few, the wrong type (a string for
// a number, a number or /X for a string), a bare name that is not accepted as a variable, and a
// closing bracket without its opening one. Compare "abc SETLFI" here with "TOTAL SETLFI", which is
// read without complaint.
TEST_F(JobDialogTest, CommandsThatDoNotFitAreRefused) {
    struct Case {
        const char* text;
        const char* keyword;
    } cases[] = {
        {"SETLFI", "SETLFI"},           {"(F) SETBUFSIZE", "SETBUFSIZE"}, {"66 SETGRID", "SETGRID"},
        {"abc SETLFI", "SETLFI"},       {"(1) SETLFI", "SETLFI"},         {"5 SETDBSEP", "SETDBSEP"},
        {"/X SETDBSEP", "SETDBSEP"},    {"1 ] SETRPEPREFIX", "SETRPEPREFIX"},
        {"0 2 5 ] SETRPEPREFIX", "SETRPEPREFIX"}, {"80 NAMEX SETGRID", "SETGRID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OneValueEntry e;
        ASSERT_TRUE(FindOneValueEntry(request.m_oneValueCommands, c.keyword, e));
        const int k = PointAtKeyword(request, c.text, c.keyword);
        OneValueValues v = OneValueDefaults(e, "(,)");
        // Cleared for each row so that the count of one below belongs to this command only.
        request.boxes.clear();
        // The start position is optional; a null pointer is passed when the caller does not need
        // it. The last argument asks for a message box on refusal.
        EXPECT_FALSE(ReadOneValueOperands(request, request.m_text, k, e, v, nullptr, true));
        // Must stop the test when it fails, since the next lines index the first box.
        ASSERT_EQ(request.boxes.size(), 1u);
        EXPECT_EQ(request.boxes[0].caption, "Unable to ZivudEdeziv");
        // Only the opening sentence is compared, so the rest of the message can change without
        // touching this test.
        EXPECT_TRUE(request.boxes[0].text.StartsWith("Error in Command Parameters."));
        // The quiet reading of embedded controls shows nothing.
        request.boxes.clear();
        EXPECT_FALSE(ReadOneValueOperands(request, request.m_text, k, e, v, nullptr, false));
        EXPECT_TRUE(request.boxes.empty());
    }
}

// Input may be a bare character, a string in parentheses, two hex digits or the same in angle
// brackets. For example "(()" loses its outer parentheses, leaves the one character "(", and is
// written back escaped as "(\()". "ab;" is neither one character nor a hex pair, and is refused.
TEST(OneValueSeparator, FormsOfTheFieldSeparator) {
    struct Case {
        std::string typed;
        // Decides what counts as one character: the bytes C3 A9 are one character in 65001 but two
        // in 1252, where the same input is refused.
        long codePage;
        const char* written;  // nullptr: refused
    } cases[] = {
        {";", 1252, "(;)"},
        {"  ;  ", 1252, "(;)"},
        {"(;)", 1252, "(;)"},
        {"1f", 1252, "<1f>"},
        {"<09>", 1252, "<09>"},
        {"<0G>", 1252, nullptr},
        {"ab;", 1252, nullptr},
        {"()", 1252, nullptr},
        {"", 1252, nullptr},
        // PostScript's string delimiters and escape are written escaped.
        {"(", 1252, "(\\()"},
        {")", 1252, "(\\))"},
        {"\\", 1252, "(\\\\)"},
        {"(()", 1252, "(\\()"},
        {"(\\()", 1252, "(\\()"},
        {"(\\\\)", 1252, "(\\\\)"},
        // One character counts characters of the code page, not bytes.
        {"\xE9", 1252, "(\xE9)"},
        {"\xC3\xA9", 65001, "(\xC3\xA9)"},
        {"\xC3\xA9", 1252, nullptr},
        {"\x82\xA0", 932, "(\x82\xA0)"},
        {"(\x82\xA0)", 932, "(\x82\xA0)"},
        // A trail byte that is a backslash (U+2015 is 81 5C) gets its escape;
        // read from the source, the separator has it already.
        {"\x81\x5C", 932, "(\x81\x5C\x5C)"},
        {"(\x81\x5C)", 932, "(\x81\x5C\x5C)"},
        {"(\x81\x5C\x5C)", 932, "(\x81\x5C\x5C)"},
    };
    for (const Case& c : cases) {
        // The code page is part of the trace because the same bytes occur in more than one row.
        SCOPED_TRACE(c.typed + " in " + std::to_string(c.codePage));
        wxString out;
        // Input and expected output both go through Bytes, so they are compared in the same
        // representation.
        const bool ok = NormaliseFieldSeparator(Bytes(c.typed), c.codePage, out);
        // Success is compared first, and the output only for accepted input; what a refusal leaves
        // in it is not part of the contract.
        EXPECT_EQ(ok, c.written != nullptr);
        if (c.written) {
            EXPECT_EQ(out, Bytes(c.written));
        }
    }
}

// Opens the dialog on an existing command, presses OK without touching a field and expects the
// text back character for character, including comments, line ends and neighbouring words. "(abc)
// SETDBSEP" shows that reading is looser than OK: the string is read into the dialog, but the
// one-character rule raises a message when it closes.
TEST_F(JobDialogTest, OneValueDialogRoundTripsUnchanged) {
    struct Case {
        const char* text;
        const char* keyword;
        int boxes;
    } cases[] = {
        {"a\n80 66 SETGRID % grid\nb", "SETGRID", 0},
        {"x 200 (F) SETBUFSIZE y", "SETBUFSIZE", 0},
        {"[ 2 5 ] SETRPEPREFIX", "SETRPEPREFIX", 0},
        {"3 SETRPEPREFIX", "SETRPEPREFIX", 0},
        {"(;) SETDBSEP\r\n", "SETDBSEP", 0},
        {"<09> SETDBSEP", "SETDBSEP", 0},
        {"(abc) SETDBSEP", "SETDBSEP", 1},  // refused on OK, the opening value stays
        {"1.5 -2 FORMSHIFT", "FORMSHIFT", 0},
        {"2 SETMAXBFORM", "SETMAXBFORM", 0},
        {"50 SETUTAB", "SETUTAB", 0},
        {"TOTAL SETLFI PAGEBRK", "SETLFI", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Drops answers and messages left from the row before, so a dialog that did not appear
        // there cannot pass its answer on to this one.
        zorptest::ModalAnswerer::Get().Reset();
        PointAtKeyword(menu, c.text, c.keyword);
        Answer();
        // Queued after the dialog's own answer because the message appears later, while OK is
        // being handled.
        for (int i = 0; i < c.boxes; ++i) zorptest::ModalAnswerer::Get().Expect(wxID_OK);
        // 300 edits the command at the current position and 301 inserts a new one, as the titles
        // checked in these tests show.
        const bool written = ZORPOneValueCmd(menu, 300, c.keyword, wxString(), nullptr);
        EXPECT_TRUE(written);
        EXPECT_EQ(Spliced(written), c.text);
        EXPECT_EQ(title, wxString("Edit ") + c.keyword + " Command");
        if (c.boxes) {
            EXPECT_EQ(LastMessage(), "Using Default Parameter: Parameter must be a single character or a "
                                     "2-character hexadecimal value (00 to FF).");
        }
    }
}

// Two check boxes swap the keyword, between SETTAB and SETUTAB and between SETMAXFORM and
// SETMAXBFORM, while SETBUFSIZE's box only adds or removes the (F) operand.
TEST_F(JobDialogTest, CheckBoxesChooseTheKeyword) {
    // Inserting SETTAB with units checked writes SETUTAB; the title follows the box.
    PointAtKeyword(menu, "", "");
    // Captured while the dialog is open, since it is gone once the command returns. The fixture's
    // title keeps the one the dialog opened with.
    wxString checkedTitle;
    Answer([&](MyDialog* d) {
        // Inside a lambda a failed ASSERT leaves only the lambda, not the test, but that is enough
        // to avoid using a null control.
        ASSERT_TRUE(d->m_job.oneValue.units);
        EXPECT_FALSE(d->m_job.oneValue.units->GetValue());
        // Toggle is needed rather than SetValue: wxCheckBox::SetValue sends no event, so the title
        // and keyword would not follow the box.
        Toggle(d, d->m_job.oneValue.units, true);
        checkedTitle = d->GetTitle();
        EXPECT_EQ(d->m_keyword, "SETUTAB");
    });
    ASSERT_TRUE(ZORPOneValueCmd(menu, 301, "SETTAB", wxString(), nullptr));
    EXPECT_EQ(title, "Insert SETTAB Command");
    EXPECT_EQ(checkedTitle, "Insert SETUTAB Command");
    // The value stays SETTAB's 8, although SETUTAB's own entry has 50 as its default. The box
    // changes the keyword and leaves the field alone.
    EXPECT_EQ(menu.m_commandText, "8 SETUTAB");

    // Editing SETMAXBFORM opens checked; unchecking writes SETMAXFORM.
    PointAtKeyword(menu, "2 SETMAXBFORM", "SETMAXBFORM");
    Answer([&](MyDialog* d) {
        ASSERT_TRUE(d->m_job.oneValue.backForms);
        EXPECT_TRUE(d->m_job.oneValue.backForms->GetValue());
        Toggle(d, d->m_job.oneValue.backForms, false);
        checkedTitle = d->GetTitle();
    });
    EXPECT_EQ(Spliced(ZORPOneValueCmd(menu, 300, "SETMAXBFORM", wxString(), nullptr)), "2 SETMAXFORM");
    EXPECT_EQ(checkedTitle, "Edit SETMAXFORM Command");

    // SETBUFSIZE's flag, cleared.
    PointAtKeyword(menu, "200 (F) SETBUFSIZE", "SETBUFSIZE");
    Answer([&](MyDialog* d) {
        ASSERT_TRUE(d->m_job.oneValue.fixedLength);
        EXPECT_TRUE(d->m_job.oneValue.fixedLength->GetValue());
        // Setting the value without an event is enough here, because this box changes neither
        // title nor keyword and takes effect on OK.
        d->m_job.oneValue.fixedLength->SetValue(false);
    });
    EXPECT_EQ(Spliced(ZORPOneValueCmd(menu, 300, "SETBUFSIZE", wxString(), nullptr)), "200 SETBUFSIZE");
}

// An emptied field falls back to the value the dialog opened with. Editing "10 20 SETGRID" with
// the first field empty and 30 in the second gives "10 30 SETGRID"; on an insert the fallback is
// the default, 80 and 66. A refused separator falls back the same way, after a message.
TEST_F(JobDialogTest, FieldsTypedEmptiedAndRefused) {
    struct Case {
        const char* text;  // empty: insert
        const char* keyword;
        const char* field1;
        const char* field2;
        const char* written;
        bool warned;
    } cases[] = {
        {"", "SETGRID", "", "", "80 66 SETGRID", false},
        {"10 20 SETGRID", "SETGRID", "", "30", "10 30 SETGRID", false},
        {"", "SETRPEPREFIX", "2", "5", "[ 2 5 ] SETRPEPREFIX", false},
        {"[ 2 5 ] SETRPEPREFIX", "SETRPEPREFIX", "", "0", "2 SETRPEPREFIX", false},
        {"", "SETDBSEP", ";", "", "(;) SETDBSEP", false},
        {"", "SETDBSEP", "1f", "", "<1f> SETDBSEP", false},
        {"", "SETDBSEP", "(", "", "(\\() SETDBSEP", false},
        {"", "SETDBSEP", "<0G>", "", "(,) SETDBSEP", true},
        {"(;) SETDBSEP", "SETDBSEP", "ab;", "", "(;) SETDBSEP", true},
    };
    // The separator an insert opens with, and so the one written when "<0G>" is refused. The edit
    // of "(;)" falls back to "(;)" instead.
    menu.m_dbSeparator = "(,)";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + " " + c.text + " / " + c.field1);
        zorptest::ModalAnswerer::Get().Reset();
        const bool edit = *c.text != 0;
        PointAtKeyword(menu, c.text, edit ? c.keyword : "");
        Answer([&](MyDialog* d) {
            d->m_job.oneValue.field1->SetValue(c.field1);
            // Commands with one value have no second field, so the pointer is null for SETDBSEP.
            if (d->m_job.oneValue.field2) d->m_job.oneValue.field2->SetValue(c.field2);
        });
        if (c.warned) zorptest::ModalAnswerer::Get().Expect(wxID_OK);
        const bool written = ZORPOneValueCmd(menu, edit ? 300 : 301, c.keyword, wxString(), nullptr);
        // True even for the refused separators: the message does not stop the command from being
        // written.
        ASSERT_TRUE(written);
        // An insert is compared through the command text alone, an edit through the whole text
        // after the splice.
        EXPECT_EQ(edit ? Spliced(written) : menu.m_commandText, c.written);
        // The dialog counts as one window seen; a warning adds a second.
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), c.warned ? 2u : 1u);
    }
}

TEST_F(JobDialogTest, RefusalsAndCancelLeaveTheText) {
    // An unknown keyword, a command that does not fit, Cancel.
    PointAtKeyword(menu, "5 SETFOO", "SETFOO");
    // Answers are queued before the call, because a modal box blocks until something closes it.
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(ZORPOneValueCmd(menu, 300, "SETFOO", wxString(), nullptr));
    EXPECT_EQ(LastMessage(), "ZORP command error: Invalid index value");
    PointAtKeyword(menu, "(F) SETBUFSIZE", "SETBUFSIZE");
    zorptest::ModalAnswerer::Get().Expect(wxID_NO);
    EXPECT_FALSE(ZORPOneValueCmd(menu, 300, "SETBUFSIZE", wxString(), nullptr));
    EXPECT_TRUE(LastMessage().StartsWith("Unable to ZivudEdeziv: Error in Command Parameters."));
    PointAtKeyword(menu, "80 66 SETGRID", "SETGRID");
    // A field is changed first, so that Cancel has a real edit to discard.
    Answer([](MyDialog* d) { d->m_job.oneValue.field1->SetValue("99"); }, 5101);
    EXPECT_FALSE(ZORPOneValueCmd(menu, 300, "SETGRID", wxString(), nullptr));
    EXPECT_TRUE(menu.m_commandText.empty());
}

// The values of the text fields in a host window, in creation order.
std::vector<wxString> FieldValues(wxWindow* host) {
    std::vector<wxString> values;
    // Looks at direct children only; a field nested in a further panel would be missed. The cast
    // passes over labels and other controls.
    for (wxWindow* child : host->GetChildren())
        if (auto* field = dynamic_cast<MyTextCtrl*>(child)) values.push_back(field->GetValue());
    return values;
}

TEST_F(JobDialogTest, EmbeddedControlsShowTheSampleValues) {
    // A host window gets the labels and fields, from the sample text; no
    // dialog opens and nothing is written.
    PointAtKeyword(menu, "garbage SETPAGESIZE", "SETPAGESIZE");
    // Lives on the stack and owns the panels created under it, so they are destroyed with it and
    // need no delete.
    wxDialog frame(nullptr, wxID_ANY, "host");
    auto* host = new wxPanel(&frame);
    // With a host window the operands come from the sample argument, not from the menu's text,
    // which could not be read here. The result is false because no command is written, not because
    // it failed.
    EXPECT_FALSE(ZORPOneValueCmd(menu, 300, "SETPAGESIZE", "23 46 SETPAGESIZE", host));
    EXPECT_EQ(FieldValues(host), (std::vector<wxString>{"23", "46"}));
    EXPECT_TRUE(menu.m_commandText.empty());
    // A sample that does not fit shows the defaults, without a box.
    auto* other = new wxPanel(&frame);
    EXPECT_FALSE(ZORPOneValueCmd(menu, 300, "SETGRID", "x SETGRID", other));
    EXPECT_EQ(FieldValues(other), (std::vector<wxString>{"80", "66"}));
    // Must come before the next block, which opens a dialog on purpose.
    EXPECT_TRUE(zorptest::ModalAnswerer::Get().Seen().empty());

    // The resource properties dialog's Page Layout boxes fill.
    std::vector<wxString> sizes, shifts;
    zorptest::ModalAnswerer::Get().Expect([&](wxDialog* d) {
        auto* tabbed = dynamic_cast<MyTabbedDialog*>(d);
        EXPECT_TRUE(tabbed);
        // An EXPECT with an explicit return, because ASSERT returns no value and would not compile
        // in a lambda that returns int.
        if (!tabbed) return 5101;
        std::vector<wxStaticBox*> boxes;
        for (wxWindow* child : tabbed->m_notebook->GetPage(0)->GetChildren())
            if (auto* box = dynamic_cast<wxStaticBox*>(child)) boxes.push_back(box);
        EXPECT_EQ(boxes.size(), 2u);
        // Guards the indexing below, since the EXPECT above does not stop on a wrong count.
        if (boxes.size() == 2) {
            // Copied out here because the controls no longer exist when the command returns.
            sizes = FieldValues(boxes[0]);
            shifts = FieldValues(boxes[1]);
        }
        return 5101;
    });
    EXPECT_FALSE(ZORPResourcePropertiesCmd(menu, "a.frm", "frm"));
    EXPECT_EQ(sizes, (std::vector<wxString>{"23", "46"}));
    EXPECT_EQ(shifts, (std::vector<wxString>{"0", "0"}));
}

}  // namespace
