/*
 * Shows the collected settings as text, previews the formatted rows and, when the page is left
 * forward, creates the job. RunDbxExtractJob writes the master file, then the data file with its
 * optional source file, then adds the project elements, and sets the wizard's newJobPath once all
 * of that has worked. The steps share one JobWriter, whose list of created files drives the
 * cleanup after a failure. The summary, the preview and the job read the same extract state, so
 * they agree on columns and rows.
 */
#include "DbxSettingsWizardPage.h"

#include "DbxRowSpool.h"
#include "GridDialog.h"
#include "MBCSPath.h"
#include "trace/TraceLog.h"
#include "WizChains.h"
#include "WizGlobals.h"
#include "WizSummaries.h"
#include "WizWidgets.h"

#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

namespace zorpwiz {

DbxSettingsWizardPage::DbxSettingsWizardPage(IdeWizard* wizard, std::shared_ptr<DbxExtractState> state)
    : DbxWizardPageSimple(wizard, std::move(state)) {
    subtitleText = CreateBoldTextBelow(this, titleText, _("Review Settings"));
    const wxString tip = _("Click \"Finish\" to accept these settings and create the\nnew ZORP DataBase Mode job. "
                           "Click \"Back\" to make changes to\ncurrent selections.");
    wxStaticText* label = CreateBoldLabel(this, _("Selected Settings:"));
    label->SetToolTip(tip);
    // A window owns the constraints set on it and deletes them, so each control needs an object of
    // its own.
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(titleText, wxLeft);
    c->top.Below(subtitleText, 10);
    c->width.AsIs();
    c->height.AsIs();
    label->SetConstraints(c);

    // Created before the summary field, whose bottom edge is constrained to this button.
    m_view = new wxButton(this, wxID_ANY, _("View Output Data"));
    m_view->SetToolTip(_("View the formatted output data in a pop-up grid."));
    c = new wxLayoutConstraints;
    c->left.SameAs(titleText, wxLeft);
    c->bottom.SameAs(this, wxBottom);
    c->width.AsIs();
    c->height.AsIs();
    m_view->SetConstraints(c);

    m_summary = new wxTextCtrl(this, NextWizardControlId(), wxString(), wxDefaultPosition, wxDefaultSize,
                               wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH | wxHSCROLL | wxTE_DONTWRAP);
    const wxFont normal = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // With useNormalFontFace set, the system GUI font's face and encoding are requested at 9
    // points; otherwise the empty face name leaves the choice to the fixed-pitch family.
    const bool normalFace = GetWizardGlobals().useNormalFontFace;
    m_summary->SetFont(wxFont(9, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                              normalFace ? normal.GetFaceName() : wxString(),
                              normalFace ? normal.GetEncoding() : wxFONTENCODING_DEFAULT));
    m_summary->SetToolTip(tip);
    c = new wxLayoutConstraints;
    c->left.SameAs(titleText, wxLeft);
    c->top.Below(label);
    c->right.SameAs(this, wxRight, 5);
    c->bottom.Above(m_view, -3);  // a bottom margin moves the edge down: 3 pixels clear of the button
    m_summary->SetConstraints(c);

    Bind(wxEVT_WIZARD_PAGE_CHANGED, &DbxSettingsWizardPage::OnWizPageChanged, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &DbxSettingsWizardPage::OnWizPageChanging, this);
    // Button clicks travel up from the control to its parent, so binding on the page catches those
    // of m_view.
    Bind(wxEVT_BUTTON, &DbxSettingsWizardPage::OnViewButton, this);
}

wxString DbxSettingsWizardPage::SummaryText() const {
    const DbxExtractState& state = State();
    DbxSummaryFacts facts;
    facts.dataFileName = state.output.dataFileName;
    facts.dataSubmission = state.output.dataSubmission;
    facts.sourceFileName = state.output.sourceFileName;
    facts.folderName = m_masterSettings->folderName;
    facts.projectName = m_masterSettings->projectName;
    facts.dataSourceName = state.dataSource.m_name;
    facts.tableName = state.table.m_name;
    // The number of rows fetched into the spool, not the table's own row count; 0 while there is
    // no spool.
    facts.rowCount = state.rows ? state.rows->GetCount() : 0;
    facts.delimiterText = state.output.delimiterText;
    facts.stripBlanks = state.output.stripBlanks;
    for (size_t i = 0; i < state.formattedColumns.GetCount(); ++i)
        facts.columnNames.Add(state.formattedColumns[i].m_name);
    return DbxExtractSummaryText(facts);
}

void DbxSettingsWizardPage::OnWizPageChanged(wxWizardEvent& event) {
    event.Skip();
    if (!event.GetDirection() || event.GetPage() != this) return;
    MethodTrace trace(m_trace, 512, "DbxSettingsWizardPage::OnWizPageChanged()");
    // Rebuilt on each forward entry, so changes made after going back show up. ChangeValue, unlike
    // SetValue, sends no text event.
    m_summary->ChangeValue(SummaryText());
    m_summary->ShowPosition(0);
}

void DbxSettingsWizardPage::OnViewButton(wxCommandEvent&) {
    DbxExtractState& state = State();
    // Without fetched rows or an output format the click does nothing.
    if (!state.rows || !state.OutputFormat()) return;
    // The window stays beside the wizard and deletes itself on "Dismiss".
    auto* grid = new GridDialog(this, wxID_ANY, _("Output Data"), wxDefaultPosition, wxDefaultSize,
                                wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER, "dialogBox");
    grid->SetData(state.formattedColumns, state.rows, state.OutputFormat());
    grid->Show();
}

void DbxSettingsWizardPage::OnWizPageChanging(wxWizardEvent& event) {
    // Going back must not create the job, so that direction leaves here.
    if (!event.GetDirection() || event.GetPage() != this) return;
    MethodTrace trace(m_trace, 512, "DbxSettingsWizardPage::OnWizPageChanging()");
    // Success or failure, the wizard ends; a failure leaves its result empty.
    RunDbxExtractJob(*m_wizard, State(), m_trace);
}

// The comparison is with the translated wording, so the mode has to be held in the language now
// shown. Any other text, an empty one included, gives DUPLEX_off.
wxString DbxDuplexKeyword(const wxString& duplexMode) {
    if (duplexMode == _("Regular Duplex")) return "DUPLEX_on";
    if (duplexMode == _("Tumble Duplex")) return "TUMBLEDUPLEX_on";
    return "DUPLEX_off";
}

namespace {

// Files a step is about to write, so that a failure removes only those it made.
struct DbxNewFiles {
    // Notes which paths are still free, so it has to be constructed before the writing starts.
    // Empty paths stand for files that will not be written and are skipped.
    explicit DbxNewFiles(std::initializer_list<wxString> paths) {
        for (const wxString& path : paths)
            if (!path.empty() && !wxFileExists(path)) created.Add(path);
    }
    // The paths that exist now and did not before.
    wxArrayString Made() const {
        wxArrayString made;
        for (const wxString& path : created)
            if (wxFileExists(path)) made.Add(path);
        return made;
    }
    wxArrayString created;
};

}  // namespace

// Returns true once the whole job exists. The path is cleared first and set last, so a caller can
// tell failure from an empty newJobPath without looking at the result.
bool RunDbxExtractJob(IdeWizard& wizard, DbxExtractState& state, TraceLog* trace) {
    wizard.newJobPath.clear();
    // A named object, because the reference below may bind to it and needs it alive until the
    // function ends.
    const ProjectSettings empty;
    const ProjectSettings& project = wizard.projectInfo ? *wizard.projectInfo : empty;
    DataFileSettings& data = wizard.dbmDataSettings;
    DbxOutputSettings& output = state.output;
    // A non-positive buffer size is the wizards' default.
    if (data.bufferSize <= 0) data.bufferSize = 200;
    const wxString duplex = DbxDuplexKeyword(wizard.dbmSettings.duplexMode);
    // Emptied first, so that a repeated run does not append the names a second time.
    wizard.fieldNames.Empty();
    for (size_t i = 0; i < state.formattedColumns.GetCount(); ++i) wizard.fieldNames.Add(state.formattedColumns[i].m_name);

    JobWriter writer = MakeJobWriter(wizard, WizKindDbm);
    // Shared exit of the failing steps: it removes the files listed in the writer before the
    // message opens, and returns false so that a step can return its result directly.
    const auto fail = [&](const wxString& message) {
        RemoveCreatedFiles(writer);
        wizard.newJobPath.clear();
        ShowWizardError(message, _("Project Creation Error"));
        return false;
    };
    if (!WriteDBMMasterFile(writer)) return fail(_("Unable to Create DataBase Mode Project"));

    // Clearing the name makes sourcePath empty too, which keeps a name left from an earlier choice
    // out of the data file step.
    if (!output.dataSubmission) output.sourceFileName.clear();
    const wxString dataPath = MBCS_JoinPath(project.projectDir, output.dataFileName);
    const wxString sourcePath =
        output.sourceFileName.empty() ? wxString() : MBCS_JoinPath(project.projectDir, output.sourceFileName);
    DbxNewFiles newFiles{dataPath, sourcePath};
    DBExtract* extract = state.Extract();
    bool written = false;
    // If one of these conditions is missing, written stays false and the run takes the same
    // failure path as an unsuccessful write.
    if (extract && state.rows && state.OutputFormat() && !output.dataFileName.empty() &&
        wxIsAbsolutePath(project.projectDir)) {
        written = extract->CreateDataFile(project.folderName, project.projectName, project.projectDir,
                                          output.dataFileName, output.sourceFileName, wizard.dbmSettings.fileName,
                                          state.formattedColumns, state.includeColumnNames, *state.rows,
                                          state.OutputFormat(), data.bufferSize, duplex, output.delimiter,
                                          output.delimiterText, output.quoteFields, output.stripBlanks);
    }
    // Listed before the result is checked, so that a half-written file is removed as well, and so
    // is a complete one if adding the project elements fails later.
    for (const wxString& path : newFiles.Made()) writer.createdFiles.Add(path);
    if (!written) {
        // The extractor's own error text is preferred; the general message fills in when that text
        // is empty or there was no extractor or no rows.
        const wxString message = extract && state.rows ? extract->GetLastErrorText() : wxString();
        if (trace && extract) trace->Trace(1, extract->GetLastErrorDetails());
        return fail(message.empty() ? wxString(_("Unable to Create DataBase Mode Project")) : message);
    }

    // The wizard's data settings change after the files are written and before the project
    // elements are added, so a failed write leaves these fields as they were.
    data.sampleDataFileName = output.dataFileName;
    data.dataFilePath = dataPath;
    data.createSubmissionFile = output.dataSubmission;
    if (output.dataSubmission) {
        data.sourceFileName = output.sourceFileName;
        data.sourceFilePath = sourcePath;
    }
    if (!AddDBMProjectElements(writer)) return fail(_("Unable to Create DataBase Mode Project"));
    // The project file's path follows the prefix and bar, so a project file /p/a gives "qpz|/p/a".
    wizard.newJobPath = "qpz|" + project.projectFilePath;
    return true;
}

}  // namespace zorpwiz
