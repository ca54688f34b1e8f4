// The resource-name checks without a window: balance, interpretable names,
// check lists per dialog and adding to a project double.
#include <map>

#include "PageFixture.h"
#include "job/PageResourceNames.h"

namespace {

// Checks the helpers that turn a dialog's name fields into resource entries and then add them to a
// project. The first test feeds text straight to the pattern helpers. The fixture's tests build
// check lists from dialog ids and fields, or run finished lists against this in-memory project,
// which records additions in order. Questions go to the recording request, which holds scripted
// answers and the boxes raised, so answers must be set before the call that asks.
class FakeProject : public ResourceProject {
public:
    // Names compare without regard to case, so an entry stored as COPY.FRM also answers for
    // copy.frm.
    bool Contains(const wxString& name) override {
        for (const auto& e : added)
            if (e.first.IsSameAs(name, false)) return true;
        return false;
    }
    // Path, kind and acceleration are packed into one string, such as "/jobs/a.frm|frm", so a test
    // can compare them at once. With refuse set nothing is stored and Contains stays false for the
    // name.
    void Add(const wxString& name, const wxString& path, const wxString& kind, bool accelerate) override {
        if (refuse) return;
        added.push_back({name, path + "|" + kind + (accelerate ? "|acc" : "")});
    }
    bool AllowAcceleratedForms() override { return allowForms; }
    std::vector<std::pair<wxString, wxString>> added;
    bool refuse = false;
    bool allowForms = false;
};

TEST(ResourceNamesTest, BalanceAndPatterns) {
    EXPECT_EQ(FindUnbalancedPair("{ (a) RUN"), "'{ }'");
    // Both the brace and the parenthesis are left open here, and the parentheses are the pair
    // reported.
    EXPECT_EQ(FindUnbalancedPair("{ (a(b) RUN"), "'( )'");
    EXPECT_EQ(FindUnbalancedPair("[(a.jdt) (b.jdt)"), "'[ ]'");
    // Parentheses escaped with a backslash do not count, so only the outer pair is weighed.
    EXPECT_EQ(FindUnbalancedPair("(abc\\(1\\).seg)"), "");
    EXPECT_EQ(FindUnbalancedPair("{ (logo.ps) RUN }"), "");
    EXPECT_TRUE(MatchesStarPattern("{ (logo.ps) RUN }", "{*(*)*RUN*}"));
    EXPECT_FALSE(MatchesStarPattern("{ 0 0 MOVETO }", "{*(*)*RUN*}"));
    // A star also matches nothing at all.
    EXPECT_TRUE(MatchesStarPattern("{}", "{*}"));
    EXPECT_FALSE(MatchesStarPattern("{a", "{*}"));
    EXPECT_EQ(InlineRunName("{ (logo.ps) RUN }"), "logo.ps");
    EXPECT_EQ(InlineRunName("{RUN}"), "");
}

class ResourceListTest : public ::testing::Test {
protected:
    void SetUp() override {
        FillPageVariables(r);
        r.m_codePage = 1252;
    }
    // Runs one dialog's fields through the builder, checks the result code and joins the entries
    // with commas. An entry reads name|kind.
    wxString List(int id, const char* first, const char* second = "", bool two = false,
                  ResourceNameResult expected = ResourceNameResult::Ok) {
        ResourceNameFields f;
        f.first = first;
        f.second = second;
        f.twoJdts = two;
        wxArrayString list;
        EXPECT_EQ(BuildResourceCheckList(r, id, f, list), expected) << first;
        return wxJoin(list, ',');
    }
    RecordingRequest r;
};

TEST_F(ResourceListTest, ListsPerDialog) {
    EXPECT_TRUE(IsInterpretableName(r, "(copy.frm)"));
    EXPECT_TRUE(IsInterpretableName(r, "copy.frm"));
    EXPECT_TRUE(IsInterpretableName(r, "()"));
    EXPECT_FALSE(IsInterpretableName(r, "my form.frm"));
    EXPECT_EQ(List(6206, " (copy.frm) "), "copy.frm|frm");
    EXPECT_EQ(List(6206, "()", "", false, ResourceNameResult::FirstEmpty), "");
    EXPECT_EQ(List(6206, "  ", "", false, ResourceNameResult::FirstEmpty), "");
    // The empty name that 6206 refuses is accepted by 6207 and adds nothing to the list.
    EXPECT_EQ(List(6207, "()"), "");
    EXPECT_EQ(List(6206, "null"), "");
    EXPECT_EQ(List(6206, "LABEL"), "");
    EXPECT_EQ(List(6208, "NAME"), "");
    // An inline RUN procedure lists the file it names, with kind mis in place of the dialog's frm.
    EXPECT_EQ(List(6206, "{ (logo.ps) RUN }"), "logo.ps|mis");
    EXPECT_EQ(List(6206, "{ 0 0 MOVETO }"), "");
    EXPECT_EQ(List(6206, "(abc\\(1\\).frm)"), "abc(1).frm|frm");
    EXPECT_EQ(List(6206, "my form.frm"), "my form.frm|frm");
    EXPECT_EQ(List(6208, "logo.tif"), "logo.tif|seg");
    EXPECT_EQ(List(6212, "anything"), "");
    EXPECT_EQ(List(6213, "a.jdt", "b.jdt", false), "a.jdt|jdt");
    // The second JDT is listed only with twoJdts set, and its entry carries no kind.
    EXPECT_EQ(List(6213, "a.jdt", "b.jdt", true), "a.jdt|jdt,b.jdt");
    EXPECT_EQ(List(6216, "a.jdt", " ", false, ResourceNameResult::SecondEmpty), "");
    EXPECT_EQ(List(6216, "a.jdt", "(d.dbm)"), "a.jdt|jdt,d.dbm|dbm");
    EXPECT_EQ(List(6217, "[(a.jdt) (b.jdt)] 2"), "a.jdt|jdt,b.jdt");
    EXPECT_EQ(List(6217, "[]"), "");
    EXPECT_EQ(List(6217, "(a.jdt) SETJDT (b.jdt)"), "a.jdt|jdt");
    EXPECT_EQ(List(6219, "list.dat", ""), "list.dat|mis");
    EXPECT_EQ(List(6219, "list.dat", "j.jdt"), "list.dat|mis,j.jdt|jdt");
}

TEST_F(ResourceListTest, AddingToTheProject) {
    zorptest::TempDir dir;
    const std::string tif = dir.Join("logo.tif");
    ASSERT_TRUE(zorptest::WriteFile(tif, std::string("II*\0\x08\0\0\0", 8)));
    wxArrayString candidates;
    // This name ends in a.frm and stands first, so matching by suffix alone would give a.frm the
    // wrong path.
    candidates.Add("/jobs/data.frm");
    candidates.Add("/jobs/a.frm");
    candidates.Add(wxString::FromUTF8(tif));
    FakeProject project;
    // With this seeded entry, copy.frm counts as present. The final four are the seed, a.frm,
    // logo.tif and other.seg.
    project.added.push_back({"COPY.FRM", "|frm"});
    wxArrayString list;
    list.Add("copy.frm|frm");
    list.Add("a.frm|frm");
    list.Add("logo.tif|seg");
    list.Add("other.seg|seg");
    list.Add("my form.frm|frm");
    r.answers = {wxID_YES, wxID_NO, wxID_NO};  // acceleration for logo.tif; other.seg; the odd name
    EXPECT_TRUE(AddMissingResources(r, list, candidates, project, true));
    ASSERT_EQ(project.added.size(), 4u);
    EXPECT_EQ(project.added[1].second, "/jobs/a.frm|frm");
    EXPECT_EQ(project.added[2].second, wxString::FromUTF8(tif) + "|img|acc");
    // No candidate carries this name, so the element is added with an empty path.
    EXPECT_EQ(project.added[3].second, "|seg");
    ASSERT_EQ(r.boxes.size(), 3u);
    EXPECT_EQ(r.boxes[0].caption, "Resource Acceleration");
    EXPECT_EQ(r.boxes[2].caption, "Cannot Interpret Resource Name");
    EXPECT_EQ(r.boxes[2].text,
              "The resource name 'my form.frm' cannot be interpreted.\nDo you want to add it to the project?");

    // Forms ask only when the project allows accelerated forms; a refused
    // element stops the check.
    r.boxes.clear();
    project.allowForms = true;
    wxArrayString forms;
    forms.Add("b.frm|frm");
    EXPECT_TRUE(AddMissingResources(r, forms, candidates, project, true));
    EXPECT_EQ(r.boxes.size(), 1u);
    // From here Add returns without storing, so a new name is needed to reach it.
    project.refuse = true;
    forms[0] = "c.frm|frm";
    EXPECT_FALSE(AddMissingResources(r, forms, candidates, project, false));
}

}  // namespace
