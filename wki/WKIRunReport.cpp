/*
 * Turns a run's raw output into lines and, when the run failed or went past a limit, into one
 * error text. The lines are views into the text they were split from, so that text must stay alive
 * and unchanged while they are in use. The error block comes from the run's err text if it holds
 * one, otherwise it is made up from a negative return code. A note about dropped output is then
 * worked into that block, or gets a block of its own.
 */
#include "WKIRunReport.h"

#include "WKIErrorText.h"

#include <ghostscript/ierrors.h>

bool WKIIsPageRecord(std::string_view line) {
    static const char* const kPage[] = {
        "pgx", "pgy", "mup", "CRT", "fsh", "exf", "exs", "end",
        "mvt", "mvh", "mvr", "bx1", "bx2", "bx3", "bx4", "bxm", "ICA", "pie", "bar", "crv", "pol", "pth",
        "drc", "par", "rdr", "SH", "SHL", "SHF", "SHf", "STH", "SHP", "SHp", "SHT", "SHt", "SHR", "SHr",
        "SHC", "SHc", "SHJ", "SHj", "SHX", "SHGL", "bbx", "rpe", "rpf", "rpk", "pd4", "omr", "mxc", "dmx",
        "qrc", "4cb", "cmk", "lkf"};
    // A line without a blank or tab is its own key, as npos makes substr take it whole. The
    // comparison is exact and minds case: "SHF" and "SHf" are separate entries.
    const std::string_view key = line.substr(0, line.find_first_of(" \t"));
    for (const char* k : kPage)
        if (key == k)
            return true;
    return false;
}

std::vector<WKIReportLine> WKISplitLines(const std::string& text) {
    std::vector<WKIReportLine> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = text.size();
        // Empty pieces are skipped, so a CR LF pair gives no blank line: "a\r\n\r\nb" becomes "a"
        // at 0 and "b" at 5.
        if (end > pos)
            lines.push_back({std::string_view(text).substr(pos, end - pos), pos});
        pos = end + 1;
    }
    return lines;
}

std::string WKIErrorReport(const WKIRunOutcome& o, const std::vector<WKIReportLine>& lines, size_t pageLimit,
                           size_t runLimit) {
    // Only the last job lines go before an error report: a job may have
    // written hundreds of megabytes before it failed.
    std::string jobLines;
    {
        size_t total = 0, kept = 0;
        bool full = false;
        std::vector<const WKIReportLine*> tail;
        for (auto l = lines.rbegin(); l != lines.rend(); ++l) {
            if (WKIIsPageRecord(l->text))
                continue;
            const size_t n = l->text.size() + 1;
            total += n;
            // Once a line does not fit, full stays set, so that the kept lines are an unbroken
            // tail. With a limit of 100 and sizes of 60, 50 and 10 from the newest back, only the
            // 60 is kept and the note reports the other 60.
            full = full || kept + n > WKIErrorJobLinesBytes;
            if (!full) {
                kept += n;
                tail.push_back(&*l);
            }
        }
        if (total > kept)
            jobLines = WKIOmittedNote(total - kept);
        // The tail was gathered newest first; walking it backwards restores the job's order.
        for (auto l = tail.rbegin(); l != tail.rend(); ++l)
            jobLines.append((*l)->text).append("\n");
    }
    std::string errorText;
    size_t begin = o.err.find("BeginError: ");
    if (begin != std::string::npos) {
        std::string block = o.err.substr(begin);
        std::string messages = o.err.substr(0, begin);
        size_t cpsi = block.find("CPSIError:\n");
        if (!messages.empty() && cpsi != std::string::npos) {
            if (messages.back() != '\n')
                messages += '\n';
            // Messages printed ahead of the block move to just below its heading, whose text is 11
            // characters long.
            block.insert(cpsi + 11, messages);
        }
        errorText = jobLines + WKIBoundErrorText(block);
    } else if (o.code < 0 && o.code != gs_error_Quit) {
        // (the interpreter's own quit ends the job; the instance is made anew)
        errorText = jobLines + WKIBoundErrorText("BeginError: fatal in --interpreter--\nCPSIError:\ninterpreter code " +
                    std::to_string(o.code) + "\n" + o.err + (o.err.empty() || o.err.back() == '\n' ? "" : "\n") +
                    "OperandStack:\nDictStack:\nEndError\n");
    }
    if (o.outCut || o.errCut) {
        // Reported once, with the job's own error when there is one.
        auto megs = [](size_t limit) { return limit ? std::to_string(limit >> 20) + " MB" : std::string("no limit"); };
        const std::string cut = std::string("the job's output went past ") +
                                (o.outCut ? "the back channel's limit" : "the limit of its messages") + " (" +
                                megs(pageLimit) + " a page, " + megs(runLimit) +
                                " a job); the rest was dropped\n";
        size_t cpsi = errorText.find("CPSIError:\n");
        // The note goes in after the text has been bounded, so bounding cannot cut it away.
        if (cpsi != std::string::npos)
            errorText.insert(cpsi + 11, cut);
        else
            errorText = jobLines + "BeginError: limitcheck in --backchannel--\nCPSIError:\n" + cut +
                        "OperandStack:\nDictStack:\nEndError\n";
    }
    return errorText;
}
