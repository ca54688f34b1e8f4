/*
 * Checks how a new project gets its place in the resource library. PlaceNewProject checks the
 * folder and project names, asks before using an existing project, makes the folder and fills in
 * settings_. Old project files are only collected in replaced_; DeleteReplacedProjectFiles removes
 * them later, once the new project file is there. The scripted answers must be queued before the
 * call that asks for them.
 */
#include "ModalAnswerer.h"
#include "WizLibraryFixture.h"
#include "project/WizProjectPlace.h"
#include "ZORPProject.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filename.h>


using namespace zorpwiz;

using ProjectPlace = WizLibraryFixture;

TEST_F(ProjectPlace, NewProjectGetsItsFoldersAndPaths) {
    ASSERT_EQ(PlaceNewProject(*project_, "Fold", "Proj", settings_, replaced_), PlaceResult::Placed);
    EXPECT_EQ(settings_.projectDir, library_ + "/res/Fold/Proj");
    EXPECT_EQ(settings_.projectFilePath, library_ + "/res/Fold/Proj/Proj.qpz");
    EXPECT_TRUE(wxDirExists(library_ + "/res/Fold/Proj"));
    EXPECT_TRUE(replaced_.empty());
    EXPECT_TRUE(zorptest::ModalAnswerer::Get().Seen().empty());

    MasterFileSettings master;
    DataFileSettings data;
    // Copies the project folder into both settings objects, and the project name into the master
    // file's.
    ApplyProjectPlace(settings_, &master, &data);
    EXPECT_EQ(master.filePath, settings_.projectDir);
    EXPECT_EQ(master.projectName, "Proj");
    EXPECT_EQ(data.dataFilePath, settings_.projectDir);
}

TEST_F(ProjectPlace, EmptyNamesAndQuestionsRefuse) {
    zorptest::ModalAnswerer& answerer = zorptest::ModalAnswerer::Get();
    answerer.Expect(wxID_OK);
    EXPECT_EQ(PlaceNewProject(*project_, "", "Proj", settings_, replaced_), PlaceResult::RefusedFolder);
    answerer.Expect(wxID_OK);
    EXPECT_EQ(PlaceNewProject(*project_, "Fold", "", settings_, replaced_), PlaceResult::RefusedProject);
    ASSERT_EQ(answerer.Seen().size(), 2u);
    EXPECT_EQ(answerer.Seen()[0].message, "Folder Name CANNOT be empty");
    EXPECT_EQ(answerer.Seen()[1].title, "Invalid Project Name");

    // An existing project: No to the first question keeps everything.
    ASSERT_TRUE(wxFileName::Mkdir(library_ + "/res/Fold/Proj", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    Write(library_ + "/res/Fold/Proj/Old.qpz", "old");
    answerer.Reset();
    answerer.Expect(wxID_NO);
    EXPECT_EQ(PlaceNewProject(*project_, "Fold", "Proj", settings_, replaced_), PlaceResult::RefusedProject);
    // The second try gets past the folder question and is refused at the project file. With the
    // one question of the first try that makes three, so the file question is at index 2.
    answerer.Expect(wxID_YES);
    answerer.Expect(wxID_NO);
    EXPECT_EQ(PlaceNewProject(*project_, "Fold", "Proj", settings_, replaced_), PlaceResult::RefusedProject);
    ASSERT_EQ(answerer.Seen().size(), 3u);
    EXPECT_EQ(answerer.Seen()[0].title, "Moro Project Already Exists");
    EXPECT_EQ(answerer.Seen()[2].title, "Moro Project File Already Exists");
    // Neither refusal may touch the old project file.
    EXPECT_TRUE(wxFileExists(library_ + "/res/Fold/Proj/Old.qpz"));
}

TEST_F(ProjectPlace, ReplacedProjectFilesGoOnlyAfterTheNewOneIsWritten) {
    ASSERT_TRUE(wxFileName::Mkdir(library_ + "/res/Fold/Proj", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString old = library_ + "/res/Fold/Proj/Old.qpz";
    Write(old, "old");
    zorptest::ModalAnswerer& answerer = zorptest::ModalAnswerer::Get();
    answerer.Expect(wxID_YES);
    // One Yes for the existing folder and one for the project file in it.
    answerer.Expect(wxID_YES);
    ASSERT_EQ(PlaceNewProject(*project_, "Fold", "Proj", settings_, replaced_), PlaceResult::Placed);
    ASSERT_EQ(replaced_.size(), 1u);
    EXPECT_TRUE(wxFileExists(old));  // still there until the new project file exists
    Write(settings_.projectFilePath, "new");
    // The new file is put on the list on purpose: the second argument of the delete call names the
    // file to keep, even if it is listed.
    replaced_.Add(settings_.projectFilePath);
    EXPECT_TRUE(DeleteReplacedProjectFiles(replaced_, settings_.projectFilePath));
    EXPECT_FALSE(wxFileExists(old));
    EXPECT_TRUE(wxFileExists(settings_.projectFilePath));
}

// Gives the start file the global scope line only, so no place for projects is known.
class ProjectPlaceGlobalOnly : public WizLibraryFixture {
protected:
    wxString ScopeLines() const override { return GlobalLine(); }
};

TEST_F(ProjectPlaceGlobalOnly, NoProjectFolderInTheStartFile) {
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    // Both names are good, so the refusal comes from the missing project folder alone, and no
    // project file path may be left behind in settings_.
    EXPECT_EQ(PlaceNewProject(*project_, "Fold", "Proj", settings_, replaced_), PlaceResult::RefusedProject);
    ASSERT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].title, "Project Creation Error");
    EXPECT_TRUE(settings_.projectFilePath.empty());
}
