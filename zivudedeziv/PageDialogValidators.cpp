// Validators of the page, form and job dialogs (true lets the dialog close).
#include "MyDialog.h"

bool MyDialog::ValidateSetPBrk() { return true; }
bool MyDialog::ValidateInlineDefinition(int) { return true; }
bool MyDialog::ValidateResourceName(int) { return true; }
bool MyDialog::ValidateSetPageNumber() { return true; }
bool MyDialog::ValidateAccLog() { return true; }
bool MyDialog::ValidateSetProject() { return true; }
bool MyDialog::ValidateZSort() { return true; }
