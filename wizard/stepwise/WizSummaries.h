// The settings summaries the last page of each chain shows: label lines
// (upper-cased) each followed by its value indented by five blanks, entries
// separated by a blank line.
#pragma once

#include "settings/WizSettings.h"

#include <wx/arrstr.h>

namespace zorpwiz {

wxString FormSummaryText(const MasterFileSettings& master, bool createProject);
wxString DbmSampleSummaryText(const MasterFileSettings& master, const DataFileSettings& data,
                              const wxArrayString& fieldNames);
wxString DbmSubmissionSummaryText(const MasterFileSettings& master, const DataFileSettings& data,
                                  const wxArrayString& fieldNames);
wxString LineModeSampleSummaryText(const MasterFileSettings& master, const DataFileSettings& data);
wxString LineModeSubmissionSummaryText(const MasterFileSettings& master, const DataFileSettings& data);
// The job descriptor ticket's settings; a named media's size in the chosen
// units is stored into the page width and height on the way.
wxString JdtSummaryText(MasterFileSettings& master);

// The answers of a run that takes its data from a database table.
struct DbxSummaryFacts {
    wxString dataFileName;
    bool dataSubmission = false;
    wxString sourceFileName;
    wxString folderName;
    wxString projectName;
    wxString dataSourceName;
    wxString tableName;
    size_t rowCount = 0;
    wxString delimiterText;
    bool stripBlanks = true;
    wxArrayString columnNames;
};
wxString DbxExtractSummaryText(const DbxSummaryFacts& facts);

}  // namespace zorpwiz
