// The main toolbar, the status bar with the notebook buttons, the activity
// indicator and the commands' update rules.
#include "Frame.h"

#include "ActivityIndicator.h"
#include "ClipboardListener.h"
#include "CommandImages.h"
#include "FormatToolBar.h"
#include "IDETrace.h"
#include "MBCSPath.h"
#include "ui/ProgressAnimation.h"
#include "ResourceNotebook.h"
#include "ShellIds.h"
#include "ZORPJobAbstractionLayer.h"
#include "images/ZORPMaskedBitmap.h"
#include "ZORPProjectContainer.h"
#include "images/ZORPToolArt.h"
#include "ZORPResource.h"
#include "ZORPServiceInterface.h"
#include "ui/ZORPTextCtrl.h"

#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/progdlg.h>
#include <wx/statbmp.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <memory>

// The mode is the index into the table, so the names must stay in the order of the mode numbers: 4
// gives "IDE_TOOLMODE_IPARA". A new mode needs its name at the end and a higher bound in the range
// test. The strings are static, so callers may keep the pointer.
const char* GetToolModeName(int mode) {
    static const char* const names[] = {"IDE_TOOLMODE_NONE",  "IDE_TOOLMODE_SELECT", "IDE_TOOLMODE_POSITION",
                                        "IDE_TOOLMODE_ITEXT", "IDE_TOOLMODE_IPARA",  "IDE_TOOLMODE_IIMG",
                                        "IDE_TOOLMODE_ISEG",  "IDE_TOOLMODE_IBOX",   "IDE_TOOLMODE_IDDG"};
    if (mode < 0 || mode > 8) return "???";
    return names[mode];
}

namespace {

// One entry of the main toolbar, read in table order by CreateToolBars. A row without an image
// that is no separator becomes the resource combo instead of a button.
struct ToolRow {
    int id;  // 0: separator
    const char* image;
    const char* shortHelp;
    const char* longHelp;  // null: the short help
    wxItemKind kind;
};

// wxTRANSLATE only marks the texts for the message catalogue; the lookup happens in
// CreateToolBars, once the language is known to the running program. The order here is the order
// on screen.
const ToolRow mainTools[] = {
    {ID_NEW, "cmd_new", wxTRANSLATE("New ZORP application"), wxTRANSLATE("Create a new ZORP application"),
     wxITEM_NORMAL},
    {0, nullptr, nullptr, nullptr, wxITEM_SEPARATOR},
    {ID_OPEN, "cmd_open", wxTRANSLATE("Open ZORP application or project"),
     wxTRANSLATE("Opens an existing ZORP application or project"), wxITEM_NORMAL},
    {ID_SAVE, "cmd_save", wxTRANSLATE("Save file"), wxTRANSLATE("Save the active ZORP file"), wxITEM_NORMAL},
    {ID_SAVE_ALL, "cmd_saveall", wxTRANSLATE("Save all files"), wxTRANSLATE("Save the currently open ZORP files"),
     wxITEM_NORMAL},
    {0, nullptr, nullptr, nullptr, wxITEM_SEPARATOR},
    {ID_MAKE_PROJECT, "cmd_makeproj", wxTRANSLATE("Create Moro Project from currently loaded application"), nullptr,
     wxITEM_NORMAL},
    {ID_EXPORT, "cmd_export", wxTRANSLATE("Export Moro Project Container"),
     wxTRANSLATE("Export the currently open Moro Project as a project container"), wxITEM_NORMAL},
    {0, nullptr, nullptr, nullptr, wxITEM_SEPARATOR},
    {ID_CUT, "cmd_cut", wxTRANSLATE("Cut (Ctrl+X)"), wxTRANSLATE("Cuts the selection and moves it to the Clipboard"),
     wxITEM_NORMAL},
    {ID_COPY, "cmd_copy", wxTRANSLATE("Copy (Ctrl+C)"), wxTRANSLATE("Copies the selection to the Clipboard"),
     wxITEM_NORMAL},
    {ID_PASTE, "cmd_paste", wxTRANSLATE("Paste (Ctrl+V)"),
     wxTRANSLATE("Inserts the Clipboard contents at the insertion point"), wxITEM_NORMAL},
    {0, nullptr, nullptr, nullptr, wxITEM_SEPARATOR},
    {ID_FIND_IN_FILES, "cmd_fif", wxTRANSLATE("Find in Project"),
     wxTRANSLATE("Searches for a string in your Project's resources"), wxITEM_NORMAL},
    {0, nullptr, nullptr, nullptr, wxITEM_SEPARATOR},
    {ID_UNDO, "cmd_undo", wxTRANSLATE("Undo"), wxTRANSLATE("Undoes the last operation"), wxITEM_NORMAL},
    {ID_REDO, "cmd_redo", wxTRANSLATE("Redo"), wxTRANSLATE("Redoes the previously undone operation"), wxITEM_NORMAL},
    {0, nullptr, nullptr, nullptr, wxITEM_SEPARATOR},
    {ID_SOURCE_VIEW, "cmd_source", wxTRANSLATE("View Source"),
     wxTRANSLATE("View the ZORP source code for your application"), wxITEM_CHECK},
    {ID_HEX_VIEW, "cmd_hex", wxTRANSLATE("View Hexadecimal"), wxTRANSLATE("View the hex dump for the current resource"),
     wxITEM_CHECK},
    {ID_OUTPUT_VIEW, "cmd_output", wxTRANSLATE("View Output"), wxTRANSLATE("View the output window"), wxITEM_CHECK},
    {0, nullptr, nullptr, nullptr, wxITEM_SEPARATOR},
    {ID_BROWSE_VIEW, "cmd_browse", wxTRANSLATE("Full Screen"), nullptr, wxITEM_NORMAL},
    {0, nullptr, nullptr, nullptr, wxITEM_SEPARATOR},
    {ID_BANG, "cmd_bang", wxTRANSLATE("Refresh current page of application"), nullptr, wxITEM_NORMAL},
    {ID_F5, "cmd_f5", wxTRANSLATE("Refresh currently active text resource"), nullptr, wxITEM_NORMAL},
    {ID_RESOURCE_COMBO, nullptr, wxTRANSLATE("Drop target for Graphical Editing tools"), nullptr, wxITEM_MAX},
    {0, nullptr, nullptr, nullptr, wxITEM_SEPARATOR},
    {ID_ANCHOR, "cmd_anchor", wxTRANSLATE("View PostScript Segment Anchors"), nullptr, wxITEM_CHECK},
    {0, nullptr, nullptr, nullptr, wxITEM_SEPARATOR},
    {ID_RESET, "cmd_reset", wxTRANSLATE("Reset ZORP"), nullptr, wxITEM_NORMAL},
    {0, nullptr, nullptr, nullptr, wxITEM_SEPARATOR},
    {ID_PRINT, "cmd_print", wxTRANSLATE("Proof Print"), wxTRANSLATE("Proof print the current ZORP application"),
     wxITEM_NORMAL},
    {ID_DEPLOY, "cmd_deploy", wxTRANSLATE("Deploy Project or Resource"),
     wxTRANSLATE("Deploy project or resource via Ferrolink"), wxITEM_NORMAL},
    {0, nullptr, nullptr, nullptr, wxITEM_SEPARATOR},
    {ID_HELP_IDE, "cmd_help", wxTRANSLATE("Help"), wxTRANSLATE("Online help for Moro Designer"), wxITEM_NORMAL},
};

// "deploy_command" counts only when it has the place of the path ("%s").
bool DeployCommandKept(wxConfigBase* config) {
    // A null config, an absent entry and an entry without "%s" all give false. Both the toolbar's
    // construction and the update rule of ID_DEPLOY ask here, so they follow the same test.
    wxString command;
    return config && config->Read("deploy_command", &command) && command.Contains("%s");
}

// Ids whose update handler is the idle poller's: enabled exactly when not busy.
const int pollerIds[] = {ID_OPEN,     ID_COPY_PROJECT, ID_MERGE_PROJECTS, ID_CLOSE,       ID_HELP_REF, ID_HELP_IDE,
                         ID_HELP_ABOUT, ID_DEBUG_WINDOW, ID_DEBUG_CLEAR,  ID_TRACE_LOG,   ID_SELECT_TOOL,
                         ID_POSITION_TOOL};

// Ids whose enabled state comes from IsCommandEnabled. An id added here should get a case there
// too, since the default branch enables it whenever the application is neither busy nor waiting to
// close.
const int ruleIds[] = {ID_NEW,         ID_IMPORT_PSFONT, ID_IMPORT_PSFONT_SPECIAL, ID_SAVE,     ID_SAVE_AS,
                       ID_SAVE_ALL,    ID_MAKE_PROJECT,  ID_EXPORT,                ID_CUT,      ID_COPY,
                       ID_PASTE,       ID_UNDO,          ID_REDO,                  ID_SELECT_ALL, ID_FIND,
                       ID_REPLACE,     ID_CHANGE_ENCODING, ID_COMMENT_OUT,         ID_UNCOMMENT_OUT,
                       ID_FIND_IN_FILES, ID_OUTPUT_VIEW, ID_SOURCE_VIEW,           ID_HEX_VIEW, ID_BROWSE_VIEW,
                       ID_PRINT,       ID_ANCHOR,        ID_BANG,                  ID_F5,       ID_RESOURCE_COMBO,
                       ID_FONT_COMBO,  ID_SIZE_COMBO,    ID_COLOR_COMBO,           ID_GEP_COMBO, ID_UNDERLINE,
                       ID_RESET,       ID_DEPLOY,        ID_RECENT_FILES,          ID_LANGUAGE_MENU, ID_FONT_DIALOG,
                       ID_BAT_COMBO};

}  // namespace

void ActivityTimer::Notify() { m_frame->OnActivityTick(); }

// The other half of StartActivityIndicator and StopActivityIndicator: those only leave a request,
// and this tick carries it out on the GUI thread. The cast gives null while there is no Frame, and
// the tick then does nothing.
void MainThreadTimer::Notify() {
    if (Frame* frame = dynamic_cast<Frame*>(ZORPIDE().frame)) frame->CarryOutActivityRequests();
}

// Builds the bars in a fixed order: the command images are registered before tools ask for them,
// the main toolbar is filled and realized, then come the status bar with its buttons, the update
// handlers, the activity timer and last the format toolbar and palette. The combo widths are
// measured once and shared by the main and the format toolbar.
void Frame::CreateToolBars() {
    RegisterCommandImages();
    const ToolBarComboWidths widths = MeasureToolBarComboWidths(this, m_config, m_renderClient.get());
    wxToolBar* bar = CreateToolBar(wxTB_FLAT | wxTB_HORIZONTAL | wxTB_DOCKABLE | wxNO_BORDER,
                                   ID_MAIN_TOOLBAR);
    bar->SetToolBitmapSize(wxSize(17, 17));
    // The long help shows in the status bar, whose first 40 pixels are taken by the two notebook
    // buttons made below; the fourteen blanks start the text further right.
    const wxString prefix(' ', 14);
    const bool withDeploy = DeployCommandKept(m_config);
    for (const ToolRow& row : mainTools) {
        if (row.kind == wxITEM_SEPARATOR) {
            bar->AddSeparator();
            continue;
        }
        // Left out here, the tool stays absent for the life of this toolbar, even if the command
        // is configured later. The separator after it still follows the print tool, so no two
        // separators meet.
        if (row.id == ID_DEPLOY && !withDeploy) continue;
        const wxString shortHelp = wxGetTranslation(row.shortHelp);
        if (!row.image) {
            // Read-only, so its value can only be one of the listed entries; HandleAutoInsert
            // takes that value as the path of its target. The toolbar is the parent and deletes
            // the combo.
            m_resourceCombo = new wxComboBox(bar, row.id, wxEmptyString, wxDefaultPosition,
                                             wxSize(widths.resource, -1), 0, nullptr, wxCB_READONLY | wxCB_DROPDOWN);
            m_resourceCombo->SetToolTip(shortHelp);
            bar->AddControl(m_resourceCombo);
            continue;
        }
        const wxString longHelp = prefix + (row.longHelp ? wxGetTranslation(row.longHelp) : shortHelp);
        bar->AddTool(row.id, wxEmptyString, ZORPToolBundle(row.image, wxSize(17, 17)), wxNullBitmap, row.kind,
                     shortHelp, longHelp);
    }
    // GTK draws nothing of the frame's own under the toolbar row: the
    // animation's frames show in a picture at the row's right end, in the
    // style that fits the row.
    m_animation.reset(new ProgressAnimation(nullptr, 0, 0, 2));
    int width = 0, height = 0;
    m_animation->GetSize(&width, &height);
    // Takes up the free width of the row, which pushes the animation's picture to the right end.
    bar->AddStretchableSpace();
    m_animationImage = new wxStaticBitmap(bar, wxID_ANY, wxBitmap(width, height));
    bar->AddControl(m_animationImage);
    bar->Realize();
    // The first frame is drawn before the picture may be hidden, because ShowAnimationFrame does
    // nothing for a hidden one. In a window that starts narrow, the picture would otherwise come
    // up blank when the window is widened.
    ShowAnimationFrame();
    PlaceProgressWidget();

    wxStatusBar* status = CreateStatusBar(1, wxSTB_DEFAULT_STYLE, 0);
    // Side by side at the start of the status bar (placed by the size handler).
    m_homeButton = new wxBitmapButton(status, ID_NOTEBOOK_HOME, ZORPToolBundle("cmd_home", wxSize(16, 16)),
                                      wxPoint(4, 4), wxSize(18, 18), wxBORDER_NONE);
    m_endButton = new wxBitmapButton(status, ID_NOTEBOOK_END, ZORPToolBundle("cmd_unhome", wxSize(16, 16)),
                                     wxPoint(22, 4), wxSize(18, 18), wxBORDER_NONE);
    m_homeButton->SetToolTip(_("Home Notebook Display to First Panel"));
    m_endButton->SetToolTip(_("Set Notebook Display to Last Panel"));
    Bind(wxEVT_BUTTON, &Frame::OnNotebookHome, this, ID_NOTEBOOK_HOME);
    Bind(wxEVT_BUTTON, &Frame::OnNotebookEnd, this, ID_NOTEBOOK_END);

    for (int id : pollerIds) Bind(wxEVT_UPDATE_UI, &Frame::OnUpdatePoller, this, id);
    for (int id : ruleIds) Bind(wxEVT_UPDATE_UI, &Frame::OnUpdateCommand, this, id);
    // Made only after the status bar: CarryOutActivityRequests takes the existence of this timer
    // as the sign that the bars are ready, and carrying out a request writes a status text.
    m_activityTimer.reset(new ActivityTimer(this));
    CreateFormatToolBar(widths);
    CreateToolPalette();
}

void Frame::OnNotebookHome(wxCommandEvent&) {
    if (m_notebook && m_notebook->GetPageCount() > 0) m_notebook->SetSelection(0);
}

void Frame::OnNotebookEnd(wxCommandEvent&) {
    // With 5 pages this selects index 4. The count is tested first because an empty notebook has
    // no last page, and 0 - 1 would be no valid index.
    if (m_notebook && m_notebook->GetPageCount() > 0) m_notebook->SetSelection(m_notebook->GetPageCount() - 1);
}

// Covers the wxFrame method so that callers pass plain text. OnActivityTick writes to the status
// bar object directly instead, because its texts already carry the prefix and would get it twice.
void Frame::SetStatusText(const wxString& text, int number) {
    wxFrame::SetStatusText(ZORPStatusPrefix() + text, number);
}

// Touches no window, only the shared request object, which is why it may be called from any
// thread. The text appears when the next CarryOutActivityRequests finds the application not busy.
void Frame::StartActivityIndicator(const wxString& text, int cps) {
    ideTrace::Line(ZORPIDE().ideTrace, ideTrace::General, "Frame::StartActivityIndicator() [%s, cps: %d]", text, cps);
    IDEActivityRequests().RequestStart(text, cps);
}

void Frame::StopActivityIndicator(const wxString& text) {
    ideTrace::Line(ZORPIDE().ideTrace, ideTrace::General, "Frame::StopActivityIndicator()");
    IDEActivityRequests().RequestStop(text);
}

// cps is the number of ticks per second: 10 gives a period of 1000 / 10 = 100 ms. Zero or less is
// refused before the division and leaves an indicator already running as it is. A new start
// replaces the running one and sets both tick counters back, so the limits of a view change count
// from here. The timer must exist.
void Frame::StartActivityIndicatorImpl(const wxString& text, int cps) {
    ideTrace::Line(ZORPIDE().ideTrace, ideTrace::General, "Frame::StartActivityIndicatorImpl() [%s, cps: %d]", text,
                   cps);
    if (cps <= 0) return;
    SetStatusText(text, 0);
    m_activityTimer->Start(1000 / cps, wxTIMER_CONTINUOUS);
    m_indicatorRunning = true;
    m_indicatorText = text;
    m_idleTicks = m_indicatorTicks = 0;
}

// The timer is stopped before the closing text is written, so no later tick adds dots to it.
// m_indicatorText keeps its old value, which only ticks read and the next start overwrites.
void Frame::StopActivityIndicatorImpl(const wxString& text) {
    ideTrace::Line(ZORPIDE().ideTrace, ideTrace::General, "Frame::StopActivityIndicatorImpl()");
    m_activityTimer->Stop();
    SetStatusText(text, 0);
    m_indicatorRunning = false;
}

int Frame::GetActivityPeriod() const { return m_activityTimer->IsRunning() ? m_activityTimer->GetInterval() : 0; }

// While the application is busy the requests stay where they are and are looked at again on a
// later tick. A start is taken before a stop, so when both are waiting the indicator ends up
// stopped, showing the text of the stop.
void Frame::CarryOutActivityRequests() {
    ActivityRequests& requests = IDEActivityRequests();
    // Requests made before the bars exist wait for them.
    if (IDEApp().IsBusy() || !m_activityTimer) return;
    wxString text;
    int cps = 0;
    if (requests.TakeStart(&text, &cps)) StartActivityIndicatorImpl(text, cps);
    if (requests.TakeStop(&text)) StopActivityIndicatorImpl(text);
}

namespace {

// Whole percent, cut off and at most 100. A part or whole of zero or less counts as 1, which
// avoids a division by zero: 3 of 4 gives 75, 0 of 4 gives 25 like 1 of 4, and 5 of 4 gives 100.
int Percent(double part, double whole) {
    if (part <= 0) part = 1;
    if (whole <= 0) whole = 1;
    return std::min(100, static_cast<int>(part / whole * 100));
}

}  // namespace

namespace {

// Ticks (a tenth of a second each) an indicator of a view change may go on
// while nothing runs (the run's own end stops it well before), and while a
// run goes on (a job that never ends cannot be interrupted: it is said).
const int kViewChangeGraceTicks = 30;
// 1200 ticks of a tenth of a second are 120 seconds. The message in OnActivityTick says "two
// minutes" in words, so it has to change along with this number.
const int kViewChangeLimitTicks = 1200;

}  // namespace

// One tick of the running indicator. It reads the project library's progress state, picks the
// phase, writes the status text and leaves percent and a changed flag in the shared
// ContainerProgress. With no container work going on it only adds dots, and it ends a view change
// that has gone on too long.
void Frame::OnActivityTick() {
    ContainerProgress& progress = IDEContainerProgress();
    ++progress.tickCounter;
    wxStatusBar* status = GetStatusBar();
    if (!status) return;
    const wxString prefix = ZORPStatusPrefix();
    const wxString member = GetZORPProjectCurrentZIPFileName();
    const int number = GetZORPProjectCurrentZIPFileNumber();
    const int total = static_cast<int>(GetZORPProjectTotalZIPFiles());
    // Progress within the current member: 50 of 200 bytes give 25. Before the first byte is read
    // it is reckoned as if one byte were, and a size of 0 counts as 1 so that the division holds.
    const int memberPercent =
        static_cast<int>(GetZORPProjectCurrentZIPFileBytes() ? 100.0 * GetZORPProjectCurrentZIPFileBytes() /
                                                                   std::max(1u, GetZORPProjectCurrentZIPFileSize())
                                                             : 100.0 / std::max(1u, GetZORPProjectCurrentZIPFileSize()));
    // True only on the tick that really changes the dialog's title, that is, at the start of a
    // phase. The callers below use this to reset placedCount once per phase; without a dialog it
    // is false and the count stays.
    auto retitle = [&](const wxString& title) {
        if (progress.dialog && progress.dialog->GetTitle() != title) {
            progress.dialog->SetTitle(title);
            return true;
        }
        return false;
    };
    wxString text;
    int percent = 0;
    // The extraction flag is set during validation as well, so the pair is tested first; the plain
    // extraction branch would otherwise take it. Progress is measured in archive bytes here, not
    // in files.
    if (GetZORPProjectExtractionInProgress() && GetZORPProjectValidationInProgress()) {
        text = wxString::Format("%s %s %s", prefix, _("Validating file: "), member);
        percent = Percent(static_cast<double>(GetZORPProjectArchiveBytesRead()),
                          static_cast<double>(progress.containerSize));
    } else if (GetZORPProjectExtractionInProgress()) {
        retitle(_("Opening Container"));
        text = wxString::Format("%s %s %d / %d, %s (%d%%)", prefix, _("Extracting file: "), number, total, member,
                                memberPercent);
        percent = Percent(number, total);
    } else if (GetZORPProjectPlacementInProgress()) {
        // placedCount holds the files already done, hence the + 1 for the one in hand: with 2 of 8
        // done the text says 3 / 8 while the percentage is 25.
        if (retitle(_("Placing Files"))) progress.placedCount = 0;
        text = wxString::Format("%s %s %d / %d, %s", prefix, _("Placing file: "), progress.placedCount + 1, total,
                                member);
        percent = Percent(progress.placedCount, total);
    } else if (GetZORPProjectArchiveInProgress() && progress.dialog) {
        // Archiving is only reported here while the dialog exists; without one it falls to the
        // branch of the dots.
        if (retitle(_("Creating Container"))) progress.placedCount = 0;
        text = wxString::Format("%s %s %d / %d, %s (%d%%)", prefix, _("Inserting file: "), number, total,
                                MBCS_FileNameFromPath(member), memberPercent);
        percent = Percent(number, total);
    } else {
        // A view change whose run is over (or never began) ends with a word
        // instead of dots growing for ever.
        const bool running = IDEApp().IsBusy() || (m_service && m_service->IsBusy());
        // Counts idle ticks in a row, so a single tick with a run going on starts the grace period
        // anew. m_indicatorTicks goes on counting regardless.
        m_idleTicks = running ? 0 : m_idleTicks + 1;
        ++m_indicatorTicks;
        // The comparison is with the translated text, so whoever starts a view change must pass
        // this same message through the same translation, or neither limit applies. Stopping also
        // ends the timer, and the return keeps this tick from writing over the closing words.
        if (m_indicatorText == _("Changing View...") && m_idleTicks >= kViewChangeGraceTicks) {
            StopActivityIndicatorImpl(_("Changing View... not finished; press F5 to show the page again."));
            return;
        }
        if (m_indicatorText == _("Changing View...") && m_indicatorTicks >= kViewChangeLimitTicks) {
            StopActivityIndicatorImpl(
                _("Changing View... the interpreter has not finished after two minutes; the job may never end."));
            return;
        }
        // Every fourth tick adds one dot to the text on screen, about one in 0.4 seconds at 10
        // ticks per second. The text read back already has its prefix.
        if (progress.tickCounter % 4 == 0) status->SetStatusText(status->GetStatusText(0) + ".", 0);
        return;
    }
    status->SetStatusText(text, 0);
    // Must come before the two assignments that follow, since it compares with the previous tick.
    // A new member or a higher percentage sets the flag; the same member at 40 after 40, or at 10
    // after 90, clears it.
    progress.changed = member != progress.timerMemberName || percent > progress.lastPercentShown;
    progress.percent = percent;
    progress.lastPercentShown = percent;
    progress.timerMemberName = member;
}

// The focused resource counts only if it is still among the layer's current text resources. The
// search compares pointers and never reads through the focused one, so a pointer left from an
// earlier job just yields null. The lock covers the search, and being recursive it may already be
// held by the calling thread.
ZORPResource* Frame::GetActiveTextResource() {
    ZORPIDEState& ide = ZORPIDE();
    if (!m_layer || !ide.focusedResource) return nullptr;
    std::lock_guard<std::recursive_mutex> lock(ZORPTextResourceLock());
    ArrayOfZORPResource& resources = m_layer->GetCurrentTextResources();
    if (std::find(resources.begin(), resources.end(), ide.focusedResource) == resources.end()) return nullptr;
    return ide.focusedResource;
}

void Frame::OnUpdatePoller(wxUpdateUIEvent& event) { event.Enable(!IDEApp().IsBusy()); }

void Frame::OnUpdateCommand(wxUpdateUIEvent& event) { event.Enable(IsCommandEnabled(event.GetId())); }

bool Frame::TextCanPaste(ZORPTextCtrl* text) {
    const ClipboardListener* watch = m_clipboardListener.get();
    // The stored answer holds only if no change of the clipboard can go unnoticed; without such a
    // listener the text is asked on each call.
    if (!watch || !watch->SeesEveryChange()) return text->CanPaste();
    // The answer rests on the clipboard's offer and on the text being
    // editable, whichever text is active.
    const bool editable = text->IsEditable();
    PasteAnswer& a = m_pasteAnswer;
    // With the count still at 7 and the same editable state the stored answer is returned; a count
    // of 8, or a switch from an editable to a read-only text, asks again.
    if (!a.known || a.changes != watch->Changes() || a.editable != editable) {
        // The count is stored before CanPaste because events are handled during that call. If the
        // owner changes meanwhile, the stored count is already behind and the next call asks
        // again.
        a.changes = watch->Changes();
        a.editable = editable;
        a.canPaste = text->CanPaste();
        a.known = true;
    }
    return a.canPaste;
}

// The one place for the rules of the commands, called on update events and so often: it should
// stay quick and change nothing the user sees. Busy times and a close waiting for the idle pass
// switch off every id first; the cases then weigh the job, the active text and the view.
bool Frame::IsCommandEnabled(int id) {
    if (IDEApp().IsBusy() || m_closeWhenIdle) return false;
    const bool open = !m_noJob;
    ZORPResource* active = nullptr;
    ZORPTextCtrl* text = nullptr;
    // Fills active and text only when called, so rules that need no text skip the locked search.
    // In the conditions below it must stand before any use of text, which is null until it has
    // returned true.
    auto activeText = [&] {
        active = GetActiveTextResource();
        text = active ? active->GetTextCtrl() : nullptr;
        return text != nullptr;
    };
    const size_t textResources = m_layer ? m_layer->GetCurrentTextResources().size() : 0;
    switch (id) {
        case ID_NEW:
        case ID_IMPORT_PSFONT:
        case ID_IMPORT_PSFONT_SPECIAL:
        case ID_SOURCE_VIEW:
            return true;
        case ID_SAVE:
        case ID_SAVE_AS:
            return open && GetActiveTextResource() != nullptr;
        case ID_SAVE_ALL:
            return open && textResources > 0;
        case ID_MAKE_PROJECT:
            // Kind 0 can be made into a project, the other kinds can be exported, so these two
            // commands are never enabled together.
            return open && textResources > 0 && m_jobKind == 0;
        case ID_EXPORT:
            return open && textResources > 0 && m_jobKind != 0;
        case ID_CUT:
            return open && activeText() && text->CanCopy() && TextCanPaste(text);
        case ID_COPY:
            return open && activeText() && text->CanCopy();
        case ID_PASTE:
            return open && activeText() && TextCanPaste(text);
        case ID_UNDO:
        case ID_REDO:
            if (!open) return false;
            // With an active text its own history decides. Without one, undo and redo share a
            // single answer, whether any text resource has marks.
            if (activeText()) return id == ID_UNDO ? text->CanUndo() : text->CanRedo();
            return m_layer && m_layer->AnyTextResourceHasMarks();
        case ID_SELECT_ALL:
        case ID_FIND:
        case ID_REPLACE:
        case ID_CHANGE_ENCODING:
        case ID_COMMENT_OUT:
        case ID_UNCOMMENT_OUT:
            return open && activeText();
        case ID_FIND_IN_FILES:
        case ID_OUTPUT_VIEW:
            return open;
        case ID_HEX_VIEW:
            // Needs the resource notebook (0x02) on screen and the thumbnails (0x20) off: view
            // bits 0x03 allow it, 0x22 do not.
            return open && !m_errorRecovery && (m_viewBits & 2) && !(m_viewBits & 32);
        case ID_BROWSE_VIEW:
            return open && !m_errorRecovery;
        case ID_PRINT:
        case ID_ANCHOR:
        case ID_BANG:
        case ID_F5:
        case ID_RESOURCE_COMBO:
        case ID_FONT_COMBO:
        case ID_SIZE_COMBO:
        case ID_COLOR_COMBO:
        case ID_GEP_COMBO:
        case ID_UNDERLINE:
        case ID_RESET:
            return open && m_jobLoaded;
        case ID_DEPLOY:
            // The configuration is read again on each update, so removing the entry while the
            // program runs disables the tool.
            return open && m_jobLoaded && DeployCommandKept(m_config);
        case ID_RECENT_FILES:
            // Looks for the item of the first entry, so the submenu is greyed while no file is
            // listed; the language menu works the same way.
            return m_recentFiles && m_recentFiles->FindItem(ID_RECENT_FILE_FIRST);
        case ID_LANGUAGE_MENU:
            return m_languages && m_languages->FindItem(ID_LANGUAGE_FIRST);
        case ID_FONT_DIALOG:
            return open && !m_fontDialogOpen;
        case ID_BAT_COMBO:
            return open && m_jobLoaded && !m_underline;
        default:
            // Busy was ruled out at the top, so an id without a case is enabled here.
            return !IDEApp().IsBusy();
    }
}

// A width of 835 shows the picture and 834 hides it. Show is called only on a real change, so
// repeated calls cost nothing.
void Frame::PlaceProgressWidget() {
    if (!m_animationImage) return;
    const bool shown = GetSize().GetWidth() >= 835 && !IsFullScreen();
    if (m_animationImage->IsShown() != shown) m_animationImage->Show(shown);
}

// Draws the animation's current state into a fresh bitmap and hands that to the picture in the
// toolbar. A hidden picture is skipped, so it keeps its last frame until a later call finds it
// shown.
void Frame::ShowAnimationFrame() {
    if (!m_animationImage || !m_animation || !m_animationImage->IsShown()) return;
    int width = 0, height = 0;
    m_animation->GetSize(&width, &height);
    wxBitmap frame(width, height);
    {
        // The block ends the DC before SetBitmap: a bitmap should not be used elsewhere while it
        // is selected into a wxMemoryDC. A new bitmap's pixels are undefined, so it is first
        // filled with the toolbar's background colour.
        wxMemoryDC dc(frame);
        dc.SetBackground(wxBrush(m_animationImage->GetParent()->GetBackgroundColour()));
        dc.Clear();
        m_animation->Paint(dc);
    }
    m_animationImage->SetBitmap(frame);
}
