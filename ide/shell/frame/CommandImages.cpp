/*
 * Pictures for the tool commands come from a table of names, signs and colours.
 * RegisterCommandImages hands the image registry one drawing function per row, and that function
 * calls DrawGlyphImage when it is run. A name that already has an image is passed over, so an
 * image registered earlier wins.
 */
#include "CommandImages.h"

#include "images/ZORPImages.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

namespace {

struct Glyph {
    const char* name;
    const char* text;      // drawn in the middle
    // Red, green and blue, in the order wxColour takes them.
    unsigned char colour[3];
};

// Small, distinct pictures: a letter or sign on the background.
const Glyph glyphs[] = {
    {"cmd_new", "N", {0, 0, 128}},       {"cmd_open", "O", {128, 96, 0}},   {"cmd_save", "S", {0, 0, 128}},
    {"cmd_saveall", "A", {0, 0, 128}},   {"cmd_makeproj", "P", {0, 96, 0}}, {"cmd_export", "E", {0, 96, 0}},
    {"cmd_cut", "X", {0, 0, 0}},         {"cmd_copy", "C", {0, 0, 0}},      {"cmd_paste", "V", {0, 0, 0}},
    {"cmd_fif", "F", {96, 0, 96}},       {"cmd_undo", "<", {0, 0, 0}},      {"cmd_redo", ">", {0, 0, 0}},
    {"cmd_source", "{", {0, 0, 128}},    {"cmd_hex", "#", {0, 0, 128}},     {"cmd_output", "=", {0, 0, 128}},
    {"cmd_browse", "[]", {0, 0, 0}},     {"cmd_bang", "!", {192, 0, 0}},    {"cmd_f5", "R", {192, 0, 0}},
    {"cmd_anchor", "+", {0, 96, 96}},    {"cmd_reset", "0", {192, 0, 0}},   {"cmd_print", "P", {0, 0, 0}},
    {"cmd_deploy", "D", {0, 96, 0}},     {"cmd_help", "?", {0, 0, 128}},    {"cmd_underline", "U", {0, 0, 0}},
    {"cmd_font", "a", {0, 0, 0}},        {"cmd_home", "|<", {0, 0, 0}},     {"cmd_unhome", ">|", {0, 0, 0}},
};

}  // namespace

wxImage DrawGlyphImage(const wxSize& size, const wxString& text, const wxColour& colour, int pointSize) {
    wxBitmap bitmap(size.x, size.y, 24);
    {
        // The inner block ends the DC before the conversion below, because a bitmap must not be
        // read while it is still selected into a DC.
        wxMemoryDC dc(bitmap);
        const wxColour background(ZORPImageBackground[0], ZORPImageBackground[1], ZORPImageBackground[2]);
        dc.SetBackground(wxBrush(background));
        dc.Clear();
        dc.SetFont(wxFont(wxFontInfo(pointSize).Family(wxFONTFAMILY_SWISS).Bold()));
        dc.SetTextForeground(colour);
        const wxSize extent = dc.GetTextExtent(text);
        // A text 7 pixels wide in a 17-pixel image starts at (17 - 7) / 2 = 5.
        dc.DrawText(text, (size.x - extent.x) / 2, (size.y - extent.y) / 2);
    }
    return bitmap.ConvertToImage();
}

void RegisterCommandImages() {
    // The function keeps a reference to its row, which stays valid because the table has static
    // storage.
    for (const Glyph& glyph : glyphs)
        if (!ZORPHasImage(glyph.name)) ZORPRegisterImage(glyph.name, [&glyph] {
                return DrawGlyphImage(wxSize(17, 17), glyph.text,
                                      wxColour(glyph.colour[0], glyph.colour[1], glyph.colour[2]), 9);
            });
}
