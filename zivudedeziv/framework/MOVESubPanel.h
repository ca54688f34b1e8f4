// The panel with which a command dialog asks for the position command in
// front of its command: MOVEH, MOVEHR (optionally with a dot-leading GEP key)
// or MOVETO.
#pragma once

#include <wx/panel.h>

class MyDialog;
class MyMenu;
class MyTextCtrl;
class wxCheckBox;
class wxComboBox;
class wxStaticBox;
class wxStaticText;

class MOVESubPanel : public wxPanel {
public:
    MOVESubPanel(MyDialog* dialog, wxWindow* above, bool dotLeading, const wxString& dotLeadingKey,
                 int widthPercent, const wxString& x, const wxString& y, bool specifyX, bool specifyRelativeX,
                 bool specifyXY, int rowGap, int leftMargin, int controlOffset);

    // The position command ending in a blank; empty when no box is checked.
    wxString GetMoveText();
    // A frame in the dialog around the panel, which keeps clear of the
    // dialog's right edge for it; it follows the panel wherever it moves.
    wxStaticBox* AddDialogFrame();

    void OnSpecifyX(wxCommandEvent& event);
    void OnSpecifyRelativeX(wxCommandEvent& event);
    void OnSpecifyXY(wxCommandEvent& event);

    wxCheckBox* m_specifyX = nullptr;
    wxCheckBox* m_specifyRelativeX = nullptr;
    wxCheckBox* m_specifyXY = nullptr;
    MyTextCtrl* m_yField = nullptr;
    MyTextCtrl* m_xField = nullptr;
    wxComboBox* m_dotLeadingCombo = nullptr;
    wxStaticText* m_xLabel = nullptr;
    wxStaticText* m_yLabel = nullptr;
    wxStaticText* m_dotLeadingLabel = nullptr;
    MyDialog* m_dialog = nullptr;
    MyMenu* m_menu = nullptr;
    wxString m_initialX;
    wxString m_initialY;
    wxString m_dotLeadingKey;

private:
    void EnableX(bool enable);
    void SetMoveKeyword(const char* keyword);

    wxDECLARE_EVENT_TABLE();
};
