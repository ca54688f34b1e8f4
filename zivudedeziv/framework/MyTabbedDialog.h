// The resource properties dialog: seven property pages in a notebook. It
// edits nothing; only whether the user pressed OK is reported.
#pragma once

#include "MyDialog.h"

class wxCheckBox;
class wxComboBox;
class wxNotebook;
class wxStaticBox;

class MyTabbedDialog : public MyDialog {
public:
    MyTabbedDialog(MyMenu* menu, const wxString& title);
    ~MyTabbedDialog() override;

    void CreateNotebook();
    void CreatePages(wxNotebook* notebook);
    // Check box at `top` with its box beside it; `top` moves below the box.
    void PlaceCheckAndBox(wxWindow* page, wxCheckBox* check, wxStaticBox* box, int boxHeight, int& top);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    MyMenu* m_ownerMenu = nullptr;
    wxCheckBox* m_pageSizeCheck = nullptr;
    wxCheckBox* m_shiftFormsCheck = nullptr;
    wxComboBox* m_duplexCombo = nullptr;
    wxComboBox* m_stapleCombo = nullptr;
    wxCheckBox* m_staplingCheck = nullptr;
    wxCheckBox* m_offsettingCheck = nullptr;
    wxCheckBox* m_bindingCheck = nullptr;
    wxCheckBox* m_duplexCheck = nullptr;
    wxCheckBox* m_stapleOptionsCheck = nullptr;
    wxNotebook* m_notebook = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};
