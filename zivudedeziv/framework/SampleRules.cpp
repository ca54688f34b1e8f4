/*
 * Decides how font and colour samples look and where they go, without drawing anything. A BAT
 * key's name selects its font, text and text colour by pattern, while a colour sample gets a size
 * and a program text. Placing takes two steps: PlaceSample clips a slot to its window limits, and
 * SampleSourceRect turns that result into the matching piece of the bitmap.
 */
#include "SampleRules.h"

#include <algorithm>

#include "MyDialog.h"

BATSample BATSampleFor(wxString batName) {
    if (!batName.StartsWith("/")) batName.Prepend("/");
    BATSample s;
    s.batName = batName;
    s.font = "/NHEB";
    s.text = batName.Matches("*C_*") ? "12" : "ABC def 123456";
    // Exactly one character must follow "_XDRK". A name holding one of the four excluded parts
    // keeps black text unless it also matches "/P?_BL*".
    const bool darkBand = batName.Matches("*_XDRK?") && !batName.Contains("CB_") && !batName.Contains("CC_") &&
                          !batName.Contains("SB_") && !batName.Contains("SC_");
    s.textColor = batName.Matches("/P?_BL*") || darkBand ? "/WHITE" : "/BLACK";
    return s;
}

bool IsGradientArray(const wxString& value) { return value.Matches("*/V]") || value.Matches("*/H]"); }

ColorSampleProgram MakeColorSampleProgram(const wxString& value, const wxString& companion, int size, bool gradient,
                                          const wxString& noColorText, const wxString& noPatternText,
                                          const wxString& colorDefinition, const wxString& patternDefinition) {
    ColorSampleProgram p;
    if (companion == noPatternText)
        p.shownText = value;
    else if (value == noColorText)
        p.shownText = companion;
    else
        p.shownText = "[" + value + " " + companion + "]";
    int w = size, h = size;
    if (gradient && size < 32) h = size + 1;
    // A companion forces sides of at least 32 and makes them unequal: taller without a pattern
    // definition, wider with one. Size 20 gives 32 by 33 or 33 by 32, and size 40 gives 40 by 41
    // or 41 by 40.
    if (companion != noPatternText) {
        if (size < 32 || h < 32) w = h = 32;
        if (patternDefinition.empty()) {
            if (h <= w) h = w + 1;
        } else if (w <= h) {
            w = h + 1;
        }
    }
    p.width = w;
    p.height = h;
    p.program << "{POINT SETUNIT ILAND ORITL\n" << colorDefinition << patternDefinition;
    p.program << wxString::Format("0 0 %d %d %s DRAWB\n} FSHOW\n", w, h, p.shownText);
    return p;
}

namespace {

// One axis of the clipping rule: start, visible extent, clipped at the start.
void ClipAxis(int& start, int size, int clipLow, int clipHigh, int offset, int& visible, bool& clippedLow) {
    clippedLow = false;
    if (clipLow != -1 && start < clipLow) {
        // With start 4, size 20 and clipLow 10, six units are cut and 14 stay visible.
        visible = std::max(0, size - (clipLow - start));
        start = clipLow;
        clippedLow = true;
    } else if (clipHigh != -1 && start + size > clipHigh && start + size - clipHigh > offset) {
        // An overhang up to offset still counts as fully visible. With start 90, size 20, clipHigh
        // 100 and offset 4, the overhang is 10, so 4 + 100 - 90 = 14 shows.
        visible = std::max(0, offset + clipHigh - start);
    } else {
        visible = size;
    }
}

}  // namespace

SamplePlace PlaceSample(const ColorSampleSlot& slot, int originX, int originY) {
    SamplePlace p;
    // The slot with colour id 6048 ignores the origin; the others are shifted before clipping, so
    // the clip limits are compared with shifted positions.
    const bool moves = slot.colorId != 6048;
    p.left = slot.left + (moves ? originX : 0);
    p.top = slot.top + (moves ? originY : 0);
    ClipAxis(p.left, slot.size, slot.clipLeft, slot.clipRight, slot.offsetX, p.visibleWidth, p.clippedLeft);
    ClipAxis(p.top, slot.size, slot.clipTop, slot.clipBottom, slot.offsetY, p.visibleHeight, p.clippedTop);
    return p;
}

wxRect SampleSourceRect(const SamplePlace& place, int size, const wxSize& bitmap) {
    // A slot cut at its start shows the far end of the sample: size 20 with 14 visible reads from
    // x = 6.
    const int x = place.clippedLeft ? size - place.visibleWidth : 0;
    const int y = place.clippedTop ? size - place.visibleHeight : 0;
    // A sample narrower or shorter than the slot (a short render, a GEP
    // sample VW wide read at S - VW) is cut to what the bitmap holds.
    const wxRect wanted(x, y, place.visibleWidth, place.visibleHeight);
    const wxRect inside = wanted.Intersect(wxRect(wxPoint(0, 0), bitmap));
    return inside.width > 0 && inside.height > 0 ? inside : wxRect();
}
