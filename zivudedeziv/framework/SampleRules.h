// Plain rules of the font and colour samples: what a BAT-key sample shows,
// the program of a colour sample, and where a sample goes when its slot is
// clipped by a scrolled window.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

struct ColorSampleSlot;

// Font, text and text colour of the sample of a BAT key ("/" added in front
// of the name when missing).
struct BATSample {
    wxString batName;
    wxString font;
    wxString text;
    wxString textColor;
};
BATSample BATSampleFor(wxString batName);

// The shown text, size and program of a colour sample. `gradient` tells
// whether the value is a gradient array or a gradient colour key.
struct ColorSampleProgram {
    wxString shownText;
    int width = 0;
    int height = 0;
    wxString program;
};
ColorSampleProgram MakeColorSampleProgram(const wxString& value, const wxString& companion, int size, bool gradient,
                                          const wxString& noColorText, const wxString& noPatternText,
                                          const wxString& colorDefinition, const wxString& patternDefinition);

// Whether a colour value is a gradient array ("... /V]", "... /H]").
bool IsGradientArray(const wxString& value);

// Where a slot's sample is drawn and how much of it shows.
struct SamplePlace {
    int left = 0, top = 0;
    int visibleWidth = 0, visibleHeight = 0;
    bool clippedLeft = false, clippedTop = false;
};
SamplePlace PlaceSample(const ColorSampleSlot& slot, int originX, int originY);

// The part of a sample bitmap of the given size that is drawn: from
// (S - VW, S - VH) where clipped, VW by VH, kept inside the bitmap (empty
// when nothing of it is left).
wxRect SampleSourceRect(const SamplePlace& place, int size, const wxSize& bitmap);
