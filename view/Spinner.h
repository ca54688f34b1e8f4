// The page spinner of the preview's status bar: first, previous, next and last
// buttons around a field that shows "<page> of <count>" and takes a typed
// page number. The panel only holds the controls, which are children of the
// status bar (its event table forwards their events here).
#pragma once

#include <wx/panel.h>

class wxBitmapButton;
class wxTextCtrl;
class ZORPViewImpl;

class Spinner : public wxPanel {
public:
    enum { ID_FIRST = 4200, ID_LEFT = 4201, ID_TEXT = 4202, ID_RIGHT = 4203, ID_LAST = 4204 };

    Spinner(wxWindow* parent, ZORPViewImpl* view, wxWindowID id, const wxPoint& pos, int x,
            const wxValidator& validator);

    // Width of the row of controls.
    int GetWidth() const;
    void UpdateSpinControls(bool enable);

    void OnSpinFirst(wxCommandEvent& event);
    void OnSpinLeft(wxCommandEvent& event);
    void OnSpinRight(wxCommandEvent& event);
    void OnSpinLast(wxCommandEvent& event);
    void OnSpinEdit(wxCommandEvent& event);

    wxTextCtrl* GetPageText() const { return m_text; }
    wxBitmapButton* GetButton(int id) const;
    const wxString& GetWidestLabel() const { return m_widest; }

private:
    void PageCounts(int* cur, int* count, bool* more) const;
    void StartCommand(int command, int page);

    wxBitmapButton* m_first = nullptr;
    wxBitmapButton* m_left = nullptr;
    wxBitmapButton* m_right = nullptr;
    wxBitmapButton* m_last = nullptr;
    wxTextCtrl* m_text = nullptr;
    wxWindow* m_parent;
    ZORPViewImpl* m_view;
    wxString m_widest;
    int m_textWidth = 0;

    wxDECLARE_EVENT_TABLE();
};
