// "Import PostScript Fonts": the proposed font keys beside the PostScript
// names of the fonts being imported; the user may rename keys under the key
// rules (a slash, a letter, then letters and digits; 2 to 11 characters;
// upper case; unique among the rows and not yet defined in the font list).
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxButton;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

class MoroFontRenameDlg : public wxDialog {
public:
    enum { ID_KEY_LIST = 1, ID_FONT_NAME_LIST = 2, ID_KEY_TEXT = 3, ID_RESET = 4 };

    MoroFontRenameDlg(wxWindow* parent, int id, const wxString& title, const wxPoint& pos, const wxSize& size,
                      long style, const wxString& name);
    ~MoroFontRenameDlg() override;

    void OnCharHook(wxKeyEvent& event);
    void OnKeyTextChanged(wxCommandEvent& event);
    void OnListSelect(wxCommandEvent& event);
    void OnReset(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    bool ValidateKeyAt(int row);

    // Filled by the caller before ShowModal and read back after it.
    wxListBox* m_keyList;
    wxListBox* m_fontNameList;
    wxTextCtrl* m_keyText;
    wxStaticText* m_keyLabel;
    wxStaticText* m_fontNameLabel;
    wxStaticText* m_newKeyLabel;
    wxButton* m_resetButton;
    wxButton* m_okButton;
    wxButton* m_cancelButton;
    wxArrayString m_originalKeys;
    int m_current;
    wxString m_fontListPath;
    wxString m_keyStates;

private:
    void Finish(int result);
    void SetField(const wxString& value);
    bool IsReusedKeyRow(int row) const;
    void SelectRow(int row);

    wxDECLARE_EVENT_TABLE();
};

// The keys that start lines of a font list text (first significant token a
// literal such as /F1), in order; and the key of the first such line that
// names /fontName later on (empty when none).
wxArrayString ZORPFontListKeys(const wxString& listText);
wxString ZORPFontListKeyOf(const wxString& listText, const wxString& fontName);
