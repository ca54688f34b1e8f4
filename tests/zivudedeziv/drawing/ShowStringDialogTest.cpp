// The show-string dialog through whole edits, answered unshown.
#include <wx/radiobox.h>

#include "drawing/DrawingShowString.h"
#include "DrawingTestSupport.h"

namespace {

class ShowStringDialogTest : public DrawingTest {
protected:
    void TearDown() override {
        SetShowStringDisplayHeight(nullptr);
        DrawingTest::TearDown();
    }
    int EditOn(const wxString& text, const wxString& keyword) { return Edit(text, int(text.rfind(keyword)) + 2); }
};

wxRadioBox* Radio(MyDialog* d, int id) { return static_cast<wxRadioBox*>(d->FindWindow(id)); }

void Select(MyDialog* d, int id, int item) {
    Radio(d, id)->SetSelection(item);
    wxCommandEvent e(wxEVT_RADIOBOX, id);
    d->GetEventHandler()->ProcessEvent(e);
}

void ShowStringDialogTick(MyDialog* d, int id, bool on) {
    static_cast<wxCheckBox*>(d->FindWindow(id))->SetValue(on);
    wxCommandEvent e(wxEVT_CHECKBOX, id);
    d->GetEventHandler()->ProcessEvent(e);
}

}  // namespace

TEST_F(ShowStringDialogTest, FormsRoundTrip) {
    struct Case {
        const char* text;
        const char* keyword;
        const char* written;
    } cases[] = {
        {"(Hello) SH", "SH", nullptr},
        {"(a) SHr", "SHr", nullptr},
        {"(a) 300 0 SHmf", "SHmf", nullptr},
        {"(a) [ 100 50 1.2 ] 300 0 SHP", "SHP", "(a) 300 0 SHP"},
        {"(a) [ 100 50 1.2 ] 0 SHP", "SHP", nullptr},
        {"(a) 45 S1 2 SHX", "SHX", nullptr},
        {"(a) 412345 SHP", "SHP", nullptr},
        {"(x) VAR1 SHT", "SHT", nullptr},
        {"100 200 MOVETO (a) SHL", "SHL", "100 200 MOVETO\n(a) SHL"},
    };
    for (const Case& c : cases) {
        AnswerOK();
        const wxString t = wxString(c.text) + " % c\n";
        EditOn(t, c.keyword);
        EXPECT_EQ(result, wxString(c.written ? c.written : c.text) + " % c\n") << c.text;
    }
    AnswerOK([](MyDialog* d) { EXPECT_EQ(d->GetTitle(), "Edit a Show String Command (SHr)"); });
    EditOn("(a) SHr\n", "SHr");
}

TEST_F(ShowStringDialogTest, InsertAndTypeRules) {
    AnswerOK([](MyDialog* d) {
        EXPECT_EQ(d->GetTitle(), "Insert a Show String Command (SHL)");
        EXPECT_FALSE(d->m_drawing.controls[1]->IsEnabled());  // rotation
        EXPECT_FALSE(d->FindWindow(6070)->IsEnabled());
        EXPECT_FALSE(Radio(d, 6117)->IsItemEnabled(4));
    });
    Edit("\n", 0, 0, 119);
    EXPECT_EQ(result, "(Hello) SHL\n");

    AnswerOK([](MyDialog* d) {
        Select(d, 6117, 6);  // not a choice of a regular command
        Select(d, 6110, 3);  // SHP
        EXPECT_EQ(Radio(d, 6117)->GetString(4), "Right-align Last Line");
        Select(d, 6117, 6);
        Select(d, 6110, 1);  // SHX: item 6 cannot be chosen, Main only
        EXPECT_FALSE(Radio(d, 6117)->IsItemEnabled(6));
        EXPECT_EQ(Radio(d, 6117)->GetString(4), "XYcenter (ucase)");
        EXPECT_FALSE(Radio(d, 6116)->IsItemEnabled(1));
        EXPECT_TRUE(d->m_drawing.controls[1]->IsEnabled());
        EXPECT_EQ(d->GetTitle(), "Edit a Show String Command (SHX)");
        Select(d, 6110, 2);  // SHMF
        EXPECT_EQ(Radio(d, 6117)->GetString(4), "Decimal Point");
        EXPECT_FALSE(Radio(d, 6117)->IsItemEnabled(5));
        Select(d, 6116, 1);
        EXPECT_EQ(d->m_keyword, "SHmf");
        // Column width and text-in-box exclude each other.
        Select(d, 6110, 3);
        ShowStringDialogTick(d, 6020, true);
        ShowStringDialogTick(d, 6019, true);
        EXPECT_FALSE(static_cast<wxCheckBox*>(d->FindWindow(6020))->GetValue());
        EXPECT_FALSE(d->m_drawing.controls[2]->IsEnabled());
        EXPECT_TRUE(d->m_drawing.controls[3]->IsEnabled());
    });
    EditOn("(a) SHL\n", "SHL");
    EXPECT_EQ(result, "(a) [ 500 500 1 ] 6 SHp\n");  // "Justify All Lines" kept through the other types
    // An alignment the chosen type cannot write is written as the first.
    AnswerOK([](MyDialog* d) {
        Select(d, 6110, 3);
        Select(d, 6117, 6);
        Select(d, 6110, 0);
    });
    EditOn("(a) SHR\n", "SHR");
    EXPECT_EQ(result, "(a) SHL\n");
}

TEST_F(ShowStringDialogTest, ValidatorChecksStringAndShxColour) {
    struct Case {
        const char* text;
        const char* keyword;
        const char* string;  // typed, or null
        const char* message;
    } cases[] = {
        {"(a) SHL", "SHL", "(abc", "The 'String to Show' string contains unbalanced parentheses"},
        {"(a) SHL", "SHL", "(a) (b) VSUB", "The 'String to Show' string '(a) (b) VSUB' is invalid."},
        {"(a) 45 null 2 SHX", "SHX", nullptr, "Must specify a Color or Pattern."},
    };
    for (const Case& c : cases) {
        zorptest::ModalAnswerer::Get().Reset();
        AnswerOK([&](MyDialog* d) {
            if (c.string) SetField(d->m_drawing.controls[0], c.string);
        });
        AnswerBox();
        EXPECT_EQ(EditOn(wxString(c.text) + "\n", c.keyword), -1) << c.text;
        EXPECT_FALSE(okClosed);
        ASSERT_GE(SeenCount(), 2u);
        EXPECT_TRUE(Seen(1).message.StartsWith(c.message)) << Seen(1).message;
        EXPECT_EQ(Seen(1).title, "Error: SH Command");
    }
    // A regular command writes no colour: the colour rows are not checked.
    zorptest::ModalAnswerer::Get().Reset();
    AnswerOK([](MyDialog* d) { Select(d, 6110, 0); });
    EditOn("(a) 45 null 2 SHX\n", "SHX");
    EXPECT_EQ(result, "(a) SHC\n");  // the SHX alignment 2 is Center
    // (a\)b) passes the bracket check.
    AnswerOK([](MyDialog* d) { SetField(d->m_drawing.controls[0], "(a\\)b)"); });
    EditOn("(a) SHL\n", "SHL");
    EXPECT_EQ(result, "(a\\)b) SHL\n");
}

TEST_F(ShowStringDialogTest, ShortDisplayScrolls) {
    SetShowStringDisplayHeight([] { return 400; });
    AnswerOK([](MyDialog* d) { EXPECT_EQ(d->GetSize().y, 300); });
    EditOn("(a) SHL\n", "SHL");
    EXPECT_EQ(result, "(a) SHL\n");
}

TEST_F(ShowStringDialogTest, ShiftJisTrailByteBeforeTheParenthesisRoundTrips) {
    // 0x95 0x5C is one character whose second byte is a backslash in ASCII.
    zorptest::EnvOverride pinned("ZORP_CODEPAGE", "932");
    codePage = 932;
    encoding = 50;
    const wxString text = Bytes("(\x95\x5C) SHL\n");
    AnswerOK();
    Edit(text, 5);  // a character position: the two bytes are one character
    EXPECT_TRUE(okClosed);
    EXPECT_EQ(result, text);
}

// A string typed in its parentheses in a UTF-8 session: a character whose
// second byte is a backslash in ASCII (U+8868, 95 5C) gets the escape the
// interpreter needs; the string read, unchanged, stays as it was.
TEST_F(ShowStringDialogTest, TypedShiftJisStringGetsItsTrailByteEscapes) {
    zorptest::EnvOverride pinned("ZORP_CODEPAGE", "65001");
    codePage = 932;
    encoding = 50;
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"(\x95\x5C)", "(\x95\x5C\x5C) SHL\n"}, {"(\x95\x5C a)", "(\x95\x5C\x5C a) SHL\n"}};
    for (const auto& c : cases) {
        wxString shown;
        AnswerOK([&](MyDialog* d) {
            static_cast<MyTextCtrl*>(d->m_drawing.controls[0])->SetValue(Bytes(c.typed));
            shown = ShownFieldText(d, "(");
        });
        Edit("\n", 0, 0, 119);
        EXPECT_EQ(shown.Mid(1, 1), wxString::FromUTF8("\xE8\xA1\xA8")) << c.typed;
        EXPECT_EQ(result, Bytes(c.written)) << c.typed;
    }
}

// The string field sits on the dialog's scrolled area: on a UTF-8 system it
// still shows a Shift_JIS source's text as Japanese (it showed its bytes as
// Latin-1), and an unchanged OK writes the bytes back as they were.
TEST_F(ShowStringDialogTest, AShiftJisStringShowsAsJapaneseOnAUtf8System) {
    zorptest::EnvOverride pinned("ZORP_CODEPAGE", "65001");
    codePage = 932;
    encoding = 50;
    const wxString text = Bytes("72 330 MOVETO (\x8D\xC5\x8C\xE3\x82\xCC\x8D\x73) SHL\n");
    wxString shown;
    AnswerOK([&](MyDialog* d) { shown = ShownFieldText(d, "("); });
    EditOn(text, "SHL");
    EXPECT_EQ(shown, wxString::FromUTF8("(\xE6\x9C\x80\xE5\xBE\x8C\xE3\x81\xAE\xE8\xA1\x8C)"));
    EXPECT_EQ(result, Bytes("72 330 MOVETO\n(\x8D\xC5\x8C\xE3\x82\xCC\x8D\x73) SHL\n"));
    // A character whose second byte is a backslash in ASCII closes no
    // parenthesis: the check reads the source's code page too.
    const wxString trail = Bytes("(\x95\x5C) SHL\n");
    AnswerOK();
    EditOn(trail, "SHL");
    EXPECT_TRUE(okClosed);
    EXPECT_EQ(result, trail);
}
