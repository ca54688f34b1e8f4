// Browse, View File and Preview of the resource-file dialogs.
#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/textctrl.h>

#include "ModalAnswerer.h"
#include "RealRender.h"
#include "framework/MyDialog.h"
#include "core/MyMenu.h"
#include "framework/MyTextCtrl.h"
#include "framework/ResourceFiles.h"
#include "TestUtil.h"

namespace {

// Checks the string helpers for resource values and path entries, then drives real dialogs through
// button events with no user present. A test sets the menu's path entry if it needs one, builds a
// dialog with Make, and queues an answer in the ModalAnswerer before each press that opens a modal
// dialog. The answer runs while that dialog is open, so it can read the contents as well as close
// it. The fixture resets the shared answerer before each test and fails a test that leaves answers
// unused. The last test needs the render program and is skipped when that is not built.
TEST(ResourceFiles, ItemsFoldersAndPreviewTexts) {
    struct Split {
        const char* value;
        std::vector<const char*> items;
    } splits[] = {
        {"[ (a) {b} ]", {"(a)", "{b}"}},
        {"[ {b} (a) ]", {"{b}", "(a)"}},
        {"[ ]", {}},
        {"[ (a) {b ]", {"(a)"}},  // no closing brace: stop
        {"(form)", {"(form)"}},
    };
    for (const Split& s : splits) {
        SCOPED_TRACE(s.value);
        // Items keep their own parentheses or braces and the order in which they were written; a
        // value without square brackets counts as a single item.
        const wxArrayString items = SplitResourceItems(s.value);
        ASSERT_EQ(items.size(), s.items.size());
        for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i], s.items[i]);
    }
    const wxString entry = "SETFPATH (/d/forms/) (/c/forms/)";
    EXPECT_EQ(PathEntryLastFolder(entry), "/c/forms/");
    const wxArrayString folders = PathEntryFolders(entry);
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0], "/d/forms/");
    // With the first two arguments empty, the result is just the entry's folders as one array, in
    // their order, followed by the operator.
    EXPECT_EQ(ResourcePathPrologue("", "", entry), "[(/d/forms/) (/c/forms/)]SETFPATH\n");
    // The id and the value together pick the command. A plain name becomes a string operand, with
    // false for 6206 and true for 6208, while a value in braces is run as it stands and followed
    // by FSHOW. For 6212 the command is empty.
    EXPECT_EQ(ResourcePreviewCommand("abc", 6206, false), "QMF (abc)  false SHOWRES");
    EXPECT_EQ(ResourcePreviewCommand("seg", 6208, false), "QMF (seg)  true SHOWRES");
    EXPECT_EQ(ResourcePreviewCommand("{ 0 0 10 10 DRAWB }", 6208, false), "{ 0 0 10 10 DRAWB } FSHOW");
    EXPECT_EQ(ResourcePreviewCommand("IMG", 6207, true), "POINT SETUNIT PORT ORITL 0 0 MOVETO IMG 1 0 ICALL ()SHL PAGEBRK");
    EXPECT_EQ(ResourcePreviewCommand("abc", 6212, false), "");
}

class ResourceDialogTest : public ::testing::Test {
protected:
    void SetUp() override { zorptest::ModalAnswerer::Get().Reset(); }
    // The dialog is destroyed and pending events get a turn before the count, so a leftover answer
    // means that an expected dialog never opened.
    void TearDown() override {
        dialog.reset();
        zorptest::Yield();
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u);
    }
    // Calling this again in one test destroys the previous dialog together with its fields, so
    // pointers taken from the old one must not be kept. The menu stays, and its path entries carry
    // over to the new dialog.
    MyDialog* Make(int id) {
        dialog.reset(new MyDialog(&menu, "KW", "", nullptr, id, "Edit", wxDefaultPosition, wxSize(400, 300)));
        dialog->m_rows.resource.fileFields[0] = new MyTextCtrl(dialog.get(), 6393, "");
        dialog->m_rows.resource.fileFields[1] = new MyTextCtrl(dialog.get(), 6399, "");
        return dialog.get();
    }
    // Answers the next file dialog with `path`, recording where it started.
    void Choose(const wxString& path, wxString* startedIn) {
        // The callback runs later, during Press, so it holds its own copy of the path, and the
        // caller's `startedIn` string must still exist then. It uses EXPECT with a manual return
        // because ASSERT cannot be used in a lambda that returns a value.
        zorptest::ModalAnswerer::Get().Expect([path, startedIn](wxDialog* d) {
            auto* chooser = dynamic_cast<wxFileDialog*>(d);
            EXPECT_TRUE(chooser);
            if (!chooser) return int(wxID_CANCEL);
            *startedIn = chooser->GetDirectory();
            chooser->SetPath(path);
            return int(wxID_OK);
        });
    }
    // ProcessEvent runs the handler at once instead of queueing the event, so any modal dialog has
    // been opened and answered by the time this returns.
    void Press(int id) {
        wxCommandEvent e(wxEVT_BUTTON, id);
        dialog->GetEventHandler()->ProcessEvent(e);
    }
    wxTextCtrl* First() { return dynamic_cast<wxTextCtrl*>(dialog->m_rows.resource.fileFields[0]); }

    zorptest::EnvOverride codePage{"ZORP_CODEPAGE", "1252"};
    zorptest::TempDir dir;
    // Declared before the dialog, which is given its address, so that the menu is destroyed after
    // it.
    MyMenu menu{"", 0};
    MyDialogPtr dialog;
};

TEST_F(ResourceDialogTest, BrowseTwiceStartsWhereTheFirstEnded) {
    const std::string forms = dir.Join("forms"), other = dir.Join("other");
    ASSERT_TRUE(zorptest::MakeDirs(forms) && zorptest::MakeDirs(other));
    ASSERT_TRUE(zorptest::WriteFile(other + "/logo.eps", "%!PS-Adobe-3.0 EPSF-3.0\n"));
    ASSERT_TRUE(zorptest::WriteFile(other + "/b.seg", "{ 0 0 10 10 DRAWB }\n"));
    menu.m_formPath = "SETFPATH (" + wxString::FromUTF8(forms) + "/)";
    Make(6208);
    // Owned by the dialog and unticked at first; picking logo.eps has to tick it.
    new wxCheckBox(dialog.get(), 6016, "Use Resource Caching");
    wxString started;
    Choose(wxString::FromUTF8(other) + "/logo.eps", &started);
    Press(6026);
    // BeforeLast drops what follows the final slash, so this holds when the start folder carries
    // its trailing slash: "/x/forms/" stays "/x/forms/", whereas "/x/forms" would become "/x/".
    EXPECT_EQ(started.BeforeLast('/') + "/", wxString::FromUTF8(forms) + "/");
    EXPECT_EQ(First()->GetValue(), "(logo.eps)");
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(dialog->FindWindow(6016))->GetValue());
    Choose(wxString::FromUTF8(other) + "/b.seg", &started);
    Press(6026);
    // The second start comes from the previous pick, not from the menu's path entry, which still
    // names the forms folder.
    EXPECT_TRUE(started.StartsWith(wxString::FromUTF8(other)));
    ASSERT_EQ(dialog->m_rows.resource.chosenPaths.size(), 2u);
}

TEST_F(ResourceDialogTest, SETJDTInsertsAtTheCursorAndSTARTTPMForgetsItsFolder) {
    Make(6217);
    wxString started;
    First()->SetValue("ab");
    // Between the "a" and the "b", so the picked name has to land inside the existing text.
    First()->SetInsertionPoint(1);
    Choose("/tmp/x.jdt", &started);
    Press(6028);
    EXPECT_EQ(First()->GetValue(), "a(x.jdt)b");
    // With the cursor at 0 the pick replaces the whole text instead of being inserted: "a(x.jdt)b"
    // becomes "(y.jdt)".
    First()->SetInsertionPoint(0);
    Choose("/tmp/y.jdt", &started);
    Press(6028);
    EXPECT_EQ(First()->GetValue(), "(y.jdt)");

    // This dialog writes its pick to the second field and leaves browseDir empty, so the next
    // browse has no remembered folder.
    Make(6216);
    Choose("/tmp/z.dbm", &started);
    Press(6025);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog->m_rows.resource.fileFields[1])->GetValue(), "(z.dbm)");
    EXPECT_TRUE(dialog->m_rows.resource.browseDir.empty());
}

TEST_F(ResourceDialogTest, ViewFileSearchesTheFoldersInOrder) {
    const std::string a = dir.Join("a"), b = dir.Join("b");
    ASSERT_TRUE(zorptest::MakeDirs(a) && zorptest::MakeDirs(b));
    // Both folders hold the same file name with different text, so the text shown tells which
    // folder was searched first.
    ASSERT_TRUE(zorptest::WriteFile(b + "/job.jdt", "SECOND"));
    ASSERT_TRUE(zorptest::WriteFile(a + "/job.jdt", "FIRST"));
    menu.m_jdtPath = "SETJPATH (" + wxString::FromUTF8(a) + ") (" + wxString::FromUTF8(b) + ")";
    Make(6217);
    First()->SetValue("job.jdt");
    wxString shown;
    // The text is copied out while the viewer is open, since the test checks it after the viewer
    // has been answered.
    zorptest::ModalAnswerer::Get().Expect([&shown](wxDialog* d) {
        for (wxWindow* child : d->GetChildren())
            if (auto* field = dynamic_cast<MyTextCtrl*>(child)) shown = field->GetValue();
        return 5101;
    });
    Press(6034);
    EXPECT_EQ(shown, "FIRST");
    First()->SetValue("missing.jdt");
    // A file found in neither folder brings up a message instead of the viewer, and that message
    // needs an answer too.
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    Press(6034);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen().back().message, "Unable to Load File");
}

// POSIX names with blanks, parentheses and backslashes: Browse writes one
// string operand, records the real path once, and View File opens it again.
TEST_F(ResourceDialogTest, BrowsedNamesAreStringOperandsThatViewFileReadsBack) {
    // Parentheses that pair up stay as they are, as in a(1).jdt. In a)b(.jdt the counts match but
    // the closing one comes first, so both get a backslash. A backslash in a name is doubled.
    const struct {
        const char* file;
        const char* field;
    } cases[] = {
        {"plain.jdt", "(plain.jdt)"},
        {"my job.jdt", "(my job.jdt)"},
        {"a(1).jdt", "(a(1).jdt)"},
        {"a)b(.jdt", "(a\\)b\\(.jdt)"},
        {"x(y.jdt", "(x\\(y.jdt)"},
        {"back\\slash.jdt", "(back\\\\slash.jdt)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dir.Join(c.file);
        ASSERT_TRUE(zorptest::WriteFile(path, std::string("TEXT OF ") + c.file));
        menu.m_jdtPath = "SETJPATH (" + wxString::FromUTF8(dir.Join("")) + ")";
        Make(6213);
        wxString started;
        // Picking the same file again must leave one operand in the field, not two.
        for (int twice = 0; twice < 2; ++twice) {
            Choose(wxString::FromUTF8(path), &started);
            Press(6028);
        }
        EXPECT_EQ(First()->GetValue(), c.field);
        ASSERT_EQ(dialog->m_page.candidatePaths.size(), 1u);
        EXPECT_EQ(dialog->m_page.candidatePaths[0], wxString::FromUTF8(path));
        wxString shown;
        zorptest::ModalAnswerer::Get().Expect([&shown](wxDialog* d) {
            for (wxWindow* child : d->GetChildren())
                if (auto* field = dynamic_cast<MyTextCtrl*>(child)) shown = field->GetValue();
            return 5101;
        });
        // The field holds the escaped form, so the lookup has to undo the escapes to reach the
        // name on disk.
        Press(6034);
        EXPECT_EQ(shown, wxString("TEXT OF ") + c.file);
    }
}

TEST_F(ResourceDialogTest, PreviewOfAListWithoutARenderProgram) {
    Make(6206);
    First()->SetValue("[ (a) {b} (c) ]");
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);  // the first item cannot be rendered
    Press(6032);
    // A reference into the dialog, valid as long as Make is not called again.
    ResourceFileRows& r = dialog->m_rows.resource;
    EXPECT_EQ(r.previewCount, 3);
    ASSERT_TRUE(r.previewNext && r.previewPrevious);
    EXPECT_FALSE(r.previewPrevious->IsEnabled());
    // The window's own buttons reach the dialog's handlers.
    for (int step = 0; step < 2; ++step) {
        // Each step tries to render its item and fails with a message, so each needs its own
        // answer. Two steps lead to index 2, the last of three items.
        zorptest::ModalAnswerer::Get().Expect(wxID_OK);
        wxCommandEvent next(wxEVT_BUTTON, 6036);
        next.SetEventObject(r.previewNext);
        r.previewNext->GetEventHandler()->ProcessEvent(next);
    }
    EXPECT_EQ(r.previewIndex, 2);
    EXPECT_FALSE(r.previewNext->IsEnabled());
    EXPECT_TRUE(r.previewPrevious->IsEnabled());
    // The title shows the item without its parentheses.
    EXPECT_EQ(r.previewWindow->GetTitle(), "Preview of c");
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    wxCommandEvent previous(wxEVT_BUTTON, 6037);
    // Calls the handler directly, unlike the Next steps above; index 2 goes back to 1, where both
    // directions are open again.
    dialog->OnPreviewPreviousButton(previous);
    EXPECT_EQ(r.previewIndex, 1);
    EXPECT_TRUE(r.previewNext->IsEnabled());

    // One item: no Next and Previous; "[ ]": nothing to render.
    First()->SetValue("(single)");
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    Press(6032);
    // The pointer left from the three-item preview must have been cleared, not merely disabled.
    EXPECT_FALSE(r.previewNext);
    First()->SetValue("[ ]");
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    Press(6032);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen().back().message, "Unable to Render Resource");
}

TEST_F(ResourceDialogTest, AnInlineSegmentPreviewsThroughTheRenderProgram) {
    RealRender render;
    if (!render.why.empty()) GTEST_SKIP() << render.why;
    ASSERT_TRUE(render.client && render.client->IsConnected());
    // Must be set before the press, since the preview reaches the render program through the menu.
    menu.m_renderClient = render.client.get();
    Make(6208);
    First()->SetValue("{ 0 0 400 400 /BLACK DRAWB }");
    bool shown = false;
    zorptest::ModalAnswerer::Get().Expect([&shown](wxDialog*) {
        shown = true;
        return 5101;
    });
    Press(6033);
    EXPECT_TRUE(shown);
    const wxImage picture = dialog->m_rows.resource.previewPicture->GetBitmapLabel().ConvertToImage();
    // Every second pixel in both directions is sampled, about a quarter of the picture, so more
    // than 100 dark samples stand for roughly 400 dark pixels. A blank picture would fail here
    // even though the window opened.
    long dark = 0;
    for (int y = 0; y < picture.GetHeight(); y += 2)
        for (int x = 0; x < picture.GetWidth(); x += 2)
            if (picture.GetRed(x, y) < 100) ++dark;
    EXPECT_GT(dark, 100);
}

}  // namespace
