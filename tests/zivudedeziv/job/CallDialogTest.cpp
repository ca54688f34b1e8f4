// The image and segment call dialog under Xvfb.
#include <wx/radiobox.h>

#include "CallDialogFixture.h"
#include "job/JobBuilders.h"

namespace {

using CallDialogsTest = CallDialogTest;

// Each row is opened with 300 and accepted untouched, so Edited returns the whole text with the
// rewritten command spliced in. What stands around the command must survive, such as \r\n line
// ends and a trailing % comment. One row is meant to change: "(a.tif) .5 90 110 ICALL" comes back
// with 10 as its last number.
TEST_F(CallDialogsTest, UnchangedOKGivesTheSameText) {
    struct Case {
        const char* text;
        const char* keyword;
        const char* result;
    } cases[] = {
        {"(a.tif) .5 90 ICALL", "ICALL", "(a.tif) .5 90 ICALL"},
        {"(a.tif) .5 90 110 ICALL", "ICALL", "(a.tif) .5 90 10 ICALL"},
        {"(a.tif) 2D3 0 ICALL", "ICALL", "(a.tif) 2D3 0 ICALL"},
        {"a\r\n(x.seg) CACHE 1 0 SCALL % c\r\nb", "SCALL", "a\r\n(x.seg) CACHE 1 0 SCALL % c\r\nb"},
        {"(x.seg) 2D3 SCALL", "SCALL", "(x.seg) 2D3 SCALL"},
        {"(x.seg) .0125 SCALL", "SCALL", "(x.seg) .0125 SCALL"},
        {"(x.seg) CACHE [200 100] 90 302 SCALL", "SCALL", "(x.seg) CACHE [200 100] 90 302 SCALL"},
        {"(x.seg) 1 0 22 SCALL", "SCALL", "(x.seg) 1 0 22 SCALL"},
        {"x\n  { (logo.ps) RUN\n  } SCALL", "SCALL", "x\n  { (logo.ps) RUN\n  } SCALL"},
        {"(a.seg) FCALL", "FCALL", "(a.seg) FCALL"},
        {"1 2 MOVETO\n(a.tif) 1 0 ICALL", "ICALL", "1 2 MOVETO\n(a.tif) 1 0 ICALL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Edited gives "(cancelled)" when the builder returns false, so a refused command shows up
        // here as a mismatch.
        EXPECT_EQ(Edited(c.text, c.keyword, [&] { return ZORPImageCallCmd(menu, 300, c.keyword); }), c.result);
    }
}

TEST_F(CallDialogsTest, NewCallsAndTheirChecks) {
    struct Case {
        const char* keyword;
        std::function<void(MyDialog*)> act;
        const char* command;
    } cases[] = {
        {"ICALL", nullptr, "(signa.tif) 1 0 ICALL"},
        {"ICALL",
         [](MyDialog* d) {
             // Check also sends the click event, which SetValue alone would not do, so the
             // dialog's handlers run. The command then gains only the 22, because 1 0 is already
             // written for an untouched ICALL.
             Check(d, 5999, true);
             static_cast<wxComboBox*>(d->m_call.controls[CallAlignBox])->SetSelection(8);
         },
         "(signa.tif) 1 0 22 ICALL"},
        {"SCALL", nullptr, "(qmflogo.seg) SCALL"},
        {"SCALL",
         [](MyDialog* d) {
             Check(d, 6013, true);
             // 6011 is switched on and greyed along with 6013, so it cannot be cleared on its own.
             // The command gains both 1 and 0, where the untouched SCALL has neither.
             EXPECT_TRUE(d->IsChecked(6011));
             EXPECT_FALSE(d->FindWindow(6011)->IsEnabled());
         },
         "(qmflogo.seg) 1 0 SCALL"},
        {"SCALL",
         [](MyDialog* d) {
             Check(d, 6016, true);
             Check(d, 6018, true);
             // The test never clicks 6000, yet it must be on, and CACHE appears in the command.
             // The scale field is locked because the bracketed box stands in its place. Only the
             // 200 is typed; the 100 comes from the dialog.
             EXPECT_TRUE(d->IsChecked(6000));
             EXPECT_FALSE(d->m_rows.call.scaleField->IsEnabled());
             Field(d, CallBoxWidthField)->SetValue("200");
             static_cast<wxComboBox*>(d->m_call.controls[CallBoxRotationBox])->SetSelection(1);
             static_cast<wxComboBox*>(d->m_call.controls[CallFitBox])->SetSelection(3);
         },
         "(qmflogo.seg) CACHE [200 100] 90 300 SCALL"},
        {"SCALL",
         [](MyDialog* d) {
             auto* radio = static_cast<wxRadioBox*>(d->FindWindow(6010));
             radio->SetSelection(1);
             // SetSelection on a radio box sends no event, so one is built by hand to make the
             // dialog lock the alignment list.
             wxCommandEvent e(wxEVT_RADIOBOX, 6010);
             e.SetEventObject(radio);
             radio->GetEventHandler()->ProcessEvent(e);
             EXPECT_FALSE(d->m_rows.call.alignCombo->IsEnabled());
         },
         "(qmflogo.seg) FCALL"},
        {"SCALL", [](MyDialog* d) { Field(d, CallFileField)->SetValue("logo (1).seg"); }, "(logo (1).seg) SCALL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        PointAtKeyword(menu, "", "");
        ASSERT_TRUE(Run([&] { return ZORPImageCallCmd(menu, 301, c.keyword); }, c.act));
        EXPECT_EQ(menu.m_commandText, c.command);
    }
}

TEST_F(CallDialogsTest, RefusalsLeaveTheTextAlone) {
    auto& answerer = zorptest::ModalAnswerer::Get();
    PointAtKeyword(menu, "(x.seg) 1 2 3 4 SCALL", "SCALL");
    // The first two refusals come before a dialog opens, so just a message box answer is queued.
    // TearDown expects none pending, which proves that each box was shown.
    answerer.Expect(wxID_OK);
    EXPECT_FALSE(ZORPImageCallCmd(menu, 300, "SCALL"));
    EXPECT_TRUE(menu.m_commandText.empty());
    menu.m_insideRPE = true;
    PointAtKeyword(menu, "(a.tif) 1 0 ICALL", "ICALL");
    answerer.Expect(wxID_OK);
    EXPECT_FALSE(ZORPImageCallCmd(menu, 300, "ICALL"));
    menu.m_insideRPE = false;
    PointAtKeyword(menu, "", "");
    EXPECT_FALSE(Run([&] { return ZORPImageCallCmd(menu, 301, "SCALL"); }, [&](MyDialog* d) {
        Field(d, CallFileField)->SetValue("{ (a) RUN");
        // Queued from inside the action so that it follows the dialog's own answer: this box
        // appears only when Run presses OK.
        answerer.Expect(wxID_OK);
    }));
    // The refused OK leaves the dialog showing, so Run's answer is 5101 and the builder returns
    // false.
    EXPECT_FALSE(closedByOK);
    EXPECT_EQ(LastBox(), "In-line Segment Error: Unbalanced '{ }' in Segment definition.");
}

}  // namespace
