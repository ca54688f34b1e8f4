/*
 * Lets the user set the date, time, currency and digits choices of the output columns, one grid
 * row of controls per column. Entering the page forwards destroys the old rows and builds new ones
 * from the shared formatted columns; leaving it in either direction, or opening the preview,
 * writes the controls back. The link between the two is position: row k of a grid belongs to entry
 * k of dateTimeColumns or numericColumns, and that entry is the index into formattedColumns.
 * Building, storing and the currency handler all rely on that pairing.
 */
#include "DbxPerColumnFormattingPage.h"

#include "CurrencyCheckBox.h"
#include "DbxRowSpool.h"
#include "GridDialog.h"
#include "trace/TraceLog.h"
#include "WizWidgets.h"
#include "quzControlGrid.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

#include <algorithm>

namespace zorpwiz {

namespace {

// A grid of one name column (taking the spare width) and two centred
// control columns.
quzControlGrid* MakeFormattingGrid(wxWindow* parent, int rowHeight, const wxString& second, const wxString& third) {
    ArrayGridColAttrs columns;
    columns.Add(GridColAttrs(_("Column"), 0, true, true));
    columns.Add(GridColAttrs(second, 1, false, false));
    columns.Add(GridColAttrs(third, 1, false, false));
    const wxFont normal = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    wxFont header(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, normal.GetFaceName(),
                  normal.GetEncoding());
    return new quzControlGrid(parent, 2, rowHeight, columns, header, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxVSCROLL | wxHSCROLL | wxSUNKEN_BORDER, "quzControlGrid");
}

}  // namespace

DbxPerColumnFormattingPage::DbxPerColumnFormattingPage(IdeWizard* wizard, std::shared_ptr<DbxExtractState> state)
    : DbxWizardPageSimple(wizard, std::move(state)) {
    wxStaticText* heading = CreateBoldTextBelow(this, titleText, _("Per-Column Format Settings"));
    // Rows 24 high and digits fields 60 wide, unless the toolkit's spin
    // field needs more to show its value and its arrows.
    auto* probe = new wxSpinCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0,
                                 1000, 0);
    // The probe exists only to be measured. A best size of 75 by 28, say, gives fields 75 wide and
    // rows 30 high, while 50 by 20 leaves the minimums of 60 and 24.
    const wxSize spin = probe->GetBestSize();
    probe->Destroy();
    m_digitsWidth = std::max(60, spin.GetWidth());
    const int rowHeight = std::max(24, spin.GetHeight() + 2);
    m_dateTimeLabel = CreateBoldLabel(this, _("Date-Time Columns"));
    m_dateTimeGrid = MakeFormattingGrid(this, rowHeight, _("Show Date"), _("Show Time"));
    m_numericLabel = CreateBoldLabel(this, _("Numeric Columns"));
    m_numericGrid = MakeFormattingGrid(this, rowHeight, _("Currency?"), _("Digits After Decimal"));
    // The labels keep the size they were given in the layout.
    m_dateTimeLabel->SetMinSize(m_dateTimeLabel->GetSize());
    m_numericLabel->SetMinSize(m_numericLabel->GetSize());
    m_viewButton = new wxButton(this, wxID_ANY, _("View Formatted Output Data"));
    m_viewButton->SetToolTip(_("View the formatted output data in a pop-up grid."));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(titleText, 0, wxALIGN_CENTER_HORIZONTAL);
    column->Add(heading, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 10);
    column->Add(m_dateTimeLabel, 0, wxTOP, 12);
    column->Add(m_dateTimeGrid);
    column->Add(m_numericLabel, 0, wxTOP, 15);
    column->Add(m_numericGrid);
    column->Add(m_viewButton, 0, wxTOP, 20);
    SetSizer(column);

    Bind(wxEVT_SIZE, &DbxPerColumnFormattingPage::OnSize, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &DbxPerColumnFormattingPage::OnWizPageChanged, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &DbxPerColumnFormattingPage::OnWizPageChanging, this);
    m_viewButton->Bind(wxEVT_BUTTON, &DbxPerColumnFormattingPage::OnViewButton, this);
}

// The row controls are children of the grid panels, which still exist here, since the base class
// destroys the child windows only after this body has run.
DbxPerColumnFormattingPage::~DbxPerColumnFormattingPage() { DestroyRows(); }

wxWizardPage* DbxPerColumnFormattingPage::GetNext() const {
    // Falls back to the plain wizard link while the pointer to the output parameters page is null.
    wxWizardPage* next = State().outputParametersPage;
    return next ? next : wxWizardPageSimple::GetNext();
}

void DbxPerColumnFormattingPage::DestroyRows() {
    for (const DateTimeRow& row : m_dateTimeRows)
        for (wxWindow* w : std::initializer_list<wxWindow*>{row.name, row.showDate, row.showTime}) w->Destroy();
    for (const NumericRow& row : m_numericRows)
        for (wxWindow* w : std::initializer_list<wxWindow*>{row.name, row.currency, row.digits}) w->Destroy();
    // Both lists are emptied because Destroy has left their pointers dangling, and because
    // BuildRows appends to them.
    m_dateTimeRows.clear();
    m_numericRows.clear();
}

void DbxPerColumnFormattingPage::OnSize(wxSizeEvent& event) {
    const int width = event.GetSize().GetWidth() - 5;
    // The limits are set before the toolkit's own size handler lays out the sizer. Skip is what
    // lets that handler run; without it the page would not be laid out again on a resize.
    m_dateTimeGrid->SetMaxWidth(width);
    m_numericGrid->SetMaxWidth(width);
    event.Skip();
}

void DbxPerColumnFormattingPage::BuildRows() {
    DbxExtractState& state = State();
    ArrayArrayControls dateTimeControls;
    wxWindow* panel = m_dateTimeGrid->GetPanel();
    for (int p : state.dateTimeColumns) {
        // A break, not a continue: leaving out one row in the middle would shift the later ones
        // against dateTimeColumns. The indexes are pushed in ascending order by
        // ClassifyOutputColumns, so once one is too large the rest are as well. The cast turns a
        // negative index into a huge one, which ends the loop too.
        if (size_t(p) >= state.formattedColumns.GetCount()) break;
        const Column& c = state.formattedColumns[size_t(p)];
        DateTimeRow row{new wxStaticText(panel, wxID_ANY, c.m_name), new wxCheckBox(panel, wxID_ANY, wxString()),
                        new wxCheckBox(panel, wxID_ANY, wxString())};
        row.showDate->SetValue(c.m_showDate != 0);
        row.showTime->SetValue(c.m_showTime != 0);
        row.showDate->SetToolTip(_("Check this to include the date in the output"));
        row.showTime->SetToolTip(_("Check this to include the time in the output"));
        m_dateTimeRows.push_back(row);
        ArrayControls controls;
        for (wxWindow* w : std::initializer_list<wxWindow*>{row.name, row.showDate, row.showTime}) controls.Add(w);
        dateTimeControls.Add(std::move(controls));
    }
    m_dateTimeGrid->SetControls(dateTimeControls);
    m_dateTimeLabel->Enable(!m_dateTimeRows.empty());

    ArrayArrayControls numericControls;
    panel = m_numericGrid->GetPanel();
    for (size_t k = 0; k < state.numericColumns.size(); ++k) {
        if (size_t(state.numericColumns[k]) >= state.formattedColumns.GetCount()) break;
        const Column& c = state.formattedColumns[size_t(state.numericColumns[k])];
        // The check box gets its row number and the page, the two things needed to reach
        // CurrencyChanged for the digits field of the same row.
        NumericRow row{new wxStaticText(panel, wxID_ANY, c.m_name), new CurrencyCheckBox(panel, int(k), this),
                       new wxSpinCtrl(panel, wxID_ANY, wxString(), wxDefaultPosition, wxSize(m_digitsWidth, -1),
                                      wxSP_ARROW_KEYS, 0, 1000, 0, "wxSpinCtrl")};
        row.currency->SetValue(c.m_money);
        row.digits->SetValue(c.m_digitsAfterDecimal);
        row.currency->SetToolTip(_("Check this to output with a currency symbol and with currency formatting"));
        row.digits->SetToolTip(_("Set the number of digits to display after the decimal"));
        m_numericRows.push_back(row);
        ArrayControls controls;
        for (wxWindow* w : std::initializer_list<wxWindow*>{row.name, row.currency, row.digits}) controls.Add(w);
        numericControls.Add(std::move(controls));
    }
    m_numericGrid->SetControls(numericControls);
    m_numericLabel->Enable(!m_numericRows.empty());
    // The grids now hold other rows, so what stands below them has to be placed again.
    Layout();
}

void DbxPerColumnFormattingPage::OnWizPageChanged(wxWizardEvent& event) {
    event.Skip();
    // Back from the next page keeps the controls as they are; only a forward entry, before which
    // the columns may have changed, rebuilds them.
    if (!event.GetDirection() || event.GetPage() != this) return;
    MethodTrace trace(m_trace, 512, "DbxPerColumnFormattingPage::OnWizPageChanged()");
    DestroyRows();
    BuildRows();
}

void DbxPerColumnFormattingPage::StoreSettings() {
    DbxExtractState& state = State();
    // Both sizes bound the loop, because the index lists may have been refilled since the rows
    // were built.
    for (size_t k = 0; k < m_dateTimeRows.size() && k < state.dateTimeColumns.size(); ++k) {
        Column& c = state.formattedColumns[size_t(state.dateTimeColumns[k])];
        c.m_showDate = m_dateTimeRows[k].showDate->GetValue() ? 1 : 0;
        c.m_showTime = m_dateTimeRows[k].showTime->GetValue() ? 1 : 0;
    }
    for (size_t k = 0; k < m_numericRows.size() && k < state.numericColumns.size(); ++k) {
        Column& c = state.formattedColumns[size_t(state.numericColumns[k])];
        c.m_money = m_numericRows[k].currency->GetValue();
        c.m_digitsAfterDecimal = m_numericRows[k].digits->GetValue();
    }
}

void DbxPerColumnFormattingPage::CurrencyChanged(int k, bool currency) {
    DbxExtractState& state = State();
    if (k < 0 || size_t(k) >= m_numericRows.size() || size_t(k) >= state.numericColumns.size()) return;
    const bool integer = state.formattedColumns[size_t(state.numericColumns[size_t(k)])].IsInteger();
    DbxFormat* format = state.OutputFormat();
    wxSpinCtrl* digits = m_numericRows[size_t(k)].digits;
    // A value equal to the old state's default is taken as untouched. If the defaults were 0
    // without currency and 2 with it, ticking the box would move 0 to 2 but leave a 4 the user
    // typed; unticking it would move 2 back to 0.
    if (digits->GetValue() == format->DfltDigitsAfterDecimal(!currency, integer))
        digits->SetValue(format->DfltDigitsAfterDecimal(currency, integer));
}

void DbxPerColumnFormattingPage::OnWizPageChanging(wxWizardEvent& event) {
    if (event.GetPage() != this) return;
    MethodTrace trace(m_trace, 512, "DbxPerColumnFormattingPage::OnWizPageChanging()");
    StoreSettings();
}

void DbxPerColumnFormattingPage::OnViewButton(wxCommandEvent&) { ViewFormattedData(); }

void DbxPerColumnFormattingPage::ViewFormattedData() {
    // Stored first, or the grid would show the columns with the settings last saved instead of the
    // ones now on the page.
    StoreSettings();
    DbxExtractState& state = State();
    auto* grid = new GridDialog(this, wxID_ANY, _("Formatted Output Data"), wxDefaultPosition, wxDefaultSize,
                                wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER, "dialogBox");
    grid->SetData(state.formattedColumns, state.rows, state.OutputFormat());
    grid->Show();
}

}  // namespace zorpwiz
