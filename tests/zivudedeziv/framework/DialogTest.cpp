// The command dialog base and its text field, under Xvfb; modal dialogs and
// boxes are answered by the test.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>

#include "ui/HelpController.h"
#include "LayoutCheck.h"
#include "framework/MOVESubPanel.h"
#include "ModalAnswerer.h"
#include "framework/MyTreeCtrl.h"
#include "core/PopupSeam.h"
#include "framework/MyDialog.h"
#include "core/MyMenu.h"
#include "framework/MyTextCtrl.h"
#include "TestUtil.h"
#include "core/ZivudEdezivShared.h"

namespace {

// Exercises the dialog base, its text field, the position panel and the field popup without a
// user. Each test builds dialogs through the fixture, adds by hand the controls a builder would
// have made, and sends them events or presses OK from inside a queued modal answer. The handlers
// then change the dialog's keyword, fields or recorded values, which the test reads directly. All
// dialogs of a test share one menu object that holds the code page and the variable lists, so
// these must be set before the control or popup that uses them is created.
wxString Bytes(const char* s) { return wxString::From8BitData(s); }

// Notes each lookup instead of opening help; the prefix tells which of the two books was asked.
class RecordingHelp : public HelpController {
public:
    RecordingHelp() : HelpController("", "") {}
    void SearchUsersGuide(const wxString& term) override { calls.push_back("guide:" + term); }
    void SearchReferenceManual(const wxString& term) override { calls.push_back("manual:" + term); }
    std::vector<wxString> calls;
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The answerer is one object for the whole program, so anything an earlier test left in it
        // would otherwise answer this test's first dialog.
        zorptest::ModalAnswerer::Get().Reset();
        // These globals are the entries the validator takes for "nothing chosen"; the tests below
        // spell the same words out.
        NoColorText = "No Color";
        NoPatternText = "No Pattern";
        menu.m_codePage = 1252;
    }
    void TearDown() override {
        for (MyDialog* d : dialogs) d->Destroy();
        // The toolkit may put off deleting a destroyed top-level window. Letting it run here gives
        // the dialogs the chance to go while the menu they point to still exists.
        zorptest::Yield();
        // The pointer may have been set to a help object local to a test, so it must not be
        // carried into the next one.
        CurrentHelpController = nullptr;
        // An answer left in the queue means that a dialog or box the test counted on never opened.
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u);
    }
    // The dialog has no parent to destroy it; the list keeps it for TearDown, and callers must not
    // delete it.
    MyDialog* Make(int id, const wxString& keyword = "KW") {
        dialogs.push_back(new MyDialog(&menu, keyword, "", nullptr, id, "Edit " + keyword + " Command",
                                       wxDefaultPosition, wxSize(400, 300)));
        return dialogs.back();
    }
    // Shows the dialog modally; the answer presses OK (and Cancel when OK
    // leaves the dialog open). Returns the result and whether OK closed it.
    int ShowAndPressOK(MyDialog* d, bool* closedByOK, int boxes = 0) {
        *closedByOK = false;
        zorptest::ModalAnswerer::Get().Expect([closedByOK](wxDialog* dlg) {
            // The hook shows nothing; shown modelessly, the toolkit's OK
            // (EndDialog) hides the dialog.
            dlg->Show();
            // The click is handed to the button's own handler chain, so validation runs as it
            // would for a user, inside the modal answer.
            wxCommandEvent ok(wxEVT_BUTTON, 5100);
            ok.SetEventObject(dlg->FindWindow(5100));
            dlg->FindWindow(5100)->GetEventHandler()->ProcessEvent(ok);
            *closedByOK = !dlg->IsShown();
            dlg->Hide();
            // When validation refused, the dialog is still shown and the answer becomes Cancel,
            // which lets ShowModal return instead of waiting for a valid entry.
            return *closedByOK ? 5100 : 5101;
        });
        // Queued after the dialog's own answer, because the boxes open while its OK is being
        // processed.
        for (int i = 0; i < boxes; ++i) zorptest::ModalAnswerer::Get().Expect(wxID_OK);
        return d->ShowModal();
    }

    MyMenu menu{"", 0};
    std::vector<MyDialog*> dialogs;
};

TEST_F(DialogTest, ButtonsAndName) {
    MyDialog* d = Make(6399);
    EXPECT_EQ(d->GetName(), "MyDialog");
    ASSERT_TRUE(d->m_okButton && d->m_cancelButton && d->m_helpButton);
    EXPECT_EQ(d->m_okButton->GetId(), 5100);
    EXPECT_EQ(d->m_cancelButton->GetId(), 5101);
    EXPECT_EQ(d->m_helpButton->GetId(), 5009);
    // The three buttons share one width, whatever their labels need.
    const int w = d->m_okButton->GetSize().x;
    EXPECT_EQ(d->m_helpButton->GetSize().x, w);
    EXPECT_EQ(d->m_cancelButton->GetSize().x, w);
    // Enter presses OK: the toolkit activates the window's default button.
    EXPECT_EQ(d->GetDefaultItem(), d->m_okButton);
    // Cancel right-most, then Help, then OK.
    EXPECT_LT(d->m_okButton->GetPosition().x, d->m_helpButton->GetPosition().x);
    EXPECT_LT(d->m_helpButton->GetPosition().x, d->m_cancelButton->GetPosition().x);
}

// No box is queued for these ids, so OK has to close the dialog at once, without a question or a
// complaint.
TEST_F(DialogTest, IdsWithoutValidatorAndAlwaysClosingChecksCloseOnOK) {
    for (int id : {6084, 6212, 6399, 6056, 6390, 6224}) {
        SCOPED_TRACE(id);
        bool closed = false;
        EXPECT_EQ(ShowAndPressOK(Make(id), &closed), 5100);
        EXPECT_TRUE(closed);
    }
}

// Dialog 6049 obeys m_allowNoColorPattern, while 6209 refuses an empty choice even with the flag
// set. A colour alone is enough: with RED and no pattern, 6209 closes.
TEST_F(DialogTest, ColorPatternValidator) {
    struct Case {
        int id;
        bool allow;
        const char* color;
        bool closes;
    } cases[] = {
        {6049, false, "No Color", false}, {6049, true, "No Color", true}, {6209, true, "No Color", false},
        {6205, false, "No Color", false}, {6209, false, "RED", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MyDialog* d = Make(c.id);
        d->m_allowNoColorPattern = c.allow;
        const wxString colors[] = {"No Color", "RED"};
        const wxString patterns[] = {"No Pattern"};
        // The two combos are not stored in any member of the dialog; the validator finds them by
        // the ids 6042 and 6052.
        new wxComboBox(d, 6042, c.color, wxDefaultPosition, wxDefaultSize, 2, colors);
        new wxComboBox(d, 6052, "No Pattern", wxDefaultPosition, wxDefaultSize, 1, patterns);
        // Each case starts with an empty record, so for a refused one entry 0 is the dialog and
        // entry 1 the error box.
        zorptest::ModalAnswerer::Get().Reset();
        bool closed = false;
        ShowAndPressOK(d, &closed, c.closes ? 0 : 1);
        EXPECT_EQ(closed, c.closes);
        const auto& seen = zorptest::ModalAnswerer::Get().Seen();
        if (!c.closes) {
            ASSERT_EQ(seen.size(), 2u);
            EXPECT_EQ(seen[1].title, "Color/Pattern Error");
            EXPECT_EQ(seen[1].message, "Must specify a Color or a Pattern.");
        }
    }
}

// OK copies the radio selections into m_radioSelections. With boxes 0 and 4 present but not 1 to
// 3, just the fifth is copied; with box 0 alone, its selection is taken.
TEST_F(DialogTest, RadioSnapshotTakesTheFifthBoxWhenNotAllFourAreThere) {
    MyDialog* d = Make(6399);
    const wxString items[] = {"a", "b", "c"};
    d->m_radioBoxes[0] = new wxRadioBox(d, wxID_ANY, "r0", wxDefaultPosition, wxDefaultSize, 3, items);
    d->m_radioBoxes[4] = new wxRadioBox(d, wxID_ANY, "r4", wxDefaultPosition, wxDefaultSize, 3, items);
    d->m_radioBoxes[0]->SetSelection(1);
    d->m_radioBoxes[4]->SetSelection(2);
    // A value no radio box can give, so that it survives only if slot 0 is not written.
    d->m_radioSelections[0] = -7;
    bool closed = false;
    ShowAndPressOK(d, &closed);
    EXPECT_EQ(d->m_radioSelections[4], 2);
    EXPECT_EQ(d->m_radioSelections[0], -7);

    MyDialog* e = Make(6399);
    e->m_radioBoxes[0] = new wxRadioBox(e, wxID_ANY, "r0", wxDefaultPosition, wxDefaultSize, 3, items);
    e->m_radioBoxes[0]->SetSelection(2);
    // OK also stores the main text, as bytes of the request's code page and not as the characters
    // shown.
    e->m_mainText = new MyTextCtrl(e, wxID_ANY, Bytes("(caf\xE9)"));
    ShowAndPressOK(e, &closed);
    EXPECT_EQ(e->m_radioSelections[0], 2);
    EXPECT_EQ(e->m_mainTextValue, Bytes("(caf\xE9)"));
}

// Slots are keyed by the colour control's id. Registering 6042 a second time overwrites its slot,
// so the count stays 1 while the left edge moves from 100 to 120 and the companion becomes 6399.
TEST_F(DialogTest, ColorSampleSlots) {
    MyDialog* d = Make(6358);
    wxWindow* anchor = new wxComboBox(d, 6042, "");
    EXPECT_TRUE(d->AddColorSample(6042, 6052, 100, 10, 55, anchor, nullptr, -1, -1, 0, -1, -1, 0));
    EXPECT_TRUE(d->AddColorSample(6042, 6399, 120, 10, 55, anchor, nullptr, -1, -1, 0, -1, -1, 0));
    EXPECT_EQ(d->m_sampleIds.size(), 1u);
    EXPECT_EQ(d->m_samples[0].left, 120);
    EXPECT_EQ(d->m_samples[0].companionId, 6399);
    // Starts at 1 because 6042 already holds the first slot; the loop fills the rest exactly.
    for (int i = 1; i < MyDialog::MaxColorSamples; ++i)
        EXPECT_TRUE(d->AddColorSample(7000 + i, 6399, 0, 0, 20, anchor, nullptr, -1, -1, 0, -1, -1, 0));
    // One more than the table holds is refused, and the refusal must leave no trace of id 8000.
    EXPECT_FALSE(d->AddColorSample(8000, 6399, 0, 0, 20, anchor, nullptr, -1, -1, 0, -1, -1, 0));
    EXPECT_EQ(d->FindSampleSlot(8000), wxNOT_FOUND);
    EXPECT_EQ(d->m_sampleIds.size(), size_t(MyDialog::MaxColorSamples));
}

// The manual is searched for the dialog's current keyword, not the one it was made with, so a
// check box that changes the keyword also changes the help topic. Dialog 6140 is the exception: it
// opens the guide at a fixed topic and ignores its keyword X.
TEST_F(DialogTest, HelpTopics) {
    RecordingHelp help;
    CurrentHelpController = &help;
    wxCommandEvent click(wxEVT_BUTTON, 5009);
    MyDialog* form = Make(6206, "SETMAXFORM");
    form->m_keyword = "SETMAXBFORM";  // as the back-form check box sets it
    form->OnHelpButton(click);
    Make(6140, "X")->OnHelpButton(click);
    Make(6081, "SETPARAMS")->OnHelpButton(click);
    const std::vector<wxString> expected = {"manual:SETMAXBFORM", "guide:DDG Parameters", "manual:SETPARAMS"};
    EXPECT_EQ(help.calls, expected);
}

// The guillemet bytes AB and BB are shown as guillemets in every code page here, even where they
// mean something else or, as in UTF-8, are invalid on their own. In page 932 the AB in 83 AB is a
// trail byte and must stay part of one Greek letter.
TEST_F(DialogTest, TextFieldHoldsBytesOfTheRequestsCodePage) {
    struct Case {
        int codePage;
        const char* bytes;
        const wchar_t* shown;
    } cases[] = {
        {1252, "\xABVAR1\xBB (caf\xE9)", L"\u00ABVAR1\u00BB (caf\u00E9)"},
        {932, "\xABV\xBB (\x83\xAB)", L"\u00ABV\u00BB (\u039D)"},
        {65001, "(\xE6\x97\xA5) \xABV\xBB", L"(\u65E5) \u00ABV\u00BB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        menu.m_codePage = c.codePage;
        MyDialog* d = Make(6399);
        auto* field = new MyTextCtrl(d, wxID_ANY, Bytes(c.bytes));
        // The qualified call goes past the field's own GetValue to the characters on display; the
        // next check reads the bytes back through the override.
        EXPECT_EQ(field->wxTextCtrl::GetValue(), wxString(c.shown));
        EXPECT_EQ(field->GetValue(), Bytes(c.bytes));
        EXPECT_EQ(field->GetInsertionPoint(), 0);
        // Filling the field at creation must not look like typing, or an untouched dialog would
        // seem edited.
        EXPECT_FALSE(field->IsModified());
    }
    auto* wide = new MyTextCtrl(Make(6399), wxID_ANY, "");
    wide->ChangeValue(wxString(L"a\u0100b\u0101"));
    // Of the three characters before position 3, just the one at index 1 lies beyond the
    // single-byte range.
    EXPECT_EQ(wide->CountWideCharsBefore(3), 1);
    EXPECT_EQ(wide->CountWideCharsBefore(9), 1);
}

// The two keys are taken when the focus is in an editable text field of the dialog's own kind.
// Elsewhere, even in an editable combo box, the event is skipped so that the toolkit can still
// handle the key.
TEST_F(DialogTest, F9AndF10WriteGuillemetsInEditableFieldsOnly) {
    MyDialog* d = Make(6399);
    auto* field = new MyTextCtrl(d, wxID_ANY, "");
    auto* readOnly = new MyTextCtrl(d, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    auto* combo = new wxComboBox(d, wxID_ANY, "");
    d->Show();
    auto press = [d](int key) {
        wxKeyEvent k(wxEVT_CHAR_HOOK);
        k.m_keyCode = key;
        d->OnCharHook(k);
        // Skipped means the dialog left the key alone; false means it used the key up.
        return k.GetSkipped();
    };
    field->SetFocus();
    zorptest::Yield();
    // The handler acts on the focused window, so without keyboard focus the checks would say
    // nothing about it.
    if (wxWindow::FindFocus() != field) GTEST_SKIP() << "no keyboard focus on this display";
    EXPECT_FALSE(press(WXK_F9));
    EXPECT_FALSE(press(WXK_F10));
    // F9 wrote the opening mark and F10 the closing one after it, so the caret moves on with each
    // key.
    EXPECT_EQ(field->GetValue(), Bytes("\xAB\xBB"));
    EXPECT_TRUE(press(WXK_F8));
    readOnly->SetFocus();
    zorptest::Yield();
    EXPECT_TRUE(press(WXK_F9));
    EXPECT_EQ(readOnly->GetValue(), "");
    combo->SetFocus();
    zorptest::Yield();
    EXPECT_TRUE(press(WXK_F9));
    EXPECT_EQ(combo->GetValue(), "");
    d->Hide();
}

// Clicks travel the dialog's event table as a user's click would.
void Click(wxWindow* control, wxEventType type) {
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    // A real click carries the new state in the event, and a handler may read it there instead of
    // asking the box.
    if (auto* box = dynamic_cast<wxCheckBox*>(control)) event.SetInt(box->GetValue() ? 1 : 0);
    // Command events climb from the control to its parents, which is how the dialog's table gets
    // this one.
    control->GetEventHandler()->ProcessEvent(event);
}

void Toggle(wxCheckBox* box, bool value) {
    // SetValue sends no event, so the click has to follow; setting the value first means that a
    // handler looking at the box sees the new state.
    box->SetValue(value);
    Click(box, wxEVT_CHECKBOX);
}

// The keyword is put together anew from the controls on each click: DRAWB, plus R for rounded
// corners, plus M for multiple boxes. Choosing the ellipse gives DRAWC and disables the box
// options but keeps their ticks, so going back yields DRAWBM again.
TEST_F(DialogTest, BoxDialogKeywordFollowsAllThreeControls) {
    MyDialog* d = Make(6072, "DRAWB");
    const wxString kinds[] = {"Draw Box", "Draw Circle/Ellipse"};
    auto* kind = new wxRadioBox(d, 6023, "", wxDefaultPosition, wxDefaultSize, 2, kinds);
    auto* rounded = new wxCheckBox(d, 6021, "Rounded Corners");
    auto* multiple = new wxCheckBox(d, 6022, "Multiple Boxes");
    d->m_drawing.radiusField = new MyTextCtrl(d, wxID_ANY, "5");
    d->m_drawing.repeatFields[0] = new MyTextCtrl(d, wxID_ANY, "2");
    Toggle(rounded, true);
    EXPECT_EQ(d->m_keyword, "DRAWBR");
    EXPECT_TRUE(d->m_drawing.radiusField->IsEnabled());
    Toggle(multiple, true);
    EXPECT_EQ(d->m_keyword, "DRAWBRM");  // the Help button's topic
    Toggle(rounded, false);
    EXPECT_EQ(d->m_keyword, "DRAWBM");
    EXPECT_FALSE(d->m_drawing.radiusField->IsEnabled());
    // Selecting by code sends no event either, hence the click on the next line.
    kind->SetSelection(1);
    Click(kind, wxEVT_RADIOBOX);
    EXPECT_EQ(d->m_keyword, "DRAWC");
    EXPECT_FALSE(rounded->IsEnabled());
    EXPECT_FALSE(d->m_drawing.repeatFields[0]->IsEnabled());
    kind->SetSelection(0);
    Click(kind, wxEVT_RADIOBOX);
    EXPECT_EQ(d->m_keyword, "DRAWBM");
    EXPECT_TRUE(d->m_drawing.repeatFields[0]->IsEnabled());
}

// Ticking the box puts the fields' values aside, writes 1 and /PREV and locks the fields; clearing
// it brings the values back.
TEST_F(DialogTest, PrevCheckRestoresOnlyWhatItStashed) {
    MyDialog* d = Make(6399, "GETFIELD");
    auto* prev = new wxCheckBox(d, 6114, "Use /PREV");
    d->m_record.lineNumberField = new MyTextCtrl(d, wxID_ANY, "7");
    d->m_record.compareStringField = new MyTextCtrl(d, wxID_ANY, "(ABC)");
    wxCommandEvent none;
    // Nothing has been put aside yet, so a restore at this point would wipe the 7 and the (ABC).
    d->OnPrevCheck(none);  // the builder's first call, box clear
    EXPECT_EQ(d->m_record.lineNumberField->GetValue(), "7");
    EXPECT_EQ(d->m_record.compareStringField->GetValue(), "(ABC)");
    Toggle(prev, true);
    EXPECT_EQ(d->m_record.lineNumberField->GetValue(), "1");
    EXPECT_EQ(d->m_record.compareStringField->GetValue(), "/PREV");
    EXPECT_FALSE(d->m_record.lineNumberField->IsEditable());
    Toggle(prev, true);  // again: the stash keeps the user's values
    Toggle(prev, false);
    EXPECT_EQ(d->m_record.lineNumberField->GetValue(), "7");
    EXPECT_EQ(d->m_record.compareStringField->GetValue(), "(ABC)");
    EXPECT_TRUE(d->m_record.compareStringField->IsEditable());
}

TEST_F(DialogTest, KeywordVariantsAndExclusiveBoxes) {
    MyDialog* d = Make(6399, "SETMAXFORM");
    auto* back = new wxCheckBox(d, 6316, "Apply to Back Forms");
    // The title and the keyword change together, in both directions.
    Toggle(back, true);
    EXPECT_EQ(d->GetTitle(), "Edit SETMAXBFORM Command");
    EXPECT_EQ(d->m_keyword, "SETMAXBFORM");
    Toggle(back, false);
    EXPECT_EQ(d->GetTitle(), "Edit SETMAXFORM Command");
    EXPECT_EQ(d->m_keyword, "SETMAXFORM");

    MyDialog* run = Make(6212, "RUN");
    auto* endRun = new wxCheckBox(run, 6007, "Use /ENDOFRUN Flag");
    auto* endSet = new wxCheckBox(run, 6008, "Use /ENDOFSET Flag");
    Toggle(endRun, true);
    Toggle(endSet, true);
    // Ticking one flag clears the other, but clearing the second does not bring the first one
    // back.
    EXPECT_FALSE(endRun->GetValue());
    Toggle(endSet, false);
    EXPECT_FALSE(endRun->GetValue());

    MyDialog* listed = Make(6399, "X");
    auto* combo = new wxComboBox(listed, 6317, "SETVARX  the description");
    Click(combo, wxEVT_COMBOBOX);
    // The list entry is the keyword followed by a description, and just the part before the first
    // space is kept.
    EXPECT_EQ(listed->m_keyword, "SETVARX");

    // The two ways to place the number exclude each other: each box clears the other and enables
    // its own field while disabling the other's.
    MyDialog* page = Make(6210, "SETPAGENUMBER");
    auto* position = new wxCheckBox(page, 6014, "Use Position Parameter");
    auto* coords = new wxCheckBox(page, 6015, "Use X and Y Coords");
    page->m_page.positionCombo = new wxComboBox(page, wxID_ANY, "");
    page->m_page.coordFields[0] = new MyTextCtrl(page, wxID_ANY, "");
    Toggle(coords, true);
    EXPECT_FALSE(position->GetValue());
    EXPECT_FALSE(page->m_page.positionCombo->IsEnabled());
    EXPECT_TRUE(page->m_page.coordFields[0]->IsEnabled());
    Toggle(position, true);
    EXPECT_FALSE(coords->GetValue());
    EXPECT_TRUE(page->m_page.positionCombo->IsEnabled());
    EXPECT_FALSE(page->m_page.coordFields[0]->IsEnabled());
}

// Of the panel's check boxes at most one is on, and it decides the operator: MOVEH, MOVEHR or
// MOVETO. Every switch also enables the fields that operator needs and, in the move dialog, sets
// the dialog's keyword.
TEST_F(DialogTest, PositionPanelChoicesAndMoveText) {
    MyDialog* d = Make(6084, "MOVEH");
    auto* top = new wxPanel(d, 6399, wxDefaultPosition, wxSize(10, 5));
    auto* panel = new MOVESubPanel(d, top, true, "DOTS", 25, "100", "200", true, false, false, 20, 0, 0);
    d->m_positionPanel = panel;
    d->Layout();
    EXPECT_EQ(panel->GetName(), "MoveSubPanel");
    // The field sits inside the panel, so it has to climb past its direct parent to reach the
    // dialog and its menu.
    EXPECT_EQ(panel->m_xField->GetMenu(), &menu);  // the field found its dialog
    EXPECT_TRUE(panel->m_xField->IsEnabled());
    EXPECT_FALSE(panel->m_yField->IsEnabled());
    // A key outside the request's GEP names is still offered and selected.
    EXPECT_EQ(panel->m_dotLeadingCombo->GetString(0), "None");
    EXPECT_EQ(panel->m_dotLeadingCombo->GetValue(), "DOTS");
    // A dot leading key goes into an array together with X; without one, X is written bare, as in
    // the text after "None" is chosen.
    EXPECT_EQ(panel->GetMoveText(), "[100 DOTS] MOVEH ");
    panel->m_dotLeadingCombo->SetStringSelection("None");
    panel->m_xField->SetValue("");  // emptied: the value it was opened with
    EXPECT_EQ(panel->GetMoveText(), "100 MOVEH ");

    Toggle(panel->m_specifyRelativeX, true);
    EXPECT_FALSE(panel->m_specifyX->GetValue());
    EXPECT_EQ(d->m_keyword, "MOVEHR");
    EXPECT_EQ(panel->GetMoveText(), "100 MOVEHR ");
    Toggle(panel->m_specifyXY, true);
    // The ticked box clears whichever one was on before, so the panel never asks for two moves.
    EXPECT_FALSE(panel->m_specifyRelativeX->GetValue());
    EXPECT_EQ(d->m_keyword, "MOVETO");
    EXPECT_TRUE(panel->m_yField->IsEnabled());
    // Dot leading belongs to the horizontal move and is switched off once Y takes part.
    EXPECT_FALSE(panel->m_dotLeadingCombo->IsEnabled());
    panel->m_yField->SetValue("250");
    // X is still empty from above, so the opening value 100 is written beside the Y just typed.
    EXPECT_EQ(panel->GetMoveText(), "100 250 MOVETO ");
    Toggle(panel->m_specifyXY, false);
    // With all boxes clear no move is wanted, and the text is empty instead of a command without
    // operands.
    EXPECT_EQ(panel->GetMoveText(), "");

    // Outside the move dialog the keyword stays.
    MyDialog* sh = Make(6080, "SH");
    auto* other = new MOVESubPanel(sh, nullptr, false, "", 25, "1", "2", false, false, false, 20, 0, 0);
    EXPECT_EQ(other->GetMoveText(), "");
    EXPECT_FALSE(other->m_xField->IsEnabled());
    // In a dialog for another command the panel still writes its move text but must leave that
    // command's keyword alone.
    Toggle(other->m_specifyXY, true);
    EXPECT_EQ(sh->m_keyword, "SH");
    EXPECT_EQ(other->GetMoveText(), "1 2 MOVETO ");
}

TEST_F(DialogTest, RowsAtFixedOffsetsMoveApartAndTheirFrameGrows) {
    MyDialog* d = Make(6399);
    // Rows 25 pixels apart, as the builders place them, for controls the
    // toolkit draws taller: a fixed combo, a row placed by the layout helper
    // relative to it, and a frame round two fixed combo rows, one of them with
    // a hidden check box.
    wxArrayString entries;
    entries.Add("One");
    auto combo = [&](int y) { return new wxComboBox(d, 6399, "", wxPoint(130, y), wxSize(120, -1), entries); };
    auto* first = combo(10);
    auto* label = new wxStaticText(d, 6399, "Second");
    auto* second = new MyTextCtrl(d, 6399, "", wxDefaultPosition, wxDefaultSize, 0, 0);
    // This row has no fixed position; it hangs on the first combo by constraints, so it must
    // follow when rows are shifted.
    menu.PlaceControl(d, first, wxTop, label, second, 40, 25, 0, 0);
    auto* frame = new wxStaticBox(d, 6399, "Frame", wxPoint(5, 55), wxSize(380, 65));
    auto* third = combo(75);
    auto* hidden = new wxCheckBox(d, 6399, "Hidden", wxPoint(270, 77));
    hidden->Hide();
    auto* fourth = combo(100);
    d->Layout();
    // The overlap that WidenForText has to resolve exists only when a combo is taller than the 25
    // pixels between rows.
    ASSERT_GT(first->GetSize().y, 25) << "the toolkit's combo fits the offset: nothing to test";
    // The hidden box sits 2 pixels below the top of its combo at the start, and it must move by
    // the same amount as that combo although nobody sees it.
    const int hiddenOffset = hidden->GetPosition().y - third->GetPosition().y;

    d->WidenForText();
    // Kept as a lambda because the same checks must hold twice: after the rows are moved and after
    // a later resize.
    auto checkRows = [&] {
        zorptest::CheckLayout(d);
        const std::vector<wxWindow*> rows = {first, second, third, fourth};
        // GetBottom is the last pixel row a control covers, so the next control has to start
        // strictly below it.
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_GT(rows[i]->GetPosition().y, rows[i - 1]->GetRect().GetBottom()) << i;
        EXPECT_TRUE(frame->GetRect().Contains(third->GetRect()));
        EXPECT_TRUE(frame->GetRect().Contains(fourth->GetRect()));
        // The frame must move down as a whole as well, not just grow, because the rows above it
        // have been pushed lower.
        EXPECT_GT(frame->GetPosition().y, second->GetRect().GetBottom());
        // The helper's label stays centred on its field.
        EXPECT_NEAR(label->GetRect().GetTop() + label->GetSize().y / 2,
                    second->GetRect().GetTop() + second->GetSize().y / 2 - 2, 1);
    };
    checkRows();
    EXPECT_EQ(hidden->GetPosition().y - third->GetPosition().y, hiddenOffset);
    // The constraints hold the moved rows: a later layout keeps them apart,
    // and a second pass finds nothing to do.
    const wxSize grown = d->GetSize();
    d->SetSize(grown.x + 50, grown.y);
    d->Layout();
    checkRows();
    d->WidenForText();
    // The second pass keeps the 50 pixels added above and adds none of its own.
    EXPECT_EQ(d->GetSize(), wxSize(grown.x + 50, grown.y));
}

// An empty string from the checks means the value is good; otherwise it is the message to show.
TEST_F(DialogTest, EntryFieldChecksAndStringChecksUseTheRequestsCodePage) {
    menu.m_codePage = 932;
    MyDialog* d = Make(6399);
    auto* label = new wxStaticText(d, wxID_ANY, "Count");
    auto* field = new MyTextCtrl(d, wxID_ANY, "  7 ");
    EXPECT_EQ(menu.CheckParameterValue(field, label, true, 1, 8), "");
    // The check writes the trimmed value back, so the spaces round the 7 do not reach the command.
    EXPECT_EQ(field->GetValue(), "7");
    field->SetValue(Bytes("\x93\xFA"));
    // The two bytes are one character in page 932, and the message must show that character, not
    // two odd ones.
    EXPECT_EQ(menu.CheckParameterValue(field, label, true, 1, 8),
              wxString(L"The 'Count' value '\u65E5' is invalid.\n"));
    field->SetValue("");
    EXPECT_EQ(menu.CheckParameterValue(field, label, true, 1, 8), "The 'Count' value must be present.\n");

    // 0x83 0x5C is one character in 932: the parenthesis after it counts.
    EXPECT_FALSE(d->CheckBalancedBrackets(Bytes("\x83\x5C(a"), "Text").empty());
    wxString value = "(abc)", name = "Text", message = "stale";
    // False means no error, and the old text in message has to be cleared so that a caller does
    // not show it.
    EXPECT_FALSE(d->CheckStringValue(value, name, message));
    EXPECT_EQ(message, "");
}

TEST_F(DialogTest, MappedCombosAndUnknownColourControls) {
    MyDialog* d = Make(6358);
    auto* color = new wxComboBox(d, 6042, "RED");
    new wxComboBox(d, 6052, "No Pattern");
    auto* stray = new wxComboBox(d, 6043, "RED");
    // The slot ties the colour combo 6042 to the pattern combo 6052, so a change in either one can
    // find it; the stray 6043 gets none.
    d->AddColorSample(6042, 6052, 100, 10, 55, color, nullptr, -1, -1, 0, -1, -1, 0);
    // A companion with a slot reaches that slot's colour control: no box.
    Click(d->FindWindow(6052), wxEVT_COMBOBOX);
    // A mapped id without a slot draws nothing and says nothing.
    Click(new wxComboBox(d, 6309, ""), wxEVT_COMBOBOX);
    EXPECT_TRUE(zorptest::ModalAnswerer::Get().Seen().empty());
    // A colour control without a slot is reported.
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    Click(stray, wxEVT_COMBOBOX);
    ASSERT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].message, "Unknown ColorCombo ID");
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].title, "Unable to Display Color Sample");
}

// The popup of a field: the seam looks at the menu and picks the item
// whose label starts with `pick` (nothing when empty).
class PopupTest : public DialogTest {
protected:
    void TearDown() override {
        // The seam is global and its callback refers to a local variable of Open, so it must not
        // stay in place after the test.
        SetPopupMenuSeam(nullptr);
        DialogTest::TearDown();
    }
    struct Seen {
        std::vector<wxString> groups;  // root labels
        std::vector<wxString> items;   // labels of every submenu item
    };
    // Puts a callback in place of the popup, then sends a right click. The field builds its menu
    // and calls the seam while that click is handled, so the record is complete when ProcessEvent
    // returns, and the field has already acted on the chosen id.
    Seen Open(MyTextCtrl* field, const wxString& pick) {
        Seen seen;
        SetPopupMenuSeam([&seen, pick](wxWindow*, wxMenu* menu, const wxPoint&) {
            // Returning this id stands for a menu closed without a choice.
            int chosen = wxID_NONE;
            for (wxMenuItem* item : menu->GetMenuItems()) {
                seen.groups.push_back(item->GetItemLabel());
                // Root entries can be picked too; the XML chooser hangs on one that has no need of
                // a submenu item.
                if (!pick.empty() && item->GetItemLabel().StartsWith(pick)) chosen = item->GetId();
                if (wxMenu* sub = item->GetSubMenu())
                    for (wxMenuItem* i : sub->GetMenuItems()) {
                        seen.items.push_back(i->GetItemLabelText());
                        // The first matching item is kept, since a later one is considered only
                        // while nothing has been chosen.
                        if (!pick.empty() && chosen == wxID_NONE && i->GetItemLabelText().StartsWith(pick))
                            chosen = i->GetId();
                    }
            }
            return chosen;
        });
        wxMouseEvent press(wxEVT_RIGHT_DOWN);
        press.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(press);
        return seen;
    }
    void SetUp() override {
        DialogTest::SetUp();
        menu.m_dbfRecords.Add("dbf /NAME 1 20");
        menu.m_jobVariables.Add("var /VAR1 integertype 0");
        menu.m_jobVariables.Add("var /VARS stringtype ()");
        menu.m_systemVariables.Add("BPCOUNT  integertype");
        menu.m_systemVariables.Add("JOBNAME  stringtype");
        menu.m_fontSwitch = "//:1";
        menu.m_ixfRecords.Add("ixf /A Helvetica 12");
        // Its name is one letter longer than the one above, which lets a test see whether names of
        // the wrong length are filtered out.
        menu.m_ixfRecords.Add("ixf /AB Courier 10");
    }
};

TEST_F(PopupTest, GroupsFollowTheKinds) {
    MyDialog* d = Make(6399);
    // A field that asks for no kind of name gets no groups at all.
    Seen none = Open(new MyTextCtrl(d, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, 0), "");
    EXPECT_TRUE(none.groups.empty());

    Seen s = Open(new MyTextCtrl(d, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, 0x1110), "");
    const std::vector<wxString> groups = {"DataBase Field Names", "'SETVAR'ed Variables"};
    EXPECT_EQ(s.groups, groups);
    // The string variable VARS is missing because this field's kinds take in the integer variable
    // but not the string one.
    const std::vector<wxString> items = {"NAME 1 20", "VAR1 integertype 0"};
    EXPECT_EQ(s.items, items);

    // Index names of the switch's length only; an empty group is left out.
    Seen idx = Open(new MyTextCtrl(d, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, 0xE00), "");
    EXPECT_EQ(idx.groups, std::vector<wxString>{"Font Indices"});
    EXPECT_EQ(idx.items, std::vector<wxString>{"/A Helvetica 12"});
}

// The kind bits of a field also decide how a chosen name is written: over the whole value, or at
// the caret with or without spaces.
TEST_F(PopupTest, ChosenNamesAreWrittenByTheFieldsRules) {
    MyDialog* d = Make(6399);
    auto* replace = new MyTextCtrl(d, wxID_ANY, "old", wxDefaultPosition, wxDefaultSize, 0, 0x10);
    replace->SetInsertionPoint(2);
    Open(replace, "VAR1");
    // The old text is replaced completely, although the caret stood in the middle of it.
    EXPECT_EQ(replace->GetValue(), "VAR1");

    auto* insert = new MyTextCtrl(d, wxID_ANY, "abc", wxDefaultPosition, wxDefaultSize, 0, 0x1110);
    insert->SetInsertionPointEnd();
    Open(insert, "NAME");
    // Inserted at the caret with a space on both sides, so the name cannot run into its
    // neighbours.
    EXPECT_EQ(insert->GetValue(), "abc NAME ");

    auto* quoted = new MyTextCtrl(d, wxID_ANY, "x'", wxDefaultPosition, wxDefaultSize, 0, 0x1133);
    quoted->SetInsertionPointEnd();
    Open(quoted, "VAR1");
    // Right after an apostrophe no space is added, as it would come between the quote and the
    // name.
    EXPECT_EQ(quoted->GetValue(), "x'VAR1");

    auto* index = new MyTextCtrl(d, wxID_ANY, "a b", wxDefaultPosition, wxDefaultSize, 0, 0x1200);
    index->SetInsertionPoint(1);
    Open(index, "/A");
    // The index name goes in at caret position 1 with the two slashes of the font switch and no
    // spaces, turning "a b" into "a//A b".
    EXPECT_EQ(index->GetValue(), "a//A b");
}

TEST_F(PopupTest, LongLabelsEmptySetvarGroupAndAmpersands) {
    menu.m_jobVariables.Clear();
    MyDialog* d = Make(6399);
    // Unlike other groups, the one for SETVAR variables stays in the menu when it is empty, with a
    // notice in place of names.
    Seen empty = Open(new MyTextCtrl(d, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, 0x10), "");
    const std::vector<wxString> notice = {"      None Defined", "Try Using the \"!\" Button"};
    EXPECT_EQ(empty.items, notice);

    // The label would be 80 characters long (9 for the name, 11 for the type, 60 for the value)
    // and is cut to 50.
    menu.m_jobVariables.Add("var /LONGNAME stringtype " + wxString('x', 60));
    // Here the array's contents are shortened instead, from 40 digits to 19 and three dots, so
    // that the bracket and the words after it stay visible. The ampersand must be escaped in the
    // menu, or the toolkit would take it for a shortcut mark.
    menu.m_jobVariables.Add("var /ARR arraytype [" + wxString('1', 40) + "] & more");
    auto* field = new MyTextCtrl(d, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, 0xC0);
    Seen s = Open(field, "LONGNAME");
    ASSERT_EQ(s.items.size(), 2u);
    EXPECT_EQ(s.items[0].length(), 50u);
    EXPECT_EQ(s.items[1], "ARR arraytype [" + wxString('1', 19) + "...] & more");
    // The field gets the variable's name, not the shortened label.
    EXPECT_EQ(field->GetValue(), "LONGNAME");
}

TEST_F(PopupTest, XmlChooserWritesTheSelectedCaretVariable) {
    menu.m_hasCaretVariables = true;
    menu.m_caretVariables.Add("^ORDER order number");
    menu.m_caretVariables.Add("^ITEM item");
    MyDialog* d = Make(6399);
    auto* field = new MyTextCtrl(d, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, 0x40);
    // Queued before the menu opens, because picking the root entry brings up this chooser while
    // the click is still being handled.
    zorptest::ModalAnswerer::Get().Expect([](wxDialog* chooser) {
        EXPECT_EQ(chooser->GetTitle(), "Choose XML Variable");
        MyTreeCtrl* tree = nullptr;
        for (wxWindow* child : chooser->GetChildren())
            if (!tree) tree = dynamic_cast<MyTreeCtrl*>(child);
        // Without a tree the chooser is cancelled, and the check of the field's value then fails
        // instead of a null pointer being used.
        if (!tree) return 5101;
        wxTreeItemIdValue cookie;
        wxTreeItemId child = tree->GetFirstChild(tree->GetRootItem(), cookie);
        // The first call set the cookie; this one moves on to the second entry, so a chooser that
        // just returned the first would be caught.
        child = tree->GetNextChild(tree->GetRootItem(), cookie);
        tree->SelectItem(child);
        return 5100;
    });
    Seen s = Open(field, "XML Data Variables");
    // Only the name is written; the description after the space in "^ITEM item" is left out.
    EXPECT_EQ(field->GetValue(), "^ITEM");
}

}  // namespace
