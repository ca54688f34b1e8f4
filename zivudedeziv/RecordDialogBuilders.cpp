// Builders of the parameter, record and XML-processing dialogs.
// Builders without a dialog yet open nothing and leave the text unchanged.
#include "MyMenu.h"
#include "ParamsDialog.h"
#include "RecordCriteriaDialog.h"
#include "RpeItemDialog.h"

bool MyMenu::ZORPSetParamsCmd(int action, wxString keyword) { return RunSetParamsDialog(*this, action, keyword); }

bool MyMenu::ZORPGetFieldCmd(int action, const wxString& keyword) {
    return RunRecordCriteriaDialog(*this, action, keyword);
}

bool MyMenu::ZORPRPEItemCmd(int action, const wxString& keyword) { return RunRPEItemDialog(*this, action, keyword); }

bool MyMenu::ZORPXPDItemCmd(int, const wxString&) { return false; }
