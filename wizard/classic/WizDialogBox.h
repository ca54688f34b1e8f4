// The dialog of the classic wizards ("WizDialogBox"). One class serves every
// classic wizard: it holds a pointer to each control a wizard may create,
// binds the fixed control ids to its handlers and keeps the full paths behind
// the two file lists. The owning wizard creates the controls of its kind and
// answers the questions that need job knowledge through its virtual
// operations. Handlers are also called directly with a command event whose
// integer is -1 ("internal call") to follow freshly loaded settings.
#pragma once

#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <memory>

class TraceLog;
class wxRadioBox;

namespace zorpwiz {

class MyWizard;

// Control ids of the event table.
enum ClassicDialogId {
    ID_DATA_TEMPLATES = 1003,
    ID_MASTER_TEMPLATES = 1004,
    ID_DATA_LOAD = 1005,
    ID_MASTER_LOAD = 1006,
    ID_DATA_CREATE = 1007,
    ID_MASTER_CREATE = 1008,
    ID_DATA_COMBO = 1009,
    ID_MASTER_COMBO = 1010,
    ID_NEW_DATA_NAME = 1011,
    ID_NEW_MASTER_NAME = 1012,
    ID_FOLDER_LIST = 1013,
    ID_FORM_BROWSE = 1015,
    ID_LOCATION_BROWSE = 1016,
    ID_FOLDER_LIST_BROWSE = 1017,
    ID_RECORDS_SPIN = 1018,
    ID_RECORDS_TEXT = 1019,
    ID_FIELDS_SPIN = 1020,
    ID_BUFFER_SPIN = 1024,
    ID_BUFFER_TEXT = 1025,
    ID_USE_RPE = 1026,
    ID_USE_GRID = 1027,
    ID_JDT_CHARS_SPIN = 1028,
    ID_JDT_CHARS_TEXT = 1029,
    ID_JDT_LINES_SPIN = 1030,
    ID_JDT_LINES_TEXT = 1031,
    ID_DATA_CHARS_SPIN = 1032,
    ID_DATA_CHARS_TEXT = 1033,
    ID_DATA_LINES_SPIN = 1034,
    ID_DATA_LINES_TEXT = 1035,
    ID_PAGES_SPIN = 1036,
    ID_PAGES_TEXT = 1037,
    ID_DELIMITER_TEXT = 1038,
    ID_UNITS_CHOICE = 1042,
    ID_UNITS_TEXT = 1043,
    ID_ORIENTATION_CHOICE = 1044,
    ID_DUPLEX_CHOICE = 1045,
    ID_BLANK_STRIP_CHOICE = 1046,
    ID_QUOTE_STRIP_CHOICE = 1047,
    ID_SELECT_FOLDER = 1119,
};

// The translated "*NONE*" entry that stands for no file.
wxString NoFileEntry();
// A choice entry's keyword: the text before the first "(", then before the
// first blank ("PORT (portrait)" -> "PORT").
wxString ClassicEntryKeyword(const wxString& entry);

class WizDialogBox : public wxDialog {
public:
    WizDialogBox(wxWindow* parent, wxWindowID id, TraceLog* trace, const wxString& title,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE, const wxString& name = "WizDialogBox");
    ~WizDialogBox() override;

    // "" hides and empties the status window.
    void ShowStatusText(const wxString& text);
    void EnableControlGroups(int state);
    void EnableLMControlGroups(int state);
    void EnableFormControlGroups(int state);
    void DeleteCreatedFiles(const wxString& newMaster, const wxString& newData);

    // File choice.
    wxString LookupMasterFilePath(const wxString& name) const;
    wxString LookupDataFilePath(const wxString& name) const;
    bool LoadFileIntoTextCtrl(wxTextCtrl* ctrl, const wxString& path);
    void GetNewDataFile(wxCommandEvent& event);
    void GetNewMastFile(wxCommandEvent& event);
    void CreateNewDataFile(wxCommandEvent& event);
    void CreateNewMastFile(wxCommandEvent& event);
    void BackToWizTemplates(wxCommandEvent& event);
    void CheckMasterFileChoice(wxCommandEvent& event);
    void CheckDataFileChoice(wxCommandEvent& event);
    void OnNewDataNameText(wxCommandEvent& event);
    void OnNewMasterNameText(wxCommandEvent& event);
    void OnBrowseFormFile(wxCommandEvent& event);
    void OnBrowseLocation(wxCommandEvent& event);
    void OnBrowseFolderList(wxCommandEvent& event);
    void OnFolderListChoice(wxCommandEvent& event);
    void OnSelectFolderCheck(wxCommandEvent& event);
    wxString MakeSetFormCommand(const wxString& formPath);

    // Numbers and options.
    void OnNumDataRecsSpin(wxSpinEvent& event);
    void OnNumDataFieldsSpin(wxSpinEvent& event);
    void OnBufSizeSpin(wxSpinEvent& event);
    void OnDCharsPLineSpin(wxSpinEvent& event);
    void OnDLinesPPageSpin(wxSpinEvent& event);
    void OnJCharsPLineSpin(wxSpinEvent& event);
    void OnJLinesPPageSpin(wxSpinEvent& event);
    void OnNumOfPagesSpin(wxSpinEvent& event);
    void OnNumDataRecsTXT(wxCommandEvent& event);
    void OnBufSizeTXT(wxCommandEvent& event);
    void OnDCharsPLineTXT(wxCommandEvent& event);
    void OnDLinesPPageTXT(wxCommandEvent& event);
    void OnJCharsPLineTXT(wxCommandEvent& event);
    void OnJLinesPPageTXT(wxCommandEvent& event);
    void OnNumOfPagesTXT(wxCommandEvent& event);
    void OnDelimiterTXT(wxCommandEvent& event);
    void SelectDefaultEntryFirstChoice(wxCommandEvent& event);
    void SelectDefaultEntrySecondChoice(wxCommandEvent& event);
    void SelectDuplexEntry(wxCommandEvent& event);
    void SelectBlankStripEntry(wxCommandEvent& event);
    void SelectQuoteStripEntry(wxCommandEvent& event);
    void UpdateUnitsText(wxCommandEvent& event);
    void OnUseGridCheck(wxCommandEvent& event);

    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnSizeRefresh(wxSizeEvent& event);

    // Labels.
    wxStaticText* recordsLabel = nullptr;
    wxStaticText* fieldsLabel = nullptr;
    wxStaticText* bufferSizeLabel = nullptr;
    wxStaticText* delimiterLabel = nullptr;
    wxStaticText* duplexLabel = nullptr;
    wxStaticText* blankStripLabel = nullptr;
    wxStaticText* quoteStripLabel = nullptr;
    wxStaticText* unitsLabel = nullptr;
    wxStaticText* orientationLabel = nullptr;
    wxStaticText* formFileLabel = nullptr;
    wxStaticText* dataCharsLabel = nullptr;
    wxStaticText* dataLinesLabel = nullptr;
    wxStaticText* jdtCharsLabel = nullptr;
    wxStaticText* jdtLinesLabel = nullptr;
    wxStaticText* pagesLabel = nullptr;
    wxStaticText* saveAsLabel = nullptr;
    wxStaticText* locationLabel = nullptr;
    // Fields.
    wxTextCtrl* newDataNameText = nullptr;
    wxTextCtrl* newMasterNameText = nullptr;
    wxTextCtrl* masterPreview = nullptr;
    wxTextCtrl* dataPreview = nullptr;
    wxTextCtrl* recordsText = nullptr;
    wxTextCtrl* fieldsText = nullptr;
    wxTextCtrl* bufferSizeText = nullptr;
    wxTextCtrl* delimiterText = nullptr;
    wxTextCtrl* unitsText = nullptr;
    wxTextCtrl* formFileText = nullptr;
    wxTextCtrl* dataCharsText = nullptr;
    wxTextCtrl* dataLinesText = nullptr;
    wxTextCtrl* jdtCharsText = nullptr;
    wxTextCtrl* jdtLinesText = nullptr;
    wxTextCtrl* pagesText = nullptr;
    wxSpinButton* recordsSpin = nullptr;
    wxSpinButton* fieldsSpin = nullptr;
    wxSpinButton* bufferSizeSpin = nullptr;
    wxSpinButton* dataCharsSpin = nullptr;
    wxSpinButton* dataLinesSpin = nullptr;
    wxSpinButton* jdtCharsSpin = nullptr;
    wxSpinButton* jdtLinesSpin = nullptr;
    wxSpinButton* pagesSpin = nullptr;
    wxCheckBox* useGridCheck = nullptr;
    wxCheckBox* useRPECheck = nullptr;
    wxCheckBox* selectFolderCheck = nullptr;
    wxChoice* folderListChoice = nullptr;
    wxChoice* locationChoice = nullptr;
    wxChoice* duplexChoice = nullptr;
    wxChoice* blankStripChoice = nullptr;
    wxChoice* quoteStripChoice = nullptr;
    wxChoice* unitsChoice = nullptr;
    wxChoice* orientationChoice = nullptr;
    wxComboBox* masterCombo = nullptr;
    wxComboBox* dataCombo = nullptr;
    wxButton* masterLoadButton = nullptr;
    wxButton* masterCreateButton = nullptr;
    wxButton* masterTemplatesButton = nullptr;
    wxButton* dataLoadButton = nullptr;
    wxButton* dataCreateButton = nullptr;
    wxButton* dataTemplatesButton = nullptr;
    wxButton* formBrowseButton = nullptr;
    wxRadioBox* namesRadio = nullptr;  // the field information dialog's question
    // Lists and state.
    wxString delimiterValue;
    wxArrayString dataPaths;
    wxArrayString masterPaths;
    wxArrayString pairs;
    wxArrayString unitEntries;
    wxArrayString excludedDelimiters;
    std::unique_ptr<wxTextValidator> delimiterValidator;
    MyWizard* owner = nullptr;
    wxString lastMasterName;
    wxString lastDataName;
    bool selectFolder = false;
    TraceLog* trace = nullptr;
    wxFrame* statusWindow = nullptr;
    wxWindow* parentWindow = nullptr;

protected:
    // Size limit of the "Please wait..." pauses of the file operations.
    void PauseForLargeFile(const wxString& path, unsigned long threshold);
    void EnableGroup(std::initializer_list<wxWindow*> controls, bool on);
    void EnableGridGroup(bool on);
    void EnableRPEGroup(bool on);
    void EnableFormFileGroup(bool on);
    void EnableJdtGroups(bool on);
    int OwnerKind() const;
    int OwnerState() const;

private:
    wxDECLARE_EVENT_TABLE();
};

// Ends the modal loop with the code (OK after the validators accepted); a
// dialog shown without its loop is hidden with the code as its return code.
void FinishClassicDialog(wxDialog* dialog, int code);

// Command events whose integer is -1: the internal calls.
wxCommandEvent ClassicInternalEvent(wxEventType type = wxEVT_COMMAND_BUTTON_CLICKED);

}  // namespace zorpwiz
