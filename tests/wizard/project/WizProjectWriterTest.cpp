/*
 * Checks that writing a new project file removes the files it replaces, and does so only after the
 * write has succeeded. Placing the project comes before writing it, and replaced_ is passed from
 * the one call to the other. Modal questions are answered from a queue, so each answer must be
 * queued before the call that asks.
 */
#include "WizLibraryFixture.h"
#include "project/WizProjectPlace.h"
#include "project/WizProjectWriter.h"
#include "ZORPProjectElement.h"

#include <wx/filefn.h>

using namespace zorpwiz;

using ProjectWriter = WizLibraryFixture;

TEST_F(ProjectWriter, WritesTheFileThenDropsTheReplacedOnes) {
    const wxString local = library_ + "/res/Fold/Proj";
    ASSERT_TRUE(wxFileName::Mkdir(local, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    Write(local + "/Old.qpz", "old");
    zorptest::ModalAnswerer::Get().Expect(wxID_YES);
    zorptest::ModalAnswerer::Get().Expect(wxID_YES);
    ASSERT_EQ(PlaceNewProject(*project_, "Fold", "Proj", settings_, replaced_), PlaceResult::Placed);
    // Created only after placing, so that placing meets Old.qpz alone in the folder.
    Write(local + "/a.seg", "seg");
    wxString name = "a.seg", type = "seg";
    ZORPProjectElement element(name, local + "/a.seg", type, 0, false, wxString(), 0);
    ASSERT_TRUE(project_->Add(element, false));
    settings_.author = "Ada";
    settings_.copyright = "Copyright (c) 2026. All Rights Reserved.";

    EXPECT_EQ(WriteNewProject(*project_, settings_, replaced_), local + "/Proj.qpz");
    EXPECT_TRUE(wxFileExists(local + "/Proj.qpz"));
    EXPECT_FALSE(wxFileExists(local + "/Old.qpz"));
    EXPECT_EQ(project_->GetProjectAuthor(), "Ada");
    wxString text;
    // Latin-1 has a character for every byte, so the read can't fail on the encoding.
    ASSERT_TRUE(wxFFile(local + "/Proj.qpz", "rb").ReadAll(&text, wxConvISO8859_1));
    EXPECT_TRUE(text.Contains("a.seg"));
    EXPECT_TRUE(text.Contains("Ada"));
}

TEST_F(ProjectWriter, AFailedWriteKeepsTheOldProjectFiles) {
    const wxString old = library_ + "/res/Old.qpz";
    Write(old, "old");
    wxArrayString replaced;
    replaced.Add(old);
    // The folders below res are not created here, so the file can't be opened for writing.
    settings_.projectFilePath = library_ + "/res/missing/dir/Proj.qpz";
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_EQ(WriteNewProject(*project_, settings_, replaced), "");
    ASSERT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].title, "File Write Error");
    EXPECT_TRUE(wxFileExists(old));
}
