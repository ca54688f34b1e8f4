// The image and segment call dialog: ICALL, SCALL and FCALL.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "CallCommand.h"
#include "CallControls.h"
#include "CallResourceButtons.h"
#include "JobBuilders.h"
#include "MOVESubPanel.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "PageTokens.h"
#include "text/ZORPPsprintf.h"

namespace {

// String system and SETVAR variables, database fields.
const int kFileKinds = 4 | 64 | 256;
// Integer and real system and SETVAR variables, database fields.
const int kNumberKinds = 1 | 2 | 16 | 32 | 256;

// The label is translated here, so callers pass the plain English literal. The box is placed to
// the right of a control that must itself be placed already. The pointer is returned for callers
// that later read the box or disable it.
wxCheckBox* AddCheck(MyMenu& menu, MyDialog* d, int id, const char* label, bool value, wxWindow* beside) {
    auto* box = new wxCheckBox(d, id, wxGetTranslation(label));
    box->SetValue(value);
    menu.PlaceControlBeside(d, beside, wxRight, box, 30, 0);
    return box;
}

// The initial text is read straight from the entries, so the selection must be a valid index into
// them; wxNOT_FOUND has to be replaced before the call.
wxComboBox* AddList(MyDialog* d, const wxArrayString& entries, int selection) {
    auto* box = new wxComboBox(d, 6399, entries[size_t(selection)], wxDefaultPosition, wxDefaultSize, entries,
                               wxCB_READONLY);
    box->SetSelection(selection);
    return box;
}

// Turns a position code into its row in the alignment list, the reverse of the table lookup made
// when the dialog is accepted. A code that is not in the table selects row 0.
int PositionIndex(int code) {
    for (int i = 0; i < 9; ++i)
        if (CallPositionCodes[i] == code) return i;
    return 0;
}

}  // namespace

// Runs the whole dialog for one call: take defaults or read the edited command, build the
// controls, set their starting states, show the dialog and write the command. Action 301 inserts
// and any other action edits. It returns true only after the result has been handed to the menu; a
// refused read or a cancelled dialog returns false.
bool ZORPImageCallCmd(MyMenu& menu, int action, const wxString& keyword) {
    const bool edit = action != 301;
    const bool image = keyword == "ICALL";
    CallValues v = DefaultCallValues(keyword);
    // Cleared for both actions, so that an insertion does not carry text left from an earlier
    // edit.
    menu.m_trailingText.clear();
    if (edit) {
        if (menu.m_insideRPE) {
            menu.ShowInsideRPEError();
            return false;
        }
        // The read overwrites the defaults in v. On failure the function leaves before the menu's
        // replace position is changed.
        if (!ReadCallCommand(menu, keyword, v)) {
            menu.ShowParamsError(keyword);
            return false;
        }
        menu.m_replaceStart = v.replaceStart;
        menu.CollectRestOfLine();
    } else {
        // A new call starts its move at the picked point; an edited one keeps the move that was
        // read.
        v.move.x = wxString::Format("%d", menu.m_pickX);
        v.move.y = wxString::Format("%d", menu.m_pickY);
    }
    const int dialogId = image ? 6207 : 6208;
    wxString title;
    psprintf(title, edit ? wxGetTranslation("Edit %s Command") : wxGetTranslation("Insert %s Command"), keyword);
    // Without the extra width and height, ICALL gets 520 by 350 and the segment calls 570 by 560,
    // since they have more rows and the encapsulation box. An in-line definition adds 70 to the
    // height for its multi-line field, giving 630 for a segment.
    const wxSize size(520 + 6 * menu.m_extraWidth + (image ? 0 : 50),
                      340 + 2 * menu.m_extraHeight + (image ? 10 : 220) + (v.inlineDefinition ? 70 : 0));
    MyDialog* d = new MyDialog(&menu, keyword, wxString(), menu.m_parent, dialogId, title, wxDefaultPosition, size);
    // ShowModal() does not destroy a wxDialog, so the controls can still be read after it returns.
    // The owner has to stay in scope until the last of those reads.
    const MyDialogPtr owner(d);
    d->CentreOnParent(wxBOTH);
    if (!edit) d->m_page.candidatePaths.Add(LibraryPath(menu.m_qmfDir, image ? "imglib" : "formlib", v.file));
    // The dialog's methods cannot see this function's locals, so the controls are also recorded in
    // the dialog's members. This has to be done before the handlers are called further down.
    CallRows& rows = d->m_rows.call;
    wxWindow** slots = d->m_call.controls;

    auto* fileLabel = new wxStaticText(d, 6399, _("File Name"));
    // wxHSCROLL keeps long lines of an in-line definition from wrapping, so its line structure
    // stays visible.
    const long fileStyle = v.inlineDefinition ? wxTE_MULTILINE | wxHSCROLL : 0;
    auto* file = new MyTextCtrl(d, 6393, v.file, wxDefaultPosition, wxDefaultSize, fileStyle, kFileKinds);
    menu.PlaceControlBelow(d, d, wxTop, fileLabel, file, 40, 10, 0, 0, 70);
    auto* browse = new wxButton(d, image ? 6024 : 6026, _("Browse"));
    menu.PlaceControlBeside(d, file, wxRight, browse, 14, 0);
    auto* preview = new wxButton(d, 6033, _("Preview"));
    menu.PlaceControlBeside(d, browse, wxRight, preview, 14, 0);
    slots[CallFileField] = file;
    d->m_page.nameFields[0] = file;
    d->m_rows.resource.fileFields[0] = file;
    d->m_rows.inlineResource = v.inlineDefinition;

    wxWindow* above = file;
    // Each row hangs below the control placed last and then becomes the anchor itself, so the
    // order of the calls is the order on screen. The label is stored as well, so that it can be
    // enabled and disabled together with its field.
    auto row = [&](const char* label, wxWindow* control, wxWindow** labelSlot) {
        auto* text = new wxStaticText(d, 6399, wxGetTranslation(label));
        menu.PlaceControlBelow(d, above, wxBottom, text, control, 25, 10, 0, 0, 0);
        *labelSlot = text;
        above = control;
    };
    auto* scale = new MyTextCtrl(d, 6399, ShownScale(menu, v.scale), wxDefaultPosition, wxDefaultSize, 0, kNumberKinds);
    rows.scaleField = scale;
    row("Scale Factor (%)", scale, &rows.scaleLabel);
    auto* rotation = new MyTextCtrl(d, 6399, v.rotation, wxDefaultPosition, wxDefaultSize, 0, kNumberKinds);
    rows.rotationField = rotation;
    row("Rotation Degrees\n(+ is CCW)", rotation, &rows.rotationLabel);
    wxArrayString positions;
    for (int i = 0; i < 9; ++i) positions.Add(CallPositionEntry(i));
    auto* align = AddList(d, positions, PositionIndex(v.position));
    rows.alignCombo = align;
    row("Alignment", align, &rows.alignLabel);
    // The result is not kept, because the final reading asks whether the alignment list is
    // enabled, not whether this box is checked.
    AddCheck(menu, d, image ? 5999 : 6000, "Use Alignment", v.alignGiven, align);
    slots[CallScaleField] = scale;
    slots[CallRotationField] = rotation;
    slots[CallAlignBox] = align;

    // These stay null for ICALL. Each later use must therefore be guarded by the image flag, by
    // the SCALL test or by a null check.
    wxCheckBox *specifyScale = nullptr, *specifyRotation = nullptr, *caching = nullptr, *fitInBox = nullptr;
    wxComboBox *fit = nullptr, *boxRotation = nullptr;
    wxRadioBox* encapsulation = nullptr;
    if (!image) {
        specifyScale = AddCheck(menu, d, 6011, "Specify Scale Factor", v.scaleGiven, scale);
        specifyRotation = AddCheck(menu, d, 6013, "Specify Rotation", v.rotationGiven, rotation);
        wxArrayString modes;
        // The list order is the fit mode's number, from 0 for None to 3 for Place-in-Box. The
        // selection index is stored back as the mode, so reordering the entries would change what
        // is written.
        for (const char* mode : {"None", "Fill-in-Box", "Stretch-in-Box", "Place-in-Box"})
            modes.Add(wxGetTranslation(mode));
        fit = AddList(d, modes, v.fitMode);
        rows.extraAlignCombo = fit;
        row("Extra Alignment", fit, &rows.extraAlignLabel);
        // Pass 0 builds the width and pass 1 the height. They go to slots 5 and 6, which works
        // only while the two slot constants are adjacent.
        for (int i = 0; i < 2; ++i) {
            auto* field = new MyTextCtrl(d, 6399, i == 0 ? v.boxWidth : v.boxHeight, wxDefaultPosition,
                                         wxDefaultSize, 0, kNumberKinds);
            rows.boxFields[i] = field;
            row(i == 0 ? "Box Width" : "Box Height", field, &rows.boxLabels[i]);
            slots[CallBoxWidthField + i] = field;
        }
        // These two boxes sit beside the width and height fields, so they can only be made after
        // the loop has filled boxFields.
        caching = AddCheck(menu, d, 6016, "Use Resource Caching", v.caching, rows.boxFields[0]);
        fitInBox = AddCheck(menu, d, 6018, "Use Fit-in-Box Option", v.fitInBox, rows.boxFields[1]);
        wxArrayString angles;
        for (const char* angle : {"0", "90", "180", "270"}) angles.Add(angle);
        const int angle = angles.Index(v.boxRotation);
        // A rotation outside the four listed angles selects the first entry: 270 gives index 3,
        // while 45 is not found and gives 0.
        boxRotation = AddList(d, angles, angle == wxNOT_FOUND ? 0 : angle);
        rows.boxRotationCombo = boxRotation;
        row("Rotation Degrees\n    (within box)", boxRotation, &rows.boxRotationLabel);
        slots[CallFitBox] = fit;
        slots[CallBoxRotationBox] = boxRotation;
    }
    // The panel goes under the last row built, which is the alignment for ICALL and the box
    // rotation for the segment calls.
    d->m_positionPanel = new MOVESubPanel(d, above, true, v.move.gep, 25, v.move.x, v.move.y, v.move.moveH,
                                          v.move.moveHR, v.move.moveTo, 20, 0, 0);
    if (!image) {
        const wxString choices[] = {_("Use SCALL (segment won't produce side effects)"),
                                    _("Use FCALL (segment can produce side effects)")};
        encapsulation = new wxRadioBox(d, 6010, _("Encapsulation"), wxDefaultPosition, wxDefaultSize, 2, choices, 2,
                                       wxRA_SPECIFY_ROWS);
        encapsulation->SetSelection(keyword == "FCALL" ? 1 : 0);
        menu.PlaceControlBelow(d, d->m_positionPanel, wxBottom, nullptr, encapsulation, 80, 10, 0, 0, 0);
        // Overrides the left edge just set by the placement, so that the wide radio box starts 10
        // pixels from the dialog's edge. The placement must come first, because a window has no
        // constraints object until one is set.
        encapsulation->GetConstraints()->left.SameAs(d, wxLeft, 10);
    }
    d->Layout();

    // Starting states, then the rules once.
    scale->Enable(v.scaleGiven);
    rows.scaleLabel->Enable(v.scaleGiven);
    // Setting a check box or a list selection from code sends no wxWidgets event, so the handlers
    // are called by hand with a blank one.
    wxCommandEvent empty;
    if (image) {
        d->OnImageOptionCheck(empty);
    } else {
        // FCALL is written without scale and rotation, so their check boxes are switched off.
        if (keyword == "FCALL") {
            specifyScale->Enable(false);
            specifyRotation->Enable(false);
        }
        d->OnRotationCheck(empty);
        d->OnCallAlignmentCheck(empty);
        d->OnResourceCachingCheck(empty);
        d->OnEncapsulationSelect(empty);
        // Done after the handlers, so that none of these calls can enable the two boxes again.
        // Disabling a check box does not change its value.
        if (v.inlineDefinition) {
            caching->Enable(false);
            fitInBox->Enable(false);
        }
    }
    BindBrowseCandidates(d);

    // Any result but 5100 leaves before a command is written.
    if (d->ShowModal() != 5100) return false;
    CallEntries e;
    // The radio box decides the keyword written, so an edited SCALL can become an FCALL and the
    // reverse.
    e.keyword = image ? wxString("ICALL") : encapsulation->GetSelection() == 1 ? wxString("FCALL") : wxString("SCALL");
    e.file = file->GetValue();
    e.scale = scale->GetValue();
    e.rotation = rotation->GetValue();
    const bool segment = e.keyword == "SCALL";
    // ICALL writes scale and rotation in every case and FCALL in none. SCALL writes each one only
    // if its field is enabled and its check box is set. The SCALL test comes first and also keeps
    // the null check boxes of ICALL from being used.
    e.writeScale = image || (segment && scale->IsEnabled() && specifyScale->GetValue());
    e.writeRotation = image || (segment && rotation->IsEnabled() && specifyRotation->GetValue());
    e.writeAlignment = align->IsEnabled();
    e.writeFitMode = segment && fit->IsEnabled();
    // With no selection the index is -1, which std::max turns into row 0 instead of reading before
    // the table.
    e.position = CallPositionCodes[std::max(0, align->GetSelection())];
    if (fit) e.fitMode = std::max(0, fit->GetSelection());
    e.caching = caching && caching->GetValue() && e.keyword != "FCALL";
    // The width field's enabled state stands for the whole fit-in-box group. When it is off, the
    // three box entries stay empty.
    e.fitInBox = !image && rows.boxFields[0]->IsEnabled();
    if (e.fitInBox) {
        // The cast holds because the loop above stored MyTextCtrl objects in both places.
        e.boxWidth = static_cast<MyTextCtrl*>(rows.boxFields[0])->GetValue();
        e.boxHeight = static_cast<MyTextCtrl*>(rows.boxFields[1])->GetValue();
        e.boxRotation = boxRotation->GetValue();
    }
    e.moveText = d->m_positionPanel->GetMoveText();
    SetPageCommandResult(menu, WriteCallCommand(menu, e, v), keyword);
    return true;
}
