// The pages that name a new file (form resource, database master, and the
// base of the ticket and sample data file pages): a proposed name, every
// keystroke checked against the file-name rules, an empty name refused and
// an existing file's replacement asked on Next.
#pragma once

#include "WizDefaultsPages.h"

#include <functional>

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
    // The replace question; true: the user said Yes.
    bool AskToReplace();
    // Yes to replacing the file of that name.
    virtual void AgreedToReplace(const wxString&) {}

    const WizFileNameTexts& m_texts;
    wxString& m_lastAccepted;  // one per page class, for the program's run
    wxTextCtrl* m_entry = nullptr;
};

class WizFRMFileName : public WizFileNamePage {
public:
    WizFRMFileName(IdeWizard* wizard, int kind = WizKindForm);

    // The library the destination page shows now; unset: the form block's.
    std::function<wxString()> libraryFolder;
    // The folder the form goes to, from the answers as they stand: the
    // project's folder or the chosen library.
    wxString DestinationFolder() const;
    // Right before Finish writes: the destination checked again, the replace
    // question asked for a file the user has not agreed to replace, and the
    // form block pointed at the destination. False keeps the wizard open.
    bool ReadyToWrite();

protected:
    bool NameExists(const wxString& name) const override;
    void AgreedToReplace(const wxString& name) override;

private:
    wxString m_agreedPath;  // the file the user said Yes to replacing
};

class WizDBMFileName : public WizFileNamePage {
public:
    WizDBMFileName(IdeWizard* wizard, int kind = WizKindDbm);

protected:
    void StoreDefaults() override;
    bool NameExists(const wxString& name) const override;
};

}  // namespace zorpwiz
