/*
 * Shows the bytes of an attached text control as a read-only hex dump. Attaching a control reads
 * its text into a byte string and formats it; a refresh repeats both steps and keeps the scroll
 * position. The view doesn't own the control, so it watches the control's window for destruction
 * and drops its pointers then.
 */
#include "HexView.h"

#include "IDEServices.h"
#include "TraceLog.h"
#include "ZORPTextCtrl.h"

#include <wx/intl.h>

#include <algorithm>
#include <cstdio>

namespace {

void BumpFrame() { IDEFrame().BumpProgressAnimation(); }

// The text's bytes: the control hands them over one per character.
std::string BytesOf(const wxString& text) {
    // One character above 0xFF switches the whole text to UTF-8. U+00E9 alone gives the byte E9,
    // but next to U+20AC it gives C3 A9.
    for (wxUniChar c : text)
        if (c.GetValue() > 0xFF) return std::string(text.utf8_str());
    std::string bytes;
    bytes.reserve(text.length());
    for (wxUniChar c : text) bytes.push_back(static_cast<char>(c.GetValue()));
    return bytes;
}

}  // namespace

// Each row covers 16 bytes: offset, hex cells with a gap after the eighth, then characters. For 20
// bytes the second row starts at 000010 with 4 cells filled and 12 blank, which keeps the
// character column aligned. A null bump is allowed; otherwise it is called every 1024 bytes.
wxString FormatHexDump(const std::string& bytes, const wxString& fileName, void (*bump)()) {
    wxString dump = wxString::Format(_("Hex dump of '%s':\n\n"), fileName);
    const size_t length = bytes.size();
    char cells[16 * 3 + 8];
    for (size_t offset = 0; offset < length; offset += 16) {
        if (offset > 0 && offset % 1024 == 0 && bump) bump();
        const size_t count = std::min<size_t>(16, length - offset);
        char* out = cells;
        for (size_t i = 0; i < 16; ++i) {
            if (i == 8) *out++ = ' ';
            if (i < count)
                std::snprintf(out, 3, "%02X", static_cast<unsigned char>(bytes[offset + i]));
            else
                out[0] = out[1] = ' ';
            out += 2;
            *out++ = ' ';
        }
        *out = '\0';
        char prefix[24];
        std::snprintf(prefix, sizeof prefix, "%06lx  ", static_cast<unsigned long>(offset));
        dump += prefix;
        dump += cells;  // ends with one blank: two before the character column
        dump += ' ';
        for (size_t i = 0; i < count; ++i) {
            const unsigned char byte = static_cast<unsigned char>(bytes[offset + i]);
            // Only codes below 0x20 become dots, so line breaks in the data can't split a row.
            dump += byte < 0x20 ? wxUniChar('.') : wxUniChar(static_cast<unsigned>(byte));
        }
        dump += '\n';
    }
    return dump;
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

// The handler must be unbound while m_ctrlWindow is still known. The destructor relies on this
// too, or the window could later call a dead view.
void HexView::Detach() {
    if (m_ctrlWindow) m_ctrlWindow->Unbind(wxEVT_DESTROY, &HexView::OnAttachedDestroyed, this);
    m_ctrlWindow = nullptr;
    m_ctrl = nullptr;
}

void HexView::SetTextResourceProxy(ZORPTextCtrl* ctrl) {
    MethodTrace mt(m_trace, TRACE_METHOD, "HexView::SetTextResourceProxy()");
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

// Reformatting replaces the whole text, so the top visible line is noted before and scrolled back
// to if it moved.
void HexView::RefreshDump() {
    MethodTrace mt(m_trace, TRACE_METHOD, "HexView::RefreshDump()");
    if (!m_ctrl) return;
    long column = 0, firstLine = 0;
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
    // Destroy events also travel up from child windows; only the attached window's own event
    // counts.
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
    // SetSize raises another size event, so it is called only when the size differs, which ends
    // the recursion.
    if (width > 0 && height > 0 && GetSize() != wxSize(width, height)) SetSize(width, height);
}
