#include "ClassicDialogParts.h"

#include "DBMWizard.h"
#include "MBCSPath.h"
#include "WizDialogBox.h"
#include "WizGlobals.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>
#include <utility>

namespace zorpwiz {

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

void AddClassicFileGroup(WizDialogBox* d, wxSizer* top, const ClassicFileGroup& group, int previewLines,
                         int screenWidth) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* box = new wxStaticBoxSizer(new wxStaticBox(d, NextWizardControlId(), group.caption), wxVERTICAL);
    wxWindow* boxWindow = box->GetStaticBox();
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
    box->AddSpacer(gap - 4);
    box->Add(*group.create, 0, wxLEFT | wxTOP, 10);
    box->Add(*group.templates, 0, wxLEFT | wxTOP | wxBOTTOM, 10);
    *group.preview = new wxTextCtrl(d, NextWizardControlId(), wxEmptyString, wxDefaultPosition,
                                    wxSize(-1, previewLines * d->GetCharHeight()),
                                    wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH);
    row->Add(box, 30, wxEXPAND | wxRIGHT, 4);
    row->Add(*group.preview, 70, wxEXPAND);
    top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
}

int ClassicMinButtonWidth(bool wideCharacters) { return wideCharacters ? 72 : 62; }

void AddClassicBottomButtons(WizDialogBox* d, wxSizer* top, int minButton) {
    const int cw = d->GetCharWidth();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    for (const auto& button : {std::make_pair(wxID_ABOUT, _("About")), std::make_pair(wxID_OK, _("OK")),
                               std::make_pair(wxID_HELP, _("Help")), std::make_pair(wxID_CANCEL, _("Cancel"))}) {
        auto* b = new wxButton(d, button.first, button.second);
        b->SetMinSize(wxSize(std::max(minButton, b->GetTextExtent(button.second).x + cw * 39 / 10), -1));
        buttons->Add(b, 0, wxLEFT, 5);
    }
    top->Add(buttons, 0, wxEXPAND | wxALL, 10);
}

void FitClassicDialog(WizDialogBox* d, wxSizer* top, int width, int baseWidth, int minHeight) {
    d->SetSizer(top);
    const int height = std::max(minHeight, top->CalcMin().y);
    d->SetSize(width, height);
    d->SetSizeHints(wxSize(baseWidth, height), wxSize(-1, height));
    d->Layout();
    d->Centre(wxBOTH);
}

std::vector<ClassicTemplatePair> FindClassicTemplates(const wxString& templateFolder, const wxString& masterPattern,
                                                      const wxString& partnerExtension,
                                                      const std::function<void(ClassicTemplatePair&)>& noPartner) {
    std::vector<ClassicTemplatePair> found;
    wxDir folder(templateFolder);
    if (!wxFileName::DirExists(templateFolder) || !folder.IsOpened()) return found;
    wxString sub;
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
    if (!found.empty()) {
        d->masterCombo->SetSelection(0);
        d->dataCombo->SetSelection(0);
    }
}

}  // namespace zorpwiz
