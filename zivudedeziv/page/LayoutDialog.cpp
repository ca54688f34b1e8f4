// The DEFINELAYOUT and SETLAYOUT dialog: read the command, show the layout
// name and parameter rows, check and write the command.
#include "LayoutDialog.h"

#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include <memory>

#include "LayoutCommand.h"
#include "LayoutParams.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "PageBuilders.h"
#include "PageTokens.h"
#include "text/ZORPPsprintf.h"

namespace {

// True for the parameters edited in a text field. The other three use drop-down lists, so the OK
// check passes over them.
bool IsNameField(int i) { return i != LayoutMarks && i != LayoutRotate && i != LayoutFillOrder; }

}  // namespace

void OnLayoutTypeSelect(MyDialog* dialog) {
    PageDialogSlots& s = dialog->m_page;
    // A dialog without the type box counts as using parameters, which keeps its rows enabled.
    const int selection = s.layoutTypeBox ? s.layoutTypeBox->GetSelection() : 1;
    if (s.layoutNameLabel) s.layoutNameLabel->Enable(selection == 0);
    if (s.layoutNameCtrl) s.layoutNameCtrl->Enable(selection == 0);
    for (int i = 0; i < LayoutParamCount; ++i) {
        if (s.layoutCheck[i]) s.layoutCheck[i]->Enable(selection == 1);
        if (s.layoutValueCtrl[i])
            s.layoutValueCtrl[i]->Enable(selection == 1 && s.layoutCheck[i] && s.layoutCheck[i]->GetValue());
    }
}

// Action 300 edits the command at the keyword, and any other action starts a new one. Returns true
// only after the new text has been handed to SetPageCommandResult. A failed reading or a dialog
// left without OK returns false.
bool ZORPDefineLayoutCmd(MyMenu& menu, int action, const wxString& keyword) {
    LayoutCommand command;
    const bool edit = action == 300;
    if (edit) {
        switch (ReadLayoutCommand(menu, keyword, command)) {
            case LayoutReadResult::NotEnoughParams:
                menu.ShowNotEnoughParamsError(keyword);
                return false;
            case LayoutReadResult::ParamsError:
                menu.ShowParamsError(keyword);
                return false;
            case LayoutReadResult::Ok: break;
        }
        // These messages do not end the edit. The dialog still opens with the values as
        // ReadLayoutCommand left them.
        if (!command.messages.empty()) {
            wxString text = command.messages;
            if (text.EndsWith("\n")) text.RemoveLast();
            menu.ShowMessage(text, _("Error in Parameters"), wxOK | wxICON_EXCLAMATION);
        }
        menu.m_replaceStart = command.replaceStart;
        menu.m_trailingText.clear();
        menu.CollectRestOfLine();
    } else {
        ResetLayoutParams(menu);
        // A new command starts with the mandatory page size present, so both boxes come up
        // checked.
        menu.m_layoutSet[LayoutPageWidth] = menu.m_layoutSet[LayoutPageHeight] = true;
        command.useParameters = true;
        menu.m_trailingText.clear();
    }
    const bool define = keyword == "DEFINELAYOUT";

    wxString title;
    psprintf(title, edit ? wxGetTranslation("Edit %s Command") : wxGetTranslation("Insert %s Command"), keyword);
    const wxSize size((menu.m_extraWidth + 140) * 5, int(menu.m_extraHeight * 1.5 + 450));
    // OnLayoutParamCheck recognises this dialog by the id 6181 and applies the mandatory page size
    // rule only then, so the two numbers must agree.
    MyDialogPtr dialog(
        new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6181, title, wxDefaultPosition, size));
    dialog->CentreOnParent(wxBOTH);
    PageDialogSlots& s = dialog->m_page;
    const int width = dialog->GetClientSize().x;

    const wxString choices[] = {_("Use Layout Name"), _("Use Layout Parameters")};
    s.layoutTypeBox = new wxRadioBox(dialog.get(), 6182, _("Layout Type"), wxPoint(10, 10), wxDefaultSize, 2,
                                     choices, 1, wxRA_SPECIFY_COLS);
    dialog->m_radioBoxes[4] = s.layoutTypeBox;
    // DEFINELAYOUT hides the type box, so the name can take its place at the left. Otherwise the
    // name stands in the right half, beside the box.
    const int nameLeft = define ? 10 : width / 2;
    s.layoutNameLabel = new wxStaticText(dialog.get(), 6399, _("Layout Name"), wxPoint(nameLeft, 18));
    s.layoutNameCtrl = new MyTextCtrl(dialog.get(), 6399, command.name, wxDefaultPosition, wxDefaultSize, 0, 0);
    s.layoutNameCtrl->SetSize(nameLeft, s.layoutNameLabel->GetRect().GetBottom() + 6, width * 30 / 100, -1);
    // Must follow the creation of the type box, whose rectangle gives the top of the rows.
    CreateLayoutParamControls(menu, dialog.get(), dialog.get(), s.layoutTypeBox, wxBottom, 20);
    MyDialog* d = dialog.get();
    dialog->Bind(wxEVT_RADIOBOX, [d](wxCommandEvent&) { OnLayoutTypeSelect(d); }, 6182);
    if (define) s.layoutTypeBox->Hide();

    s.layoutTypeBox->SetSelection(command.useParameters ? 1 : 0);
    // SetSelection sends no event, so the handler is called directly to set the first state.
    OnLayoutTypeSelect(d);
    // DEFINELAYOUT takes a name together with its list. The call above disables the name while
    // parameters are selected, so this has to come after it.
    if (define) {
        s.layoutNameLabel->Enable();
        s.layoutNameCtrl->Enable();
    }
    for (int i = 0; i < LayoutParamCount; ++i) {
        s.layoutCheck[i]->SetValue(menu.m_layoutSet[i]);
        // SetValue sends no event either. The direct call brings each value control in line with
        // its box.
        OnLayoutParamCheck(d, LayoutCheckFirstId + i);
    }

    if (dialog->ShowModal() != 5100) return false;

    const bool withList = s.layoutTypeBox->GetSelection() == 1;
    std::vector<LayoutItem> items;
    // Items are collected in table order, so an edited command may list its parameters in another
    // order than before.
    if (withList)
        for (int i = 0; i < LayoutParamCount; ++i)
            if (s.layoutCheck[i]->GetValue()) items.push_back({LayoutParamNames[i], GetLayoutParamValue(d, i)});
    const wxString lineEnd = menu.m_eol.empty() ? wxString("\n") : menu.m_eol;
    // The enabled state of the name field decides whether a name is written: with DEFINELAYOUT it
    // is enabled beside the list, with SETLAYOUT only when the layout name is chosen.
    const wxString text = WriteLayoutCommand(keyword, s.layoutNameCtrl->IsEnabled(), s.layoutNameCtrl->GetValue(),
                                             withList, items, command.unrecognised, lineEnd);
    SetPageCommandResult(menu, text, keyword);
    return true;
}

// Checks the name first and then the checked rows, stopping at the first problem. Each refusal
// moves the focus to the field concerned, shows one message and returns false.
bool MyDialog::ValidateDefineLayout() {
    PageDialogSlots& s = m_page;
    auto refuse = [this](const wxString& message, wxWindow* focus) {
        if (focus) focus->SetFocus();
        if (m_menu)
            m_menu->ShowMessage(message, _("Error in Layout Command"), wxOK | wxICON_ERROR);
        return false;
    };
    if (s.layoutNameCtrl && s.layoutNameCtrl->IsEnabled()) {
        wxString name = s.layoutNameCtrl->GetValue();
        if (name.empty()) return refuse(_("A Layout Name must be specified."), s.layoutNameCtrl);
        // A leading "/" is accepted because WriteLayoutCommand adds one only when it is missing.
        if (name.StartsWith("/")) name.Remove(0, 1);
        // Only ASCII letters and digits pass, so "Sheet2" is accepted and "Sheet-2" is refused.
        for (wxUniChar c : name)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
                return refuse(_("The Layout Name must be alphanumeric."), s.layoutNameCtrl);
    }
    // When the layout name is used, the parameter rows are not written and need no check.
    if (!s.layoutTypeBox || s.layoutTypeBox->GetSelection() != 1 || !m_menu) return true;
    for (int i = 0; i < LayoutParamCount; ++i) {
        if (!IsNameField(i) || !s.layoutCheck[i] || !s.layoutCheck[i]->GetValue()) continue;
        auto* field = dynamic_cast<MyTextCtrl*>(s.layoutValueCtrl[i]);
        if (!field) continue;
        // Blanks alone count as no value.
        if (field->GetValue().Strip(wxString::both).empty()) {
            wxString message;
            psprintf(message, wxGetTranslation("A %s value must be specified."), LayoutParamNames[i]);
            return refuse(message, field);
        }
        const bool count = i == LayoutAcross || i == LayoutDown;
        // Indexes 0, 1, 3, 4 and 5, the same set as Group::Size in the command reader. Keep the
        // two in step.
        const bool size = i <= 5 && i != LayoutMarks;
        // Across and Down start at 1 and sizes at 0. Bleeds and gutters may be negative, down to
        // the lowest 32-bit integer.
        const double minimum = count ? 1 : size ? 0 : -2147483648.0;
        // An empty result means the value was accepted.
        const wxString message = m_menu->CheckParameterValue(field, s.layoutCheck[i], count, minimum, 2147483647.0);
        if (!message.empty()) return refuse(message, field);
    }
    return true;
}
