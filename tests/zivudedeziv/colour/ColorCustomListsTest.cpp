// The custom colour lists dialog: row texts, names, what OK stores, and the
// list editing through the dialog's buttons with the lists in a scratch home.
#include <wx/checklst.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/textdlg.h>

#include "colour/ColorBuilders.h"
#include "colour/ColorCustomLists.h"
#include "ColorFixture.h"
#include "framework/MyDialog.h"
#include "config/QRNConfig.h"
#include "TestUtil.h"
#include "keys/ZORPColorLists.h"
#include "keys/ZORPKeyCollections.h"

namespace {

using ColorListNames = ColorRequestTest;

// Exercises the custom colour lists first through free functions that need no dialog, then through
// the real dialog. For the dialog tests the fixture writes a small list file, builds a collection
// and hands it to the menu; queued answer functions then play the user while
// ZORPCustomColorListsCmd runs. Results are judged in three places: the dialog's controls, the
// menu's result position, and a newly built collection that shows what was stored. Answers are
// used in the order they were queued, so the answer for a box must be queued before the press that
// opens it.
TEST_F(ColorListNames, RowTextsAndNames) {
    EXPECT_EQ(ColorListRowText("Reds", 3), "Reds   (3 Colors in List)");
    // The name is what stands before the three blanks and the count, so parentheses inside a name
    // survive: "A (b)   (0 Colors in List)" gives "A (b)". Text without that suffix, such as
    // "(x)", comes back whole.
    const struct {
        const char *row, *name;
    } cases[] = {
        {"", ""},
        {"Reds   (3 Colors in List)", "Reds"},
        {"A (b)   (0 Colors in List)", "A (b)"},
        {"(x)", "(x)"},
        {"plain", "plain"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetColorListName(c.row), c.name) << c.row;

    RecordingRequest& r = PrepareAt("|x");
    // The check trims the name in place, so " Reds " comes back as "Reds". An empty name passes
    // without a box, while a comma, a slash or an equals sign costs one box and leaves the name as
    // typed. The list file itself uses commas between entries and an equals sign after a name.
    const struct {
        const char* typed;
        bool ok;
        const char* name;
    } names[] = {{" Reds ", true, "Reds"}, {"", true, ""}, {"a,b", false, "a,b"}, {"a/b", false, "a/b"},
                 {"a=b", false, "a=b"}};
    for (const auto& c : names) {
        wxString name = c.typed;
        // Boxes pile up on the request, which the loop shares between cases, so without this the
        // count of a refused name would carry over into the next one.
        r.boxes.clear();
        EXPECT_EQ(CheckColorListName(r, name), c.ok) << c.typed;
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(r.boxes.size(), c.ok ? 0u : 1u) << c.typed;
    }
    // This relies on the table ending with a refused name: the box of "a=b" is still recorded
    // here. With an accepted name last there would be no element to index.
    EXPECT_EQ(r.boxes[0].caption, "Custom Color Lists Dialog");

    wxArrayString rows;
    rows.Add(ColorListRowText("A", 2));
    rows.Add(ColorListRowText("B", 0));
    wxArrayString a;
    a.Add("/RED");
    a.Add("/GREEN");
    // Rows, colours and check marks run in parallel by row. Names are cut back out of the row
    // texts and the colours of a row are joined with commas. B has no colours, so its contents are
    // an empty string and the joined text ends in a bare bar.
    const ColorListResults out = CollectColorListResults(rows, {a, {}}, {false, true});
    EXPECT_EQ(wxJoin(out.names, '|'), "A|B");
    EXPECT_EQ(wxJoin(out.contents, '|'), "/RED,/GREEN|");
    EXPECT_EQ(wxJoin(out.selected, '|'), "B");
}

// Gives the dialog tests a list file at the application's own configuration path, written before
// the collection is built. The fixture owns the collection and the menu gets a raw pointer, so the
// collection has to live as long as the command uses it.
class ColorListsDialog : public ColorDialogTest {
protected:
    void SetUp() override {
        ColorDialogTest::SetUp();
        path = std::string(QRNSharedFileConfig::GetAppIniConfigFilePath("tesk_colorlists").utf8_str());
        ASSERT_TRUE(zorptest::MakeDirs(path.substr(0, path.rfind('/'))));
        // Blues is named but has no line of its own, so it starts with zero colours; as the entry
        // in SelectedLists it starts checked. Reds starts unchecked with two colours.
        ASSERT_TRUE(zorptest::WriteFile(path, "ListNames=Reds,Blues\nSelectedLists=Blues\nReds=/RED,/DARKRED\n"));
        lists = std::make_unique<ColorListCollection>();
    }
    void TearDown() override {
        lists.reset();
        ColorDialogTest::TearDown();
    }
    // MenuAt builds a new menu and destroys the previous one, so a reference from an earlier Open
    // is dead after the next call.
    MyMenu& Open() {
        MyMenu& m = MenuAt("|x", false);
        m.m_colorLists = lists.get();
        return m;
    }
    static ColorListSlots& Slots(wxDialog* d) { return static_cast<MyDialog*>(d)->m_text.colorLists; }
    // ProcessEvent runs the button's handler before it returns, including a box that the handler
    // opens. The id must belong to a window in the dialog, since the result of FindWindow is used
    // unchecked.
    static void Press(wxDialog* d, int id) {
        wxCommandEvent e(wxEVT_BUTTON, id);
        e.SetEventObject(d->FindWindow(id));
        d->FindWindow(id)->GetEventHandler()->ProcessEvent(e);
    }
    // The typed text is captured by value because the answer runs later, when the name dialog
    // opens and this function has long returned.
    static void Name(const wxString& typed) {
        zorptest::ModalAnswerer::Get().Expect([typed](wxDialog* d) {
            static_cast<wxTextEntryDialog*>(d)->SetValue(typed);
            return wxID_OK;
        });
    }
    static wxArrayString Rows(wxDialog* d) {
        wxArrayString rows;
        for (unsigned i = 0; i < Slots(d).names->GetCount(); ++i) rows.Add(Slots(d).names->GetString(i));
        return rows;
    }

    std::string path;
    std::unique_ptr<ColorListCollection> lists;
};

TEST_F(ColorListsDialog, EditListsAndSave) {
    MyMenu& m = Open();
    // Nothing in this block runs until the command further down opens the dialog; here it is
    // merely queued.
    AnswerOK([](wxDialog* d) {
        ColorListSlots& s = Slots(d);
        ASSERT_EQ(s.names->GetCount(), 2u);
        EXPECT_EQ(s.names->GetString(0), "Reds   (2 Colors in List)");
        EXPECT_FALSE(s.names->IsChecked(0));
        EXPECT_TRUE(s.names->IsChecked(1));
        // This test attaches no colour keys to the menu, so there is no palette to choose from and
        // the selection count starts at zero.
        EXPECT_FALSE(s.palette->IsEnabled());
        EXPECT_EQ(s.paletteLabel->GetLabel(), "Custom Color Palette  (0 Colors Selected)");
        EXPECT_FALSE(s.unsaved);
        auto& answers = zorptest::ModalAnswerer::Get();
        // Nothing selected: the buttons that need a row say so.
        for (int id : {6382, 6386, 6387}) {
            answers.Expect(wxID_OK);
            Press(d, id);
        }
        // A blank-padded duplicate is refused; a name the file cannot keep too.
        Name(" Reds ");
        // A refused name takes two answers, first the typed text and then the box that refuses it.
        // An accepted name, as with Greens below, takes just the first.
        answers.Expect(wxID_OK);
        Press(d, 6385);
        Name("a=b");
        answers.Expect(wxID_OK);
        Press(d, 6385);
        EXPECT_EQ(s.names->GetCount(), 2u);
        EXPECT_FALSE(s.unsaved);
        Name(" Greens");
        Press(d, 6385);
        ASSERT_EQ(s.names->GetCount(), 3u);
        EXPECT_EQ(s.names->GetString(2), "Greens   (0 Colors in List)");
        EXPECT_TRUE(s.unsaved);
        // Rename Blues, keeping its check mark; delete Reds.
        s.names->SetSelection(1);
        Name("Sky");
        Press(d, 6387);
        EXPECT_EQ(s.names->GetString(1), "Sky   (0 Colors in List)");
        EXPECT_TRUE(s.names->IsChecked(1));
        s.names->SetSelection(0);
        // Deleting asks for confirmation. Afterwards Sky moves up from row 1 to row 0, and the
        // selection made further down counts in that new order.
        answers.Expect(wxID_YES);
        Press(d, 6386);
        EXPECT_EQ(wxJoin(Rows(d), '|'), "Sky   (0 Colors in List)|Greens   (0 Colors in List)");
        // The stored colours run parallel to the rows, so a deleted row must take its entry along
        // or later rows would show the colours of a neighbour.
        ASSERT_EQ(s.colors.size(), 2u);
        // Without custom colours nothing can be selected and saved.
        Press(d, 6384);
        EXPECT_EQ(s.palette->GetSelectedItemCount(), 0);
        s.names->SetSelection(0);
        // Saving asks for confirmation even with nothing selected, and the yes leaves the list
        // empty.
        answers.Expect(wxID_YES);
        Press(d, 6382);
        EXPECT_TRUE(s.colors[0].empty());
    });
    ZORPCustomColorListsCmd(m);
    // OK leaves the position at -2, while the cancelled dialogs in the next test leave -1.
    EXPECT_EQ(m.m_resultPos, -2);
    const auto& seen = zorptest::ModalAnswerer::Get().Seen();
    ASSERT_GE(seen.size(), 4u);
    // Entry 0 is the lists dialog itself, so the first box it opened is entry 1.
    EXPECT_EQ(seen[1].message, "Please select a color list name.");
    EXPECT_EQ(seen[1].title, "Custom Color Lists Dialog");

    // Stored for every instance and for the next opening.
    ColorListCollection reread;
    ASSERT_EQ(reread.GetCount(), 2);
    EXPECT_EQ(reread[0].GetName(), "Sky");
    EXPECT_EQ(reread[1].GetName(), "Greens");
    EXPECT_EQ(wxJoin(reread.GetSelectedListNames(), ','), "Sky");
}

TEST_F(ColorListsDialog, CancelAsksOnlyWithUnsavedChanges) {
    MyMenu& m = Open();
    zorptest::ModalAnswerer::Get().Expect([](wxDialog* d) {
        // The answer runs without the dialog on screen, so it is shown by hand. Otherwise IsShown
        // would be false from the start and could not tell whether Cancel closed it.
        d->Show();
        Press(d, 5101);
        EXPECT_FALSE(d->IsShown());
        return 5101;
    });
    ZORPCustomColorListsCmd(m);
    EXPECT_EQ(m.m_resultPos, -1);

    MyMenu& again = Open();
    zorptest::ModalAnswerer::Get().Expect([](wxDialog* d) {
        d->Show();
        Slots(d).names->Check(0, true);
        // Check changes the mark without sending an event, so the toggle is sent by hand; the
        // dialog learns of the change from it. The first Cancel is then answered No and keeps the
        // dialog open, the second is answered Yes and drops the change.
        wxCommandEvent toggled(wxEVT_CHECKLISTBOX, 6389);
        toggled.SetInt(0);
        toggled.SetEventObject(Slots(d).names);
        Slots(d).names->GetEventHandler()->ProcessEvent(toggled);
        zorptest::ModalAnswerer::Get().Expect(wxID_NO);
        Press(d, 5101);
        EXPECT_TRUE(d->IsShown());
        zorptest::ModalAnswerer::Get().Expect(wxID_YES);
        Press(d, 5101);
        EXPECT_FALSE(d->IsShown());
        return 5101;
    });
    ZORPCustomColorListsCmd(again);
    EXPECT_EQ(again.m_resultPos, -1);
    ColorListCollection reread;
    EXPECT_EQ(wxJoin(reread.GetSelectedListNames(), ','), "Blues");
}

// A list shows its colours in the palette; Select All and Save To List fill
// another list; a second opening reuses the swatches of the first.
TEST_F(ColorListsDialog, PaletteOfCustomKeys) {
    Write("src/used.cck", "/RED [1 0 0] def\n/MID [.5 0 0] SETCOL\n/DARKRED [0 .2 0 .6] def\n");
    Write("src/zedoda.run", "(%os%" + std::string(QmfDir().utf8_str()) + "/src/used.cck) run\n");
    ColorKeyCollection keys(config.get(), nullptr);
    // The run file names the key file by its path, and this stops the test early if the collection
    // did not pick it up, since the palette checks below need its three keys.
    ASSERT_EQ(keys.GetCustomColorKeysIndex(), 0);
    wxImageList* swatches = nullptr;
    MyMenu& m = Open();
    m.m_colorKeys = &keys;
    AnswerOK([&swatches](wxDialog* d) {
        ColorListSlots& s = Slots(d);
        ASSERT_EQ(s.palette->GetItemCount(), 3);
        EXPECT_EQ(s.palette->GetItemText(1), "/MID");
        swatches = s.palette->GetImageList(wxIMAGE_LIST_SMALL);
        ASSERT_TRUE(swatches);
        EXPECT_EQ(swatches->GetImageCount(), 3);
        s.names->SetSelection(0);
        // SetSelection sends no event either, so the list box event that makes the dialog show the
        // colours of Reds is sent by hand.
        wxCommandEvent chosen(wxEVT_LISTBOX, 6389);
        chosen.SetInt(0);
        chosen.SetEventObject(s.names);
        s.names->GetEventHandler()->ProcessEvent(chosen);
        EXPECT_EQ(s.palette->GetSelectedItemCount(), 2);
        // Reds holds /RED and /DARKRED, which are palette rows 0 and 2, so /MID between them must
        // stay unselected.
        EXPECT_EQ(s.palette->GetItemState(1, wxLIST_STATE_SELECTED), 0);
        EXPECT_EQ(s.paletteLabel->GetLabel(), "Custom Color Palette  (2 Colors Selected)");
        Press(d, 6384);
        EXPECT_EQ(s.paletteLabel->GetLabel(), "Custom Color Palette  (3 Colors Selected)");
        s.names->SetSelection(1);
        zorptest::ModalAnswerer::Get().Expect(wxID_YES);
        Press(d, 6382);
        EXPECT_EQ(s.names->GetString(1), "Blues   (3 Colors in List)");
        // Saving rewrites the row text with the new count, and the check mark Blues had from the
        // file must survive that.
        EXPECT_TRUE(s.names->IsChecked(1));
        Press(d, 6383);
        EXPECT_EQ(s.palette->GetSelectedItemCount(), 0);
    });
    ZORPCustomColorListsCmd(m);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[1].message,
              "Save 3 colors to selected list? (overwrites current list)");
    ColorListCollection reread;
    ColorList blues;
    ASSERT_EQ(reread.GetList("Blues", &blues), 1);
    EXPECT_EQ(wxJoin(blues.GetList(), ','), "/RED,/MID,/DARKRED");

    MyMenu& again = Open();
    again.m_colorKeys = &keys;
    wxImageList* reused = nullptr;
    zorptest::ModalAnswerer::Get().Expect([&reused](wxDialog* d) {
        reused = Slots(d).palette->GetImageList(wxIMAGE_LIST_SMALL);
        return 5101;
    });
    ZORPCustomColorListsCmd(again);
    // Equal pointers mean reuse just because the image list outlives the first dialog. A list
    // handed over with AssignImageList would be deleted together with the control.
    EXPECT_EQ(reused, swatches);
}

// A list file that cannot be written keeps the dialog open and says so.
TEST_F(ColorListsDialog, FailedWriteIsShown) {
    // The configuration layer logs its own refusal of the unreadable file;
    // this test looks at the dialog's message.
    wxLogNull noConfigLog;
    MyMenu& m = Open();
    zorptest::ModalAnswerer::Get().Expect([this](wxDialog* d) {
        d->Show();
        Slots(d).names->Check(0, true);
        // A folder where the file should be: the write cannot replace it.
        EXPECT_TRUE(wxRemoveFile(wxString::FromUTF8(path)));
        EXPECT_TRUE(wxMkdir(wxString::FromUTF8(path)));
        zorptest::ModalAnswerer::Get().Expect(wxID_OK);
        Press(d, 5100);
        EXPECT_TRUE(d->IsShown());
        // The refused save left the dialog open, so the answer hides it and reports Cancel, which
        // gives the -1 checked below.
        d->Hide();
        return 5101;
    });
    ZORPCustomColorListsCmd(m);
    EXPECT_EQ(m.m_resultPos, -1);
    const auto& seen = zorptest::ModalAnswerer::Get().Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[1].message.StartsWith("The color lists could not be saved in")) << seen[1].message;
    // Frees the path again, as a folder left there would block a later write of the list file.
    wxRmdir(wxString::FromUTF8(path));
}

}  // namespace
