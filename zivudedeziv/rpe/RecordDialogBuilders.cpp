// Builders of the parameter, record and XML-processing dialogs.
#include "MyMenu.h"
#include "ParamsDialog.h"
#include "RecordCriteriaDialog.h"
#include "RpeItemDialog.h"
#include "XpdDialog.h"

// The four members here only pass this request on to the dialog's own function and return its
// answer, so changes to a dialog's behaviour belong in that function, not here.
bool MyMenu::ZORPSetParamsCmd(int action, wxString keyword) { return RunSetParamsDialog(*this, action, keyword); }

bool MyMenu::ZORPGetFieldCmd(int action, const wxString& keyword) {
    return RunRecordCriteriaDialog(*this, action, keyword);
}

bool MyMenu::ZORPRPEItemCmd(int action, const wxString& keyword) { return RunRPEItemDialog(*this, action, keyword); }

bool MyMenu::ZORPXPDItemCmd(int action, const wxString& keyword) { return RunXPDItemDialog(*this, action, keyword); }
