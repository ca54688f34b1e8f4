// The SETFORM / SETBFORM dialog.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "CallResourceButtons.h"
#include "FormCommand.h"
#include "JobBuilders.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "PageTokens.h"
#include "RPELines.h"
#include "ZORPProject.h"
#include "text/ZORPPsprintf.h"

namespace {

// String system and SETVAR variables, database fields, picked names at the insertion point.
const int kFormKinds = 4 | 64 | 256 | 4096;
// Integer system and SETVAR variables, database fields.
const int kPlaneKinds = 1 | 16 | 256;

// The returned function keeps the bare project pointer, so it must not outlive the project; here
// it is used only during one WriteFormCommand call. With no project or an unknown name it returns
// false and leaves `isForm` untouched, which sends the caller to its test of the name's ending.
FormLookup ProjectFormLookup(ZORPProject* project) {
    return [project](const wxString& name, bool* isForm) {
        if (!project) return false;
        const int index = project->Find(name);
        if (index < 0) return false;
        // An element whose file cannot be read counts as no form.
        *isForm = IsFSHOWOnlyForm(project->ItemElement(unsigned(index)).GetPath());
        return true;
    };
}

// The label is passed untranslated and looked up here. The dialog is the box's parent and destroys
// it.
wxCheckBox* AddCheck(MyDialog* d, int id, const char* label, bool value) {
    auto* box = new wxCheckBox(d, id, wxGetTranslation(label));
    box->SetValue(value);
    return box;
}

}  // namespace

// Any action but 301 edits the command at the keyword. An insert keeps the FormValues defaults, so
// its dialog opens with copy.frm and with both optional operands unticked.
bool ZORPSetFormCmd(MyMenu& menu, int action, const wxString& keyword) {
    const bool edit = action != 301;
    FormValues v;
    menu.m_trailingText.clear();
    if (edit) {
        if (!ReadFormCommand(menu, v)) {
            menu.ShowParamsError(keyword);
            return false;
        }
        // The replaced span begins at the form operand, so the old operands go together with the
        // keyword. This is set before the dialog opens and stays set when the user cancels.
        menu.m_replaceStart = v.replaceStart;
        menu.CollectRestOfLine();
    }
    wxString title;
    psprintf(title, edit ? wxGetTranslation("Edit %s Command") : wxGetTranslation("Insert %s Command"),
             "SETFORM/SETBFORM");
    // With no extra width or height the dialog is 460 by 370, or 440 high for an in-line form,
    // whose field needs the room.
    const wxSize size(5 * (92 + menu.m_extraWidth), 370 + menu.m_extraHeight * 5 / 2 + (v.inlineForm ? 70 : 0));
    MyDialog* d = new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6206, title, wxDefaultPosition, size);
    // Owns the dialog until the function returns, on cancel too, so the controls can still be read
    // after ShowModal.
    const MyDialogPtr owner(d);
    d->CentreOnParent(wxBOTH);
    PageDialogSlots& s = d->m_page;
    if (!edit) s.candidatePaths.Add(LibraryPath(menu.m_qmfDir, "formlib", v.form));

    auto* formLabel = new wxStaticText(d, 6399, _("Formname"));
    // Only an in-line definition may run over several lines; horizontal scrolling keeps its long
    // lines unwrapped.
    const long formStyle = v.inlineForm ? wxTE_MULTILINE | wxHSCROLL : 0;
    auto* form = new MyTextCtrl(d, 6392, v.form, wxDefaultPosition, wxDefaultSize, formStyle, kFormKinds);
    menu.PlaceControlBelow(d, d, wxTop, formLabel, form, 50, 10, 0, 0, v.inlineForm ? 150 : 0);
    auto* browse = new wxButton(d, 6025, _("Browse"));
    menu.PlaceControlBeside(d, form, wxRight, browse, 15, 0);
    auto* preview = new wxButton(d, 6032, _("Preview"));
    menu.PlaceControlBelow(d, browse, wxBottom, nullptr, preview, 15, 5, 0, 0, 0);
    // Replaces the left edge set by PlaceControlBelow, so that Preview lines up under Browse.
    preview->GetConstraints()->left.SameAs(browse, wxLeft);
    s.nameFields[0] = form;
    d->m_rows.resource.fileFields[0] = form;
    d->m_rows.inlineResource = v.inlineForm;

    s.planeLabel = new wxStaticText(d, 6399, _("Plane Number"));
    auto* plane = new MyTextCtrl(d, 6399, v.plane, wxDefaultPosition, wxDefaultSize, 0, kPlaneKinds);
    s.planeField = plane;
    menu.PlaceControlBelow(d, preview, wxBottom, s.planeLabel, plane, 30, 10, 0, 0, 0);
    auto* planeCheck = AddCheck(d, 6005, "Specify Plane Number", v.planePresent);
    menu.PlaceControlBeside(d, plane, wxRight, planeCheck, 35, 0);

    s.copiesLabel = new wxStaticText(d, 6399, _("Copies Selection"));
    auto* copies = new MyTextCtrl(d, 6399, v.copies, wxDefaultPosition, wxDefaultSize, 0, 0);
    s.copiesField = copies;
    menu.PlaceControlBelow(d, plane, wxBottom, s.copiesLabel, copies, 30, 10, 0, 0, 0);
    auto* copiesCheck = AddCheck(d, 6006, "Specify Copies Selection", v.copiesPresent);
    menu.PlaceControlBeside(d, copies, wxRight, copiesCheck, 35, 0);

    // The keyword only sets the starting state. The box decides what is written, so clearing it
    // while editing SETBFORM turns the command into SETFORM.
    auto* back = AddCheck(d, 6318, "Set Back Side Form", keyword == "SETBFORM");
    menu.PlaceControlBelow(d, copies, wxBottom, nullptr, back, 40, 10, 0, 0, 0);
    const wxString caution = wxGetTranslation(" Caution: If using Plane Number, make sure value is <= SETMAXFORM.") +
                             wxGetTranslation(" \nIf using Copies Selection, make sure max value is <= SETCYCLECOPY.") +
                             wxGetTranslation(" \nIn-line form definitions must be enclosed within {  }.");
    auto* cautionText = new wxStaticText(d, 6399, caution);
    // The height follows the translated caution text, so a longer translation still fits: 14
    // pixels above it and 10 below make up the 24.
    auto* frame = new wxStaticBox(d, 6399, wxString(), wxDefaultPosition,
                                  wxSize(-1, cautionText->GetBestSize().y + 24));
    menu.PlaceControlBelow(d, back, wxBottom, nullptr, frame, 95, 15, 0, 0, 0);
    frame->GetConstraints()->left.PercentOf(d, wxWidth, 2);
    auto* inside = new wxLayoutConstraints;
    inside->top.SameAs(frame, wxTop, 14);
    inside->centreX.SameAs(frame, wxCentreX);
    inside->width.AsIs();
    inside->height.AsIs();
    cautionText->SetConstraints(inside);
    d->Layout();
    BindBrowseCandidates(d);
    wxCommandEvent empty;
    // Setting a check box from code sends no event, so both handlers are run by hand to bring the
    // fields in line with their boxes before the dialog shows.
    d->OnPlaneNumberCheck(empty);
    d->OnCopiesSelectionCheck(empty);

    // Results other than 5100 leave without writing a command.
    if (d->ShowModal() != 5100) return false;
    FormEntries e;
    e.form = form->GetValue();
    e.plane = plane->GetValue();
    e.copies = copies->GetValue();
    // The field's enabled state, not the box, decides whether the operand is written, so the check
    // handlers must keep the two in step.
    e.planeEnabled = plane->IsEnabled();
    e.copiesEnabled = copies->IsEnabled();
    e.backSide = back->GetValue();
    // `v` goes along as the opened values, to fill in a plane or copies field left blank.
    // `keyword` is still the one the dialog opened with, even if the back side box changed the one
    // in the command text.
    SetPageCommandResult(menu, WriteFormCommand(menu, e, v, ProjectFormLookup(menu.m_project)), keyword);
    return true;
}
