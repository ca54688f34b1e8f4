// Default values of the job-parameter rows.
#include "EditRequest.h"
#include "ParamsDictionary.h"
#include "ParamsPageRules.h"

namespace {

// Indexed by parameter row, so an entry's place matters as much as its text. Surplus entries do
// not compile, but missing ones would leave null pointers at the end.
const char* const kDefaults[params::kParamKeyCount] = {
    "",
    // chart page
    "false", "0.3", "0.35", "0.4", "0.4", "WHITE", "WHITE", "", "0", "0", "true", "0", "0",
    "XLGREEN LRED LGREEN RED MBLUE LMGREEN XDBLUE MRED DGREEN LBLUE", "0", "1", "1", "0", "true", "0.2", "BLACK",
    "0.5", "0.1", "", "0", "0", "false", "10", "null", "1", "1", "false", "1", "0.5", "0", "BLACK", "0.5", "",
    "[1.4 0.5]", "0", "false", "false",
    // Miscellaneous page; Date/Time rows 58-67 from the job
    "0", "1", "12", "0", "false", "1", "false", "0", "false", "", "0", "0", "3", "3", "0", "", "", "", "",
    "[2003 1 1 00 00 0 0]", "", "", "", "", "",
    // OMR page
    "(ABCDEFGHIJKLMNOPQRSTUVWXYZ)", "/V", "0", "0", "6", "6", "0 Character Mapping", "/QOMR", "12", "(D) circle",
    "false", "0"};

constexpr int kFirstDateTimeRow = 58;

}  // namespace

// Fills one default per row, in row order. From row 58 to the last Miscellaneous key the job's own
// value replaces the table's, provided that the name is listed and the value array reaches that
// index; otherwise the table's text stands.
void FillSetParamsDefaults(const EditRequest& request, wxArrayString& defaults) {
    defaults.Clear();
    for (int i = 0; i < params::kParamKeyCount; ++i) {
        wxString value = kDefaults[i];
        if (i >= kFirstDateTimeRow && i <= params::kMiscKeyLast) {
            // The names and values are parallel arrays, so the index found in one is used in the
            // other.
            const int at = request.m_paramNames.Index(params::ParamKey(i), true);
            if (at != wxNOT_FOUND && size_t(at) < request.m_paramValues.size()) value = request.m_paramValues[size_t(at)];
        }
        defaults.Add(value);
    }
}
