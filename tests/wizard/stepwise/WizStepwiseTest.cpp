// The step-by-step wizard's window, page base and page controls, built on a
// display but not run.
#include "stepwise/IdeWizard.h"
#include "stepwise/IdeWizardPage.h"
#include "ModalAnswerer.h"
#include "helpers/WizGlobals.h"
#include "stepwise/WizPageControls.h"
#include "stepwise/WizSideImages.h"
#include "stepwise/WizSummaries.h"
#include "entry/WizardSettings.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/layout.h>
#include <wx/textctrl.h>

#include <memory>
#include <set>

using namespace zorpwiz;

namespace {

// Deletes the window at once, where Destroy() on a top-level window would only queue it for a
// later idle pass. Tests depend on this: the destructor has finished by the line after a reset()
// or by the end of a loop round.
struct DestroyLater {
    void operator()(wxWindow* window) const { delete window; }
};

// Settings are loaded and the globals reset before the constructor runs, because a test may have
// changed the globals, as the font test does with the character widths. The last constructor
// argument is false, so a wizard made here doesn't create a render client of its own. The wizard
// has no parent window, which leaves the returned pointer as its sole owner.
std::unique_ptr<IdeWizard, DestroyLater> MakeWizard(int pageSizeKind = 1) {
    LoadWizardSettings(nullptr);
    ResetWizardGlobals();
    return std::unique_ptr<IdeWizard, DestroyLater>(new IdeWizard(
        nullptr, nullptr, nullptr, nullptr, NextWizardControlId(), "Wizard", wxNullBitmap, wxDefaultPosition,
        pageSizeKind, false));
}

}  // namespace

// Each row gives language, large, tall and kind, then the expected width and height. Width depends
// on the language as well as the flag: with large set and kind 1, language 1 gives 520, 7 gives
// 480 and 13 gives 550. Height leaves 340 only in the two tall rows, 400 with large characters and
// 395 without.
TEST(WizStepwise, PageSizeByLanguageCharactersAndKind) {
    struct Case {
        int language;
        bool large, tall;
        int kind, width, height;
    } const cases[] = {
        {1, false, false, 1, 440, 340}, {1, true, false, 1, 520, 340}, {7, true, false, 1, 480, 340},
        {2, false, false, 2, 520, 340}, {3, true, true, 1, 580, 400},  {0, false, true, 2, 440, 395},
        {13, true, false, 1, 550, 340}, {8, false, false, 1, 500, 340},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WizardPageSize(c.language, c.large, c.tall, c.kind), wxSize(c.width, c.height))
            << c.language << " " << c.large << " " << c.tall << " " << c.kind;
}

// A name is put together from client, size and image set, for example "kel", large and "yt" give
// WIZ_KELM_L_YT. A value that isn't recognised falls back to the default part instead of failing,
// so a name comes back for unexpected input too.
TEST(WizStepwise, SideImagesAreDrawnForEveryName) {
    EXPECT_EQ(SideImageName("tsk", false, "hv"), "WIZ_TESK_S_HV");
    EXPECT_EQ(SideImageName("kel", true, "yt"), "WIZ_KELM_L_YT");
    EXPECT_EQ(SideImageName("other", false, "YT"), "WIZ_TESK_S_HV");  // only the exact values switch
    // The set drops duplicates, so the final count of 8 (two clients, two sizes, two image sets)
    // proves that no two combinations share a name.
    std::set<wxString> names;
    for (const char* client : {"tsk", "kel"})
        for (bool large : {false, true})
            for (const char* set : {"hv", "yt"}) {
                const wxString name = SideImageName(client, large, set);
                names.insert(name);
                const wxBitmap bitmap = LoadWizardSideBitmap(name);
                // Stops the test here because asking an invalid bitmap for its height would trip a
                // wxWidgets assertion.
                ASSERT_TRUE(bitmap.IsOk()) << name;
                EXPECT_EQ(bitmap.GetHeight(), large ? 380 : 300) << name;
            }
    EXPECT_EQ(names.size(), 8u);
}

// The check returns its messages as a list, so one text can fail on both length and characters.
// The two-digit codes 09 and 7F pass even with controlCodes off, while 0A passes only with it on
// and otherwise counts as too long. An empty text is accepted.
TEST(WizStepwise, DelimiterCheckAsTyped) {
    const wxArrayString none;
    wxArrayString slash;
    slash.Add("/");
    struct Case {
        const char* text;
        bool controlCodes;
        // A reference, so the arrays none and slash have to outlive the table; both are declared
        // before it in the test body.
        const wxArrayString& refused;
        std::vector<const char*> messages;
    } const cases[] = {
        {"09", false, none, {}},
        {"7F", false, none, {}},
        {"0A", true, none, {}},
        {"0A", false, none, {"'0A' Contains too many characters"}},
        {";", false, none, {}},
        {"", false, none, {}},
        {"123", true, none, {"'123' Contains too many characters"}},
        {"/", false, slash, {"'/' Is an Invalid Character"}},
        {"\xc3\xa9", false, none, {"'\xc3\xa9' Is an Invalid Character"}},
        {"\xc3\xa9x", false, none, {"'\xc3\xa9x' Contains too many characters", "'\xc3\xa9x' Is an Invalid Character"}},
    };
    for (const Case& c : cases) {
        // The table holds UTF-8 bytes, and decoding them first makes the length count characters.
        // The two bytes C3 A9 are then one character, which is refused as invalid but not as too
        // long; with an x after it both messages appear, length first.
        const wxArrayString messages = CheckDelimiterText(wxString::FromUTF8(c.text), c.controlCodes, c.refused);
        // Ends the test on a different count, since the loop below indexes c.messages by the size
        // of the other list.
        ASSERT_EQ(messages.size(), c.messages.size()) << c.text;
        for (size_t i = 0; i < messages.size(); ++i) EXPECT_EQ(messages[i], wxString::FromUTF8(c.messages[i]));
    }
}

TEST(WizStepwise, PageBaseChoicesAndDelimiterEntry) {
    auto wizard = MakeWizard();
    // The wizard is the page's parent window and deletes it, so the raw pointer must not be
    // deleted here. The same goes for the controls created on the page below.
    auto* page = new IdeWizardPage(wizard.get(), WizKindDbm);
    EXPECT_EQ(page->GetTitleText(), GetWizardGlobals().productName + " DataBase Mode Wizard");
    // Compares addresses, not contents: the page works directly on the wizard's own blocks. That
    // is why the checks below can read wizard->dbmSettings after acting on the page.
    EXPECT_EQ(page->GetMasterSettings(), &wizard->dbmSettings);
    EXPECT_EQ(page->GetDataSettings(), &wizard->dbmDataSettings);

    // The interpreter's default unit is preselected and stored at once.
    page->unitsChoice = new wxChoice(page, WizUnitsChoiceId);
    // The fill method works on the control held in the page's member, so the choice has to be
    // created and assigned before the call.
    page->FillUnitsChoice();
    EXPECT_EQ(page->unitsChoice->GetStringSelection(), "POINT (1/72 inch)");
    EXPECT_EQ(wizard->dbmSettings.units, "POINT (1/72 inch)");
    EXPECT_GE(page->unitsChoice->GetSize().x, 200);
    // A default that matches no entry selects and stores nothing.
    wizard->templateDefaults.orientation = "port";
    // A marker value. If the fill method stored an empty string or a first entry when nothing
    // matches, this text would be gone.
    wizard->dbmSettings.orientation = "earlier";
    page->orientationChoice = new wxChoice(page, WizOrientationChoiceId);
    page->FillOrientationChoice();
    EXPECT_EQ(page->orientationChoice->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(wizard->dbmSettings.orientation, "earlier");
    // A choice made reaches the settings block through the shared handler.
    page->orientationChoice->SetSelection(1);
    // SetSelection() changes the control without sending an event, so the event is built by hand
    // with the id, text and source that a user's choice would carry. Being a command event, it
    // travels from the control up to the page.
    wxCommandEvent select(wxEVT_CHOICE, WizOrientationChoiceId);
    select.SetString(page->orientationChoice->GetString(1));
    select.SetEventObject(page->orientationChoice);
    page->orientationChoice->GetEventHandler()->ProcessEvent(select);
    EXPECT_EQ(wizard->dbmSettings.orientation, "LAND (landscape)");

    // The delimiter entry: a refused text shows its message and goes back.
    page->delimiterEntry = new wxTextCtrl(page, WizDelimiterEntryId);
    // Unlike SetSelection() on a choice, SetValue() on a text control does send a text event, so
    // the page's check runs inside this call. The accepted ";" becomes the value to return to.
    page->delimiterEntry->SetValue(";");
    zorptest::ModalAnswerer& answerer = zorptest::ModalAnswerer::Get();
    answerer.Reset();
    // The answer must be queued before the text is set, because the message box opens while
    // SetValue() is still running.
    answerer.Expect(wxID_OK);
    page->delimiterEntry->SetValue(";;;");
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].title, "Invalid Field Delimiter");
    EXPECT_EQ(answerer.Seen()[0].message, "';;;' Contains too many characters");
    EXPECT_EQ(page->delimiterEntry->GetValue(), ";");
    // Putting text back programmatically can leave the caret at the start; position 1 is just
    // after the restored ";", where the user can go on typing.
    EXPECT_EQ(page->delimiterEntry->GetInsertionPoint(), 1);
}

TEST(WizStepwise, PageControlsFontsAndExplanations) {
    auto wizard = MakeWizard();
    auto* page = new IdeWizardPage(wizard.get(), WizKindProject);
    WizardGlobals& g = GetWizardGlobals();
    // Runs both sides of the limit: a wizard character width of 7 gives a 9 point font, 8 gives 8
    // point. The system width stays at 6, so only the wizard width differs between the rounds.
    for (int width : {7, 8}) {
        g.wizardCharWidth = width;
        g.systemCharWidth = 6;
        // This box and the controls below live on the stack although the page is their parent.
        // They are declared after the wizard and so are destroyed first, taking themselves off the
        // page; in the other order the parent would delete stack objects.
        WizMsgTextBox box(page, wxID_ANY, "Some text", wxNullFont, 80, 30);
        EXPECT_EQ(box.GetFont().GetPointSize(), width < 8 ? 9 : 8) << width;
        ASSERT_TRUE(box.GetConstraints());
        EXPECT_EQ(box.GetConstraints()->width.GetPercent(), 80);
    }
    WizMsgTextBox empty(page, wxID_ANY, "", wxNullFont, 80, 30);
    // An empty text gets no layout constraints at all, so code that reads GetConstraints() on such
    // a box has to allow for null.
    EXPECT_EQ(empty.GetConstraints(), nullptr);

    WizRadioButton radio(page, wxID_ANY, "Radio", wxDefaultPosition, wxDefaultSize, "Why this one");
    WizCheckBox check(page, wxID_ANY, "Check", wxDefaultPosition, wxDefaultSize, "Why that one");
    WizRadioButton bare(page, wxID_ANY, "Bare", wxDefaultPosition, wxDefaultSize, "");
    EXPECT_TRUE(radio.GetFont().GetWeight() == wxFONTWEIGHT_BOLD);
    // The control appends a line break to the explanation, so the label differs from the string
    // passed in.
    EXPECT_EQ(radio.GetExplanationText()->GetLabel(), "Why this one\n");
    // An explanation is as tall as its lines, whatever the page's height.
    for (wxStaticText* text : {radio.GetExplanationText(), check.GetExplanationText()}) {
        EXPECT_EQ(text->GetConstraints()->height.GetRelationship(), wxAbsolute);
        EXPECT_EQ(text->GetConstraints()->height.GetValue(), text->GetBestSize().y);
    }
    ASSERT_TRUE(bare.GetExplanationText());  // there, empty, sized to itself and hidden
    EXPECT_EQ(bare.GetExplanationText()->GetLabel(), "");
    EXPECT_EQ(bare.GetExplanationText()->GetConstraints()->height.GetRelationship(), wxAsIs);
    EXPECT_FALSE(bare.GetExplanationText()->IsShown());
}

// The expected texts are compared in full where possible, which fixes the order of the sections,
// the five-space indent and the blank lines between them.
TEST(WizStepwise, SummaryTexts) {
    MasterFileSettings master;
    master.fileName = "letter.frm";
    master.formFolder = "/lib/formlib";
    master.folderName = "Fold";
    master.projectName = "Proj";
    master.units = "MM (millimeter)";
    master.orientation = "PORT (portrait)";
    // The summary shortens this to "F1 (Bold)": the key and the style are kept and the family name
    // is dropped.
    master.fontChoice = "F1    Helvetica Bold";
    master.fontSize = "12";
    master.fontColor = "BLACK";
    master.lineSpacing = "5";
    EXPECT_EQ(FormSummaryText(master, false),
              "FORM RESOURCE FILENAME:\n     letter.frm\n\nDESTINATION:\n     /lib/formlib\n\n"
              "GRAPHICAL UNITS:\n     MM (millimeter)\n\nORIENTATION:\n     PORT (portrait)\n\n"
              "FONT NAME:\n     F1 (Bold)\n\nFONT SIZE:\n     12 Point(s)\n\nFONT COLOR:\n     BLACK\n\n"
              "LINE SPACING:\n     5 Graphical Unit(s)\n");
    // With true, the folder and project names take the place of the destination, so the two forms
    // of the text never show both.
    const wxString withProject = FormSummaryText(master, true);
    EXPECT_TRUE(withProject.Contains("\n\nFOLDER NAME:\n     Fold\n\nPROJECT NAME:\n     Proj\n"));
    EXPECT_FALSE(withProject.Contains("DESTINATION"));

    DataFileSettings data;
    data.sampleDataFileName = "sample.dat";
    data.numRecords = 3;
    data.numFields = 2;
    // Both pattern flags are on, so the record number part and the custom text are joined as
    // "Rec#-x".
    data.patternRecNumber = data.patternCustomText = true;
    data.patternText = "-x";
    wxArrayString names;
    names.Add("NAME");
    names.Add("CITY");
    // A two-digit hexadecimal code is shown in angle brackets, as 09 becomes <09>, and other text
    // in parentheses. The three characters 123 are therefore shown as (123), not as a code.
    struct Delimiter {
        const char* typed;
        const char* shown;
    } const delimiters[] = {{";", "(;)"}, {"09", "<09>"}, {"0A", "<0A>"}, {"123", "(123)"}};
    for (const Delimiter& d : delimiters) {
        data.delimiterOperand = d.typed;
        const wxString text = DbmSampleSummaryText(master, data, names);
        EXPECT_TRUE(text.Contains(wxString("FIELD DELIMITER:\n     ") + d.shown + "\n")) << d.typed;
        // The field names close the text with no line break after the last one, which is why
        // EndsWith can match the whole tail.
        EXPECT_TRUE(text.EndsWith("\nSAMPLE DATA PATTERN:\n     Rec#-x\n\nFIELD NAMES:\n     NAME\n     CITY")) << text;
    }
    // The data block still holds the delimiter 123 and the pattern from the loop above. Neither
    // appears in the line mode summary, which lists only the source, the sample file and the
    // project.
    data.createSubmissionFile = true;
    data.sourceFilePath = "/data/in.txt";
    EXPECT_EQ(LineModeSubmissionSummaryText(master, data),
              "SAMPLE DATA SOURCE FILE:\n     /data/in.txt\n\nCREATE A DATA SUBMISSION FILE:\n     Yes\n\n"
              "SAMPLE DATA FILENAME:\n     sample.dat\n\nFOLDER NAME:\n     Fold\n\nPROJECT NAME:\n     Proj\n");
}

TEST(WizStepwise, FormPreviewJobAndFailedRendering) {
    // The path is split at its last slash: the folder, slash included, goes into the search path
    // and the bare name into SETFORM. Passing true drops the word CACHE. Parentheses in the folder
    // name are escaped with a backslash because they delimit strings in PostScript.
    EXPECT_EQ(FormPreviewJob("/lib/forms/letter.frm", false),
              "%! \nQMF \n[(%os%/lib/forms/)] SETFPATH (letter.frm) CACHE SETFORM \n()SHL \nPAGEBRK \n%%EOF%%\n");
    EXPECT_EQ(FormPreviewJob("/lib/f(1)/a.frm", true),
              "%! \nQMF \n[(%os%/lib/f\\(1\\)/)] SETFPATH (a.frm) SETFORM \n()SHL \nPAGEBRK \n%%EOF%%\n");

    // Without a render client the preview reports the failure and is never shown.
    auto wizard = MakeWizard();
    zorptest::ModalAnswerer& answerer = zorptest::ModalAnswerer::Get();
    answerer.Reset();
    // Queued before the button event, as the error box is modal and opens inside
    // ProcessWindowEvent().
    answerer.Expect(wxID_OK);
    auto* page = new IdeWizardPage(wizard.get(), WizKindForm);
    wizard->formSettings.formFilePath = "/nowhere/letter.frm";
    // The page gets the event directly, so no preview button has to exist. The handler is found by
    // the id alone.
    wxCommandEvent press(wxEVT_BUTTON, WizPreviewButtonId);
    page->ProcessWindowEvent(press);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].title, "Preview Rendering Error");
    EXPECT_EQ(answerer.Seen()[0].message, "Unable to Render Resource File");
    // The failing path has to undo its busy state as well: a count left above 0 or a visible busy
    // window would outlast the failed preview.
    EXPECT_EQ(GetWizardGlobals().busyCount, 0);
    EXPECT_FALSE(wizard->busyWindow->IsShown());
}

// The Cancel of the start page closes at once and clears the scratch files;
// "Wizard Classic" ends the run as cancelled and leaves them.
TEST(WizStepwise, StartPageCancelAndWizardClassic) {
    const wxString scratch = wxFileName::CreateTempFileName("wizscratch");
    // CreateTempFileName() creates an actual file to reserve the name, and wxMkdir() would fail
    // while that file exists.
    wxRemoveFile(scratch);
    ASSERT_TRUE(wxMkdir(scratch));
    // Called in each round, because the Cancel round deletes files that the Classic round needs to
    // find. keep.txt has an extension that the clean-up must leave alone.
    const auto writeScratch = [&scratch] {
        for (const char* name : {"a.frm", "b.dat", "c.tmp", "keep.txt"}) wxFFile(scratch + "/" + name, "wb").Write("x");
    };
    for (bool classic : {false, true}) {
        writeScratch();
        auto wizard = MakeWizard();
        wizard->scratchFolder = scratch + "/";
        auto* start = new wxWizardPageSimple(wizard.get());
        new wxButton(start, WizClassicButtonId, "Wizard Classic");
        wizard->startPage = start;
        wizard->GetPageAreaSizer()->Add(start);
        zorptest::ModalAnswerer::Get().Reset();
        // RunWizard() blocks until the wizard closes, so the click is registered beforehand and
        // carried out while the dialog is running. Capturing classic by value keeps the callback
        // independent of the loop variable.
        zorptest::ModalAnswerer::Get().ExpectRunning(
            {[classic](wxDialog* d) { zorptest::ClickButton(d, classic ? WizClassicButtonId : wxID_CANCEL); }});
        // False in both rounds, so the return value can't tell Cancel from Classic. Callers have
        // to look at classicRequested for that.
        EXPECT_FALSE(wizard->RunWizard(start));
        EXPECT_EQ(wizard->classicRequested, classic);
        // The one dialog seen is the wizard itself; a confirmation question would raise the count
        // to 2.
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 1u) << "no question on the start page";
        EXPECT_EQ(wxFileExists(scratch + "/a.frm"), classic);
        EXPECT_EQ(wxFileExists(scratch + "/c.tmp"), classic);
        EXPECT_TRUE(wxFileExists(scratch + "/keep.txt"));
    }
    wxFileName::Rmdir(scratch, wxPATH_RMDIR_RECURSIVE);
}

// One render client per process: made by the first wizard allowed to, shared
// by every later one, gone with the last wizard component.
TEST(WizStepwise, RenderClientIsSharedAcrossWizards) {
    auto first = MakeWizard();
    // Holds only while no shared client exists yet. A test that creates one must release it again,
    // as this one does at its end, or the null check would depend on the order of the tests.
    EXPECT_EQ(first->renderClient, nullptr);
    first.reset();
    // Built directly because MakeWizard() passes false for the last argument, the one that allows
    // a wizard to create the client.
    auto second = std::unique_ptr<IdeWizard, DestroyLater>(new IdeWizard(
        nullptr, nullptr, nullptr, nullptr, NextWizardControlId(), "Wizard", wxNullBitmap, wxDefaultPosition, 1, true));
    ASSERT_NE(second->renderClient, nullptr);
    EXPECT_EQ(second->renderClient, SharedWizardRenderClient());
    second.reset();  // the client outlives the wizard that made it
    // Made with false, yet it receives the existing client: the flag governs creating a client,
    // not using one.
    auto third = MakeWizard();
    EXPECT_EQ(third->renderClient, SharedWizardRenderClient());
    third.reset();
    // Called once no wizard is left, since a living wizard would still hold the pointer in
    // renderClient.
    ReleaseSharedWizardRenderClient();
    EXPECT_EQ(SharedWizardRenderClient(), nullptr);
}
