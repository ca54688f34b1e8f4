// Reading, checking, making and repairing the master and data files of the
// classic database-mode wizard.
#include "AskFieldDialogs.h"
#include "DBMWizard.h"

#include "MBCSCodePage.h"
#include "MBCSPath.h"
#include "WizDialogBox.h"
#include "trace/TraceLog.h"
#include "WizFiles.h"
#include "WizGlobals.h"
#include "WizSampleText.h"
#include "WizTemplateScanner.h"
#include "WizTextTests.h"
#include "WizWidgets.h"
#include "text/ZORPByteString.h"
#include "files/ZORPFileUtil.h"
#include "text/ZORPPsprintf.h"

#include <wx/filename.h>
#include <wx/intl.h>

namespace zorpwiz {

namespace {

// Each entry is a keyword, a colon and its number of operands: "(name) STARTDBM" has one,
// QSTRIP_on has none.
const char* const kDbmDataSignatures[] = {"SETBUFSIZE:1",        "SETDBSEP:1",  "DUPLEX_on:0",
                                          "DUPLEX_off:0",        "TUMBLEDUPLEX_on:0", "TUMBLEDUPLEX_off:0",
                                          "QSTRIP_on:0",         "BSTRIP_off:0", "STARTDBM:1"};

// Returns a new list on each call, because a search takes the entries it finds out of the list it
// is given; CheckDataFile relies on that.
wxArrayString DbmDataSignatures() {
    wxArrayString list;
    for (const char* s : kDbmDataSignatures) list.Add(s);
    return list;
}

wxString DbmLine(const wxString& line) { return line + "\r\n"; }

}  // namespace

void DBMWizard::ResetMasterSettings() {
    masterSettings.units.clear();
    masterSettings.orientation.clear();
    masterSettings.fileName.clear();
    masterSettings.filled = 0;
}

// Zero and empty stand for "not declared in the file". FixNewDataFile tests for exactly these
// values to decide which commands it has to add, so a new field needs a start value that no real
// command can give.
void DBMWizard::ResetDataSettings() {
    DataFileSettings& d = dataSettings;
    d.numRecords = 1;
    d.numFields = 0;
    d.bufferSize = 0;
    d.delimiterCode = 0;
    d.delimiterChar.clear();
    d.delimiterOperand.clear();
    d.duplexKeyword.clear();
    d.quoteStripKeyword.clear();
    d.blankStripKeyword.clear();
    d.masterFileName.clear();
    d.sampleDataFileName.clear();
}

// Takes entries with the keyword first and the operands after a blank. For SETUNIT only the first
// operand is kept, so "SETUNIT INCH x" gives "INCH". The four orientation keywords share one
// field, and the last one in the list wins.
void DBMWizard::StoreMasterCommands(const wxArrayString& found) {
    for (const wxString& command : found) {
        const wxString keyword = command.BeforeFirst(' ');
        if (keyword == "SETUNIT")
            masterSettings.units = command.AfterFirst(' ').BeforeFirst(' ');
        else if (keyword == "PORT" || keyword == "LAND" || keyword == "IPORT" || keyword == "ILAND")
            masterSettings.orientation = keyword;
    }
}

// Reads the same "keyword operand" form as StoreMasterCommands and leaves fields without a command
// as they were, so callers reset the settings first. Simplex and tumble duplex keywords share
// duplexKeyword, where the last one found wins.
void DBMWizard::StoreDataCommands(const wxArrayString& found) {
    DataFileSettings& d = dataSettings;
    for (const wxString& command : found) {
        const wxString keyword = command.BeforeFirst(' ');
        wxString operand = command.AfterFirst(' ');
        if (keyword == "SETBUFSIZE") {
            long n = 0;
            // An operand that is not a whole number counts as 0, the same as no declared buffer
            // size.
            d.bufferSize = operand.ToLong(&n) ? int(n) : 0;
        } else if (keyword == "SETDBSEP") {
            ParseDelimiterOperand(operand, d);
        } else if (keyword == "STARTDBM") {
            // The name stands in PostScript string brackets: "STARTDBM (job.dbm)" gives "job.dbm".
            d.masterFileName = operand.AfterFirst('(').BeforeFirst(')');
        } else if (keyword.StartsWith("DUPLEX_") || keyword.StartsWith("TUMBLEDUPLEX_")) {
            d.duplexKeyword = keyword;
        } else if (keyword == "QSTRIP_on") {
            d.quoteStripKeyword = keyword;
        } else if (keyword == "BSTRIP_off") {
            d.blankStripKeyword = keyword;
        }
    }
}

// The old settings are cleared before the scan, so after a failure filled is 0 and nothing of the
// previous master remains in units, orientation or file name. filled becomes 1 only at the end.
bool DBMWizard::ScanMasterFile(const wxString& path) {
    ResetMasterSettings();
    wxArrayString signatures;
    for (const char* s : {"SETUNIT:1", "PORT:0", "LAND:0", "IPORT:0", "ILAND:0"}) signatures.Add(s);
    wxArrayString found;
    if (!ScanFileForCommands(path, signatures, found)) return false;
    StoreMasterCommands(found);
    masterSettings.fileName = path;
    masterSettings.filled = 1;
    return true;
}

bool DBMWizard::ScanDataFile(const wxString& path) {
    ResetDataSettings();
    wxArrayString signatures = DbmDataSignatures();
    wxArrayString found;
    if (!ScanFileForCommandsUpTo(path, signatures, true, found)) return false;
    // Must come before the counting: CountDataFields splits the line with the delimiter that this
    // call stores.
    StoreDataCommands(found);
    dataSettings.sampleDataFileName = path;
    dataSettings.numFields = CountDataFields(path);
    int longest = 0;
    dataSettings.numRecords = CountDataRecords(path, longest);
    return true;
}

wxString DBMWizard::DefaultDelimiterChar() const { return templateDefaults.delimiterDisplay; }

// Counts the fields of the first data line. The delimiter is the one in dataSettings, or the
// template default if the file declared none. An unreadable file gives 0, which FixNewDataFile
// reports as no fields found.
int DBMWizard::CountDataFields(const wxString& path) {
    wxString text;
    if (!ReadFileContents(path, text)) return 0;
    const wxString delimiter = dataSettings.delimiterChar.empty() ? DefaultDelimiterChar() : dataSettings.delimiterChar;
    return int(SplitDbmFirstLine(text, delimiter).size());
}

// Returns the number of records and puts the longest length into maxLength. If the file cannot be
// read it returns 0 and leaves maxLength alone, so callers set it beforehand.
int DBMWizard::CountDataRecords(const wxString& path, int& maxLength) {
    wxString text;
    if (!ReadFileContents(path, text)) return 0;
    // The marker shows that FixNewDataFile has just counted this file. It is removed and the file
    // written back, so the next call counts afresh. The stored counts belong to the last file
    // counted, so counting another file in between would give the wrong numbers here.
    if (RemoveDbmTempMarker(text)) {
        WriteFileContents(path, text);
        maxLength = m_lastMaxLength;
        return m_lastRecordCount;
    }
    m_lastRecordCount = CountDbmRecordText(text, m_lastMaxLength);
    maxLength = m_lastMaxLength;
    return m_lastRecordCount;
}

// Appends to names and then tests the whole array, so pass an empty one; with old entries in it
// the result would be true even if the master had no fields.
bool DBMWizard::ReadWizardVariables(const wxString& path, wxArrayString& names) {
    wxString text;
    if (!ReadFileContents(path, text)) return false;
    WX_APPEND_ARRAY(names, DbmMasterFieldNames(text));
    return !names.empty();
}

// Splits with the delimiter in dataSettings, so the file's own delimiter must have been stored
// before, as ScanDataFile does. As above, names should come in empty.
bool DBMWizard::ReadStartSection(const wxString& path, wxArrayString& names) {
    wxString text;
    if (!ReadFileContents(path, text)) return false;
    const wxString delimiter = dataSettings.delimiterChar.empty() ? DefaultDelimiterChar() : dataSettings.delimiterChar;
    WX_APPEND_ARRAY(names, SplitDbmFirstLine(text, delimiter));
    return !names.empty();
}

// Stops at the first problem and shows it, so a caller can simply return false without a message
// of its own.
bool DBMWizard::CheckMasterFile(const wxString& path) {
    wxString text;
    if (!ReadFileContents(path, text)) {
        ShowWizardError(_("Unable to read file: ") + path, _("Master File Read Error"));
        return false;
    }
    wxString message;
    if (!BeginsWithPostScriptHeader(text)) {
        psprintf(message, _("Master File '%1$s' \nDoes not start with: %2$s"), path, "%!");
        ShowWizardError(message, _("Master File Format Error"));
        return false;
    }
    for (const char* keyword : {"%%WIZVAR:BEGIN", "%%WIZVAR", "%%WIZVAR:END", "%%EndComments"}) {
        if (text.Contains(keyword)) continue;
        psprintf(message, _("Master File '%1$s' \nDoes not contain keyword: %2$s"), path, keyword);
        ShowWizardError(message, _("Master File Format Error"));
        return false;
    }
    return true;
}

// Only a read error is shown to the user; a wrong format just returns false, so the caller decides
// what to do next. With complete the text needs %%EOF and the whole signature list, without it
// only STARTDBM.
bool DBMWizard::CheckDataFile(const wxString& path, bool complete) {
    wxString text;
    if (!ReadFileContents(path, text)) {
        ShowWizardError(_("Unable to read file: ") + path, _("Data File Read Error"));
        return false;
    }
    // The text has to start with "%!", and the first line after the leading comments has to start
    // with "QMF".
    if (!text.StartsWith("%!") || !text.Mid(SkipCommentLines(text, 0)).StartsWith("QMF")) return false;
    wxArrayString signatures;
    if (complete) {
        if (!text.Contains("%%EOF")) return false;
        signatures = DbmDataSignatures();
    } else {
        signatures.Add("STARTDBM:1");
    }
    wxArrayString found;
    FindTemplateCommands(text, signatures, "STARTDBM", found);
    // The search removes the signatures it has matched, so an empty list means nothing is lacking.
    return signatures.empty();
}

// The field names come from the master and the options from the dialog. Nothing is written to
// disk; text is set only on success, and each failure has already been shown.
bool DBMWizard::MakeNewDataFile(const wxString& masterPath, wxString& text) {
    if (!CheckMasterFile(masterPath)) return false;
    wxArrayString names;
    if (!ReadWizardVariables(masterPath, names)) {
        ShowWizardError(wxString::Format(_("File '%s' \nDoes not contain list of Field Names."), masterPath),
                        _("Master File Format Error"));
        return false;
    }
    DataFileSettings fromDialog;
    GetDataSettingsFromDialog(fromDialog);
    text = MakeDbmDataText(names, fromDialog);
    return true;
}

// The reverse of MakeNewDataFile: the names come from the data file's first line. The short check
// is enough, as only that line is needed and not a full set of commands.
bool DBMWizard::MakeNewMasterFile(const wxString& dataPath, wxString& text) {
    if (!CheckDataFile(dataPath, false)) return false;
    wxArrayString names;
    if (!ReadStartSection(dataPath, names)) {
        ShowWizardError(wxString::Format(_("File '%s' \nDoes not contain Field Names."), dataPath),
                        _("Data File Format Error"));
        return false;
    }
    MasterFileSettings fromDialog;
    GetMasterSettingsFromDialog(fromDialog);
    DbmMasterTextParts parts;
    // The file text is handled as bytes in the system code page, so translated texts are converted
    // before they are joined to it.
    const long codePage = MBCS_GetSystemCodePage();
    parts.creatorTitle = ZORPTextToBytes(wxString::Format(_("%s DataBase Mode"), ClassicProductTitle()), codePage);
    parts.creationDate = ZORPTextToBytes(FormatCreationDate(), codePage);
    parts.blankPageText = ZORPTextToBytes(_("Blank Page"), codePage);
    // Kept in a member because GenerateJob hands it to the project later. An empty path leaves the
    // master without a form command.
    m_rememberedFormPath = formFilePath;
    if (!m_rememberedFormPath.empty()) parts.formCommand = dialog->MakeSetFormCommand(m_rememberedFormPath);
    text = MakeDbmMasterText(names, fromDialog, parts);
    usedFormPath = m_rememberedFormPath;
    return true;
}

// Makes a data file usable by adding the commands it lacks, working on a temporary copy in the
// scratch folder. What the file declares wins over the dialog. On success path is changed to the
// finished copy, so the caller goes on with that one; on failure path keeps its value.
bool DBMWizard::FixNewDataFile(wxString& path) {
    MethodTrace methodTrace(trace, 512, "DBMWizard::FixNewDataFile()");
    wxString text;
    if (!ReadFileContents(path, text)) return false;
    const wxString working = scratchFolder + "dbfTemp.tmp";
    const wxString destination = scratchFolder + MBCS_FileNameFromPath(path, false);
    const auto writeFailed = [&] {
        ShowWizardError(_("Unable to write Temporary Data file: ") + working, _("File Write Error"));
        return false;
    };
    if (!CopyUserFile(path, working)) return writeFailed();
    int insertAt = RepairDbmDataHead(text);
    ResetDataSettings();
    wxArrayString signatures = DbmDataSignatures();
    wxArrayString found;
    FindTemplateCommands(text, signatures, "STARTDBM", found);
    StoreDataCommands(found);
    // A copy, since the questions below write the delimiter into dataSettings, while the tests
    // further down need what the file itself declared.
    const DataFileSettings declared = dataSettings;
    DataFileSettings fromDialog;
    GetDataSettingsFromDialog(fromDialog);
    // Every line goes in at the same offset, so each new one lands above the earlier ones.
    // STARTDBM is therefore added first and ends up lowest, next to the data, and the marker added
    // last ends up on top. Changing the order of the calls changes the order in the file.
    const auto insert = [&](const wxString& line) { text.insert(size_t(insertAt), DbmLine(line)); };
    // Both tests are needed: a STARTDBM may be present without a name that could be read, and then
    // no second one may be added.
    if (declared.masterFileName.empty() && !text.Contains("STARTDBM"))
        insert(wxString::Format("(%s) STARTDBM", DbmTemplatePlaceholder));
    if (declared.quoteStripKeyword.empty() && !fromDialog.quoteStripKeyword.empty()) insert("QSTRIP_on");
    if (declared.blankStripKeyword.empty() && !fromDialog.blankStripKeyword.empty()) insert("BSTRIP_off");
    // DUPLEX_off chosen in the dialog adds no line; only the other duplex modes are written.
    if (declared.duplexKeyword.empty() && !fromDialog.duplexKeyword.empty() && fromDialog.duplexKeyword != "DUPLEX_off")
        insert(fromDialog.duplexKeyword);
    if (declared.delimiterOperand.empty()) {
        SetBusyCursor(false);
        if (dialog) dialog->ShowStatusText("");
        wxArrayString names;
        if (!AskUserDBFDataInfo(text, names)) {
            wxRemoveFile(working);
            return false;
        }
        // Names are present only if the user typed them, because the first line holds data. They
        // become a new line right after STARTDBM: "a" and "b" with a comma give "a,b". This is
        // done before the delimiter command goes in, and without a STARTDBM line nothing is added.
        if (!names.empty()) {
            const int start = FindDbmStart(text);
            const int next = start < 0 ? 0 : FindNextLineStart(text, start);
            wxString line;
            for (size_t i = 0; i < names.size(); ++i) {
                if (i > 0) line += dataSettings.delimiterChar;
                line += ZORPTextToBytes(names[i], MBCS_GetSystemCodePage());
            }
            if (next > 0) text.insert(size_t(next), DbmLine(line));
        }
        insert(DbmDelimiterOperandText(dataSettings.delimiterOperand));
    }
    // Saved here because both counting methods read from the file, not from text.
    if (!WriteFileContents(working, text)) return writeFailed();
    if (CountDataFields(working) == 0) {
        ShowWizardError(wxString::Format(_("Unable to find Data Fields.\nIs Field Delimiter %s ?"),
                                         dataSettings.delimiterChar),
                        _("Data Fields Error"));
        wxRemoveFile(working);
        return false;
    }
    int longest = 0;
    const int records = CountDataRecords(working, longest);
    if (declared.bufferSize == 0) {
        // The buffer has to hold the longest record: with 180 found and 128 in the dialog it
        // becomes 180, with 256 in the dialog it stays 256.
        dataSettings.bufferSize = std::max(longest, fromDialog.bufferSize);
        insert(wxString::Format("%d SETBUFSIZE", dataSettings.bufferSize));
    }
    // Lets the next CountDataRecords of this copy return the two counts stored below instead of
    // counting again. The text has changed since the first save, so it is written once more.
    insert(DbmTempDataMarker);
    m_lastRecordCount = records;
    m_lastMaxLength = longest;
    if (!WriteFileContents(working, text)) return writeFailed();
    // The repaired copy must reach the scratch folder: a failed copy is a failure.
    if (!CopyUserFile(working, destination)) {
        wxRemoveFile(working);
        return false;
    }
    wxRemoveFile(working);
    path = destination;
    dataSettings.sampleDataFileName = destination;
    return true;
}

// True with empty names means the first line already holds the field names; true with names means
// the caller has to add them. An empty delimiter or no names from the second dialog gives false,
// and FixNewDataFile then gives up.
bool DBMWizard::AskUserDBFDataInfo(wxString& text, wxArrayString& names) {
    MethodTrace methodTrace(trace, 512, "DBMWizard::AskUserDBFDataInfo()");
    const wxString line = DbmFirstDataLine(text);
    wxString delimiter, namesChoice;
    AskUserFieldInfo(delimiter, line, namesChoice);
    if (delimiter.empty()) return false;
    // Sets dataSettings.delimiterChar, which the split below and later the caller use.
    ParseDelimiterOperand(delimiter, dataSettings);
    if (namesChoice == _("Yes")) return true;
    wxArrayString values = SplitFieldValues(line, dataSettings.delimiterChar);
    if (values.empty()) return false;
    // The values are bytes from the file and are turned into text for the dialog; the caller turns
    // the names back into bytes.
    for (wxString& value : values) value = ZORPBytesToText(value, MBCS_GetSystemCodePage());
    AskUserFieldNames(values, names);
    return !names.empty();
}

// The results are read before Destroy, and the member is set only around the modal call, so
// GetFieldInfoDialog never returns a closed dialog. The answer comes back as translated "Yes" or
// "No", which the caller compares with the same translation.
void DBMWizard::AskUserFieldInfo(wxString& delimiter, const wxString& sampleLine, wxString& namesChoice) {
    MethodTrace methodTrace(trace, 512, "DBMWizard::AskUserFieldInfo()");
    auto* question = new AskFieldInfoDlg(this, trace, sampleLine);
    m_fieldInfoDialog = question;
    question->ShowModal();
    delimiter = question->delimiterResult;
    namesChoice = question->namesChoice == 0 ? _("Yes") : _("No");
    m_fieldInfoDialog = nullptr;
    question->Destroy();
}

void DBMWizard::AskUserFieldNames(const wxArrayString& values, wxArrayString& names) {
    MethodTrace methodTrace(trace, 512, "DBMWizard::AskUserFieldNames()");
    auto* question = new AskFieldNamesDlg(values);
    // Without OK names stays as it was, which the caller takes as a refusal.
    if (question->ShowModal() == wxID_OK) WX_APPEND_ARRAY(names, question->resultNames);
    question->Destroy();
}

}  // namespace zorpwiz
