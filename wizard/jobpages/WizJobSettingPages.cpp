/*
 * Builds small wizard pages that ask for one or two job settings from drop-down lists, and a page
 * that holds a single check box. The list pages share a base that hangs a label, its control and a
 * description below one another with layout constraints, so a constructor has to create its
 * controls from top to bottom. The destination page does more: it reads the form folders from a
 * start-up file, preselects one and tests the choice when the user moves forward. A folder that
 * passes is stored in the master settings.
 */
#include "WizJobSettingPages.h"

#include "MBCSPath.h"
#include "WizGlobals.h"
#include "WizPageControls.h"
#include "WizTemplateScanner.h"
#include "WizTemplateStore.h"
#include "WizWidgets.h"

#include <wx/choice.h>
#include <wx/confbase.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/settings.h>

#include <algorithm>

namespace zorpwiz {

namespace {

// The layout needs four known values to place a window: two come from the left and top edges, and
// AsIs keeps the present width and height. The window that receives the result through
// SetConstraints owns it, so every control needs a new object.
wxLayoutConstraints* BelowLeft(wxWindow* leftOf, wxWindow* below, int gap) {
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(leftOf, wxLeft);
    c->top.Below(below, gap);
    c->width.AsIs();
    c->height.AsIs();
    return c;
}

}  // namespace

// Constraints are applied on a resize only while auto layout is on. The title is created only when
// the base has not made one already, as a second one would cover it.
WizJobSettingPage::WizJobSettingPage(IdeWizard* wizard, int kind) : IdeWizardPage(wizard, kind) {
    SetAutoLayout(true);
    if (!titleText) titleText = CreatePageTitle(this, GetTitleText());
}

// The label lines up with the title, not with the anchor, so a row keeps the left margin whatever
// it hangs below; the anchor gives only the vertical position. The body stands in this source
// file, so a page in another one could not instantiate the template from the header alone.
template <class Control>
Control* WizJobSettingPage::AddLabelled(wxWindow* anchor, int gap, const wxString& label, Control* control) {
    wxStaticText* text = CreateBoldLabel(this, label);
    text->SetConstraints(BelowLeft(titleText, anchor, gap));
    control->SetConstraints(BelowLeft(text, text, 0));
    return control;
}

void WizJobSettingPage::AddDescription(wxWindow* above, const wxString& text) {
    const WizardGlobals& g = GetWizardGlobals();
    const wxFont normal = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // Only the size is chosen here, 8 points with large characters and 9 without. Face and
    // encoding follow the system's GUI font, so the text matches the rest of the desktop.
    wxFont font(HasLargeCharacters() ? 8 : 9, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                normal.GetFaceName(), normal.GetEncoding());
    (void)g;
    m_description = new WizMsgTextBox(this, NextWizardControlId(), text + "\n", font, 85, 40);
    m_description->SetConstraints(BelowLeft(above, above, 25));
}

// For two kinds this creates a new text at each call, so a page calls it once and keeps the result
// as the anchor of its first row. For other kinds the anchor is the title itself and no empty row
// is left.
wxWindow* WizJobSettingPage::SubHeading() {
    if (GetKind() == WizKindDbm) return CreateBoldTextBelow(this, titleText, _("DataBase Master File Parameters"));
    if (GetKind() == WizKindLineMode)
        return CreateBoldTextBelow(this, titleText, _("Job Descriptor Ticket File Parameters"));
    return titleText;
}

WizFoldrProjtChkBx::WizFoldrProjtChkBx(IdeWizard* wizard, int kind) : IdeWizardPage(wizard, kind) {
    SetAutoLayout(true);
    if (!titleText) titleText = CreatePageTitle(this, GetTitleText());
    checkBox = new WizCheckBox(this, WizFolderProjectCheckId, _("Select/Create Folder and Project"), wxDefaultPosition,
                               wxDefaultSize,
                               _("Use this option to name the Moro Project and the\nMoro Project folder, and to enter "
                                 "optional project\nattributes. If this option is not selected the form\nwill be "
                                 "stored in a standard ZORP form library.\n"));
    checkBox->SetConstraints(BelowLeft(titleText, titleText, 32));
    // Setting a check box from code sends no event in wxWidgets, so the wizard's flag is cleared
    // by hand to agree with the box.
    checkBox->SetValue(false);
    m_wizard->createProject = false;
}

wxArrayString FormLibraryFolders(const wxString& qmfFolder) {
    wxArrayString folders;
    // An empty folder name, or a start-up file that yields no matching command, gives an empty
    // list rather than an error; the caller then has nothing to preselect.
    if (qmfFolder.empty()) return folders;
    wxArrayString signatures, found;
    signatures.Add("SETFPATH:*:[:]");
    if (!FindTemplateCommandsInFile(MBCS_JoinPath(qmfFolder, "src/zedoda.run"), signatures, found)) return folders;
    ResourcePaths paths;
    StorePathCommands(found, paths);
    // The scan gives the nearest operand first: the file's order is the reverse.
    const wxString own = MBCS_TrimTrailingSeparators(qmfFolder) + "/";
    // The index is unsigned, so it is tested before it is lowered: three entries are visited as 2,
    // 1, 0, and an empty list is not entered.
    for (size_t i = paths.fPaths.size(); i-- > 0;) {
        const wxString& folder = paths.fPaths[i];
        // The separator at the end of the own folder keeps neighbours with a longer name: with
        // "/opt/qmf/" the entry "/opt/qmf/forms" is dropped, while "/opt/qmf2/forms" stays.
        if (folder.empty() || folder.Contains(own)) continue;
        folders.Add(folder);
    }
    return folders;
}

// The loop does not stop at a match, so a later one replaces an earlier one: "/a/forms",
// "/b/formlib", "/c/formlib" gives 2. Without a match the result stays 0, and an empty list gives
// -1, which callers must test before using it as an index.
int PreferredFormLibrary(const wxArrayString& folders) {
    int preferred = 0;
    for (size_t i = 0; i < folders.size(); ++i)
        if (folders[i].Contains("formlib")) preferred = int(i);
    return folders.empty() ? -1 : preferred;
}

WizDestination::WizDestination(IdeWizard* wizard, int kind) : WizJobSettingPage(wizard, kind) {
    destinationChoice = new wxChoice(this, WizDestinationChoiceId);
    AddLabelled(titleText, 32, _("Destination:"), destinationChoice);
    FillDestinationChoice();
    AddDescription(destinationChoice, _("Select the ZORP form library in which to store\nthe new form resource."));
    // Only the form chain fills this list, so only there can a missing choice hold the user on the
    // page.
    if (GetKind() == WizKindForm) Bind(wxEVT_WIZARD_PAGE_CHANGING, &WizDestination::OnDestinationChanging, this);
}

// The empty text that SelectedFolder returns without a selection counts as a missing folder.
// Existence is tested first, so a missing folder with a blank in its name gets the first message.
wxString FormFolderProblem(const wxString& folder) {
    if (folder.empty() || !wxDirExists(folder)) return _("Directory location for Form file does NOT exist");
    if (folder.Contains(" ")) return _("Directory name for Form file contains a blank space");
    return wxString();
}

wxString WizDestination::SelectedFolder() const {
    const int selected = destinationChoice->GetSelection();
    return selected == wxNOT_FOUND ? wxString() : destinationChoice->GetString(unsigned(selected));
}

void WizDestination::OnDestinationChanging(wxWizardEvent& event) {
    event.Skip();
    // Going back is not held up by a bad folder, and an event meant for another page passes
    // through untouched.
    if (!event.GetDirection() || event.GetPage() != this) return;
    const wxString folder = SelectedFolder();
    const wxString problem = FormFolderProblem(folder);
    if (!problem.empty()) {
        ShowWizardError(problem, _("Invalid New Form File"));
        destinationChoice->SetFocus();
        // Not skipped: the wizard heeds only the veto of a handled event.
        event.Veto();
        event.Skip(false);
        return;
    }
    // The project pages may have pointed the form block at a project folder.
    if (m_masterSettings) m_masterSettings->formFolder = m_masterSettings->filePath = folder;
}

// The list is filled first, then measured, then selected. For kinds other than the form the list
// stays empty and the stored form folder is cleared.
void WizDestination::FillDestinationChoice() {
    destinationChoice->Clear();
    int preferred = -1;
    if (GetKind() == WizKindForm) {
        wxString qmf;
        // Without the key the text stays empty, which leads to an empty folder list and no
        // selection.
        if (m_config) m_config->Read("qmfdir", &qmf);
        const wxArrayString folders = FormLibraryFolders(qmf);
        for (const wxString& folder : folders) destinationChoice->Append(folder);
        preferred = PreferredFormLibrary(folders);
    }
    // The best width depends on the entries, so it is taken after they are added. A best width of
    // 350 is kept, while 200 is raised to 280, or to 320 with large characters.
    const int width = std::max(destinationChoice->GetBestSize().x, HasLargeCharacters() ? 320 : 280);
    destinationChoice->SetMinSize(wxSize(width, -1));
    destinationChoice->SetSize(width, destinationChoice->GetSize().y);
    // Selecting from code sends no event, so the folder is also stored by hand on the next line.
    if (preferred >= 0) destinationChoice->SetSelection(preferred);
    if (m_masterSettings) m_masterSettings->formFolder = preferred >= 0 ? destinationChoice->GetString(preferred) : "";
}

WizGraphUnits::WizGraphUnits(IdeWizard* wizard, int kind) : WizJobSettingPage(wizard, kind) {
    // The fill call takes no argument, so the base's slot must hold the new list before it runs.
    unitsChoice = new wxChoice(this, WizUnitsChoiceId);
    AddLabelled(SubHeading(), 32, _("Graphical Units:"), unitsChoice);
    FillUnitsChoice();
    AddDescription(unitsChoice, _("Select the units of measure to use in the new\nZORP resource or job."));
}

WizOrientation::WizOrientation(IdeWizard* wizard, int kind) : WizJobSettingPage(wizard, kind) {
    orientationChoice = new wxChoice(this, WizOrientationChoiceId);
    AddLabelled(titleText, 32, _("Orientation:"), orientationChoice);
    FillOrientationChoice();
    AddDescription(orientationChoice, _("Select the page orientation to use in the new\nZORP resource or job."));
}

// The second row uses the first row's list as its anchor, so the two rows and the description move
// together when the sub-heading changes the start.
WizOrientDuplex::WizOrientDuplex(IdeWizard* wizard, int kind) : WizJobSettingPage(wizard, kind) {
    orientationChoice = new wxChoice(this, WizOrientationChoiceId);
    AddLabelled(SubHeading(), 32, _("Orientation:"), orientationChoice);
    FillOrientationChoice();
    duplexChoice = new wxChoice(this, WizDuplexChoiceId);
    AddLabelled(orientationChoice, 40, _("Duplex Mode:"), duplexChoice);
    FillDuplexChoice();
    AddDescription(duplexChoice, _("Select the page orientation and duplex settings\nto use in the new ZORP job."));
}

}  // namespace zorpwiz
