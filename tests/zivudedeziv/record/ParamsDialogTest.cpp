// The job-parameter dialog end to end: an edit request through the
// component, the dialog answered with its OK button.
#include <wx/notebook.h>

#include "ParamsDialog.h"
#include "ZivudEdezivShared.h"
#include "drawing/DrawingTestSupport.h"

namespace {

using ParamsDialogTest = DrawingTest;

// Edits a parameter dictionary through its dialog and compares the text that is written. A lambda
// queued with AnswerOK runs while the dialog is open, reads or changes rows, and then OK is taken.
// FindRow gets a row by kind as well as index, because parameter and layout keys are numbered by
// separate lookups, and gives null when the dialog has no pages or no row matches. Pages can be
// removed, so a page constant may have to go through position to get its place in the notebook.
ParamsPages::Row* FindRow(MyDialog* d, ParamsPages::Kind kind, int index) {
    ParamsPages* pages = d->m_record.paramsPages;
    if (!pages) return nullptr;
    for (ParamsPages::Row& row : pages->rows)
        if (row.kind == kind && row.index == index) return &row;
    return nullptr;
}

// Set during static initialisation, before main starts, so FindParamKey has to work by then.
const int k3DAngle = params::FindParamKey("/3DAngle");

}  // namespace

TEST_F(ParamsDialogTest, UnchangedOkWritesTheSameTextAndAChangeWritesTheNewValue) {
    // The entries come back with new spacing: no blank inside the brackets and two between
    // entries. /Foo keeps its nested array, and the /Stack inside stays part of it.
    const wxString text = "[ /3DAngle 30 /Foo [ /Stack 1 ] ] SETPARAMS\nnext\n";
    const int cursor = text.Find("SETPARAMS") + 2;
    int page = -1;
    AnswerOK([&](MyDialog* d) {
        page = d->m_record.paramsPages->book->GetSelection();
        ParamsPages::Row* row = FindRow(d, ParamsPages::Param, k3DAngle);
        // In a lambda this leaves only the lambda. The dialog is still answered and the test goes
        // on.
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->box->IsChecked());
        EXPECT_EQ(row->field->GetValue(), "30");
    });
    Edit(text, cursor);
    EXPECT_TRUE(okClosed);
    EXPECT_EQ(page, kChartPage);
    EXPECT_EQ(dialogSeen, "Edit SETPARAMS Command");
    EXPECT_EQ(result, "[/3DAngle 30  /Foo [/Stack 1]] SETPARAMS\nnext\n");

    AnswerOK([](MyDialog* d) { FindRow(d, ParamsPages::Param, k3DAngle)->field->SetValue("45"); });
    // Starts again from the original text and not from the first result, so 30 is what becomes 45.
    Edit(text, cursor);
    EXPECT_EQ(result, "[/3DAngle 45  /Foo [/Stack 1]] SETPARAMS\nnext\n");
}

TEST_F(ParamsDialogTest, RefusalTurnsToThePageAndFocusesTheField) {
    const wxString text = "[ /Stack true ] SETPARAMS\n";
    int page = -1;
    bool focused = false;
    AnswerOK([&](MyDialog* d) {
        // Moves away from the chart page, so that finding it selected later shows the refusal
        // turned back to it.
        d->m_record.paramsPages->book->SetSelection(kLayoutPage);
        ParamsPages::Row* row = FindRow(d, ParamsPages::Param, k3DAngle);
        row->box->SetValue(true);
        // Checking the box in code sends no event, and it is the handler that enables the field.
        wxCommandEvent check(wxEVT_CHECKBOX, row->box->GetId());
        check.SetEventObject(row->box);
        row->box->GetEventHandler()->ProcessEvent(check);
        EXPECT_TRUE(row->field->IsEnabled());
        row->field->SetValue("");
        // Answers the error box that follows OK, and reads page and focus while that box is up. By
        // then the outer lambda has returned, so d and row are copied; page and focused belong to
        // the test and can be held by reference.
        zorptest::ModalAnswerer::Get().Expect([&, d, row](wxDialog*) {
            page = d->m_record.paramsPages->book->GetSelection();
            focused = wxWindow::FindFocus() == row->field;
            return wxID_OK;
        });
    });
    EXPECT_EQ(Edit(text, text.Find("SETPARAMS") + 1), -1);
    EXPECT_FALSE(okClosed);
    EXPECT_EQ(page, kChartPage);
    EXPECT_TRUE(focused);
    ASSERT_GE(SeenCount(), 2u);
    EXPECT_EQ(Seen(1).title, "SETPARAMS Error");
    EXPECT_EQ(Seen(1).message, "3DAngle is checked but has no value");
}

TEST_F(ParamsDialogTest, CallerDictionaryShowsOnlyItsPageAndKeepsTheCallerState) {
    for (const bool ok : {true, false}) {
        MyMenu menu("", 0);
        menu.m_eol = "\n";
        // This value and the 3 below are arbitrary marks of the caller's state. Both must be
        // unchanged after OK and after Cancel.
        menu.m_replaceStart = 17;
        OperandPositions.Clear();
        OperandPositions.Add(3);
        size_t pageCount = 0;
        int omrPosition = -2;
        if (ok) {
            AnswerOK([&](MyDialog* d) {
                pageCount = d->m_record.paramsPages->book->GetPageCount();
                omrPosition = d->m_record.paramsPages->position[kOMRPage];
                // The chart page is gone from the notebook, but its rows can still be found. The
                // angle is enabled because the dictionary has it, and /Stack is disabled because
                // it doesn't.
                EXPECT_TRUE(FindRow(d, ParamsPages::Param, k3DAngle)->field->IsEnabled());
                EXPECT_FALSE(FindRow(d, ParamsPages::Param, params::FindParamKey("/Stack"))->field->IsEnabled());
            });
        } else {
            AnswerCancel();
        }
        EXPECT_EQ(menu.ZORPSetParamsCmd(302, "[ /OMRMap (AB) /3DAngle 30 ] FILLOMR"), ok);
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

TEST_F(ParamsDialogTest, DefaultsResetTheParameterPagesOnly) {
    const wxString text = "[ /3DAngle 30 /Across 2 ] SETPARAMS\n";
    wxString chartValue, layoutValue, defaultValue;
    bool stillChecked = false;
    AnswerOK([&](MyDialog* d) {
        ParamsPages* pages = d->m_record.paramsPages;
        defaultValue = pages->defaults[size_t(k3DAngle)];
        ParamsPages::Row* angle = FindRow(d, ParamsPages::Param, k3DAngle);
        ParamsPages::Row* across = FindRow(d, ParamsPages::Layout, params::FindLayoutKey("/Across"));
        auto press = [d] {
            wxCommandEvent click(wxEVT_BUTTON, 6139);
            click.SetEventObject(d->FindWindow(6139));
            d->FindWindow(6139)->GetEventHandler()->ProcessEvent(click);
        };
        // On the layout page the button changes nothing. On the miscellaneous page it also resets
        // the angle, which is on another page, but leaves the layout value 2 and the check marks
        // alone.
        pages->book->SetSelection(size_t(pages->position[kLayoutPage]));
        press();
        EXPECT_EQ(angle->field->GetValue(), "30");
        EXPECT_EQ(across->field->GetValue(), "2");
        pages->book->SetSelection(size_t(pages->position[kMiscPage]));
        press();
        chartValue = angle->field->GetValue();
        layoutValue = across->field->GetValue();
        stillChecked = angle->box->IsChecked();
    });
    Edit(text, text.Find("SETPARAMS") + 1);
    // If the default were 30, the next check would pass without a reset.
    EXPECT_NE(defaultValue, "30");
    EXPECT_EQ(chartValue, defaultValue);
    EXPECT_EQ(layoutValue, "2");
    EXPECT_TRUE(stillChecked);
}
