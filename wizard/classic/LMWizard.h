// The classic one-dialog wizard of a line-mode job: the user picks, loads or
// creates a line-mode data file and a job descriptor ticket, names the two
// new files, sets the options and presses OK; the wizard then copies both
// into the scratch folder under the new names, makes them agree with the
// dialog and with each other, and lets the project pages finish the project.
#pragma once

#include "MyWizard.h"

namespace zorpwiz {

class LMWizard : public MyWizard {
public:
    LMWizard(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent,
             const wxString& rootFolder, const wxString& resourceLibraryFolder);
    ~LMWizard() override;

    void UpdateControls(int mode) override;
    void ShowTemplates() override;
    void OnDataFileChosen(wxCommandEvent& event) override;
    void OnMasterFileChosen(wxCommandEvent& event) override;
    bool ScanMasterFile(const wxString& path) override;
    bool ScanDataFile(const wxString& path) override;
    bool CheckDataFile(const wxString& path, bool complete) override;
    bool CheckMasterFile(const wxString& path) override;
    bool FixNewDataFile(wxString& path) override;
    bool MakeNewDataFile(const wxString& ticketPath, wxString& text) override;
    bool MakeNewMasterFile(const wxString& dataPath, wxString& text) override;

    void FillDialog() override;
    bool CreateProject(wxString& path);
    bool AcceptDialog(wxString& path) override { return CreateProject(path); }
    void CollectMasterSettings(MasterFileSettings& block);
    void CollectDataSettings(DataFileSettings& block);
    // The longest line and the most lines on a page of the data file; a file
    // marked by the repair hands on the repair's measurement once.
    int MeasureDataFile(const wxString& path, int& linesPerPage);

private:
    void CreateDialogControls();
    void ResetMasterSettings();
    void ResetDataSettings();
    void StoreMasterSettings(const wxArrayString& found);
    // The copied data file and ticket made to agree with the dialog.
    bool PatchCopiedFiles(const wxString& dataPath, const wxString& ticketPath, const wxString& newTicketName);

    // The last measurement, handed on to the scan after a repair.
    int m_lastLineLength = 0;
    int m_lastLinesPerPage = 0;
};

}  // namespace zorpwiz
