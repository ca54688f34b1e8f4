// The line-mode wizard's work on files: the scans that show a chosen ticket
// and data file in the dialog, the checks and the repair of loaded files, the
// measurement of data files, the two generated texts and the project made on OK.
#include "LMWizard.h"
#include "WizEncodingDeclaration.h"

#include "ClassicDbmText.h"
#include "ClassicJobProject.h"
#include "ClassicLmFiles.h"
#include "ClassicLmText.h"
#include "WizDialogBox.h"
#include "trace/TraceLog.h"
#include "WizFiles.h"
#include "WizSampleText.h"
#include "WizTextTests.h"
#include "WizWidgets.h"
#include "files/ZORPFileUtil.h"
#include "text/ZORPPsprintf.h"

#include <wx/intl.h>
#include <wx/utils.h>

#include <cstdlib>

namespace zorpwiz {

namespace {

// The leading decimal number of a word after blanks and a sign; 0 without digits.
int LmWordNumber(const wxString& word) {
    // Reading stops at the first character that is not a digit, so "66.5" gives 66.
    const std::string text = word.ToStdString();
    return int(std::strtol(text.c_str(), nullptr, 10));
}

// Accepts whole numbers with at most one sign. An empty word, a lone sign and a decimal such as
// "12.5" are all refused, which lets StoreMasterSettings pick the operands out of a split command.
bool LmIsNumberWord(const wxString& word) {
    size_t i = word.StartsWith("-") || word.StartsWith("+") ? 1 : 0;
    if (i >= word.length()) return false;
    for (; i < word.length(); ++i)
        if (word[i] < '0' || word[i] > '9') return false;
    return true;
}

// Unlike LmWordNumber this wants the whole text to be a number: "80x" in a field counts as 0, and
// so does a control that was not created.
int LmFieldNumber(wxTextCtrl* field) {
    long n = 0;
    return field && field->GetValue().ToLong(&n) ? int(n) : 0;
}

}  // namespace

// Clears what a scan fills, so a command absent from the next ticket cannot keep the value of the
// previous one. The margins need it most, because StoreMasterSettings appends to intValues.
void LMWizard::ResetMasterSettings() {
    MasterFileSettings& m = masterSettings;
    m.charsPerLine = m.linesPerPage = 0;
    m.units.clear();
    m.orientation.clear();
    m.duplexMode.clear();
    m.fileName.clear();
    m.intValues.clear();
}

// The page count restarts at 1, not 0: for a loaded file ScanDataFile sets no page count, and this
// 1 is what remains.
void LMWizard::ResetDataSettings() {
    DataFileSettings& d = dataSettings;
    d.bufferSize = d.charsPerLine = d.linesPerPage = 0;
    d.numPages = 1;
    d.jdtFileName.clear();
    d.dataFilePath.clear();
}

// Each item starts with its keyword, followed by the operands. A later item overwrites an earlier
// one of the same sort, so the last orientation or duplex command in the ticket wins; only margins
// accumulate.
void LMWizard::StoreMasterSettings(const wxArrayString& found) {
    MasterFileSettings& m = masterSettings;
    for (const wxString& item : found) {
        const wxString keyword = item.BeforeFirst(' ');
        // The zero escape character turns off wxSplit's escaping, so a backslash in an operand
        // stays an ordinary character.
        const wxArrayString words = wxSplit(item, ' ', 0);
        if (keyword == "SETUNIT") {
            m.units = item.AfterLast(' ');
        } else if (keyword == "PORT" || keyword == "LAND" || keyword == "IPORT" || keyword == "ILAND") {
            m.orientation = keyword;
        } else if (keyword.StartsWith("DUPLEX_") || keyword.StartsWith("TUMBLEDUPLEX_")) {
            m.duplexMode = keyword;
        } else if (keyword == "SETGRID") {
            // Nearest operand first: "SETGRID 66 80" is 80 characters by 66 lines.
            m.linesPerPage = words.size() > 1 ? LmWordNumber(words[1]) : 0;
            // For "SETGRID 66 80" words[1] gives 66 lines and the last word 80 characters. With no
            // operands the last word is the keyword itself, which reads as 0.
            m.charsPerLine = LmWordNumber(words.Last());
        } else if (keyword == "SETMARGIN") {
            // The number test drops the keyword and the empty words that double blanks leave
            // behind.
            for (const wxString& word : words)
                if (LmIsNumberWord(word)) m.intValues.Add(LmWordNumber(word));
        }
    }
}

// The settings are reset before the file is read, so after a failure they are blank rather than
// those of the former ticket. A readable ticket with none of the commands still succeeds.
// PatchCopiedFiles later uses the result as the description of what the ticket held.
bool LMWizard::ScanMasterFile(const wxString& path) {
    ResetMasterSettings();
    wxArrayString signatures, found;
    for (const char* s : {"SETUNIT:1", "PORT:0", "LAND:0", "IPORT:0", "ILAND:0", "SETGRID:2", "SETMARGIN:4",
                          "DUPLEX_on:0", "DUPLEX_off:0", "TUMBLEDUPLEX_on:0", "TUMBLEDUPLEX_off:0"})
        signatures.Add(s);
    if (!ScanFileForCommands(path, signatures, found)) return false;
    StoreMasterSettings(found);
    masterSettings.fileName = path;
    WizDialogBox* d = dialog;
    // For a ticket created here with the grid box ticked, the dialog's two fields replace the grid
    // found in the file, even when a field is empty and gives 0.
    if (state == WIZ_STATE_MASTER_CREATED && d && d->useGridCheck && d->useGridCheck->GetValue()) {
        masterSettings.charsPerLine = LmFieldNumber(d->jdtCharsText);
        masterSettings.linesPerPage = LmFieldNumber(d->jdtLinesText);
    }
    return true;
}

// Besides filling the dialog, this records the ticket name and buffer size the file holds now.
// PatchCopiedFiles passes them on as the old values, so the scan has to come before the patch.
bool LMWizard::ScanDataFile(const wxString& path) {
    ResetDataSettings();
    wxString text;
    if (!ReadFileContents(path, text)) return false;
    const LmDataHead head = ReadLmDataHead(text);
    dataSettings.bufferSize = head.bufferSize;
    dataSettings.jdtFileName = head.ticketName;
    dataSettings.dataFilePath = path;
    WizDialogBox* d = dialog;
    // Once either file has been created by the wizard, the dialog's fields supply the sizes and
    // the text is not measured.
    if ((state == WIZ_STATE_DATA_CREATED || state == WIZ_STATE_MASTER_CREATED) && d) {
        dataSettings.charsPerLine = LmFieldNumber(d->dataCharsText);
        dataSettings.linesPerPage = LmFieldNumber(d->dataLinesText);
        dataSettings.numPages = LmFieldNumber(d->pagesText);
    } else {
        dataSettings.charsPerLine = MeasureDataFile(path, dataSettings.linesPerPage);
    }
    return true;
}

// Needs an open dialog, since the pointer is used without a test; single controls may be missing
// and then count as empty, unticked or 0.
void LMWizard::CollectMasterSettings(MasterFileSettings& block) {
    WizDialogBox* d = dialog;
    block.fileName = d->newMasterNameText ? d->newMasterNameText->GetValue() : wxString();
    const bool rpe = d->useRPECheck && d->useRPECheck->GetValue();
    const bool grid = d->useGridCheck && d->useGridCheck->GetValue();
    // Only in the template state with both boxes clear is the grid forced to 0. In other states
    // the fields are read whether or not a box is ticked.
    if (!rpe && !grid && state == WIZ_STATE_TEMPLATES) {
        block.charsPerLine = block.linesPerPage = 0;
    } else {
        block.charsPerLine = LmFieldNumber(d->jdtCharsText);
        block.linesPerPage = LmFieldNumber(d->jdtLinesText);
    }
    block.useRPE = rpe;
    block.useCharsLinesPerPage = grid;
    block.units = ClassicEntryKeyword(d->unitsText ? d->unitsText->GetValue() : wxString());
    block.orientation =
        ClassicEntryKeyword(d->orientationChoice ? d->orientationChoice->GetStringSelection() : wxString());
    block.duplexMode = DuplexKeywordFromChoice(d->duplexChoice ? d->duplexChoice->GetStringSelection() : wxString());
    // Without a chosen form the block's form fields keep what they had.
    if (!formFilePath.empty()) {
        block.formFileName = d->formFileText ? d->formFileText->GetValue() : wxString();
        block.formFilePath = formFilePath;
    }
}

// Reads the data half of the dialog, which must be open. The repair, the patch and the generated
// data file all take their buffer size from here.
void LMWizard::CollectDataSettings(DataFileSettings& block) {
    WizDialogBox* d = dialog;
    block.sampleDataFileName = d->newDataNameText ? d->newDataNameText->GetValue() : wxString();
    block.masterFileName = d->newMasterNameText ? d->newMasterNameText->GetValue() : wxString();
    block.charsPerLine = LmFieldNumber(d->dataCharsText);
    block.linesPerPage = LmFieldNumber(d->dataLinesText);
    block.bufferSize = LmFieldNumber(d->bufferSizeText);
    block.numPages = LmFieldNumber(d->pagesText);
}

// The text must begin with "%!", have "QMF" as the first three characters after the leading
// comment lines, and contain a start. With complete set it also needs "%%EOF" and a buffer size.
// Only an unreadable file brings up a message; the other refusals return false silently, so the
// caller has to react to them.
bool LMWizard::CheckDataFile(const wxString& path, bool complete) {
    wxString text;
    if (!ReadFileContents(path, text)) {
        ShowWizardError(_("Unable to read file: ") + path, _("Data File Read Error"));
        return false;
    }
    if (!text.StartsWith("%!")) return false;
    if (text.Mid(size_t(SkipCommentLines(text, 0)), 3) != "QMF") return false;
    if (complete && !text.Contains("%%EOF")) return false;
    const LmDataHead head = ReadLmDataHead(text);
    return head.hasStart && (!complete || head.hasBufferSize);
}

bool LMWizard::CheckMasterFile(const wxString& path) {
    wxString text;
    if (!ReadFileContents(path, text)) {
        ShowWizardError(_("Unable to read file: ") + path, _("JDT File Read Error"));
        return false;
    }
    if (!BeginsWithPostScriptHeader(text)) {
        wxString message;
        // The numbered arguments let a translation change their order, and passing "%!" as an
        // argument keeps its percent sign out of the format string.
        psprintf(message, _("JDT File '%1$s' \nDoes not start with: %2$s"), path, "%!");
        ShowWizardError(message, _("JDT Template Format Error"));
        return false;
    }
    return true;
}

// Repairs the file with the buffer size typed in the dialog and lets the repair fill dataSettings.
// The two measurements are then kept aside, because MeasureDataFile returns them instead of
// measuring when it meets the marker. If the repair fails, the kept pair is unchanged.
bool LMWizard::FixNewDataFile(wxString& path) {
    MethodTrace methodTrace(trace, 512, "LMWizard::FixNewDataFile()");
    DataFileSettings fromDialog;
    CollectDataSettings(fromDialog);
    ResetDataSettings();
    if (!FixLmDataFile(path, scratchFolder, templateDefaults.nmpName, fromDialog.bufferSize, dataSettings))
        return false;
    m_lastLineLength = dataSettings.charsPerLine;
    m_lastLinesPerPage = dataSettings.linesPerPage;
    return true;
}

// An unreadable file gives 0 and leaves linesPerPage as the caller set it.
int LMWizard::MeasureDataFile(const wxString& path, int& linesPerPage) {
    wxString text;
    if (!ReadFileContents(path, text)) return 0;
    const size_t marker = text.find(DbmTempDataMarker);
    if (marker != wxString::npos && marker > 0) {
        // Only our own repaired copies carry the marker; a user's file is never rewritten.
        if (IsScratchFile(path)) {
            // Cuts the marker through to the start of the next line: a marker at 120 with the next
            // line at 150 loses 30 characters. If no line follows, the rest of the text goes. With
            // the marker gone, the next call measures the text itself.
            const int next = FindNextLineStart(text, int(marker));
            text.erase(marker, next > 0 ? size_t(next) - marker : wxString::npos);
            WriteFileContents(path, text);
        }
        linesPerPage = m_lastLinesPerPage;
        return m_lastLineLength;
    }
    m_lastLineLength = MeasureLmDataText(text, templateDefaults.nmpName, m_lastLinesPerPage);
    linesPerPage = m_lastLinesPerPage;
    return m_lastLineLength;
}

// The ticket is only checked here; the text is built from the dialog's fields alone.
bool LMWizard::MakeNewDataFile(const wxString& ticketPath, wxString& text) {
    if (!CheckMasterFile(ticketPath)) return false;
    DataFileSettings block;
    CollectDataSettings(block);
    // The pause leaves the message up for a second before a long text is built, and the status
    // line is cleared once the text is ready.
    if (LmDataTextTakesAWhile(block)) {
        dialog->ShowStatusText(_("Creating File..."));
        wxMilliSleep(1000);
    }
    text = MakeLmDataText(block);
    dialog->ShowStatusText("");
    return true;
}

// The data file is checked with complete off, so one without "%%EOF" or a buffer size is accepted
// as the basis for a ticket.
bool LMWizard::MakeNewMasterFile(const wxString& dataPath, wxString& text) {
    if (!CheckDataFile(dataPath, false)) return false;
    MasterFileSettings block;
    CollectMasterSettings(block);
    // Remembers the form this ticket was made with. CreateProject hands on this copy, so a form
    // chosen afterwards does not enter the project unless a new ticket is made.
    usedFormPath = formFilePath;
    LmTicketTextParts parts;
    parts.creatorTitle = wxString::Format(_("%s Line Mode"), ClassicProductTitle());
    parts.creationDate = FormatCreationDate();
    if (!usedFormPath.empty()) parts.formCommand = dialog->MakeSetFormCommand(usedFormPath);
    parts.margins = templateDefaults.margins;
    parts.pccComment1 = _("%% Uncomment the following command to enable ANSI PCC byte processing.");
    parts.pccComment2 = _("%% You can modify the command argument if the PCC used is not ANSI.");
    text = MakeLmTicketText(block, parts);
    return true;
}

// Rewrites the data file first and the ticket second, so a false return can come after the data
// file has already changed. The old ticket name and buffer size come from the last scans, the new
// ones from newTicketName and the dialog.
bool LMWizard::PatchCopiedFiles(const wxString& dataPath, const wxString& ticketPath,
                                const wxString& newTicketName) {
    const wxString newName = ClassicNameBytes(newTicketName);
    DataFileSettings fromDialog;
    CollectDataSettings(fromDialog);
    wxString text;
    if (!ReadFileContents(dataPath, text)) {
        ShowWizardError(_("Unable to read file: ") + dataPath, _("Data File Read Error"));
        return false;
    }
    PatchLmDataText(text, dataSettings.jdtFileName, newName, dataSettings.bufferSize, fromDialog.bufferSize);
    if (!WriteWizardFile(dataPath, text)) {
        ShowWizardError(_("Unable to create Data file: ") + dataPath, _("File Write Error"));
        return false;
    }
    if (!ReadFileContents(ticketPath, text)) {
        ShowWizardError(_("Unable to read file: ") + ticketPath, _("JDT File Read Error"));
        return false;
    }
    // The ticket patch gets both sides: scanned is what the ticket held, dialog is what the user
    // wants now.
    LmTicketPatch patch;
    patch.dataTicketName = dataSettings.jdtFileName;
    patch.newTicketName = newName;
    patch.scanned = masterSettings;
    // The grid follows the box as the dialog shows it: a template's box is
    // ticked but locked, and its grid stays.
    CollectMasterSettings(patch.dialog);
    patch.defaultMargins = templateDefaults.margins;
    PatchLmTicketText(text, patch);
    if (!WriteWizardFile(ticketPath, text)) {
        ShowWizardError(_("Unable to create Master file: ") + ticketPath, _("File Write Error"));
        return false;
    }
    return true;
}

// The OK action, reached through AcceptDialog. It supplies the line-mode texts and the patch step,
// while MakeClassicJobProject does the common work and fills path. The callback reads the scanned
// settings and the dialog, so both must stay intact until it returns.
bool LMWizard::CreateProject(wxString& path) {
    MethodTrace methodTrace(trace, 512, "LMWizard::CreateProject()");
    const wxString product = ClassicProductTitle();
    ClassicJobTexts texts;
    texts.masterType = "jdt";
    texts.author = wxString::Format(_("%s Line Mode Wizard"), product);
    texts.title = wxString::Format(_("%s Line Mode Project."), product);
    texts.masterLoaded = _("User-Supplied JDT Master File.");
    texts.masterCreated = _("Wizard-Created JDT Master File.");
    return MakeClassicJobProject(
        *this, texts, usedFormPath,
        [this](const wxString& data, const wxString& ticket, const wxString& name) {
            return PatchCopiedFiles(data, ticket, name);
        },
        path);
}

}  // namespace zorpwiz
