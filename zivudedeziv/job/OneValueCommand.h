// Commands of one or two numeric operands (SETGRID, FORMSHIFT, SETDBSEP, ...):
// the table entry of a keyword, reading the edited command, writing the new
// one, and the controls the dialog (or a host window of another dialog) shows.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class EditRequest;
class MyDialog;
class MyMenu;
class MyTextCtrl;
class wxCheckBox;
class wxStaticText;
class wxWindow;

// One entry of the one-value table, split.
struct OneValueEntry {
    wxString keyword;
    wxString valueKind;  // VM_INT, VM_NUM, VM_NONE
    wxString phrase;
    wxString label1, default1;
    wxString label2, default2;
    bool twoValues = false;
};

// The entry whose keyword piece is `keyword` (the whole piece, not a part of
// it); false when the table has none.
bool FindOneValueEntry(const wxArrayString& table, const wxString& keyword, OneValueEntry& entry);

// The variable kinds of a value kind: 273, 307, else 0.
int OneValueVariableKinds(const wxString& valueKind);

// The values a command opens with and is written from.
struct OneValueValues {
    wxString value1, value2;
    bool twoValues = false;
    bool fixedLength = false;  // SETBUFSIZE's "(F)"
    bool backForms = false;    // SETMAXBFORM
    bool units = false;        // SETUTAB
};

// Defaults of a new command: the entry's defaults, "(X)" standing for the
// current field separator.
OneValueValues OneValueDefaults(const OneValueEntry& entry, const wxString& fieldSeparator);

// Reads the operands in front of the keyword at `keywordPos` of `text` into
// `values` (which hold the defaults). `start` gets the start of the earliest
// operand read. False when the command does not fit; `refuse` then shows the
// request's parameter-error box.
bool ReadOneValueOperands(EditRequest& request, const wxString& text, int keywordPos, const OneValueEntry& entry,
                          OneValueValues& values, int* start, bool refuse);

// SETDBSEP's value as written: one character in parentheses (escaped where
// PostScript needs it), two hex digits in angle brackets, or the forms that
// already are such strings. False when the text is none of these.
// `codePage` counts characters, not bytes.
bool NormaliseFieldSeparator(wxString value, long codePage, wxString& out);

// The command text (operands and keyword) of `values`; `keyword` is the one
// chosen (SETMAXFORM/SETMAXBFORM and SETTAB/SETUTAB follow the flags).
wxString WriteOneValueCommand(const OneValueEntry& entry, const OneValueValues& values);

// The keyword the flags choose.
wxString OneValueKeyword(const OneValueEntry& entry, const OneValueValues& values);

// The controls of one dialog (or host window); check boxes only for their
// keywords.
struct OneValueControls {
    OneValueControls() = default;
    wxCheckBox* backForms = nullptr;
    wxCheckBox* fixedLength = nullptr;
    wxCheckBox* units = nullptr;
    MyTextCtrl* field1 = nullptr;
    MyTextCtrl* field2 = nullptr;
    wxStaticText* label1 = nullptr;
    wxStaticText* label2 = nullptr;
};

// Creates and places the labels, fields and check boxes in `host`; a value
// count of 3 means two values.
void CreateOneValueControls(MyMenu& menu, wxWindow* host, OneValueControls& controls, const wxString& label1,
                            const wxString& label2, const wxString& value1, const wxString& value2,
                            const wxString& keyword, int variableKinds, int valueCount, bool fixedLength, bool units);
