#include "FillPanel.h"

#include "ui/ScrollBarRoom.h"

FillPanel::FillPanel(wxWindow* parent, const wxString& name)
    // Not the parent's size: a sash window's edge must stay free for the mouse.
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, RoomForScrollBars(nullptr, wxDefaultSize), wxTAB_TRAVERSAL, name) {
    Bind(wxEVT_SIZE, &FillPanel::OnSize, this);
}

void FillPanel::Fit() {
    wxSize size = GetClientSize();
    for (wxWindow* child : GetChildren())
        if (child->IsShown()) child->SetSize(0, 0, size.x, size.y);
}

void FillPanel::OnSize(wxSizeEvent& event) {
    Fit();
    event.Skip();
}
