// Windows of the engine: the error panel, the thumbnail view and the
// component call-back objects.
#include "ComponentAdapters.h"
#include "EngineFixture.h"
#include "ErrorPanel.h"
#include "ThumbnailView.h"
#include "ViewAdapter.h"
#include "TextEditorModel.h"
#include "ZORPTextCtrlEventHandlerImpl.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

// Drives the engine's windows and call-back objects directly and reads their state back, using the
// config, job layer, window and recording service that the fixture provides. A test feeds in an
// error report, a job, or a hand-made key or mouse event, then checks widgets, flags or recorded
// calls. What the service is to answer is set before JobOpen. Two tests put a frame of their own
// in place of the fixture's, to fix the display size or the tool mode. Where a message box is
// expected, its answer is queued before the call that shows it.
class Panels : public EngineTest {};

TEST_F(Panels, ErrorPanelShowsAReport) {
    ErrorPanel* panel = new ErrorPanel(nullptr, nullptr, config.get(), window, -1);
    EXPECT_EQ(75, panel->GetStackTableHeight());
    // An empty report leaves nothing to look up, so both buttons stay disabled and the details
    // read "(none)", while the two tables already have their columns.
    panel->DisplayErrorInfo("");
    EXPECT_FALSE(panel->GetZORPButton()->IsEnabled());
    EXPECT_FALSE(panel->GetPSButton()->IsEnabled());
    EXPECT_EQ(4, panel->GetOperandTable()->GetColumnCount());
    EXPECT_EQ(3, panel->GetDictionaryTable()->GetColumnCount());
    EXPECT_EQ("(none)", panel->GetDetailsText()->GetValue());

    // The report is read by line. The first BeginError line carries the PostScript error and the
    // second the ZORP one, whose lookup term takes just the first word: "ZORP_unable_to_locate
    // more words" gives "Error message - ZORP_unable_to_locate".
    panel->DisplayErrorInfo(
        "/j/job.ps\n/j/a.seg\nBeginError: rangecheck in get\nBeginError: ZORP_unable_to_locate more words\n"
        "CPSIError:\ninternal\nOperandStack:\nL string 12 (hello world)\nL integer\nDictStack:\nG 1123/777 systemdict\n"
        "EndError\n");
    EXPECT_TRUE(panel->GetZORPButton()->IsEnabled());
    EXPECT_TRUE(panel->GetPSButton()->IsEnabled());
    EXPECT_EQ("Error message - ZORP_unable_to_locate", panel->ZORPLookupTerm());
    EXPECT_EQ("Error message - PostScript", panel->PSLookupTerm());
    wxListCtrl* operands = panel->GetOperandTable();
    ASSERT_EQ(2, operands->GetItemCount());
    // The leading L of an operand line is shown as "local", and a value with a space in it stays
    // whole in the last column.
    EXPECT_EQ("local", operands->GetItemText(0, 0));
    EXPECT_EQ("(hello world)", operands->GetItemText(0, 3));
    // "L integer" has only two fields, so its later cells are left empty.
    EXPECT_EQ("", operands->GetItemText(1, 2));
    EXPECT_EQ("internal\n", panel->GetDetailsText()->GetValue());
    wxArrayString lines;
    // The dictionary stack comes back as the report's own line, not split into the table's
    // columns.
    panel->GetDictionaryStack(lines);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("G 1123/777 systemdict", lines[0]);
    // A report without details keeps the details shown before.
    panel->DisplayErrorInfo("a\nb\nBeginError: undefined in x\nEndError\n");
    EXPECT_EQ("internal\n", panel->GetDetailsText()->GetValue());
}

// Every heading and cell of the two stack tables fits its column whole, in
// the font the tables draw with (the font's average letter is narrower than
// many letters), the headings of an empty stack too.
TEST_F(Panels, ErrorPanelStackColumnsShowTheirTextsWhole) {
    ErrorPanel* panel = new ErrorPanel(nullptr, nullptr, config.get(), window, -1);
    // Measures the heading and all cells of a column with the table's own GetTextExtent and asks
    // for 16 pixels beyond the widest.
    auto expectWhole = [](wxListCtrl* table, const char* when) {
        for (int c = 0; c < table->GetColumnCount(); ++c) {
            wxListItem column;
            column.SetMask(wxLIST_MASK_TEXT);
            table->GetColumn(c, column);
            // Starting from the heading keeps the check meaningful for a table without rows.
            int widest = table->GetTextExtent(column.GetText()).x;
            for (long row = 0; row < table->GetItemCount(); ++row)
                widest = std::max(widest, table->GetTextExtent(table->GetItemText(row, c)).x);
            EXPECT_GE(table->GetColumnWidth(c), widest + 16) << when << ", column " << column.GetText();
        }
    };
    panel->DisplayErrorInfo("a\nb\nBeginError: undefined in x\nEndError\n");
    expectWhole(panel->GetOperandTable(), "empty");
    expectWhole(panel->GetDictionaryTable(), "empty");
    // The same panel gets a second report, so columns sized for the empty stacks must be sized
    // again for the wide W and M texts.
    panel->DisplayErrorInfo(
        "a\nb\nBeginError: undefined in WWWW\nOperandStack:\nG dicttype 1123 WWWWWWWWWWMMMMMMMMMM\n"
        "DictStack:\nG 1123/773 systemdict\nL 20/0 globaldict\nEndError\n");
    expectWhole(panel->GetOperandTable(), "filled");
    expectWhole(panel->GetDictionaryTable(), "filled");
}

TEST_F(Panels, ErrorPanelStackHeightSetting) {
    // 200 is taken as written, 60 is below the least height and becomes 75, and "tall" is no
    // number and also gives 75.
    struct Case {
        const char* value;
        int height;
    } cases[] = {{"200", 200}, {"60", 75}, {"tall", 75}};
    for (const Case& c : cases) {
        config->Write("errorpanel_stack_display_height", c.value);
        // A new panel is made for each case, after the setting is written, because the height is
        // checked straight after construction.
        ErrorPanel* panel = new ErrorPanel(nullptr, nullptr, config.get(), window, -1);
        EXPECT_EQ(c.height, panel->GetStackTableHeight()) << c.value;
    }
}

TEST_F(Panels, ThumbnailViewLaysOutAndReleases) {
    // Reports a fixed display of 1000 by 600, so the column count expected below does not depend
    // on the screen the test runs on.
    struct Display : RecordingFrame {
        using RecordingFrame::RecordingFrame;
        void GetDisplaySize(int* w, int* h) override {
            *w = 1000;
            *h = 600;
        }
    } display(window);
    // The global frame now points at an object on this test's stack. The checks that follow are
    // EXPECTs, which carry on after a failure; an ASSERT would return before the pointer is put
    // back.
    ZORPIDE().frame = &display;
    std::string job = Write("job.ps", "%!\n1 1 MOVETO\n");
    service.pageCount = 8;
    layer->JobOpen(window, job, "unk", 0);
    window->Show();
    ThumbnailView* view = new ThumbnailView(nullptr, nullptr, config.get(), layer.get(), nullptr, window, -1);
    view->LayoutThumbnails();
    EXPECT_EQ(8u, view->GetRectangles().size());
    // Eight pages on the 1000 wide display are laid out in 4 columns.
    EXPECT_EQ(4, view->GetLayout().columns);
    view->Refresh();
    // Update paints at once what Refresh only marked, so the painting code runs without an event
    // loop.
    view->Update();
    // Laying out while the window is hidden is what releases the thumbnails' bitmaps.
    window->Hide();
    view->LayoutThumbnails();
    EXPECT_EQ(0u, view->GetBitmapCount());
    EXPECT_EQ(0, view->GetSelectedPage());
    // Must come before display goes out of scope, or the global would point at a dead object.
    ZORPIDE().frame = frame.get();
}

TEST_F(Panels, TextControlKeysReachTheResource) {
    std::string job = Write("job.ps", "%!\n1 1 MOVETO\n");
    layer->JobOpen(window, job, "unk", 0);
    ZORPResource* main = layer->GetCurrentResource();
    ZORPTextCtrlEventHandlerImpl handler(main, nullptr, nullptr);
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = 'a';
    // Cleared first, so that a true value afterwards can only come from the key.
    main->m_touched = false;
    handler.NotifyChar(main->GetTextCtrl(), key, nullptr);
    EXPECT_TRUE(main->m_touched);
    // Keys that cannot change the text leave it unchanged for File > Exit's question.
    main->m_touched = main->m_modified = false;
    // Codes below 32 with ctrl set are control characters: 3 is Ctrl+C, which leaves the text
    // alone, and 22 is Ctrl+V, which changes it. Code 8 appears twice, as WXK_BACK without ctrl
    // and as Ctrl+H with it, so the handler has to look at the modifier and not at the code alone.
    struct Case {
        int code;
        bool alt, ctrl;
        bool changes;
    } cases[] = {
        {WXK_ESCAPE, false, false, false}, {'f', true, false, false},   {WXK_ALT, true, false, false},
        {WXK_LEFT, false, false, false},   {WXK_END, false, true, false}, {3, false, true, false},
        {WXK_F10, false, false, false},    {WXK_BACK, false, false, true}, {WXK_DELETE, false, false, true},
        {WXK_RETURN, false, false, true},  {22, false, true, true},       {WXK_NUMPAD5, false, false, true},
        {0xE9, false, false, true},
        // Ctrl+F and Ctrl+H open the find and replace dialogs; Backspace has Ctrl+H's code
        {6, false, true, false},           {8, false, true, false},
    };
    for (const Case& c : cases) {
        main->m_touched = main->m_modified = false;
        wxKeyEvent k(wxEVT_CHAR);
        k.m_keyCode = c.code;
        k.m_altDown = c.alt;
        k.m_controlDown = c.ctrl;
        handler.NotifyChar(main->GetTextCtrl(), k, nullptr);
        EXPECT_EQ(c.changes, main->m_modified) << c.code;
        EXPECT_EQ(c.changes, main->m_touched) << c.code;
    }
    // Drops the runs recorded since the job was opened, so the count below is that of F5 alone.
    service.runs.clear();
    key.m_keyCode = WXK_F5;
    handler.NotifyChar(main->GetTextCtrl(), key, nullptr);
    EXPECT_EQ(2u, service.runs.size());  // F5 runs the job again
    handler.NotifySetFocus(main->GetTextCtrl());
    EXPECT_EQ(main, ZORPIDE().focusedResource);
}

// The command dialogs get the text in the system code page: a text holding
// characters it lacks is refused with a message instead of coming back with
// "?" in their place.
TEST_F(Panels, CommandDialogsRefuseTextTheSystemCodePageCannotHold) {
    zorptest::EnvOverride cp("ZORP_CODEPAGE", "1252");
    layer->JobOpen(window, Write("job.ps", "%!ZORP encoding='UTF-8'\n(caf\xC3\xA9) SH\n"), "unk", 0);
    ZORPResource* main = layer->GetCurrentResource();
    ASSERT_NE(nullptr, main);
    ASSERT_NE(nullptr, main->GetTextCtrl());
    EXPECT_TRUE(ZORPTextFitsZivudEdeziv(*main->GetTextCtrl()));  // é is in 1252
    EXPECT_TRUE(zorptest::ModalAnswerer::Get().Seen().empty());

    // The character is U+8868, which code page 1252 lacks.
    layer->JobOpen(window, Write("cjk.ps", "%!ZORP encoding='UTF-8'\n(\xE8\xA1\xA8) SH\n"), "unk", 0);
    main = layer->GetCurrentResource();
    ASSERT_NE(nullptr, main);
    const wxString before = main->GetTextCtrl()->GetValue(false, false);
    // The answer has to be queued before the check, which shows its message while it runs.
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(ZORPTextFitsZivudEdeziv(*main->GetTextCtrl()));
    ASSERT_EQ(1u, zorptest::ModalAnswerer::Get().Seen().size());
    EXPECT_EQ("Characters Not Representable", zorptest::ModalAnswerer::Get().Seen()[0].title);
    // A refusal must leave the text as it was.
    EXPECT_EQ(before, main->GetTextCtrl()->GetValue(false, false));
}

// On a UTF-8 system the check compares the document's characters, written
// as UTF-8, with the system bytes: a character the job's code page lacks is
// refused, and so is one it writes back as another (U+301C comes back from
// Shift_JIS as U+FF5E).
TEST_F(Panels, CommandDialogsOnAUtf8SystemRefuseCharactersTheJobCannotKeep) {
    zorptest::EnvOverride cp("ZORP_CODEPAGE", "65001");
    // U+3042 exists in code page 932 and fits. U+301C changes on the way back, and é is missing
    // from 932, so both are refused.
    const struct {
        const char* text;  // UTF-8
        long codePage;     // the job's, chosen after the load
        bool fits;
    } cases[] = {
        {"(\xE3\x81\x82 a) SH\n", 932, true},
        {"(\xE3\x80\x9C) SH\n", 932, false},
        {"(caf\xC3\xA9) SH\n", 932, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Seen() adds up across calls, so it is emptied for each case to make the count of 0 or 1
        // below hold.
        zorptest::ModalAnswerer::Get().Reset();
        layer->JobOpen(window, Write("job" + std::to_string(++n) + ".ps", std::string("%!ZORP encoding='UTF-8'\n") + c.text), "unk", 0);
        ZORPResource* main = layer->GetCurrentResource();
        ASSERT_NE(nullptr, main);
        ZORPTextCtrl* text = main->GetTextCtrl();
        ASSERT_NE(nullptr, text);
        // The file is loaded as UTF-8, as its first line says, and only then given the job's code
        // page. The characters are thus intact in the control before the check.
        text->SetCharEncoding(CodePageToEncodingIndex(c.codePage));
        // Preconditions of the case: false asks for the job's code page, true for the system's.
        ASSERT_EQ(c.codePage, text->GetValueCodePage(false));
        ASSERT_EQ(65001, text->GetValueCodePage(true));
        if (!c.fits) zorptest::ModalAnswerer::Get().Expect(wxID_OK);
        EXPECT_EQ(c.fits, ZORPTextFitsZivudEdeziv(*text));
        EXPECT_EQ(c.fits ? 0u : 1u, zorptest::ModalAnswerer::Get().Seen().size());
    }
}

TEST_F(Panels, ProxiesFollowTheTextResources) {
    // A proxy without a resource answers with neutral values: an empty name, the unrecognized
    // type, -1 for the encodings and a null window.
    TextResourceProxyImpl empty(nullptr, nullptr, nullptr);
    EXPECT_EQ("", empty.GetName());
    EXPECT_EQ(ZORP_RESOURCE_UNRECOGNIZED, empty.GetType());
    EXPECT_EQ(-1, empty.GetCharEncoding());
    EXPECT_EQ(-1, empty.GetCodePage());
    EXPECT_EQ(nullptr, empty.GetWindow());
    wxString text = "x";
    // Setting a value with no resource behind the proxy must simply return; reaching the next line
    // is the check.
    empty.SetValue(text);

    LHSEventHandlerImpl handler(nullptr);
    EXPECT_TRUE(handler.GetCurrentTextResourceProxies().empty());
    std::string form = Write("a.frm", "{ } FSHOW\n");
    // The service reports the form on its back channel when the job runs, which makes it the
    // second resource after the job's own text. It has to be set before JobOpen.
    service.backChannel = wxString::FromUTF8("frm " + form + "\n");
    layer->JobOpen(window, Write("job.ps", "%!\n1 1 MOVETO\n"), "unk", 0);
    ArrayOfTextResourceProxy& proxies = handler.GetCurrentTextResourceProxies();
    ASSERT_EQ(2u, proxies.size());
    EXPECT_EQ("job.ps", proxies[0]->GetName());
    EXPECT_EQ(proxies[1], handler.GetTextResourceProxy("a.frm"));
    EXPECT_EQ(nullptr, handler.GetTextResourceProxy("none"));
    wxString value = "{ 1 } FSHOW\n";
    // Writing through the proxy reaches the resource itself, which is then marked as modified.
    proxies[1]->SetValue(value);
    EXPECT_TRUE(layer->GetResourceFromPath("a.frm")->m_modified);
    // Asking again must not add the same resources a second time.
    EXPECT_EQ(2u, handler.GetCurrentTextResourceProxies().size());
}

TEST_F(Panels, PreviewEventsFollowTheToolMode) {
    // Stands in for the main frame: the handler asks it for the tool, and each insert is kept as
    // "mode x,y widthxheight".
    struct Tools : RecordingFrame {
        using RecordingFrame::RecordingFrame;
        int GetToolMode() override { return mode; }
        bool IsJobLoaded() override { return true; }
        void HandleAutoInsert(int m, int, int, int x, int y, int w, int h) override {
            inserts.push_back(wxString::Format("%d %d,%d %dx%d", m, x, y, w, h));
        }
        // Changing this field between events switches the tool.
        int mode = IDE_TOOLMODE_ITEXT;
        std::vector<wxString> inserts;
    } tools(window);
    ZORPViewEventHandlerImpl handler(&tools, nullptr);
    auto* canvas = new wxScrolledWindow(window, wxID_ANY);
    // Calls the handler directly, so no real pointer or event loop is involved.
    auto mouse = [&](wxEventType type, int x, int y, bool left) {
        wxMouseEvent e(type);
        e.m_x = x;
        e.m_y = y;
        e.m_leftDown = left;
        handler.NotifyMouseEvent(e, canvas);
    };
    // A click tool reports an empty rectangle at the click.
    mouse(wxEVT_LEFT_DOWN, 30, 40, true);
    ASSERT_EQ(1u, tools.inserts.size());
    EXPECT_EQ("3 30,40 0x0", tools.inserts[0]);
    // A drag tool reports nothing until the button is released.
    tools.mode = IDE_TOOLMODE_IBOX;
    // No button-down event is sent for this tool: the first motion with the left button held
    // starts the drag at 50,60.
    mouse(wxEVT_MOTION, 50, 60, true);
    mouse(wxEVT_MOTION, 20, 90, true);
    EXPECT_TRUE(handler.IsDragging());
    EXPECT_EQ(1u, tools.inserts.size());
    mouse(wxEVT_LEFT_UP, 20, 90, false);
    ASSERT_EQ(2u, tools.inserts.size());
    // Dragging from 50,60 to 20,90 goes leftwards, so the rectangle is normalized: the corner is
    // the smaller x and y, 20,60, and the size is 50-20 by 90-60, or 30x30.
    EXPECT_EQ("7 20,60 30x30", tools.inserts[1]);
    EXPECT_FALSE(handler.IsDragging());
    handler.NotifyZORPViewBusy();
    EXPECT_TRUE(handler.IsPreviewBusy());
    handler.ShowPositionToolMark(wxPoint(5, 5));
    EXPECT_TRUE(handler.IsMarkShown());
    handler.HidePositionToolMark();
    EXPECT_FALSE(handler.IsMarkShown());
}
