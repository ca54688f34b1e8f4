// The position tool: the status-bar readout in the current resource's terms,
// the selected point, and F4 / Shift+F4 writing it into the source.
#include "frame/ActivityIndicator.h"
#include "AppFixture.h"
#include "tools/AutoInsert.h"
#include "ZORPResource.h"
#include "ui/ZORPTextCtrl.h"

#include <wx/combobox.h>

namespace {

class PositionToolTest : public AppTest {
protected:
    // A job open, its resource current in the resource combo.
    Frame* OpenJob() {
        EXPECT_TRUE(Start({}));
        Frame* frame = app->GetFrame();
        job = files.Join("main.sub");
        EXPECT_TRUE(zorptest::WriteFile(job, "%!\nABCDEF\n"));
        frame->OpenJob(job, "unk");
        EXPECT_TRUE(frame->IsJobLoaded());
        main = ZORPIDE().mainResource;
        if (main) Choose(frame, main->GetName());
        return frame;
    }
    // The resource combo's value (the combo only takes values it lists).
    void Choose(Frame* frame, const wxString& name) {
        wxComboBox* combo = frame->GetResourceCombo();
        if (combo->FindString(name) == wxNOT_FOUND) combo->Append(name);
        combo->SetValue(name);
    }
    wxString Status(Frame* frame) { return frame->GetStatusBar()->GetStatusText(0); }

    std::string job;
    ZORPResource* main = nullptr;
};

}  // namespace

TEST_F(PositionToolTest, ReadoutNamesTheResourceAndHintsAtF4OnceAPointIsChosen) {
    Frame* frame = OpenJob();
    ASSERT_NE(nullptr, main);
    ASSERT_EQ(main, frame->GetPositionToolResource());
    const wxString prefix(' ', 14);
    frame->HandlePositionToolMove(wxRealPoint(72, 144.5));
    EXPECT_EQ(prefix + "Position in: '" + main->GetName() + "' (72, 144.5)", Status(frame));

    frame->HandlePositionToolSelect(30, 40);
    ASSERT_TRUE(frame->IsPositionToolPointSelected());
    double x = -1, y = -1;
    frame->GetPositionToolPick(&x, &y);
    EXPECT_EQ(FormatNumber(x) + " " + FormatNumber(y), frame->GetPositionToolText());
    frame->HandlePositionToolMove(wxRealPoint(72, 144.5));
    EXPECT_EQ(prefix + "Position in: '" + main->GetName() +
                  "' (72, 144.5)  F4 inserts coords, Shift-F4 inserts coords + MOVETO",
              Status(frame));

    // A new run of the page forgets the point.
    frame->ClearPositionToolSelect();
    EXPECT_FALSE(frame->IsPositionToolPointSelected());
    frame->GetPositionToolPick(&x, &y);
    EXPECT_EQ(0.0, x);
    EXPECT_EQ(0.0, y);

    // Without a current resource the readout stays as it is.
    Choose(frame, "no such resource");
    frame->SetStatusText("kept", 0);
    frame->HandlePositionToolMove(wxRealPoint(1, 2));
    EXPECT_EQ(prefix + "kept", Status(frame));
}

TEST_F(PositionToolTest, F4InsertsThePointAtTheCaretOrOverTheSelection) {
    Frame* frame = OpenJob();
    ASSERT_NE(nullptr, main);
    ZORPTextCtrl* text = main->GetTextCtrl();
    ASSERT_NE(nullptr, text);
    const wxString original = text->GetValue(false, false);

    // Before any click nothing is inserted.
    text->SetInsertionPoint(3);
    frame->NotifyPositionToolInsertInTextCtrl(text, true);
    EXPECT_EQ(original, text->GetValue(false, false));
    frame->NotifyPositionToolInsertInTextCtrl(nullptr, false);

    frame->HandlePositionToolSelect(30, 40);
    const wxString point = frame->GetPositionToolText();
    ASSERT_FALSE(point.empty());
    const struct {
        bool moveto;
        wxString inserted;
    } caretCases[] = {{false, point + " "}, {true, point + " MOVETO "}};
    for (const auto& c : caretCases) {
        SCOPED_TRACE(c.moveto);
        text->SetValue(original, false);
        text->SetSelection(3, 3);
        text->SetInsertionPoint(3);
        frame->NotifyPositionToolInsertInTextCtrl(text, c.moveto);
        EXPECT_EQ(original.Left(3) + c.inserted + original.Mid(3), text->GetValue(false, false));
        EXPECT_EQ(3 + static_cast<long>(c.inserted.length()), text->GetInsertionPoint());
    }
    // A selection becomes the two numbers alone, with or without Shift.
    for (bool moveto : {false, true}) {
        SCOPED_TRACE(moveto);
        text->SetValue(original, false);
        text->SetSelection(3, 9);  // "ABCDEF"
        frame->NotifyPositionToolInsertInTextCtrl(text, moveto);
        EXPECT_EQ(original.Left(3) + point + original.Mid(9), text->GetValue(false, false));
    }
}
