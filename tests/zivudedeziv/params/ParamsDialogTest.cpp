// The job-parameter dialog end to end: a request through the builder, the
// dialog's controls set and its buttons pressed, answered with its OK button.
#include <wx/checklst.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/statbox.h>

#include "page/LayoutParams.h"
#include "params/ParamsBuilders.h"
#include "params/ParamsDialog.h"
#include "core/ZivudEdezivShared.h"
#include "drawing/DrawingTestSupport.h"

namespace {

// Drives the job-parameter dialog from command or dictionary text to the text handed back. Each
// test queues a function that inspects and changes the controls, then starts the command; the
// dialog opens, the function runs, OK is pressed and the result is compared. Rows are addressed by
// key through the small helpers here, which also send the events a user's action would cause. The
// number passed to the command chooses the entry: 301 inserts, 302 takes a caller's dictionary,
// whose trailing word decides which pages are shown.
int K(const char* key) { return params::FindParamKey(key); }

// The pages belong to the dialog's record, so the reference is good only while the dialog exists,
// that is, inside the functions given to AnswerOK or Run.
ParamsPages& P(MyDialog* d) { return *d->m_record.paramsPages; }

// Gives null when the row's value control is not a combo box, so use it only for keys whose row
// has one.
wxComboBox* Combo(MyDialog* d, const char* key) { return dynamic_cast<wxComboBox*>(P(d).rows[size_t(K(key))].value); }

// Hands the event straight to the button's handler, so its work is finished when this returns. The
// handler runs even if the button is disabled, so a test that cares must check IsEnabled itself.
void Click(wxWindow* w) {
    wxCommandEvent e(wxEVT_BUTTON, w->GetId());
    e.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(e);
}

// SetValue changes the box without raising an event, so the event is sent by hand. Without it the
// controls that follow the box would keep their old state.
void Toggle(wxCheckBox* box, bool on) {
    box->SetValue(on);
    wxCommandEvent e(wxEVT_CHECKBOX, box->GetId());
    e.SetInt(on);
    e.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(e);
}

// SetSelection is silent as well. The event type is a parameter because the same helper serves
// list boxes and combo boxes.
void SelectIn(wxControlWithItems* list, int item, wxEventType type) {
    list->SetSelection(item);
    wxCommandEvent e(type, list->GetId());
    e.SetInt(item);
    e.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(e);
}

class ParamsDialogTest : public DrawingTest {
protected:
    // Every test gets a new menu with short name lists, so which colours and patterns are known is
    // fixed here: P1 is a pattern, P9 is not.
    void SetUp() override {
        DrawingTest::SetUp();
        menu = std::make_unique<MyMenu>("", 0);
        menu->m_eol = "\n";
        menu->m_colorNames = "No Color\nRED\nWHITE\nBLACK\nBLUE\n";
        menu->m_patternNames = "No Pattern\nDOTS\nP1\n";
    }
    void TearDown() override {
        // The menu goes before the base fixture is taken down, the reverse of the order in SetUp.
        menu.reset();
        DrawingTest::TearDown();
    }
    // A caller's dictionary (no mode unless the marker names one) through
    // the dialog; the text handed back.
    wxString Run(const wxString& text, std::function<void(MyDialog*)> fill = nullptr) {
        // Cleared first, so a refused dialog yields an empty string and not the text of an earlier
        // run.
        menu->m_commandText.clear();
        // The answer must be waiting before the command starts, since the command blocks on the
        // dialog.
        AnswerOK(std::move(fill));
        ZORPSetParamsCmd(*menu, 302, text);
        return menu->m_commandText;
    }
    std::unique_ptr<MyMenu> menu;
};

}  // namespace

TEST_F(ParamsDialogTest, UnchangedOkWritesTheSameTextAndAChangeWritesTheNewValue) {
    const wxString text = "[ /3DAngle 30 /Foo [ /Stack 1 ] ] SETPARAMS\nnext\n";
    // Two characters into the keyword, so the cursor stands inside SETPARAMS and not at its edge.
    const int cursor = text.Find("SETPARAMS") + 2;
    // No page has this index, so a dialog that did not open cannot pass the page check.
    int page = -1;
    AnswerOK([&](MyDialog* d) {
        page = P(d).book->GetSelection();
        EXPECT_TRUE(P(d).rows[size_t(K("/3DAngle"))].box->IsChecked());
        EXPECT_EQ(P(d).ValueText(K("/3DAngle")), "30");
    });
    Edit(text, cursor);
    EXPECT_TRUE(okClosed);
    EXPECT_EQ(page, kChartPage);
    EXPECT_EQ(dialogSeen, "Edit SETPARAMS Command");
    // The content is kept but the spacing is not: padding inside the brackets goes and two spaces
    // part the keys. /Foo comes back with its nested dictionary.
    EXPECT_EQ(result, "[/3DAngle 30  /Foo [/Stack 1]] SETPARAMS\nnext\n");

    AnswerOK([](MyDialog* d) { P(d).SetValueText(K("/3DAngle"), "45"); });
    Edit(text, cursor);
    EXPECT_EQ(result, "[/3DAngle 45  /Foo [/Stack 1]] SETPARAMS\nnext\n");
}

// The fields sit on the notebook's pages: on a UTF-8 system they still show
// a Shift_JIS source's text as Japanese, and text typed there is written in
// the source's code page (it was written as UTF-8 into the Shift_JIS text).
TEST_F(ParamsDialogTest, TypedTextIsWrittenInTheSourcesCodePage) {
    zorptest::EnvOverride utf8("ZORP_CODEPAGE", "65001");
    codePage = 932;
    encoding = 50;
    // In code page 932 the bytes 83 5C are one character, U+30BD, whose second byte equals a
    // backslash. The 5C after it is a backslash of its own, so splitting the text byte by byte
    // would misread it.
    const wxString text = Bytes("[ /BurstList [ (\x83\x5C\x5C) ] ] SETPARAMS\n");
    wxString shown;
    AnswerOK([&](MyDialog* d) {
        auto* field = static_cast<wxTextCtrl*>(P(d).rows[size_t(K("/BurstList"))].value);
        // The qualified call goes to wxTextCtrl's own GetValue even if the control's class
        // overrides it, so this is the Unicode text on display. The ChangeValue call below does
        // the same for typing.
        shown = field->wxTextCtrl::GetValue();
        field->wxTextCtrl::ChangeValue(wxString::FromUTF8("a \xE3\x82\xBE"));  // typed: a, U+30BE (83 5D)
    });
    Edit(text, text.Find("SETPARAMS") + 2);
    EXPECT_TRUE(okClosed);
    EXPECT_EQ(shown, wxString::FromUTF8("[(\xE3\x82\xBD\\)]"));
    // The typed text had no brackets or parentheses. The blank splits it into two strings, and the
    // second is written as the two bytes 83 5D.
    EXPECT_EQ(result, Bytes("[/BurstList [(a)(\x83\x5D)]] SETPARAMS\n"));
}

TEST_F(ParamsDialogTest, NewCommandShowsEveryDefaultDisabled) {
    AnswerOK([](MyDialog* d) {
        ParamsPages& p = P(d);
        // Covers every known key, so a key added to the table is checked here without a change to
        // the test.
        for (int k = 0; k < params::kParamKeyCount; ++k) {
            EXPECT_FALSE(p.rows[size_t(k)].box->IsChecked()) << k;
            EXPECT_FALSE(p.rows[size_t(k)].value->IsEnabled()) << k;
        }
        // These are the texts on display, not always what is written: OMRMode shows "0 Character
        // Mapping", and its number alone goes into the dictionary.
        const struct {
            const char* key;
            const char* shown;
        } shown[] = {{"/3D", "false"},          {"/OriLine", "10"},          {"/ScaleStep", "1"},
                     {"/PlotSymbol", "null"},   {"/BGColor", "WHITE"},       {"/LabelDashColor", "BLACK"},
                     {"/Caching", "12"},        {"/MediaSubst", ""},         {"/DefaultDate", "[2003 1 1 00 00 0 0]"},
                     {"/OMRDir", "/V"},         {"/OMRMode", "0 Character Mapping"}, {"/OMRSlugFont", "/QOMR"},
                     {"/OMRSlugChar", "(D) circle"}, {"/OMRMap", "(ABCDEFGHIJKLMNOPQRSTUVWXYZ)"},
                     {"/OMRWriteResp", "false"}};
        for (const auto& s : shown) EXPECT_EQ(p.ValueText(K(s.key)), s.shown) << s.key;
        EXPECT_EQ(Combo(d, "/ColorTable")->GetCount(), 10u);
        EXPECT_EQ(Combo(d, "/ColorTable")->GetValue(), "XLGREEN");
        // This row has four separate fields in place of one value. Only the first opens filled,
        // which is why checking the box alone leads to a complaint about the height in the refusal
        // test.
        const ParamsPages::Row& config = p.rows[size_t(K("/OMRconfig"))];
        const char* fields[4] = {"0", "", "", ""};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(config.omrFields[i]->GetValue(), fields[i]);
        // The colour-table editor follows its unchecked box.
        EXPECT_FALSE(p.tableList->IsEnabled());
        // The row's combo lists ten default colours, but the editor stays empty until the row is
        // checked.
        EXPECT_EQ(p.tableList->GetCount(), 0u);
        // DDG code block closed.
        EXPECT_TRUE(p.ddgShow->IsEnabled());
        EXPECT_FALSE(p.ddgSave->IsEnabled());
        EXPECT_FALSE(p.ddgList->IsShown());
        // Format page.
        for (int i = 0; i < 2; ++i) {
            EXPECT_FALSE(p.formatBoxes[i]->IsChecked());
            EXPECT_FALSE(p.formatCombos[i]->IsEnabled());
            EXPECT_EQ(p.formatCombos[i]->GetValue(), "@@@,@@#.##-");
            EXPECT_EQ(p.formatCombos[i]->GetCount(), 5u);
        }
        for (unsigned k = 0; k < 8; ++k) EXPECT_FALSE(p.charList->IsChecked(k));
        EXPECT_EQ(p.charField->GetValue(), ".");
        // Layout page.
        EXPECT_EQ(GetLayoutParamValue(d, LayoutAcross), "1");
        EXPECT_FALSE(d->m_page.layoutCheck[LayoutAcross]->IsChecked());
        EXPECT_FALSE(d->m_page.layoutValueCtrl[LayoutAcross]->IsEnabled());
        EXPECT_EQ(p.book->GetPageCount(), 5u);
        EXPECT_EQ(p.book->GetSelection(), kChartPage);
    });
    EXPECT_TRUE(ZORPSetParamsCmd(*menu, 301, "SETPARAMS"));
    EXPECT_EQ(dialogSeen, "Insert SETPARAMS Command");
    // Nothing is checked, so no key is written and the dictionary is empty.
    EXPECT_TRUE(menu->m_commandText.StartsWith("[] SETPARAMS")) << menu->m_commandText;
}

TEST_F(ParamsDialogTest, EditedValuesAreShownAndComeBackWithTheListNormalisations) {
    const wxString text =
        "[ /12 /3D true /OriLine true /PrintScale false /ScaleStep 25 /ChartDir 7 /BGLineColor [RED DOTS] "
        "/SliceSepColor [BLUE P9] /ColorTable [RED [.1 .2 .3] (my colour)] /Caching 3 /OMRMode 9 /OMRSlugChar (Z) "
        "/OMRHdisp 7 /OMRconfig [10 20 5 (a b)] /Format (#,##0.00) /FPunctuation 46 /LayoutMarks 9 "
        "/FillOrder /DL ] Caller";
    // The values are chosen to meet different rules: some are translated, some kept although
    // unusual, and some replaced because their list does not offer them.
    const wxString written = Run(text, [](MyDialog* d) {
        ParamsPages& p = P(d);
        EXPECT_TRUE(p.rows[0].box->IsChecked());
        // A bare number as a key is the DDG code, held by row 0.
        EXPECT_EQ(p.ValueText(0), "12");
        // Booleans become numbers here: true gives 11 for /OriLine, and false gives 0 for
        // /PrintScale.
        EXPECT_EQ(p.ValueText(K("/OriLine")), "11");
        EXPECT_EQ(p.ValueText(K("/PrintScale")), "0");
        EXPECT_EQ(p.ValueText(K("/ScaleStep")), "25");
        EXPECT_EQ(Combo(d, "/ScaleStep")->GetCount(), 12u);
        EXPECT_EQ(p.ValueText(K("/ChartDir")), "7");
        EXPECT_EQ(p.ValueText(K("/BGLineColor")), "RED");
        EXPECT_EQ(p.rows[size_t(K("/BGLineColor"))].pattern->GetValue(), "DOTS");
        // A value the colour and pattern lists cannot split stays whole.
        EXPECT_EQ(p.ValueText(K("/SliceSepColor")), "[BLUE P9]");
        // One combo item per table entry; the nested array and the string with a blank each stay
        // whole.
        EXPECT_EQ(Combo(d, "/ColorTable")->GetStrings(), wxSplit("RED|[.1 .2 .3]|(my colour)", '|'));
        EXPECT_EQ(p.tableList->GetStrings(), Combo(d, "/ColorTable")->GetStrings());
        EXPECT_EQ(p.ValueText(K("/Caching")), "3");
        // Mode 9 is not kept and the row shows 0. In the same way the slug character (Z) becomes
        // (D) and /LayoutMarks 9 becomes 0.
        EXPECT_EQ(p.ValueText(K("/OMRMode")), "0 Character Mapping");
        EXPECT_EQ(p.ValueText(K("/OMRSlugChar")), "(D) circle");
        EXPECT_EQ(p.ValueText(K("/OMRHdisp")), "7");
        const char* fields[4] = {"10", "20", "5", "(a b)"};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(p.rows[size_t(K("/OMRconfig"))].omrFields[i]->GetValue(), fields[i]);
        EXPECT_TRUE(p.formatBoxes[0]->IsChecked());
        EXPECT_EQ(p.formatCombos[0]->GetValue(), "#,##0.00");
        // A format outside the five standard ones joins the list as a sixth entry.
        EXPECT_EQ(p.formatCombos[0]->GetCount(), 6u);
        // Entry 5 is the punctuation character, checked because the dictionary holds
        // /FPunctuation.
        EXPECT_TRUE(p.charList->IsChecked(5));
        EXPECT_EQ(GetLayoutParamValue(d, LayoutMarks), "0");
        EXPECT_EQ(GetLayoutParamValue(d, LayoutFillOrder), "/DL");
        EXPECT_EQ(p.book->GetSelection(), kChartPage);
    });
    // The keys follow the dialog's order and not the source's: /BGLineColor now stands before
    // /ChartDir, and /Caching after the chart keys.
    EXPECT_EQ(written,
              "[\n  /12\n  /3D true\n  /BGLineColor [RED DOTS]\n  /ChartDir 7\n"
              "  /ColorTable [RED [.1 .2 .3] (my colour)]\n  /OriLine 11\n  /PrintScale 0\n  /ScaleStep 25\n"
              "  /SliceSepColor [BLUE P9]\n  /Caching 3\n  /OMRHdisp 7\n  /OMRMode 0\n  /OMRSlugChar (D)\n"
              "  /OMRconfig [10 20 5 (a b)]\n  /Format (#,##0.00)\n  /FPunctuation 46\n  /LayoutMarks 0\n"
              "  /FillOrder /DL\n]");
}

TEST_F(ParamsDialogTest, RefusalTurnsToThePageAndFocusesTheField) {
    struct Case {
        const char* dictionary;
        const char* key;
        int field;
        int page;
        const char* message;
    } cases[] = {
        {"[ /Stack true ] Caller", "/3DAngle", 0, kChartPage, "3DAngle is checked but has no value"},
        {"[ /Stack true ] Caller", "/OMRconfig", 1, kOMRPage, "OMRconfig is checked but OMRconfig height has no value"},
        {"[ /AlignChar 300 ] Caller", nullptr, 0, kMiscPage, "AlignChar value is out of range"},
    };
    for (const Case& c : cases) {
        // Drops whatever the previous case left in the answer queue and the list of dialogs seen,
        // so Seen(1) is this case's message.
        zorptest::ModalAnswerer::Get().Reset();
        int page = -1;
        bool focused = false;
        menu->m_commandText.clear();
        AnswerOK([&](MyDialog* d) {
            ParamsPages& p = P(d);
            // Starts on a page none of the cases expects, so the page check passes only if the
            // refusal turned the notebook.
            p.book->SetSelection(kLayoutPage);
            // The third case has no key: its bad value, 300, comes from the dictionary, and the
            // field to watch is the one for /AlignChar.
            wxWindow* target = p.rows[size_t(K("/AlignChar"))].value;
            if (c.key) {
                ParamsPages::Row& row = p.rows[size_t(K(c.key))];
                Toggle(row.box, true);
                EXPECT_TRUE(row.value->IsEnabled());
                // Checking the box leaves the default in place, which would be accepted, so the
                // value is emptied. The OMRconfig row is left alone, as its height is blank
                // already.
                if (!row.omrFields[0]) p.SetValueText(K(c.key), "");
                target = row.omrFields[0] ? row.omrFields[c.field] : row.value;
            }
            // This runs when the message opens, after the enclosing function has returned. So d
            // and target are copied, while page and focused live in the loop and can be held by
            // reference. Page and focus are read here because the dialog is gone once the command
            // returns.
            zorptest::ModalAnswerer::Get().Expect([&, d, target](wxDialog*) {
                page = P(d).book->GetSelection();
                focused = wxWindow::FindFocus() == target;
                return wxID_OK;
            });
        });
        // The refused OK leaves the dialog open and it ends without a result, so the command
        // reports false and no text is handed over.
        EXPECT_FALSE(ZORPSetParamsCmd(*menu, 302, c.dictionary)) << c.message;
        EXPECT_FALSE(okClosed);
        EXPECT_EQ(page, c.page) << c.message;
        EXPECT_TRUE(focused) << c.message;
        // Entry 0 is the parameter dialog itself and entry 1 the message it raised.
        ASSERT_GE(SeenCount(), 2u);
        EXPECT_EQ(Seen(1).title, "SETPARAMS Error");
        EXPECT_EQ(Seen(1).message, c.message);
        EXPECT_TRUE(menu->m_commandText.empty());
    }
}

TEST_F(ParamsDialogTest, CallerDictionaryShowsOnlyItsPageAndKeepsTheCallerState) {
    // The caller's state has to survive both ways out of the dialog.
    for (const bool ok : {true, false}) {
        // Hides the fixture's menu, so each pass starts with an empty command text.
        MyMenu menu("", 0);
        menu.m_eol = "\n";
        // This value and the operand position below are markers. Parsing the dictionary could
        // overwrite both, and the caller still needs them, so they are compared after the command.
        menu.m_replaceStart = 17;
        OperandPositions.Clear();
        OperandPositions.Add(3);
        size_t pageCount = 0;
        // Neither a real position nor the -1 of a removed page, so an unfilled value stands out.
        int omrPosition = -2;
        if (ok) {
            AnswerOK([&](MyDialog* d) {
                ParamsPages& p = P(d);
                pageCount = p.book->GetPageCount();
                omrPosition = p.position[kOMRPage];
                EXPECT_EQ(p.book->GetSelection(), 0);
                // Rows of removed pages still exist and take their values from the dictionary:
                // /3DAngle was given and is enabled, /Stack was not.
                EXPECT_TRUE(p.rows[size_t(K("/3DAngle"))].value->IsEnabled());
                EXPECT_FALSE(p.rows[size_t(K("/Stack"))].value->IsEnabled());
                // The configuration row cannot be changed from the caller.
                EXPECT_FALSE(p.rows[size_t(K("/OMRconfig"))].box->IsEnabled());
                EXPECT_FALSE(p.otherOMRFrame->IsEnabled());
            });
        } else {
            AnswerCancel();
        }
        // The return value follows the button: true after OK, false after Cancel.
        EXPECT_EQ(ZORPSetParamsCmd(menu, 302, "[ /OMRMap (AB) /3DAngle 30 ] FILLOMR"), ok);
        EXPECT_EQ(menu.m_replaceStart, 17);
        ASSERT_EQ(OperandPositions.size(), 1u);
        EXPECT_EQ(OperandPositions[0], 3);
        if (ok) {
            EXPECT_EQ(dialogSeen, "Edit FILLOMR Parameters");
            EXPECT_EQ(pageCount, 1u);
            EXPECT_EQ(omrPosition, 0);
            // A chart key on a removed page is still written back.
            EXPECT_EQ(menu.m_commandText, "[/3DAngle 30  /OMRMap (AB)]");
        } else {
            EXPECT_TRUE(menu.m_commandText.empty());
        }
    }
}

TEST_F(ParamsDialogTest, ChartCallerKeepsTheChartAndFormatPages) {
    const wxString written = Run("[ /Caching 11 ] DrawChartCmd", [](MyDialog* d) {
        ParamsPages& p = P(d);
        ASSERT_EQ(p.book->GetPageCount(), 2u);
        EXPECT_EQ(p.book->GetPageText(0), "DDG Parameters");
        EXPECT_EQ(p.book->GetPageText(1), "Format Parameters");
        // The position array maps a page's constant to its place in this notebook. A removed page
        // has -1, so check it before using it as an index.
        EXPECT_EQ(p.position[kFormatPage], 1);
        EXPECT_EQ(p.position[kMiscPage], -1);
        EXPECT_EQ(p.book->GetSelection(), 0);
    });
    // /Caching belongs to the removed miscellaneous page and is still written.
    EXPECT_EQ(written, "[/Caching 11]");
}

TEST_F(ParamsDialogTest, FirstPageHoldsAPresentKey) {
    // With keys on two pages the OMR page wins over the miscellaneous one. A layout key such as
    // /Across does not draw the dialog to its page; the chart page opens.
    const struct {
        const char* dictionary;
        int page;
    } cases[] = {
        {"[ /Caching 11 ] Caller", kMiscPage},
        {"[ /OMRDir /H /Caching 11 ] Caller", kOMRPage},
        {"[ /FDigit 35 ] Caller", kFormatPage},
        {"[ /Across 2 ] Caller", kChartPage},
    };
    for (const auto& c : cases) {
        int page = -1;
        Run(c.dictionary, [&](MyDialog* d) { page = P(d).book->GetSelection(); });
        EXPECT_EQ(page, c.page) << c.dictionary;
    }
}

TEST_F(ParamsDialogTest, DefaultsResetTheShownPageOnly) {
    const wxString text = "[ /3DAngle 30 /OMRHdisp 8 /Across 2 /FDigit 42 /ColorTable [RED] ] Caller";
    Run(text, [](MyDialog* d) {
        ParamsPages& p = P(d);
        // 6139 is the defaults button. What it resets depends on the page in front, so each press
        // below follows a change of page.
        auto press = [d] { Click(d->FindWindow(6139)); };
        // Pages are selected by their place in this notebook, taken from the position array, and
        // not by the page constant.
        p.book->SetSelection(size_t(p.position[kLayoutPage]));
        press();
        // Pressed on the layout page, the button leaves the chart value and the 2 of /Across as
        // they were.
        EXPECT_EQ(p.ValueText(K("/3DAngle")), "30");
        EXPECT_EQ(GetLayoutParamValue(d, LayoutAcross), "2");
        EXPECT_EQ(p.charField->GetValue(), ".");
        // From the OMR page the hidden chart page is reset too; boxes stay.
        p.book->SetSelection(size_t(p.position[kOMRPage]));
        press();
        EXPECT_EQ(p.ValueText(K("/3DAngle")), "0.3");
        EXPECT_EQ(p.ValueText(K("/OMRHdisp")), "6");
        // The reset puts 0 into the height, where a new command opens with the field blank.
        EXPECT_EQ(p.rows[size_t(K("/OMRconfig"))].omrFields[1]->GetValue(), "0");
        // The colour table and its editor are back at the ten default colours.
        EXPECT_EQ(Combo(d, "/ColorTable")->GetCount(), 10u);
        EXPECT_EQ(p.tableList->GetCount(), 10u);
        EXPECT_EQ(p.tableList->GetSelection(), 0);
        EXPECT_TRUE(p.rows[size_t(K("/3DAngle"))].box->IsChecked());
        EXPECT_EQ(GetLayoutParamValue(d, LayoutAcross), "2");
        // The digit character, entry 6, is still checked: the OMR press does not reach the Format
        // page.
        EXPECT_TRUE(p.charList->IsChecked(6));
        // The Format page goes back to the factory characters, nothing checked.
        p.book->SetSelection(size_t(p.position[kFormatPage]));
        press();
        for (unsigned k = 0; k < 8; ++k) EXPECT_FALSE(p.charList->IsChecked(k));
        // /FDigit 42 had made this an asterisk; the factory character is '#', code 35.
        EXPECT_EQ(p.chars[6].current, '#');
        EXPECT_EQ(p.formatCombos[0]->GetValue(), "@@@,@@#.##-");
        EXPECT_EQ(p.ValueText(K("/3DAngle")), "0.3");
    });
}

TEST_F(ParamsDialogTest, DDGCodeEditorSelectsSavesAndRemovesTheCode) {
    // Show/Edit selects the rows of the code; Save writes the selected sum.
    wxString written = Run("[ /12 ] Caller", [](MyDialog* d) {
        ParamsPages& p = P(d);
        Click(p.ddgShow);
        EXPECT_TRUE(p.ddgList->IsShown());
        EXPECT_FALSE(p.ddgShow->IsEnabled());
        wxArrayInt rows;
        p.ddgList->GetSelections(rows);
        // Each row stands for one power of two. The code 12 is 4 + 8, so rows 2 and 3 are
        // selected.
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0], 2);
        EXPECT_EQ(rows[1], 3);
        Click(p.ddgClear);
        // The list allows several selections, so each call adds a row. Rows 0, 6 and 11 give 1 +
        // 64 + 2048 = 2113.
        for (int r : {0, 6, 11}) p.ddgList->SetSelection(r);
        Click(p.ddgSave);
        EXPECT_FALSE(p.ddgList->IsShown());
        EXPECT_TRUE(p.ddgShow->IsEnabled());
        EXPECT_EQ(p.ValueText(0), "2113");
    });
    EXPECT_EQ(written, "[/2113]");

    // Cancel keeps the field; Save with nothing selected removes the code.
    written = Run("[ /12 /Stack true ] Caller", [](MyDialog* d) {
        ParamsPages& p = P(d);
        Click(p.ddgShow);
        Click(p.ddgClear);
        Click(p.ddgCancel);
        // The cleared selection is dropped with Cancel, and the next Show/Edit starts again from
        // the field's 12.
        EXPECT_EQ(p.ValueText(0), "12");
        EXPECT_FALSE(p.ddgList->IsShown());
        Click(p.ddgShow);
        Click(p.ddgClear);
        Click(p.ddgSave);
        EXPECT_EQ(p.ValueText(0), "");
        // An empty code also unchecks and disables its row, so the written dictionary holds only
        // /Stack.
        EXPECT_FALSE(p.rows[0].box->IsChecked());
        EXPECT_FALSE(p.rows[0].value->IsEnabled());
    });
    EXPECT_EQ(written, "[/Stack true]");
}

TEST_F(ParamsDialogTest, ColorTableEditorBuildsTheTableThatSaveHandsToTheRow) {
    const wxString text = "[ /ColorTable [RED [BLUE DOTS] MYCOLOUR] ] Caller";
    const wxString written = Run(text, [](MyDialog* d) {
        ParamsPages& p = P(d);
        // The later steps need a live editor, so the function ends here if the checked row did not
        // enable it.
        ASSERT_TRUE(p.tableList->IsEnabled());
        // An unknown colour of the table stands once at the end of the colour box.
        EXPECT_EQ(p.tableColor->GetString(p.tableColor->GetCount() - 1), "MYCOLOUR");
        EXPECT_EQ(p.tableColor->FindString("MYCOLOUR"), int(p.tableColor->GetCount()) - 1);
        // Selecting an entry splits it into the two boxes: [BLUE DOTS] gives BLUE and DOTS.
        SelectIn(p.tableList, 1, wxEVT_LISTBOX);
        EXPECT_EQ(p.tableColor->GetValue(), "BLUE");
        EXPECT_EQ(p.tablePattern->GetValue(), "DOTS");
        for (wxButton* b : p.tableButtons) EXPECT_TRUE(b->IsEnabled());

        // The steps build on each other. A pattern alone is stored bare, neither choice gives
        // null, and both together give a bracketed pair. Insert leaves the new entry selected,
        // which is why Replace then changes P1.
        const struct {
            const char* colour;
            const char* pattern;
            int button;
            const char* entries;
        } steps[] = {
            {"No Color", "P1", 6145, "RED|P1|[BLUE DOTS]|MYCOLOUR"},           // Insert before entry 1
            {"No Color", "No Pattern", 6146, "RED|null|[BLUE DOTS]|MYCOLOUR"}, // Replace it
            {"WHITE", "P1", 6143, "RED|null|[BLUE DOTS]|MYCOLOUR|[WHITE P1]"}, // Append
        };
        for (const auto& s : steps) {
            p.tableColor->SetStringSelection(s.colour);
            p.tablePattern->SetStringSelection(s.pattern);
            Click(d->FindWindow(s.button));
            EXPECT_EQ(wxJoin(p.tableList->GetStrings(), '|'), s.entries) << s.button;
        }
        // Append selects the entry it added, and the delete below acts on that selection.
        EXPECT_EQ(p.tableList->GetSelection(), 4);
        // Deleting the last entry selects the new last one.
        Click(d->FindWindow(6144));
        EXPECT_EQ(p.tableList->GetSelection(), 3);
        EXPECT_EQ(p.tableColor->GetValue(), "MYCOLOUR");
        // The row changes only with Save; choosing in its combo jumps back.
        EXPECT_EQ(Combo(d, "/ColorTable")->GetCount(), 3u);
        Click(d->FindWindow(6147));
        EXPECT_EQ(wxJoin(Combo(d, "/ColorTable")->GetStrings(), '|'), "RED|null|[BLUE DOTS]|MYCOLOUR");
        SelectIn(Combo(d, "/ColorTable"), 2, wxEVT_COMBOBOX);
        // The combo only displays the table, so a choice in it is put back to the first entry.
        EXPECT_EQ(Combo(d, "/ColorTable")->GetSelection(), 0);
    });
    EXPECT_EQ(written, "[\n  /ColorTable [RED null [BLUE DOTS] MYCOLOUR]\n]");
}

TEST_F(ParamsDialogTest, ColorTableEditorEmptiedAndSwitchedOff) {
    const wxString written = Run("[ /ColorTable [RED] ] Caller", [](MyDialog* d) {
        ParamsPages& p = P(d);
        // Both boxes are set to other entries before the row is selected and deleted, so the final
        // checks cannot pass just because nothing had been touched.
        p.tableColor->SetStringSelection("BLUE");
        p.tablePattern->SetStringSelection("P1");
        SelectIn(p.tableList, 0, wxEVT_LISTBOX);
        Click(d->FindWindow(6144));
        EXPECT_EQ(p.tableList->GetCount(), 0u);
        // With no entry left, only the button at index 3 stays usable.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(p.tableButtons[i]->IsEnabled(), i == 3) << i;
        EXPECT_EQ(p.tableColor->GetSelection(), 0);
        EXPECT_EQ(p.tablePattern->GetSelection(), 0);
        // Unchecked, the editor is empty and disabled; the row keeps its table.
        Toggle(p.rows[size_t(K("/ColorTable"))].box, false);
        EXPECT_FALSE(p.tableList->IsEnabled());
        EXPECT_FALSE(Combo(d, "/ColorTable")->IsEnabled());
        Toggle(p.rows[size_t(K("/ColorTable"))].box, true);
        // The editor is filled again from the row. The deletion was not saved, so RED is still
        // there and is also what gets written.
        EXPECT_EQ(wxJoin(p.tableList->GetStrings(), '|'), "RED");
    });
    EXPECT_EQ(written, "[\n  /ColorTable [RED]\n]");
}

TEST_F(ParamsDialogTest, ColourKeyCheckBoxDrivesBothCombos) {
    // A colour key has two combos, one for the colour and one for the pattern, and both must
    // follow the single check box.
    Run("[ /BGColor [RED DOTS] ] Caller", [](MyDialog* d) {
        ParamsPages::Row& row = P(d).rows[size_t(K("/BGColor"))];
        EXPECT_TRUE(row.value->IsEnabled());
        EXPECT_TRUE(row.pattern->IsEnabled());
        Toggle(row.box, false);
        EXPECT_FALSE(row.value->IsEnabled());
        EXPECT_FALSE(row.pattern->IsEnabled());
        EXPECT_NE(d->FindSampleSlot(6043), wxNOT_FOUND);
    });
}

TEST_F(ParamsDialogTest, FormatCharactersUpdateTheFormats) {
    // European characters: "," as decimal point, "." as punctuation.
    const wxString text = "[ /Format (@@@.@@#,##-) /FormatPC (#,#) /FDecimalPoint 44 /FPunctuation 46 ] Caller";
    const wxString written = Run(text, [this](MyDialog* d) {
        ParamsPages& p = P(d);
        // The standard formats are rewritten with the dictionary's characters, so this text equals
        // entry 0, whose factory form is @@@,@@#.##-.
        EXPECT_EQ(p.formatCombos[0]->GetSelection(), 0);
        EXPECT_EQ(p.formatCombos[1]->GetValue(), "#,#");
        EXPECT_EQ(p.formatCombos[1]->GetCount(), 6u);
        // Selecting the character comes first: it enables the update button and decides which
        // character the field's text replaces.
        auto update = [&](int k, const char* character) {
            SelectIn(p.charList, k, wxEVT_LISTBOX);
            EXPECT_TRUE(p.charUpdate->IsEnabled());
            p.charField->SetValue(character);
            Click(d->FindWindow(6154));
        };
        // More than one character is refused; nothing changes.
        zorptest::ModalAnswerer::Get().Expect(wxID_OK);
        update(5, "ab");
        EXPECT_EQ(Seen(1).title, "Unable to Update");
        EXPECT_EQ(Seen(1).message, "Character field has more than one character.");
        EXPECT_EQ(p.chars[5].current, '.');
        update(5, "'");
        // Only the punctuation changes; the comma serving as decimal point stays. The list's own
        // entry is rewritten as well as the chosen text.
        EXPECT_EQ(p.formatCombos[0]->GetValue(), "@@@'@@#,##-");
        EXPECT_EQ(p.formatCombos[0]->GetString(0), "@@@'@@#,##-");
        EXPECT_TRUE(p.charList->IsChecked(5));
        // The list row shows the code of the new character, and the apostrophe is 39.
        EXPECT_NE(p.charList->GetString(5).Find("39"), wxNOT_FOUND);
        // A cleared character shows blanks for its code.
        update(4, "");
        // -1 marks a character that is not set.
        EXPECT_EQ(p.chars[4].current, -1);
        // The cut takes the name column and the four places of the code. Trimmed, only the name is
        // left, so the code is blank.
        EXPECT_EQ(p.charList->GetString(4).Mid(0, 25 + 4).Trim(), "FPSign");
        // Reset All: "," and "." swap back in one pass instead of ending as one.
        Click(d->FindWindow(6156));
        // The apostrophe goes back to a comma and the comma to a point at the same time. One after
        // the other, the new comma would be turned into a point too, giving @@@.@@#.##-.
        EXPECT_EQ(p.formatCombos[0]->GetValue(), "@@@,@@#.##-");
        EXPECT_EQ(p.formatCombos[1]->GetValue(), "#.#");
        EXPECT_EQ(p.charList->GetSelection(), 0);
        EXPECT_EQ(p.chars[4].current, '+');
    });
    // The two character keys came with the dictionary, so they are still written, now with the
    // factory codes 46 and 44.
    EXPECT_EQ(written, "[/Format (@@@,@@#.##-) \n  /FormatPC (#.#) \n  /FDecimalPoint 46   /FPunctuation 44]");
}

TEST_F(ParamsDialogTest, TypedScaleStepIsCheckedAndWrittenInParentheses) {
    // 33 is not in the list and gains parentheses, (7) already has them, and 4 is a list entry and
    // stays bare. Text that is not a number is refused.
    const struct {
        const char* typed;
        const char* written;  // empty: refused
    } cases[] = {{"33", "[/ScaleStep (33)]"}, {"(7)", "[/ScaleStep (7)]"}, {"4", "[/ScaleStep 4]"}, {"abc", ""},
                 {"+", ""}};
    for (const auto& c : cases) {
        zorptest::ModalAnswerer::Get().Reset();
        wxString shown;
        menu->m_commandText.clear();
        AnswerOK([&](MyDialog* d) {
            // The dictionary is empty, so the row has to be checked before its value counts.
            Toggle(P(d).rows[size_t(K("/ScaleStep"))].box, true);
            Combo(d, "/ScaleStep")->SetValue(c.typed);
            // The message comes when OK is pressed after this function, so its answer is queued
            // last.
            if (!*c.written) AnswerBox();
        });
        ZORPSetParamsCmd(*menu, 302, "[ ] Caller");
        EXPECT_EQ(menu->m_commandText, c.written) << c.typed;
        if (!*c.written) {
            ASSERT_GE(SeenCount(), 2u);
            EXPECT_EQ(Seen(1).message, "ScaleStep is checked but has an invalid value") << c.typed;
        }
    }
}

TEST_F(ParamsDialogTest, FormatBoxesFollowTheirCheckBoxes) {
    const wxString written = Run("[ /FormatPC (MYFMT) ] Caller", [](MyDialog* d) {
        ParamsPages& p = P(d);
        EXPECT_FALSE(p.formatCombos[0]->IsEnabled());
        EXPECT_TRUE(p.formatCombos[1]->IsEnabled());
        Toggle(p.formatBoxes[0], true);
        Toggle(p.formatBoxes[1], false);
        EXPECT_TRUE(p.formatCombos[0]->IsEnabled());
        EXPECT_FALSE(p.formatCombos[1]->IsEnabled());
        // Entry 4 is the last of the five standard formats.
        SelectIn(p.formatCombos[0], 4, wxEVT_COMBOBOX);
    });
    // Only the checked format is written: the caller's /FormatPC is gone although its combo still
    // held a value.
    EXPECT_EQ(written, "[/Format (@@-@@-@@@@)]");
}

TEST_F(ParamsDialogTest, DefaultsFromTheOnlyOMRPageResetTheHiddenPagesToo) {
    const wxString written = Run("[ /OMRHdisp 8 /3DAngle 30 /Caching 11 ] FILLOMR", [](MyDialog* d) {
        ParamsPages& p = P(d);
        // The OMR page is the only one shown for this caller, so the hidden chart and
        // miscellaneous values can be reset only from here.
        Click(d->FindWindow(6139));
        EXPECT_EQ(p.ValueText(K("/OMRHdisp")), "6");
        EXPECT_EQ(p.ValueText(K("/3DAngle")), "0.3");
        EXPECT_EQ(p.ValueText(K("/Caching")), "12");
    });
    // The reset changes values and not check boxes, so the same three keys come back with their
    // defaults.
    EXPECT_EQ(written, "[/3DAngle 0.3  /Caching 12  /OMRHdisp 6]");
}

TEST_F(ParamsDialogTest, SampleChooserFillsAndChecksTheCode) {
    bool codeOffered = false;
    const wxString written = Run("[ /Stack true ] Caller", [&](MyDialog* d) {
        ParamsPages& p = P(d);
        EXPECT_FALSE(p.rows[0].box->IsChecked());
        // No sample pictures here: the chooser says so and still offers the codes.
        AnswerBox();
        // Queued after the load error's answer, because the chooser opens second.
        zorptest::ModalAnswerer::Get().Expect([&](wxDialog* dlg) {
            auto* chooser = dynamic_cast<MyDialog*>(dlg);
            // If something other than the chooser turns up, it is cancelled, so the test fails on
            // its checks and not on a null pointer.
            if (!chooser || !chooser->m_mainText) return 5101;
            // The field was empty, and the chooser opens on 0.
            EXPECT_EQ(chooser->m_mainText->GetValue(), "0");
            codeOffered = chooser->m_mainText->IsEnabled();
            chooser->m_mainText->SetValue("65");
            // The callback works the chooser itself: it shows it, sends 5100 to the OK button,
            // hides it again and returns 5100 as the answer.
            chooser->Show();
            wxCommandEvent ok(wxEVT_BUTTON, 5100);
            ok.SetEventObject(chooser->m_okButton);
            chooser->m_okButton->GetEventHandler()->ProcessEvent(ok);
            chooser->Hide();
            return 5100;
        });
        Click(d->FindWindow(6135));
        // The parameter dialog must be usable again once the chooser has closed.
        EXPECT_TRUE(d->IsEnabled());
        // Taking over a code also checks and enables the row, which the caller's dictionary had
        // left off.
        EXPECT_TRUE(p.rows[0].box->IsChecked());
        EXPECT_TRUE(p.rows[0].value->IsEnabled());
        EXPECT_EQ(p.ValueText(0), "65");
    });
    // Three dialogs in order: the parameter dialog, the load error and the chooser.
    ASSERT_GE(SeenCount(), 3u);
    EXPECT_EQ(Seen(1).title, "DDG Sample Images Load Error");
    EXPECT_EQ(Seen(2).title, "Select a DDG Sample");
    EXPECT_TRUE(codeOffered);
    // The code is written ahead of the named keys.
    EXPECT_EQ(written, "[/65  /Stack true]");
}

TEST_F(ParamsDialogTest, FourthChartColumnLiesBeyondTheVisibleWidth) {
    Run("[ ] Caller", [](MyDialog* d) {
        wxWindow* area = P(d).chartArea;
        wxWindow* xfloat = P(d).rows[size_t(K("/XFloat"))].box;
        // A virtual width larger than the client width is what lets the area scroll sideways to
        // the last column.
        EXPECT_GT(area->GetVirtualSize().x, area->GetClientSize().x);
        EXPECT_GT(xfloat->GetPosition().x, area->GetClientSize().x);
        // /LineDash starts within the visible width, so the overflow is not simply every column
        // being pushed out.
        EXPECT_LT(P(d).rows[size_t(K("/LineDash"))].box->GetPosition().x, area->GetClientSize().x);
    });
}
