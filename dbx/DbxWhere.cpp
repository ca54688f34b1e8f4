/*
 * Runs one row of a filter form: a Not box, a column list, an operator list and a value box that
 * together give one SQL condition. The parts are children of the row's parent and not of the row,
 * so the row itself enables, shows, places and destroys them. Each input part passes its event to
 * the row, which adjusts the other parts and calls m_callback when it turns from clear to filled
 * or back. SetColumns has to come before a column can be chosen. A row made with the default
 * constructor has no parts, which is what the tests of m_notCheckBox are for.
 */
#include "DbxWhere.h"

#include "ui/HelpController.h"
#include "text/ZORPPsprintf.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace {

// The kinds of value a column takes, for the label above the value box.
enum class WhereValueKind { None, Bit, Number, Date, Time, DateTime };

// Lists both the older date and time codes and the SQL_TYPE_ ones, as a driver may report either.
// A type not listed, such as a text type, gets no label.
WhereValueKind WhereKindOf(int type) {
    switch (type) {
    case SQL_BIT: return WhereValueKind::Bit;
    case SQL_TINYINT:
    case SQL_BIGINT:
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_FLOAT:
    case SQL_REAL:  // checked as a number, so it is labelled as one
    case SQL_DOUBLE: return WhereValueKind::Number;
    case SQL_DATE:
    case SQL_TYPE_DATE: return WhereValueKind::Date;
    case SQL_TIME:
    case SQL_TYPE_TIME: return WhereValueKind::Time;
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP: return WhereValueKind::DateTime;
    default: return WhereValueKind::None;
    }
}

// The weak reference is null once the parent has destroyed the part, so it is not destroyed a
// second time.
template <typename T>
void DestroyWherePart(wxWeakRef<T>& part) {
    if (part) part->Destroy();
}

}  // namespace

// ---------------------------------------------------------------------------
// Parts

wxBEGIN_EVENT_TABLE(NotCheckBox, wxCheckBox)
    EVT_CHECKBOX(wxID_ANY, NotCheckBox::OnClicked)
wxEND_EVENT_TABLE()

NotCheckBox::NotCheckBox(DbxWhere* row, wxWindow* parent, const wxString& label)
    : wxCheckBox(parent, wxID_ANY, label), m_dbxWhere(row) {}
NotCheckBox::~NotCheckBox() = default;
// The row hears of the click first; Skip then lets other handlers see the event too.
void NotCheckBox::OnClicked(wxCommandEvent& event) {
    m_dbxWhere->OnNotClicked();
    event.Skip();
}

wxBEGIN_EVENT_TABLE(ColumnChoice, wxChoice)
    EVT_CHOICE(wxID_ANY, ColumnChoice::OnSelected)
wxEND_EVENT_TABLE()

ColumnChoice::ColumnChoice(DbxWhere* row, wxWindow* parent) : wxChoice(parent, wxID_ANY), m_dbxWhere(row) {}
ColumnChoice::~ColumnChoice() = default;
void ColumnChoice::OnSelected(wxCommandEvent& event) {
    m_dbxWhere->OnColumnSelected();
    event.Skip();
}

wxBEGIN_EVENT_TABLE(OperatorChoice, wxChoice)
    EVT_CHOICE(wxID_ANY, OperatorChoice::OnSelected)
wxEND_EVENT_TABLE()

OperatorChoice::OperatorChoice(DbxWhere* row, wxWindow* parent) : wxChoice(parent, wxID_ANY), m_dbxWhere(row) {}
OperatorChoice::~OperatorChoice() = default;
void OperatorChoice::OnSelected(wxCommandEvent& event) {
    m_dbxWhere->OnOperatorSelected();
    event.Skip();
}

wxBEGIN_EVENT_TABLE(ValueTextCtrl, wxTextCtrl)
    EVT_TEXT(wxID_ANY, ValueTextCtrl::OnText)
wxEND_EVENT_TABLE()

ValueTextCtrl::ValueTextCtrl(DbxWhere* row, wxWindow* parent) : wxTextCtrl(parent, wxID_ANY), m_dbxWhere(row) {}
ValueTextCtrl::~ValueTextCtrl() = default;
// Runs when the user types. The row empties the box with ChangeValue, which sends no text event,
// so those changes don't get here.
void ValueTextCtrl::OnText(wxCommandEvent& event) {
    m_dbxWhere->OnValueChanged();
    event.Skip();
}

// ---------------------------------------------------------------------------
// The row

DbxWhere::DbxWhere() { BuildTexts(); }

// The parts are made after Create, so a size or layout call on the row during Create meets a null
// m_notCheckBox and goes to wxControl. With parent as their parent too, they share the row's
// coordinates.
DbxWhere::DbxWhere(wxWindow* parent, int id, DbxFormat* format, const wxPoint& pos, const wxSize& size, long style,
                   const wxString& name) {
    wxControl::Create(parent, id, pos, size, style, wxDefaultValidator, name);
    BuildTexts();
    m_dbxFormat = format;
    m_notCheckBox = new NotCheckBox(this, parent, _("Not"));
    m_columnChoice = new ColumnChoice(this, parent);
    m_operatorChoice = new OperatorChoice(this, parent);
    m_valueTextCtrl = new ValueTextCtrl(this, parent);
    m_valueKindLabel = new wxStaticText(parent, wxID_ANY, wxString());

    const DbxRegionalSettings& settings = RegionalSettings();
    int widest = 0;
    for (const wxString* kind : {&m_numberKind, &m_bitKind, &m_dateKind, &m_timeKind, &m_dateTimeKind})
        widest = std::max(widest, m_valueKindLabel->GetTextExtent(*kind).GetWidth());
    // Wide enough for the longest kind label and the 3 pixels it is shifted by, and at least 50: a
    // label of 90 gives 93, one of 30 gives 50.
    m_valueWidth = std::max(widest + 3, 50);
    m_help = DbxCriterionHelp(settings, m_dbxFormat);
}

DbxWhere::~DbxWhere() {
    // Otherwise the window would keep a pointer to this row as its default item after the row is
    // gone.
    if (wxTopLevelWindow* top = wxDynamicCast(wxGetTopLevelParent(this), wxTopLevelWindow))
        if (top->GetDefaultItem() == this) top->SetDefaultItem(nullptr);
    DestroyWherePart(m_notCheckBox);
    DestroyWherePart(m_columnChoice);
    DestroyWherePart(m_operatorChoice);
    DestroyWherePart(m_valueTextCtrl);
    DestroyWherePart(m_valueKindLabel);
}

// m_clearText has to be set before the column tip, which quotes it.
void DbxWhere::BuildTexts() {
    m_clearText = _("<Clear>");
    m_notTip = _("Check this to negate the criterion.");
    psprintf(m_columnTip, _("Select a table column (field) to compare (Select %s to clear the criterion)."),
             m_clearText);
    m_operatorTip = _("Select a means of comparison.");
    m_valueBoxTip = _("Enter a value to compare the column values with.");
    m_numberKind = _("number");
    m_bitKind = _("0 or 1");
    m_dateKind = _("date");
    m_timeKind = _("time");
    m_dateTimeKind = _("date and (optional) time");
    // The numbered arguments let a translation put the column and the operator in another order.
    m_noComparisonsText = _("There are no ways of comparing column '%1$s' ('%2$s' is not a valid test because the "
                            "column can't have null values)");
    m_invalidColumnCaption = _("Invalid Column");
}

// The setting is kept for tips that change later, as in OnColumnSelected. An empty text takes a
// tip away.
void DbxWhere::ToolTipsOn(bool on) {
    m_toolTipsOn = on;
    if (!m_notCheckBox) return;
    m_notCheckBox->SetToolTip(on ? m_notTip : wxString());
    m_columnChoice->SetToolTip(on ? m_columnTip : wxString());
    m_operatorChoice->SetToolTip(on ? m_operatorTip : wxString());
    m_valueTextCtrl->SetToolTip(on ? m_valueTip : wxString());
    m_valueKindLabel->SetToolTip(on ? m_valueKindTip : wxString());
}

// A row without parts only keeps the source and the columns. The source is needed again when a
// column is chosen, to find the operators it allows.
void DbxWhere::SetColumns(DataSource& ds, ArrayColumns& columns) {
    m_dataSource = ds;
    m_columns = columns;
    if (!m_columnChoice) return;
    FillColumnChoice();
    FillOperatorChoice(SqlOperator::AllOperators());
    // Other column names can change the best width of the column list, so the parts are placed
    // anew.
    AdjustComponents();
}

// Entry 0 is the clear entry and stands for no column. The others carry their index in m_columns
// as client data: the first column is entry 1 with index 0. Refilling drops the selection.
void DbxWhere::FillColumnChoice() {
    m_columnChoice->Clear();
    m_columnChoice->Append(m_clearText);
    if (m_toolTipsOn) m_columnChoice->SetToolTip(m_columnTip);
    for (size_t i = 0; i < m_columns.GetCount(); ++i)
        m_columnChoice->Append(m_columns[i].m_name, reinterpret_cast<void*>(i));
    m_columnChoice->SetSelection(wxNOT_FOUND);
}

// Chooses the former operator again, found by its exact text, if the new list still has it. A sole
// operator is chosen at once, and a sole IS_NULL also empties and locks the value box, since it
// compares with no value.
void DbxWhere::FillOperatorChoice(const ArraySqlOperators& operators) {
    const int selected = m_operatorChoice->GetSelection();
    const wxString remembered = selected == wxNOT_FOUND ? wxString() : m_operatorChoice->GetString(selected);
    m_operatorChoice->Clear();
    // The client data is the operator's own index, because its position depends on which operators
    // are listed.
    for (size_t i = 0; i < operators.GetCount(); ++i)
        m_operatorChoice->Append(operators[i].DisplayString(),
                                 reinterpret_cast<void*>(static_cast<intptr_t>(operators[i].Index())));
    if (!remembered.empty()) {
        const int again = m_operatorChoice->FindString(remembered, true);
        if (again != wxNOT_FOUND) m_operatorChoice->SetSelection(again);
    }
    if (operators.GetCount() == 1) {
        m_operatorChoice->SetSelection(0);
        if (operators[0].Index() == SqlOperator::IS_NULL) {
            m_valueTextCtrl->ChangeValue(wxString());
            SetValueEditable(false);
        }
    }
}

void DbxWhere::SetValueEditable(bool editable) {
    m_valueTextCtrl->Enable(editable);
    m_valueKindLabel->Enable(editable);
}

// Empties the row and reports at most one change of state.
void DbxWhere::Clear() {
    if (!m_notCheckBox) return;
    m_notCheckBox->SetValue(false);
    FillColumnChoice();
    // Emptied first, or FillOperatorChoice would remember the old operator and choose it again.
    m_operatorChoice->Clear();
    FillOperatorChoice(SqlOperator::AllOperators());
    m_operatorChoice->SetSelection(wxNOT_FOUND);
    // Quietly: the one clear-state report comes at the end.
    m_valueTextCtrl->ChangeValue(wxString());
    m_valueKindLabel->SetLabel(wxString());
    // Unlocks a value box that IS_NULL had locked, unless the whole row is disabled.
    Enable(m_enabled);
    CheckForClearStatusChange();
}

// A row without parts counts as clear. The value is compared untrimmed, unlike in GetValue, so
// blanks alone make the row not clear.
bool DbxWhere::IsClear() const {
    if (!m_notCheckBox) return true;
    return !m_notCheckBox->GetValue() && m_columnChoice->GetSelection() == wxNOT_FOUND &&
           m_operatorChoice->GetSelection() == wxNOT_FOUND && m_valueTextCtrl->GetValue().empty();
}

// m_wasClear is set before the call, so a change the callback makes to the row is compared with
// the new state and this one is not reported again.
void DbxWhere::CheckForClearStatusChange() {
    const bool clear = IsClear();
    if (clear == m_wasClear) return;
    m_wasClear = clear;
    if (m_callback) m_callback(this, clear);
}

bool DbxWhere::GetColumn(Column& column) const {
    if (!m_columnChoice) return false;
    const int selected = m_columnChoice->GetSelection();
    // No selection is -1 and the clear entry is 0; both mean no column, and column stays as it
    // was.
    if (selected <= 0) return false;
    column = m_columns[reinterpret_cast<size_t>(m_columnChoice->GetClientData(unsigned(selected)))];
    return true;
}

wxString DbxWhere::GetValue() const {
    return m_valueTextCtrl ? m_valueTextCtrl->GetValue().Strip(wxString::both) : wxString();
}

// Gathers the state of the parts and leaves the check and the wording to DbxBuildCondition, whose
// result is passed on. The part it names gets the focus. A row without parts gives 1.
int DbxWhere::GetWhereClauseText(DataSource& ds, Table& table, wxString& out) {
    if (!m_notCheckBox) return 1;
    DBExtract* db = DBExtractFactory().Create();
    Column column;
    DbxConditionInput input;
    input.m_not = m_notCheckBox->GetValue();
    // m_column points to the local column, which has to live until DbxBuildCondition returns.
    if (GetColumn(column)) input.m_column = &column;
    const int op = m_operatorChoice->GetSelection();
    if (op != wxNOT_FOUND)
        input.m_operator = int(reinterpret_cast<intptr_t>(m_operatorChoice->GetClientData(unsigned(op))));
    input.m_value = GetValue();
    DbxConditionPart part = DbxConditionPart::None;
    // Without a format the source is taken to be UTF-8.
    const long codePage = m_dbxFormat ? m_dbxFormat->GetSourceCodePage() : 65001;
    const int result =
        DbxBuildCondition(*db, ds, table, RegionalSettings(), m_help, input, codePage, out, &part);
    if (part == DbxConditionPart::Column) m_columnChoice->SetFocus();
    if (part == DbxConditionPart::Operator) m_operatorChoice->SetFocus();
    if (part == DbxConditionPart::Value) {
        // The value is also selected, so that typing replaces it.
        if (result == 3) m_valueTextCtrl->SelectAll();
        m_valueTextCtrl->SetFocus();
    }
    return result;
}

// The parts are not children of the row and don't follow it by themselves. m_enabled is kept
// because Clear applies it again.
bool DbxWhere::Enable(bool enable) {
    m_enabled = enable;
    if (m_notCheckBox) {
        m_notCheckBox->Enable(enable);
        m_columnChoice->Enable(enable);
        m_operatorChoice->Enable(enable);
        m_valueTextCtrl->Enable(enable);
        m_valueKindLabel->Enable(enable);
    }
    return wxControl::Enable(enable);
}

bool DbxWhere::Show(bool show) {
    // wxControl::Show gives false when the state doesn't change, and the parts are then left
    // alone.
    if (!wxControl::Show(show)) return false;
    if (m_notCheckBox) {
        m_notCheckBox->Show(show);
        m_columnChoice->Show(show);
        m_operatorChoice->Show(show);
        m_valueTextCtrl->Show(show);
        m_valueKindLabel->Show(show);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Events

void DbxWhere::OnNotClicked() { CheckForClearStatusChange(); }

void DbxWhere::OnValueChanged() { CheckForClearStatusChange(); }

// The box is unlocked first, since the operator chosen before may have been IS_NULL, and locked
// again if the new one is.
void DbxWhere::OnOperatorSelected() {
    SetValueEditable(true);
    const int selected = m_operatorChoice->GetSelection();
    if (selected != wxNOT_FOUND &&
        reinterpret_cast<intptr_t>(m_operatorChoice->GetClientData(unsigned(selected))) == SqlOperator::IS_NULL) {
        m_valueTextCtrl->ChangeValue(wxString());
        SetValueEditable(false);
    }
    CheckForClearStatusChange();
}

// The clear entry empties the row. A column that allows no operator is refused with a message.
// Another one cuts the operator list down to what it allows and sets the label and tips for its
// kind of value.
void DbxWhere::OnColumnSelected() {
    SetValueEditable(true);
    const int selected = m_columnChoice->GetSelection();
    if (selected == 0) {
        Clear();
    } else if (selected != wxNOT_FOUND) {
        const Column& column = m_columns[reinterpret_cast<size_t>(m_columnChoice->GetClientData(unsigned(selected)))];
        const ArraySqlOperators allowed = SqlOperator::ValidForColumn(m_dataSource, column);
        if (allowed.IsEmpty()) {
            wxString text;
            psprintf(text, m_noComparisonsText, column.m_name, SqlOperator(SqlOperator::IS_NULL).DisplayString());
            wxMessageDialog box(GetParent(), text, m_invalidColumnCaption, wxOK | wxICON_ERROR);
            box.ShowModal();
            // Refilling takes back the selection, so the refused column doesn't stay chosen.
            FillColumnChoice();
            FillOperatorChoice(SqlOperator::AllOperators());
        } else {
            FillOperatorChoice(allowed);
            wxString kind;
            m_valueTip = m_valueBoxTip;
            m_valueKindTip.clear();
            // Puts the help into the tips of both the value box and its label. A bit column, or
            // one without a kind, keeps the plain tip for the box and none for the label.
            auto withHelp = [&](const wxString& label, const wxString& help) {
                kind = label;
                psprintf(m_valueTip, "%s  %s", m_valueBoxTip, help);
                m_valueKindTip = help;
            };
            switch (WhereKindOf(column.m_sqlType)) {
            case WhereValueKind::Bit: kind = m_bitKind; break;
            case WhereValueKind::Number: withHelp(m_numberKind, m_help.m_numberHelp); break;
            case WhereValueKind::Date: withHelp(m_dateKind, m_help.m_dateHelp); break;
            case WhereValueKind::Time: withHelp(m_timeKind, m_help.m_timeHelp); break;
            case WhereValueKind::DateTime: withHelp(m_dateTimeKind, m_help.m_dateTimeHelp); break;
            case WhereValueKind::None: break;
            }
            m_valueKindLabel->SetLabel(kind);
            // The label's width changes with its text, so it goes back to the left edge of the
            // value box plus 3 before it is fitted into the parent.
            m_valueKindLabel->Move(m_valueTextCtrl->GetPosition().x + 3, m_valueKindLabel->GetPosition().y);
            FitChildWithinParent(m_valueKindLabel);
            m_valueKindLabel->Refresh();
            if (m_toolTipsOn) {
                m_valueTextCtrl->SetToolTip(m_valueTip);
                m_valueKindLabel->SetToolTip(m_valueKindTip);
            }
        }
    }
    // After Clear, which has already reported the change, this finds nothing new and stays quiet.
    CheckForClearStatusChange();
    if (m_toolTipsOn) {
        const int now = m_columnChoice->GetSelection();
        const wxString text = now == wxNOT_FOUND ? wxString() : m_columnChoice->GetString(unsigned(now));
        // A name too wide for the list is shown whole as its tip: with a list 120 wide, a text of
        // 105 is over the 100 allowed.
        const bool cut = m_columnChoice->GetTextExtent(text).GetWidth() > m_columnChoice->GetSize().GetWidth() - 20;
        m_columnChoice->SetToolTip(cut ? text : m_columnTip);
    }
}

// ---------------------------------------------------------------------------
// Layout

wxSize DbxWhere::DoGetBestSize() const {
    if (!m_notCheckBox) return wxControl::DoGetBestSize();
    const wxSize box = m_notCheckBox->GetSize(), column = m_columnChoice->GetBestSize(),
                 op = m_operatorChoice->GetBestSize();
    // The 15 is the sum of the three gaps of 5 that DoMoveWindow leaves between the parts. The two
    // have to agree, as DoMoveWindow measures the space left over against this width.
    const int width = box.GetWidth() + column.GetWidth() + op.GetWidth() + m_valueWidth + 15;
    // The heights DoMoveWindow gives the parts: the choices take their best
    // height below the kind label, as the value box does.
    const int line = m_valueKindLabel->GetSize().GetHeight();
    const int height = std::max({box.GetHeight(), line + column.GetHeight(), line + op.GetHeight(),
                                 line + m_valueTextCtrl->GetSize().GetHeight()});
    return wxSize(width, height);
}

// The value box takes up the difference between width and the best width. With m_valueWidth 120
// and a row 100 too narrow it would get 20; it stays at 50 instead, and the column list gives up
// the missing 30.
void DbxWhere::DoMoveWindow(int x, int y, int width, int height) {
    if (m_notCheckBox) {
        const int diff = width - DoGetBestSize().GetWidth();
        const wxSize columnBest = m_columnChoice->GetBestSize();
        int valueWidth = m_valueWidth + diff;
        int columnWidth = columnBest.GetWidth();
        if (valueWidth < 50) {
            // What the value box cannot give up comes off the column list.
            columnWidth = std::max(0, columnWidth - (50 - valueWidth));
            valueWidth = 50;
        }
        const wxSize box = m_notCheckBox->GetSize(), op = m_operatorChoice->GetBestSize();
        const int valueHeight = m_valueTextCtrl->GetSize().GetHeight();
        // The kind label is at the top, and the lists and the value box start one label height
        // below it.
        const int line = y + m_valueKindLabel->GetSize().GetHeight();
        const int columnX = x + box.GetWidth() + 5;
        const int opX = columnX + columnWidth + 5;
        const int valueX = opX + op.GetWidth() + 5;
        // Centred on the value box: with heights of 16 and 24 the check box sits 4 pixels below
        // line.
        m_notCheckBox->SetSize(x, line + (valueHeight - box.GetHeight()) / 2, box.GetWidth(), box.GetHeight());
        m_columnChoice->SetSize(columnX, line, columnWidth, columnBest.GetHeight());
        m_operatorChoice->SetSize(opX, line, op.GetWidth(), op.GetHeight());
        m_valueTextCtrl->SetSize(valueX, line, valueWidth, valueHeight);
        m_valueKindLabel->Move(valueX + 3, y);
    }
    wxControl::DoMoveWindow(x, y, width, height);
}

// Gives the rectangle around the parts rather than the row's own window. Either pointer may be
// null.
void DbxWhere::DoGetSize(int* width, int* height) const {
    if (!m_notCheckBox) {
        wxControl::DoGetSize(width, height);
        return;
    }
    wxRect all = m_notCheckBox->GetRect();
    for (wxWindow* part : std::initializer_list<wxWindow*>{m_columnChoice, m_operatorChoice, m_valueTextCtrl,
                                                           m_valueKindLabel})
        all.Union(part->GetRect());
    if (width) *width = all.GetWidth();
    if (height) *height = all.GetHeight();
}

// Lays the parts out again in the space they take up now, so a column list that has become wider
// takes its room from the value box.
void DbxWhere::AdjustComponents() {
    int x, y, width, height;
    DoGetPosition(&x, &y);
    DoGetSize(&width, &height);
    DoMoveWindow(x, y, width, height);
}

// ---------------------------------------------------------------------------
// Parsers

bool DbxWhere::IsSQLNumeric(wxString text, wxString& out) const {
    // The leading :: is needed: without it the name would find this member and not the free
    // function.
    return ::IsSQLNumeric(RegionalSettings(), text, out);
}

// Adds the regional settings and the row's help texts to the call; the result code is that of the
// free function.
int DbxWhere::ParseDate(wxString text, Date& date, wxString& err) const {
    return ::ParseDate(RegionalSettings(), m_help, text, date, err);
}

int DbxWhere::MonthStringToIndex(wxString name) const { return ::MonthStringToIndex(RegionalSettings(), name); }

int DbxWhere::ParseTime(wxString text, Time& time, wxString& err) const {
    return ::ParseTime(RegionalSettings(), m_help, text, time, err);
}

int DbxWhere::ParseDateTime(wxString text, Date& date, bool* hasTime, Time& time, wxString& err) const {
    return ::ParseDateTime(RegionalSettings(), m_help, text, date, hasTime, time, err);
}
