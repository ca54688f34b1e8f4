// Pieces shared by the PDF, marking and small job dialogs: titles, labelled
// rows, operand checks of the string fields and the result of an edit.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class EditRequest;
class MyDialog;
class MyMenu;
class wxChoice;
class wxWindow;

// "Insert %s Command" (301) or "Edit %s Command" with the keyword.
wxString MarkingDialogTitle(int action, const wxString& keyword);

// A hex string: hexadecimal digits between optional angle brackets ("<>",
// a lone "<" or ">" included); inside both brackets blanks may separate them.
bool IsHexDelimiter(const wxString& text);

// True when `operand` (the text as it will be written) reads back as exactly
// one operand: one token, or one operand expression ending in a keyword.
bool IsOneOperand(EditRequest& request, const wxString& operand);

// The line of problems of a read command, shown once under "Error in
// Parameters" with the warning icon; nothing when there are none.
void ShowReadProblems(EditRequest& request, const wxArrayString& problems);

// The result of a command dialog: the command replaces the span from
// m_replaceStart (edit) and keeps the cursor's distance to the keyword's end.
void SetMarkingResult(EditRequest& request, const wxString& command, const wxString& keyword);

// A label at the left of `control`, placed below `anchor` (the dialog itself
// for the first row); the label gets `tooltip` when it is not empty.
wxWindow* AddMarkingRow(MyMenu& menu, MyDialog* dialog, wxWindow* anchor, wxWindow* label, wxWindow* control,
                        const wxString& tooltip, int tallHeight = 80);

// A choice control of translated texts with one selected (clamped).
wxChoice* MakeMarkingChoice(MyDialog* dialog, const char* const* texts, int count, int selection);
