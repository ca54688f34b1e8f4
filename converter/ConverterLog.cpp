/*
 * Formats one stamped entry and appends it to a log file and then to an optional text window. Each
 * append opens and closes the file again, under a mutex shared by all log objects, after cutting
 * back a window that has grown too long.
 */
#include "ConverterLog.h"

#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/translation.h>

#include <mutex>
#include <vector>

namespace {
// Entries of every converter in the program are written one at a time.
std::mutex g_logMutex;
constexpr size_t kWindowMaxLines = 1000;
constexpr size_t kWindowKeptLines = 250;
}  // namespace

int ConverterDefaultMessageBox(const wxString& text, const wxString& caption, long style) {
    return wxMessageBox(text, caption, style);
}

ConverterLog::ConverterLog(const wxString& logFilePath, const wxString& tag)
    : m_path(logFilePath), m_tag(tag), m_show(ConverterDefaultMessageBox) {}

wxString ConverterLog::EntryHeader(const wxString& tag) {
    const wxString stamp = wxDateTime::Now().Format("%Y.%m.%d.%H.%M.%S");
    return wxString::Format("\n<%s%s-%s> ", tag, wxString(), stamp);
}

wxString ConverterLog::CutWindowText(const wxString& text) {
    std::vector<wxString> lines;
    // Blank lines count as lines too, as each entry begins with a line break.
    wxStringTokenizer tokens(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (tokens.HasMoreTokens()) lines.push_back(tokens.GetNextToken());
    if (lines.size() <= kWindowMaxLines) return text;
    wxString kept;
    // With 1001 lines the loop starts at index 751 and keeps 751 to 1000; cutting well below the
    // limit means the window is not cut again at each entry.
    for (size_t i = lines.size() - kWindowKeptLines; i < lines.size(); ++i) {
        kept += lines[i];
        if (i + 1 < lines.size()) kept += "\n";
    }
    return kept;
}

void ConverterLog::AddLine(const wxString& text) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (m_window && size_t(m_window->GetNumberOfLines()) > kWindowMaxLines) {
        m_window->SetValue(CutWindowText(m_window->GetValue()));
        m_window->SetInsertionPointEnd();
    }
    wxString entry;
    wxFFile file;
    {
        // Silences the toolkit's own report of a failed open, since the box below tells the user.
        wxLogNull quiet;
        file.Open(m_path, "a");
    }
    if (file.IsOpened()) {
        entry = EntryHeader(m_tag) + text;
        const wxScopedCharBuffer bytes = entry.utf8_str();
        file.Write(bytes.data(), bytes.length());
        file.Close();
    } else if (m_show) {
        m_show(wxString::Format(_("Could not open logfile name: %s"), m_path), _("Tidewake ZORP Resource Converter"),
               wxOK);
    }
    // An entry that missed the file stays empty and is not shown in the window either.
    if (m_window && !entry.empty()) m_window->AppendText(entry);
}
