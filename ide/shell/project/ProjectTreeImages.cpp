/*
 * Composes the tree's pictures as SVG text from shared motifs and registers each under a name. One
 * index decides everything: 0 to 25 are fixed drawings, 26 to 36 printers with a submission order,
 * and from 37 on an element kind is combined with state marks. Registration walks the indexes,
 * takes the name from ProjectTreeImageName and leaves a callback that goes through Draw to
 * DrawingOf. Names and drawings come from separate tables read with the same arithmetic, so a
 * change to one must be matched in the other.
 */
#include "ProjectTreeImages.h"

#include "images/ZORPImages.h"

#include <wx/bmpbndl.h>

namespace {

// The position is the image index and must match fixedDrawings entry by entry. The last eleven
// names begin at 26, so order 3 is index 29, node_sub_3.
const char* const fixedNames[37] = {
    "node_project",    "node_cat_att",    "node_cat_res",    "node_cat_his",     "node_lsh_closed",
    "node_lsh_open",   "node_fsh_closed", "node_fsh_open",   "node_gsh_closed",  "node_gsh_open",
    "node_att_copy",   "node_att_name",   "node_att_ver",    "node_att_title",   "node_att_desc",
    "node_att_author", "node_att_key",    "node_mod_closed", "node_mod_open",    "node_mod_action",
    "node_his_add",    "node_his_remove", "node_his_modify", "node_his_move",    "node_his_acc",
    "node_his_dec",    "node_sub_0",      "node_sub_1",      "node_sub_2",       "node_sub_3",
    "node_sub_4",      "node_sub_5",      "node_sub_6",      "node_sub_7",       "node_sub_8",
    "node_sub_9",      "node_sub_N",
};

// The order must match kindDrawings. Together with the variants it fills the indexes from 37 on:
// 10 kinds times 7 variants make 70 pictures, 37 to 106, with all the kinds of one variant side by
// side.
const char* const kinds[10] = {"unk", "mis", "jdt", "seg", "img", "frm", "dbm", "eps", "dat", "fnt"};
// Each digit switches one mark: acceleration, used before, used now. There is no 111, so an
// accelerated element with both use marks has no picture of its own.
const char* const variants[7] = {"000", "001", "010", "011", "100", "101", "110"};

// The pictures are SVG drawings in the 30 x 17 cell, the motif in its left
// 17 columns and the state marks beside it. Letters and digits are strokes:
// the SVG loader draws no text.
#define TREE_PAGE "<path d='M3.5 1.5h7l3 3v11h-10z' fill='#fff' stroke='#555753'/>" \
    "<path d='M10.5 1.5v3h3' fill='none' stroke='#555753'/>"
// The folder motifs serve several scopes. Whatever a table entry appends is painted later and so
// lies on top, as the badges of the shared folders do.
#define TREE_FOLDER_CLOSED "<path d='M1.5 4.5v10h14v-9h-7l-2-2h-4z' fill='#edd400' stroke='#8f5902'/>"
#define TREE_FOLDER_OPEN \
    "<path d='M1.5 14.5v-11h4l2 2h7v3' fill='#c4a000' stroke='#8f5902'/>" \
    "<path d='M1.5 14.5l2.5-6.5h12.5l-2.5 6.5z' fill='#fce94f' stroke='#8f5902'/>"
// The place is pasted between string literals and must itself be a literal holding an SVG
// transform. That lets one bolt serve at full size for the history action and reduced as a mark on
// an element.
#define TREE_BOLT(place) \
    "<path transform='" place "' d='M5 0L0 8h3.5L1.5 16 9 6.5H5.5L8 0z' fill='#fcaf3e' stroke='#ce5c00' " \
    "stroke-width='.8'/>"
#define TREE_PRINTER \
    "<rect x='4.5' y='1.5' width='8' height='5' fill='#fff' stroke='#555753'/>" \
    "<rect x='1.5' y='5.5' width='14' height='7' rx='1' fill='#babdb6' stroke='#555753'/>" \
    "<rect x='4.5' y='10.5' width='8' height='5' fill='#fff' stroke='#555753'/>" \
    "<path d='M6 12.5h5M6 14h4' stroke='#888a85'/>"
// The argument is turned into text with #, so it must be a plain number: TREE_STACK(15) yields
// translate(15 0), which moves the stack right of the small page.
#define TREE_STACK(x) \
    "<g transform='translate(" #x " 0)'><path d='M2.5 1.5h6v9h-6z' fill='#fff' stroke='#555753'/>" \
    "<path d='M4.5 3.5h6v9h-6z' fill='#fff' stroke='#555753'/>" \
    "<path d='M6.5 5.5h6v9h-6z' fill='#fff' stroke='#555753'/></g>"
#define TREE_SMALL_PAGE(x) \
    "<path transform='translate(" #x " 0)' d='M1.5 3.5h5l2 2v8h-7z' fill='#fff' stroke='#555753'/>"
#define TREE_BALLOON \
    "<path d='M1.5 3.5a2 2 0 0 1 2-2h10a2 2 0 0 1 2 2v6a2 2 0 0 1-2 2h-6l-4 4v-4h0a2 2 0 0 1-2-2z' " \
    "fill='#fff' stroke='#204a87'/><circle cx='8.5' cy='3.8' r='1.1' fill='#204a87'/>" \
    "<path d='M8.5 5.8v4.5' stroke='#204a87' stroke-width='1.8'/>"
#define TREE_PENCIL "<path d='M8.5 15.5l.5-2.5 6-7 2 1.7-6 7z' fill='#edd400' stroke='#555753' stroke-width='.8'/>"

// Seven-segment digits (a..g), drawn as a printer's display beside the printer.
const char* const segmentsOf[10] = {"abcdef", "bc",      "abged", "abgcd",   "fgbc",
                                     "afgcd",  "afgedc", "abc",   "abcdefg", "abcdfg"};

// Joins the strokes of the digit's segments into one path. Each stroke begins with an absolute M,
// so they can follow one another in any order. The digit must be 0 to 9, as it indexes the table
// unchecked.
wxString Digit(int digit) {
    // Indexed by segment letter: a is the top bar, b and c the right side from above, d the
    // bottom, e and f the left side from below, g the middle. They span x 18 to 23, clear of the
    // printer that ends at 15.5. Digit 1 is "bc", the two right-hand strokes.
    static const char* const strokes[7] = {"M18 3.5h5", "M23 3.5v5", "M23 8.5v5", "M18 13.5h5",
                                           "M18 8.5v5", "M18 3.5v5", "M18 8.5h5"};
    wxString path;
    for (const char* segment = segmentsOf[digit]; *segment; ++segment) path += strokes[*segment - 'a'];
    return "<path d='" + path + "' fill='none' stroke='#000' stroke-width='1.6' stroke-linecap='round'/>";
}

// Parallel to fixedNames. The null entries from 26 on only keep the table at full length;
// DrawingOf builds those pictures itself and must never read them, since a null pointer cannot
// become a string.
const char* const fixedDrawings[37] = {
    // project: stacked document windows
    "<rect x='1.5' y='1.5' width='11' height='9' fill='#d3d7cf' stroke='#2e3436'/>"
    "<rect x='1.5' y='1.5' width='11' height='2' fill='#729fcf'/>"
    "<rect x='4.5' y='5.5' width='11' height='9' fill='#fff' stroke='#2e3436'/>"
    "<rect x='4.5' y='5.5' width='11' height='2' fill='#3465a4'/>",
    // attributes: an information balloon
    TREE_BALLOON,
    // resources: documents with ones and zeros
    "<path d='M1.5 1.5h8v11h-8z' fill='#eeeeec' stroke='#555753'/>"
    "<path d='M5.5 4.5h7l2 2v9h-9z' fill='#fff' stroke='#555753'/>"
    "<path d='M8 7v3M12 11v3' stroke='#204a87' stroke-width='1.2'/>"
    "<ellipse cx='11.5' cy='8.5' rx='1.2' ry='1.6' fill='none' stroke='#204a87'/>"
    "<ellipse cx='8.5' cy='12.5' rx='1.2' ry='1.6' fill='none' stroke='#204a87'/>",
    // history: a clipboard with a pencil
    "<rect x='1.5' y='2.5' width='11' height='13' rx='1' fill='#c17d11' stroke='#8f5902'/>"
    "<rect x='3' y='4' width='8' height='10' fill='#fff'/>"
    "<rect x='4.5' y='1' width='5' height='3' fill='#888a85'/>"
    "<path d='M4.5 6.5h5M4.5 8.5h5M4.5 10.5h3' stroke='#888a85'/>" TREE_PENCIL,
    // local, folder shared and global shared folders, closed and open
    TREE_FOLDER_CLOSED,
    TREE_FOLDER_OPEN,
    TREE_FOLDER_CLOSED 
        "<circle cx='12' cy='11' r='1.5' fill='#3465a4'/><circle cx='8' cy='11' r='1.5' fill='#3465a4'/>",
    TREE_FOLDER_OPEN "<circle cx='12' cy='11' r='1.5' fill='#3465a4'/><circle cx='8' cy='11' r='1.5' fill='#3465a4'/>",
    TREE_FOLDER_CLOSED "<circle cx='10' cy='10' r='3' fill='#729fcf' stroke='#204a87' stroke-width='.8'/>"
        "<path d='M7 10h6M10 7v6' stroke='#204a87' stroke-width='.6'/>",
    TREE_FOLDER_OPEN "<circle cx='10' cy='11' r='3' fill='#729fcf' stroke='#204a87' stroke-width='.8'/>"
        "<path d='M7 11h6M10 8v6' stroke='#204a87' stroke-width='.6'/>",
    // attributes: copyright, name (balloon), version, title, description, author, key
    "<circle cx='8.5' cy='8.5' r='6.5' fill='#fff' stroke='#204a87' stroke-width='1.4'/>"
    "<path d='M11 6.5a3 3 0 1 0 0 4' fill='none' stroke='#204a87' stroke-width='1.4'/>",
    TREE_BALLOON,
    "<path d='M3 3l5.5 11L14 3' fill='none' stroke='#204a87' stroke-width='2'/>",
    "<path d='M2.5 3h12M8.5 3v11' fill='none' stroke='#204a87' stroke-width='2'/>",
    "<path d='M4 3v11h3a5.5 5.5 0 0 0 0-11z' fill='none' stroke='#204a87' stroke-width='2'/>",
    "<circle cx='8.5' cy='5' r='3' fill='#204a87'/><path d='M2.5 15.5a6 6 0 0 1 12 0z' fill='#204a87'/>",
    "<circle cx='5' cy='8.5' r='3.5' fill='none' stroke='#c4a000' stroke-width='2'/>"
    "<path d='M8.5 8.5h7M12.5 8.5v3M15 8.5v3' stroke='#c4a000' stroke-width='2'/>",
    // modification folders, closed and open; an action: a blue check mark
    TREE_FOLDER_CLOSED,
    TREE_FOLDER_OPEN,
    "<path d='M2.5 8.5l4 4.5 8.5-10' fill='none' stroke='#3465a4' stroke-width='2.5'/>",
    // history actions: added, removed, modified, moved, accelerated, decelerated
    TREE_SMALL_PAGE(0) 
        "<path d='M10 8.5h4M12.5 6l2.5 2.5-2.5 2.5' fill='none' stroke='#4e9a06' stroke-width='1.5'/>" TREE_STACK(15),
    TREE_SMALL_PAGE(0) 
        "<path d='M11 8.5h4M13.5 6L11 8.5l2.5 2.5' fill='none' stroke='#cc0000' stroke-width='1.5'/>" TREE_STACK(15),
    TREE_PAGE "<path d='M6 5.5h4M6 8h5' stroke='#888a85'/>" TREE_PENCIL,
    "<path d='M.5 6.5v8h8v-7h-4l-1-1z' fill='#edd400' stroke='#8f5902'/>"
    "<path d='M18.5 6.5v8h8v-7h-4l-1-1z' fill='#edd400' stroke='#8f5902'/>"
    "<path d='M10.5 1.5h5v7h-5z' fill='#fff' stroke='#555753'/>"
    "<path d='M9 11.5h9M15.5 9l2.5 2.5-2.5 2.5' fill='none' stroke='#3465a4' stroke-width='1.4'/>",
    TREE_BOLT("translate(4 0)"),
    "<path d='M1 15.5h14l1-1c-2 0-2-3-4-3' fill='#888a85' stroke='#555753' stroke-width='.8'/>"
    "<circle cx='7.5' cy='9' r='5' fill='#babdb6' stroke='#555753'/>"
    "<path d='M7.5 9a1.6 1.6 0 1 1 1.6 1.6 3 3 0 1 1 1.5-4.5' fill='none' stroke='#555753' stroke-width='.9'/>"
    "<path d='M13.5 12l1-4.5M15 12l2-3.5' stroke='#555753' stroke-width='.9'/>",
    // submission elements: a printer with its order, a gear for 0, two dashes above 9
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

// The motif of each element kind.
const char* const kindDrawings[10] = {
    TREE_PAGE "<path d='M5.5 5.5h6M5.5 8h6M5.5 10.5h6M5.5 13h4' stroke='#3465a4'/>",                      // unk
    TREE_PAGE,                                                                                               // mis
    TREE_PAGE,                                                                                               // jdt
    TREE_PAGE 
        "<path d='M10.5 3.5h-3a1.5 1.5 0 0 0 0 3h1.5a1.5 1.5 0 0 1 0 3h-3' fill='none' stroke='#75507b' "
        "stroke-width='1.3'/>"
              "<circle cx='6.5' cy='12.5' r='1.8' fill='#2e3436'/>"
              "<circle cx='10.5' cy='12.5' r='1.8' fill='#2e3436'/>",  // seg
    "<rect x='1.5' y='3.5' width='14' height='11' fill='#fff' stroke='#555753'/>"
    "<path d='M2 14l4.5-5.5 3 3.5 2-2 4 4z' fill='#4e9a06'/>"
    "<circle cx='12' cy='6.5' r='1.6' fill='#edd400'/>",                                                     // img
    TREE_PAGE "<path d='M6 10V3.5h4.5M6 6.5h3.5' fill='none' stroke='#204a87' stroke-width='1.3'/>"
              "<circle cx='6.5' cy='12.5' r='1.8' fill='#2e3436'/>"
              "<circle cx='10.5' cy='12.5' r='1.8' fill='#2e3436'/>",  // frm
    TREE_PAGE,                                                                                               // dbm
    TREE_PAGE "<path d='M8.5 5l4 8h-8z' fill='#06989a' stroke='#055' stroke-width='.8'/>",                  // eps
    TREE_PAGE 
        "<path d='M5.5 5.5h6v8h-6zM5.5 8.5h6M5.5 11h6M8.5 5.5v8' fill='none' stroke='#4e9a06' "
        "stroke-width='.9'/>",  // dat
    "<path d='M5 15l3.5-12h5.5M6.7 9h4.5' fill='none' stroke='#204a87' stroke-width='2'/>",                 // fnt
};

const char UsedNowMark[] = "<path d='M18 9l3 4 7-10' fill='none' stroke='#0000ff' stroke-width='3'/>";
// The same tick drawn twice, wide in blue and then narrow in white, which leaves an outline. It
// thus differs from the solid tick for current use by shape and not only by colour.
const char UsedBeforeMark[] =
    "<path d='M18 9l3 4 7-10' fill='none' stroke='#0000ff' stroke-width='3.4'/>"
    "<path d='M18 9l3 4 7-10' fill='none' stroke='#fff' stroke-width='1.4'/>";
const char SparkleMark[] = 
    "<path d='M23 1l1.3 4.7L29 7l-4.7 1.3L23 13l-1.3-4.7L17 7l4.7-1.3z' fill='#fce94f' stroke='#c4a000' "
    "stroke-width='.8'/>";

// Turns an index into SVG content without the outer svg element, which Draw adds. The ranges are
// tested from the top down, so each test can rely on the higher ones being dealt with. The index
// must be in range; nothing checks it here.
wxString DrawingOf(int index) {
    if (index >= 37) {
        // The remainder gives the kind and the quotient the variant. Index 92 is 55 past the
        // start: kind 5, frm, and variant 5, "101", so the form page gets a bolt and the solid
        // tick.
        const int kind = (index - 37) % 10;
        const char* bits = variants[(index - 37) / 10];
        wxString drawing = kindDrawings[kind];
        if (bits[0] == '1') drawing += TREE_BOLT("translate(10 1) scale(.7)");
        // Both use marks together must be tested first, or the single tests would catch that case
        // and the sparkle would never appear. All three marks share the right part of the cell, so
        // only one is drawn, while the bolt is independent of them.
        if (bits[1] == '1' && bits[2] == '1')
            drawing += SparkleMark;
        else if (bits[2] == '1')
            drawing += UsedNowMark;
        else if (bits[1] == '1')
            drawing += UsedBeforeMark;
        return drawing;
    }
    if (index >= 26) {
        // Index 26 is order 0 and 35 is order 9. 36 stands for all higher orders, which do not fit
        // one digit and get two dashes instead.
        const int order = index - 26;
        if (order == 10) return wxString(TREE_PRINTER) + 
            "<path d='M18 8.5h3M23 8.5h3' stroke='#000' stroke-width='1.6'/>";
        if (order == 0)
            return wxString(TREE_PRINTER) +
                   "<circle cx='22' cy='8.5' r='2.6' fill='none' stroke='#3465a4' stroke-width='2'/>"
                   "<path d='M22 3v2M22 12v2M16.5 8.5h2M25.5 8.5h2M18 4.5l1.4 1.4M24.6 11.1L26 12.5"
                   "M18 12.5l1.4-1.4M24.6 5.9L26 4.5' "
                   "stroke='#3465a4' stroke-width='1.6'/>";
        return wxString(TREE_PRINTER) + Digit(order);
    }
    return fixedDrawings[index];
}

#undef TREE_PAGE
#undef TREE_FOLDER_CLOSED
#undef TREE_FOLDER_OPEN
#undef TREE_BOLT
#undef TREE_PRINTER
#undef TREE_STACK
#undef TREE_SMALL_PAGE
#undef TREE_PENCIL
#undef TREE_BALLOON

// Renders the SVG at exactly the cell size and lays it on white, so the resulting image is opaque.
wxImage Draw(int index) {
    const wxSize size(30, 17);
    const wxString svg = "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='17' viewBox='0 0 30 17'>" +
                         DrawingOf(index) + "</svg>";
    // The false skips clearing the pixels, so the white fill that follows is required and not just
    // decoration.
    wxImage image(size.x, size.y, false);
    image.SetRGB(wxRect(size), 255, 255, 255);
    const wxBitmap drawing = wxBitmapBundle::FromSVG(svg.utf8_str(), size).GetBitmap(size);
    // Blending keeps the smooth edges of the strokes against the white. If the SVG cannot be
    // rendered, the cell stays blank white and the caller still gets an image of the right size.
    if (drawing.IsOk()) image.Paste(drawing.ConvertToImage(), 0, 0, wxIMAGE_ALPHA_BLEND_COMPOSE);
    return image;
}

}  // namespace

// An index out of range gives an empty name. The rest follows the split used in DrawingOf: 58 is
// 21 past 37, so kind 1 and variant 2 give node_res_mis_010.
wxString ProjectTreeImageName(int index) {
    if (index < 0 || index >= ProjectTreeImageCount) return wxString();
    if (index < 37) return fixedNames[index];
    return wxString::Format("node_res_%s_%s", kinds[(index - 37) % 10], variants[(index - 37) / 10]);
}

// Can be called repeatedly: a name that already has an image is passed over, so an image
// registered earlier under the same name takes precedence over the drawing.
void RegisterProjectTreeImages() {
    for (int index = 0; index < ProjectTreeImageCount; ++index) {
        const wxString name = ProjectTreeImageName(index);
        // The index is captured by value, so each callback keeps its own number after the loop has
        // moved on.
        if (!ZORPHasImage(name)) ZORPRegisterImage(name, [index] { return Draw(index); });
    }
}
