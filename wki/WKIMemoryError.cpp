/*
 * Adds a plain explanation of the memory limit to an error report. The function first checks that
 * the report's first error is a VMerror, then words the text by whether a limit is set, and puts
 * it directly under the details heading, making that heading when there is none.
 */
#include "WKIMemoryError.h"

const char WKIMemoryLimitSetting[] = "render_memory_limit_megs";

wxString WKIExplainMemoryError(const wxString& report, long limitMegs) {
    const wxString begin = "BeginError: VMerror";
    const size_t at = report.find(begin);
    if (at == wxString::npos) return report;
    // Only the report's own error line: a VMerror named further on (in a
    // stack line, say) is not this job's error.
    const size_t first = report.find("BeginError: ");
    if (first != at) return report;
    const size_t after = at + begin.length();
    // The name must end here, so a longer name that starts with VMerror leaves the report as it
    // is. In "BeginError: VMerror in string" after is 19, and report[19] is the space.
    if (after < report.length() && report[after] != ' ' && report[after] != '\n' && report[after] != '\r')
        return report;
    wxString words;
    if (limitMegs > 0)
        words = wxString::Format(
            "The job used up the interpreter's memory: it reached the limit of %ld MB that the setting %s "
            "gives.\nTo let jobs use more memory, raise %s (in megabytes, 0 for no limit) in the IDE's "
            "settings file (tesk.ini) and start the IDE again.\n",
            limitMegs, WKIMemoryLimitSetting, WKIMemoryLimitSetting);
    else
        words = "The job used up the memory available to the interpreter (the setting " +
                wxString(WKIMemoryLimitSetting) + " sets no limit).\n";
    const wxString details = "CPSIError:";
    size_t section = report.find(details, after);
    if (section == wxString::npos) {
        // No details section: one is made after the error line.
        size_t lineEnd = report.find('\n', after);
        if (lineEnd == wxString::npos) return report + "\n" + details + "\n" + words;
        return report.substr(0, lineEnd + 1) + details + "\n" + words + report.substr(lineEnd + 1);
    }
    // The words go right below the heading line, ahead of details already there. A heading that
    // ends the report without a newline gets one first.
    size_t insert = report.find('\n', section);
    insert = insert == wxString::npos ? report.length() : insert + 1;
    wxString out = report.substr(0, insert);
    if (insert == report.length() && !out.EndsWith("\n")) out += "\n";
    return out + words + report.substr(insert);
}
