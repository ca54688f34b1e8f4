// Controls and stashes that the page, form and job dialogs keep in their MyDialog; each builder
// fills the slots it uses, the others stay empty.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class MyListBox;
class MyTextCtrl;
class PageDefTreeCtrl;
class ZORPTextCtrl;
class wxCheckBox;
class wxRadioBox;
class wxWindow;

struct PageDialogSlots {
    wxWindow* controls[16] = {};
    // SETFORM: plane number and copies selection rows.
    wxWindow* planeField = nullptr;
    wxWindow* planeLabel = nullptr;
    wxWindow* copiesField = nullptr;
    wxWindow* copiesLabel = nullptr;
    // SETPAGENUMBER: position, coordinates, alignment and rotation rows.
    wxWindow* positionCombo = nullptr;
    wxWindow* positionLabel = nullptr;
    wxWindow* coordFields[2] = {};
    wxWindow* coordLabels[2] = {};
    wxWindow* alignCombo = nullptr;
    wxWindow* alignLabel = nullptr;
    wxWindow* rotationField = nullptr;
    wxWindow* rotationLabel = nullptr;
    // RUNTIF: start and stop page rows.
    wxWindow* pageFields[2] = {};
    wxWindow* pageLabels[2] = {};
    // Layout parameter rows, and the layout dialog's type and name.
    wxCheckBox* layoutCheck[16] = {};
    wxWindow* layoutValueCtrl[16] = {};
    wxRadioBox* layoutTypeBox = nullptr;
    wxWindow* layoutNameLabel = nullptr;
    MyTextCtrl* layoutNameCtrl = nullptr;
    // The list-editing dialogs: list, Delete, Insert, Replace, Append, and
    // the entry fields (SETLKF: five values and the comment).
    MyListBox* list = nullptr;
    wxWindow* listDelete = nullptr;
    wxWindow* listInsert = nullptr;
    wxWindow* listReplace = nullptr;
    wxWindow* listAppend = nullptr;
    wxWindow* listFields[6] = {};
    // Form, call, run and start-mode dialogs: the name fields the resource
    // checks read, and the full paths of the files shown or chosen.
    MyTextCtrl* nameFields[2] = {};
    wxArrayString candidatePaths;
    // SETPAGEDEF: the page-layout tree and the source editor of its layouts.
    PageDefTreeCtrl* pageDefTree = nullptr;
    ZORPTextCtrl* pageDefEditor = nullptr;
    wxString texts[8];
    wxArrayString lists[2];
};
