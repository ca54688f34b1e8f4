// The toolkit's viewer lays out the pages of its navigation notebook only on
// their first size event, so the hidden Index and Search pages reach GTK with
// their lists still at default sizes smaller than their scroll bars (GTK then
// complains of negative sizes). Laying every page out at the notebook's size
// before the frame is shown gives them sane sizes from the start.
//
// Opened over a modal dialog (a wizard's Help button), the viewer's frame
// takes the input grab and runs its own event loop inside Display() until it
// is closed; the toolkit's close would destroy the frame while that loop still
// holds it (GTK then reports a grab released on no widget). Such a close only
// hides the frame and ends the loop; the frame closes for good once Display()
// has returned.
#include "HelpViewer.h"

#include <wx/bookctrl.h>
#include <wx/html/helpfrm.h>

HelpViewer::HelpViewer() : wxHtmlHelpController(wxHF_DEFAULT_STYLE) {}

wxHtmlHelpFrame* HelpViewer::CreateHelpFrame(wxHtmlHelpData* data) {
    wxHtmlHelpFrame* frame = wxHtmlHelpController::CreateHelpFrame(data);
    frame->Layout();
    LayOutNotebookPages(frame);
    // Made at no position of its own, the viewer went where the window manager
    // found room: the screen's corner, beside a main window that fills it.
    frame->CentreOnScreen();
    // Escape closes the viewer, as it closes a dialog: opened from a
    // dialog's Help, the viewer holds the input until it is closed.
    frame->Bind(wxEVT_CHAR_HOOK, [frame](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers()) {
            frame->Close();
            return;
        }
        event.Skip();
    });
    frame->Bind(wxEVT_CLOSE_WINDOW, [this, frame](wxCloseEvent& event) {
        if (!frame->IsGrabbed()) {
            event.Skip();
            return;
        }
        frame->Hide();
        frame->RemoveGrab();
        m_closeAfterGrab = true;
    });
    return frame;
}

void HelpViewer::FinishCloseAfterGrab() {
    if (!m_closeAfterGrab) return;
    m_closeAfterGrab = false;
    if (wxFrame* frame = GetFrame()) frame->Close(true);
}

void HelpViewer::LayOutNotebookPages(wxWindow* window) {
    if (auto* notebook = dynamic_cast<wxBookCtrlBase*>(window)) {
        const wxSize size = notebook->GetClientSize();
        for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
            notebook->GetPage(i)->SetSize(size);
            notebook->GetPage(i)->Layout();
        }
        return;
    }
    for (wxWindow* child : window->GetChildren()) LayOutNotebookPages(child);
}
