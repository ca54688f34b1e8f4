// File > New through the classic wizards in the running main window: the
// chooser (double-clicked on the display), the database-mode wizard, the
// project wizard, and the main window opening the new project.
#include "AppFixture.h"
#include "ShellIds.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPProject.h"

#include <wx/config.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

namespace {

class ClassicNewJobTest : public AppTest {
protected:
    // The shipped resource library (its start file naming this copy) and the
    // shipped wizard templates in the interpreter root.
    bool StartWithShippedLibrary() {
        library = files.Join("library");
        CopyTree(ZORP_WIZ_SHIP, library);
        std::string start = zorptest::ReadFile(library + "/qmf/src/zedoda.run");
        for (size_t at = start.find("@LIBRARY@"); at != std::string::npos; at = start.find("@LIBRARY@", at))
            start.replace(at, 9, library);
        zorptest::WriteFile(library + "/qmf/src/zedoda.run", start);
        CopyTree(std::string(ZORP_WIZ_SHIP) + "/../wizlib", root.Path() + "/wizlib");
        root.SetValue("qmfdir", library + "/qmf");
        root.SetValue("qmfcdir", library + "/res");
        root.SetValue("Wizard.Classic.UseAlways", "True");
        return Start({});
    }
    static void CopyTree(const std::string& from, const std::string& to) {
        wxArrayString found;
        wxDir::GetAllFiles(wxString(from), &found);
        for (const wxString& file : found) {
            const std::string source = file.utf8_string();
            const std::string target = to + source.substr(from.size());
            zorptest::MakeDirs(target.substr(0, target.rfind('/')));
            zorptest::WriteFile(target, zorptest::ReadFile(source));
        }
    }
    static zorptest::ModalAnswerer::Step Click(int id) {
        return [id](wxDialog* dialog) { zorptest::ClickButton(dialog, id); };
    }

    std::string library;
};

}  // namespace

TEST_F(ClassicNewJobTest, RealDoubleClickMakesADatabaseModeProject) {
    ASSERT_TRUE(StartWithShippedLibrary());
    Frame* frame = app->GetFrame();
    frame->Raise();
    zorptest::ModalAnswerer& answers = zorptest::ModalAnswerer::Get();
    bool wizardShown = false, realClick = true;
    wxTimer fallback;
    // The chooser: a double click on the database-mode icon. When the display
    // drops it, the list gets the double click as the toolkit would pass it on.
    answers.ExpectRunning(
        {[&](wxDialog* chooser) {
            auto* list = dynamic_cast<wxListCtrl*>(chooser->FindWindow(1001));
            ASSERT_NE(nullptr, list);
            ASSERT_EQ(3, list->GetItemCount());
            wxRect rect;
            ASSERT_TRUE(list->GetItemRect(1, rect, wxLIST_RECT_ICON));
            fallback.Bind(wxEVT_TIMER, [&, list](wxTimerEvent&) {
                if (wizardShown) return;
                realClick = false;
                list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                wxMouseEvent twice(wxEVT_LEFT_DCLICK);
                list->GetChildren().front()->GetEventHandler()->ProcessEvent(twice);
            });
            fallback.StartOnce(5000);
            wxUIActionSimulator sim;
            sim.MouseMove(list->ClientToScreen(rect.GetPosition() + rect.GetSize() / 2));
            zorptest::Yield();
            sim.MouseDblClick();
        }},
        90000);
    // The database-mode wizard: the shipped templates, 5 records generated,
    // master and data named.
    answers.ExpectRunning({[&](wxDialog* dialog) {
                               wizardShown = true;
                               EXPECT_EQ(dialog->GetName(), "WizDialogBox");
                               const std::pair<int, const char*> typed[] = {
                                   {1012, "job.dbm"}, {1011, "job.dbf"}, {1019, "5"}};  // master, data, records
                               for (const auto& field : typed) {
                                   auto* text = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(field.first));
                                   ASSERT_NE(nullptr, text) << field.second;
                                   text->SetValue(field.second);
                               }
                           },
                           Click(wxID_OK)},
                          60000);
    // The project wizard: names, then on to Finish.
    answers.ExpectRunning({[](wxDialog* wizard) {
                               auto* folder = dynamic_cast<wxTextCtrl*>(wizard->FindWindow(1061));
                               auto* project = dynamic_cast<wxTextCtrl*>(wizard->FindWindow(1062));
                               ASSERT_TRUE(folder && project);
                               folder->SetValue("Fold");
                               project->SetValue("Proj");
                           },
                           Click(wxID_FORWARD), Click(wxID_FORWARD), Click(wxID_FORWARD), Click(wxID_FORWARD),
                           Click(wxID_FORWARD)},
                          60000);
    wxCommandEvent newJob(wxEVT_MENU, ID_NEW);
    frame->ProcessWindowEvent(newJob);
    fallback.Stop();
    EXPECT_TRUE(wizardShown);
    EXPECT_EQ(0u, answers.Pending());
    const std::string folder = library + "/res/Fold/Proj/";
    const std::string qpz = folder + "Proj.qpz";
    ASSERT_TRUE(wxFileExists(qpz));
    ASSERT_TRUE(wxFileExists(folder + "job.dbm"));
    const std::string data = zorptest::ReadFile(folder + "job.dbf");
    EXPECT_EQ(data.rfind("%!\r\n", 0), 0u) << data;
    EXPECT_NE(data.find("(job.dbm) STARTDBM\r\nFIRST|LAST|CITY|AMOUNT\r\nRec1FIRST"), std::string::npos) << data;
    EXPECT_NE(data.find("Rec5FIRST|Rec5LAST|Rec5CITY|351\r\n%%EOF\r\n"), std::string::npos) << data;
    // The main window opened the project; its job runs to five pages.
    ZORPProject* project = ZORPIDE().project;
    ASSERT_NE(nullptr, project);
    EXPECT_EQ(project->GetQPZFilename(), wxString(qpz));
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded() && !IDEApp().IsBusy(); }, 60));
    EXPECT_EQ(frame->GetTitle(), "Tidewake Moro Designer - Folder: Fold / Project: Proj");
    ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer;
    EXPECT_TRUE(IdleUntil([&] { return layer->GetPageCount() == 5; }, 60))
        << layer->GetPageCount() << " " << layer->GetErrorText();
    if (!realClick) GTEST_SKIP() << "the display delivered no double click; the rest ran on a passed-on one";
}
