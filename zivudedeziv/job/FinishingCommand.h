// SETFINISHING: a feature name and one of its options. The option lists,
// the options a dialog remembers per feature, reading and writing.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class EditRequest;

// The six feature names offered.
wxArrayString FinishingFeatureNames();
// "ON", "OFF" and the feature's further options.
wxArrayString FinishingOptions(const wxString& feature);

// The option remembered for a feature ("feature,option" entries; the last
// one for the feature wins); false when none is.
bool RememberedFinishingOption(const wxArrayString& remembered, const wxString& feature, wxString& option);
// Replaces the feature's first entry, or adds one.
void RememberFinishingOption(wxArrayString& remembered, const wxString& feature, const wxString& option);

struct FinishingValues {
    wxString feature = "Staple";
    wxString option = "SinglePortrait";
};

// Reads "/Feature /Option SETFINISHING" or "/Feature (Option) SETFINISHING"
// before the keyword, bare of "/" and parentheses; false with the
// framework's refusal box when it does not fit.
bool ReadFinishingCommand(EditRequest& request, const wxString& keyword, FinishingValues& values);

// "/Feature /ON SETFINISHING", or the option as a string.
wxString WriteFinishingCommand(const FinishingValues& values);
