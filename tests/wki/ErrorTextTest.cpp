// Error texts handed over by the interpreter are bounded: the report and the
// last job lines, with a note of what was left out.
#include <gtest/gtest.h>

#include "WKIErrorText.h"

#include <string>

namespace {

// Ends with a newline, so the tests can append it to job lines and find it again at the end by its
// size alone.
const std::string kReport = "BeginError: undefined in X\nCPSIError:\nOperandStack:\nDictStack:\nEndError\n";

// The running number makes each line different, so a kept piece matches only its own place in the
// text: Lines(2, " a") gives "0 a\n1 a\n".
std::string Lines(size_t count, const std::string& line) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += std::to_string(i) + line + "\n";
    return text;
}

}  // namespace

TEST(ErrorText, WithinTheBoundsNothingChanges) {
    // The last text has exactly WKIErrorJobLinesBytes of job output and no line break before the
    // report: the bound itself still counts as within.
    for (const std::string& text : {std::string(), kReport, Lines(10, " a line") + kReport, Lines(10, " no report"),
                                    std::string(WKIErrorJobLinesBytes, 'x') + kReport}) {
        EXPECT_EQ(text, WKIBoundErrorText(text));
        const wxString bytes = wxString::From8BitData(text.data(), text.size());
        EXPECT_EQ(bytes, WKIBoundErrorText(bytes));
    }
}

TEST(ErrorText, OnlyTheLastWholeJobLinesStayWithANote) {
    struct Case {
        const char* what;
        std::string lines, report;
    } cases[] = {
        {"many lines, a report", Lines(200000, " of the job's lines"), kReport},
        {"many lines, no report", Lines(200000, " of the job's lines"), ""},
        {"one huge line", std::string(5 << 20, 'h') + "\nlast\n", kReport},
        {"bytes of every value", std::string(1 << 20, '\xE9') + "\n\xFF\x80 last\n", kReport},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bounded = WKIBoundErrorText(c.lines + c.report);
        // Must hold before going on: without a note the search below could return npos, and adding
        // 2 would wrap to 1.
        ASSERT_EQ(0u, bounded.rfind("[... ", 0)) << bounded.substr(0, 80);
        const size_t noteEnd = bounded.find("]\n") + 2;
        const std::string kept = bounded.substr(noteEnd, bounded.size() - noteEnd - c.report.size());
        // The note counts the bytes dropped from the job lines: if only "last\n" stays of the huge
        // line's 5242886 bytes, it says 5242881.
        EXPECT_EQ(WKIOmittedNote(c.lines.size() - kept.size()), bounded.substr(0, noteEnd));
        EXPECT_LE(kept.size(), WKIErrorJobLinesBytes);
        // Whole lines, the last ones, and the report after them.
        EXPECT_EQ(c.lines.substr(c.lines.size() - kept.size()), kept);
        // The byte before the kept part ends a line, so no line is cut in two.
        EXPECT_EQ('\n', c.lines[c.lines.size() - kept.size() - 1]);
        EXPECT_EQ(c.report, bounded.substr(bounded.size() - c.report.size()));
        const wxString text = wxString::From8BitData((c.lines + c.report).data(), c.lines.size() + c.report.size());
        const wxString boundedText = WKIBoundErrorText(text);
        // Each character stands for one byte here, so the length in characters serves as the byte
        // count.
        EXPECT_EQ(bounded, std::string(boundedText.To8BitData().data(), boundedText.length()));
    }
}

TEST(ErrorText, AHugeReportKeepsItsStartAndItsEnd) {
    const std::string head = "BeginError: undefined in X\nCPSIError:\n";
    const std::string messages = Lines(100000, " of the interpreter's messages");
    const std::string tail = "OperandStack:\nDictStack:\nEndError\n";
    const std::string bounded = WKIBoundErrorText("job line\n" + head + messages + tail);
    // The 200 spare bytes leave room for the job line and the note.
    EXPECT_LE(bounded.size(), WKIErrorReportBytes + 200);
    EXPECT_EQ(0u, bounded.rfind("job line\n" + head, 0));
    EXPECT_EQ(tail, bounded.substr(bounded.size() - tail.size()));
    EXPECT_NE(std::string::npos, bounded.find(" bytes of output left out ...]\n"));
}
