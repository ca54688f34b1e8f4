/*
 * Collects the row criteria and the row limit, turns them into a SELECT statement, and fetches the
 * rows either into a pop-up grid or into the shared state for the pages that follow.
 * GetWhereClause and GetMaxRows are the common gate: they show their own messages for bad input,
 * and the callers then stop. Leaving forward stores the rows, the WHERE text and the limit once
 * the query has succeeded, and then derives display defaults from those rows. Criteria and formats
 * are each remembered with the data source and table they belong to, so a change of either resets
 * them.
 */
#include "DbxSelectRowsWizardPage.h"

#include "DbxRowSpool.h"
#include "DbxWhere.h"
#include "DbxSelectTableWizardPage.h"
#include "GridDialog.h"
#include "ui/HelpController.h"
#include "trace/TraceLog.h"
#include "WizGlobals.h"
#include "WizWidgets.h"
#include "text/ZORPPsprintf.h"

#include <wx/button.h>
#include <wx/config.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/valtext.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace zorpwiz {

// The constructor reads the limit's initial value under this key, and the Set Default button
// writes it.
const char* const MaxRowsDefaultKey = "Vedova.DOZU.MaxRowsDflt";

namespace {

// A box without a parent, through ShowModal; returns the answer.
int ShowRowsPageBox(const wxString& message, const wxString& caption, long style) {
    wxMessageDialog box(nullptr, message, caption, style | wxCENTRE);
    return box.ShowModal();
}

// The leading decimal number of a text (blanks before it skipped, as atol
// does), kept within what a row limit can hold; 0 without digits.
long LeadingWholeNumber(const wxString& text) {
    const wxScopedCharBuffer bytes = text.utf8_str();
    // Parsing stops at the first character that isn't a digit, so 12abc gives 12 and abc gives 0.
    const long long value = std::strtoll(bytes.data(), nullptr, 10);
    // The limit is later passed on as an int, so 3000000000 becomes 2147483647 here instead of
    // wrapping. The lower bound matters where long is narrower than long long.
    if (value > INT_MAX) return INT_MAX;
    if (value < LONG_MIN) return LONG_MIN;
    return long(value);
}

}  // namespace

// For 12 selected rows of T with all columns the title reads: Table 'T' - selected rows (12) - all
// columns. Once count reaches MaxViewRows, the number shown is given as well.
wxString ViewRowsTitle(const wxString& table, bool selectedRows, long count, bool selectedColumns) {
    wxString title = wxString::Format(_("Table '%s' - "), table);
    title << (selectedRows ? _("selected rows") : _("all rows")) << " ";
    if (count < MaxViewRows)
        title << wxString::Format(_("(%d)"), int(count));
    else
        title << wxString::Format(_("(%1$d, %2$d shown)"), int(count), int(MaxViewRows));
    title << " - " << (selectedColumns ? _("selected columns") : _("all columns"));
    return title;
}

// Decides for each timestamp column whether its date part and its time part are worth showing,
// judging by the fetched values. The positions must be valid indexes into columns, since the final
// loop doesn't check them. The spool is left wherever the scan stopped, so a later reader has to
// rewind it.
void DateTimeDefaults(DbxRowSpool& rows, const std::vector<int>& positions, ArrayColumns& columns) {
    struct Scan {
        bool done = false, seen = false, date = false, time = false;
    };
    std::vector<Scan> scans(positions.size());
    // Counts the columns not yet settled. At 0 the scan stops, so a long result is often not read
    // to its end; with no positions not even one row is read.
    size_t open = positions.size();
    ArrayValues row;
    rows.Rewind();
    // One pass for every column; a column is settled at its first null or
    // once both parts have content.
    while (open > 0 && rows.Next(row)) {
        for (size_t k = 0; k < positions.size(); ++k) {
            Scan& scan = scans[k];
            if (scan.done || size_t(positions[k]) >= row.GetCount()) continue;
            const Value& value = row[size_t(positions[k])];
            // A null settles the column with what was seen so far. After 2024-05-01 00:00:00 a
            // null leaves the date on and the time off; a null in the first row leaves seen false,
            // which shows both parts.
            if (value.m_isNull) {
                if (!scan.seen) scan.date = scan.time = true;
                scan.done = true;
                --open;
                continue;
            }
            scan.seen = true;
            const TIMESTAMP_STRUCT& t = value.m_data.timestamp;
            // A part counts as present as soon as one value has a nonzero field in it. Midnight
            // throughout therefore hides the time, and fractions of a second are not looked at.
            if (t.year != 0 || t.month != 0 || t.day != 0) scan.date = true;
            if (t.hour != 0 || t.minute != 0 || t.second != 0) scan.time = true;
            if (scan.date && scan.time) {
                scan.done = true;
                --open;
            }
        }
    }
    for (size_t k = 0; k < positions.size(); ++k) {
        const Scan& scan = scans[k];
        const bool none = !scan.seen;  // no rows, or a null first
        Column& column = columns[size_t(positions[k])];
        column.m_showDate = none || scan.date ? 1 : 0;
        column.m_showTime = none || scan.time ? 1 : 0;
    }
}

DbxSelectRowsWizardPage::DbxSelectRowsWizardPage(IdeWizard* wizard, std::shared_ptr<DbxExtractState> state)
    : DbxWizardPageSimple(wizard, std::move(state)) {
    wxStaticText* heading = CreateBoldTextBelow(this, titleText, _("Specify Row Selection Criteria"));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(titleText, 0, wxALIGN_CENTER_HORIZONTAL);
    column->Add(heading, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 10);
    // Builds the criterion rows with an And/Or pair between neighbours. Connector i sits below
    // criterion i, so there is one connector fewer than criteria, and the loop breaks off before
    // making one after the last.
    for (int i = 0; i < CriterionCount; ++i) {
        m_criteria[i] = new DbxWhere(this, wxID_ANY, State().DisplayFormat(), wxDefaultPosition, wxDefaultSize,
                                     wxBORDER_NONE, "DbxWhere");
        m_criteria[i]->ToolTipsOn(true);
        // The callback is a static function without a context pointer; it finds the page again as
        // the row's parent, so the rows must stay direct children of the page.
        m_criteria[i]->SetCallback(&DbxSelectRowsWizardPage::OnCriterionChanged);
        if (i == 0) column->AddSpacer(2);
        column->Add(m_criteria[i], 0, wxEXPAND | wxRIGHT, 5);
        if (i + 1 == CriterionCount) break;
        // A separate panel and wxRB_GROUP keep each pair a group of its own, so that choosing Or
        // in one gap leaves the others alone.
        m_connectors[i] = new wxPanel(this);
        m_and[i] = new wxRadioButton(m_connectors[i], wxID_ANY, _("And"), wxDefaultPosition, wxDefaultSize,
                                     wxRB_GROUP);
        m_or[i] = new wxRadioButton(m_connectors[i], wxID_ANY, _("Or"));
        m_and[i]->SetValue(true);
        auto* pair = new wxBoxSizer(wxHORIZONTAL);
        pair->Add(m_and[i]);
        pair->Add(m_or[i], 0, wxLEFT, 5);
        m_connectors[i]->SetSizerAndFit(pair);
        column->Add(m_connectors[i]);
    }

    const wxString maxTip =
        _("This limits the number of rows output, regardless of whether any selection criteria have been set.");
    m_maxRowsLabel = CreateBoldLabel(this, _("Maximum Number of\nRows to Select:"));
    m_maxRowsLabel->SetMinSize(m_maxRowsLabel->GetSize());
    m_maxRowsLabel->SetToolTip(maxTip);
    auto* maxPanel = new wxPanel(this);
    // 10 applies when there is no configuration or the key isn't set.
    long dflt = 10;
    if (m_config) m_config->Read(MaxRowsDefaultKey, &dflt, 10L);
    m_maxRows = new wxTextCtrl(maxPanel, wxID_ANY, wxString::Format("%ld", dflt), wxDefaultPosition,
                               wxSize(50, -1), 0, wxTextValidator(wxFILTER_DIGITS));
    m_maxRows->SetToolTip(maxTip);
    auto* setDefault = new wxButton(maxPanel, SetDefaultId, _("Set Default"));
    setDefault->SetToolTip(_("Set the default for the maximum number of rows to select to the number entered."));
    auto* maxRow = new wxBoxSizer(wxHORIZONTAL);
    maxRow->Add(m_maxRows, 0, wxALIGN_CENTER_VERTICAL);
    maxRow->Add(setDefault, 0, wxLEFT, 5);
    maxPanel->SetSizerAndFit(maxRow);
    m_viewButton = new wxButton(this, ViewRowsId, _("View Rows"));
    m_viewButton->SetToolTip(_("View data for all rows or the selected rows in a pop-up grid."));
    auto* help = new wxButton(this, HelpId, _("Help"));
    const int minHelp = HasLargeCharacters() ? 72 : 62;
    // Adds four and a half character widths to the label as a margin. A 30 pixel label with 8
    // pixel characters needs 30 + 36 = 66, which exceeds the minimum of 62 and is used.
    const int helpWidth = help->GetTextExtent(help->GetLabel()).GetWidth() + help->GetCharWidth() * 9 / 2;
    help->SetMinSize(wxSize(std::max(minHelp, helpWidth), -1));
    m_viewMenu = std::make_unique<wxMenu>();
    m_viewMenu->Append(ViewAllRowsAllColumnsId, _("View All Rows, All Columns"));
    m_viewMenu->Append(ViewAllRowsSelectedColumnsId, _("View All Rows, Selected Columns"));
    m_viewMenu->Append(ViewSelectedRowsAllColumnsId, _("View Selected Rows, All Columns"));
    m_viewMenu->Append(ViewSelectedRowsSelectedColumnsId, _("View Selected Rows, Selected Columns"));

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(maxPanel, 0, wxALIGN_BOTTOM);
    bottom->Add(m_viewButton, 0, wxALIGN_BOTTOM | wxLEFT, 30);
    bottom->AddStretchSpacer();
    bottom->Add(help, 0, wxALIGN_BOTTOM | wxRIGHT, 5);
    column->AddStretchSpacer();
    column->Add(m_maxRowsLabel);
    column->Add(bottom, 0, wxEXPAND);
    SetSizer(column);

    Bind(wxEVT_WIZARD_PAGE_CHANGED, &DbxSelectRowsWizardPage::OnWizPageChanged, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &DbxSelectRowsWizardPage::OnWizPageChanging, this);
    Bind(wxEVT_BUTTON, &DbxSelectRowsWizardPage::OnSetDefaultButton, this, SetDefaultId);
    Bind(wxEVT_BUTTON, &DbxSelectRowsWizardPage::OnHelpButton, this, HelpId);
    Bind(wxEVT_BUTTON, &DbxSelectRowsWizardPage::OnViewRowsButton, this, ViewRowsId);
    // Binds a whole id range, so the four view commands must have consecutive ids with these two
    // at the ends; an id outside the range would do nothing.
    Bind(wxEVT_MENU, &DbxSelectRowsWizardPage::OnViewMenu, this, ViewAllRowsAllColumnsId,
         ViewSelectedRowsSelectedColumnsId);
}

DbxSelectRowsWizardPage::~DbxSelectRowsWizardPage() {
    // The rows' parts may still report while the window tree goes.
    for (DbxWhere*& row : m_criteria) {
        row->SetCallback(nullptr);
        row = nullptr;
    }
}

wxWizardPage* DbxSelectRowsWizardPage::GetNext() const {
    const DbxExtractState& state = State();
    return state.NeedsFormatPage() ? state.formatPage : state.outputParametersPage;
}

// The cast gives null for a parent that isn't this page, and the change is then ignored.
void DbxSelectRowsWizardPage::OnCriterionChanged(DbxWhere* row, bool) {
    if (auto* page = dynamic_cast<DbxSelectRowsWizardPage*>(row->GetParent())) page->UpdateConnectors();
}

// Hides the connector below an empty criterion that lies between filled ones, because
// GetWhereClause doesn't use it. With criteria 1 and 3 filled and 2 empty, the pair below 1 stays
// and joins 1 to 3, while the pair below 2 disappears.
void DbxSelectRowsWizardPage::UpdateConnectors() {
    int first = -1, last = -1;
    for (int i = 0; i < CriterionCount; ++i) {
        // Rows report changes while the page is still being built or is going away, when some
        // entries can be null.
        if (!m_criteria[i]) return;
        if (m_criteria[i]->IsClear()) continue;
        if (first < 0) first = i;
        last = i;
    }
    for (int gap = 0; gap < CriterionCount - 1; ++gap) {
        const bool hidden = m_criteria[gap]->IsClear() && first < gap && gap < last;
        m_and[gap]->Show(!hidden);
        m_or[gap]->Show(!hidden);
    }
}

void DbxSelectRowsWizardPage::OnWizPageChanged(wxWizardEvent& event) {
    event.Skip();
    if (!event.GetDirection() || event.GetPage() != this) return;
    MethodTrace trace(m_trace, 512, "DbxSelectRowsWizardPage::OnWizPageChanged()");
    DbxExtractState& state = State();
    // The criteria survive a return to this page as long as the source and table are the same.
    // Otherwise their columns no longer apply, so the rows get the new columns and are emptied.
    if (state.dataSource != m_criteriaDataSource || !SameTable(state.table, m_criteriaTable)) {
        for (DbxWhere* row : m_criteria) {
            row->SetColumns(state.dataSource, state.tableColumns);
            row->Clear();
        }
        UpdateConnectors();
        Layout();
    }
    m_criteriaDataSource = state.dataSource;
    m_criteriaTable = state.table;
}

// Builds the clause with a leading blank, ready to be appended to a FROM part; with no filled
// criterion it stays empty and the result is still true. On false the user has been told why, and
// where may hold an unfinished clause that must not be used.
bool DbxSelectRowsWizardPage::GetWhereClause(wxString& where) {
    DbxExtractState& state = State();
    where.clear();
    int count = 0;
    bool useAnd = true;
    for (int i = 0; i < CriterionCount; ++i) {
        wxString text;
        const int result = m_criteria[i]->GetWhereClauseText(state.dataSource, state.table, text);
        // Result 0 delivers a condition, 2 means incomplete and 3 a bad value, with the message in
        // text; other results are passed over. Parentheses keep each condition whole, but nothing
        // groups them across criteria, so a OR b AND c is read by SQL as a OR (b AND c).
        if (result == 0) {
            where << (count++ == 0 ? " WHERE" : (useAnd ? " AND" : " OR")) << " (" << text << ")";
            // The connector below a filled criterion is kept for the next filled one, however many
            // empty criteria lie between them.
            if (i < CriterionCount - 1) useAnd = m_and[i]->GetValue();
        } else if (result == 2 || result == 3) {
            ShowRowsPageBox(wxString::Format(_("Criterion #%d:"), i + 1) + " " + text,
                            result == 2 ? _("Incomplete Criterion") : _("Bad Value"), wxOK | wxICON_ERROR);
            return false;
        }
    }
    return true;
}

void DbxSelectRowsWizardPage::RefuseMaxRows() {
    ShowRowsPageBox(_("The maximum number of rows to select must be at least 1."), _("Bad Value"),
                    wxOK | wxICON_ERROR);
    m_maxRows->SetFocus();
    m_maxRows->SelectAll();
}

// Has three kinds of result: -1 for an empty field, meaning no limit; 0 for a refused value,
// already reported; otherwise a limit of at least 1. Callers must test for 0 before using the
// value as a limit.
long DbxSelectRowsWizardPage::GetMaxRows() {
    const wxString text = wxString(m_maxRows->GetValue()).Trim(true).Trim(false);
    if (text.empty()) return -1;
    const long value = LeadingWholeNumber(text);
    if (value < 1) {
        RefuseMaxRows();
        return 0;
    }
    return value;
}

void DbxSelectRowsWizardPage::OnSetDefaultButton(wxCommandEvent&) {
    // An empty field gives 0 here and is refused, whereas GetMaxRows accepts it as no limit.
    const long value = LeadingWholeNumber(m_maxRows->GetValue());
    if (value <= 0) {
        RefuseMaxRows();
        return;
    }
    if (m_config) {
        // The shared configuration re-reads the file before it writes one key.
        m_config->Write(MaxRowsDefaultKey, value);
        m_config->Flush();
    }
    wxString label = m_maxRowsLabel->GetLabel();
    // The label ends in a colon on the page, which would look out of place inside the quotes of
    // the message.
    if (label.EndsWith(":")) label.RemoveLast();
    wxString message;
    psprintf(message, _("The default value for '%1$s' has been set to '%2$ld'"), label, value);
    ShowRowsPageBox(message, _("Default Value Set"), wxOK | wxICON_INFORMATION);
}

void DbxSelectRowsWizardPage::OnHelpButton(wxCommandEvent&) {
    if (m_help) m_help->SearchUsersGuide(_("Specify Row Selection Criteria"));
}

void DbxSelectRowsWizardPage::OnViewRowsButton(wxCommandEvent&) {
    MethodTrace trace(m_trace, 512, "DbxSelectRowsWizardPage::OnViewRowsButton()");
    // The button is a direct child of the page, so its rectangle is already in the page
    // coordinates that PopupMenu expects. The menu opens at the button's lower left corner.
    const wxRect button = m_viewButton->GetRect();
    PopupMenu(m_viewMenu.get(), button.GetLeft(), button.GetBottom());
}

void DbxSelectRowsWizardPage::OnViewMenu(wxCommandEvent& event) {
    const int id = event.GetId();
    // Splits the command into two independent choices, rows first and columns second: View
    // Selected Rows, All Columns becomes ViewRows(true, false).
    ViewRows(id == ViewSelectedRowsAllColumnsId || id == ViewSelectedRowsSelectedColumnsId,
             id == ViewAllRowsSelectedColumnsId || id == ViewSelectedRowsSelectedColumnsId);
}

// The select list follows the order of columns, so value i of a fetched row belongs to columns[i].
// There must be at least one column, or nothing would stand between SELECT and FROM.
wxString DbxSelectRowsWizardPage::SelectStatement(ArrayColumns& columns) {
    DbxExtractState& state = State();
    wxString sql = "SELECT ";
    for (size_t i = 0; i < columns.GetCount(); ++i)
        sql << (i ? ", " : "") << Extract()->QuoteIdentifier(state.dataSource, state.table, columns[i]);
    return sql + " FROM " + Extract()->GetQualifiedTableName(state.dataSource, state.table);
}

// Shows rows in a grid without changing the shared rows, WHERE text or limit. Those are set when
// the page is left, so looking at data has no effect on the extract.
void DbxSelectRowsWizardPage::ViewRows(bool selectedRows, bool selectedColumns) {
    DbxExtractState& state = State();
    ArrayColumns columns = selectedColumns ? state.outputColumns : state.tableColumns;
    wxString sql = SelectStatement(columns);
    // For all rows the count known for the table serves the title, and the criteria and the limit
    // field are not consulted. Selected rows are counted by a query of their own.
    long count = state.table.m_rowCount;
    long limit = MaxViewRows;
    if (selectedRows) {
        wxString where;
        if (!GetWhereClause(where)) return;
        sql += where;
        if (!Extract()->GetRowCount(state.dataSource, state.table, count, where)) {
            const wxString details = Extract()->GetLastErrorDetails();
            if (m_trace) m_trace->Trace(1, details);
            ShowRowsPageBox(details, _("ODBC Error"), wxOK | wxICON_ERROR);
            return;
        }
        if (count == 0) {
            wxString message = _("There are no matching rows.");
            const wxString why = ExplainNoMatch();
            if (!why.empty()) message << "\n" << why;
            ShowRowsPageBox(message, _("No Rows Selected"), wxOK | wxICON_WARNING);
            return;
        }
        const long maxRows = GetMaxRows();
        if (maxRows == 0) return;
        // The user's limit can lower the grid's own limit but not raise it. With 200 matching rows
        // and a maximum of 50, count becomes 50 too, so the title gives the number that the limit
        // lets through.
        if (maxRows > 0) {
            if (maxRows < limit) limit = maxRows;
            if (maxRows < count) count = maxRows;
        }
    }
    // The grid is shown modeless and outlasts this call, so the spool is shared with it instead of
    // being a local object.
    auto rows = std::make_shared<DbxRowSpool>();
    bool allRead = false;
    if (!Extract()->GetRows(sql, columns, int(limit), *rows, &allRead)) {
        const wxString details = Extract()->GetLastErrorDetails();
        if (m_trace) m_trace->Trace(1, details);
        ShowRowsPageBox(details, _("SQL Error"), wxOK | wxICON_ERROR);
        return;
    }
    auto* grid = new GridDialog(this, wxID_ANY, ViewRowsTitle(state.table.m_name, selectedRows, count, selectedColumns),
                                wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER,
                                "dialogBox");
    grid->SetData(columns, rows, state.DisplayFormat());
    grid->Show();
}

// Looks for likely reasons after a query has matched nothing and returns them as lines of text, or
// an empty string when none is found. It runs further count queries; one that fails is not
// reported and just yields no hint.
wxString DbxSelectRowsWizardPage::ExplainNoMatch() {
    DbxExtractState& state = State();
    wxString texts[CriterionCount];
    bool filled[CriterionCount] = {};
    int filledCount = 0;
    for (int i = 0; i < CriterionCount; ++i) {
        filled[i] = m_criteria[i]->GetWhereClauseText(state.dataSource, state.table, texts[i]) == 0;
        if (filled[i]) ++filledCount;
    }
    // With a single filled criterion no heading line is written, so its hints aren't indented
    // below one.
    const wxString indent = filledCount == 1 ? "" : "   ";
    wxString out;
    for (int i = 0; i < CriterionCount; ++i) {
        if (!filled[i]) continue;
        long count = 0;
        // A sole criterion is already known to match nothing and needs no count. With several,
        // each is counted alone; if every one of them matches rows by itself, the combination is
        // to blame and no hint is given.
        if (filledCount != 1) {
            // With several criteria, only one that matches nothing alone is looked into.
            if (!Extract()->GetRowCount(state.dataSource, state.table, count, "WHERE " + texts[i]) || count != 0)
                continue;
            out << wxString::Format(_("Criterion #%d doesn't match any rows"), i + 1) << "\n";
        }
        Column column;
        // A column declared not null has the value 0 here and is spared the query. One whose
        // nullability is unknown is still checked.
        if (m_criteria[i]->GetColumn(column) && column.m_nullable != 0) {
            const wxString notNull =
                "WHERE " + Extract()->QuoteIdentifier(state.dataSource, state.table, column) + " IS NOT NULL";
            if (Extract()->GetRowCount(state.dataSource, state.table, count, notNull) && count == 0) {
                out << indent
                    << wxString::Format(_("Column '%1$s' has all null values, which only match if the means of "
                                          "comparison is set to '%2$s'"),
                                        column.m_name, SqlOperator(SqlOperator::IS_NULL).DisplayString())
                    << "\n";
                // All nulls already explain the result, so the quotes hint is left out for this
                // criterion.
                continue;
            }
        }
        const wxString value = m_criteria[i]->GetValue();
        // Three characters are the least that can hold something between two quotes: 'Rome' gets
        // the hint, while '' doesn't. The first and last characters must be the same kind of
        // quote.
        if (value.length() >= 3 && value[0] == value.Last() && (value[0] == '\'' || value[0] == '"'))
            out << indent << wxString::Format(_("Maybe because the value %s is enclosed in quotes"), value) << "\n";
    }
    return out;
}

// Checks the input, runs the query and publishes the result, in that order. Each veto comes before
// the shared state is written, so a refused or failed attempt leaves the previous rows, WHERE text
// and limit together as they were.
void DbxSelectRowsWizardPage::OnWizPageChanging(wxWizardEvent& event) {
    if (!event.GetDirection() || event.GetPage() != this) return;
    wxBusyCursor busy;
    MethodTrace trace(m_trace, 512, "DbxSelectRowsWizardPage::OnWizPageChanging()");
    DbxExtractState& state = State();
    wxString sql = SelectStatement(state.outputColumns);
    wxString where;
    if (!GetWhereClause(where)) {
        event.Veto();
        return;
    }
    sql += where;
    const long maxRows = GetMaxRows();
    if (maxRows == 0) {
        event.Veto();
        return;
    }
    // Asked when there is neither a limit nor a criterion, as the whole table would then be read.
    // Any answer but Yes keeps the user on the page.
    if (maxRows == -1 && where.empty() &&
        ShowRowsPageBox(_("You haven't entered any criteria, or set a maximum number of rows.  Do you want to "
                          "select all rows?"),
                        _("Nothing Entered"), wxYES_NO | wxICON_QUESTION) != wxID_YES) {
        event.Veto();
        return;
    }
    if (m_trace) m_trace->Trace(1, "%s\nSQL Statement: %s", Extract()->GetLastErrorDetails(), sql);
    // A new spool each time: a grid window may still read the last one.
    auto rows = std::make_shared<DbxRowSpool>();
    bool allRead = false;
    // A maxRows of -1 stands for no limit. Larger values fit into an int because
    // LeadingWholeNumber has capped them.
    if (!Extract()->GetRows(sql, state.outputColumns, int(maxRows), *rows, &allRead)) {
        ReportFailure(_("SQL Error"));
        event.Veto();
        return;
    }
    state.rows = rows;
    state.whereText = where;
    state.maxRows = maxRows;
    const long fetched = long(rows->GetCount());
    if (m_trace) {
        m_trace->Trace(1, "%d rows selected", int(fetched));
        // Formatting every row costs time: only while the detailed level is on.
        if (m_trace->WantsLine(2)) {
            ArrayValues row;
            // Reading moves the spool's position, so it starts from the beginning here;
            // DateTimeDefaults later rewinds for itself.
            rows->Rewind();
            while (rows->Next(row)) {
                wxString line;
                for (size_t c = 0; c < state.outputColumns.GetCount() && c < row.GetCount(); ++c)
                    line << (c ? "; " : "") << state.outputColumns[c].m_name << "="
                         << state.DisplayFormat()->Format(row[c], state.outputColumns[c]);
                m_trace->Trace(2, line);
            }
        }
    }
    // Has to follow the assignment of state.rows, because the date and time defaults are read from
    // those rows.
    PrepareFormattedColumns();
    // An empty result is a warning and not a veto: the wizard still moves on after the message.
    if (fetched == 0) {
        wxString message = _("There are no matching rows.");
        const wxString why = ExplainNoMatch();
        if (!why.empty()) message << "\n" << why;
        ShowRowsPageBox(message, _("No Rows Selected"), wxOK | wxICON_WARNING);
    } else if (fetched == 1) {
        ShowRowsPageBox(_("1 row was selected."), _("Selected Row Count"), wxOK | wxICON_INFORMATION);
    } else {
        ShowRowsPageBox(wxString::Format(_("%d rows were selected."), int(fetched)), _("Selected Row Count"),
                        wxOK | wxICON_INFORMATION);
    }
}

// Keeps the existing formats when source, table and column names are the same in the same order,
// so settings held there survive another pass through this page. Changing the output from A, B to
// B, A counts as a change and starts again from the defaults.
void DbxSelectRowsWizardPage::PrepareFormattedColumns() {
    DbxExtractState& state = State();
    bool same = state.dataSource == m_formatDataSource && SameTable(state.table, m_formatTable) &&
                state.formattedColumns.GetCount() == state.outputColumns.GetCount();
    // The test of same comes first in the condition: with differing counts the loop doesn't start,
    // so formattedColumns isn't indexed past its end.
    for (size_t i = 0; same && i < state.outputColumns.GetCount(); ++i)
        same = state.outputColumns[i].m_name == state.formattedColumns[i].m_name;
    m_formatDataSource = state.dataSource;
    m_formatTable = state.table;
    if (same) return;
    state.formattedColumns.Clear();
    for (size_t i = 0; i < state.outputColumns.GetCount(); ++i) state.formattedColumns.Add(state.outputColumns[i]);
    // Both position lists refer to places in the output columns, and formattedColumns was just
    // copied in that order, so the same positions apply to it.
    DateTimeDefaults(*state.rows, state.dateTimeColumns, state.formattedColumns);
    for (int p : state.numericColumns) {
        Column& column = state.formattedColumns[size_t(p)];
        column.m_digitsAfterDecimal = state.OutputFormat()->DfltDigitsAfterDecimal(column.m_money, column.IsInteger());
    }
}

}  // namespace zorpwiz
