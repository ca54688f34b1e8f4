// The toolkit's HTML help viewer with two GTK workarounds (see the .cpp).
#pragma once

#include <wx/html/helpctrl.h>

class HelpViewer : public wxHtmlHelpController {
public:
    HelpViewer();

    // Shows the page (Display, DisplayContents, ...), then finishes a close
    // the user asked for while the viewer held the grab.
    template <typename Show>
    bool Showing(Show show) {
        const bool shown = show();
        FinishCloseAfterGrab();
        return shown;
    }

protected:
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override;

private:
    void FinishCloseAfterGrab();
    static void LayOutNotebookPages(wxWindow* window);

    bool m_closeAfterGrab = false;
};
