// The QR Code dialog's control slots (MyDialog::m_barcode.controls) and the
// rules its check boxes and validator share.
#pragma once

class MyDialog;

enum QRCodeSlot {
    QRText,  // Text, Byte, Kanji, Mixed, Numeric Data in slots 0-4
    QRErrorLevel = 5,
    QRPosition,
    QRTotal,
    QRVersion,
    QREci,
    QRMask,
    QROptimum,
    QRScale,
    QRRotation,
    QRAlignment
};

// Enables the rows check box 6331-6337 switches, as it stands.
void ApplyQRCodeCheck(MyDialog& dialog, int checkId);
