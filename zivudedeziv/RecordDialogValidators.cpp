// Validators of the parameter, record and XML-processing dialogs (true lets the dialog close).
#include "MyDialog.h"

bool MyDialog::ConfirmSaveRPEItem() { return true; }
