#include "WizardImpl.h"

#include "TraceLog.h"
#include "WizardSelect.h"
#include "WizardSettings.h"
#include "ZORPProject.h"

#include <wx/confbase.h>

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

wxString ReadConfig(wxConfigBase* config, const char* key) {
    wxString value;
    if (config) config->Read(key, &value);
    return value;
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
    LoadWizardSettings(config);
    m_project.reset(ZORPProjectFactory().Create(traceLog, helpController, config, parent, nullptr));
}

WizardImpl::~WizardImpl() { MethodTrace trace(m_traceLog, 512, "WizardImpl::~WizardImpl()"); }

wxString WizardImpl::GetNewApplicationPath() {
    MethodTrace trace(m_traceLog, 512, "WizardImpl::GetNewApplicationPath()");
    m_rootFolder = ReadConfig(m_config, "vsdir");
    m_resourceLibraryFolder = ReadConfig(m_config, "qmfdir");
    m_resourceLibraryCommonFolder = ReadConfig(m_config, "qmfcdir");
    if (m_traceLog)
        m_traceLog->Trace(1, "WizardImpl::GetNewApplicationPath(), ideDir '%s', qmfDir '%s'", m_rootFolder,
                          m_resourceLibraryFolder);
    m_classicAlways = m_classicRequested = ReadConfig(m_config, "Wizard.Classic.UseAlways") == "True";
    m_stepByStepRequested = !m_classicAlways;
    wxString path;
    while (m_stepByStepRequested || m_classicRequested) {
        if (m_stepByStepRequested) path = DoWizardNovice();
        if (m_classicRequested) path = DoWizardExpert();
    }
    if (m_traceLog) m_traceLog->Trace(1, "WizardImpl::GetNewApplicationPath(), New Job Path '%s'", path);
    return path;
}

// The step-by-step wizard's start and chain pages are not part of the
// component yet: the flow ends at once with nothing created.
wxString WizardImpl::DoWizardNovice() {
    MethodTrace trace(m_traceLog, 512, "WizardImpl::DoWizardNovice()");
    m_stepByStepRequested = false;
    return wxString();
}

// The classic chooser; its Wizard button switches to the step-by-step flow.
wxString WizardImpl::DoWizardExpert() {
    MethodTrace trace(m_traceLog, 512, "WizardImpl::DoWizardExpert()");
    m_classicRequested = false;
    auto* chooser = new WizardSelect(m_traceLog, m_helpController, m_config, m_parent, m_rootFolder,
                                     m_resourceLibraryFolder, 50, 75);
    chooser->ShowModal();
    const wxString path = chooser->GetNewApplicationPath();
    m_stepByStepRequested = chooser->switchToStepByStep;
    chooser->Destroy();
    return path;
}

wxString WizardImpl::FinishProjectConstruction(ZORPProject* project) {
    MethodTrace trace(m_traceLog, 512, "WizardImpl::FinishProjectConstruction()");
    const wxString path = DoMiniWizard(project);
    if (m_traceLog) m_traceLog->Trace(1, "WizardImpl::FinishProjectConstruction(), New Project Path '%s'", path);
    return path;
}

// The project pages are not part of the component yet: no project file is
// written and the caller's project is left as it was.
wxString WizardImpl::DoMiniWizard(ZORPProject* /*project*/) {
    MethodTrace trace(m_traceLog, 512, "WizardImpl::DoMiniWizard()");
    return wxString();
}

}  // namespace zorpwiz
