// The wizard component's entry: the factory, the interface the IDE and the
// classic wizards use, the component's version and the kind tags of results.
// These names stay outside namespace zorpwiz: they are the component's
// exported interface.
#pragma once

#include <wx/string.h>

class HelpController;
class TraceLog;
class wxConfigBase;
class wxWindow;
class ZORPProject;

// Results are a kind tag followed by a path ("qpz|/p/a.qpz"); "" when nothing was made.
extern const char* const WizardKindForm;     // "frm|"
extern const char* const WizardKindDbm;      // "dbm|"
extern const char* const WizardKindJdt;      // "jdt|"
extern const char* const WizardKindProject;  // "qpz|"

// The component's version text.
extern const char* const WizardVersion;

class Wizard {
public:
    virtual ~Wizard() = default;
    Wizard(const Wizard&) = delete;
    Wizard& operator=(const Wizard&) = delete;

    // Lets the user create a job, form or project; a kind-tagged path or "".
    virtual wxString GetNewApplicationPath() = 0;
    // Names and describes a project the caller filled and writes its project
    // file; the file's path, or "" for a null project or a cancel.
    virtual wxString FinishProjectConstruction(ZORPProject* project) = 0;

protected:
    Wizard(TraceLog*, HelpController*, wxConfigBase*, wxWindow*, bool) {}
};

class WizardFactory {
public:
    virtual ~WizardFactory() = default;
    // The caller owns the result. A parent window is needed for the wizards
    // that measure it; the classic flow accepts none.
    virtual Wizard* Create(TraceLog* traceLog, HelpController* helpController, wxConfigBase* config,
                           wxWindow* parent, bool useRenderService);
};

// The same entry as plain C names, for a program that loads the library when
// a wizard is first asked for (dlsym): the factory's Create, and the version.
extern "C" {
Wizard* ZORPWizardCreate(TraceLog* traceLog, HelpController* helpController, wxConfigBase* config, wxWindow* parent,
                         bool useRenderService);
const char* ZORPWizardVersion();
}
