// Definition texts that colour and font samples send with their programs.
// The colour dialogs install the request's makers (key name in, definition
// text out); until then the texts are empty and the render program draws
// its own keys.
#pragma once

#include <wx/string.h>

#include <functional>

class EditRequest;

struct SampleDefinitionMakers {
    // " SETBAT\n", " SETGEP\n", " SETPAT\n", " SETCOL\n" definitions.
    std::function<wxString(EditRequest&, const wxString&)> batText;
    std::function<wxString(EditRequest&, const wxString&)> gepText;
    std::function<wxString(EditRequest&, const wxString&)> patternText;
    std::function<wxString(EditRequest&, const wxString&)> colorText;
    // Operand part of a definition of a "/V" or "/H" value.
    std::function<wxString(EditRequest&, const wxString&)> colorOperands;
    // Whether a "/"-prefixed colour name is a gradient colour; by default the
    // request's colour-key collection decides.
    std::function<bool(EditRequest&, const wxString&)> isGradientColor;
};

SampleDefinitionMakers& SampleDefinitions();

// The calls the samples make; a missing maker gives an empty text.
wxString SampleBATText(EditRequest* request, const wxString& name);
wxString SampleGEPText(EditRequest* request, const wxString& name);
wxString SamplePatternText(EditRequest* request, const wxString& name);
wxString SampleColorText(EditRequest* request, const wxString& name);
wxString SampleColorOperands(EditRequest* request, const wxString& value);
bool SampleIsGradientColor(EditRequest* request, const wxString& name);
