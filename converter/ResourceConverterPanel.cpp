/*
 * Presents the conversion form and drives a batch from it. The constructor builds the controls,
 * fills them from the configuration, and creates the converter and the log, which report back
 * through callbacks into this panel. A click on the convert button is checked in
 * OnConvertResource, which copies the choices out of the controls; ConvertAll then converts each
 * document and, if asked, adds the results to the selected projects. The selected run path decides
 * which projects are listed. Everything runs on the GUI thread, and the converter's idle callback
 * keeps the window painted and the progress timer ticking.
 */
#include "ResourceConverterPanel.h"
#include "ConverterTexts.h"

#include "ConverterChild.h"
#include "ConverterPaths.h"
#include "ConverterState.h"
#include "ProjectAddition.h"
#include "config/QRNConfig.h"
#include "ResourceConverterFrame.h"
#include "RunPaths.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/dirdlg.h>
#include "MBCSPath.h"
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <cstdlib>
#include <vector>

namespace {


// Cuts at the last slash of either kind: "/in/a.pdf" gives "/in" and "C:\docs\a.doc" gives
// "C:\docs". A name without a slash gives an empty string.
wxString FolderOf(const wxString& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == wxString::npos ? wxString() : path.substr(0, slash);
}

}  // namespace

LogDialog::LogDialog(wxWindow* parent, const wxSize& size)
    : wxDialog(parent, wxID_ANY, _("Tidewake ZORP Resource Converter Log"), wxDefaultPosition, size,
               wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER, "LogDialog") {
    m_text = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                            wxTE_MULTILINE | wxTE_READONLY);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    // The margin is a fortieth of the dialog's width but at least 2 pixels: a width of 600 gives
    // 15.
    sizer->Add(m_text, 1, wxEXPAND | wxALL, std::max(2, size.GetWidth() / 40));
    SetSizer(sizer);
    // Focus events are of no interest to a log window.
    Bind(wxEVT_SET_FOCUS, [](wxFocusEvent&) {});
}

// The order matters here. Controls come before the settings that fill them, the converter before
// the question whether it can convert, and the log last. The converter therefore starts with a
// null log and receives the real one near the end.
ResourceConverterPanel::ResourceConverterPanel(ResourceConverterFrame* frame, const wxPoint& position,
                                               const wxSize& size, bool hosted, const wxString&)
    : wxPanel(frame, wxID_ANY, position, size, wxTAB_TRAVERSAL | wxNO_BORDER),
      m_frame(frame),
      m_hosted(hosted),
      m_progressTimer(this, ID_PROGRESS) {
    ConverterProgramState& state = ConverterState();
    // Linux is the one platform of this build, and a supported one.
    state.platformSupported = true;
    // Fixes the folder for the log file and the default destination, whatever happens to the
    // working directory later.
    m_startFolder = wxGetCwd();
    CreateControls();
    // Holds the PostScript files that are only meant for a project, not for a destination of the
    // user's. The destructor removes it with its contents.
    m_tempFolder = ConverterFromNativePath(ConverterMakePrivateFolder("zorpconv-work-").c_str());

    m_config.reset(new QRNIniConfig("zorprc", "", ""));
    const ConverterSettings settings = ConverterSettings::Read(*m_config);
    m_converter.reset(new DocumentConverter(*m_config, nullptr, settings));
    m_converter->SetMessageFunction(
        [this](const wxString& text, const wxString& caption, long style) { return ShowMessage(text, caption, style); });
    // Ten timer ticks a second; the callbacks capture this panel, which also holds the converter.
    m_converter->SetProgress([this](const wxString& text) { StartProgress(text, 10); },
                             [this](const wxString& suffix) { StopProgress(suffix); });
    // Passing true makes a nested Yield return quietly instead of raising an assertion. Without
    // this callback neither repainting nor timer events would be handled while a child program
    // runs.
    m_converter->SetIdle([] {
        if (wxTheApp) wxTheApp->Yield(true);
    });

    const wxString source = m_config->Read(ConverterKeys::ConversionSource, wxString());
    wxString destination = m_config->Read(ConverterKeys::ConversionDestination, wxString());
    wxString runPathList = m_config->Read(ConverterKeys::ZORPPaths, wxString());
    if (!source.empty()) {
        m_resources->Append(source);
        const wxString extension = DocumentConverter::SourceExtension(source);
        // The numbers are positions in the filter list of the browse dialog: PDF, Word, all files.
        // A source ending in ".doc" thus opens the dialog with the Word filter.
        m_filterIndex = extension == "pdf" ? 0 : extension == "doc" ? 1 : 2;
    }
    // The pattern is a destination that suits one document as well as several.
    if (destination.empty()) destination = m_startFolder + "/*.ps";
    m_destination->SetValue(destination);
    m_lastSourceFolder = FolderOf(source);
    m_lastDestinationFolder = FolderOf(destination);

    // Ghostscript stands for the converter printer.
    if (m_converter->CanConvert()) m_printers->Append(GhostscriptPrinterName());
    // The panel stays partly built on this path: no scopes, no run paths, no log and no log
    // window. The flag tells the converter object that created the frame to destroy it again, and
    // the null checks around the log cover the time until then.
    if (m_printers->GetCount() == 0) {
        state.noConverterPrinter = true;
        ShowMessage(_("No NMT printers found.  Please re-install ZORP Resource Converter."), state.title, wxOK);
        return;
    }
    m_printers->SetSelection(0);
    m_printerName = m_printers->GetValue();

    // A first start has no stored run paths. The derived default is stored at once, as the list
    // and as the current entry, so that the reads below and later find it.
    if (runPathList.empty()) {
        runPathList = DefaultRunPath();
        if (!runPathList.empty()) {
            m_config->Write(ConverterKeys::ZORPPaths, runPathList);
            m_config->Write(ConverterKeys::CurrentZORPPath, runPathList);
        }
    }
    m_scope->Append(_("Local (Project Scope)"));
    m_scope->Append(_("Folder Shared"));
    m_scope->Append(_("Global Shared"));
    m_scope->SetSelection(0);
    // Empty entries and repeated ones are dropped, with upper and lower case kept apart:
    // "/a,/b,,/a" fills the box with "/a" and "/b".
    wxStringTokenizer entries(runPathList, ",");
    while (entries.HasMoreTokens()) {
        const wxString entry = entries.GetNextToken();
        if (!entry.empty() && m_runPaths->FindString(entry, true) == wxNOT_FOUND) m_runPaths->Append(entry);
    }
    const wxString current = m_config->Read(ConverterKeys::CurrentZORPPath, wxString());
    if (m_runPaths->GetCount() > 0) {
        // A stored path that is missing from the list falls back to the first entry, and the write
        // below makes the configuration agree with what is shown.
        const int at = current.empty() ? 0 : m_runPaths->FindString(current, true);
        m_runPaths->SetSelection(at == wxNOT_FOUND ? 0 : at);
        m_config->Write(ConverterKeys::CurrentZORPPath, m_runPaths->GetValue());
    }
    // Setting a selection from code sends no event, so both handlers are called by hand. The run
    // path comes first, because the second handler reads whether projects were found.
    wxCommandEvent none;
    OnRunPathSelected(none);
    OnDestinationSelected(none);

    const wxSize frameSize(800, 600);
    frame->SetSize(frameSize);
    // The minimum is 790 by 600, so the window can be made slightly narrower than it opens but not
    // lower.
    frame->SetMinSize(wxSize(frameSize.GetWidth() - 10, frameSize.GetHeight()));
    frame->CentreOnScreen();
    Layout();

    // Placed in the start folder. The frame receives the path below, because its save and clear
    // commands work on the file directly.
    m_log.reset(new ConverterLog(m_startFolder + "/converter.log", hosted ? "IDE" : "NMT"));
    m_log->SetMessageFunction(
        [this](const wxString& text, const wxString& caption, long style) { return ShowMessage(text, caption, style); });
    // Measures 600 by 360 for the 800 by 600 frame. The panel is its parent and deletes it.
    m_logWindow = new LogDialog(this, wxSize(frameSize.GetWidth() * 3 / 4, frameSize.GetHeight() * 6 / 10));
    m_log->SetTextCtrl(m_logWindow->GetText());
    m_converter->SetLog(m_log.get());
    frame->SetLogFilePath(m_log->GetLogFilePath());
    if (!hosted) m_log->AddLine(_("Resource Converter Startup"));
}

// The timer is stopped and the log loses its text control first, because the child windows are
// deleted after this body has run and nothing may write to them then.
ResourceConverterPanel::~ResourceConverterPanel() {
    m_progressTimer.Stop();
    if (m_log) m_log->SetTextCtrl(nullptr);
    if (!m_tempFolder.empty()) {
        // Silences the toolkit's error messages while the folder is removed, so a failure here
        // brings up no message at exit.
        wxLogNull quiet;
        wxFileName::Rmdir(m_tempFolder, wxPATH_RMDIR_RECURSIVE);
    }
}

// Null when the constructor stopped before creating the log window; callers have to test it.
wxTextCtrl* ResourceConverterPanel::GetLogText() const { return m_logWindow ? m_logWindow->GetText() : nullptr; }

int ResourceConverterPanel::ShowMessage(const wxString& text, const wxString& caption, long style) {
    return ConverterDefaultMessageBox(text, caption, style);
}

// Derived from another program's configuration: a "qmfdir" of "/opt/q" gives "/opt/q/src". Without
// that entry the result is empty and the run path list stays empty too.
wxString ResourceConverterPanel::DefaultRunPath() {
    QRNIniConfig ide("tesk", "", "");
    const wxString qmf = ide.Read("qmfdir", wxString());
    return qmf.empty() ? wxString() : qmf + "/src";
}

// Creates the controls first, then nests them in sizers, then binds the handlers. The panel owns
// the controls as their parent, and the sizers are owned by the one set at the end. Nothing here
// reads the configuration.
void ResourceConverterPanel::CreateControls() {
    // Stacks a caption over a control and returns the sizer with the caption, so a caller can keep
    // the caption for enabling and disabling. With a group given, both windows join it.
    auto labelled = [this](wxWindow* control, const wxString& label, std::vector<wxWindow*>* group) {
        wxBoxSizer* box = new wxBoxSizer(wxVERTICAL);
        wxStaticText* text = new wxStaticText(this, wxID_ANY, label);
        box->Add(text, 0, wxALIGN_CENTRE_HORIZONTAL | wxBOTTOM, 2);
        box->Add(control, 1, wxEXPAND);
        if (group) {
            group->push_back(text);
            group->push_back(control);
        }
        return std::make_pair(box, text);
    };
    // Three controls share one identifier. That works because no handler is bound to it, and the
    // code reaches them through their pointers.
    m_resources = new wxCheckListBox(this, ID_LIST);
    m_destination = new wxTextCtrl(this, ID_LIST, wxString());
    // Extended selection lets one conversion go to several projects.
    m_projectList = new wxListBox(this, ID_LIST, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_EXTENDED);
    m_runPaths = new wxComboBox(this, ID_RUN_PATH, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                wxCB_READONLY);
    m_scope = new wxComboBox(this, ID_SCOPE, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_READONLY);
    // The positions of these choices are used as numbers throughout: 0 is file, 1 is project, 2 is
    // both.
    const wxString choices[] = {_("Save to File"), _("Add to Moro Project"), _("Both")};
    m_destinationChoice = new wxRadioBox(this, ID_DESTINATION_CHOICE, _("Conversion Destination"), wxDefaultPosition,
                                         wxDefaultSize, 3, choices, 3, wxRA_SPECIFY_ROWS);
    m_printers = new wxComboBox(this, ID_PRINTER, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                wxCB_READONLY);
    m_convert = new wxButton(this, ID_CONVERT, _("Convert Resource"));
    m_status = new wxStatusBar(this, wxID_ANY, wxSTB_SIZEGRIP);
    wxButton* browse = new wxButton(this, ID_BROWSE_RESOURCES, _("Browse"));
    m_browseDestination = new wxButton(this, ID_BROWSE_DESTINATION, _("Browse"));
    wxButton* addPath = new wxButton(this, ID_ADD_PATH, _("Add Path"));
    wxButton* deletePath = new wxButton(this, ID_DELETE_PATH, _("Delete Path"));

    wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
    // The proportions are relative shares of the free width, not pixels: 45, 15 and 30 split it as
    // 3 to 1 to 2.
    top->Add(labelled(m_resources, _("Resource(s) to Convert"), nullptr).first, 45, wxEXPAND | wxLEFT, 20);
    top->Add(browse, 15, wxALIGN_CENTRE_VERTICAL | wxLEFT, 10);
    top->Add(m_destinationChoice, 30, wxEXPAND | wxLEFT | wxRIGHT, 25);

    wxStaticBoxSizer* destinations = new wxStaticBoxSizer(wxVERTICAL, this, _("Destinations"));
    wxBoxSizer* destinationRow = new wxBoxSizer(wxHORIZONTAL);
    auto destinationBox = labelled(m_destination, _("Destination File Name"), nullptr);
    // Kept because this caption has to be greyed together with the destination field.
    m_destinationLabel = destinationBox.second;
    destinationRow->Add(destinationBox.first, 45, wxEXPAND);
    destinationRow->Add(m_browseDestination, 15, wxALIGN_BOTTOM | wxLEFT, 10);
    // An empty stretch with the same share as the radio box above, which keeps the field and its
    // button roughly in line with the row over them.
    destinationRow->AddStretchSpacer(30);
    destinations->Add(destinationRow, 0, wxEXPAND | wxALL, 5);

    wxBoxSizer* projectRow = new wxBoxSizer(wxHORIZONTAL);
    projectRow->Add(labelled(m_projectList, _("Moro Projects (Select one or more)"), &m_projectControls).first, 45,
                    wxEXPAND);
    wxBoxSizer* right = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* runRow = new wxBoxSizer(wxHORIZONTAL);
    runRow->Add(labelled(m_runPaths, _("ZORP Runfile Path"), &m_projectControls).first, 1, wxEXPAND);
    wxBoxSizer* pathButtons = new wxBoxSizer(wxVERTICAL);
    pathButtons->Add(addPath, 0, wxEXPAND | wxBOTTOM, 3);
    pathButtons->Add(deletePath, 0, wxEXPAND);
    runRow->Add(pathButtons, 0, wxLEFT, 10);
    right->Add(runRow, 0, wxEXPAND | wxTOP, 15);
    right->Add(labelled(m_scope, _("Resource Scope"), &m_projectControls).first, 0, wxEXPAND | wxTOP, 10);
    wxStaticBoxSizer* originals = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Add Original Resources to Project"));
    // Children of the box they are laid out in: the toolkit places a box's
    // controls relative to it.
    wxButton* addAll = new wxButton(originals->GetStaticBox(), ID_ADD_ALL, _("Add All"));
    wxButton* addNone = new wxButton(originals->GetStaticBox(), ID_ADD_NONE, _("Add None"));
    wxBoxSizer* checkButtons = new wxBoxSizer(wxVERTICAL);
    checkButtons->Add(addAll, 0, wxBOTTOM, 3);
    checkButtons->Add(addNone);
    originals->Add(checkButtons, 0, wxALL, 10);
    wxStaticText* hint = new wxStaticText(
        originals->GetStaticBox(), wxID_ANY,
        _("Use checkbox by resource name to select original resources to add to Moro Project."));
    // Breaks the text at 220 pixels; an unwrapped label would ask for its whole length in one line
    // and widen the form.
    hint->Wrap(220);
    originals->Add(hint, 1, wxALL, 5);
    right->Add(originals, 1, wxEXPAND | wxTOP, 10);
    projectRow->Add(right, 55, wxEXPAND | wxLEFT, 10);
    destinations->Add(projectRow, 1, wxEXPAND | wxALL, 5);
    // Windows that were not created through the labelled helper join the group here. One left out
    // would stay active while "Save to File" is chosen.
    m_projectControls.insert(m_projectControls.end(),
                             {addPath, deletePath, originals->GetStaticBox(), hint, addAll, addNone});

    wxBoxSizer* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(labelled(m_printers, _("Printer for Resource Conversion"), nullptr).first, 45, wxLEFT, 20);
    bottom->Add(m_convert, 20, wxALIGN_CENTRE_VERTICAL | wxLEFT, 20);
    bottom->Add(m_status, 35, wxALIGN_CENTRE_VERTICAL | wxLEFT | wxRIGHT, 10);

    wxBoxSizer* main = new wxBoxSizer(wxVERTICAL);
    main->Add(top, 20, wxEXPAND | wxTOP, 20);
    main->Add(destinations, 60, wxEXPAND | wxALL, 10);
    main->Add(bottom, 0, wxEXPAND | wxBOTTOM, 25);
    SetSizer(main);

    // Button clicks travel up from child to parent, so binding at the panel also reaches the two
    // buttons inside the static box.
    Bind(wxEVT_BUTTON, &ResourceConverterPanel::OnBrowseResources, this, ID_BROWSE_RESOURCES);
    Bind(wxEVT_BUTTON, &ResourceConverterPanel::OnBrowseDestination, this, ID_BROWSE_DESTINATION);
    Bind(wxEVT_BUTTON, &ResourceConverterPanel::OnConvertResource, this, ID_CONVERT);
    Bind(wxEVT_BUTTON, &ResourceConverterPanel::OnAddPath, this, ID_ADD_PATH);
    Bind(wxEVT_BUTTON, &ResourceConverterPanel::OnDeletePath, this, ID_DELETE_PATH);
    // One handler serves both buttons and tells them apart by the identifier in the event.
    Bind(wxEVT_BUTTON, &ResourceConverterPanel::OnCheckAll, this, ID_ADD_ALL);
    Bind(wxEVT_BUTTON, &ResourceConverterPanel::OnCheckAll, this, ID_ADD_NONE);
    Bind(wxEVT_COMBOBOX, &ResourceConverterPanel::OnRunPathSelected, this, ID_RUN_PATH);
    Bind(wxEVT_RADIOBOX, &ResourceConverterPanel::OnDestinationSelected, this, ID_DESTINATION_CHOICE);
    Bind(wxEVT_TIMER, &ResourceConverterPanel::OnProgressTimer, this, ID_PROGRESS);
}

// Both helper objects work until the function returns, on success and on failure. The disabler is
// needed because the idle callback handles events during the conversion: without it the user could
// change the form or close the window in the middle.
bool ResourceConverterPanel::ConvertResource(const wxString& source, const wxString& destination) {
    wxWindowDisabler disabler;
    wxBusyCursor busy;
    return m_converter->ConvertResource(source, destination);
}

bool ResourceConverterPanel::WaitForFile(const wxString& path) { return m_converter->WaitForFile(path); }

// An unknown name selects the first entry, so the result is a listed printer as long as the list
// is not empty. The match respects upper and lower case.
void ResourceConverterPanel::SelectPrinter(const wxString& printer) {
    const int at = m_printers->FindString(printer, true);
    m_printers->SetSelection(at == wxNOT_FOUND ? 0 : at);
    m_printerName = m_printers->GetValue();
}

// Replaces the list with the chosen files and adapts the destination to their number. A cancel
// leaves list, destination and filter as they were.
void ResourceConverterPanel::OnBrowseResources(wxCommandEvent&) {
    const wxString cwd = wxGetCwd();
    MBCS_FileDialog dialog(this, _("Please choose one or more resources to convert"),
                        m_lastSourceFolder.empty() ? cwd : m_lastSourceFolder, wxString(),
                        _("PDF (*.pdf)|*.pdf|MS Word Files (*.doc)|*.doc|All Files (*.*)|*.*"),
                        wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
    dialog.SetFilterIndex(m_filterIndex);
    if (dialog.ShowModal() == wxID_OK) {
        dialog.GetPaths(m_sourcePaths);
        m_resources->Clear();
        for (const wxString& path : m_sourcePaths) m_resources->Append(path);
        const wxString folder = FolderOf(m_destination->GetValue());
        if (m_sourcePaths.size() == 1) {
            m_destination->SetValue(folder + "/" + wxFileName(m_sourcePaths[0]).GetName() + ".ps");
            m_destination->SetEditable(true);
        } else if (!m_sourcePaths.empty()) {
            // Several documents need the pattern, so the field is locked to keep the user from
            // typing a single name over it.
            m_destination->SetValue(folder + "/*.ps");
            m_destination->SetEditable(false);
        }
        if (!m_sourcePaths.empty()) m_lastSourceFolder = FolderOf(m_sourcePaths[0]);
        m_filterIndex = dialog.GetFilterIndex();
    }
    wxSetWorkingDirectory(cwd);
}

void ResourceConverterPanel::OnBrowseDestination(wxCommandEvent&) {
    const wxString cwd = wxGetCwd();
    wxDirDialog dialog(this, _("Please choose destination for conversion"),
                       m_lastDestinationFolder.empty() ? cwd : m_lastDestinationFolder);
    if (dialog.ShowModal() == wxID_OK) {
        m_lastDestinationFolder = dialog.GetPath();
        // Choosing a folder brings the pattern back, whatever name the field held before.
        m_destination->SetValue(m_lastDestinationFolder + "/*.ps");
    }
    wxSetWorkingDirectory(cwd);
}

void ResourceConverterPanel::OnCheckAll(wxCommandEvent& event) {
    // The check marks mean "add the original as well"; they do not choose what is converted, since
    // the whole list is converted.
    for (unsigned i = 0; i < m_resources->GetCount(); ++i) m_resources->Check(i, event.GetId() == ID_ADD_ALL);
}

// Enables the controls that matter for the chosen target. It is also called directly from the
// constructor to set the first state.
void ResourceConverterPanel::OnDestinationSelected(wxCommandEvent&) {
    const int choice = m_destinationChoice->GetSelection();
    const bool toFile = choice == 0 || choice == 2;
    const bool toProject = choice == 1 || choice == 2;
    m_destination->Enable(toFile);
    m_browseDestination->Enable(toFile);
    if (m_destinationLabel) m_destinationLabel->Enable(toFile);
    for (wxWindow* window : m_projectControls) window->Enable(toProject);
    // Must follow the loop, which has just enabled the project list along with its group. A list
    // that holds only the two hint lines has to stay disabled.
    m_projectList->Enable(toProject && m_projectsFound);
}

// Rebuilds the project list for the selected run path and stores that path. An empty selection or
// a missing run file leaves the three arrays empty.
void ResourceConverterPanel::OnRunPathSelected(wxCommandEvent&) {
    m_projects.Clear();
    m_folderShared.Clear();
    m_otherPaths.Clear();
    const wxString runFile = RunFileOf(m_runPaths->GetValue());
    if (!m_runPaths->GetValue().empty() && wxFileExists(runFile))
        FindProjects(runFile, m_projects, m_folderShared, m_otherPaths);
    m_projectList->Clear();
    // Appended in the order of m_projects to an unsorted list, so a row number is also an index
    // into that array; OnConvertResource depends on this.
    for (const wxString& project : m_projects) m_projectList->Append(project);
    // Separates real rows from the two hint lines below, which must never be used as indexes into
    // the empty m_projects.
    m_projectsFound = !m_projects.empty();
    if (!m_projectsFound) {
        m_projectList->Append(_("No Moro Projects found."));
        m_projectList->Append(_("Please choose another ZORP Runfile path."));
    }
    const int choice = m_destinationChoice->GetSelection();
    m_projectList->Enable(m_projectsFound && (choice == 1 || choice == 2));
    // ConvertAll reads the run path from the configuration, not from the box, so this write has to
    // happen at each change.
    m_config->Write(ConverterKeys::CurrentZORPPath, m_runPaths->GetValue());
}

void ResourceConverterPanel::SaveRunPaths() {
    wxString list;
    // The comma goes before each entry but the first, which gives "/a,/b", the form the
    // constructor splits again.
    for (unsigned i = 0; i < m_runPaths->GetCount(); ++i) list += (i ? "," : "") + m_runPaths->GetString(i);
    m_config->Write(ConverterKeys::ZORPPaths, list);
}

void ResourceConverterPanel::AddRunPath(const wxString& folder) {
    // Remembered even when the folder is already listed, so the next file dialog opens there.
    m_lastRunFolder = folder;
    // A known folder is not added twice, and the current selection stays as it is.
    if (m_runPaths->FindString(folder, true) != wxNOT_FOUND) return;
    m_runPaths->Append(folder);
    // The new entry is the last one. Selecting it sends no event, hence the call of the handler at
    // the end, which lists its projects and stores it as current.
    m_runPaths->SetSelection(int(m_runPaths->GetCount()) - 1);
    Layout();
    SaveRunPaths();
    wxCommandEvent none;
    OnRunPathSelected(none);
}

void ResourceConverterPanel::OnAddPath(wxCommandEvent&) {
    const wxString cwd = wxGetCwd();
    MBCS_FileDialog dialog(this, _("Please choose ZORP Run file"), m_lastRunFolder.empty() ? cwd : m_lastRunFolder,
                        wxString(), _("ZORP Run files (*.run)|*.run|All Files (*.*)|*.*"),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // The user picks a run file, but the folder it lies in is what the list stores.
    if (dialog.ShowModal() == wxID_OK) AddRunPath(FolderOf(dialog.GetPath()));
    wxSetWorkingDirectory(cwd);
}

void ResourceConverterPanel::OnDeletePath(wxCommandEvent&) {
    // The last remaining path cannot be deleted, so there is an entry to select afterwards.
    if (m_runPaths->GetCount() < 2) return;
    const wxString entry = m_runPaths->GetValue();
    if (ShowMessage(wxString::Format(_("%s:  Delete this path from list?"), entry), _(kConverterCaption), wxYES_NO) != wxYES)
        return;
    const int at = m_runPaths->FindString(entry, true);
    if (at == wxNOT_FOUND) return;
    m_runPaths->Delete(at);
    // Selects the entry before the deleted one, or the new first entry. From "/a", "/b", "/c",
    // deleting "/b" selects "/a", and deleting "/a" selects "/b".
    m_runPaths->SetSelection(at > 0 ? at - 1 : 0);
    SaveRunPaths();
    wxCommandEvent none;
    OnRunPathSelected(none);
}

// Checks the form and collects a copy of the choices before any conversion begins. Each failed
// check shows one message and returns with nothing changed.
void ResourceConverterPanel::OnConvertResource(wxCommandEvent&) {
    const unsigned count = m_resources->GetCount();
    wxString destination = m_destination->GetValue();
    const int choice = m_destinationChoice->GetSelection();
    // A box without a selection reports a negative number, which becomes 0, the local scope.
    const int scope = m_scope->GetSelection() < 0 ? 0 : m_scope->GetSelection();
    wxArrayInt selected;
    // With no projects found the selection stays empty, so the check below rejects a project
    // conversion instead of using the hint lines.
    if (m_projectsFound) m_projectList->GetSelections(selected);
    if (count == 0) {
        ShowMessage(_("Must specify resource(s) to convert."), _(kConverterCaption), wxOK);
        return;
    }
    // Trim changes the string itself, so for these two choices the destination used below has lost
    // its outer spaces.
    if ((choice == 0 || choice == 2) && destination.Trim(true).Trim(false).empty()) {
        ShowMessage(_("Must specify destination file name."), _(kConverterCaption), wxOK);
        return;
    }
    if ((choice == 1 || choice == 2) && selected.empty()) {
        ShowMessage(_("Must specify one or more Moro Projects."), _(kConverterCaption), wxOK);
        return;
    }
    // One concrete file cannot take several documents: each would overwrite the last.
    if (count > 1 && choice != 1 && !destination.Contains("*.ps")) {
        ShowMessage(_("A destination file name takes one document only.\nUse a destination ending in \"*.ps\" to "
                      "convert several documents."),
                    _(kConverterCaption), wxOK);
        return;
    }
    m_printerName = m_printers->GetValue();
    // A conversion for projects only goes to the private folder, and the next line turns a single
    // name into the pattern. "/out/a.ps" becomes "a.ps" in that folder and then "*.ps", so the
    // file added to a project is named after its document.
    if (choice == 1) destination = m_tempFolder + "/" + wxFileName(destination).GetFullName();
    if (choice == 1 && !destination.Contains("*.ps")) destination = m_tempFolder + "/*.ps";

    // The batch works on these copies, so it does not depend on the controls while events are
    // handled between its steps.
    wxArrayString sources, projects;
    std::vector<bool> addSources;
    for (unsigned i = 0; i < count; ++i) {
        sources.Add(m_resources->GetString(i));
        addSources.push_back(m_resources->IsChecked(i));
    }
    for (int index : selected) projects.Add(m_projects[size_t(index)]);
    // The window disabler in ConvertResource covers one document at a time. The button stays off
    // for the whole batch, including the waits and message boxes between documents, so a second
    // batch cannot start inside the first.
    m_convert->Disable();
    ConvertAll(sources, addSources, destination, choice, scope, projects);
    m_convert->Enable();
}

// Takes the documents one after another. One that fails is not added to any project, and the loop
// goes on with the next; the converter and AddResourceToProject report their own failures.
void ResourceConverterPanel::ConvertAll(const wxArrayString& sources, const std::vector<bool>& addSources,
                                        const wxString& destination, int choice, int scope,
                                        const wxArrayString& projects) {
    const wxString runFile = RunFileOf(m_config->Read(ConverterKeys::CurrentZORPPath, wxString()));
    auto show = [this](const wxString& text, const wxString& caption, long style) {
        return ShowMessage(text, caption, style);
    };
    for (size_t i = 0; i < sources.size(); ++i) {
        const wxString output = ConverterOutputName(destination, sources[i]);
        const bool ok = ConvertResource(sources[i], output);
        // The wait makes sure that the output can be opened before the project library copies it;
        // a timeout skips the projects for this document.
        if (ok && (choice == 1 || choice == 2) && m_converter->WaitForFile(output)) {
            for (const wxString& project : projects) {
                const wxString projectFile = FindProjectFile(project);
                // A project without a project file is passed over, and the remaining projects are
                // still served.
                if (projectFile.empty()) continue;
                AddResourceToProject(m_log.get(), runFile, projectFile, output, scope, show);
                // The original follows its converted file, into the same project and scope, if its
                // box was checked.
                if (addSources[i]) AddResourceToProject(m_log.get(), runFile, projectFile, sources[i], scope, show);
            }
        }
        // The private copy is removed after the last project has taken it, and also when the wait
        // or an addition failed.
        if (choice == 1 && wxFileExists(output)) wxRemoveFile(output);
    }
}

void ResourceConverterPanel::StartProgress(const wxString& text, int ticksPerSecond) {
    // Guards the division below; the value used by this panel, 10, gives a tick each 100
    // milliseconds.
    if (ticksPerSecond <= 0) return;
    m_status->SetStatusText(text, 0);
    m_progressTimer.Start(1000 / ticksPerSecond);
    m_progressRunning = true;
}

void ResourceConverterPanel::OnProgressTimer(wxTimerEvent&) {
    // A dot is added at each fourth tick, so at 100 milliseconds a tick the line grows by one dot
    // in 0.4 seconds.
    if (++m_progressTicks % 4 == 0) m_status->SetStatusText(m_status->GetStatusText(0) + ".", 0);
}

void ResourceConverterPanel::StopProgress(const wxString& suffix) {
    // Stopped before the suffix is written, so no dot can follow it. The line then ends like
    // "Converting a.pdf... Completed".
    m_progressTimer.Stop();
    m_status->SetStatusText(m_status->GetStatusText(0) + suffix, 0);
    m_progressRunning = false;
}
