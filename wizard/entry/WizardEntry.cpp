/*
 * Forwards the plain C entry points to the C++ factory and the version constant.
 */
#include "Wizard.h"

Wizard* ZORPWizardCreate(TraceLog* traceLog, HelpController* helpController, wxConfigBase* config, wxWindow* parent,
                         bool useRenderService) {
    // The temporary factory ends with this statement; the wizard it created lives on and belongs
    // to the caller.
    return WizardFactory().Create(traceLog, helpController, config, parent, useRenderService);
}

const char* ZORPWizardVersion() { return WizardVersion; }
