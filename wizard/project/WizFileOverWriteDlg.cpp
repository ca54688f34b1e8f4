/*
 * Asks in a modal dialog whether an existing file may be replaced and hands the answer back as a
 * number. AskFileOverwrite builds the dialog on the stack and shows it; a button click reaches
 * OnButton, which ends the modal loop with the code AnswerForId gives for the button's id, while
 * closing the window ends it directly with OverwriteCancel. The caller therefore gets an
 * OverwriteAnswer value from ShowModal, not a wx id.
 */
#include "WizFileOverWriteDlg.h"

#include "MBCSPath.h"
#include "WizGlobals.h"
#include "text/ZORPUnits.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/layout.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>

namespace zorpwiz {

int WizFileOverWriteDlg::AnswerForId(int id) {
    switch (id) {
        case wxID_YES: return OverwriteYes;
        // wxID_OK belongs to the Yes to All button, as the button table in the constructor assigns
        // it; plain Yes has its own id.
        case wxID_OK: return OverwriteYesToAll;
        case wxID_NO: return OverwriteNo;
        default: return OverwriteCancel;
    }
}

WizFileOverWriteDlg::WizFileOverWriteDlg(const wxString& path, bool showFullPath, wxWindow* parent)
    : wxDialog(parent, NextWizardControlId(), _("Confirm File Replace"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU) {
    SetAutoLayout(true);
    const WizardGlobals& g = GetWizardGlobals();
    const int cw = GetCharWidth();
    const int ch = GetCharHeight();
    const int largerWidth = std::max(cw, g.systemCharWidth);
    const wxFont normal = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // Set before the children exist, so that they inherit the bold font and the later
    // GetTextExtent calls measure with it. A width of 7 gives 10 points, a width of 8 gives 9.
    SetFont(wxFont(largerWidth <= 7 ? 10 : 9, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false,
                   normal.GetFaceName(), normal.GetEncoding()));

    const wxBitmap warning = wxArtProvider::GetBitmap(wxART_WARNING, wxART_MESSAGE_BOX);
    m_icon = new wxStaticBitmap(this, NextWizardControlId(), warning);
    auto* iconPlace = new wxLayoutConstraints;
    iconPlace->left.SameAs(this, wxLeft, 10);
    iconPlace->top.SameAs(this, wxTop, 10);
    iconPlace->width.AsIs();
    iconPlace->height.AsIs();
    m_icon->SetConstraints(iconPlace);
    const int iconWidth = warning.IsOk() ? warning.GetWidth() : 0;

    const wxString name = showFullPath ? path : MBCS_FileNameFromPath(path, false);
    const wxString message =
        wxString::Format(_("File '%s' already exists.\n%s"), name, _("\nOverwrite existing file?\n"));
    m_message = new wxStaticText(this, wxID_ANY, message);
    const int bottomGap = std::max(ch, g.systemCharHeight) > 16 ? 38 : 36;
    auto* textPlace = new wxLayoutConstraints;
    textPlace->left.RightOf(m_icon, 10);
    textPlace->top.SameAs(this, wxTop, 20);
    textPlace->right.SameAs(this, wxRight, 10);
    textPlace->bottom.SameAs(this, wxBottom, bottomGap);
    m_message->SetConstraints(textPlace);

    struct ButtonDef {
        wxString label;
        int id;
    };
    const ButtonDef defs[] = {{_("Yes"), wxID_YES}, {_("Yes to All"), wxID_OK}, {_("No"), wxID_NO},
                              {_("Cancel"), wxID_CANCEL}};
    wxArrayInt widths;
    for (const ButtonDef& d : defs) widths.Add(GetTextExtent(d.label).x);
    // All buttons share one width: the widest label plus 4.5 character widths, but at least 72 or
    // 62 pixels. A 60 pixel label with cw 8 gives 60 + 36 = 96.
    const int buttonWidth = std::max(GetMaxIntVal(widths) + int(1.5 * 3 * cw), largerWidth > 7 ? 72 : 62);
    wxButton* previous = nullptr;
    for (const ButtonDef& d : defs) {
        auto* button = new wxButton(this, d.id, d.label);
        auto* place = new wxLayoutConstraints;
        if (previous) place->left.RightOf(previous, 5);
        else place->left.SameAs(this, wxLeft, iconWidth);
        place->bottom.SameAs(this, wxBottom, 10);
        place->width.Absolute(buttonWidth);
        place->height.AsIs();
        button->SetConstraints(place);
        button->Bind(wxEVT_BUTTON, &WizFileOverWriteDlg::OnButton, this);
        if (d.id == wxID_YES) button->SetDefault();
        previous = button;
    }
    Bind(wxEVT_CLOSE_WINDOW, &WizFileOverWriteDlg::OnClose, this);
    // Escape acts as a click on Cancel and so also arrives in OnButton.
    SetEscapeId(wxID_CANCEL);
    SetAffirmativeId(wxID_YES);

    int textWidth = 0;
    // The '\0' turns off wxSplit's escape character, so backslashes in a path are kept as they
    // are.
    for (const wxString& line : wxSplit(message, '\n', '\0')) textWidth = std::max(textWidth, GetTextExtent(line).x);
    // Wide enough for the longest line or the button row. With an icon of 32 and buttons of 96 the
    // row needs 32 + 384 + 40 = 456 pixels, which covers the three gaps of 5.
    SetClientSize(std::max(textWidth + 2 * cw, iconWidth + 4 * buttonWidth + 40), 11 * ch);
    Layout();
    Centre(wxBOTH);
}

wxString WizFileOverWriteDlg::GetMessageText() const { return m_message->GetLabel(); }

void WizFileOverWriteDlg::OnButton(wxCommandEvent& event) { EndModal(AnswerForId(event.GetId())); }

// The title bar's close ends the dialog like Cancel.
void WizFileOverWriteDlg::OnClose(wxCloseEvent&) { EndModal(OverwriteCancel); }

int AskFileOverwrite(const wxString& path, wxWindow* parent, bool showFullPath) {
    WizFileOverWriteDlg dialog(path, showFullPath, parent);
    return dialog.ShowModal();
}

}  // namespace zorpwiz
