// Find in project: matching over decoded lines, the result view over text
// resources, and the dialog with its history.
#include "EngineFixture.h"
#include "find/FindInFilesDialog.h"
#include "find/FindInFilesSearch.h"
#include "find/FindInFilesView.h"
#include "text/ZORPByteString.h"
#include "ZORPTextCtrlFactory.h"
#include "ZORPTextCtrlFactory_MSW.h"
#include "ZORPTextCtrlImpl.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/sstream.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

wxString Sjis(const char* bytes) { return ZORPBytesToText(wxString::From8BitData(bytes), 932); }

}  // namespace

TEST(FindInProjectMatch, FirstMatchColumnInCharacters) {
    struct Case {
        wxString line;
        wxString find;
        bool wholeWord;
        bool matchCase;
        long column;
    } cases[] = {
        {"(a) SHL (b) SHL", "SHL", false, true, 4},  // first of two
        {"(a) SHL", "shl", false, false, 4},
        {"(a) SHL", "shl", false, true, -1},
        {"SHL(x)", "SHL", true, true, -1},  // the only token is SHL(x)
        {"10\t SHL  (x)", "SHL", true, true, 4},
        {"SHLX SHL", "SHL", true, false, 5},
        {wxString::FromUTF8("\xC3\x84\xC3\x96 shl"), "SHL", false, false, 3},  // after two two-byte characters
        {wxString::FromUTF8("\xC3\xA4" "bc"), wxString::FromUTF8("\xC3\x84" "BC"), false, false, 0},
        {wxString::FromUTF8("\xF0\x9F\x98\x80" "abc"), "abc", false, true, 2},  // a surrogate pair counts two
        {"abc", "", false, false, -1},
        // Shift-JIS: 0x83 0x61 is a katakana whose trail byte is "a"; folding
        // bytes would turn it into 0x83 0x41, another katakana.
        {Sjis("\x83\x61"), Sjis("\x83\x41"), false, false, -1},
        {Sjis("\x83\x61\x83\x41"), Sjis("\x83\x41"), false, false, 1},
        // Trail bytes 0x5C (backslash) are no characters of their own.
        {Sjis("\x95\x5C\x83\x5C x"), "X", false, false, 3},
        {Sjis("\x95\x5C\x83\x5C x"), "\\", false, false, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.column, FindInFilesMatchColumn(c.line, c.find, c.wholeWord, c.matchCase))
            << c.line.utf8_str() << " / " << c.find.utf8_str();
    }
}

TEST(FindInProjectMatch, LocatorsRoundTripAndRejectGarbage) {
    wxString name;
    long start = 0, end = 0;
    ASSERT_TRUE(ParseFindInFilesLocator(FindInFilesLocator("a|b.seg", 12, 15), &name, &start, &end));
    EXPECT_EQ("a|b.seg", name);
    EXPECT_EQ(12, start);
    EXPECT_EQ(15, end);
    for (const char* bad : {"", "name", "name|1", "name|x|2", "|1|"})
        EXPECT_FALSE(ParseFindInFilesLocator(bad, &name, &start, &end)) << bad;
}

namespace {

class FindInProjectView : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        view = new FindInFilesView(window, wxID_ANY);
    }
    wxString Line(long n) { return view->GetLineText(n); }
    // The control's characters a locator covers.
    wxString Covered(ZORPTextCtrl* text, const wxString& locator) {
        wxString name;
        long start = 0, end = 0;
        if (!ParseFindInFilesLocator(locator, &name, &start, &end)) return "<bad locator>";
        text->SetSelection(start, end);
        return ZORPBytesToText(text->GetStringSelection(), FindInFilesLineCodePage(text));
    }
    FindInFilesView* view = nullptr;
};

}  // namespace

TEST_F(FindInProjectView, ListsOneLinePerMatchWithCharacterLocators) {
    zorptest::EnvOverride codePage("ZORP_CODEPAGE", "65001");
    ZORPResource* a = Make("seg", Write("a.seg", "%!\n(one) SHL (two) SHL\n\xC3\x84\xC3\x96 shl\n"));
    ZORPResource* b = Make("seg", Write("b.seg", "nothing here\n"));
    ASSERT_TRUE(a->GetTextCtrl() && b->GetTextCtrl());
    const int bumps = frame->bumps;
    view->Search({a, b}, "shl", false, false);
    EXPECT_EQ(bumps + 2, frame->bumps);  // one animation step per hit

    EXPECT_EQ("  Searching for 'shl'...", Line(0));
    EXPECT_EQ("  a.seg(2): (one) SHL (two) SHL", Line(1));
    EXPECT_TRUE(Line(2).StartsWith("  a.seg(3): ")) << Line(2);
    EXPECT_TRUE(Line(2).EndsWith(" shl")) << Line(2);
    EXPECT_EQ("  2 occurrences(s) have been found.  Double-click on a result line to view source.", Line(3));
    ZORPTextCtrl* text = a->GetTextCtrl();
    const long line2 = text->XYToPosition(0, 1);
    ASSERT_EQ(2u, view->GetLocators().size());
    EXPECT_EQ(wxString::Format("a.seg|%ld|%ld", line2 + 6, line2 + 9), view->GetLocators()[0]);
    // After the two non-ASCII characters the locator still covers the match.
    EXPECT_EQ("shl", Covered(text, view->GetLocators()[1]));
    EXPECT_TRUE(view->HasResults());
    EXPECT_FALSE(view->IsEditable());
    // Header and summary lines point nowhere.
    EXPECT_EQ("", view->GetLocatorOfLine(0));
    EXPECT_EQ(view->GetLocators()[1], view->GetLocatorOfLine(2));
    EXPECT_EQ("", view->GetLocatorOfLine(3));
}

TEST_F(FindInProjectView, NothingFoundIgnoresDoubleClicks) {
    ZORPResource* a = Make("seg", Write("a.seg", "(one) SHL\n"));
    view->Search({a}, "SHOW", false, true);
    EXPECT_EQ("  Cannot find the string 'SHOW'.", Line(1));
    EXPECT_FALSE(view->HasResults());
    EXPECT_EQ("", view->GetLocatorOfLine(1));
    view->Search({}, "SHL", false, true);
    EXPECT_EQ("  Cannot find the string 'SHL'.", Line(1));
}

TEST_F(FindInProjectView, ShiftJisResourceFoldsCharactersAndCountsThem) {
    zorptest::EnvOverride codePage("ZORP_CODEPAGE", "932");
    // Katakana with an "a" trail byte, a kanji with a backslash trail byte
    // (escaped in the file), then a word.
    ZORPResource* s = Make("seg", Write("s.seg", "%!ZORP encoding='Shift_JIS'\r\n\x83\x61 \x95\x5C\\ shl\r\n"));
    ZORPTextCtrl* text = s->GetTextCtrl();
    ASSERT_TRUE(text);
    ASSERT_EQ(932, FindInFilesLineCodePage(text));
    const wxString line = ZORPBytesToText(text->GetLineText(1), 932);
    const long at = static_cast<long>(line.find("shl"));
    ASSERT_GT(at, 0);

    view->Search({s}, "SHL", false, false);
    ASSERT_EQ(1u, view->GetLocators().size());
    const long start = text->XYToPosition(0, 1) + at;
    EXPECT_EQ(wxString::Format("s.seg|%ld|%ld", start, start + 3), view->GetLocators()[0]);
    EXPECT_EQ("shl", Covered(text, view->GetLocators()[0]));
    EXPECT_EQ("  s.seg(2): " + line, Line(1));

    // "A" folds to nothing in 0x83 0x61: no byte of a character is folded.
    view->Search({s}, Sjis("\x83\x41"), false, false);
    EXPECT_FALSE(view->HasResults());
    view->Search({s}, Sjis("\x83\x61"), true, false);
    ASSERT_EQ(1u, view->GetLocators().size());
    EXPECT_EQ(Sjis("\x83\x61"), Covered(text, view->GetLocators()[0]));
}

TEST_F(FindInProjectView, GeneratedJobSkipsTemporaryResources) {
    ZORPResource* t = Make("unk", Write("_FCALL.tmp", "(x) SHL\n"));
    ZORPResource* a = Make("seg", Write("a.seg", "(x) SHL\n"));
    ASSERT_TRUE(t->GetTextCtrl());
    ZORPIDE().driverJob = true;
    view->Search({t, a}, "SHL", false, true);
    ASSERT_EQ(1u, view->GetLocators().size());
    EXPECT_TRUE(view->GetLocators()[0].StartsWith("a.seg|"));
    ZORPIDE().driverJob = false;
    view->Search({t, a}, "SHL", false, true);
    EXPECT_EQ(2u, view->GetLocators().size());
}

namespace {

// The whole-text search beside the line-by-line one, on both source text
// controls: the same lines, columns and line texts.
class FindInProjectWholeText : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "t");
        if (std::string(GetParam()) == "own")
            factory.reset(new ZORPTextCtrlFactory_QRN);
        else
            factory.reset(new ZORPTextCtrlFactory_MSW);
    }
    void TearDown() override { frame->Destroy(); }
    struct Hit {
        long line, column;
        wxString text;
    };
    using Search = void (*)(ZORPTextCtrl*, const wxString&, bool, bool, const FindInFilesHit&);
    static std::vector<Hit> Run(Search search, ZORPTextCtrl* text, const wxString& find, bool word, bool match) {
        std::vector<Hit> hits;
        search(text, find, word, match, [&](long line, long column, const wxString& lineText) {
            hits.push_back({line, column, lineText});
        });
        return hits;
    }

    zorptest::TempDir dir;
    wxFrame* frame = nullptr;
    std::unique_ptr<ZORPTextCtrlFactory> factory;
};

}  // namespace

TEST_P(FindInProjectWholeText, FindsWhatTheLineByLineSearchFinds) {
    zorptest::EnvOverride codePage("ZORP_CODEPAGE", "65001");
    struct Case {
        std::string file;
        const char* find;  // UTF-8
        bool wholeWord, matchCase;
        size_t hits;
    };
    // Long enough for the bulk scans: every kind of line end, matches far
    // apart and close together.
    std::string longText = "%!ZORP encoding='UTF-8'\r\n";
    const char* const ends[] = {"\r\n", "\n", "\r"};
    for (int i = 0; i < 400; ++i) {
        longText += i % 37 == 5 || i % 101 == 0 ? "(Stra\xC3\x9F" "e) SHL % M\xC3\x9CLLER m\xC3\xBCller"
                                                 : "72 700 MOVETO (Stra\xC3\x9F" "e) SHL % Kunde Schmidt";
        longText += ends[i % 3];
    }
    std::vector<Case> cases = {
        {longText, "m\xC3\xBCller", false, false, 15},
        {longText, "m\xC3\xBCller", true, true, 15},
        {longText, "kunde", false, false, 385},
        // Latin-1: the umlaut in both cases, two matches on one line, CR LF.
        {"%!\r\nM\xFCller m\xFCller\r\nx\r\nM\xDCLLER\r\nmuller\r\n", "m\xC3\xBCller", false, false, 2},
        {"%!\r\nM\xFCller m\xFCller\r\nM\xDCLLER\r\n", "M\xC3\x9CLLER", false, true, 1},
        // LF only, lone CRs, a last line without a break.
        {"%!\nab\rcd\rab\n\nab", "AB", false, false, 3},
        // CR CR LF: the controls count these lines differently.
        {"%!\r\r\nab\r\r\nab\r\n", "ab", false, true, 2},
        // Whole words end at blanks, tabs and line breaks only.
        {"%!\r\nSHL(x) SHLX\r\n(a)\tSHL\r\nSHL\r\n", "shl", true, false, 2},
        {"%!\r\nSHL(x) SHLX\r\n(a)\tSHL\r\n", "SHL(x) SHLX", true, false, 0},
        // UTF-8: a surrogate pair before the match, the long s folding to S.
        {"%!ZORP encoding='UTF-8'\r\n\xF0\x9F\x98\x80 shl\r\n\xC5\xBFhl\r\n", "SHL", false, false, 2},
        {"%!ZORP encoding='UTF-8'\r\n\xF0\x9F\x98\x80 shl\r\n", "\xF0\x9F\x98\x80", false, true, 1},
        // Shift_JIS: no byte of a character is folded ("a" trail byte).
        {"%!ZORP encoding='Shift_JIS'\r\n\x83\x61 \x95\x5C\\ shl\r\n\x83\x41\r\n", "\xE3\x82\xA2", false, false, 1},
        {"%!ZORP encoding='Shift_JIS'\r\n\x83\x61 \x95\x5C\\ shl\r\n", "\xE8\xA1\xA8\\ SHL", false, false, 1},
        // A guillemet of the code part; a question mark.
        {"%!\r\n\xAB x \xBB def\r\n(why?) SH\r\n", "\xC2\xABx", false, false, 0},
        {"%!\r\n\xAB x \xBB def\r\n(why?) SH\r\n", "\xC2\xAB x", false, false, 1},
        {"%!\r\n\xAB x \xBB def\r\n(why?) SH\r\n", "y?", false, false, 1},
        {"%!\r\nnone\r\n", "zz", false, false, 0},
    };
    cases.push_back({longText + "\r\r\nKunde\r\n", "kunde", false, false, 386});
    wxFileConfig config{"t", "t", dir.Join("t.ini"), "", wxCONFIG_USE_LOCAL_FILE};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.substr(0, 60) + " / " + c.find);
        const std::string path = dir.Join("r.zorp");
        std::ofstream(path, std::ios::binary) << c.file;
        std::unique_ptr<ZORPTextCtrl> text(
            factory->Create(nullptr, nullptr, nullptr, &config, frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0));
        ASSERT_TRUE(text->LoadFile(path));
        const wxString find = wxString::FromUTF8(c.find);
        const std::vector<Hit> each = Run(FindInFilesSearchEachLine, text.get(), find, c.wholeWord, c.matchCase);
        const std::vector<Hit> whole = Run(FindInFilesSearchText, text.get(), find, c.wholeWord, c.matchCase);
        EXPECT_EQ(c.hits, each.size());
        ASSERT_EQ(each.size(), whole.size());
        // Where the whole text stands for the lines, it finds them itself.
        std::vector<long> candidates;
        if (FindInFilesCandidateLines(text.get(), find, c.wholeWord, c.matchCase, candidates) &&
            find.find('?') == wxString::npos) {
            std::vector<long> lines;
            for (const Hit& h : each) lines.push_back(h.line);
            EXPECT_EQ(lines, candidates);
        }
        for (size_t i = 0; i < each.size(); ++i) {
            EXPECT_EQ(each[i].line, whole[i].line) << i;
            EXPECT_EQ(each[i].column, whole[i].column) << i;
            EXPECT_EQ(each[i].text, whole[i].text) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Both, FindInProjectWholeText, testing::Values("own", "native"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

namespace {

class FindInProjectDialog : public testing::Test {
protected:
    void SetUp() override { zorptest::ModalAnswerer::Get().Reset(); }
    void TearDown() override { EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u); }

    // Runs the dialog; the handler types and presses a button.
    void Run(FindInFilesDialog& dialog, const char* typed, int button, bool wholeWord) {
        zorptest::ModalAnswerer::Get().Expect([&](wxDialog* d) {
            for (wxWindow* child : d->GetChildren()) {
                if (auto* combo = dynamic_cast<wxComboBox*>(child)) {
                    opened = combo->GetValue();
                    items = combo->GetStrings();
                    if (typed) combo->SetValue(typed);
                }
                if (auto* box = dynamic_cast<wxCheckBox*>(child)) {
                    checks.push_back(box->GetValue());
                    if (box->GetLabel() == "Match &whole word only") box->SetValue(wholeWord);
                }
            }
            wxCommandEvent click(wxEVT_BUTTON, button);
            d->ProcessWindowEvent(click);
            return 0;
        });
        dialog.ShowModal();
    }

    wxStringInputStream empty{wxString()};
    wxFileConfig config{empty};
    wxString opened;
    wxArrayString items;
    std::vector<bool> checks;
};

}  // namespace

TEST_F(FindInProjectDialog, HistoryLoadsAndSavesWithoutRepeats) {
    struct Case {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"abc", "10abc|x|"},
        {"ab", "10ab|abc|x|"},
        {"abcd", "10abcd|x|"},  // abc is part of what is already there
    };
    for (const Case& c : cases) {
        config.Write("fifhistory", "10abc|x|");
        checks.clear();
        FindInFilesDialog dialog("", &config, nullptr, wxID_ANY, "Find In Project", wxDefaultPosition,
                                 wxSize(420, 150), wxCAPTION | wxTAB_TRAVERSAL);
        Run(dialog, c.typed, FindInFilesDialog::ID_FIND, true);
        EXPECT_EQ("abc", opened);
        ASSERT_EQ(2u, items.size());
        EXPECT_EQ("x", items[1]);
        EXPECT_EQ((std::vector<bool>{true, false}), checks);
        EXPECT_EQ(c.typed, dialog.GetFindString());
        EXPECT_TRUE(dialog.GetMatchWholeWord());
        EXPECT_FALSE(dialog.GetMatchCase());
        EXPECT_EQ(c.saved, config.Read("fifhistory", ""));
    }

    // Flag characters swallow the entries "0" and "1"; empty entries go.
    config.Write("fifhistory", "01||1|0|z|");
    FindInFilesDialog dialog("sel", &config, nullptr, wxID_ANY, "Find In Project", wxDefaultPosition,
                             wxSize(420, 150), wxCAPTION);
    Run(dialog, nullptr, FindInFilesDialog::ID_FIND, false);
    EXPECT_EQ("sel", opened);  // the selection wins over the history
    EXPECT_EQ("01sel|z|", config.Read("fifhistory", ""));
}

TEST_F(FindInProjectDialog, CancelKeepsTheHistoryAndYieldsNoText) {
    config.Write("fifhistory", "01abc|");
    FindInFilesDialog dialog("", &config, nullptr, wxID_ANY, "Find In Project", wxDefaultPosition, wxSize(420, 150),
                             wxCAPTION);
    Run(dialog, "other", FindInFilesDialog::ID_CANCEL, true);
    EXPECT_EQ("", dialog.GetFindString());
    EXPECT_EQ("01abc|", config.Read("fifhistory", ""));

    // No configuration: nothing is read or written.
    FindInFilesDialog bare("", nullptr, nullptr, wxID_ANY, "Find In Project", wxDefaultPosition, wxSize(420, 150),
                           wxCAPTION);
    Run(bare, "t", FindInFilesDialog::ID_FIND, false);
    EXPECT_EQ("t", bare.GetFindString());
}
