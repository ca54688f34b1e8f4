/*
 * Shows the registered trace logs in a check list and edits their message types, enabled state and
 * destination. Logs come in through AddComponent after construction; a row of the list, its entry
 * in m_logs and its two remembered values share one index. Type boxes and the destination buttons
 * act on the logs at once, while the component ticks and the session box are read only when the
 * dialog closes. OK, Cancel and the window's own close all end in OnCloseWindow, which either
 * applies and saves the settings or puts back the remembered enabled states and type masks.
 */
#include "TraceLogDialog.h"

#include <algorithm>

#include "ui/CancelOnEscape.h"
#include "ui/ProgressAnimation.h"
#include "ui/RegulatedCallback.h"
#include "trace/TraceLog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/layout.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

namespace {

// The type boxes take the 16 ids from ID_FIRST_TYPE on, 620 to 635. They are bound as one range
// and OnType subtracts the base to find the box, so no other control may use an id in that run.
enum {
    ID_TRACE_LOG_OK = 600,
    ID_TRACE_LOG_CANCEL = 601,
    ID_CLEAR_ALL = 602,
    ID_SET_ALL = 603,
    ID_BROWSE = 604,
    ID_COMPONENTS = 605,
    ID_CONSOLE = 606,
    ID_FILE = 607,
    ID_FIRST_TYPE = 620,
    ID_WHAT_BOX = 650,
};

struct TypeBox {
    const char* label;
    long bit;
};

// The position matters: entry i belongs to m_types[i] and to id ID_FIRST_TYPE + i, and the first
// eight entries form the left column. The bits are distinct and together make 0xFFFF, the mask
// that Clear All and Set All pass.
const TypeBox typeBoxes[16] = {
    {"Failed Assertions", 0x100}, {"Method Entry/Exit", 0x200}, {"wxKeyEvent", 0x400},
    {"wxEraseEvent", 0x800},      {"wxMouseEvent", 0x1000},     {"wxPaintEvent", 0x2000},
    {"wxSizeEvent", 0x4000},      {"wxUpdateUIEvent", 0x8000},  {"Type 0 Messages", 0x1},
    {"Type 1 Messages", 0x2},     {"Type 2 Messages", 0x4},     {"Type 3 Messages", 0x8},
    {"Type 4 Messages", 0x10},    {"Type 5 Messages", 0x20},    {"Type 6 Messages", 0x40},
    {"Type 7 Messages", 0x80},
};

// Notifications sent by one Animate call, shared by all dialogs of the process.
int animationLength = 20;

// Steps the dialog's progress widget on every fifth notification.
class ExampleCallback : public RegulatedCallback {
public:
    ExampleCallback(ProgressWidget* widget, int* steps) : RegulatedCallback(5), m_widget(widget), m_steps(steps) {}
    void Callback(void*) override {
        if (!m_widget) return;
        m_widget->BumpAnimation();
        ++*m_steps;
    }

private:
    // Both pointers are borrowed from the dialog; the callback lives no longer than one Animate
    // call.
    ProgressWidget* m_widget;
    int* m_steps;
};

// A window owns the constraints it is given and deletes them, so each control needs a new object;
// only the variable c is reused.
wxLayoutConstraints* Constraints() { return new wxLayoutConstraints; }

}  // namespace

// Takes effect at the next Animate call; zero or less leaves out the animation and its delay.
void TraceLogDialog::SetAnimationLength(int notifications) { animationLength = notifications; }

TraceLogDialog::TraceLogDialog(TraceLogSink* console, TraceLogSink* file, wxConfigBase* config, wxWindow* parent,
                               wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                               long style)
    : wxDialog(parent, id, title, pos, size, style), m_consoleSink(console), m_fileSink(file), m_config(config) {
    wxString value;
    // Both saved values begin with a flag character. Only a leading 0 switches the flag off; a
    // missing entry keeps the member's initial value.
    if (m_config && m_config->Read(ConfigKeyTraceState, &value) && value.StartsWith("0")) m_sessionEnabled = false;
    value.clear();
    if (m_config && m_config->Read(ConfigKeyTraceDest, &value)) {
        if (value.StartsWith("0")) m_toFile = false;
        // The first token is the flag and is dropped, the rest are file names: "1,a.trc,b.trc"
        // leaves a.trc and b.trc in m_history.
        wxStringTokenizer tokens(value, ",\n", wxTOKEN_STRTOK);
        if (tokens.HasMoreTokens()) tokens.GetNextToken();
        while (tokens.HasMoreTokens()) m_history.Add(tokens.GetNextToken());
    }

    m_components = new wxCheckListBox(this, ID_COMPONENTS, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
    auto* c = Constraints();
    // The list takes the right part of the dialog: at a client width of 600 it runs from about 330
    // to 590. The session box, the destination box and the lower box are all placed against it.
    c->left.PercentOf(this, wxWidth, 55);
    c->right.SameAs(this, wxRight, 10);
    c->top.SameAs(this, wxTop, 35);
    c->height.Absolute(200);
    m_components->SetConstraints(c);

    auto* componentsLabel = new wxStaticText(this, wxID_ANY, _("Enable / Configure by Component"));
    c = Constraints();
    c->left.SameAs(m_components, wxLeft);
    c->top.SameAs(this, wxTop, 15);
    c->width.AsIs();
    c->height.AsIs();
    componentsLabel->SetConstraints(c);

    m_session = new wxCheckBox(this, wxID_ANY, _("Enable Trace Session"));
    c = Constraints();
    c->left.SameAs(this, wxLeft, 10);
    c->top.SameAs(this, wxTop, 10);
    c->right.LeftOf(m_components, 10);
    c->height.AsIs();
    m_session->SetConstraints(c);

    auto* destination = new wxStaticBox(this, wxID_ANY, _("Trace Session Destination"));
    c = Constraints();
    c->left.SameAs(this, wxLeft, 10);
    c->top.Below(m_session, 10);
    c->right.LeftOf(m_components, 10);
    c->bottom.SameAs(m_components, wxBottom);
    destination->SetConstraints(c);

    // wxRB_GROUP opens the group that the File button, created next without the flag, joins; that
    // makes the two exclude each other.
    m_console = new wxRadioButton(this, ID_CONSOLE, _("Console"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    c = Constraints();
    c->left.SameAs(destination, wxLeft, 10);
    c->top.SameAs(destination, wxTop, 25);
    c->width.AsIs();
    c->height.AsIs();
    m_console->SetConstraints(c);
    m_file = new wxRadioButton(this, ID_FILE, _("File:"));
    c = Constraints();
    c->left.SameAs(destination, wxLeft, 10);
    c->top.Below(m_console, 5);
    c->width.AsIs();
    c->height.AsIs();
    m_file->SetConstraints(c);

    m_fileName = new wxComboBox(this, wxID_ANY);
    m_browse = new wxButton(this, ID_BROWSE, "...");
    // The toolkit's buttons need more than 25 pixels around "...".
    const int browseWidth = std::max(25, m_browse->GetBestSize().x);
    c = Constraints();
    c->left.SameAs(destination, wxLeft, 10);
    c->top.Below(m_file, 5);
    // Leaves room for the button, the gap of 10 before it and a margin of 10 after it: with a
    // button of 25 the field ends 45 short of the box's edge.
    c->right.SameAs(destination, wxRight, browseWidth + 20);
    c->height.AsIs();
    m_fileName->SetConstraints(c);
    c = Constraints();
    c->left.RightOf(m_fileName, 10);
    c->centreY.SameAs(m_fileName, wxCentreY);
    c->width.Absolute(browseWidth);
    c->height.AsIs();
    m_browse->SetConstraints(c);

    m_whatBox = new wxStaticBox(this, ID_WHAT_BOX, wxEmptyString);
    c = Constraints();
    c->left.SameAs(this, wxLeft, 10);
    c->right.SameAs(this, wxRight, 10);
    c->top.Below(m_components, 10);
    c->bottom.SameAs(this, wxBottom, 45);
    m_whatBox->SetConstraints(c);

    auto* clearAll = new wxButton(this, ID_CLEAR_ALL, _("Clear All"));
    c = Constraints();
    c->top.Below(destination, 60);
    c->right.SameAs(this, wxRight, 40);
    c->width.Absolute(65);
    c->height.AsIs();
    clearAll->SetConstraints(c);
    auto* setAll = new wxButton(this, ID_SET_ALL, _("Set All"));
    c = Constraints();
    c->top.Below(clearAll, 10);
    c->right.SameAs(clearAll, wxRight);
    c->width.Absolute(65);
    c->height.AsIs();
    setAll->SetConstraints(c);
    m_progress = new ProgressWidget(this, wxID_ANY, 0);
    c = Constraints();
    c->top.Below(setAll, 10);
    c->right.SameAs(clearAll, wxRight);
    // The widget's own size: the whole animation frame and its border.
    c->width.AsIs();
    c->height.AsIs();
    m_progress->SetConstraints(c);

    // Boxes 0 and 8 start a column at the same height and each other box hangs below its
    // predecessor. The second column begins 30 to the right of box 0.
    for (int i = 0; i < 16; ++i) {
        m_types[i] = new wxCheckBox(this, ID_FIRST_TYPE + i, wxGetTranslation(typeBoxes[i].label));
        c = Constraints();
        if (i % 8 == 0)
            c->top.Below(destination, 30);
        else
            c->top.Below(m_types[i - 1], 2);
        if (i < 8)
            c->left.SameAs(this, wxLeft, 20);
        else
            c->left.RightOf(m_types[0], 30);
        c->width.AsIs();
        c->height.AsIs();
        m_types[i]->SetConstraints(c);
    }

    auto* cancel = new wxButton(this, ID_TRACE_LOG_CANCEL, _("Cancel"));
    c = Constraints();
    c->bottom.SameAs(this, wxBottom, 10);
    c->right.SameAs(this, wxRight, 10);
    c->width.Absolute(65);
    c->height.AsIs();
    cancel->SetConstraints(c);
    auto* ok = new wxButton(this, ID_TRACE_LOG_OK, _("OK"));
    c = Constraints();
    c->bottom.SameAs(cancel, wxBottom);
    c->right.LeftOf(cancel, 10);
    c->width.Absolute(65);
    c->height.AsIs();
    ok->SetConstraints(c);

    // With auto layout on, the constraints are solved again whenever the dialog is resized; Layout
    // does the first pass, once every control has its constraints.
    SetAutoLayout(true);
    Centre(wxBOTH);
    Layout();

    // Ticking a component or the session box has no handler here: OnCloseWindow reads those boxes.
    Bind(wxEVT_LISTBOX, &TraceLogDialog::OnComponent, this, ID_COMPONENTS);
    Bind(wxEVT_CHECKBOX, &TraceLogDialog::OnType, this, ID_FIRST_TYPE, ID_FIRST_TYPE + 15);
    Bind(wxEVT_BUTTON, &TraceLogDialog::OnClearAll, this, ID_CLEAR_ALL);
    Bind(wxEVT_BUTTON, &TraceLogDialog::OnSetAll, this, ID_SET_ALL);
    Bind(wxEVT_RADIOBUTTON, &TraceLogDialog::OnConsole, this, ID_CONSOLE);
    Bind(wxEVT_RADIOBUTTON, &TraceLogDialog::OnFile, this, ID_FILE);
    Bind(wxEVT_BUTTON, &TraceLogDialog::OnBrowse, this, ID_BROWSE);
    Bind(wxEVT_BUTTON, &TraceLogDialog::OnOK, this, ID_TRACE_LOG_OK);
    Bind(wxEVT_BUTTON, &TraceLogDialog::OnCancel, this, ID_TRACE_LOG_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &TraceLogDialog::OnCloseWindow, this);
    PressCancelOnEscape(*this, ID_TRACE_LOG_CANCEL);
}

// A null log is ignored. The pointer is kept and used until the dialog closes, so the log must
// live at least that long. The tick and the remembered values are taken after InitState and
// therefore hold the state which that call leaves.
void TraceLogDialog::AddComponent(TraceLog* log) {
    if (!log) return;
    m_logs.push_back(log);
    log->InitState();
    const int item = m_components->Append(" " + log->GetComponentFullName());
    const bool enabled = log->IsEnabled();
    m_components->Check(item, enabled);
    m_enabledWhenAdded.push_back(enabled ? 1 : 0);
    m_maskWhenAdded.push_back(log->GetActiveTypes());
}

// With nothing selected the list reports -1, which gives null here; callers have to test for it.
TraceLog* TraceLogDialog::Selected() {
    const int index = m_components->GetSelection();
    return index >= 0 && index < static_cast<int>(m_logs.size()) ? m_logs[index] : nullptr;
}

void TraceLogDialog::SetDestinationControls() {
    m_console->SetValue(!m_toFile);
    m_file->SetValue(m_toFile);
    m_fileName->Enable(m_toFile);
    m_browse->Enable(m_toFile);
}

// Also called by Clear All and Set All to refresh the boxes. An index out of range, such as the -1
// of an empty selection, changes nothing and skips the animation.
void TraceLogDialog::SelectComponent(int index) {
    if (index < 0 || index >= static_cast<int>(m_logs.size())) return;
    m_components->SetSelection(index);
    TraceLog* log = m_logs[index];
    const long mask = log->GetActiveTypes();
    // A mask of 0x101 ticks box 0 (0x100) and box 8 (0x1). SetValue sends no event, so OnType does
    // not run for these changes.
    for (int i = 0; i < 16; ++i) m_types[i]->SetValue((mask & typeBoxes[i].bit) != 0);
    if (m_fileName->GetCount() == 0) {
        m_session->SetValue(m_sessionEnabled);
        SetDestinationControls();
        if (!m_history.empty()) m_fileName->Append(m_history);
        m_fileName->SetValue(m_history.empty() ? wxString(TraceLogDefaultFileName) : m_history[0]);
    }
    m_whatBox->SetLabel(log->GetComponentFullName() + " -  What to Trace");
    ApplyDestination();
    Animate();
}

void TraceLogDialog::OnComponent(wxCommandEvent& event) { SelectComponent(event.GetSelection()); }

void TraceLogDialog::OnType(wxCommandEvent& event) {
    TraceLog* log = Selected();
    // Id 628 gives index 8, the bit 0x1. Without a selected component the tick reaches no log.
    const int i = event.GetId() - ID_FIRST_TYPE;
    if (log && i >= 0 && i < 16) {
        if (m_types[i]->GetValue())
            log->Activate(typeBoxes[i].bit);
        else
            log->Deactivate(typeBoxes[i].bit);
    }
    Animate();
}

void TraceLogDialog::OnClearAll(wxCommandEvent&) {
    if (TraceLog* log = Selected()) log->Deactivate(0xFFFF);
    SelectComponent(m_components->GetSelection());
}

void TraceLogDialog::OnSetAll(wxCommandEvent&) {
    if (TraceLog* log = Selected()) log->Activate(0xFFFF);
    SelectComponent(m_components->GetSelection());
}

void TraceLogDialog::OnConsole(wxCommandEvent&) {
    // Set before ApplyDestination, which chooses the sink by this flag.
    m_toFile = false;
    m_fileName->Disable();
    m_browse->Disable();
    ApplyDestination();
    Animate();
}

void TraceLogDialog::OnFile(wxCommandEvent&) {
    m_toFile = true;
    m_fileName->Enable();
    m_browse->Enable();
    ApplyDestination();
    Animate();
}

void TraceLogDialog::OnBrowse(wxCommandEvent&) {
    wxFileDialog dialog(this, _("Please choose the trace destination file"), wxEmptyString, wxEmptyString, "*.trc");
    if (dialog.ShowModal() != wxID_OK) return;
    // Only the text field changes; DestinationValue puts that text ahead of the older names when
    // the dialog is closed with OK.
    m_fileName->SetValue(dialog.GetPath());
    Animate();
}

void TraceLogDialog::OnOK(wxCommandEvent&) {
    // Has to be set before Close, which runs OnCloseWindow before it returns.
    m_okPressed = true;
    Close();
}

void TraceLogDialog::OnCancel(wxCommandEvent&) { Close(); }

// The destination is common to all logs, not just the selected one. A log added later gets its
// sink at the next call, for instance when a component is selected.
void TraceLogDialog::ApplyDestination() {
    TraceLogSink* sink = m_toFile ? m_fileSink : m_consoleSink;
    for (TraceLog* log : m_logs) log->SetTraceLogSink(sink);
}

// Returns only when the loop is through: at the default length 20 pauses of 25 ms, at least half a
// second for the calling handler.
void TraceLogDialog::Animate() {
    ExampleCallback callback(m_progress, &m_animationSteps);
    for (int i = 0; i < animationLength; ++i) {
        wxMilliSleep(25);
        callback.Notify(nullptr);
    }
}

// The session flag followed by one group per log, with the mask in decimal: an enabled log with
// short name X and mask 0x101 in an active session gives "1:X,1,257".
wxString TraceLogDialog::StateValue() const {
    wxString value = m_session->GetValue() ? "1" : "0";
    for (TraceLog* log : m_logs)
        value += ":" + log->GetComponentShortName() + "," + (log->IsEnabled() ? "1," : "0,") +
                 wxString::Format("%ld", log->GetActiveTypes());
    return value;
}

// The current text goes first, so that it becomes m_history[0] and the next dialog's proposed
// name. Text b.trc over the list a.trc, b.trc gives "1,b.trc,a.trc" when tracing to a file.
wxString TraceLogDialog::DestinationValue() const {
    wxString value = m_toFile ? "1" : "0";
    const wxString text = m_fileName->GetValue();
    if (!text.empty()) value += "," + text;
    for (unsigned i = 0; i < m_fileName->GetCount(); ++i) {
        const wxString entry = m_fileName->GetString(i);
        if (!value.Contains(entry)) value += "," + entry;
    }
    return value;
}

void TraceLogDialog::OnCloseWindow(wxCloseEvent& event) {
    if (m_okPressed) {
        // The ticks must reach the logs before StateValue runs, since it asks the logs, not the
        // list, whether they are enabled.
        for (size_t i = 0; i < m_logs.size(); ++i) {
            if (m_components->IsChecked(static_cast<unsigned>(i)))
                m_logs[i]->Enable();
            else
                m_logs[i]->Disable();
            if (m_session->GetValue())
                m_logs[i]->NotifySessionActive();
            else
                m_logs[i]->NotifySessionInactive();
        }
        if (m_config) {
            m_config->Write(ConfigKeyTraceState, StateValue());
            m_config->Write(ConfigKeyTraceDest, DestinationValue());
        }
    } else {
        for (size_t i = 0; i < m_logs.size(); ++i) {
            if (m_enabledWhenAdded[i])
                m_logs[i]->Enable();
            else
                m_logs[i]->Disable();
            // All types are cleared first, or those switched on in the dialog would stay: a
            // remembered 0x3 and a present 0x105 have to end as 0x3.
            m_logs[i]->Deactivate(0xFFFF);
            m_logs[i]->Activate(m_maskWhenAdded[i]);
        }
    }
    // A modal dialog ends with the result for ShowModal's caller; otherwise the event goes on to
    // the toolkit's own close handling.
    if (IsModal())
        EndModal(m_okPressed ? wxID_OK : wxID_CANCEL);
    else
        event.Skip();
}
