// The busy animation (turning gears) drawn inside a sunken two-pixel bevel,
// and a borderless panel that shows one.
//   style 0: 13 frames of 54 x 36;  style 1: 5 frames of 77 x 60;
//   style 2: 13 frames of 33 x 20.
#pragma once

#include <wx/panel.h>

class wxDC;

class ProgressAnimation {
public:
    // Loads the style's frames on first use (shared by all animations of the style).
    ProgressAnimation(wxWindow* window, int x, int y, int style);
    virtual ~ProgressAnimation() = default;
    ProgressAnimation(const ProgressAnimation&) = default;
    ProgressAnimation& operator=(const ProgressAnimation&) = default;

    void SetPosition(int x, int y) {
        m_x = x;
        m_y = y;
    }
    // Outer size of the bevel: frame size + 4.
    void GetSize(int* width, int* height) const;
    // Next frame (after the last comes the first), drawn at once.
    void BumpAnimation();
    // Draws the current frame at (x + 2, y + 2) and the bevel around it.
    void Paint(wxDC& dc);

    int GetFrame() const { return m_frame; }
    int GetLastFrame() const { return m_lastFrame; }
    // How often the frames of a style were loaded (once per process).
    static int GetFrameSetLoadCount(int style);

private:
    wxWindow* m_window;
    int m_x, m_y;
    int m_style;
    int m_frame;
    int m_lastFrame;
    int m_width, m_height;
};

class ProgressWidget : public wxPanel {
public:
    ProgressWidget(wxWindow* parent, int id, int style);
    ~ProgressWidget() override;

    void BumpAnimation() { m_animation->BumpAnimation(); }
    ProgressAnimation* GetAnimation() { return m_animation; }

protected:
    void OnPaint(wxPaintEvent& event);

private:
    ProgressAnimation* m_animation;
    wxDECLARE_EVENT_TABLE();
};
