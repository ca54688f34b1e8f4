// Project containers: the progress state that container work publishes for
// the IDE's status bar, the overwrite question asked while a container's
// resources are placed, and small text helpers shared with the database merge.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

// Progress of the container operation running in the process (one at a time).
bool GetZORPProjectExtractionInProgress();
bool GetZORPProjectPlacementInProgress();
// True from load until the first export has written a container.
bool GetZORPProjectArchiveInProgress();
// True exactly when the current task text contains "Validating archive:".
bool GetZORPProjectValidationInProgress();
wxString GetZORPProjectCurrentTask();
unsigned int GetZORPProjectTotalZIPFiles();
int GetZORPProjectCurrentZIPFileNumber();
wxString GetZORPProjectCurrentZIPFileName();
// Sizes above 4 GB are reported as 0xFFFFFFFF (bytes done scaled alike), so a
// percentage computed from the two stays right.
unsigned int GetZORPProjectCurrentZIPFileSize();
unsigned int GetZORPProjectCurrentZIPFileBytes();
unsigned long long GetZORPProjectArchiveBytesRead();

extern int ZORPProjectCurrentZIPFileNumber;
extern wxString ZORPProjectCurrentZIPFileName;

// Publishes the archive member being worked on (name may be null) and
// notifies the container operation's progress callback. The self-test zip
// writer reports its members here (QzkitSetSelfTestMemberHook).
void SetCurrentArchiveMember(int number, const char* name);

// Position of the first CR or LF at or after start; -1 when there is none.
int FindLineEnd(const wxString& text, int start);

// Current local date and time for a project's creation date: for "en"
// "Sun Dec 13 2026, 10:00:00" style ("%s %s %d %d, %s"), otherwise
// "2026-12-13, 10:00:00".
wxString FormatCreationDate(const wxString& language);

// Asks before an existing file is replaced: Yes (800), Yes to All (801), No
// (802) and Cancel (803, also the answer when the dialog is closed).
class ExportOverwriteDialog : public wxDialog {
public:
    enum { ID_YES = 800, ID_YES_TO_ALL = 801, ID_NO = 802, ID_CANCEL = 803 };

    ExportOverwriteDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxString& path,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 200),
                          long style = wxCAPTION | wxSYSTEM_MENU);

    const wxString& GetPath() const { return m_path; }
    int GetResult() const { return m_result; }

private:
    void OnButton(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxString m_path;
    int m_result = ID_CANCEL;
};

// 'Y' overwrite this file, 'A' overwrite every further file of this scope,
// 'N' keep this file, 'C' stop placing files of this scope. Without a window
// for questions the answer is 'C' and nothing is shown.
char AskOverwriteFile(wxWindow* questionWindow, const wxString& path);
