// The classic wizards' base: what it reads of the interpreter's files, the
// keyword groups it adds, the project attributes and the control states the
// dialog mode switches.
#include "ClassicWizardFixture.h"

#include "classic/ClassicDbmText.h"
#include "classic/ClassicLayout.h"
#include "classic/FormWizard.h"
#include "ui/HelpController.h"
#include "classic/LMWizard.h"
#include "helpers/WizGlobals.h"
#include "ZORPProject.h"

#include <wx/datetime.h>
#include <wx/msgdlg.h>

#include <vector>

namespace {

using zorptest::ModalAnswerer;
using namespace zorpwiz;

// One set of interpreter files is scanned for three kinds. Kind 2 picks up the delimiter operand,
// kind 3 the name, kind 1 neither, while the buffer size and unit come out the same for all three.
TEST_F(ClassicWizardFixture, SettingScansDependOnTheKind) {
    MakeWizard();
    struct Case {
        int kind;
        const char* operand;
        const char* nmp;
    } cases[] = {{1, "", ""}, {2, ";", ""}, {3, "", "%%"}};
    for (const Case& c : cases) {
        // Starts from fresh defaults, or the \";\" found for kind 2 would still be there when kind
        // 3 expects an empty operand.
        wizard_->templateDefaults = TemplateDefaults();
        wizard_->FindSettingCommands(c.kind);
        EXPECT_EQ(wizard_->templateDefaults.delimiterOperand, c.operand) << c.kind;
        EXPECT_EQ(wizard_->templateDefaults.nmpName, c.nmp) << c.kind;
        EXPECT_EQ(wizard_->templateDefaults.bufferSize, 1024) << c.kind;
        EXPECT_EQ(wizard_->templateDefaults.unit, "POINT") << c.kind;
    }
    for (int kind : {2, 3}) {
        wizard_->resourcePaths = ResourcePaths();
        wizard_->FindPathCommands(kind);
        // Reads as \"empty unless the kind is 3\": for kind 2 both sides are true, for kind 3 both
        // are false.
        EXPECT_EQ(wizard_->resourcePaths.jPaths.empty(), kind != 3) << kind;
        EXPECT_FALSE(wizard_->resourcePaths.fPaths.empty()) << kind;
    }
}

TEST_F(ClassicWizardFixture, SecondWizardResetsIdsAndAddsNoKeywordGroupTwice) {
    MakeWizard();
    // A copy, so the comparison after the second construction is against the list as it was, not
    // against the live globals.
    const wxArrayString groups = GetWizardGlobals().keywordGroups;
    EXPECT_NE(groups.Index("PORT LAND IPORT ILAND"), wxNOT_FOUND);
    const int firstId = wizard_->GetDialog()->GetId();
    // The first wizard is destroyed before the second is made. The keyword groups live in the
    // globals and outlast it, so adding them blindly would make the list longer, and the dialog's
    // id matches only if numbering starts over.
    wizard_.reset();
    MakeWizard();
    EXPECT_EQ(GetWizardGlobals().keywordGroups, groups);
    EXPECT_EQ(wizard_->GetDialog()->GetId(), firstId);
}

TEST_F(ClassicWizardFixture, ProjectAttributesAndCompletion) {
    MakeWizard();
    ZORPProject* project = wizard_->GetProject();
    wizard_->SetProjectAttributes(project, "job.wpf");
    const wxString product = ClassicProductTitle();
    // An empty product name would let the two comparisons below pass with a bare suffix, so it is
    // ruled out first.
    EXPECT_FALSE(product.empty());
    EXPECT_EQ(project->GetProjectAuthor(), product + " DataBase Mode Wizard");
    EXPECT_EQ(project->GetProjectTitle(), product + " DataBase Mode Project.");
    EXPECT_EQ(project->GetProjectDescription(), "Moro Project for a DataBase Mode Job.");
    EXPECT_EQ(project->GetProjectVersion(), "v1.0");
    EXPECT_TRUE(project->GetCopyright().StartsWith("Copyright (c) "));
    EXPECT_EQ(project->GetQPZFilename(), "job.wpf");
    // A cancelled project wizard completes nothing.
    zorptest::ModalAnswerer::Get().Expect(wxID_CANCEL);
    EXPECT_FALSE(wizard_->CompleteProject(WIZ_KIND_DBM));
    // Shows that the project wizard really opened: a false returned before any dialog would leave
    // the expected answer unused.
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u);
    // An empty project only has its log switched off.
    wizard_->RelocateProjectElements("/elsewhere/x.wpf");
    EXPECT_EQ(project->GetElementCount(), 0u);
}

TEST_F(ClassicWizardFixture, ModesSwitchTheControlGroups) {
    MakeWizard();
    WizDialogBox& d = dialog();
    struct Case {
        int mode;
        bool records, buffer, delimiter, orientation, formFile, masterLoad, dataCreate;
    } cases[] = {
        {WIZ_STATE_TEMPLATES, true, false, true, false, false, true, true},
        {WIZ_STATE_MASTER_LOADED, true, true, true, false, false, true, true},
        {WIZ_STATE_DATA_LOADED, false, false, false, true, true, false, false},
        {WIZ_STATE_DATA_CREATED, true, true, true, true, true, true, true},
    };
    // The rows run in order on one dialog, so a row also checks that groups come back: recordsText
    // goes off with WIZ_STATE_DATA_LOADED and must be on again with WIZ_STATE_DATA_CREATED.
    // fieldsText stays off in all four.
    for (const Case& c : cases) {
        wizard_->UpdateControls(c.mode);
        EXPECT_EQ(d.recordsText->IsEnabled(), c.records) << c.mode;
        EXPECT_EQ(d.bufferSizeText->IsEnabled(), c.buffer) << c.mode;
        EXPECT_EQ(d.delimiterText->IsEnabled(), c.delimiter) << c.mode;
        EXPECT_EQ(d.orientationChoice->IsEnabled(), c.orientation) << c.mode;
        EXPECT_EQ(d.formBrowseButton->IsEnabled(), c.formFile) << c.mode;
        EXPECT_EQ(d.masterLoadButton->IsEnabled(), c.masterLoad) << c.mode;
        EXPECT_EQ(d.dataCreateButton->IsEnabled(), c.dataCreate) << c.mode;
        EXPECT_FALSE(d.fieldsText->IsEnabled()) << c.mode;
    }
    // An unknown code changes nothing.
    d.EnableControlGroups(7);
    // Still on from the last row of the table, WIZ_STATE_DATA_CREATED.
    EXPECT_TRUE(d.recordsText->IsEnabled());
    // Switching the form group off outside state 66 drops the chosen form.
    wizard_->formFilePath = "/x/f.frm";
    d.formFileText->ChangeValue("f.frm");
    // This mode has formFile false in the table above, so the form group goes off; the stored path
    // and the name shown must be emptied together.
    wizard_->UpdateControls(WIZ_STATE_TEMPLATES);
    EXPECT_EQ(wizard_->formFilePath, "");
    EXPECT_EQ(d.formFileText->GetValue(), "");
    // The status window: empty text hides it (and stays hidden).
    d.ShowStatusText("");
    EXPECT_FALSE(d.statusWindow->IsShown());
}

TEST_F(ClassicWizardFixture, MasterMadeWithAFormCallsIt) {
    MakeWizard();
    // The form lies beside library_, not in it; the call written to the master is expected to
    // carry just the file name.
    const wxString form = library_ + "/../formlib/letterhead.frm";
    wizard_->formFilePath = form;
    wxCommandEvent click(wxEVT_BUTTON);
    dialog().CreateNewMastFile(click);
    const std::string text = Bytes(Scratch() + "newTemplate.dbm");
    const std::string call = dialog().MakeSetFormCommand(form).ToStdString();
    // Either spelling is accepted here, and the search below then uses the one the dialog really
    // gave, so the two cannot disagree.
    EXPECT_TRUE(call == "(letterhead.frm) SETFORM" || call == "(letterhead.frm) CACHE SETFORM") << call;
    // The call stands as a paragraph of its own, with blank lines around it, CRLF line ends and
    // the first MOVETO after it.
    EXPECT_NE(text.find("\r\n\r\n" + call + "\r\n\r\n300 300 MOVETO\r\n( ) SHL\r\nPAGEBRK"), std::string::npos)
        << text;
    // The wizard remembers the full path as it was given, though the master names the file alone.
    EXPECT_EQ(wizard_->usedFormPath, form);
}

}  // namespace

namespace {

using namespace zorpwiz;

TEST_F(ClassicWizardFixture, DialogWidthAndHeightRules) {
    MakeWizard();
    WizDialogBox& d = dialog();
    const WizardGlobals& globals = GetWizardGlobals();
    // The larger of the two character widths decides: 7 and 8 count as wide, 7 and 7 do not. The
    // expected sizes come from the same table with this flag, so the test holds for whatever font
    // the display has.
    const bool wide = std::max(globals.wizardCharWidth, globals.systemCharWidth) >= 8;
    const wxArrayInt sizes = DbmDialogSizes(globals.languageCode, wide);
    // Never narrower than the base width; the height is fixed, at least 500.
    EXPECT_EQ(d.GetMinSize().x, sizes[0]);
    EXPECT_GE(d.GetSize().x, sizes[0]);
    EXPECT_GE(d.GetSize().y, 500);
    // Equal minimum, maximum and current heights mean the user cannot change the height; for the
    // width just a minimum is checked.
    EXPECT_EQ(d.GetMinSize().y, d.GetSize().y);
    EXPECT_EQ(d.GetMaxSize().y, d.GetSize().y);
    EXPECT_EQ(d.GetName(), "WizDialogBox");
    EXPECT_EQ(d.GetTitle(), ClassicProductTitle() + " DataBase Mode");
}

}  // namespace

namespace {

using namespace zorpwiz;

// The line-mode and form tables on a dialog holding only the controls they switch.
TEST(ClassicControlGroups, GridAndFormTables) {
    // No wizard stands behind this dialog; its control pointers are filled by hand. The controls
    // are children of d, so the delete at the end takes them along.
    auto* d = new WizDialogBox(nullptr, wxID_ANY, nullptr, "groups");
    d->useGridCheck = new wxCheckBox(d, ID_USE_GRID, "Use SETGRID");
    d->useRPECheck = new wxCheckBox(d, ID_USE_RPE, "Use RPE");
    d->jdtCharsText = new wxTextCtrl(d, ID_JDT_CHARS_TEXT);
    d->jdtLinesText = new wxTextCtrl(d, ID_JDT_LINES_TEXT);
    d->dataCharsText = new wxTextCtrl(d, ID_DATA_CHARS_TEXT);
    d->orientationChoice = new wxChoice(d, ID_ORIENTATION_CHOICE);
    d->unitsChoice = new wxChoice(d, ID_UNITS_CHOICE);
    d->masterLoadButton = new wxButton(d, ID_MASTER_LOAD, "Load");
    // Both boxes start opposite to what the call below must leave, so neither check can pass by a
    // value that was there already.
    d->useGridCheck->SetValue(false);
    d->useRPECheck->SetValue(true);
    d->EnableLMControlGroups(WIZ_STATE_TEMPLATES);
    // Switching the grid group off checks the box and switches the ticket groups off.
    EXPECT_TRUE(d->useGridCheck->GetValue());
    EXPECT_FALSE(d->useGridCheck->IsEnabled());
    EXPECT_FALSE(d->jdtCharsText->IsEnabled());
    EXPECT_FALSE(d->jdtLinesText->IsEnabled());
    EXPECT_FALSE(d->useRPECheck->GetValue());
    EXPECT_FALSE(d->dataCharsText->IsEnabled());
    // The same table must also undo itself: the ticket controls come back on, while the master's
    // load button goes off.
    d->EnableLMControlGroups(WIZ_STATE_DATA_LOADED);
    EXPECT_TRUE(d->jdtCharsText->IsEnabled());
    EXPECT_TRUE(d->orientationChoice->IsEnabled());
    EXPECT_FALSE(d->masterLoadButton->IsEnabled());
    // The box follows the ticket groups by hand.
    d->useGridCheck->SetValue(false);
    wxCommandEvent check(wxEVT_CHECKBOX, ID_USE_GRID);
    // SetValue sends no event, so the handler is called directly, and it must read the box's
    // present state, now unchecked.
    d->OnUseGridCheck(check);
    EXPECT_FALSE(d->jdtLinesText->IsEnabled());
    // The form table knows 1, 18 and 66 only.
    d->EnableFormControlGroups(WIZ_STATE_MASTER_CREATED);
    EXPECT_TRUE(d->unitsChoice->IsEnabled());
    // unitsChoice is on from the call before, so a state the table does not know must leave it on.
    // The casts give the list one element type, without which its type could not be deduced.
    for (int state : {int(WIZ_STATE_DATA_LOADED), int(WIZ_STATE_DATA_CREATED), 5}) {
        d->EnableFormControlGroups(state);
        EXPECT_TRUE(d->unitsChoice->IsEnabled()) << state;
    }
    // A known state does switch the group off, which shows that the unchanged results above were
    // not just a table that does nothing.
    d->EnableFormControlGroups(WIZ_STATE_TEMPLATES);
    EXPECT_FALSE(d->unitsChoice->IsEnabled());
    EXPECT_TRUE(d->masterLoadButton->IsEnabled());
    delete d;
}

}  // namespace

namespace {

using zorptest::ModalAnswerer;
using namespace zorpwiz;

// The run the three kinds share, told apart by their kind: the dialog's
// title, the layout table, the guide's topic, the About box and an empty
// result after Cancel.
TEST_F(ClassicWizardFixture, SharedRunFollowsTheKind) {
    // Takes the place of the help controller and notes each topic asked for instead of looking it
    // up.
    struct RecordingHelp : HelpController {
        RecordingHelp() : HelpController("", "") {}
        void SearchUsersGuide(const wxString& term) override { terms.push_back(term); }
        std::vector<wxString> terms;
    } help;
    // make is a std::function because the lambdas capture help and the fixture; sizes is a plain
    // pointer to one of three free functions. The titles begin with a space, as they are appended
    // to the product name.
    struct Case {
        std::function<MyWizard*()> make;
        const char* title;
        const char* topic;
        wxArrayInt (*sizes)(const wxString&, bool);
    } cases[] = {
        {[&] { return new FormWizard(nullptr, &help, config_.get(), nullptr, root_, library_); }, " Form Resource",
         "Form Resource Wizard", FormDialogSizes},
        {[&] { return new DBMWizard(nullptr, &help, config_.get(), nullptr, root_, library_); }, " DataBase Mode",
         "DataBase Mode Wizard", DbmDialogSizes},
        {[&] { return new LMWizard(nullptr, &help, config_.get(), nullptr, root_, library_); }, " Line Mode",
         "Line Mode Wizard", LmDialogSizes},
    };
    // As vectors the sizes compare element by element, and a failure prints the numbers.
    const auto ints = [](const wxArrayInt& a) { return std::vector<int>(a.begin(), a.end()); };
    for (const Case& c : cases) {
        // Emptied for each kind, since the check further down wants exactly one topic, not those
        // gathered so far.
        help.terms.clear();
        ModalAnswerer::Get().Reset();
        std::unique_ptr<MyWizard> wizard(c.make());
        // The product's name as the construction read it from the configuration.
        const wxString product = ClassicProductTitle();
        const wxString title = product + c.title;
        EXPECT_EQ(wizard->GetDialog()->GetTitle(), title);
        const WizardGlobals& globals = GetWizardGlobals();
        const bool wide = std::max(globals.wizardCharWidth, globals.systemCharWidth) >= 8;
        // The language is passed in, so both layouts are checked whatever language the program
        // runs in.
        for (const char* language : {"en", "ja"})
            EXPECT_EQ(ints(wizard->GetLayoutSizes(language)), ints(c.sizes(language, wide))) << title << language;

        wxCommandEvent click(wxEVT_BUTTON);
        wizard->OnHelp(click);
        EXPECT_EQ(help.terms, std::vector<wxString>{c.topic}) << title;

        wxString caption, message;
        // Runs while the box is open and copies its texts out, as they are needed after OnAbout
        // has closed it. If the box is not a wxMessageDialog, message stays empty and the
        // comparison below fails.
        ModalAnswerer::Get().Expect([&](wxDialog* box) {
            caption = box->GetTitle();
            if (auto* m = dynamic_cast<wxMessageDialog*>(box)) message = m->GetMessage();
            return wxID_OK;
        });
        wizard->OnAbout(click);
        EXPECT_EQ(caption, "About " + title);
        EXPECT_EQ(message, wxString::Format("%s \nCopyright (c) %d %s", title, wxDateTime::Now().GetYear(), product));

        // DoMagic shows the dialog and waits for it, so the answer must be queued first. With
        // nothing pending afterwards, both the About box and this run have used theirs.
        ModalAnswerer::Get().Expect(wxID_CANCEL);
        EXPECT_EQ(wizard->DoMagic(), "") << title;
        EXPECT_EQ(ModalAnswerer::Get().Pending(), 0u) << title;
    }
}

}  // namespace

namespace {

using namespace zorpwiz;

// The master's file dialog starts in the kind's own library outside the
// interpreter's tree: forms for the database-mode and form wizards, tickets
// for the line-mode wizard; the root when the paths name none.
TEST_F(ClassicWizardFixture, MasterDialogStartsInTheOwnLibrary) {
    // The folder that holds library_: for \"/tmp/a/lib\" this is \"/tmp/a\". The libraries
    // expected below are its children, beside the interpreter's tree.
    const wxString library = library_.BeforeLast('/');
    EXPECT_TRUE(MakeWizard().masterDefaultFolder.EndsWith(library + "/formlib/")) << wizard_->masterDefaultFolder;
    EXPECT_EQ(wizard_->dataDefaultFolder, "/");
    const FormWizard form(nullptr, nullptr, config_.get(), nullptr, root_, library_);
    EXPECT_EQ(form.masterDefaultFolder, wizard_->masterDefaultFolder);
    const LMWizard lineMode(nullptr, nullptr, config_.get(), nullptr, root_, library_);
    EXPECT_TRUE(lineMode.masterDefaultFolder.EndsWith(library + "/jdtlib/")) << lineMode.masterDefaultFolder;

    // Has the right folder name but lies inside library_, so the search must pass over it although
    // its list comes first.
    const wxString own = library_ + "/formlib/";
    const wxArrayString inOwnTree(1, &own);
    wxArrayString paths;
    paths.Add("");
    paths.Add("/elsewhere/res/");
    paths.Add("/elsewhere/formlib/");
    // For \"formlib\" the search skips the folder in the own tree, the empty entry and
    // \"/elsewhere/res/\", and takes the last path. For \"jdtlib\" nothing matches, and with no
    // lists there is nothing to look at, so both give \"/\".
    EXPECT_EQ(wizard_->LibraryFolderOutside({&inOwnTree, &paths}, "formlib"), "/elsewhere/formlib/");
    EXPECT_EQ(wizard_->LibraryFolderOutside({&inOwnTree, &paths}, "jdtlib"), "/");
    EXPECT_EQ(wizard_->LibraryFolderOutside({}, "formlib"), "/");
}

}  // namespace
