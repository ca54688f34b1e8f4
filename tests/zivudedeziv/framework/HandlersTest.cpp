// Enable-state handlers of the criteria, font, call, form, start-mode and
// skip dialogs; the text field's line helpers and paste; the RPE item list;
// the DDG sample window. Under Xvfb.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "ModalAnswerer.h"
#include "framework/MyDialog.h"
#include "core/MyMenu.h"
#include "framework/MyTextCtrl.h"
#include "framework/MyTreeCtrl.h"
#include "drawing/MyWindow.h"
#include "TestUtil.h"

namespace {

// Checks how dialog handlers turn controls on and off, relabel them and swap their values. A test
// calls Make first, because the helpers create their controls as children of the current dialog.
// It then stores the controls a handler reaches by pointer in m_rows, m_record or m_mainText,
// while others are reached through their window id. Handlers run either from an event sent to a
// control or by a direct call. Plain TEST cases cover free functions for text positions and sample
// cells, and ShowStringTest extends the fixture with the radio boxes of one dialog.
class HandlersTest : public ::testing::Test {
protected:
    void SetUp() override { zorptest::ModalAnswerer::Get().Reset(); }
    void TearDown() override {
        // The dialog goes first, so that events still waiting are run with its controls already
        // gone and before menu is destroyed.
        dialog.reset();
        zorptest::Yield();
    }
    MyDialog* Make(int id, const wxString& keyword) {
        dialog.reset(new MyDialog(&menu, keyword, "", nullptr, id, "Edit", wxDefaultPosition, wxSize(500, 400)));
        return dialog.get();
    }
    wxCheckBox* Box(int id, bool value = false) {
        auto* box = new wxCheckBox(dialog.get(), id, "box");
        box->SetValue(value);
        return box;
    }
    // SetValue sends no event, so the box is toggled and the event built by hand with the new
    // value. A command event travels up from the box to its parent, which is how the dialog's
    // handler gets it. The enabled state is not looked at, so a disabled box can be clicked too.
    void Click(wxCheckBox* box) {
        box->SetValue(!box->GetValue());
        wxCommandEvent e(wxEVT_CHECKBOX, box->GetId());
        e.SetEventObject(box);
        e.SetInt(box->GetValue());
        box->GetEventHandler()->ProcessEvent(e);
    }
    wxWindow* Label() { return new wxStaticText(dialog.get(), 6399, "label"); }
    MyTextCtrl* Field(const wxString& value = "") { return new MyTextCtrl(dialog.get(), 6399, value); }

    zorptest::EnvOverride codePage{"ZORP_CODEPAGE", "1252"};
    MyMenu menu{"", 0};
    MyDialogPtr dialog;
};

TEST_F(HandlersTest, RecposAndFieldNumberKeepTheValuesOfBothMeanings) {
    Make(6399, "GETFIELD");
    CriteriaRows& r = dialog->m_rows.criteria;
    auto* recpos = Box(6111);
    // Starts checked, so "3" and "/FN1" below are the values of the field number meaning.
    auto* fieldNumber = Box(6112, true);
    r.pairFields[0] = Field("3");
    r.pairFields[1] = Field("/FN1");
    r.pairLabels[0] = Label();
    r.pairLabels[1] = Label();
    // Clicking one box makes the handler uncheck the other, so the next Click on that other box
    // checks it again.
    Click(recpos);
    EXPECT_FALSE(fieldNumber->GetValue());
    EXPECT_EQ(r.pairLabels[0]->GetLabel(), "Record Position");
    EXPECT_TRUE(r.pairFields[1]->IsEditable());
    // These values belong to the record position meaning. The next click has to put them aside
    // before it brings back "3" and "/FN1", or the last two checks would not find "10" and "20".
    r.pairFields[0]->SetValue("10");
    r.pairFields[1]->SetValue("20");
    Click(fieldNumber);
    EXPECT_FALSE(recpos->GetValue());
    EXPECT_EQ(r.pairLabels[1]->GetLabel(), "/FN Keyword");
    EXPECT_EQ(r.pairFields[0]->GetValue(), "3");
    EXPECT_EQ(r.pairFields[1]->GetValue(), "/FN1");
    // The second field is read-only under the field number meaning, though the handler still fills
    // it.
    EXPECT_FALSE(r.pairFields[1]->IsEditable());
    Click(recpos);
    EXPECT_EQ(r.pairFields[0]->GetValue(), "10");
    EXPECT_EQ(r.pairFields[1]->GetValue(), "20");
}

TEST_F(HandlersTest, LineNumberAndConditionRows) {
    Make(6399, "SETPCD");
    CriteriaRows& r = dialog->m_rows.criteria;
    auto* pcd = Box(6113);
    auto* condition = Box(6115);
    // No pointer is kept: the handler reaches this box by its id, and the last check looks it up
    // the same way.
    Box(6111);
    r.lineNumberLabel = Label();
    r.pcdKeyField = Field();
    r.conditionField = Field();
    r.conditionalCombo = Field();
    dialog->m_record.compareStringField = Field();
    // A default event has no source object and the value 0, which agrees with the boxes still
    // being unchecked. The two direct calls bring the rows into their starting state.
    wxCommandEvent empty;
    dialog->OnLineNumberCheck(empty);
    dialog->OnRecordCheck(empty);
    EXPECT_EQ(r.lineNumberLabel->GetLabel(), "Line Number");
    EXPECT_FALSE(r.pcdKeyField->IsEnabled());
    EXPECT_FALSE(r.conditionField->IsEnabled());
    EXPECT_TRUE(r.conditionalCombo->IsEnabled());
    Click(pcd);
    Click(condition);
    EXPECT_EQ(r.lineNumberLabel->GetLabel(), "Line Offset From Key");
    EXPECT_TRUE(r.pcdKeyField->IsEnabled());
    EXPECT_TRUE(r.conditionField->IsEnabled());
    // The condition field and the conditional combo are alternatives: the combo was live while the
    // box was unchecked and goes off once it is checked.
    EXPECT_FALSE(r.conditionalCombo->IsEnabled());
    EXPECT_FALSE(dialog->m_record.compareStringField->IsEnabled());
    EXPECT_FALSE(dialog->FindWindow(6111)->IsEnabled());
}

TEST_F(HandlersTest, FontTypeAndHeightWidth) {
    Make(6054, "SETFONT");
    FontSizeRows& r = dialog->m_rows.font;
    const wxString types[] = {"Normal", "Microprint", "Gloss Text"};
    auto* radio = new wxRadioBox(dialog.get(), 6017, "Font Type", wxDefaultPosition, wxDefaultSize, 3, types);
    r.typeRadio = radio;
    r.sizeField = Field();
    r.sizeLabel = Label();
    r.heightField = Field();
    r.heightLabel = Label();
    auto* both = Box(6004);
    wxCommandEvent empty;
    // Applies the starting state: selection 0 is "Normal" and box 6004 is unchecked, so there is
    // no separate height.
    dialog->OnFontTypeSelect(empty);
    EXPECT_FALSE(r.heightField->IsEnabled());
    // With height and width given separately, the size field stands for the width, hence its new
    // label.
    Click(both);
    EXPECT_TRUE(r.heightField->IsEnabled());
    EXPECT_EQ(r.sizeLabel->GetLabel(), "Font Width");
    // "Microprint" takes no size at all. It overrides the box, which is still checked but now
    // disabled together with both fields.
    radio->SetSelection(1);
    dialog->OnFontTypeSelect(empty);
    EXPECT_FALSE(r.sizeField->IsEnabled());
    EXPECT_FALSE(r.heightField->IsEnabled());
    EXPECT_FALSE(both->IsEnabled());
    // Click works on the disabled box and unchecks it, which brings the plain size label back.
    Click(both);
    EXPECT_EQ(r.sizeLabel->GetLabel(), "Font Size");
}

TEST_F(HandlersTest, CallDialogFitInBoxInlineAndEncapsulation) {
    Make(6399, "SCALL");
    CallRows& r = dialog->m_rows.call;
    // Reached through its id, as no row member points to it.
    auto* file = new wxTextCtrl(dialog.get(), 6393, "");
    auto* align = Box(6000);
    auto* scale = Box(6011);
    auto* rotation = Box(6013);
    auto* caching = Box(6016);
    auto* fit = Box(6018);
    const wxString kinds[] = {"SCALL", "FCALL"};
    auto* encapsulation = new wxRadioBox(dialog.get(), 6010, "Encapsulation", wxDefaultPosition, wxDefaultSize, 2,
                                         kinds);
    r.scaleField = Field();
    r.rotationField = Field();
    r.alignCombo = Field();
    r.extraAlignCombo = Field();
    r.boxFields[0] = Field();
    // Three handlers are run once to set the starting state, with all boxes unchecked and "SCALL"
    // selected.
    wxCommandEvent empty;
    dialog->OnRotationCheck(empty);
    dialog->OnResourceCachingCheck(empty);
    dialog->OnEncapsulationSelect(empty);
    EXPECT_FALSE(r.boxFields[0]->IsEnabled());
    EXPECT_TRUE(align->IsEnabled());

    // Fit-in-box forces "Use Alignment" on and locks it; unchecking gives it back.
    Click(fit);
    EXPECT_TRUE(align->GetValue());
    EXPECT_FALSE(align->IsEnabled());
    EXPECT_TRUE(r.boxFields[0]->IsEnabled());
    EXPECT_FALSE(r.rotationField->IsEnabled());
    EXPECT_FALSE(scale->IsEnabled());
    // The align box was never clicked itself. Its check mark comes from the fit box and stays when
    // that is unchecked, so the alignment rule takes over and holds rotation on.
    Click(fit);
    EXPECT_TRUE(align->IsEnabled());
    EXPECT_FALSE(r.boxFields[0]->IsEnabled());
    // "Use Alignment" checked and live: rotation forced on and locked.
    EXPECT_TRUE(rotation->GetValue());
    EXPECT_FALSE(rotation->IsEnabled());
    EXPECT_TRUE(r.alignCombo->IsEnabled());

    // In-line segments, whether they start with "{" or only end with "}".
    for (const char* text : {"{ 1 2 DRAWB }", "x }", "  {"}) {
        SCOPED_TRACE(text);
        // ChangeValue sends no text event, so the control is filled first and the handler is then
        // called with the same text in the event.
        file->ChangeValue(text);
        wxCommandEvent typed(wxEVT_TEXT, 6393);
        typed.SetString(text);
        dialog->OnCallFileText(typed);
        EXPECT_TRUE(dialog->m_rows.inlineResource);
        EXPECT_FALSE(caching->IsEnabled());
        EXPECT_FALSE(fit->IsEnabled());
    }
    // An ordinary file name ends the in-line state, and the two boxes switched off by the braces
    // come back.
    wxCommandEvent named(wxEVT_TEXT, 6393);
    named.SetString("logo.seg");
    file->ChangeValue("logo.seg");
    dialog->OnCallFileText(named);
    EXPECT_TRUE(caching->IsEnabled());
    EXPECT_TRUE(fit->IsEnabled());

    // "FCALL" changes the keyword and switches off the scale, rotation, alignment, caching and fit
    // controls together.
    encapsulation->SetSelection(1);
    dialog->OnEncapsulationSelect(empty);
    EXPECT_EQ(dialog->m_keyword, "FCALL");
    // The casts give the braced list one element type, without which the loop could not deduce it.
    for (wxWindow* w : {static_cast<wxWindow*>(scale), r.scaleField, static_cast<wxWindow*>(rotation),
                        r.rotationField, static_cast<wxWindow*>(align), r.alignCombo, r.extraAlignCombo,
                        static_cast<wxWindow*>(caching), static_cast<wxWindow*>(fit)})
        EXPECT_FALSE(w->IsEnabled());
    // Going back to "SCALL" restores the controls from the state of their boxes, so a new control
    // that "FCALL" disables has to be re-enabled on this path too.
    encapsulation->SetSelection(0);
    dialog->OnEncapsulationSelect(empty);
    EXPECT_EQ(dialog->m_keyword, "SCALL");
    EXPECT_TRUE(fit->IsEnabled());
    EXPECT_TRUE(align->IsEnabled());
}

TEST_F(HandlersTest, FormNameTwoJDTsAndSkipRows) {
    Make(6399, "SETFORM");
    auto* fit = Box(6018);
    wxCommandEvent form(wxEVT_TEXT, 6392);
    // Leading blanks are skipped before the brace is looked for.
    form.SetString("  {FORM}");
    dialog->OnFormNameText(form);
    EXPECT_TRUE(dialog->m_rows.inlineResource);
    EXPECT_FALSE(fit->IsEnabled());
    // Only the start of the text decides here: a closing brace at the end does not make a form
    // name in-line, whereas "x }" is in-line in the call dialog.
    form.SetString("a.frm }");
    dialog->OnFormNameText(form);
    EXPECT_FALSE(dialog->m_rows.inlineResource);

    auto* two = Box(6038);
    dialog->m_rows.secondJDT.fileField = Field();
    dialog->m_rows.secondJDT.pageCountField = Field();
    Click(two);
    EXPECT_TRUE(dialog->m_rows.secondJDT.fileField->IsEnabled());
    Click(two);
    EXPECT_FALSE(dialog->m_rows.secondJDT.pageCountField->IsEnabled());

    wxRadioButton* buttons[3];
    for (int i = 0; i < 3; ++i) {
        // Ids run in step with the rows, so id 6040 belongs to index 1. wxRB_GROUP on the first
        // button joins the three into one group in which setting one clears the others.
        buttons[i] = new wxRadioButton(dialog.get(), 6039 + i, "row", wxDefaultPosition, wxDefaultSize,
                                       i == 0 ? wxRB_GROUP : 0);
        dialog->m_rows.skip.fields[i] = Field();
    }
    // Setting a radio button from code sends no event, so the handler is called by hand with the
    // button as the event's source.
    buttons[1]->SetValue(true);
    wxCommandEvent chosen(wxEVT_RADIOBUTTON, 6040);
    chosen.SetEventObject(buttons[1]);
    dialog->OnSkipTypeSelect(chosen);
    EXPECT_FALSE(dialog->m_rows.skip.fields[0]->IsEnabled());
    EXPECT_TRUE(dialog->m_rows.skip.fields[1]->IsEnabled());
    EXPECT_FALSE(dialog->m_rows.skip.fields[2]->IsEnabled());
    // A button being deselected changes nothing.
    wxCommandEvent left(wxEVT_RADIOBUTTON, 6039);
    // buttons[0] is not set at this point, so the handler is given a source whose value is false
    // and has to leave row 1 enabled.
    left.SetEventObject(buttons[0]);
    dialog->OnSkipTypeSelect(left);
    EXPECT_TRUE(dialog->m_rows.skip.fields[1]->IsEnabled());
}

TEST(FieldLines, PositionsColumnsAndLengths) {
    struct Row {
        const char* text;
        long pos, x, y;  // x = -1: PositionToXY answers false
    } rows[] = {
        {"ab\ncd", 0, 0, 0}, {"ab\ncd", 3, 0, 1}, {"ab\ncd", 4, 1, 1}, {"ab\ncd", 5, -1, -1},
        {"ab\r\ncd", 4, 0, 1}, {"a\rb", 2, 0, 1}, {"", 0, -1, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        // No row expects -7, so a result that was never written would show up.
        long x = -7, y = -7;
        const bool ok = FieldPositionToXY(wxString(r.text), r.pos, &x, &y);
        EXPECT_EQ(ok, r.x != -1) << r.pos;
        if (ok) {
            EXPECT_EQ(x, r.x);
            EXPECT_EQ(y, r.y);
        }
    }
    const wxString text = wxString::FromUTF8("\xC3\xA9t\xC3\xA9\nx\r\nlast\n");
    EXPECT_EQ(FieldXYToPosition(text, 2, 0), 2);
    EXPECT_EQ(FieldXYToPosition(text, 1, 1), 5);
    EXPECT_EQ(FieldXYToPosition(text, 9, 2), 16);  // the column is not checked
    EXPECT_EQ(FieldXYToPosition(text, 0, 3), -1);  // empty line after the last break
    EXPECT_EQ(FieldLineLength(text, 0), 3);
    EXPECT_EQ(FieldLineLength(text, 1), 1);
    EXPECT_EQ(FieldLineLength(text, 2), 4);
    EXPECT_EQ(FieldLineLength(text, 3), -1);
}

TEST_F(HandlersTest, PasteInsertsTheClipboardsUnicodeText) {
    Make(6399, "SETVAR");
    menu.m_codePage = 1252;
    auto* field = new MyTextCtrl(dialog.get(), 6399, "");
    field->SetValue(wxString::From8BitData("ab"));
    // Between the two letters, so the pasted text has to land in the middle and not replace or
    // follow them.
    field->SetInsertionPoint(1);
    {
        // The locker keeps the clipboard open until the block ends, and the block ends before
        // Paste needs the clipboard itself.
        wxClipboardLocker lock;
        ASSERT_TRUE(!!lock);
        // The clipboard takes ownership of the data object, so it is not deleted here.
        wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8("\xC2\xABVAR\xC2\xBB \xC3\xA9")));
    }
    field->Paste();
    // The literal is split before "b" because a hex escape takes in every hex digit that follows,
    // and "b" is one.
    EXPECT_EQ(field->GetValue(), wxString::From8BitData("a\xABVAR\xBB \xE9" "b"));
    field->SetEditable(false);
    field->Paste();
    // Seven pasted characters and the two typed ones make 9; a second paste would give 16, so the
    // read-only field took nothing.
    EXPECT_EQ(field->GetValue().length(), 9u);
}

TEST_F(HandlersTest, RPEItemListReadsDepthFirstInListDisplayForm) {
    // The list-display form spells guillemets out in multi-byte code pages.
    zorptest::EnvOverride sjis("ZORP_CODEPAGE", "932");
    Make(6224, "BEGINRPE");
    auto* tree = new MyTreeCtrl(dialog.get(), 100);
    dialog->m_rpeTree = tree;
    const wxTreeItemId root = tree->AddRoot("root");
    const wxTreeItemId a = tree->AppendItem(root, "");
    // The item shows the spelled-out form, while the list read below has the guillemet bytes
    // again.
    tree->SetItemString(a, wxString::From8BitData("[\xABNAME\xBB 1]"));
    EXPECT_EQ(tree->GetItemText(a), "[<<NAME>> 1]");
    const wxTreeItemId a1 = tree->AppendItem(a, "a1");
    tree->AppendItem(a1, "a11");
    tree->AppendItem(a, "a2");
    tree->AppendItem(root, "b");
    wxString out;
    wxTreeItemIdValue cookie;
    // Reading starts at the root's first child and goes on through its siblings, so "b" is
    // included and the root is not. An item is followed by its children before its next sibling,
    // and a line break ends each entry, the last one too.
    dialog->ReadRPEItemList(tree->GetFirstChild(root, cookie), out);
    EXPECT_EQ(out, wxString::From8BitData("[\xABNAME\xBB 1]\na1\na11\na2\nb\n"));
}

TEST(DDGSamples, CodeTablesCellsAndPicks) {
    // The tables carry no length; -1 marks their end, so it can't be used as a code.
    auto count = [](const int* codes) {
        int n = 0;
        while (codes[n] != -1) ++n;
        return n;
    };
    EXPECT_EQ(count(BarSampleCodes()), 128);
    // A code is not its index in the table: index 8 holds 16 here, and index 16 of the pie table
    // holds 64.
    EXPECT_EQ(BarSampleCodes()[8], 16);
    EXPECT_EQ(count(CurveSampleCodes()), 16);
    EXPECT_EQ(count(PieSampleCodes()), 96);
    EXPECT_EQ(PieSampleCodes()[16], 64);
    EXPECT_EQ(ChartSamplesFor(3).pages, 0);
    EXPECT_EQ(ChartSamplesFor(9).pages, 8);  // out of range counts as Bar
    // The values are left, right, top and bottom. Edges belong to the cell, so x = 228 lies in
    // both cells and the first in the list wins, while (229, 176) is still inside the second on
    // its bottom edge.
    const SampleCell left{5, 228, 7, 176}, right{228, 451, 7, 176};
    const std::vector<const SampleCell*> cells{&left, &right};
    EXPECT_EQ(FindSampleCell(cells, 228, 100), 0);  // the shared edge picks the left cell
    EXPECT_EQ(FindSampleCell(cells, 229, 176), 1);
    EXPECT_EQ(FindSampleCell(cells, 2, 100), -1);
}

TEST_F(HandlersTest, SampleWindowPicksACodeWhileTheLeftButtonIsHeld) {
    Make(6140, "DDG Parameters");
    dialog->m_mainText = new MyTextCtrl(dialog.get(), 6399, "0");
    auto* window = new MyWindow(dialog.get(), 6399, wxPoint(0, 0), wxSize(400, 300));
    EXPECT_EQ(window->GetName(), "panel");
    const SampleCell a{5, 228, 7, 176}, b{228, 451, 7, 176};
    window->m_cells = {&a, &b};
    window->m_codes = CurveSampleCodes();
    // Sets the position and the button state in the event itself, so no real pointer or button is
    // involved.
    auto send = [window](wxEventType type, int x, int y, bool leftDown) {
        wxMouseEvent e(type);
        e.m_x = x;
        e.m_y = y;
        e.SetLeftDown(leftDown);
        window->GetEventHandler()->ProcessEvent(e);
    };
    // x = 300 falls in cell b at index 1, whose curve code is 1. The pick goes to the window's
    // current code, the dialog's main text and the highlight.
    send(wxEVT_LEFT_DOWN, 300, 50, true);
    EXPECT_EQ(window->m_currentCode, 1);
    EXPECT_EQ(dialog->m_mainText->GetValue(), "1");
    EXPECT_EQ(window->m_highlight.left, 228);
    // Leaving clears the current code to -1 but keeps the text already picked.
    send(wxEVT_LEAVE_WINDOW, 300, 50, true);
    send(wxEVT_MOTION, 10, 50, true);  // outside, then moved in without an enter: no pick
    EXPECT_EQ(window->m_currentCode, -1);
    EXPECT_EQ(dialog->m_mainText->GetValue(), "1");
    // Entering with the button still held resumes picking: x = 10 lies in cell a, so the code is
    // 0.
    send(wxEVT_ENTER_WINDOW, 10, 50, true);
    EXPECT_EQ(window->m_currentCode, 0);
    EXPECT_EQ(dialog->m_mainText->GetValue(), "0");
    send(wxEVT_LEFT_UP, 10, 50, false);
    // This flag lives outside the window and would outlast this test, so it is put back for those
    // that follow.
    LeftButtonHeld = false;
}

}  // namespace

namespace {

// Adds the show string dialog's radio boxes, two check boxes and row fields to the base fixture.
// Tests set a combination with Choose and then look at the keyword, title and enabled items. The
// pointers don't own their controls: these are children of the dialog and go with it in TearDown.
class ShowStringTest : public HandlersTest {
protected:
    void SetUp() override {
        // The base set-up clears the modal answers first, before a dialog exists.
        HandlersTest::SetUp();
        Make(6080, "SHL");
        dialog->SetTitle("Edit a Show String Command");
        const wxString types[] = {"Regular Command", "Use GEPkey/Rotation", "Use Font/Color Switching",
                                  "Use Word Wrap/Multi Strings", "Truncate Strings to Column Width"};
        type = new wxRadioBox(dialog.get(), 6110, "Command Type", wxDefaultPosition, wxDefaultSize, 5, types);
        const wxString positions[] = {"Main", "Secondary"};
        position = new wxRadioBox(dialog.get(), 6116, "Print Position", wxDefaultPosition, wxDefaultSize, 2,
                                  positions);
        const wxString aligns[] = {"Left or Top", "Right or Bottom", "Center", "Justified", "XYcenter (ucase)",
                                   "XYcenter (lcase)", "Justify All Lines"};
        // The handler renames and disables the later items of this box depending on the command
        // type, so the labels given here are only the starting ones.
        alignment = new wxRadioBox(dialog.get(), 6117, "Text Alignment", wxDefaultPosition, wxDefaultSize, 7,
                                   aligns);
        const wxString opts[] = {"None", "Fit-in-Width", "Stretch-in-Width", "Wrap and Fit-in-Width",
                                 "Wrap and Stretch-in-Width"};
        options = new wxRadioBox(dialog.get(), 6118, "SHMF/SHP Alignment Options", wxDefaultPosition,
                                 wxDefaultSize, 5, opts);
        inBox = Box(6019);
        column = Box(6020);
        ShowStringRows& r = dialog->m_rows.showString;
        r.columnWidthField = Field();
        r.boxFields[0] = Field();
        r.rotationField = Field();
        dialog->m_mainText = Field();
        // The field's own variable kinds, which the handler has to keep when it adds more for font
        // switching and restore afterwards.
        dialog->m_mainText->SetVariableKinds(0x1);
    }
    // SetSelection sends no event, so the three choices are in place before the handler runs once
    // and sees them together.
    void Choose(int t, int align, int pos) {
        type->SetSelection(t);
        alignment->SetSelection(align);
        position->SetSelection(pos);
        wxCommandEvent e(wxEVT_RADIOBOX, 6110);
        dialog->OnAlignmentSelect(e);
    }
    wxRadioBox *type = nullptr, *position = nullptr, *alignment = nullptr, *options = nullptr;
    wxCheckBox *inBox = nullptr, *column = nullptr;
};

TEST_F(ShowStringTest, KeywordsAndTitles) {
    struct Row {
        // Type and alignment choose the letters, and position 1 makes them lower case: centred
        // text gives "SHc" there. With type 1 the handler moves the position to 0, so the row that
        // asks for 1 still gets "SHX".
        int t, align, pos;
        const char* keyword;
    } rows[] = {
        {0, 2, 1, "SHc"}, {0, 0, 1, "SH"}, {0, 3, 0, "SHJ"}, {0, 1, 0, "SHR"},
        {1, 0, 1, "SHX"},  // GEPkey/Rotation moves the position to Main
        {2, 0, 1, "SHmf"}, {3, 0, 0, "SHP"}, {4, 0, 1, "SHt"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.keyword);
        Choose(r.t, r.align, r.pos);
        EXPECT_EQ(dialog->m_keyword, r.keyword);
        // The dialog keeps its title between rows, so the keyword in parentheses has to be
        // replaced, not added again.
        EXPECT_EQ(dialog->GetTitle(), wxString("Edit a Show String Command (") + r.keyword + ")");
    }
    EXPECT_EQ(ShowStringTitle("No parenthesis", "SH"), "No parenthesis (SH)");
    EXPECT_EQ(SecondaryShowKeyword("SHX"), "SHx");
}

TEST_F(ShowStringTest, ControlsEachFormAllows) {
    Choose(1, 0, 1);
    EXPECT_EQ(position->GetSelection(), 0);
    EXPECT_FALSE(position->IsItemEnabled(1));
    EXPECT_TRUE(dialog->m_rows.showString.rotationField->IsEnabled());
    // The exclusion works both ways: the type limits the position, and here the alignment limits
    // the type.
    Choose(0, 3, 0);  // Justified: no GEPkey/Rotation
    EXPECT_FALSE(type->IsItemEnabled(1));
    EXPECT_EQ(dialog->m_mainText->GetVariableKinds(), 0x1);
    Choose(2, 0, 0);
    EXPECT_EQ(alignment->GetString(4), "Decimal Point");
    EXPECT_TRUE(options->IsItemEnabled(2));
    EXPECT_FALSE(options->IsItemEnabled(3));
    // Font switching adds kinds to the field's own, 0x1 | 0xE00 = 0xE01. The plain command before
    // it had left them at 0x1.
    EXPECT_EQ(dialog->m_mainText->GetVariableKinds(), 0x1 | 0xE00);
    // Item 4 has another meaning for each of these types, so the same index can't be read without
    // knowing the type.
    Choose(3, 0, 0);
    EXPECT_EQ(alignment->GetString(4), "Right-align Last Line");
    EXPECT_TRUE(alignment->IsItemEnabled(6));
    Choose(4, 0, 0);  // labels kept, items off
    EXPECT_EQ(alignment->GetString(5), "Center Last Line");
    EXPECT_FALSE(alignment->IsItemEnabled(4));
    EXPECT_FALSE(inBox->IsEnabled());

    // Column width and text-in-box exclude each other.
    Choose(3, 0, 0);
    Click(column);
    EXPECT_TRUE(dialog->m_rows.showString.columnWidthField->IsEnabled());
    // The handler unchecks the column box from code, which sends no event, so it has to disable
    // the width field itself.
    Click(inBox);
    EXPECT_FALSE(column->GetValue());
    EXPECT_FALSE(dialog->m_rows.showString.columnWidthField->IsEnabled());
    EXPECT_TRUE(dialog->m_rows.showString.boxFields[0]->IsEnabled());
}

}  // namespace
