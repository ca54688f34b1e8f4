// The hosted converter in the real main window: created at start-up, its
// conversion handed to the project tree, its version in the About box, the
// warning when no conversion program can be found, and a converted document
// added to an open project.
#include "AppFixture.h"
#include "ConverterFixture.h"
#include "project/ConvertResourceQueryDialog.h"
#include "ProjectOpenFixture.h"
#include "project/ProjectPanelTreeCtrl.h"
#include "ui/ZORPPopupMenu.h"
#include "IDEServices.h"
#include "project/ProjectConversion.h"
#include "config/QRNConfig.h"
#include "frame/ShellIds.h"

#include <wx/dialog.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

namespace {

class ConverterIdeTest : public AppTest {
protected:
    // The "Resource Converter:" row of the About box.
    wxString AboutConverterRow() {
        wxString value;
        zorptest::ModalAnswerer::Get().Expect([&](wxDialog* dialog) {
            std::vector<wxStaticText*> texts;
            for (wxWindow* child : dialog->GetChildren())
                if (auto* text = dynamic_cast<wxStaticText*>(child)) texts.push_back(text);
            for (size_t i = 0; i + 1 < texts.size(); ++i)
                if (texts[i]->GetLabel() == "Resource Converter:") value = texts[i + 1]->GetLabel();
            return wxID_OK;
        });
        wxCommandEvent event(wxEVT_MENU, ID_HELP_ABOUT);
        app->GetFrame()->ProcessWindowEvent(event);
        return value;
    }
};

TEST_F(ConverterIdeTest, ConvertsForTheProjectTreeAndLogsBesideTheInstallation) {
    ASSERT_TRUE(Launch({}));
    // Made once the window is up.
    EXPECT_FALSE(ZORPIDE().converter);
    ASSERT_TRUE(WaitForStartup());
    ASSERT_TRUE(IdleUntil([] { return ZORPIDE().converter != nullptr; }, 10));
    EXPECT_TRUE(zorptest::ModalAnswerer::Get().Seen().empty());
    EXPECT_EQ(AboutConverterRow(), "7.0");
    const ProjectConversion& conversion = GetProjectConversion();
    ASSERT_TRUE(conversion.canConvert && conversion.convert);
    EXPECT_TRUE(conversion.canConvert());
    const std::string pdf = root.Path() + "/a.pdf";
    ASSERT_TRUE(convtest::MakeTwoPagePdf(pdf));
    const std::string ps = root.TempFolder() + "/a.ps";
    ASSERT_TRUE(conversion.convert(wxString::FromUTF8(pdf), wxString::FromUTF8(ps)));
    EXPECT_EQ(zorptest::ReadFile(ps).compare(0, 10, "%!PS-Adobe"), 0);
    const std::string log = zorptest::ReadFile(root.Path() + "/converter.log");
    EXPECT_NE(log.find("<IDE-"), std::string::npos) << log;
    EXPECT_NE(log.find("> Conversion succeeded."), std::string::npos);
    EXPECT_EQ(log.find("Resource Converter Startup"), std::string::npos);  // hosted: no start line
    // A failure message names this file by its full path.
    ASSERT_TRUE(conversion.logPath);
    EXPECT_EQ(conversion.logPath(), wxString::FromUTF8(root.Path() + "/converter.log"));
}

TEST_F(ConverterIdeTest, WithoutGhostscriptTheStartWarnsAndDocumentsAreAddedAsTheyAre) {
    {
        QRNIniConfig config("zorprc", "", "");
        config.Write("GhostscriptProgram", wxString("/nowhere/gs"));
    }
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);  // the converter's own message
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);  // the main window's warning
    ASSERT_TRUE(Launch({}));
    const auto& seen = zorptest::ModalAnswerer::Get().Seen();
    EXPECT_TRUE(seen.empty());  // the window first
    ASSERT_TRUE(WaitForStartup());
    IdleUntil([&] { return seen.size() >= 2; }, 10);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, "No NMT printers found.  Please re-install ZORP Resource Converter.");
    EXPECT_EQ(seen[1].title, "Warning: Initialization Failure");
    EXPECT_EQ(seen[1].message,
              "Tidewake Moro Designer will not be able to convert *.doc and *.pdf resources to PostScript.\n"
              "You will have to re-install the Tidewake ZORP Resource Converter to fix this problem.");
    ASSERT_TRUE(GetProjectConversion().canConvert);
    EXPECT_FALSE(GetProjectConversion().canConvert());
    EXPECT_EQ(AboutConverterRow(), "(Not Available)");
}

class ConverterProjectTest : public ProjectOpenFixture {
protected:
    static ProjectPanelTreeCtrl* FindTree(wxWindow* window) {
        if (auto* tree = dynamic_cast<ProjectPanelTreeCtrl*>(window)) return tree;
        for (wxWindow* child : window->GetChildren())
            if (ProjectPanelTreeCtrl* tree = FindTree(child)) return tree;
        return nullptr;
    }
};

TEST_F(ConverterProjectTest, ExitAfterAddingAConvertedPdfSavesTheProjectAndCloses) {
    // A running loop: the converter lets the toolkit's events through while
    // it waits for its child, as it does in the program.
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    WriteProject();
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    ASSERT_TRUE(IdleUntil([] { return ZORPIDE().converter != nullptr; }, 10));
    ASSERT_TRUE(GetProjectConversion().canConvert && GetProjectConversion().canConvert());
    frame->OpenJob(ProjectFile(), "qpz");
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded() && !IDEApp().IsBusy(); }, 30));
    ProjectPanelTreeCtrl* tree = FindTree(frame);
    ASSERT_NE(nullptr, tree);

    const std::string pdf = files.Join("letter.pdf");
    ASSERT_TRUE(convtest::MakeTwoPagePdf(pdf));
    zorptest::ModalAnswerer& answers = zorptest::ModalAnswerer::Get();
    AnswerFileDialog(pdf);
    answers.Expect([](wxDialog* dialog) {
        static_cast<ConvertResourceQueryDialog*>(dialog)->GetOptions()->SetSelection(1);  // converted only
        return int(wxID_OK);
    });
    // "Add Resource To Project" from the Local folder's popup menu.
    ZORPSetPopupMenuChooser([](wxWindow*, wxMenu*, const wxPoint&) { return int(ID_PROJECT_INSERT); });
    tree->SelectItem(tree->GetScopeFolder(0));
    wxRect rect;
    ASSERT_TRUE(tree->GetBoundingRect(tree->GetScopeFolder(0), rect, true));
    wxMouseEvent click(wxEVT_RIGHT_DOWN);
    click.SetPosition(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    click.SetEventObject(tree);
    tree->ProcessWindowEvent(click);
    ZORPSetPopupMenuChooser(nullptr);
    ASSERT_TRUE(IdleUntil([] { return !IDEApp().IsBusy(); }, 20));
    // The converter gives the windows back as it found them.
    EXPECT_TRUE(frame->IsEnabled());
    ZORPProject* project = ZORPIDE().project;
    ASSERT_NE(nullptr, project);
    ASSERT_GE(project->Find("letter.ps"), 0);
    EXPECT_EQ(zorptest::ReadFile(Local() + "/letter.ps").compare(0, 10, "%!PS-Adobe"), 0);
    const size_t asked = answers.Seen().size();
    EXPECT_EQ(2u, asked);  // the file and the conversion option, nothing else

    Command(frame, ID_EXIT);
    EXPECT_TRUE(IdleUntil([] { return ZORPIDE().frame == nullptr; }, 20)) << "the window did not close";
    EXPECT_EQ(asked, answers.Seen().size());
    const std::string written = zorptest::ReadFile(ProjectFile());
    EXPECT_NE(std::string::npos, written.find("Name='letter.ps'")) << written;
}

}  // namespace
