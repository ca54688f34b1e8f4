// The drawing builders' table: the commands whose edit opens each
// dialog and the command menu's items that insert through it.
#include "DrawingBuilders.h"

#include "BuilderTable.h"

namespace {

// The first column is the name by which the insert table refers to a builder. WithKeyword suits
// builders that take the keyword as well as the action; ZORPDrawPolCmd takes only the action and
// needs ActionOnly.
const BuilderEntry kDrawingBuilders[] = {
    {"ZORPDrawBoxCmd", WithKeyword<ZORPDrawBoxCmd>, "DRAWB DRAWBR DRAWBM DRAWBRM DRAWC"},
    {"ZORPDrawPolCmd", ActionOnly<ZORPDrawPolCmd>, "DRAWPOL"},
    {"ZORPShowStringCmd", WithKeyword<ZORPShowStringCmd>, "SHJ SHR SHC SHL SH SHX SHP SHT SHMF", true},
    {"ZORPSHGlyphCmd", WithKeyword<ZORPSHGlyphCmd>, "SHGLYPH"},
    {"ZORPSHPathCmd", WithKeyword<ZORPSHPathCmd>, "SHPATH"},
    {"ZORPDrawPathCmd", WithKeyword<ZORPDrawPathCmd>, "DRAWPATH"},
    {"ZORPDrawChartCmd", WithKeyword<ZORPDrawChartCmd>, "DRAWBAR DRAWCRV DRAWPIE DRAWPAR DRAWRDR"},
    {"ZORPMoveCmd", WithKeyword<ZORPMoveCmd>, "MOVETO MOVEH MOVEHR"},
    {"ZORPCutMarkCmd", WithKeyword<ZORPCutMarkCmd>, "CUTMARK"},
};

// Each row's builder name must match one in the table above. The keyword is the one the dialog
// starts with, so item 103 opens as DRAWB and the user can still choose another shape there. The
// polygon row leaves it empty because its builder takes none.
const InsertEntry kDrawingInserts[] = {
    {103, "DRAWB", "ZORPDrawBoxCmd", true},
    {104, "", "ZORPDrawPolCmd", true},
    {119, "SHL", "ZORPShowStringCmd", true},
    {120, "SHGLYPH", "ZORPSHGlyphCmd", true},
    {128, "SHPATH", "ZORPSHPathCmd", true},
    {129, "DRAWPATH", "ZORPDrawPathCmd", true},
    {135, "DRAWBAR", "ZORPDrawChartCmd", true},
    {136, "MOVETO", "ZORPMoveCmd", true},
    {226, "CUTMARK", "ZORPCutMarkCmd", true},
};

}  // namespace

BuilderTable DrawingBuilderTable() { return MakeBuilderTable(kDrawingBuilders, kDrawingInserts); }
