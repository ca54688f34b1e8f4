// Key collections read from resource-library fixtures. Each test runs in its
// own process, so the process-wide arrays start empty.
#include <gtest/gtest.h>

#include <wx/fileconf.h>

#include <memory>

#include "TestUtil.h"
#include "keys/ZORPKeyCollections.h"

namespace {

// Builds a small resource folder and a config whose "qmfdir" entry points at it. The collections
// read their files while being constructed, so a test calls Write first and then creates the
// collection, or calls Reset to have changed files read again.
class KeyCollections : public testing::Test {
protected:
    void SetUp() override {
        // A folder name holding "run" must not confuse the run-line check.
        qmf = home.Root().Join("runtime qmf");
        ASSERT_TRUE(zorptest::MakeDirs(qmf + "/encoding"));
        ASSERT_TRUE(zorptest::MakeDirs(qmf + "/src"));
        // Only a local file inside the private home is used, so no settings of the user running
        // the test come in.
        config.reset(new wxFileConfig("t", "", home.Root().Join("t.ini"), "", wxCONFIG_USE_LOCAL_FILE));
        config->Write("qmfdir", wxString(qmf));
    }
    void Write(const std::string& rel, const std::string& text) {
        // ASSERT_TRUE needs a function returning void and leaves only this helper: a failed write
        // marks the test as failed, but the caller goes on.
        ASSERT_TRUE(zorptest::WriteFile(qmf + "/" + rel, text));
    }
    zorptest::IsolatedHome home;
    std::string qmf;
    std::unique_ptr<wxFileConfig> config;
};

}  // namespace

TEST_F(KeyCollections, FontListsSortedWithoutDuplicates) {
    // Lines that must add nothing are mixed in: the STARTFF and ENDFF markers, a comment, plain
    // text and a key without a long name. The second /NHE line must not replace the first, which
    // is why the long name checked below is Helvetica.
    Write("encoding/fontlist",
          "/STARTFF\n% /COMMENT /Comment\n/Z [/Zapf\n/NHE /Helvetica\nx /NHE /Other\n/abc /Lower\n"
          "/ABC /Upper\n/ENDFF /X\n  nothing here\n/LONELY\n");
    Write("encoding/nullfl", "/NCR /Courier\n");
    // The two process-wide strings are merged with the files. The first separates its entries with
    // "|", the second with line breaks. "/NHE Dup" repeats a key from the file and is dropped, and
    // the /font/CVS/x line gives no font.
    RunTimeLatinFontListString = "/RTL RunTimeLatin|/NHE Dup";
    RunTimeCJKVFontListString = "/HeiseiMin-W3\r\n/font/CVS/x\n";
    FontCollection fonts(config.get(), nullptr);
    std::vector<wxString> names;
    for (unsigned i = 0; i < fonts.GetCount(); ++i) names.push_back(fonts[i].GetShortName());
    // The order goes by character code, so capitals come before small letters: /Z stands before
    // /abc, and /ABC and /abc are two different keys.
    const std::vector<wxString> want = {"/ABC", "/HeiseiMin-W3", "/NCR", "/NHE", "/RTL", "/Z", "/abc"};
    EXPECT_EQ(names, want);

    FontDef out;
    EXPECT_EQ(fonts.GetFont("/NHE", &out), 1);
    EXPECT_EQ(out.GetLongName(), "Helvetica");
    // A font is found by its long name too, here one whose opening bracket was stripped while
    // reading.
    EXPECT_EQ(fonts.GetFont("Zapf", &out), 1);
    EXPECT_EQ(out.GetShortName(), "/Z");
    EXPECT_EQ(fonts.GetFont("/NOPE", &out), 0);
    // Unlike ColorListCollection::GetList, a failed font lookup clears the caller's object.
    EXPECT_TRUE(out.GetShortName().empty());
    RunTimeLatinFontListString.clear();
    RunTimeCJKVFontListString.clear();
}

TEST_F(KeyCollections, MissingFilesGiveEmptyCollectionsButTheNoneBat) {
    FontCollection fonts(config.get(), nullptr);
    ColorKeyCollection colors(config.get(), nullptr);
    GEPKeyCollection geps(config.get(), nullptr);
    BATKeyCollection bats(config.get(), nullptr);
    EXPECT_EQ(fonts.GetCount(), 0u);
    EXPECT_EQ(colors.GetCount(), 0u);
    EXPECT_EQ(colors.GetCustomColorKeysIndex(), -1);
    EXPECT_EQ(geps.GetCount(), 0u);
    // The "(none)" entry does not come from the file, so real BAT keys start at index 1.
    ASSERT_EQ(bats.GetCount(), 1u);
    EXPECT_EQ(bats[0].GetName(), "(none)");
}

TEST_F(KeyCollections, ColourLinesOfEveryForm) {
    // Lists of one, three, four and six values are accepted, as is a list ending in a name that
    // starts with /SCS_. Five plain numbers or another closing name are not. /TOUCH is lost
    // because "def" runs into the "%", whereas /CMT has a blank there.
    Write("src/qmf.gep",
          "% comment\n"
          "/LIGHT 0.8 def\n"
          "/MYRED [1 0 0] def\n"
          "/MYCMYK [0 1 1 0] SETCOL\n"
          "/SPOT [0.1 0.2 0.3 /SCS_PANTONE] def\n"
          "/SPOT2 [0.5 /SCS_X] def\n"
          "/BAD2 [0.5 /NOTSCS] def\n"
          "/GRAD [1 2 3 4 5 6] def\n"
          "/SEVEN [1 2 3 4 5] def\n"
          "/CMT 0.5 def % a comment\n"
          "/TOUCH 0.5 def% touching\n"
          "/A 0.1 def 0 0 0 0 0 /B [0 0 1] def\n"
          "/NUM abc def\n"
          "/BOX1 2 SETGEP\n"
          "[[[[ def ]]]\n");
    ColorKeyCollection colors(config.get(), nullptr);
    std::vector<wxString> names;
    for (unsigned i = 0; i < colors.GetCount(); ++i) names.push_back(colors[i].GetName());
    const std::vector<wxString> want = {"/LIGHT", "/MYRED", "/MYCMYK", "/SPOT", "/SPOT2", "/GRAD", "/CMT", "/A",
                                        "/B", "/NUM"};
    EXPECT_EQ(names, want);
    ColorKey k;
    double r, g, b;
    ASSERT_TRUE(colors.GetColorKey("/LIGHT", &k));
    k.GetRGB(&r, &g, &b);
    EXPECT_DOUBLE_EQ(g, 0.8);
    // With no cyan and no black, [0 1 1 0] gives full red, and full magenta takes green down to 0.
    ASSERT_TRUE(colors.GetColorKey("/MYCMYK", &k));
    k.GetRGB(&r, &g, &b);
    EXPECT_EQ(r, 1.0);
    EXPECT_EQ(g, 0.0);
    ASSERT_TRUE(colors.GetColorKey("/SPOT", &k));
    EXPECT_EQ(k.GetColorType(), QZV_COLOR_SCS);
    EXPECT_EQ(k.GetDefinition(), "[0.1 0.2 0.3 /SCS_PANTONE]");
    ASSERT_TRUE(colors.GetColorKey("/GRAD", &k));
    EXPECT_TRUE(k.IsGradientFillColor());
    EXPECT_EQ(k.GetDefinition(), "[1 2 3 4 5 6]");
    ASSERT_TRUE(colors.GetColorKey("/B", &k));
    k.GetRGB(&r, &g, &b);
    EXPECT_EQ(b, 1.0);
    // A value that is no number does not reject the key; it reads as 0.
    ASSERT_TRUE(colors.GetColorKey("/NUM", &k));
    k.GetRGB(&r, &g, &b);
    EXPECT_EQ(r, 0.0);
    EXPECT_FALSE(colors.GetColorKey("/TOUCH", &k));
    EXPECT_EQ(colors.GetCustomColorKeysIndex(), -1);
}

TEST_F(KeyCollections, CustomColourFilesNamedByTheRunFile) {
    Write("src/qmf.gep", "/LIGHT 0.8 def\n");
    // Only /C1 and /C2 count: /C3 has two values and the last two lines have no usable key. With
    // /LIGHT that makes three keys.
    Write("src/used.cck", "/C1 [0 0 0 1] def\n/C2 [1 0 0] SETCOL\n/C3 [1 0] def\nbroken [ def\n[0 0 0] def\n");
    Write("src/unused.cck", "/U1 [0 0 0 1] def\n");
    const std::string used = "(%os%" + qmf + "/src/used.cck)";
    // The first line is a comment as a whole. The second must count although its file name
    // contains "%os%" and a comment follows "run".
    Write("src/zedoda.run", "% " + used + " run\n" + used + " run % custom colours\n");
    ColorKeyCollection colors(config.get(), nullptr);
    ASSERT_EQ(colors.GetCount(), 3u);
    EXPECT_EQ(colors[1].GetName(), "/C1");
    EXPECT_EQ(colors[2].GetName(), "/C2");
    // The index is that of the first custom key, which comes after the one key from qmf.gep.
    EXPECT_EQ(colors.GetCustomColorKeysIndex(), 1);

    // Not named (only in a comment, or behind a "%"): no custom keys.
    Write("src/zedoda.run", "% " + used + " run\nx % " + used + " run\n");
    // Reset must drop the old keys as well as read again, so three keys become one and the index
    // returns to -1.
    colors.Reset();
    EXPECT_EQ(colors.GetCount(), 1u);
    EXPECT_EQ(colors.GetCustomColorKeysIndex(), -1);
}

TEST_F(KeyCollections, GepAndBatKeysInFileOrder) {
    // The width is cut, not rounded, so 2.6 becomes 2. Both /BOX1 lines are kept, BOX2 without its
    // slash is skipped, and /THIN stays although its width is no number.
    Write("src/qmf.gep", "/BOX1 2.6 SETGEP\n/BOX1 1 SETGEP\nBOX2 1 SETGEP\n/THIN x SETGEP\n/LIGHT 0.8 def\n");
    // A key counts only at the start of a line. /BK1, /BK2 and the repeated /BK1 join "(none)" to
    // make four.
    Write("src/qmf.bat", "/BK1 [ ... ] SETBAT\n% /NO\nfoo /X\n/BK2\n/BK1\n");
    GEPKeyCollection geps(config.get(), nullptr);
    ASSERT_EQ(geps.GetCount(), 3u);
    EXPECT_EQ(geps[0].GetLineWidth().GetWidth(), 2);
    EXPECT_EQ(geps[2].GetName(), "/THIN");
    GEPKey g;
    EXPECT_EQ(geps.GetGEPKey("/BOX1", &g), 1);
    EXPECT_EQ(g.GetLineWidth().GetWidth(), 1);  // the last match wins
    BATKeyCollection bats(config.get(), nullptr);
    ASSERT_EQ(bats.GetCount(), 4u);
    EXPECT_EQ(bats[0].GetName(), "(none)");
    EXPECT_EQ(bats[1].GetName(), "/BK1");
    EXPECT_EQ(bats[3].GetName(), "/BK1");
    BATKey b;
    EXPECT_EQ(bats.GetBATKey("/NO", &b), 0);
    // A failed BAT lookup hands back the "(none)" key instead of leaving the object alone.
    EXPECT_EQ(b.GetName(), "(none)");
}

TEST_F(KeyCollections, InstancesShareOneArrayThatTheLastEmpties) {
    Write("src/qmf.gep", "/BOX1 2 SETGEP\n");
    auto first = std::make_unique<GEPKeyCollection>(config.get(), nullptr);
    Write("src/qmf.gep", "/BOX1 2 SETGEP\n/BOX2 2 SETGEP\n");
    auto second = std::make_unique<GEPKeyCollection>(config.get(), nullptr);
    EXPECT_EQ(first->GetCount(), 2u);  // reloaded for every instance
    // Destroying one instance must not empty the array while another still uses it.
    second.reset();
    EXPECT_EQ(first->GetCount(), 2u);
    first.reset();
    // Built without a config, the probe is expected to load nothing, so its count shows whether
    // the last instance left keys behind.
    GEPKeyCollection probe(nullptr, nullptr);
    EXPECT_EQ(probe.GetCount(), 0u);
}
