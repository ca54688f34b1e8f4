// The settings summaries the last page of each chain shows: label lines
// (upper-cased) each followed by its value indented by five blanks, entries
// separated by a blank line.
#pragma once

#include "WizSettings.h"

#include <wx/arrstr.h>

namespace zorpwiz {

wxString FormSummaryText(const MasterFileSettings& master, bool createProject);
wxString DbmSampleSummaryText(const MasterFileSettings& master, const DataFileSettings& data,
                              const wxArrayString& fieldNames);
wxString DbmSubmissionSummaryText(const MasterFileSettings& master, const DataFileSettings& data,
                                  const wxArrayString& fieldNames);
wxString LineModeSampleSummaryText(const MasterFileSettings& master, const DataFileSettings& data);
wxString LineModeSubmissionSummaryText(const MasterFileSettings& master, const DataFileSettings& data);

}  // namespace zorpwiz
