// The texts of the files a step-by-step wizard run writes: the form resource,
// the database master, the job descriptor ticket and the data files around
// generated or user data. Pure functions over prepared settings blocks; every
// result is a byte string of the system code page with CR LF line ends.
#pragma once

#include "settings/WizSettings.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

namespace zorpwiz {

// Text -> bytes of the system code page.
wxString WizBytes(const wxString& text);
// A name made ready to stand between "(" and ")" of a PostScript string.
wxString WizPsString(const wxString& text);

// The values that come from outside the settings blocks.
struct JobTextContext {
    wxString creationDate;   // text
    wxString productName;    // text
    wxString setFormCommand; // bytes, "(name) SETFORM" or "(name) CACHE SETFORM"
    wxString folderName;     // text, of the project settings
    wxString projectName;    // text
};

// The form resource file of a prepared block.
wxString FormResourceText(const MasterFileSettings& form, const JobTextContext& context);
// The database master of a prepared block with its field-name comments.
wxString DbmMasterText(const MasterFileSettings& dbm, const wxArrayString& fieldNames, const JobTextContext& context);
// "<op> SETDBSEP" for a hexadecimal operand of two or more digits, else "(op) SETDBSEP".
wxString DbmDelimiterLine(const DataFileSettings& data);
// Duplex, blank-strip and quote-strip keywords of a held data block.
void PrepareDataKeywords(DataFileSettings& data);
// The database-mode data file with generated records.
wxString DbmSampleDataText(const DataFileSettings& data, const wxArrayString& fieldNames, const JobTextContext& context);

// The data file around user data (bytes) and, for a separate data submission,
// the data file's own text.
struct UserDataTexts {
    wxString submission;  // the file at dataFilePath
    wxString data;        // the separate data file; empty when the data is inside
};
UserDataTexts DbmUserDataTexts(const DataFileSettings& data, const wxString& userData, const wxArrayString& fieldNames,
                               bool dataHasFieldNames, const JobTextContext& context);

// The job descriptor ticket; margins in template order (padded with 0 to four).
wxString JdtText(const MasterFileSettings& jdt, const wxArrayInt& margins, const JobTextContext& context);
// The line-mode data file with generated pages.
wxString LnmSampleDataText(const DataFileSettings& data, const JobTextContext& context);
UserDataTexts LnmUserDataTexts(const DataFileSettings& data, const wxString& userData, const JobTextContext& context);

}  // namespace zorpwiz
