// The base of the step-by-step wizard's pages: the page's kind and title,
// the settings blocks of that kind, the wizard's shared objects, and the
// fixed control slots whose ids get shared handlers (project check box,
// destination, units, orientation and duplex choices, delimiter entry).
#pragma once

#include "IdeWizard.h"

#include <wx/wizard.h>

class wxChoice;
class wxSpinButton;
class wxSpinEvent;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

namespace zorpwiz {

class WizCheckBox;

// Window ids with shared handlers.
enum WizardPageIds {
    WizUnitsChoiceId = 1042,
    WizOrientationChoiceId = 1044,
    WizDuplexChoiceId = 1045,
    WizFolderProjectCheckId = 1060,
    WizDestinationChoiceId = 1063,
    WizPreviewButtonId = 1076,
    WizDelimiterEntryId = 1088,
    WizCharsPerLineEntryId = 1110,
    WizCharsPerLineSpinId = 1111,
    WizLinesPerPageEntryId = 1112,
    WizLinesPerPageSpinId = 1113,
    WizNumPagesEntryId = 1114,
    WizNumPagesSpinId = 1115,
};

// Page kinds.
enum WizardPageKind { WizKindProject = 0, WizKindForm = 1, WizKindDbm = 2, WizKindLineMode = 3 };

class IdeWizardPage : public wxWizardPageSimple {
public:
    IdeWizardPage(IdeWizard* wizard, int kind);
    ~IdeWizardPage() override;

    void FillUnitsChoice();
    void FillOrientationChoice();
    void FillDuplexChoice();
    // The chain's summary into the summary text, scrolled to its start.
    void ShowFormSummary();
    void ShowDBMSampleSummary();
    void ShowDBMSubmissionSummary();
    void ShowLNMSampleSummary();
    void ShowLNMSubmissionSummary();

    void OnFolderProjectCheck(wxCommandEvent& event);
    void OnDestinationSelect(wxCommandEvent& event);
    void OnUnitsSelect(wxCommandEvent& event);
    void OnOrientationSelect(wxCommandEvent& event);
    void OnDuplexSelect(wxCommandEvent& event);
    void OnDelimiterText(wxCommandEvent& event);
    void OnPreviewButton(wxCommandEvent& event);
    // The grid and page-count fields of any page that makes them: typed
    // characters and values checked, the spin button following the field.
    void OnCharsPerLineText(wxCommandEvent& event);
    void OnLinesPerPageText(wxCommandEvent& event);
    void OnNumPagesText(wxCommandEvent& event);
    void OnCharsPerLineSpin(wxSpinEvent& event);
    void OnLinesPerPageSpin(wxSpinEvent& event);
    void OnNumPagesSpin(wxSpinEvent& event);

    IdeWizard* GetWizard() const { return m_wizard; }
    int GetKind() const { return m_kind; }
    const wxString& GetTitleText() const { return m_title; }
    MasterFileSettings* GetMasterSettings() const { return m_masterSettings; }
    DataFileSettings* GetDataSettings() const { return m_dataSettings; }

    // Fixed control slots (null until a page makes the control).
    WizCheckBox* checkBox = nullptr;       // owned: deleted by the destructor
    wxStaticText* titleText = nullptr;     // owned: deleted by the destructor
    wxStaticText* subtitleText = nullptr;
    wxTextCtrl* fieldsEntry = nullptr;
    wxTextCtrl* delimiterEntry = nullptr;
    wxChoice* destinationChoice = nullptr;
    wxChoice* unitsChoice = nullptr;
    wxChoice* orientationChoice = nullptr;
    wxChoice* duplexChoice = nullptr;
    wxTextCtrl* masterSummaryText = nullptr;
    wxTextCtrl* dataSummaryText = nullptr;
    wxStaticText* charsPerLineLabel = nullptr;
    wxTextCtrl* charsPerLineEntry = nullptr;
    wxSpinButton* charsPerLineSpin = nullptr;
    wxStaticText* linesPerPageLabel = nullptr;
    wxTextCtrl* linesPerPageEntry = nullptr;
    wxSpinButton* linesPerPageSpin = nullptr;
    wxTextCtrl* numPagesEntry = nullptr;
    wxSpinButton* numPagesSpin = nullptr;
    // Delimiters the delimiter check refuses (a page may register some).
    wxArrayString refusedDelimiters;
    int choice = 0;
    bool flag = false;

protected:
    MasterFileSettings* m_masterSettings = nullptr;
    DataFileSettings* m_dataSettings = nullptr;
    ZORPProject* m_project = nullptr;
    ProjectSettings* m_projectInfo = nullptr;
    wxArrayString* m_fieldNames = nullptr;
    wxArrayString* m_firstRecordValues = nullptr;
    wxString m_workFolder;
    wxString m_title;
    TraceLog* m_trace = nullptr;
    HelpController* m_help = nullptr;
    wxConfigBase* m_config = nullptr;
    IdeWizard* m_wizard;
    int m_kind;
    const wxString m_entryFormat = "%s\n     %s\n";
    const wxString m_listLineFormat = "\n     %s";
};

// The window title of a page kind, filled with the product name.
wxString WizardPageTitle(int kind);
// The keyword of a choice entry: its text before "(", then before a blank.
wxString ChoiceEntryKeyword(const wxString& entry);
// The delimiter check of a typed text: "" when accepted, else the messages
// to show (too many characters first, then an invalid character).
wxArrayString CheckDelimiterText(const wxString& text, bool allowControlCodes, const wxArrayString& refused);
// The last text each numeric field kind accepted (characters per line, lines
// per page, number of pages, sample records and fields), shared by every
// page for the process.
wxString& LastAcceptedNumericText(int field);

}  // namespace zorpwiz
