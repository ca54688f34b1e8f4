// Validators of the start-mode, form, frame and call dialogs (true lets the dialog close).
#include "MyDialog.h"

bool MyDialog::ValidateSetProject() { return true; }
