/*
 * Builds the plain-text summaries of the wizard's settings, one function per kind of run. Each
 * function feeds label and value pairs in display order to a small text builder, whose methods
 * return the builder itself so that calls chain. Entries that depend on an option are left out
 * when the option makes them meaningless. Most of the work is formatting, but the job ticket
 * summary also writes a page size back into the settings it is given.
 */
#include "WizSummaries.h"

#include "WizUnits.h"
#include "WizWidgets.h"
#include "text/ZORPHexDelimiter.h"

#include <wx/intl.h>

namespace zorpwiz {

namespace {

// Collects the summary in one string. The methods share the line-end convention set by Entry, so
// the order in which they are called decides where blank lines appear.
class SummaryText {
public:
    // An entry ends with a line end, and the next one puts another in front of itself, which makes
    // the blank line between them. The very first entry adds none, so the text does not open with
    // a blank line.
    SummaryText& Entry(const wxString& label, const wxString& value) {
        if (!m_text.empty()) m_text += "\n";
        m_text += wxString::Format("%s\n     %s\n", Label(label), value);
        return *this;
    }
    SummaryText& Flag(const wxString& label, bool value) {
        return Entry(label, value ? _("Yes") : _("No"));
    }
    // The label alone on a new line, then one indented line per name.
    SummaryText& List(const wxString& label, const wxArrayString& names) {
        // The line end in front is added even to an empty text. After an entry it yields a blank
        // line. No line end follows the last name, so the callers put the list at the end of the
        // chain.
        m_text += "\n" + Label(label);
        for (const wxString& name : names) m_text += wxString::Format("\n     %s", name);
        return *this;
    }
    // The label right after the last entry, then one indented line per name.
    SummaryText& Names(const wxString& label, const wxArrayString& names) {
        // Adds no line end of its own in front, so it relies on a preceding Entry or Flag having
        // closed its line; otherwise the label would run on from the previous text.
        m_text += Label(label);
        for (const wxString& name : names) m_text += wxString::Format("\n     %s", name);
        return *this;
    }
    const wxString& Text() const { return m_text; }

private:
    // Labels come translated; upper-cased unless the code page is multi-byte.
    static wxString Label(const wxString& label) {
        wxString text = label;
        return UpperCaseLatin1(text);
    }
    wxString m_text;
};

// Shows the delimiter in the brackets it has in the data file: a valid hexadecimal text of two or
// more characters stands in angle brackets, anything else in parentheses. A single digit such as 7
// is therefore shown as the character, (7).
wxString DelimiterValue(const wxString& text) {
    const bool hex = text.length() >= 2 && IsValidHexDelimiter(text, true);
    return wxString::Format(hex ? "<%s>" : "(%s)", text);
}

wxString SummaryCount(int value) { return wxString::Format("%d", value); }

}  // namespace

wxString FormSummaryText(const MasterFileSettings& master, bool createProject) {
    SummaryText summary;
    summary.Entry(_("Form Resource Filename:"), master.fileName);
    // A new project is described by its folder and project name, otherwise the form's target
    // folder is enough.
    if (createProject)
        summary.Entry(_("Folder Name:"), master.folderName).Entry(_("Project Name:"), master.projectName);
    else
        summary.Entry(_("Destination:"), master.formFolder);
    // The font entry shows the first and last blank-separated words of the choice: "A B C" gives
    // "A (C)". Without a blank both calls return the whole text, so "A" gives "A (A)".
    const wxString font = master.fontChoice;
    summary.Entry(_("Graphical Units:"), master.units)
        .Entry(_("Orientation:"), master.orientation)
        .Entry(_("Font Name:"), wxString::Format("%s (%s)", font.BeforeFirst(' '), font.AfterLast(' ')))
        .Entry(_("Font Size:"), master.fontSize + _(" Point(s)"))
        .Entry(_("Font Color:"), master.fontColor)
        .Entry(_("Line Spacing:"), master.lineSpacing + _(" Graphical Unit(s)"));
    return summary.Text();
}

wxString DbmSampleSummaryText(const MasterFileSettings& master, const DataFileSettings& data,
                              const wxArrayString& fieldNames) {
    // The parts stand in the order DbmSampleDataText writes them, with # in place of the number:
    // both numbers plus the custom text "ab" give "Rec#Field#ab". With no part chosen the value
    // stays empty.
    wxString pattern;
    if (data.patternRecNumber) pattern += "Rec#";
    if (data.patternFieldNumber) pattern += "Field#";
    if (data.patternCustomText) pattern += data.patternText;
    // Text() refers to a string inside this temporary builder. Returning by value copies it before
    // the builder is destroyed; a kept reference would dangle.
    return SummaryText()
        .Entry(_("Sample Data Filename:"), data.sampleDataFileName)
        .Entry(_("Folder Name:"), master.folderName)
        .Entry(_("Project Name:"), master.projectName)
        .Entry(_("Data Records:"), SummaryCount(data.numRecords))
        .Entry(_("Data Fields:"), SummaryCount(data.numFields))
        .Entry(_("Field Delimiter:"), DelimiterValue(data.delimiterOperand))
        .Entry(_("Sample Data Pattern:"), pattern)
        .List(_("Field Names:"), fieldNames)
        .Text();
}

wxString DbmSubmissionSummaryText(const MasterFileSettings& master, const DataFileSettings& data,
                                  const wxArrayString& fieldNames) {
    // Unlike the generated sample, this run reads an existing file, so the source and the strip
    // options are listed instead of record counts and a pattern.
    return SummaryText()
        .Entry(_("Sample Data Source File:"), data.sourceFilePath)
        .Flag(_("Create a Data Submission File") + ":", data.createSubmissionFile)
        .Entry(_("Sample Data Filename:"), data.sampleDataFileName)
        .Entry(_("Folder Name:"), master.folderName)
        .Entry(_("Project Name:"), master.projectName)
        .Entry(_("Field Delimiter:"), DelimiterValue(data.delimiterOperand))
        .Flag(_("Strip Leading and Trailing Blanks") + ":", data.stripBlanks)
        .Flag(_("Strip Leading and Trailing Quotes") + ":", data.stripQuotes)
        .List(_("Field Names:"), fieldNames)
        .Text();
}

wxString LineModeSampleSummaryText(const MasterFileSettings& master, const DataFileSettings& data) {
    // Page comes before line, the order in which LnmSampleDataText builds its pattern.
    wxString pattern;
    if (data.patternPageNumber) pattern += "Page#";
    if (data.patternLineNumber) pattern += "Line#";
    if (data.patternCustomText) pattern += data.patternText;
    return SummaryText()
        .Entry(_("Sample Data Filename:"), data.sampleDataFileName)
        .Entry(_("Folder Name:"), master.folderName)
        .Entry(_("Project Name:"), master.projectName)
        .Entry(_("Characters per Line:"), SummaryCount(data.charsPerLine))
        .Entry(_("Lines per Page:"), SummaryCount(data.linesPerPage))
        .Entry(_("Number of Pages:"), SummaryCount(data.numPages))
        .Entry(_("Sample Data Pattern:"), pattern)
        .Text();
}

wxString LineModeSubmissionSummaryText(const MasterFileSettings& master, const DataFileSettings& data) {
    return SummaryText()
        .Entry(_("Sample Data Source File:"), data.sourceFilePath)
        .Flag(_("Create a Data Submission File") + ":", data.createSubmissionFile)
        .Entry(_("Sample Data Filename:"), data.sampleDataFileName)
        .Entry(_("Folder Name:"), master.folderName)
        .Entry(_("Project Name:"), master.projectName)
        .Text();
}

wxString JdtSummaryText(MasterFileSettings& master) {
    wxString media = master.mediaSize;
    // The comparisons use translated words, so the block must hold the media size in the current
    // interface language. A custom size of 8 by 11 shows as "Custom (8 x 11)", and "None" leaves
    // the stored width and height alone.
    if (master.mediaSize == _("Custom")) {
        media = wxString::Format("%s (%s x %s)", master.mediaSize, master.pageWidth, master.pageHeight);
    } else if (master.mediaSize != _("None")) {
        // The first two elements are taken as width and height, so the result must hold at least
        // two. The units have to be chosen before this call, as the stored numbers are in those
        // units.
        const wxArrayString size = GetMediaSizeInUnits(master.mediaSize, master.units);
        master.pageWidth = size[0];
        master.pageHeight = size[1];
    }
    // Optional settings left empty still get an entry, so the reader sees that nothing was chosen.
    const auto orNone = [](const wxString& value) { return value.empty() ? _("None") : value; };
    const wxString font = master.fontChoice;
    SummaryText summary;
    summary.Entry(_("Job Descriptor Ticket Filename:"), master.fileName)
        .Entry(_("Folder Name:"), master.folderName)
        .Entry(_("Project Name:"), master.projectName)
        .Entry(_("Graphical Units:"), master.units)
        .Entry(_("Orientation:"), master.orientation)
        .Entry(_("Duplex Mode:"), master.duplexMode)
        .Entry(_("Media Size:"), media)
        .Entry(_("Media Type:"), orNone(master.mediaType))
        .Entry(_("Media Color:"), orNone(master.mediaColor))
        .Entry(_("Media Weight:"), orNone(master.mediaWeight))
        .Entry(_("Font Name:"), wxString::Format("%s (%s)", font.BeforeFirst(' '), font.AfterLast(' ')))
        .Entry(_("Font Size:"), master.fontSize + _(" Point(s)"))
        .Entry(_("Font Color:"), master.fontColor)
        .Entry(_("Line Spacing:"), master.lineSpacing + _(" Graphical Unit(s)"))
        .Entry(_("Form Resource:"), orNone(master.formFilePath));
    // The acceleration answer only has meaning for a chosen form, so it is left out when the path
    // is empty.
    if (!master.formFilePath.empty()) summary.Flag(_("Accelerate Form Resource:"), master.accelerateForm);
    summary.Flag(_("Use Record Processing Entry (RPE)") + ":", master.useRPE)
        .Flag(_("Use Chars/Line and Lines/Page") + ":", master.useCharsLinesPerPage);
    // The two counts take effect only with this option; JdtText writes its SETGRID line under the
    // same condition.
    if (master.useCharsLinesPerPage)
        summary.Entry(_("Characters per Line:"), SummaryCount(master.charsPerLine))
            .Entry(_("Lines per Page:"), SummaryCount(master.linesPerPage));
    return summary.Text();
}

wxString DbxExtractSummaryText(const DbxSummaryFacts& facts) {
    SummaryText summary;
    summary.Entry(_("Sample Data Filename:"), facts.dataFileName)
        .Flag(_("Create a Data Submission File") + ":", facts.dataSubmission);
    // Without a separate submission file there is no source file to name.
    if (facts.dataSubmission) summary.Entry(_("Sample Data Source File:"), facts.sourceFileName);
    // The row count is cast because %lu expects an unsigned long, while the width of size_t
    // differs between platforms. Names can follow directly because the Flag before it has ended
    // its line.
    return summary.Entry(_("Folder Name:"), facts.folderName)
        .Entry(_("Project Name:"), facts.projectName)
        .Entry(_("ODBC Data Source") + ":", facts.dataSourceName)
        .Entry(_("Database Table") + ":", facts.tableName)
        .Entry(_("Number of Output Rows") + ":", wxString::Format("%lu", static_cast<unsigned long>(facts.rowCount)))
        .Entry(_("Field Delimiter:"), DelimiterValue(facts.delimiterText))
        .Flag(_("Strip Leading and Trailing Blanks") + ":", facts.stripBlanks)
        .Names(_("Column (Field) Names:"), facts.columnNames)
        .Text();
}

}  // namespace zorpwiz
