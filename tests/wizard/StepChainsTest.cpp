// The step-by-step wizard's page chains, walked through GetNext and GetPrev
// for each answer that picks a branch, and the Finish of a chain's last page.
#include "IdeWizard.h"
#include "ModalAnswerer.h"
#include "WizChains.h"
#include "WizGlobals.h"
#include "WizLibraryFixture.h"
#include "WizPageControls.h"
#include "WizFileNamePages.h"
#include "WizStartPages.h"
#include "WizSummaryPages.h"
#include "WizardSettings.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/textctrl.h>
#include <wx/filename.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

using namespace zorpwiz;

namespace {

// The delete goes through wxWindow's virtual destructor and acts at once, where Destroy() would
// put off the end of a top-level window. Child windows go with their parent, so the tests create
// pages with new on the wizard and never delete them.
struct DestroyWizard {
    void operator()(wxWindow* window) const { delete window; }
};
using WizardPtr = std::unique_ptr<IdeWizard, DestroyWizard>;

// Settings and globals are reset before the constructor runs, so answers left by an earlier test
// can't reach the new wizard. Whatever a test wants in the globals must therefore be set after
// this call. The config is passed as a bare pointer and has to outlive the wizard.
WizardPtr MakeStepWizard(wxConfigBase* config = nullptr) {
    LoadWizardSettings(nullptr);
    ResetWizardGlobals();
    return WizardPtr(new IdeWizard(nullptr, nullptr, config, nullptr, NextWizardControlId(), "Wizard", wxNullBitmap,
                                   wxDefaultPosition, 1, false));
}

// The page's own class name as the mangled type name gives it (the last
// length-prefixed "Wiz" or "Dbx" name, so a branch page shows its base page).
std::string PageName(const wxWizardPage* page) {
    // GetNext and GetPrev return null at the ends of a chain; the dash keeps such a result
    // printable in a failed comparison.
    if (!page) return "-";
    // Dereferencing the pointer makes typeid report the page's dynamic type; typeid of the pointer
    // itself would name wxWizardPage for every page.
    const std::string mangled = typeid(*page).name();
    // The scan runs from the end, so with several class names in one mangled name the last one
    // wins. For "18DbxLoginWizardPage" it first meets the "Wiz" inside the name, finds no digits
    // before it and goes on to "Dbx", where the 18 gives the length to cut out.
    for (size_t at = mangled.size(); at-- > 0;) {
        if (mangled.compare(at, 3, "Wiz") != 0 && mangled.compare(at, 3, "Dbx") != 0) continue;
        size_t digits = at;
        while (digits > 0 && isdigit(static_cast<unsigned char>(mangled[digits - 1]))) --digits;
        // No length stands in front, so this "Wiz" or "Dbx" is the middle of a longer name and not
        // its start.
        if (digits == at) continue;
        return mangled.substr(at, std::stoul(mangled.substr(digits, at - digits)));
    }
    // With no length-prefixed match the raw type name is returned, so a mismatch still shows which
    // type was met.
    return mangled;
}

// Walks forward from the page to the end and back again; both walks as names.
std::string WalkForward(wxWizardPage* page, wxWizardPage** last) {
    // Each GetNext is asked only when the walk gets there, so the string shows the branch chosen
    // by the wizard's answers at that moment. The caller's last pointer is written per page and
    // stays as it was if the walk starts at null.
    std::string names;
    for (; page; page = page->GetNext()) {
        names += (names.empty() ? "" : " ") + PageName(page);
        *last = page;
    }
    return names;
}

// Names are put in front of the string, so a backward walk reads in forward order and can be
// compared with the same expected text. The stop page itself is left out; a null start gives an
// empty string.
std::string WalkBack(wxWizardPage* page, const wxWizardPage* stop) {
    std::string names;
    for (; page && page != stop; page = page->GetPrev()) names = PageName(page) + (names.empty() ? "" : " ") + names;
    return names;
}

}  // namespace

// Each row sets the answers on a freshly built chain and expects one list of pages, which must
// come out the same forward and backward.
TEST(StepChains, EveryBranchLinksBothWays) {
    setenv("ZORP_CODEPAGE", "1252", 1);
    // Option 0 is the form chain, 1 the database master and 2 line mode. The project flag adds the
    // project pages to the form chain; the rows for the other two have them without it. Custom
    // adds WizCustomPageSize after WizMediaProps, and fieldNames drops WizDatFieldNamDefs1 when
    // the data comes from a file. Source 0 generates sample data, 1 browses for a file and 2 goes
    // through the Dbx pages.
    struct Case {
        int option;
        bool project, custom, fieldNames;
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
        WizardPtr wizard = MakeStepWizard();
        wxWizardPage* start = BuildStepwisePages(wizard.get(), false);
        auto* options = dynamic_cast<WizJobOptPage*>(start->GetNext());
        // The cast gives null for another page type, and the assertion ends the test before the
        // pointer is used below.
        ASSERT_TRUE(options);
        EXPECT_EQ(start->GetPrev(), nullptr);
        // The answers are set after the pages were built, so the links have to be worked out in
        // GetNext and GetPrev, not fixed at build time. Building first also matters for
        // createProject, which the constructor of WizFoldrProjtChkBx sets to false.
        options->selection = c.option;
        wizard->createProject = c.project;
        wizard->customMediaSize = c.custom;
        wizard->dataHasFieldNames = c.fieldNames;
        // Both data blocks get the source, so a row needn't care which of them its chain reads.
        wizard->dbmDataSettings.sampleDataSource = c.source;
        wizard->lnmDataSettings.sampleDataSource = c.source;
        wxWizardPage* last = nullptr;
        EXPECT_EQ(WalkForward(options->GetNext(), &last), c.pages) << c.option << " " << c.source;
        EXPECT_EQ(WalkBack(last, options), c.pages) << "back: " << c.option << " " << c.source;
        // WalkBack yields the same string whether it stops at the options page or runs into null,
        // so the link from the first branch page back to the options is checked on its own.
        EXPECT_EQ(options->GetNext()->GetPrev(), options);
    }
}

TEST(StepChains, StartPagesAboutAndClassicChoice) {
    // Declared before the wizard, so it is destroyed after it.
    wxFileConfig config;
    WizardPtr wizard = MakeStepWizard(&config);
    // Has to follow MakeStepWizard, which resets the globals; the title of the About box below
    // contains this name.
    GetWizardGlobals().productName = "ZORP";
    BuildStepwisePages(wizard.get(), true);
    auto* start = dynamic_cast<WizInitPage*>(wizard->startPage);
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->classicCheck->GetValue());
    EXPECT_EQ(start->classicButton->GetId(), WizClassicButtonId);
    start->classicCheck->SetValue(false);
    // SetValue on a check box sends no event, so the handler is called by hand. The same event
    // object serves both calls and yields "False" and then "True", which shows that the handler
    // goes by the box and not by the event.
    wxCommandEvent click(wxEVT_CHECKBOX, WizClassicCheckId);
    start->OnWizClassicCheck(click);
    EXPECT_EQ(config.Read("Wizard.Classic.UseAlways", ""), "False");
    start->classicCheck->SetValue(true);
    start->OnWizClassicCheck(click);
    EXPECT_EQ(config.Read("Wizard.Classic.UseAlways", ""), "True");

    zorptest::ModalAnswerer& answerer = zorptest::ModalAnswerer::Get();
    answerer.Reset();
    // The answer is queued before the dialog opens, as a modal dialog would otherwise hold up the
    // test.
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
    options->lnmOption->SetValue(true);
    // As with the check box, setting a radio button from code sends no event; selection changes
    // only through the handler.
    wxCommandEvent radio(wxEVT_RADIOBUTTON, WizLnmOptionId);
    options->OnJobOptionRadio(radio);
    EXPECT_EQ(options->selection, 2);
    EXPECT_EQ(PageName(options->GetNext()), "WizGetFoldrProjt");
    EXPECT_EQ(options->GetNext()->GetPrev(), options);
    EXPECT_EQ(options->lnmOption->GetLabel(), "Create a Line Mode Project");
}

namespace {

// Runs whole chains to Finish over the library folder of the base fixture. SetUp builds a default
// wizard; a test that changes the start files has to build another one afterwards and hand it the
// project and settings again if it finishes a job.
class StepFinish : public WizLibraryFixture {
protected:
    void SetUp() override {
        setenv("ZORP_CODEPAGE", "1252", 1);
        // The base fixture goes first because the wizard and the jobs folder below use its
        // config_, project_ and library_.
        WizLibraryFixture::SetUp();
        wizard_ = MakeStepWizard(config_.get());
        wizard_->project = project_.get();
        wizard_->projectInfo = &settings_;
        BuildStepwisePages(wizard_.get(), false);
        jobs_ = library_ + "/jobs";
        ASSERT_TRUE(wxMkdir(jobs_));
    }
    // Leaves every page of the chain forward as Next would, Finish last.
    void WalkAndFinish(int option) {
        auto* options = dynamic_cast<WizJobOptPage*>(wizard_->jobOptionPage);
        options->selection = option;
        // GetNext is called after the page has handled its leave event, so an answer stored on
        // leaving can still steer the rest of the chain.
        for (wxWizardPage* page = options->GetNext(); page; page = page->GetNext()) {
            // The true means forward. On the last page this same event stands for Finish, which is
            // where the job gets written.
            wxWizardEvent leave(wxEVT_WIZARD_PAGE_CHANGING, wizard_->GetId(), true, page);
            leave.SetEventObject(page);
            // Whether the page vetoed the event is not looked at: the walk goes on to the end, and
            // the callers judge by the result and the dialogs shown.
            page->GetEventHandler()->SafelyProcessEvent(leave);
            // The project pages are answered here; the rest store their defaults.
        }
    }
    // Walks the chain and checks the project and the files in its folder.
    void ExpectProject(int option, std::initializer_list<const char*> files, unsigned elements) {
        WalkAndFinish(option);
        // A successful run shows no dialog, so each one recorded becomes a failure that carries
        // its title and text.
        for (const auto& seen : zorptest::ModalAnswerer::Get().Seen())
            ADD_FAILURE() << seen.title << ": " << seen.message;
        // The path handed back has a kind in front of a bar: "qpz|" for a project, "frm|" for a
        // lone form.
        EXPECT_EQ(wizard_->GetNewApplicationPath(), "qpz|" + settings_.projectFilePath);
        EXPECT_TRUE(wxFileExists(settings_.projectFilePath)) << settings_.projectFilePath;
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
    // The new wizard is complete before the assignment deletes the one from SetUp. It starts
    // without project and settings, hence the two lines that follow.
    wizard_ = MakeStepWizard(config_.get());
    wizard_->project = project_.get();
    wizard_->projectInfo = &settings_;
    BuildStepwisePages(wizard_.get(), false);
    WalkAndFinish(0);
    EXPECT_EQ(wizard_->GetNewApplicationPath(), "frm|" + library_ + "/formlib/newform.frm");
    EXPECT_TRUE(wxFileExists(library_ + "/formlib/newform.frm"));
}

TEST_F(StepFinish, FailedFinishShowsOneMessageAndLeavesNothing) {
    // The start file names no form library: the form has no folder to go to.
    zorptest::ModalAnswerer& answerer = zorptest::ModalAnswerer::Get();
    // One answer for the failed write and one for the job that fails because of it, in the order
    // checked below.
    answerer.Expect(wxID_OK);
    answerer.Expect(wxID_OK);
    WalkAndFinish(0);
    EXPECT_EQ(wizard_->GetNewApplicationPath(), "");
    ASSERT_EQ(answerer.Seen().size(), 2u);
    EXPECT_EQ(answerer.Seen()[0].title, "File Write Error");
    EXPECT_EQ(answerer.Seen()[1].title, "Job Creation Error");
    EXPECT_EQ(answerer.Seen()[1].message, "Unable to Create Form Resource Job");
}

TEST_F(StepFinish, GeneratedDatabaseJobMakesItsProject) {
    // The project page places the project; every file goes into its folder.
    // The sample size page is answered as a user would.
    auto* options = dynamic_cast<WizJobOptPage*>(wizard_->jobOptionPage);
    options->selection = 1;
    // This first walk only fills in the sample size and sends no leave events; WalkAndFinish then
    // goes over the same pages and leaves them. The option must be set before it, since it decides
    // which pages GetNext returns.
    for (wxWizardPage* page = options->GetNext(); page; page = page->GetNext())
        if (auto* size = dynamic_cast<WizDBMNumDataInfo*>(page)) {
            size->recordsEntry->SetValue("10");
            size->fieldsEntry->SetValue("3");
            size->delimiterEntry->SetValue("|");
        }
    WalkAndFinish(1);
    for (const auto& seen : zorptest::ModalAnswerer::Get().Seen()) ADD_FAILURE() << seen.title << ": " << seen.message;
    const wxString folder = settings_.projectFilePath.BeforeLast('/');
    // An empty folder would turn the names below into paths at the file system root, so the test
    // stops here.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(wizard_->GetNewApplicationPath(), "qpz|" + settings_.projectFilePath);
    EXPECT_TRUE(wxFileExists(settings_.projectFilePath)) << settings_.projectFilePath;
    for (const char* name : {"newjob.dbm", "newjob.dbf"})
        EXPECT_TRUE(wxFileExists(folder + "/" + name)) << folder << "/" << name;
    // Binary mode keeps the \r\n line ends that the comparison expects.
    wxFFile data(folder + "/newjob.dbf", "rb");
    wxString text;
    // If the file did not open, text stays empty and the search below fails the test.
    if (data.IsOpened()) data.ReadAll(&text, wxConvISO8859_1);
    // Three fields give FIELD1 to FIELD3 in the heading line, joined by the "|" entered above; the
    // first record follows directly.
    EXPECT_NE(text.Find("FIELD1|FIELD2|FIELD3\r\nRec01Field1|Rec01Field2|Rec01Field3\r\n"), wxNOT_FOUND);
    EXPECT_EQ(project_->GetElementCount(), 2u);
}

TEST_F(StepFinish, FormIntoANewProject) {
    // Set after SetUp has built the pages, because building the check box page clears it.
    wizard_->createProject = true;
    ExpectProject(0, {"newform.frm"}, 1u);
}

TEST_F(StepFinish, GeneratedLineModeJobMakesItsProject) { ExpectProject(2, {"newjob.jdt", "newjob.lm"}, 2u); }

TEST(StepPages, FormLibrariesOfTheStartFile) {
    const wxString root = wxFileName::CreateTempFileName("wizlibs");
    // CreateTempFileName reserves its name by creating a file, which must go before a folder can
    // take that name.
    wxRemoveFile(root);
    ASSERT_TRUE(wxFileName::Mkdir(root + "/qmf/src", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    // In the first row folders 0 and 2 both have formlib in their names and 2 is preferred.
    // Without such a name the first folder is taken, index 0, and an empty list gives -1.
    struct Case {
        const char* operands;
        const char* folders;  // "|"-joined, in the file's order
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
        // The root is known only at run time, so "@" holds its place in the table. It makes the
        // operand point into this test's own qmf folder, which the result must leave out.
        operands.Replace("@", root);
        // The temporary file object closes at the end of the statement, so the text is on disk
        // before FormLibraryFolders reads it. Mode "wb" drops the previous row's text.
        wxFFile(root + "/qmf/src/zedoda.run", "wb").Write("%!\n[ " + operands + " ] SETFPATH\n");
        const wxArrayString folders = FormLibraryFolders(root + "/qmf");
        // The '\0' switches off wxJoin's escaping, so the joined text holds the folders exactly as
        // returned.
        EXPECT_EQ(wxJoin(folders, '|', '\0'), c.folders) << c.operands;
        EXPECT_EQ(PreferredFormLibrary(folders), c.preferred) << c.operands;
    }
    EXPECT_TRUE(FormLibraryFolders(root + "/missing").empty());
    wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
}

TEST(StepPages, SettingPagesStoreTheirPreselections) {
    WizardPtr wizard = MakeStepWizard();
    // Set before the pages are created, since their constructors take the preselection from it.
    wizard->templateDefaults.unit = "MM";
    wizard->createProject = true;
    auto* box = new WizFoldrProjtChkBx(wizard.get(), WizKindForm);
    EXPECT_FALSE(wizard->createProject);
    EXPECT_FALSE(box->checkBox->GetValue());
    // Creating the page is enough to store its preselection, and the kind picks the block: Dbm
    // fills dbmSettings, while the line mode page below fills lnmSettings.
    new WizGraphUnits(wizard.get(), WizKindDbm);
    EXPECT_EQ(wizard->dbmSettings.units, "MM (millimeter)");
    auto* duplex = new WizOrientDuplex(wizard.get(), WizKindLineMode);
    EXPECT_EQ(wizard->lnmSettings.orientation, "PORT (portrait)");
    EXPECT_EQ(wizard->lnmSettings.duplexMode, "None");
    duplex->duplexChoice->SetSelection(2);
    // SetSelection sends no event, so the choice is announced by hand, with the text a real event
    // would carry.
    wxCommandEvent event(wxEVT_CHOICE, WizDuplexChoiceId);
    event.SetString(duplex->duplexChoice->GetStringSelection());
    duplex->duplexChoice->ProcessWindowEvent(event);
    EXPECT_EQ(wizard->lnmSettings.duplexMode, "Tumble Duplex");
    // Only the form chain has libraries to choose from.
    auto* destination = new WizDestination(wizard.get(), WizKindDbm);
    EXPECT_EQ(destination->destinationChoice->GetCount(), 0u);
    EXPECT_TRUE(destination->destinationChoice->IsEnabled());
}

TEST(StepPages, DatabaseMasterSummary) {
    LoadWizardSettings(nullptr);
    ResetWizardGlobals();
    // Fills the table of named media sizes, from which the "Letter" case further down gets its
    // dimensions. No wizard is made here, so the resets of MakeStepWizard are repeated above.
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
    // The unset folder still gets its heading, followed by an empty indented line.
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
    // The summary call writes to its argument: the 8.5 and 11 typed for the custom size are
    // replaced by the two-decimal dimensions of the named size.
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
    // SetValue on a text control sends a text event, so the check runs as it does for typing. The
    // refused text is replaced by the last accepted name, and the count of two messages below
    // shows that putting it back raises none.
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
    // The event is kept in a variable because the page answers through it: a refusal vetoes it,
    // and IsAllowed then returns false.
    wxWizardEvent next(wxEVT_WIZARD_PAGE_CHANGING, wizard->GetId(), true, page);
    page->GetEventHandler()->SafelyProcessEvent(next);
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
    // No answer was queued for the two passes above, and none may have been asked for.
    EXPECT_TRUE(answerer.Seen().empty());
    // The "No" pass gives the folder with a trailing slash and the "Yes" pass without one, so both
    // spellings must find the existing file. Only "Yes" lets the wizard move on.
    for (int answer : {wxID_NO, wxID_YES}) {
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

TEST_F(StepFinish, PagesPreselectTheInterpreterDefaults) {
    // Written before the new wizard is made, as the one from SetUp was built without these
    // defaults. MM and LAND must then show up as preselections in the pages' settings.
    Write(library_ + "/qmf/src/qmf.def", "%!\nMM SETUNIT\n10 20 30 40 SETMARGIN\nLAND\n");
    wizard_ = MakeStepWizard(config_.get());
    BuildStepwisePages(wizard_.get(), false);
    EXPECT_EQ(wizard_->templateDefaults.unit, "MM");
    EXPECT_EQ(wizard_->dbmSettings.units, "MM (millimeter)");
    EXPECT_EQ(wizard_->lnmSettings.orientation, "LAND (landscape)");
    ASSERT_EQ(wizard_->templateDefaults.margins.size(), 4u);
}
