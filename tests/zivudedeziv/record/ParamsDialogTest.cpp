// The job-parameter dialog end to end: an edit request through the
// component, the dialog answered with its OK button.
#include <wx/notebook.h>

#include "ParamsDialog.h"
#include "drawing/DrawingTestSupport.h"

namespace {

using ParamsDialogTest = DrawingTest;

ParamsPages::Row* FindRow(MyDialog* d, ParamsPages::Kind kind, int index) {
    ParamsPages* pages = d->m_record.paramsPages;
    if (!pages) return nullptr;
    for (ParamsPages::Row& row : pages->rows)
        if (row.kind == kind && row.index == index) return &row;
    return nullptr;
}

const int k3DAngle = params::FindParamKey("/3DAngle");

}  // namespace

TEST_F(ParamsDialogTest, UnchangedOkWritesTheSameTextAndAChangeWritesTheNewValue) {
    const wxString text = "[ /3DAngle 30 /Foo [ /Stack 1 ] ] SETPARAMS\nnext\n";
    const int cursor = text.Find("SETPARAMS") + 2;
    int page = -1;
    AnswerOK([&](MyDialog* d) {
        page = d->m_record.paramsPages->book->GetSelection();
        ParamsPages::Row* row = FindRow(d, ParamsPages::Param, k3DAngle);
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
    Edit(text, cursor);
    EXPECT_EQ(result, "[/3DAngle 45  /Foo [/Stack 1]] SETPARAMS\nnext\n");
}

TEST_F(ParamsDialogTest, RefusalTurnsToThePageAndFocusesTheField) {
    const wxString text = "[ /Stack true ] SETPARAMS\n";
    int page = -1;
    bool focused = false;
    AnswerOK([&](MyDialog* d) {
        d->m_record.paramsPages->book->SetSelection(kLayoutPage);
        ParamsPages::Row* row = FindRow(d, ParamsPages::Param, k3DAngle);
        row->box->SetValue(true);
        row->field->SetValue("");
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
