// The hex dump's lines, and the hex view following the text being edited and
// letting go of a control whose resource is closed.
#include "AppFixture.h"
#include "frame/FillPanel.h"
#include "views/HexView.h"
#include "notebook/ResourceNotebook.h"
#include "frame/ShellIds.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPResource.h"
#include "ui/ZORPTextCtrl.h"

#include <wx/laywin.h>

namespace {

int bumps = 0;
void CountBump() { ++bumps; }

const wxString header = "Hex dump of 'a.ps':\n\n";

}  // namespace

TEST(HexDump, LinesOfSixteenBytesWithOffsetsCellsAndCharacters) {
    EXPECT_EQ(header, FormatHexDump("", "a.ps"));

    const std::string seventeen = "ABCDEFGHIJKLMNOPQ";
    EXPECT_EQ(header +
                  "000000  41 42 43 44 45 46 47 48  49 4A 4B 4C 4D 4E 4F 50  ABCDEFGHIJKLMNOP\n"
                  "000010  51                                                Q\n",
              FormatHexDump(seventeen, "a.ps"));

    // Control bytes show as dots; 0x7F and the upper half as themselves (Latin-1).
    const std::string mixed = std::string("a\tb\r\n") + "\x7F" + "\xE9" + std::string(1, '\0');
    const wxString dump = FormatHexDump(mixed, "a.ps");
    const wxString expectedColumn = wxString("a.b..") + wxUniChar(0x7F) + wxUniChar(0xE9) + ".";
    EXPECT_TRUE(dump.EndsWith("  " + expectedColumn + "\n")) << dump;
    EXPECT_TRUE(dump.Contains("61 09 62 0D 0A 7F E9 00")) << dump;
}

TEST(HexDump, ProgressStepsEveryKilobyte) {
    bumps = 0;
    const wxString dump = FormatHexDump(std::string(4096 + 5, 'x'), "a.ps", CountBump);
    EXPECT_EQ(4, bumps);  // at 1024, 2048, 3072 and 4096, where the last line starts
    EXPECT_TRUE(dump.Contains("\n001000  78 78 78 78 78   "));
}

namespace {

class HexViewTest : public AppTest {};

}  // namespace

TEST_F(HexViewTest, FollowsTheEditedTextAndLetsGoWhenTheResourceCloses) {
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    const std::string job = files.Join("dump.zorp");
    ASSERT_TRUE(zorptest::WriteFile(job, "%!\n10 10 MOVETO (hi) SHL\n"));
    frame->OpenJob(job, "unk");
    ASSERT_TRUE(frame->IsJobLoaded());
    ZORPResource* main = ZORPIDE().mainResource;
    ASSERT_NE(nullptr, main);
    ZORPTextCtrl* text = main->GetTextCtrl();
    ASSERT_NE(nullptr, text);

    HexView* hex = frame->GetHexView();
    frame->ViewEnable(0x40);
    EXPECT_TRUE(frame->GetPane(106)->IsShown());
    hex->SetTextResourceProxy(text);
    EXPECT_TRUE(hex->GetValue().StartsWith("Hex dump of '")) << hex->GetValue();
    EXPECT_TRUE(hex->GetValue().Contains("000000  25 21 0A 31 30 20 31 30"));

    // A change of the text reaches the dump.
    text->SetInsertionPoint(0);
    text->WriteText("% top\n");
    frame->HandleTextCtrlChange(text);
    EXPECT_EQ(0u, hex->GetDumpedBytes().find("% top\n%!\n"));
    EXPECT_TRUE(hex->GetValue().Contains("000000  25 20 74 6F 70 0A 25 21"));

    // Closing the job deletes the resource and its control: the view lets go.
    ZORPIDE().jobLayer->Close(frame->GetSourcePane());
    EXPECT_EQ(nullptr, hex->GetTextResourceProxy());
    hex->RefreshDump();  // reads nothing
    frame->HandleTextCtrlChange(text);
}

// The view is made when its pane first shows: through the View menu's command
// it dumps the job's text at once, in its pane.
TEST_F(HexViewTest, MadeByTheViewCommandAndDumpsTheText) {
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    const std::string job = files.Join("first.zorp");
    ASSERT_TRUE(zorptest::WriteFile(job, "%!\n(first) SHL\n"));
    frame->OpenJob(job, "unk");
    ASSERT_TRUE(frame->IsJobLoaded());

    wxCommandEvent command(wxEVT_MENU, ID_HEX_VIEW);
    frame->GetEventHandler()->ProcessEvent(command);
    wxSashLayoutWindow* pane = frame->GetPane(ID_PANE_HEX);
    EXPECT_TRUE(pane->IsShown());
    EXPECT_TRUE(frame->GetMenuBar()->FindItem(ID_HEX_VIEW)->IsChecked());
    HexView* hex = frame->GetHexView();
    ASSERT_NE(nullptr, hex);
    EXPECT_EQ(static_cast<wxWindow*>(pane), hex->GetParent());
    EXPECT_EQ("%!\n(first) SHL\n", hex->GetDumpedBytes());
    EXPECT_TRUE(hex->GetValue().Contains("000000  25 21 0A 28 66 69 72 73")) << hex->GetValue();

    // Hidden and shown again: the same view.
    frame->GetEventHandler()->ProcessEvent(command);
    EXPECT_FALSE(pane->IsShown());
    frame->GetEventHandler()->ProcessEvent(command);
    EXPECT_EQ(hex, frame->GetHexView());
}

TEST_F(HexViewTest, FocusOnAnotherResourceAttachesItWhileTheHexViewShows) {
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    const std::string job = files.Join("focus.zorp");
    ASSERT_TRUE(zorptest::WriteFile(job, "%!\n(x) SHL\n"));
    frame->OpenJob(job, "unk");
    ZORPResource* main = ZORPIDE().mainResource;
    ASSERT_NE(nullptr, main);
    ZORPTextCtrl* text = main->GetTextCtrl();
    HexView* hex = frame->GetHexView();

    // Hex view hidden, or the same resource as before: nothing is attached.
    ZORPIDE().focusedResource = main;
    ZORPIDE().previousFocusedResource = nullptr;
    frame->ViewDisable(0x40);
    frame->HandleTextCtrlFocus(text);
    EXPECT_EQ(nullptr, hex->GetTextResourceProxy());
    frame->ViewEnable(0x40);
    ZORPIDE().previousFocusedResource = main;
    frame->HandleTextCtrlFocus(text);
    EXPECT_EQ(nullptr, hex->GetTextResourceProxy());

    ZORPIDE().previousFocusedResource = nullptr;
    frame->HandleTextCtrlFocus(text);
    EXPECT_EQ(text, hex->GetTextResourceProxy());
    EXPECT_FALSE(frame->GetPane(100)->IsShown());
    EXPECT_EQ("%!\n(x) SHL\n", hex->GetDumpedBytes());
}
