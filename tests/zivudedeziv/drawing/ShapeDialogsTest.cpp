// The box, polygon, path and glyph dialogs through whole edits, answered
// unshown.
#include <wx/listbox.h>
#include <wx/radiobox.h>

#include "DrawingTestSupport.h"
#include "framework/MOVESubPanel.h"

namespace {

// Runs complete edits through the real dialogs and compares the text left in result. A test first
// queues its answers, then calls Edit or EditOn; the function given to AnswerOK works on the open
// dialog before OK is applied. Where OK is to be refused, AnswerBox is queued after AnswerOK,
// because the message box appears after the dialog, and Seen(1) is then that box. Resetting the
// answerer before such a case makes the count start again.
class ShapeDialogTest : public DrawingTest {
protected:
    // Edits the command whose keyword is the last `keyword` of the text.
    int EditOn(const wxString& text, const wxString& keyword) { return Edit(text, int(text.rfind(keyword)) + 2); }
};

// The cast is unchecked, so d must be a dialog whose textFlow control really is a combo box.
wxComboBox* TextFlow(MyDialog* d) { return static_cast<wxComboBox*>(d->m_drawing.textFlow); }

}  // namespace

TEST_F(ShapeDialogTest, BoxFormsRoundTripAndSwitch) {
    // An unchanged OK must give back the same text for each form, including the line break between
    // the operands of DRAWC.
    for (const char* text : {"100 200 300 150 FBLUE DRAWB", "1 2 3 4 FBLUE 8 DRAWBR", "1 2 3 4 FBLUE 3 0 40 DRAWBM",
                             "1 2 3 4 FBLUE 8 3 0 40 DRAWBRM", "1 2\n3 4 FBLUE DRAWC",
                             "1 2 3 4 [FBLUE TPATH] DRAWB"}) {
        AnswerOK();
        const wxString t = wxString(text) + "\n";
        // The forms have different keywords, so the search uses the four letters they share.
        Edit(t, t.Find("DRAW") + 2);
        EXPECT_EQ(result, t) << text;
        EXPECT_EQ(dialogSeen, "Edit a Draw Box/Circle/Ellipse Command");
    }
    // Rounded and multiple switched on; the Help keyword follows.
    AnswerOK([](MyDialog* d) {
        Check(d, 6021, true);
        Check(d, 6022, true);
        // The keyword has to change while the dialog is open, not first on OK.
        EXPECT_EQ(d->m_keyword, "DRAWBRM");
    });
    EditOn("100 200 300 150 FBLUE DRAWB\n", "DRAWB");
    // The source had no operands for rounding or repetition, so 10 5 75 75 come from the dialog's
    // own starting values.
    EXPECT_EQ(result, "100 200 300 150 FBLUE 10 5 75 75 DRAWBRM\n");
    // A slash before the colour is dropped; a text flow wraps it.
    AnswerOK([](MyDialog* d) { TextFlow(d)->SetSelection(2); });
    EditOn("1 2 3 4 /FBLUE DRAWB\n", "DRAWB");
    EXPECT_EQ(result, "1 2 3 4 [FBLUE ITCLIP] DRAWB\n");
    // Circle: the box groups are not written.
    AnswerOK([](MyDialog* d) {
        static_cast<wxRadioBox*>(d->FindWindow(6023))->SetSelection(1);
        // SetSelection on a radio box sends no event, so the handler that switches the form runs
        // only because the event is sent here.
        Send(d, wxEVT_RADIOBOX, 6023);
        EXPECT_EQ(d->m_keyword, "DRAWC");
    });
    EditOn("1 2 3 4 FBLUE 8 3 0 40 DRAWBRM\n", "DRAWBRM");
    EXPECT_EQ(result, "1 2 3 4 FBLUE DRAWC\n");
    // Insert.
    AnswerOK();
    Edit("\n", 0, 0, 103);
    EXPECT_EQ(result, "0 0 50 50 FBLUE DRAWB\n");
    EXPECT_EQ(dialogSeen, "Insert a Draw Box/Circle/Ellipse Command");
}

TEST_F(ShapeDialogTest, BoxValidatorRefusals) {
    struct Case {
        const char* text;
        // A null function leaves the dialog as it was read, so the refusal then comes from the
        // command text itself.
        std::function<void(MyDialog*)> fill;
        const char* message;
    } cases[] = {
        {"1 2 3 4 null DRAWB", nullptr, "Must specify a Color, Pattern, or Text Flow."},
        {"1 2 0 4 FBLUE DRAWC", nullptr, "The width of a circle or ellipse can not be zero."},
        {"1 2 3 4 FBLUE DRAWB", [](MyDialog* d) { DrawingTest::SetField(d->m_drawing.controls[1], ""); },
         "The 'Y position' value must be present.\n"},
    };
    for (const Case& c : cases) {
        zorptest::ModalAnswerer::Get().Reset();
        AnswerOK(c.fill);
        AnswerBox();
        const wxString t = wxString(c.text) + "\n";
        // A refused OK makes Edit return -1 and leaves okClosed false.
        EXPECT_EQ(Edit(t, t.Find("DRAW") + 2), -1) << c.text;
        EXPECT_FALSE(okClosed);
        // Stops the test before Seen(1) is read if no box followed the dialog.
        ASSERT_GE(SeenCount(), 2u);
        EXPECT_EQ(Seen(1).message, c.message);
        EXPECT_EQ(Seen(1).title, "Draw Box/Circle/Ellipse Command Error");
    }
    // With a text flow the empty colour is the qualifier.
    AnswerOK([](MyDialog* d) { TextFlow(d)->SetSelection(1); });
    EditOn("1 2 3 4 null DRAWB\n", "DRAWB");
    EXPECT_EQ(result, "1 2 3 4 TPATH DRAWB\n");
}

TEST_F(ShapeDialogTest, PolygonPointsAndRefusals) {
    AnswerOK();
    EditOn("[1 2 3 4 5 6] FBLUE DRAWPOL\n", "DRAWPOL");
    EXPECT_EQ(result, "[1 2 3 4 5 6] FBLUE DRAWPOL\n");
    AnswerOK();
    EditOn("[1 2 3 4 5 6] [FBLUE TPATH] DRAWPOL\n", "DRAWPOL");
    EXPECT_EQ(result, "[1 2 3 4 5 6] [FBLUE TPATH] DRAWPOL\n");

    // Editing the list: append (with an empty Y), round, delete.
    AnswerOK([](MyDialog* d) {
        auto* list = static_cast<wxListBox*>(d->m_drawing.controls[0]);
        EXPECT_EQ(list->GetCount(), 3u);
        EXPECT_EQ(list->GetSelection(), 0);
        wxWindow* x = d->FindWindow(6074)->GetParent();
        (void)x;
        // wxWidgets lists children in the order they were created, so the X field comes first and
        // Y second. The count and the value 12.5 confirm this before the fields are used.
        MyTextCtrl* fields[2] = {};
        int n = 0;
        for (wxWindow* w : d->GetChildren())
            if (auto* f = dynamic_cast<MyTextCtrl*>(w)) fields[n++] = f;
        ASSERT_EQ(n, 2);
        EXPECT_EQ(fields[0]->GetValue(), "12.5");
        // Trace: the list holds (12.5, 2), (3, 4), (5, 6). Appending adds (-2.7, 0), the empty Y
        // counting as 0. Rounding gives 13 and -3, and deleting index 1 removes (3, 4), which
        // leaves "[13 2 5 6 -3 0]".
        fields[0]->SetValue("-2.7");
        fields[1]->SetValue("");
        Send(d, wxEVT_BUTTON, 6078);  // append (-2.7, 0)
        Send(d, wxEVT_BUTTON, 6079);  // round all
        list->SetSelection(1);
        // Selecting in code sends no list event, so it is sent by hand to let the dialog follow
        // the new selection.
        Send(d, wxEVT_LISTBOX, 6074);
        Send(d, wxEVT_BUTTON, 6075);  // delete the second point
    });
    EditOn("[12.5 2 3 4 5 6] FBLUE DRAWPOL\n", "DRAWPOL");
    EXPECT_EQ(result, "[13 2 5 6 -3 0] FBLUE DRAWPOL\n");

    // Every point deleted: OK is refused while the dialog is open.
    zorptest::ModalAnswerer::Get().Reset();
    AnswerOK([](MyDialog* d) {
        // Nothing is selected again between the deletions, so the dialog itself must keep a point
        // selected until the list is empty. Appending stays possible after that.
        for (int i = 0; i < 3; ++i) Send(d, wxEVT_BUTTON, 6075);
        EXPECT_FALSE(d->FindWindow(6075)->IsEnabled());
        EXPECT_TRUE(d->FindWindow(6078)->IsEnabled());
    });
    AnswerBox();
    EXPECT_EQ(EditOn("[1 2 3 4 5 6] FBLUE DRAWPOL\n", "DRAWPOL"), -1);
    EXPECT_FALSE(okClosed);
    EXPECT_EQ(Seen(1).message, "No polygon points entered.");

    zorptest::ModalAnswerer::Get().Reset();
    AnswerOK();
    AnswerBox();
    // Valid points do not make up for a missing colour.
    EXPECT_EQ(EditOn("[1 2 3 4 5 6] null DRAWPOL\n", "DRAWPOL"), -1);
    EXPECT_EQ(Seen(1).message, "Must specify a Color, Pattern, or Text Flow.");
    EXPECT_EQ(Seen(1).title, "DRAWPOL Command Error");

    // Insert in millimetres.
    zorptest::ModalAnswerer::Get().Reset();
    AnswerOK();
    // Position 11 is the blank line after "MM SETUNIT" and its line break. The unit set above it
    // decides the inserted numbers, here 25.4 to the inch.
    Edit("MM SETUNIT\n\n", 11, 0, 104);
    EXPECT_EQ(result, "MM SETUNIT\n[25.400 25.400 50.800 25.400 38.100 38.100] FBLUE DRAWPOL\n");
}

TEST_F(ShapeDialogTest, PathRoundTripAndInsert) {
    AnswerOK();
    const wxString t = "[420 340 [13 240 -20 60 420 60] [420 200] [300 200]] R_S3 DRAWPATH\n";
    Edit(t, t.Find("DRAWPATH") + 2);
    EXPECT_EQ(result, t);
    AnswerOK();
    Edit("POINT SETUNIT\n\n", 14, 0, 129);
    // The same default path as in millimetres, now in whole points: 35.560 mm is 1.4 inches, or
    // 100.8 points, written as 101.
    EXPECT_EQ(result, "POINT SETUNIT\n[101 82 [3 58 -4 14 101 14] [101 48] [72 48]] R_S3 DRAWPATH\n");
    EXPECT_EQ(dialogSeen, "Insert DRAWPATH Command");
    // An arc point's second and third pairs follow the point type.
    AnswerOK([](MyDialog* d) {
        auto* type = static_cast<wxRadioBox*>(d->FindWindow(6171));
        // The first point has six numbers and shows type 0; the second has two and shows type 1
        // once it is selected.
        EXPECT_EQ(type->GetSelection(), 0);
        auto* list = static_cast<wxListBox*>(d->m_drawing.controls[0]);
        list->SetSelection(1);
        Send(d, wxEVT_LISTBOX, 6165);
        EXPECT_EQ(type->GetSelection(), 1);
        Send(d, wxEVT_BUTTON, 6169);  // append a copy of the line point
    });
    Edit(t, t.Find("DRAWPATH") + 2);
    // The appended copy of [420 200] goes to the end of the list, not behind the selected point.
    EXPECT_EQ(result, "[420 340 [13 240 -20 60 420 60] [420 200] [300 200] [420 200]] R_S3 DRAWPATH\n");
}

TEST_F(ShapeDialogTest, GlyphRoundTripInsertAndStrings) {
    AnswerOK([](MyDialog* d) {
        // No MOVETO precedes this command, so the position starts switched off and OK must not
        // write one.
        EXPECT_FALSE(d->m_positionPanel->m_specifyXY->GetValue());
        EXPECT_FALSE(d->m_positionPanel->m_xField->IsEnabled());
    });
    EditOn("(Hello) [ /Width 50 /Height 20 ] SHGLYPH\n", "SHGLYPH");
    EXPECT_EQ(result, "(Hello) [ /Width 50 /Height 20 ] SHGLYPH\n");
    EXPECT_EQ(dialogSeen, "Edit a SHGLYPH Command");

    AnswerOK();
    // The MOVETO belongs to the command although a comment line stands between them, and both must
    // survive the edit.
    EditOn("A\n100 200 MOVETO\n% c\n(Hi) [ /Width 5 /Height 6 ] SHGLYPH\n", "SHGLYPH");
    EXPECT_EQ(result, "A\n100 200 MOVETO\n% c\n(Hi) [ /Width 5 /Height 6 ] SHGLYPH\n");

    struct Case {
        // Plain text gets parentheses and an empty field becomes "()", but GETINTV is written
        // bare.
        const char* typed;
        const char* written;
    } cases[] = {{"Hello", "(Hello)"}, {"", "()"}, {"GETINTV", "GETINTV"}};
    for (const Case& c : cases) {
        AnswerOK([&](MyDialog* d) {
            SetField(d->m_drawing.controls[0], c.typed);
            SetField(d->m_drawing.controls[1], "");
        });
        EditOn("(x) [ /Width 7 /Height 8 ] SHGLYPH\n", "SHGLYPH");
        EXPECT_EQ(result, wxString(c.written) + " [ /Width 7 /Height 8 ] SHGLYPH\n") << c.typed;
    }

    AnswerOK();
    Edit("\n", 0, 0, 120);
    EXPECT_EQ(result, "0 0 MOVETO\n(Sample Glyph String) [ /Width 50 /Height 20 ] SHGLYPH\n");
}
