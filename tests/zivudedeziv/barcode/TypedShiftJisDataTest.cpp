// Shift_JIS data typed in the QR Code, PDF417 and Data Matrix dialogs: a
// string typed in its parentheses gets the escape the interpreter needs after
// a character whose trail byte is a backslash (表 is 95 5C, ソ is 83 5C); the
// data read, unchanged, is written back as it stands.
#include "barcode/BarcodeDataMatrix.h"
#include "barcode/BarcodePDF417.h"
#include "barcode/BarcodeQRCode.h"
#include "drawing/DrawingTestSupport.h"

namespace {

class TypedShiftJisDataTest : public DrawingTest {};

wxWindow* KanjiField(MyDialog* d) { return Slot(d, QRText + 2); }
wxWindow* TextField(MyDialog* d) { return Slot(d, PDFText); }
wxWindow* DataField(MyDialog* d) { return Slot(d, DMData); }

}  // namespace

TEST_F(TypedShiftJisDataTest, DataTypedInItsParenthesesGetsItsTrailByteEscapes) {
    const struct {
        const char* text;
        const char* keyword;
        FieldOf field;
        const char* typed;  // null: left as read
        const char* written;
    } cases[] = {
        {"[/KC (\x95\x5C)] QRCODE\n", "QRCODE", KanjiField, nullptr, "[/KC (\x95\x5C)] QRCODE\n"},
        {"[/KC (a)] QRCODE\n", "QRCODE", KanjiField, "(\x95\x5C\x83\x5C)", "[/KC (\x95\x5C\x5C\x83\x5C\x5C)] QRCODE\n"},
        {"[/KC (a)] QRCODE\n", "QRCODE", KanjiField, "(\x95\x5C\x5C)", "[/KC (\x95\x5C\x5C)] QRCODE\n"},
        {"[/TC (\x95\x5C)] PDF417\n", "PDF417", TextField, nullptr, "[/TC (\x95\x5C)] PDF417\n"},
        {"[/TC (a)] PDF417\n", "PDF417", TextField, "(\x83\x5C b)", "[/TC (\x83\x5C\x5C b)] PDF417\n"},
        {"(\x95\x5C) DATAMATRIX\n", "DATAMATRIX", DataField, nullptr, "(\x95\x5C) DATAMATRIX\n"},
        {"(a) DATAMATRIX\n", "DATAMATRIX", DataField, "(\x95\x5C)", "(\x95\x5C\x5C) DATAMATRIX\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EditShiftJisField(Bytes(c.text), c.keyword, c.field, c.typed), Bytes(c.written))
            << (c.typed ? c.typed : "(as read)");
    }
}
