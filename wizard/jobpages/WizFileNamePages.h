// The pages that name a new file (form resource, database master, and the
// base of the ticket and sample data file pages): a proposed name, every
// keystroke checked against the file-name rules, an empty name refused and
// an existing file's replacement asked on Next.
#pragma once

#include "WizDefaultsPages.h"

class wxTextCtrl;

namespace zorpwiz {

// What tells the twin pages apart.
struct WizFileNameTexts {
    const char* subtitle;  // nullptr: none
    const char* label;
    int entryId;
    const char* proposedName;
    const char* note;
    const char* errorTitle;
    const char* blankMessage;
    const char* emptyMessage;
    const char* overwriteQuestion;
    // The name goes to the data block's sample data file name instead of
    // the master block's file name.
    bool namesSampleDataFile = false;
    // The name the text check traces under (none: untraced).
    const char* traceName = nullptr;
};

class WizFileNamePage : public WizDefaultsPage {
public:
    WizFileNamePage(IdeWizard* wizard, int kind, const WizFileNameTexts& texts, wxString& lastAccepted);
    void SetDefaultFileName();
    void OnFileNameText(wxCommandEvent& event);
    wxTextCtrl* GetEntry() const { return m_entry; }

protected:
    void OnLeaveForward(wxWizardEvent& event) override;
    // Whether a file of the name is there already.
    virtual bool NameExists(const wxString& name) const = 0;
    // The accepted name into the page's settings field.
    void StoreName(const wxString& name);

    const WizFileNameTexts& m_texts;
    wxString& m_lastAccepted;  // one per page class, for the program's run
    wxTextCtrl* m_entry = nullptr;
};

class WizFRMFileName : public WizFileNamePage {
public:
    WizFRMFileName(IdeWizard* wizard, int kind = WizKindForm);

protected:
    void StoreDefaults() override;
    bool NameExists(const wxString& name) const override;
};

class WizDBMFileName : public WizFileNamePage {
public:
    WizDBMFileName(IdeWizard* wizard, int kind = WizKindDbm);

protected:
    void StoreDefaults() override;
    bool NameExists(const wxString& name) const override;
};

}  // namespace zorpwiz
