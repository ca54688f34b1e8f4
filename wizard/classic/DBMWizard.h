// The classic one-dialog wizard of a database-mode job: the user picks, loads
// or creates a data file and a master, names the two new files, sets the
// options and presses OK; the wizard then copies and adapts the files into
// the scratch folder, fills the project and lets the project pages finish it.
#pragma once

#include "ClassicDbmText.h"
#include "MyWizard.h"

namespace zorpwiz {

class AskFieldInfoDlg;

class DBMWizard : public MyWizard {
public:
    DBMWizard(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent,
              const wxString& rootFolder, const wxString& resourceLibraryFolder);
    ~DBMWizard() override;

    void UpdateControls(int mode) override;  // the dialog mode
    void ShowTemplates() override;           // the template lists
    void OnDataFileChosen(wxCommandEvent& event) override;
    void OnMasterFileChosen(wxCommandEvent& event) override;
    bool ScanMasterFile(const wxString& path) override;
    bool ScanDataFile(const wxString& path) override;
    bool ReadWizardVariables(const wxString& path, wxArrayString& names) override;  // master field names
    bool ReadStartSection(const wxString& path, wxArrayString& names) override;     // data field names
    bool CheckDataFile(const wxString& path, bool complete) override;
    bool CheckMasterFile(const wxString& path) override;
    bool FixNewDataFile(wxString& path) override;
    bool MakeNewDataFile(const wxString& masterPath, wxString& text) override;
    bool MakeNewMasterFile(const wxString& dataPath, wxString& text) override;
    bool AskUserDBFDataInfo(wxString& text, wxArrayString& names) override;

    void FillDialog() override;
    bool GenerateJob(wxString& path);
    bool AcceptDialog(wxString& path) override { return GenerateJob(path); }
    void GetDataSettingsFromDialog(DataFileSettings& block);
    void GetMasterSettingsFromDialog(MasterFileSettings& block);
    int CountDataFields(const wxString& path);
    int CountDataRecords(const wxString& path, int& maxLength);
    void AskUserFieldInfo(wxString& delimiter, const wxString& sampleLine, wxString& namesChoice);
    void AskUserFieldNames(const wxArrayString& values, wxArrayString& names);

    const DbmDialogMode& GetDialogMode() const { return m_mode; }
    // The field information dialog while it is shown, else null.
    AskFieldInfoDlg* GetFieldInfoDialog() const { return m_fieldInfoDialog; }

private:
    void CreateDialogControls();
    void ResetDataSettings();
    void ResetMasterSettings();
    void StoreDataCommands(const wxArrayString& found);
    void StoreMasterCommands(const wxArrayString& found);
    wxString DefaultDelimiterChar() const;
    bool AdaptCopiedFiles(const wxString& dataPath, const wxString& masterPath, const wxString& newMasterName);

    DbmDialogMode m_mode;
    // Counts of the last CountDataRecords, reused once for a marked file.
    int m_lastRecordCount = 0;
    int m_lastMaxLength = 0;
    wxString m_rememberedFormPath;
    AskFieldInfoDlg* m_fieldInfoDialog = nullptr;
};

// "file.dbm" -> "file.dbf" (the text after the last "." replaced).
wxString ReplaceExtension(const wxString& path, const wxString& extension);

}  // namespace zorpwiz
