/*
 * Runs the classic choice of a new application: a dialog shows one icon per entry of a kind table,
 * and its list control remembers the selected kind and starts the matching wizard. Selection
 * events turn a row into a kind and switch the OK button. OK and a double click both end in the
 * dialog's OnOK, which has the list hide the dialog, run the wizard and keep the path it returns.
 * An empty path brings the dialog back for another choice; any other ends it with wxID_OK.
 */
#include "WizardSelect.h"

#include "DBMWizard.h"
#include "FormWizard.h"
#include "LMWizard.h"
#include "ui/HelpController.h"
#include "WizDialogBox.h"
#include "trace/TraceLog.h"
#include "WizGlobals.h"
#include "WizWidgets.h"
#include "images/ZORPImages.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/toplevel.h>

namespace zorpwiz {

// Entry order matters: OnSelected takes the kind to be the row plus one, so kinds must run 1, 2, 3
// without a gap. Labels stay in English here and are translated when the items are inserted.
const WizardChoice WizardChoices[] = {{1, "ic_wizfrm32", "Form\nResource"},
                                      {2, "ic_wizdbm32", "DataBase\nMode Job"},
                                      {3, "ic_wizlnm32", "Line Mode\nJob"},
                                      {-1, "", ""}};

wxBEGIN_EVENT_TABLE(MyListCtrl, wxListCtrl)
    EVT_LIST_ITEM_SELECTED(ID_WIZARD_LIST, MyListCtrl::OnSelected)
    EVT_LIST_ITEM_DESELECTED(ID_WIZARD_LIST, MyListCtrl::OnDeSelected)
wxEND_EVENT_TABLE()

MyListCtrl::WizardMaker& MyListCtrl::Maker() {
    // Built on the first call and returned by reference, so an assignment through it changes what
    // later calls make. The caller owns the wizard it gets.
    static WizardMaker maker = [](int kind, TraceLog* trace, HelpController* help, wxConfigBase* config,
                                  wxWindow* parent, const wxString& root, const wxString& library) -> MyWizard* {
        if (kind == WIZ_KIND_FORM) return new FormWizard(trace, help, config, parent, root, library);
        if (kind == WIZ_KIND_DBM) return new DBMWizard(trace, help, config, parent, root, library);
        if (kind == WIZ_KIND_LINE_MODE) return new LMWizard(trace, help, config, parent, root, library);
        return nullptr;
    };
    return maker;
}

MyListCtrl::MyListCtrl(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent,
                       const wxString& rootFolder, const wxString& resourceLibraryFolder, wxWindowID id,
                       const wxPoint& pos, const wxSize& size, long style)
    : wxListCtrl(parent, id, pos, size, style),
      m_trace(trace),
      m_help(help),
      m_config(config),
      m_parent(parent),
      m_rootFolder(rootFolder),
      m_resourceLibraryFolder(resourceLibraryFolder) {
    // The list's items live in an inner window, which gets the mouse clicks.
    Bind(wxEVT_LEFT_DCLICK, &MyListCtrl::MouseOnActivated, this);
    for (wxWindow* child : GetChildren()) child->Bind(wxEVT_LEFT_DCLICK, &MyListCtrl::MouseOnActivated, this);
}

void MyListCtrl::OnSelected(wxListEvent& event) {
    MethodTrace methodTrace(m_trace, 512, "MyListCtrl::OnSelected()");
    // Rows count from 0 and kinds from 1: the third icon has index 2 and gives kind 3.
    selection = int(event.GetIndex()) + 1;
    if (okButton) okButton->Enable();
}

void MyListCtrl::OnDeSelected(wxListEvent& /*event*/) {
    MethodTrace methodTrace(m_trace, 512, "MyListCtrl::OnDeSelected()");
    selection = -1;
    if (okButton) okButton->Disable();
}

void MyListCtrl::MouseOnActivated(wxMouseEvent& /*event*/) {
    MethodTrace methodTrace(m_trace, 512, "MyListCtrl::MouseOnActivated()");
    // Goes through the dialog's OnOK rather than starting the wizard here, so the check for a
    // missing selection and the handling of the returned path are shared. Under any other parent a
    // double click does nothing.
    if (auto* chooser = dynamic_cast<WizardSelect*>(m_parent)) {
        wxCommandEvent none;
        chooser->OnOK(none);
    }
}

void MyListCtrl::InvokeSelectedWizard() {
    MethodTrace methodTrace(m_trace, 512, "MyListCtrl::InvokeSelectedWizard()");
    if (m_trace) m_trace->Trace(1, "MyListCtrl::InvokeSelectedWizard(), Wizard selected = '%d'", selection);
    MyWizard* wizard = nullptr;
    // Only 1 to 3 reach the maker; the unselected -1 leaves the pointer null and gets the same
    // message as a kind the maker does not build.
    if (selection >= 1 && selection <= 3)
        wizard = Maker()(selection, m_trace, m_help, m_config, m_parent, m_rootFolder, m_resourceLibraryFolder);
    if (!wizard) {
        wxMessageDialog box(m_parent, _("Could not create Wizard"), _("Wizard Error"), wxOK | wxICON_ERROR);
        box.ShowModal();
        newApplicationPath.clear();
        return;
    }
    // Hidden without ending its modal loop (the toolkit's dialog ends the loop
    // when a modal dialog is hidden), so that it can come back for another choice.
    if (auto* chooser = dynamic_cast<wxTopLevelWindow*>(m_parent))
        chooser->wxTopLevelWindow::Show(false);
    else
        m_parent->Hide();
    // The path is taken before the wizard is deleted, and the dialog stays hidden afterwards: OnOK
    // decides from the path whether to show it again or end it.
    newApplicationPath = wizard->DoMagic();
    delete wizard;
}

wxBEGIN_EVENT_TABLE(WizardSelect, wxDialog)
    EVT_BUTTON(wxID_OK, WizardSelect::OnOK)
    EVT_BUTTON(wxID_CANCEL, WizardSelect::OnCancel)
    EVT_BUTTON(wxID_HELP, WizardSelect::OnHelp)
    EVT_BUTTON(ID_WIZARD_BUTTON, WizardSelect::OnWizardButton)
wxEND_EVENT_TABLE()

WizardSelect::WizardSelect(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent,
                           const wxString& rootFolder, const wxString& resourceLibraryFolder, int x, int y)
    : wxDialog(parent, ID_WIZARD_SELECT, _("New ZORP Application"), wxPoint(x, y), wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU),
      m_trace(trace),
      m_help(help),
      m_config(config),
      m_parent(parent),
      m_rootFolder(rootFolder),
      m_resourceLibraryFolder(resourceLibraryFolder) {
    MethodTrace methodTrace(trace, 512, "WizardSelect::WizardSelect()");
    WizardGlobals& globals = GetWizardGlobals();
    const int screenX = wxSystemSettings::GetMetric(wxSYS_SCREEN_X);
    const int screenY = wxSystemSettings::GetMetric(wxSYS_SCREEN_Y);
    const int cw = GetCharWidth();
    const int ch = GetCharHeight();
    globals.systemCharWidth = cw;
    globals.systemCharHeight = ch;
    // GTK may answer -1 for the icon spacing and the caption: the max rules cover it.
    const int iconX = wxSystemSettings::GetMetric(wxSYS_ICONSPACING_X, this);
    const int iconY = wxSystemSettings::GetMetric(wxSYS_ICONSPACING_Y, this);
    const int caption = wxSystemSettings::GetMetric(wxSYS_CAPTION_Y, this);
    if (trace)
        trace->Trace(1,
                     "WizardSelect::WizardSelect(), ScreenX=%d, ScreenY=%d, CharXa=%d, CharYa=%d, CharXb=%d, "
                     "CharYb=%d, IconX=%d, IconY=%d",
                     screenX, screenY, cw, ch, globals.systemCharWidth, globals.systemCharHeight, iconX, iconY);
    RegisterClassicWizardIcons();
    m_list = new MyListCtrl(trace, help, config, this, rootFolder, resourceLibraryFolder, ID_WIZARD_LIST,
                            wxDefaultPosition, wxDefaultSize, wxLC_ICON | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    // SetImageList leaves ownership with the caller, so the dialog keeps the images in a member; a
    // local list would be gone once the constructor returned.
    m_images = std::make_unique<wxImageList>(32, 32, true);
    for (const WizardChoice* c = WizardChoices; c->kind != -1; ++c) m_images->Add(ZORPGetBitmap(c->icon));
    m_list->SetImageList(m_images.get(), wxIMAGE_LIST_NORMAL);
    // Image i and row i come from the same table entry, which lets the row number serve as the
    // image index.
    for (long i = 0; WizardChoices[i].kind != -1; ++i)
        m_list->InsertItem(i, wxGetTranslation(WizardChoices[i].label), int(i));

    const int listBottomGap = std::max(ch * 5 / 2, 45);
    const int minButton = std::max(cw, globals.systemCharWidth) >= 8 ? 72 : 62;
    wxButton* buttons[4] = {new wxButton(this, ID_WIZARD_BUTTON, _("Wizard")), new wxButton(this, wxID_OK, _("OK")),
                            new wxButton(this, wxID_HELP, _("Help")), new wxButton(this, wxID_CANCEL, _("Cancel"))};
    // Four buttons of the minimum width 72 add up to 5 + 4 * 82 = 333 here, while the placement
    // below ends at 10 + 4 * 72 + 3 * 5 = 313, so 20 pixels stay free at the right.
    int buttonsWidth = 5;
    for (wxButton* b : buttons) {
        const int w = std::max(minButton, b->GetTextExtent(b->GetLabel()).x + cw * 39 / 10);
        b->SetSize(w, -1);
        buttonsWidth += w + 10;
    }
    m_list->okButton = buttons[1];
    buttons[1]->Disable();

    // With no icon spacing known, three columns take 3 * 66 + 44 = 242, and the button row decides
    // the width if it is wider.
    const int width = std::max(3 * std::max(iconX, 66) + 44, buttonsWidth);
    // The caption share is added here and taken off again for the client size, which has no
    // caption. With a character height of 16 and no known spacing, the client height is 45 + 10 +
    // 76 + 10 = 141 and the list gets 141 - 10 - 45 = 86.
    const int height = std::max(2 * caption, 45) + listBottomGap + 10 + std::max(iconY, 76);
    SetClientSize(width, height - std::max(2 * caption, 45) + 10);
    const wxSize client = GetClientSize();
    m_list->SetSize(5, 10, client.x - 10, client.y - 10 - listBottomGap);
    int bx = 10;
    for (wxButton* b : buttons) {
        const int bh = b->GetSize().y;
        b->SetPosition(wxPoint(bx, client.y - 10 - bh));
        bx += b->GetSize().x + 5;
    }
    if (GetPosition().x == 0 || (x == 0 && y == 0)) Centre(wxBOTH);
}

WizardSelect::~WizardSelect() { MethodTrace methodTrace(m_trace, 512, "WizardSelect::~WizardSelect()"); }

void WizardSelect::OnOK(wxCommandEvent& /*event*/) {
    MethodTrace methodTrace(m_trace, 512, "WizardSelect::OnOK()");
    // OK is disabled without a selection, but a double click calls this handler directly, so the
    // check is needed here too.
    if (m_list->selection < 0) {
        wxMessageDialog box(this, _("Please select the type of resource\nor job you would like to create."),
                            _("No Item Selected"), wxOK | wxICON_WARNING);
        box.ShowModal();
        return;
    }
    m_list->InvokeSelectedWizard();
    newApplicationPath = m_list->GetApplicationPath();
    if (!newApplicationPath.empty())
        FinishClassicDialog(this, wxID_OK);
    else
        Show();
}

void WizardSelect::OnCancel(wxCommandEvent& event) {
    MethodTrace methodTrace(m_trace, 512, "WizardSelect::OnCancel()");
    FinishClassicDialog(this, wxID_CANCEL);
    event.Skip(false);
}

void WizardSelect::OnWizardButton(wxCommandEvent& event) {
    // The dialog ends with wxID_CANCEL just as for Cancel, so the flag is what tells the two
    // buttons apart.
    OnCancel(event);
    switchToStepByStep = true;
}

void WizardSelect::OnHelp(wxCommandEvent& /*event*/) {
    MethodTrace methodTrace(m_trace, 512, "WizardSelect::OnHelp()");
    if (m_help) m_help->SearchUsersGuide(_("Moro Designer Wizards"));
}

}  // namespace zorpwiz
