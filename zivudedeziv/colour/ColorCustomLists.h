// The custom colour lists dialog: named lists of the custom colour keys and
// the choice of lists the colour dialogs offer. The dialog is
// MyMenu::ZORPCustomColorListsCmd; the row texts and the stored values are
// worked out here without a window.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class ColorListCollection;
class EditRequest;
class MyDialog;

// Drops the colour swatches the dialog keeps between showings (their
// pictures must go while the toolkit runs): at the toolkit's end, and when
// the component that showed them goes, as a library loaded after the
// toolkit's start has its toolkit modules left out.
void ReleaseColorListSwatches();

// "Name   (3 Colors in List)".
wxString ColorListRowText(const wxString& name, int count);
// The list name of a row text: the text before its last "(" (when that is
// not the first character), trimmed; else the text.
wxString GetColorListName(const wxString& rowText);
// A name for a list: trimmed in place; false after a box when it holds a
// character the list file cannot keep ("," "/" "="). The empty name passes.
bool CheckColorListName(EditRequest& request, wxString& name);

// What OK stores: per row its name and its colours joined by ",", and the
// names of the checked rows.
struct ColorListResults {
    wxArrayString names, contents, selected;
};
ColorListResults CollectColorListResults(const wxArrayString& rowTexts, const std::vector<wxArrayString>& colors,
                                         const std::vector<bool>& checked);

// Stores the results through the collection and reads the list file back:
// false when the file does not hold them (the write failed).
bool SaveColorListResults(ColorListCollection& lists, const ColorListResults& results);

// Handlers of the dialog's palette, name box and buttons.
void OnColorPaletteSelect(MyDialog& dialog);
void OnColorListSelect(MyDialog& dialog);
void OnSaveToColorList(MyDialog& dialog);
void OnDeselectAllColors(MyDialog& dialog);
void OnSelectAllColors(MyDialog& dialog);
void OnAddColorList(MyDialog& dialog);
void OnDeleteColorList(MyDialog& dialog);
void OnRenameColorList(MyDialog& dialog);
// True when the dialog may close with Cancel.
bool ConfirmColorListsCancel(MyDialog& dialog);
