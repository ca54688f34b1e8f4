/*
 * Sizes each report column to its contents and header, then shares the spare client width out so
 * that the columns fill the list. Size events start the pass, and SpreadColumnWidths holds the
 * arithmetic apart from the control.
 */
#include "AdjustedListCtrl.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <numeric>

namespace zorpwiz {

std::vector<int> SpreadColumnWidths(const std::vector<int>& needed, int clientWidth) {
    std::vector<int> widths = needed;
    const int count = int(widths.size());
    const int sum = std::accumulate(widths.begin(), widths.end(), 0);
    // Columns that already fill or exceed the width stay as they are; the count test also prevents
    // a division by zero.
    if (count == 0 || clientWidth <= sum) return widths;
    const int spare = clientWidth - sum;
    // Needs of 50, 60 and 70 in a width of 200 leave 20 spare pixels, giving 57, 67 and 76.
    for (int i = 0; i < count; ++i) widths[size_t(i)] += spare / count + (i < spare % count ? 1 : 0);
    return widths;
}

AdjustedListCtrl::AdjustedListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
    : wxListCtrl(parent, id, pos, size, style) {
    Bind(wxEVT_SIZE, &AdjustedListCtrl::OnSize, this);
}

void AdjustedListCtrl::OnSize(wxSizeEvent& event) {
    AdjustColumnWidths();
    event.Skip();
}

void AdjustedListCtrl::AdjustColumnWidths() {
    const int count = GetColumnCount();
    // Changing a width can cause another size event, so the flag stops nested passes.
    if (m_adjusting || count < 2) return;
    m_adjusting = true;
    for (int i = 0; i < count; ++i) SetColumnWidth(i, wxLIST_AUTOSIZE);
    m_adjusting = false;
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    std::vector<int> needed;
    for (int i = 0; i < count; ++i) {
        wxListItem header;
        header.SetMask(wxLIST_MASK_TEXT);
        GetColumn(i, header);
        needed.push_back(std::max(GetColumnWidth(i), dc.GetTextExtent(header.GetText()).x + 15));
    }
    const std::vector<int> widths = SpreadColumnWidths(needed, GetClientSize().x);
    m_adjusting = true;
    for (int i = 0; i < count; ++i) SetColumnWidth(i, widths[size_t(i)]);
    m_adjusting = false;
}

}  // namespace zorpwiz
