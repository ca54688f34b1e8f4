/*
 * Passes each click to the formatting page together with the row number given at construction; the
 * page must exist whenever the box is clicked.
 */
#include "CurrencyCheckBox.h"

#include "DbxPerColumnFormattingPage.h"

namespace zorpwiz {

CurrencyCheckBox::CurrencyCheckBox(wxWindow* parent, int row, DbxPerColumnFormattingPage* page)
    : wxCheckBox(parent, wxID_ANY, wxString()), m_row(row), m_page(page) {
    Bind(wxEVT_CHECKBOX, &CurrencyCheckBox::OnCheckBox, this);
}

void CurrencyCheckBox::OnCheckBox(wxCommandEvent& event) {
    m_page->CurrencyChanged(m_row, event.IsChecked());
    event.Skip();
}

}  // namespace zorpwiz
