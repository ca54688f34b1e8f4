// Controls and stashes that the text, colour and variable dialogs keep in their MyDialog; each builder
// fills the slots it uses, the others stay empty.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class MyListBox;
class MyTextCtrl;
class wxButton;
class wxCheckBox;
class wxCheckListBox;
class wxComboBox;
class wxListCtrl;
class wxRadioBox;
class wxWindow;

// SETFONT, INDEXFONT (the size rows are the framework's FontSizeRows).
struct FontDialogSlots {
    wxComboBox* fontCombo = nullptr;
    wxRadioBox* typeRadio = nullptr;
    MyTextCtrl* sizeField = nullptr;
    MyTextCtrl* heightField = nullptr;
    MyTextCtrl* indexField = nullptr;
    wxCheckBox* bothSizes = nullptr;
    wxWindow* sizeLabel = nullptr;
    wxWindow* heightLabel = nullptr;
};

// SETVAR.
struct SetVarSlots {
    MyTextCtrl* nameField = nullptr;
    MyTextCtrl* valueField = nullptr;
    wxWindow* nameLabel = nullptr;
    wxWindow* valueLabel = nullptr;
    wxCheckBox* iniBox = nullptr;
};

// SETTABS: the list of tab stops and the fields of the one edited.
struct TabStopSlots {
    MyListBox* list = nullptr;
    wxButton* buttons[4] = {};  // Delete, Insert, Replace, Append
    wxComboBox* alignment = nullptr;
    MyTextCtrl* position = nullptr;
    MyTextCtrl* leader = nullptr;
    MyTextCtrl* alignChar = nullptr;
    MyTextCtrl* spacing = nullptr;
    wxWindow* positionLabel = nullptr;
    wxWindow* alignCharLabel = nullptr;
    wxWindow* spacingLabel = nullptr;
};

// Custom colour lists: the palette, the list names and one colour-name list
// per row of the name box.
struct ColorListSlots {
    wxListCtrl* palette = nullptr;
    wxWindow* paletteLabel = nullptr;
    wxCheckListBox* names = nullptr;
    std::vector<wxArrayString> colors;
    bool updating = false;
    bool unsaved = false;
    bool stored = false;  // OK stored the lists
};

struct TextDialogSlots {
    wxWindow* controls[16] = {};
    wxString texts[8];
    wxArrayString lists[2];
    FontDialogSlots font;
    SetVarSlots setVar;
    TabStopSlots tabs;
    ColorListSlots colorLists;
};
