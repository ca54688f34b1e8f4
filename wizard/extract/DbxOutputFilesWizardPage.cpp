/*
 * Asks for the sample data file name and, when data submission is chosen, for a source file name
 * as well. Entering forward shows or hides the source controls to match that choice. Leaving
 * forward checks for missing names, then for clashes, then asks about replacing existing files,
 * and puts accepted names into the shared output settings. A refusal at any step vetoes the move.
 */
#include "DbxOutputFilesWizardPage.h"

#include "FileTextCtrl.h"
#include "trace/TraceLog.h"
#include "WizDataLayout.h"
#include "WizFiles.h"
#include "WizGlobals.h"
#include "WizPageControls.h"
#include "WizWidgets.h"
#include "ZORPProject.h"

#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>

namespace zorpwiz {

namespace {

// An explanation below its field, its height a share of the wizard's.
WizMsgTextBox* MakeFileExplanation(wxWindow* page, wxWindow* field, const wxString& text, int heightPercent) {
    auto* box = new WizMsgTextBox(page, NextWizardControlId(), text + "\n", wxNullFont, 85, 40);
    // The placement applies only if the box already carries constraints; otherwise it is left
    // alone.
    if (wxLayoutConstraints* c = box->GetConstraints()) {
        c->left.SameAs(field, wxLeft);
        c->top.Below(field, 10);
        // The percentage is taken of the page's height: 16 on a page 400 pixels high gives 64
        // pixels.
        c->height.PercentOf(page, wxHeight, heightPercent);
    }
    return box;
}

}  // namespace

DbxOutputFilesWizardPage::DbxOutputFilesWizardPage(IdeWizard* wizard, std::shared_ptr<DbxExtractState> state)
    : DbxWizardPageSimple(wizard, std::move(state)) {
    const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    m_heading = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                 wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    m_heading->SetFont(wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false,
                              gui.GetFaceName(), gui.GetEncoding()));
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(this, wxLeft);
    c->right.SameAs(this, wxRight);
    c->top.Below(titleText, 10);
    // Empty until the page is entered: sized for one line of its font.
    c->height.Absolute(m_heading->GetCharHeight() + 4);
    // The window takes ownership of the constraints object, so it is not deleted here.
    m_heading->SetConstraints(c);

    wxStaticText* dataLabel = CreateBoldLabel(this, _("Sample Data Filename:"));
    PlaceDataControl(dataLabel, m_heading, 32, titleText);
    m_dataField = new FileTextCtrl(this, wxID_ANY, "newjob.dbf");
    m_dataField->SetName("text");
    PlaceDataControl(m_dataField, dataLabel, 0, titleText);
    WizMsgTextBox* dataText = MakeFileExplanation(
        this, m_dataField,
        _("Enter the name of the new ZORP sample data file.\nFor portability reasons limit your entry to "
          "alphanumeric,\nunderscore, dash, and dot characters."),
        16);

    // The source label, field and explanation are kept as members because they are shown and
    // hidden together; they come last on the page, so hiding them leaves no gap between other
    // controls.
    m_sourceLabel = CreateBoldLabel(this, _("Sample Data Source File:"));
    PlaceDataControl(m_sourceLabel, dataText, 10, titleText);
    m_sourceField = new FileTextCtrl(this, wxID_ANY, "newsource.dbf");
    m_sourceField->SetName("text");
    PlaceDataControl(m_sourceField, m_sourceLabel, 0, titleText);
    m_sourceText = MakeFileExplanation(
        this, m_sourceField,
        _("Enter the name of a source file to write the data to.\nThis file will be referenced by the Sample Data "
          "File."),
        20);

    Bind(wxEVT_WIZARD_PAGE_CHANGED, &DbxOutputFilesWizardPage::OnWizPageChanged, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &DbxOutputFilesWizardPage::OnWizPageChanging, this);
}

void DbxOutputFilesWizardPage::OnWizPageChanged(wxWizardEvent& event) {
    event.Skip();
    if (!event.GetDirection() || event.GetPage() != this) return;
    MethodTrace trace(m_trace, 512, "DbxOutputFilesWizardPage::OnWizPageChanged()");
    // Read again on each forward entry, because the user may have gone back and changed the
    // answer.
    const bool submission = State().output.dataSubmission;
    m_heading->SetLabel(submission ? _("Enter the Output File Names") : _("Enter the Output File Name"));
    m_sourceLabel->Show(submission);
    m_sourceField->Show(submission);
    m_sourceText->Show(submission);
    // The heading text and the visible controls have just changed, so the page is laid out anew.
    Layout();
}

// Returns true when the name may be used: there is no project, the project has no such file at its
// local scope, or the user answers Yes. Any other answer moves the focus to the field and returns
// false. The veto is left to the caller.
bool DbxOutputFilesWizardPage::AgreeToReplace(const wxString& name, const wxString& question,
                                              const wxString& caption, wxWindow* field) const {
    if (!m_project || !m_project->ExistsAtLocalScope(name)) return true;
    wxMessageDialog ask(nullptr, wxString::Format(question, name), caption, wxYES_NO | wxICON_WARNING | wxCENTRE);
    if (ask.ShowModal() == wxID_YES) return true;
    field->SetFocus();
    return false;
}

void DbxOutputFilesWizardPage::OnWizPageChanging(wxWizardEvent& event) {
    if (!event.GetDirection() || event.GetPage() != this) return;
    MethodTrace trace(m_trace, 512, "DbxOutputFilesWizardPage::OnWizPageChanging()");
    DbxOutputSettings& output = State().output;
    const wxString dataName = m_dataField->GetValue();
    const wxString sourceName = m_sourceField->GetValue();
    // Shows the message, moves the focus if a field is given and vetoes the move. It cannot end
    // the handler, so each use is followed by a return.
    const auto refuse = [&event](const wxString& message, const wxString& caption, wxWindow* field) {
        ShowWizardError(message, caption);
        if (field) field->SetFocus();
        event.Veto();
    };
    if (!NamesAFile(dataName)) {
        refuse(_("You haven't entered a name for the Sample Data File"), _("Missing File Name"), m_dataField);
        return;
    }
    // The source name is checked only while its field is in use; otherwise leftover text in the
    // hidden field is ignored.
    if (output.dataSubmission) {
        if (!NamesAFile(sourceName)) {
            refuse(_("You haven't entered a name for the Sample Data Source File"), _("Missing File Name"),
                   m_sourceField);
            return;
        }
        if (sourceName == dataName) {
            // No field is given because either name could be changed to resolve the clash.
            refuse(_("The two files can't have the same name"), _("Duplicate File Name"), nullptr);
            return;
        }
    }
    // The master file is written first on Finish: a data file of its name
    // would replace it.
    const wxString masterName = m_masterSettings ? m_masterSettings->fileName : wxString();
    // An empty master name, or no master settings, skips this test. With data submission the two
    // names are already known to differ, so at most one of them equals the master name and the
    // focus goes to that field.
    if (!masterName.empty() && (dataName == masterName || (output.dataSubmission && sourceName == masterName))) {
        refuse(_("The two files can't have the same name"), _("Duplicate File Name"),
               dataName == masterName ? m_dataField : m_sourceField);
        return;
    }
    // The question comes after the plain checks, so the user is not asked about replacing a file
    // whose name would be refused anyway.
    if (!AgreeToReplace(dataName, _("Overwrite existing data file '%s'?"), _("Data File Already Exists"),
                        m_dataField)) {
        event.Veto();
        return;
    }
    // Stored before the source file question, so a No there leaves this name set. The next forward
    // attempt repeats the checks and stores it anew.
    output.dataFileName = dataName;
    // sourceFileName keeps its earlier value on this path, so it is meaningful only while
    // dataSubmission is true.
    if (!output.dataSubmission) return;
    if (!AgreeToReplace(sourceName, _("Overwrite existing source file '%s'?"), _("Source File Already Exists"),
                        m_sourceField)) {
        event.Veto();
        return;
    }
    output.sourceFileName = sourceName;
}

}  // namespace zorpwiz
