// Validators of the page-number and job dialogs (true lets the dialog close).
#include "MyDialog.h"

bool MyDialog::ValidateSetPageNumber() { return true; }
