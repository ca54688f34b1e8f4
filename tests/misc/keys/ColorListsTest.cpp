// Colour lists in their settings file; one process per test, so the shared
// lists start empty.
#include <gtest/gtest.h>

#include <memory>

#include "config/QRNConfig.h"
#include "TestUtil.h"
#include "keys/ZORPColorLists.h"

namespace {

// Gives a test its own home folder and the path of the settings file that ColorListCollection
// reads. SetUp makes only the folder around that file, so a test decides whether the file exists:
// it writes one before building a collection, or leaves it out as MissingFileReadsEmpty does.
class ColorLists : public testing::Test {
protected:
    void SetUp() override {
        path = std::string(QRNSharedFileConfig::GetAppIniConfigFilePath("tesk_colorlists").utf8_str());
        ASSERT_FALSE(path.empty());
        // Cutting the path at its last slash leaves the folder, which has to exist before a test
        // can write the file.
        ASSERT_TRUE(zorptest::MakeDirs(path.substr(0, path.rfind('/'))));
    }
    zorptest::IsolatedHome home;
    std::string path;
};

wxArrayString Arr(std::initializer_list<const char*> items) {
    wxArrayString a;
    for (const char* s : items) a.Add(s);
    return a;
}

}  // namespace

TEST_F(ColorLists, ReadsListsAndSelection) {
    // B is named in ListNames but has no entry of its own, so it must come back as an empty list.
    // The gap between the two commas in SelectedLists stays as an empty name.
    ASSERT_TRUE(zorptest::WriteFile(path, "ListNames=A,B\nSelectedLists=B,,A\nA=/RED,/GREEN\n"));
    ColorListCollection lists;
    ASSERT_EQ(lists.GetCount(), 2);
    EXPECT_EQ(lists[0].GetName(), "A");
    EXPECT_EQ(lists[0].GetCount(), 2);
    EXPECT_EQ(lists[0].GetList()[1], "/GREEN");
    EXPECT_EQ(lists[1].GetCount(), 0);
    EXPECT_EQ(lists.GetSelectedListNames(), Arr({"B", "", "A"}));
    EXPECT_EQ(lists.GetListIndex("nope"), unsigned(-1));
    ColorList out;
    out.SetName("keep");
    // A failed lookup returns 0 and leaves the caller's object as it was, hence the name set
    // beforehand.
    EXPECT_EQ(lists.GetList("nope", &out), 0);
    EXPECT_EQ(out.GetName(), "keep");
    EXPECT_EQ(lists.GetList("A", &out), 1);
    EXPECT_EQ(out.GetCount(), 2);

    // Renaming B to C leaves the selection alone, so "B" is still in it, while deleting list 0
    // also takes its name "A" out.
    lists.RenameList(1, "C");
    EXPECT_EQ(lists.GetSelectedListNames()[0], "B");
    lists.DeleteList(2);  // out of range: nothing
    lists.DeleteList(0);
    EXPECT_EQ(lists.GetSelectedListNames(), Arr({"B", ""}));
}

TEST_F(ColorLists, MissingFileReadsEmpty) {
    ColorListCollection lists;
    EXPECT_EQ(lists.GetCount(), 0);
    EXPECT_EQ(lists.GetSelectedCount(), 0);
}

TEST_F(ColorLists, LongListsAreSplitAtNamesAndReadBackWhole) {
    wxString contents;
    // Each name is 9 characters, or 10 with its comma, so the loop stops at 151 names and 1509
    // characters: too long for one entry of 1020, short enough for two.
    for (int i = 0; contents.length() < 1500; ++i) contents += wxString::Format("%s/COLOR%03d", i ? "," : "", i);
    {
        ColorListCollection lists;
        lists.SaveResults(Arr({"Long", "Short"}), wxArrayString(), Arr({"Long"}));  // contents missing: empty
        wxArrayString c;
        c.Add(contents);
        c.Add("/RED");
        // Saving again under the same names replaces both lists, so the count stays 2.
        lists.SaveResults(Arr({"Long", "Short"}), c, Arr({"Long"}));
        ASSERT_EQ(lists.GetCount(), 2);
        EXPECT_EQ(wxJoin(lists[0].GetList(), ',', '\0'), contents);
    }
    // Reads the raw entries, since the collection would join the pieces again and hide the split.
    QRNIniConfig ini("tesk_colorlists", "", "");
    wxString first, second;
    ini.Read("Long", &first);
    ini.Read("Long_2", &second);
    EXPECT_LE(first.length(), 1020u);
    EXPECT_TRUE(first.EndsWith(","));
    EXPECT_EQ(first + second, contents);
    EXPECT_FALSE(ini.HasEntry("Long_3"));
}

TEST_F(ColorLists, SplittingTerminatesOnAnyInput) {
    const wxString noCommas(3000, 'x');
    wxArrayString parts = ColorListCollection::SplitListContents(noCommas);
    // Two pieces of at most 1020 characters hold 2040, so 3000 need a third even with no comma to
    // cut at.
    EXPECT_EQ(parts.GetCount(), 3u);
    wxString joined;
    for (const wxString& p : parts) joined += p;
    EXPECT_EQ(joined, noCommas);
    // The comma is at offset 1015 and the bracket opens at 1016, so the 1020 limit falls inside
    // the bracketed name.
    const wxString bracketed = wxString(1015, 'a') + ",(PANTONE 1 C)," + wxString(20, 'b');
    joined.clear();
    for (const wxString& p : ColorListCollection::SplitListContents(bracketed)) joined += p;
    EXPECT_EQ(joined, bracketed);
    EXPECT_TRUE(ColorListCollection::SplitListContents("").IsEmpty());
}

TEST_F(ColorLists, SecondInstanceSharesAndFollowsSaves) {
    ASSERT_TRUE(zorptest::WriteFile(path, "ListNames=A\nA=/RED\n"));
    ColorListCollection first;
    ASSERT_TRUE(zorptest::WriteFile(path, "ListNames=A,B\nA=/RED\n"));
    // The argument is only a non-null value with no object behind it, so the constructor must not
    // follow it.
    auto second = std::make_unique<ColorListCollection>(reinterpret_cast<void*>(0x1));
    EXPECT_EQ(second->GetCount(), 1);  // not read again
    EXPECT_FALSE(second->IsCurrent());
    second->GetCurrent();
    EXPECT_TRUE(second->IsCurrent());
    // Only the second instance read the file again, yet the first sees both lists because they are
    // shared.
    EXPECT_EQ(first.GetCount(), 2);
    first.GetCurrent();
    wxArrayString c;
    c.Add("/BLUE");
    second->SaveResults(Arr({"Z"}), c, wxArrayString());
    EXPECT_FALSE(first.IsCurrent());
    EXPECT_FALSE(second->IsCurrent());
    EXPECT_EQ(first.GetCount(), 1);
    EXPECT_EQ(first[0].GetName(), "Z");
    EXPECT_EQ(zorptest::ReadFile(path).find("/RED"), std::string::npos);
}
