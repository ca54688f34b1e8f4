// The chart dialog through whole edits, answered unshown: insert, unchanged
// round trips, chart types and stacking, the validator, the move in front and
// the parameter dialog behind "Edit...".
#include <wx/listbox.h>
#include <wx/radiobox.h>

#include "drawing/DrawingChartDialog.h"
#include "DrawingTestSupport.h"
#include "framework/MOVESubPanel.h"
#include "params/ParamsDialog.h"
#include "params/ParamsDictionary.h"
#include "core/ZivudEdezivShared.h"

namespace {

// The tests queue their answers first and then run an edit; the callback given to AnswerOK sees
// the dialog before OK is pressed. EditOn adds 2 to the keyword's start, so the position lies
// inside the keyword. The keyword must occur in the text: rfind would otherwise give -1 after the
// cast, and the edit would run at position 1.
class ChartDialogTest : public DrawingTest {
protected:
    // Edits the command whose keyword is the last `keyword` of the text.
    int EditOn(const wxString& text, const wxString& keyword) { return Edit(text, int(text.rfind(keyword)) + 2); }
    // The text is just a line end, so what the insert writes is followed by that newline in
    // `result`.
    int Insert() { return Edit("\n", 0, 0, 135); }
};

// Dereferences the chart controls without a check, so it may be used just on a chart dialog that
// is still alive, in practice inside an answer callback.
ChartDialogControls& C(MyDialog* d) { return *d->m_drawing.chart; }

// SetSelection sends no event in wxWidgets, so the radio event is sent by hand; without it the
// keyword and the enabled fields would stay those of the old type. The types are 0 DRAWBAR, 1
// DRAWCRV, 2 DRAWPIE, 3 DRAWPAR and 4 DRAWRDR.
void ChooseType(MyDialog* d, int type) {
    C(d).type->SetSelection(type);
    Send(d, wxEVT_RADIOBOX, 6122);
}

// The list event is sent by hand for the same reason: its handler moves the value selection along
// and copies the pair into the two edit fields.
void SelectLabel(MyDialog* d, int i) {
    C(d).pairs.labels->SetSelection(i);
    Send(d, wxEVT_LISTBOX, 6129);
}

// The button ids used below are 6125 append, 6126 delete, 6127 insert, 6128 replace, 6307
// "Edit..." for the parameters and 6308 "Edit..." for the line parameters.
void Press(MyDialog* d, int id) { Send(d, wxEVT_BUTTON, id); }

// Joins the entries with bars, so an empty entry shows: "1|" is a list of two, the second one
// empty. An empty list and a list with one empty entry both give "".
wxString Items(wxListBox* list) {
    wxString s;
    for (unsigned i = 0; i < list->GetCount(); ++i) s << (i ? "|" : "") << list->GetString(i);
    return s;
}

}  // namespace

TEST_F(ChartDialogTest, InsertWritesTheDefaults) {
    AnswerOK([](MyDialog* d) {
        ChartDialogControls& c = C(d);
        EXPECT_EQ(c.type->GetSelection(), 0);
        EXPECT_EQ(Items(c.pairs.labels), "(Label1)|(Label2)");
        EXPECT_EQ(Items(c.pairs.values), "100|150");
        EXPECT_FALSE(c.pairs.useIndex->GetValue());
        EXPECT_FALSE(c.pairs.useVariable->GetValue());
        // Field 2 is the radius, used by pie and radar; fields 0 and 1 are width and height, which
        // a bar chart takes.
        EXPECT_FALSE(c.sizeFields[2]->IsEnabled());
        EXPECT_TRUE(c.stack->IsEnabled());
        EXPECT_FALSE(c.lineParams->IsEnabled());
        // With nothing in front of the command the panel yields no MOVETO text, so the result
        // below starts right at the array.
        EXPECT_EQ(d->m_positionPanel->GetMoveText(), "");
        EXPECT_EQ(d->GetId(), 6083);
    });
    Insert();
    EXPECT_EQ(dialogSeen, "Insert a Draw Chart Command");
    EXPECT_EQ(result, "[(Label1) 100 (Label2) 150] 300 200 DRAWBAR\n");
    EXPECT_EQ(dialogSize.x, 6 * extraWidth + 520);
}

TEST_F(ChartDialogTest, UnchangedOkWritesEveryFormBack) {
    // These texts must come back character for character, including the double blank inside a
    // parameter array, a line break in it, a comment behind the command and a MOVETO in front. The
    // empty "[]" has to survive as well: without it "[/Y 2]" would become the first parameter
    // array of DRAWPAR instead of its line parameters.
    const char* const same[] = {
        "[(A) 10 (B) 20] 300 200 DRAWBAR\n",
        "[(A) 10 (B) 20] 300 200 [/Stack true] DRAWBAR\n",
        "[(A) 10] 300 200 [/BarSpace 2  /Stack false] DRAWCRV\n",
        "DATA1 400 300 DRAWCRV\n",
        "[(Q1) [1 2 3] (Q2) [4 5 6]] 300 200 [/Stack true] DRAWBAR\n",
        "[(A) 1] 300 200 [/X 1] [/Y 2] DRAWPAR\n",
        "[(A) 1] 300 200 [] [/Y 2] DRAWPAR\n",
        "[(A) 1] 50 DRAWPIE\n",
        "[(A) (x) CASEUP] R1 [/Stack false] DRAWRDR\n",
        "[ (A) 1\n  (B) 2\n  (C) 3\n  (D) 4\n] 300 200 DRAWBAR\n",
        "x\n[(A) 1] 300 200 DRAWBAR % note\ny\n",
        "100 200 MOVETO\n[(A) 1] 300 200 DRAWBAR\n",
        "[(A) 1] 300 200 [/A 1\n/B 2] DRAWBAR\n",
    };
    // Searching for "DRAW" serves the five keywords alike; two characters further is still inside
    // the keyword.
    for (const char* text : same) {
        AnswerOK();
        EXPECT_GE(EditOn(text, "DRAW"), 0) << text;
        EXPECT_EQ(result, text);
        EXPECT_EQ(dialogSeen, "Edit a Draw Chart Command");
    }
    // Normalised: blanks between the elements, four pairs over lines, and
    // the literal parameter kept as an array.
    const struct {
        // What is opened and what OK writes for it. Three pairs would stay on one line; the fourth
        // is what turns the array into one pair per line.
        const char* text;
        const char* written;
    } normalised[] = {
        {"[(A)   1 ] 300   200 DRAWBAR\n", "[(A) 1] 300 200 DRAWBAR\n"},
        {"[(A) 1 (B) 2 (C) 3 (D) 4] 9 8 DRAWBAR\n", "[ (A) 1\n  (B) 2\n  (C) 3\n  (D) 4\n] 9 8 DRAWBAR\n"},
        {"[(A) 1] 300 200 /2 DRAWBAR\n", "[(A) 1] 300 200 [/2] DRAWBAR\n"},
    };
    for (const auto& n : normalised) {
        AnswerOK();
        EditOn(n.text, "DRAW");
        EXPECT_EQ(result, n.written) << n.text;
    }
}

TEST_F(ChartDialogTest, ReadRefusalOpensNoDialog) {
    // Answers the message box. A single seen window then proves that the box came up and no dialog
    // followed it.
    AnswerBox(wxID_NO);
    // DRAWBAR needs an array, a width and a height, and there are two operands here. The edit
    // reports -1 when nothing is written.
    EXPECT_EQ(EditOn("300 200 DRAWBAR\n", "DRAWBAR"), -1);
    ASSERT_EQ(SeenCount(), 1u);
    EXPECT_TRUE(Seen(0).message.StartsWith("Not Enough Command Parameters."));
}

TEST_F(ChartDialogTest, StackingFollowsTheChartType) {
    AnswerOK([](MyDialog* d) {
        ChartDialogControls& c = C(d);
        // The box state comes from the "/Stack true" in the parameter text, which was read when
        // the dialog opened.
        EXPECT_TRUE(c.stack->GetValue());
        EXPECT_EQ(c.params->GetValue(), "[/Stack true]");
        ChooseType(d, 2);
        EXPECT_EQ(d->m_keyword, "DRAWPIE");
        EXPECT_FALSE(c.stack->IsEnabled());
        EXPECT_FALSE(c.unstack->IsEnabled());
        EXPECT_FALSE(c.sizeFields[0]->IsEnabled());
        EXPECT_TRUE(c.sizeFields[2]->IsEnabled());
        // "/Stack true" was the sole option, and taking it out leaves an empty text and not "[]",
        // so no empty array is written in front of DRAWPIE.
        EXPECT_EQ(c.params->GetValue(), "");
    });
    EditOn("[(A) 10 (B) 20] 300 200 [/Stack true] DRAWBAR\n", "DRAWBAR");
    // Width and height give way to one number, the radius field's 200.
    EXPECT_EQ(result, "[(A) 10 (B) 20] 200 DRAWPIE\n");

    AnswerOK([](MyDialog* d) {
        ChartDialogControls& c = C(d);
        // Going through pie first takes the option out of the text; radar must then put it back
        // from the box, which is disabled in between but still ticked.
        ChooseType(d, 2);
        // Radar enables stacking again; the box kept its choice.
        ChooseType(d, 4);
        EXPECT_TRUE(c.stack->IsEnabled());
        EXPECT_EQ(c.params->GetValue(), "[/Stack true]");
        // 6123 is the stack box and 6124 the unstack box. Ticking one clears the other and swaps
        // the option in the text; clearing the ticked one removes the option, so the text goes
        // from "[/Stack true]" to "[/Stack false]", to "" and back to "[/Stack true]".
        Check(d, 6124, true);
        EXPECT_FALSE(c.stack->GetValue());
        EXPECT_EQ(c.params->GetValue(), "[/Stack false]");
        Check(d, 6124, false);
        EXPECT_EQ(c.params->GetValue(), "");
        Check(d, 6123, true);
        EXPECT_EQ(c.params->GetValue(), "[/Stack true]");
    });
    EditOn("[(A) 10] 300 200 [/Stack true] DRAWBAR\n", "DRAWBAR");
    EXPECT_EQ(result, "[(A) 10] 200 [/Stack true] DRAWRDR\n");

    // Other options stay; Pareto removes the stacking option and keeps its line parameters.
    AnswerOK([](MyDialog* d) {
        // The option is added behind the existing one with two blanks between them. Removing it
        // must take those blanks too, or "[/BarSpace 2]" would not come back unchanged below.
        Check(d, 6123, true);
        EXPECT_EQ(C(d).params->GetValue(), "[/BarSpace 2  /Stack true]");
        ChooseType(d, 3);
        EXPECT_EQ(C(d).params->GetValue(), "[/BarSpace 2]");
        EXPECT_TRUE(C(d).lineParams->IsEnabled());
    });
    EditOn("[(A) 1] 300 200 [/BarSpace 2] DRAWBAR\n", "DRAWBAR");
    // The line parameters are enabled but empty, so DRAWPAR gets one array.
    EXPECT_EQ(result, "[(A) 1] 300 200 [/BarSpace 2] DRAWPAR\n");

    // Bar drops the line parameters of a Pareto chart.
    AnswerOK([](MyDialog* d) { ChooseType(d, 0); });
    EditOn("[(A) 1] 300 200 [/X 1] [/Y 2] DRAWPAR\n", "DRAWPAR");
    // "[/X 1]" belongs to the parameters that both types share and stays; "[/Y 2]" has no place in
    // DRAWBAR.
    EXPECT_EQ(result, "[(A) 1] 300 200 [/X 1] DRAWBAR\n");
}

TEST_F(ChartDialogTest, EmptiedSizeFieldsWriteTheOpenedSizes) {
    AnswerOK([](MyDialog* d) {
        SetField(C(d).sizeFields[0], "");
        // The sizes are not limited to numbers: a name such as H is written as it stands. Just the
        // emptied width falls back, here to the 400 of the opened command and not to the default
        // 300.
        SetField(C(d).sizeFields[1], "H");
    });
    EditOn("[(A) 1] 400 300 DRAWBAR\n", "DRAWBAR");
    EXPECT_EQ(result, "[(A) 1] 400 H DRAWBAR\n");
    // A pie chart opens with the default width and height.
    AnswerOK([](MyDialog* d) {
        // DRAWPIE carries a radius and no width or height, so those fields hold defaults. After
        // the change to DRAWCRV they are what gets written, and the radius 50 is dropped.
        EXPECT_EQ(FieldValue(C(d).sizeFields[0]), "300");
        ChooseType(d, 1);
    });
    EditOn("[(A) 1] 50 DRAWPIE\n", "DRAWPIE");
    EXPECT_EQ(result, "[(A) 1] 300 200 DRAWCRV\n");
}

TEST_F(ChartDialogTest, DataSourceAndValidator) {
    // The DDG index form asks first; Yes writes "0", No keeps the dialog open.
    AnswerOK([](MyDialog* d) {
        EXPECT_TRUE(C(d).pairs.useIndex->GetValue());
        EXPECT_TRUE(C(d).pairs.indexField->IsEnabled());
        EXPECT_FALSE(C(d).pairs.labels->IsEnabled());
    });
    // The box opens while OK is being handled, so its answer is queued behind the dialog's. The
    // dialog is therefore Seen(0) and the box Seen(1).
    AnswerBox(wxID_YES);
    EditOn("5 300 200 DRAWBAR\n", "DRAWBAR");
    // The index 5 that was opened is not kept; the index form is written as 0.
    EXPECT_EQ(result, "0 300 200 DRAWBAR\n");
    EXPECT_EQ(Seen(1).title, "Warning: Draw Chart Command");
    EXPECT_TRUE(Seen(1).message.StartsWith("'Use DDG Index' was checked"));
    zorptest::ModalAnswerer::Get().Reset();
    AnswerOK();
    AnswerBox(wxID_NO);
    // With No the dialog is not closed by OK, and the text is left unwritten.
    EXPECT_EQ(EditOn("5 300 200 DRAWBAR\n", "DRAWBAR"), -1);
    EXPECT_FALSE(okClosed);

    const struct {
        // The command to open, an optional change made in the dialog before OK, and the message
        // and focus the validator must answer with. A null `fill` presses OK on the dialog as it
        // opened.
        const char* text;
        std::function<void(MyDialog*)> fill;
        const char* message;
        int focus;  // 0 variable field, 1 label field, 2 value field
    } refusals[] = {
        {"DATA1 400 300 DRAWCRV\n", [](MyDialog* d) { SetField(C(d).pairs.variableField, " "); },
         "Label-Value Variable is checked but empty.\n", 0},
        {"[(A) 1 (B) 2] 300 200 DRAWBAR\n",
         [](MyDialog* d) {
             // Index 0 is selected afresh in both rounds: a delete leaves no selection, and the
             // second pair has moved up to index 0 by then.
             for (int i = 0; i < 2; ++i) {
                 SelectLabel(d, 0);
                 Press(d, 6126);
             }
         },
         "Label-Value pair(s) are required since neither DDG Index nor a label-value variable was used.", 1},
        // An odd array: the last label has no value until one is entered.
        {"[(A) 1 (B)] 300 200 DRAWBAR\n", nullptr, "Label or Value is empty", 2},
    };
    for (const auto& r : refusals) {
        // Clears the windows seen in the previous round, so that Seen(1) is this round's box.
        zorptest::ModalAnswerer::Get().Reset();
        wxWindow* focused = nullptr;
        wxWindow* expected = nullptr;
        AnswerOK([&](MyDialog* d) {
            if (r.fill) r.fill(d);
            // The expected field is looked up while the dialog exists; after the edit its controls
            // may be gone, so just the pointers are compared.
            ChartPairEditor& p = C(d).pairs;
            expected = r.focus == 0 ? static_cast<wxWindow*>(p.variableField)
                       : r.focus == 1 ? static_cast<wxWindow*>(p.labelField)
                                      : static_cast<wxWindow*>(p.valueField);
            // Queued from inside the dialog's callback, this answers the validator's box. It
            // records the focus at the moment the box opens, so the validator has to move the
            // focus to the offending field before it shows the message.
            zorptest::ModalAnswerer::Get().Expect([&](wxDialog*) {
                focused = wxWindow::FindFocus();
                return wxID_OK;
            });
        });
        EXPECT_EQ(EditOn(r.text, "DRAW"), -1) << r.text;
        // Stops the test before Seen(1) is read if the box never came up.
        ASSERT_GE(SeenCount(), 2u);
        EXPECT_EQ(Seen(1).message, r.message);
        EXPECT_EQ(Seen(1).title, "Error: Draw Chart Command");
        EXPECT_EQ(focused, expected) << r.text;
    }

    // The odd array filled in passes.
    zorptest::ModalAnswerer::Get().Reset();
    AnswerOK([](MyDialog* d) {
        ChartPairEditor& p = C(d).pairs;
        EXPECT_EQ(Items(p.values), "1|");
        // Typing into the field does not change the lists by itself. Replace (6128) stores the
        // field in the selected pair, which turns the values from "1|" into "1|2" and lets the
        // validator pass.
        SelectLabel(d, 1);
        SetField(p.valueField, "2");
        Press(d, 6128);
    });
    EditOn("[(A) 1 (B)] 300 200 DRAWBAR\n", "DRAWBAR");
    EXPECT_EQ(result, "[(A) 1 (B) 2] 300 200 DRAWBAR\n");

    // Switching to a variable from the pairs.
    zorptest::ModalAnswerer::Get().Reset();
    AnswerOK([](MyDialog* d) {
        // Ticking the variable box (6132) makes the variable the data source, so the pair still in
        // the lists is left out of the result.
        Check(d, 6132, true);
        SetField(C(d).pairs.variableField, "SALES");
    });
    EditOn("[(A) 1] 300 200 DRAWBAR\n", "DRAWBAR");
    EXPECT_EQ(result, "SALES 300 200 DRAWBAR\n");
}

TEST_F(ChartDialogTest, PairEditor) {
    AnswerOK([](MyDialog* d) {
        ChartPairEditor& p = C(d).pairs;
        // Delete and insert act on the selected pair, and nothing is selected when the dialog
        // opens.
        EXPECT_FALSE(p.remove->IsEnabled());
        EXPECT_FALSE(p.insert->IsEnabled());
        // Append normalises and selects the new pair.
        SetField(p.labelField, "Sales");
        SetField(p.valueField, "120");
        Press(d, 6125);
        // The typed "Sales" became a string literal, while the number 120 stayed bare.
        EXPECT_EQ(Items(p.labels), "(A)|(B)|(C)|(Sales)");
        EXPECT_EQ(Items(p.values), "1|2|3|120");
        EXPECT_EQ(p.labels->GetSelection(), 3);
        EXPECT_EQ(p.values->GetSelection(), 3);
        EXPECT_EQ(FieldValue(p.labelField), "(Sales)");
        long from = 0, to = 0;
        p.labelField->GetSelection(&from, &to);
        // "(Sales)" has 7 characters, so the whole label is marked and typing replaces it.
        EXPECT_EQ(to - from, 7);
        EXPECT_TRUE(p.insert->IsEnabled());
        // Insert before the selected pair 2 of the first three.
        SelectLabel(d, 1);
        EXPECT_EQ(FieldValue(p.labelField), "(B)");
        EXPECT_EQ(FieldValue(p.valueField), "2");
        SetField(p.labelField, "New");
        SetField(p.valueField, "[7 8]");
        // The new pair takes index 1 and the old pair 1 moves to 2. The selection stays at 1,
        // which now is the inserted pair.
        Press(d, 6127);
        EXPECT_EQ(Items(p.labels), "(A)|(New)|(B)|(C)|(Sales)");
        EXPECT_EQ(Items(p.values), "1|[7 8]|2|3|120");
        EXPECT_EQ(p.labels->GetSelection(), 1);
        // A value selected selects its label and focuses the value field.
        p.values->SetSelection(2);
        Send(d, wxEVT_LISTBOX, 6130);
        EXPECT_EQ(p.labels->GetSelection(), 2);
        EXPECT_EQ(wxWindow::FindFocus(), p.valueField);
        // An empty field refuses; the lists stay.
        SetField(p.valueField, "");
        // The refusal box is modal and opens within the press, so its answer must be queued
        // before.
        zorptest::ModalAnswerer::Get().Expect(wxID_OK);
        Press(d, 6128);
        EXPECT_EQ(Items(p.values), "1|[7 8]|2|3|120");
        // Delete leaves no selection.
        SelectLabel(d, 4);
        // Index 4 is the appended "(Sales)", which leaves four pairs for the result.
        Press(d, 6126);
        EXPECT_EQ(Items(p.labels), "(A)|(New)|(B)|(C)");
        EXPECT_EQ(p.labels->GetSelection(), wxNOT_FOUND);
        EXPECT_FALSE(p.remove->IsEnabled());
        EXPECT_FALSE(p.replace->IsEnabled());
        // The data-source boxes exclude each other and switch the pair controls.
        SelectLabel(d, 0);
        Check(d, 6131, true);
        Check(d, 6132, true);
        // Ticking the variable box (6132) cleared the index box (6131) ticked just before it.
        EXPECT_FALSE(p.useIndex->GetValue());
        EXPECT_TRUE(p.variableField->IsEnabled());
        EXPECT_FALSE(p.indexField->IsEnabled());
        for (wxWindow* w : std::initializer_list<wxWindow*>{p.labels, p.values, p.labelField, p.append, p.remove,
                                                            p.insert, p.replace})
            EXPECT_FALSE(w->IsEnabled());
        // Without a data-source box the pairs count again. Replace comes back too, because the
        // selection of pair 0 outlived the time the lists were disabled.
        Check(d, 6132, false);
        EXPECT_TRUE(p.append->IsEnabled());
        EXPECT_TRUE(p.replace->IsEnabled());
        EXPECT_FALSE(p.variableField->IsEnabled());
    });
    EditOn("[(A) 1 (B) 2 (C) 3] 300 200 DRAWBAR\n", "DRAWBAR");
    // Four pairs, hence one per line; the refused replace left "(B) 2" as it was.
    EXPECT_EQ(result, "[ (A) 1\n  (New) [7 8]\n  (B) 2\n  (C) 3\n] 300 200 DRAWBAR\n");
    // The box was opened from inside the dialog, so it is the second window seen.
    EXPECT_EQ(Seen(1).title, "Unable to Replace");
    EXPECT_EQ(Seen(1).message, "Label or Value is empty");
}

TEST_F(ChartDialogTest, MoveInFrontKeptRemovedAndAdded) {
    AnswerOK([](MyDialog* d) {
        MOVESubPanel* m = d->m_positionPanel;
        EXPECT_TRUE(m->m_specifyXY->GetValue());
        EXPECT_EQ(m->m_xField->GetValue(), "100");
        // SetValue sends no event, so the panel's state must be read from the box when OK is
        // pressed. The MOVETO line goes although a comment line lies between it and the chart.
        m->m_specifyXY->SetValue(false);
    });
    EditOn("100 200 MOVETO\n% c\n[(A) 1] 300 200 DRAWBAR\n", "DRAWBAR");
    EXPECT_EQ(result, "% c\n[(A) 1] 300 200 DRAWBAR\n");

    // The position fields are left untouched and give 0 0. The new line goes in front of the
    // comment line that precedes the command, not between the two.
    AnswerOK([](MyDialog* d) { d->m_positionPanel->m_specifyXY->SetValue(true); });
    EditOn("x\n% c\n[(A) 1] 300 200 DRAWBAR\n", "DRAWBAR");
    EXPECT_EQ(result, "x\n0 0 MOVETO\n% c\n[(A) 1] 300 200 DRAWBAR\n");
}

TEST_F(ChartDialogTest, EditParametersThroughTheParameterDialog) {
    // An empty field opens the parameter dialog on "[]"; cancelled, nothing changes.
    AnswerOK([](MyDialog* d) {
        // Queued inside the outer callback, so it answers the dialog that the press below opens.
        zorptest::ModalAnswerer::Get().Expect([d](wxDialog* p) {
            EXPECT_EQ(p->GetTitle(), "Edit DDG Parameters");
            // A second "Edit..." while the parameter dialog is open does nothing.
            Press(d, 6308);
            return wxID_CANCEL;
        });
        // Returns after the parameter dialog has been answered, so the checks that follow see the
        // state after the cancel.
        Press(d, 6307);
        EXPECT_EQ(C(d).params->GetValue(), "");
        // Opening the parameter dialog passes the chart type on through the menu, even when it is
        // cancelled: 0 for this bar chart, 3 for the Pareto chart below.
        EXPECT_EQ(d->m_menu->m_lastChartType, 0);
    });
    EditOn("x\n[(A) 1] 300 200 DRAWBAR\n", "DRAWBAR");
    EXPECT_EQ(result, "x\n[(A) 1] 300 200 DRAWBAR\n");

    // The parameter dialog sets /Stack true: the stacking box follows; on the
    // line parameters the option is dropped. The command start stays.
    auto setStack = [](MyDialog* p) {
        ParamsPages& pages = *p->m_record.paramsPages;
        // The key's position is also its row index in the pages, so "/Stack" must be a known key
        // for the next lines to hold.
        const int k = params::FindParamKey("/Stack");
        pages.rows[size_t(k)].box->SetValue(true);
        // The handler is called by hand because SetValue on the box sends no event.
        pages.OnParamCheck(k);
        pages.SetValueText(k, "true");
    };
    AnswerOK([&](MyDialog* d) {
        // The inner answer has to be queued before the press, which does not return until the
        // parameter dialog is done.
        AnswerOK(setStack);
        Press(d, 6307);
        EXPECT_TRUE(C(d).stack->GetValue());
        EXPECT_FALSE(C(d).unstack->GetValue());
        // Looks for the option alone and leaves the layout that the parameter dialog gives the
        // array open.
        EXPECT_TRUE(C(d).params->GetValue().Contains("/Stack true")) << C(d).params->GetValue();
    });
    EditOn("x\n[(A) 1] 300 200 [/BarSpace 2] DRAWBAR\n", "DRAWBAR");
    EXPECT_TRUE(result.StartsWith("x\n[(A) 1] 300 200 [")) << result;
    EXPECT_TRUE(result.Contains("/Stack true")) << result;
    EXPECT_TRUE(result.EndsWith("] DRAWBAR\n")) << result;

    AnswerOK([&](MyDialog* d) {
        AnswerOK(setStack);
        Press(d, 6308);
        // The same change made through 6308 must not reach the line parameters, since a Pareto
        // chart has no stacking.
        EXPECT_FALSE(C(d).lineParams->GetValue().Contains("Stack")) << C(d).lineParams->GetValue();
        EXPECT_EQ(d->m_menu->m_lastChartType, 3);
    });
    EditOn("x\n[(A) 1] 300 200 [/BarSpace 2] [/LineWidth 2] DRAWPAR\n", "DRAWPAR");
    // The first array is untouched by the edit of the second.
    EXPECT_TRUE(result.StartsWith("x\n[(A) 1] 300 200 [/BarSpace 2] [")) << result;
    EXPECT_FALSE(result.Contains("Stack")) << result;
}
