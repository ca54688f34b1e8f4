// The peer of bench_jobopen: a minimal wxStyledTextCtrl editor that reads a
// file's bytes into the control and, once the text has been painted, names
// the file in its title ("peer - [file]"). Its window is maximized, as
// zorpide's is: both paint the same screen area.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/stc/stc.h>

#include <fstream>
#include <iterator>
#include <string>

class PeerEditorApp : public wxApp {
public:
    bool OnInit() override {
        if (argc < 2) return false;
        const wxString path = argv[1];
        auto* frame = new wxFrame(nullptr, wxID_ANY, "peer", wxDefaultPosition, wxSize(1000, 700));
        auto* stc = new wxStyledTextCtrl(frame);
        std::ifstream in(path.utf8_string(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        stc->SetTextRaw(bytes.c_str());
        stc->EmptyUndoBuffer();
        stc->Bind(wxEVT_PAINT, [frame, path, this](wxPaintEvent& event) {
            event.Skip();
            if (m_named) return;
            m_named = true;
            frame->CallAfter([frame, path] { frame->SetTitle("peer - [" + path + "]"); });
        });
        frame->Maximize();
        frame->Show();
        return true;
    }

private:
    bool m_named = false;
};

wxIMPLEMENT_APP(PeerEditorApp);
