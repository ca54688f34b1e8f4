// Readers of the optional trailing operands of the two-dimensional barcode
// commands (scale, rotation and alignment; the option array), and the scale
// text between the source's factor and the dialogs' percentage.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class EditRequest;
class ZORPTokenIterator;

// The group "scale rotation alignment" right before the iterator (which
// stands on the keyword). `found` false: no group (the iterator is back where
// it was). False when an alignment stands there without a valid rotation and
// scale before it. Doubtful values are named in one box ("Invalid Parameter
// Value"); outputs not read keep their contents.
bool ReadScaleRotateAlign(EditRequest& request, ZORPTokenIterator& it, wxString& scale, wxString& rotation,
                          wxString& alignment, bool& found);

// The option array before the iterator as key, value pairs, the last option
// first. True with no pairs when no array stands there; false (no pairs) when
// nothing precedes the iterator or a value has no key.
bool ReadOptionArray(EditRequest& request, ZORPTokenIterator& it, wxArrayString& pairs);
inline bool ReadKeyValueArray(EditRequest& request, ZORPTokenIterator& it, wxArrayString& pairs) {
    return ReadOptionArray(request, it, pairs);
}

// The nine alignment codes.
bool IsAlignmentCode(double value);

// A scale factor as a percentage and back, by moving the decimal point in the
// text, so an unchanged value is written back as it was read: "1" → "100",
// ".5" → "50", "1.255" → "125.5"; "100" → "1.00", "125.5" → "1.255". Texts
// that are no plain decimal number are returned unchanged.
wxString ScaleFactorToPercent(const wxString& factor);
wxString ScalePercentToFactor(const wxString& percent);
