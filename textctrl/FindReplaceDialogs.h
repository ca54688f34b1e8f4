// The Find and Replace dialogs of the source text control, with the search
// and replace histories shared by every control of the process.
#pragma once

#include <wx/dialog.h>

#include <memory>
#include <vector>

class wxCheckBox;
class wxComboBox;
class wxTextEditorModel;
class wxTextEditorView;

enum { ID_FIND_REPLACE = 5999, ID_FIND_REPLACE_ALL = 6000, ID_FIND_NEXT = 6001 };

// Process-wide dialog settings.
struct FindDialogSettings {
    wxString lastFind;
    wxString lastReplace;
    std::vector<wxString> findHistory;
    std::vector<wxString> replaceHistory;
    static FindDialogSettings& Get();
    // Adds text unless it is empty or already there; a full list (21) has
    // its last entry replaced.
    static void Remember(std::vector<wxString>& history, const wxString& text);
};

// What the dialog searches and replaces in: the own control's text model, or
// another control with the same find state and rules. Texts are byte strings
// in the system code page.
class FindTarget {
public:
    virtual ~FindTarget() = default;
    virtual long GetSystemCodePage() = 0;
    // The code page the target reads replacement bytes in (a single-byte
    // document reads them as its own code page).
    virtual long GetReplaceCodePage() = 0;
    virtual void SetFindString(const wxString& bytes) = 0;
    virtual bool FindNext(bool quiet) = 0;
    virtual bool ReplaceSelection(const wxString& bytes) = 0;
    virtual unsigned ReplaceAll(const wxString& bytes) = 0;
    virtual void RefreshView() = 0;
};

class wxFindTextDialog : public wxDialog {
public:
    wxFindTextDialog(wxTextEditorView* view, wxWindow* parent, const wxString& initialText, bool replaceMode);
    wxFindTextDialog(FindTarget* target, wxWindow* parent, const wxString& initialText, bool replaceMode);
    ~wxFindTextDialog() override;
    bool TransferDataFromWindow() override;
    void OnFindNext(wxCommandEvent& event);
    void OnReplace(wxCommandEvent& event);
    void OnReplaceAll(wxCommandEvent& event);

    wxComboBox* GetFindCombo() const { return m_find; }
    wxComboBox* GetReplaceCombo() const { return m_replace; }
    wxCheckBox* GetWholeWordBox() const { return m_wholeWord; }
    wxCheckBox* GetMatchCaseBox() const { return m_matchCase; }

private:
    void Build(const wxString& initialText);

    std::unique_ptr<FindTarget> m_ownTarget;  // the model's, for the view constructor
    FindTarget* m_target;
    bool m_replaceMode;
    wxComboBox* m_find = nullptr;
    wxComboBox* m_replace = nullptr;
    wxCheckBox* m_wholeWord = nullptr;
    wxCheckBox* m_matchCase = nullptr;
    wxDECLARE_EVENT_TABLE();
};

// Ctrl+F / Ctrl+H and the text control's find commands. Always false.
bool PresentFindDialog(wxTextEditorModel* model, wxTextEditorView* view, bool replace);
