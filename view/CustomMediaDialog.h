// The custom media size dialog: a width and a height in one of six units,
// checked against the service's limits; the accepted size in whole points.
#pragma once

#include <wx/dialog.h>

class wxChoice;
class wxStaticText;
class wxTextCtrl;
class ZORPViewImpl;

class CustomMediaDialog : public wxDialog {
public:
    enum { ID_HELP = 4700, ID_OK = 4701, ID_CANCEL = 4702, ID_UNITS = 4703, ID_WIDTH = 4704, ID_HEIGHT = 4705 };

    CustomMediaDialog(ZORPViewImpl* owner, const wxString& title, const wxPoint& pos, const wxSize& size, long style,
                      const wxString& name);
    ~CustomMediaDialog() override;

    void InitUnitsChoice();

    // The size in points: the service's size at first, the accepted one after OK.
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetCurrentUnit() const { return m_curUnit; }
    wxChoice* GetUnitsChoice() const { return m_units; }
    wxTextCtrl* GetWidthText() const { return m_widthText; }
    wxTextCtrl* GetHeightText() const { return m_heightText; }
    wxStaticText* GetWidthLabel() const { return m_widthLabel; }
    wxStaticText* GetHeightLabel() const { return m_heightLabel; }

    void OnOK(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnUnitsChoice(wxCommandEvent& event);

private:
    void UpdateLimitLabels();

    wxChoice* m_units = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_help = nullptr;
    wxButton* m_cancel = nullptr;
    wxString m_widthFormat;
    wxString m_heightFormat;
    int m_prevUnit = 2;
    int m_curUnit = 2;
    int m_width = 612;
    int m_height = 792;
    double m_minWidth = 105.0;
    double m_maxWidth = 0;
    double m_minHeight = 105.0;
    double m_maxHeight = 0;
    wxTextCtrl* m_widthText = nullptr;
    wxTextCtrl* m_heightText = nullptr;
    wxStaticText* m_unitsLabel = nullptr;
    wxStaticText* m_widthLabel = nullptr;
    wxStaticText* m_heightLabel = nullptr;
    ZORPViewImpl* m_owner;

    wxDECLARE_EVENT_TABLE();
};
