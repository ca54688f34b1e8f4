// Validators of the barcode and PDF dialogs (true lets the dialog close).
#include "MyDialog.h"

bool MyDialog::ValidatePDF417() { return true; }
bool MyDialog::ValidateFillOMR() { return true; }
bool MyDialog::ValidateMaxiCode() { return true; }
bool MyDialog::ValidateDataMatrix() { return true; }
bool MyDialog::ValidateQRCode() { return true; }
bool MyDialog::ValidateUSPS4CB() { return true; }
bool MyDialog::ValidateOMRInit() { return true; }
bool MyDialog::ValidateSetPIF() { return true; }
bool MyDialog::ValidateBookmark() { return true; }
bool MyDialog::ValidatePDFDest() { return true; }
bool MyDialog::ValidatePDFInfo() { return true; }
