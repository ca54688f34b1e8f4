// The job start-mode commands (STARTLM, STARTDBM, STARTXML, STARTTPM,
// SETJDT, SETLMFILE, SETDLFILE, SETPROJECT): their rows, the operands read
// from an edited command and the command written, without a window.
#pragma once

#include <wx/string.h>

class EditRequest;

struct StartModeRowSet {
    const char* keyword;
    int dialogId;
    const char* firstLabel;
    const char* firstDefault;
    const char* secondLabel;  // null: no second row
    const char* secondDefault;
    const char* countLabel;  // null: no count row
    const char* countDefault;
    int firstBrowse, secondBrowse;  // 0: no Browse and View File buttons
    const char* subfolder;          // of the resource library; null: none
};

// The row set of the keyword, or null.
const StartModeRowSet* FindStartModeRows(const wxString& keyword);

struct StartModeValues {
    wxString first, second, count;
    bool countRead = false;
    int replaceStart = -1;
};

enum class StartModeRead { Ok, NotEnough, ParamsError, ProjectError };

// The values of a new command.
StartModeValues DefaultStartModeValues(const StartModeRowSet& rows);
// Reads the command before the keyword at the request's keyword position.
// ProjectError names the offending token in `badToken`.
StartModeRead ReadStartModeCommand(EditRequest& request, const StartModeRowSet& rows, StartModeValues& values,
                                   wxString& badToken);

struct StartModeEntries {
    wxString first, second, count;
    bool twoJdts = false;
};
// The command of the entries (without the "%!" line of a new job).
wxString WriteStartModeCommand(EditRequest& request, const StartModeRowSet& rows, const StartModeEntries& entries);
// The keyword starts a job: a new one goes ahead of a text that lacks "%!".
bool StartsJob(const wxString& keyword);
