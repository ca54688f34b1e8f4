// The popup of variable names that a command dialog's text field offers on
// a right-button press, and the XML variable chooser.
#pragma once

#include <wx/event.h>
#include <wx/menu.h>

#include <map>

class MyMenu;
class MyTextCtrl;

// Names of the popup's items by menu id (labels are shown text, where "&"
// is a mnemonic, cut to 50 characters; the name is what is written).
using VariableNames = std::map<int, wxString>;

// Adds the groups the kinds mask asks for to the root menu; false when no
// group was added.
bool BuildVariablesMenu(MyMenu& request, int kinds, wxMenu& root, VariableNames& names);

// Writes a chosen name into the field as the popup does.
void WriteVariableName(MyMenu& request, MyTextCtrl& field, const wxString& name, bool indexName);

// The XML variable chooser; the chosen caret variable or empty.
wxString ChooseXMLVariable(MyMenu& request);

class VarMenuEvtHandler : public wxEvtHandler {
public:
    VarMenuEvtHandler(MyMenu* request, VariableNames names) : m_menu(request), m_names(std::move(names)) {}
    void OnMenuCommand(wxCommandEvent& event);

private:
    MyMenu* m_menu;
    VariableNames m_names;
    wxDECLARE_EVENT_TABLE();
};
