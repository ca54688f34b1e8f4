// The QR Code dialog's control slots (MyDialog::m_barcode.controls) and the
// rules its check boxes and validator share.
#pragma once

#include <functional>
#include <vector>

class MyDialog;
class wxWindow;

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

// The slots check box 6331-6337 switches.
std::vector<int> QRCodeCheckSlots(int checkId);
// Enables the controls of a check box, with their labels, as it stands.
void ApplyQRCodeCheck(MyDialog& dialog, int checkId);
// A control's label: created right before it.
wxWindow* QRCodeLabelOf(wxWindow* field);
// The display height the dialog fits itself into (tests set it; null
// restores the display's own).
void SetQRCodeDisplayHeight(std::function<int()> height);
