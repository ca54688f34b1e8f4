// Asks whether an existing file may be replaced: Yes, Yes to All, No, Cancel.
#pragma once

#include <wx/dialog.h>

class wxStaticBitmap;
class wxStaticText;

namespace zorpwiz {

// Answers: the toolkit's message-box codes of Yes, OK, No and Cancel.
enum OverwriteAnswer { OverwriteYes = 2, OverwriteYesToAll = 4, OverwriteNo = 8, OverwriteCancel = 16 };

class WizFileOverWriteDlg : public wxDialog {
public:
    // The message names the whole path with showFullPath, else its file name.
    WizFileOverWriteDlg(const wxString& path, bool showFullPath, wxWindow* parent);

    // The answer of a button id (wxID_YES, wxID_OK, wxID_NO, wxID_CANCEL);
    // any other id counts as Cancel.
    static int AnswerForId(int id);
    wxString GetMessageText() const;

private:
    void OnButton(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxStaticBitmap* m_icon = nullptr;
    wxStaticText* m_message = nullptr;
};

// Shows the dialog modally and returns its answer.
int AskFileOverwrite(const wxString& path, wxWindow* parent, bool showFullPath);

}  // namespace zorpwiz
