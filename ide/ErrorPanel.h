// The error panel: shows an interpreter error report (files, ZORP and
// PostScript errors, operand and dictionary stacks, internal details) and
// keeps its raw stack lines for the job layer's source search.
#pragma once

#include <wx/arrstr.h>
#include <wx/panel.h>

class wxButton;
class wxConfigBase;
class wxListCtrl;
class wxStaticText;
class wxTextCtrl;
class HelpController;
class TraceLog;

// What a report says, read without any window (none = the "(none)" text).
struct ZORPErrorReport {
    wxString lastFileExecuted, lastFileReferenced, zorpError, psError;
    wxArrayString operandStack, dictStack;  // raw lines
    wxArrayString details;                  // CPSIError lines
    bool hasDetails = false;

    static ZORPErrorReport Parse(const wxString& report, const wxString& none);
    // Memory kind, then the fields of a stack line (the last holds the rest).
    static wxArrayString SplitStackLine(const wxString& line, int fields);
};

class ErrorPanel : public wxPanel {
public:
    ErrorPanel(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent, wxWindowID id,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    // Makes the panel's controls if they are not there yet (the first report
    // or the first show makes them).
    void EnsureControls();
    void DisplayErrorInfo(const wxString& report);
    void GetOperandStack(wxArrayString& lines);
    void GetDictionaryStack(wxArrayString& lines);
    wxString GetZORPError() const { return m_zorpError; }
    wxString GetPSError() const { return m_psError; }
    wxString GetLastFileExecuted() const { return m_lastFileExecuted; }
    wxString GetLastFileReferenced() const { return m_lastFileReferenced; }

    // The search terms of the two Help buttons.
    wxString ZORPLookupTerm() const;
    wxString PSLookupTerm() const;

    wxListCtrl* GetOperandTable() {
        EnsureControls();
        return m_operandTable;
    }
    wxListCtrl* GetDictionaryTable() {
        EnsureControls();
        return m_dictTable;
    }
    wxTextCtrl* GetDetailsText() {
        EnsureControls();
        return m_details;
    }
    wxButton* GetZORPButton() {
        EnsureControls();
        return m_zorpButton;
    }
    wxButton* GetPSButton() {
        EnsureControls();
        return m_psButton;
    }
    int GetStackTableHeight() const { return m_stackHeight; }

private:
    void InitDataMembers();
    wxString ComposedZORPErrorString() const;
    wxString ComposedPSErrorString() const;
    wxString ComposedLastFileExecutedString() const;
    wxString ComposedLastFileReferencedString() const;
    void PopulateStack(wxListCtrl* table, const wxArrayString& headings, const wxArrayString& lines, int fields);
    // A column's width for a heading or cell text: at least the font's
    // average letter times its length, at least the text and the padding
    // of the list's header and cells; never less than `current`.
    int ColumnWidthFor(const wxString& text, int current);
    static constexpr int kCellPadding = 24;
    void OnLookupZORPError(wxCommandEvent& event);
    void OnLookupPSError(wxCommandEvent& event);

    TraceLog* m_trace;
    HelpController* m_help;
    wxConfigBase* m_config;
    wxString m_report;
    wxWindow* m_parent;
    wxString m_none;
    wxString m_lastFileExecuted, m_lastFileReferenced, m_zorpError, m_psError;
    int m_stackHeight = 75;
    wxStaticText* m_header = nullptr;
    wxStaticText* m_executedLabel = nullptr;
    wxStaticText* m_referencedLabel = nullptr;
    wxButton* m_zorpButton = nullptr;
    wxStaticText* m_zorpLabel = nullptr;
    wxButton* m_psButton = nullptr;
    wxStaticText* m_psLabel = nullptr;
    wxListCtrl* m_operandTable = nullptr;
    wxListCtrl* m_dictTable = nullptr;
    wxTextCtrl* m_details = nullptr;
    wxArrayString m_operandLines, m_dictLines;
};
