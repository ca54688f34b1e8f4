// The variable dialog: read-back, the OK checks and the command text.
#include <wx/checkbox.h>

#include "colour/ColorFixture.h"
#include "framework/MyDialog.h"
#include "framework/MyTextCtrl.h"
#include "text/TextBuilders.h"
#include "text/TextSetVar.h"

namespace {

using SetVarRead = ColorRequestTest;

// The value is whatever stands between the name and the keyword, less /INI, and it may be an
// expression: "(data.txt) RUN" is one value. Arrays and procedures count as bracketed, strings do
// not. A procedure keeps its line breaks and comments, "/VARx[1 2]" gains a blank, and in the last
// row "/X 12 SETFONT" stays outside the command.
TEST_F(SetVarRead, ReadAndWriteUnchanged) {
    const struct {
        const char* text;
        const char *name, *value;
        bool ini, bracketed;
        const char* result;
    } cases[] = {
        {"/VARx 5 /INI |SETVAR % c", "/VARx", "5", true, false, "/VARx 5 /INI SETVAR % c"},
        {"/VARx (data.txt) RUN |SETVAR", "/VARx", "(data.txt) RUN", false, false, "/VARx (data.txt) RUN SETVAR"},
        {"/VARx[1 2] |SETVAR", "/VARx", "[1 2]", false, true, "/VARx [1 2] SETVAR"},
        {"/VARp {1 % one\n  2 } SET|VAR", "/VARp", "{1 % one\n  2 }", false, true, "/VARp {1 % one\n  2 } SETVAR"},
        {"/VARs (a b) |SETVAR", "/VARs", "(a b)", false, false, "/VARs (a b) SETVAR"},
        {"/^x NAME |SETVAR", "/^x", "NAME", false, false, "/^x NAME SETVAR"},
        {"/VARf VAR1 (%d) FORMAT |SETVAR", "/VARf", "VAR1 (%d) FORMAT", false, false,
         "/VARf VAR1 (%d) FORMAT SETVAR"},
        {"/X 12 SETFONT /VARn -1.5 |SETVAR", "/VARn", "-1.5", false, false, "/X 12 SETFONT /VARn -1.5 SETVAR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = PrepareAt(c.text);
        SetVarValues v;
        ASSERT_TRUE(ReadSetVarCommand(r, "SETVAR", v));
        EXPECT_TRUE(r.boxes.empty());
        EXPECT_EQ(v.name, c.name);
        EXPECT_EQ(v.value, c.value);
        EXPECT_EQ(v.ini, c.ini);
        EXPECT_EQ(v.bracketed, c.bracketed);
        r.m_commandText = SetVarCommand(r, v.name, v.value, v.ini, "SETVAR") + r.m_trailingText;
        r.SpliceCommand();
        EXPECT_EQ(r.m_resultText, c.result);
    }
}

// An unreadable value is collected back to its name, never across the line
// start or an earlier command; without a name the command is refused.
TEST_F(SetVarRead, UnreadableValues) {
    // Two numbers are not one value, yet the read succeeds with a box, because going back over
    // them reaches /VARx. The value keeps the blank before the keyword, "1 2 ".
    RecordingRequest& r = PrepareAt("/VARx 1 2 |SETVAR");
    SetVarValues v;
    ASSERT_TRUE(ReadSetVarCommand(r, "SETVAR", v));
    EXPECT_EQ(v.name, "/VARx");
    EXPECT_EQ(v.value, "1 2 ");
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].text, "Invalid SETVAR value: 1 2 ");
    EXPECT_EQ(r.boxes[0].caption, "Error in Parameters");

    // In the two texts with an earlier SETVAR, /VARa belongs to that command and must not be taken
    // as the name for 3 4. /INI alone is not a name either, and RUN has no operand.
    for (const char* text : {"|SETVAR", "5 |SETVAR", "1 2 |SETVAR", "/VARa 1 SETVAR\n3 4 |SETVAR",
                             "/VARa 1 SETVAR 3 4 |SETVAR", "1 2] |SETVAR", "/INI |SETVAR", "RUN |SETVAR"}) {
        SCOPED_TRACE(text);
        RecordingRequest& refused = PrepareAt(text);
        SetVarValues w;
        EXPECT_FALSE(ReadSetVarCommand(refused, "SETVAR", w));
        ASSERT_EQ(refused.boxes.size(), 1u);
        EXPECT_TRUE(refused.boxes[0].text.StartsWith("Error in Command Parameters.")) << refused.boxes[0].text;
    }
}

// The slash is optional in a name, but a blank inside is not allowed. A value must be exactly one
// result: "(x) RUN" passes, while RUN alone and "(x) 1 RUN" have the wrong operands, and "{ [ }"
// leaves an inner bracket open.
TEST_F(SetVarRead, NameAndValueChecks) {
    RecordingRequest& r = PrepareAt("|x");
    const struct {
        const char* name;
        bool valid;
        const char* shown;
    } names[] = {
        {"/VAR.sample", true, ""}, {"VARtotal", true, ""}, {"^x", true, ""},      {"/^x", true, ""},
        {"1 2", false, "1 2"},     {"", false, ""},        {"/A B", false, "/A B"}
    };
    for (const auto& c : names) {
        wxString shown;
        EXPECT_EQ(IsValidSetVarName(r, c.name, &shown), c.valid) << c.name;
        // The text for the message is compared only when the name is refused.
        if (!c.valid) {
            EXPECT_EQ(shown, c.shown) << c.name;
        }
    }
    const struct {
        const char* value;
        bool valid;
    } values[] = {
        {"1", true},      {"(a b)", true},      {"[1 2 3]", true},  {"{ [ ] }", true},
        {"(x) RUN", true}, {"VAR1 (%d) FORMAT", true}, {"NAME", true}, {"-2.5", true},
        {"1 2", false},    {"[1 2", false},      {"{ [ }", false},  {"", false},
        {"(x) 1 RUN", false}, {"RUN", false},   {"[1] 2]", false},
    };
    for (const auto& c : values) EXPECT_EQ(IsValidSetVarValue(r, c.value), c.valid) << c.value;
}

// A missing slash is added, the value is trimmed and /INI goes between value and keyword.
TEST_F(SetVarRead, CommandText) {
    RecordingRequest& r = PrepareAt("|x");
    // Each line break inside the value is replaced by the request's own: "\r\n", a lone "\r" and a
    // lone "\n" all come out as "\r\n", the pair counting as one break. With "\n+%! " the next
    // line gets its prefix the same way.
    r.m_lineBreak = "\r\n";
    EXPECT_EQ(SetVarCommand(r, "VARtotal", " 1 ", false, "SETVAR"), "/VARtotal 1 SETVAR");
    EXPECT_EQ(SetVarCommand(r, "^t", "2", true, "SETVAR"), "/^t 2 /INI SETVAR");
    EXPECT_EQ(SetVarCommand(r, "/VARp", "{1\r\n2\r3\n4}", false, "SETVAR"), "/VARp {1\r\n2\r\n3\r\n4} SETVAR");
    r.m_lineBreak = "\n+%! ";
    EXPECT_EQ(SetVarCommand(r, "/VARp", "{1\n2}", false, "SETVAR"), "/VARp {1\n+%! 2} SETVAR");
}

class SetVarDialog : public ColorDialogTest {
protected:
    // The cast is unchecked, so d has to be a MyDialog. The reference points into the dialog and
    // ends with it.
    static SetVarSlots& Slots(wxDialog* d) { return static_cast<MyDialog*>(d)->m_text.setVar; }
};

TEST_F(SetVarDialog, InsertAndEdit) {
    MyMenu& m = MenuAt("|x");
    AnswerOK(nullptr);
    // With 301 no command is read, so OK on an untouched dialog writes the defaults; the second
    // half passes 300 and starts from the command at the cursor.
    ASSERT_TRUE(ZORPSetVarCmd(m, 301, "SETVAR"));
    EXPECT_EQ(m.m_commandText, "/VAR.sample 1 SETVAR");

    MyMenu& e = MenuAt("/VARx 5 /INI |SETVAR % after");
    AnswerOK([](wxDialog* d) {
        EXPECT_TRUE(Slots(d).iniBox->GetValue());
        Slots(d).iniBox->SetValue(false);
        Slots(d).nameField->SetValue("  VARy ");
    });
    ASSERT_TRUE(ZORPSetVarCmd(e, 300, "SETVAR"));
    // Clearing the box drops /INI, and the typed name is trimmed and given its slash. Unlike in
    // the read tests, the trailing comment is already in the command text.
    EXPECT_EQ(e.m_commandText, "/VARy 5 SETVAR % after");
}

// A failed check must show one message and leave the dialog open. The message quotes the trimmed
// value, so " 1 2 " is shown as "1 2".
TEST_F(SetVarDialog, OKChecks) {
    const struct {
        const char *name, *value, *message;
    } cases[] = {
        {"1 2", "1", "Invalid Name: 1 2"},
        {"", "1", "Invalid Name: "},
        {"/VARx", " 1 2 ", "Invalid Value: 1 2"},
        {"/VARx", "{ [ }", "Invalid Value: { [ }"},
        {"/VARx", "", "Invalid Value: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        MyMenu& m = MenuAt("|x");
        // The rows share one answerer; the reset keeps the count of two below to this row's dialog
        // and its message.
        zorptest::ModalAnswerer::Get().Reset();
        zorptest::ModalAnswerer::Get().Expect([&c](wxDialog* d) {
            d->Show();
            Slots(d).nameField->SetValue(c.name);
            Slots(d).valueField->SetValue(c.value);
            // The message box opens inside the OK handler, so its answer has to be queued before
            // the button event is sent.
            zorptest::ModalAnswerer::Get().Expect(wxID_OK);
            wxCommandEvent ok(wxEVT_BUTTON, 5100);
            d->FindWindow(5100)->GetEventHandler()->ProcessEvent(ok);
            // This is read before the callback hides the dialog itself, and it means something
            // only because the dialog was shown above. A dialog still open ends with 5101, and the
            // command function must then return false.
            const bool closed = !d->IsShown();
            d->Hide();
            return closed ? 5100 : 5101;
        });
        EXPECT_FALSE(ZORPSetVarCmd(m, 301, "SETVAR"));
        const auto& seen = zorptest::ModalAnswerer::Get().Seen();
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].message, c.message);
        EXPECT_EQ(seen[1].title, "Error: SETVAR Command");
    }
}

}  // namespace
