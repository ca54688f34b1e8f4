// The conversion panel: every control of the converter's window, its state
// (selected printer, run paths, projects, the time limit) and the conversion
// of documents into files and projects.
#pragma once

#include "ConverterLog.h"
#include "DocumentConverter.h"

#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <memory>

// Only declared here, because the class below holds these types through pointers, references and
// std::unique_ptr. A source file that calls into one of them has to include its full header.
class QRNIniConfig;
class ResourceConverterFrame;
class wxButton;
class wxCheckListBox;
class wxComboBox;
class wxListBox;
class wxRadioBox;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

// The log window: one read-only text, shown on request.
class LogDialog : public wxDialog {
public:
    LogDialog(wxWindow* parent, const wxSize& size);
    wxTextCtrl* GetText() const { return m_text; }

private:
    // Borrowed pointer: wxWidgets destroys a child control together with its parent window, so
    // this must never be deleted by hand.
    wxTextCtrl* m_text;
};

class ResourceConverterPanel : public wxPanel {
public:
    // The numbers are written out and have gaps (2 and 4 are unused), so a new id can be added
    // without shifting the others. Each value must stay distinct, since events are matched to
    // controls by id.
    enum {
        ID_LIST = 1,
        ID_CONVERT = 3,
        ID_BROWSE_RESOURCES = 5,
        ID_BROWSE_DESTINATION = 6,
        ID_PRINTER = 7,
        ID_ADD_PATH = 8,
        ID_DELETE_PATH = 9,
        ID_RUN_PATH = 10,
        ID_SCOPE = 11,
        ID_DESTINATION_CHOICE = 12,
        ID_PROGRESS = 13,
        ID_ADD_ALL = 14,
        ID_ADD_NONE = 15
    };

    ResourceConverterPanel(ResourceConverterFrame* frame, const wxPoint& position, const wxSize& size, bool hosted,
                           const wxString& name);
    // Must be defined in a source file that sees the full QRNIniConfig: destroying m_config needs
    // the complete type, which is only declared in this header.
    ~ResourceConverterPanel() override;

    // One conversion (status-bar progress, log); true when the destination is complete.
    bool ConvertResource(const wxString& source, const wxString& destination);
    bool WaitForFile(const wxString& path);
    void SelectPrinter(const wxString& printer);

    int ShowMessage(const wxString& text, const wxString& caption, long style);

    void OnBrowseResources(wxCommandEvent& event);
    void OnBrowseDestination(wxCommandEvent& event);
    void OnConvertResource(wxCommandEvent& event);
    void OnAddPath(wxCommandEvent& event);
    void OnDeletePath(wxCommandEvent& event);
    void OnCheckAll(wxCommandEvent& event);
    void OnRunPathSelected(wxCommandEvent& event);
    void OnDestinationSelected(wxCommandEvent& event);
    void OnProgressTimer(wxTimerEvent& event);
    void StartProgress(const wxString& text, int ticksPerSecond);
    void StopProgress(const wxString& suffix);

    // Adds a run folder to the list (as "Add Path" does after its dialog).
    void AddRunPath(const wxString& folder);

    // Dereferences m_config without a test, so call it only once the configuration object has been
    // made.
    QRNIniConfig& GetConfig() const { return *m_config; }
    // The panel keeps ownership; the pointer is dead once the panel is destroyed.
    ConverterLog* GetLog() const { return m_log.get(); }
    LogDialog* GetLogWindow() const { return m_logWindow; }
    wxTextCtrl* GetLogText() const;
    const wxString& GetTempFolder() const { return m_tempFolder; }
    // Returns the live array, not a copy: a caller that must keep the list across a refresh has to
    // copy it.
    const wxArrayString& GetProjects() const { return m_projects; }

    // This and the control getters below return null until the control has been created, as the
    // members start as nullptr.
    wxCheckListBox* GetResourceList() const { return m_resources; }
    wxTextCtrl* GetDestination() const { return m_destination; }
    wxListBox* GetProjectList() const { return m_projectList; }
    wxComboBox* GetRunPathCombo() const { return m_runPaths; }
    wxComboBox* GetScopeCombo() const { return m_scope; }
    wxRadioBox* GetDestinationChoice() const { return m_destinationChoice; }
    wxComboBox* GetPrinterCombo() const { return m_printers; }
    wxButton* GetConvertButton() const { return m_convert; }
    wxStatusBar* GetStatusBar() const { return m_status; }

private:
    void CreateControls();
    void FillRunPaths();
    void SaveRunPaths();
    // The default for ZORPPaths: the IDE's resource folder + "/src", empty without one.
    static wxString DefaultRunPath();
    void ConvertAll(const wxArrayString& sources, const std::vector<bool>& addSources, const wxString& destination,
                    int choice, int scope, const wxArrayString& projects);

    ResourceConverterFrame* m_frame;
    bool m_hosted;
    bool m_projectsFound = false;
    wxString m_printerName;
    LogDialog* m_logWindow = nullptr;
    // Members are destroyed in reverse order of declaration, so m_converter goes first, then
    // m_config, then m_log. Keep this order if the converter is to use the other two until its
    // end. Child windows go later still, in the base class destructor, when all three are already
    // gone.
    std::unique_ptr<ConverterLog> m_log;
    std::unique_ptr<QRNIniConfig> m_config;
    std::unique_ptr<DocumentConverter> m_converter;
    wxString m_startFolder;
    wxString m_tempFolder;  // private (0700), removed with the panel
    wxString m_lastSourceFolder;
    wxString m_lastDestinationFolder;
    wxString m_lastRunFolder;
    wxArrayString m_sourcePaths;
    wxArrayString m_projects;
    wxArrayString m_folderShared;
    wxArrayString m_otherPaths;
    int m_filterIndex = 0;

    wxCheckListBox* m_resources = nullptr;
    wxTextCtrl* m_destination = nullptr;
    wxButton* m_browseDestination = nullptr;
    wxStaticText* m_destinationLabel = nullptr;
    wxListBox* m_projectList = nullptr;
    wxComboBox* m_runPaths = nullptr;
    wxComboBox* m_scope = nullptr;
    wxRadioBox* m_destinationChoice = nullptr;
    wxComboBox* m_printers = nullptr;
    wxButton* m_convert = nullptr;
    wxStatusBar* m_status = nullptr;
    // Borrowed pointers to controls; a control destroyed before the panel must also be taken out
    // of this list.
    std::vector<wxWindow*> m_projectControls;  // enabled with the project destination
    // Being a member, the timer is stopped by its own destructor, which runs before m_converter,
    // m_config and m_log are destroyed, so no tick can reach them afterwards.
    wxTimer m_progressTimer;
    bool m_progressRunning = false;
    int m_progressTicks = 0;
};
