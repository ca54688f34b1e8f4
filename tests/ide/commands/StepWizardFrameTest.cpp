// File New in the running main window: the step-by-step wizard makes a form
// resource in the form library and the window opens it.
#include "AppFixture.h"
#include "MenuKeysCheck.h"
#include "PreviewTestUtil.h"
#include "frame/ShellIds.h"
#include "notebook/ResourceNotebook.h"
#include "StepWizardSteps.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPProject.h"
#include "ZORPResource.h"
#include "ToolkitMessages.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/radiobut.h>
#include <wx/regex.h>
#include <wx/textctrl.h>
#include <wx/wizard.h>

namespace {

class StepWizardFrameTest : public AppTest {
protected:
    bool StartWithLibrary() {
        library = files.Join("library");
        zorptest::MakeDirs(library + "/qmf/src");
        zorptest::MakeDirs(library + "/formlib");
        zorptest::WriteFile(library + "/qmf/src/zedoda.run",
                            "%!\n[ (%os%" + library + "/formlib/) ] SETFPATH\n[\n  (%os%" + library +
                                "/res/$$FOLDER./$$PROJECT./)\n  (%os%" + library + "/res/$$FOLDER./)\n  (%os%" +
                                library + "/res/global/)\n] SETPPATH\n");
        zorptest::MakeDirs(library + "/res/global");
        // The shipped font list and colour keys, as an installation has them.
        const std::string ship = ZORP_SAMPLES_DIR "/../../wizard/ship/qmf";
        zorptest::MakeDirs(library + "/qmf/encoding");
        if (!wxCopyFile(ship + "/encoding/fontlist", library + "/qmf/encoding/fontlist") ||
            !wxCopyFile(ship + "/src/qmf.gep", library + "/qmf/src/qmf.gep"))
            return false;
        root.SetValue("qmfdir", library + "/qmf");
        root.SetValue("qmfcdir", library + "/res");
        return Start({});
    }
    static zorptest::ModalAnswerer::Step Next() {
        return [](wxDialog* wizard) {
            // The sample size page is answered as a user would: 10 records of 3 fields.
            wxWindow* page = static_cast<wxWizard*>(wizard)->GetCurrentPage();
            auto* records = page ? dynamic_cast<wxTextCtrl*>(page->FindWindow(1019)) : nullptr;
            auto* fields = page ? dynamic_cast<wxTextCtrl*>(page->FindWindow(1021)) : nullptr;
            auto* delimiter = page ? dynamic_cast<wxTextCtrl*>(page->FindWindow(1088)) : nullptr;
            if (records && fields && delimiter) {
                records->SetValue("10");
                fields->SetValue("3");
                delimiter->SetValue("|");
            }
            zorptest::ClickButton(wizard, wxID_FORWARD);
        };
    }
    // Picks an entry of a choice on the current page as a user would.
    static zorptest::ModalAnswerer::Step Choose(int id, const wxString& entry) {
        return [id, entry](wxDialog* wizard) {
            auto* choice =
                dynamic_cast<wxChoice*>(static_cast<wxWizard*>(wizard)->GetCurrentPage()->FindWindow(id));
            ASSERT_TRUE(choice) << "no choice " << id;
            ASSERT_TRUE(choice->SetStringSelection(entry)) << entry;
            wxCommandEvent event(wxEVT_CHOICE, id);
            event.SetEventObject(choice);
            event.SetInt(choice->GetSelection());
            event.SetString(entry);
            choice->ProcessWindowEvent(event);
        };
    }
    // Sets text fields of the current page by id, then Next.
    static zorptest::ModalAnswerer::Step Fill(std::vector<std::pair<int, wxString>> fields) {
        return [fields](wxDialog* wizard) {
            wxWindow* page = static_cast<wxWizard*>(wizard)->GetCurrentPage();
            for (const auto& field : fields) {
                auto* entry = dynamic_cast<wxTextCtrl*>(page->FindWindow(field.first));
                ASSERT_NE(nullptr, entry) << "no field " << field.first;
                entry->SetValue(field.second);
            }
            zorptest::ClickButton(wizard, wxID_FORWARD);
        };
    }
    // Turns on the radio button or check box of the current page with that
    // label (or id), as a click does, then Next.
    static zorptest::ModalAnswerer::Step Pick(const wxString& label, int id = wxID_ANY) {
        return [label, id](wxDialog* wizard) {
            wxWindow* page = static_cast<wxWizard*>(wizard)->GetCurrentPage();
            wxWindow* found = id != wxID_ANY ? page->FindWindow(id) : nullptr;
            for (wxWindow* child : page->GetChildren())
                if (!found && child->GetLabel() == label) found = child;
            ASSERT_NE(nullptr, found) << label;
            wxCommandEvent event;
            if (auto* radio = dynamic_cast<wxRadioButton*>(found)) {
                radio->SetValue(true);
                event.SetEventType(wxEVT_RADIOBUTTON);
            } else if (auto* check = dynamic_cast<wxCheckBox*>(found)) {
                check->SetValue(!check->GetValue());
                event.SetEventType(wxEVT_CHECKBOX);
                event.SetInt(check->GetValue());
            }
            event.SetId(found->GetId());
            event.SetEventObject(found);
            found->ProcessWindowEvent(event);
            zorptest::ClickButton(wizard, wxID_FORWARD);
        };
    }
    // A browse button whose file dialog is answered with the path.
    static zorptest::ModalAnswerer::Step Browse(int buttonId, const std::string& path) {
        return [buttonId, path](wxDialog* wizard) {
            zorptest::ModalAnswerer::Get().Expect([path](wxDialog* dialog) {
                static_cast<wxFileDialog*>(dialog)->SetPath(path);
                return int(wxID_OK);
            });
            zorptest::ClickButton(static_cast<wxWizard*>(wizard)->GetCurrentPage(), buttonId);
        };
    }
    // The job option, then the folder and project names.
    static std::vector<zorptest::ModalAnswerer::Step> StartProject(int optionId) {
        return {
            Next(),
            [optionId](wxDialog* wizard) {
                auto* option = dynamic_cast<wxRadioButton*>(wizard->FindWindow(optionId));
                ASSERT_NE(nullptr, option);
                option->SetValue(true);
                wxCommandEvent event(wxEVT_RADIOBUTTON, optionId);
                event.SetEventObject(option);
                option->ProcessWindowEvent(event);
                zorptest::ClickButton(wizard, wxID_FORWARD);
            },
            Fill({{1061, "Fold"}, {1062, "Proj"}}),
        };
    }
    // The form's own pages: INCH, LAND, the default font, "myform.frm", Finish.
    static void AddInchLandscapeFormSteps(std::vector<zorptest::ModalAnswerer::Step>* steps) {
        for (auto& step : std::vector<zorptest::ModalAnswerer::Step>{
                 Choose(1042, "INCH (inch)"), Next(), Choose(1044, "LAND (landscape)"), Next(),
                 Next(),  // the default font
                 [](wxDialog* wizard) {
                     auto* entry = dynamic_cast<wxTextCtrl*>(
                         static_cast<wxWizard*>(wizard)->GetCurrentPage()->FindWindow(1055));
                     ASSERT_NE(nullptr, entry);
                     entry->SetValue("myform.frm");
                     zorptest::ClickButton(wizard, wxID_FORWARD);
                 },
                 Next(),  // Finish on the summary
             })
            steps->push_back(step);
    }
    std::string library;
};

// The form file the wizard wrote for INCH, LAND, the default font and "myform.frm".
void ExpectInchLandscapeForm(const std::string& form) {
    const std::string text = zorptest::ReadFile(form);
    wxRegEx header("^%!\r\n%%Title: myform.frm\r\n%%Creator: [^\r\n]* Form Resource \r\n%%CreationDate: [^\r\n]+\\.\r\n"
                   "%%EndComments\r\n\r\n\\{  %%Begin Form\r\n\r\nINCH SETUNIT\r\nLAND\r\n",
                   wxRE_ADVANCED);
    EXPECT_TRUE(header.Matches(wxString(text))) << form << ": " << text;
    EXPECT_NE(text.find("\r\n1.00 6.00 MOVETO\r\n(BLANK FORM) SHL\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nFSHOW\r\n%%EOF\r\n"), std::string::npos);
}

// Dark pixels of an image: the page's text.
long StepWizardDarkPixels(const wxImage& image) {
    long dark = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 150) ++dark;
    return dark;
}

}  // namespace

// A left click on a tab of the notebook, as the toolkit hands it on; false
// when no point of the notebook lies on that tab.
bool ClickTab(wxNotebook* notebook, int page) {
    const wxSize size = notebook->GetClientSize();
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            long where = 0;
            if (notebook->HitTest(wxPoint(x, y), &where) != page || (where & wxBK_HITTEST_ONPAGE)) continue;
            wxMouseEvent click(wxEVT_LEFT_DOWN);
            click.SetPosition(wxPoint(x, y));
            click.SetEventObject(notebook);
            notebook->ProcessWindowEvent(click);
            return true;
        }
    return false;
}

TEST_F(StepWizardFrameTest, NewFormResourceIsWrittenAndOpened) {
    ActiveLoop loop;  // painting needs a running event loop
    ASSERT_TRUE(StartWithLibrary());
    Frame* frame = app->GetFrame();
    std::vector<zorptest::ModalAnswerer::Step> steps = {
        Next(),  // start page
        [](wxDialog* wizard) {
            // The job option page with the form resource chosen.
            wxWindow* option = wizard->FindWindow(1052);
            ASSERT_NE(nullptr, option);
            EXPECT_EQ(option->GetLabel(), "Create a Form Resource");
            zorptest::ClickButton(wizard, wxID_FORWARD);
        },
        Next(),  // project box off
        [this](wxDialog* wizard) {
            // The form library is the preselected destination.
            auto* destination =
                dynamic_cast<wxChoice*>(static_cast<wxWizard*>(wizard)->GetCurrentPage()->FindWindow(1063));
            ASSERT_NE(nullptr, destination);
            EXPECT_EQ(destination->GetStringSelection(), wxString(library + "/formlib/"));
            zorptest::ClickButton(wizard, wxID_FORWARD);
        },
    };
    AddInchLandscapeFormSteps(&steps);
    zorptest::ModalAnswerer::Get().ExpectRunning(std::move(steps), 60000);
    wxCommandEvent event(wxEVT_MENU, ID_NEW);
    frame->ProcessWindowEvent(event);

    ExpectInchLandscapeForm(library + "/formlib/myform.frm");

    // The window opened the new form.
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded() && !IDEApp().IsBusy(); }, 60));
    EXPECT_TRUE(frame->GetTitle().Contains("myform.frm")) << frame->GetTitle();

    // The form runs with the default font and colour: one page with its ink.
    ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer;
    EXPECT_EQ(1, layer->GetPageCount()) << layer->GetErrorText();
    EXPECT_FALSE(layer->GetErrorText().Contains("undefined")) << layer->GetErrorText();
    wxWindow* preview = frame->GetPreview();
    ASSERT_NE(nullptr, preview);
    wxImage shot;
    IdleUntil(
        [&] {
            shot = CaptureClientArea(preview);
            return !shot.IsOk() || StepWizardDarkPixels(shot) > 20;
        },
        60);
    if (!shot.IsOk()) GTEST_SKIP() << "no screen read-back";
    EXPECT_GT(StepWizardDarkPixels(shot), 20);
}

// After Finish has opened the new form, the keys reach the main window
// again: the form's editor has the focus, Alt+F opens the File menu and "c"
// in it closes the job. The toolkit reports nothing from File > New on.
TEST_F(StepWizardFrameTest, RealKeysReachTheMenusAfterFinish) {
    ActiveLoop loop;
    ASSERT_TRUE(root.SetValue("current_view", "3"));  // the source and resource panes, as a user starts
    ASSERT_TRUE(StartWithLibrary());
    Frame* frame = app->GetFrame();
    frame->Raise();
    zorptest::ToolkitMessages messages(files.Join("stderr.txt"));
    std::vector<zorptest::ModalAnswerer::Step> steps = {Next(), Next(), Next(), Next()};
    AddInchLandscapeFormSteps(&steps);
    zorptest::ModalAnswerer::Get().ExpectRunning(std::move(steps), 60000);
    wxCommandEvent event(wxEVT_MENU, ID_NEW);
    frame->ProcessWindowEvent(event);
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded() && !IDEApp().IsBusy(); }, 60));
    ASSERT_TRUE(frame->GetTitle().Contains("myform.frm")) << frame->GetTitle();
    ASSERT_NE(nullptr, ZORPIDE().mainResource);
    // The form's text in the resource notebook: the job the window runs is
    // a generated one whose own text is not shown.
    ExpectFocusInTheEditor(frame, TextWindowOf("myform.frm"));
    ExpectMenuKeysAnswer(frame);
    for (const std::string& line : messages.Restore()) ADD_FAILURE() << line;
}

// The same form with the project box on: the form goes into a new project's
// folder and the window opens the project.
TEST_F(StepWizardFrameTest, NewFormResourceInANewProject) {
    ASSERT_TRUE(StartWithLibrary());
    Frame* frame = app->GetFrame();
    std::vector<zorptest::ModalAnswerer::Step> steps = {
        Next(), Next(),  // start page, form resource
        [](wxDialog* wizard) {
            auto* box = dynamic_cast<wxCheckBox*>(static_cast<wxWizard*>(wizard)->GetCurrentPage()->FindWindow(1060));
            ASSERT_NE(nullptr, box);
            box->SetValue(true);
            wxCommandEvent event(wxEVT_CHECKBOX, 1060);
            event.SetEventObject(box);
            event.SetInt(1);
            box->ProcessWindowEvent(event);
            zorptest::ClickButton(wizard, wxID_FORWARD);
        },
        zorptest::NameProjectStep("Forms", "Letters", true),
        Next(), Next(), Next(),  // the project's attributes
    };
    AddInchLandscapeFormSteps(&steps);
    zorptest::ModalAnswerer::Get().ExpectRunning(std::move(steps), 60000);
    wxCommandEvent event(wxEVT_MENU, ID_NEW);
    frame->ProcessWindowEvent(event);

    const std::string folder = library + "/res/Forms/Letters/";
    ExpectInchLandscapeForm(folder + "myform.frm");
    EXPECT_FALSE(wxFileExists(library + "/formlib/myform.frm"));
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded() && !IDEApp().IsBusy(); }, 60));
    ASSERT_NE(nullptr, ZORPIDE().project);
    EXPECT_EQ(ZORPIDE().project->GetQPZFilename(), wxString(folder + "Letters.qpz"));
    EXPECT_EQ(ZORPIDE().project->GetElementCount(), 1u);
    EXPECT_TRUE(frame->GetTitle().Contains("Letters")) << frame->GetTitle();
    EXPECT_FALSE(ZORPIDE().jobLayer->GetErrorText().Contains("undefined")) << ZORPIDE().jobLayer->GetErrorText();
    for (const auto& seen : zorptest::ModalAnswerer::Get().Seen())  // no message box
        EXPECT_TRUE(seen.message.empty()) << seen.title << ": " << seen.message;

    // The project has no submission file: it shows the empty page, its form's
    // tab selected. A click on that tab shows the form.
    ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer;
    ASSERT_NE(nullptr, layer->GetLastTarget());
    EXPECT_EQ(layer->GetLastTarget(), ZORPIDE().mainResource);
    ResourceNotebook* notebook = frame->GetNotebook();
    ASSERT_EQ(notebook->GetPageCount(), 1u);
    ASSERT_EQ(notebook->GetTitle(0), "myform.frm");
    ASSERT_EQ(notebook->GetSelection(), 0);
    frame->GetOuterNotebook()->SetSelection(1);  // "Resources"
    IdleUntil([&] { return notebook->IsShownOnScreen(); }, 5);
    ASSERT_TRUE(ClickTab(notebook, 0));
    ASSERT_TRUE(IdleUntil([&] { return !IDEApp().IsBusy(); }, 60));
    ASSERT_NE(nullptr, layer->GetLastTarget());
    EXPECT_EQ(layer->GetLastTarget()->GetName(), "myform.frm");
    EXPECT_TRUE(layer->GetErrorText().empty()) << layer->GetErrorText();
    EXPECT_EQ(notebook->GetSelection(), 0);
}

TEST_F(StepWizardFrameTest, NewDatabaseModeProjectWithGeneratedData) {
    ASSERT_TRUE(StartWithLibrary());
    Frame* frame = app->GetFrame();
    std::vector<zorptest::ModalAnswerer::Step> steps = {
        Next(),
        zorptest::ChooseJobOptionStep(1053),
        // Each chain has its own names page: the current one's fields.
        zorptest::NameProjectStep("Fold", "Proj", false),
    };
    // The project pages, the master file's pages and the generated data's, Finish last.
    for (int i = 0; i < 17; ++i) steps.push_back(Next());
    zorptest::ModalAnswerer::Get().ExpectRunning(std::move(steps), 60000);
    wxCommandEvent event(wxEVT_MENU, ID_NEW);
    frame->ProcessWindowEvent(event);

    const std::string folder = library + "/res/Fold/Proj/";
    for (const char* name : {"Proj.qpz", "newjob.dbm", "newjob.dbf"})
        EXPECT_TRUE(wxFileExists(folder + name)) << name;
    const std::string data = zorptest::ReadFile(folder + "newjob.dbf");
    EXPECT_NE(data.find("[(Fold) (Proj)] SETPROJECT\r\n"), std::string::npos) << data;
    EXPECT_NE(data.find("(newjob.dbm) STARTDBM\r\nFIELD1|FIELD2|FIELD3\r\nRec01Field1|"), std::string::npos) << data;
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded() && !IDEApp().IsBusy(); }, 60));
    EXPECT_TRUE(frame->GetTitle().Contains("Proj")) << frame->GetTitle();
    ASSERT_NE(nullptr, ZORPIDE().project);
    EXPECT_EQ(ZORPIDE().project->GetQPZFilename(), wxString(folder + "Proj.qpz"));
    // A page per generated record.
    EXPECT_EQ(10, ZORPIDE().jobLayer->GetPageCount()) << ZORPIDE().jobLayer->GetErrorText();
}

TEST_F(StepWizardFrameTest, NewDatabaseModeProjectFromTheUsersData) {
    ASSERT_TRUE(StartWithLibrary());
    Frame* frame = app->GetFrame();
    const std::string form = library + "/formlib/letterhead.frm";
    ASSERT_TRUE(wxCopyFile(ZORP_SAMPLES_DIR "/../../wizard/ship/formlib/letterhead.frm", form));
    const std::string source = files.Join("people.csv");
    zorptest::WriteFile(source, "% people to write to\r\nNAME;CITY\r\n\"Anna\";Oslo\r\nBen;\"Rome\"\r\nCy;Paris\r\n");
    std::vector<zorptest::ModalAnswerer::Step> steps = StartProject(1053);
    for (auto step : std::initializer_list<zorptest::ModalAnswerer::Step>{
             Next(), Next(), Next(),  // project attributes
             Choose(1042, "INCH (inch)"), Next(),
             Choose(1044, "LAND (landscape)"), Choose(1045, "Regular Duplex"), Next(),
             Choose(1068, "Custom"), Next(),
             Fill({{1072, "8.5"}, {1073, "11"}}),
             Next(),  // the default font
             Browse(1074, form), Next(),
             Next(),  // "newjob.dbm"
             Next(),  // the master's summary
             Pick("Acquire Sample Data From a File", 1079),
             Browse(1016, source), Fill({{1088, ";"}}),
             Pick("Yes, First Row contains all Field Names"),
             Next(),                      // no data submission file
             Pick("", 1107),              // strip quotes too
             Next(),                      // "newjob.dbf"
             Next(),                      // Finish on the summary
         })
        steps.push_back(step);
    zorptest::ModalAnswerer::Get().ExpectRunning(std::move(steps), 60000);
    wxCommandEvent event(wxEVT_MENU, ID_NEW);
    frame->ProcessWindowEvent(event);

    const std::string folder = library + "/res/Fold/Proj/";
    for (const char* name : {"Proj.qpz", "newjob.dbm", "newjob.dbf", "letterhead.frm"})
        EXPECT_TRUE(wxFileExists(folder + name)) << name;
    const std::string master = zorptest::ReadFile(folder + "newjob.dbm");
    EXPECT_NE(master.find("SETPAGESIZE"), std::string::npos) << master;
    EXPECT_NE(master.find("(letterhead.frm) SETFORM"), std::string::npos) << master;
    const std::string data = zorptest::ReadFile(folder + "newjob.dbf");
    for (const char* part : {"% people to write to\r\n", "QMF", "[(Fold) (Proj)] SETPROJECT\r\n", "SETBUFSIZE",
                             "(;) SETDBSEP", "DUPLEX_on", "QSTRIP_on", "(newjob.dbm) STARTDBM\r\n",
                             "NAME;CITY\r\n\"Anna\";Oslo\r\nBen;\"Rome\"\r\nCy;Paris\r\n"})
        EXPECT_NE(data.find(part), std::string::npos) << part << " in\n" << data;
    EXPECT_EQ(data.substr(data.size() - 7), "%%EOF\r\n") << data;
    EXPECT_EQ(data.find("\n"), data.find("\r\n") + 1);  // CR LF line ends
    EXPECT_EQ(zorptest::ReadFile(source), "% people to write to\r\nNAME;CITY\r\n\"Anna\";Oslo\r\nBen;\"Rome\"\r\nCy;Paris\r\n");

    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded() && !IDEApp().IsBusy(); }, 60));
    EXPECT_TRUE(frame->GetTitle().Contains("Proj")) << frame->GetTitle();
    // A page per record.
    EXPECT_EQ(3, ZORPIDE().jobLayer->GetPageCount()) << ZORPIDE().jobLayer->GetErrorText();
    EXPECT_FALSE(ZORPIDE().jobLayer->GetErrorText().Contains("undefined")) << ZORPIDE().jobLayer->GetErrorText();
}

TEST_F(StepWizardFrameTest, NewLineModeProjectWithGeneratedData) {
    ASSERT_TRUE(StartWithLibrary());
    Frame* frame = app->GetFrame();
    // The shipped form without FSHOW.
    const std::string form = library + "/formlib/memo.frm";
    ASSERT_TRUE(wxCopyFile(ZORP_SAMPLES_DIR "/../../wizard/ship/formlib/memo.frm", form));
    std::vector<zorptest::ModalAnswerer::Step> steps = StartProject(1054);
    for (auto step : std::initializer_list<zorptest::ModalAnswerer::Step>{
             Next(), Next(), Next(),  // project attributes
             Next(), Next(), Next(),  // units, orientation and duplex, media
             Next(),                  // the default font
             Browse(1074, form), Next(),
             [](wxDialog* wizard) {
                 // The ticket's grid on: 30 characters per line, 5 lines per page.
                 auto* grid = dynamic_cast<wxCheckBox*>(wizard->FindWindow(1109));
                 ASSERT_NE(nullptr, grid);
                 grid->SetValue(true);
                 wxCommandEvent event(wxEVT_CHECKBOX, 1109);
                 event.SetEventObject(grid);
                 event.SetInt(1);
                 grid->ProcessWindowEvent(event);
             },
             Fill({{1110, "30"}, {1112, "5"}}),
             Next(),  // "newjob.jdt"
             Next(),  // the ticket's summary
             Next(),  // generated data
             Fill({{1110, "30"}, {1112, "5"}, {1114, "3"}}),
             Next(),  // page and line numbers
             Next(),  // "newjob.lm"
             Next(),  // Finish on the summary
         })
        steps.push_back(step);
    zorptest::ModalAnswerer::Get().ExpectRunning(std::move(steps), 60000);
    wxCommandEvent event(wxEVT_MENU, ID_NEW);
    frame->ProcessWindowEvent(event);

    const std::string folder = library + "/res/Fold/Proj/";
    for (const char* name : {"Proj.qpz", "newjob.jdt", "newjob.lm"}) EXPECT_TRUE(wxFileExists(folder + name)) << name;
    const std::string ticket = zorptest::ReadFile(folder + "newjob.jdt");
    EXPECT_NE(ticket.find("30 5 SETGRID"), std::string::npos) << ticket;
    EXPECT_NE(ticket.find("(memo.frm) CACHE SETFORM"), std::string::npos) << ticket;
    EXPECT_TRUE(wxFileExists(folder + "memo.frm"));
    const std::string data = zorptest::ReadFile(folder + "newjob.lm");
    EXPECT_NE(data.find("(newjob.jdt) STARTLM"), std::string::npos) << data;
    // 3 pages of 5 lines of 30 characters.
    EXPECT_NE(data.find("Page1:Line1:Page1:Line1:Page1:\r\n"), std::string::npos) << data;
    EXPECT_NE(data.find("Page3:Line5:Page3:Line5:Page3:\r\n"), std::string::npos) << data;
    EXPECT_EQ(data.find("Page4:"), std::string::npos) << data;
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded() && !IDEApp().IsBusy(); }, 60));
    EXPECT_TRUE(frame->GetTitle().Contains("Proj")) << frame->GetTitle();
    EXPECT_EQ(3, ZORPIDE().jobLayer->GetPageCount()) << ZORPIDE().jobLayer->GetErrorText();
    EXPECT_FALSE(ZORPIDE().jobLayer->GetErrorText().Contains("undefined")) << ZORPIDE().jobLayer->GetErrorText();
}

TEST_F(StepWizardFrameTest, NewLineModeProjectFromAFile) {
    ASSERT_TRUE(StartWithLibrary());
    Frame* frame = app->GetFrame();
    const std::string source = files.Join("report.txt");
    const std::string report = "first line\r\nsecond line\r\n\fpage two\r\n";
    zorptest::WriteFile(source, report);
    std::vector<zorptest::ModalAnswerer::Step> steps = StartProject(1054);
    for (auto step : std::initializer_list<zorptest::ModalAnswerer::Step>{
             Next(), Next(), Next(),  // project attributes
             Next(), Next(), Next(),  // units, orientation and duplex, media
             Next(),                  // the default font
             Next(),                  // no form
             Next(),                  // the ticket's defaults
             Next(),                  // "newjob.jdt"
             Next(),                  // the ticket's summary
             Pick("Acquire Sample Data From a File", 1079),
             Browse(1016, source), Next(),
             Next(),  // no data submission file
             Next(),  // "newjob.lm"
             Next(),  // Finish on the summary
         })
        steps.push_back(step);
    zorptest::ModalAnswerer::Get().ExpectRunning(std::move(steps), 60000);
    wxCommandEvent event(wxEVT_MENU, ID_NEW);
    frame->ProcessWindowEvent(event);

    const std::string folder = library + "/res/Fold/Proj/";
    for (const char* name : {"Proj.qpz", "newjob.jdt", "newjob.lm"}) EXPECT_TRUE(wxFileExists(folder + name)) << name;
    const std::string data = zorptest::ReadFile(folder + "newjob.lm");
    EXPECT_NE(data.find("(newjob.jdt) STARTLM\r\n" + report), std::string::npos) << data;
    EXPECT_EQ(zorptest::ReadFile(source), report);
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded() && !IDEApp().IsBusy(); }, 60));
    EXPECT_TRUE(frame->GetTitle().Contains("Proj")) << frame->GetTitle();
    // The form feed starts the second page.
    EXPECT_EQ(2, ZORPIDE().jobLayer->GetPageCount()) << ZORPIDE().jobLayer->GetErrorText();
    for (const auto& seen : zorptest::ModalAnswerer::Get().Seen())
        EXPECT_TRUE(seen.message.empty()) << seen.title << ": " << seen.message;
}
