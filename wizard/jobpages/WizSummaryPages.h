// The summary pages that close the form chain and the master-file part of
// the database-mode chain: a read-only text of the answers so far.
#pragma once

#include "WizDefaultsPages.h"

namespace zorpwiz {

// Label "Selected Settings:" with its tooltip and the summary text below it.
class WizSummaryPage : public WizDefaultsPage {
public:
    WizSummaryPage(IdeWizard* wizard, int kind, wxWindow* (*heading)(WizSummaryPage*), const wxString& tooltip);
};

// The form chain's last page; the chain fills its text on arrival.
class WizFRMSettings : public WizSummaryPage {
public:
    WizFRMSettings(IdeWizard* wizard, int kind = WizKindForm);
};

// Rebuilds the database master summary on every forward arrival.
class WizDBMSettings : public WizSummaryPage {
public:
    WizDBMSettings(IdeWizard* wizard, int kind = WizKindDbm);
    void ShowSettings();
    void OnWizPageChanged(wxWizardEvent& event);
};

// The database master summary; a named media size's width and height in the
// block's units are stored into the block on the way.
wxString DbmMasterSummaryText(MasterFileSettings& master);

}  // namespace zorpwiz
