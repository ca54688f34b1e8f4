// Whether a name is a variable of some kind: database fields, job variables,
// system, XML, caret and date/time variables.
#include "EditRequest.h"

namespace {

// Only a space or a tab counts here. The tests that call it reject such a name before they look at
// any list, because list entries are split at spaces.
bool HasBlank(const wxString& name) { return name.Contains(" ") || name.Contains("\t"); }

// The key of a job-variable record: its second word without one leading "/".
wxString JobKey(const wxString& record) {
    // "x /COUNT integertype" gives "/COUNT" and then "COUNT". A record without a space gives an
    // empty key, which matches no name because the callers turn empty names away first.
    wxString key = record.AfterFirst(' ').BeforeFirst(' ');
    if (key.StartsWith("/")) key.Remove(0, 1);
    return key;
}

// An entry without a space is returned whole, so lists of bare names work as well as lists with a
// type after the name.
wxString FirstWord(const wxString& entry) { return entry.BeforeFirst(' '); }

// IsKnownVariable compares these whole and with case, so "product" is not a match.
const char* const kVersionNames[] = {"PRODUCT", "417VOZ", "DEVEVO", "VEDORI", "MAXVER",
                                     "DUZODI",  "DUDUDO", "WKIVER", "QZJVER", "QMFVER"};

}  // namespace

bool EditRequest::IsDatabaseFieldName(const wxString& name) {
    if (name.empty()) return false;
    // The field name lies between the first "/" and the next space: "a/CITY 1" yields "CITY". A
    // record without "/" yields an empty string and cannot match.
    for (const wxString& record : m_dbfRecords)
        if (record.AfterFirst('/').BeforeFirst(' ') == name) return true;
    return false;
}

// The first record of that name with "type" in it decides. A record without it makes only a VAR
// name a string; for other names the search goes on to later records.
bool EditRequest::IsStringVariable(const wxString& name) {
    if (name.empty() || HasBlank(name)) return false;
    for (const wxString& record : m_jobVariables) {
        if (JobKey(record) != name) continue;
        if (record.Contains("type")) return record.Contains("stringtype");
        if (name.StartsWith("VAR")) return true;
    }
    return false;
}

bool EditRequest::IsParamsVariable(const wxString& name) {
    if (name.empty() || HasBlank(name)) return false;
    // The prefix is enough, so a VAR name passes even when the job has no record of it.
    if (name.StartsWith("VAR")) return true;
    for (const wxString& record : m_jobVariables)
        if (JobKey(record) == name) return true;
    return false;
}

bool EditRequest::IsXMLSystemVariable(const wxString& name) {
    if (name.empty() || HasBlank(name)) return false;
    // The entry has to start with the name, not the reverse, so "AB" is accepted when the list
    // holds "ABC". IsSystemVariable and IsKnownVariable inherit this prefix match.
    for (const wxString& entry : m_xmlVariables)
        if (entry.StartsWith(name)) return true;
    return false;
}

bool EditRequest::IsCaretVariable(const wxString& name) {
    return !name.empty() && !HasBlank(name) && name.StartsWith("^");
}

bool EditRequest::IsNumericVariable(const wxString& name) {
    if (name.empty() || HasBlank(name)) return false;
    int kind = 0;
    if (GetDataFieldKind(name, &kind) && (kind == 1 || kind == 2)) return true;
    // The first record of that name settles the answer, so a VAR1 recorded as stringtype is not
    // numeric although the prefix test at the end would accept it.
    for (const wxString& record : m_jobVariables)
        if (JobKey(record) == name) return record.Contains("integertype") || record.Contains("realtype");
    for (const wxString& entry : m_systemVariables)
        if (FirstWord(entry) == name) return entry.Contains("integertype") || entry.Contains("realtype");
    return name.StartsWith("VAR") || name.StartsWith("+") || name.StartsWith("-") || name.StartsWith("#");
}

bool EditRequest::IsIntegerVariable(const wxString& name) {
    if (name.empty() || HasBlank(name)) return false;
    int kind = 0;
    if (GetDataFieldKind(name, &kind) && kind == 1) return true;
    // Unlike in IsNumericVariable, a record of another type does not end the search; the system
    // variables and the prefixes are still tried.
    for (const wxString& record : m_jobVariables)
        if (JobKey(record) == name && record.Contains("integertype")) return true;
    for (const wxString& entry : m_systemVariables)
        if (FirstWord(entry) == name && entry.Contains("integertype")) return true;
    return name.StartsWith("VAR") || name.StartsWith("^");
}

bool EditRequest::IsSystemVariable(const wxString& name) {
    if (name.empty() || HasBlank(name)) return false;
    for (const wxString& entry : m_systemVariables)
        if (FirstWord(entry) == name) return true;
    return IsXMLSystemVariable(name);
}

bool EditRequest::IsDateTimeVariable(const wxString& name) {
    if (name.empty() || HasBlank(name)) return false;
    for (const wxString& entry : m_dateTimeVariables)
        if (FirstWord(entry) == name) return true;
    return false;
}

bool EditRequest::IsKnownVariable(const wxString& name) {
    if (name.empty()) return false;
    if (IsDatabaseFieldName(name) || IsStringVariable(name) || IsXMLSystemVariable(name) || IsCaretVariable(name) ||
        IsDateTimeVariable(name))
        return true;
    for (const char* v : kVersionNames)
        if (name == v) return true;
    return false;
}
