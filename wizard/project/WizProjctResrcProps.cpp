/*
 * Lets the user set the scope and description of each project element before the resources are
 * placed. LoadResources copies both into m_rows, and edits go to that copy; one row number stands
 * for the same resource in m_rows, in both list boxes and in the project. Selecting names first
 * stores a pending description, then RunSelection shows the new rows. Moving forward stores what
 * is still pending and passes the rows to PlaceProjectResources, whose failure keeps the user on
 * the page.
 */
#include "WizProjctResrcProps.h"

#include "ui/TextMaxLenValidator.h"
#include "WizGlobals.h"
#include "WizPageControls.h"
#include "WizProjectResources.h"
#include "WizWidgets.h"
#include "ZORPProject.h"
#include "ZORPProjectElement.h"
#include "ZORPResourceType.h"

#include <algorithm>

#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

namespace zorpwiz {

namespace {

constexpr int ResourceDescriptionMaxChars = 512;

// The last description text seen, one for every resource page.
wxString& LastSeenDescription() {
    static wxString text;
    return text;
}

// The label shares its left edge with leftOf; it is not placed to the left of that window.
wxStaticText* PlaceBoldLabel(wxWindow* page, const wxString& text, wxWindow* leftOf, wxWindow* below, int gap) {
    wxStaticText* label = CreateBoldLabel(page, text);
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(leftOf, wxLeft);
    c->top.Below(below, gap);
    c->width.AsIs();
    c->height.AsIs();
    label->SetConstraints(c);
    return label;
}

}  // namespace

// Numbers other than 1 and 2 count as Local, the same rule by which ShowRowScope picks its button.
// The names are not translated.
wxString ScopeName(int scope) {
    switch (scope) {
        case 1: return "FShared";
        case 2: return "GShared";
        default: return "Local";
    }
}

WizProjctResrcProps::WizProjctResrcProps(IdeWizard* wizard, int kind) : IdeWizardPage(wizard, kind) {
    titleText = CreatePageTitle(this, m_title);
    subtitleText = CreateBoldTextBelow(this, titleText, _("Resource Properties"));

    wxStaticText* nameLabel = PlaceBoldLabel(this, _("Name:"), titleText, subtitleText, 10);
    m_names = new wxListBox(this, WizResourceNamesId, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                            wxLB_EXTENDED | wxLB_NEEDED_SB);
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(nameLabel, wxLeft);
    c->top.Below(nameLabel);
    c->width.PercentOf(this, wxWidth, 45);
    c->height.PercentOf(this, wxHeight, 40);
    m_names->SetConstraints(c);

    m_scopeLabel = PlaceBoldLabel(this, _("Scope:"), m_names, subtitleText, 10);
    // Replaces the left edge PlaceBoldLabel has just set, so that the label stands beside the name
    // list instead of above it.
    m_scopeLabel->GetConstraints()->left.RightOf(m_names, 5);
    m_scopes = new wxListBox(this, WizResourceScopesId, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                             wxLB_EXTENDED | wxLB_NEEDED_SB);
    c = new wxLayoutConstraints;
    c->left.SameAs(m_scopeLabel, wxLeft);
    c->top.Below(m_scopeLabel);
    c->width.PercentOf(this, wxWidth, 20);
    c->height.SameAs(m_names, wxHeight);
    m_scopes->SetConstraints(c);

    wxStaticText* useLabel = PlaceBoldLabel(this, _("Use Resource:"), m_names, m_names, 5);
    useLabel->SetToolTip(_("Select the scope of the highlighted resource.\n"));
    static const char* const labels[] = {"In This Project Only", "Between Projects in Same Folder",
                                         "Between All Folders"};
    static const char* const tips[] = {"Resource is to be used only in this Moro Project.",
                                       "Resource is to be shared between all ZORPProjects in this folder.",
                                       "Resource is to be shared between all ZORPProjects in all folders."};
    wxWindow* above = useLabel;
    // The loop index is also the scope number: button 0 is Local, 1 the folder scope, 2 the scope
    // for all folders. Only the first has wxRB_GROUP, which joins the three into one group.
    for (int i = 0; i < 3; ++i) {
        m_scopeButtons[i] = new WizRadioButton(this, WizScopeLocalId + i, wxGetTranslation(labels[i]),
                                               wxDefaultPosition, wxDefaultSize, wxString(), i == 0 ? wxRB_GROUP : 0);
        m_scopeButtons[i]->SetToolTip(wxGetTranslation(tips[i]));
        c = new wxLayoutConstraints;
        c->left.SameAs(useLabel, wxLeft);
        c->top.Below(above);
        c->width.AsIs();
        c->height.AsIs();
        m_scopeButtons[i]->SetConstraints(c);
        above = m_scopeButtons[i];
    }

    wxStaticText* descriptionLabel = PlaceBoldLabel(this, _("Description:"), useLabel, above, 10);
    descriptionLabel->SetToolTip(wxString::Format(
        _("Enter a description of the resource.\r%s"),
        wxString::Format(_("You can use up to %d characters of descriptive text."), ResourceDescriptionMaxChars)));
    m_description = new wxTextCtrl(this, WizResourceDescriptionId, wxString(), wxDefaultPosition, wxDefaultSize,
                                   wxTE_MULTILINE | wxTE_RICH | wxHSCROLL,
                                   TextMaxLenValidator(&m_descriptionValue, ResourceDescriptionMaxChars));
    c = new wxLayoutConstraints;
    c->left.SameAs(descriptionLabel, wxLeft);
    c->top.Below(descriptionLabel);
    c->right.SameAs(this, wxRight, 5);
    c->bottom.SameAs(this, wxBottom);
    m_description->SetConstraints(c);

    Bind(wxEVT_LISTBOX, &WizProjctResrcProps::OnNameSelect, this, WizResourceNamesId);
    Bind(wxEVT_LISTBOX, &WizProjctResrcProps::OnScopeListSelect, this, WizResourceScopesId);
    // One binding covers the id range of the three buttons, so their ids must stay consecutive.
    Bind(wxEVT_RADIOBUTTON, &WizProjctResrcProps::OnScopeButton, this, WizScopeLocalId, WizScopeGlobalId);
    m_description->Bind(wxEVT_TEXT, &WizProjctResrcProps::OnDescriptionText, this);
    m_names->Bind(wxEVT_KEY_DOWN, &WizProjctResrcProps::OnKey, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &WizProjctResrcProps::OnPageChanged, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &WizProjctResrcProps::OnPageChanging, this);

    LoadResources();
    // The hidden list is still in use: its lines follow each scope change, and its selection
    // mirrors that of the name list.
    m_scopeLabel->Hide();
    m_scopes->Hide();
    SetAutoLayout(true);
}

WizProjctResrcProps::~WizProjctResrcProps() = default;

// Drops all edits and reads the rows anew from the project. Without a project or elements the
// lists stay empty and the current and shown rows are -1, which the methods that show a row check
// for.
void WizProjctResrcProps::LoadResources() {
    m_names->Clear();
    m_scopes->Clear();
    m_rows.clear();
    m_selection.Clear();
    m_mainRow = -1;
    m_descriptionChanged = false;
    m_currentScope = 0;
    const unsigned count = m_project ? m_project->GetElementCount() : 0;
    for (unsigned i = 0; i < count; ++i) {
        ZORPProjectElement& element = m_project->ItemElement(i);
        m_names->Append(element.GetName());
        m_scopes->Append(ScopeName(element.GetScope()));
        m_rows.push_back(Row{element.GetScope(), element.GetDescription()});
        // The main submission file is the submission element with order 0. If several match, the
        // last one counts; if none does, m_mainRow stays -1 and no row gets special treatment.
        if (StringToZORPResourceType(element.GetType()) == ZORP_RESOURCE_SUB && element.GetSubmissionOrder() == 0)
            m_mainRow = int(i);
    }
    if (count > 0) {
        // Selecting by code sends no listbox event, so the row members that OnNameSelect would set
        // are set here by hand.
        m_names->SetSelection(0);
        m_scopes->SetSelection(0);
        m_currentRow = m_shownRow = 0;
        m_selection.Add(0);
    } else {
        m_currentRow = m_shownRow = -1;
    }
}

// Changes the stored scope and the hidden list's text together so that they do not drift apart.
// The row must exist; it is not checked here.
void WizProjctResrcProps::SetRowScope(int row, int scope) {
    m_rows[size_t(row)].scope = scope;
    m_scopes->SetString(unsigned(row), ScopeName(scope));
}

void WizProjctResrcProps::ShowRowScope(int row) {
    if (row < 0) return;
    m_currentScope = m_rows[size_t(row)].scope;
    // A scope such as 5 lights the Local button, while m_currentScope keeps the 5.
    const int button = m_currentScope == 1 ? 1 : m_currentScope == 2 ? 2 : 0;
    m_scopeButtons[button]->SetValue(true);
    m_scopeButtons[0]->Enable(true);
    // The main submission file always stays with its project.
    const bool mainLocal = m_scopeButtons[0]->GetValue() && row == m_mainRow;
    // The two sharing buttons go off together while the main submission file is shown as Local,
    // and come back when another row is shown.
    m_scopeButtons[1]->Enable(!mainLocal);
    m_scopeButtons[2]->Enable(!mainLocal);
}

// Saves the visible text to the row it belongs to before loading that of the new row. It leaves
// m_shownRow alone; the caller must set it afterwards, or the next switch would save to the wrong
// row.
void WizProjctResrcProps::SwitchDescriptionTo(int row) {
    if (row < 0 || row == m_shownRow) return;
    Validate();
    if (m_shownRow >= 0) m_rows[size_t(m_shownRow)].description = m_description->GetValue();
    m_description->ChangeValue(wxString());
    m_description->ChangeValue(m_rows[size_t(row)].description);
    // What was just loaded is the row's own text and not an edit by the user.
    m_descriptionChanged = false;
}

// Walks through the rows in the given order, so the last one ends up as current row with its
// description on display. For rows 2 and 4, row 2 is loaded and saved again on the way, and 4
// stays visible. The mirror is the other list box, which gets the same selection.
void WizProjctResrcProps::RunSelection(const wxArrayInt& rows, wxListBox* mirror) {
    bool mainSeen = false;
    for (int row : rows) {
        m_currentRow = row;
        mirror->SetSelection(row);
        // Once the main submission file has come up, later rows no longer change the buttons, so
        // its limits hold for the whole selection. With main row 0 and rows 0 and 3 selected, the
        // buttons show row 0.
        if (!mainSeen) ShowRowScope(row);
        if (row == m_mainRow) mainSeen = true;
        SwitchDescriptionTo(row);
        m_shownRow = row;
    }
}

// Finishes the old selection before taking the new one. An edited description goes to every row
// that was selected: with rows 1 and 3 selected, both get the typed text.
void WizProjctResrcProps::OnNameSelect(wxCommandEvent&) {
    for (int row : m_selection) {
        if (row < 0 || size_t(row) >= m_rows.size()) continue;
        m_scopes->Deselect(row);
        if (!m_descriptionChanged) continue;
        m_rows[size_t(row)].description = m_description->GetValue();
        // The main submission file is left out, so a scope chosen for a group is not passed on to
        // it here.
        if (m_currentScope >= 0 && row != m_mainRow) SetRowScope(row, m_currentScope);
    }
    m_descriptionChanged = false;
    wxArrayInt selected;
    m_names->GetSelections(selected);
    // Ascending order makes the highest selected row the one RunSelection ends on.
    std::sort(selected.begin(), selected.end());
    m_selection = selected;
    RunSelection(selected, m_scopes);
}

// The scope list is hidden; it changes only when selected by other means,
// and then edited descriptions are not stored.
void WizProjctResrcProps::OnScopeListSelect(wxCommandEvent&) {
    for (int row : m_selection) m_names->Deselect(row);
    wxArrayInt selected;
    m_scopes->GetSelections(selected);
    std::sort(selected.begin(), selected.end());
    m_selection = selected;
    RunSelection(selected, m_names);
}

void WizProjctResrcProps::OnScopeButton(wxCommandEvent&) {
    m_currentScope = 0;
    for (int i = 0; i < 3; ++i)
        if (m_scopeButtons[i]->GetValue()) m_currentScope = i;
    // A scope is stored at once for the selected rows, whereas a description waits until the
    // selection changes or the page is left.
    for (int row : m_selection) SetRowScope(row, m_currentScope);
}

void WizProjctResrcProps::OnDescriptionText(wxCommandEvent&) {
    const wxString text = m_description->GetValue();
    // Compared with the text last seen here, so an event that brings nothing new does not mark an
    // edit. Text loaded with ChangeValue sends no event and does not get here.
    if (text == LastSeenDescription()) return;
    LastSeenDescription() = text;
    m_descriptionChanged = true;
}

// Moves through the names by keyboard. With 3 names, Down on row 2 goes to 0 and Up on row 0 goes
// to 2, but Enter stops at the last row. Other keys, and any key while the list is empty, are
// skipped on to the list box itself.
void WizProjctResrcProps::OnKey(wxKeyEvent& event) {
    const int count = int(m_names->GetCount());
    const int key = event.GetKeyCode();
    if (count == 0 || (key != WXK_RETURN && key != WXK_NUMPAD_ENTER && key != WXK_UP && key != WXK_DOWN)) {
        event.Skip();
        return;
    }
    const int current = m_currentRow < 0 ? 0 : m_currentRow;
    int next = current;
    if (key == WXK_DOWN) next = (current + 1) % count;
    else if (key == WXK_UP) next = (current + count - 1) % count;
    else next = std::min(current + 1, count - 1);
    m_names->SetSelection(next);
    wxCommandEvent select(wxEVT_LISTBOX, WizResourceNamesId);
    // Called directly because SetSelection sends no event. The handler reads the selection from
    // the list and not from the event.
    OnNameSelect(select);
}

void WizProjctResrcProps::OnPageChanged(wxWizardEvent& event) {
    event.Skip();
    // A backward arrival leaves the page as the user left it.
    if (!event.GetDirection()) return;
    // Taken from m_rows, not from the project, so descriptions edited on an earlier visit are
    // shown again.
    m_description->ChangeValue(m_currentRow >= 0 ? m_rows[size_t(m_currentRow)].description : wxString());
    m_shownRow = m_currentRow;
    ShowRowScope(m_currentRow);
    m_descriptionChanged = false;
}

void WizProjctResrcProps::OnPageChanging(wxWizardEvent& event) {
    if (!event.GetDirection()) {
        // Going back only brings the hidden list in line with the stored scopes; a description
        // still being edited stays pending in its field.
        for (size_t row = 0; row < m_rows.size(); ++row) m_scopes->SetString(unsigned(row), ScopeName(m_rows[row].scope));
        return;
    }
    if (!m_project || m_project->GetElementCount() == 0) {
        ShowWizardError(_("No Resources Found to Create Project"), _("Invalid Project"));
        event.Veto();
        return;
    }
    // No new selection comes to store the last edit, so it is stored here for all selected rows.
    for (int row : m_selection) {
        if (m_descriptionChanged) m_rows[size_t(row)].description = m_description->GetValue();
        if (m_currentScope >= 0 && row != m_mainRow) SetRowScope(row, m_currentScope);
    }
    m_descriptionChanged = false;
    // One choice per row, in list order, including the rows the user never touched.
    std::vector<ResourceChoice> choices;
    for (size_t row = 0; row < m_rows.size(); ++row)
        choices.push_back(ResourceChoice{m_names->GetString(unsigned(row)), m_rows[row].scope, m_rows[row].description});
    // Without project settings nothing is placed, and the page change is vetoed just as when
    // placing fails.
    if (!m_projectInfo || !PlaceProjectResources(*m_project, *m_projectInfo, choices, m_workFolder, m_wizard))
        event.Veto();
}

}  // namespace zorpwiz
