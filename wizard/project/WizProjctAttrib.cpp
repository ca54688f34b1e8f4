#include "WizProjctAttrib.h"

#include "MBCSPath.h"
#include "ui/TextMaxLenValidator.h"
#include "WizCopyright.h"
#include "WizFiles.h"
#include "WizGlobals.h"
#include "WizPageControls.h"
#include "WizWidgets.h"
#include "ZORPProject.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/textctrl.h>

namespace zorpwiz {

namespace {

// Used both for the validators and in the notes shown to the user, so the stated limit and the
// enforced one stay the same.
constexpr int AttributeMaxChars = 512;

// The folder of the last copyright template chosen in this run of the program.
wxString& LastTemplateFolder() {
    static wxString folder;
    return folder;
}

wxString AttributeLengthNote() {
    return wxString::Format(_("You can use up to %d characters of descriptive text."), AttributeMaxChars);
}

// The project's attribute through one of its getters; "" without a project.
wxString ProjectAttributeOf(ZORPProject* project, wxString (ZORPProject::*getter)()) {
    return project ? (project->*getter)() : wxString();
}

}  // namespace

// The two descriptions are needed only while this constructor runs: initial text and member
// pointer are copied into arrays. That is why the derived constructors can pass temporaries.
WizProjctAttribPage::WizProjctAttribPage(IdeWizard* wizard, int kind, const AttributeField& first,
                                         const AttributeField& second, double heightInChars,
                                         const wxString& lengthNote)
    : IdeWizardPage(wizard, kind) {
    titleText = CreatePageTitle(this, m_title);
    subtitleText = CreateBoldTextBelow(this, titleText, _("Optional Project Attributes"));
    // Converts a height in characters to pixels. 7.2 characters of 16 pixels give 115, and 5.5
    // give 88; below, a field gets at least 20.
    const int fieldHeight = int(heightInChars * GetWizardGlobals().wizardCharHeight);
    // Moves down the page as controls are added: the first label hangs below the subtitle, the
    // second below the first field.
    wxWindow* above = subtitleText;
    const AttributeField* fields[2] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
        wxStaticText* label = CreateBoldLabel(this, fields[i]->label);
        label->SetToolTip(wxString::Format(fields[i]->toolTip, lengthNote));
        auto* c = new wxLayoutConstraints;
        c->left.SameAs(titleText, wxLeft);
        c->top.Below(above, 10);
        c->width.AsIs();
        c->height.AsIs();
        label->SetConstraints(c);

        m_answers[i] = fields[i]->answer;
        m_fields[i] = new wxTextCtrl(this, fields[i]->id, wxString(), wxDefaultPosition, wxDefaultSize,
                                     wxTE_MULTILINE | wxTE_RICH | wxHSCROLL,
                                     TextMaxLenValidator(&m_values[i], AttributeMaxChars));
        c = new wxLayoutConstraints;
        c->left.SameAs(label, wxLeft);
        c->top.Below(label);
        c->right.SameAs(this, wxRight, 5);
        c->height.Absolute(std::max(fieldHeight, 20));
        m_fields[i]->SetConstraints(c);
        above = m_fields[i];

        m_fields[i]->Clear();
        m_values[i] = fields[i]->initial;
        m_fields[i]->ChangeValue(m_values[i]);
        // The settings get the initial text at once, so they hold it even if the user never leaves
        // this page forward.
        if (m_projectInfo) m_projectInfo->*m_answers[i] = m_values[i];
    }
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &WizProjctAttribPage::OnPageChanging, this);
}

void WizProjctAttribPage::OnPageChanging(wxWizardEvent& event) {
    event.Skip();
    if (!event.GetDirection() || !m_projectInfo) return;
    // Read from the controls themselves, so the result does not depend on a validator having
    // transferred the text to m_values.
    for (int i = 0; i < 2; ++i) m_projectInfo->*m_answers[i] = m_fields[i]->GetValue();
    // Called after both answers are stored and with m_projectInfo known to be set, so an override
    // can use the settings without checking the pointer.
    OnForward();
}

// The initial texts are read through the wizard argument because the page's own members do not
// exist yet when the base constructor's arguments are evaluated.
WizProjctAttrib1::WizProjctAttrib1(IdeWizard* wizard, int kind)
    : WizProjctAttribPage(wizard, kind,
                          {_("Author:"), WizAuthorFieldId, _("Enter the project author's name.\r%s"),
                           ProjectAttributeOf(wizard->project, &ZORPProject::GetProjectAuthor), &ProjectSettings::author},
                          {_("Title:"), WizTitleFieldId, _("Enter the project title.\r%s"),
                           ProjectAttributeOf(wizard->project, &ZORPProject::GetProjectTitle), &ProjectSettings::title},
                          7.2, AttributeLengthNote()) {
    SetAutoLayout(true);
}

// The creation date is the time the user passed the author and title page.
void WizProjctAttrib1::OnForward() { m_projectInfo->creationDate = FormatCreationDate(); }

// Leaves OnForward empty; copying the two fields in the base class is all this page needs on the
// way forward.
WizProjctAttrib2::WizProjctAttrib2(IdeWizard* wizard, int kind)
    : WizProjctAttribPage(
          wizard, kind,
          {_("Version:"), WizVersionFieldId, _("Enter the project's version information.\r%s"),
           ProjectAttributeOf(wizard->project, &ZORPProject::GetProjectVersion), &ProjectSettings::version},
          {_("Description:"), WizDescriptionFieldId, _("Enter a description of the project.\r%s"),
           ProjectAttributeOf(wizard->project, &ZORPProject::GetProjectDescription), &ProjectSettings::description},
          7.2, AttributeLengthNote()) {
    SetAutoLayout(true);
}

namespace {

wxString CopyrightOrDefault(ZORPProject* project) {
    const wxString copyright = ProjectAttributeOf(project, &ZORPProject::GetCopyright);
    return copyright.empty() ? DefaultCopyrightText(wxDateTime::Now().GetYear()) : copyright;
}

}  // namespace

// Uses lower fields than the other two pages, 5.5 characters instead of 7.2, and places the
// template controls below the second one.
WizProjctAttrib3::WizProjctAttrib3(IdeWizard* wizard, int kind)
    : WizProjctAttribPage(
          wizard, kind,
          {_("Keywords:"), WizKeywordsFieldId,
           _("Enter any keywords associated with this project. Keywords must\nbe separated by commas and cannot contain spaces.\n%s"),
           ProjectAttributeOf(wizard->project, &ZORPProject::GetProjectKeywords), &ProjectSettings::keywords},
          {_("Copyright:"), WizCopyrightFieldId,
           _("Enter the copyright information associated with this project.\n%s"), CopyrightOrDefault(wizard->project),
           &ProjectSettings::copyright},
          5.5, wxString::Format(_("You can use up to %d characters of text."), AttributeMaxChars)) {
    m_templateCheck = new WizCheckBox(this, WizTemplateCheckId, _("Use a Copyright File Template"), wxDefaultPosition,
                                      wxDefaultSize, wxString());
    m_templateCheck->SetToolTip(wxString::Format(
        _("Select this option to use a pre-existing copyright file template.\n%s"),
        wxString::Format(_("The template can contain up to %d characters of text."), CopyrightMaxChars)));
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(m_fields[1], wxLeft);
    c->top.Below(m_fields[1], 3);
    c->width.AsIs();
    c->height.AsIs();
    m_templateCheck->SetConstraints(c);

    // The button and the path field are placed by each other: the field ends where the button
    // begins, and the button is centred on the field's height. Both must exist before the
    // constraints are set.
    m_browse = new wxButton(this, WizTemplateBrowseId, _("Browse..."));
    m_templateField = new wxTextCtrl(this, WizTemplatePathId, wxString(), wxDefaultPosition, wxDefaultSize,
                                     wxTE_READONLY);
    c = new wxLayoutConstraints;
    c->left.SameAs(m_fields[1], wxLeft);
    c->top.Below(m_templateCheck, 3);
    c->right.LeftOf(m_browse);
    c->height.Absolute(std::max(m_templateField->GetSize().y, LargerWizardCharHeight() > 16 ? 26 : 24));
    m_templateField->SetConstraints(c);
    c = new wxLayoutConstraints;
    c->right.SameAs(this, wxRight, 5);
    c->centreY.SameAs(m_templateField, wxCentreY);
    c->width.AsIs();
    c->height.AsIs();
    m_browse->SetConstraints(c);

    m_templateCheck->SetValue(false);
    m_templatePath.clear();
    m_templateField->Clear();
    // Matches the unticked check box; OnTemplateCheck enables the path field and the button
    // together.
    m_templateField->Enable(false);
    m_browse->Enable(false);

    Bind(wxEVT_CHECKBOX, &WizProjctAttrib3::OnTemplateCheck, this, WizTemplateCheckId);
    m_templateField->Bind(wxEVT_TEXT, &WizProjctAttrib3::OnTemplatePathText, this);
    Bind(wxEVT_BUTTON, &WizProjctAttrib3::OnBrowse, this, WizTemplateBrowseId);
    SetAutoLayout(true);
}

WizProjctAttrib3::~WizProjctAttrib3() = default;

void WizProjctAttrib3::OnTemplateCheck(wxCommandEvent& event) {
    const bool on = event.IsChecked();
    m_templateField->Enable(on);
    m_browse->Enable(on);
    if (on) return;
    if (!m_templatePath.empty()) {
        m_templatePath.clear();
        m_fields[1]->Clear();
    }
    m_templateField->ChangeValue(wxString());
}

// The path field only ever shows what Browse chose.
void WizProjctAttrib3::OnTemplatePathText(wxCommandEvent&) {
    // ChangeValue sends no text event, so the handler does not call itself.
    if (m_templateField->GetValue() != m_templatePath) m_templateField->ChangeValue(m_templatePath);
}

void WizProjctAttrib3::OnBrowse(wxCommandEvent&) {
    MBCS_FileDialog dialog(this, _("Use a Copyright File Template"), LastTemplateFolder(), wxString(),
                           _("All Files (*.*)|*.*"), wxFD_OPEN);
    if (dialog.ShowModal() != wxID_OK) {
        m_templatePath.clear();
        m_templateField->ChangeValue(wxString());
        m_fields[1]->Clear();
        return;
    }
    UseTemplateFile(dialog.GetPath());
}

void WizProjctAttrib3::UseTemplateFile(const wxString& path) {
    // Remembered before the file is read, so the next Browse opens in this folder even if the file
    // is refused.
    LastTemplateFolder() = MBCS_PathOnly(path);
    wxString text;
    // Read up to the field's limit; a file that is no text is refused like an unreadable one.
    if (!IsReadableFile(path) || !ReadCopyrightTemplate(path, text)) {
        ShowWizardError(_("Unable to read file: ") + MBCS_FileNameFromPath(path, false), _("File Read Error"));
        return;
    }
    SetBusyCursor(true);
    // Set before the path field, so that OnTemplatePathText would find the two equal.
    m_templatePath = path;
    m_templateField->ChangeValue(path);
    m_fields[1]->Clear();
    m_fields[1]->ChangeValue(text);
    SetBusyCursor(false);
}

}  // namespace zorpwiz
