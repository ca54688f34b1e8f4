// The main window's tool images ("cmd_*"), drawn in code on the command
// images' background colour and registered once.
#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

void RegisterCommandImages();
// A small picture: the text in bold, centred, on the command images'
// background colour (the key colour that views replace or mask).
wxImage DrawGlyphImage(const wxSize& size, const wxString& text, const wxColour& colour, int pointSize);
