// How far a static box's caption reaches below the box's top: a control the
// box frames stands below it (GTK draws the frame's top line through the
// caption's middle; a box without a caption has the line at its top).
#pragma once

#include <wx/statbox.h>

inline int FrameCaptionHeight(const wxStaticBox* box) {
    return box->GetLabel().empty() ? 1 : box->GetCharHeight();
}
