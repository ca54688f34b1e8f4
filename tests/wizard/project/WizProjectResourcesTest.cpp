/*
 * Checks how the resources of a project are copied into the library. SetUp places a project first,
 * because PlaceProjectResources takes its target folders from settings_. Each test then adds
 * elements, queues the answers to the overwrite questions and compares the files on disk with the
 * elements of the project. Files under scratch_ are temporary and are removed after copying, while
 * the user's own files stay.
 */
#include "project/WizFileOverWriteDlg.h"
#include "WizLibraryFixture.h"
#include "project/WizProjectPlace.h"
#include "project/WizProjectResources.h"
#include "ZORPProjectElement.h"

#include <wx/filefn.h>

using namespace zorpwiz;

namespace {

class ProjectResources : public WizLibraryFixture {
protected:
    void SetUp() override {
        // The base class must run first: library_ and project_ are used right after it.
        WizLibraryFixture::SetUp();
        scratch_ = library_ + "/wizlib/temp";
        ASSERT_TRUE(wxFileName::Mkdir(scratch_, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        ASSERT_TRUE(wxFileName::Mkdir(library_ + "/jobs", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        ASSERT_EQ(PlaceNewProject(*project_, "Fold", "Proj", settings_, replaced_), PlaceResult::Placed);
    }
    void AddElement(const wxString& path, const wxString& type, int order) {
        // Only the file name part of the path becomes the element's name.
        wxString name = wxFileName(path).GetFullName(), kind = type;
        ZORPProjectElement element(name, path, kind, 0, false, wxString(), order);
        ASSERT_TRUE(project_->Add(element, false));
    }
    static wxString Read(const wxString& path) {
        wxString text;
        // One character for each byte, so that line ends and other bytes can be compared exactly.
        wxFFile(path, "rb").ReadAll(&text, wxConvISO8859_1);
        return text;
    }
    wxString scratch_;
};

}  // namespace

TEST_F(ProjectResources, CopiedIntoTheirScopesWithTheSubmissionFileMade) {
    Write(library_ + "/jobs/job.sub", "(x) SH\n");
    Write(library_ + "/jobs/logo.eps", "%!PS eps");
    Write(scratch_ + "/form.frm", "{ } FSHOW\n");
    AddElement(library_ + "/jobs/job.sub", "sub", 0);
    AddElement(library_ + "/jobs/logo.eps", "eps", 0);
    AddElement(scratch_ + "/form.frm", "frm", 0);
    // Scope 2 sends the logo to the global folder. The form with -1 and the submission file
    // without a choice both end up in the project's own folder.
    const std::vector<ResourceChoice> choices = {{"logo.eps", 2, "Logo"}, {"form.frm", -1, ""}};
    ASSERT_TRUE(PlaceProjectResources(*project_, settings_, choices, scratch_, nullptr));

    const wxString local = library_ + "/res/Fold/Proj/";
    // The submission file is not copied as it is: a header with the folder and project names goes
    // before its text and an end mark after it. The added lines end in CR LF, while the original
    // line keeps its plain LF.
    EXPECT_EQ(Read(local + "job.sub"), "%!\r\nQMF\r\n[(Fold) (Proj)] SETPROJECT\r\n(x) SH\n%%EOF\r\n");
    EXPECT_EQ(Read(library_ + "/res/global/logo.eps"), "%!PS eps");
    EXPECT_EQ(Read(local + "form.frm"), "{ } FSHOW\n");
    EXPECT_FALSE(wxFileExists(scratch_ + "/form.frm"));        // a scratch file goes
    EXPECT_TRUE(wxFileExists(library_ + "/jobs/logo.eps"));    // the user's own stay
    EXPECT_EQ(project_->ItemElement(1).GetScope(), 2);
    EXPECT_EQ(project_->ItemElement(1).GetDescription(), "Logo");
    // The element must point to the new place, since its scratch file is gone.
    EXPECT_EQ(project_->ItemElement(2).GetPath(), local + "form.frm");
    EXPECT_TRUE(zorptest::ModalAnswerer::Get().Seen().empty());
}

TEST_F(ProjectResources, ExistingFilesFollowTheAnswers) {
    const wxString local = library_ + "/res/Fold/Proj/";
    for (const char* name : {"a.seg", "b.seg", "c.seg"}) {
        Write(library_ + "/jobs/" + name, "new");
        Write(local + name, "old");
        AddElement(library_ + "/jobs/" + name, "seg", 0);
    }
    zorptest::ModalAnswerer& answerer = zorptest::ModalAnswerer::Get();
    // The first answer keeps a.seg. The second, given for b.seg, covers c.seg as well.
    answerer.Expect(int(OverwriteNo));
    answerer.Expect(int(OverwriteYesToAll));
    ASSERT_TRUE(PlaceProjectResources(*project_, settings_, {}, scratch_, nullptr));
    EXPECT_EQ(answerer.Seen().size(), 2u);  // Yes to All asks no more
    EXPECT_EQ(Read(local + "a.seg"), "old");
    EXPECT_EQ(Read(local + "b.seg"), "new");
    EXPECT_EQ(Read(local + "c.seg"), "new");

    answerer.Reset();
    for (const char* name : {"a.seg", "b.seg"}) Write(local + name, "old");
    answerer.Expect(int(OverwriteCancel));
    // Cancel makes the whole call fail, unlike No, which skips one file and goes on.
    EXPECT_FALSE(PlaceProjectResources(*project_, settings_, {}, scratch_, nullptr));
    EXPECT_EQ(Read(local + "b.seg"), "old");
}

TEST_F(ProjectResources, RefusalsAndScratchBoundaries) {
    zorptest::ModalAnswerer& answerer = zorptest::ModalAnswerer::Get();
    answerer.Expect(wxID_OK);
    EXPECT_FALSE(PlaceProjectResources(*project_, settings_, {}, scratch_, nullptr));
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].message, "No Resources Found to Create Project");

    // A name with folder parts would write outside the scope folder.
    Write(library_ + "/jobs/evil.frm", "x");
    // Built here and not with AddElement, which would strip the folder part from the name.
    wxString name = "../evil.frm", type = "frm";
    ZORPProjectElement element(name, library_ + "/jobs/evil.frm", type, 0, false, wxString(), 0);
    ASSERT_TRUE(project_->Add(element, false));
    answerer.Reset();
    answerer.Expect(wxID_OK);
    EXPECT_FALSE(PlaceProjectResources(*project_, settings_, {}, scratch_, nullptr));
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].title, "Invalid Project");
    // The project folder joined with "../evil.frm" would give this path, one level above the
    // project.
    EXPECT_FALSE(wxFileExists(library_ + "/res/Fold/evil.frm"));

    EXPECT_TRUE(IsInsideFolder(scratch_ + "/x.frm", scratch_));
    // Parent steps are resolved before the comparison, so this path counts as inside while the
    // next one, which climbs out, does not. A slash at the end of the folder makes no difference.
    EXPECT_TRUE(IsInsideFolder(scratch_ + "/sub/../x.frm", scratch_ + "/"));
    EXPECT_FALSE(IsInsideFolder(scratch_ + "/../x.frm", scratch_));
    EXPECT_FALSE(IsInsideFolder(scratch_ + "2/x.frm", scratch_));  // a prefix, not the folder
    EXPECT_FALSE(IsInsideFolder("/home/user/wizlib/temp/x.frm", scratch_));
    // An empty folder contains nothing.
    EXPECT_FALSE(IsInsideFolder(scratch_ + "/x.frm", ""));
}
