// Validators of the text placement and drawing dialogs (true lets the dialog close).
#include "MyDialog.h"

bool MyDialog::ValidateShowString() { return true; }
bool MyDialog::ValidateDrawChart() { return true; }
