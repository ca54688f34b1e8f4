// The question asked once per item of a long operation, with an answer for
// all remaining items ("Yes to All"), and the list of resource-cache messages
// the IDE has already shown.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

class wxButton;
class wxStaticBitmap;
class wxStaticText;

// Modal results: wxYES (Yes), wxOK (Yes to All), wxNO (No), wxCANCEL
// (Cancel, Escape or the close box).
class YesToAllMsgBox : public wxDialog {
public:
    YesToAllMsgBox(const wxString& message, const wxString& caption, wxWindow* parent);
    ~YesToAllMsgBox() override;

    void OnYes(wxCommandEvent& event);
    void OnYesToAll(wxCommandEvent& event);
    void OnNo(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

private:
    // Ends the modal loop; outside one (an answered test dialog) only records the result.
    void Finish(int result);

    wxStaticBitmap* m_icon;
    wxStaticText* m_message;
    wxButton* m_yes;
    wxButton* m_yesToAll;
    wxButton* m_no;
    wxButton* m_cancel;

    wxDECLARE_EVENT_TABLE();
};

// Shows the question and returns wxYES (2), wxOK (4), wxNO (8) or wxCANCEL (16).
int MultipleYesMsgBox(const wxString& message, const wxString& caption, wxWindow* parent);

void EmptyResourceCacheMsgList();
bool ExistsInResourceCacheMsgList(const wxString& message);
void AddToResourceCacheMsgList(const wxString& message);
void RemoveFromResourceCacheMsgList(const wxString& message);
