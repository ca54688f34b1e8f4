// Undo and Redo from the Edit menu over a job with several open resources:
// the focused resource's own step while no resource holds marks, else back to
// the marks in all of them.
#include "AppFixture.h"
#include "frame/ShellIds.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPResource.h"
#include "ui/ZORPTextCtrl.h"

namespace {

class EditCommandsTest : public AppTest {
protected:
    void Command(Frame* frame, int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    }
    static void Prepend(ZORPTextCtrl* text, const char* line) {
        text->SetInsertionPoint(0);
        text->WriteText(line);
    }
    static wxString Text(ZORPTextCtrl* text) { return text->GetValue(false, false); }
};

}  // namespace

TEST_F(EditCommandsTest, UndoAndRedoGoToTheMarksOfEveryResourceOnceAnyHasMarks) {
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    frame->OpenJob(CopySampleJob(), "unk");
    ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer;
    ASSERT_TRUE(IdleUntil(
        [&] { return frame->IsJobLoaded() && !IDEApp().IsBusy() && layer->GetCurrentTextResources().size() >= 2; },
        60));
    ZORPResource* main = ZORPIDE().mainResource;
    ZORPResource* other = layer->GetCurrentTextResources()[1];
    ASSERT_NE(main, other);
    ZORPTextCtrl* mainText = main->GetTextCtrl();
    ZORPTextCtrl* otherText = other->GetTextCtrl();
    ASSERT_TRUE(mainText && otherText);
    ZORPIDE().focusedResource = main;
    ASSERT_EQ(main, frame->GetActiveTextResource());
    const wxString mainBefore = Text(mainText), otherBefore = Text(otherText);

    // No marks: only the focused resource's last step goes.
    Prepend(otherText, "%o\n");
    Prepend(mainText, "%m\n");
    ASSERT_FALSE(layer->AnyTextResourceHasMarks());
    Command(frame, ID_UNDO);
    EXPECT_EQ(mainBefore, Text(mainText));
    EXPECT_EQ("%o\n" + otherBefore, Text(otherText));

    // With marks, Undo and Redo take every resource to them.
    layer->MarkBeginAllTextResources();
    Prepend(mainText, "%a\n");
    Prepend(otherText, "%b\n");
    layer->MarkEndAllTextResources();
    ASSERT_TRUE(layer->AnyTextResourceHasMarks());
    Command(frame, ID_UNDO);
    EXPECT_EQ(mainBefore, Text(mainText));
    EXPECT_EQ("%o\n" + otherBefore, Text(otherText));
    Command(frame, ID_REDO);
    EXPECT_EQ("%a\n" + mainBefore, Text(mainText));
    EXPECT_EQ("%b\n%o\n" + otherBefore, Text(otherText));
}
