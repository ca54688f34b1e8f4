// Browse in the call, form and start-mode dialogs: the chosen file's path
// reaches the resource check, and its name is written as one string.
#include <wx/filedlg.h>

#include "CallDialogFixture.h"
#include "job/JobBuilders.h"

namespace {

// Clicks the browse button of four command dialogs and answers the file dialog with a real file
// from a temporary folder. SetUp creates the files and starts from an empty text; each case then
// checks the path kept by the dialog and the command written after OK.
class CallBrowseTest : public CallDialogTest {
protected:
    // Answers the next file dialog with `path`.
    static void Choose(const wxString& path) {
        // The path is captured by value, because the answer runs after Choose has returned.
        zorptest::ModalAnswerer::Get().Expect([path](wxDialog* d) {
            auto* chooser = dynamic_cast<wxFileDialog*>(d);
            EXPECT_TRUE(chooser);
            if (!chooser) return int(wxID_CANCEL);
            chooser->SetPath(path);
            return int(wxID_OK);
        });
    }
    wxString Folder() const { return wxString::FromUTF8(dir.Join("lib")); }
    void SetUp() override {
        CallDialogTest::SetUp();
        ASSERT_TRUE(zorptest::MakeDirs(dir.Join("lib")));
        for (const char* name : {"a (1).tif", "x(.frm", "b.jdt"})
            ASSERT_TRUE(zorptest::WriteFile(dir.Join("lib") + "/" + name, "data\n"));
        PointAtKeyword(menu, "", "");
    }
    zorptest::EnvOverride codePage{"ZORP_CODEPAGE", "1252"};
    zorptest::TempDir dir;
};

TEST_F(CallBrowseTest, ChosenNamesStayOneString) {
    struct Case {
        std::function<bool()> builder;
        int button;
        const char* file;
        const char* command;
    } cases[] = {
        {[&] { return ZORPImageCallCmd(menu, 301, "ICALL"); }, 6024, "a (1).tif", "(a (1).tif) 1 0 ICALL"},
        {[&] { return ZORPSetFormCmd(menu, 301, "SETFORM"); }, 6025, "x(.frm", "(x\\(.frm) SETFORM"},
        {[&] { return ZORPStartModeCmd(menu, 301, "SETJDT"); }, 6028, "a (1).tif", "(a (1).tif) SETJDT"},
        {[&] { return ZORPStartModeCmd(menu, 301, "SETLMFILE"); }, 6027, "x(.frm", "(x\\(.frm) 2 SETLMFILE"},
    };
    // Balanced parentheses, as in "a (1).tif", may stand in a string unescaped. The lone one in
    // "x(.frm" gets a backslash, or the string would not end at its last parenthesis.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const wxString path = Folder() + "/" + c.file;
        ASSERT_TRUE(Run(c.builder, [&](MyDialog* d) {
            // The answer must be queued before the click, which opens the modal file dialog.
            Choose(path);
            Click(d, c.button);
            EXPECT_EQ(d->m_page.candidatePaths.Last(), path);
        }));
        EXPECT_EQ(menu.m_commandText, c.command);
    }
}

}  // namespace
