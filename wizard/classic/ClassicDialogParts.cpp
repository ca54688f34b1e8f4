/*
 * Creates the controls shared by the classic dialogs, stores them in the dialog's members and
 * sizes the window around them. A wizard measures the dialog, adds its groups to one top sizer
 * from top to bottom, and fits the dialog last, because the height comes from the finished sizer.
 * Separately, the template search yields master and partner pairs that fill the two lists, which
 * must exist by then.
 */
#include "ClassicDialogParts.h"

#include "ClassicLayout.h"
#include "DBMWizard.h"
#include "MBCSPath.h"
#include "WizDialogBox.h"
#include "WizGlobals.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>

#include <algorithm>
#include <utility>

namespace zorpwiz {

// layoutSizes needs two entries, base width first and options percentage second, the order
// DbmDialogSizes returns.
ClassicDialogMeasures MeasureClassicDialog(WizDialogBox* d, const wxArrayInt& layoutSizes) {
    ClassicDialogMeasures measures;
    measures.charWidth = d->GetCharWidth();
    measures.charHeight = d->GetCharHeight();
    measures.baseWidth = layoutSizes[0];
    measures.optionsPercent = layoutSizes[1];
    // The wider of the dialog's and the system's character widths decides, and 8 pixels or more
    // counts as wide.
    measures.minButton = ClassicMinButtonWidth(std::max(measures.charWidth, GetWizardGlobals().systemCharWidth) > 7);
    return measures;
}

// The group holds addresses of the dialog's pointer members, not the controls themselves.
// AddClassicFileGroup creates the controls and writes them through these addresses, so the dialog
// must outlive the group.
ClassicFileGroup ClassicDataFileGroup(WizDialogBox* d, const wxString& caption) {
    ClassicFileGroup group;
    group.caption = caption;
    group.comboId = ID_DATA_COMBO, group.loadId = ID_DATA_LOAD, group.createId = ID_DATA_CREATE;
    group.templatesId = ID_DATA_TEMPLATES;
    group.combo = &d->dataCombo, group.load = &d->dataLoadButton, group.create = &d->dataCreateButton;
    group.templates = &d->dataTemplatesButton, group.preview = &d->dataPreview;
    return group;
}

ClassicFileGroup ClassicMasterFileGroup(WizDialogBox* d, const wxString& caption) {
    ClassicFileGroup group;
    group.caption = caption;
    group.comboId = ID_MASTER_COMBO, group.loadId = ID_MASTER_LOAD, group.createId = ID_MASTER_CREATE;
    group.templatesId = ID_MASTER_TEMPLATES;
    group.combo = &d->masterCombo, group.load = &d->masterLoadButton, group.create = &d->masterCreateButton;
    group.templates = &d->masterTemplatesButton, group.preview = &d->masterPreview;
    return group;
}

// Every pointer of the group except hiddenCombo must be set, as each is written without a test.
// The list and buttons are children of the static box, while the preview beside it belongs to the
// dialog.
void AddClassicFileGroup(WizDialogBox* d, wxSizer* top, const ClassicFileGroup& group, int previewLines,
                         int screenWidth) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* box = new wxStaticBoxSizer(new wxStaticBox(d, NextWizardControlId(), group.caption), wxVERTICAL);
    wxWindow* boxWindow = box->GetStaticBox();
    // The hidden list is not added to a sizer, so it takes no room in the box.
    if (group.hiddenCombo) {
        *group.hiddenCombo = new wxComboBox(boxWindow, NextWizardControlId(), wxEmptyString, wxDefaultPosition,
                                            wxDefaultSize, 0, nullptr, wxCB_READONLY);
        (*group.hiddenCombo)->Hide();
    }
    *group.combo = new wxComboBox(boxWindow, group.comboId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                  nullptr, wxCB_READONLY);
    *group.load = new wxButton(boxWindow, group.loadId, _("Load"));
    *group.create = new wxButton(boxWindow, group.createId, _("Create"));
    *group.templates = new wxButton(boxWindow, group.templatesId, _("Templates"));
    box->Add(*group.combo, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    const int gap = screenWidth < 1024 ? 4 : 8;
    box->Add(*group.load, 0, wxLEFT | wxTOP, 10);
    // The next button's top border adds 10 to this spacer, so Load and Create stand 10 pixels
    // apart on screens narrower than 1024 and 14 on others.
    box->AddSpacer(gap - 4);
    box->Add(*group.create, 0, wxLEFT | wxTOP, 10);
    box->Add(*group.templates, 0, wxLEFT | wxTOP | wxBOTTOM, 10);
    *group.preview = new wxTextCtrl(d, NextWizardControlId(), wxEmptyString, wxDefaultPosition,
                                    wxSize(-1, previewLines * d->GetCharHeight()),
                                    wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH);
    // The proportions share out the row's width. Its height is not stretched and comes from the
    // taller of the box and the preview lines.
    row->Add(box, 30, wxEXPAND | wxRIGHT, 4);
    row->Add(*group.preview, 70, wxEXPAND);
    top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
}

int ClassicMinButtonWidth(bool wideCharacters) { return wideCharacters ? 72 : 62; }

wxButton* NewClassicBrowseButton(WizDialogBox* d, wxWindow* parent, int minButton) {
    auto* button = new wxButton(parent, ID_FORM_BROWSE, _("Browse..."));
    // A caption of 50 pixels at character width 8 asks for 74, which wins over a minButton of 72.
    const int captionWidth = button->GetTextExtent(_("Browse...")).x + 3 * d->GetCharWidth();
    button->SetMinSize(wxSize(std::max(minButton, captionWidth), -1));
    return button;
}

void AddClassicSaveAsGroup(WizDialogBox* d, wxSizer* top, const wxString& masterLabel, int fieldWidth) {
    auto* saveAs = new wxStaticBoxSizer(new wxStaticBox(d, NextWizardControlId(), wxEmptyString), wxVERTICAL);
    // Two columns, 8 pixels between rows and 1 between columns. The cells fill in the order of the
    // Add calls, so each label must directly precede its field.
    auto* grid = new wxFlexGridSizer(2, 8, 1);
    wxWindow* box = saveAs->GetStaticBox();
    grid->Add(new wxStaticText(box, NextWizardControlId(), _("Save Data File As:")), 0, wxALIGN_CENTER_VERTICAL);
    d->newDataNameText =
        new wxTextCtrl(box, ID_NEW_DATA_NAME, wxEmptyString, wxDefaultPosition, wxSize(fieldWidth, -1));
    grid->Add(d->newDataNameText);
    grid->Add(new wxStaticText(box, NextWizardControlId(), masterLabel), 0, wxALIGN_CENTER_VERTICAL);
    d->newMasterNameText =
        new wxTextCtrl(box, ID_NEW_MASTER_NAME, wxEmptyString, wxDefaultPosition, wxSize(fieldWidth, -1));
    grid->Add(d->newMasterNameText);
    saveAs->Add(grid, 0, wxALL, 10);
    top->Add(saveAs, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
}

// Each call adds two cells, the label and a row of field and spin button, so the grid needs two
// columns to keep them on one line. The new controls go back to the caller through the reference
// parameters.
void AddClassicNumberRow(WizDialogBox* d, wxWindow* parent, wxFlexGridSizer* grid, const wxString& label,
                         wxStaticText*& labelCtrl, int textId, long textStyle, int widthTenths, wxTextCtrl*& text,
                         int spinId, wxSpinButton*& spin) {
    labelCtrl = new wxStaticText(parent, NextWizardControlId(), label);
    // Multiplying before dividing keeps the tenths: width 8 with 45 tenths gives 36 pixels.
    text = new wxTextCtrl(parent, textId, wxEmptyString, wxDefaultPosition,
                          wxSize(d->GetCharWidth() * widthTenths / 10, -1), textStyle);
    // The toolkit's own size: a smaller spin button squeezes its arrows.
    spin = new wxSpinButton(parent, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_WRAP);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(text, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(labelCtrl, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(row);
}

// Clear drops old entries and the selection, so the list can be refilled without duplicates, but
// the caller must select an entry afterwards.
void FillClassicOrientationChoice(wxChoice* choice) {
    choice->Clear();
    for (const wxString& entry : {_("PORT (portrait)"), _("LAND (landscape)"), _("IPORT (inverse portrait)"),
                                  _("ILAND (inverse landscape)")})
        choice->Append(entry);
}

// The index carries the meaning: 0 none, 1 regular, 2 tumble.
void FillClassicDuplexChoice(wxChoice* choice) {
    choice->Clear();
    for (const wxString& entry : {_("None"), _("Regular Duplex"), _("Tumble Duplex")}) choice->Append(entry);
}

// Only builds the event; the caller passes it on. Any chosen entry, such as index 3, becomes
// position 0, so the position does not tell which file was chosen.
wxSpinEvent ClassicChoiceSpinEvent(const wxCommandEvent& event) {
    wxSpinEvent spin(wxEVT_SCROLL_THUMBTRACK);
    spin.SetPosition(event.GetInt() < 0 ? -1 : 0);
    return spin;
}

void AddClassicBottomButtons(WizDialogBox* d, wxSizer* top, int minButton) {
    const int cw = d->GetCharWidth();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // The stretching space takes up the spare width and pushes the buttons to the right.
    buttons->AddStretchSpacer();
    for (const auto& button : {std::make_pair(wxID_ABOUT, _("About")), std::make_pair(wxID_OK, _("OK")),
                               std::make_pair(wxID_HELP, _("Help")), std::make_pair(wxID_CANCEL, _("Cancel"))}) {
        auto* b = new wxButton(d, button.first, button.second);
        // The caption gets about 3.9 character widths of room: at width 8 that is 31 pixels, so a
        // 30-pixel caption asks for 61 and minButton decides.
        b->SetMinSize(wxSize(std::max(minButton, b->GetTextExtent(button.second).x + cw * 39 / 10), -1));
        buttons->Add(b, 0, wxLEFT, 5);
    }
    top->Add(buttons, 0, wxEXPAND | wxALL, 10);
}

void FitClassicDialog(WizDialogBox* d, wxSizer* top, int width, int baseWidth, int minHeight) {
    d->SetSizer(top);
    // The sizes are the window's, frame included: the frame's title bar
    // comes on top of what the controls need.
    const int height = std::max(minHeight, d->ClientToWindowSize(top->CalcMin()).y);
    d->SetSize(width, height);
    // Equal minimum and maximum heights fix the height. The width can grow without limit but not
    // shrink below baseWidth.
    d->SetSizeHints(wxSize(baseWidth, height), wxSize(-1, height));
    d->Layout();
    // Centring comes last because the position depends on the final size.
    d->Centre(wxBOTH);
}

// Each caption counts with four character widths of room: 180 pixels at width 8 count as 212. Only
// the widest one goes into the width.
void FitClassicDialogToContent(WizDialogBox* d, wxSizer* top, int baseWidth, std::initializer_list<wxString> fileCaptions,
                               int narrowFactor, int wideFactor, int minHeight) {
    const int cw = d->GetCharWidth();
    const int contentWidth = ClassicContentWidth(GetWizardGlobals().systemCharWidth, cw, narrowFactor, wideFactor);
    int widestCaption = 0;
    for (const wxString& caption : fileCaptions)
        widestCaption = std::max(widestCaption, d->GetTextExtent(caption).x + 4 * cw);
    FitClassicDialog(d, top, ClassicDialogWidth(baseWidth, widestCaption, contentWidth), baseWidth, minHeight);
}

std::vector<ClassicTemplatePair> FindClassicTemplates(const wxString& templateFolder, const wxString& masterPattern,
                                                      const wxString& partnerExtension,
                                                      const std::function<void(ClassicTemplatePair&)>& noPartner) {
    std::vector<ClassicTemplatePair> found;
    wxDir folder(templateFolder);
    // A template folder that is missing or cannot be opened gives an empty list, not an error
    // result.
    if (!wxFileName::DirExists(templateFolder) || !folder.IsOpened()) return found;
    wxString sub;
    // Masters lying directly in the template folder are not found. Without wxDIR_DIRS in its
    // flags, GetAllFiles does not go below the subfolder either.
    for (bool more = folder.GetFirst(&sub, wxEmptyString, wxDIR_DIRS); more; more = folder.GetNext(&sub)) {
        wxArrayString masters;
        wxDir::GetAllFiles(MBCS_JoinPath(templateFolder, sub) + "/", &masters, masterPattern, wxDIR_FILES);
        for (const wxString& master : masters) {
            ClassicTemplatePair pair{MBCS_FileNameFromPath(master, false), master, wxString(), wxString()};
            const wxString partner = ReplaceExtension(master, partnerExtension);
            if (wxFileName::FileExists(partner)) {
                pair.partnerPath = partner;
                pair.partnerName = MBCS_FileNameFromPath(partner, false);
            } else {
                // The callback sees the master's name and path with both partner fields empty, and
                // may fill them. It must be callable, since an empty std::function throws when
                // called.
                noPartner(pair);
            }
            found.push_back(pair);
        }
    }
    std::sort(found.begin(), found.end(), [](const ClassicTemplatePair& a, const ClassicTemplatePair& b) {
        return a.masterName != b.masterName ? a.masterName < b.masterName : a.masterPath < b.masterPath;
    });
    return found;
}

// Entry i of both lists, both path arrays and the pairs describes the same template, so they are
// cleared and filled together. Sorting or removing entries in one alone would attach the wrong
// path to a name.
void FillClassicTemplateLists(WizDialogBox* d, const std::vector<ClassicTemplatePair>& found) {
    d->masterCombo->Clear();
    d->dataCombo->Clear();
    d->masterPaths.clear();
    d->dataPaths.clear();
    d->pairs.clear();
    for (const ClassicTemplatePair& pair : found) {
        d->masterCombo->Append(pair.masterName);
        d->masterPaths.Add(pair.masterPath);
        d->dataCombo->Append(pair.partnerName);
        d->dataPaths.Add(pair.partnerPath);
        d->pairs.Add(pair.masterName + "|" + pair.partnerName);
    }
    // SetSelection sends no selection event, so the caller must refresh whatever depends on the
    // choice. An empty result leaves both lists without a selection.
    if (!found.empty()) {
        d->masterCombo->SetSelection(0);
        d->dataCombo->SetSelection(0);
    }
}

}  // namespace zorpwiz
