// Asks for the text to find in every open resource, with the whole-word and
// match-case options, and keeps a search history in the configuration
// ("fifhistory": the two option flags, then each entry followed by "|").
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxCheckBox;
class wxComboBox;
class wxConfigBase;

class FindInFilesDialog : public wxDialog {
public:
    enum { ID_FIND = 700, ID_CANCEL = 701 };

    FindInFilesDialog(const wxString& initialText, wxConfigBase* config, wxWindow* parent, wxWindowID id,
                      const wxString& title, const wxPoint& pos, const wxSize& size, long style);

    // Empty when the dialog was cancelled.
    wxString GetFindString() const { return m_findString; }
    bool GetMatchWholeWord() const { return m_wholeWord; }
    bool GetMatchCase() const { return m_matchCase; }

private:
    void OnFind(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void LoadHistory();
    void SaveHistory();
    void Finish(int code);

    wxString m_findString;
    wxConfigBase* m_config;
    bool m_wholeWord = false;
    bool m_matchCase = false;
    wxArrayString m_history;
    wxComboBox* m_combo = nullptr;
    wxCheckBox* m_wholeWordBox = nullptr;
    wxCheckBox* m_matchCaseBox = nullptr;
};
