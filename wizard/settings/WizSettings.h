// The answers a wizard collects before it writes files: the master file (form
// resource, database master or job descriptor ticket) with its page set-up,
// and the sample data file with its data submission. Plain value records,
// filled by pages or dialogs and read by the file writers.
#pragma once

#include <wx/dynarray.h>
#include <wx/string.h>

namespace zorpwiz {

struct MasterFileSettings {
    int filled = 0;
    int charsPerLine = 0;
    int linesPerPage = 0;
    int formScope = -1;  // -1 unresolved, 0 local, 1 folder shared, 2 global shared
    bool accelerateForm = false;
    bool useRPE = false;
    bool useCharsLinesPerPage = false;
    wxString units;        // a unit entry, e.g. "MM (millimeter)"
    wxString orientation;  // e.g. "PORT (portrait)"
    wxString duplexMode;
    wxString fileName;
    wxString filePath;     // folder; the file's full path once prepared
    wxString formFileName;
    wxString formFilePath;
    wxString folderName;
    wxString projectName;
    wxString formFolder;
    wxString fontChoice;   // font index, a blank, font name
    wxString fontIndex;
    wxString fontName;
    wxString fontColor;
    wxString fontSize;
    wxString lineSpacing;
    wxString lineSpacingUnits;
    wxString mediaSize;    // "None", "Custom" or a named size
    wxString mediaColor;
    wxString mediaType;
    wxString mediaWeight;
    wxString pageWidth;
    wxString pageHeight;
    wxArrayInt intValues;
};

struct DataFileSettings {
    int numRecords = 0;
    int numFields = 0;
    int bufferSize = 0;
    int charsPerLine = 0;
    int linesPerPage = 0;
    int numPages = 0;
    int delimiterCode = 0;
    int sampleDataSource = 0;  // 0 generate, 1 from a file, 2 from a database
    bool patternRecNumber = false;
    bool patternFieldNumber = false;
    bool patternCustomText = false;
    bool patternLineNumber = false;
    bool patternPageNumber = false;
    bool createSubmissionFile = false;
    bool stripBlanks = false;
    bool stripQuotes = false;
    wxString delimiterChar;     // the character, or the hex text for codes 0, 10, 13
    wxString delimiterOperand;  // SETDBSEP's operand without its brackets
    wxString duplexKeyword;
    wxString quoteStripKeyword;
    wxString blankStripKeyword;
    wxString masterFileName;
    wxString jdtFileName;
    wxString sampleDataFileName;
    wxString dataFilePath;
    wxString patternText;
    wxString sourceFileName;
    wxString sourceFilePath;
    wxString fieldNamesLine;
};

// The step-by-step wizard's initial data blocks.
void ResetDbmDataSettings(DataFileSettings& block);
void ResetLineModeDataSettings(DataFileSettings& block);

// A writer's copy of a held master block: units and orientation cut to their
// keyword, filePath made the full path of the file (also in the held block),
// font index, name and colour split out, "None" media values emptied, and the
// form folder and acceleration carried only with a form.
MasterFileSettings PrepareMasterSettings(MasterFileSettings& held);
// "Regular Duplex" DUPLEX_on, "Tumble Duplex" TUMBLEDUPLEX_on, else DUPLEX_off
// (the choice texts as translated).
wxString DuplexKeywordFromChoice(const wxString& choice);

}  // namespace zorpwiz
