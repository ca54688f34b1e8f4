// Reading a run's output: its back channel split into lines, the records
// that belong to one page, and the error report of a failed run.
#pragma once

#include "WKIEngine.h"

#include <string>
#include <string_view>
#include <vector>

// Whether a back-channel line is a record of one page; every other line
// belongs to the whole job.
bool WKIIsPageRecord(std::string_view line);

// A line of a run's back channel: a view into the report's text, which a long
// run makes tens of megabytes (the lines are not copied out of it).
struct WKIReportLine {
    std::string_view text;
    size_t start;
};
std::vector<WKIReportLine> WKISplitLines(const std::string& text);

// The run's error report: the job's last lines, the interpreter's messages
// and its error block; a note when output went past its limits (pageLimit and
// runLimit, bytes; 0: none). Empty when the run ended without an error.
std::string WKIErrorReport(const WKIRunOutcome& o, const std::vector<WKIReportLine>& lines, size_t pageLimit,
                           size_t runLimit);
