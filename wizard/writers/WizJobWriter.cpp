/*
 * Turns the wizard's settings blocks into the files of a job and a project that lists them. A
 * writer prepares a copy of a held block, builds the text from that copy and writes it, while
 * resolved paths go back into the held block. The project elements are made from the held blocks,
 * so the job files have to be written before the project is filled. The master file goes before
 * the data file because it passes its duplex keyword on through the data block. A step that
 * returns false ends the chain; new files written up to then stay listed in createdFiles until
 * RemoveCreatedFiles deletes them.
 */
#include "WizJobWriter.h"
#include "WizEncodingDeclaration.h"

#include "MBCSPath.h"
#include "WizFiles.h"
#include "WizGlobals.h"
#include "WizProjectWriter.h"
#include "WizTextTests.h"
#include "WizWidgets.h"
#include "files/ZORPFileUtil.h"
#include "ZORPProject.h"
#include "ZORPProjectElement.h"
#include "ZORPResourceType.h"
#include "files/ZORPSafeFile.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>

namespace zorpwiz {

namespace {

// Busy cursor for the length of one writer.
class WriterBusy {
public:
    WriterBusy() { SetBusyCursor(true); }
    ~WriterBusy() { SetBusyCursor(false); }
    // Not copyable: the destructor of a second object would end the busy cursor while the first
    // writer is still at work.
    WriterBusy(const WriterBusy&) = delete;
    WriterBusy& operator=(const WriterBusy&) = delete;
};

// With name "a.sub", "/jobs" is joined to the full path, while "/jobs/a.sub" comes back as it is.
// The folder test covers a folder that bears the file's own name: if "/jobs/a.sub" exists as a
// folder, the name is still appended.
wxString JoinOnce(const wxString& folder, const wxString& name) {
    // A block prepared before already holds the full path: never append twice.
    if (!name.empty() && (folder.EndsWith("/" + name) || folder == name) && !wxDirExists(folder)) return folder;
    return MBCS_JoinPath(folder, name);
}

// The held block's path made its full path before the prepared copy is taken.
MasterFileSettings PrepareMaster(MasterFileSettings& held) {
    held.filePath = JoinOnce(held.filePath, held.fileName);
    held.filePath = MBCS_PathOnly(held.filePath);
    MasterFileSettings prepared = PrepareMasterSettings(held);
    return prepared;
}

DataFileSettings PrepareData(DataFileSettings& held, const wxString& masterFileName, bool lineMode) {
    // The full path is stored in the held block, not just in the copy, because the project
    // elements later read it from there. Running a second writer on the same block is harmless, as
    // JoinOnce leaves a finished path alone.
    held.dataFilePath = JoinOnce(held.dataFilePath, held.sampleDataFileName);
    DataFileSettings prepared = held;
    // Line mode jobs name their master in the JDT field, the others in the master field; the other
    // field keeps what the held block had.
    if (lineMode) prepared.jdtFileName = masterFileName;
    else prepared.masterFileName = masterFileName;
    PrepareDataKeywords(prepared);
    return prepared;
}

// The project names stay empty when there is no project information. The form command is left for
// the master writers to fill in, since only they have a form to name.
JobTextContext TextContext(const JobWriter& w) {
    JobTextContext c;
    c.creationDate = FormatCreationDate();
    c.productName = GetWizardGlobals().productName;
    if (w.projectInfo) {
        c.folderName = w.projectInfo->folderName;
        c.projectName = w.projectInfo->projectName;
    }
    return c;
}

// A caller's own hook decides alone. Otherwise a form that passes the FSHOW test gives "(name)
// SETFORM", and another one gives "(name) CACHE SETFORM".
wxString SetFormCommand(const JobWriter& w, const wxString& formPath) {
    if (w.setFormCommand) return w.setFormCommand(formPath);
    const wxString name = MBCS_FileNameFromPath(formPath, true);
    return wxString::Format(IsFShowFormFile(formPath) ? "(%s) SETFORM" : "(%s) CACHE SETFORM", name);
}

// Writes through a temporary file; a file that was not there before is
// remembered as created.
bool WriteJobFile(JobWriter& w, const wxString& path, wxString text, const wxString& failure) {
    // Asked before the write, because afterwards the file exists either way and a replaced file
    // could no longer be told from a new one.
    const bool existed = wxFileExists(path);
    // A job without a folder would land in the working folder: refused.
    if (!wxIsAbsolutePath(path) || !WriteWizardFile(path, text)) {
        ShowWizardError(failure + path, _("File Write Error"));
        return false;
    }
    // Reached only after a successful write; a replaced file is left out so that undoing the run
    // does not delete something the user had before.
    if (!existed) w.createdFiles.Add(path);
    return true;
}

// A file that cannot be read counts as different, so CopyFormResource asks the user before
// replacing it.
bool SameFileContents(const wxString& a, const wxString& b) {
    wxString first, second;
    return ReadFileContents(a, first) && ReadFileContents(b, second) && first == second;
}

// Copies the chosen form next to the job. A different file of that name is
// replaced only when the user says so; No stops the Finish.
bool CopyFormResource(JobWriter& w, MasterFileSettings& held, const MasterFileSettings& prepared) {
    if (prepared.formFilePath.empty()) return true;
    const wxString destination = MBCS_JoinPath(prepared.formFolder, MBCS_FileNameFromPath(prepared.formFilePath));
    // A form that already lies in the job's folder under this path needs no copy, only its path
    // noted below.
    if (destination != prepared.formFilePath) {
        const bool existed = wxFileExists(destination);
        if (existed && !SameFileContents(prepared.formFilePath, destination)) {
            wxMessageDialog ask(nullptr,
                                wxString::Format(_("A different file named %s already exists in %s.\nReplace it?"),
                                                 MBCS_FileNameFromPath(destination), prepared.formFolder),
                                _("Replace File"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION | wxCENTRE);
            // Returns without a message, since the user made the choice. The held form path is
            // unchanged, and the master file written just before remains on disk.
            if (ask.ShowModal() != wxID_YES) return false;
        }
        // Three cases arrive here: no file at the destination, an identical one, or a different
        // one the user agreed to replace. Only the identical one skips the copy.
        if (!existed || !SameFileContents(prepared.formFilePath, destination)) {
            if (!ZORPCopyFile(std::string(prepared.formFilePath.fn_str()), std::string(destination.fn_str()))) {
                ShowWizardError(wxString::Format(_("Unable to copy resource file:\n%s"), prepared.formFilePath),
                                _("File Write Error"));
                return false;
            }
            if (!existed) w.createdFiles.Add(destination);
        }
    }
    // From here on the held block points to the form beside the job, which is the path
    // AddFormElement puts into the project.
    held.formFilePath = destination;
    return true;
}

void EmptyJobPath(JobWriter& w) {
    if (w.newJobPath) w.newJobPath->clear();
}

// Project elements in order; a refused one ends with false. Then the project
// answers and the project file, whose failure is the Finish's failure too.
bool FillAndWriteProject(JobWriter& w, const std::vector<JobElement>& elements) {
    if (!w.project || !w.projectInfo) return false;
    // Logging is off only while the elements are added, so both ways out of the loop have to turn
    // it on again.
    w.project->LogEnable(false);
    for (const JobElement& e : elements) {
        wxString name = e.name, type = e.type;
        ZORPProjectElement element(name, e.path, type, e.scope, e.decomposition, e.description, e.submissionOrder);
        // Elements added before a refused one stay in the project; the callers clear the project
        // at the start of their run, so a retry does not add them twice.
        if (!w.project->Add(element, false)) {
            w.project->LogEnable(true);
            return false;
        }
    }
    w.project->LogEnable(true);
    ApplyProjectInformation(*w.project, *w.projectInfo);
    wxString path = w.projectInfo->projectFilePath;
    const bool existed = wxFileExists(path);
    // The project takes the path as its file name only after this write has succeeded.
    if (path.empty() || !w.project->WriteQPZ(path)) return false;
    if (!existed) w.createdFiles.Add(path);
    w.project->SetQPZFilename(path);
    return true;
}

wxString TypeText(ZORP_RESOURCE_TYPE type) { return ZORPResourceTypeToString(type); }

// Scope and decomposition keep their defaults of 0 and false; only AddFormElement changes them
// afterwards.
JobElement Element(const wxString& name, const wxString& path, ZORP_RESOURCE_TYPE type, const wxString& description,
                   int order) {
    JobElement e;
    e.name = name;
    e.path = path;
    e.type = TypeText(type);
    e.description = description;
    e.submissionOrder = order;
    return e;
}

// A job without a form gets no element. The type follows the file's extension because the form is
// the user's choice and need not be of one fixed type.
void AddFormElement(std::vector<JobElement>& list, const MasterFileSettings& s) {
    if (s.formFileName.empty()) return;
    JobElement e = Element(s.formFileName, s.formFilePath, ResourceTypeFromExtension(s.formFilePath),
                           _("Form Resource File."), -1);
    e.scope = s.formScope;
    e.decomposition = s.accelerateForm;
    list.push_back(e);
}

// The same two-step data paths of both job kinds.
bool WriteUserData(JobWriter& w, const DataFileSettings& prepared, const wxString& dataPath, const UserDataTexts& texts) {
    // With a separate submission file two files result: the data goes to dataPath and the
    // submission text to dataFilePath. Without it only the second is written.
    if (prepared.createSubmissionFile) {
        if (!WriteJobFile(w, dataPath, texts.data, _("Unable to create Data file: "))) return false;
        // Redirects the held block to the data file just written, so that the project lists this
        // one and not the file the user picked. The text was read and converted earlier, so the
        // change does not affect this run.
        w.data->sourceFilePath = dataPath;
    }
    EmptyJobPath(w);
    return WriteJobFile(w, prepared.dataFilePath, texts.submission, _("Unable to create Data file: "));
}

// Reads the user's data; a sample file named like the data file would
// overwrite the user's own data, so it is refused.
bool ReadUserData(const DataFileSettings& prepared, wxString& text) {
    // An empty source name is let through here; the read below then decides. The names are
    // compared exactly, including upper and lower case.
    if (!prepared.sourceFileName.empty() && prepared.sourceFileName == prepared.sampleDataFileName) {
        ShowWizardError(_("The two files can't have the same name"), _("Duplicate File Name"));
        return false;
    }
    if (!ReadFileContents(prepared.sourceFilePath, text)) {
        ShowWizardError(_("Unable to read file: ") + prepared.sourceFilePath, _("Data File Read Error"));
        return false;
    }
    return true;
}

// Puts the user's data under its own name in the folder of the submission file. No separator is
// added, so the folder part must end with one: "/jobs/" and "list.csv" give "/jobs/list.csv".
wxString SeparateDataPath(const DataFileSettings& prepared) {
    return MBCS_PathOnly2(prepared.dataFilePath) + prepared.sourceFileName;
}

}  // namespace

bool WriteFormResourceFile(JobWriter& w) {
    MasterFileSettings prepared;
    wxString text;
    {
        // The inner block ends the busy cursor before the write, which may have to show an error
        // message.
        WriterBusy busy;
        prepared = PrepareMaster(*w.master);
        text = FormResourceText(prepared, TextContext(w));
        EmptyJobPath(w);
    }
    return WriteJobFile(w, prepared.filePath, text, _("Unable to create Form Resource file: "));
}

bool AddFormProjectElements(JobWriter& w) {
    EmptyJobPath(w);
    // Cleared before anything is written, so a failed run leaves no elements of an earlier job
    // behind. Without a project the file is still written, but FillAndWriteProject then returns
    // false.
    if (w.project) w.project->Clear();
    if (!WriteFormResourceFile(w)) return false;
    return FillAndWriteProject(w, FormJobElements(*w.master));
}

bool WriteDBMMasterFile(JobWriter& w) {
    MasterFileSettings prepared;
    wxString text;
    {
        WriterBusy busy;
        prepared = PrepareMaster(*w.master);
        // The data writers copy this block when they prepare, so the keyword must be in place
        // before they run.
        if (w.data) w.data->duplexKeyword = prepared.duplexMode;
        JobTextContext c = TextContext(w);
        if (!prepared.formFilePath.empty()) c.setFormCommand = SetFormCommand(w, prepared.formFilePath);
        text = DbmMasterText(prepared, w.fieldNames, c);
        EmptyJobPath(w);
    }
    if (!WriteJobFile(w, prepared.filePath, text, _("Unable to create Master file: "))) return false;
    // The form is copied last, once the master file that refers to it has been written.
    return CopyFormResource(w, *w.master, prepared);
}

bool WriteDBMSampleDataFile(JobWriter& w) {
    DataFileSettings prepared;
    wxString text;
    {
        WriterBusy busy;
        prepared = PrepareData(*w.data, w.master->fileName, false);
        text = DbmSampleDataText(prepared, w.fieldNames, TextContext(w));
        EmptyJobPath(w);
    }
    return WriteJobFile(w, prepared.dataFilePath, text, _("Unable to create Data file: "));
}

bool WriteDBMUserDataFiles(JobWriter& w) {
    WriterBusy busy;
    DataFileSettings prepared = PrepareData(*w.data, w.master->fileName, false);
    wxString userData;
    if (!ReadUserData(prepared, userData)) return false;
    // Both texts are complete before the first file is written, so unreadable user data leaves
    // nothing on disk from this step.
    const UserDataTexts texts = DbmUserDataTexts(prepared, userData, w.fieldNames, w.dataHasFieldNames, TextContext(w));
    return WriteUserData(w, prepared, SeparateDataPath(prepared), texts);
}

bool WriteDBMJobWithSampleData(JobWriter& w) {
    // The order matters: the master writer sets the data block's duplex keyword, and its failure
    // keeps the data file from being written.
    if (!WriteDBMMasterFile(w) || !WriteDBMSampleDataFile(w)) return false;
    EmptyJobPath(w);
    return true;
}

bool WriteDBMJobWithUserData(JobWriter& w) {
    if (!WriteDBMMasterFile(w) || !WriteDBMUserDataFiles(w)) return false;
    EmptyJobPath(w);
    return true;
}

// Writes no job files itself, unlike its form and line mode counterparts. One of the WriteDBMJob
// functions must have run first, or the held blocks lack the paths the elements need.
bool AddDBMProjectElements(JobWriter& w) {
    EmptyJobPath(w);
    if (w.project) w.project->Clear();
    return FillAndWriteProject(w, DbmJobElements(*w.master, *w.data));
}

bool WriteJDTFile(JobWriter& w) {
    MasterFileSettings prepared;
    wxString text;
    {
        WriterBusy busy;
        prepared = PrepareMaster(*w.master);
        // Worked out from the choice in the held block and put over whatever the preparation left,
        // then shared with the data block.
        prepared.duplexMode = DuplexKeywordFromChoice(w.master->duplexMode);
        if (w.data) w.data->duplexKeyword = prepared.duplexMode;
        JobTextContext c = TextContext(w);
        if (!prepared.formFilePath.empty()) c.setFormCommand = SetFormCommand(w, prepared.formFilePath);
        text = JdtText(prepared, w.templateMargins, c);
        EmptyJobPath(w);
    }
    if (!WriteJobFile(w, prepared.filePath, text, _("Unable to create Master file: "))) return false;
    return CopyFormResource(w, *w.master, prepared);
}

bool WriteLNMSampleDataFile(JobWriter& w) {
    DataFileSettings prepared;
    wxString text;
    {
        WriterBusy busy;
        prepared = PrepareData(*w.data, w.master->fileName, true);
        // 10 pages of 200 lines are not large yet; 11 pages or 201 lines are.
        const bool large = std::max(1, prepared.numPages) > 10 || std::max(1, prepared.linesPerPage) > 200;
        if (large && w.busyMessage) {
            w.busyMessage(_("Creating Data File..."));
            wxMilliSleep(100);
        }
        text = LnmSampleDataText(prepared, TextContext(w));
        EmptyJobPath(w);
        // Also sent when no message was shown, so the hook must accept a request to hide nothing.
        if (w.busyMessage) w.busyMessage(wxString());
    }
    return WriteJobFile(w, prepared.dataFilePath, text, _("Unable to create Data file: "));
}

bool WriteLNMUserDataFiles(JobWriter& w) {
    WriterBusy busy;
    DataFileSettings prepared = PrepareData(*w.data, w.master->fileName, true);
    wxString userData;
    if (!ReadUserData(prepared, userData)) return false;
    const UserDataTexts texts = LnmUserDataTexts(prepared, userData, TextContext(w));
    return WriteUserData(w, prepared, SeparateDataPath(prepared), texts);
}

namespace {

bool CreateLnmProject(JobWriter& w, bool userData) {
    EmptyJobPath(w);
    if (w.project) w.project->Clear();
    // The JDT file comes first for its duplex keyword, and a failure there skips the data file.
    if (!WriteJDTFile(w) || !(userData ? WriteLNMUserDataFiles(w) : WriteLNMSampleDataFile(w))) return false;
    EmptyJobPath(w);
    // The elements are built only now, because the writers above have just put the final paths
    // into the held blocks.
    return FillAndWriteProject(w, LnmJobElements(*w.master, *w.data, userData));
}

}  // namespace

bool CreateLNMProjectWithSampleData(JobWriter& w) { return CreateLnmProject(w, false); }
bool CreateLNMProjectWithUserData(JobWriter& w) { return CreateLnmProject(w, true); }

std::vector<JobElement> FormJobElements(const MasterFileSettings& form) {
    return {Element(form.fileName, form.filePath, ZORP_RESOURCE_FRM, _("Wizard-Created Form Resource File."), -1)};
}

std::vector<JobElement> DbmJobElements(const MasterFileSettings& dbm, const DataFileSettings& data) {
    std::vector<JobElement> list;
    // The submission file carries the sample data name even when the user supplied the data, and
    // it alone has submission order 0; the other elements have -1.
    list.push_back(Element(data.sampleDataFileName, data.dataFilePath, ZORP_RESOURCE_SUB,
                           _("Wizard-Created Project Submission File."), 0));
    if (data.createSubmissionFile)
        list.push_back(Element(data.sourceFileName, data.sourceFilePath, ZORP_RESOURCE_DAT,
                               _("User-Supplied Data File."), -1));
    list.push_back(Element(dbm.fileName, dbm.filePath, ZORP_RESOURCE_DBM, _("Wizard-Created DataBase Master File."), -1));
    AddFormElement(list, dbm);
    return list;
}

std::vector<JobElement> LnmJobElements(const MasterFileSettings& jdt, const DataFileSettings& data, bool userData) {
    std::vector<JobElement> list;
    list.push_back(Element(data.sampleDataFileName, data.dataFilePath, ZORP_RESOURCE_SUB,
                           _("Wizard-Created Project Submission File."), 0));
    // Both conditions are needed: a createSubmissionFile flag still set in a run with sample data
    // must not list a data file that this run did not write.
    if (userData && data.createSubmissionFile)
        list.push_back(Element(data.sourceFileName, data.sourceFilePath, ZORP_RESOURCE_DAT,
                               _("User-Supplied Data File."), -1));
    list.push_back(Element(jdt.fileName, jdt.filePath, ZORP_RESOURCE_JDT, _("Wizard-Created JDT Master File."), -1));
    AddFormElement(list, jdt);
    return list;
}

void RemoveCreatedFiles(JobWriter& w) {
    for (const wxString& path : w.createdFiles) wxRemoveFile(path);
    // Emptied so that a second call, or a later run with the same writer, does not delete these
    // paths again.
    w.createdFiles.Empty();
}

}  // namespace zorpwiz
