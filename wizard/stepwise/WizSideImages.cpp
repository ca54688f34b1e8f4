/*
 * Draws the wizard's side pictures in memory and registers each with the image registry as a
 * callback under its name. Loading a bitmap runs the registration first, so a caller needs no
 * set-up call before it. The colours depend on client and image type, the sheets on the size
 * alone.
 */
#include "WizSideImages.h"

#include "images/ZORPImages.h"

#include <cmath>

namespace zorpwiz {

namespace {

// A vertical band shading from one colour to another with a few page-like
// sheets stacked on it: the look of "a new document".
wxImage DrawSideImage(bool large, const unsigned char top[3], const unsigned char bottom[3]) {
    const int width = large ? 150 : 120;
    const int height = large ? 380 : 300;
    wxImage image(width, height);
    for (int y = 0; y < height; ++y) {
        // Runs from 0 in the top row to 1 in the bottom row; halfway, a channel going from 40 to
        // 150 becomes 95.
        const double t = double(y) / (height - 1);
        const auto mix = [t](unsigned char a, unsigned char b) {
            return static_cast<unsigned char>(std::lround(a + (b - a) * t));
        };
        for (int x = 0; x < width; ++x) image.SetRGB(x, y, mix(top[0], bottom[0]), mix(top[1], bottom[1]), mix(top[2], bottom[2]));
    }
    // In the small image each sheet is 60 by 78, the first at (24, 100) and each next one 10
    // further right and down, so later sheets cover earlier ones.
    const int sheetW = width / 2, sheetH = sheetW * 13 / 10;
    for (int sheet = 0; sheet < 3; ++sheet) {
        const int left = width / 5 + sheet * width / 12;
        const int topEdge = height / 3 + sheet * width / 12;
        for (int y = topEdge; y < topEdge + sheetH && y < height; ++y)
            for (int x = left; x < left + sheetW && x < width; ++x) {
                const bool edge = x == left || y == topEdge || x == left + sheetW - 1 || y == topEdge + sheetH - 1;
                // Only the front sheet gets text rules: every eighth row from its row 6, kept
                // clear of the side edges.
                const bool line = sheet == 2 && (y - topEdge) % 8 == 6 && x > left + 4 && x < left + sheetW - 5;
                const unsigned char v = edge ? 90 : line ? 160 : 250;
                image.SetRGB(x, y, v, v, v);
            }
    }
    return image;
}

}  // namespace

wxString SideImageName(const wxString& clientType, bool large, const wxString& imageType) {
    return wxString("WIZ_") + (clientType == "kel" ? "KELM" : "TESK") + (large ? "_L" : "_S") +
           (imageType == "yt" ? "_YT" : "_HV");
}

void RegisterWizardSideImages() {
    // Colour sets: HV blues, YT greens; the explorer client is warmer.
    static const unsigned char colours[2][2][2][3] = {
        {{{40, 70, 140}, {150, 190, 235}}, {{30, 100, 60}, {160, 220, 170}}},    // TESK: HV, YT
        {{{110, 50, 40}, {235, 180, 140}}, {{90, 80, 30}, {230, 215, 140}}},     // KELM: HV, YT
    };
    for (int client = 0; client < 2; ++client)
        for (int large = 0; large < 2; ++large)
            for (int set = 0; set < 2; ++set) {
                const wxString name = SideImageName(client ? "kel" : "tsk", large != 0, set ? "yt" : "hv");
                // Makes repeated calls harmless: a name the registry already has keeps its
                // picture.
                if (ZORPHasImage(name)) continue;
                const unsigned char* top = colours[client][set][0];
                const unsigned char* bottom = colours[client][set][1];
                const bool big = large != 0;
                // The callback keeps plain pointers into the colour table, which stay valid
                // because that table is static.
                ZORPRegisterImage(name, [big, top, bottom] { return DrawSideImage(big, top, bottom); });
            }
}

wxBitmap LoadWizardSideBitmap(const wxString& name) {
    RegisterWizardSideImages();
    return ZORPGetBitmap(name);
}

}  // namespace zorpwiz
