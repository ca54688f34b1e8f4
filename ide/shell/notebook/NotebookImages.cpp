#include "NotebookImages.h"

#include "CommandImages.h"
#include "ZORPImages.h"
#include "ZORPMaskedBitmap.h"

#include <wx/bitmap.h>
#include <wx/imaglist.h>

namespace {

struct TabPicture {
    const char* name;
    const char* text;
    unsigned char colour[3];
};

const TabPicture pictures[] = {
    {"res_unk", "?", {96, 96, 96}}, {"res_mis", "m", {128, 0, 0}}, {"res_jdt", "J", {0, 0, 128}},
    {"res_seg", "S", {0, 96, 0}},   {"res_img", "I", {128, 96, 0}}, {"res_frm", "F", {0, 0, 128}},
    {"res_dbm", "B", {96, 0, 96}},  {"res_eps", "E", {0, 96, 96}},  {"res_fnt", "f", {0, 0, 0}},
    {"res_sel", ">", {192, 0, 0}},
};

// Bitmap of each resource type code (0..15).
const char* const byType[16] = {"res_unk", "res_mis", "res_jdt", "res_seg", "res_img", "res_frm",
                                "res_dbm", "res_eps", "res_fnt", "res_fnt", "res_fnt", "res_fnt",
                                "res_unk", "res_unk", "res_unk", "res_dbm"};

constexpr int ImageSide = 15;

// The picture's left 15 columns with its key colour painted over.
wxBitmap TabBitmap(const char* name, wxColour& key) {
    wxBitmap bitmap(ZORPGetImage(name).GetSubImage(wxRect(0, 0, ImageSide, ImageSide)));
    ReplaceColorWithBackground(bitmap, key);
    return bitmap;
}

}  // namespace

void RegisterResourceTabImages() {
    for (const TabPicture& picture : pictures)
        if (!ZORPHasImage(picture.name))
            ZORPRegisterImage(picture.name, [&picture] {
                return DrawGlyphImage(wxSize(16, 15), picture.text,
                                      wxColour(picture.colour[0], picture.colour[1], picture.colour[2]), 8);
            });
}

wxImageList* CreateResourceTabImageList(bool selectedIcon) {
    RegisterResourceTabImages();
    wxColour key = GetBackgroundColor("cmd_blank");
    auto* images = new wxImageList(ImageSide, ImageSide, false, 1);
    for (const char* name : byType) images->Add(TabBitmap(name, key));
    if (selectedIcon) {
        const wxBitmap selected = TabBitmap("res_sel", key);
        for (int i = 0; i < 16; ++i) images->Add(selected);
    }
    return images;
}
