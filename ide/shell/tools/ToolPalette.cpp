// The tool palette: selection, position, grid, insert and alignment tools,
// their handlers and update rules.
#include "ToolPalette.h"

#include "FormatToolBar.h"
#include "Frame.h"
#include "GridTools.h"
#include "IDETrace.h"
#include "ShellIds.h"
#include "images/ZORPImages.h"
#include "ZORPJobAbstractionLayer.h"
#include "images/ZORPMaskedBitmap.h"
#include "images/ZORPToolArt.h"
#include "ZORPResource.h"
#include "ZORPResourceType.h"
#include "ZORPServiceInterface.h"

#include "RHS.h"
#include "ZORPView.h"

#include <wx/cursor.h>
#include <wx/dcmemory.h>
#include <wx/laywin.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include <memory>

namespace {

constexpr int kPaletteSpacerSize = 5;

struct PaletteRow {
    int id;
    const char* image;
    const char* help;  // null: a blank spacer
    wxItemKind kind;
};

// Ten blanks and sixteen tools make 26 entries, which fill the 13 rows of two columns that
// CreateToolPalette asks for. Adding or dropping a single entry shifts every pair after it.
const PaletteRow paletteRows[] = {
    {599, "cmd_blank", nullptr, wxITEM_NORMAL},
    {600, "cmd_blank", nullptr, wxITEM_NORMAL},
    {ID_SELECT_TOOL, "cmd_mnormal", wxTRANSLATE("Selection Tool"), wxITEM_CHECK},
    {ID_POSITION_TOOL, "cmd_mcross", wxTRANSLATE("Position Tool"), wxITEM_CHECK},
    {601, "cmd_blank", nullptr, wxITEM_NORMAL},
    {602, "cmd_blank", nullptr, wxITEM_NORMAL},
    {ID_GRID_BOTTOM_LEFT, "cmd_gridbottom", wxTRANSLATE("Grid Bottom Left"), wxITEM_CHECK},
    {ID_GRID_TOP_LEFT, "cmd_gridtop", wxTRANSLATE("Grid Top Left"), wxITEM_CHECK},
    {603, "cmd_blank", nullptr, wxITEM_NORMAL},
    {604, "cmd_blank", nullptr, wxITEM_NORMAL},
    {ID_INSERT_TEXT, "cmd_itext", wxTRANSLATE("Insert Text"), wxITEM_CHECK},
    {ID_INSERT_PARAGRAPH, "cmd_ipara", wxTRANSLATE("Insert Paragraph"), wxITEM_CHECK},
    {ID_INSERT_IMAGE, "cmd_iimg", wxTRANSLATE("Insert Image"), wxITEM_CHECK},
    {ID_INSERT_SEGMENT, "cmd_iseg", wxTRANSLATE("Insert Segment"), wxITEM_CHECK},
    {ID_INSERT_BOX, "cmd_ibox", wxTRANSLATE("Insert Box"), wxITEM_CHECK},
    {ID_INSERT_DDG, "cmd_iddg", wxTRANSLATE("Insert DDG"), wxITEM_CHECK},
    {605, "cmd_blank", nullptr, wxITEM_NORMAL},
    {606, "cmd_blank", nullptr, wxITEM_NORMAL},
    {ID_ALIGN_LEFT, "cmd_aleft", wxTRANSLATE("Align Left"), wxITEM_NORMAL},
    {ID_ALIGN_RIGHT, "cmd_aright", wxTRANSLATE("Align Right"), wxITEM_NORMAL},
    {ID_ALIGN_TOP, "cmd_atop", wxTRANSLATE("Align Top"), wxITEM_NORMAL},
    {ID_ALIGN_BOTTOM, "cmd_abottom", wxTRANSLATE("Align Bottom"), wxITEM_NORMAL},
    {ID_ALIGN_HORIZONTAL, "cmd_ahorz", wxTRANSLATE("Align Centered Horizontally"), wxITEM_NORMAL},
    {ID_ALIGN_VERTICAL, "cmd_avert", wxTRANSLATE("Align Centered Vertically"), wxITEM_NORMAL},
    {607, "cmd_blank", nullptr, wxITEM_NORMAL},
    {608, "cmd_blank", nullptr, wxITEM_NORMAL},
};

// Mode tools: their mode and cursor image (null: a cursor of the toolkit).
struct ModeRow {
    int id;
    int mode;
    // Names an image looked up by OnInsertTool; a row with null is passed over there and needs a
    // handler of its own.
    const char* cursor;
};

// One row per mode tool, read by ToolModeOf, OnInsertTool and the binding loop in
// CreateToolPalette. A new insert tool also belongs in toggledModeTools.
const ModeRow modeRows[] = {
    {ID_SELECT_TOOL, IDE_TOOLMODE_SELECT, nullptr},
    {ID_POSITION_TOOL, IDE_TOOLMODE_POSITION, nullptr},
    {ID_INSERT_TEXT, IDE_TOOLMODE_ITEXT, "cur_ibeam"},
    {ID_INSERT_PARAGRAPH, IDE_TOOLMODE_IPARA, "cur_stretch"},
    {ID_INSERT_IMAGE, IDE_TOOLMODE_IIMG, "cur_ibeam"},
    {ID_INSERT_SEGMENT, IDE_TOOLMODE_ISEG, "cur_ibeam"},
    {ID_INSERT_BOX, IDE_TOOLMODE_IBOX, "cur_stretch"},
    {ID_INSERT_DDG, IDE_TOOLMODE_IDDG, "cur_stretch"},
};

// Has to hold the same ids as modeRows: a mode tool left out would stay checked after another one
// is picked.
const int toggledModeTools[] = {ID_SELECT_TOOL, ID_POSITION_TOOL, ID_INSERT_TEXT, ID_INSERT_PARAGRAPH,
                                ID_INSERT_IMAGE, ID_INSERT_SEGMENT, ID_INSERT_BOX, ID_INSERT_DDG};

// Palette pictures: a short sign on the command background.
struct Sign {
    const char* name;
    const char* text;
};

// The names are those of the image column in paletteRows; the blanks need no sign because they are
// added as controls without a picture.
const Sign signs[] = {{"cmd_mnormal", "^"},   {"cmd_mcross", "+"},   {"cmd_gridbottom", "#."}, {"cmd_gridtop", "#'"},
                      {"cmd_itext", "T"},     {"cmd_ipara", "P"},    {"cmd_iimg", "I"},        {"cmd_iseg", "S"},
                      {"cmd_ibox", "B"},      {"cmd_iddg", "G"},     {"cmd_aleft", "|<"},      {"cmd_aright", ">|"},
                      {"cmd_atop", "^^"},     {"cmd_abottom", "vv"}, {"cmd_ahorz", "-"},       {"cmd_avert", "|"}};

wxImage DrawSign(const char* text) {
    wxBitmap bitmap(17, 20, 24);
    {
        // The inner scope destroys the DC, which releases the bitmap before ConvertToImage reads
        // it.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(wxColour(ZORPImageBackground[0], ZORPImageBackground[1], ZORPImageBackground[2])));
        dc.Clear();
        dc.SetFont(wxFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS).Bold()));
        dc.SetTextForeground(*wxBLACK);
        const wxSize extent = dc.GetTextExtent(text);
        // Centres the sign: a text 7 wide and 14 high starts at (5, 3). A text wider than 17 gets
        // a negative start and is cut at both sides.
        dc.DrawText(text, (17 - extent.x) / 2, (20 - extent.y) / 2);
    }
    return bitmap.ConvertToImage();
}

// The insert cursors: an I-beam and a cross of arrows, black on a masked background.
wxImage DrawCursor(bool ibeam) {
    wxImage image(32, 32);
    // Magenta fills the whole square and is named as the mask colour below, so only the black
    // strokes stay visible.
    image.SetRGB(wxRect(0, 0, 32, 32), 255, 0, 255);
    // The strokes run from 4 to 27, leaving a margin of four pixels at each end.
    for (int i = 4; i < 28; ++i) {
        if (ibeam) {
            image.SetRGB(16, i, 0, 0, 0);
        } else {
            image.SetRGB(i, 16, 0, 0, 0);
            image.SetRGB(16, i, 0, 0, 0);
        }
    }
    // Adds the bars of the I-beam, nine pixels wide, at the two ends of its stem.
    if (ibeam)
        for (int x = 12; x <= 20; ++x) {
            image.SetRGB(x, 4, 0, 0, 0);
            image.SetRGB(x, 27, 0, 0, 0);
        }
    image.SetMaskColour(255, 0, 255);
    // The hotspot (16, 16) lies on the stem of the I-beam and on the crossing point of the other
    // cursor, so a click lands where the strokes point.
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 16);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 16);
    return image;
}

// A name that already has an image keeps it; the drawn signs and cursors only fill the gaps. The
// lambdas hold a reference to their row, which stays valid because signs has static storage.
void RegisterPaletteImages() {
    for (const Sign& sign : signs)
        if (!ZORPHasImage(sign.name)) ZORPRegisterImage(sign.name, [&sign] { return DrawSign(sign.text); });
    if (!ZORPHasImage("cur_ibeam")) ZORPRegisterImage("cur_ibeam", [] { return DrawCursor(true); });
    if (!ZORPHasImage("cur_stretch")) ZORPRegisterImage("cur_stretch", [] { return DrawCursor(false); });
}

// Relies on the numeric order of the modes: each insert mode must be greater than
// IDE_TOOLMODE_POSITION, and the selection mode must not be.
bool IsInsertMode(int mode) { return mode > IDE_TOOLMODE_POSITION; }

// The blanks come in pairs, a row of the two columns the palette is laid out
// in where toolbars take rows. GTK's toolbar has one column: a blank button
// there took a whole tool's height, and the alignment tools fell off the end
// of the window. A blank is a thin disabled control without text instead.
void AddPaletteSpacer(wxToolBar* palette, int id) {
    auto* blank = new wxStaticText(palette, id, wxEmptyString, wxDefaultPosition,
                                   wxSize(kPaletteSpacerSize, kPaletteSpacerSize));
    blank->SetMinSize(wxSize(kPaletteSpacerSize, kPaletteSpacerSize));
    // AddControl requires the control to be a child of the toolbar, hence palette as its parent
    // above.
    palette->AddControl(blank);
}

}  // namespace

// The tests run in order and the later ones win: the first two grant, the last two take away. A
// ZORP_RESOURCE_FRM page is allowed with one logical page, but with logicalPages at 2 the answer
// turns back to false.
bool InsertAllowed(const InsertContext& c) {
    bool allowed = false;
    if (c.currentType == ZORP_RESOURCE_UNK && c.markingCommands) allowed = true;
    if (c.currentType == ZORP_RESOURCE_FRM || c.currentType == ZORP_RESOURCE_DBM) allowed = true;
    if (c.logicalPages > 1) allowed = false;
    // Image, font and EPS types refuse whatever the page is. The library flag counts only with a
    // type of 0 or more, since -1 means that nothing was executed.
    if (c.executedType == ZORP_RESOURCE_IMG || c.executedType == ZORP_RESOURCE_FNT ||
        c.executedType == ZORP_RESOURCE_EPS || (c.executedType >= 0 && c.executedIsLibrary))
        allowed = false;
    return allowed;
}

int AlignmentCode(int toolId) {
    switch (toolId) {
        case ID_ALIGN_LEFT: return 0;
        case ID_ALIGN_RIGHT: return 1;
        case ID_ALIGN_TOP: return 2;
        case ID_ALIGN_BOTTOM: return 3;
        // The horizontal tool gives 5 and the vertical one 4, so the codes can't be worked out
        // from the position of the tools in the palette.
        case ID_ALIGN_HORIZONTAL: return 5;
        case ID_ALIGN_VERTICAL: return 4;
        default: return -1;
    }
}

int ToolModeOf(int toolId) {
    for (const ModeRow& row : modeRows)
        if (row.id == toolId) return row.mode;
    return -1;
}

void Frame::CreateToolPalette() {
    // Has to come before the tools are added, since ZORPToolBundle is given these image names.
    RegisterPaletteImages();
    m_palette = new wxToolBar(GetPane(ID_PANE_PALETTE), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTB_FLAT | wxTB_VERTICAL | wxTB_DOCKABLE | wxNO_BORDER);
    // The size is the one DrawSign paints, and wxWidgets wants it set before the tools are added
    // and realized.
    m_palette->SetToolBitmapSize(wxSize(17, 20));
    for (const PaletteRow& row : paletteRows) {
        if (!row.help) {
            AddPaletteSpacer(m_palette, row.id);
            continue;
        }
        // The label shows only where the toolbar has no room for a tool: in its overflow menu.
        const wxString help = wxGetTranslation(row.help);
        m_palette->AddTool(row.id, help, ZORPToolBundle(row.image, wxSize(17, 20)), wxNullBitmap, row.kind, help,
                           help);
    }
    // The toolbar shows added tools only after Realize, so the calls that set rows and states
    // follow it.
    m_palette->Realize();
    m_palette->SetRows(13);
    // Covers ten consecutive ids, one for each blank in paletteRows; an eleventh blank would need
    // a larger range.
    for (int id = ID_PALETTE_SPACER_FIRST; id <= ID_PALETTE_SPACER_FIRST + 9; ++id) m_palette->EnableTool(id, false);
    // Toggling from code sends no event, so this marks the button without running OnSelectTool.
    m_palette->ToggleTool(ID_SELECT_TOOL, true);

    // Tool events are command events and travel up from the palette to the frame, so the handlers
    // are bound here on the frame.
    for (const ModeRow& row : modeRows) {
        if (row.id == ID_SELECT_TOOL)
            Bind(wxEVT_TOOL, &Frame::OnSelectTool, this, row.id);
        else if (row.id == ID_POSITION_TOOL)
            Bind(wxEVT_TOOL, &Frame::OnPositionTool, this, row.id);
        else
            Bind(wxEVT_TOOL, &Frame::OnInsertTool, this, row.id);
    }
    Bind(wxEVT_TOOL, &Frame::OnGridBottomLeft, this, ID_GRID_BOTTOM_LEFT);
    Bind(wxEVT_TOOL, &Frame::OnGridTopLeft, this, ID_GRID_TOP_LEFT);
    // Binds a range of ids, so the alignment ids must be consecutive with left lowest and vertical
    // highest. The same holds for the grid and insert ranges below, where an id outside its range
    // would never be updated.
    Bind(wxEVT_TOOL, &Frame::OnAlignTool, this, ID_ALIGN_LEFT, ID_ALIGN_VERTICAL);
    Bind(wxEVT_UPDATE_UI, &Frame::UpdateGridOrAlignTool, this, ID_GRID_BOTTOM_LEFT, ID_GRID_TOP_LEFT);
    Bind(wxEVT_UPDATE_UI, &Frame::UpdateGridOrAlignTool, this, ID_ALIGN_LEFT, ID_ALIGN_VERTICAL);
    Bind(wxEVT_UPDATE_UI, &Frame::UpdateInsertTool, this, ID_INSERT_TEXT, ID_INSERT_DDG);
    Bind(wxEVT_IDLE, &Frame::OnPaletteIdle, this);
}

void Frame::OnPaletteIdle(wxIdleEvent& event) {
    // Lets other idle handlers run as well.
    event.Skip();
    bool changed = false;
    auto show = [&changed](wxWindow* window, bool on) {
        // Compares before acting, so an idle pass with nothing to do causes no layout and no
        // flicker.
        if (window && window->IsShown() != on) {
            window->Show(on);
            changed = true;
        }
    };
    // The palette needs bit 0x04 set and both bits of 0x60 clear: 0x04 shows it, 0x24 hides it.
    // Full screen hides it in either case.
    show(GetPane(ID_PANE_PALETTE), (m_viewBits & 0x04) && !(m_viewBits & 0x60) && !m_fullScreen);
    show(GetPane(ID_PANE_FORMAT), !m_fullScreen);
    if (changed) LayoutPanes();
}

void Frame::ResetToolToggles() {
    // SetToolMode calls this without checking, so it must cope with a palette that has not been
    // created.
    if (!m_palette) return;
    for (int id : toggledModeTools) m_palette->ToggleTool(id, false);
}

// Makes the check tools act as a radio group: all are cleared, then the chosen one is set.
// Clicking the active tool again therefore leaves it checked, although the toolbar has just
// toggled it off.
void Frame::SetToolMode(int id, int mode, const wxCursor& cursor) {
    ResetToolToggles();
    if (m_palette) m_palette->ToggleTool(id, true);
    if (m_view) {
        m_view->UnToggleTools();
        m_view->SetCursor(cursor);
    }
    // Stored even without a palette or view, because CanInsertElements decides by this value
    // whether to drop an insert tool.
    m_toolMode = mode;
}

void Frame::OnSelectTool(wxCommandEvent&) {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::OnSelectTool()");
    // CanInsertElements also calls this handler directly, so it must not depend on its event,
    // which is left unnamed.
    SetToolMode(ID_SELECT_TOOL, IDE_TOOLMODE_SELECT, wxCursor(wxCURSOR_ARROW));
    ClearPositionToolSelect();
}

void Frame::OnPositionTool(wxCommandEvent&) {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::OnPositionTool()");
    SetToolMode(ID_POSITION_TOOL, IDE_TOOLMODE_POSITION, wxCursor(wxCURSOR_CROSS));
}

void Frame::OnInsertTool(wxCommandEvent& event) {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::OnInsertTool() [%d]", event.GetId());
    for (const ModeRow& row : modeRows) {
        // Skips the selection and position rows, which have no cursor image, so an id without an
        // insert row leaves the mode as it was.
        if (row.id != event.GetId() || !row.cursor) continue;
        const wxImage image = ZORPGetImage(row.cursor);
        // An image that can't be loaded falls back to the toolkit's I-beam; the tool still becomes
        // active.
        SetToolMode(row.id, row.mode, image.IsOk() ? wxCursor(image) : wxCursor(wxCURSOR_IBEAM));
    }
}

void Frame::OnGridBottomLeft(wxCommandEvent&) {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::OnGridBottomLeft()");
    // The new origin decides the check marks, not the state the click left on the button. From
    // GRID_TOP_LEFT a click here returns 1 and checks this tool; a second click returns 0 and
    // unchecks it.
    m_gridOrigin = ClickGridTool(m_gridOrigin, GRID_BOTTOM_LEFT, m_service.get());
    if (m_palette) {
        m_palette->ToggleTool(ID_GRID_TOP_LEFT, false);
        m_palette->ToggleTool(ID_GRID_BOTTOM_LEFT, m_gridOrigin == GRID_BOTTOM_LEFT);
    }
}

void Frame::OnGridTopLeft(wxCommandEvent&) {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::OnGridTopLeft()");
    m_gridOrigin = ClickGridTool(m_gridOrigin, GRID_TOP_LEFT, m_service.get());
    if (m_palette) {
        // Cleared without a test, since at most one grid is on show and this click either replaces
        // it or hides its own.
        m_palette->ToggleTool(ID_GRID_BOTTOM_LEFT, false);
        m_palette->ToggleTool(ID_GRID_TOP_LEFT, m_gridOrigin == GRID_TOP_LEFT);
    }
}

void Frame::OnAlignTool(wxCommandEvent& event) {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::OnAlignTool() [%d]", event.GetId());
    const int code = AlignmentCode(event.GetId());
    // Without a page layout the click is dropped, as is an id for which AlignmentCode returns -1.
    if (RHS* rhs = ZORPIDE().rhs)
        if (code >= 0) rhs->HandleVTBCommand(code);
}

// More than a query: when inserting is not allowed while an insert tool is active, it switches
// back to the selection tool. Callers must expect the mode, cursor and check marks to change.
bool Frame::CanInsertElements() {
    InsertContext context;
    context.markingCommands = m_hasMarkingCommands;
    context.logicalPages = m_logicalPages;
    // Without a layer, or when a lookup finds nothing, the defaults of InsertContext stand:
    // current type 14 and executed type -1.
    if (m_layer) {
        if (ZORPResource* current = m_layer->GetCurrentResource()) context.currentType = current->GetType();
        if (ZORPResource* executed = m_layer->GetResourceFromPath(ZORPIDE().displayName)) {
            context.executedType = executed->GetType();
            context.executedIsLibrary = executed->m_hasQMFComment;
        }
    }
    const bool allowed = InsertAllowed(context);
    // After the switch the mode is no longer an insert mode, so the update events of the remaining
    // insert tools don't repeat it.
    if (!allowed && IsInsertMode(m_toolMode)) {
        wxCommandEvent select(wxEVT_TOOL, ID_SELECT_TOOL);
        OnSelectTool(select);
    }
    return allowed;
}

void Frame::UpdateGridOrAlignTool(wxUpdateUIEvent& event) {
    // Grid and alignment tools need a loaded job, an idle application and no pending close, but
    // take no account of the page's type.
    event.Enable(!IDEApp().IsBusy() && !m_noJob && m_jobLoaded && !m_closeWhenIdle);
}

void Frame::UpdateInsertTool(wxUpdateUIEvent& event) {
    // Evaluated ahead of the busy and job tests so that an insert tool is dropped even while those
    // disable the button. A pending close comes first and skips the call, leaving the mode alone.
    const bool allowed = !m_closeWhenIdle && CanInsertElements();
    event.Enable(!IDEApp().IsBusy() && !m_noJob && m_jobLoaded && !m_closeWhenIdle && allowed);
}
