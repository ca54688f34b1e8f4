// The font dialog: read-back, the font list, the command text and OK checks.
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "colour/ColorFixture.h"
#include "framework/FrameworkBuilders.h"
#include "framework/MyDialog.h"
#include "framework/MyTextCtrl.h"
#include "text/TextBuilders.h"
#include "text/TextFont.h"

namespace {

// Most lines have a prefix and a key without slash, while the "//~BLD" line carries the slash of
// its key. The XNHEB line holds NHEB both inside its key and in its description, so a search for a
// mere substring would hit it as well.
const char* const kFontList =
    "2 NHE    Helvetica\n2 NHEB   Helvetica-Bold\n2 XNHEB  has NHEB in its text\n"
    "//~BLD   Bold font of current family\n";

class FontRead : public ColorRequestTest {
protected:
    RecordingRequest& At(const wxString& marked) {
        RecordingRequest& r = PrepareAt(marked);
        r.m_fontList = kFontList;
        // A key that is not in kFontList. FontNameItems places it behind the four list lines, at
        // index 4.
        r.m_fontKeyNames = "/U1\n";
        return r;
    }
};

// What OK writes when no control was touched.
wxString UnchangedCommand(EditRequest& r, const FontValues& v, const wxString& keyword) {
    int selection = 0;
    // Unknown keys are added as items here. Without that, the selection for "/ZZZ" would fall back
    // to item 0 and the command would be written with /NHE.
    const wxArrayString items = FontNameItems(r, v.fontKey, true, &selection);
    // The index field stays empty on purpose: FontCommand then takes the index from the values
    // read, which is how "/F2" survives in the INDEXFONT case.
    FontFields f;
    f.item = items[size_t(selection)];
    f.type = v.type;
    f.heightEnabled = v.twoSizes;
    f.size = v.sizeA;
    f.height = v.sizeB;
    return FontCommand(v, keyword, f);
}

TEST_F(FontRead, ReadAndWriteUnchanged) {
    const struct {
        const char* text;
        const char* keyword;
        // A single size is expected in both members, so "/NHE 12" gives "12" and "12"; only the
        // two flag tells it from a command with two sizes. MPR and GLT leave both empty.
        const char *key, *index, *sizeA, *sizeB;
        // 0 is a font with sizes, 1 is MPR and 2 is GLT, the same numbers as the selection of the
        // type radio box.
        int type;
        bool two;
        const char* result;
    } cases[] = {
        {"/NHE 12 |SETFONT % c", "SETFONT", "/NHE", "", "12", "12", 0, false, "/NHE 12 SETFONT % c"},
        {"/NHE 10  12 SET|FONT", "SETFONT", "/NHE", "", "10", "12", 0, true, "/NHE 10 12 SETFONT"},
        {"/NHE MPR |SETFONT", "SETFONT", "/NHE", "", "", "", 1, false, "/NHE MPR SETFONT"},
        {"/NHE GLT |SETFONT", "SETFONT", "/NHE", "", "", "", 2, false, "/NHE GLT SETFONT"},
        {"/F2 /NHE 12 |INDEXFONT", "INDEXFONT", "/NHE", "/F2", "12", "12", 0, false, "/F2 /NHE 12 INDEXFONT"},
        {"x\n/NHE\n12 |SETFONT", "SETFONT", "/NHE", "", "12", "12", 0, false, "x\n/NHE 12 SETFONT"},
        {"/~BLD 9 |SETFONT", "SETFONT", "/~BLD", "", "9", "9", 0, false, "/~BLD 9 SETFONT"},
        {"/U1 9 |SETFONT", "SETFONT", "/U1", "", "9", "9", 0, false, "/U1 9 SETFONT"},
        // A key in neither list stays the key.
        {"/ZZZ -4.5 |SETFONT", "SETFONT", "/ZZZ", "", "-4.5", "-4.5", 0, false, "/ZZZ -4.5 SETFONT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = At(c.text);
        FontValues v = DefaultFontValues(c.keyword);
        ASSERT_TRUE(ReadFontCommand(r, c.keyword, v));
        EXPECT_TRUE(r.boxes.empty());
        EXPECT_EQ(v.fontKey, c.key);
        EXPECT_EQ(v.index, c.index);
        EXPECT_EQ(v.sizeA, c.sizeA);
        EXPECT_EQ(v.sizeB, c.sizeB);
        EXPECT_EQ(v.type, c.type);
        EXPECT_EQ(v.twoSizes, c.two);
        // Only the stretch from the font key on is rewritten: in the "x\n/NHE\n12" case the line
        // with x stays, while key and size end up on one line.
        r.m_commandText = UnchangedCommand(r, v, c.keyword) + r.m_trailingText;
        r.SpliceCommand();
        EXPECT_EQ(r.m_resultText, c.result);
    }
}

TEST_F(FontRead, UnreadableCommandsAreRefusedWithoutWarnings) {
    // Refused are a size mixed with MPR, a key without its slash, missing operands and an array as
    // size. INDEXFONT also needs a second name in front of the font key; in the last row /X does
    // not count, because it is followed by operands of SETLSP.
    const struct {
        const char* text;
        const char* keyword;
    } cases[] = {
        {"/NHE MPR 12 |SETFONT", "SETFONT"},  {"/NHE 12 MPR |SETFONT", "SETFONT"},
        {"NHE 12 |SETFONT", "SETFONT"},       {"12 |SETFONT", "SETFONT"},
        {"|SETFONT", "SETFONT"},              {"/NHE [10 12] |SETFONT", "SETFONT"},
        {"/NHE 12 |INDEXFONT", "INDEXFONT"},  {"5 /NHE 12 |INDEXFONT", "INDEXFONT"},
        {"/X 1 SETLSP /NHE 12 |INDEXFONT", "INDEXFONT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = At(c.text);
        FontValues v = DefaultFontValues(c.keyword);
        EXPECT_FALSE(ReadFontCommand(r, c.keyword, v));
        // ASSERT rather than EXPECT, because the next line indexes boxes[0], which must not be
        // touched when no box was shown.
        ASSERT_EQ(r.boxes.size(), 1u);
        EXPECT_TRUE(r.boxes[0].text.StartsWith("Error in Command Parameters.")) << r.boxes[0].text;
    }
}

TEST_F(FontRead, SizesThatAreNoNumbersAreListedInOneWarning) {
    // With two bad sizes the last operand is listed first: "1a 2b" reports 2b before 1a. A
    // variable such as VAR1 is no valid size either, unlike the spacing value of INDEXLSP, which
    // may be a name.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"/NHE 12x |SETFONT", "The value '12x' is not a valid font size."},
        {"/NHE 1a 2b |SETFONT",
         "The value '2b' is not a valid font size.\nThe value '1a' is not a valid font size."},
        {"/NHE VAR1 |SETFONT", "The value 'VAR1' is not a valid font size."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = At(c.text);
        FontValues v = DefaultFontValues("SETFONT");
        // The read still succeeds, so a bad size costs one warning and not the whole command.
        ASSERT_TRUE(ReadFontCommand(r, "SETFONT", v));
        ASSERT_EQ(r.boxes.size(), 1u);
        EXPECT_EQ(r.boxes[0].text, c.message);
        EXPECT_EQ(r.boxes[0].caption, "Invalid Font Size");
    }
    // A leading blank passes but a trailing one does not; an exponent is accepted, hexadecimal and
    // a decimal comma are refused.
    for (const char* number : {"12", " 12", "-3", "0", ".5", "1e2"}) EXPECT_TRUE(IsFontSizeNumber(number)) << number;
    for (const char* other : {"", "12 ", "12x", "VAR1", "0x10", "1,5"}) EXPECT_FALSE(IsFontSizeNumber(other)) << other;
}

// An item matches by its first word, never by text inside a description.
TEST_F(FontRead, FontListSelection) {
    RecordingRequest& r = At("|x");
    const struct {
        const char* key;
        // Decides what happens to a key in neither list: when false, the selection falls back to
        // item 0 and the count stays at 5; when true, the key is appended as a sixth item and
        // selected at index 5.
        bool addUnknown;
        int selection;
        size_t count;
    } cases[] = {
        {"/NHEB", false, 1, 5}, {"/NHE", false, 0, 5}, {"/~BLD", false, 3, 5},
        {"/U1", false, 4, 5},   {"/ZZ", false, 0, 5},  {"/ZZ", true, 5, 6},
    };
    for (const auto& c : cases) {
        int selection = -1;
        const wxArrayString items = FontNameItems(r, c.key, c.addUnknown, &selection);
        EXPECT_EQ(selection, c.selection) << c.key;
        ASSERT_EQ(items.size(), c.count);
        // Item 0 is /NHE both when it was asked for and as the fallback for "/ZZ", hence the
        // separate expectation for selection 0.
        EXPECT_EQ(items[size_t(c.selection)].BeforeFirst(' '), c.selection == 0 ? "/NHE" : c.key) << c.key;
    }
    int selection = -1;
    // Only the first of the two slashes is dropped; the blanks between key and description are
    // kept.
    EXPECT_EQ(FontNameItems(r, "/~BLD", false, &selection)[3], "/~BLD   Bold font of current family");
}

TEST_F(FontRead, CommandFromFields) {
    // These values are the fallback for whatever the fields leave empty. Empty size and height
    // with the height enabled give "10 12", and an empty index gives the default "/F1".
    FontValues read = DefaultFontValues("INDEXFONT");
    read.fontKey = "/NHE";
    read.sizeA = "10";
    read.sizeB = "12";
    const struct {
        const char* keyword;
        int type;
        const char *size, *height;
        bool heightEnabled;
        const char* index;
        const char* result;
    } cases[] = {
        {"SETFONT", 0, "10", "12", false, "", "/NHE 10 SETFONT"},
        {"SETFONT", 0, "12", "12", true, "", "/NHE 12 12 SETFONT"},
        {"SETFONT", 0, "", "", true, "", "/NHE 10 12 SETFONT"},
        {"SETFONT", 1, "10", "12", true, "", "/NHE MPR SETFONT"},
        {"SETFONT", 2, "", "", false, "", "/NHE GLT SETFONT"},
        {"INDEXFONT", 0, "8", "", false, "F3", "/F3 /NHE 8 INDEXFONT"},
        {"INDEXFONT", 0, "8", "", false, "", "/F1 /NHE 8 INDEXFONT"},
    };
    FontFields empty;
    empty.size = "9";
    // With no item chosen, the key comes from the values read.
    EXPECT_EQ(FontCommand(read, "SETFONT", empty), "/NHE 9 SETFONT");
    for (const auto& c : cases) {
        FontFields f;
        // Only the first word of the item reaches the command; the description is cut off.
        f.item = "/NHE    Helvetica";
        f.type = c.type;
        f.size = c.size;
        f.height = c.height;
        // A disabled height is ignored even when it holds text, so "10" and "12" give just 10. An
        // enabled one is written even when it equals the width, as in "12 12".
        f.heightEnabled = c.heightEnabled;
        // The slash is added when it is missing: "F3" is written as /F3.
        f.index = c.index;
        EXPECT_EQ(FontCommand(read, c.keyword, f), c.result);
    }
}

class FontDialog : public ColorDialogTest {
protected:
    MyMenu& At(const wxString& marked) {
        MyMenu& m = MenuAt(marked);
        m.m_fontList = kFontList;
        return m;
    }
    // The cast is unchecked, so this may only be used on a dialog that really is a MyDialog.
    static FontDialogSlots& Slots(wxDialog* d) { return static_cast<MyDialog*>(d)->m_text.font; }
};

TEST_F(FontDialog, InsertDefaultsAndOK) {
    MyMenu& m = At("|x");
    // The answer has to be registered before the command is called, because the command does not
    // return until its dialog has been answered.
    AnswerOK([](wxDialog* d) {
        FontDialogSlots& s = Slots(d);
        EXPECT_EQ(s.fontCombo->GetValue().BeforeFirst(' '), "/NHEB");
        EXPECT_EQ(s.typeRadio->GetSelection(), 0);
        EXPECT_EQ(s.sizeField->GetValue(), "20");
        EXPECT_FALSE(s.bothSizes->GetValue());
        EXPECT_FALSE(s.heightField->IsEnabled());
        EXPECT_EQ(s.sizeLabel->GetLabel(), "Font Size");
        EXPECT_EQ(d->GetTitle(), "Insert SETFONT Command");
    });
    // The tests here pass 301 when they insert at "|x" and 300 when they work on text that is
    // already there.
    ASSERT_TRUE(ZORPSetFontCmd(m, 301, "SETFONT"));
    EXPECT_EQ(m.m_commandText, "/NHEB 20 SETFONT");

    MyMenu& indexed = At("|x");
    AnswerOK([](wxDialog* d) { EXPECT_EQ(Slots(d).indexField->GetValue(), "/F1"); });
    ASSERT_TRUE(ZORPSetFontCmd(indexed, 301, "INDEXFONT"));
    EXPECT_EQ(indexed.m_commandText, "/F1 /NHEB 20 INDEXFONT");
}

// The check box and the font type switch the size rows.
TEST_F(FontDialog, SizeRowsFollowTypeAndCheckBox) {
    MyMenu& m = At("/NHE 12 |SETFONT");
    AnswerOK([](wxDialog* d) {
        FontDialogSlots& s = Slots(d);
        s.bothSizes->SetValue(true);
        // SetValue on a wxCheckBox sends no event, so the click is imitated by handing the event
        // to the control's handler. The same goes for SetSelection on the radio box below.
        wxCommandEvent check(wxEVT_CHECKBOX, 6004);
        check.SetEventObject(s.bothSizes);
        s.bothSizes->GetEventHandler()->ProcessEvent(check);
        EXPECT_TRUE(s.heightField->IsEnabled());
        EXPECT_EQ(s.sizeLabel->GetLabel(), "Font Width");
        // The height already shows 12 because a single size read from the text fills both sizes.
        EXPECT_EQ(s.heightField->GetValue(), "12");
        s.typeRadio->SetSelection(1);
        wxCommandEvent type(wxEVT_RADIOBOX, 6017);
        type.SetEventObject(s.typeRadio);
        s.typeRadio->GetEventHandler()->ProcessEvent(type);
        EXPECT_FALSE(s.sizeField->IsEnabled());
        EXPECT_FALSE(s.heightField->IsEnabled());
        EXPECT_FALSE(s.bothSizes->IsEnabled());
        s.typeRadio->SetSelection(0);
        // The same event object is sent again and carries no selection of its own, so the handler
        // has to take the type from the radio box.
        s.typeRadio->GetEventHandler()->ProcessEvent(type);
        // Going back to type 0 restores the height field because the check box is still ticked;
        // the type only disabled it.
        EXPECT_TRUE(s.heightField->IsEnabled());
    });
    ASSERT_TRUE(ZORPSetFontCmd(m, 300, "SETFONT"));
    EXPECT_EQ(m.m_commandText, "/NHE 12 12 SETFONT");
}

TEST_F(FontDialog, OKChecks) {
    // The wording follows the number of sizes: with one size the message names 'Font Size', with
    // two it names 'Font Width' or 'Font Height'.
    const struct {
        const char* text;
        int type;
        const char *size, *height;
        bool both;
        const char* message;
    } cases[] = {
        {"/NHE MPR |SETFONT", 0, "", "", false, "The 'Font Size' value must not be empty."},
        {"/NHE 12 |SETFONT", 0, "12x", "", false, "The 'Font Size' value '12x' is invalid."},
        {"/NHE 12 |SETFONT", 0, "VAR1", "", false, "The 'Font Size' value 'VAR1' is invalid."},
        {"/NHE 10 12 |SETFONT", 0, "10", "", true, "The 'Font Height' value must not be empty."},
        {"/NHE 10 12 |SETFONT", 0, "", "1", true, "The 'Font Width' value must not be empty."},
        {"/NHE 10 12 |SETFONT", 0, "10", "a", true, "The 'Font Height' value 'a' is invalid."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MyMenu& m = At(c.text);
        // Clears what earlier rows left behind, so that the count of seen dialogs below belongs to
        // this row alone.
        zorptest::ModalAnswerer::Get().Reset();
        zorptest::ModalAnswerer::Get().Expect([&c](wxDialog* d) {
            // Shown first, so that IsShown after the click tells whether the OK handler closed the
            // dialog.
            d->Show();
            FontDialogSlots& s = Slots(d);
            s.typeRadio->SetSelection(c.type);
            wxCommandEvent none;
            // Called directly because SetSelection triggers no handler. In the MPR row this call
            // is what brings the size fields in line with type 0.
            static_cast<MyDialog*>(d)->OnFontTypeSelect(none);
            s.sizeField->SetValue(c.size);
            s.heightField->SetValue(c.height);
            // The message box opens inside the OK handler, so its answer must be queued before the
            // click is sent.
            zorptest::ModalAnswerer::Get().Expect(wxID_OK);
            wxCommandEvent ok(wxEVT_BUTTON, 5100);
            d->FindWindow(5100)->GetEventHandler()->ProcessEvent(ok);
            const bool closed = !d->IsShown();
            d->Hide();
            // 5100 reports an accepted dialog, 5101 one that stayed open. After a failed check the
            // command therefore has to return false.
            return closed ? 5100 : 5101;
        });
        EXPECT_FALSE(ZORPSetFontCmd(m, 300, "SETFONT"));
        const auto& seen = zorptest::ModalAnswerer::Get().Seen();
        // The first entry is the font dialog itself, the second the message box it raised.
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].message, c.message);
        EXPECT_EQ(seen[1].title, "Invalid Parameter Data");
    }
    // Microprint passes whatever the fields hold.
    MyMenu& m = At("/NHE MPR |SETFONT");
    AnswerOK([](wxDialog* d) { Slots(d).sizeField->SetValue("junk"); });
    ASSERT_TRUE(ZORPSetFontCmd(m, 300, "SETFONT"));
    EXPECT_EQ(m.m_commandText, "/NHE MPR SETFONT");
}

// The font picker preselects by the first word as well.
TEST_F(FontDialog, PickerPreselectsByFirstWord) {
    MyMenu& m = At("/NH|EB 12 SETFONT");
    // Filled from inside the callback, since the dialog's controls are at hand only while the
    // command is running.
    wxString shown;
    AnswerOK([&shown](wxDialog* d) { shown = dynamic_cast<wxComboBox*>(d->FindWindow(6062))->GetValue(); });
    ASSERT_TRUE(ZORPSelectFontCmd(m, 300));
    EXPECT_EQ(shown, "NHEB   Helvetica-Bold");
    // The picker's items have no slash, unlike those of the font dialog, so it is put in front
    // when the key is written. The command text is the key alone, without size or keyword.
    EXPECT_EQ(m.m_commandText, "/NHEB");
}

}  // namespace
