// The preview's status bar: zoom combo, page spinner, media combo and three
// read-only fields with the media size, its dimensions and the page side. All its
// controls are off while the interpreter or the application is busy.
#pragma once

#include <wx/panel.h>
#include <wx/statusbr.h>

#include <functional>
#include <vector>

class wxBitmapButton;
class wxMenu;
class wxTextCtrl;
class Spinner;
class MediaSizeComboPopup;
class ZORPViewImpl;

// The zoom combo: a text field with the zoom in percent and a button that pops
// up the zoom menu. Only groups the controls, which are children of the parent.
class ComboPopup : public wxPanel {
public:
    enum { ID_TEXT = 3900, ID_BUTTON = 3901 };

    // The menu is made (and filled by fillMenu) when first asked for.
    ComboPopup(wxWindow* parent, ZORPViewImpl* owner, int id, const wxString& text, int x,
               std::function<void(wxMenu*)> fillMenu);
    ~ComboPopup() override;

    void UpdateComboPopup(bool enable);
    static int GetWidth() { return s_width; }

    wxMenu* GetMenu();
    bool HasMenu() const { return m_menu != nullptr; }
    wxTextCtrl* GetText() const { return m_text; }
    wxBitmapButton* GetButton() const { return m_button; }
    int GetButtonX() const { return m_buttonX; }

private:
    wxMenu* m_menu = nullptr;
    std::function<void(wxMenu*)> m_fillMenu;
    wxTextCtrl* m_text = nullptr;
    int m_buttonX = 0;
    wxBitmapButton* m_button = nullptr;
    wxWindow* m_parent;
    ZORPViewImpl* m_owner;
    static const int s_width = 60;
};

class ViewStatus : public wxStatusBar {
public:
    enum { ID_MEDIA_SPEC1 = 4050, ID_SIDE = 4051, ID_MEDIA_SPEC2 = 4052 };

    ViewStatus(ZORPViewImpl* owner, wxWindowID id);
    ~ViewStatus() override;

    void DoStatusBarUpdates(bool interpreterBusy, bool systemBusy, bool viewLocked);
    void CalcSize(wxSizeEvent& event);
    void NotifyZoomChange(double zoom);
    void ToggleZoomMenuChecks();
    // Checks the index's entry of the media menu (when made: it is checked as
    // it is made).
    void ToggleMediaSizeMenuCheck(int index);

    void OnZoomTextEnter(wxCommandEvent& event);
    void OnZoomComboButton(wxCommandEvent& event);
    void OnZoomMenuSelect(wxCommandEvent& event);
    void OnSpinFirstButton(wxCommandEvent& event);
    void OnSpinLeftButton(wxCommandEvent& event);
    void OnSpinRightButton(wxCommandEvent& event);
    void OnSpinLastButton(wxCommandEvent& event);
    void OnSpinEdit(wxCommandEvent& event);
    void OnMediaComboButton(wxCommandEvent& event);
    void OnMediaSizeMenuSelect(wxCommandEvent& event);

    // Prepares the zoom menu as a popup would (labels, enabled items, checks).
    void PrepareZoomMenu();

    ComboPopup* GetZoomCombo() const { return m_zoomCombo; }
    Spinner* GetSpinner() const { return m_spinner; }
    MediaSizeComboPopup* GetMediaCombo() const { return m_mediaCombo; }
    wxTextCtrl* GetField(int id) const;
    // Height that holds every control of the bar.
    int GetNeededHeight() const { return m_neededHeight; }

private:
    void LayOutControls();
    // Puts the controls in rows no wider than `width` (as far as one field
    // and its buttons fit), a group (what follows a separator) going on to
    // the next row when it does not fit; the height of the rows.
    int ArrangeRows(int width);
    void FillZoomMenu(wxMenu* menu);
    void FillMediaMenu(wxMenu* menu);
    ZORPViewImpl* m_owner;
    ComboPopup* m_zoomCombo = nullptr;
    std::vector<wxWindow*> m_separators;
    std::vector<wxWindow*> m_row;        // the controls shown, in order
    std::vector<size_t> m_groupStarts;   // where in m_row each group begins
    int m_rowHeight = 0;
    Spinner* m_spinner = nullptr;
    MediaSizeComboPopup* m_mediaCombo = nullptr;
    wxTextCtrl* m_spec1 = nullptr;
    wxTextCtrl* m_side = nullptr;
    wxTextCtrl* m_spec2 = nullptr;
    int m_neededHeight = 0;
    int m_mediaChecked = -1;

    wxDECLARE_EVENT_TABLE();
};
