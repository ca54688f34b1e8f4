/*
 * Shortens a failed run's text by splitting it at the error report and bounding each part on its
 * own, with one template serving both string types.
 */
#include "WKIErrorText.h"

namespace {

const char kBegin[] = "BeginError: ";
// More than any note takes.
constexpr size_t kNoteRoom = 128;

template <class Text>
Text Bound(const Text& text, const Text& begin, Text (*note)(size_t)) {
    // The last marker counts, so the same words printed earlier by the job stay among its lines;
    // without a marker everything is job lines.
    const size_t reportAt = text.rfind(begin);
    const size_t linesEnd = reportAt == Text::npos ? text.size() : reportAt;
    Text report = reportAt == Text::npos ? Text() : text.substr(reportAt);
    // Lines already bounded (with their note) stay as they are.
    const size_t linesBound = WKIErrorJobLinesBytes + kNoteRoom;
    if (linesEnd <= linesBound && report.size() <= WKIErrorReportBytes) return text;
    Text out;
    size_t from = 0;
    if (linesEnd > linesBound) {
        // From the first whole line within the bound.
        from = linesEnd - WKIErrorJobLinesBytes;
        // Searching from one byte earlier keeps a line that begins exactly at the bound: 10000
        // bytes of lines give from = 1808, and a newline at 1807 leaves it there. With no newline
        // from there to the report, no line is kept.
        const size_t lineStart = text.find('\n', from - 1);
        from = lineStart == Text::npos || lineStart >= linesEnd ? linesEnd : lineStart + 1;
        out = note(from);
    }
    out += text.substr(from, linesEnd - from);
    if (report.size() > WKIErrorReportBytes) {
        // A report of 40000 bytes keeps 16384 at each end and notes 7232.
        const size_t keep = WKIErrorReportBytes / 2;
        const size_t left = report.size() - 2 * keep;
        Text cut = report.substr(0, keep);
        if (cut.empty() || cut[cut.size() - 1] != '\n') cut += '\n';
        cut += note(left);
        cut += report.substr(report.size() - keep);
        report = cut;
    }
    out += report;
    return out;
}

std::string NoteBytes(size_t bytes) { return WKIOmittedNote(bytes); }
wxString NoteText(size_t bytes) { return wxString::FromAscii(WKIOmittedNote(bytes).c_str()); }

}  // namespace

std::string WKIOmittedNote(size_t bytes) {
    return "[... " + std::to_string(bytes) + " bytes of output left out ...]\n";
}

std::string WKIBoundErrorText(const std::string& text) { return Bound<std::string>(text, kBegin, NoteBytes); }

wxString WKIBoundErrorText(const wxString& text) { return Bound<wxString>(text, wxString(kBegin), NoteText); }
