// The wizard component: reads the component-wide values, owns a project of
// its own and runs the flows that create jobs and projects.
#pragma once

#include "Wizard.h"
#include "settings/WizProjectSettings.h"

#include <wx/bitmap.h>

#include <memory>

namespace zorpwiz {

class IdeWizard;

// Where the classic chooser opens, from the display's size and the parent
// window's screen position (none: no parent): 50 right and 75 below the
// parent, (50, 75) for a parent at the screen's left edge, (0, 0) (centred on
// the screen) for a parent whose left edge is within 350 pixels of the right.
wxPoint ClassicChooserPosition(const wxSize& display, const wxPoint* parent);

class WizardImpl : public Wizard {
public:
    WizardImpl(TraceLog* traceLog, HelpController* helpController, wxConfigBase* config, wxWindow* parent,
               bool useRenderService);
    ~WizardImpl() override;

    wxString GetNewApplicationPath() override;
    wxString FinishProjectConstruction(ZORPProject* project) override;

    // The component's own project (null when it could not be made).
    ZORPProject* GetProject() const { return m_project.get(); }
    const ProjectSettings& GetProjectSettings() const { return m_projectSettings; }

private:
    wxString DoWizardNovice();
    wxString DoWizardExpert();
    wxString DoMiniWizard(ZORPProject* project);
    // The project wizard's window and pages (on the caller's project copy).
    void CreateMiniWizard();
    void DestroyMiniWizard();
    // Side image, metrics and scratch folder shared by every wizard window.
    void PrepareWizardWindow();
    void FindFontSetting();
    void ImportProject(ZORPProject* project);
    void ReturnProjectElements(ZORPProject* project);

    TraceLog* m_traceLog;
    HelpController* m_helpController;
    wxConfigBase* m_config;
    wxWindow* m_parent;
    bool m_useRenderService;
    std::unique_ptr<ZORPProject> m_project;
    ProjectSettings m_projectSettings;
    IdeWizard* m_miniWizard = nullptr;
    wxBitmap m_sideBitmap;
    wxString m_scratchFolder;
    bool m_classicRequested = false;
    bool m_stepByStepRequested = false;
    bool m_classicAlways = false;
    wxString m_rootFolder;
    wxString m_resourceLibraryFolder;
    wxString m_resourceLibraryCommonFolder;
};

}  // namespace zorpwiz
