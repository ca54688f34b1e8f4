// The texts the classic database-mode wizard writes and reads, as functions of
// a text and a settings block, so they can be checked byte for byte without a
// window. Texts are byte strings in the system code page; lines end CR LF.
#pragma once

#include "settings/WizSettings.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

namespace zorpwiz {

// The placeholder new files carry for the name of their master.
extern const char* const DbmTemplatePlaceholder;  // "dbm-template"
// Marks a repaired data file whose record count is already known.
extern const char* const DbmTempDataMarker;  // "%%TempWizDataFileMarker:TESK:Wizard%%"

// "<09> SETDBSEP" for a valid two-digit hexadecimal operand, else "(;) SETDBSEP".
wxString DbmDelimiterOperandText(const wxString& operand);
// A new data file for the field names: header line, records "Rec01FIRST" ...
wxString MakeDbmDataText(const wxArrayString& names, const DataFileSettings& dialog);

struct DbmMasterTextParts {
    wxString creatorTitle;   // "<product> DataBase Mode"
    wxString creationDate;
    wxString formCommand;    // "(f.frm) SETFORM" or "" without a form
    wxString blankPageText;  // "Blank Page", translated
};
// A new master template whose %%WIZVAR lines name the fields, eight a line.
wxString MakeDbmMasterText(const wxArrayString& names, const MasterFileSettings& dialog,
                           const DbmMasterTextParts& parts);

// Position of the first STARTDBM after the leading "%" lines; -1 when none.
int FindDbmStart(const wxString& text);
// The line after STARTDBM's, cut at its first LF and then its first CR.
wxString DbmFirstDataLine(const wxString& text);
// The pieces of the first data line split at the delimiter, empty pieces skipped.
wxArrayString SplitDbmFirstLine(const wxString& text, const wxString& delimiter);
// Records after STARTDBM (the names line counts, "%%EOF" takes one off); the
// longest line with its line end goes to maxLength.
int CountDbmRecordText(const wxString& text, int& maxLength);
// Names of the "%%WIZVAR" lines up to "%%WIZVAR:END" or "%%EndComments".
wxArrayString DbmMasterFieldNames(const wxString& text);
// Removes the marker line when the text holds it after its first character.
bool RemoveDbmTempMarker(wxString& text);

// Puts "%!" and "QMF" at the head of a data text where they are missing and
// "%%EOF" at its end; returns the start of the line after the QMF line.
int RepairDbmDataHead(wxString& text);

// The 15-bit pseudo-random sequence behind the "XXX" sample values.
class ClassicRandom {
public:
    explicit ClassicRandom(unsigned seed) : m_state(seed) {}
    int Next();  // 0 .. 32767
    // 0 .. 499, as the sample values take it.
    int NextSampleValue();

private:
    unsigned m_state;
};

// Dialog modes: the current and previous one and their union.
struct DbmDialogMode {
    int current = 1;
    int previous = 1;
    int modeUnion = 0;
    void Set(int mode);
};

// Base width and data-options percentage of the dialog for the language and
// the character width (wide: 8 pixels or more).
wxArrayInt DbmDialogSizes(const wxString& languageCode, bool wideCharacters);

}  // namespace zorpwiz
