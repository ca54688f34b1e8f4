/*
 * Builds, measures, repairs and patches line-mode data files and their tickets, purely as text in
 * memory. New texts are put together from settings, with a placeholder name tying ticket and data
 * file to each other. A user's data text is first completed and measured by RepairLmDataText,
 * which relies on the head reader and the measuring walk. The two patch functions compare what was
 * scanned with what the dialog says and change only what differs or is absent, so their result
 * depends on the scanned values matching the text.
 */
#include "ClassicLmText.h"

#include "ClassicDbmText.h"
#include "WizSampleText.h"
#include "WizTemplateScanner.h"
#include "WizTokens.h"

#include <algorithm>
#include <cstdlib>

namespace zorpwiz {

const char* const LmTemplatePlaceholder = "lm-template";

namespace {

const char* const kLmCrLf = "\r\n";
const char* const kLmFillerWords[] = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "_1234567890_", "abcdefghijklmnopqrstuvwxyz",
                                      "_1234567890_@#$!%^&*()+{}[]_"};

void AddLmLine(wxString& text, const wxString& line) {
    text += line;
    text += kLmCrLf;
}

// The label and its format for a count: one, two or three digits wide.
void LmLabel(const char* word, int count, wxString& label, wxString& format) {
    // A count of 12 gives the label "Line00:" and the format "Line%02d:". Label and formatted
    // number have equal length for every number from 1 to 999 within the count, so putting the
    // number in does not shift the rest of the line.
    const int digits = count > 99 ? 3 : count > 9 ? 2 : 1;
    label = wxString(word) + wxString('0', digits) + ":";
    format = digits == 1 ? wxString(word) + "%d:" : wxString::Format("%s%%0%dd:", word, digits);
}

wxString LmLinePattern(const wxString& labels, int width) {
    wxString pattern = labels;
    size_t word = 0;
    const auto add = [&](int room) {
        const wxString filler = kLmFillerWords[word];
        pattern += filler.Left(std::min<size_t>(filler.length(), size_t(room)));
        word = (word + 1) % 4;
    };
    // The first filler word is offered two characters less than the space left. For the 13
    // characters of "Page0:Line00:" and a width of 40 it gets 25, making 38, and the next word
    // supplies "_1" to reach exactly 40. Labels that leave no such room stay without filler and
    // may exceed the width, so the caller cuts the line.
    if (int(pattern.length()) + 2 < width) {
        add(width - int(pattern.length() + 2));
        while (int(pattern.length()) < width) add(width - int(pattern.length()));
    }
    return pattern;
}

// The leading decimal number of a word, after blanks and a sign; 0 without digits.
int LmLeadingNumber(const wxString& word) {
    const std::string text = word.ToStdString();
    return int(std::strtol(text.c_str(), nullptr, 10));
}

// The margins line of a ticket: the first four, fourth first; missing ones 0.
wxString LmMarginsLine(const wxArrayInt& margins) {
    wxString line;
    // Margins 1, 2, 3, 4 come out as "4 3 2 1 SETMARGIN"; a shorter array is filled up with zeros.
    for (int i = 3; i >= 0; --i) line += wxString::Format("%d ", size_t(i) < margins.size() ? margins[size_t(i)] : 0);
    return line + "SETMARGIN";
}

// The start of the line after position; a last line without a line end gets one.
size_t LmLineAfter(wxString& text, size_t position) {
    const int next = FindNextLineStart(text, int(position));
    // A result of zero or less is taken as no further line. The text then grows by a line end, so
    // the returned position is valid for an insert at the new end.
    if (next > 0) return size_t(next);
    text += kLmCrLf;
    return text.length();
}

// Position of what when it lies beyond the first three characters, else npos.
size_t LmFindBeyondHead(const wxString& text, const wxString& what) {
    const size_t at = text.find(what);
    return at != wxString::npos && at > 3 ? at : wxString::npos;
}

// An empty line and the line, at the start of the line after "%%EndComments".
void InsertAfterLmComments(wxString& text, const wxString& line) {
    // Nothing is inserted when the comment is absent. Each call uses the same spot, so the line of
    // a later call lands above those of earlier ones.
    const size_t comments = text.find("%%EndComments");
    if (comments == wxString::npos || comments < 3) return;
    text.insert(LmLineAfter(text, comments), kLmCrLf + line + kLmCrLf);
}

}  // namespace

bool LmDataTextTakesAWhile(const DataFileSettings& data) { return data.numPages > 10 || data.linesPerPage > 250; }

wxString MakeLmDataText(const DataFileSettings& data) {
    const int width = data.charsPerLine, lines = data.linesPerPage, pages = data.numPages;
    wxString pageLabel, pageFormat, lineLabel, lineFormat;
    LmLabel("Page", pages, pageLabel, pageFormat);
    LmLabel("Line", lines, lineLabel, lineFormat);
    const wxString pattern = LmLinePattern(pageLabel + lineLabel, width);
    // The lines are numbered once for all pages, with the page label left as it is; each page then
    // copies the block and replaces that label on every line.
    wxString pageBlock;
    for (int j = 1; j <= lines; ++j) {
        wxString line = pattern;
        line.Replace(lineLabel, wxString::Format(lineFormat, j), false);
        AddLmLine(pageBlock, line.Left(size_t(std::max(width, 0))));
    }
    wxString text;
    AddLmLine(text, "%!");
    AddLmLine(text, "QMF");
    // The form feed follows the line end of the previous page, so the first line of each later
    // page is one character longer. Three pages of width 80 therefore need at least 81.
    const int buffer = std::max({int(pattern.length()), pages > 1 ? width + 1 : width, data.bufferSize});
    AddLmLine(text, wxString::Format("%d SETBUFSIZE", buffer));
    AddLmLine(text, wxString::Format("(%s) STARTLM", LmTemplatePlaceholder));
    for (int k = 1; k <= pages; ++k) {
        wxString page = pageBlock;
        page.Replace(pageLabel, wxString::Format(pageFormat, k), true);
        text += page;
        text += '\f';
    }
    AddLmLine(text, "%%EOF");
    return text;
}

wxString LmRpeBlock() {
    wxString text;
    for (const char* line : {"%% RPE Definitions %%", "/F1 /NCR 0 INDEXFONT", "10 BEGINRPE", "1  FROMLINE",
                             "   [0  0  0  0  0  LSP  0  RECDlen  /F1  BLACK]", "ENDRPE"})
        AddLmLine(text, line);
    return text;
}

// The "%%Title:" and "%%EndComments" lines matter beyond display: PatchLmTicketText looks for them
// to rename the ticket and to place commands it lacks.
wxString MakeLmTicketText(const MasterFileSettings& master, const LmTicketTextParts& parts) {
    wxString text;
    AddLmLine(text, "%!");
    AddLmLine(text, wxString("%%Title: ") + LmTemplatePlaceholder);
    AddLmLine(text, "%%Creator: " + parts.creatorTitle + " ");
    AddLmLine(text, "%%CreationDate: " + parts.creationDate + ".");
    AddLmLine(text, "%%EndComments");
    AddLmLine(text, master.units + " SETUNIT");
    AddLmLine(text, master.orientation);
    // No line at all stands for duplex off, and PatchLmTicketText follows the same convention.
    if (!master.duplexMode.empty() && master.duplexMode != "DUPLEX_off") AddLmLine(text, master.duplexMode);
    AddLmLine(text, LmMarginsLine(parts.margins));
    AddLmLine(text, "");
    AddLmLine(text, parts.pccComment1);
    AddLmLine(text, parts.pccComment2);
    AddLmLine(text, "%/ANSI SETPCC");
    AddLmLine(text, "");
    if (master.useCharsLinesPerPage && master.charsPerLine > 0 && master.linesPerPage > 0)
        AddLmLine(text, wxString::Format("%d %d SETGRID", master.charsPerLine, master.linesPerPage));
    if (!parts.formCommand.empty()) {
        AddLmLine(text, "");
        AddLmLine(text, parts.formCommand);
    }
    if (master.useRPE) {
        AddLmLine(text, "");
        wxString block = LmRpeBlock();
        block.Replace("RECDlen", wxString::Format("%d", master.charsPerLine), false);
        text += block;
    }
    AddLmLine(text, "");
    AddLmLine(text, "%%EOF");
    return text;
}

int MeasureLmDataText(const wxString& text, const wxString& noPrintMarker, int& linesPerPage) {
    wxString data = text;
    const int afterComments = SkipCommentLines(text, 0);
    const size_t start = text.find("STARTLM", size_t(afterComments));
    // Records begin on the line after STARTLM. If no line follows it, the data is empty and both
    // results are 0.
    if (start != wxString::npos) {
        const int next = FindNextLineStart(text, int(start));
        data = next > 0 ? text.substr(size_t(next)) : wxString();
    }
    int longest = 0, mostLines = 0, length = 0, lines = 0;
    bool skipping = false;
    ForEachWizToken(data, "\r\n\f", [&](const wxString& token, bool separator) {
        const bool lineEnd = separator && token != "\f";
        if (skipping) {
            if (token == "%%EOF") return false;
            if (lineEnd) skipping = false;
            return true;
        }
        if (lineEnd) {
            // Empty lines are not counted, which also keeps the second half of a CR LF pair from
            // counting as a line. "abc", "de" and a form feed give a longest line of 3 and a page
            // of 2 lines.
            if (length > 0) {
                ++lines;
                longest = std::max(longest, length);
                length = 0;
            }
        } else if (token.Contains(noPrintMarker)) {
            skipping = true;
        } else if (separator) {
            // Only a form feed records a page's line count, so lines after the last one add to the
            // longest line but not to linesPerPage.
            mostLines = std::max(mostLines, lines);
            lines = 0;
        } else {
            length += int(token.length());
        }
        return true;
    });
    linesPerPage = mostLines;
    return longest;
}

LmDataHead ReadLmDataHead(const wxString& text) {
    LmDataHead head;
    wxArrayString signatures, found;
    signatures.Add("SETBUFSIZE:1");
    signatures.Add("STARTLM:1");
    FindTemplateCommands(text, signatures, "STARTLM", found);
    for (const wxString& item : found) {
        // Each found item is read as a keyword, a blank and its operand last, so "STARTLM (abc)"
        // yields the ticket name abc.
        const wxString keyword = item.BeforeFirst(' ');
        const wxString last = item.AfterLast(' ');
        if (keyword == "SETBUFSIZE") {
            // Kept apart from the number, because an operand without digits also reads as 0 and
            // must not be taken for a missing command.
            head.hasBufferSize = true;
            head.bufferSize = LmLeadingNumber(last);
        } else if (keyword == "STARTLM") {
            head.hasStart = true;
            head.ticketName = last.AfterFirst('(').BeforeFirst(')');
        }
    }
    return head;
}

void RepairLmDataText(wxString& text, const wxString& noPrintMarker, int dialogBufferSize, DataFileSettings& data) {
    // One position serves all the inserts below, and each pushes the earlier ones down. They are
    // therefore made in reverse: the text ends up with the marker, then SETBUFSIZE, then STARTLM.
    const size_t insertAt = size_t(RepairDbmDataHead(text));
    const LmDataHead head = ReadLmDataHead(text);
    data.bufferSize = head.bufferSize;
    data.jdtFileName = head.ticketName;
    // Must come before the measurement, which starts after the STARTLM line; otherwise the head
    // lines would be measured as records.
    if (!head.hasStart) text.insert(insertAt, wxString::Format("(%s) STARTLM", LmTemplatePlaceholder) + kLmCrLf);
    data.charsPerLine = MeasureLmDataText(text, noPrintMarker, data.linesPerPage);
    if (!head.hasBufferSize) {
        // A longest line of 132 gives 133 with a dialog size of 100, and 200 with a dialog size of
        // 200.
        data.bufferSize = std::max(data.charsPerLine + 1, dialogBufferSize);
        text.insert(insertAt, wxString::Format("%d SETBUFSIZE", data.bufferSize) + kLmCrLf);
    }
    text.insert(insertAt, wxString(DbmTempDataMarker) + kLmCrLf);
}

void PatchLmDataText(wxString& text, const wxString& oldTicketName, const wxString& newTicketName,
                     int scannedBufferSize, int dialogBufferSize) {
    const wxString newOperand = "(" + newTicketName + ")";
    // The parentheses belong to the search, so renaming "(ab)" leaves "(abc)" alone.
    if (!oldTicketName.empty()) text.Replace("(" + oldTicketName + ")", newOperand, true);
    const wxString oldBuffer = wxString::Format("%d", scannedBufferSize);
    const wxString newBuffer = wxString::Format("%d", std::max(dialogBufferSize, 0));
    // A scanned size of 0 is taken as no SETBUFSIZE. The new line goes in front of the first new
    // ticket operand, which is why the renaming has to be done first.
    if (scannedBufferSize == 0) {
        const size_t at = text.find(newOperand);
        if (at != wxString::npos && at > 0) text.insert(at, newBuffer + " SETBUFSIZE" + kLmCrLf);
    } else if (oldBuffer != newBuffer) {
        const size_t command = text.find("SETBUFSIZE");
        // Searching backwards from the command finds the nearest operand before it, so the same
        // digits in the records further down are not touched.
        const size_t at = command == wxString::npos ? wxString::npos : text.rfind(oldBuffer, command);
        if (at != wxString::npos && at > 3) text.replace(at, oldBuffer.length(), newBuffer);
    }
}

void PatchLmTicketText(wxString& text, const LmTicketPatch& patch) {
    const MasterFileSettings& was = patch.scanned;
    const MasterFileSettings& now = patch.dialog;
    // The name the data file gave the ticket, else the ticket's own title.
    if (patch.dataTicketName.empty() || !text.Replace(patch.dataTicketName, patch.newTicketName, false)) {
        const size_t title = text.find("%%Title:");
        if (title != wxString::npos && title >= 3) {
            // Skips the 8 characters of "%%Title:"; from "%%Title: lm-template" the trimmed rest
            // is "lm-template". An empty title is left alone, as there is nothing to search for.
            const size_t from = title + 8;
            const size_t end = text.find_first_of("\r\n", from);
            const wxString oldTitle =
                text.substr(from, end == wxString::npos ? wxString::npos : end - from).Strip(wxString::both);
            if (!oldTitle.empty()) text.Replace(oldTitle, patch.newTicketName, false);
        }
    }
    if (was.duplexMode.empty()) {
        // Off needs no line when the ticket has none, but a mode already present is overwritten
        // with DUPLEX_off, not removed.
        if (now.duplexMode != "DUPLEX_off") InsertAfterLmComments(text, now.duplexMode);
    } else if (was.duplexMode != now.duplexMode) {
        text.Replace(was.duplexMode, now.duplexMode, true);
    }
    if (was.orientation.empty())
        InsertAfterLmComments(text, now.orientation);
    else if (was.orientation != now.orientation)
        text.Replace(was.orientation, now.orientation, true);
    // Unit and margins are only supplied when absent; those the ticket already has stay, even if
    // the dialog differs.
    if (was.units.empty()) InsertAfterLmComments(text, now.units + " SETUNIT");
    if (was.intValues.empty()) InsertAfterLmComments(text, LmMarginsLine(patch.defaultMargins));

    // Stands for no grid on both sides, so the comparisons below separate four cases: remove, add,
    // change, or leave alone when equal.
    const wxString noGrid = "0 0";
    const wxString oldGrid = wxString::Format("%d %d", was.charsPerLine, was.linesPerPage);
    const wxString newGrid =
        now.useCharsLinesPerPage ? wxString::Format("%d %d", now.charsPerLine, now.linesPerPage) : noGrid;
    // The old grid operands, searched back from the first SETGRID.
    const auto oldGridAt = [&]() {
        const size_t command = text.find("SETGRID");
        const size_t at = command == wxString::npos ? wxString::npos : text.rfind(oldGrid, command);
        return at != wxString::npos && at > 3 ? at : wxString::npos;
    };
    if (newGrid == noGrid && oldGrid != noGrid) {
        const size_t at = oldGridAt();
        if (at != wxString::npos) {
            // Erases from the operands up to the next line, taking the command and its line end
            // along; on a last line everything to the end goes.
            const int next = FindNextLineStart(text, int(at));
            text.erase(at, next > 0 ? size_t(next) - at : wxString::npos);
        }
    } else if (newGrid != noGrid && oldGrid == noGrid) {
        const wxString line = newGrid + " SETGRID";
        // A new grid line follows the margins line, and goes behind the header comments only when
        // no SETMARGIN is found.
        const size_t margins = LmFindBeyondHead(text, "SETMARGIN");
        if (margins != wxString::npos)
            text.insert(LmLineAfter(text, margins), line + kLmCrLf);
        else
            InsertAfterLmComments(text, line);
    } else if (newGrid != oldGrid) {
        // With 80 66 scanned and 132 60 chosen, "80 66 SETGRID" becomes "132 60 SETGRID"; only the
        // operands are exchanged.
        const size_t at = oldGridAt();
        if (at != wxString::npos) text.replace(at, oldGrid.length(), newGrid);
    }

    // A block already in the ticket is kept as it is, and switching the option off does not remove
    // it. This step comes after the grid changes so that a SETGRID just added or removed decides
    // where the block goes.
    if (now.useRPE && !text.Contains("BEGINRPE")) {
        wxString block = LmRpeBlock();
        block.Replace("RECDlen", wxString::Format("%d", now.charsPerLine), false);
        const size_t grid = LmFindBeyondHead(text, "SETGRID");
        const size_t margins = LmFindBeyondHead(text, "SETMARGIN");
        if (grid != wxString::npos)
            text.insert(LmLineAfter(text, grid), block + kLmCrLf);
        else if (margins != wxString::npos)
            text.insert(LmLineAfter(text, margins), kLmCrLf + block + kLmCrLf);
    }
}

}  // namespace zorpwiz
