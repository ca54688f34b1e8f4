#include "WizLNMFileName.h"

namespace zorpwiz {

namespace {

const WizFileNameTexts kLNMNameTexts = SampleDataFileNameTexts(1059, "newjob.lm");

// One last accepted name for every page of the class.
wxString& LastLNMDataFileName() {
    static wxString name;
    return name;
}

}  // namespace

WizLNMFileName::WizLNMFileName(IdeWizard* wizard, int kind)
    : WizDataFileNamePage(wizard, kind, kLNMNameTexts, LastLNMDataFileName()) {}

}  // namespace zorpwiz
