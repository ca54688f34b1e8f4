/*
 * Builds the data and master texts of a new database-mode job and reads such texts back by
 * scanning lines and tokens. The writers put every line through AddLine, so it ends CR LF; the
 * readers first locate STARTDBM and work from the line after it, and treat a missing STARTDBM as
 * an empty result. The repair step restores the head and end of a data text that the readers and
 * writers rely on. The rest is small dialog support: a repeatable number sequence, the mode
 * history and a size table by language.
 */
#include "ClassicDbmText.h"

#include "WizFiles.h"
#include "WizSampleText.h"
#include "WizTokens.h"
#include "text/ZORPHexDelimiter.h"
#include "text/ZORPPsprintf.h"

namespace zorpwiz {

const char* const DbmTemplatePlaceholder = "dbm-template";
const char* const DbmTempDataMarker = "%%TempWizDataFileMarker:TESK:Wizard%%";

namespace {

const char* const kDbmCrLf = "\r\n";

void AddLine(wxString& text, const wxString& line) {
    text += line;
    text += kDbmCrLf;
}

// Pads record numbers to the digits of the count, so 12 records run from Rec01 to Rec12. Above 999
// the three digits are only a minimum and the numbers grow wider.
wxString RecordFormat(int count) {
    if (count > 99) return "Rec%03d%s";
    if (count > 9) return "Rec%02d%s";
    return "Rec%d%s";
}

// Joins names[from] up to but not including names[to]. The caller keeps to within names.size(); an
// empty range gives an empty string.
wxString JoinNames(const wxArrayString& names, const wxString& separator, size_t from, size_t to) {
    wxString line;
    for (size_t i = from; i < to; ++i) {
        if (i > from) line += separator;
        line += names[i];
    }
    return line;
}

}  // namespace

// A one-character operand stays literal even when it is a hex digit: "9" becomes (9), while "09"
// becomes <09>.
wxString DbmDelimiterOperandText(const wxString& operand) {
    if (operand.length() > 1 && IsValidHexDelimiter(operand, true)) return "<" + operand + "> SETDBSEP";
    return "(" + operand + ") SETDBSEP";
}

wxString MakeDbmDataText(const wxArrayString& names, const DataFileSettings& dialog) {
    const int count = dialog.numRecords > 0 ? dialog.numRecords : 1;
    const wxString format = RecordFormat(count);
    const wxString header = JoinNames(names, dialog.delimiterChar, 0, names.size());
    wxString records;
    size_t longest = 0;
    for (int r = 0; r < count; ++r) {
        // With no records asked for, one record is still written, numbered 0 as in "Rec0FIRST".
        const int number = dialog.numRecords > 0 ? r + 1 : 0;
        wxString line;
        for (size_t i = 0; i < names.size(); ++i) {
            if (i > 0) line += dialog.delimiterChar;
            wxString field;
            psprintf(field, format, number, names[i]);
            line += field;
        }
        line += kDbmCrLf;
        longest = std::max(longest, line.length());
        records += line;
    }
    // The buffer must hold the longest line written, so the dialog's size counts only when it is
    // larger. For FIRST and LAST with ";" and 12 records, "Rec01FIRST;Rec01LAST" plus CR LF is 22,
    // so a dialog value of 10 becomes 22.
    const int bufferSize = std::max({int(header.length()), int(longest), dialog.bufferSize});
    wxString text;
    AddLine(text, "%!");
    AddLine(text, "QMF");
    AddLine(text, wxString::Format("%d SETBUFSIZE", bufferSize));
    AddLine(text, DbmDelimiterOperandText(dialog.delimiterOperand));
    if (!dialog.duplexKeyword.empty() && dialog.duplexKeyword != "DUPLEX_off") AddLine(text, dialog.duplexKeyword);
    // The strip settings act as switches here: a non-empty value writes the fixed keyword,
    // whatever the value says.
    if (!dialog.blankStripKeyword.empty()) AddLine(text, "BSTRIP_off");
    if (!dialog.quoteStripKeyword.empty()) AddLine(text, "QSTRIP_on");
    AddLine(text, wxString::Format("(%s) STARTDBM", DbmTemplatePlaceholder));
    AddLine(text, header);
    text += records;
    AddLine(text, "%%EOF");
    return text;
}

wxString MakeDbmMasterText(const wxArrayString& names, const MasterFileSettings& dialog,
                           const DbmMasterTextParts& parts) {
    wxString text;
    AddLine(text, "%!");
    AddLine(text, wxString("%%Title: ") + DbmTemplatePlaceholder);
    AddLine(text, "%%Creator: " + parts.creatorTitle + " ");
    AddLine(text, "%%CreationDate: " + parts.creationDate + ".");
    AddLine(text, "%%WIZVAR:BEGIN");
    // Ten names give two lines, of eight and two. Without names nothing stands between BEGIN and
    // END.
    for (size_t from = 0; from < names.size(); from += 8)
        AddLine(text, "%%WIZVAR " + JoinNames(names, ", ", from, std::min(names.size(), from + 8)));
    AddLine(text, "%%WIZVAR:END");
    AddLine(text, "%%EndComments");
    AddLine(text, "");
    AddLine(text, dialog.units + " SETUNIT");
    AddLine(text, dialog.orientation);
    AddLine(text, "");
    AddLine(text, "60 SETLSP");
    AddLine(text, "/NCR 14 SETFONT    %%%%(Courier)%%%%");
    AddLine(text, "BLACK SETTXC");
    AddLine(text, "null SETTXB");
    AddLine(text, "");
    // With a form, the page shows only the form and a blank string; without one, it carries the
    // blank-page text.
    if (!parts.formCommand.empty()) {
        AddLine(text, "");
        AddLine(text, parts.formCommand);
        AddLine(text, "");
        AddLine(text, "300 300 MOVETO");
        AddLine(text, "( ) SHL");
    } else {
        // The test for PORT also matches IPORT, so both portrait orientations start at 2000 and
        // both landscape ones at 300.
        AddLine(text, dialog.orientation.Contains("PORT") ? "300 2000 MOVETO" : "300 300 MOVETO");
        AddLine(text, "(" + parts.blankPageText + ") SHL");
    }
    AddLine(text, "PAGEBRK");
    AddLine(text, "%%EOF");
    return text;
}

// Leading comment lines are passed over first, so that a STARTDBM mentioned in the header is not
// taken for the command.
int FindDbmStart(const wxString& text) {
    const int from = SkipCommentLines(text, 0);
    const size_t at = text.find("STARTDBM", size_t(from));
    return at == wxString::npos ? -1 : int(at);
}

wxString DbmFirstDataLine(const wxString& text) {
    const int start = FindDbmStart(text);
    if (start < 0) return wxString();
    const int next = FindNextLineStart(text, start);
    if (next <= 0) return wxString();
    // BeforeFirst returns the whole string when the character is absent, so a last line without a
    // line end still comes back complete.
    return text.Mid(next).BeforeFirst('\n').BeforeFirst('\r');
}

wxArrayString SplitDbmFirstLine(const wxString& text, const wxString& delimiter) {
    wxArrayString pieces;
    const wxString line = DbmFirstDataLine(text);
    // An empty delimiter would match at every position without moving start forward, and the loop
    // below would not end. The whole line counts as one piece instead.
    if (delimiter.empty()) {
        if (!line.empty()) pieces.Add(line);
        return pieces;
    }
    size_t start = 0;
    while (start <= line.length()) {
        size_t end = line.find(delimiter, start);
        if (end == wxString::npos) end = line.length();
        // Because empty pieces are dropped, "A;;B" gives A and B, and a piece's index is not its
        // column number.
        if (end > start) pieces.Add(line.substr(start, end - start));
        start = end + delimiter.length();
    }
    return pieces;
}

// Adds up token lengths, blanks and tabs included, until a CR or LF closes the line. The names
// line "A;B", one record "Rec1A;Rec1B" and then %%EOF count to 2 and drop to 1, with maxLength 12.
// A last line without a line end is not counted.
int CountDbmRecordText(const wxString& text, int& maxLength) {
    maxLength = 0;
    const int start = FindDbmStart(text);
    if (start < 0) return 0;
    const int next = FindNextLineStart(text, start);
    if (next <= 0) return 0;
    int count = 0;
    int length = 0;
    ForEachWizToken(text.Mid(next), "\t\r\n ", [&](const wxString& token, bool separator) {
        if (!separator && token == "%%EOF") {
            --count;
            return false;
        }
        if (separator && (token == "\r" || token == "\n")) {
            // The LF of a CR LF pair finds length already at 0, so the pair closes one line, not
            // two. Empty lines are passed over the same way.
            if (length >= 1) {
                ++count;
                maxLength = std::max(maxLength, length + 1);
            }
            length = 0;
        } else {
            length += int(token.length());
        }
        return true;
    });
    return count;
}

// The first token of a line decides whether its other tokens are names. "%%WIZVAR:BEGIN" is a
// different token from "%%WIZVAR", so that line yields nothing. Blanks and commas both separate,
// so this reads back the ", " lists of MakeDbmMasterText.
wxArrayString DbmMasterFieldNames(const wxString& text) {
    wxArrayString names;
    bool lineStart = true;
    bool namesLine = false;
    bool skipLine = false;
    ForEachWizToken(text, "\t\r\n ,", [&](const wxString& token, bool separator) {
        if (separator) {
            if (token == "\r" || token == "\n") {
                lineStart = true;
                namesLine = skipLine = false;
            }
            return true;
        }
        if (lineStart) {
            lineStart = false;
            if (token == "%%WIZVAR:END" || token == "%%EndComments") return false;
            namesLine = token == "%%WIZVAR";
            skipLine = !namesLine;
            return true;
        }
        if (namesLine && !skipLine) names.Add(token);
        return true;
    });
    return names;
}

bool RemoveDbmTempMarker(wxString& text) {
    const size_t at = text.find(DbmTempDataMarker, 1);
    if (at == wxString::npos) return false;
    const int next = FindNextLineStart(text, int(at));
    // Erases from the marker to the start of the next line, or to the end of the text when the
    // marker's line is the last.
    text.erase(at, next > 0 ? size_t(next) - at : wxString::npos);
    return true;
}

// An empty text becomes "%!", "QMF" and "%%EOF" lines, and the result is 9: four characters for
// the first line and five for the second. "%!" goes in first because the QMF position is measured
// after it.
int RepairDbmDataHead(wxString& text) {
    if (!text.StartsWith("%!")) text.insert(0, wxString("%!") + kDbmCrLf);
    int qmfLine = SkipCommentLines(text, 0);
    int insertAt;
    if (text.Mid(qmfLine).StartsWith("QMF")) {
        insertAt = FindNextLineStart(text, qmfLine);
        if (insertAt <= 0) {
            text += kDbmCrLf;
            insertAt = int(text.length());
        }
    } else {
        // A last comment line without a line end gets one before the QMF line.
        if (qmfLine == int(text.length()) && !text.EndsWith("\n")) {
            text += kDbmCrLf;
            qmfLine = int(text.length());
        }
        text.insert(size_t(qmfLine), wxString("QMF") + kDbmCrLf);
        // "QMF" and CR LF are five characters.
        insertAt = qmfLine + 5;
    }
    // This only appends at the end, so insertAt stays correct.
    if (!text.Contains("%%EOF")) {
        if (!text.EndsWith("\n")) text += kDbmCrLf;
        text += wxString("%%EOF") + kDbmCrLf;
    }
    return insertAt;
}

// A linear congruential step that relies on unsigned wrap-around; the result is bits 16 to 30 of
// the new state. Seed 1 gives state 2745024 and returns 41. The same seed repeats the same
// sequence.
int ClassicRandom::Next() {
    m_state = m_state * 214013u + 2531011u;
    return int((m_state >> 16) & 0x7FFF);
}

// Scales and truncates: a draw of 41 gives 0, one of 16384 gives 250.
int ClassicRandom::NextSampleValue() {
    const float scale = 500.0f / 32767.0f;
    return int(float(Next()) * scale);
}

// Modes combine as bits: the first change from 1 to 4 leaves previous 1, current 4 and union 5.
// Setting the current mode again changes nothing, so previous survives repeated calls.
void DbmDialogMode::Set(int mode) {
    if (mode == current) return;
    previous = current;
    current = mode;
    modeUnion = current | previous;
}

wxArrayInt DbmDialogSizes(const wxString& languageCode, bool wideCharacters) {
    struct Row {
        int narrow, wide, percent;
    };
    // de, en, es, fr, it, ja, ko, nl, pt, zh_CN, zh_HK, zh_SG, zh_TW, other.
    static const Row rows[] = {{650, 770, 42}, {620, 720, 42}, {730, 860, 48}, {750, 900, 48}, {660, 800, 48},
                               {650, 750, 42}, {650, 750, 42}, {650, 770, 43}, {700, 800, 42}, {650, 750, 42},
                               {650, 750, 42}, {650, 750, 42}, {650, 750, 42}, {700, 800, 42}};
    const int index = LanguageCodeToIndex(languageCode);
    // The row order must match the indexes of LanguageCodeToIndex. An index outside the table uses
    // the last row.
    const Row& row = rows[index >= 0 && index < 14 ? index : 13];
    wxArrayInt sizes;
    sizes.Add(wideCharacters ? row.wide : row.narrow);
    sizes.Add(row.percent);
    return sizes;
}

}  // namespace zorpwiz
