// Validators of the PDF, marking and small job dialogs (true lets the dialog close).
#include "MyDialog.h"

bool MyDialog::ValidateSetPIF() { return true; }
