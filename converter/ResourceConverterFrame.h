// The converter's top-level window: File and Help menus, the conversion
// panel, the log commands and the orderly shutdown.
#pragma once

#include <wx/frame.h>

class ResourceConverterPanel;

class ResourceConverterFrame : public wxFrame {
public:
    enum {
        ID_SHOW_LOG = 3,
        ID_CLEAR_LOG_WINDOW = 4,
        ID_SAVE_LOG = 5,
        ID_CLEAR_LOG = 6,
        ID_EXIT = 7,
        ID_HELP_CMD = 2,
        ID_ABOUT_CMD = 8
    };

    ResourceConverterFrame(const wxString& title, const wxPoint& position, const wxSize& size, bool hosted,
                           const wxString& name);

    ResourceConverterPanel* GetPanel() const { return m_panel; }
    void SetLogFilePath(const wxString& path) { m_logFilePath = path; }
    const wxString& GetLogFilePath() const { return m_logFilePath; }
    bool IsClosing() const { return m_closing; }

    // Ends the converter (asking first when ask is true) and destroys the window.
    void CloseConverter(bool ask);

    void OnClose(wxCloseEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnShowLogWindow(wxCommandEvent& event);
    void OnClearLogWindow(wxCommandEvent& event);
    void OnSaveLogFile(wxCommandEvent& event);
    void OnClearLogFile(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnActivate(wxActivateEvent& event);

    // The help file below the installation folder.
    static wxString HelpFilePath(const wxString& installPath);

private:
    ResourceConverterPanel* m_panel = nullptr;
    wxString m_logFilePath;
    bool m_closing = false;
    bool m_hosted;
};
