// The stored-variable dialog and the system-variable picker.
#include <wx/combobox.h>
#include <wx/frame.h>

#include "colour/ColorFixture.h"
#include "ModalAnswerer.h"
#include "framework/MyDialog.h"
#include "core/MyMenu.h"
#include "framework/MyTextCtrl.h"
#include "text/TextBuilders.h"
#include "text/TextVariableDialogs.h"

namespace {

using StoreVarRead = ColorRequestTest;

// Empty typed texts make StoreVarCommand write what was read. In the second row /VARb is the name,
// while the earlier SETVAR stays in front and loses only its double blank. A file may be a name or
// a string, and a string may be empty or hold nested parentheses.
TEST_F(StoreVarRead, ReadAndWriteUnchanged) {
    const struct {
        const char* text;
        const char* name;
        const char* file;
        const char* result;
    } cases[] = {
        {"/VAR.1 (1.var) STORE|VAR", "/VAR.1", "(1.var)", "/VAR.1 (1.var) STOREVAR"},
        {"/VARa 1 SETVAR  /VARb (b.var) |STOREVAR % x", "/VARb", "(b.var)", "/VARa 1 SETVAR /VARb (b.var) STOREVAR % x"},
        {"/V NAME |STOREVAR", "/V", "NAME", "/V NAME STOREVAR"},
        {"/V () |STOREVAR", "/V", "()", "/V () STOREVAR"},
        {"/V (a (b) c) |STOREVAR", "/V", "(a (b) c)", "/V (a (b) c) STOREVAR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = PrepareAt(c.text);
        StoreVarValues v;
        ASSERT_TRUE(ReadStoreVarCommand(r, "STOREVAR", v));
        EXPECT_EQ(v.name, c.name);
        EXPECT_EQ(v.file, c.file);
        r.m_commandText = StoreVarCommand(r, v, "", "", "STOREVAR") + r.m_trailingText;
        r.SpliceCommand();
        EXPECT_EQ(r.m_resultText, c.result);
    }
    // A line break before the keyword, a missing name and missing operands all end in the same
    // message.
    for (const char* text : {"/V (1.var)\n|STOREVAR", "(1.var) |STOREVAR", "|STOREVAR"}) {
        RecordingRequest& r = PrepareAt(text);
        StoreVarValues v;
        EXPECT_FALSE(ReadStoreVarCommand(r, "STOREVAR", v)) << text;
        ASSERT_EQ(r.boxes.size(), 1u);
        EXPECT_TRUE(r.boxes[0].text.StartsWith("Parameters must be on same line as command.")) << text;
    }
}

// A plain name and a finished string are written as typed. Other text becomes a string, in which a
// backslash or parenthesis gets a backslash: "a)b" is written (a\)b).
TEST_F(StoreVarRead, FileOperand) {
    RecordingRequest& r = PrepareAt("|x");
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"totals.var", "(totals.var)"}, {"NAME", "NAME"}, {"(a.var)", "(a.var)"},
                 {"a\\b.var", "(a\\\\b.var)"}, {"a)b", "(a\\)b)"}, {"x(", "(x\\()"}};
    for (const auto& c : cases) EXPECT_EQ(StoreVarFileOperand(r, c.typed), c.written) << c.typed;
    StoreVarValues defaults;
    EXPECT_EQ(StoreVarCommand(r, defaults, "", "", "STOREVAR"), "/VAR.1 (1.var) STOREVAR");
}

// The parenthesis opened first must be closed by the very last character. "(a) (b)" closes too
// early, and in "(a\)" the closing one is escaped, so the string stays open.
TEST_F(StoreVarRead, OneBalancedString) {
    const struct {
        const char* text;
        bool one;
    } cases[] = {{"(a)", true},     {"()", true},        {"(a (b) c)", true}, {"(a\\) b)", true},
                 {"(a", false},     {"(a) (b)", false},  {"(a))", false},     {"a)", false},
                 {"(a\\)", false}, {"((a)", false}};
    for (const auto& c : cases) EXPECT_EQ(IsOneBalancedString(c.text, 1252), c.one) << c.text;
}

// Typed Shift_JIS (U+30BD is 83 5C): its trail byte escapes no ")", and the
// string written gets the escape the interpreter needs; one read from the
// source has it already.
TEST_F(StoreVarRead, ShiftJISBackslashTrailByteInAStringFileName) {
    // If 5C were taken as an escape, the first row's ")" would not close the string. The third row
    // has its extra backslash and must not get another. In a new row, a hex digit right after \x5C
    // would be read as part of that escape, so the literal has to be split there.
    const struct {
        const char* text;
        bool one;
        const char* written;
    } cases[] = {{"(\x83\x5C)", true, "(\x83\x5C\x5C)"},
                 {"(\x83\x5C.var)", true, "(\x83\x5C\x5C.var)"},
                 {"(\x83\x5C\x5C)", true, "(\x83\x5C\x5C)"},
                 {"(\x83\x5C", false, nullptr}};
    RecordingRequest& r = PrepareAt("|x");
    // StoreVarFileOperand gets the code page from the request, IsOneBalancedString as an argument,
    // so both have to say 932.
    r.m_codePage = 932;
    for (const auto& c : cases) {
        // From8BitData turns each byte into one character, so both bytes of the pair arrive
        // undecoded.
        const wxString text = wxString::From8BitData(c.text);
        EXPECT_EQ(IsOneBalancedString(text, 932), c.one) << c.text;
        // No written form is given for the unclosed string, which is only checked for balance.
        if (c.written) {
            EXPECT_EQ(StoreVarFileOperand(r, text), wxString::From8BitData(c.written)) << c.text;
        }
    }
    // Typed without parentheses, the same character gets them along with the extra backslash.
    EXPECT_EQ(StoreVarFileOperand(r, wxString::From8BitData("\x83\x5C")), wxString::From8BitData("(\x83\x5C\x5C)"));
}

// The result is an index into the list. The start of a name is enough, so XMLPA finds XMLPAR at 4,
// while HPOS2 must not stop at HPOS. A word that matches nothing selects the first entry, and an
// empty list gives -1, since there is no entry to select.
TEST_F(StoreVarRead, SystemVariablePreselection) {
    wxArrayString entries;
    for (const char* e : {"HDISP    realtype", "HPOS     realtype", "HPOS2    realtype", "VPOS     realtype",
                          "XMLPAR   stringtype", "XMLVAL   stringtype"})
        entries.Add(e);
    EXPECT_EQ(SystemVariablePreselection(entries, "HPOS"), 1);
    EXPECT_EQ(SystemVariablePreselection(entries, "HPOS2"), 2);
    EXPECT_EQ(SystemVariablePreselection(entries, "XMLPA"), 4);
    EXPECT_EQ(SystemVariablePreselection(entries, "XMLVAL"), 5);
    EXPECT_EQ(SystemVariablePreselection(entries, "NOPE"), 0);
    EXPECT_EQ(SystemVariablePreselection(wxArrayString(), "HPOS"), -1);
}

class VariableDialogs : public ColorDialogTest {};

// First a new file name is accepted and spliced in, then "(a", a string left open, is refused with
// a message and the command function returns false.
TEST_F(VariableDialogs, StoreVarEditsAndChecksAStringFileName) {
    MyMenu& m = MenuAt("/VAR.1 (1.var) |STOREVAR");
    AnswerOK([](wxDialog* d) { static_cast<MyTextCtrl*>(d->FindWindow(6088))->SetValue("totals.var"); });
    ASSERT_TRUE(ZORPStoreVarCmd(m, 300, "STOREVAR"));
    m.SpliceCommand();
    EXPECT_EQ(m.m_resultText, "/VAR.1 (totals.var) STOREVAR");
    // The keyword started at 15, and (totals.var) is five characters longer than (1.var), so the
    // cursor has to move along to 20.
    EXPECT_EQ(m.m_resultPos, 15 + 5);  // still on the keyword

    MyMenu& bad = MenuAt("/VAR.1 (1.var) |STOREVAR");
    // The first dialog would still be counted otherwise, and two are expected below: this dialog
    // and its message.
    zorptest::ModalAnswerer::Get().Reset();
    AnswerOK([](wxDialog* d) {
        static_cast<MyTextCtrl*>(d->FindWindow(6088))->SetValue("(a");
        // Queued from inside the dialog's callback, so it answers the message that OK brings up
        // next.
        zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    });
    EXPECT_FALSE(ZORPStoreVarCmd(bad, 300, "STOREVAR"));
    ASSERT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 2u);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[1].title, "Parentheses Placement");
}

TEST_F(VariableDialogs, SystemVariablePicker) {
    MyMenu& m = MenuAt("|HPOS 10 MOVETO");
    // The list is replaced by three known entries, so that index 2 is sure to be VPOS.
    m.m_systemVariables.Clear();
    for (const char* e : {"HPOS     realtype", "HPOS2    realtype", "VPOS     realtype"}) m.m_systemVariables.Add(e);
    wxString shown, title;
    AnswerOK([&](wxDialog* d) {
        title = d->GetTitle();
        auto* list = dynamic_cast<wxComboBox*>(d->FindWindow(6071));
        // Read before the selection changes, to show that the word at the cursor, HPOS, was
        // preselected.
        shown = list->GetValue();
        list->SetSelection(2);
    });
    ASSERT_TRUE(ZORPSelectSystemVariableCmd(m, 300));
    EXPECT_EQ(title, "Select a ZORP System Variable");
    EXPECT_EQ(shown, "HPOS     realtype");
    // Only the operand under the cursor is replaced: the type beside VPOS in the list is not
    // written, and "10 MOVETO" stays as it was.
    m.SpliceOperand();
    EXPECT_EQ(m.m_resultText, "VPOS 10 MOVETO");
    EXPECT_EQ(m.m_resultPos, 2);
}

}  // namespace
