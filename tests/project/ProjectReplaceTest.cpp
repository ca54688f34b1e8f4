// Replace with index -1 stands for the element of the same name.
#include <gtest/gtest.h>

#include "ProjectModelTestUtil.h"

using namespace zorptest;

TEST(ProjectReplace, MinusOneResolvesByName) {
    ProjectModelFixture f;
    f.Name();
    MakeDirs(f.Local());
    for (const char* name : {"a.frm", "b.frm"}) {
        WriteFile(f.Local() + "/" + name, "x");
        wxString n(name), t("frm");
        ZORPProjectElement e(n, wxString(f.Local() + "/" + name), t, 0, false, wxString(), 0);
        ASSERT_TRUE(f.project->Add(e, false));
    }
    // Logging starts only after both Adds, so they leave no action behind and the count checked at
    // the end belongs to the replace alone.
    f.project->LogEnable(true);
    // The stored name is "b.frm"; asking for "B.FRM" shows that the lookup behind -1 ignores case
    // and lands on index 1.
    wxString n("B.FRM"), t("frm"), d("replaced");
    ZORPProjectElement byName(n, wxString(f.Local() + "/b.frm"), t, 0, false, d, 0);
    EXPECT_TRUE(f.project->Replace(byName, -1));
    EXPECT_EQ("replaced", f.project->ItemElement(1).GetDescription());
    EXPECT_EQ("a.frm", f.project->ItemElement(0).GetName());

    wxString unknown("c.frm");
    ZORPProjectElement missing(unknown, wxString(f.Local() + "/c.frm"), t, 0, false, d, 0);
    EXPECT_FALSE(f.project->Replace(missing, -1));
    // Two elements occupy indexes 0 and 1, so 2 is one past the end. Of the negative values only
    // -1 starts the name lookup.
    EXPECT_FALSE(f.project->Replace(byName, 2));
    EXPECT_FALSE(f.project->Replace(byName, -2));
    EXPECT_EQ(2u, f.project->GetElementCount());

    // One action logged, for the replace that happened.
    wxString qpz = "Proj.qpz";
    f.project->SetQPZFilename(qpz);
    ASSERT_TRUE(f.project->Save());
    ASSERT_EQ(1u, f.project->GetModificationCount());
    ZORPProjectModification& m = f.project->ItemModification(0);
    ASSERT_EQ(1, m.GetActionCount());
    // The text carries the replacement's spelling of the name, not the stored "b.frm".
    EXPECT_EQ("Replace 'frm' file 'B.FRM'", m.ItemAction(0));
}
