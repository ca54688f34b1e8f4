/*
 * Shows the text of an attached resource control as a read-only hex dump. Attaching and refreshing
 * take the same path: ReadText copies the control's text into m_text as bytes, then FormatDump
 * lays these out as rows. The dump is a snapshot, so later edits show up once RefreshDump or a new
 * attachment reads them. When the control's window is destroyed, both pointers to it are cleared.
 */
#include "HexView.h"

#include "HexDump.h"
#include "IDEServices.h"
#include "trace/TraceLog.h"
#include "ui/ZORPTextCtrl.h"

#include <wx/intl.h>

namespace {

void BumpFrame() { IDEFrame().BumpProgressAnimation(); }

// The text's bytes: the control hands them over one per character.
std::string BytesOf(const wxString& text) {
    // One character above 0xFF switches the whole text to UTF-8. U+00E9 alone gives the byte E9,
    // but beside a U+20AC it becomes C3 A9.
    for (wxUniChar c : text)
        if (c.GetValue() > 0xFF) return std::string(text.utf8_str());
    std::string bytes;
    bytes.reserve(text.length());
    for (wxUniChar c : text) bytes.push_back(static_cast<char>(c.GetValue()));
    return bytes;
}

}  // namespace

wxString FormatHexDump(const std::string& bytes, const wxString& fileName, void (*bump)()) {
    // The explicit length keeps NUL bytes, and From8BitData makes one character of each byte, as
    // the row formatter expects.
    return wxString::Format(_("Hex dump of '%s':\n\n"), fileName) +
           FormatHexDumpRows(wxString::From8BitData(bytes.data(), bytes.size()), bump);
}

HexView::HexView(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent, wxWindowID id,
                 const wxPoint& pos, const wxSize& size, long)
    : wxTextCtrl(parent, id, wxEmptyString, pos, size,
                 wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxNO_BORDER | wxHSCROLL | wxTE_DONTWRAP),
      m_trace(trace),
      m_help(help),
      m_config(config),
      m_parentWindow(parent) {
    SetFont(wxFont(10, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    Bind(wxEVT_SIZE, &HexView::OnSize, this);
}

HexView::~HexView() { Detach(); }

void HexView::Detach() {
    if (m_ctrlWindow) m_ctrlWindow->Unbind(wxEVT_DESTROY, &HexView::OnAttachedDestroyed, this);
    m_ctrlWindow = nullptr;
    m_ctrl = nullptr;
}

void HexView::SetTextResourceProxy(ZORPTextCtrl* ctrl) {
    MethodTrace mt(m_trace, TRACE_METHOD, "HexView::SetTextResourceProxy()");
    // The old window must be unbound before m_ctrlWindow is overwritten, or its handler would stay
    // bound.
    Detach();
    m_ctrl = ctrl;
    m_text.clear();
    if (!ctrl) {
        Clear();
        return;
    }
    m_ctrlWindow = ctrl->GetWindow();
    if (m_ctrlWindow) m_ctrlWindow->Bind(wxEVT_DESTROY, &HexView::OnAttachedDestroyed, this);
    ReadText();
    FormatDump();
}

void HexView::ReadText() { m_text = m_ctrl ? BytesOf(m_ctrl->GetValue(false, false)) : std::string(); }

void HexView::FormatDump() {
    Clear();
    if (!m_ctrl) return;
    ChangeValue(FormatHexDump(m_text, m_ctrl->GetFilename(), BumpFrame));
}

void HexView::RefreshDump() {
    MethodTrace mt(m_trace, TRACE_METHOD, "HexView::RefreshDump()");
    if (!m_ctrl) return;
    long column = 0, firstLine = 0;
    // The line at the top left corner is noted before the text is replaced, since ChangeValue can
    // move the view.
    HitTest(wxPoint(0, 0), &column, &firstLine);
    ReadText();
    FormatDump();
    long after = 0;
    HitTest(wxPoint(0, 0), &column, &after);
    if (after != firstLine) ShowPosition(XYToPosition(0, firstLine));
}

// The resource closed: its control goes with it and is never read again.
void HexView::OnAttachedDestroyed(wxWindowDestroyEvent& event) {
    event.Skip();
    // Destroy events also travel up from child windows, so only the watched window itself may
    // detach the control.
    if (event.GetEventObject() != m_ctrlWindow) return;
    m_ctrlWindow->Unbind(wxEVT_DESTROY, &HexView::OnAttachedDestroyed, this);
    m_ctrlWindow = nullptr;
    m_ctrl = nullptr;
}

void HexView::OnSize(wxSizeEvent& event) {
    event.Skip();
    if (!IDEHasMainWindow()) return;
    int width = 0, height = 0;
    IDEFrame().GetDisplaySize(&width, &height);
    // SetSize raises another size event; comparing the sizes first ends that recursion once the
    // view fits.
    if (width > 0 && height > 0 && GetSize() != wxSize(width, height)) SetSize(width, height);
}
