// The Deploy command: the configured template split into arguments (quotes
// honoured) with the job path put literally in place of "%s", run without a
// shell. A template starting with "sync " runs synchronously.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

struct DeployCommand {
    bool sync = false;
    wxArrayString argv;
    wxString display;  // the command as the user reads it, without the prefix
};

DeployCommand MakeDeployCommand(const wxString& commandTemplate, const wxString& jobPath);
// Runs the command; a synchronous one disables every top-level window while
// it runs. Returns wxExecute's result (-1 when it did not start).
long RunDeployCommand(const DeployCommand& command);
