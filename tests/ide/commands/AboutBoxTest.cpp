// The About box as the main window shows it: the text control's version even
// before a job is open, and its rows laid out in their groups.
#include "AppFixture.h"
#include "frame/ShellIds.h"

#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

#include <map>

namespace {

class AboutBoxTest : public AppTest {
protected:
    struct Row {
        wxString value;
        wxRect rect;
    };
    // Shows the box and reads its rows: label -> value and the label's place.
    std::map<wxString, Row> ShowAbout(Frame* frame) {
        std::map<wxString, Row> rows;
        zorptest::ModalAnswerer::Get().Expect([&](wxDialog* dialog) {
            std::vector<wxStaticText*> texts;
            for (wxWindow* child : dialog->GetChildren())
                if (auto* text = dynamic_cast<wxStaticText*>(child)) texts.push_back(text);
            for (size_t i = 1; i + 1 < texts.size(); i += 2)  // the header first
                rows[texts[i]->GetLabel()] = Row{texts[i + 1]->GetLabel(), texts[i]->GetRect()};
            return wxID_OK;
        });
        wxCommandEvent event(wxEVT_MENU, ID_HELP_ABOUT);
        frame->ProcessWindowEvent(event);
        return rows;
    }
};

}  // namespace

TEST_F(AboutBoxTest, TextEditorVersionWithoutAJobFollowsTheConfiguredControl) {
    for (const char* setting : {"1", "0"}) {
        SCOPED_TRACE(setting);
        ASSERT_TRUE(zorptest::WriteFile(root.IniPath(),
                                        "vsdir=" + root.Path() + "\nzorptext=" + setting + "\n"));
        ASSERT_TRUE(Start({}));
        Frame* frame = app->GetFrame();
        ASSERT_FALSE(frame->IsJobLoaded());
        const auto rows = ShowAbout(frame);
        ASSERT_EQ(1u, rows.count("Text Editor:"));
        EXPECT_EQ(wxString(setting[0] == '1' ? "7.0.1" : "1.0.0"), rows.at("Text Editor:").value);
        TearDown();
        SetUp();
    }
}

// Rows 2 pixels apart within a group, 15 between groups.
TEST_F(AboutBoxTest, RowsAreTwoPixelsApartAndGroupsFifteen) {
    ASSERT_TRUE(Start({}));
    const auto rows = ShowAbout(app->GetFrame());
    auto gap = [&](const wxString& above, const wxString& below) {
        return rows.at(below).rect.GetTop() - rows.at(above).rect.GetBottom() - 1;
    };
    ASSERT_EQ(17u, rows.size());
    EXPECT_EQ(2, gap("Moro Designer Core:", "Moro Interpreter:"));
    EXPECT_EQ(15, gap("ZORP Extensions:", "Wizard:"));
    EXPECT_EQ(2, gap("Wizard:", "ZivudEdeziv:"));
    EXPECT_EQ(15, gap("Resource Converter:", "Service Interface:"));
    EXPECT_EQ(15, gap("Lexer:", "QZKIT:"));
    EXPECT_EQ(15, gap("QZKIT:", "wxWidgets:"));
}
