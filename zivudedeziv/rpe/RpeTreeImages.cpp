/*
 * Supplies the pictures of the RPE and XPD trees and a helper that adds tree items with converted
 * text. Pictures are looked up in the image registry by name; a missing name is first registered
 * with a function that draws a simple icon, so the list can be filled either way.
 */
#include "RpeTreeImages.h"

#include <wx/image.h>
#include <wx/imaglist.h>

#include "MyTreeCtrl.h"
#include "FieldText.h"
#include "MyTextCtrl.h"
#include "images/ZORPImages.h"

namespace {

// A folder-like square for parents, a small dot for children; selected
// images are drawn darker.
wxImage DrawIcon(bool parent, bool selected) {
    wxImage image(16, 16);
    image.InitAlpha();
    const unsigned char shade = selected ? 40 : 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Both bounds are inclusive: a child dot covers 5 to 10, six pixels each way.
            const bool inside = parent ? (x >= 2 && x <= 13 && y >= 4 && y <= 12) : (x >= 5 && x <= 10 && y >= 5 && y <= 10);
            image.SetRGB(x, y, parent ? 220 - shade : 90 - shade / 2, parent ? 180 - shade : 120 - shade / 2,
                         parent ? 60 : 200 - shade);
            image.SetAlpha(x, y, inside ? 255 : 0);
        }
    return image;
}

}  // namespace

wxImageList* MakeRpeTreeImages() {
    static const struct {
        const char* name;
        bool parent, selected;
    } kIcons[] = {{"IC_PARENT", true, false}, {"IC_CHILD", false, false}, {"IC_PARENTSEL", true, true},
                  {"IC_CHILDSEL", false, true}};
    auto* list = new wxImageList(16, 16, true, 4);
    for (const auto& icon : kIcons) {
        if (!ZORPHasImage(icon.name)) {
            const bool parent = icon.parent, selected = icon.selected;
            ZORPRegisterImage(icon.name, [parent, selected] { return DrawIcon(parent, selected); });
        }
        // The order of adding sets the list index, so kIcons must stay in the order of
        // RpeTreeImage.
        list->Add(ZORPGetBitmap(icon.name));
    }
    return list;
}

wxTreeItemId MyTreeCtrl::AppendItemString(const wxTreeItemId& parent, const wxString& text, int image,
                                          int selectedImage, wxTreeItemData* data) {
    return AppendItem(parent, FieldBytesToText(ToListDisplayText(text), DialogCodePage(this)), image, selectedImage,
                      data);
}
