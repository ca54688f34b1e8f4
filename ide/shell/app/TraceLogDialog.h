// The trace session control panel: session switch, per-component enable
// switches and message-type masks, and the trace destination.
#pragma once

#include <wx/dialog.h>

#include <vector>

class wxCheckBox;
class wxCheckListBox;
class wxComboBox;
class wxConfigBase;
class wxRadioButton;
class wxStaticBox;
class ProgressWidget;
class TraceLog;
class TraceLogSink;

class TraceLogDialog : public wxDialog {
public:
    TraceLogDialog(TraceLogSink* console, TraceLogSink* file, wxConfigBase* config, wxWindow* parent, wxWindowID id,
                   const wxString& title, const wxPoint& pos, const wxSize& size, long style);

    void AddComponent(TraceLog* log);
    void SelectComponent(int index);

    // The value written to "tracelog_dest" for the current choices.
    wxString DestinationValue() const;
    // The value written to "tracelog_state" for the current switches.
    wxString StateValue() const;

    // Animation steps of the activity widget (tests).
    int GetAnimationSteps() const { return m_animationSteps; }
    // How many notifications the activity animation makes (tests shorten it).
    static void SetAnimationLength(int notifications);

private:
    void OnComponent(wxCommandEvent& event);
    void OnType(wxCommandEvent& event);
    void OnClearAll(wxCommandEvent& event);
    void OnSetAll(wxCommandEvent& event);
    void OnConsole(wxCommandEvent& event);
    void OnFile(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void ApplyDestination();
    void Animate();
    void SetDestinationControls();
    TraceLog* Selected();

    TraceLogSink* m_consoleSink;
    TraceLogSink* m_fileSink;
    wxConfigBase* m_config;
    std::vector<TraceLog*> m_logs;
    std::vector<int> m_enabledWhenAdded;
    std::vector<long> m_maskWhenAdded;
    wxArrayString m_history;
    bool m_okPressed = false;
    bool m_sessionEnabled = true;
    bool m_toFile = true;
    int m_animationSteps = 0;

    wxCheckBox* m_session;
    wxCheckListBox* m_components;
    wxRadioButton* m_console;
    wxRadioButton* m_file;
    wxComboBox* m_fileName;
    wxWindow* m_browse;
    wxStaticBox* m_whatBox;
    ProgressWidget* m_progress;
    wxCheckBox* m_types[16];
};
