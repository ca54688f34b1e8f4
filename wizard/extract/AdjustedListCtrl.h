// A report list whose columns always share out the list's width: each
// column fits its contents (at least its header plus 15 pixels) and the
// spare width is spread over the columns, first columns one pixel more.
#pragma once

#include <wx/listctrl.h>

#include <vector>

namespace zorpwiz {

class AdjustedListCtrl : public wxListCtrl {
public:
    AdjustedListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxLC_SINGLE_SEL);
    void AdjustColumnWidths();

private:
    void OnSize(wxSizeEvent& event);
    bool m_adjusting = false;
};

// Widths after spreading the client width's spare pixels over the columns.
std::vector<int> SpreadColumnWidths(const std::vector<int>& needed, int clientWidth);

}  // namespace zorpwiz
