/*
 * Carries a classic wizard from construction to a finished project, leaving the filling of the
 * dialog and the making of the files to the subclass. The constructor prepares folders, shared
 * globals, a helper Wizard and the project; the subclass then calls SetUpKind, which reads the
 * interpreter's resource folders and defaults for its kind. DoMagic runs DoDialog, which fills the
 * dialog, shows it modally and passes control to AcceptDialog after OK. Titles, trace names and
 * layouts are looked up by the kind number, so the kind has to be set before the dialog is opened.
 * The remaining methods keep the project, the scratch files and the dialog's mode in step.
 */
#include "MyWizard.h"

#include "ClassicDbmText.h"
#include "ClassicLayout.h"
#include "ui/HelpController.h"
#include "IdeWizard.h"
#include "MBCSCodePage.h"
#include "MBCSPath.h"
#include "WizDialogBox.h"
#include "trace/TraceLog.h"
#include "WizFiles.h"
#include "WizGlobals.h"
#include "WizProjectResources.h"
#include "WizScratchFolder.h"
#include "WizTemplateScanner.h"
#include "WizWidgets.h"
#include "Wizard.h"
#include "text/ZORPByteString.h"
#include "files/ZORPFileUtil.h"
#include "ZORPProject.h"
#include "text/ZORPPsprintf.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>

#include <algorithm>

namespace zorpwiz {

namespace {

// What the run shared by the classic wizards shows and traces for each kind.
struct ClassicKindFacts {
    const char* className;     // the trace lines' "<class>::DoMagic()"
    const char* resultTag;     // DoMagic's result before the path
    const char* title;         // the dialog's title, "%s" the product
    const char* aboutCaption;  // the About box's caption, likewise
    long okTraceType;          // the message type of the OK line
    bool tracesFailedPath;     // the "Return Path" line after a failed OK action too
    // Null for an object without a kind; GetLayoutSizes tests for that before calling.
    wxArrayInt (*layoutSizes)(const wxString& languageCode, bool wideCharacters);
};

// The table holds untranslated texts: wxTRANSLATE only marks them for the catalog, and the callers
// translate at the time of use. The static entries therefore do not freeze the language of the
// first call.
const ClassicKindFacts& FactsOf(int kind) {
    // The form kind differs from the other two in its trace: the OK line has type 1, and a failed
    // OK action writes no "Return Path" line.
    static const ClassicKindFacts form{"FormWizard", WizardKindForm, wxTRANSLATE("%s Form Resource"),
                                       wxTRANSLATE("About %s Form Resource"), 1, false, FormDialogSizes};
    static const ClassicKindFacts dbm{"DBMWizard", WizardKindDbm, wxTRANSLATE("%s DataBase Mode"),
                                      wxTRANSLATE("About %s DataBase Mode"), 512, true, DbmDialogSizes};
    static const ClassicKindFacts lineMode{"LMWizard", WizardKindJdt, wxTRANSLATE("%s Line Mode"),
                                           wxTRANSLATE("About %s Line Mode"), 512, true, LmDialogSizes};
    // Only a base still being built has no kind.
    static const ClassicKindFacts none{"MyWizard", "", "%s", "%s", 512, true, nullptr};
    switch (kind) {
        case WIZ_KIND_FORM: return form;
        case WIZ_KIND_DBM: return dbm;
        case WIZ_KIND_LINE_MODE: return lineMode;
        default: return none;
    }
}

// The scanner's keyword groups are program-wide: adding them at every
// construction would only repeat the same entries.
void AddClassicKeywordGroups() {
    // The test compares the whole group string, so the same keywords in another order would be
    // added as a new group.
    wxArrayString& groups = GetWizardGlobals().keywordGroups;
    for (const char* group : {"PORT LAND IPORT ILAND", "DUPLEX_on DUPLEX_off TUMBLEDUPLEX_on TUMBLEDUPLEX_off"})
        if (groups.Index(group) == wxNOT_FOUND) groups.Add(group);
}


// Settings wanted for each kind. FindSettingCommands and TemplateInfo both append this list to
// their own signatures, so an entry added here reaches both.
const char* const kClassicSettingSignatures[] = {"SETBUFSIZE:1", "SETUNIT:1", "PORT:0", "LAND:0", "IPORT:0",
                                                  "ILAND:0"};

}  // namespace

// The fixed name stands in while the globals hold no product name, so captions and attributes
// built from it have no gap.
wxString ClassicProductTitle() {
    const wxString& name = GetWizardGlobals().productName;
    return name.empty() ? wxString("ZORP") : name;
}

wxString ClassicWizardTitle(int kind) {
    // The pattern is translated before the product goes in; a finished title would not be found in
    // the catalog.
    return wxString::Format(wxGetTranslation(FactsOf(kind).title), ClassicProductTitle());
}

wxString ClassicNameBytes(const wxString& name) { return ZORPTextToBytes(name, MBCS_GetSystemCodePage()); }

MyWizard::MyWizard(TraceLog* traceLog, HelpController* helpController, wxConfigBase* configuration,
                   wxWindow* parent, const wxString& home, const wxString& interpreter)
    : trace(traceLog),
      help(helpController),
      config(configuration),
      parentWindow(parent),
      homeFolder(home),
      interpreterFolder(interpreter) {
    MethodTrace methodTrace(trace, 512, "MyWizard::MyWizard()");
    // The reset comes before the character sizes and keyword groups are written, since they go
    // into the same globals.
    ResetWizardGlobals();
    defaultsFilePath = MBCS_JoinPath(interpreterFolder, "src/qmf.def");
    startupFilePath = MBCS_JoinPath(interpreterFolder, "src/zedoda.run");
    libraryFolder = WizardLibraryFolder(homeFolder);
    scratchFolder = WizardScratchFolder(homeFolder);
    EnsureScratchFolder(scratchFolder);
    screenWidth = wxSystemSettings::GetMetric(wxSYS_SCREEN_X);
    screenHeight = wxSystemSettings::GetMetric(wxSYS_SCREEN_Y);
    WizardGlobals& globals = GetWizardGlobals();
    // Without a parent there is no font to measure, and the globals keep their system character
    // size.
    if (parent) {
        globals.systemCharWidth = parent->GetCharWidth();
        globals.systemCharHeight = parent->GetCharHeight();
    }
    AddClassicKeywordGroups();
    // The run starts in the template state, with no earlier mode to tell apart from it. The kind
    // is still 0 here and stays so until SetUpKind.
    previousState = state = WIZ_STATE_TEMPLATES;
    wizard = WizardFactory().Create(trace, help, config, parent, true);
    project = ZORPProjectFactory().Create(trace, help, config, parent, nullptr);
}

// Releases the project and then the helper Wizard, the reverse of their creation. The dialog is
// not deleted here; that is the work of CloseWizardDialog.
MyWizard::~MyWizard() {
    MethodTrace methodTrace(trace, 512, "MyWizard::~MyWizard()");
    delete project;
    project = nullptr;
    delete wizard;
    wizard = nullptr;
}

// The kind is stored first because titles and traces depend on it. libraryFolder already ends in a
// slash, so the name is appended directly. A missing template folder is reported, but the set-up
// goes on and still reads the interpreter's commands.
void MyWizard::SetUpKind(int wizardKind, const wxString& templateFolderName) {
    kind = wizardKind;
    templateFolder = libraryFolder + templateFolderName + "/";
    if (!wxFileName::DirExists(templateFolder))
        ShowWizardError(_("Unable to find Wizard Directory: ") + templateFolder, _("Wizard Directory Error"));
    FindPathCommands(kind);
    FindSettingCommands(kind);
}

// The kind's tag and the path are joined without a separator. Cancel and a failed OK action both
// give an empty string, so the caller cannot tell them apart.
wxString MyWizard::DoMagic() {
    const ClassicKindFacts& facts = FactsOf(kind);
    MethodTrace methodTrace(trace, 512, "%s::DoMagic()", facts.className);
    wxString path;
    return DoDialog(path) ? wxString(facts.resultTag) + path : wxString();
}

// The dialog must have been opened before this runs. On Cancel it returns before AcceptDialog, so
// the kind's file-making action is not started and path is left as it was.
bool MyWizard::DoDialog(wxString& path) {
    const ClassicKindFacts& facts = FactsOf(kind);
    MethodTrace methodTrace(trace, 512, "%s::DoDialog()", facts.className);
    FillDialog();
    if (dialog->ShowModal() != wxID_OK) return false;
    if (trace) trace->Trace(facts.okTraceType, "%s::DoDialog() (OK Button action)", facts.className);
    const bool made = AcceptDialog(path);
    if (trace && (made || facts.tracesFailedPath))
        trace->Trace(512, "%s::DoDialog() Return Path '%s'", facts.className, path);
    return made;
}

void MyWizard::OnHelp(wxCommandEvent& /*event*/) {
    MethodTrace methodTrace(trace, 512, "%s::OnHelp()", FactsOf(kind).className);
    // The classic kinds share their numbers with the step-by-step wizard's.
    if (help) help->SearchUsersGuide(WizardHelpTerm(kind));
}

void MyWizard::OnAbout(wxCommandEvent& /*event*/) {
    const ClassicKindFacts& facts = FactsOf(kind);
    MethodTrace methodTrace(trace, 512, "%s::OnAbout()", facts.className);
    const wxString product = ClassicProductTitle();
    const wxString text =
        wxString::Format("%s %s\n%s", ClassicWizardTitle(kind), wxString(),
                         wxString::Format(_("Copyright (c) %d %s"), wxDateTime::Now().GetYear(), product));
    wxMessageDialog box(dialog, text, wxString::Format(wxGetTranslation(facts.aboutCaption), product),
                        wxOK | wxICON_INFORMATION | wxCENTRE);
    box.ShowModal();
}

wxArrayInt MyWizard::GetLayoutSizes(const wxString& languageCode) {
    const ClassicKindFacts& facts = FactsOf(kind);
    // A base without a kind has no size table and returns an empty array.
    if (!facts.layoutSizes) return wxArrayInt();
    const WizardGlobals& globals = GetWizardGlobals();
    return facts.layoutSizes(languageCode, std::max(globals.wizardCharWidth, globals.systemCharWidth) >= 8);
}

// Reads the resource folders from the startup file; the "J" path is wanted only for line mode. If
// the scan returns false, resourcePaths stays as it was.
void MyWizard::FindPathCommands(int wizardKind) {
    wxArrayString signatures;
    if (wizardKind == WIZ_KIND_LINE_MODE) signatures.Add("SETJPATH:*:[:]");
    signatures.Add("SETFPATH:*:[:]");
    signatures.Add("SETMPATH:*:[:]");
    signatures.Add("SETPPATH:*:[:]");
    wxArrayString found;
    if (FindTemplateCommandsInFile(startupFilePath, signatures, found)) StorePathCommands(found, resourcePaths);
}

// Reads the defaults file with the kind's own signatures first and the common ones after. In line
// mode the resulting margins go into generated and patched tickets, and nmpName into the measuring
// and repair of data files. A false scan leaves templateDefaults unchanged.
void MyWizard::FindSettingCommands(int wizardKind) {
    wxArrayString signatures;
    if (wizardKind == WIZ_KIND_DBM) signatures.Add("SETDBSEP:1");
    if (wizardKind == WIZ_KIND_LINE_MODE) {
        signatures.Add("SETNMP:1");
        signatures.Add("SETGRID:2");
        signatures.Add("SETMARGIN:4");
    }
    for (const char* signature : kClassicSettingSignatures) signatures.Add(signature);
    wxArrayString found;
    if (ScanFileForTemplateCommands(defaultsFilePath, signatures, found))
        StoreSettingCommands(found, templateDefaults);
}

wxString MyWizard::LibraryFolderOutside(std::initializer_list<const wxArrayString*> lists,
                                        const wxString& libraryName) const {
    // The closing slash keeps neighbours apart: with "/opt/zorp" as the interpreter's folder,
    // "/opt/zorp2/formlib" is still accepted, while "/opt/zorp/formlib" is passed over.
    const wxString own = interpreterFolder.EndsWith("/") ? interpreterFolder : interpreterFolder + "/";
    // The lists are searched in the order given, so a folder in the first list wins over a match
    // in a later one.
    for (const wxArrayString* list : lists)
        for (const wxString& folder : *list)
            if (!folder.empty() && !folder.Contains(own) && folder.Contains(libraryName)) return folder;
    return "/";
}

// False means only that the file could not be read; a file without a single matching command still
// returns true.
bool MyWizard::ScanFileForCommandsUpTo(const wxString& path, wxArrayString& signatures, bool stopAtLast,
                                       wxArrayString& found) {
    wxString text;
    if (!ReadFileContents(path, text)) return false;
    // The stop word is the last signature without its operand part, so "SETGRID:2" gives
    // "SETGRID". The order of the signatures therefore matters when stopAtLast is set.
    const wxString stop = stopAtLast && !signatures.empty() ? signatures.Last().BeforeFirst(':') : wxString();
    FindTemplateCommands(text, signatures, stop, found);
    return true;
}

bool MyWizard::ScanFileForCommands(const wxString& path, wxArrayString& signatures, wxArrayString& found) {
    return ScanFileForCommandsUpTo(path, signatures, false, found);
}

// Points each element at the folder of newPath under its own name: with "/jobs/a/new.qpz", the
// element "form.ps" gets "/jobs/a/form.ps". Only the project's records change; the files
// themselves have to be copied separately. Logging is switched off and not switched back on here.
void MyWizard::RelocateProjectElements(const wxString& newPath) {
    if (!project) return;
    project->LogEnable(false);
    const wxString folder = MBCS_PathOnly(newPath, false);
    for (unsigned i = 0; i < project->GetElementCount(); ++i) {
        ZORPProjectElement element = project->ItemElement(i);
        element.SetPath(MBCS_JoinPath(folder, element.GetName()));
        // The loop works on a local element, so the changed path has to be put back at the same
        // index.
        project->Replace(element, int(i));
    }
}

// Guards the places that delete or rewrite files, ReplaceProjectFile and the line-mode measuring.
// An empty path does not count as a scratch file.
bool MyWizard::IsScratchFile(const wxString& path) const {
    return !path.empty() && IsInsideFolder(path, scratchFolder);
}

// Overwrites the dialog pointer, so an earlier dialog has to be closed first. The owner link set
// at the end is what lets the dialog's handlers reach this wizard.
void MyWizard::OpenWizardDialog() {
    dialog = new WizDialogBox(nullptr, NextWizardControlId(), trace, ClassicWizardTitle(kind), wxPoint(0, 0), wxDefaultSize,
                              wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER, "WizDialogBox");
    // Makes validation reach controls inside nested panels, not just the dialog's direct children.
    dialog->SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    dialog->owner = this;
}

void MyWizard::CloseWizardDialog() {
    if (!dialog) return;
    // The link is cut before the delete, so a handler running while the dialog is torn down finds
    // no owner. Clearing the pointer afterwards makes a second call harmless.
    dialog->owner = nullptr;
    delete dialog;
    dialog = nullptr;
}

// Going from 1 to 18 stores 1 as the previous mode and 19, the two combined bit by bit, as the
// transition. Repeating the current mode changes nothing, so previousState keeps the last mode
// that really differed.
void MyWizard::RecordMode(int mode) {
    if (mode == state) return;
    previousState = state;
    state = mode;
    stateTransition = mode | previousState;
}

bool MyWizard::ReplaceProjectFile(const wxString& oldPath, const wxString& newPath) {
    if (!CopyUserFile(oldPath, newPath)) return false;
    // The old file goes only after a successful copy. The path comparison matters when both names
    // mean the same file, as the delete would otherwise remove the file just saved.
    if (IsScratchFile(oldPath) && !FilePathsAreEqual(oldPath, newPath)) wxRemoveFile(oldPath);
    if (!project) return true;
    const wxString oldName = MBCS_FileNameFromPath(oldPath, false);
    const wxString newName = MBCS_FileNameFromPath(newPath, false);
    for (unsigned i = 0; i < project->GetElementCount(); ++i) {
        ZORPProjectElement element = project->ItemElement(i);
        // Elements are matched by file name, not by path, and the loop goes on after a match so
        // that duplicates are renamed too.
        if (!FileNamesAreEqual(element.GetName(), oldName)) continue;
        element.SetName(newName);
        element.SetPath(newPath);
        project->Replace(element, int(i));
    }
    return true;
}

// Works on the project passed in, which need not be the wizard's own member; null is ignored. The
// author, title and description depend on the kind.
void MyWizard::SetProjectAttributes(ZORPProject* target, const wxString& projectFileName) {
    if (!target) return;
    target->LogEnable(false);
    const wxString product = ClassicProductTitle();
    wxString author, title, description;
    switch (kind) {
        case WIZ_KIND_FORM:
            author = wxString::Format(_("%s Form Resource Wizard"), product);
            title = wxString::Format(_("%s Form Resource Project"), product);
            description = _("Moro Project containing only Form Resource(s).");
            break;
        case WIZ_KIND_DBM:
            author = wxString::Format(_("%s DataBase Mode Wizard"), product);
            title = wxString::Format(_("%s DataBase Mode Project."), product);
            description = _("Moro Project for a DataBase Mode Job.");
            break;
        // The author and title repeat the patterns LMWizard::CreateProject gives to the job
        // project, so a change of wording belongs in both places.
        case WIZ_KIND_LINE_MODE:
            author = wxString::Format(_("%s Line Mode Wizard"), product);
            title = wxString::Format(_("%s Line Mode Project."), product);
            description = _("Moro Project for a Line Mode Job.");
            break;
        default:
            author = wxString::Format(_("%s Wizard"), product);
            // The title is built on the author, not the product: with "ZORP" it becomes "ZORP
            // Wizard-Created Project."
            title = wxString::Format(_("%s-Created Project."), author);
            description = _("Moro Project Template.");
            break;
    }
    wxString version = "v1.0";
    wxString keywords;
    wxString copyright;
    psprintf(copyright, _("Copyright (c) %1$d %2$s"), wxDateTime::Now().GetYear(), product);
    wxString fileName = projectFileName;
    target->SetProjectAuthor(author);
    target->SetProjectTitle(title);
    target->SetProjectVersion(version);
    target->SetProjectDescription(description);
    target->SetProjectKeywords(keywords);
    target->SetCopyright(copyright);
    target->SetQPZFilename(fileName);
}

// The kind argument is not used. The stored path is replaced on each call, so a failed attempt
// also clears the path of an earlier success.
bool MyWizard::CompleteProject(int /*wizardKind*/) {
    completedProjectPath = wizard ? wizard->FinishProjectConstruction(project) : wxString();
    return !completedProjectPath.empty();
}

// Does the same two scans as SetUpKind, but without a wizard and for all kinds at once, so it asks
// for the line-mode and database commands together.
TemplateInfo::TemplateInfo(const wxString& first, const wxString& interpreter, const wxString& third)
    : folder1(first), interpreterFolder(interpreter), folder3(third) {
    defaultsFilePath = MBCS_JoinPath(interpreterFolder, "src/qmf.def");
    startupFilePath = MBCS_JoinPath(interpreterFolder, "src/zedoda.run");
    wxArrayString paths;
    for (const char* s : {"SETJPATH:*:[:]", "SETFPATH:*:[:]", "SETMPATH:*:[:]", "SETPPATH:*:[:]"}) paths.Add(s);
    wxArrayString found;
    if (FindTemplateCommandsInFile(startupFilePath, paths, found)) StorePathCommands(found, resourcePaths);
    wxArrayString settings;
    for (const char* s : {"SETDBSEP:1", "SETNMP:1", "SETGRID:2", "SETMARGIN:4"}) settings.Add(s);
    for (const char* s : kClassicSettingSignatures) settings.Add(s);
    // The list is emptied between the scans, so that no path command reaches StoreSettingCommands.
    found.clear();
    if (ScanFileForTemplateCommands(defaultsFilePath, settings, found)) StoreSettingCommands(found, templateDefaults);
}

}  // namespace zorpwiz
