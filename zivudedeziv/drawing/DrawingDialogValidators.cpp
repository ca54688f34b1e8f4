// Validators of the text placement and drawing dialogs (true lets the dialog close).
#include "MyDialog.h"
