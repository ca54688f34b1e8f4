// The tool palette: grid tools against a recording service, the rule for the
// insert tools, alignment codes and the fall-back to the selection tool.
#include "PageEditFixture.h"

#include "EngineFixture.h"
#include "tools/GridTools.h"
#include "frame/ShellIds.h"
#include "tools/ToolPalette.h"
#include "ZORPResourceType.h"

#include <wx/laywin.h>
#include <wx/toolbar.h>

TEST(GridTools, ClicksShowHideAndSwitchTheGrid) {
    struct Step {
        int clicked;
        int origin;
        const char* call;
    };
    // Top left while bottom left shows: straight to the other grid, no hide between.
    const Step steps[] = {
        {GRID_BOTTOM_LEFT, GRID_BOTTOM_LEFT, "ShowGridBottomLeft"},
        {GRID_TOP_LEFT, GRID_TOP_LEFT, "ShowGridTopLeft"},
        {GRID_TOP_LEFT, GRID_NONE, "HideGrid"},
        {GRID_TOP_LEFT, GRID_TOP_LEFT, "ShowGridTopLeft"},
        {GRID_BOTTOM_LEFT, GRID_BOTTOM_LEFT, "ShowGridBottomLeft"},
        {GRID_BOTTOM_LEFT, GRID_NONE, "HideGrid"},
    };
    JobFakeService service;
    int origin = GRID_NONE;
    for (const Step& step : steps) {
        service.calls.clear();
        origin = ClickGridTool(origin, step.clicked, &service);
        EXPECT_EQ(step.origin, origin);
        EXPECT_EQ(std::vector<std::string>{step.call}, service.calls);
    }
    EXPECT_EQ(GRID_TOP_LEFT, ClickGridTool(GRID_NONE, GRID_TOP_LEFT, nullptr)) << "no service: the state still follows";
}

TEST(ToolPaletteRules, InsertToolsOnlyForPagesThatTakeElements) {
    struct Case {
        InsertContext context;
        bool allowed;
        const char* what;
    };
    auto make = [](int current, bool marking, int pages, int executed, bool library) {
        InsertContext c;
        c.currentType = current;
        c.markingCommands = marking;
        c.logicalPages = pages;
        c.executedType = executed;
        c.executedIsLibrary = library;
        return c;
    };
    const Case cases[] = {
        {make(ZORP_RESOURCE_FRM, false, 1, ZORP_RESOURCE_FRM, false), true, "form"},
        {make(ZORP_RESOURCE_DBM, false, 1, -1, false), true, "database form"},
        {make(ZORP_RESOURCE_UNK, true, 1, ZORP_RESOURCE_UNK, false), true, "job with marking commands"},
        {make(ZORP_RESOURCE_UNK, false, 1, ZORP_RESOURCE_UNK, false), false, "job without marking commands"},
        {make(ZORP_RESOURCE_FRM, false, 2, -1, false), false, "two logical pages"},
        {make(ZORP_RESOURCE_FRM, false, 1, ZORP_RESOURCE_IMG, false), false, "image shown"},
        {make(ZORP_RESOURCE_FRM, false, 1, ZORP_RESOURCE_EPS, false), false, "EPS shown"},
        {make(ZORP_RESOURCE_FRM, false, 1, ZORP_RESOURCE_FNT, false), false, "font shown"},
        {make(ZORP_RESOURCE_FRM, false, 1, ZORP_RESOURCE_FRM, true), false, "resource-library file"},
        {make(ZORP_RESOURCE_UNRECOGNIZED, true, 1, -1, false), false, "no current resource"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.allowed, InsertAllowed(c.context)) << c.what;
}

TEST(ToolPaletteRules, AlignmentToolsSendTheLayoutCodes) {
    const int expected[][2] = {{ID_ALIGN_LEFT, 0},       {ID_ALIGN_RIGHT, 1},      {ID_ALIGN_TOP, 2},
                               {ID_ALIGN_BOTTOM, 3},     {ID_ALIGN_HORIZONTAL, 5}, {ID_ALIGN_VERTICAL, 4},
                               {ID_INSERT_TEXT, -1}};
    for (const auto& row : expected) EXPECT_EQ(row[1], AlignmentCode(row[0])) << row[0];
}

namespace {

class ToolPaletteTest : public PageEditTest {};

}  // namespace

TEST_F(ToolPaletteTest, PaletteToolsSetModesAlignAndFallBackToSelection) {
    Frame* frame = StartWithLayout();
    ASSERT_NE(nullptr, frame);
    wxToolBar* palette = frame->GetToolPalette();
    ASSERT_NE(nullptr, palette);
    EXPECT_TRUE(palette->GetToolState(ID_SELECT_TOOL));
    EXPECT_FALSE(palette->GetToolEnabled(599));
    EXPECT_EQ(IDE_TOOLMODE_SELECT, frame->GetToolMode());

    wxCommandEvent box(wxEVT_TOOL, ID_INSERT_BOX);
    frame->ProcessWindowEvent(box);
    EXPECT_EQ(IDE_TOOLMODE_IBOX, frame->GetToolMode());
    EXPECT_TRUE(palette->GetToolState(ID_INSERT_BOX));
    EXPECT_FALSE(palette->GetToolState(ID_SELECT_TOOL));

    // No job: no page takes elements, so the insert mode falls back.
    EXPECT_FALSE(frame->CanInsertElements());
    EXPECT_EQ(IDE_TOOLMODE_SELECT, frame->GetToolMode());
    EXPECT_TRUE(palette->GetToolState(ID_SELECT_TOOL));
    EXPECT_FALSE(palette->GetToolState(ID_INSERT_BOX));

    for (int id : {ID_ALIGN_HORIZONTAL, ID_ALIGN_VERTICAL}) {
        wxCommandEvent align(wxEVT_TOOL, id);
        frame->ProcessWindowEvent(align);
    }
    EXPECT_EQ((std::vector<int>{5, 4}), layout.alignCodes);

    // Grid tools: the other one is released, a second click releases both.
    wxCommandEvent bottom(wxEVT_TOOL, ID_GRID_BOTTOM_LEFT), top(wxEVT_TOOL, ID_GRID_TOP_LEFT);
    frame->ProcessWindowEvent(bottom);
    frame->ProcessWindowEvent(top);
    EXPECT_EQ(GRID_TOP_LEFT, frame->GetGridOrigin());
    EXPECT_FALSE(palette->GetToolState(ID_GRID_BOTTOM_LEFT));
    EXPECT_TRUE(palette->GetToolState(ID_GRID_TOP_LEFT));
    frame->ProcessWindowEvent(top);
    EXPECT_EQ(GRID_NONE, frame->GetGridOrigin());
    EXPECT_FALSE(palette->GetToolState(ID_GRID_TOP_LEFT));

    // The preview taking a tool of its own leaves no palette mode.
    frame->NotifyToolToggle();
    EXPECT_EQ(IDE_TOOLMODE_NONE, frame->GetToolMode());
}

// The palette's two columns are one in GTK's toolbar: in a window filling a
// 1280 by 1024 screen, with the source pane and the resource notebook, every
// tool shows (the blank buttons between the groups once pushed the last four
// alignment tools into the overflow menu). A smaller window's overflow menu
// names the tools it takes.
TEST_F(ToolPaletteTest, EveryToolShowsInAScreenSizedWindowAndHasItsNameForTheOverflowMenu) {
    Frame* frame = StartWithLayout();
    ASSERT_NE(nullptr, frame);
    frame->SetSize(1280, 1005);
    frame->Show();
    frame->ViewSet(0x01 | 0x02 | 0x04, false);
    IdleUntil([frame] { return frame->GetPane(ID_PANE_PALETTE)->IsShown(); });
    frame->LayoutPanes();
    wxToolBar* palette = frame->GetToolPalette();
    ASSERT_NE(nullptr, palette);
    const int room = frame->GetPane(ID_PANE_PALETTE)->GetClientSize().y;
    EXPECT_LE(palette->GetBestSize().y, room) << "room " << room;

    int named = 0;
    for (size_t pos = 0; pos < palette->GetToolsCount(); ++pos) {
        const wxToolBarToolBase* tool = palette->GetToolByPos(static_cast<int>(pos));
        if (tool->GetShortHelp().empty()) {
            EXPECT_FALSE(tool->IsEnabled()) << "spacer " << tool->GetId();
            continue;
        }
        ++named;
        EXPECT_EQ(tool->GetShortHelp(), tool->GetLabel()) << tool->GetId();
    }
    EXPECT_EQ(16, named);
}
