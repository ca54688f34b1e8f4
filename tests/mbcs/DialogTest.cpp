/*
 * Drives the file and folder dialogs without a user. ModalAnswerer holds a queue of answers, each
 * either a plain return code or a function that acts on the dialog, and hands them out as modal
 * dialogs open. Answers must therefore be queued before ShowModal, one for each dialog that will
 * appear, in the order of appearance. The tests then compare the paths reported by the MBCS
 * dialogs with files in a temporary folder.
 */
#include "MBCSPath.h"
#include "ModalAnswerer.h"
#include "TestUtil.h"

#include <wx/dialog.h>

#include <gtest/gtest.h>

using zorptest::ModalAnswerer;

TEST(MbcsFileDialog, OpenShowsFilterAndFolder) {
    zorptest::TempDir tmp;
    ASSERT_TRUE(zorptest::WriteFile(tmp.Join("in.ps"), "x"));
    wxString seenWildcard, seenFolder;
    ModalAnswerer::Get().Expect([&](wxDialog* d) {
        auto* fd = dynamic_cast<wxFileDialog*>(d);
        // Cancelling on an unexpected dialog makes the ShowModal check below fail instead of using
        // a null pointer. The int conversions give all returns of the lambda one type.
        if (!fd) return int(wxID_CANCEL);
        seenWildcard = fd->GetWildcard();
        seenFolder = fd->GetDirectory();
        fd->SetPath(wxString(tmp.Join("in.ps")));
        return int(wxID_OK);
    });
    // The doubled separator is reduced to one before the native dialog sees the folder, and the
    // bare pattern "*.ps" is expanded to a description and pattern pair.
    MBCS_FileDialog dlg(nullptr, "Open", wxString(tmp.Path()) + "//", "", "*.ps", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    ASSERT_EQ(dlg.ShowModal(), wxID_OK);
    EXPECT_EQ(seenWildcard, "Files (*.ps)|*.ps");
    EXPECT_EQ(seenFolder, wxString(tmp.Path()) + "/");
    EXPECT_EQ(dlg.GetPath(), wxString(tmp.Join("in.ps")));
    EXPECT_EQ(dlg.GetFilename(), "in.ps");
    EXPECT_EQ(dlg.GetDirectory(), wxString(tmp.Path()));
    wxArrayString paths;
    dlg.GetPaths(paths);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], wxString(tmp.Join("in.ps")));
}

TEST(MbcsFileDialog, CancelIsCancel) {
    ModalAnswerer::Get().Expect(wxID_CANCEL);
    MBCS_FileDialog dlg(nullptr, "Open", "", "", "", wxFD_OPEN);
    EXPECT_EQ(dlg.ShowModal(), wxID_CANCEL);
}

TEST(MbcsFileDialog, SaveAddsExtensionAndAsksBeforeReplacing) {
    zorptest::TempDir tmp;
    ASSERT_TRUE(zorptest::WriteFile(tmp.Join("out.ps"), "keep"));
    auto answerPath = [&](const std::string& path) {
        // The path is captured by value because the function runs during a later ShowModal, when
        // the argument of answerPath is already gone.
        ModalAnswerer::Get().Expect([path](wxDialog* d) {
            static_cast<wxFileDialog*>(d)->SetPath(wxString(path));
            return int(wxID_OK);
        });
    };
    const long style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    const wxString wildcard = "PostScript (*.ps)|*.ps|All files (*.*)|*.*";

    // The typed name gets the filter's extension, then exists: the question
    // comes and "No" cancels.
    answerPath(tmp.Join("out"));
    // This second answer is for the question about replacing the file, which opens inside the same
    // ShowModal.
    ModalAnswerer::Get().Expect(wxID_NO);
    {
        MBCS_FileDialog dlg(nullptr, "Save", wxString(tmp.Path()), "", wildcard, style);
        EXPECT_EQ(dlg.ShowModal(), wxID_CANCEL);
    }
    // Entry 0 is the file dialog and entry 1 the question.
    ASSERT_EQ(ModalAnswerer::Get().Seen().size(), 2u);
    const auto& question = ModalAnswerer::Get().Seen()[1];
    EXPECT_EQ(question.title, "Save File As");
    EXPECT_EQ(question.message, wxString::Format("File '%s' already exists.\nDo you want to replace it?",
                                                 wxString(tmp.Join("out.ps"))));
    // The dialog only decides on a name; the existing file must be untouched.
    EXPECT_EQ(zorptest::ReadFile(tmp.Join("out.ps")), "keep");

    answerPath(tmp.Join("out"));
    ModalAnswerer::Get().Expect(wxID_YES);
    {
        MBCS_FileDialog dlg(nullptr, "Save", wxString(tmp.Path()), "", wildcard, style);
        EXPECT_EQ(dlg.ShowModal(), wxID_OK);
        EXPECT_EQ(dlg.GetPath(), wxString(tmp.Join("out.ps")));
    }

    // A new file: no question.
    answerPath(tmp.Join("new"));
    {
        MBCS_FileDialog dlg(nullptr, "Save", wxString(tmp.Path()), "", wildcard, style);
        EXPECT_EQ(dlg.ShowModal(), wxID_OK);
        EXPECT_EQ(dlg.GetPath(), wxString(tmp.Join("new.ps")));
    }
}

TEST(MbcsDirDialog, SetPathTrimsSeparators) {
    zorptest::TempDir tmp;
    // Trailing separators are dropped from the initial path, however many there are.
    MBCS_DirDialog dlg(nullptr, "Folder", wxString(tmp.Path()) + "//");
    EXPECT_EQ(dlg.GetPath(), wxString(tmp.Path()));
    dlg.MBCS_SetPath("/usr");  // no final separator: ignored
    EXPECT_EQ(dlg.GetPath(), wxString(tmp.Path()));
    // The final separator makes the path accepted, and is then removed from what GetPath returns.
    dlg.MBCS_SetPath("/usr/");
    EXPECT_EQ(dlg.GetPath(), "/usr");
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_EQ(dlg.ShowModal(), wxID_OK);
}

TEST(MbcsFileDialog, MultipleSelectionWithOneFile) {
    zorptest::TempDir tmp;
    ASSERT_TRUE(zorptest::WriteFile(tmp.Join("a.ps"), "x"));
    ModalAnswerer::Get().Expect([&](wxDialog* d) {
        static_cast<wxFileDialog*>(d)->SetPath(wxString(tmp.Join("a.ps")));
        return int(wxID_OK);
    });
    MBCS_FileDialog dlg(nullptr, "Open", wxString(tmp.Path()), "", "PS|*.ps|EPS|*.eps",
                        wxFD_OPEN | wxFD_MULTIPLE);
    // The index counts from 0, so this selects the EPS filter. The chosen a.ps still comes back
    // unchanged, without an added extension.
    dlg.SetFilterIndex(1);
    ASSERT_EQ(dlg.ShowModal(), wxID_OK);
    wxArrayString paths, names;
    dlg.GetPaths(paths);
    dlg.GetFilenames(names);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], wxString(tmp.Join("a.ps")));
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], "a.ps");
}
