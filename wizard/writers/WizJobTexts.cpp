/*
 * Composes the complete texts of the wizard's output files from settings blocks, without touching
 * the disk. Small helpers append groups of command lines to a shared line collector, and each
 * public function calls them in the order the file needs. Interface text goes through WizBytes,
 * and names placed inside parentheses through WizPsString, before they are joined. Data files come
 * in two forms, around generated records or pages and around the user's own data; both state a
 * buffer size near the top, so the data is measured before the commands are written.
 */
#include "WizJobTexts.h"

#include "MBCSCodePage.h"
#include "MBCSTokenizer.h"
#include "WizSampleText.h"
#include "WizUnits.h"
#include "text/ZORPByteString.h"
#include "text/ZORPHexDelimiter.h"

#include <wx/intl.h>

#include <algorithm>

namespace zorpwiz {

namespace {

// Collects lines, each ended by CR LF.
class JobLines {
public:
    // One << adds one whole line, and << "" adds an empty one. Since + binds tighter than <<, a
    // joined expression still counts as a single line. Text that already has its line ends goes in
    // through Text() instead.
    JobLines& operator<<(const wxString& line) {
        text_ << line << "\r\n";
        return *this;
    }
    wxString& Text() { return text_; }

private:
    wxString text_;
};

wxString UnitLength(int dots, const wxString& unit) {
    wxString text;
    ConvertGraphicUnits(dots, unit, text, false);
    return text;
}

// The title format must hold exactly one %s, which takes the product name. It is filled in as text
// first and turned into bytes afterwards.
void HeaderLines(JobLines& lines, const wxString& fileName, const wxString& titleFormat, const JobTextContext& c) {
    lines << "%!";
    lines << "%%Title: " + WizBytes(fileName);
    // The version text is empty: the line ends with a blank.
    lines << "%%Creator: " + WizBytes(wxString::Format(titleFormat, c.productName)) + " ";
    lines << "%%CreationDate: " + WizBytes(c.creationDate) + ".";
}

// The command uses the font's index and size; the font name appears only in the trailing comment.
void FontLines(JobLines& lines, const MasterFileSettings& s) {
    lines << WizBytes(s.fontIndex) + " " + WizBytes(s.fontSize) + " SETFONT    %%(" + WizBytes(s.fontName) + ")%%";
    lines << WizBytes(s.fontColor) + " SETTXC";
    lines << "null SETTXB";
}

// The page-size comment and command and the media command of a prepared block.
void MediaLines(JobLines& lines, const MasterFileSettings& s) {
    // "None" is compared in its translated form and writes no page size. Otherwise width and
    // height are written as stored, so they must be filled in beforehand, as JdtSummaryText does
    // for a named size.
    if (s.mediaSize != _("None")) {
        lines << "";
        const wxString name = s.mediaSize == _("Custom") ? _("Custom Page Size") : s.mediaSize;
        lines << "%% " + WizBytes(name) + " %%";
        lines << WizBytes(s.pageWidth) + " " + WizBytes(s.pageHeight) + " SETPAGESIZE";
    }
    // One filled part is enough for the command, and both colons stay so that each part keeps its
    // place: a type "Plain" alone gives "(Plain::) SETMEDIA".
    if (!s.mediaType.empty() || !s.mediaColor.empty() || !s.mediaWeight.empty())
        lines << "(" + WizPsString(s.mediaType) + ":" + WizPsString(s.mediaColor) + ":" + WizPsString(s.mediaWeight) +
                     ") SETMEDIA";
}

// "QMF" and the project command, after "%!" or the user's comment lines.
void ProjectLines(JobLines& lines, const JobTextContext& c) {
    lines << "QMF";
    lines << "[(" + WizPsString(c.folderName) + ") (" + WizPsString(c.projectName) + ")] SETPROJECT";
}

// "Rec%02d" style numbers: at least two digits past 9 items, three past 99.
wxString PaddedNumber(int value, int count) {
    // The width follows the count, not the value, so the labels of a run line up: 7 of 150 gives
    // "007", 7 of 12 gives "07" and 7 of 9 gives "7".
    if (count > 99) return wxString::Format("%03d", value);
    if (count > 9) return wxString::Format("%02d", value);
    return wxString::Format("%d", value);
}

// Text that already holds the marker anywhere is left alone. Otherwise an unfinished last line is
// closed first, so the marker starts on its own line.
void AppendEof(wxString& text) {
    if (text.Contains("%%EOF")) return;
    if (!text.empty() && !text.EndsWith("\n")) text << "\r\n";
    text << "%%EOF\r\n";
}

}  // namespace

wxString WizBytes(const wxString& text) { return ZORPTextToBytes(text, MBCS_GetSystemCodePage()); }

// Converts to bytes first and lets the tokenizer form the string; an empty name returns before
// that. Callers add the outer parentheses themselves.
wxString WizPsString(const wxString& text) {
    const wxString bytes = WizBytes(text);
    if (bytes.empty()) return bytes;
    MBCS_Tokenizer tokenizer(bytes, MBCS_ENC_SYSTEM, -1);
    const wxString form = tokenizer.Get_PSF_String(false, true);
    // Single-byte code pages get their string form unchanged: escape the
    // parentheses that are still bare, so a name cannot end the string.
    wxString escaped;
    // A bare parenthesis gets a backslash in front, so "A(b" becomes "A\(b"; one that already
    // follows a backslash is copied as it is.
    for (size_t i = 0; i < form.length(); ++i) {
        if ((form[i] == '(' || form[i] == ')') && (i == 0 || form[i - 1] != '\\')) escaped << '\\';
        escaped << form[i];
    }
    return escaped;
}

wxString FormResourceText(const MasterFileSettings& s, const JobTextContext& c) {
    JobLines lines;
    HeaderLines(lines, s.fileName, _("%s Form Resource"), c);
    lines << "%%EndComments" << "" << "{  %%Begin Form" << "";
    lines << WizBytes(s.units) + " SETUNIT" << WizBytes(s.orientation) << WizBytes(s.lineSpacing) + " SETLSP" << "";
    FontLines(lines, s);
    lines << "" << WizBytes(_("%% THIS IS A BLANK FORM %%")) << WizBytes(_("%% More commands go HERE %%")) << "" << "";
    // The start point is given as 300 and 1800 dots and converted, so it stays at the same place
    // on the page whichever unit was chosen.
    lines << UnitLength(300, s.units) + " " + UnitLength(1800, s.units) + " MOVETO";
    lines << "(" + WizBytes(_("BLANK FORM")) + ") SHL";
    lines << "" << "" << "}  %%End Form" << "";
    lines << WizBytes(_("%% NOTE:"));
    lines << WizBytes(_("%% The FSHOW command automatically invokes the caching mechanism."));
    lines << WizBytes(_("%% So you must remove the following line when adding variable references to the form."));
    lines << "FSHOW" << "%%EOF";
    return lines.Text();
}

wxString DbmMasterText(const MasterFileSettings& s, const wxArrayString& fieldNames, const JobTextContext& c) {
    JobLines lines;
    HeaderLines(lines, s.fileName, _("%s DataBase Mode"), c);
    lines << "%%WIZVAR:BEGIN";
    // Writes the names as comments, eight to a line: ten names give one line of eight and one of
    // two. Without names, the BEGIN and END lines stand alone.
    for (size_t first = 0; first < fieldNames.size(); first += 8) {
        wxString line = "%%WIZVAR ";
        for (size_t i = first; i < std::min(first + 8, fieldNames.size()); ++i)
            line << (i > first ? ", " : "") << WizBytes(fieldNames[i]);
        lines << line;
    }
    lines << "%%WIZVAR:END" << "%%EndComments" << "";
    lines << WizBytes(s.units) + " SETUNIT" << WizBytes(s.orientation);
    MediaLines(lines, s);
    lines << WizBytes(s.lineSpacing) + " SETLSP" << "";
    FontLines(lines, s);
    lines << "";
    const wxString inch = UnitLength(300, s.units);
    // With a form, its command comes first and just a blank is shown on top of it; without one,
    // the page gets a visible "Blank Page" text.
    if (!s.formFilePath.empty()) {
        lines << "" << c.setFormCommand << "";
        lines << inch + " " + inch + " MOVETO" << "( ) SHL";
    } else {
        // Orientations containing "PORT" place the text at 1800 dots, the others at 300.
        const wxString down = s.orientation.Contains("PORT") ? UnitLength(1800, s.units) : inch;
        lines << inch + " " + down + " MOVETO" << "(" + WizBytes(_("Blank Page")) + ") SHL";
    }
    lines << "PAGEBRK" << "%%EOF";
    return lines.Text();
}

wxString DbmDelimiterLine(const DataFileSettings& data) {
    const wxString operand = WizBytes(data.delimiterOperand);
    // The operand is tested as bytes. A hexadecimal one is written unchanged between angle
    // brackets, while everything else, a single digit included, goes through WizPsString because
    // it stands in parentheses.
    if (operand.length() > 1 && IsValidHexDelimiter(operand, true)) return "<" + operand + "> SETDBSEP";
    return "(" + WizPsString(data.delimiterOperand) + ") SETDBSEP";
}

// Has to run before the data texts are built, since they read these keywords rather than the
// choices. Running it again does no harm: a finished duplex keyword is kept and the other two are
// set afresh from their flags.
void PrepareDataKeywords(DataFileSettings& data) {
    // A keyword stored by an earlier writer stays; a choice text becomes one.
    const wxString& d = data.duplexKeyword;
    if (d != "DUPLEX_on" && d != "TUMBLEDUPLEX_on" && d != "DUPLEX_off") data.duplexKeyword = DuplexKeywordFromChoice(d);
    // An empty keyword means that no line is written. Blank stripping is thus mentioned only when
    // it is off, quote stripping only when it is on.
    data.blankStripKeyword = data.stripBlanks ? wxString() : wxString("BSTRIP_off");
    data.quoteStripKeyword = data.stripQuotes ? wxString("QSTRIP_on") : wxString();
}

namespace {

// Lines 1 to the delimiter and duplex keyword of both database-mode data files.
void DbmSetupLines(JobLines& lines, const DataFileSettings& d, int bufferSize, const JobTextContext& c) {
    ProjectLines(lines, c);
    lines << wxString::Format("%d SETBUFSIZE", bufferSize);
    lines << DbmDelimiterLine(d);
    // Neither an empty keyword nor DUPLEX_off produces a line.
    if (d.duplexKeyword != "DUPLEX_off" && !d.duplexKeyword.empty()) lines << d.duplexKeyword;
}

// The delimiter must already be bytes; it goes between names only, never after the last.
wxString JoinFieldNames(const wxArrayString& fieldNames, const wxString& delimiter) {
    wxString line;
    for (size_t i = 0; i < fieldNames.size(); ++i) line << (i ? delimiter : wxString()) << WizBytes(fieldNames[i]);
    return line;
}

}  // namespace

wxString DbmSampleDataText(const DataFileSettings& d, const wxArrayString& fieldNames, const JobTextContext& c) {
    const wxString delimiter = WizBytes(d.delimiterChar);
    const wxString nameLine = JoinFieldNames(fieldNames, delimiter);
    // At least one record is written, even for a count of zero or less. The number of fields comes
    // from the names, not from the stored field count, so records always match the name line.
    const int records = std::max(1, d.numRecords);
    const int fields = int(fieldNames.size());
    const wxString pattern = WizBytes(d.patternText);
    wxString recordText;
    int longest = 0;
    // With 12 records, 3 fields, both numbers on and a comma as delimiter, the first line is
    // "Rec01Field1,Rec01Field2,Rec01Field3".
    for (int r = 1; r <= records; ++r) {
        wxString line;
        for (int f = 1; f <= fields; ++f) {
            if (f > 1) line << delimiter;
            if (d.patternRecNumber) line << "Rec" << PaddedNumber(r, records);
            if (d.patternFieldNumber) line << "Field" << PaddedNumber(f, fields);
            if (d.patternCustomText) line << pattern;
        }
        // The 2 stands for CR LF; the 35 characters of the line above count as 37.
        longest = std::max(longest, int(line.length()) + 2);
        recordText << line << "\r\n";
    }
    // The stored buffer size acts as a minimum and grows when the name line or a record is longer.
    // The records are built before the command lines because of this value.
    const int bufferSize = std::max({int(nameLine.length()), longest, d.bufferSize});
    JobLines lines;
    lines << "%!";
    DbmSetupLines(lines, d, bufferSize, c);
    // The name line comes directly after STARTDBM, ahead of the first record.
    lines << "(" + WizPsString(d.masterFileName) + ") STARTDBM" << nameLine;
    wxString text = lines.Text() + recordText;
    text << "%%EOF\r\n";
    return text;
}

UserDataTexts DbmUserDataTexts(const DataFileSettings& d, const wxString& userData, const wxArrayString& fieldNames,
                               bool dataHasFieldNames, const JobTextContext& c) {
    wxString header, data;
    // Cuts the user's bytes into a header and the data; the result serves as the longest line
    // length for the buffer size.
    int longest = SplitDbmSampleText(userData, header, data);
    // Data without a name line gets one in front, and its length with CR LF may raise the buffer
    // size.
    if (!dataHasFieldNames) {
        const wxString nameLine = JoinFieldNames(fieldNames, WizBytes(d.delimiterChar));
        data.insert(0, nameLine + "\r\n");
        longest = std::max(longest, int(nameLine.length()) + 2);
    }
    JobLines lines;
    // The user's header may bring its own "%!", which must not appear twice. It is added as it
    // stands, so it has to end with a line end for QMF to start on a new line.
    if (!header.StartsWith("%!")) lines << "%!";
    lines.Text() << header;
    DbmSetupLines(lines, d, std::max(longest, d.bufferSize), c);
    if (!d.blankStripKeyword.empty()) lines << "BSTRIP_off";
    if (!d.quoteStripKeyword.empty()) lines << "QSTRIP_on";
    UserDataTexts result;
    // With a separate submission, the command file names the source file and ends there, and the
    // data is returned on its own. Otherwise the data follows STARTDBM in the same text, and the
    // end marker is added only if the data lacks one.
    if (d.createSubmissionFile) {
        lines << "(" + WizPsString(d.sourceFileName) + ") SETLMFILE";
        lines << "(" + WizPsString(d.masterFileName) + ") STARTDBM" << "%%EOF";
        result.data = data;
    } else {
        lines << "(" + WizPsString(d.masterFileName) + ") STARTDBM";
        lines.Text() << data;
        AppendEof(lines.Text());
    }
    result.submission = lines.Text();
    return result;
}

wxString JdtText(const MasterFileSettings& s, const wxArrayInt& margins, const JobTextContext& c) {
    JobLines lines;
    HeaderLines(lines, s.fileName, _("%s Line Mode"), c);
    lines << "%%EndComments" << "";
    lines << WizBytes(s.units) + " SETUNIT" << WizBytes(s.orientation);
    if (s.duplexMode != "DUPLEX_off" && !s.duplexMode.empty()) lines << s.duplexMode;
    MediaLines(lines, s);
    // A template with fewer than four margins counts the missing ones as 0.
    wxString margin;
    // Margins are written from the last to the first: 10, 20, 30, 40 in the template become "40 30
    // 20 10 SETMARGIN", and just 10, 20 become "0 0 20 10 SETMARGIN".
    for (int i = 3; i >= 0; --i) margin << wxString::Format("%d ", size_t(i) < margins.size() ? margins[i] : 0);
    lines << margin + "SETMARGIN";
    if (s.useCharsLinesPerPage) lines << wxString::Format("%d %d SETGRID", s.charsPerLine, s.linesPerPage);
    // With record processing, the font values go into the sample block below instead.
    if (!s.useRPE) FontLines(lines, s);
    if (!s.formFilePath.empty()) lines << "" << c.setFormCommand;
    if (s.useRPE) {
        wxString block;
        BuildRpeSampleText(block);
        // The last argument limits each replacement to the first occurrence of its placeholder.
        block.Replace("FNTname", WizBytes(s.fontIndex), false);
        block.Replace("FNTsize", WizBytes(s.fontSize), false);
        block.Replace("FNTcolr", WizBytes(s.fontColor), false);
        block.Replace("RECDlen", wxString::Format("%d", s.charsPerLine), false);
        block.Replace("LINEspc", WizBytes(s.lineSpacing), false);
        lines << "";
        // The block is added without a line end; the empty line after it supplies one.
        lines.Text() << block;
        lines << "";
    }
    lines << "%%EOF";
    return lines.Text();
}

namespace {

// "Page%02d:" style label; digits 0 give the pattern's placeholder.
wxString PageLabel(const wxString& word, int value, int count) { return word + PaddedNumber(value, count) + ":"; }

}  // namespace

wxString LnmSampleDataText(const DataFileSettings& d, const JobTextContext& c) {
    const int pages = std::max(1, d.numPages);
    const int linesPerPage = std::max(1, d.linesPerPage);
    const int width = std::max(0, d.charsPerLine);
    // The labels with number 0 are placeholders, padded like the real ones so that filling in a
    // number keeps the columns: with 12 pages, "Page00:" later becomes "Page03:".
    const wxString zeroPage = PageLabel("Page", 0, pages);
    const wxString zeroLine = PageLabel("Line", 0, linesPerPage);
    wxString pattern;
    if (d.patternPageNumber) pattern << zeroPage;
    if (d.patternLineNumber) pattern << zeroLine;
    if (d.patternCustomText) pattern << WizBytes(d.patternText);
    wxString base;
    // An empty pattern has to skip the loop, as adding nothing would never reach the width. The
    // lines then stay empty.
    if (!pattern.empty())
        while (int(base.length()) < width) base << pattern;
    base.Truncate(width);
    // One page is built with its line numbers filled in and the page placeholder left open; the
    // loop further down copies it for each page.
    wxString page;
    for (int i = 1; i <= linesPerPage; ++i) {
        wxString line = base;
        if (d.patternLineNumber) line.Replace(zeroLine, PageLabel("Line", i, linesPerPage));
        page << line.Left(width) << "\r\n";
    }
    JobLines lines;
    lines << "%!";
    ProjectLines(lines, c);
    // With several pages, one more character leaves room for the form feed that stands before the
    // first line of the next page: width 80 needs 81.
    lines << wxString::Format("%d SETBUFSIZE", std::max(width + (d.numPages > 1 ? 1 : 0), d.bufferSize));
    lines << "(" + WizPsString(d.jdtFileName) + ") STARTLM";
    wxString text = lines.Text();
    for (int p = 1; p <= pages; ++p) {
        wxString thisPage = page;
        if (d.patternPageNumber) thisPage.Replace(zeroPage, PageLabel("Page", p, pages));
        // The last page gets its form feed too, so the end marker follows directly after it.
        text << thisPage << '\f';
    }
    text << "%%EOF\r\n";
    return text;
}

UserDataTexts LnmUserDataTexts(const DataFileSettings& d, const wxString& userData, const JobTextContext& c) {
    wxString header, data;
    // The first element of the measurements is used as the longest line, so the array must not be
    // empty.
    const wxArrayInt measure = SplitLineModeSample(userData, header, data);
    JobLines lines;
    if (!header.StartsWith("%!")) lines << "%!";
    lines.Text() << header;
    ProjectLines(lines, c);
    lines << wxString::Format("%d SETBUFSIZE", std::max(measure[0], d.bufferSize));
    UserDataTexts result;
    // Follows the same two layouts as DbmUserDataTexts, but starts the job with the ticket's name
    // and STARTLM.
    if (d.createSubmissionFile) {
        lines << "(" + WizPsString(d.sourceFileName) + ") SETLMFILE";
        lines << "(" + WizPsString(d.jdtFileName) + ") STARTLM" << "%%EOF";
        result.data = data;
    } else {
        lines << "(" + WizPsString(d.jdtFileName) + ") STARTLM";
        lines.Text() << data;
        AppendEof(lines.Text());
    }
    result.submission = lines.Text();
    return result;
}

}  // namespace zorpwiz
