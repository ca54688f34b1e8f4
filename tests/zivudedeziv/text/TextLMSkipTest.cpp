// The line-mode skip dialog: read-back, command text and the dialog's rows.
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "colour/ColorFixture.h"
#include "ModalAnswerer.h"
#include "framework/MyDialog.h"
#include "core/MyMenu.h"
#include "text/TextBuilders.h"
#include "text/TextLMSkip.h"

namespace {

using LMSkipRead = ColorRequestTest;

// The operands' shape alone decides the form, as v starts without one: a number with /L is 6039, a
// number with /C 6040, an array with /B 6041. In the last two rows the earlier command stays in
// front of the result, and 16#0D is kept as written.
TEST_F(LMSkipRead, ReadAndWriteUnchanged) {
    const struct {
        const char* text;
        int form;
        const char* result;
    } cases[] = {
        {"3 /L |LMSKIP", 6039, "3 /L LMSKIP"},
        {"10 /C LM|SKIP % c", 6040, "10 /C LMSKIP % c"},
        {"[ 10 12  13 ] /B |LMSKIP", 6041, "[10 12 13] /B LMSKIP"},
        {"1  SETLSP  VAR1 /L |LMSKIP", 6039, "1 SETLSP VAR1 /L LMSKIP"},
        {"(a)  SH [16#0D 10] /B |LMSKIP", 6041, "(a) SH [16#0D 10] /B LMSKIP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = PrepareAt(c.text);
        LMSkipValues v;
        ASSERT_TRUE(ReadLMSkipCommand(r, v));
        EXPECT_EQ(v.form, c.form);
        r.m_commandText = LMSkipCommand(v, v.form, wxString()) + r.m_trailingText;
        r.SpliceCommand();
        EXPECT_EQ(r.m_resultText, c.result);
    }
}

// The last two rows differ only in the command before them: with "1 SETLSP" in front the unopened
// array gets the general message, without it the first stray operand, 10, is named.
TEST_F(LMSkipRead, Refusals) {
    const struct {
        const char* text;
        const char* start;
    } cases[] = {
        {"3\n/L |LMSKIP", "Parameters must be on same line"},
        {"3 /X |LMSKIP", "Error in Command Parameters."},
        {"10 12 /B |LMSKIP", "Error in Command Parameters."},
        {"1 SETLSP 10 12] /B |LMSKIP", "Error in Command Parameters."},
        {"10 12] /B |LMSKIP", "Invalid parameter: 10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = PrepareAt(c.text);
        LMSkipValues v;
        EXPECT_FALSE(ReadLMSkipCommand(r, v));
        ASSERT_EQ(r.boxes.size(), 1u);
        EXPECT_TRUE(r.boxes[0].text.StartsWith(c.start)) << r.boxes[0].text;
    }
}

// An empty third argument takes the default of the form asked for. Typed text is trimmed, and form
// 6041 adds the brackets: "9 10" becomes [9 10].
TEST_F(LMSkipRead, CommandText) {
    const LMSkipValues defaults;
    EXPECT_EQ(LMSkipCommand(defaults, 6039, ""), "3 /L LMSKIP");
    EXPECT_EQ(LMSkipCommand(defaults, 6040, ""), "10 /C LMSKIP");
    EXPECT_EQ(LMSkipCommand(defaults, 6041, ""), "[10 12 13] /B LMSKIP");
    EXPECT_EQ(LMSkipCommand(defaults, 6041, "9 10"), "[9 10] /B LMSKIP");
    EXPECT_EQ(LMSkipCommand(defaults, 6039, " 5 "), "5 /L LMSKIP");
}

class LMSkipDialog : public ColorDialogTest {};

// The array with /B opens the dialog on 6041. After the switch to 6039, OK must write that form's
// default 3 and nothing of the 10 13 that was read.
TEST_F(LMSkipDialog, RadioButtonsSwitchTheRows) {
    menu = std::make_unique<MyMenu>(frame, &Handler());
    RightClickArgs args;
    args.text = "[10 13] /B LMSKIP";
    // LMSKIP starts at offset 11, so 12 lies inside the keyword.
    args.cursor = 12;
    args.resourceType = "mis";
    args.jobInfo = "rpeinfo -1 -1\n";
    args.eolMode = 1;
    args.systemText = args.text;
    MenuContext context;
    // The arguments reach the menu only through this call, so it has to come before the command
    // function.
    Handler().PrepareRequest(*menu, args, context);
    std::vector<bool> before, after;
    // The callback runs while the dialog is open, inside the command function below, so it is
    // registered first and stores what it sees in the outer vectors.
    zorptest::ModalAnswerer::Get().Expect([&](wxDialog* d) {
        d->Show();
        auto* lines = dynamic_cast<wxRadioButton*>(d->FindWindow(6039));
        auto* bytes = dynamic_cast<wxRadioButton*>(d->FindWindow(6041));
        before = {lines->GetValue(), bytes->GetValue()};
        lines->SetValue(true);
        // SetValue on a wxRadioButton sends no event, so the handler that switches the rows runs
        // only because this one is sent by hand.
        wxCommandEvent set(wxEVT_RADIOBUTTON, 6039);
        set.SetEventObject(lines);
        set.SetInt(1);
        lines->GetEventHandler()->ProcessEvent(set);
        // ProcessEvent returns after the handler has run, so the states are already the new ones.
        // They are gathered in child order, and exactly three text fields are expected, the first
        // one enabled.
        for (wxWindow* w : d->GetChildren())
            if (dynamic_cast<wxTextCtrl*>(w)) after.push_back(w->IsEnabled());
        wxCommandEvent ok(wxEVT_BUTTON, 5100);
        d->FindWindow(5100)->GetEventHandler()->ProcessEvent(ok);
        d->Hide();
        return 5100;
    });
    ASSERT_TRUE(ZORPLMSkipCmd(*menu, 300));
    EXPECT_EQ(before, (std::vector<bool>{false, true}));
    EXPECT_EQ(after, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(menu->m_commandText, "3 /L LMSKIP");
}

}  // namespace
