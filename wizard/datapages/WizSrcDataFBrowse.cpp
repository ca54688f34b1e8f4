/*
 * Lets the user pick a sample data file, previews its beginning and checks it before the wizard
 * moves forward. OnBrowse sets chosenPath, the path text and the preview together; the delimiter
 * controls exist for kinds other than line mode and are enabled once a file is accepted. On a
 * forward move the choice goes into the data settings, then LeaveLineMode or LeaveDatabaseMode
 * decides, and a false result vetoes the move. What the checks find is left in m_dataSettings and
 * m_masterSettings.
 */
#include "WizSrcDataFBrowse.h"

#include "MBCSPath.h"
#include "WizDataLayout.h"
#include "WizFiles.h"
#include "WizGlobals.h"
#include "WizSampleText.h"
#include "WizTemplateStore.h"
#include "WizWidgets.h"
#include "files/ZORPFileUtil.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace zorpwiz {

namespace {

// A binary file's NUL bytes would cut the preview short.
wxString SourcePreviewText(const wxString& path) {
    wxString text;
    if (!GetFileContents(path, &text, WizSourcePreviewBytes)) return wxString();
    text.Replace(wxString(wxUniChar(0)), " ");
    return text;
}

}  // namespace

WizSrcDataFBrowse::WizSrcDataFBrowse(IdeWizard* wizard, int kind) : IdeWizardPage(wizard, kind) {
    SetAutoLayout(true);
    titleText = CreatePageTitle(this, m_title);
    subtitleText = CreateBoldTextBelow(this, titleText, _("Temporary Title"));
    wxStaticText* label = CreateBoldLabel(this, _("Sample Data Source File:"));
    label->SetToolTip(_("Browse for the existing sample data file to use\nin the new ZORP job."));
    PlaceDataControl(label, subtitleText, 20, titleText);

    browseButton = new wxButton(this, WizSourceBrowseButtonId, _("Browse..."));
    pathEntry = new wxTextCtrl(this, WizSourcePathEntryId);
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(label, wxLeft);
    c->top.Below(label);
    c->right.LeftOf(browseButton, 5);
    c->height.AsIs();
    pathEntry->SetConstraints(c);
    c = new wxLayoutConstraints;
    c->right.SameAs(this, wxRight, 5);
    c->centreY.SameAs(pathEntry, wxCentreY);
    c->width.AsIs();
    c->height.AsIs();
    browseButton->SetConstraints(c);

    preview = new wxTextCtrl(this, NextWizardControlId(), wxString(), wxDefaultPosition, wxDefaultSize,
                             wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH | wxHSCROLL | wxVSCROLL);
    const int ch = std::max(GetWizardGlobals().wizardCharHeight, preview->GetCharHeight());
    c = new wxLayoutConstraints;
    c->left.SameAs(label, wxLeft);
    c->top.Below(pathEntry, 5);
    c->right.SameAs(this, wxRight, 5);
    // Ten text rows for line mode, nine for the other kinds, which also need room for the
    // delimiter below: with ch at 16 that is 160 or 144 pixels.
    c->height.Absolute((kind == WizKindLineMode ? 10 : 9) * ch);
    preview->SetConstraints(c);
    // Has to follow the creation of pathEntry and preview, since it writes to both without a null
    // check.
    ResetSourceFile();

    // In line mode delimiterEntry and delimiterLabel stay null, so code shared by all kinds tests
    // delimiterEntry before using them.
    if (kind != WizKindLineMode) {
        delimiterLabel = CreateBoldLabel(this, _("Data Field Delimiter:"));
        delimiterLabel->SetToolTip(_("Enter a single character data field delimiter to use in the\nnew ZORP job. You "
                                     "can also enter a 2-digit hexadecimal value\nin the range 21..FF, or the tab "
                                     "hexadecimal value of 09."));
        PlaceDataControl(delimiterLabel, preview, 10, label);
        delimiterEntry = new wxTextCtrl(this, WizDelimiterEntryId);
        PlaceDataControl(delimiterEntry, delimiterLabel, 0, delimiterLabel);
        InitDelimiterField();
    }

    Bind(wxEVT_BUTTON, &WizSrcDataFBrowse::OnBrowse, this, WizSourceBrowseButtonId);
    Bind(wxEVT_TEXT, &WizSrcDataFBrowse::OnSourcePathText, this, WizSourcePathEntryId);
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &WizSrcDataFBrowse::OnWizPageChanged, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &WizSrcDataFBrowse::OnWizPageChanging, this);
}

// Puts the page and its part of the data settings back to the state before a file was chosen. The
// delimiter is left to InitDelimiterField.
void WizSrcDataFBrowse::ResetSourceFile() {
    chosenPath.clear();
    pathEntry->ChangeValue(wxString());
    preview->ChangeValue(wxString());
    preview->Disable();
    m_dataSettings->sourceFileName.clear();
    m_dataSettings->sourceFilePath.clear();
    SizeDataEntry(pathEntry, 0, false);
    // Raises the height to at least 26 or 24 pixels, depending on the character height; a taller
    // control keeps its height, and -1 leaves the width alone.
    pathEntry->SetSize(-1, std::max(pathEntry->GetSize().y, LargerWizardCharHeight() >= 17 ? 26 : 24));
    const int templateSize = m_wizard->templateDefaults.bufferSize;
    // A template without a positive buffer size gives 200; a template size of 512 would be kept as
    // it is.
    m_dataSettings->bufferSize = templateSize > 0 ? templateSize : 200;
    // Makes the next forward arrival set the subtitle and choice again.
    subtitleSet = false;
}

void WizSrcDataFBrowse::InitDelimiterField() {
    for (const char* refused : {"\\", "/", " "}) refusedDelimiters.Add(refused);
    // Label and entry start disabled; OnBrowse enables them once there is a file for the delimiter
    // to apply to.
    delimiterLabel->Disable();
    delimiterEntry->ChangeValue(wxString());
    delimiterEntry->Disable();
    m_dataSettings->delimiterOperand.clear();
    SizeDataEntry(delimiterEntry, 4.5, false);
}

// Empties the controls and chosenPath but leaves m_dataSettings alone; the empty path then stops a
// forward move in OnWizPageChanging.
void WizSrcDataFBrowse::ClearChoice() {
    chosenPath.clear();
    pathEntry->ChangeValue(wxString());
    preview->ChangeValue(wxString());
    preview->Disable();
    if (delimiterEntry) {
        delimiterEntry->ChangeValue(wxString());
        delimiterEntry->Disable();
        delimiterLabel->Disable();
    }
}

void WizSrcDataFBrowse::OnSourcePathText(wxCommandEvent&) {
    // Only the browse button chooses the file.
    if (pathEntry->GetValue() != chosenPath) pathEntry->ChangeValue(chosenPath);
}

// A cancelled dialog drops an earlier choice, while an unreadable file leaves the earlier choice
// and its preview in place, because nothing is assigned before the check.
void WizSrcDataFBrowse::OnBrowse(wxCommandEvent&) {
    wxString filter;
    if (m_kind == WizKindDbm) filter = _("DBF Files (*.dbf)|*.dbf|");
    else if (m_kind == WizKindLineMode) filter = _("LM Files (*.lm)|*.lm|");
    filter += _("DAT Files (*.dat)|*.dat|") + _("All Files (*.*)|*.*");
    MBCS_FileDialog dialog(this, _("Choose a Source Data File:"), wxString(), wxString(), filter,
                           wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) {
        ClearChoice();
        return;
    }
    const wxString path = dialog.GetPath();
    const wxString name = MBCS_FileNameFromPath(path, false);
    if (path.empty() || !IsReadableFile(path)) {
        ShowWizardError(_("Unable to read file: ") + name, _("File Read Error"));
        return;
    }
    SetBusyCursor(true);
    // Set before pathEntry, so that the text and chosenPath agree, which OnSourcePathText
    // enforces.
    chosenPath = path;
    pathEntry->ChangeValue(path);
    preview->ChangeValue(SourcePreviewText(path));
    preview->ShowPosition(0);
    preview->SetInsertionPoint(0);
    preview->Enable();
    if (delimiterEntry) {
        // A delimiter typed for the previous file is not carried over to the new one.
        delimiterEntry->ChangeValue(wxString());
        delimiterLabel->Enable();
        delimiterEntry->Enable();
    }
    SetBusyCursor(false);
}

void WizSrcDataFBrowse::OnWizPageChanged(wxWizardEvent& event) {
    event.Skip();
    // Going back to this page changes nothing, and a repeated forward arrival is skipped until
    // ResetSourceFile clears subtitleSet.
    if (!event.GetDirection() || subtitleSet) return;
    choice = m_dataSettings->sampleDataSource;
    SetLabelAndFit(subtitleText, _("Sample Data File Parameters"));
    subtitleSet = true;
}

// Looks for the first record in the file's head, at most WizSourceHeadBytes, using the delimiter
// text as typed. fieldNamesLine is replaced only on success, so a failed attempt keeps its former
// value.
bool WizSrcDataFBrowse::ReadFirstDataRecord(const wxString& path, const wxString& delimiterText) {
    wxString text;
    if (!GetFileContents(path, &text, WizSourceHeadBytes)) {
        ShowWizardError(_("Unable to read file: ") + path, _("Master File Read Error"));
        return false;
    }
    wxString record;
    if (!ExtractFirstDataRecord(text, delimiterText, record)) return false;
    m_dataSettings->fieldNamesLine = record;
    return true;
}

// Compares the sample's measured width and length with the grid settings. True lets the page go,
// also when the grid is not in use, the file cannot be read or the measurement gives fewer than
// two numbers.
bool WizSrcDataFBrowse::LeaveLineMode() {
    wxString text;
    if (!m_masterSettings->useCharsLinesPerPage || !ReadFileContents(chosenPath, text)) return true;
    const wxArrayInt measured = MeasureLineModeSample(text);
    if (measured.size() < 2) return true;
    // Both values must fit. With a grid of 80 by 60, a sample of 80 by 60 passes without a
    // question, while 132 by 66 asks; Yes then stores 132 and 66.
    if (measured[0] <= m_masterSettings->charsPerLine && measured[1] <= m_masterSettings->linesPerPage) return true;
    wxMessageDialog ask(this, _("Overwrite SETGRID Parameter Settings?"), _("JDT SETGRID Parameters Mismatch"),
                        wxYES_NO | wxICON_WARNING | wxCENTRE);
    if (ask.ShowModal() != wxID_YES) {
        pathEntry->SetFocus();
        return false;
    }
    m_masterSettings->charsPerLine = measured[0];
    m_masterSettings->linesPerPage = measured[1];
    return true;
}

// Needs delimiterEntry, so it must not be called for line mode. The checks run in order: a
// delimiter is given, a first record is found with it, and the record's field count is within the
// limit.
bool WizSrcDataFBrowse::LeaveDatabaseMode() {
    const wxString delimiter = delimiterEntry->GetValue();
    if (delimiter.empty()) {
        ShowWizardError(_("Field Delimiter CANNOT be empty"), _("Invalid Field Delimiter"));
        delimiterEntry->SetFocus();
        return false;
    }
    if (!ReadFirstDataRecord(chosenPath, delimiter)) {
        ShowWizardError(wxString::Format(_("Unable to find given Field Delimiter %s"), delimiter),
                        _("Data Fields Error"));
        delimiterEntry->SetFocus();
        return false;
    }
    // The names list and the master's variable section stay usable.
    const size_t fields = SplitFirstRecord(m_dataSettings->fieldNamesLine, DelimiterCharacter(delimiter)).size();
    // The limit itself is accepted: 1000 fields pass, 1001 are refused.
    if (fields > WizMaxFirstRecordFields) {
        ShowWizardError(wxString::Format(_("The first record holds %zu fields; at most %zu are supported."), fields,
                                         WizMaxFirstRecordFields),
                        _("Data Fields Error"));
        delimiterEntry->SetFocus();
        return false;
    }
    // Reached only after all checks, so a refused delimiter does not get into the settings.
    StoreDelimiterText(delimiter, *m_dataSettings);
    return true;
}

void WizSrcDataFBrowse::OnWizPageChanging(wxWizardEvent& event) {
    event.Skip();
    // Moving back is never blocked, even with no file or an incomplete delimiter.
    if (!event.GetDirection()) return;
    if (pathEntry->GetValue().empty()) {
        ShowWizardError(_("Filename CANNOT be empty"), _("Invalid Data File"));
        pathEntry->SetFocus();
        event.Veto();
        return;
    }
    // Stored before the kind's own check, so the file name and path stay in the settings even if
    // the move is then vetoed.
    m_dataSettings->sourceFileName = MBCS_FileNameFromPath(chosenPath, false);
    m_dataSettings->sourceFilePath = chosenPath;
    const bool allowed = m_kind == WizKindLineMode ? LeaveLineMode() : LeaveDatabaseMode();
    if (!allowed) event.Veto();
}

}  // namespace zorpwiz
