// The layout table over every page a user meets in the wizards: each page
// of each chain of the step-by-step wizard, the project wizard's pages, and
// the classic wizards' dialogs and chooser, shown on the display and
// measured at the wizard's own size.
#include "classic/AskFieldDialogs.h"
#include "classic/ClassicWizardFixture.h"
#include "classic/FormWizard.h"
#include "stepwise/IdeWizard.h"
#include "classic/LMWizard.h"
#include "ToolkitMessages.h"
#include "jobpages/WizChains.h"
#include "project/WizGetFoldrProjt.h"
#include "helpers/WizGlobals.h"
#include "WizLayoutCheck.h"
#include "project/WizProjctAttrib.h"
#include "project/WizProjctResrcProps.h"
#include "jobpages/WizStartPages.h"
#include "classic/WizardSelect.h"
#include "entry/WizardSettings.h"

namespace {

using namespace zorpwiz;
using zorptest::ModalAnswerer;

// Builds on the classic fixture by catching standard error from the end of SetUp to TearDown, so a
// toolkit warning fails a test even when its measurements pass. Tests with a real wizard hand its
// pages to RunAndMeasure; the classic dialogs are shown and measured without a run.
class WizLayoutTable : public ClassicWizardFixture {
protected:
    void SetUp() override {
        // The base goes first, so what it writes while setting up still reaches the real standard
        // error and is not held against the pages.
        ClassicWizardFixture::SetUp();
        messages_ = std::make_unique<zorptest::ToolkitMessages>(home_.Root().Join("stderr.txt"));
    }
    void TearDown() override {
        // No page made the toolkit complain while it was built, shown or closed.
        for (const std::string& line : messages_->Restore()) ADD_FAILURE() << line;
        // Standard error is the real one again by now, and the file under home_ has been read
        // before the base tears down. The destructor's second Restore finds the saved descriptor
        // at -1 and returns at once.
        ClassicWizardFixture::TearDown();
    }

    // Runs the wizard from its first page, walks the pages and ends it.
    static void RunAndMeasure(wxWizard* wizard, wxWizardPage* first, const std::vector<wxWizardPage*>& pages) {
        // RunWizard blocks in its modal loop, so both steps are queued before it: one measures the
        // pages while the wizard runs, the next ends the loop. A failed ASSERT inside
        // ShowAndMeasurePages leaves that function alone, not this one. The captured references
        // stay valid because this call is still on the stack while the loop runs.
        ModalAnswerer::Get().ExpectRunning({[&](wxDialog*) { zorptest_layout::ShowAndMeasurePages(wizard, pages); },
                                            [](wxDialog* d) { d->EndModal(wxID_CANCEL); }},
                                           60000);
        wizard->RunWizard(first);
    }

    std::unique_ptr<zorptest::ToolkitMessages> messages_;
};

// Follows GetNext until it gives null, so the given page comes first and a null page gives an
// empty list. GetNext is asked here and now: whatever decides the order must be set before the
// call, and a chain that loops back would not end.
std::vector<wxWizardPage*> ChainFrom(wxWizardPage* page) {
    std::vector<wxWizardPage*> pages;
    for (; page; page = page->GetNext()) pages.push_back(page);
    return pages;
}

}  // namespace

TEST_F(WizLayoutTable, EveryPageOfEveryStepChain) {
    // The values a user would pick on the pages, written straight into the wizard; chain is just
    // the name shown in a failure.
    struct Case {
        const char* chain;
        int option;
        bool project, custom, fieldNames;
        int source;
    } const cases[] = {
        {"form", 0, false, false, false, 0},
        {"form in a project", 0, true, false, false, 0},
        {"database mode, generated data", 1, false, true, false, 0},
        {"database mode, data file with names", 1, false, true, true, 1},
        {"database mode, data file", 1, false, false, false, 1},
        {"line mode, generated data", 2, false, true, false, 0},
        {"line mode, data file", 2, false, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chain);
        // Run again for every case and before the wizard is built, so that a case does not start
        // from the settings and globals the one before it left behind.
        LoadWizardSettings(nullptr);
        ResetWizardGlobals();
        auto* wizard = new IdeWizard(nullptr, nullptr, config_.get(), nullptr, NextWizardControlId(), "Wizard",
                                     wxNullBitmap, wxDefaultPosition, 1, false);
        wxWizardPage* start = BuildStepwisePages(wizard, false);
        // The option page must come second, right after the start page; the assertion ends the
        // test before a null pointer is written through.
        auto* options = dynamic_cast<WizJobOptPage*>(start->GetNext());
        ASSERT_TRUE(options);
        options->selection = c.option;
        wizard->createProject = c.project;
        wizard->customMediaSize = c.custom;
        wizard->dataHasFieldNames = c.fieldNames;
        // The same source goes to both modes' settings, so a case need not say which of them its
        // chain reads: with option 2 and source 1, the database-mode value is set as well.
        wizard->dbmDataSettings.sampleDataSource = c.source;
        wizard->lnmDataSettings.sampleDataSource = c.source;
        // Asked after the choices above are in place, because they decide which pages follow. The
        // start and option pages are then put in front, giving start, options and the rest in the
        // order a user meets them.
        std::vector<wxWizardPage*> pages = ChainFrom(options->GetNext());
        pages.insert(pages.begin(), {start, options});
        RunAndMeasure(wizard, start, pages);
        // The modal loop has ended, so the wizard can be deleted directly, and it is gone before
        // the next case resets the globals.
        delete wizard;
    }
}

TEST_F(WizLayoutTable, EveryPageOfTheProjectWizard) {
    LoadWizardSettings(nullptr);
    ResetWizardGlobals();
    auto* wizard = new IdeWizard(nullptr, nullptr, config_.get(), nullptr, NextWizardControlId(), "Wizard",
                                 wxNullBitmap, wxDefaultPosition, 2, false);
    ProjectSettings settings;
    // The wizard holds a plain pointer to this local, set before the pages are built. The wizard
    // is deleted at the end of the test, while settings still exists.
    wizard->projectInfo = &settings;
    auto* folder = new WizGetFoldrProjt(wizard, WizKindProject);
    auto* attributes1 = new WizProjctAttrib1(wizard, WizKindProject);
    auto* attributes2 = new WizProjctAttrib2(wizard, WizKindProject);
    auto* attributes3 = new WizProjctAttrib3(wizard, WizKindProject);
    auto* resources = new WizProjctResrcProps(wizard, WizKindProject);
    // Chain links the two pages both ways and returns the one just added, so the calls read in
    // page order and ChainFrom(folder) finds five pages.
    folder->Chain(attributes1).Chain(attributes2).Chain(attributes3).Chain(resources);
    // Adding the first page is enough: wxWizard sizes itself for the pages reachable from it,
    // which is why the chain is made first.
    wizard->GetPageAreaSizer()->Add(folder);
    RunAndMeasure(wizard, folder, ChainFrom(folder));
    delete wizard;
}

TEST_F(WizLayoutTable, EveryClassicDialogAndTheChooser) {
    // Each dialog as its wizard fills it before showing it.
    const auto measure = [](wxWindow* dialog, const char* what) {
        SCOPED_TRACE(what);
        // Shown without a modal loop, so the call returns; the events that settle the sizes are
        // then run by hand, with a second yield for what the pending ones queue.
        dialog->Show();
        zorptest::Yield();
        wxTheApp->ProcessPendingEvents();
        zorptest::Yield();
        zorptest_layout::CheckLayoutDeep(dialog);
        dialog->Hide();
    };
    {
        FormWizard form(nullptr, nullptr, config_.get(), nullptr, root_, library_);
        form.FillDialog();
        measure(form.GetDialog(), "the form wizard");
    }
    {
        DBMWizard dbm(nullptr, nullptr, config_.get(), nullptr, root_, library_);
        dbm.FillDialog();
        measure(dbm.GetDialog(), "the database-mode wizard");
        // Takes the address of dbm, so it is measured inside this block while that wizard still
        // exists.
        auto* info = new AskFieldInfoDlg(&dbm, nullptr, "a;b;c");
        measure(info, "the field delimiter question");
        info->Destroy();
    }
    {
        LMWizard lm(nullptr, nullptr, config_.get(), nullptr, root_, library_);
        lm.FillDialog();
        measure(lm.GetDialog(), "the line-mode wizard");
    }
    wxArrayString values;
    for (const char* v : {"Smith", "Paris", "2001"}) values.Add(v);
    auto* names = new AskFieldNamesDlg(values);
    measure(names, "the field names question");
    names->Destroy();
    auto* chooser = new WizardSelect(nullptr, nullptr, config_.get(), nullptr, root_, library_, 0, 0);
    measure(chooser, "the chooser");
    chooser->Destroy();
}
