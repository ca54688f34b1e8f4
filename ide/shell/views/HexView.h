// A read-only hex dump of the text being edited in the resource editor that
// last had the focus: offset, sixteen bytes in hex, and the bytes as characters.
#pragma once

#include <wx/textctrl.h>

#include <string>

class wxConfigBase;
class HelpController;
class TraceLog;
class ZORPTextCtrl;

// The dump of bytes under the header naming fileName. bump runs at every
// positive multiple of 1024 bytes (may be null).
wxString FormatHexDump(const std::string& bytes, const wxString& fileName, void (*bump)() = nullptr);

class HexView : public wxTextCtrl {
public:
    HexView(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent, wxWindowID id,
            const wxPoint& pos, const wxSize& size, long style = 0);
    ~HexView() override;

    // Attaches the control and dumps its whole text (null: detaches).
    void SetTextResourceProxy(ZORPTextCtrl* ctrl);
    // Re-reads the attached control and dumps it again, keeping the first visible line.
    void RefreshDump();
    ZORPTextCtrl* GetTextResourceProxy() const { return m_ctrl; }
    const std::string& GetDumpedBytes() const { return m_text; }

private:
    void FormatDump();
    void ReadText();
    void Detach();
    void OnSize(wxSizeEvent& event);
    void OnAttachedDestroyed(wxWindowDestroyEvent& event);

    TraceLog* m_trace;
    HelpController* m_help;
    wxConfigBase* m_config;
    wxWindow* m_parentWindow;
    ZORPTextCtrl* m_ctrl = nullptr;
    wxWindow* m_ctrlWindow = nullptr;  // watched: its destruction detaches the control
    std::string m_text;
};
