// Opening and closing jobs, projects and project containers; the recent files.
#include "Frame.h"

#include "ActivityIndicator.h"
#include "FillPanel.h"
#include "FindInFilesView.h"
#include "JobKind.h"
#include "MBCSPath.h"
#include "ProjectSourceCheck.h"
#include "qzkit/QzkitProject.h"
#include "RecentFiles.h"
#include "ResourceNotebook.h"
#include "ShellIds.h"
#include "IDETrace.h"
#include "IDEServices.h"
#include "files/ZORPFileUtil.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPProject.h"
#include "text/ZORPPsprintf.h"
#include "ZORPResource.h"
#include "files/ZORPResourceClass.h"

#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/app.h>
#include <wx/utils.h>

#include <mutex>

#include "ZORPView.h"
#include "core/ZivudEdeziv.h"

int Frame::ScanJobKind(const wxString& path, wxString* folderName, wxString* projectName) {
    return ::ScanJobKind(path, folderName, projectName);
}

int Frame::HandleDirtyFiles(bool prompt) {
    if (!m_layer) return 2;
    return m_layer->HandleDirtyFiles(prompt);
}

void Frame::AddRecentFile(const wxString& path) { AddRecentFileToConfig(m_config, path); }

void Frame::OnOpen(wxCommandEvent&) {
    if (HandleDirtyFiles(true) == 16) return;
    const wxString folder = wxGetCwd();
    IDEApp().CleanTemporaryFolders();
    wxString start;
    if (m_config && !m_config->Read("lastdir", &start)) m_config->Read("qmfcdir", &start);
    long filterIndex = 0;
    wxString index;
    if (m_config && m_config->Read("filterindex", &index)) filterIndex = atol(index.utf8_str());
    if (filterIndex < 0 || filterIndex > 2) filterIndex = 0;
    MBCS_FileDialog dialog(this, _("Please choose the file to load"), start, wxEmptyString,
                           _("Moro Project (*.qpz)|*.qpz|Moro Project Container (*.qzc)|*.qzc|All Files (*.*)|*.*"),
                           wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    dialog.SetFilterIndex(static_cast<int>(filterIndex));
    if (dialog.ShowModal() != wxID_OK) {
        wxSetWorkingDirectory(folder);
        return;
    }
    if (m_config) m_config->Write("filterindex", wxString::Format("%d", dialog.GetFilterIndex()));
    wxSetWorkingDirectory(folder);
    OpenJob(dialog.GetPath(), "unk");
}

void Frame::OnClose(wxCommandEvent&) {
    if (HandleDirtyFiles(true) == 16) return;
    if (m_project) m_project->Clear();
    SetTitle(m_plainTitle);
    if (m_layer) {
        m_layer->Close(m_sourcePane);
        m_layer->Start();
    }
    // The interpreter starts without a page, and a start that ends unwatched
    // tells the preview nothing: its page, counter and tools follow now.
    if (m_view) {
        m_view->NotifySystemIdle();
        m_view->Refresh();
    }
    if (m_findView) m_findView->Clear();
    m_jobLoaded = false;
    m_noJob = true;
}

void Frame::OnRecentFile(wxCommandEvent& event) {
    wxMenuItem* item = m_recentFiles ? m_recentFiles->FindItem(event.GetId()) : nullptr;
    if (!item) return;
    const wxString path = RecentFilePathOfMenuLabel(item->GetItemLabel());
    if (path.empty() || path == " ") return;
    if (wxFileExists(path)) {
        if (HandleDirtyFiles(true) == 16) return;
        OpenJob(path, "unk");
        return;
    }
    wxString message;
    psprintf(message, _("The file '%s' was not found"), path);
    wxMessageDialog dialog(this, message, _("Could Not Open File"), wxOK | wxICON_WARNING);
    dialog.ShowModal();
}

void Frame::RefuseProject(const wxString& path, int kind, const wxString& unreadable) {
    wxString message;
    if (!unreadable.empty())
        ShowUnreadableProjectSource(this, path, kind, unreadable);
    else if (kind == JOBKIND_PROJECT)
        psprintf(message,
                 _("The Moro Project File '%s' is not of type 'ZORP'.\n\nOnly Moro Projects of type ZORP are "
                   "supported."),
                 path);
    else
        psprintf(message,
                 _("The Moro Project Container '%s' is not of type 'ZORP'.\n\nOnly Moro Projects of type ZORP are "
                   "supported."),
                 path);
    if (!message.empty()) {
        wxMessageDialog dialog(this, message, _("Unsupported Moro Project Type"), wxOK | wxICON_ERROR);
        dialog.ShowModal();
    }
    m_opening = false;
    wxCommandEvent none;
    OnClose(none);
}

// The project library reports what it found in a project file a line each,
// "ERROR:", "WARNING:" or "INFO:" first; an error may follow the warnings
// (a file cut short). With an error the findings are shown, and the open
// goes on with whatever print file the project names.
void Frame::ShowProjectFindings(const wxString& findings) {
    const wxString error = _("ERROR:");
    if (!findings.StartsWith(error) && !findings.Contains("\n" + error)) return;
    wxMessageDialog dialog(this, findings, _("Moro Project"), wxOK | wxICON_WARNING);
    dialog.ShowModal();
}

void Frame::OpenContainer(const wxString& path) {
    ContainerProgress& progress = IDEContainerProgress();
    StartActivityIndicator(_("Opening Container..."), 10);
    wxString message;
    psprintf(message, _("Validating: %s"), MBCS_FileNameFromPath(path));
    {
        wxProgressDialog dialog(_("Validating Container"), message, 101, this, wxPD_APP_MODAL | wxPD_AUTO_HIDE);
        dialog.SetSize(300, 125);
        progress.dialog = &dialog;
        wxULongLong size = wxFileName::GetSize(path);
        progress.containerSize = size == wxInvalidSize ? 0 : size.GetValue();
        wxString archive = path;
        // The library shows what it finds wrong in a container's project file
        // itself; showing its text again would ask twice.
        m_project->OpenArchive(archive);
        progress.dialog = nullptr;
    }
    progress.Reset();
    wxWakeUpIdle();
    StopActivityIndicator(_("Opening Moro Project Container... Done."));
}

void Frame::ShowOpenedJobText(const wxString& title) {
    SetTitle(title);
    m_sourcePane->Fit();
    ZORPIDEState& ide = ZORPIDE();
    wxWindow* text = ide.mainResource ? ide.mainResource->GetWindow() : nullptr;
    // A generated driver job's own text sits in the hidden source pane: the
    // focus goes to a text the user sees. A hidden widget given the focus
    // never gets realised, and the toolkit would hand it every key (the
    // menus' Alt keys included) and drop them. With no text shown at all the
    // main text keeps the focus as before (the hex view follows the focus).
    if (text && !text->IsShownOnScreen() && m_layer) {
        std::lock_guard<std::recursive_mutex> lock(ZORPTextResourceLock());
        for (ZORPResource* resource : m_layer->GetCurrentTextResources()) {
            wxWindow* window = resource ? resource->GetWindow() : nullptr;
            if (window && window->IsShownOnScreen()) {
                text = window;
                break;
            }
        }
    }
    if (text) {
        text->SetFocus();
        // Painted now: the run that follows only answers input and paints while it waits.
        text->Update();
    }
    // The preview's bars waited for the text: they are made as the job's
    // first run starts, while the interpreter works (or on the next idle pass
    // when no run comes).
    if (m_view) m_view->CompleteBuildAsRunStarts();
}

void Frame::OpenJob(const wxString& path, wxString jobType) {
    if (!m_layer) return;
    ZORPIDEState& ide = ZORPIDE();
    ideTrace::Line(ide.ideTrace, ideTrace::General, "Frame::OpenJob() [path: '%s', jobType: '%s']", path, jobType);
    IDEApp().CleanTemporaryFolders();
    // Old results would point into resources of the new job.
    if (m_findView) m_findView->Clear();
    m_opening = true;
    wxString title;
    if (jobType == "qpz" || jobType == "zjb") jobType = "unk";
    wxString folderName, projectName;
    m_jobKind = ScanJobKind(path, &folderName, &projectName);
    if (jobType == "unk" && path.Lower().Contains(".frm")) jobType = "frm";
    if (m_project) m_project->Clear();
    wxWindow* pane = m_sourcePane;
    const wxString singleTitle = wxString::Format("%s %s- [%s]", m_plainTitle, wxString(), path);
    // The text is shown before the job's first run, which may take long
    // (pages come as they are rendered; the run can be stopped).
    const auto textShown = [this, &title] { ShowOpenedJobText(title); };

    switch (m_jobKind) {
        case JOBKIND_SINGLE:
            m_layer->ClearProjectEnvironment();
            title = singleTitle;
            m_layer->JobOpen(pane, path, jobType, m_gridOrigin, textShown);
            break;
        case JOBKIND_SETPROJECT:
            m_layer->SetManualProjectEnvironment(folderName, projectName);
            title = singleTitle;
            m_layer->JobOpen(pane, path, jobType, m_gridOrigin, textShown);
            m_jobKind = JOBKIND_SINGLE;
            break;
        case JOBKIND_PROJECT:
        case JOBKIND_CONTAINER: {
            const ProjectSourceCheck check = CheckProjectSource(path, m_jobKind);
            if (!check.ours || !m_project) {
                RefuseProject(path, m_jobKind, check.unreadable);
                return;
            }
            if (m_jobKind == JOBKIND_PROJECT) {
                wxString file = path;
                ShowProjectFindings(m_project->OpenProject(file));
                m_layer->SyncDecompState();
            } else {
                OpenContainer(path);
            }
            m_layer->SetProjectEnvironment(m_project.get());
            wxString type = "sub";
            psprintf(title, _("%1$s %2$s- Folder: %3$s / Project: %4$s"), m_plainTitle, wxString(),
                     m_project->GetFolderName(), m_project->GetProjectName());
            m_layer->JobOpen(pane, m_project->GetPrintfilePath(), type, m_gridOrigin, textShown);
            break;
        }
    }

    ShowOpenedJobText(title);
    if (m_view) {
        m_view->NotifyJobStart();
        m_view->SendSizeEvent();
    }
    m_noJob = false;
    if (m_config) m_config->Write("lastdir", MBCS_PathOnly(path));
    AddRecentFile(path);
    m_currentJobPath = path;
    wxString markingFile = path;
    if (m_jobKind == JOBKIND_CONTAINER) {
        const wxString projectFile = m_project->GetLocalPath(m_project->GetQPZFilename(), true);
        AddRecentFile(projectFile);
        m_currentJobPath = projectFile;
    }
    if (m_jobKind == JOBKIND_PROJECT || m_jobKind == JOBKIND_CONTAINER) markingFile = m_project->GetPrintfilePath();
    PopulateRecentFilesMenu();
    if (ide.zivudEdeziv) ide.zivudEdeziv->NotifyJobStart(m_layer->GetBCVarString());
    m_hasMarkingCommands = FileHasZORPMarkingCommands(markingFile, 4096);
    m_jobLoaded = true;
    m_opening = false;
    RequestToolbarRefresh();
}
