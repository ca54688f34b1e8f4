// One child program of a conversion (Ghostscript, the office suite): started
// from an argument vector without a shell, in a process group of its own, with
// a cap on the size of any file it writes and a time limit, below a keeper
// process that adopts whatever it starts. When it ends, or is killed, nothing
// it started is left running, not even a process in a session of its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct ConverterChildResult {
    enum Outcome {
        Exited,        // ended by itself; exitCode holds its status
        Signalled,     // ended by a signal (signal)
        TimedOut,      // killed at the time limit
        OutputCapped,  // killed for writing past the output cap
        LaunchFailed,  // could not be started; launchError is the errno
    };
    Outcome outcome = LaunchFailed;
    int exitCode = -1;
    int signal = 0;
    int launchError = 0;
    std::string tail;  // the last lines the child wrote to stdout/stderr

    bool Succeeded() const { return outcome == Exited && exitCode == 0; }
};

struct ConverterChildOptions {
    std::vector<std::string> argv;  // argv[0] is the program (searched on PATH without "/")
    std::string workDir;            // the child's working folder (private)
    std::string outputLog;          // file that takes the child's stdout and stderr
    int timeoutSeconds = 60;
    unsigned long long outputCapBytes = 0;  // 0: no cap
    // Called about every 50 ms while the child runs (the GUI yields here).
    std::function<void()> idle;
};

ConverterChildResult RunConverterChild(const ConverterChildOptions& options);

// The last maxLines lines of a text (without a trailing line break).
std::string LastLines(const std::string& text, size_t maxLines);

// Full path of a program: as given when it holds "/", else found on PATH;
// empty when it is not an executable file.
std::string FindConverterProgram(const std::string& program);
