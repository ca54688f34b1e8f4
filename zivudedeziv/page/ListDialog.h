// What the list-editing dialogs (SETLKF, SETMEDIA, SETSKIP) share: the
// Delete handler and the button states of their list.
#pragma once

class MyDialog;

// Removes the selected line; Delete, Insert and Replace go disabled.
void OnListDelete(MyDialog* dialog);
// Delete, Insert and Replace enabled exactly while a line is selected.
void UpdateListButtons(MyDialog* dialog);
