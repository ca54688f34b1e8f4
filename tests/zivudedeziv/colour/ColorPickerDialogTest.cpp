// The colour-key and BAT key pickers as dialogs, answered without showing.
#include <wx/combobox.h>
#include <wx/frame.h>

#include "ColorFixture.h"
#include "ColorHelpers.h"
#include "ModalAnswerer.h"
#include "MyDialog.h"
#include "MyMenu.h"

namespace {

class ColorPickerDialog : public SmedTest {
protected:
    void SetUp() override {
        SmedTest::SetUp();
        zorptest::ModalAnswerer::Get().Reset();
        frame = new wxFrame(nullptr, wxID_ANY, "picker");
    }
    void TearDown() override {
        menu.reset();
        frame->Destroy();
        zorptest::Yield();
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u);
        SmedTest::TearDown();
    }

    MyMenu& MenuAt(const wxString& marked) {
        const int cursor = marked.Find('|');
        wxString text = marked;
        text.Replace("|", "");
        menu = std::make_unique<MyMenu>(frame, &Handler());
        RightClickArgs args;
        args.text = text;
        args.cursor = cursor;
        args.resourceType = "mis";
        args.jobInfo = "rpeinfo -1 -1\n";
        args.eolMode = 1;
        args.systemText = text;
        MenuContext context;
        int convertedEnd = 0;
        Handler().PrepareRequest(*menu, args, context, convertedEnd);
        FillColorFixture(*menu);
        return *menu;
    }

    // The answer: `set` changes the controls, then OK is pressed as the
    // button would; 5100 only when the dialog closed.
    static void AnswerOK(std::function<void(wxDialog*)> set) {
        zorptest::ModalAnswerer::Get().Expect([set](wxDialog* dlg) {
            dlg->Show();
            if (set) set(dlg);
            wxCommandEvent ok(wxEVT_BUTTON, 5100);
            ok.SetEventObject(dlg->FindWindow(5100));
            dlg->FindWindow(5100)->GetEventHandler()->ProcessEvent(ok);
            const bool closed = !dlg->IsShown();
            dlg->Hide();
            return closed ? 5100 : 5101;
        });
    }
    static void Select(wxDialog* d, int id, const wxString& entry) {
        auto* combo = wxDynamicCast(d->FindWindow(id), wxComboBox);
        ASSERT_TRUE(combo);
        const int at = combo->FindString(entry, true);
        ASSERT_NE(at, wxNOT_FOUND) << entry;
        combo->SetSelection(at);
    }

    wxFrame* frame = nullptr;
    std::unique_ptr<MyMenu> menu;
};

TEST_F(ColorPickerDialog, ColorKeyPickerAddsAPattern) {
    MyMenu& m = MenuAt("x |RED SETTXC");
    wxString shown, title;
    AnswerOK([&](wxDialog* d) {
        title = d->GetTitle();
        shown = wxDynamicCast(d->FindWindow(6042), wxComboBox)->GetValue();
        Select(d, 6052, "DOTS");
    });
    ASSERT_TRUE(m.ZORPSelectColorKeyCmd(300));
    EXPECT_EQ(title, "Select a ColorKey");
    EXPECT_EQ(shown, "RED");
    m.SpliceOperand();
    EXPECT_EQ(m.m_resultText, "x [RED DOTS] SETTXC");
}

TEST_F(ColorPickerDialog, ColorKeyPickerReplacesTheBracket) {
    MyMenu& m = MenuAt("[/RED D|OTS] SETTXC");
    AnswerOK([](wxDialog* d) {
        Select(d, 6052, NoPatternName());
        Select(d, 6042, "BLUE");
    });
    ASSERT_TRUE(m.ZORPSelectColorKeyCmd(300));
    m.SpliceOperand();
    EXPECT_EQ(m.m_resultText, "/BLUE SETTXC");
}

TEST_F(ColorPickerDialog, ColorKeyPickerRefusesNoColorOutsideCharts) {
    MyMenu& m = MenuAt("|RED SETTXC");
    AnswerOK([](wxDialog* d) {
        Select(d, 6042, NoColorName());
        // The refusal box is answered; the dialog stays open.
        zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    });
    EXPECT_FALSE(m.ZORPSelectColorKeyCmd(300));
    ASSERT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 2u);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[1].message, "Must specify a Color or a Pattern.");

    MyMenu& chart = MenuAt("/BGColor |RED");
    AnswerOK([](wxDialog* d) { Select(d, 6042, NoColorName()); });
    ASSERT_TRUE(chart.ZORPSelectColorKeyCmd(300));
    EXPECT_EQ(chart.m_commandText, "null");
}

TEST_F(ColorPickerDialog, BATPicker) {
    MyMenu& m = MenuAt("|B1 SETTXB");
    wxString first, shown;
    AnswerOK([&](wxDialog* d) {
        auto* combo = wxDynamicCast(d->FindWindow(6064), wxComboBox);
        first = combo->GetString(0);
        shown = combo->GetValue();
    });
    ASSERT_TRUE(m.ZORPSelectBATKeyCmd(300));
    EXPECT_EQ(first, "null");
    EXPECT_EQ(shown, "B1");
    m.SpliceOperand();
    EXPECT_EQ(m.m_resultText, "/B1 SETTXB");

    MyMenu& n = MenuAt("/B|2 SETTXB");
    AnswerOK([](wxDialog* d) { Select(d, 6064, "null"); });
    ASSERT_TRUE(n.ZORPSelectBATKeyCmd(300));
    n.SpliceOperand();
    EXPECT_EQ(n.m_resultText, "null SETTXB");

    MyMenu& c = MenuAt("/B|2 SETTXB");
    zorptest::ModalAnswerer::Get().Expect(5101);
    EXPECT_FALSE(c.ZORPSelectBATKeyCmd(300));
}

}  // namespace
