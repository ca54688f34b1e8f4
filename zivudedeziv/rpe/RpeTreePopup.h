// The popup of the RPE item dialog's tree: new FROMLINE, RPEKEY and
// NEWGROUP groups, new entries and deletes.
#pragma once

class MyDialog;
class MyTreeCtrl;

// Binds the tree's mouse and menu handlers; the popup lives as long as the
// tree's handlers.
void AttachRpeTreePopup(MyDialog& dialog, MyTreeCtrl* tree);
