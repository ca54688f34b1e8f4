// SETFORM and SETBFORM: the operands read from the edited command and the
// command written from the dialog's values, without a window.
#pragma once

#include <wx/string.h>

#include <functional>

class EditRequest;

struct FormValues {
    wxString form = "copy.frm";
    wxString plane = "0";
    wxString copies = "[1 2 3]";
    bool planePresent = false;
    bool copiesPresent = false;
    bool inlineForm = false;
    // Start of the form operand; -1 for a new command.
    int replaceStart = -1;
};

// Reads the command before the keyword at the request's keyword position;
// false when it cannot be read (the caller shows the parameter error).
bool ReadFormCommand(EditRequest& request, FormValues& values);

// Whether a name in parentheses names a form: the project's answer when it
// holds the name (true, with `isForm` set), else false.
using FormLookup = std::function<bool(const wxString& name, bool* isForm)>;

struct FormEntries {
    wxString form, plane, copies;  // the fields as typed
    bool planeEnabled = false;
    bool copiesEnabled = false;
    bool backSide = false;
};

// The form text with every CACHE word outside strings deleted.
wxString DeleteCacheWords(const wxString& text);

// The command of the entries; an empty plane or copies field keeps the
// opened value, an empty form writes null.
wxString WriteFormCommand(EditRequest& request, const FormEntries& entries, const FormValues& opened,
                          const FormLookup& lookup);
