// Base of the classic one-dialog wizards. It is a dialog object that never
// becomes a window: the dialog the user sees is a WizDialogBox, whose handlers
// call back the virtual operations below. The base owns a Wizard of its own
// library (to finish the project), the project the run fills, the
// interpreter's defaults and resource folders, and the two settings blocks.
#pragma once

#include "settings/WizSettings.h"
#include "scan/WizTemplateStore.h"

#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/dynarray.h>
#include <wx/string.h>

#include <initializer_list>

class HelpController;
class TraceLog;
class Wizard;
class ZORPProject;
class wxConfigBase;

namespace zorpwiz {

class WizDialogBox;

enum ClassicWizardKind { WIZ_KIND_FORM = 1, WIZ_KIND_DBM = 2, WIZ_KIND_LINE_MODE = 3 };

enum ClassicWizardState {
    WIZ_STATE_TEMPLATES = 1,
    WIZ_STATE_MASTER_LOADED = 18,
    WIZ_STATE_DATA_LOADED = 36,
    WIZ_STATE_MASTER_CREATED = 66,
    WIZ_STATE_DATA_CREATED = 132,
};

class MyWizard : public wxDialog {
public:
    MyWizard(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent,
             const wxString& homeFolder, const wxString& interpreterFolder);
    ~MyWizard() override;

    // Runs the wizard: its kind tag and the new project's path, or "".
    virtual wxString DoMagic();
    // Fills and shows the dialog; after OK the kind's action makes the files:
    // true with the path it gives back.
    virtual bool DoDialog(wxString& path);
    // The users' guide at the kind's wizard.
    virtual void OnHelp(wxCommandEvent& event);
    // The kind's title and copyright in a message box over the dialog.
    virtual void OnAbout(wxCommandEvent& event);
    virtual void UpdateControls(int /*state*/) {}
    virtual void ShowTemplates() {}
    virtual void OnDataFileChosen(wxCommandEvent& /*event*/) {}
    virtual void OnMasterFileChosen(wxCommandEvent& /*event*/) {}
    virtual bool ScanMasterFile(const wxString& /*path*/) { return false; }
    virtual bool ScanDataFile(const wxString& /*path*/) { return false; }
    virtual bool ReadWizardVariables(const wxString& /*path*/, wxArrayString& /*names*/) { return false; }
    virtual bool ReadStartSection(const wxString& /*path*/, wxArrayString& /*names*/) { return false; }
    virtual bool CheckDataFile(const wxString& /*path*/, bool /*complete*/) { return false; }
    virtual bool CheckMasterFile(const wxString& /*path*/) { return false; }
    virtual bool FixNewDataFile(wxString& /*path*/) { return false; }
    virtual bool MakeNewDataFile(const wxString& /*masterPath*/, wxString& /*text*/) { return false; }
    virtual bool MakeNewMasterFile(const wxString& /*dataPath*/, wxString& /*text*/) { return false; }
    virtual bool AskUserDBFDataInfo(wxString& /*text*/, wxArrayString& /*names*/) { return false; }
    // Base width and options percentage of the kind's dialog for the language;
    // the wide table when the larger kept character width is 8 or more.
    virtual wxArrayInt GetLayoutSizes(const wxString& languageCode);

    // Lists the templates and fills the fields and choices: DoDialog's steps
    // before the dialog is shown.
    virtual void FillDialog() = 0;
    // The OK action of the kind: its files and project made; true with the
    // path DoMagic hands back.
    virtual bool AcceptDialog(wxString& path) = 0;

    // A subclass constructor's first step: the kind, its template folder in
    // the wizard library (reported when missing) and the interpreter's path
    // and setting commands for the kind.
    void SetUpKind(int wizardKind, const wxString& templateFolderName);
    void FindPathCommands(int kind);
    void FindSettingCommands(int kind);
    // Where the master's file dialog starts: the first folder of the lists
    // outside the interpreter's own tree that names the library (such as
    // "formlib"), else the root.
    wxString LibraryFolderOutside(std::initializer_list<const wxArrayString*> lists,
                                  const wxString& libraryName) const;
    bool ScanFileForCommandsUpTo(const wxString& path, wxArrayString& signatures, bool stopAtLast,
                                 wxArrayString& found);
    bool ScanFileForCommands(const wxString& path, wxArrayString& signatures, wxArrayString& found);
    void RelocateProjectElements(const wxString& newPath);
    // Copies oldPath to newPath and renames the project's elements of that
    // file; the old file is deleted only when it lies in the scratch folder.
    bool ReplaceProjectFile(const wxString& oldPath, const wxString& newPath);
    void SetProjectAttributes(ZORPProject* project, const wxString& projectFileName);
    // The own Wizard's project pages finish the project; true with a path.
    bool CompleteProject(int kind);
    bool IsScratchFile(const wxString& path) const;
    // Keeps a new mode with the one before it and their union.
    void RecordMode(int mode);

    int GetKind() const { return kind; }
    int GetState() const { return state; }
    ZORPProject* GetProject() const { return project; }
    WizDialogBox* GetDialog() const { return dialog; }
    // The dialog the user sees, titled for the kind and owned by this object;
    // made hidden at the top left.
    void OpenWizardDialog();
    void CloseWizardDialog();

    // Read and written by the dialog's handlers.
    int kind = 0;
    int previousState = 1;
    int state = 1;
    int stateTransition = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    int masterFilterIndex = 0;
    int dataFilterIndex = 0;
    wxString libraryFolder;        // "<home>/wizlib/"
    wxString scratchFolder;        // "<home>/wizlib/temp/"
    wxString templateFolder;       // the subclass's folder in the library
    wxString formFilePath;         // chosen with the form Browse button
    wxString usedFormPath;         // taken by the last master made
    wxString newDataTemplateName;  // "newTemplate" + data extension
    wxString dataDialogMessage;
    wxString dataWildcard;
    wxString newMasterTemplateName;
    wxString masterDialogMessage;
    wxString masterWildcard;
    wxString masterDefaultFolder;
    wxString dataDefaultFolder;
    wxString lastMasterFolder;
    wxString lastDataFolder;
    ResourcePaths resourcePaths;
    TemplateDefaults templateDefaults;
    MasterFileSettings masterSettings;
    DataFileSettings dataSettings;
    TraceLog* trace = nullptr;
    HelpController* help = nullptr;
    wxConfigBase* config = nullptr;
    wxWindow* parentWindow = nullptr;
    Wizard* wizard = nullptr;
    ZORPProject* project = nullptr;
    wxString homeFolder;
    wxString interpreterFolder;
    wxString defaultsFilePath;
    wxString startupFilePath;
    WizDialogBox* dialog = nullptr;
    // The path FinishProjectConstruction gave the last CompleteProject.
    wxString completedProjectPath;
};

// The interpreter's defaults and folders as the step-by-step wizard's pages read them.
struct TemplateInfo {
    TemplateInfo(const wxString& folder1, const wxString& interpreterFolder, const wxString& folder3);
    wxString folder1;
    wxString interpreterFolder;
    wxString folder3;
    ResourcePaths resourcePaths;
    TemplateDefaults templateDefaults;
    wxString defaultsFilePath;
    wxString startupFilePath;
};

// The product title of the wizards' captions and project attributes.
wxString ClassicProductTitle();
// The dialog title of a classic wizard kind: "<product> DataBase Mode", ...
wxString ClassicWizardTitle(int kind);
// A typed name as it goes into a file's text: bytes in the system code page.
wxString ClassicNameBytes(const wxString& name);

}  // namespace zorpwiz
