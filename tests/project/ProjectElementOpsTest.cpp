/*
 * Exercises the list of elements that a project keeps in memory: where new ones are inserted, how
 * they move, how they are found, accelerated and removed, and what the history records. Ops puts a
 * small real file behind every element it adds and renders the list as one string, so a whole
 * ordering is checked with a single comparison. Positions shift as elements are added or moved, so
 * each step depends on the list left by the one before.
 */
#include <gtest/gtest.h>

#include "ModalAnswerer.h"
#include "ProjectModelTestUtil.h"

using namespace zorptest;

namespace {

// A project whose elements are files in the Local folder.
struct Ops : ProjectModelFixture {
    // The project is named and its folders made before a test turns logging on, so the naming does
    // not appear among the recorded actions.
    Ops() {
        Name();
        MakeDirs(Local());
        MakeDirs(FShared());
    }
    // Scope 0 goes to Local, 1 to Folder Shared and anything else to Global. The order only
    // matters for submission files. The ASSERT leaves just this function, so the calling test runs
    // on after a failed add.
    void AddFile(const std::string& name, const std::string& type, int scope, int order = 0) {
        std::string dir = scope == 0 ? Local() : scope == 1 ? FShared() : Global();
        WriteFile(dir + "/" + name, "x");
        wxString n(name), t(type);
        ZORPProjectElement e(n, wxString(dir + "/" + name), t, scope, false, wxString(), order);
        ASSERT_TRUE(project->Add(e, false)) << name;
    }
    // Joins the names with blanks and puts the submission order behind submission files, for
    // example "s1.lm(1) a.frm".
    std::string Names() {
        std::string s;
        for (unsigned i = 0; i < project->GetElementCount(); ++i) {
            ZORPProjectElement& e = project->ItemElement(i);
            if (!s.empty()) s += " ";
            s += e.GetName().ToStdString();
            if (e.GetType() == "sub") s += "(" + std::to_string(e.GetSubmissionOrder()) + ")";
        }
        return s;
    }
};

}  // namespace

TEST(ProjectElementOps, SmartAddPlacesAfterTheLastSubmissionFile) {
    Ops o;
    o.AddFile("s1.lm", "sub", 0, 1);
    o.AddFile("s2.lm", "sub", 0, 2);
    o.AddFile("a.frm", "frm", 0);
    o.AddFile("b.frm", "frm", 0);  // 1 + 1 is not less than 3 - 1: appended
    EXPECT_EQ(o.Names(), "s1.lm(1) s2.lm(2) a.frm b.frm");
    // The last submission file is at index 1 and the list holds four elements: 1 + 1 is less than
    // 4 - 1, so c.seg goes in at index 2 instead of at the end.
    o.AddFile("c.seg", "seg", 0);  // now inserted after s2
    EXPECT_EQ(o.Names(), "s1.lm(1) s2.lm(2) c.seg a.frm b.frm");
}

TEST(ProjectElementOps, ShiftsKeepScopesTogetherAndRenumberSubmissions) {
    Ops o;
    o.AddFile("A", "frm", 0);
    o.AddFile("B", "frm", 2);
    o.AddFile("C", "frm", 0);
    // C is Local and moves in front of the nearest Local element above it. That is A at index 0,
    // so it jumps over the Global B.
    o.project->ShiftUp(o.project->ItemElement(2));
    EXPECT_EQ(o.Names(), "C A B");
    o.project->ShiftUp(o.project->ItemElement(2));  // B: nothing Global above, goes to the top
    EXPECT_EQ(o.Names(), "B C A");
    o.project->ShiftUp(o.project->ItemElement(0));  // first: nothing happens
    EXPECT_EQ(o.Names(), "B C A");

    Ops d;
    d.AddFile("A", "frm", 0);
    d.AddFile("B", "frm", 2);
    d.AddFile("C", "frm", 2);
    // The mirror case: there is no other Local element below A, so it goes to the very end.
    d.project->ShiftDown(d.project->ItemElement(0));
    EXPECT_EQ(d.Names(), "B C A");

    Ops s;
    s.AddFile("p.lm", "sub", 0, 0);
    s.AddFile("x.lm", "sub", 0, 3);
    s.AddFile("y.lm", "sub", 0, 7);
    // Order 0 marks the print file and stays with p.lm wherever it moves. The others are numbered
    // again from 1 in list order, so 3 and 7 become 1 and 2.
    s.project->ShiftDown(s.project->ItemElement(0));
    EXPECT_EQ(s.Names(), "x.lm(1) p.lm(0) y.lm(2)");
    EXPECT_EQ(s.project->GetPrintfilePath(), s.Local() + "/p.lm");
}

TEST(ProjectElementOps, FindIsCaseInsensitiveButDuplicatesAreExact) {
    Ops o;
    o.AddFile("LETTER.FRM", "frm", 0);
    EXPECT_EQ(o.project->Find("letter.frm"), 0);
    EXPECT_EQ(o.project->Find("nothere"), -1);
    // Differs from the first name only in case, so it is added as an element of its own, although
    // Find would treat the two as equal.
    o.AddFile("letter.frm", "frm", 0);
    EXPECT_EQ(o.project->GetElementCount(), 2u);
}

TEST(ProjectElementOps, AccelerationAndHistory) {
    Ops o;
    o.project->LogEnable(true);
    o.AddFile("a.frm", "frm", 0);
    o.AddFile("b.seg", "seg", 0);
    // A copy, not a reference: it is passed in again further down, after the list has grown and
    // changed.
    ZORPProjectElement a = o.project->ItemElement(0);
    o.project->AccelerateElement(a, true, -1);
    // Accelerating twice must not add a second a.frm_v.
    o.project->AccelerateElement(a, true, -1);
    EXPECT_EQ(o.Names(), "a.frm b.seg a.frm_v");
    ZORPProjectElement& b = o.project->ItemElement(1);
    o.project->AccelerateElement(b, true, 1);
    // The cache list names the originals, not their _v versions, separated by a bar. True gives
    // full paths instead of names.
    EXPECT_EQ(o.project->GetResourceCacheList(false), "a.frm|b.seg");
    EXPECT_EQ(o.project->GetResourceCacheList(true), o.Local() + "/a.frm|" + o.Local() + "/b.seg");
    EXPECT_EQ(o.project->ItemElement(2).GetType(), "acc");
    EXPECT_EQ(o.project->ItemElement(2).GetDescription(), "Accelerated version of 'a.frm'");
    // Takes the a.frm_v element out again and leaves b.seg_v alone.
    o.project->AccelerateElement(a, false, -1);
    EXPECT_EQ(o.Names(), "a.frm b.seg b.seg_v");

    o.project->Modify(o.project->ItemElement(1), 1);
    // Repeating the same change adds no second action, which is why six are expected below and not
    // seven.
    o.project->Modify(o.project->ItemElement(1), 1);
    // Folder, project name, 2 adds, accelerate a, accelerate b, decelerate a, modify b once.
    wxString expected[] = {"Add 'frm' file 'a.frm'",          "Add 'seg' file 'b.seg'",
                           "Accelerate 'frm' file 'a.frm'",   "Accelerate 'seg' file 'b.seg'",
                           "Decelerate 'frm' file 'a.frm'",   "Modify 'seg' file 'b.seg'"};
    wxString qpz = "Proj.qpz";
    // A bare name without a folder; Save writes the file into the project's Local folder.
    o.project->SetQPZFilename(qpz);
    ASSERT_TRUE(o.project->Save());
    ASSERT_EQ(o.project->GetModificationCount(), 1u);
    ZORPProjectModification& m = o.project->ItemModification(0);
    ASSERT_EQ(m.GetActionCount(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m.ItemAction(i), expected[i]);
    EXPECT_TRUE(wxFileExists(o.Local() + "/Proj.qpz"));

    // Logging off: nothing recorded, the flag stays clear.
    o.project->LogEnable(false);
    wxString title = "x";
    o.project->SetProjectTitle(title);
    EXPECT_FALSE(o.project->HasChanged());
    ASSERT_TRUE(o.project->Save());
    // Save adds an entry to the history even when no action was recorded.
    EXPECT_EQ(o.project->GetModificationCount(), 2u);
}

TEST(ProjectElementOps, RemoveAsksAndDeletesLocalFiles) {
    Ops o;
    o.AddFile("a.frm", "frm", 0);
    o.AddFile("g.frm", "frm", 2);
    ModalAnswerer::Get().Expect(wxID_NO);
    // True asks the user first. After No the element stays in the list, so the same index is used
    // again below.
    EXPECT_FALSE(o.project->Remove(o.project->ItemElement(0), true));
    EXPECT_EQ(ModalAnswerer::Get().Seen().back().title, "Confirm Removal and Deletion");
    ModalAnswerer::Get().Expect(wxID_YES);
    EXPECT_TRUE(o.project->Remove(o.project->ItemElement(0), true));
    EXPECT_FALSE(wxFileExists(o.Local() + "/a.frm"));
    ModalAnswerer::Get().Expect(wxID_YES);
    // a.frm is gone, so index 0 is now the Global g.frm. For it the question speaks of removal
    // only, and the file is kept.
    EXPECT_TRUE(o.project->Remove(o.project->ItemElement(0), true));
    EXPECT_EQ(ModalAnswerer::Get().Seen().back().title, "Confirm Removal");
    EXPECT_TRUE(wxFileExists(o.Global() + "/g.frm"));  // shared files stay
    EXPECT_EQ(o.project->GetElementCount(), 0u);
}

TEST(ProjectElementOps, SettingsFromTheConfiguration) {
    ProjectModelFixture f;
    EXPECT_EQ(f.project->GetAccelerationPromptThresholdSize(), 262144u);
    EXPECT_FALSE(f.project->GetAllowAccelerateFRM());
    f.config->Write("acc_threshold_megs", "1.5");
    f.config->Write("allow_acc_form", "1");
    // 1.5 times 1048576 is 1572864. The project existed before the entry was written, so the
    // setting is read when asked for and not kept from creation.
    EXPECT_EQ(f.project->GetAccelerationPromptThresholdSize(), 1572864u);
    EXPECT_TRUE(f.project->GetAllowAccelerateFRM());
    EXPECT_EQ(f.project->GetProjectGenerator(), "Moro Project Generator 7.0.1");
    // Opening sets the project file name from the path.
    WriteFile(f.fx.Root() + "/jobs.d/letter", "");
    // The last dot of the path is in the folder name. Everything from there on is replaced, so
    // jobs.d/letter becomes jobs.qpz.
    wxString path(f.fx.Root() + "/jobs.d/letter");
    f.project->OpenProject(path);
    EXPECT_EQ(f.project->GetQPZFilename(), f.fx.Root() + "/jobs.qpz");
}
