// The OK checks of the job-parameter dialog over the values its controls
// hold, without a window: the first refusal and where it points.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>

#include "ParamsDictionary.h"

struct ParamsValidationContext {
    wxString noColor = "No Color", noPattern = "No Pattern";
    wxArrayString scaleStepChoices;  // entries of the /ScaleStep list
    std::function<bool(const wxString&)> isStringVariable, isIntegerVariable, isGradientColor;
};

struct ParamsRefusal {
    bool refused = false;
    wxString message;       // untranslated source text
    int key = -1;           // parameter row; -1 for a format check box
    int field = 0;          // 0 the row's value (colour list), 1-3 further /OMRconfig fields
    int formatBox = -1;     // 0 label format, 1 pie format
    bool moveFocus = true;  // false: message only, no page switch and no focus
};

// The whole text as a wildcard form where "*" stands for any run.
bool MatchParamForm(const wxString& text, const wxString& form);

// Checks the checked rows in their fixed order. A typed /ScaleStep number
// that passes is rewritten in `values` as "(n)".
ParamsRefusal ValidateParamsValues(ParamsValues& values, const ParamsValidationContext& context);
