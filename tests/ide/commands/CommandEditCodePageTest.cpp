// Editing a command of a Shift_JIS job through its dialog on a UTF-8 system:
// the component reads the job's own bytes, so the word at the caret is found
// after Japanese text, and the edited range goes back into the control with
// the Japanese text around it intact.
#include "AppFixture.h"
#include "ZORPResource.h"
#include "ZORPTextCtrlEventHandlerImpl.h"
#include "core/MyMenu.h"
#include "core/PopupSeam.h"
#include "core/TextRightClickHandler.h"
#include "ui/ZORPTextCtrl.h"

#include <wx/stc/stc.h>

namespace {

// "%!ZORP encoding='Shift_JIS'" job: Japanese text in a comment and in
// strings before the command (trail bytes 0x5C and 0x7B among them).
const std::string kHead =
    "%!ZORP encoding='Shift_JIS'\r\n"
    "% \x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x92\x8D\x8E\xDF\r\n"
    "(\x95\x5C\x83\x5C) SH\r\n";
const std::string kTail = " SETLFI\r\n(\x8F\x49) SH\r\n";

class CommandEditCodePageTest : public AppTest {
protected:
    void TearDown() override {
        MyMenu::SetBuilderStandIn(nullptr);
        SetPopupMenuSeam(nullptr);
        AppTest::TearDown();
    }
    // The job opened in the main window; its text control.
    ZORPTextCtrl* OpenJob(const std::string& text) {
        const std::string job = files.Join("japan.zorp");
        zorptest::WriteFile(job, text);
        if (!Start({})) return nullptr;
        app->GetFrame()->OpenJob(job, "unk");
        ZORPResource* main = ZORPIDE().mainResource;
        return app->GetFrame()->IsJobLoaded() && main ? main->GetTextCtrl() : nullptr;
    }
    // Every command dialog writes `command` for the word it was opened on.
    void StandIn(const wxString& command) {
        MyMenu::SetBuilderStandIn([this, command](MyMenu& r, const MyMenu::BuilderCall& call) {
            keywords.push_back(call.keyword);
            samples.push_back(r.SampleData());
            r.m_commandText = command;
            r.m_replaceStart = r.m_cursorPos - r.m_column;
            return true;
        });
        // No render program for the dialogs' samples.
        TextRightClickHandler::SetRenderClientMaker(nullptr);
    }
    std::vector<wxString> keywords;
    std::vector<wxString> samples;  // the data the dialog's sample shows
};

}  // namespace

TEST_F(CommandEditCodePageTest, ShiftJisCommandEditedOnAUtf8System) {
    ZORPTextCtrl* ctrl = OpenJob(kHead + "10" + kTail);
    ASSERT_NE(nullptr, ctrl);
    ASSERT_EQ(932, ctrl->GetCodePage());
    ASSERT_EQ(65001, ctrl->GetSystemCodePage());
    ASSERT_NE(nullptr, ZORPIDE().zivudEdeziv);
    ZORPResource* main = ZORPIDE().mainResource;
    const auto sjis = [](const std::string& s) { return wxString::From8BitData(s.data(), s.size()); };

    // "Edit This Cmd or Keyword" on the command at the caret.
    StandIn("20 SETLFI");
    const long caret = ctrl->FindText("SETLFI", 0, true, false, false) + 2;
    ASSERT_GT(caret, 0);
    ctrl->SetInsertionPoint(caret);
    const int result = main->DoZivudEdeziv(caret, wxPoint(), true, "");
    ASSERT_EQ(1u, keywords.size());
    EXPECT_EQ("SETLFI", keywords[0]);
    // Without a data list from the job's run, the sample is the job's own text.
    EXPECT_EQ(sjis(kHead + "10" + kTail), samples[0]);
    EXPECT_EQ(sjis(kHead + "20" + kTail), ctrl->GetValue(false, false));
    EXPECT_GE(result, 0);
    EXPECT_EQ(result, ctrl->GetInsertionPoint());

    // A right-click on the command, its menu's "Edit This Cmd or Keyword".
    StandIn("30 SETLFI");
    auto* stc = dynamic_cast<wxStyledTextCtrl*>(ctrl->GetWindow());
    ASSERT_NE(nullptr, stc);
    SetPopupMenuSeam([](wxWindow*, wxMenu* menu, const wxPoint&) { return menu->FindItem(100) ? 100 : wxID_NONE; });
    wxMouseEvent click(wxEVT_RIGHT_DOWN);
    click.SetPosition(stc->PointFromPosition(stc->FindText(0, stc->GetLength(), "SETLFI") + 2));
    click.SetEventObject(stc);
    stc->ProcessWindowEvent(click);
    ASSERT_EQ(2u, keywords.size());
    EXPECT_EQ("SETLFI", keywords[1]);
    EXPECT_EQ(sjis(kHead + "20" + kTail), samples[1]);
    EXPECT_EQ(sjis(kHead + "30" + kTail), ctrl->GetValue(false, false));
    ctrl->Undo();
    EXPECT_EQ(sjis(kHead + "20" + kTail), ctrl->GetValue(false, false));
}

// The control counts a character outside the BMP as two positions, the
// component as one: the caret given and the edited range taken back are
// counted in each one's own way.
TEST_F(CommandEditCodePageTest, CharactersOutsideTheBmpBeforeAndInTheEdit) {
    const std::string emoji = "\xF0\x9F\x98\x80", head = "%!ZORP encoding='UTF-8'\r\n% " + emoji + emoji + emoji +
                                                         " \xC3\xA9\r\n(" + emoji + ") SH\r\n";
    const std::string tail = " SETLFI\r\n(" + emoji + ") SH\r\n";
    ZORPTextCtrl* ctrl = OpenJob(head + "10" + tail);
    ASSERT_NE(nullptr, ctrl);
    ASSERT_EQ(65001, ctrl->GetCodePage());
    ZORPResource* main = ZORPIDE().mainResource;
    const auto utf8 = [](const std::string& s) { return wxString::From8BitData(s.data(), s.size()); };
    const struct {
        const char* name;
        std::string command;  // what the dialog writes
        long astralBeforeCaret;
    } cases[] = {{"plain", "20", 4}, {"outside the BMP", "(" + emoji + ") 20", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        keywords.clear();
        StandIn(utf8(c.command + " SETLFI"));
        const long word = ctrl->FindText("SETLFI", 0, true, false, false);
        ASSERT_GT(word, 0);
        // The caret on the word's last letter: four positions off would be past it.
        ctrl->SetInsertionPoint(word + 5);
        const int result = main->DoZivudEdeziv(word + 5, wxPoint(), true, "");
        ASSERT_EQ(1u, keywords.size());
        EXPECT_EQ("SETLFI", keywords[0]);
        EXPECT_EQ(utf8(head + c.command + tail), ctrl->GetValue(false, false));
        // The caret where the component put it, counted in the control's positions.
        ASSERT_GE(result, 0);
        EXPECT_EQ(result + c.astralBeforeCaret, ctrl->GetInsertionPoint());
    }
}

// A Shift_JIS job whose backslash trail bytes all have their escape (表 is
// 95 5C): what a dialog writes holds them with theirs, and the control, which
// escapes such a byte of the text it is given as it does a typed one, gave
// each a second one; an unchanged string read from the job came back broken.
TEST_F(CommandEditCodePageTest, EscapedBackslashTrailBytesComeBackOnce) {
    const std::string head = "%!ZORP encoding='Shift_JIS'\r\n(\x95\x5C\x5C) SH\r\n";
    const std::string tail = " SETLFI\r\n(\x83\x5C\x5C) SH\r\n";
    ZORPTextCtrl* ctrl = OpenJob(head + "10" + tail);
    ASSERT_NE(nullptr, ctrl);
    ASSERT_EQ(932, ctrl->GetCodePage());
    ZORPResource* main = ZORPIDE().mainResource;
    const auto sjis = [](const std::string& s) { return wxString::From8BitData(s.data(), s.size()); };
    const std::string command = "(\x95\x5C\x5C\x83\x5C\x5C) 20";
    StandIn(sjis(command + " SETLFI"));
    const long word = ctrl->FindText("SETLFI", 0, true, false, false);
    ASSERT_GT(word, 0);
    ctrl->SetInsertionPoint(word + 2);
    ASSERT_GE(main->DoZivudEdeziv(word + 2, wxPoint(), true, ""), 0);
    ASSERT_EQ(1u, keywords.size());
    EXPECT_EQ(sjis(head + command + tail), ctrl->GetValue(false, false));
}
