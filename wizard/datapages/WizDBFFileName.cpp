#include "WizDBFFileName.h"

namespace zorpwiz {

namespace {

const WizFileNameTexts kDBFNameTexts = SampleDataFileNameTexts(1057, "newjob.dbf", "WizDBFFileName::OnDBFFileName()");

// One last accepted name for every page of the class.
wxString& LastDBFDataFileName() {
    static wxString name;
    return name;
}

}  // namespace

WizDBFFileName::WizDBFFileName(IdeWizard* wizard, int kind)
    : WizDataFileNamePage(wizard, kind, kDBFNameTexts, LastDBFDataFileName()) {}

}  // namespace zorpwiz
