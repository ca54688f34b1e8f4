// Ghostscript's time to a job's first page, as the peer of the IDE's first
// drawn page: one instance through Ghostscript's API with the device settings
// of the IDE's preview (resolution, text anti-aliasing on, graphics off), the
// run-time prolog run first, then the job's text up to its first page break.
// Start-up (instance and device) is counted apart.
#pragma once

#include <string>

struct GsFirstPageTimes {
    double startupMs = -1;  // instance made and initialised
    double pageMs = -1;     // prolog and the first page, rendered
};

// -1 in a field when that step failed.
GsFirstPageTimes GsFirstPage(const std::string& jobPath, int dpi, const std::string& scratchFolder);

// The same work by the `gs` program, as a user runs it: milliseconds from
// its start to its end, its own start-up and library loading included (as
// the IDE's are in its figure); -1 when it could not run or failed.
double GsProgramFirstPage(const std::string& jobPath, int dpi, const std::string& scratchFolder);
