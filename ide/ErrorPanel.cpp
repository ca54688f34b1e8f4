/*
 * Turns the text of an interpreter error report into a panel of labels, two stack tables and a
 * details box. DisplayErrorInfo() drives it: it makes the controls if needed, has the report
 * parsed into fields and line lists, and then fills the controls from them. The placeholder text
 * m_none links the steps, since the parser stores it for whatever it did not find and the Help
 * buttons are disabled when they see it. The stack lines are kept as well, so that callers can
 * fetch them later.
 */
#include "ErrorPanel.h"

#include "ui/HelpController.h"
#include "trace/TraceLog.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/config.h>
#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace {

enum { ID_LOOKUP_ZORP = 700, ID_LOOKUP_PS = 701 };

wxArrayString Strings(std::initializer_list<const char*> items) {
    wxArrayString out;
    for (const char* item : items) out.Add(item);
    return out;
}

// Lines of a section after its marker, up to (not including) a line holding
// one of the end markers; every section of the report is collected.
wxArrayString Section(const wxArrayString& lines, const wxString& marker, const wxArrayString& ends) {
    wxArrayString out;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Matches the marker anywhere in the line; text that follows it on the same line is not
        // collected.
        if (!lines[i].Contains(marker)) continue;
        size_t j = i + 1;
        for (; j < lines.size(); ++j) {
            bool end = false;
            for (const wxString& e : ends) end = end || lines[j].Contains(e);
            if (end) break;
            out.Add(lines[j]);
        }
        i = j - 1;
    }
    return out;
}

}  // namespace

// Every text field starts as the caller's placeholder and is replaced only when the report
// supplies a value, so callers can compare with it to learn whether something was found.
ZORPErrorReport ZORPErrorReport::Parse(const wxString& report, const wxString& none) {
    ZORPErrorReport r;
    r.lastFileExecuted = r.lastFileReferenced = r.zorpError = r.psError = none;
    // In this mode the tokenizer drops empty tokens, so blank lines and the pairs in "\r\n" do not
    // shift the first two lines, which are read by position.
    wxArrayString lines = wxStringTokenize(report, "\r\n", wxTOKEN_STRTOK);
    // A file line names a path: with a drive colon, or absolute on this system.
    auto isPath = [](const wxString& line) { return line.Contains(":") || line.StartsWith("/"); };
    if (lines.size() > 0 && isPath(lines[0])) r.lastFileExecuted = lines[0];
    if (lines.size() > 1 && isPath(lines[1])) r.lastFileReferenced = lines[1];
    const wxString begin = "BeginError: ";
    for (const wxString& line : lines)
        if (line.StartsWith(begin + "ZORP_")) {
            r.zorpError = line.Mid(begin.length());
            break;
        }
    // Only the first BeginError line is considered for the PostScript error. If it names a ZORP_
    // error, psError keeps the placeholder.
    for (const wxString& line : lines)
        if (line.StartsWith(begin)) {
            if (!line.Contains("ZORP_")) r.psError = line.Mid(begin.length());
            break;
        }
    // The operand section also stops at the dictionary stack's marker, so the two lists do not run
    // into each other when no EndError lies between them.
    r.operandStack = Section(lines, "OperandStack:", Strings({"DictStack:", "EndError"}));
    r.dictStack = Section(lines, "DictStack:", Strings({"EndError"}));
    r.hasDetails = report.Contains("CPSIError:");
    if (r.hasDetails)
        r.details = Section(lines, "CPSIError:",
                            Strings({"OperandStack:", "DictStack:", "EndError"}));
    return r;
}

// Splits off fields - 1 words at runs of blanks and leaves the rest whole, since a value may
// contain blanks itself. With four fields, "L string 5 (a b)" gives "local", "string", "5" and "(a
// b)". A short line yields empty strings for what is absent, so there is one entry per field, as
// PopulateStack() needs when it indexes the cells.
wxArrayString ZORPErrorReport::SplitStackLine(const wxString& line, int fields) {
    wxArrayString out;
    size_t i = 0, n = line.length();
    auto blank = [&](size_t k) { return line[k] == ' ' || line[k] == '\t' || line[k] == '\r' || line[k] == '\n'; };
    for (int f = 0; f < fields - 1; ++f) {
        while (i < n && blank(i)) ++i;
        size_t start = i;
        while (i < n && !blank(i)) ++i;
        out.Add(line.Mid(start, i - start));
    }
    // The rest after the separator that ends the previous field, unsplit.
    if (i < n) ++i;
    out.Add(i < n ? line.Mid(i) : wxString());
    if (out[0] == "L")
        out[0] = _("local");
    else if (out[0] == "G")
        out[0] = _("global");
    return out;
}

ErrorPanel::ErrorPanel(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent, wxWindowID id,
                       const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, "panel"),
      m_trace(trace),
      m_help(help),
      m_config(config),
      m_parent(parent),
      m_none(_("(none)")) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ErrorPanel::ErrorPanel()");
    // Must come before any control is made, because the labels are composed from these members.
    InitDataMembers();
    SetFont(wxFont(10, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    wxString height;
    if (m_config && m_config->Read("errorpanel_stack_display_height", &height)) {
        long v = std::strtol(height.utf8_str(), nullptr, 10);
        // Only a height above 75 replaces the default: "120" is used, while "75" or text that is
        // no number (read as 0) is ignored.
        if (v > 75) m_stackHeight = static_cast<int>(v);
    }
    // The buttons do not exist yet. Binding by id on the panel works because a button's command
    // event travels up to its parent.
    Bind(wxEVT_BUTTON, &ErrorPanel::OnLookupZORPError, this, ID_LOOKUP_ZORP);
    Bind(wxEVT_BUTTON, &ErrorPanel::OnLookupPSError, this, ID_LOOKUP_PS);
}

// The panel stays hidden until an error comes or the user shows it: its
// controls are made then, not while the window starts.
void ErrorPanel::EnsureControls() {
    // The header is the first control made, so its presence means that the whole set exists and
    // later calls return at once.
    if (m_header) return;
    // Places one control: below another or at the panel's top, aligned with another's left edge or
    // 15 pixels in. Its right side follows the panel if asked; otherwise the width is fixed when
    // positive, or left as the control has it.
    auto constraints = [this](wxWindow* w, wxWindow* above, int gap, wxWindow* leftOf, bool rightToPanel,
                              int width = -1, int height = -1) {
        auto* c = new wxLayoutConstraints;
        if (above)
            c->top.Below(above, gap);
        else
            c->top.SameAs(this, wxTop, gap);
        if (leftOf)
            c->left.SameAs(leftOf, wxLeft);
        else
            c->left.SameAs(this, wxLeft, 15);
        if (rightToPanel)
            c->right.SameAs(this, wxRight, 10);
        else if (width > 0)
            c->width.Absolute(width);
        else
            c->width.AsIs();
        if (height > 0)
            c->height.Absolute(height);
        else
            c->height.AsIs();
        w->SetConstraints(c);
    };

    m_header = new wxStaticText(this, -1, _("An OS, PostScript, or ZORP error was detected in your application."));
    constraints(m_header, nullptr, 15, nullptr, true);
    m_executedLabel = new wxStaticText(this, -1, ComposedLastFileExecutedString());
    constraints(m_executedLabel, m_header, 15, m_header, true);
    m_referencedLabel = new wxStaticText(this, -1, ComposedLastFileReferencedString());
    constraints(m_referencedLabel, m_executedLabel, 0, m_executedLabel, true);
    m_psButton = new wxButton(this, ID_LOOKUP_PS, _("Help"));
    constraints(m_psButton, m_referencedLabel, 10, m_referencedLabel, false);
    m_psLabel = new wxStaticText(this, -1, ComposedPSErrorString());
    {
        // This label sits beside its button, not below it, which the helper cannot express. The 5
        // pixels move it down from the button's top edge.
        auto* c = new wxLayoutConstraints;
        c->top.SameAs(m_psButton, wxTop, 5);
        c->left.RightOf(m_psButton, 10);
        c->right.SameAs(this, wxRight, 10);
        c->height.AsIs();
        m_psLabel->SetConstraints(c);
    }
    m_zorpButton = new wxButton(this, ID_LOOKUP_ZORP, _("Help"));
    constraints(m_zorpButton, m_psButton, 10, m_psButton, false);
    m_zorpLabel = new wxStaticText(this, -1, ComposedZORPErrorString());
    {
        auto* c = new wxLayoutConstraints;
        c->top.SameAs(m_zorpButton, wxTop, 5);
        c->left.RightOf(m_zorpButton, 10);
        c->right.SameAs(this, wxRight, 10);
        c->height.AsIs();
        m_zorpLabel->SetConstraints(c);
    }
    auto* operandCaption = new wxStaticText(this, -1, _("Operand Stack"));
    constraints(operandCaption, m_zorpButton, 15, m_zorpButton, false);
    m_operandTable = new wxListCtrl(this, -1, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    // Aligned with the header at the left margin; the tables and the details box share the width
    // of 500 and the configured height.
    constraints(m_operandTable, operandCaption, 2, m_header, false, 500, m_stackHeight);
    auto* dictCaption = new wxStaticText(this, -1, _("Dictionary Stack"));
    constraints(dictCaption, m_operandTable, 15, m_operandTable, false);
    m_dictTable = new wxListCtrl(this, -1, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    constraints(m_dictTable, dictCaption, 2, m_operandTable, false, 500, m_stackHeight);
    auto* detailsCaption = new wxStaticText(this, -1, _("Internal interpreter error details, if any: "));
    constraints(detailsCaption, m_dictTable, 15, m_dictTable, false);
    m_details = new wxTextCtrl(this, -1, m_none, wxDefaultPosition, wxDefaultSize,
                               wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH | wxHSCROLL | wxTE_DONTWRAP);
    constraints(m_details, detailsCaption, 2, m_dictTable, false, 500, m_stackHeight);
    // With automatic layout on, the constraints are applied again whenever the panel is resized.
    SetAutoLayout(true);
    Layout();
}

void ErrorPanel::InitDataMembers() {
    m_lastFileExecuted = m_lastFileReferenced = m_zorpError = m_psError = m_none;
}

wxString ErrorPanel::ComposedZORPErrorString() const {
    return _("for ZORP Error: ") + m_zorpError;
}
wxString ErrorPanel::ComposedPSErrorString() const {
    return _("for PS Error:   ") + m_psError;
}
wxString ErrorPanel::ComposedLastFileExecutedString() const {
    return _("Last file executed:   ") + m_lastFileExecuted;
}
wxString ErrorPanel::ComposedLastFileReferencedString() const {
    return _("Last file referenced: ") + m_lastFileReferenced;
}

void ErrorPanel::DisplayErrorInfo(const wxString& report) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ErrorPanel::DisplayErrorInfo()");
    // Has to come first: the rest of the method uses the controls without testing them for null.
    EnsureControls();
    m_report = report;
    ZORPErrorReport r = ZORPErrorReport::Parse(report, m_none);
    m_lastFileExecuted = r.lastFileExecuted;
    m_lastFileReferenced = r.lastFileReferenced;
    m_zorpError = r.zorpError;
    m_psError = r.psError;
    // The comparison works because Parse() was given this same m_none. A button is enabled only
    // when there is an error to look up.
    m_zorpButton->Enable(m_zorpError != m_none);
    m_psButton->Enable(m_psError != m_none);
    m_executedLabel->SetLabel(ComposedLastFileExecutedString());
    m_referencedLabel->SetLabel(ComposedLastFileReferencedString());
    m_psLabel->SetLabel(ComposedPSErrorString());
    m_zorpLabel->SetLabel(ComposedZORPErrorString());
    m_operandLines = r.operandStack;
    m_dictLines = r.dictStack;
    // The last argument must equal the number of headings, because PopulateStack() uses it to
    // index the column widths.
    PopulateStack(m_operandTable, Strings({"VM Alloc", "Type", "Length", "Value/Name"}),
                  m_operandLines, 4);
    PopulateStack(m_dictTable, Strings({"VM Alloc", "Size (allocated/used)", "Name"}),
                  m_dictLines, 3);
    if (r.hasDetails) {
        m_details->Clear();
        for (const wxString& line : r.details) m_details->AppendText(line + "\n");
    }
    // The labels have new texts, so the constraints are worked out again.
    Layout();
}

void ErrorPanel::PopulateStack(wxListCtrl* table, const wxArrayString& headings, const wxArrayString& lines,
                               int fields) {
    std::vector<int> widths;
    // Removes the columns along with the rows; otherwise each new report would add another set of
    // columns.
    table->ClearAll();
    for (size_t c = 0; c < headings.size(); ++c) {
        wxString heading = wxGetTranslation(headings[c]);
        widths.push_back(ColumnWidthFor(heading, 0));
        // as wide as its heading from the start: an empty stack shows it whole too
        table->InsertColumn(static_cast<long>(c), heading, wxLIST_FORMAT_LEFT, widths.back());
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        wxArrayString cells = ZORPErrorReport::SplitStackLine(lines[i], fields);
        // Inserting an item sets its first column only; the other cells are added to the returned
        // row below.
        long row = table->InsertItem(static_cast<long>(i), cells[0]);
        for (int c = 0; c < fields; ++c) {
            if (c > 0) table->SetItem(row, c, cells[c]);
            // The current width goes in as the lower limit, so a column grows with its widest cell
            // and never shrinks below its heading.
            widths[c] = ColumnWidthFor(cells[c], widths[c]);
            table->SetColumnWidth(c, widths[c]);
        }
    }
    // An empty stack has no row to show or select.
    if (table->GetItemCount() > 0) {
        table->EnsureVisible(0);
        table->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
}

// Takes the largest of three widths: an estimate from the character count, the measured text plus
// padding, and the current width. The estimate counts at least 8 pixels a character, so 10
// characters ask for 80 or more.
int ErrorPanel::ColumnWidthFor(const wxString& text, int current) {
    int average = GetCharWidth();
    if (average < 8) average = 8;
    // Many letters are wider than the font's average, and a header or cell
    // pads its text: the text's own width and the padding count too.
    const int width = std::max(average * static_cast<int>(text.length()), GetTextExtent(text).x + kCellPadding);
    return std::max(width, current);
}

// Hands out the unsplit lines of the last report shown; empty before the first one.
void ErrorPanel::GetOperandStack(wxArrayString& lines) {
    lines = m_operandLines;
}

void ErrorPanel::GetDictionaryStack(wxArrayString& lines) {
    lines = m_dictLines;
}

wxString ErrorPanel::ZORPLookupTerm() const {
    wxString name = m_zorpError;
    // The term uses only the error's name: "ZORP_X in file" becomes "ZORP_X". Find() returns a
    // negative value when there is no blank, and the whole text is then kept.
    int blank = name.Find(' ');
    if (blank > 0) name = name.Left(blank);
    return _("Error message - ") + name;
}

// Every PostScript error leads to the same manual entry, so m_psError plays no part.
wxString ErrorPanel::PSLookupTerm() const {
    return _("Error message - ") + wxString("PostScript");
}

void ErrorPanel::OnLookupZORPError(wxCommandEvent&) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ErrorPanel::OnLookupZORPError()");
    // The help controller is optional; without one the click has no effect beyond the trace.
    if (m_help) m_help->SearchReferenceManual(ZORPLookupTerm());
}

void ErrorPanel::OnLookupPSError(wxCommandEvent&) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ErrorPanel::OnLookupPSError()");
    if (m_help) m_help->SearchReferenceManual(PSLookupTerm());
}
