// The OK action of the classic database-mode wizard: the project with its
// elements, the copies of the chosen files under the new names in the
// scratch folder, their adaptation to the dialog's options, and the project
// pages that finish the project.
#include "ClassicDbmAdapt.h"
#include "WizEncodingDeclaration.h"
#include "ClassicJobProject.h"
#include "DBMWizard.h"

#include "MBCSCodePage.h"
#include "MBCSPath.h"
#include "WizDialogBox.h"
#include "trace/TraceLog.h"
#include "WizFiles.h"
#include "WizTemplateStore.h"
#include "WizWidgets.h"
#include "text/ZORPByteString.h"
#include "files/ZORPFileUtil.h"
#include "ZORPProject.h"
#include "text/ZORPPsprintf.h"
#include "ZORPResourceType.h"

#include <wx/filename.h>
#include <wx/intl.h>

namespace zorpwiz {

// Copies the controls into the caller's block and leaves dataSettings alone, so the wishes of the
// user and the declarations of the file can be compared. A missing control gives an empty text or
// 0.
void DBMWizard::GetDataSettingsFromDialog(DataFileSettings& block) {
    WizDialogBox* d = dialog;
    block.sampleDataFileName = d->newDataNameText ? d->newDataNameText->GetValue() : wxString();
    block.masterFileName = d->newMasterNameText ? d->newMasterNameText->GetValue() : wxString();
    long n = 0;
    // ToLong accepts only a text that is a number as a whole, so "12" gives 12, while "12a" and an
    // empty field give 0.
    block.numRecords = d->recordsText && d->recordsText->GetValue().ToLong(&n) ? int(n) : 0;
    block.numFields = d->fieldsText && d->fieldsText->GetValue().ToLong(&n) ? int(n) : 0;
    block.bufferSize = d->bufferSizeText && d->bufferSizeText->GetValue().ToLong(&n) ? int(n) : 0;
    wxString operand = d->delimiterText ? d->delimiterText->GetValue() : wxString();
    ParseDelimiterOperand(operand, block);
    block.duplexKeyword = DuplexKeywordFromChoice(d->duplexChoice ? d->duplexChoice->GetStringSelection() : "");
    // Compares with the translated entry that FillDialog put into the list. Disabled and
    // unselected both give an empty keyword, which FixNewDataFile reads as no command to add.
    block.quoteStripKeyword =
        d->quoteStripChoice && d->quoteStripChoice->GetStringSelection() == _("Enable") ? "QSTRIP_on" : "";
    block.blankStripKeyword =
        d->blankStripChoice && d->blankStripChoice->GetStringSelection() == _("Enable") ? "BSTRIP_off" : "";
}

void DBMWizard::GetMasterSettingsFromDialog(MasterFileSettings& block) {
    WizDialogBox* d = dialog;
    block.fileName = d->newMasterNameText ? d->newMasterNameText->GetValue() : wxString();
    block.filled = 1;
    block.units = ClassicEntryKeyword(d->unitsText ? d->unitsText->GetValue() : wxString());
    block.orientation = ClassicEntryKeyword(d->orientationChoice ? d->orientationChoice->GetStringSelection() : wxString());
    // Without a chosen form the two form fields of the block are not touched, so callers pass a
    // new block.
    if (!formFilePath.empty()) {
        block.formFileName = d->formFileText ? d->formFileText->GetValue() : wxString();
        block.formFilePath = formFilePath;
    }
}

// Rewrites the two copies in place, the data file first. If the master then fails, the data copy
// has already been changed. Each failure is shown here, so the caller needs only the result.
bool DBMWizard::AdaptCopiedFiles(const wxString& dataPath, const wxString& masterPath, const wxString& newMasterName) {
    const long codePage = MBCS_GetSystemCodePage();
    DbmAdaptContext context;
    GetDataSettingsFromDialog(context.dialog);
    // dataSettings holds what the data file declared and context.dialog what the user wants; the
    // adaptation gets both, along with the modes.
    context.declared = dataSettings;
    context.mode = m_mode.current;
    context.modeUnion = m_mode.modeUnion;
    // The file texts are bytes in the system code page, so the name must be converted before it is
    // put into them.
    context.newMasterName = ZORPTextToBytes(newMasterName, codePage);
    context.defaultDelimiterChar = templateDefaults.delimiterDisplay;
    context.defaultDelimiterOperand = templateDefaults.delimiterOperand;
    wxString text;
    if (!ReadFileContents(dataPath, text)) {
        ShowWizardError(_("Unable to read file: ") + dataPath, _("Data File Read Error"));
        return false;
    }
    AdaptDbmDataText(text, context);
    if (!WriteWizardFile(dataPath, text)) {
        ShowWizardError(_("Unable to create Data file: ") + dataPath, _("File Write Error"));
        return false;
    }
    if (!ReadFileContents(masterPath, text)) {
        ShowWizardError(_("Unable to read file: ") + masterPath, _("Master File Read Error"));
        return false;
    }
    MasterFileSettings fromDialog;
    GetMasterSettingsFromDialog(fromDialog);
    // Takes the master name that the data file declared as well as the new one, both as bytes.
    // dataSettings must therefore still describe the chosen data file at this point.
    AdaptDbmMasterText(text, fromDialog, masterSettings, ZORPTextToBytes(dataSettings.masterFileName, codePage),
                       context.newMasterName);
    if (!WriteWizardFile(masterPath, text)) {
        ShowWizardError(_("Unable to create Master file: ") + masterPath, _("File Write Error"));
        return false;
    }
    return true;
}

// Supplies only what is special to database mode, the texts and the adaptation step, and leaves
// the rest to MakeClassicJobProject. The result and path are passed straight through.
bool DBMWizard::GenerateJob(wxString& path) {
    MethodTrace methodTrace(trace, 512, "DBMWizard::GenerateJob()");
    const wxString product = ClassicProductTitle();
    ClassicJobTexts texts;
    texts.masterType = "dbm";
    texts.author = wxString::Format(_("%s DataBase Mode Wizard"), product);
    texts.title = wxString::Format(_("%s DataBase Mode Project."), product);
    texts.masterLoaded = _("User-Supplied DataBase Master File.");
    texts.masterCreated = _("Wizard-Created DataBase Master File.");
    return MakeClassicJobProject(
        *this, texts, m_rememberedFormPath,
        [this](const wxString& data, const wxString& master, const wxString& name) {
            // The lambda gives the project code a way to the private AdaptCopiedFiles. It holds
            // this, so it must not be kept longer than the wizard lives.
            return AdaptCopiedFiles(data, master, name);
        },
        path);
}

}  // namespace zorpwiz
