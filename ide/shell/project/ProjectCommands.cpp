// The main window's project commands: New, Copy Project, Merge Database
// Projects, Create Project, Export Project Container and Deploy.
#include "ActivityIndicator.h"
#include "DeployCommand.h"
#include "files/ZORPFolderTree.h"
#include "Frame.h"
#include "IDEComponents.h"
#include "IDETrace.h"
#include "JobKind.h"
#include "MBCSPath.h"
#include "MergeProjectsDlg.h"
#include "ProjectAndFolderDlg.h"
#include "ProjectSourceCheck.h"
#include "qzkit/QzkitProject.h"
#include "ShellIds.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPProject.h"
#include "text/ZORPPsprintf.h"
#include "ZORPResource.h"
#include "ZORPResourceType.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>

namespace {

// A container's extraction, with the files it still holds (copied out, not
// moved, by copy and merge).
void RemoveExtraction(const wxString& folder) {
    // An empty name means that nothing was extracted.
    if (!folder.empty()) RemoveFolderTree(std::string(folder.fn_str()));
}

// Returns the id of the button, such as wxID_YES. wxMessageBox answers with wxYES instead, so the
// two results must not be compared with the same constants.
int Ask(wxWindow* parent, const wxString& text, const wxString& caption, long style) {
    wxMessageDialog dialog(parent, text, caption, style);
    return dialog.ShowModal();
}

wxString FolderOf(const wxString& path) { return wxFileName(path).GetPath(); }

// Turns the numeric resource type into the text the element is built with, so callers can pass an
// enumerator or a resource's own type.
ZORPProjectElement MakeElement(const wxString& name, const wxString& path, int type, const wxString& description,
                               int order) {
    wxString n = name, t = ZORPResourceTypeToString(static_cast<ZORP_RESOURCE_TYPE>(type));
    return ZORPProjectElement(n, path, t, 0, false, description, order);
}

}  // namespace

void Frame::BindProjectCommands() {
    Bind(wxEVT_MENU, &Frame::OnNew, this, ID_NEW);
    Bind(wxEVT_MENU, &Frame::OnCopyProject, this, ID_COPY_PROJECT);
    Bind(wxEVT_MENU, &Frame::OnMergeProjects, this, ID_MERGE_PROJECTS);
    Bind(wxEVT_MENU, &Frame::OnMakeProject, this, ID_MAKE_PROJECT);
    Bind(wxEVT_MENU, &Frame::OnExport, this, ID_EXPORT);
    Bind(wxEVT_MENU, &Frame::OnDeploy, this, ID_DEPLOY);
    BindFontCommands();
}

// Classifies the file and makes its project available as a folder. On true, projectFolder is the
// file's own folder for a project, or a temporary extraction for a container; isContainer tells
// which. The caller then has to drop an extraction with RemoveExtraction, and must never do so for
// a plain project, whose folder is the user's own. On false a message has been shown, and
// projectFolder and isContainer keep their former values. m_jobKind is changed either way.
bool Frame::PrepareProjectSource(wxString path, wxString& spare, wxString& projectFolder, bool& isContainer) {
    spare.clear();
    m_jobKind = ScanJobKind(path, nullptr, nullptr);
    ProjectSourceCheck check;
    // Other kinds are not checked. Both branches below test the kind as well, so such a file ends
    // at the messages.
    if (m_jobKind == JOBKIND_PROJECT || m_jobKind == JOBKIND_CONTAINER) check = CheckProjectSource(path, m_jobKind);
    if (m_jobKind == JOBKIND_PROJECT && check.ours) {
        projectFolder = FolderOf(path);
        isContainer = false;
        return true;
    }
    if (m_jobKind == JOBKIND_CONTAINER && check.ours && m_project) {
        ContainerProgress& progress = IDEContainerProgress();
        StartActivityIndicator(_("Opening Container..."), 10);
        wxString message;
        psprintf(message, _("Validating: %s"), MBCS_FileNameFromPath(path));
        {
            wxProgressDialog dialog(_("Validating Container"), message, 101, this, wxPD_APP_MODAL | wxPD_AUTO_HIDE);
            dialog.SetSize(300, 125);
            // The shared progress record points to a local dialog, so the pointer is cleared
            // before the block ends and destroys that dialog.
            progress.dialog = &dialog;
            const wxULongLong size = wxFileName::GetSize(path);
            // GetSize answers wxInvalidSize when the size cannot be found out; 0 is stored then
            // rather than that huge marker value.
            progress.containerSize = size == wxInvalidSize ? 0 : size.GetValue();
            wxString container = path;
            m_project->ExtractQZCToTempDir(container, projectFolder, true);
            progress.dialog = nullptr;
        }
        isContainer = true;
        progress.Reset();
        wxWakeUpIdle();
        StopActivityIndicator(_("Opening Moro Project Container... Done."));
        return true;
    }
    // A file that could not be read gets its own message, ahead of the one about the wrong type.
    if (!check.unreadable.empty()) {
        ShowUnreadableProjectSource(this, path, m_jobKind, check.unreadable);
        return false;
    }
    wxString text;
    psprintf(text,
             _("The Moro Project File '%s' is not of type 'ZORP'.\n\nOnly Moro Projects of type ZORP are supported."),
             path);
    Ask(this, text, _("Unsupported Moro Project Type"), wxOK | wxICON_ERROR);
    return false;
}

// Copy and merge close the open job first.
bool Frame::CloseJobForProjectCommand(const wxString& caption) {
    // The window title tells whether a job is open: while it equals m_plainTitle there is nothing
    // to close and no question is asked.
    if (GetTitle() == m_plainTitle) return true;
    if (Ask(this, _("The currently open job will need to be closed.\n\nClose existing job?"), caption,
            wxYES_NO | wxICON_INFORMATION) != wxID_YES)
        return false;
    // Calls the Close command's handler directly with a menu event built here, so it has run
    // before the copy or merge goes on.
    wxCommandEvent close(wxEVT_MENU, ID_CLOSE);
    OnClose(close);
    return true;
}

// Lets the wizard build a job and opens what it returns. The answer is split at its first bar:
// kind|/w/a.qpz opens /w/a.qpz with the kind before the bar, and any later bar stays part of the
// path.
void Frame::OnNew(wxCommandEvent&) {
    // A result of 16 ends the command before anything has changed.
    if (HandleDirtyFiles(true) == 16) return;
    // The wizard builds new jobs; without it the command does nothing.
    const wxString cwd = wxGetCwd();
    // The wizard may change the working directory, so it is saved before and restored after.
    const wxString answer = ZORPWizardNewApplicationPath(m_wizard);
    wxSetWorkingDirectory(cwd);
    // The wizard's windows are gone: the keyboard comes back to this window
    // (without a window manager nobody else would give it back).
    Raise();
    if (answer.empty()) return;
    // "kind|path", or a bare path of a kind to be found out.
    if (answer.Contains("|"))
        OpenJob(answer.AfterFirst('|'), answer.BeforeFirst('|'));
    else
        OpenJob(answer, "unk");
}

// Chooses a source, asks for the new names, copies, and offers to open the result. A container is
// already unpacked when the names are asked for, so each way out from there on has to remove the
// extraction: cancelled names, a failed directory creation, and the end of the copy.
void Frame::OnCopyProject(wxCommandEvent&) {
    if (!CloseJobForProjectCommand(_("Copy Project"))) return;
    const wxString cwd = wxGetCwd();
    // Runs before this command extracts anything, so the clean-up cannot meet an extraction still
    // needed here.
    IDEApp().CleanTemporaryFolders();
    wxString start, library;
    long filter = 0;
    if (m_config) {
        // The library folder serves twice: as the fallback for the start folder and, further down,
        // as the root of the destination.
        m_config->Read("qmfcdir", &library);
        if (!m_config->Read("last_project_dir", &start) || start.empty())
            start = library.empty() ? wxString() : library + "/projects";
        m_config->Read("filterindex", &filter);
    }
    // The filter list has three entries, 0 to 2; a stored index outside them selects the first.
    if (filter < 0 || filter > 2) filter = 0;
    if (!m_project) {
        Ask(this, _("Could not access project."), _("Application Error"), wxOK | wxICON_ERROR);
        return;
    }
    wxString path, spare, sourceFolder;
    bool container = false;
    // A refused file brings the file dialog back. The loop ends only with a usable source or when
    // the user cancels.
    for (;;) {
        MBCS_FileDialog dialog(this, _("Please choose the project to copy"), start, wxEmptyString,
                               _("Moro Project (*.qpz)|*.qpz|Moro Project Container (*.qzc)|*.qzc|All Files (*.*)|*.*"),
                               wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        dialog.SetFilterIndex(static_cast<int>(filter));
        if (dialog.ShowModal() != wxID_OK) {
            wxSetWorkingDirectory(cwd);
            return;
        }
        if (m_config) m_config->Write("filterindex", static_cast<long>(dialog.GetFilterIndex()));
        path = dialog.GetPath();
        if (PrepareProjectSource(path, spare, sourceFolder, container)) break;
    }
    wxSetWorkingDirectory(cwd);

    ProjectAndFolderDlg names(m_config, this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxCAPTION | wxSYSTEM_MENU | wxTAB_TRAVERSAL, "dialogBox");
    names.SetProjectToCopy(path);
    if (names.ShowModal() != wxID_OK) {
        if (container) RemoveExtraction(sourceFolder);
        return;
    }
    wxString folderName = names.GetFolderName(), projectName = names.GetProjectName();
    // Clear comes before the names are set, and the names before the directories are created: that
    // call takes no arguments and has only the project object to go by.
    m_project->Clear();
    m_project->SetFolderName(folderName);
    m_project->SetProjectName(projectName);
    if (!m_project->CreateBaseFolderProjectDirectories()) {
        if (container) RemoveExtraction(sourceFolder);
        Ask(this, _("Could not create project directory."), _("File Error"), wxOK | wxICON_ERROR);
        return;
    }
    // Built the same way as in ProjectAndFolderDlg::OnOK, which compared and perhaps emptied this
    // very directory; the two must stay alike. Library /lib, folder projects and project Sales
    // give /lib/projects/Sales.
    wxString destination = library.empty() ? wxString() : library + "/" + folderName + "/" + projectName;
    const wxString result = m_project->CopyProject(sourceFolder, destination, names.GetIncludeHistory());
    if (container) RemoveExtraction(sourceFolder);
    if (result.empty()) {
        Ask(this, _("Could not create new project."), _("Application Error"), wxOK | wxICON_ERROR);
        return;
    }
    wxString question;
    psprintf(question, _("New project '%s' created.\n\nOpen new project?"), projectName);
    if (Ask(this, question, _("Copy Project"), wxYES_NO) != wxID_YES) return;
    OpenJob(result, "unk");
    // Remembers the folder of the source, not that of the copy, and only when the new project is
    // opened.
    if (m_config) m_config->Write("last_project_dir", FolderOf(path));
}

// Repeats the dialog until both files are usable, then merges the source's data into the target. A
// source container is unpacked for this, and its extraction is removed either after a refused pair
// or after the merge.
void Frame::OnMergeProjects(wxCommandEvent&) {
    if (!CloseJobForProjectCommand(_("Merge Database Projects"))) return;
    IDEApp().CleanTemporaryFolders();
    if (!m_project) {
        Ask(this, _("Could not access project."), _("Application Error"), wxOK | wxICON_ERROR);
        return;
    }
    wxString source, target, sourceFolder, targetFolder, spare;
    bool sourceContainer = false, targetContainer = false;
    for (;;) {
        MergeProjectsDlg dialog(m_config, this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxCAPTION | wxSYSTEM_MENU | wxTAB_TRAVERSAL, "dialogBox");
        if (dialog.ShowModal() != wxID_OK) return;
        source = dialog.GetSourcePath();
        target = dialog.GetTargetPath();
        // Reset in each round, because PrepareProjectSource leaves its outputs alone when it fails
        // and a CSV source never sets them. A value from the round before would point to an
        // extraction already removed.
        sourceContainer = targetContainer = false;
        sourceFolder.clear();
        targetFolder.clear();
        // A CSV source is known by its extension, in any case, and skips the project check.
        // Contains is needed because AfterLast returns the whole string when there is no dot, so a
        // file called just csv would count as one.
        const bool csv = source.AfterLast('.').Upper() == "CSV" && source.Contains(".");
        bool ok = csv || PrepareProjectSource(source, spare, sourceFolder, sourceContainer);
        if (ok) ok = PrepareProjectSource(target, spare, targetFolder, targetContainer);
        if (ok && targetContainer) {
            // The merge writes into the target's files: those of a container
            // would be its unpacked copy, removed afterwards.
            Ask(this,
                _("A Moro Project Container cannot receive merged data.\n\nOpen the container first: its project is "
                  "then placed in the library, where it can be chosen as the target."),
                _("Merge Database Projects"), wxOK | wxICON_INFORMATION);
            RemoveExtraction(targetFolder);
            targetContainer = false;
            ok = false;
        }
        if (ok) break;
        // The source may have been unpacked before the target was refused; that extraction goes
        // before the dialog is shown again.
        if (sourceContainer) RemoveExtraction(sourceFolder);
    }
    // A container's data is read from its project unpacked meanwhile.
    wxString mergeSource = source;
    wxString projectFile;
    // Takes the first .qpz file in the extraction: Sales.qpz in /tmp/x gives /tmp/x/Sales.qpz. If
    // there is none, the container's own path remains the source.
    if (sourceContainer && wxDir(sourceFolder).GetFirst(&projectFile, "*.qpz", wxDIR_FILES))
        mergeSource = sourceFolder + "/" + projectFile;
    const wxString result = m_project->MergeDatabaseProjects(mergeSource, target);
    if (sourceContainer) RemoveExtraction(sourceFolder);
    if (targetContainer) RemoveExtraction(targetFolder);
    if (result.empty()) {
        Ask(this, _("Could not merge projects."), _("Application Error"), wxOK | wxICON_ERROR);
        return;
    }
    wxString question;
    psprintf(question, _("Data merged into '%s' project.\n\nOpen new project?"), result);
    if (Ask(this, question, _("Merge Database Projects"), wxYES_NO) == wxID_YES) OpenJob(result, "unk");
}

// Refills the project object from the open job and hands it to the wizard, whose answer is the
// path to open. An empty answer opens nothing.
void Frame::OnMakeProject(wxCommandEvent&) {
    if (HandleDirtyFiles(true) == 16) return;
    // The wizard turns the job into a project. Without one nothing would
    // finish it: the project object is left as it is rather than cleared and
    // filled with the job's resources for nobody.
    if (!m_wizard || !m_project) return;
    ZORPIDEState& ide = ZORPIDE();
    m_project->Clear();
    // Only without a driver job is the main resource added on its own, with order 0. For a driver
    // job the elements come from the loop below alone.
    if (!ide.driverJob && ide.mainResource) {
        ZORPProjectElement element = MakeElement(ide.mainResource->GetName(), ide.mainResource->GetPath(),
                                                 ZORP_RESOURCE_SUB, _("Print file specified in Moro Designer"), 0);
        m_project->Add(element, false);
    }
    // Gives the reference something to refer to when there is no layer; the loop then runs zero
    // times.
    ArrayOfZORPResource empty;
    ArrayOfZORPResource& resources = m_layer ? m_layer->GetJobResources() : empty;
    for (ZORPResource* resource : resources) {
        if (!resource) continue;
        ZORPProjectElement element =
            MakeElement(resource->GetName(), resource->GetPath(), resource->GetType(), wxString(), -1);
        m_project->Add(element, false);
    }
    // The wizard works on the object through a plain pointer while m_project goes on owning it.
    const wxString result = ZORPWizardFinishProject(m_wizard, m_project.get());
    if (!result.empty()) OpenJob(result, "unk");
}

// Writes the project to a container file chosen by the user. For a single job the project object
// is first rebuilt from the job's resources; for other kinds it is exported as it stands. The
// rebuilding waits until the file dialog is confirmed, so cancelling leaves the project untouched.
void Frame::OnExport(wxCommandEvent&) {
    ZORPIDEState& ide = ZORPIDE();
    ideTrace::Assert(ide.ideTrace, m_project != nullptr, "No Project to Export");
    // Tested again after the assertion, so the command ends here without a project whatever the
    // assertion does.
    if (!m_project || HandleDirtyFiles(true) == 16) return;
    const wxString cwd = wxGetCwd();
    wxString start;
    // The library folder is the fallback when no last folder is stored.
    if (m_config && (!m_config->Read("lastdir", &start) || start.empty())) m_config->Read("qmfcdir", &start);
    MBCS_FileDialog dialog(this, _("Please select export destination"), start, wxEmptyString,
                           _("Moro Project Container (*.qzc)|*.qzc"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) {
        wxSetWorkingDirectory(cwd);
        return;
    }
    wxString path = dialog.GetPath();
    wxSetWorkingDirectory(cwd);
    if (m_jobKind == JOBKIND_SINGLE) {
        m_project->Clear();
        ArrayOfZORPResource empty;
        ArrayOfZORPResource& resources = m_layer ? m_layer->GetJobResources() : empty;
        // For a driver job the main file is the first of the job's resources, otherwise the IDE's
        // main resource. It is null when there is none, and then neither a main element nor a
        // project name is set.
        ZORPResource* main = ide.driverJob ? (resources.empty() ? nullptr : resources[0]) : ide.mainResource;
        if (main) {
            ZORPProjectElement element = MakeElement(main->GetName(), main->GetPath(), ZORP_RESOURCE_SUB,
                                                     _("Print file specified in Moro Designer"), 0);
            m_project->Add(element, false);
            // report.sub gives report, and a name without a dot is kept whole. A name like .sub
            // leaves nothing before the dot and gets the placeholder on the next line.
            wxString name = main->GetName().Contains(".") ? main->GetName().BeforeLast('.') : main->GetName();
            if (name.empty()) name = _("<Empty>");
            m_project->SetProjectName(name);
        }
        for (size_t i = 0; i < resources.size(); ++i) {
            // The first resource of a driver job is already in the project as its main element and
            // would otherwise be added twice.
            if (!resources[i] || (i == 0 && ide.driverJob && main)) continue;
            ZORPProjectElement element = MakeElement(resources[i]->GetName(), resources[i]->GetPath(),
                                                     resources[i]->GetType(), wxString(), 0);
            m_project->Add(element, false);
        }
    }
    StartActivityIndicator(_("Creating Moro Project Container..."), 10);
    {
        wxProgressDialog progress(_("Archiving"), wxEmptyString, 101, this, wxPD_APP_MODAL | wxPD_AUTO_HIDE);
        progress.SetSize(300, 125);
        // The same rule as for an extraction: the pointer to the local dialog must be cleared
        // before the block ends.
        IDEContainerProgress().dialog = &progress;
        m_project->Export(path);
        IDEContainerProgress().dialog = nullptr;
    }
    IDEContainerProgress().Reset();
    wxWakeUpIdle();
    StopActivityIndicator(_("Creating Moro Project Container... Done."));
}

// Does nothing unless the config holds a deploy command; the current job's path is worked into
// that template.
void Frame::OnDeploy(wxCommandEvent&) {
    wxString commandTemplate;
    if (!m_config || !m_config->Read("deploy_command", &commandTemplate) || commandTemplate.empty()) return;
    const DeployCommand command = MakeDeployCommand(commandTemplate, m_currentJobPath);
    const long result = RunDeployCommand(command);
    // A negative result is reported only for a command that runs synchronously; for any other the
    // result is ignored.
    if (command.sync && result < 0) {
        wxString text;
        psprintf(text, _("Could not execute command:\n\n'%s'"), command.display);
        Ask(this, text, _("Deploy Failed"), wxOK | wxICON_WARNING);
    }
}
