// The per-column formatting page: for each timestamp output column whether
// the date and the time are written, for each numeric one currency
// formatting and the digits after the decimal separator. The choices live in
// the shared formatted columns; a button shows the sample rows as they will
// be written.
#pragma once

#include "DbxWizardPageSimple.h"

#include <vector>

class quzControlGrid;
class wxButton;
class wxCheckBox;
class wxSpinCtrl;

namespace zorpwiz {

class CurrencyCheckBox;

class DbxPerColumnFormattingPage : public DbxWizardPageSimple {
public:
    explicit DbxPerColumnFormattingPage(IdeWizard* wizard, std::shared_ptr<DbxExtractState> state);
    ~DbxPerColumnFormattingPage() override;

    // The output parameters page.
    wxWizardPage* GetNext() const override;

    // The row's controls into the formatted columns.
    void StoreSettings();
    // A "Currency?" click on numeric row k: the digits field follows the
    // default of the new state while it still shows the old one.
    void CurrencyChanged(int k, bool currency);
    // Opens the grid window of the sample rows as they will be written.
    void ViewFormattedData();

    struct DateTimeRow {
        wxStaticText* name;
        wxCheckBox* showDate;
        wxCheckBox* showTime;
    };
    struct NumericRow {
        wxStaticText* name;
        CurrencyCheckBox* currency;
        wxSpinCtrl* digits;
    };
    const std::vector<DateTimeRow>& DateTimeRows() const { return m_dateTimeRows; }
    const std::vector<NumericRow>& NumericRows() const { return m_numericRows; }
    wxStaticText* DateTimeLabel() const { return m_dateTimeLabel; }
    wxStaticText* NumericLabel() const { return m_numericLabel; }
    wxButton* ViewButton() const { return m_viewButton; }

private:
    void OnSize(wxSizeEvent& event);
    void OnWizPageChanged(wxWizardEvent& event);
    void OnWizPageChanging(wxWizardEvent& event);
    void OnViewButton(wxCommandEvent& event);
    void DestroyRows();
    void BuildRows();

    wxStaticText* m_dateTimeLabel = nullptr;
    quzControlGrid* m_dateTimeGrid = nullptr;
    std::vector<DateTimeRow> m_dateTimeRows;
    wxStaticText* m_numericLabel = nullptr;
    quzControlGrid* m_numericGrid = nullptr;
    std::vector<NumericRow> m_numericRows;
    wxButton* m_viewButton = nullptr;
    int m_digitsWidth = 60;
};

}  // namespace zorpwiz
