// The format toolbar of the running IDE over a small resource library: its
// lists, the settings query, what each handler tells the page layout, and the
// font dialog command.
#include "PageEditFixture.h"

#include "tools/AutoInsert.h"
#include "keys/FontKeyDialog.h"
#include "frame/ShellIds.h"
#include "keys/ZORPColorLists.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPResource.h"
#include "ui/ZORPTextCtrl.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

namespace {

wxArrayString Items(wxComboBox* combo) { return combo->GetStrings(); }

// Holds the values that the frame hands back through reference parameters, so a test can take them
// in one call and check them by name.
struct Settings {
    wxString font, size, color, background, gep;
    bool underline = false;
};

Settings Query(Frame* frame) {
    Settings s;
    frame->GetCurrentFontAndGraphicsSettings(s.font, s.size, s.color, s.background, s.gep, s.underline);
    return s;
}

}  // namespace

TEST_F(PageEditTest, CombosAreFilledFromTheLibraryAndTheQueryStripsSlashes) {
    // Starts the IDE with the fixture's page layout attached. That layout records the codes it is
    // sent in syncCodes.
    Frame* frame = StartWithLayout();
    ASSERT_NE(nullptr, frame);
    FormatToolBar* bar = frame->GetFormatToolBar();
    ASSERT_NE(nullptr, bar);

    ASSERT_EQ(2u, bar->fontCombo->GetCount());
    // An item is the key, padding and then the font name, so tests that choose a font have to give
    // the whole text with its spaces.
    EXPECT_EQ("/NCR          Courier", bar->fontCombo->GetString(0));
    EXPECT_EQ(0, bar->fontCombo->GetSelection());
    EXPECT_EQ("10", bar->sizeCombo->GetValue());

    // Built-in keys, then one header per list with known colours: L2 names none.
    wxArrayString colors = Items(bar->colorCombo);
    // Guards the fixed index below, which would be out of range on an empty list.
    ASSERT_GE(colors.size(), 5u);
    EXPECT_EQ(_("(none)"), colors[0]);
    EXPECT_EQ(wxNOT_FOUND, colors.Index(">>L2<<"));
    // The colours of a list follow its header directly, so they are checked by their distance from
    // it.
    const int header = colors.Index(">>L1<<");
    ASSERT_NE(wxNOT_FOUND, header);
    EXPECT_EQ("/GREEN", colors[header + 1]);
    EXPECT_EQ("/RED", colors[header + 2]);
    EXPECT_EQ("/BLACK", bar->colorCombo->GetStringSelection());

    EXPECT_EQ(_("(none)"), bar->batCombo->GetStringSelection());
    EXPECT_NE(wxNOT_FOUND, bar->batCombo->FindString("/BK1", true));
    EXPECT_EQ("/FBLACK", bar->gepCombo->GetStringSelection());
    EXPECT_NE(wxNOT_FOUND, bar->gepCombo->FindString("/GR_SHADE", true)) << "gradient colours follow the GEP keys";

    Settings s = Query(frame);
    EXPECT_EQ("NCR", s.font);
    EXPECT_EQ("10", s.size);
    EXPECT_EQ("BLACK", s.color);
    EXPECT_EQ("", s.background) << "no background for (none)";
    EXPECT_EQ("FBLACK", s.gep);
    EXPECT_FALSE(s.underline);
    EXPECT_TRUE(layout.syncCodes.empty()) << "filling notifies nobody";
}

TEST_F(PageEditTest, EachHandlerTellsThePageLayoutWhichSettingChanged) {
    Frame* frame = StartWithLayout();
    ASSERT_NE(nullptr, frame);
    FormatToolBar* bar = frame->GetFormatToolBar();
    layout.syncCodes.clear();

    // The combo is held as a pointer to member, so one loop can drive all four lists. The colour
    // list appears twice because a plain colour and a gradient send different codes.
    struct Case {
        wxComboBox* FormatToolBar::*combo;
        const char* item;
        int code;
    };
    const Case cases[] = {
        {&FormatToolBar::fontCombo, "/NHE          Helvetica", ZORP_SYNC_FONT_NAME},
        {&FormatToolBar::sizeCombo, "12", ZORP_SYNC_FONT_SIZE},
        {&FormatToolBar::colorCombo, "/RED", ZORP_SYNC_TEXT_COLOR},
        {&FormatToolBar::colorCombo, "/GR_SHADE", ZORP_SYNC_GRADIENT_COLOR},
        {&FormatToolBar::batCombo, "/BK2", ZORP_SYNC_UNDERLINE_OR_BACKGROUND},
        {&FormatToolBar::gepCombo, "/BOX2", ZORP_SYNC_GRAPHIC_KEY},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the comparison fails on a missing code and also on a second
        // one.
        layout.syncCodes.clear();
        Choose(frame, bar->*c.combo, c.item);
        EXPECT_EQ(std::vector<int>{c.code}, layout.syncCodes) << c.item;
    }
    EXPECT_EQ("12", frame->GetFontSizeText());

    // Typing a size changes the setting but restyles nothing.
    layout.syncCodes.clear();
    bar->sizeCombo->SetValue("11.5");
    wxCommandEvent typed(wxEVT_TEXT, ID_SIZE_COMBO);
    frame->ProcessWindowEvent(typed);
    EXPECT_EQ("11.5", frame->GetFontSizeText());
    EXPECT_TRUE(layout.syncCodes.empty());

    // The underline tool: code 4 once (the background handler it runs is guarded).
    layout.syncCodes.clear();
    // ToggleTool changes the state without sending an event, so the tool event is sent after it
    // and the handler finds the new state.
    bar->bar->ToggleTool(ID_UNDERLINE, true);
    wxCommandEvent underline(wxEVT_TOOL, ID_UNDERLINE);
    frame->ProcessWindowEvent(underline);
    EXPECT_EQ(std::vector<int>{ZORP_SYNC_UNDERLINE_OR_BACKGROUND}, layout.syncCodes);
    EXPECT_TRUE(Query(frame).underline);

    // Without a page layout nothing is sent and nothing fails.
    ZORPIDE().rhs = nullptr;
    layout.syncCodes.clear();
    Choose(frame, bar->colorCombo, "/GREEN");
    EXPECT_TRUE(layout.syncCodes.empty());
}

TEST_F(PageEditTest, ColourListHeadersAreSteppedOverAndRefillsFallBackToBlack) {
    Frame* frame = StartWithLayout();
    ASSERT_NE(nullptr, frame);
    FormatToolBar* bar = frame->GetFormatToolBar();
    wxComboBox* colors = bar->colorCombo;
    const int header = colors->FindString(">>L1<<", true);
    ASSERT_NE(wxNOT_FOUND, header);

    // Moving down onto the header goes to the item after it, moving up to the one before.
    Choose(frame, colors, colors->GetString(header - 1));
    // The direction comes from the item selected before. With the header at index 5, coming from 4
    // lands on 6; choosing the header again then comes from 6 and lands on 4.
    Choose(frame, colors, ">>L1<<");
    EXPECT_EQ(header + 1, colors->GetSelection());
    Choose(frame, colors, ">>L1<<");
    EXPECT_EQ(header - 1, colors->GetSelection());

    // A remembered colour after "/BLACK" survives a refill; "(none)" does not.
    Choose(frame, colors, "/GREEN");
    frame->PopulateColorKeyCombobox();
    EXPECT_EQ("/GREEN", colors->GetStringSelection());
    // "(none)" is the first item and so stands before "/BLACK", which makes the refill fall back
    // to "/BLACK".
    Choose(frame, colors, _("(none)"));
    // For the text colour the query returns "(none)" as it stands, whereas the background gives an
    // empty string for it.
    EXPECT_EQ(_("(none)"), Query(frame).color);
    frame->PopulateColorKeyCombobox();
    EXPECT_EQ("/BLACK", colors->GetStringSelection());

    // An edit deselected the list of the chosen colour: back to "/BLACK".
    Choose(frame, colors, colors->GetString(colors->FindString(">>L1<<", true) + 2));
    ASSERT_EQ("/RED", colors->GetStringSelection());
    // The frame sees a change made through this separate object, so the selected list names are
    // kept outside any one collection. L2 has no known colours, so after the refill no list header
    // is left for it either.
    ColorListCollection lists;
    lists.ClearSelectedListNames();
    lists.AddSelectedListName("L2");
    frame->PopulateColorKeyCombobox();
    EXPECT_EQ(wxNOT_FOUND, colors->FindString(">>L1<<", true));
    EXPECT_EQ("/BLACK", colors->GetStringSelection());
}

TEST_F(PageEditTest, TheFontDialogSetsEveryComboAndNotifiesOnceWhenAccepted) {
    Frame* frame = StartWithLayout();
    ASSERT_NE(nullptr, frame);
    FormatToolBar* bar = frame->GetFormatToolBar();
    layout.syncCodes.clear();

    // Cancelled: nothing changes, nothing is sent.
    zorptest::ModalAnswerer::Get().Expect([](wxDialog* dialog) {
        // The dialog's own Cancel handler runs before the modal result is returned, as it would on
        // a real click.
        wxCommandEvent cancel(wxEVT_BUTTON, FontDialog::ID_CANCEL);
        dialog->ProcessWindowEvent(cancel);
        return wxID_CANCEL;
    });
    wxCommandEvent open(wxEVT_TOOL, ID_FONT_DIALOG);
    frame->ProcessWindowEvent(open);
    EXPECT_TRUE(layout.syncCodes.empty());
    EXPECT_EQ("10", frame->GetFontSizeText());

    // Accepted with size 11, another font, colour and underline.
    wxString title;
    // The title is captured by reference and checked after the dialog has closed. The function
    // only acts on the dialog and returns its result.
    zorptest::ModalAnswerer::Get().Expect([&title](wxDialog* dialog) {
        title = dialog->GetTitle();
        FontDialog* fonts = dynamic_cast<FontDialog*>(dialog);
        if (!fonts) return wxID_CANCEL;
        // Selects an item and sends the matching event with its index, since setting the selection
        // alone sends none. A missing item is skipped quietly and shows up later, when the
        // settings are compared.
        auto select = [fonts](wxControlWithItems* control, const wxString& item, wxEventType type) {
            const int at = control->FindString(item);
            if (at == wxNOT_FOUND) return;
            control->SetSelection(at);
            wxCommandEvent event(type, control->GetId());
            event.SetInt(at);
            event.SetEventObject(control);
            fonts->ProcessWindowEvent(event);
        };
        // The font is found by its key at the start of the item, so the test does not depend on
        // how the dialog pads the name.
        for (unsigned int i = 0; i < fonts->GetFontList()->GetCount(); ++i)
            if (fonts->GetFontList()->GetString(i).StartsWith("/NHE"))
                select(fonts->GetFontList(), fonts->GetFontList()->GetString(i), wxEVT_LISTBOX);
        select(fonts->GetColorCombo(), "/RED", wxEVT_COMBOBOX);
        fonts->GetUnderlineBox()->SetValue(true);
        wxCommandEvent check(wxEVT_CHECKBOX, FontDialog::ID_UNDERLINE);
        // The event's value of 1 is what marks the box as checked for a handler that reads the
        // event; SetValue changes only the control.
        check.SetInt(1);
        fonts->ProcessWindowEvent(check);
        // No text event is sent, so the size is read when OK is handled.
        fonts->GetSizeField()->ChangeValue("11");
        wxCommandEvent ok(wxEVT_BUTTON, FontDialog::ID_OK);
        fonts->ProcessWindowEvent(ok);
        return wxID_OK;
    });
    frame->ProcessWindowEvent(open);
    EXPECT_EQ(_("Font and Effects"), title);
    // Font, size, colour and underline all change, but the layout gets one code for the whole
    // dialog and none from the single combos.
    EXPECT_EQ(std::vector<int>{ZORP_SYNC_FONT_DIALOG}, layout.syncCodes);

    // 11 is inserted between 10 and 12 and selected.
    const int eleven = bar->sizeCombo->FindString("11", true);
    ASSERT_NE(wxNOT_FOUND, eleven);
    EXPECT_EQ("10", bar->sizeCombo->GetString(eleven - 1));
    EXPECT_EQ("12", bar->sizeCombo->GetString(eleven + 1));
    EXPECT_EQ(eleven, bar->sizeCombo->GetSelection());

    Settings s = Query(frame);
    EXPECT_EQ("NHE", s.font);
    EXPECT_EQ("11", s.size);
    EXPECT_EQ("RED", s.color);
    EXPECT_TRUE(s.underline);
    EXPECT_TRUE(bar->bar->GetToolState(ID_UNDERLINE));
}

TEST_F(PageEditTest, AnchorToolPassesItsStateToThePageLayout) {
    Frame* frame = StartWithLayout();
    ASSERT_NE(nullptr, frame);
    // The same event object is sent twice and carries no state. The handler has to read the tool
    // itself, so the tool is toggled before each send.
    frame->GetToolBar()->ToggleTool(ID_ANCHOR, true);
    wxCommandEvent anchor(wxEVT_TOOL, ID_ANCHOR);
    frame->ProcessWindowEvent(anchor);
    frame->GetToolBar()->ToggleTool(ID_ANCHOR, false);
    frame->ProcessWindowEvent(anchor);
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ((std::vector<bool>{true, false}), layout.anchors);
}

TEST_F(PageEditTest, InsertedTextTakesTheToolbarSettings) {
    std::string job = files.Join("job.ps");
    // The job has to be on disk before OpenJob reads it, and its file name is what finds the
    // resource afterwards.
    zorptest::WriteFile(job, "%!\nQMF\nPOINT SETUNIT ORITL PORT\n100 200 MOVETO (page one) SHL\nPAGEBRK\n");
    Frame* frame = StartWithLayout();
    ASSERT_NE(nullptr, frame);
    frame->OpenJob(job, "unk");
    ZORPResource* main = ZORPIDE().jobLayer->GetResourceFromPath("job.ps");
    ASSERT_NE(nullptr, main);
    FormatToolBar* bar = frame->GetFormatToolBar();
    // Every value chosen differs from the toolbar's start values (NCR, 10, BLACK and no
    // background), so text made from the defaults would not pass.
    Choose(frame, bar->fontCombo, "/NHE          Helvetica");
    Choose(frame, bar->sizeCombo, "12");
    Choose(frame, bar->colorCombo, "/RED");
    Choose(frame, bar->batCombo, "/BK2");

    const wxString before = main->GetTextCtrl()->GetValue(false, false);
    // Inserts a text item into the job source. The text is read before and after, so the check
    // below first makes sure that something was added.
    GenerateAutoInsert(main, IDE_TOOLMODE_ITEXT, 0, 0, 10, 10, 20, 20);
    const wxString after = main->GetTextCtrl()->GetValue(false, false);
    ASSERT_GT(after.length(), before.length());
    // Each setting becomes its own line of job code. The text colour is written without its slash,
    // while the font and background keys keep theirs.
    for (const char* line : {"  /NHE 12 SETFONT\n", "  RED SETTXC\n", "/BK2 SETTXB\n", " SHP\n"})
        EXPECT_NE(wxNOT_FOUND, after.Find(line)) << line << "\n" << after;
}
