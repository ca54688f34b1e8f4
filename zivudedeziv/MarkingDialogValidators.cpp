// Validators of the PDF, marking and small job dialogs (true lets the dialog close).
#include "MyDialog.h"

bool MyDialog::ValidateUSPS4CB() { return true; }
bool MyDialog::ValidateOMRInit() { return true; }
bool MyDialog::ValidateSetPIF() { return true; }
bool MyDialog::ValidateBookmark() { return true; }
bool MyDialog::ValidatePDFDest() { return true; }
bool MyDialog::ValidatePDFInfo() { return true; }
bool MyDialog::ValidateSetPBrk() { return true; }
bool MyDialog::ValidateAccLog() { return true; }
bool MyDialog::ValidateZSort() { return true; }
