// A shown text control in a frame with a status bar, and injected key and
// mouse input for the editor view (Xvfb without a window manager may not give
// the view the keyboard focus, so events are delivered to it directly).
#pragma once

#include "ModalAnswerer.h"
#include "TestUtil.h"
#include "TextEditorView.h"
#include "ZORPTextCtrlFactory.h"
#include "ZORPTextCtrlImpl.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/statusbr.h>

#include <memory>
#include <string>

namespace zvtest {

// Gives the view tests a live control and the means to drive it. The fixture creates a frame and a
// control, keeps pointers to the control's inner view and model, and sends made-up events straight
// to the view's event handler. The control reports back to a counting handler, which tests read to
// see what reached the host. Setup lets pending events run and then clears the counts, so a test
// sees only what it caused itself.
struct CountingHandler : ZORPTextCtrlEventHandler {
    int textChanged = 0, chars = 0, mouse = 0, focus = 0;
    std::vector<int> charCodes;
    std::vector<wxEventType> mouseTypes;
    void NotifyTextChanged(ZORPTextCtrl*) override { ++textChanged; }
    void NotifyMouseEvent(ZORPTextCtrl*, wxMouseEvent& e, wxWindow*) override {
        ++mouse;
        mouseTypes.push_back(e.GetEventType());
    }
    void NotifyChar(ZORPTextCtrl*, wxKeyEvent& e, wxWindow*) override {
        ++chars;
        charCodes.push_back(e.GetKeyCode());
    }
    void NotifySetFocus(ZORPTextCtrl*) override { ++focus; }
};

class ViewFixture : public testing::Test {
protected:
    void SetUp() override {
        ZORPTextResetSizeLimit();
        frame = new wxFrame(nullptr, wxID_ANY, "view test", wxPoint(0, 0), wxSize(700, 500));
        frame->CreateStatusBar(2);
        ZORPTextCtrlFactory_QRN factory;
        ctrl.reset(factory.Create(&handler, nullptr, nullptr, nullptr, frame, -1, wxString(), wxDefaultPosition,
                                  wxDefaultSize, 0));
        // The cast holds because ZORPTextCtrlFactory_QRN creates this class; another factory here
        // would need another cast.
        impl = static_cast<ZORPTextCtrlImpl*>(ctrl.get());
        host = impl->GetHost();
        view = host->GetView();
        model = host->GetModel();
        frame->Show();
        // A fixed size keeps the number of visible rows and columns independent of the frame's
        // layout.
        view->SetSize(0, 0, 600, 400);
        zorptest::Yield();
        // Showing the window may already have called the handler. It is cleared in place because
        // the control holds its address.
        handler = CountingHandler();
    }
    void TearDown() override {
        // A failed test leaves a picture of the view, caret included. It has to be taken before
        // the control goes.
        if (HasFailure() && view) {
            const std::string name = std::string("/tmp/zorptext-") +
                                     testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
            view->RenderToBitmap(true).ConvertToImage().SaveFile(name, wxBITMAP_TYPE_PNG);
            std::fprintf(stderr, "view saved to %s\n", name.c_str());
        }
        // The control is released while its parent frame still exists. Destroy only schedules a
        // top-level window for deletion, so events are run once more afterwards to let that
        // happen.
        ctrl.reset();
        frame->Destroy();
        zorptest::Yield();
    }

    // A key press as the toolkit delivers it: key down, then (when the view
    // passed it on) the character event with GTK's Ctrl+letter codes.
    void Key(int code, int mods = wxMOD_NONE, bool release = false) {
        wxKeyEvent down(wxEVT_KEY_DOWN);
        Fill(down, code, mods);
        down.SetEventObject(view);
        const bool handled = view->GetEventHandler()->ProcessEvent(down);
        // A key down that the view consumed yields no character event, just as in the toolkit.
        if (!handled || down.GetSkipped()) {
            wxKeyEvent ch(wxEVT_CHAR);
            int c = code;
            // Ctrl+A to Ctrl+Z become 1 to 26: 'z' gives 26.
            if ((mods & wxMOD_CONTROL) && c >= 'a' && c <= 'z') c = c - 'a' + 1;
            if ((mods & wxMOD_CONTROL) && c >= 'A' && c <= 'Z') c = c - 'A' + 1;
            Fill(ch, c, mods);
            ch.SetEventObject(view);
            view->GetEventHandler()->ProcessEvent(ch);
        }
        if (release) {
            wxKeyEvent up(wxEVT_KEY_UP);
            Fill(up, code, mods);
            up.SetEventObject(view);
            // True when the view passed the release on. Without a requested release the value of
            // the previous one stays.
            lastKeyUpSkipped = !view->GetEventHandler()->ProcessEvent(up) || up.GetSkipped();
        }
    }
    void Type(const std::string& s) {
        // The cast keeps bytes from 0x80 up positive; a signed char would give a negative key
        // code.
        for (char c : s) Key((unsigned char)c);
    }
    void Mouse(wxEventType type, int x, int y, bool shift = false) {
        wxMouseEvent e(type);
        e.m_x = x;
        e.m_y = y;
        e.SetShiftDown(shift);
        // Motion counts as made with the button held, so a motion event sent here is a drag.
        e.m_leftDown = type == wxEVT_LEFT_DOWN || type == wxEVT_MOTION;
        e.SetEventObject(view);
        view->GetEventHandler()->ProcessEvent(e);
    }
    // The middle of the row: with a line height of 16, row 2 gives 40.
    int RowY(unsigned row) const { return int(row) * view->GetLineHeight() + view->GetLineHeight() / 2; }
    // One pixel inside the cell, past the 22 pixel margin: with characters 8 wide, column 5 gives
    // 63.
    int ColX(unsigned column) const { return 22 + int(column) * view->GetCharWidth() + 1; }
    // The false asks for guillemets as characters, not as the codes 1 and 2 that stand for them in
    // the code part.
    wxString Value() { return ctrl->GetValue(true, false); }
    wxString StatusText() { return frame->GetStatusBar()->GetStatusText(0); }

    static void Fill(wxKeyEvent& e, int code, int mods) {
        e.m_keyCode = code;
        // Codes from WXK_START up are special keys such as arrows and F9, which have no character.
        e.m_uniChar = code < WXK_START ? code : WXK_NONE;
        e.SetControlDown((mods & wxMOD_CONTROL) != 0);
        e.SetShiftDown((mods & wxMOD_SHIFT) != 0);
        e.SetAltDown((mods & wxMOD_ALT) != 0);
    }

    // Declared before ctrl and so destroyed after it, as the control keeps a pointer to it.
    CountingHandler handler;
    wxFrame* frame = nullptr;
    std::unique_ptr<ZORPTextCtrl> ctrl;
    // This pointer and the three below belong to the control and are invalid once ctrl is reset.
    ZORPTextCtrlImpl* impl = nullptr;
    TextCtrl* host = nullptr;
    wxTextEditorView* view = nullptr;
    wxTextEditorModel* model = nullptr;
    // Starts as true, so a test that expects false really needs the view to have kept a release.
    bool lastKeyUpSkipped = true;
    // Being a member, it is set before SetUp creates the control and lasts until after TearDown.
    zorptest::EnvOverride codePage{"ZORP_CODEPAGE", "1252"};
};

// Counts the pixels of one colour in a rectangle of an image.
inline int CountColour(const wxImage& img, const wxRect& r, const wxColour& c) {
    int n = 0;
    // The rectangle is cut to the image, so one that reaches past an edge is allowed. GetBottom is
    // the last row inside it, hence the + 1: y = 16 with height 16 covers rows 16 to 31.
    for (int y = std::max(0, r.y); y < std::min(img.GetHeight(), r.GetBottom() + 1); ++y)
        for (int x = std::max(0, r.x); x < std::min(img.GetWidth(), r.GetRight() + 1); ++x)
            if (img.GetRed(x, y) == c.Red() && img.GetGreen(x, y) == c.Green() && img.GetBlue(x, y) == c.Blue()) ++n;
    return n;
}

}  // namespace zvtest
