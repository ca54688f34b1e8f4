// Fields whose shown text their code page cannot hold: such text would be
// written with "?" in place of the characters, so OK refuses it.
#pragma once

class MyTextCtrl;
class wxWindow;

// Position of the first shown character the field's code page cannot hold;
// -1 when every one fits.
long FindUnheldCharacter(const MyTextCtrl& field);

// Walks the editable fields under the window (notebook pages and panels
// included). At the first that does not fit: a box captioned "Unable to OK",
// the field focused with the character selected, and false.
bool CheckFieldsCodePage(wxWindow* dialog);
