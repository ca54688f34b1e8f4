/*
 * Runs the step-by-step wizard window and keeps what its pages share. The constructor makes the
 * window, then the render client, then the font and colour collections that use it, and measures
 * characters to choose the page size. RunWizard expects the pages to exist already, since it lays
 * them out to find the height they need before the modal run starts. The render client sits in one
 * static slot and is only borrowed by the wizards, so it must be released after the last of them
 * is gone.
 */
#include "IdeWizard.h"

#include "ui/HelpController.h"
#include "IdeWizardPage.h"
#include "trace/TraceLog.h"
#include "WizFiles.h"
#include "WizGlobals.h"
#include "WizProjectWriter.h"
#include "keys/ZORPKeyCollections.h"
#include "ZORPProject.h"
#include "ipc/ZORPRenderClient.h"

#include <algorithm>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/stattext.h>

namespace zorpwiz {

namespace {

// Returns the pointer by reference, so that the constructor can fill the slot and the release can
// empty it.
ZORPRenderClient*& RenderClientSlot() {
    static ZORPRenderClient* client = nullptr;
    return client;
}

}  // namespace

ZORPRenderClient* SharedWizardRenderClient() { return RenderClientSlot(); }

void ReleaseSharedWizardRenderClient() {
    // A service this client started itself ends with it; one it found running
    // belongs to whoever started it.
    if (ZORPRenderClient* client = RenderClientSlot(); client && client->GetProcessId() != 0) client->ServiceExit();
    delete RenderClientSlot();
    // The empty slot lets a later wizard make a new client instead of picking up a deleted one.
    RenderClientSlot() = nullptr;
}

// The language sets the width, the character height and page kind the height. Language 2 with
// large and tall characters gives 570 by 400 for kind 1 and 570 by 395 for other kinds. Without
// tall characters the kind has no effect and the height is 340.
wxSize WizardPageSize(int languageIndex, bool largeCharacters, bool tallCharacters, int pageSizeKind) {
    int normal = 500, large = 550;  // pt and any other language
    switch (languageIndex) {
        case 0: normal = 440; large = 490; break;
        case 1: case 5: case 6: case 9: case 10: case 11: case 12: normal = 440; large = 520; break;
        case 2: normal = 520; large = 570; break;
        case 3: case 4: normal = 530; large = 580; break;
        case 7: normal = 400; large = 480; break;
        default: break;
    }
    const int height = !tallCharacters ? 340 : pageSizeKind == 1 ? 400 : 395;
    return wxSize(largeCharacters ? large : normal, height);
}

wxString WizardHelpTerm(int pageKind) {
    switch (pageKind) {
        case WizKindProject: return _("Moro Project");
        case WizKindForm: return _("Form Resource Wizard");
        case WizKindDbm: return _("DataBase Mode Wizard");
        case WizKindLineMode: return _("Line Mode Wizard");
        default: return _("Moro Designer Wizards");
    }
}

IdeWizard::IdeWizard(TraceLog* trace_, HelpController* help_, wxConfigBase* config_, wxWindow* parent, int id,
                     const wxString& title, const wxBitmap& sideBitmap, const wxPoint& pos, int pageSizeKind,
                     bool useRenderService_)
    : trace(trace_),
      help(help_),
      config(config_),
      parentWindow(parent),
      useRenderService(useRenderService_) {
    MethodTrace methodTrace(trace, 512, "IdeWizard::IdeWizard()");
    // The Help button beside Back, Next and Cancel: set before the window is made.
    SetExtraStyle(GetExtraStyle() | wxWIZARD_EX_HELPBUTTON);
    Create(parent, id, title, sideBitmap, pos);
    ResetDataSettings();
    newJobPath.clear();
    ZORPRenderClient*& shared = RenderClientSlot();
    // The flag decides only whether a client is made: a wizard without it still takes the one an
    // earlier wizard made, and otherwise renderClient stays null. The collections below receive
    // this pointer, so it has to be set first.
    if (!shared && useRenderService) shared = new ZORPRenderClient(nullptr, trace, config, nullptr);
    renderClient = shared;
    fonts = std::make_unique<FontCollection>(config, renderClient);
    colorKeys = std::make_unique<ColorKeyCollection>(config, renderClient);

    WizardGlobals& g = GetWizardGlobals();
    g.wizardCharWidth = GetCharWidth();
    g.wizardCharHeight = GetCharHeight();
    const wxFont system = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    {
        // A temporary child gives the metrics of the system font, which can differ from the
        // wizard's own. It is destroyed at the end of the block, so it is not among the wizard's
        // children later.
        wxStaticText measure(this, wxID_ANY, "x");
        measure.SetFont(system);
        g.systemCharWidth = measure.GetCharWidth();
        g.systemCharHeight = measure.GetCharHeight();
    }
    // The larger of the two widths counts, so 7 and 8 make large characters. The global flags can
    // force this as well, but the width needs both of them and the height only its own.
    const bool largeCharacters = std::max(g.wizardCharWidth, g.systemCharWidth) > 7 ||
                                 (g.largeFontWidth && g.largeFontHeight);
    const bool tall = std::max(g.wizardCharHeight, g.systemCharHeight) > 16 || g.largeFontHeight;
    SetPageSize(WizardPageSize(LanguageCodeToIndex(g.languageCode), largeCharacters, tall, pageSizeKind));
    BuildMediaSizeTable();

    // Made once and left hidden until ShowBusyMessage needs it; as a child of the wizard it is
    // destroyed with it.
    busyWindow = new wxFrame(this, NextWizardControlId(), wxString(), wxDefaultPosition, wxDefaultSize,
                             wxSTAY_ON_TOP | wxRESIZE_BORDER);
    wxFont busyFont = busyWindow->GetFont();
    busyFont.SetPointSize(10);
    busyFont.SetWeight(wxFONTWEIGHT_BOLD);
    // ShowBusyMessage measures its text with this font to size the window.
    busyWindow->SetFont(busyFont);

    Bind(wxEVT_BUTTON, &IdeWizard::OnWizClassicButton, this, WizClassicButtonId);
    Bind(wxEVT_WIZARD_CANCEL, &IdeWizard::OnWizCancelButton, this);
    Bind(wxEVT_WIZARD_HELP, &IdeWizard::OnWizHelpButton, this);
    // The toolkit heeds a page's veto only when some handler took the event;
    // a page that vetoes and passes the event on ends here, so its veto holds.
    Bind(wxEVT_WIZARD_PAGE_CHANGING, [](wxWizardEvent&) {});
}

IdeWizard::~IdeWizard() {
    MethodTrace methodTrace(trace, 512, "IdeWizard::~IdeWizard()");
    // Pages outside the chains are deleted here; chain pages go with the window.
    for (wxWizardPage* page : {startPage, jobOptionPage, miniStartPage}) delete page;
    // Borrowed from the shared slot, so it is dropped and not deleted. The members are destroyed
    // next and the base window with its chain pages after them, so a page's destructor must not
    // use the wizard's members.
    renderClient = nullptr;
}

// GTK controls are taller than the offsets the pages were laid out for:
// every page is laid out at the page size and the page area grows until the
// lowest control of every page fits (a few passes, since some controls take
// a share of the page's height). A control stretched to the page's bottom
// needs at least its own best height.
bool IdeWizard::RunWizard(wxWizardPage* firstPage) {
    wxSize size = GetPageSize();
    for (int pass = 0; pass < 4; ++pass) {
        int needed = size.y;
        for (wxWindow* child : GetChildren()) {
            // The busy window is a child too; the cast leaves it out.
            auto* page = dynamic_cast<wxWizardPage*>(child);
            if (!page) continue;
            page->SetSize(size);
            page->Layout();
            for (wxWindow* control : page->GetChildren()) {
                if (!control->IsShown() || control->IsTopLevel()) continue;
                const wxRect rect = control->GetRect();
                // GetBottom is the last row inside the control, hence the 1: a control at y 300
                // with height 72 needs 372. If its best height is 90, the last term raises that to
                // 390.
                needed = std::max({needed, rect.GetBottom() + 1, rect.y + control->GetBestSize().y});
            }
        }
        // As needed starts at the current height, the area can only grow. A pass that finds
        // nothing lower ends the loop.
        if (needed <= size.y) break;
        size.y = needed;
    }
    // The size has to be set before the base class runs the wizard, because later changes do not
    // reach the page area.
    SetPageSize(size);
    return wxWizard::RunWizard(firstPage);
}

void IdeWizard::ResetDataSettings() {
    ResetDbmDataSettings(dbmDataSettings);
    ResetLineModeDataSettings(lnmDataSettings);
}

void IdeWizard::RemoveScratchFiles() {
    if (scratchFolder.empty() || !wxDirExists(scratchFolder)) return;
    // Files that cannot be deleted are left behind without a log message.
    wxLogNull quiet;
    for (const char* pattern : {"*.frm", "*.dbm", "*.dbf", "*.jdt", "*.lm", "*.dat", "*.tmp"}) {
        wxArrayString files;
        // With wxDIR_FILES alone the search stays in the folder itself and does not enter
        // subfolders.
        wxDir::GetAllFiles(scratchFolder, &files, pattern, wxDIR_FILES);
        for (const wxString& file : files) wxRemoveFile(file);
    }
}

void IdeWizard::ApplyProjectInformation(ZORPProject* target) {
    // The qualifier is needed, since the bare name would find this member and not the function of
    // the namespace.
    if (target && projectInfo) zorpwiz::ApplyProjectInformation(*target, *projectInfo);
}

void IdeWizard::ShowBusyMessage(const wxString& text) {
    if (text.empty()) {
        busyWindow->Hide();
        busyWindow->ClearBackground();
        // This destroys the text control, so busyText is cleared with it.
        busyWindow->DestroyChildren();
        busyText = nullptr;
        return;
    }
    // Each call with a text adds a new control; the call with "" is what removes the earlier one,
    // so it belongs between two messages.
    busyText = new wxStaticText(busyWindow, NextWizardControlId(), text, wxDefaultPosition, wxDefaultSize,
                                wxALIGN_CENTRE_HORIZONTAL);
    // The control takes ownership of the constraints. They keep its size and centre it, which
    // depends on the window's size, so Layout comes after SetClientSize.
    auto* c = new wxLayoutConstraints;
    c->centreX.SameAs(busyWindow, wxCentreX);
    c->centreY.SameAs(busyWindow, wxCentreY);
    c->width.AsIs();
    c->height.AsIs();
    busyText->SetConstraints(c);
    int width = 0, height = 0;
    busyWindow->GetTextExtent(text, &width, &height);
    // The margin follows the font: a text 200 pixels wide with characters 8 wide gives a client
    // width of 248.
    busyWindow->SetClientSize(width + 6 * busyWindow->GetCharWidth(), height + 3 * busyWindow->GetCharHeight());
    busyWindow->CentreOnParent(wxBOTH);
    busyWindow->Layout();
    busyWindow->Show();
}

void IdeWizard::OnWizClassicButton(wxCommandEvent&) {
    MethodTrace methodTrace(trace, 512, "IdeWizard::OnWizClassicButton()");
    // The flag tells this end from a plain cancel, as both give wxID_CANCEL. EndModal sends no
    // cancel event, so the question and clean-up in OnWizCancelButton are not run.
    classicRequested = true;
    EndModal(wxID_CANCEL);
}

void IdeWizard::OnWizHelpButton(wxWizardEvent& event) {
    MethodTrace methodTrace(trace, 512, "IdeWizard::OnWizHelpButton()");
    const auto* page = dynamic_cast<IdeWizardPage*>(event.GetPage());
    // A page that is no IdeWizardPage gives -1, which selects the general term.
    if (help) help->SearchUsersGuide(WizardHelpTerm(page ? page->GetKind() : -1));
}

void IdeWizard::OnWizCancelButton(wxWizardEvent& event) {
    MethodTrace methodTrace(trace, 512, "IdeWizard::OnWizCancelButton()");
    // The project wizard has no start page: it always asks.
    if (!startPage || GetCurrentPage() != startPage) {
        wxMessageDialog box(this, _("Do you really want to cancel?"), _("Cancel Wizard"),
                            wxYES_NO | wxICON_QUESTION);
        if (box.ShowModal() != wxID_YES) {
            // The veto keeps the wizard open, and the return leaves the scratch files in place for
            // the run that goes on.
            event.Veto();
            return;
        }
    }
    // Reached after a Yes, or straight from the start page without a question.
    RemoveScratchFiles();
}

}  // namespace zorpwiz
