// The project tree: its layout after a synchronisation, images, selection
// by name and the opening of elements.
#include "ProjectTreeFixture.h"

#include <wx/filefn.h>
#include <wx/renderer.h>

// Checks the project tree from its bare image lookups up to a built panel. Two table-driven tests
// call the index functions without a window. The rest add elements to the fixture's project, call
// Build, and compare child labels, image indexes, text colours, selection and expansion. Elements
// are added and their files removed before Build, so the first synchronisation already meets the
// state under test. The panel's views list records which elements were opened, which is how the
// tests tell a plain selection from one that shows something.
TEST(ProjectTreeImages, ElementImageByTypeAndState) {
    struct Case {
        int type;
        bool accelerated, usedBefore, usedNow;
        int image;
    } cases[] = {
        {0, false, false, false, 37},  // node_res_unk_000
        {3, true, false, true, 90},    // accelerated seg used now: node_res_seg_101
        {3, true, true, false, 100},   // used before only: node_res_seg_110
        {3, true, true, true, 90},     // used now wins over used before
        {11, true, true, false, 106},  // node_res_fnt_110
        {15, false, false, false, 43},  // enc shows the dbm images
        {16, false, false, false, 37},  // jtk shows the unknown images
        {8, false, false, false, 45},
    };
    // Each row pins one rule. For type 3 with acceleration, used before alone gives 100, but used
    // before and used now together give 90, the same as used now alone, so the used-now state has
    // to be decided first.
    for (const Case& c : cases)
        EXPECT_EQ(ProjectPanelTreeCtrl::GetResourceImageIndex(c.type, c.accelerated, c.usedBefore, c.usedNow),
                  c.image)
            << c.type << c.accelerated << c.usedBefore << c.usedNow;
}

// The order of the keywords decides, not their place in the text: "file moved and add" gives 20,
// the add image, although "moved" comes first. Capitals count in part: "Moved" gives 23, but
// "MOVED" falls back to 19, the image that "Renamed the project" also gets.
TEST(ProjectTreeImages, HistoryActionImageByFirstMatchingKeyword) {
    const std::pair<const char*, int> cases[] = {
        {"Added 'eps' file 'a.eps'", 20}, {"file moved and add", 20},  {"Remove 'x'", 21},
        {"modify", 22},                   {"Moved 'seg' file", 23},    {"Accelerate 'a'", 24},
        {"decelerate 'a'", 25},           {"Renamed the project", 19}, {"MOVED", 19},
    };
    for (const auto& c : cases) EXPECT_EQ(ProjectPanelTreeCtrl::GetHistoryActionImageIndex(c.first), c.second) << c.first;
}

TEST_F(ProjectTreeTest, EmptyProjectShowsTheSkeleton) {
    // The carriage return and the line feed each turn into a space, so the expected label has two
    // spaces between "My" and "title".
    wxString title("My\r\ntitle");
    project->SetProjectTitle(title);
    Build();
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "Project 'Proj'");
    EXPECT_EQ(Children(tree->GetRootItem()), (std::vector<std::string>{"Attributes", "Resources", "History"}));
    EXPECT_EQ(Children(tree->GetAttributesItem()),
              (std::vector<std::string>{"Title: My  title", "Author: ", "Creation Date: ", "Copyright: ",
                                        "Description: ", "Version: ", "Keywords: "}));
    EXPECT_EQ(Children(tree->GetResourcesItem()),
              (std::vector<std::string>{"Local", "Folder Shared", "Global Shared"}));
    EXPECT_TRUE(Children(tree->GetHistoryItem()).empty());
    // 107 images make 0 to 106 the valid indexes, and 106 is the highest one expected in the type
    // and state table above.
    EXPECT_EQ(tree->GetImageCountForTest(), 107);
    // Each level steps in by at least an expand button, which GTK's tree
    // draws half a step left of the item's line: the root's inside the tree.
    EXPECT_GE(int(tree->GetIndent()), wxRendererNative::Get().GetExpanderSize(tree).x);

    // A name with a line break (a damaged project file) keeps the root one line high.
    wxString name("Proj\n</INFORMATION>");
    // The tree is already built, so the new name reaches the root label only through the
    // synchronisation that follows.
    project->SetProjectName(name);
    panel->SyncWithProject();
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "Project 'Proj </INFORMATION>'");
}

TEST_F(ProjectTreeTest, ElementsSortIntoScopeFoldersWithImagesAndLabels) {
    Add("a.eps", "eps", 0, "Logo\nbig");
    Add("b.seg", "seg", 1);
    // The last argument picks the sub image: 12 ends up on the shared N image, 36, while 3 in the
    // next line has an image of its own, 29.
    Add("data.lm", "sub", 0, "", 12);
    Add("more.lm", "sub", 0, "", 3);
    Add("g.frm", "frm", 2);
    Add("x_v", "acc", 0);
    Add("gone.img", "img", 0);
    Add("loose.dat", "dat", 0).SetScope(-1);
    // The file goes before Build, so the tree meets the element with nothing on disk. It must
    // still be listed in its folder, and only its text colour changes.
    wxRemoveFile(wxString(dir.Join("gone.img")));
    Build();
    // The line break in the description of a.eps becomes a space in the label. gone.img stands
    // before more.lm although it was added later, so this is not the order of the Add calls.
    EXPECT_EQ(Children(tree->GetScopeFolder(0)),
              (std::vector<std::string>{"a.eps - Logo big", "data.lm", "gone.img", "more.lm"}));  // project order
    EXPECT_EQ(Children(tree->GetScopeFolder(1)), std::vector<std::string>{"b.seg"});
    EXPECT_EQ(Children(tree->GetScopeFolder(2)), std::vector<std::string>{"g.frm"});
    // Unresolved scope: under the root, after History; acc elements nowhere.
    EXPECT_EQ(Children(tree->GetRootItem()),
              (std::vector<std::string>{"Attributes", "Resources", "History", "loose.dat"}));
    EXPECT_EQ(tree->GetItemImage(Item("data.lm")), 36);  // node_sub_N
    EXPECT_EQ(tree->GetItemImage(Item("more.lm")), 29);   // node_sub_3
    EXPECT_EQ(tree->GetItemImage(Item("a.eps")), 44);
    EXPECT_EQ(tree->GetItemTextColour(Item("gone.img")), *wxRED);
    EXPECT_NE(tree->GetItemTextColour(Item("a.eps")), *wxRED);
}

TEST_F(ProjectTreeTest, UseStatesMarkElementsUsedNowAndBefore) {
    Add("a.eps", "eps", 0);
    Add("b.seg", "seg", 0);
    Build();
    // The name differs in case from the element's, so this also checks that used names are matched
    // without regard to case.
    panel->UpdateElementStates(wxArrayString(1, "A.EPS"));
    EXPECT_EQ(tree->GetItemImage(Item("a.eps")), 54);  // used now
    EXPECT_EQ(tree->GetItemImage(Item("b.seg")), 40);
    // A new list replaces the used-now set: b.seg goes from 40 to 50, and a.eps, no longer named,
    // goes from 54 to the used-before image 64.
    panel->UpdateElementStates(wxArrayString(1, "b.seg"));
    EXPECT_EQ(tree->GetItemImage(Item("a.eps")), 64);  // used before
    EXPECT_EQ(tree->GetItemImage(Item("b.seg")), 50);
    // The list is empty, so b.seg would lose its used-now image if the flag did not hold the
    // states as they are.
    tree->UpdateElementUseStates(wxArrayString(), true);  // keepFlags: unchanged
    EXPECT_EQ(tree->GetItemImage(Item("b.seg")), 50);
}

TEST_F(ProjectTreeTest, SynchronisingTwiceKeepsTreeExpansionAndSelection) {
    Add("a.eps", "eps", 0, "Logo");
    // This name begins with the whole of "a.eps", so a selection by name that compared only the
    // start of a label could pick the wrong item.
    Add("a.eps2", "eps", 0);
    Add("b.seg", "seg", 1);
    Build();
    // Two branches are closed while the first scope folder stays open, so the checks after the
    // synchronisation can tell a restored state from one that opens or closes everything.
    tree->Collapse(tree->GetScopeFolder(1));
    tree->Collapse(tree->GetAttributesItem());
    panel->SetSelectionByName("a.eps");
    ASSERT_TRUE(tree->GetSelection().IsOk());
    EXPECT_EQ(tree->GetItemText(tree->GetSelection()), "a.eps - Logo");
    EXPECT_TRUE(panel->views.empty());  // selecting by name opens nothing

    const auto before = Children(tree->GetScopeFolder(0));
    panel->SyncWithProject();
    // The second run catches items that would be added again when the tree is already filled.
    panel->SyncWithProject();
    EXPECT_EQ(Children(tree->GetScopeFolder(0)), before);
    EXPECT_EQ(tree->GetItemText(tree->GetSelection()), "a.eps - Logo");
    EXPECT_TRUE(tree->IsExpanded(tree->GetScopeFolder(0)));
    EXPECT_FALSE(tree->IsExpanded(tree->GetScopeFolder(1)));
    EXPECT_FALSE(tree->IsExpanded(tree->GetAttributesItem()));
    EXPECT_FALSE(tree->IsExpanded(tree->GetScopeFolder(2)));  // no children
    // Restoring the selection must not count as a pick, or each synchronisation would open the
    // selected element again.
    EXPECT_TRUE(panel->views.empty());
}

TEST_F(ProjectTreeTest, SelectingAnElementViewsItOrOffersToLocateItsFile) {
    Add("a.eps", "eps", 0);
    Add("gone.seg", "seg", 1);
    wxRemoveFile(wxString(dir.Join("gone.seg")));
    Build();
    // Selecting the item directly acts like a user's pick and opens the element, unlike
    // SetSelectionByName, which opens nothing.
    tree->SelectItem(Item("a.eps"));
    EXPECT_EQ(panel->views, std::vector<wxString>{"a.eps"});

    // The missing file: the question names scope and path; Cancel ends it.
    zorptest::ModalAnswerer::Get().Expect(wxID_CANCEL);
    // The answer is queued beforehand because the question comes up inside this call, which
    // returns only once it is answered.
    tree->SelectItem(Item("gone.seg"));
    ASSERT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].title, "Resource Not Found");
    EXPECT_TRUE(zorptest::ModalAnswerer::Get().Seen()[0].message.Contains("at Folder Shared scope"));
    // Still only a.eps from the first pick: the cancelled question must not lead to a view of the
    // missing element.
    EXPECT_EQ(panel->views.size(), 1u);
}

TEST_F(ProjectTreeTest, LocatingAMissingFileCopiesItIntoTheElementsScope) {
    ZORPProjectElement& gone = Add("gone.seg", "seg", 0);
    wxRemoveFile(wxString(dir.Join("gone.seg")));
    zorptest::TempDir elsewhere;
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before it is copied.
    std::ofstream(elsewhere.Join("gone.seg")) << "found";
    Build();
    // Answers are used in the order queued: OK accepts the offer to locate the file, then the next
    // one handles the folder dialog.
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    zorptest::ModalAnswerer::Get().Expect([&](wxDialog* dialog) {
        // The cast holds only while the second dialog is a wxDirDialog; another kind of dialog at
        // this point would make it invalid.
        static_cast<wxDirDialog*>(dialog)->SetPath(wxString(elsewhere.Path()));
        return wxID_OK;
    });
    tree->HandleElementWithMissingResource(gone);
    EXPECT_TRUE(wxFileExists(gone.GetPath())) << gone.GetPath();
    // The element now points to a new path, so the file was not simply put back where it was
    // missing.
    EXPECT_NE(gone.GetPath(), wxString(dir.Join("gone.seg")));
    EXPECT_EQ(panel->views, std::vector<wxString>{"gone.seg"});
}
