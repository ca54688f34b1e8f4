// The QR Code dialog through whole edits, answered unshown, and its writer.
#include <wx/choice.h>

#include "barcode/BarcodeOperandReaders.h"
#include "barcode/BarcodeDialogControls.h"
#include "barcode/BarcodeQRCode.h"
#include "barcode/BarcodeQRCodeCommand.h"
#include "drawing/DrawingTestSupport.h"

namespace {

// Runs the QRCODE dialog through whole edits without showing it. A test first queues a handler
// with AnswerOK or AnswerCancel, then starts the edit, because the handler runs while the dialog
// is open inside that call. The handler fills or inspects controls by slot, and ticks option boxes
// by window id. The text written back is then compared with the expected command, or, for a
// refused OK, the message, caption and focused field are checked. The first test stands apart and
// covers the number texts the writer uses.
class QRCodeDialogTest : public DrawingTest {
protected:
    void TearDown() override {
        // The display height override is global state. It is cleared here so that the 400 set by
        // the short display test can't shrink dialogs in later tests.
        SetBarcodeDisplayHeight(nullptr);
        DrawingTest::TearDown();
    }
    // Puts the caret two characters into the last QRCODE of the text, so a line with operands and
    // a trailing comment still selects the keyword.
    int EditOn(const wxString& text) { return Edit(text, int(text.rfind("QRCODE")) + 2); }
};

}  // namespace

TEST(QRCodeNumbers, ShortNumberTexts) {
    // Leading zeros, trailing zeros of a fraction and a point left bare are dropped, so 30.50
    // gives 30.5 and 0.5 gives .5. A name such as VAR1 passes through unchanged.
    const char* const cases[][2] = {{"0", "0"},     {"90", "90"},  {"045", "45"},  {"30.50", "30.5"},
                                    {"0.5", ".5"},  {"30.0", "30"}, {"-10", "-10"}, {"VAR1", "VAR1"}};
    for (const auto& c : cases) EXPECT_EQ(ShortNumberText(c[0]), c[1]) << c[0];
    // Scale percentages as written factors, the decimal point moved in the text.
    const char* const scales[][2] = {{"100", "1"}, {"150", "1.5"}, {"125", "1.25"}, {"50", ".5"},
                                     {"5", ".05"}, {"1000", "10"}, {"0", "0"},      {"125.5", "1.255"}};
    for (const auto& c : scales) EXPECT_EQ(ShortNumberText(ScalePercentToFactor(c[0])), c[1]) << c[0];
}

TEST_F(QRCodeDialogTest, InsertDefaultsAndTheExample) {
    AnswerOK([](MyDialog* d) {
        EXPECT_EQ(d->GetTitle(), "Insert QRCODE Command");
        // Slots 0 to 4 are the five data strings, which start empty on an insert.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(FieldValue(Slot(d, i)), "");
        EXPECT_EQ(static_cast<wxChoice*>(Slot(d, QRErrorLevel))->GetStringSelection(), "2");
        EXPECT_EQ(FieldValue(Slot(d, QRPosition)), "1");
        EXPECT_EQ(FieldValue(Slot(d, QRMask)), "1");
        EXPECT_EQ(FieldValue(Slot(d, QROptimum)), "-1");
        EXPECT_EQ(FieldValue(Slot(d, QRScale)), "100");
        EXPECT_EQ(static_cast<wxComboBox*>(Slot(d, QRAlignment))->GetValue(), "0     top left");
        // The loop relies on the option slots being numbered in one unbroken run from QRErrorLevel
        // to QRAlignment. Their defaults are filled in, yet the rows stay disabled until their
        // boxes are ticked.
        for (int slot = QRErrorLevel; slot <= QRAlignment; ++slot) EXPECT_FALSE(Slot(d, slot)->IsEnabled()) << slot;
        EXPECT_FALSE(d->FindWindow(6334)->IsShown());
        EXPECT_FALSE(Slot(d, QREci)->IsShown());
        // The example: text data, version 5, placement 100 0 22.
        SetField(Slot(d, QRText), "ABC");
        Tick(d, 6333, true);
        EXPECT_TRUE(Slot(d, QRVersion)->IsEnabled());
        SetField(Slot(d, QRVersion), "5");
        Tick(d, 6337, true);
        // Entry 8 of the alignment list is the one written as 22.
        static_cast<wxComboBox*>(Slot(d, QRAlignment))->SetSelection(8);
    });
    Edit("\n", 0, 0, 125);
    // Just the ticked options are written: the error level shows 2 but is absent here. The scale
    // of 100 percent becomes the factor 1.
    EXPECT_EQ(result, "[/AC (ABC)]\n[/QRver 5] 1 0 22 QRCODE\n");
}

TEST_F(QRCodeDialogTest, EditRoundTripsAndNormalisations) {
    struct Case {
        const char* text;
        const char* written;  // null: unchanged
    } cases[] = {
        {"[/AC (Hello) /NC (123)] QRCODE", nullptr},
        {"[/AC (Hello)] [/ELevel 3 /QRver 5] 1.5 90 22 QRCODE", nullptr},
        {"[/AC (a)] [/QReci 26] QRCODE", nullptr},  // kept though its row is hidden
        {"[/AC (a)] [/MPattern [1 3 5] /QRopt 7] QRCODE", nullptr},
        {"[/AC (a)] [/SAppend [1 2]] 1.255 0 0 QRCODE", nullptr},
        {"[/AC (a)] [/QRopt 7 /QRver 5] QRCODE", "[/AC (a)] [/QRver 5 /QRopt 7] QRCODE"},
        {"100 200 MOVETO [/BC (b)] QRCODE", "100 200 MOVETO\n[/BC (b)] QRCODE"},
        {"[/AC (a)] [/ELevel VAR1] QRCODE", nullptr},  // a variable level is an entry of its own
    };
    // The trailing comment in the source checks that text after the command survives the edit.
    for (const Case& c : cases) {
        AnswerOK();
        EditOn(wxString(c.text) + " % c\n");
        wxString expected = c.written ? c.written : c.text;
        // The writer puts the option array on a line of its own, so the blank between two arrays
        // becomes a line break. The inner arrays of /MPattern and /SAppend don't match this
        // pattern and stay as they are.
        expected.Replace("] [", "]\n[");
        EXPECT_EQ(result, expected + " % c\n") << c.text;
    }
    // An unticked option disappears; its row keeps its contents meanwhile.
    AnswerOK([](MyDialog* d) {
        Tick(d, 6337, false);
        EXPECT_FALSE(Slot(d, QRScale)->IsEnabled());
        Tick(d, 6337, true);
        // The source factor 1.5 is shown as 150 percent.
        EXPECT_EQ(FieldValue(Slot(d, QRScale)), "150");
        Tick(d, 6337, false);
    });
    // Scale, rotation and alignment share one check box, so unticking it removes all three
    // operands together.
    EditOn("[/AC (a)] 1.5 0 0 QRCODE\n");
    EXPECT_EQ(result, "[/AC (a)] QRCODE\n");
}

TEST_F(QRCodeDialogTest, ValidatorRules) {
    // Each case makes one fault in a dialog opened on a valid command. When one of a pair of
    // values is missing, the focus goes to the empty field; when 5 of 4 is given, it goes to the
    // position.
    struct Case {
        std::function<void(MyDialog*)> fill;
        const char* message;
        const char* caption;
        int focus;  // slot
    } cases[] = {
        {[](MyDialog* d) { SetField(Slot(d, QRText), ""); },
         "At least one of the following fields must contain a value:\n'Text Data'\n'Byte Data'\n'Kanji Data'\n'Mixed "
         "Data'\n'Numeric Data'\n",
         "Missing String Data", QRText},
        {[](MyDialog* d) { SetField(Slot(d, 4), "(12"); }, "The 'Numeric Data' string contains unbalanced",
         "Error: QRCODE Command", 4},
        {[](MyDialog* d) {
             Tick(d, 6332, true);
             SetField(Slot(d, QRPosition), "3");
             SetField(Slot(d, QRTotal), "");
         },
         "Both a Position value and a Count value must be specified.", "Missing Parameter Data", QRTotal},
        {[](MyDialog* d) {
             Tick(d, 6332, true);
             SetField(Slot(d, QRPosition), "5");
             SetField(Slot(d, QRTotal), "4");
         },
         "The Position value must not exceed the Count value.", "Invalid Parameter Data", QRPosition},
        {[](MyDialog* d) {
             Tick(d, 6332, true);
             SetField(Slot(d, QRPosition), "17");
         },
         "The 'Position Value (1-16)' value", "Invalid Parameter Data", QRPosition},
        {[](MyDialog* d) {
             Tick(d, 6333, true);
             SetField(Slot(d, QRVersion), "41");
         },
         "The 'QR Version (1-40)' value", "Invalid Parameter Data", QRVersion},
        {[](MyDialog* d) {
             Tick(d, 6333, true);
             // A fraction inside the range gets the same message as 41, so the version has to be a
             // whole number.
             SetField(Slot(d, QRVersion), "2.5");
         },
         "The 'QR Version (1-40)' value", "Invalid Parameter Data", QRVersion},
        {[](MyDialog* d) {
             Tick(d, 6335, true);
             // An empty array and a blank field are separate faults with separate messages; the
             // blank one follows two cases below.
             SetField(Slot(d, QRMask), "[ ]");
         },
         "The 'Mask Pattern (1-8)' value must contain at least one element.\n", "Invalid Parameter Data", QRMask},
        {[](MyDialog* d) {
             Tick(d, 6335, true);
             SetField(Slot(d, QRMask), "9");
         },
         "The 'Mask Pattern (1-8)' value '9' is invalid.\n", "Invalid Parameter Data", QRMask},
        {[](MyDialog* d) {
             Tick(d, 6335, true);
             SetField(Slot(d, QRMask), " ");
         },
         "The 'Mask Pattern (1-8)' value must be present.\n", "Invalid Parameter Data", QRMask},
        {[](MyDialog* d) {
             Tick(d, 6337, true);
             SetField(Slot(d, QRScale), "150");
             SetField(Slot(d, QRRotation), "");
         },
         "Both a Scale value and a Rotation value must be specified.", "Missing Parameter Data", QRRotation},
    };
    for (const Case& c : cases) {
        // Starts the record afresh, so that Seen(1) below is this case's message box and not one
        // from an earlier case.
        zorptest::ModalAnswerer::Get().Reset();
        AnswerOK([&](MyDialog* d) {
            c.fill(d);
            // The box is answered inside OK: the field to correct has the focus then.
            zorptest::ModalAnswerer::Get().Expect([d, &c](wxDialog*) {
                EXPECT_EQ(wxWindow::FindFocus(), Slot(d, c.focus)) << c.message;
                return int(wxID_OK);
            });
        });
        // A refused OK leaves the source alone: the edit returns -1 and the dialog doesn't count
        // as closed by OK.
        EXPECT_EQ(EditOn("[/AC (a)] QRCODE\n"), -1) << c.message;
        EXPECT_FALSE(okClosed) << c.message;
        // Guards the index used next; entry 0 is the dialog itself.
        ASSERT_GE(SeenCount(), 2u);
        EXPECT_TRUE(Seen(1).message.StartsWith(c.message)) << Seen(1).message;
        EXPECT_EQ(Seen(1).title, c.caption);
    }
    // Passing values: a mask array normalised, no range on scale and rotation.
    zorptest::ModalAnswerer::Get().Reset();
    AnswerOK([](MyDialog* d) {
        SetField(Slot(d, QRText), "");
        SetField(Slot(d, 4), "(123)");
        Tick(d, 6335, true);
        SetField(Slot(d, QRMask), "[ 1 3  8 ]");
        Tick(d, 6337, true);
        SetField(Slot(d, QRScale), "-10");
        SetField(Slot(d, QRRotation), "1000");
    });
    EditOn("[/AC (a)] QRCODE\n");
    // With the text emptied, /AC disappears and /NC alone carries the data. The mask loses its
    // extra blanks, -10 percent becomes -.1, and a rotation of 1000 is written as typed.
    EXPECT_EQ(result, "[/NC (123)]\n[/MPattern [1 3 8]] -.1 1000 0 QRCODE\n");
    AnswerOK([](MyDialog* d) {
        Tick(d, 6335, true);
        // A list typed without brackets is accepted and gets them on writing.
        SetField(Slot(d, QRMask), "2 5");
    });
    EditOn("[/AC (a)] QRCODE\n");
    EXPECT_EQ(result, "[/AC (a)]\n[/MPattern [2 5]] QRCODE\n");
}

TEST_F(QRCodeDialogTest, CancelAndShortDisplay) {
    AnswerCancel();
    EXPECT_EQ(EditOn("[/AC (a)] QRCODE\n"), -1);
    // On a display 400 high the dialog has to come out 300 high, and the edit must still work at
    // that size.
    SetBarcodeDisplayHeight([] { return 400; });
    AnswerOK([](MyDialog* d) { EXPECT_EQ(d->GetSize().y, 300); });
    EditOn("[/AC (a)] QRCODE\n");
    EXPECT_EQ(result, "[/AC (a)] QRCODE\n");
}

TEST_F(QRCodeDialogTest, KanjiDataWithABackslashTrailByteRoundTrips) {
    // 0x95 0x5C is one Shift-JIS character whose second byte is a backslash in ASCII.
    zorptest::EnvOverride pinned("ZORP_CODEPAGE", "932");
    codePage = 932;
    encoding = 50;
    const wxString text = Bytes("[/KC (\x95\x5C)] QRCODE\n");
    AnswerOK();
    // The string opens at 5, its one character is at 6 and QRCODE starts at 10, so 13 falls inside
    // the keyword.
    Edit(text, 13);  // a character position: the two bytes are one character
    // If the trail byte were taken for an escape of the closing parenthesis, the string would look
    // unbalanced and OK would be refused.
    EXPECT_TRUE(okClosed);
    EXPECT_EQ(result, text);
}

// The data fields sit on the dialog's scrolled area: on a UTF-8 system they
// still show a Shift_JIS source's data as Japanese, and write it back as the
// bytes it was.
TEST_F(QRCodeDialogTest, ShiftJisDataShowsAsJapaneseOnAUtf8System) {
    // The system code page is now UTF-8 while the source stays in 932, so the field text has to be
    // converted both ways.
    zorptest::EnvOverride pinned("ZORP_CODEPAGE", "65001");
    codePage = 932;
    encoding = 50;
    const wxString text = Bytes("[/KC (\x8D\xC5\x8C\xE3\x82\xCC\x8D\x73)] QRCODE\n");
    wxString shown;
    // The shown text is copied out while the dialog is open and compared after the edit has ended.
    AnswerOK([&](MyDialog* d) { shown = ShownFieldText(d, "("); });
    EditOn(text);
    EXPECT_EQ(shown, wxString::FromUTF8("(\xE6\x9C\x80\xE5\xBE\x8C\xE3\x81\xAE\xE8\xA1\x8C)"));
    EXPECT_EQ(result, text);
    // The backslash trail byte is tried again here, because the conversion path differs from that
    // of a 932 system.
    const wxString trail = Bytes("[/KC (\x95\x5C)] QRCODE\n");
    AnswerOK();
    EditOn(trail);
    EXPECT_TRUE(okClosed);
    EXPECT_EQ(result, trail);
}
