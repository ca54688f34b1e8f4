// The "Currency?" box of a numeric row on the formatting page: a click moves
// the row's digits field between the number and the currency default, unless
// the user has set a digit count of their own.
#pragma once

#include <wx/checkbox.h>

namespace zorpwiz {

class DbxPerColumnFormattingPage;

class CurrencyCheckBox : public wxCheckBox {
public:
    // row: the box's position in the numeric columns.
    CurrencyCheckBox(wxWindow* parent, int row, DbxPerColumnFormattingPage* page);

    int Row() const { return m_row; }

private:
    void OnCheckBox(wxCommandEvent& event);

    int m_row;
    DbxPerColumnFormattingPage* m_page;
};

}  // namespace zorpwiz
