// One condition of a row selection: [Not] column, means of comparison, value.
// The row's own window is an empty window under its parts; the parts are its
// siblings (children of the row's parent), moved, shown, enabled and destroyed
// by the row. The condition text is built and proven by DbxBuildCondition.
#pragma once

#include "DBExtract.h"
#include "DbxCondition.h"
#include "DbxCriterion.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/control.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

class DbxFormat;
class DbxWhere;

class NotCheckBox : public wxCheckBox {
public:
    NotCheckBox(DbxWhere* row, wxWindow* parent, const wxString& label);
    ~NotCheckBox() override;

private:
    void OnClicked(wxCommandEvent& event);
    DbxWhere* m_dbxWhere;
    wxDECLARE_EVENT_TABLE();
};

class ColumnChoice : public wxChoice {
public:
    ColumnChoice(DbxWhere* row, wxWindow* parent);
    ~ColumnChoice() override;

private:
    void OnSelected(wxCommandEvent& event);
    DbxWhere* m_dbxWhere;
    wxDECLARE_EVENT_TABLE();
};

class OperatorChoice : public wxChoice {
public:
    OperatorChoice(DbxWhere* row, wxWindow* parent);
    ~OperatorChoice() override;

private:
    void OnSelected(wxCommandEvent& event);
    DbxWhere* m_dbxWhere;
    wxDECLARE_EVENT_TABLE();
};

class ValueTextCtrl : public wxTextCtrl {
public:
    ValueTextCtrl(DbxWhere* row, wxWindow* parent);
    ~ValueTextCtrl() override;

private:
    void OnText(wxCommandEvent& event);
    DbxWhere* m_dbxWhere;
    wxDECLARE_EVENT_TABLE();
};

class DbxWhere : public wxControl {
public:
    using Date = dbx::Date;
    using Time = dbx::Time;
    using Callback = void (*)(DbxWhere* row, bool clear);

    // A row without a window and without parts.
    DbxWhere();
    DbxWhere(wxWindow* parent, int id, DbxFormat* format, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "DbxWhere");
    ~DbxWhere() override;

    void SetCallback(Callback callback) { m_callback = callback; }
    void ToolTipsOn(bool on);
    void SetColumns(DataSource& ds, ArrayColumns& columns);
    // Empties the row: no negation, column, comparison or value.
    void Clear();
    bool IsClear() const;
    void CheckForClearStatusChange();
    bool GetColumn(Column& column) const;
    wxString GetValue() const;
    // 0 condition in out (proven); 1 clear; 2 incomplete; 3 wrong value or
    // refused by the database (out the message).
    int GetWhereClauseText(DataSource& ds, Table& table, wxString& out);

    bool Enable(bool enable = true) override;
    bool Show(bool show = true) override;

    // The parts, for the owner's layout checks and for tests.
    NotCheckBox* GetNotCheckBox() const { return m_notCheckBox; }
    ColumnChoice* GetColumnChoice() const { return m_columnChoice; }
    OperatorChoice* GetOperatorChoice() const { return m_operatorChoice; }
    ValueTextCtrl* GetValueTextCtrl() const { return m_valueTextCtrl; }
    wxStaticText* GetValueKindLabel() const { return m_valueKindLabel; }
    int GetValueWidth() const { return m_valueWidth; }

    // The region's conventions every row reads typed values by.
    static const DbxRegionalSettings& RegionalSettings() { return DbxRegionalSettings::Process(); }

protected:
    void DoGetSize(int* width, int* height) const override;
    wxSize DoGetBestSize() const override;
    void DoMoveWindow(int x, int y, int width, int height) override;

private:
    friend class NotCheckBox;
    friend class ColumnChoice;
    friend class OperatorChoice;
    friend class ValueTextCtrl;

    void OnNotClicked();
    void OnValueChanged();
    void OnOperatorSelected();
    void OnColumnSelected();
    void AdjustComponents();
    void FillColumnChoice();
    void FillOperatorChoice(const ArraySqlOperators& operators);
    void SetValueEditable(bool editable);
    void BuildTexts();

    // The parsers of typed values, by the process's regional settings.
    bool IsSQLNumeric(wxString text, wxString& out) const;
    int ParseDate(wxString text, Date& date, wxString& err) const;
    int MonthStringToIndex(wxString name) const;
    int ParseTime(wxString text, Time& time, wxString& err) const;
    int ParseDateTime(wxString text, Date& date, bool* hasTime, Time& time, wxString& err) const;

    // The parts are siblings the parent may destroy first: weak references.
    wxWeakRef<NotCheckBox> m_notCheckBox;
    wxWeakRef<ColumnChoice> m_columnChoice;
    wxWeakRef<OperatorChoice> m_operatorChoice;
    wxWeakRef<ValueTextCtrl> m_valueTextCtrl;
    wxWeakRef<wxStaticText> m_valueKindLabel;
    DbxFormat* m_dbxFormat = nullptr;
    DataSource m_dataSource;
    ArrayColumns m_columns;
    int m_valueWidth = 50;
    DbxCriterionHelp m_help;  // number, date, time and date-time help texts
    bool m_wasClear = true;
    bool m_enabled = true;
    Callback m_callback = nullptr;
    bool m_toolTipsOn = false;
    wxString m_notTip, m_columnTip, m_operatorTip, m_valueTip, m_valueKindTip;
    wxString m_numberKind, m_bitKind, m_dateKind, m_timeKind, m_dateTimeKind;
    wxString m_clearText, m_valueBoxTip;
    wxString m_noComparisonsText, m_invalidColumnCaption;
};
