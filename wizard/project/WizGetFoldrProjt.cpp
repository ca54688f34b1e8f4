/*
 * Takes a folder name and a project name, checks them on every change and places the project when
 * the user moves forward. Both text handlers go through CheckTyped, which keeps the page's answer
 * at the last accepted text. OnPageChanging then gives the field contents to PlaceNewProject and
 * keeps the user on the page if a name is refused. Coming back to the page restores the project's
 * elements from the source project. The last accepted texts are static and outlive the page.
 */
#include "WizGetFoldrProjt.h"

#include "ui/HelpController.h"
#include "ui/TextMaxLenValidator.h"
#include "WizGlobals.h"
#include "WizPageControls.h"
#include "WizProjectPlace.h"
#include "WizWidgets.h"
#include "ZORPProject.h"
#include "ZORPProjectElement.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

namespace zorpwiz {

namespace {

// One last accepted text for every folder field, one for every project field.
wxString& LastAcceptedFolder() {
    // Starts empty, so a refusal before anything was accepted empties the field. The text stays
    // for the next page object created in the same run.
    static wxString text;
    return text;
}
wxString& LastAcceptedProject() {
    static wxString text;
    return text;
}

// A name the project holds, unless empty or the classic wizards' marker.
wxString ProjectNameOrDefault(const wxString& name, const wxString& fallback) {
    // The marker counts anywhere in the name, not just at its start.
    return name.empty() || name.Contains("?WIZ?") ? fallback : name;
}

}  // namespace

WizGetFoldrProjt::WizGetFoldrProjt(IdeWizard* wizard, int kind) : IdeWizardPage(wizard, kind) {
    titleText = CreatePageTitle(this, m_title);
    subtitleText = CreateBoldTextBelow(this, titleText, _("New Moro Project"));

    wxStaticText* folderLabel = CreateBoldLabel(this, _("Folder Name:"));
    folderLabel->SetToolTip(wxString::Format(
        _("Enter the folder name for the Moro Project. A directory\nwith this name will be created on your computer for\nproject file storage. %s"),
        wxString::Format(_("The folder name can be up to %d characters."), ProjectNameMaxChars)));
    // SetDelay is static in wxToolTip: the value, in milliseconds, applies to tooltips throughout
    // the program, not just to this page's.
    wxToolTip::SetDelay(10000);
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(titleText, wxLeft);
    c->top.Below(subtitleText, 20);
    c->width.AsIs();
    c->height.AsIs();
    folderLabel->SetConstraints(c);

    m_folderField = new wxTextCtrl(this, WizFolderFieldId, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                   TextMaxLenValidator(&m_folderName, ProjectNameMaxChars));
    c = new wxLayoutConstraints;
    c->left.SameAs(folderLabel, wxLeft);
    c->top.Below(folderLabel);
    c->width.AsIs();
    c->height.AsIs();
    m_folderField->SetConstraints(c);

    wxStaticText* projectLabel = CreateBoldLabel(this, _("Project Name:"));
    projectLabel->SetToolTip(wxString::Format(
        _("Enter the name of your Moro Project. A directory with this name\nwill be created on your computer for project component storage.\n%s"),
        wxString::Format(_("The project name can be up to %d characters."), ProjectNameMaxChars)));
    c = new wxLayoutConstraints;
    c->left.SameAs(m_folderField, wxLeft);
    c->top.Below(m_folderField, 25);
    c->width.AsIs();
    c->height.AsIs();
    projectLabel->SetConstraints(c);

    m_projectField = new wxTextCtrl(this, WizProjectFieldId, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                    TextMaxLenValidator(&m_projectName, ProjectNameMaxChars));
    c = new wxLayoutConstraints;
    c->left.SameAs(projectLabel, wxLeft);
    c->top.Below(projectLabel);
    c->width.AsIs();
    c->height.AsIs();
    m_projectField->SetConstraints(c);

    m_explanation = new WizMsgTextBox(
        this, NextWizardControlId(),
        _("Use these fields to create a new Moro Project and to define\nfolder and project names. If both a folder and a project already\nexist with these names, the new project files will be stored in\nthe existing Moro Project and will overwrite the existing files.") +
            "\n",
        WizardSmallTextFont(LargerWizardCharWidth()), 82, 32);
    // The box already has its constraints, so only its left and top edges are set here.
    c = m_explanation->GetConstraints();
    c->left.SameAs(m_projectField, wxLeft);
    c->top.Below(m_projectField, 25);

    auto* help = new wxButton(this, WizHelpButtonId, _("Help"));
    int labelWidth = 0;
    help->GetTextExtent(help->GetLabel(), &labelWidth, nullptr);
    // Label width plus 4.5 character widths, with a lower limit. A 30 pixel label at character
    // width 8 gives 66, which is raised to 72 if the larger wizard width is above 7.
    const int helpWidth = std::max(int(labelWidth + 1.5 * 3 * help->GetCharWidth()), LargerWizardCharWidth() > 7 ? 72 : 62);
    c = new wxLayoutConstraints;
    c->right.SameAs(this, wxRight);
    c->bottom.SameAs(this, wxBottom);
    c->width.Absolute(helpWidth);
    c->height.AsIs();
    help->SetConstraints(c);

    // Bound before the fields are filled below: SetValue sends a text event, and the handlers must
    // already be there to set m_folderName and m_projectName.
    m_folderField->Bind(wxEVT_TEXT, &WizGetFoldrProjt::OnFolderText, this);
    m_projectField->Bind(wxEVT_TEXT, &WizGetFoldrProjt::OnProjectText, this);
    Bind(wxEVT_BUTTON, &WizGetFoldrProjt::OnHelp, this, WizHelpButtonId);
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &WizGetFoldrProjt::OnPageChanged, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &WizGetFoldrProjt::OnPageChanging, this);

    // Filled through the check as typed, so the defaults are the last accepted texts.
    const WizardGlobals& g = GetWizardGlobals();
    m_folderField->SetValue(ProjectNameOrDefault(m_project ? m_project->GetFolderName() : wxString(), g.defaultFolderName));
    // Copied from the checked answer, not from the default itself. If the check refuses the
    // default, the settings get the last accepted text.
    if (m_projectInfo) m_projectInfo->folderName = m_folderName;
    SizeField(m_folderField);
    m_projectField->SetValue(ProjectNameOrDefault(m_project ? m_project->GetProjectName() : wxString(), g.defaultProjectName));
    if (m_projectInfo) m_projectInfo->projectName = m_projectName;
    SizeField(m_projectField);
    SetAutoLayout(true);
}

// The page deletes the box itself, before the base class destructor runs.
WizGetFoldrProjt::~WizGetFoldrProjt() { delete m_explanation; }

// Enlarges a field to the wizard's minimum and leaves a larger one alone. A field of 120 by 22
// with character width 8, height 16 and a multi-byte code page becomes 350 by 24. The minimum size
// is set as well, so that layout does not go below it.
void WizGetFoldrProjt::SizeField(wxTextCtrl* field) {
    int width = LargerWizardCharWidth() > 7 ? 250 : 220;
    if (GetWizardGlobals().multiByteCodePage) width += 100;
    const int height = LargerWizardCharHeight() > 16 ? 26 : 24;
    const wxSize size = field->GetSize();
    const wxSize wanted(std::max(size.x, width), std::max(size.y, height));
    field->SetSize(wanted);
    field->SetMinSize(wanted);
}

// Checks the whole text after each change, not just the character typed. An empty message means
// accepted: the text becomes both the answer and the fallback for the next refusal. Otherwise
// answer and field go back to lastAccepted.
void WizGetFoldrProjt::CheckTyped(wxTextCtrl* field, const wxString& what, wxString& lastAccepted, wxString& answer) {
    const wxString text = field->GetValue();
    int position = 0;
    const wxString message = CheckProjectNameText(what, text, position);
    if (message.empty()) {
        lastAccepted = text;
        answer = text;
        return;
    }
    // Reset before the message appears, so the answer holds an accepted name even while the field
    // still shows the refused one.
    answer = lastAccepted;
    ShowWizardError(message, what == "Folder" ? _("Invalid Folder Name") : _("Invalid Project Name"));
    // ChangeValue sends no text event, unlike SetValue, so putting the old text back does not
    // start the check again.
    field->ChangeValue(lastAccepted);
    // The reported position refers to the refused text, which may be longer than the restored one.
    // Position 8 with a restored text of 5 characters puts the cursor at 5.
    field->SetInsertionPoint(std::min<long>(position, long(lastAccepted.length())));
}

void WizGetFoldrProjt::OnFolderText(wxCommandEvent&) {
    CheckTyped(m_folderField, "Folder", LastAcceptedFolder(), m_folderName);
}

void WizGetFoldrProjt::OnProjectText(wxCommandEvent&) {
    CheckTyped(m_projectField, "Project", LastAcceptedProject(), m_projectName);
}

void WizGetFoldrProjt::OnHelp(wxCommandEvent&) {
    if (m_help) m_help->SearchUsersGuide(_("Moro Project"));
}

// Reached backward in the project wizard: an interrupted finish of the
// resource page may have changed the resources; start again from the caller's.
void WizGetFoldrProjt::OnPageChanged(wxWizardEvent& event) {
    event.Skip();
    if (event.GetDirection() || !m_projectInfo || !m_project) return;
    ZORPProject* source = m_projectInfo->sourceProject;
    // Without a separate source project there is nothing to restore from.
    if (!source || source == m_project) return;
    // The shorter list sets the limit: with 5 source elements and 3 in the project, elements 0 to
    // 2 are replaced. Elements beyond the limit stay as they are.
    const unsigned count = std::min(source->GetElementCount(), m_project->GetElementCount());
    for (unsigned i = 0; i < count; ++i) {
        ZORPProjectElement element(source->ItemElement(i));
        m_project->Replace(element, int(i));
    }
}

void WizGetFoldrProjt::OnPageChanging(wxWizardEvent& event) {
    // Going back places nothing, and the names are not looked at.
    if (!event.GetDirection()) return;
    const wxString folder = m_folderField->GetValue();
    const wxString name = m_projectField->GetValue();
    if (!m_project || !m_projectInfo) {
        ShowWizardError(_("Unable to Create All Project Directories"), _("Project Creation Error"));
        event.Veto();
        return;
    }
    // A refusal vetoes the page change and puts the focus on the field whose name was refused, so
    // that the user can correct it and try again. Only Placed goes on to the code below.
    switch (PlaceNewProject(*m_project, folder, name, *m_projectInfo, m_wizard->replacedProjectFiles)) {
        case PlaceResult::Placed: break;
        case PlaceResult::RefusedFolder:
            m_folderField->SetFocus();
            event.Veto();
            return;
        case PlaceResult::RefusedProject:
            m_projectField->SetFocus();
            event.Veto();
            return;
    }
    // The kinds are compared by their numeric order, so renumbering them changes what happens
    // here. Kinds above WizKindProject also have the place applied to their master settings, and
    // the data settings go along only from WizKindDbm on.
    if (m_kind > WizKindProject)
        ApplyProjectPlace(*m_projectInfo, m_masterSettings, m_kind >= WizKindDbm ? m_dataSettings : nullptr);
}

}  // namespace zorpwiz
