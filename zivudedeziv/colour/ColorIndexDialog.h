// The text colour, background and sub/superscript dialog of INDEXCOLOR,
// INDEXBAT, INDEXSST, SETTXC, SETTXB and SETTXS: configuration, read-back,
// checks and command text. The dialog is MyMenu::ZORPIndexColorCmd.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class EditRequest;

enum class IndexValueKind { Color, BAT, SubSuper };

struct IndexColorConfig {
    wxString keyword;
    int dialogId;
    bool index;  // an INDEX command: an index name before the value
    IndexValueKind kind;
    wxString defaultIndex;
    wxString defaultValue;
    wxString valueLabel;
    int valueId;
};
// Any keyword the table does not name is served as SETTXB.
IndexColorConfig IndexColorConfigFor(const wxString& keyword);

struct IndexColorValues {
    wxString index;
    wxString value;
    wxString pattern;
    bool slash = false;  // the value gets a leading "/" on output
    wxString prefix;     // the operands before the command on its line, rebuilt
    wxString line;       // the cursor's line as the operand splitter left it
};

// The defaults of an insert, after the slash rule.
IndexColorValues IndexColorDefaults(const IndexColorConfig& config);
// Reads the command of the cursor's line; false after a refusal box.
bool ReadIndexColorCommand(EditRequest& request, const IndexColorConfig& config, IndexColorValues& values);
// The entries of the value list.
wxArrayString IndexColorChoices(EditRequest& request, const IndexColorConfig& config);
// The command text (prefix included, trailing text not) for the typed index
// name, the chosen value and pattern.
wxString IndexColorCommand(const IndexColorConfig& config, const IndexColorValues& read, const wxString& index,
                           const wxString& value, const wxString& pattern);
// The index name check on OK: the message and its title, empty when it passes.
wxString CheckIndexName(const wxString& index, wxString* title);
// The sub/superscript value check on OK; the value is cleaned in place.
// Returns the message (empty when it passes).
wxString CheckSubSuperValue(EditRequest& request, wxString& value, const wxString& label);
