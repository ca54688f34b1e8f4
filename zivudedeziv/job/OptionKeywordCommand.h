// Output-device option keywords (COLLATE_on, ORITL, ...) and the commands
// that take one as operand (SETUNIT, SETRES, STAPLEDETAILS): the table entry,
// reading the cursor line, writing the choice.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class EditRequest;

struct OptionEntry {
    wxString label;
    wxString command;  // "self" or the command keyword
    wxArrayString options;
    bool Self() const { return command == "self"; }
};

// Entry `index` of the option table; false when out of range or malformed.
bool GetOptionEntry(const wxArrayString& table, int index, OptionEntry& entry);

struct OptionValues {
    wxString choice;    // the option chosen at opening
    wxString prefix;    // the line's operands before the edited option
    bool asString = false;
};

// Defaults of an insert: the keyword itself for a "self" entry, else the
// first option; STAPLEDETAILS writes its option as a string.
OptionValues OptionDefaults(const OptionEntry& entry, const wxString& keyword);

// Reads the edited option from the cursor line; false (with the same-line
// refusal box) when the line holds too few items.
bool ReadOptionLine(EditRequest& request, const OptionEntry& entry, const wxString& keyword, OptionValues& values);

// The option (in parentheses for a string), then the command for a command
// entry, behind the kept prefix.
wxString WriteOptionCommand(const OptionEntry& entry, const OptionValues& values, const wxString& choice);

// The dialog's title.
wxString OptionDialogTitle(const OptionEntry& entry, bool insert);
