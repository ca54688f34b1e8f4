// The chooser's three 32 x 32 icons, drawn here: a form sheet, a table of
// records and a page of text lines.
#include "WizardSelect.h"

#include "images/ZORPImages.h"

#include <wx/image.h>

namespace zorpwiz {

namespace {

// Drawn pixel by pixel so the registry can make them without a display.
struct ClassicIconCanvas {
    wxImage image{32, 32};
    ClassicIconCanvas() {
        image.SetRGB(wxRect(0, 0, 32, 32), 255, 255, 255);
        image.SetMaskColour(255, 255, 255);
    }
    void Fill(int x, int y, int w, int h, unsigned char r, unsigned char g, unsigned char b) {
        image.SetRGB(wxRect(x, y, w, h), r, g, b);
    }
    void Frame(int x, int y, int w, int h) {
        Fill(x, y, w, 1, 0, 0, 0);
        Fill(x, y + h - 1, w, 1, 0, 0, 0);
        Fill(x, y, 1, h, 0, 0, 0);
        Fill(x + w - 1, y, 1, h, 0, 0, 0);
    }
};

wxImage DrawClassicIcon(int kind) {
    ClassicIconCanvas c;
    c.Fill(5, 2, 22, 28, 255, 255, 224);
    c.Frame(5, 2, 22, 28);
    switch (kind) {
        case 1:  // form: a header band and two boxes
            c.Fill(7, 4, 18, 5, 0, 90, 170);
            c.Frame(8, 12, 16, 6);
            c.Frame(8, 20, 16, 7);
            break;
        case 2:  // database mode: a grid of records
            for (int y = 6; y <= 26; y += 5) c.Fill(7, y, 19, 1, 0, 120, 0);
            for (int x = 7; x <= 25; x += 6) c.Fill(x, 6, 1, 21, 0, 120, 0);
            break;
        default:  // line mode: lines of text
            for (int y = 6; y <= 26; y += 3) c.Fill(8, y, 4 + (y * 7) % 13, 1, 150, 0, 0);
            break;
    }
    return c.image;
}

}  // namespace

void RegisterClassicWizardIcons() {
    for (const WizardChoice* c = WizardChoices; c->kind != -1; ++c) {
        if (ZORPHasImage(c->icon)) continue;
        const int kind = c->kind;
        ZORPRegisterImage(c->icon, [kind] { return DrawClassicIcon(kind); });
    }
}

}  // namespace zorpwiz
