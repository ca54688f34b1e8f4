/*
 * Gives data blocks their starting values and turns the texts picked in a wizard into what a file
 * writer needs. Each reset sets only the fields it names; the rest of the block keeps its values.
 * PrepareMasterSettings works on a copy, so the held block keeps its full choice texts and changes
 * only in filePath.
 */
#include "WizSettings.h"

#include <wx/intl.h>

namespace zorpwiz {

void ResetDbmDataSettings(DataFileSettings& block) {
    block.numRecords = 1;
    block.numFields = 0;
    block.bufferSize = 0;
    block.delimiterCode = 0;
    block.delimiterChar.clear();
    block.delimiterOperand.clear();
    block.duplexKeyword.clear();
    block.quoteStripKeyword.clear();
    block.blankStripKeyword.clear();
    block.masterFileName.clear();
    block.sampleDataFileName.clear();
    block.patternRecNumber = block.patternFieldNumber = block.patternCustomText = false;
    block.createSubmissionFile = block.stripBlanks = block.stripQuotes = false;
}

void ResetLineModeDataSettings(DataFileSettings& block) {
    block.numPages = 1;
    block.charsPerLine = 0;
    block.linesPerPage = 0;
    block.bufferSize = 0;
    block.jdtFileName.clear();
    block.sampleDataFileName.clear();
    block.patternCustomText = block.patternLineNumber = block.patternPageNumber = false;
    block.createSubmissionFile = false;
}

namespace {

// "PORT (portrait)" gives "PORT"; the cut at "(" also covers an entry without a blank.
wxString Keyword(const wxString& choice) { return choice.BeforeFirst('(').BeforeFirst(' '); }

}  // namespace

MasterFileSettings PrepareMasterSettings(MasterFileSettings& held) {
    MasterFileSettings copy = held;
    copy.units = Keyword(copy.units);
    copy.orientation = Keyword(copy.orientation);
    // Paths here are POSIX; a folder that already ends with a separator gets none.
    wxString path = held.filePath;
    if (!path.empty() && !path.EndsWith("/") && !path.EndsWith("\\")) path += "/";
    path += held.fileName;
    // The held filePath must be a folder when the call starts: "/a" with "b.frm" becomes
    // "/a/b.frm" in both blocks. Put the folder back before preparing the same block again.
    held.filePath = path;
    copy.filePath = path;
    copy.fontIndex = copy.fontChoice.BeforeFirst(' ');
    // A choice without a blank gives the whole text as both index and name.
    copy.fontName = copy.fontChoice.AfterLast(' ');
    if (copy.fontColor.StartsWith("/")) copy.fontColor.erase(0, 1);
    // mediaSize itself keeps the text "None"; only the width and height are emptied.
    if (copy.mediaSize == "None") {
        copy.pageWidth.clear();
        copy.pageHeight.clear();
    }
    if (copy.mediaType == "None") copy.mediaType.clear();
    if (copy.mediaColor == "None") copy.mediaColor.clear();
    if (copy.formFilePath.empty()) {
        copy.formFolder.clear();
        copy.accelerateForm = false;
    }
    return copy;
}

wxString DuplexKeywordFromChoice(const wxString& choice) {
    if (choice == _("Regular Duplex")) return "DUPLEX_on";
    if (choice == _("Tumble Duplex")) return "TUMBLEDUPLEX_on";
    return "DUPLEX_off";
}

}  // namespace zorpwiz
