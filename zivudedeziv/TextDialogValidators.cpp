// Validators of the text, colour and variable dialogs (true lets the dialog close).
#include "MyDialog.h"

bool MyDialog::ValidateSetFont() { return true; }
bool MyDialog::ValidateSetVar() { return true; }
bool MyDialog::ValidateSetTabs() { return true; }
bool MyDialog::ValidateCustomColorLists() { return true; }
