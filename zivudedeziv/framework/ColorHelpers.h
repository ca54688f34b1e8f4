// Operand and colour helpers that every command dialog shares: string
// operands with variable substitution, the index-name test, the split of a
// colour operand, the gradient test, and the definition texts that go with a
// sample to the render service for keys the job defines itself.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class EditRequest;
class MyDialog;
class wxBitmapButton;
class wxComboBox;
class wxWindow;

// Flag bits of a colour operand.
enum ColorOperandFlags : unsigned {
    ColorFlagGEPKey = 1,
    ColorFlagTextOnPath = 2,
    ColorFlagTextInside = 4,
    ColorFlagTextOutside = 8,
};

// The typed text as a string operand: wrapped in parentheses unless it is a
// variable, a bracket, a hex string or holds parentheses or a transform
// keyword; names of variables inside parentheses marked "$$NAME." with VSUB.
wxString MakeVSUBString(EditRequest& request, const wxString& text);
// The same for a field's text against the operand read from the source: a
// string typed in its parentheses gets the escapes its code page needs
// (TypedStringForm); the operand read, unchanged, stays as it stands.
wxString MakeTypedVSUBString(EditRequest& request, const wxString& typed, const wxString& read);

// Removes every character that is not an ASCII letter or digit; true when
// one was removed.
bool StripNonAlphanumeric(wxString& name);

// Splits a colour operand into colour, pattern and flags. An absent colour or
// pattern gives the "No Color" / "No Pattern" texts; names keep their "/".
void GetTextFlowQualifier(EditRequest& request, const wxString& operand, wxString& color, wxString& pattern,
                          unsigned& flags);

// True when the colour is a gradient: /V or /H after a blank in the operand,
// else in the job's definition, else a gradient key of the collection.
bool IsGradientColor(EditRequest& request, wxString name);

// The entries of one of the request's name lists (one name per line).
wxArrayString NameListLines(const wxString& list);

// The translated texts for no colour and no pattern.
wxString NoColorName();
wxString NoPatternName();

// Definition texts of keys the job defines: complete lines "entry KEYWORD\n",
// the keys referred to first; empty when the job does not define the key.
wxString MakeSetColText(const EditRequest& request, wxString name);
wxString MakeSetPatText(const EditRequest& request, wxString name);
wxString MakeSetPPatText(const EditRequest& request, wxString name);
wxString MakeSetGEPText(EditRequest& request, wxString name);
wxString MakeSetBATText(EditRequest& request, wxString name);
// The definitions of the colours among the first three items of the first
// bracket of a gradient text.
wxString MakeColorOperands(const EditRequest& request, const wxString& text);

// Installs the definition-text makers above as the ones colour and font
// samples send (done once when this library is loaded; calling it again is
// harmless).
void InstallColorSampleDefinitions();

// Makes the button the dialog's BAT sample and draws the key chosen in the
// combo (id 6064, whose selections the dialog redraws itself).
void ShowBATSample(MyDialog& dialog, wxBitmapButton* button, wxComboBox* keys);

// The BAT picker's result: "/" + key, or null.
wxString WriteBATKeyOperand(const wxString& key);

// The Color Type combo (6070): selection 0 enables the GEP key row, 1 the
// colour and pattern rows; then the sample of the enabled group is redrawn.
void OnColorTypeSelect(MyDialog& dialog);

// The label a layout helper placed beside or above the control; null when none.
wxWindow* FindControlLabel(wxWindow* control);
