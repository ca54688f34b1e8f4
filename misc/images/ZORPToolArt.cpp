/*
 * Turns a tool image's name into a picture by trying up to three sources in turn. A static table
 * maps the name to either a desktop icon id or an SVG body; the icon is asked for first, then the
 * drawing, and the named-image registry serves whatever is left, with its background masked. The
 * SVG wrapper is shared with a second path that paints a drawing onto a solid background and
 * returns a plain image. The table is constant, so no call depends on an earlier one.
 */
#include "ZORPToolArt.h"

#include "ZORPImages.h"
#include "ZORPMaskedBitmap.h"

#include <wx/artprov.h>

#include <cstring>
#include <memory>

namespace {

// The outline of a page with a folded corner, shared by the pictures that
// act on a resource.
#define PAGE "<path d='M5 2h9l5 5v15H5z' fill='#fff' stroke='#444' stroke-width='1.5'/>" \
             "<path d='M14 2v5h5' fill='none' stroke='#444' stroke-width='1.5'/>"
// A macro rather than a constant, because the rows rely on the compiler joining adjacent string
// literals: CARD followed by a path literal becomes one SVG body, which a const char pointer could
// not do. The rectangle covers x 2 to 22 and y 4 to 20 of the 24 x 24 box, and what follows it in
// a row is painted on top.
#define CARD "<rect x='2' y='4' width='20' height='16' rx='1' fill='#fff' stroke='#444' stroke-width='1.2'/>"

// Each row fills exactly one of artId and svg and leaves the other null. A row with an icon id
// therefore has no drawing to fall back on: when the desktop lacks the icon for "cmd_new", the
// lookup goes on to the registry.
struct Art {
    // The key that Find compares, case included. Keep it unique, since a second row with the same
    // name would never be reached.
    const char* name;
    const char* artId;  // the desktop's icon, or null
    const char* svg;    // the drawing inside a 24 x 24 box, or null
};

// One row per tool image: the commands of every desktop program take the
// desktop's icons, the others are drawn here.
const Art arts[] = {
    {"cmd_new", wxART_NEW, nullptr},
    {"cmd_open", wxART_FILE_OPEN, nullptr},
    {"cmd_save", wxART_FILE_SAVE, nullptr},
    {"cmd_saveall", nullptr,
     "<rect x='2' y='2' width='14' height='14' rx='1.5' fill='#3465a4'/>"
     "<rect x='8' y='8' width='14' height='14' rx='1.5' fill='#204a87' stroke='#fff' stroke-width='1'/>"
     "<rect x='11' y='9' width='8' height='5' fill='#fff'/><rect x='11' y='17' width='8' height='4' fill='#babdb6'/>"},
    {"cmd_makeproj", nullptr,
     "<path d='M2 5h7l2 2h11v14H2z' fill='#e9b96e' stroke='#8f5902' stroke-width='1.2'/>"
     "<path d='M12 10v9M7.5 14.5h9' stroke='#4e9a06' stroke-width='2.5'/>"},
    {"cmd_export", nullptr,
     "<rect x='2' y='9' width='14' height='12' fill='#c4a000' stroke='#8f5902' stroke-width='1.2'/>"
     "<path d='M6 9l3-4h10l-3 4' fill='#edd400' stroke='#8f5902' stroke-width='1.2'/>"
     "<path d='M10 16L21 5M15 4h7v7' fill='none' stroke='#4e9a06' stroke-width='2.5'/>"},
    {"cmd_cut", wxART_CUT, nullptr},
    {"cmd_copy", wxART_COPY, nullptr},
    {"cmd_paste", wxART_PASTE, nullptr},
    {"cmd_fif", wxART_FIND, nullptr},
    {"cmd_undo", wxART_UNDO, nullptr},
    {"cmd_redo", wxART_REDO, nullptr},
    {"cmd_source", nullptr,
     PAGE "<path d='M10 10l-3 3.5 3 3.5M14 10l3 3.5-3 3.5' fill='none' stroke='#204a87' stroke-width='1.8'/>"},
    {"cmd_hex", nullptr,
     "<rect x='2' y='3' width='20' height='18' fill='#fff' stroke='#444' stroke-width='1.2'/>"
     "<path d='M8 3v18' stroke='#888' stroke-width='1'/>"
     "<path d='M4 7h2M10 7h3M15 7h3M4 12h2M10 12h3M15 12h5M4 17h2M10 17h5M17 17h3' stroke='#204a87' "
     "stroke-width='2.2'/>"},
    {"cmd_output", nullptr,
     "<rect x='2' y='3' width='20' height='18' rx='1.5' fill='#2e3436'/>"
     "<path d='M5 8l4 3.5-4 3.5' fill='none' stroke='#8ae234' stroke-width='1.8'/>"
     "<path d='M11 16h7' stroke='#eeeeec' stroke-width='1.8'/>"},
    {"cmd_browse", wxART_FULL_SCREEN, nullptr},
    {"cmd_bang", wxART_REFRESH, nullptr},
    {"cmd_f5", nullptr,
     PAGE "<path d='M15.5 17.5a4.5 4.5 0 1 1 0-5' fill='none' stroke='#cc0000' stroke-width='2'/>"
          "<path d='M16.5 9.5v4h-4z' fill='#cc0000'/>"},
    {"cmd_anchor", nullptr,
     "<circle cx='12' cy='4.5' r='2.5' fill='none' stroke='#06676a' stroke-width='2'/>"
     "<path d='M12 7v14M7 11h10M4 14c1 5 5 7 8 7s7-2 8-7' fill='none' stroke='#06676a' stroke-width='2'/>"},
    {"cmd_reset", nullptr,
     "<path d='M7.5 6.5a8 8 0 1 0 9 0' fill='none' stroke='#cc0000' stroke-width='2.5'/>"
     "<path d='M12 2v9' stroke='#cc0000' stroke-width='2.5'/>"},
    {"cmd_print", wxART_PRINT, nullptr},
    {"cmd_deploy", nullptr,
     "<rect x='3' y='14' width='18' height='7' rx='1' fill='#555753'/><circle cx='6.5' cy='17.5' r='1.3' "
     "fill='#8ae234'/><path d='M12 12V2M7.5 6.5L12 2l4.5 4.5' fill='none' stroke='#4e9a06' stroke-width='2.5'/>"},
    {"cmd_help", wxART_HELP, nullptr},
    {"cmd_underline", "format-text-underline", nullptr},
    {"cmd_font", nullptr,
     CARD "<path d='M5 17l4-10 4 10M6.5 13.5h5' fill='none' stroke='#204a87' stroke-width='2'/>"
          "<rect x='15' y='7' width='4' height='3' fill='#cc0000'/><rect x='15' y='11' width='4' height='3' "
          "fill='#4e9a06'/><rect x='15' y='15' width='4' height='3' fill='#3465a4'/>"},
    {"cmd_home", wxART_GOTO_FIRST, nullptr},
    {"cmd_unhome", wxART_GOTO_LAST, nullptr},

    // The preview's toolbar; the page orientations and the fit to the width
    // keep the pictures of the preview's own.
    {"cmd_hand", nullptr,
     "<g fill='#fff' stroke='#000' stroke-width='1.3'><rect x='6' y='6' width='3' height='9' rx='1.5'/>"
     "<rect x='9' y='2' width='3' height='12' rx='1.5'/><rect x='12' y='3' width='3' height='11' rx='1.5'/>"
     "<rect x='15' y='5' width='3' height='10' rx='1.5'/><path d='M6 12v4c0 4 3 6 6 6s6-2 6-6v-4z'/>"
     "<path d='M6 15L3 11.5c-1-1 0-2.5 1.5-1.5L7 12.5'/></g>"},
    {"cmd_zoom", "zoom-in", nullptr},
    {"cmd_first", wxART_GOTO_FIRST, nullptr},
    {"cmd_previous", wxART_GO_BACK, nullptr},
    {"cmd_next", wxART_GO_FORWARD, nullptr},
    {"cmd_last", wxART_GOTO_LAST, nullptr},
    {"cmd_fit_actual", "zoom-original", nullptr},
    {"cmd_fit_window", "zoom-fit-best", nullptr},
    {"cmd_full_screen_end", "view-restore", nullptr},

    // The tool palette.
    {"cmd_mnormal", nullptr,
     "<path d='M4 1v17l4.5-4.5 3.5 7.5 2.7-1.3-3.5-7.2H17z' fill='#000' stroke='#fff' stroke-width='1'/>"
     "<path d='M16 20h6M19 17v6' stroke='#888a85' stroke-width='1.5'/>"},
    {"cmd_mcross", nullptr,
     "<path d='M12 4v16M4 12h16' stroke='#000' stroke-width='1.6'/>"
     "<path d='M12 1l-3.5 4h7zM12 23l-3.5-4h7zM1 12l4-3.5v7zM23 12l-4-3.5v7z' fill='#000'/>"},
    {"cmd_gridbottom", nullptr,
     "<path d='M3 3h18v18H3zM9 3v18M15 3v18M3 9h18M3 15h18' fill='none' stroke='#888a85' stroke-width='1'/>"
     "<circle cx='4' cy='20' r='3' fill='#cc0000'/>"},
    {"cmd_gridtop", nullptr,
     "<path d='M3 3h18v18H3zM9 3v18M15 3v18M3 9h18M3 15h18' fill='none' stroke='#888a85' stroke-width='1'/>"
     "<circle cx='4' cy='4' r='3' fill='#cc0000'/>"},
    {"cmd_itext", nullptr,
     "<rect x='2' y='5' width='20' height='14' fill='#fff' stroke='#204a87' stroke-width='1' "
     "stroke-dasharray='2 1.5'/><path d='M4.5 10h9M4.5 14h6' stroke='#444' stroke-width='2'/>"
     "<path d='M17 8v10M15 8h4M15 18h4' stroke='#cc0000' stroke-width='1.5'/>"},
    {"cmd_ipara", nullptr,
     CARD "<path d='M5 8h14M5 11h14M5 14h14M5 17h8' stroke='#444' stroke-width='1.6'/>"},
    {"cmd_iimg", nullptr,
     CARD "<path d='M3 19l6-7 4 5 3-3 5 5z' fill='#4e9a06'/><circle cx='16.5' cy='8.5' r='2' fill='#edd400'/>"},
    {"cmd_iseg", nullptr,
     CARD "<path d='M4 17C8 3 14 21 20 7' fill='none' stroke='#75507b' stroke-width='2'/>"
          "<rect x='3' y='15.5' width='3' height='3' fill='#444'/><rect x='18.5' y='5.5' width='3' height='3' "
          "fill='#444'/>"},
    {"cmd_ibox", nullptr,
     "<rect x='4' y='5' width='16' height='14' fill='#729fcf' stroke='#204a87' stroke-width='2'/>"
     "<rect x='2' y='3' width='4' height='4' fill='#fff' stroke='#000'/><rect x='18' y='17' width='4' "
     "height='4' fill='#fff' stroke='#000'/>"},
    {"cmd_iddg", nullptr,
     "<path d='M3 2v19h19' fill='none' stroke='#444' stroke-width='1.5'/>"
     "<rect x='6' y='12' width='3.5' height='8' fill='#cc0000'/><rect x='11' y='6' width='3.5' height='14' "
     "fill='#3465a4'/><rect x='16' y='9' width='3.5' height='11' fill='#4e9a06'/>"},
    {"cmd_aleft", nullptr,
     "<path d='M3 2v20' stroke='#000' stroke-width='2'/><rect x='5' y='5' width='15' height='5' fill='#3465a4'/>"
     "<rect x='5' y='14' width='9' height='5' fill='#729fcf'/>"},
    {"cmd_aright", nullptr,
     "<path d='M21 2v20' stroke='#000' stroke-width='2'/><rect x='4' y='5' width='15' height='5' fill='#3465a4'/>"
     "<rect x='10' y='14' width='9' height='5' fill='#729fcf'/>"},
    {"cmd_atop", nullptr,
     "<path d='M2 3h20' stroke='#000' stroke-width='2'/><rect x='5' y='5' width='5' height='15' fill='#3465a4'/>"
     "<rect x='14' y='5' width='5' height='9' fill='#729fcf'/>"},
    {"cmd_abottom", nullptr,
     "<path d='M2 21h20' stroke='#000' stroke-width='2'/><rect x='5' y='4' width='5' height='15' fill='#3465a4'/>"
     "<rect x='14' y='10' width='5' height='9' fill='#729fcf'/>"},
    {"cmd_ahorz", nullptr,
     "<rect x='4' y='4' width='16' height='6' fill='#3465a4'/><rect x='7' y='14' width='10' height='6' "
     "fill='#729fcf'/><path d='M12 1v22' stroke='#000' stroke-width='1.5' stroke-dasharray='2 1.5'/>"},
    {"cmd_avert", nullptr,
     "<rect x='4' y='4' width='6' height='16' fill='#3465a4'/><rect x='14' y='7' width='6' height='10' "
     "fill='#729fcf'/><path d='M1 12h22' stroke='#000' stroke-width='1.5' stroke-dasharray='2 1.5'/>"},
};

#undef PAGE
#undef CARD

// Scans the table from the top and returns the first row whose name matches exactly, or null for a
// null or unknown name. The pointer refers to the static table, so it stays valid and must not be
// freed.
const Art* Find(const char* name) {
    if (!name) return nullptr;
    for (const Art& art : arts)
        if (std::strcmp(art.name, name) == 0) return &art;
    return nullptr;
}

// Wraps the body in an svg element with a 24 x 24 view box, so the coordinates in the table stay
// the same whatever size is asked for: at 48 x 48, a line from x 2 to x 22 runs from pixel 4 to
// pixel 44. The body is inserted without escaping and must be well-formed SVG elements.
wxBitmapBundle FromDrawing(const char* body, const wxSize& size) {
    const wxString svg = wxString("<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24' "
                                  "viewBox='0 0 24 24'>") + body + "</svg>";
    return wxBitmapBundle::FromSVG(svg.utf8_str(), size);
}

// Takes no size: the bundle holds the registry's bitmap at the size it was stored in, unlike the
// icon and drawing paths.
wxBitmapBundle FromRegistry(const char* name) {
    // The key colour comes from the corner of "cmd_blank", not from the requested image, whose own
    // corner might be part of its picture. If "cmd_blank" cannot be loaded the key is invalid, and
    // the image is then shown unmasked.
    wxColour key = GetBackgroundColor("cmd_blank");
    // CreateMaskedBitmap hands over ownership, so the pointer is held here and freed once the
    // bundle has taken the bitmap. A name that is not found yields an invalid bitmap, which
    // becomes an empty bundle below.
    std::unique_ptr<wxBitmap> image(CreateMaskedBitmap(name, key));
    return image && image->IsOk() ? wxBitmapBundle(*image) : wxBitmapBundle();
}

}  // namespace

// True means only that a row exists. For a row with an icon id, the picture may still come from
// the registry if the desktop has no such icon.
bool ZORPHasToolArt(const char* imageName) { return Find(imageName) != nullptr; }

wxBitmapBundle ZORPToolBundle(const char* imageName, const wxSize& size) {
    const Art* art = Find(imageName);
    if (art && art->artId) {
        wxBitmapBundle bundle = wxArtProvider::GetBitmapBundle(art->artId, wxART_TOOLBAR, size);
        // An icon theme need not have every id, so an empty bundle is not returned but lets the
        // search go on.
        if (bundle.IsOk()) return bundle;
    }
    if (art && art->svg) return FromDrawing(art->svg, size);
    // Reached by names outside the table, by a null name, and by icon rows whose icon was not
    // found. The result can be an empty bundle, so callers should check IsOk.
    return FromRegistry(imageName);
}

// Composes in two layers, a solid background and then the drawing, and returns an image without
// transparency. If the SVG cannot be rendered, the result is the plain background rather than an
// invalid image.
wxImage ZORPDrawingImage(const char* svgBody, const wxSize& size) {
    // The false skips clearing the pixels, which is fine only because the next step fills the
    // whole rectangle. Width and height must be positive, so wxDefaultSize will not do.
    wxImage image(size.x, size.y, false);
    image.SetRGB(wxRect(size), ZORPImageBackground[0], ZORPImageBackground[1], ZORPImageBackground[2]);
    const wxBitmap drawing = FromDrawing(svgBody, size).GetBitmap(size);
    // Compose mode blends by the drawing's alpha: a fully transparent pixel keeps the exact
    // background colour, and a half-covered edge pixel becomes a mix of both. A plain paste would
    // overwrite the background with the colour values of transparent pixels. Since masks match one
    // exact colour, the mixed edge pixels stay visible when the background is masked later.
    if (drawing.IsOk()) image.Paste(drawing.ConvertToImage(), 0, 0, wxIMAGE_ALPHA_BLEND_COMPOSE);
    return image;
}
