#include "DeployCommand.h"

#include <wx/cmdline.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <vector>

DeployCommand MakeDeployCommand(const wxString& commandTemplate, const wxString& jobPath) {
    DeployCommand command;
    wxString text = commandTemplate;
    if (text.StartsWith("sync ") || text.StartsWith("SYNC ")) {
        command.sync = true;
        text.erase(0, 5);
    }
    for (wxString argument : wxCmdLineParser::ConvertStringToArgs(text, wxCMD_LINE_SPLIT_UNIX)) {
        argument.Replace("%s", jobPath);
        command.argv.Add(argument);
    }
    command.display = text;
    command.display.Replace("%s", jobPath);
    return command;
}

namespace {

// Whether the program can be started: a path names an executable file, a
// bare name one on PATH. (A child that cannot exec would look like a
// program that failed.)
bool ProgramExists(const wxString& program) {
    if (program.Contains("/")) return wxFileName::IsFileExecutable(program);
    wxPathList path;
    path.AddEnvList("PATH");
    const wxString found = path.FindAbsoluteValidPath(program);
    return !found.empty() && wxFileName::IsFileExecutable(found);
}

}  // namespace

long RunDeployCommand(const DeployCommand& command) {
    if (command.argv.empty() || !ProgramExists(command.argv[0])) return -1;
    std::vector<wxCharBuffer> buffers;
    for (const wxString& argument : command.argv) buffers.push_back(argument.fn_str());
    std::vector<char*> argv;
    for (wxCharBuffer& buffer : buffers) argv.push_back(buffer.data());
    argv.push_back(nullptr);
    if (!command.sync) return wxExecute(argv.data(), wxEXEC_ASYNC);
    wxWindowDisabler disabler;
    return wxExecute(argv.data(), wxEXEC_SYNC | wxEXEC_NODISABLE);
}
