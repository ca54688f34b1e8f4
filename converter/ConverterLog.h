// The converter's log: "converter.log" in the converter's working folder, which
// grows from run to run, and the log window that shows the same entries.
#pragma once

#include <wx/string.h>

#include <functional>

class wxTextCtrl;

// Shows a message box (text, caption, wx style flags) and returns the answer
// (wxYES, wxNO, wxOK...). The converter's boxes all go through one of these so
// that hosts and tests can answer them.
using ConverterMessageFunction = std::function<int(const wxString& text, const wxString& caption, long style)>;
// The toolkit's message box.
int ConverterDefaultMessageBox(const wxString& text, const wxString& caption, long style);

class ConverterLog {
public:
    // tag: "IDE" when hosted, "NMT" in the converter's own window.
    ConverterLog(const wxString& logFilePath, const wxString& tag);

    void SetTextCtrl(wxTextCtrl* window) { m_window = window; }
    void SetMessageFunction(ConverterMessageFunction show) { m_show = std::move(show); }
    const wxString& GetLogFilePath() const { return m_path; }

    // Appends "\n<TAG-YYYY.MM.DD.hh.mm.ss> " + text to the file and the window.
    void AddLine(const wxString& text);

    // The header of an entry made now.
    static wxString EntryHeader(const wxString& tag);
    // The window text cut back when it holds more than 1000 lines: its last
    // 250 lines joined by "\n"; unchanged otherwise.
    static wxString CutWindowText(const wxString& text);

private:
    wxString m_path;
    wxString m_tag;
    wxTextCtrl* m_window = nullptr;
    ConverterMessageFunction m_show;
};
