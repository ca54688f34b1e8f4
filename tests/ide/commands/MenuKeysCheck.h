// The main window answers its menu keys: Alt+F typed on the display opens
// the File menu, and "c" typed in the open menu chooses its "&Close".
#pragma once

#include "AppFixture.h"
#include "frame/ShellIds.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPResource.h"

#include <wx/menu.h>
#include <wx/uiaction.h>

namespace {

void ExpectMenuKeysAnswer(wxFrame* frame) {
    bool opened = false, closed = false;
    const auto onOpen = [&opened](wxMenuEvent& event) {
        opened = true;
        event.Skip();
    };
    const auto onClose = [&closed](wxCommandEvent& event) {
        closed = true;
        event.Skip();
    };
    frame->Bind(wxEVT_MENU_OPEN, onOpen);
    frame->Bind(wxEVT_MENU, onClose, ID_CLOSE);
    wxUIActionSimulator sim;
    sim.Char('f', wxMOD_ALT);
    EXPECT_TRUE(IdleUntil([&] { return opened; }, 5)) << "Alt+F opened no menu";
    if (opened) {
        sim.Char('c');
        EXPECT_TRUE(IdleUntil([&] { return closed; }, 5)) << "\"c\" in the File menu chose nothing";
    }
    if (!closed) {
        sim.Char(WXK_ESCAPE);
        IdleUntil([] { return false; }, 1);
    }
    frame->Unbind(wxEVT_MENU_OPEN, onOpen);
    frame->Unbind(wxEVT_MENU, onClose, ID_CLOSE);
}

// The window of the job's text resource of that name; null when none.
wxWindow* TextWindowOf(const wxString& name) {
    ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer;
    if (!layer) return nullptr;
    for (ZORPResource* resource : layer->GetCurrentTextResources())
        if (resource && resource->GetName() == name) return resource->GetWindow();
    return nullptr;
}

// The keyboard focus is in the window, in the editor.
void ExpectFocusInTheEditor(wxFrame* frame, wxWindow* editor) {
    wxWindow* focus = nullptr;
    IdleUntil(
        [&] {
            focus = wxWindow::FindFocus();
            return focus && wxGetTopLevelParent(focus) == frame;
        },
        5);
    ASSERT_NE(nullptr, editor) << "no editor";
    ASSERT_NE(nullptr, focus) << "no window has the focus";
    EXPECT_EQ(wxGetTopLevelParent(focus), frame) << "the focus is outside the main window";
    bool inEditor = false;
    for (wxWindow* w = focus; w && !inEditor; w = w->GetParent()) inEditor = w == editor;
    EXPECT_TRUE(inEditor) << "the focus is not in the editor";
}

}  // namespace
