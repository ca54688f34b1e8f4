// The DEFINELAYOUT / SETLAYOUT dialog's type switch and OK check.
#pragma once

class MyDialog;

// Selection 0 enables the name, 1 the parameter rows (a value control only
// while its box is checked).
void OnLayoutTypeSelect(MyDialog* dialog);
