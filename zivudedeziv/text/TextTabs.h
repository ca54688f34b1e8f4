// Tab stops (SETTABS): one tab stop's rules and text forms, the
// read-back of the command, its text, and the handlers that edit the
// dialog's list. The dialog is MyMenu::ZORPSetTabsCmd.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class EditRequest;
class MyDialog;

// "Left", "Right", "Center", translated once.
const wxArrayString& TabAlignmentNames();

// The first four tokens of a list text or display entry; outputs without a
// token keep their text.
void SplitTabSpec(const wxString& text, wxString& alignment, wxString& position, wxString& leader,
                  wxString& alignChar);

// The list box line of a list text: name, position at column 25, leader at
// 35, alignment character at 41; a column already reached gets one blank.
wxString FormatTabListEntry(const wxString& listText);

// Checks the 2 or 4 elements of a tab stop read back; returns its list
// text and puts its messages in front of `messages`.
wxString CheckTabSpec(EditRequest& request, const wxArrayString& elements, wxString& messages);

// A leader or alignment character as typed: empty and "null" unchanged, one
// character wrapped in a string (escaped when it is "(", ")" or "\"), one
// string of one character unchanged; false for anything else.
bool TabCharacterOperand(const wxString& typed, wxString& operand);

struct TabsValues {
    wxArrayString tabs;  // list texts
    wxString spacing = "10";
    int keywordEnd = 0;
};

// Reads the SETTABS command at the request's keyword; what cannot be read is
// listed in one warning box. False after the refusal box. Sets the replace
// start and keeps the rest of the line.
bool ReadSetTabsCommand(EditRequest& request, const wxString& keyword, TabsValues& values);

// The command text of the display entries and the spacing (without the
// trailing text); more than six entries go one per line unless the request
// is in prefixed-line mode.
wxString SetTabsCommand(const EditRequest& request, const wxArrayString& entries, const wxString& spacing,
                        const wxString& keyword);

// The list text of the dialog's fields; empty after a refusal box.
wxString MakeTabSpecFromFields(MyDialog& dialog);

// Handlers of the dialog's list, alignment combo and buttons.
void OnTabAlignmentSelect(MyDialog& dialog);
void OnTabSelect(MyDialog& dialog);
void OnTabAppend(MyDialog& dialog);
void OnTabInsert(MyDialog& dialog);
void OnTabReplace(MyDialog& dialog);
void OnTabDelete(MyDialog& dialog);
