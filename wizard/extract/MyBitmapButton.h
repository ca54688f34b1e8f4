// A bitmap button that can look disabled and still show its tool tip: the
// native button stays enabled, a flag and an etched bitmap say whether it
// works, and while off it swallows mouse and key input.
#pragma once

#include <wx/bmpbuttn.h>

namespace zorpwiz {

class MyBitmapButton : public wxBitmapButton {
public:
    MyBitmapButton(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxBU_AUTODRAW);

    // Always true; disabling a focused button passes the focus on.
    bool Enable(bool enable = true) override;
    bool AcceptsFocus() const override;
    bool IsLogicallyEnabled() const { return m_enabled; }
    const wxBitmap& DisabledBitmap() const { return m_disabled; }

private:
    void OnEnter(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnClicked(wxCommandEvent& event);
    void SkipWhileEnabled(wxEvent& event);

    wxString m_savedTip;
    wxBitmap m_label;
    wxBitmap m_disabled;
    bool m_enabled = true;
};

// The etched look of a bitmap: shape pixels (not the colour of pixel 0,0) in
// the shadow colour, a highlight one pixel down and right, the rest face.
wxBitmap MakeEtchedBitmap(const wxBitmap& label, const wxColour& face, const wxColour& shadow,
                          const wxColour& highlight);

// The arrow bitmaps of the output columns page: 17 x 17, black on white.
enum class ArrowKind { Right, RightDouble, Left, LeftDouble, Up, Down };
wxBitmap DrawArrowBitmap(ArrowKind kind);

}  // namespace zorpwiz
