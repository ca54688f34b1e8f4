/*
 * Runs the flows that create jobs and projects and returns the resulting path.
 * GetNewApplicationPath alternates between the step-by-step wizard and the classic chooser,
 * steered by two request flags that each flow clears for itself and may set for the other.
 * FinishProjectConstruction instead copies the caller's project into m_project, runs the project
 * wizard on it and passes the results back before the file is written. A count of living
 * components decides when the shared render client is released.
 */
#include "WizardImpl.h"

#include "IdeWizard.h"
#include "trace/TraceLog.h"
#include "WizChains.h"
#include "WizGlobals.h"
#include "WizStartPages.h"
#include "WizProjectWriter.h"
#include "WizardSelect.h"
#include "WizardSettings.h"
#include "ZORPProject.h"
#include "ZORPProjectElement.h"

#include <algorithm>

#include <wx/confbase.h>
#include <wx/gdicmn.h>
#include <wx/toplevel.h>

// A const object at file level is private to its source file by default; the extern declarations
// in the header are what make these names visible outside, so the include must stay.
const char* const WizardKindForm = "frm|";
const char* const WizardKindDbm = "dbm|";
const char* const WizardKindJdt = "jdt|";
const char* const WizardKindProject = "qpz|";
const char* const WizardVersion = "7.0.1";

Wizard* WizardFactory::Create(TraceLog* traceLog, HelpController* helpController, wxConfigBase* config,
                              wxWindow* parent, bool useRenderService) {
    MethodTrace trace(traceLog, 512, "WizardFactory::Create()");
    return new zorpwiz::WizardImpl(traceLog, helpController, config, parent, useRenderService);
}

namespace zorpwiz {

namespace {

// Components alive: the shared render client goes with the last.
int& LiveComponents() {
    // A function-local static, created at the first call and shared by all WizardImpl objects
    // through the returned reference.
    static int count = 0;
    return count;
}

}  // namespace

WizardImpl::WizardImpl(TraceLog* traceLog, HelpController* helpController, wxConfigBase* config, wxWindow* parent,
                       bool useRenderService)
    : Wizard(traceLog, helpController, config, parent, useRenderService),
      m_traceLog(traceLog),
      m_helpController(helpController),
      m_config(config),
      m_parent(parent),
      m_useRenderService(useRenderService) {
    MethodTrace trace(traceLog, 512, "WizardImpl::WizardImpl()");
    // Comes before the project is made, so the settings from config are already loaded when the
    // project factory runs.
    LoadWizardSettings(config);
    m_project.reset(ZORPProjectFactory().Create(traceLog, helpController, config, parent, nullptr));
    ++LiveComponents();
}

WizardImpl::~WizardImpl() {
    MethodTrace trace(m_traceLog, 512, "WizardImpl::~WizardImpl()");
    // With two components alive, destroying the first brings the count to 1 and keeps the client;
    // the second brings it to 0 and releases it. Members such as m_project are destroyed after
    // this body, so they still exist here.
    if (--LiveComponents() == 0) ReleaseSharedWizardRenderClient();
}

wxString WizardImpl::GetNewApplicationPath() {
    MethodTrace trace(m_traceLog, 512, "WizardImpl::GetNewApplicationPath()");
    m_rootFolder = ReadWizardConfigValue(m_config, "vsdir");
    m_resourceLibraryFolder = ReadWizardConfigValue(m_config, "qmfdir");
    m_resourceLibraryCommonFolder = ReadWizardConfigValue(m_config, "qmfcdir");
    if (m_traceLog)
        m_traceLog->Trace(1, "WizardImpl::GetNewApplicationPath(), ideDir '%s', qmfDir '%s'", m_rootFolder,
                          m_resourceLibraryFolder);
    // Only the exact text "True" selects the classic chooser; a missing or differently written
    // value starts the step-by-step wizard.
    m_classicAlways = m_classicRequested = ReadWizardConfigValue(m_config, "Wizard.Classic.UseAlways") == "True";
    m_stepByStepRequested = !m_classicAlways;
    wxString path;
    // Ends when neither flow asks for the other. For example, the step-by-step wizard runs first,
    // its classic request opens the chooser in the same pass, and the chooser's Wizard button
    // starts another pass. The flow that ran last supplies the path, so a cancel there gives an
    // empty one.
    while (m_stepByStepRequested || m_classicRequested) {
        if (m_stepByStepRequested) path = DoWizardNovice();
        if (m_classicRequested) path = DoWizardExpert();
    }
    if (m_traceLog) m_traceLog->Trace(1, "WizardImpl::GetNewApplicationPath(), New Job Path '%s'", path);
    return path;
}

// The step-by-step wizard: start page, job option page and the chosen
// chain; "Wizard Classic" ends it as cancelled and asks for the chooser.
wxString WizardImpl::DoWizardNovice() {
    MethodTrace trace(m_traceLog, 512, "WizardImpl::DoWizardNovice()");
    // Cleared on entry; otherwise the loop in GetNewApplicationPath would start this flow again
    // after it finished.
    m_stepByStepRequested = false;
    // Has to run before the window is built, which takes m_sideBitmap and m_scratchFolder from it.
    PrepareWizardWindow();
    auto* wizard = new IdeWizard(m_traceLog, m_helpController, m_config, m_parent, NextWizardControlId(),
                                 wxString::Format(_("%s Wizard"), GetWizardGlobals().productName), m_sideBitmap,
                                 wxDefaultPosition, 1, m_useRenderService);
    wizard->SetAutoLayout(true);
    wizard->scratchFolder = m_scratchFolder;
    // The project and its settings are lent to the wizard; this object keeps owning them.
    wizard->project = m_project.get();
    wizard->projectInfo = &m_projectSettings;
    wxWizardPage* start = BuildStepwisePages(wizard, m_classicAlways);
    wxString path;
    if (wizard->RunWizard(start)) path = wizard->GetNewApplicationPath();
    // Read while the wizard still exists, as are the path above and the start page's check box
    // below. This also replaces any earlier request with the user's latest answer.
    m_classicRequested = wizard->classicRequested;
    // The start page of a later round within this call shows the box as left.
    if (auto* init = dynamic_cast<WizInitPage*>(start)) m_classicAlways = init->classicAlways;
    wizard->RemoveScratchFiles();
    delete wizard;
    m_sideBitmap = wxBitmap();
    return path;
}

// The classic chooser; its Wizard button switches to the step-by-step flow.
wxString WizardImpl::DoWizardExpert() {
    MethodTrace trace(m_traceLog, 512, "WizardImpl::DoWizardExpert()");
    // Cleared for the same reason as in DoWizardNovice: the chooser comes back only if the
    // step-by-step wizard asks for it.
    m_classicRequested = false;
    // A top-level window's position is in screen coordinates.
    wxWindow* top = m_parent ? wxGetTopLevelParent(m_parent) : nullptr;
    const wxPoint parentAt = top ? top->GetPosition() : wxPoint();
    const wxPoint at = ClassicChooserPosition(wxGetDisplaySize(), top ? &parentAt : nullptr);
    auto* chooser = new WizardSelect(m_traceLog, m_helpController, m_config, m_parent, m_rootFolder,
                                     m_resourceLibraryFolder, at.x, at.y);
    chooser->ShowModal();
    const wxString path = chooser->GetNewApplicationPath();
    // Path and switch request are taken before Destroy, after which the chooser must not be used.
    m_stepByStepRequested = chooser->switchToStepByStep;
    chooser->Destroy();
    return path;
}

// On a display 1920 wide, a parent at (100, 40) gives (150, 115). Left edges from 1571 to 1924
// give (0, 0), and from 1925 on, beyond this display, the offset applies again. No parent counts
// as x = 0 and gives (50, 75), as does a negative x, whatever y is.
wxPoint ClassicChooserPosition(const wxSize& display, const wxPoint* parent) {
    const int x = parent ? parent->x : 0;
    const int y = parent ? parent->y : 0;
    if (x <= 0) return wxPoint(50, 75);
    if (x >= display.x + 5 || x <= display.x - 350) return wxPoint(x + 50, y + 75);
    // The parent's left edge is near the screen's right edge: centred instead.
    return wxPoint(0, 0);
}

wxString WizardImpl::FinishProjectConstruction(ZORPProject* project) {
    MethodTrace trace(m_traceLog, 512, "WizardImpl::FinishProjectConstruction()");
    const wxString path = DoMiniWizard(project);
    if (m_traceLog) m_traceLog->Trace(1, "WizardImpl::FinishProjectConstruction(), New Project Path '%s'", path);
    return path;
}

// The copy must be filled before the window is created, because the pages work on it. After a
// confirmed run the changes go back to the caller's project first, since that is the object
// WriteNewProject saves.
wxString WizardImpl::DoMiniWizard(ZORPProject* project) {
    MethodTrace trace(m_traceLog, 512, "WizardImpl::DoMiniWizard()");
    if (!project) return wxString();
    ImportProject(project);
    CreateMiniWizard();
    wxString path;
    if (m_miniWizard->RunWizard(m_miniWizard->miniStartPage)) {
        m_miniWizard->ApplyProjectInformation(project);
        ReturnProjectElements(project);
        // A project file that could not be written is no new project.
        path = WriteNewProject(*project, m_projectSettings, m_miniWizard->replacedProjectFiles);
    }
    // Also runs after a cancel or a failed write, when it sets the caller's file name to an empty
    // text.
    project->SetQPZFilename(path);
    // Comes last because the steps above still read the window's replacedProjectFiles.
    DestroyMiniWizard();
    return path;
}

void WizardImpl::ImportProject(ZORPProject* project) {
    if (!m_project) return;
    m_projectSettings.sourceProject = project;
    // Drops what an earlier run left, so the elements added below get the same positions as in the
    // caller's project; ReturnProjectElements relies on that.
    m_project->Clear();
    wxString value = project->GetFolderName();
    m_project->SetFolderName(value);
    value = project->GetProjectName();
    m_project->SetProjectName(value);
    value = project->GetProjectAuthor();
    m_project->SetProjectAuthor(value);
    value = project->GetProjectTitle();
    m_project->SetProjectTitle(value);
    value = project->GetProjectVersion();
    m_project->SetProjectVersion(value);
    value = project->GetProjectDescription();
    m_project->SetProjectDescription(value);
    value = project->GetProjectKeywords();
    m_project->SetProjectKeywords(value);
    value = project->GetCopyright();
    m_project->SetCopyright(value);
    for (unsigned i = 0; i < project->GetElementCount(); ++i) {
        ZORPProjectElement element(project->ItemElement(i));
        m_project->Add(element, false);
    }
}

// The pages may have changed scopes, paths and descriptions of the copy.
void WizardImpl::ReturnProjectElements(ZORPProject* project) {
    if (!m_project) return;
    // Elements are matched by position, and the smaller count keeps both indexes in range: with 5
    // in the caller's project and 3 in the copy, positions 0 to 2 are replaced and the rest stay
    // unchanged.
    const unsigned count = std::min(project->GetElementCount(), m_project->GetElementCount());
    for (unsigned i = 0; i < count; ++i) {
        ZORPProjectElement element(m_project->ItemElement(i));
        project->Replace(element, int(i));
    }
}

}  // namespace zorpwiz
