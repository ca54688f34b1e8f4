// The user's own sample data file: chosen with the file dialog, previewed,
// and for a database-mode job read for its first record with the delimiter
// typed here; for a line-mode job compared with the ticket's grid.
#pragma once

#include "stepwise/IdeWizardPage.h"

class wxButton;

namespace zorpwiz {

enum WizSourcePageIds { WizSourceBrowseButtonId = 1016, WizSourcePathEntryId = 1100 };

// More fields than this in a first record are refused on the source page.
constexpr size_t WizMaxFirstRecordFields = 1000;
// The preview shows the file's beginning; the first record is looked for in
// the first megabyte.
constexpr unsigned WizSourcePreviewBytes = 65536;
constexpr unsigned WizSourceHeadBytes = 1048576;

class WizSrcDataFBrowse : public IdeWizardPage {
public:
    WizSrcDataFBrowse(IdeWizard* wizard, int kind);

    void ResetSourceFile();
    void InitDelimiterField();
    bool ReadFirstDataRecord(const wxString& path, const wxString& delimiterText);

    void OnBrowse(wxCommandEvent& event);
    void OnSourcePathText(wxCommandEvent& event);
    void OnWizPageChanged(wxWizardEvent& event);
    void OnWizPageChanging(wxWizardEvent& event);

    wxTextCtrl* pathEntry = nullptr;
    wxButton* browseButton = nullptr;
    wxTextCtrl* preview = nullptr;
    wxStaticText* delimiterLabel = nullptr;
    wxString chosenPath;
    bool subtitleSet = false;

private:
    void ClearChoice();
    bool LeaveLineMode();
    bool LeaveDatabaseMode();
};

}  // namespace zorpwiz
