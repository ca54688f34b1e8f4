// Validators of the text placement and drawing dialogs (true lets the dialog close).
#include "MyDialog.h"

bool MyDialog::ValidateDrawBox() { return true; }
bool MyDialog::ValidateDrawPolygon() { return true; }
bool MyDialog::ValidateShowString() { return true; }
bool MyDialog::ValidateDrawChart() { return true; }
bool MyDialog::ValidateDrawPath() { return true; }
bool MyDialog::ValidateSHPath() { return true; }
