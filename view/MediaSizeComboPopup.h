// The media combo of the preview's status bar: a read-only field that names
// the service's media size and a button that pops up the media menu. Its
// controls are children of the status bar, which handles their events.
#pragma once

#include <wx/panel.h>

#include <functional>

class wxBitmapButton;
class wxMenu;
class wxTextCtrl;
class ZORPViewImpl;

class MediaSizeComboPopup : public wxPanel {
public:
    enum { ID_TEXT = 4300, ID_BUTTON = 4301 };

    // The menu is made (and filled by fillMenu) when first asked for.
    MediaSizeComboPopup(wxWindow* parent, ZORPViewImpl* owner, wxWindowID id, const wxString& sample,
                        const wxPoint& pos, int x, std::function<void(wxMenu*)> fillMenu);
    ~MediaSizeComboPopup() override;

    static int GetWidth();
    void UpdateMediaSizeComboPopup(bool enable);
    // Sends the size of the index (0 to 38), or the given size (39), to the
    // service as a set-media-size command.
    void NotifyMediaSizeChangeRequest(int index, int width, int height);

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
    static int s_width;
};
