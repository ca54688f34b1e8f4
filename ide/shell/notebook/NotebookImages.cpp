/*
 * Holds the notebook's tab pictures as SVG fragments and turns them into an image list.
 * Registration stores a function per name that renders the fragment. Building the list registers
 * first, then fetches each picture by name, crops it, recolours it and appends it, so the order of
 * appending fixes the index a tab uses.
 */
#include "NotebookImages.h"

#include "images/ZORPImages.h"
#include "images/ZORPMaskedBitmap.h"
#include "images/ZORPToolArt.h"

#include <wx/bitmap.h>
#include <wx/imaglist.h>

namespace {

struct TabPicture {
    const char* name;
    const char* drawing;  // inside a 24 x 24 box
};

// Expands to a string literal that joins with the literal after it, so the page outline is drawn
// first and the mark on top.
#define SHEET "<path d='M4 1h11l5 5v17H4z' fill='#fff' stroke='#444' stroke-width='1.6'/>"

// A picture of each kind of resource, and the mark of the selected tab.
const TabPicture pictures[] = {
    {"res_unk", "<path d='M4 1h11l5 5v17H4z' fill='#eee' stroke='#777' stroke-width='1.6' stroke-dasharray='3 2'/>"},
    {"res_mis", SHEET "<path d='M7 9l10 10M17 9L7 19' stroke='#c00' stroke-width='2.5'/>"},
    {"res_jdt", "<path d='M1 6h22v4a2 2 0 0 0 0 4v4H1v-4a2 2 0 0 0 0-4z' fill='#729fcf' stroke='#204a87' "
                "stroke-width='1.5'/><path d='M6 10h12M6 14h8' stroke='#fff' stroke-width='1.8'/>"},
    {"res_seg", SHEET "<path d='M6 19C8 7 13 21 18 9' fill='none' stroke='#75507b' stroke-width='2.2'/>"},
    {"res_img", "<rect x='1' y='3' width='22' height='18' fill='#fff' stroke='#444' stroke-width='1.5'/>"
                "<path d='M2 20l7-8 4 5 3-3 6 6z' fill='#4e9a06'/><circle cx='17' cy='8' r='2.5' fill='#edd400'/>"},
    {"res_frm", SHEET "<rect x='7' y='8' width='10' height='4' fill='#3465a4'/><rect x='7' y='15' width='10' "
                      "height='4' fill='#3465a4'/>"},
    {"res_dbm", "<ellipse cx='12' cy='5' rx='9' ry='3.5' fill='#ad7fa8' stroke='#5c3566' stroke-width='1.5'/>"
                "<path d='M3 5v14c0 2 4 3.5 9 3.5s9-1.5 9-3.5V5' fill='#ad7fa8' stroke='#5c3566' "
                "stroke-width='1.5'/><path d='M3 12c0 2 4 3.5 9 3.5s9-1.5 9-3.5' fill='none' stroke='#5c3566' "
                "stroke-width='1.5'/>"},
    {"res_eps", SHEET "<path d='M12 8l6 11H6z' fill='#06989a' stroke='#055' stroke-width='1'/>"},
    {"res_fnt", "<path d='M3 21L12 2l9 19' fill='none' stroke='#000' stroke-width='3'/><path d='M7 14h10' "
                "stroke='#000' stroke-width='2.5'/><path d='M1 22h22' stroke='#cc0000' stroke-width='2'/>"},
    {"res_sel", "<path d='M5 3l15 9-15 9z' fill='#cc0000'/>"},
};

#undef SHEET

// Bitmap of each resource type code (0..15).
const char* const byType[16] = {"res_unk", "res_mis", "res_jdt", "res_seg", "res_img", "res_frm",
                                "res_dbm", "res_eps", "res_fnt", "res_fnt", "res_fnt", "res_fnt",
                                "res_unk", "res_unk", "res_unk", "res_dbm"};

// Pictures are rendered 16 wide and 15 high, and the crop must lie inside them. An image
// registered earlier under one of these names therefore has to be at least 15 x 15 too.
constexpr int ImageSide = 15;

// The picture's left 15 columns with its key colour painted over.
wxBitmap TabBitmap(const char* name, wxColour& key) {
    wxBitmap bitmap(ZORPGetImage(name).GetSubImage(wxRect(0, 0, ImageSide, ImageSide)));
    ReplaceColorWithBackground(bitmap, key);
    return bitmap;
}

}  // namespace

// A name that is already registered keeps its image, so repeated calls are harmless. The stored
// lambdas refer to entries of the constant array, which lives as long as the program.
void RegisterResourceTabImages() {
    for (const TabPicture& picture : pictures)
        if (!ZORPHasImage(picture.name))
            ZORPRegisterImage(picture.name, [&picture] { return ZORPDrawingImage(picture.drawing, wxSize(16, 15)); });
}

wxImageList* CreateResourceTabImageList(bool selectedIcon) {
    RegisterResourceTabImages();
    wxColour key = GetBackgroundColor("cmd_blank");
    auto* images = new wxImageList(ImageSide, ImageSide, false, 1);
    // Shared pictures are added once per code, for example res_fnt four times for codes 8 to 11,
    // so that index and type code stay equal.
    for (const char* name : byType) images->Add(TabBitmap(name, key));
    if (selectedIcon) {
        const wxBitmap selected = TabBitmap("res_sel", key);
        // The repeated icon lets a tab switch to its selected look by adding 16 to its index: code
        // 4 becomes 20.
        for (int i = 0; i < 16; ++i) images->Add(selected);
    }
    return images;
}
