// The step-by-step wizard's page chains, walked through GetNext and GetPrev
// for each answer that picks a branch, and the Finish of a chain's last page.
#include "stepwise/IdeWizard.h"
#include "ModalAnswerer.h"
#include "jobpages/WizChains.h"
#include "helpers/WizGlobals.h"
#include "WizLibraryFixture.h"
#include "stepwise/WizPageControls.h"
#include "jobpages/WizFileNamePages.h"
#include "jobpages/WizStartPages.h"
#include "jobpages/WizSummaryPages.h"
#include "entry/WizardSettings.h"
#include "jobpages/WizFontProps.h"
#include "WKIProxyService.h"
#include "ZORPServiceInterface.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/image.h>
#include <wx/ffile.h>
#include <wx/textctrl.h>
#include <wx/filename.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

using namespace zorpwiz;

namespace {

// The wizard is made with a null parent, so no other window deletes it and the unique_ptr is its
// owner. The delete goes through wxWindow's virtual destructor, and a wxWidgets window takes its
// child windows down with it.
struct DestroyWizard {
    void operator()(wxWindow* window) const { delete window; }
};
using WizardPtr = std::unique_ptr<IdeWizard, DestroyWizard>;

// Settings and globals are shared by the whole process, so they are reset before the constructor
// runs, or answers of an earlier test would leak into the new wizard. A test that needs its own
// global value has to set it after this call. The config reaches the wizard alone:
// LoadWizardSettings gets null either way.
WizardPtr MakeStepWizard(wxConfigBase* config = nullptr) {
    LoadWizardSettings(nullptr);
    ResetWizardGlobals();
    return WizardPtr(new IdeWizard(nullptr, nullptr, config, nullptr, NextWizardControlId(), "Wizard", wxNullBitmap,
                                   wxDefaultPosition, 1, false));
}

// The page's own class name as the mangled type name gives it (the last
// length-prefixed "Wiz" or "Dbx" name, so a branch page shows its base page).
std::string PageName(const wxWizardPage* page) {
    // A null page reads "-", so a missing link shows up in a comparison instead of crashing
    // typeid.
    if (!page) return "-";
    const std::string mangled = typeid(*page).name();
    // The scan runs from the end so that the last name wins. For zorpwiz::WizFontProps the mangled
    // name holds "12WizFontProps": the match is at "Wiz", the digits before it give 12, and twelve
    // characters are cut out. This relies on the mangling of GCC and Clang, which puts a length
    // before each name.
    for (size_t at = mangled.size(); at-- > 0;) {
        if (mangled.compare(at, 3, "Wiz") != 0 && mangled.compare(at, 3, "Dbx") != 0) continue;
        size_t digits = at;
        while (digits > 0 && isdigit(static_cast<unsigned char>(mangled[digits - 1]))) --digits;
        // A match without a length in front lies inside a longer name. In
        // "22DbxSelectDSNWizardPage" the scan first meets "Wiz" after the N, skips it here, and
        // goes on back to "Dbx" with its 22.
        if (digits == at) continue;
        return mangled.substr(at, std::stoul(mangled.substr(digits, at - digits)));
    }
    // With no such name found the whole mangled name is returned, so a failed comparison still
    // tells which class it was.
    return mangled;
}

// Walks forward from the page to the end and back again; both walks as names.
std::string WalkForward(wxWizardPage* page, wxWizardPage** last) {
    // The answers that pick a branch must be set before the walk, since GetNext is asked page by
    // page as it goes. For a null page the result is empty and *last stays as the caller left it,
    // so callers initialise it.
    std::string names;
    for (; page; page = page->GetNext()) {
        names += (names.empty() ? "" : " ") + PageName(page);
        *last = page;
    }
    return names;
}

// Names are put in front, so the result reads in forward order and can be compared with the same
// literal as WalkForward's. The stop page is left out. If the back links miss it, the walk runs on
// to the start and the extra names make the comparison fail.
std::string WalkBack(wxWizardPage* page, const wxWizardPage* stop) {
    std::string names;
    for (; page && page != stop; page = page->GetPrev()) names = PageName(page) + (names.empty() ? "" : " ") + names;
    return names;
}

}  // namespace

TEST(StepChains, EveryBranchLinksBothWays) {
    const zorptest::EnvOverride codePage("ZORP_CODEPAGE", "1252");
    struct Case {
        // Index of the choice on the job option page: 0 is a form, 1 a database master, 2 a
        // line-mode job.
        int option;
        // In these rows project matters for the form alone, as the other two kinds go through the
        // project pages even when it is false. The flag custom puts WizCustomPageSize after
        // WizMediaProps, and fieldNames takes WizDatFieldNamDefs1 out of the chain that reads a
        // data file.
        bool project, custom, fieldNames;
        // Where the sample data comes from: 0 has it generated, by way of the NumDataInfo and
        // DataPattern pages, 1 reads a file through WizSrcDataFBrowse, and 2 goes to the Dbx
        // pages.
        int source;
        const char* pages;
    } const cases[] = {
        {0, false, false, false, 0,
         "WizFoldrProjtChkBx WizDestination WizGraphUnits WizOrientation WizFontProps WizFRMFileName WizFRMSettings"},
        {0, true, false, false, 0,
         "WizFoldrProjtChkBx WizGetFoldrProjt WizProjctAttrib1 WizProjctAttrib2 WizProjctAttrib3 WizGraphUnits "
         "WizOrientation WizFontProps WizFRMFileName WizFRMSettings"},
        {1, false, false, false, 0,
         "WizGetFoldrProjt WizProjctAttrib1 WizProjctAttrib2 WizProjctAttrib3 WizGraphUnits WizOrientDuplex "
         "WizMediaProps WizFontProps WizFormResBrowse WizDBMFileName WizDBMSettings WizDBMDataFileType "
         "WizDBMNumDataInfo WizDBMDataPattern WizDatFieldNamDefs1 WizDBFFileName WizDBFSettings"},
        {1, false, true, true, 1,
         "WizGetFoldrProjt WizProjctAttrib1 WizProjctAttrib2 WizProjctAttrib3 WizGraphUnits WizOrientDuplex "
         "WizMediaProps WizCustomPageSize WizFontProps WizFormResBrowse WizDBMFileName WizDBMSettings "
         "WizDBMDataFileType WizSrcDataFBrowse WizDataFirstRowCheck WizDataSubmFileCheck WizStripBkQtCheck "
         "WizDBFFileName WizDBFSettings"},
        {1, false, false, false, 1,
         "WizGetFoldrProjt WizProjctAttrib1 WizProjctAttrib2 WizProjctAttrib3 WizGraphUnits WizOrientDuplex "
         "WizMediaProps WizFontProps WizFormResBrowse WizDBMFileName WizDBMSettings WizDBMDataFileType "
         "WizSrcDataFBrowse WizDataFirstRowCheck WizDatFieldNamDefs1 WizDataSubmFileCheck WizStripBkQtCheck "
         "WizDBFFileName WizDBFSettings"},
        // The database choice: the extract pages (a data source that needs a login).
        {1, false, false, false, 2,
         "WizGetFoldrProjt WizProjctAttrib1 WizProjctAttrib2 WizProjctAttrib3 WizGraphUnits WizOrientDuplex "
         "WizMediaProps WizFontProps WizFormResBrowse WizDBMFileName WizDBMSettings WizDBMDataFileType "
         "DbxSelectDSNWizardPage DbxLoginWizardPage DbxSelectTableWizardPage DbxSelectColumnsWizardPage "
         "DbxSelectRowsWizardPage "
         "DbxOutputParamsWizardPage DbxDataSubmFileWizardPage DbxOutputFilesWizardPage DbxSettingsWizardPage"},
        {2, false, true, false, 0,
         "WizGetFoldrProjt WizProjctAttrib1 WizProjctAttrib2 WizProjctAttrib3 WizGraphUnits WizOrientDuplex "
         "WizMediaProps WizCustomPageSize WizFontProps WizFormResBrowse WizJDT_CpL_LpP WizJDTFileName WizJDTSettings "
         "WizLNMDataFileType WizLNMNumDataInfo WizLNMDataPattern WizLNMFileName WizLNMDatSettings"},
        {2, false, false, false, 1,
         "WizGetFoldrProjt WizProjctAttrib1 WizProjctAttrib2 WizProjctAttrib3 WizGraphUnits WizOrientDuplex "
         "WizMediaProps WizFontProps WizFormResBrowse WizJDT_CpL_LpP WizJDTFileName WizJDTSettings "
         "WizLNMDataFileType WizSrcDataFBrowse WizDataSubmFileCheck WizLNMFileName WizLNMDatSettings"},
    };
    for (const Case& c : cases) {
        // A fresh wizard for each row keeps the answers of one branch from steering the next.
        WizardPtr wizard = MakeStepWizard();
        wxWizardPage* start = BuildStepwisePages(wizard.get(), false);
        auto* options = dynamic_cast<WizJobOptPage*>(start->GetNext());
        ASSERT_TRUE(options);
        EXPECT_EQ(start->GetPrev(), nullptr);
        // The answers are written straight into the wizard after its pages exist. The links must
        // therefore be worked out when GetNext is called and not fixed while the pages are built.
        options->selection = c.option;
        wizard->createProject = c.project;
        wizard->customMediaSize = c.custom;
        wizard->dataHasFieldNames = c.fieldNames;
        wizard->dbmDataSettings.sampleDataSource = c.source;
        // Both kinds get the source, so a row need not say which settings its option reads.
        wizard->lnmDataSettings.sampleDataSource = c.source;
        wxWizardPage* last = nullptr;
        EXPECT_EQ(WalkForward(options->GetNext(), &last), c.pages) << c.option << " " << c.source;
        // Starts from the last page the forward walk reached, so each page's GetPrev has to choose
        // the same branch as the GetNext that led to it.
        EXPECT_EQ(WalkBack(last, options), c.pages) << "back: " << c.option << " " << c.source;
        // WalkBack would also give the right names if the first page had no page before it, so the
        // link back to the option page is checked on its own.
        EXPECT_EQ(options->GetNext()->GetPrev(), options);
    }
}

TEST(StepChains, StartPagesAboutAndClassicChoice) {
    // Declared before the wizard, which keeps a pointer to it, so that it is destroyed after the
    // wizard.
    wxFileConfig config;
    WizardPtr wizard = MakeStepWizard(&config);
    // Set after MakeStepWizard, which resets the globals, and before the pages are built. The
    // title of the About box below is expected to carry it.
    GetWizardGlobals().productName = "ZORP";
    BuildStepwisePages(wizard.get(), true);
    auto* start = dynamic_cast<WizInitPage*>(wizard->startPage);
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->classicCheck->GetValue());
    EXPECT_EQ(start->classicButton->GetId(), WizClassicButtonId);
    // SetValue on a wxCheckBox sends no event, so the handler is called by hand. The same event
    // object serves both calls and yet "False" and then "True" are stored: the handler has to read
    // the box and not the event.
    start->classicCheck->SetValue(false);
    wxCommandEvent click(wxEVT_CHECKBOX, WizClassicCheckId);
    start->OnWizClassicCheck(click);
    EXPECT_EQ(config.Read("Wizard.Classic.UseAlways", ""), "False");
    start->classicCheck->SetValue(true);
    start->OnWizClassicCheck(click);
    EXPECT_EQ(config.Read("Wizard.Classic.UseAlways", ""), "True");

    zorptest::ModalAnswerer& answerer = zorptest::ModalAnswerer::Get();
    answerer.Reset();
    // The answer is queued before the handler runs, because the About box is modal and is answered
    // while OnWizAboutButton is still on the stack.
    answerer.Expect(wxID_OK);
    wxCommandEvent about(wxEVT_BUTTON, WizAboutButtonId);
    start->OnWizAboutButton(about);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].title, "About ZORP Wizard");
    EXPECT_TRUE(answerer.Seen()[0].message.StartsWith("ZORP Wizard \n"));

    auto* options = dynamic_cast<WizJobOptPage*>(wizard->jobOptionPage);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->selection, 0);
    EXPECT_TRUE(options->formOption->GetValue());
    // Setting a radio button from code sends no event either, so OnJobOptionRadio is called
    // directly to bring selection up to date. The branch that GetNext takes depends on selection.
    options->lnmOption->SetValue(true);
    wxCommandEvent radio(wxEVT_RADIOBUTTON, WizLnmOptionId);
    options->OnJobOptionRadio(radio);
    EXPECT_EQ(options->selection, 2);
    EXPECT_EQ(PageName(options->GetNext()), "WizGetFoldrProjt");
    EXPECT_EQ(options->GetNext()->GetPrev(), options);
    EXPECT_EQ(options->lnmOption->GetLabel(), "Create a Line Mode Project");
}

namespace {

// Runs whole chains against a library folder on disk and looks at the files that Finish leaves
// there. The folder, config, project and project settings come from the base fixture. The wizard
// only points at them, so a test that replaces wizard_ and goes on to Finish must attach project
// and projectInfo again.
class StepFinish : public WizLibraryFixture {
protected:
    // As a member it is in force before SetUp builds the wizard, and being declared before wizard_
    // it is destroyed after it.
    zorptest::EnvOverride codePage_{"ZORP_CODEPAGE", "1252"};
    void SetUp() override {
        WizLibraryFixture::SetUp();
        wizard_ = MakeStepWizard(config_.get());
        wizard_->project = project_.get();
        wizard_->projectInfo = &settings_;
        BuildStepwisePages(wizard_.get(), false);
        jobs_ = library_ + "/jobs";
        // A failed ASSERT here returns from this SetUp only, so a derived SetUp has to check for
        // it before going on.
        ASSERT_TRUE(wxMkdir(jobs_));
    }
    // Leaves every page of the chain forward as Next would, Finish last.
    void WalkAndFinish(int option) {
        auto* options = dynamic_cast<WizJobOptPage*>(wizard_->jobOptionPage);
        options->selection = option;
        // The next page is asked for after the current one was left, so an answer stored on
        // leaving can still change the way. Whether a page refused is not looked at: the walk goes
        // on to Finish even then, which the test without a form library depends on.
        for (wxWizardPage* page = options->GetNext(); page; page = page->GetNext()) {
            // The true marks the direction as forward. No PAGE_CHANGED event is sent in this walk,
            // so whatever a page does on arrival is not exercised here.
            wxWizardEvent leave(wxEVT_WIZARD_PAGE_CHANGING, wizard_->GetId(), true, page);
            leave.SetEventObject(page);
            page->GetEventHandler()->SafelyProcessEvent(leave);
            // The project pages are answered here; the rest store their defaults.
        }
    }
    // Arrives on each page of the chain and leaves it forward, as Next does
    // in the running wizard; Finish last.
    void ArriveAndLeaveEachPage(int option) {
        auto* options = dynamic_cast<WizJobOptPage*>(wizard_->jobOptionPage);
        options->selection = option;
        for (wxWizardPage* page = options->GetNext(); page; page = page->GetNext()) {
            // The order within the loop matters: a page gets PAGE_CHANGED, where it can refresh
            // itself from earlier answers, before PAGE_CHANGING makes it check and store its own.
            wxWizardEvent arrive(wxEVT_WIZARD_PAGE_CHANGED, wizard_->GetId(), true, page);
            arrive.SetEventObject(page);
            page->GetEventHandler()->SafelyProcessEvent(arrive);
            wxWizardEvent leave(wxEVT_WIZARD_PAGE_CHANGING, wizard_->GetId(), true, page);
            leave.SetEventObject(page);
            page->GetEventHandler()->SafelyProcessEvent(leave);
        }
    }
    // Leaves the chain's pages forward up to (not including) the page.
    void WalkAndFinishUpTo(wxWizardPage* stop) {
        // Unlike the two walks above it leaves selection alone, so the chain is the one already
        // chosen. A null stop, or a page not on the chain, would leave the last page too and so
        // run Finish.
        auto* options = dynamic_cast<WizJobOptPage*>(wizard_->jobOptionPage);
        for (wxWizardPage* page = options->GetNext(); page && page != stop; page = page->GetNext()) {
            wxWizardEvent leave(wxEVT_WIZARD_PAGE_CHANGING, wizard_->GetId(), true, page);
            leave.SetEventObject(page);
            page->GetEventHandler()->SafelyProcessEvent(leave);
        }
    }
    // Walks the chain and checks the project and the files in its folder.
    void ExpectProject(int option, std::initializer_list<const char*> files, unsigned elements) {
        // The walk itself does not report refusals. They show in the checks below, beginning with
        // the dialogs seen: this path expects none, so each one is reported as a failure with its
        // text.
        WalkAndFinish(option);
        for (const auto& seen : zorptest::ModalAnswerer::Get().Seen())
            ADD_FAILURE() << seen.title << ": " << seen.message;
        // The path handed back carries its kind in front of a bar: "qpz|" for a project, and
        // "frm|" for a single form in the tests further down.
        EXPECT_EQ(wizard_->GetNewApplicationPath(), "qpz|" + settings_.projectFilePath);
        EXPECT_TRUE(wxFileExists(settings_.projectFilePath)) << settings_.projectFilePath;
        // The other files are expected beside the project file, so "/x/y/job.qpz" would have them
        // looked for in "/x/y".
        const wxString folder = settings_.projectFilePath.BeforeLast('/');
        for (const char* name : files) EXPECT_TRUE(wxFileExists(folder + "/" + name)) << name;
        EXPECT_EQ(project_->GetElementCount(), elements);
    }
    WizardPtr wizard_;
    wxString jobs_;
};

}  // namespace

TEST_F(StepFinish, FormWithoutProjectGoesToTheFormLibrary) {
    wxMkdir(library_ + "/formlib");
    // A new wizard reads the form libraries of the start file: the qmf folder's own is left out.
    Write(library_ + "/qmf/src/zedoda.run", "%!\n[ (%os%" + library_ + "/qmf/fonts/) (%os%" + library_ +
                                                "/formlib/) (%os%/elsewhere/) ] SETFPATH\n[\n" + ScopeLines() +
                                                "] SETPPATH\n");
    // SetUp built its wizard before the start file was written, so it knows nothing of these
    // libraries. The assignment makes the new wizard first and then deletes the old one with its
    // pages; pointers to old pages are dead from here on.
    wizard_ = MakeStepWizard(config_.get());
    wizard_->project = project_.get();
    wizard_->projectInfo = &settings_;
    BuildStepwisePages(wizard_.get(), false);
    WalkAndFinish(0);
    EXPECT_EQ(wizard_->GetNewApplicationPath(), "frm|" + library_ + "/formlib/newform.frm");
    EXPECT_TRUE(wxFileExists(library_ + "/formlib/newform.frm"));
}

TEST_F(StepFinish, FinishWithoutALibraryKeepsTheWizardAndWritesNothing) {
    // The start file names no form library: the form has no folder to go to.
    // The destination page says so, and so does Finish, which keeps every answer.
    zorptest::ModalAnswerer& answerer = zorptest::ModalAnswerer::Get();
    // Two answers are queued because the walk does not stop at the refusal: the destination page
    // uses up the first and Finish the second.
    answerer.Expect(wxID_OK);
    answerer.Expect(wxID_OK);
    WalkAndFinish(0);
    EXPECT_EQ(wizard_->GetNewApplicationPath(), "");
    ASSERT_EQ(answerer.Seen().size(), 2u);
    for (const auto& seen : answerer.Seen()) {
        EXPECT_EQ(seen.title, "Invalid New Form File");
        EXPECT_EQ(seen.message, "Directory location for Form file does NOT exist");
    }
    // The refused Finish leaves the answers in place, so the user can go back and correct the
    // folder.
    EXPECT_EQ(wizard_->formSettings.fileName, "newform.frm");
}

TEST_F(StepFinish, GeneratedDatabaseJobMakesItsProject) {
    // The project page places the project; every file goes into its folder.
    // The sample size page is answered as a user would.
    auto* options = dynamic_cast<WizJobOptPage*>(wizard_->jobOptionPage);
    // The option has to be set before the loop, or the links would lead along the form chain and
    // the size page would never be met. This loop sends no events; WalkAndFinish does the leaving
    // afterwards.
    options->selection = 1;
    for (wxWizardPage* page = options->GetNext(); page; page = page->GetNext())
        if (auto* size = dynamic_cast<WizDBMNumDataInfo*>(page)) {
            // SetValue on a text control sends a text event, so the page sees the entry change as
            // if it had been typed.
            size->recordsEntry->SetValue("10");
            size->fieldsEntry->SetValue("3");
            size->delimiterEntry->SetValue("|");
        }
    WalkAndFinish(1);
    for (const auto& seen : zorptest::ModalAnswerer::Get().Seen()) ADD_FAILURE() << seen.title << ": " << seen.message;
    const wxString folder = settings_.projectFilePath.BeforeLast('/');
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(wizard_->GetNewApplicationPath(), "qpz|" + settings_.projectFilePath);
    EXPECT_TRUE(wxFileExists(settings_.projectFilePath)) << settings_.projectFilePath;
    for (const char* name : {"newjob.dbm", "newjob.dbf"})
        EXPECT_TRUE(wxFileExists(folder + "/" + name)) << folder << "/" << name;
    // Binary mode keeps the \r\n that the check below looks for, and ISO 8859-1 can decode any
    // byte. If the file cannot be opened the text stays empty and the check fails.
    wxFFile data(folder + "/newjob.dbf", "rb");
    wxString text;
    if (data.IsOpened()) data.ReadAll(&text, wxConvISO8859_1);
    // Three fields with "|" between them: one heading line with FIELD1 to FIELD3, then the first
    // record, its number padded to two digits.
    EXPECT_NE(text.Find("FIELD1|FIELD2|FIELD3\r\nRec01Field1|Rec01Field2|Rec01Field3\r\n"), wxNOT_FOUND);
    EXPECT_EQ(project_->GetElementCount(), 2u);
}

TEST_F(StepFinish, FormIntoANewProject) {
    // Set here and not before SetUp, because building the chain makes a WizFoldrProjtChkBx page,
    // whose constructor clears the flag.
    wizard_->createProject = true;
    ExpectProject(0, {"newform.frm"}, 1u);
}

// No page is answered here, so the preselected values must carry the whole chain to Finish without
// a dialog.
TEST_F(StepFinish, GeneratedLineModeJobMakesItsProject) { ExpectProject(2, {"newjob.jdt", "newjob.lm"}, 2u); }

TEST(StepPages, LineModeFontFitsTheDefaultGrid) {
    struct Case {
        // Lines to fit on the page. The expected sizes agree with a height of 792 points: 792 / 70
        // is 11.3 and gives 10, 792 / 40 is 19.8 and gives 18, 792 / 66 is exactly 12. Margins of
        // 72 at top and bottom leave 648, and 648 / 70 is 9.3, which gives 8. The last two rows
        // are the ends of the range: 255 lines stop at 8, and 0 lines give 144 and no division by
        // zero.
        int lines;
        std::vector<int> margins;  // nearest operand first: bottom, right, top, left
        const char* unit;
        const char* size;
    } const cases[] = {
        {70, {}, "POINT", "10"},           {70, {0, 0, 0, 0}, "POINT", "10"}, {40, {0, 0, 0, 0}, "POINT", "18"},
        {66, {0, 0, 0, 0}, "POINT", "12"}, {70, {72, 0, 72, 0}, "POINT", "8"}, {70, {1, 0, 1, 0}, "INCH", "8"},
        {255, {}, "POINT", "8"},           {0, {}, "POINT", "144"},
    };
    for (const Case& c : cases) {
        TemplateDefaults d;
        d.gridSecond = c.lines;
        d.unit = c.unit;
        // An empty list leaves the defaults without any margins, which must give the same size as
        // four zeros.
        for (int m : c.margins) d.margins.Add(m);
        EXPECT_EQ(LineModeDefaultFontSize(d), c.size) << c.lines << " " << c.unit;
    }
    // The line-mode chain's font page preselects it; the others keep 24 points.
    WizardPtr wizard = MakeStepWizard();
    // The page is a child window of the wizard, which deletes it. Constructing it is enough to
    // store the preselected size, as the checks on the settings show; no event is sent.
    auto* lineMode = new WizFontProps(wizard.get(), WizKindLineMode);
    EXPECT_EQ(lineMode->GetSizeCombo()->GetValue(), "10");
    EXPECT_EQ(wizard->lnmSettings.fontSize, "10");
    new WizFontProps(wizard.get(), WizKindDbm);
    EXPECT_EQ(wizard->dbmSettings.fontSize, "24");
}

TEST_F(StepFinish, DefaultLineModeJobPrintsLinesThatDoNotOverlap) {
    // This walk also arrives on the pages, as the running wizard does, so the job printed below is
    // built from what a user would get by pressing Next throughout.
    ArriveAndLeaveEachPage(2);
    for (const auto& seen : zorptest::ModalAnswerer::Get().Seen()) ADD_FAILURE() << seen.title << ": " << seen.message;
    const wxString folder = settings_.projectFilePath.BeforeLast('/');
    wxString job;
    ASSERT_TRUE(wxFFile(folder + "/newjob.lm", "rb").ReadAll(&job, wxConvISO8859_1));
    // The ticket by its full path: the test service has no project scopes.
    ASSERT_TRUE(job.Replace("(newjob.jdt) STARTLM", "(" + folder + "/newjob.jdt) STARTLM"));
    std::unique_ptr<ZORPServiceInterface> service(
        ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false));
    ASSERT_TRUE(service);
    service->Start();
    service->SetRenderParameters("mswindll", 1.0, 72, 612, 792);  // Letter, a pixel per point
    // RunCode answers 0 on success; without that the page image would say nothing about the job.
    ASSERT_EQ(service->RunCode(job, 1, "unk"), 0);
    const wxImage page = WKIGetPageImage(service.get());
    ASSERT_TRUE(page.IsOk());
    // Text lines are bands of rows with ink, each apart from the next.
    std::vector<int> bands;  // heights
    // A row with ink after one without opens a band, and further inked rows add to its height.
    // Rows of ink, ink, blank, ink give the heights 2 and 1.
    bool inBand = false;
    for (int y = 0; y < page.GetHeight(); ++y) {
        bool ink = false;
        // The inner loop stops at the first dark pixel, since one is enough to mark the row.
        // Reading red alone will do for black text on white.
        for (int x = 0; x < page.GetWidth() && !ink; ++x) ink = page.GetRed(x, y) < 128;
        if (ink && !inBand) bands.push_back(0);
        if (ink) ++bands.back();
        inBand = ink;
    }
    // Lines that touch merge into one tall band, so overlap shows as too few bands. As an ASSERT
    // it also keeps the division below from meeting zero.
    ASSERT_GE(bands.size(), 40u) << "lines run into each other";
    // The average room for a line, taken from the full page height with the margins included: 66
    // bands on 792 rows give 12, and then no band may be 12 rows or taller. The cast keeps the
    // division in int, to match the heights.
    const int pitch = page.GetHeight() / int(bands.size());
    for (int height : bands) EXPECT_LT(height, pitch) << "a band taller than a line";
}

// The form preview's job runs in the run-time and draws the form, from a
// folder whose name needs escapes: the folder command takes an array.
TEST(StepPages, FormPreviewJobDrawsTheForm) {
    // CreateTempFileName creates an empty file to claim the name. It is removed so that a folder
    // can be made under that name.
    const wxString root = wxFileName::CreateTempFileName("wizpreview");
    wxRemoveFile(root);
    const wxString folder = root + "/f(1)";
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString drawing = "POINT SETUNIT\n72 100 MOVETO (PREVIEW PREVIEW PREVIEW) SHL\n";
    // The same drawing is stored in two shapes: as a procedure handed to FSHOW, and bare. The flag
    // given to FormPreviewJob below has to match the shape of the file. Each temporary wxFFile
    // closes at the end of its statement, so the text is on disk before the job reads it.
    ASSERT_TRUE(wxFFile(folder + "/shown.frm", "wb").Write("{\n" + drawing + "} FSHOW\n"));
    ASSERT_TRUE(wxFFile(folder + "/cached.frm", "wb").Write(drawing));
    // Gathers the error texts of the run, so that a failed RunCode can show them next to the job.
    struct Errors : WKIObserver {
        void NotifyWKIError(wxString& text) override { seen += text; }
        wxString seen;
    } errors;
    std::unique_ptr<ZORPServiceInterface> service(
        ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false));
    ASSERT_TRUE(service);
    // Registered before Start so that errors during start-up are caught as well. The service holds
    // a pointer to this local, which is why the observer is taken off again at the end.
    service->RegisterObserver(&errors);
    service->Start();
    service->SetRenderParameters("mswindll", 1.0, 72, 612, 842);
    // Both jobs run on one service, so the second also has to work after the first.
    for (bool usesFShow : {true, false}) {
        const wxString job = FormPreviewJob(folder + (usesFShow ? "/shown.frm" : "/cached.frm"), usesFShow);
        EXPECT_EQ(service->RunCode(job, 1, "unk"), 0) << job << errors.seen;
        const wxImage page = WKIGetPageImage(service.get());
        ASSERT_TRUE(page.IsOk());
        // Counts dark pixels. An empty page gives 0, so more than 100 means that text was drawn,
        // without tying the test to the exact shapes of a font.
        long ink = 0;
        for (int y = 0; y < page.GetHeight(); ++y)
            for (int x = 0; x < page.GetWidth(); ++x) ink += page.GetRed(x, y) < 128;
        EXPECT_GT(ink, 100) << "the form's text is drawn: " << job;
    }
    service->UnregisterObserver(&errors);
    service.reset();
    wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
}

TEST(StepPages, FormLibrariesOfTheStartFile) {
    const wxString root = wxFileName::CreateTempFileName("wizlibs");
    wxRemoveFile(root);
    ASSERT_TRUE(wxFileName::Mkdir(root + "/qmf/src", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    struct Case {
        // The "@" stands for the temporary root, whose name is not known until the test runs; the
        // loop puts it in.
        const char* operands;
        const char* folders;  // "|"-joined, in the file's order
        // Index into folders, or -1 when there are none. In the first row two names contain
        // "formlib" and the later one, index 2, is expected. With no such name it is the first
        // folder. In the third row the fonts folder below qmf is dropped from the list, so
        // "/x/formlib/" has index 0.
        int preferred;
    } const cases[] = {
        {"(%os%/a/formlib/) (%os%/b/) (%os%/c/formlib2/)", "/a/formlib/|/b/|/c/formlib2/", 2},
        {"(%os%/a/) (%os%/b/)", "/a/|/b/", 0},
        {"(%os%@/qmf/fonts/) (%os%/x/formlib/)", "/x/formlib/", 0},
        {"(%os%@/qmf/fonts/)", "", -1},
        {"", "", -1},
    };
    for (const Case& c : cases) {
        wxString operands(c.operands);
        operands.Replace("@", root);
        // Opening with "wb" empties the file, so each row sees its own operands only. The file is
        // closed at the end of the statement, before FormLibraryFolders reads it.
        wxFFile(root + "/qmf/src/zedoda.run", "wb").Write("%!\n[ " + operands + " ] SETFPATH\n");
        const wxArrayString folders = FormLibraryFolders(root + "/qmf");
        // The '\0' turns off wxJoin's escaping, so the folders are compared exactly as they were
        // returned, with the "%os%" prefix gone and the closing slash kept.
        EXPECT_EQ(wxJoin(folders, '|', '\0'), c.folders) << c.operands;
        EXPECT_EQ(PreferredFormLibrary(folders), c.preferred) << c.operands;
    }
    // A missing start file counts as having no libraries and is not an error.
    EXPECT_TRUE(FormLibraryFolders(root + "/missing").empty());
    wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
}

TEST(StepPages, SettingPagesStoreTheirPreselections) {
    WizardPtr wizard = MakeStepWizard();
    // The unit must be in place before the pages are made, as they take their preselection in the
    // constructor: "MM" selects the entry "MM (millimeter)".
    wizard->templateDefaults.unit = "MM";
    // Set to true first, so that the check below proves that the page clears it.
    wizard->createProject = true;
    auto* box = new WizFoldrProjtChkBx(wizard.get(), WizKindForm);
    EXPECT_FALSE(wizard->createProject);
    EXPECT_FALSE(box->checkBox->GetValue());
    new WizGraphUnits(wizard.get(), WizKindDbm);
    EXPECT_EQ(wizard->dbmSettings.units, "MM (millimeter)");
    auto* duplex = new WizOrientDuplex(wizard.get(), WizKindLineMode);
    EXPECT_EQ(wizard->lnmSettings.orientation, "PORT (portrait)");
    EXPECT_EQ(wizard->lnmSettings.duplexMode, "None");
    // SetSelection on a wxChoice sends no event, so one is made by hand with the chosen text in
    // it. Sent to the control, it travels up to the page as a command event does. Index 2 is
    // "Tumble Duplex".
    duplex->duplexChoice->SetSelection(2);
    wxCommandEvent event(wxEVT_CHOICE, WizDuplexChoiceId);
    event.SetString(duplex->duplexChoice->GetStringSelection());
    duplex->duplexChoice->ProcessWindowEvent(event);
    EXPECT_EQ(wizard->lnmSettings.duplexMode, "Tumble Duplex");
    // Only the form chain has libraries to choose from.
    auto* destination = new WizDestination(wizard.get(), WizKindDbm);
    // For another kind of job the list stays empty, yet the control is still enabled.
    EXPECT_EQ(destination->destinationChoice->GetCount(), 0u);
    EXPECT_TRUE(destination->destinationChoice->IsEnabled());
}

TEST(StepPages, DatabaseMasterSummary) {
    LoadWizardSettings(nullptr);
    ResetWizardGlobals();
    // No wizard is made in this test, so it does the preparations itself. The table of media sizes
    // has to exist before a named size is looked up further down.
    BuildMediaSizeTable();
    MasterFileSettings m;
    m.fileName = "job.dbm";
    m.units = "INCH (inch)";
    m.orientation = "PORT (portrait)";
    m.duplexMode = "None";
    m.mediaSize = "Custom";
    m.pageWidth = "8.5";
    m.pageHeight = "11";
    m.fontChoice = "Courier";
    m.fontSize = "12";
    m.lineSpacing = "0";
    wxString text = DbmMasterSummaryText(m);
    // An unset folder still gets its line, with just the indent of five spaces. Below, the unset
    // media type, color and weight read "None", while an unset font color stays blank.
    EXPECT_TRUE(text.StartsWith("DATABASE MASTER FILENAME:\n     job.dbm\n\nFOLDER NAME:\n     \n")) << text;
    EXPECT_TRUE(text.Contains("\nMEDIA SIZE:\n     Custom (8.5 x 11)\n\nMEDIA TYPE:\n     None\n\nMEDIA COLOR:\n     None\n"
                              "\nMEDIA WEIGHT:\n     None\n\nFONT NAME:\n     Courier (Courier)\n\nFONT SIZE:\n     12 "
                              "Point(s)\n\nFONT COLOR:\n     \n\nLINE SPACING:\n     0 Graphical Unit(s)\n"))
        << text;
    EXPECT_TRUE(text.EndsWith("\nFORM RESOURCE:\n     None\n")) << text;
    // A named size stores its dimensions in the block's units; a form adds its acceleration.
    m.mediaSize = "Letter (8.5 x 11 in.)";
    m.formFilePath = "/jobs/a.frm";
    m.accelerateForm = true;
    text = DbmMasterSummaryText(m);
    EXPECT_TRUE(text.Contains("\nMEDIA SIZE:\n     Letter (8.5 x 11 in.)\n\n")) << text;
    // Building the text also changes the settings passed in: the typed 8.5 and 11 are replaced by
    // the dimensions of the named size, with two decimals, in the block's unit of inches.
    EXPECT_EQ(m.pageWidth + " " + m.pageHeight, "8.50 11.00");
    EXPECT_TRUE(text.EndsWith("\nFORM RESOURCE:\n     /jobs/a.frm\n\nACCELERATE FORM RESOURCE:\n     Yes\n")) << text;
}

TEST(StepPages, FileNamesCheckedAsTypedAndOnNext) {
    WizardPtr wizard = MakeStepWizard();
    auto* page = new WizDBMFileName(wizard.get());
    EXPECT_EQ(page->GetEntry()->GetValue(), "newjob.dbm");
    EXPECT_EQ(wizard->dbmSettings.fileName, "newjob.dbm");
    zorptest::ModalAnswerer& answerer = zorptest::ModalAnswerer::Get();
    answerer.Reset();
    answerer.Expect(wxID_OK);
    answerer.Expect(wxID_OK);
    // SetValue sends a text event, so the name is checked at once. A refused name is undone and
    // the entry goes back to the last good one, "newjob.dbm". That is why "a:b.dbm" is judged as a
    // new entry and the settings never take either bad name.
    page->GetEntry()->SetValue("job one.dbm");
    EXPECT_EQ(page->GetEntry()->GetValue(), "newjob.dbm");
    page->GetEntry()->SetValue("a:b.dbm");
    ASSERT_EQ(answerer.Seen().size(), 2u);
    EXPECT_EQ(answerer.Seen()[0].message, "Filename contains a blank space");
    EXPECT_EQ(answerer.Seen()[1].message, "Filename 'a:b.dbm' contains invalid character :");
    EXPECT_EQ(answerer.Seen()[1].title, "Invalid New Master File");
    EXPECT_EQ(wizard->dbmSettings.fileName, "newjob.dbm");

    // An empty name is taken while typing but refused on Next.
    page->GetEntry()->SetValue("");
    EXPECT_EQ(wizard->dbmSettings.fileName, "");
    answerer.Expect(wxID_OK);
    wxWizardEvent next(wxEVT_WIZARD_PAGE_CHANGING, wizard->GetId(), true, page);
    page->GetEventHandler()->SafelyProcessEvent(next);
    // The page refuses by vetoing the event, which makes IsAllowed false and would keep the wizard
    // on this page.
    EXPECT_FALSE(next.IsAllowed());
    EXPECT_EQ(answerer.Seen().back().message, "New Master filename NOT available");
}

TEST(StepPages, FormNameAsksBeforeReplacingAFileOfTheLibrary) {
    const wxString folder = wxFileName::CreateTempFileName("wizforms");
    wxRemoveFile(folder);
    ASSERT_TRUE(wxMkdir(folder));
    wxFFile(folder + "/newform.frm", "wb").Write(wxString("%!"));
    WizardPtr wizard = MakeStepWizard();
    auto* page = new WizFRMFileName(wizard.get());
    zorptest::ModalAnswerer& answerer = zorptest::ModalAnswerer::Get();
    answerer.Reset();
    for (const char* library : {"", "/no/such/folder"}) {
        // No output folder, or none with that file: nothing to ask.
        wizard->formSettings.formFolder = library;
        wxWizardEvent next(wxEVT_WIZARD_PAGE_CHANGING, wizard->GetId(), true, page);
        page->GetEventHandler()->SafelyProcessEvent(next);
        EXPECT_TRUE(next.IsAllowed()) << library;
    }
    EXPECT_TRUE(answerer.Seen().empty());
    for (int answer : {wxID_NO, wxID_YES}) {
        // The folder is given once with a closing slash and once without; the existing file has to
        // be found both ways. The answer No vetoes Next and Yes lets it through.
        wizard->formSettings.formFolder = folder + (answer == wxID_NO ? "/" : "");
        answerer.Expect(answer);
        wxWizardEvent next(wxEVT_WIZARD_PAGE_CHANGING, wizard->GetId(), true, page);
        page->GetEventHandler()->SafelyProcessEvent(next);
        EXPECT_EQ(next.IsAllowed(), answer == wxID_YES);
        EXPECT_EQ(answerer.Seen().back().title, "File Name Already Exists");
        EXPECT_EQ(answerer.Seen().back().message, "Overwrite Existing Form file?");
    }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

namespace {

// The form chain over two libraries, "forms_a" and "formlib" (the one
// preselected), whose pages are left one by one as Next would.
class FormDestination : public StepFinish {
protected:
    void SetUp() override {
        StepFinish::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function only, so without this
        // check the code would go on with a half-made fixture.
        if (HasFatalFailure()) return;
        first_ = library_ + "/forms_a";
        second_ = library_ + "/formlib";
        ASSERT_TRUE(wxMkdir(first_) && wxMkdir(second_));
        Write(library_ + "/qmf/src/zedoda.run", "%!\n[ (%os%" + first_ + "/) (%os%" + second_ + "/) ] SETFPATH\n[\n" +
                                                    ScopeLines() + "] SETPPATH\n");
        // Made again now that the start file names the two libraries. The page pointers below are
        // collected from this wizard and would dangle if a test replaced wizard_.
        wizard_ = MakeStepWizard(config_.get());
        wizard_->project = project_.get();
        wizard_->projectInfo = &settings_;
        BuildStepwisePages(wizard_.get(), false);
        auto* options = dynamic_cast<WizJobOptPage*>(wizard_->jobOptionPage);
        options->selection = 0;
        // Every page of both branches, found through the links.
        for (wxWizardPage* page = options->GetNext(); page; page = page->GetNext()) {
            if (auto* p = dynamic_cast<WizDestination*>(page)) destination_ = p;
            if (auto* p = dynamic_cast<WizFRMFileName*>(page)) name_ = p;
            if (auto* p = dynamic_cast<WizFRMSettings*>(page)) summary_ = p;
        }
        // The walk has createProject false, so it takes the branch that holds the destination
        // page. If one of the three pages was not met its pointer is null, and the tests would
        // crash on it.
        ASSERT_TRUE(destination_ && name_ && summary_);
    }
    // Sends a forward PAGE_CHANGING and returns whether the page let it pass. Nothing is shown or
    // moved, so a test may leave the pages in any order it likes.
    static bool Leave(wxWizardPage* page) {
        wxWizardEvent leave(wxEVT_WIZARD_PAGE_CHANGING, page->GetParent()->GetId(), true, page);
        leave.SetEventObject(page);
        page->GetEventHandler()->SafelyProcessEvent(leave);
        return leave.IsAllowed();
    }
    // Leaves the pages from the one after `from` to the name page.
    void LeaveUpToTheName(wxWizardPage* from) {
        // Refusals are ignored; a test sees them through the dialogs or the files. The name page
        // is the last one left, because the summary page, where Finish does its work, ends the
        // loop.
        for (wxWizardPage* page = from->GetNext(); page && page != summary_; page = page->GetNext()) Leave(page);
    }
    void ChooseLibrary(const wxString& folder) {
        // The entries of the list end in a slash, so one is added to find the folder. The choice
        // event follows by hand, since setting the selection does not send it.
        destination_->destinationChoice->SetStringSelection(folder + "/");
        wxCommandEvent choice(wxEVT_CHOICE, WizDestinationChoiceId);
        choice.SetString(destination_->destinationChoice->GetStringSelection());
        destination_->destinationChoice->ProcessWindowEvent(choice);
    }
    wxString SummaryText() {
        // The summary is filled when the page is arrived at, so the event has to come before the
        // text is read. Without the control the result is an empty string.
        wxWizardEvent arrive(wxEVT_WIZARD_PAGE_CHANGED, wizard_->GetId(), true, summary_);
        summary_->GetEventHandler()->SafelyProcessEvent(arrive);
        return summary_->masterSummaryText ? summary_->masterSummaryText->GetValue() : wxString();
    }
    static wxString Contents(const wxString& path) {
        wxString text;
        wxFFile file(path, "rb");
        // A file that cannot be opened reads as empty, so this cannot tell a missing file from an
        // empty one; the tests use wxFileExists for that.
        if (file.IsOpened()) file.ReadAll(&text, wxConvISO8859_1);
        return text;
    }
    wxString first_, second_;
    WizDestination* destination_ = nullptr;
    WizFRMFileName* name_ = nullptr;
    WizFRMSettings* summary_ = nullptr;
};

}  // namespace

TEST_F(FormDestination, MissingOrBlankLibraryRefusedOnItsPage) {
    const wxString blank = library_ + "/with blank";
    ASSERT_TRUE(wxMkdir(blank));
    // Neither entry comes from the start file. The first names a folder that does not exist, the
    // second one that does but has a blank in its name, so the two refusals can be told apart.
    destination_->destinationChoice->Append(library_ + "/gone/");
    destination_->destinationChoice->Append(blank);
    zorptest::ModalAnswerer& answerer = zorptest::ModalAnswerer::Get();
    struct Case {
        wxString folder;
        const char* message;  // nullptr: accepted
    } const cases[] = {
        {library_ + "/gone/", "Directory location for Form file does NOT exist"},
        {blank, "Directory name for Form file contains a blank space"},
        {first_ + "/", nullptr},
    };
    for (const Case& c : cases) {
        answerer.Reset();
        if (c.message) answerer.Expect(wxID_OK);
        // No choice event is sent here, so the page must read the list itself when it is left.
        // That is where formFolder gets its value.
        destination_->destinationChoice->SetStringSelection(c.folder);
        EXPECT_EQ(Leave(destination_), c.message == nullptr) << c.folder;
        if (!c.message) {
            EXPECT_TRUE(answerer.Seen().empty());
            EXPECT_EQ(wizard_->formSettings.formFolder, c.folder);
            continue;
        }
        ASSERT_EQ(answerer.Seen().size(), 1u) << c.folder;
        EXPECT_EQ(answerer.Seen()[0].title, "Invalid New Form File");
        EXPECT_EQ(answerer.Seen()[0].message, c.message);
    }
}

TEST_F(FormDestination, NoToReplacingThenAnotherLibraryWritesThere) {
    const char* const kOld = "%!\n% the user's own form\n";
    // The old form lies in the preselected library, so the name page finds it without any choice
    // being made.
    Write(second_ + "/newform.frm", kOld);
    zorptest::ModalAnswerer& answerer = zorptest::ModalAnswerer::Get();
    answerer.Expect(wxID_NO);
    ASSERT_TRUE(Leave(wizard_->jobOptionPage->GetNext()));
    ASSERT_TRUE(Leave(destination_));
    LeaveUpToTheName(destination_);  // the name page asks and keeps the page
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].message, "Overwrite Existing Form file?");
    // Back to the destination page: the other library.
    ChooseLibrary(first_);
    ASSERT_TRUE(Leave(destination_));
    LeaveUpToTheName(destination_);
    // Still one dialog: the other library has no file of that name, so the name page passes
    // without asking, and so does Finish below.
    EXPECT_EQ(answerer.Seen().size(), 1u);
    EXPECT_TRUE(SummaryText().Contains(first_ + "/\n")) << SummaryText();
    ASSERT_TRUE(Leave(summary_));
    EXPECT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(wizard_->GetNewApplicationPath(), "frm|" + first_ + "/newform.frm");
    EXPECT_TRUE(wxFileExists(first_ + "/newform.frm"));
    EXPECT_EQ(Contents(second_ + "/newform.frm"), kOld);
}

TEST_F(FormDestination, FinishAsksForTheFileItWouldReplace) {
    // The user agreed to replace the file of one library, then chose the other,
    // where a file of that name turns up before Finish.
    const char* const kOld = "%!\n% kept\n";
    Write(second_ + "/newform.frm", "%!\n");
    zorptest::ModalAnswerer& answerer = zorptest::ModalAnswerer::Get();
    answerer.Expect(wxID_YES);
    Leave(wizard_->jobOptionPage->GetNext());
    Leave(destination_);
    LeaveUpToTheName(destination_);
    ChooseLibrary(first_);
    Leave(destination_);
    LeaveUpToTheName(destination_);
    // Written after the name page was left, so the file can be noticed at Finish alone. The
    // earlier Yes was for the other library and must not count for this one.
    Write(first_ + "/newform.frm", kOld);
    for (int answer : {wxID_NO, wxID_YES}) {
        answerer.Expect(answer);
        // The first round answers No: Finish is refused, the file keeps its text and no path is
        // handed back. The second round leaves the same page again with Yes, so a refused Finish
        // can be repeated.
        EXPECT_EQ(Leave(summary_), answer == wxID_YES);
        EXPECT_EQ(answerer.Seen().back().title, "File Name Already Exists");
        EXPECT_EQ(answerer.Seen().back().message, "Overwrite Existing Form file?");
        if (answer == wxID_NO) {
            EXPECT_EQ(Contents(first_ + "/newform.frm"), kOld);
            EXPECT_EQ(wizard_->GetNewApplicationPath(), "");
        }
    }
    // One question from the name page for the first library and two from Finish.
    EXPECT_EQ(answerer.Seen().size(), 3u);
    EXPECT_EQ(wizard_->GetNewApplicationPath(), "frm|" + first_ + "/newform.frm");
    EXPECT_NE(Contents(first_ + "/newform.frm"), kOld);
    // Agreeing to replace this file wrote nothing by itself; the library chosen last is the only
    // one that gets the form.
    EXPECT_EQ(Contents(second_ + "/newform.frm"), "%!\n");
}

TEST_F(FormDestination, LibraryGoneBeforeFinishKeepsTheWizard) {
    Leave(wizard_->jobOptionPage->GetNext());
    Leave(destination_);
    LeaveUpToTheName(destination_);
    name_->GetEntry()->SetValue("kept.frm");
    // The preselected library is removed after its page accepted it, so the check made there no
    // longer holds and Finish has to look again. wxRmdir needs an empty folder, which also shows
    // that nothing was written on the way.
    ASSERT_TRUE(wxRmdir(second_));
    zorptest::ModalAnswerer& answerer = zorptest::ModalAnswerer::Get();
    answerer.Expect(wxID_OK);
    EXPECT_FALSE(Leave(summary_));
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].message, "Directory location for Form file does NOT exist");
    EXPECT_EQ(wizard_->GetNewApplicationPath(), "");
    EXPECT_EQ(name_->GetEntry()->GetValue(), "kept.frm");
    EXPECT_EQ(destination_->SelectedFolder(), second_ + "/");
}

TEST_F(FormDestination, ProjectClearedAgainWritesToTheLibrary) {
    // Through the project pages, back to the first page, the box cleared.
    wizard_->createProject = true;
    // Stops before the summary, so the project's path has been stored but Finish has not run.
    WalkAndFinishUpTo(summary_);
    ASSERT_FALSE(settings_.projectFilePath.empty());
    const wxString projectFolder = settings_.projectFilePath.BeforeLast('/');
    // From here the links lead through the destination page again. Leaving it has to put the
    // library back as the form's folder, although projectFilePath is still set from the other
    // branch.
    wizard_->createProject = false;
    Leave(destination_);
    LeaveUpToTheName(destination_);
    EXPECT_TRUE(SummaryText().Contains("DESTINATION:\n     " + second_ + "/\n")) << SummaryText();
    ASSERT_TRUE(Leave(summary_));
    for (const auto& seen : zorptest::ModalAnswerer::Get().Seen()) ADD_FAILURE() << seen.title << ": " << seen.message;
    EXPECT_EQ(wizard_->GetNewApplicationPath(), "frm|" + second_ + "/newform.frm");
    EXPECT_TRUE(wxFileExists(second_ + "/newform.frm"));
    EXPECT_FALSE(wxFileExists(projectFolder + "/newform.frm"));
}

TEST_F(StepFinish, PagesPreselectTheInterpreterDefaults) {
    // Written before the new wizard is made, since the wizard of SetUp was built without it. The
    // project is not attached this time, as no page is left and nothing is finished.
    Write(library_ + "/qmf/src/qmf.def", "%!\nMM SETUNIT\n10 20 30 40 SETMARGIN\nLAND\n");
    wizard_ = MakeStepWizard(config_.get());
    BuildStepwisePages(wizard_.get(), false);
    EXPECT_EQ(wizard_->templateDefaults.unit, "MM");
    EXPECT_EQ(wizard_->dbmSettings.units, "MM (millimeter)");
    EXPECT_EQ(wizard_->lnmSettings.orientation, "LAND (landscape)");
    ASSERT_EQ(wizard_->templateDefaults.margins.size(), 4u);
}
