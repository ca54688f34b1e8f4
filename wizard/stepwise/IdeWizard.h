// The step-by-step wizard's window: holds the answers of one run (settings
// blocks, flags, project settings), the objects its pages share (project,
// scratch folder, template defaults, render client, font and colour keys)
// and the services the pages call (busy message, Cancel question, scratch
// clean-up, copying the project answers into a project).
#pragma once

#include "settings/WizProjectSettings.h"
#include "settings/WizSettings.h"
#include "scan/WizTemplateStore.h"

#include <wx/arrstr.h>
#include <wx/wizard.h>

#include <memory>

class ColorKeyCollection;
class FontCollection;
class HelpController;
class TraceLog;
class wxConfigBase;
class wxFrame;
class wxBitmapButton;
class wxStaticBitmap;
class wxStaticText;
class ZORPProject;
class ZORPRenderClient;

namespace zorpwiz {

// The "Wizard Classic" button's id.
constexpr int WizClassicButtonId = 1050;

// Page width and height of the wizard: by interface language index, large
// characters, tall characters and page-size kind (1 step-by-step, 2 project).
wxSize WizardPageSize(int languageIndex, bool largeCharacters, bool tallCharacters, int pageSizeKind);
// The job that shows a form on an empty page: "%! ", "QMF ", the form
// command, "()SHL ", "PAGEBRK ", "%%EOF%%", each line ended by a line feed.
wxString FormPreviewJob(const wxString& formPath, bool usesFShow);
// The user's-guide term of the wizard's Help button on a page of the kind
// (project, form, database mode, line mode; anything else: the wizards).
wxString WizardHelpTerm(int pageKind);

class IdeWizard : public wxWizard {
public:
    IdeWizard(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent, int id,
              const wxString& title, const wxBitmap& sideBitmap, const wxPoint& pos, int pageSizeKind,
              bool useRenderService);
    ~IdeWizard() override;

    // Grows the page area to the tallest page's controls, then runs.
    bool RunWizard(wxWizardPage* firstPage) override;

    void ResetDataSettings();
    // Deletes the wizard's own kinds of scratch files; other files stay.
    void RemoveScratchFiles();
    void ApplyProjectInformation(ZORPProject* target);
    // "" hides the busy window and drops its texts.
    void ShowBusyMessage(const wxString& text);
    wxString GetNewApplicationPath() const { return newJobPath; }
    // A font sample of the interpreter's font, centred on white in the target.
    bool RenderFontSample(wxStaticBitmap* target, const wxString& fontName, double size, const wxString& colour,
                          const wxString& extra);
    // The form resource rendered on an empty page at half scale into the button.
    bool RenderFormPreview(wxBitmapButton* target, const wxString& formPath, bool landscape);
    // Whether the form file draws with FSHOW (a big file shows the busy message).
    bool CheckFormFSHOW(const wxString& formPath);
    // "(name) SETFORM", with CACHE before SETFORM unless the form uses FSHOW.
    wxString MakeSetFormCommand(const wxString& formPath);

    void OnWizClassicButton(wxCommandEvent& event);
    void OnWizCancelButton(wxWizardEvent& event);
    // The wizard's Help button: the user's guide at the wizard of the page's kind.
    void OnWizHelpButton(wxWizardEvent& event);

    // Shared by the pages.
    ZORPProject* project = nullptr;            // borrowed
    ProjectSettings* projectInfo = nullptr;    // borrowed, the component's record
    wxString scratchFolder;
    wxFrame* busyWindow = nullptr;
    wxStaticText* busyText = nullptr;
    MasterFileSettings formSettings;
    MasterFileSettings dbmSettings;
    MasterFileSettings lnmSettings;
    DataFileSettings dbmDataSettings;
    DataFileSettings lnmDataSettings;
    bool classicRequested = false;
    bool createProject = false;
    bool customMediaSize = false;
    bool dataHasFieldNames = false;
    wxWizardPage* startPage = nullptr;       // owned while not a chain's
    wxWizardPage* jobOptionPage = nullptr;
    wxWizardPage* miniStartPage = nullptr;
    TemplateDefaults templateDefaults;       // the interpreter's defaults
    wxArrayString fieldNames;
    wxArrayString firstRecordValues;
    // Existing project files the new one replaces; deleted once it is written.
    wxArrayString replacedProjectFiles;
    wxString newJobPath;
    ZORPRenderClient* renderClient = nullptr;  // the process's, not owned
    std::unique_ptr<FontCollection> fonts;
    std::unique_ptr<ColorKeyCollection> colorKeys;
    TraceLog* trace;
    HelpController* help;
    wxConfigBase* config;
    wxWindow* parentWindow;
    bool useRenderService;
};

// The render client the first wizard allowed to made; shared by every later
// wizard. It has no parent window: it outlives the wizard that made it.
ZORPRenderClient* SharedWizardRenderClient();
// Deletes the shared client (when the last wizard component goes).
void ReleaseSharedWizardRenderClient();

}  // namespace zorpwiz
