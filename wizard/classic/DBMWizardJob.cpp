// The OK action of the classic database-mode wizard: the project with its
// elements, the copies of the chosen files under the new names in the
// scratch folder, their adaptation to the dialog's options, and the project
// pages that finish the project.
#include "ClassicDbmAdapt.h"
#include "DBMWizard.h"

#include "MBCSCodePage.h"
#include "MBCSPath.h"
#include "MyDialog.h"
#include "TraceLog.h"
#include "WizFiles.h"
#include "WizTemplateStore.h"
#include "WizWidgets.h"
#include "ZORPByteString.h"
#include "ZORPFileUtil.h"
#include "ZORPProject.h"
#include "ZORPPsprintf.h"
#include "ZORPResourceType.h"

#include <wx/filename.h>
#include <wx/intl.h>

namespace zorpwiz {

namespace {

ZORPProjectElement DbmElement(const wxString& name, const wxString& path, const wxString& type,
                              const wxString& description, int order) {
    wxString n = name, t = type;
    return ZORPProjectElement(n, path, t, 0, false, description, order);
}

bool ClassicProjectError(const wxString& message) {
    ShowWizardError(message, _("Project Creation Error"));
    return false;
}

}  // namespace

void DBMWizard::GetDataSettingsFromDialog(DataFileSettings& block) {
    MyDialog* d = dialog;
    block.sampleDataFileName = d->newDataNameText ? d->newDataNameText->GetValue() : wxString();
    block.masterFileName = d->newMasterNameText ? d->newMasterNameText->GetValue() : wxString();
    long n = 0;
    block.numRecords = d->recordsText && d->recordsText->GetValue().ToLong(&n) ? int(n) : 0;
    block.numFields = d->fieldsText && d->fieldsText->GetValue().ToLong(&n) ? int(n) : 0;
    block.bufferSize = d->bufferSizeText && d->bufferSizeText->GetValue().ToLong(&n) ? int(n) : 0;
    wxString operand = d->delimiterText ? d->delimiterText->GetValue() : wxString();
    ParseDelimiterOperand(operand, block);
    block.duplexKeyword = DuplexKeywordFromChoice(d->duplexChoice ? d->duplexChoice->GetStringSelection() : "");
    block.quoteStripKeyword =
        d->quoteStripChoice && d->quoteStripChoice->GetStringSelection() == _("Enable") ? "QSTRIP_on" : "";
    block.blankStripKeyword =
        d->blankStripChoice && d->blankStripChoice->GetStringSelection() == _("Enable") ? "BSTRIP_off" : "";
}

void DBMWizard::GetMasterSettingsFromDialog(MasterFileSettings& block) {
    MyDialog* d = dialog;
    block.fileName = d->newMasterNameText ? d->newMasterNameText->GetValue() : wxString();
    block.filled = 1;
    block.units = ClassicEntryKeyword(d->unitsText ? d->unitsText->GetValue() : wxString());
    block.orientation = ClassicEntryKeyword(d->orientationChoice ? d->orientationChoice->GetStringSelection() : wxString());
    if (!formFilePath.empty()) {
        block.formFileName = d->formFileText ? d->formFileText->GetValue() : wxString();
        block.formFilePath = formFilePath;
    }
}

bool DBMWizard::OpenTemplateProject(const wxString& masterPath, wxString& projectFile) {
    projectFile = ReplaceExtension(masterPath, "wpf");
    const wxString answer = project->OpenProject(projectFile);
    if (answer.Contains(_("ERROR:"))) {
        wxString message;
        psprintf(message, _("Unable to Read '%s' Wizard Project File.\n(%s)"), projectFile, answer);
        return ClassicProjectError(message);
    }
    RelocateProjectElements(projectFile);
    const wxString product = ClassicProductTitle();
    wxString author = wxString::Format(_("%s DataBase Mode Wizard"), product);
    wxString title = wxString::Format(_("%s DataBase Mode Project."), product);
    project->SetProjectAuthor(author);
    project->SetProjectTitle(title);
    return true;
}

bool DBMWizard::CopyIntoScratch(const wxString& source, const wxString& destination, bool replaceInProject) {
    if (replaceInProject) return ReplaceProjectFile(source, destination);
    if (!CopyUserFile(source, destination)) return false;
    if (IsScratchFile(source) && !FilePathsAreEqual(source, destination)) wxRemoveFile(source);
    return true;
}

bool DBMWizard::AdaptCopiedFiles(const wxString& dataPath, const wxString& masterPath, const wxString& newMasterName) {
    const long codePage = MBCS_GetSystemCodePage();
    DbmAdaptContext context;
    GetDataSettingsFromDialog(context.dialog);
    context.declared = dataSettings;
    context.mode = m_mode.current;
    context.modeUnion = m_mode.modeUnion;
    context.newMasterName = ZORPTextToBytes(newMasterName, codePage);
    context.defaultDelimiterChar = templateDefaults.delimiterDisplay;
    context.defaultDelimiterOperand = templateDefaults.delimiterOperand;
    wxString text;
    if (!ReadFileContents(dataPath, text)) {
        ShowWizardError(_("Unable to read file: ") + dataPath, _("Data File Read Error"));
        return false;
    }
    AdaptDbmDataText(text, context);
    if (!WriteFileContents(dataPath, text)) {
        ShowWizardError(_("Unable to create Data file: ") + dataPath, _("File Write Error"));
        return false;
    }
    if (!ReadFileContents(masterPath, text)) {
        ShowWizardError(_("Unable to read file: ") + masterPath, _("Master File Read Error"));
        return false;
    }
    MasterFileSettings fromDialog;
    GetMasterSettingsFromDialog(fromDialog);
    AdaptDbmMasterText(text, fromDialog, masterSettings, ZORPTextToBytes(dataSettings.masterFileName, codePage),
                       context.newMasterName);
    if (!WriteFileContents(masterPath, text)) {
        ShowWizardError(_("Unable to create Master file: ") + masterPath, _("File Write Error"));
        return false;
    }
    return true;
}

bool DBMWizard::GenerateJob(wxString& path) {
    MethodTrace methodTrace(trace, 512, "DBMWizard::GenerateJob()");
    if (!project || !dialog) return false;
    MyDialog* d = dialog;
    project->Clear();
    path.clear();
    const wxString chosenMaster = d->LookupMasterFilePath(d->masterCombo->GetValue());
    const wxString chosenDataName = d->dataCombo->GetValue();
    const wxString chosenData = d->LookupDataFilePath(chosenDataName);
    const wxString newMasterName = d->newMasterNameText->GetValue();
    const wxString newDataName = d->newDataNameText->GetValue();
    const wxString newMasterPath = scratchFolder + newMasterName;
    const wxString newDataPath = scratchFolder + newDataName;
    wxString newProjectFile = ReplaceExtension(newMasterPath, "wpf");
    wxString usedProjectFile;
    const auto writeProject = [&]() {
        if (project->WriteQPZ(newProjectFile)) return true;
        wxString message;
        psprintf(message, _("Unable to Write '%s' Wizard Project File."), newProjectFile);
        return ClassicProjectError(message);
    };
    if (m_mode.current == 1) {
        if (!OpenTemplateProject(chosenMaster, usedProjectFile)) return false;
        if (!CopyIntoScratch(chosenMaster, newMasterPath, true) || !CopyIntoScratch(chosenData, newDataPath, true))
            return false;
    } else if (m_mode.current == WIZ_STATE_DATA_CREATED && m_mode.previous == 1) {
        if (!OpenTemplateProject(chosenMaster, usedProjectFile)) return false;
        if (!CopyIntoScratch(chosenMaster, newMasterPath, true)) return false;
        const wxString printFile = project->GetPrintfilePath();
        if (!printFile.empty()) {
            const int index = project->Find(MBCS_FileNameFromPath(printFile, false));
            if (index >= 0) {
                ZORPProjectElement element = DbmElement(chosenDataName, chosenData, "sub",
                                                        _("Wizard-Created Data Submission Print File."), 0);
                project->Replace(element, index);
            }
        }
        if (!CopyIntoScratch(chosenData, newDataPath, true) || !writeProject()) return false;
        usedProjectFile = newProjectFile;
    } else {
        SetProjectAttributes(project, MBCS_FileNameFromPath(newProjectFile, false));
        const bool masterLoaded = (m_mode.modeUnion & 0x12) == 0x12;
        const bool dataCreated = (m_mode.modeUnion & 0x84) == 0x84;
        const bool dataLoaded = (m_mode.modeUnion & 0x24) == 0x24;
        const auto add = [&](ZORPProjectElement element) {
            if (project->Add(element, false)) return true;
            wxString message;
            psprintf(message, _("Unable to Add '%s' Resource File."), element.GetPath());
            return ClassicProjectError(message);
        };
        if (!CopyIntoScratch(chosenMaster, newMasterPath, false)) return false;
        if (!add(DbmElement(newMasterName, newMasterPath, "dbm",
                            masterLoaded ? _("User-Supplied DataBase Master File.")
                                         : _("Wizard-Created DataBase Master File."),
                            -1)))
            return false;
        if (!masterLoaded && !m_rememberedFormPath.empty()) {
            const wxString formName = MBCS_FileNameFromPath(m_rememberedFormPath, false);
            const wxString type = ZORPResourceTypeToString(ResourceTypeFromExtension(m_rememberedFormPath));
            if (!add(DbmElement(formName, m_rememberedFormPath, type, _("User-Supplied Form Resource File."), -1)))
                return false;
        }
        if (!CopyIntoScratch(chosenData, newDataPath, false)) return false;
        const wxString dataDescription = dataCreated  ? _("Wizard-Created Data Submission Print File.")
                                         : dataLoaded ? _("User-Supplied Data Submission Print File.")
                                                      : _("Data Submission Print File Template.");
        if (!add(DbmElement(newDataName, newDataPath, "sub", dataDescription, 0)) || !writeProject()) return false;
        usedProjectFile = newProjectFile;
    }
    if (!AdaptCopiedFiles(newDataPath, newMasterPath, newMasterName)) return false;
    const bool completed = CompleteProject(kind);
    if (completed) {
        path = completedProjectPath;
        project->LogEnable(true);
    }
    if (IsScratchFile(usedProjectFile)) wxRemoveFile(usedProjectFile);
    return completed;
}

}  // namespace zorpwiz
