// The proof print dialog: the queue, two resource filters, the page range of
// the main job and further resources to print; OK sends each as its own job.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

// This header holds these types by pointer, so forward declarations are enough here; code that
// calls into them has to include their headers itself.
class HelpController;
class TraceLog;
class wxCheckBox;
class wxComboBox;
class wxListBox;
class wxSizer;
class wxStaticText;

// A text field that remembers its window id.
class MyTextWindow : public wxTextCtrl {
public:
    MyTextWindow(wxWindow* parent, wxWindowID id, const wxString& value, int x, int y, int width, int height,
                 long style, const wxValidator& validator);
    wxWindowID GetRememberedId() const { return m_id; }

private:
    // Kept beside the id that wxWidgets stores for the window; GetRememberedId reads this copy, so
    // a later SetId on the window does not change what it returns.
    wxWindowID m_id;
};

class ProofPrintDialog : public wxDialog {
public:
    // These are the dialog's own ids, not wxID_OK, wxID_CANCEL or wxID_HELP, so wxDialog's
    // built-in handling of the standard ids does not answer them and the handlers below have to be
    // bound to these values. 6006 is not assigned.
    enum {
        ID_OK = 5999,
        ID_CANCEL = 6000,
        ID_HELP = 6001,
        ID_PRINTERS = 6002,
        ID_RESOURCES = 6003,
        ID_FROM = 6004,
        ID_TO = 6005,
        ID_CURRENT_PAGE = 6007,
        ID_ALL_PAGES = 6008,
        ID_SELECTED_PAGES = 6009,
        ID_NO_MIS = 6010,
        ID_NO_IMG = 6011,
        ID_RANGE_LABEL = 6012
    };

    ProofPrintDialog(wxWindow* parent, TraceLog* log, HelpController* help, const wxString& interpreterFolder,
                     const wxString& resourceFolder, const wxString& printJob);

    void OnOK(wxCommandEvent& event);

private:
    void OnCancel(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnPageRange(wxCommandEvent& event);
    void OnFilter(wxCommandEvent& event);
    void OnResourceClick(wxMouseEvent& event);
    void EnableRange(bool enable);
    void Finish(int code);
    // The OK, Help and Cancel row.
    wxSizer* CreateButtons();

    TraceLog* m_log;
    HelpController* m_help;
    wxString m_interpreterFolder;
    wxString m_resourceFolder;
    wxString m_printJob;
    wxString m_mainPath;
    wxString m_mainType;
    wxString m_currentPageText;
    int m_currentPage = 0;
    int m_pageCount = 0;
    wxArrayString m_types;

    // wxWidgets deletes child windows along with their parent, so child controls held in these
    // pointers must not be deleted by hand. They start as null, so a handler that runs before its
    // control has been created would meet a null pointer.
    wxComboBox* m_printers = nullptr;
    wxListBox* m_resources = nullptr;
    wxCheckBox* m_allPages = nullptr;
    wxCheckBox* m_currentPageBox = nullptr;
    wxCheckBox* m_selectedPages = nullptr;
    wxCheckBox* m_noMis = nullptr;
    wxCheckBox* m_noImg = nullptr;
    MyTextWindow* m_from = nullptr;
    MyTextWindow* m_to = nullptr;
    wxStaticText* m_fromLabel = nullptr;
    wxStaticText* m_toLabel = nullptr;
};
