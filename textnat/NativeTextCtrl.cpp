#include "NativeTextCtrl.h"

#include "ui/ScrollBarRoom.h"

#include "ChooseEncodingDialog.h"
#include "FindReplaceDialogs.h"
#include "ui/HelpController.h"
#include "SourcePainter.h"
#include "TextEditorModel.h"
#include "TextEditorView.h"
#include "DataStartFinder.h"
#include "Utf8Units.h"
#include "text/ZORPCodePages.h"
#include "text/ZORPEncodings.h"
#include "Utf8CodePages.h"
#include "TextPreload.h"
#include "ZORPTextCtrlImpl.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/confbase.h>
#include <wx/dialog.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <functional>

using textnat::FromUtf8;
using textnat::ToUtf8;
using textnat::Utf16Units;
using textnat::Utf8BytesForUnits;

const char* const ZORPTextNatVersion = "1.0.0";

namespace {
const int kAutoMarker = 1;

std::u16string ToWide(const wxString& s) {
    const wxScopedCharBuffer utf8 = s.utf8_str();
    return FromUtf8(utf8.data(), utf8.length());
}

// The UTF-8 text with U+00AB and U+00BB before `end` as codes 1 and 2; false
// (out untouched) when there are none to change.
bool ProtectUtf8Guillemets(const char* text, size_t end, size_t length, std::string& out) {
    auto next = [&](size_t from) {
        for (const char* p = text + from; p + 1 < text + end;) {
            p = static_cast<const char*>(std::memchr(p, '\xC2', size_t(text + end - 1 - p)));
            if (!p) break;
            if (p[1] == '\xAB' || p[1] == '\xBB') return size_t(p - text);
            ++p;
        }
        return end;
    };
    size_t at = next(0);
    if (at == end) return false;
    out.clear();
    out.reserve(length);
    size_t from = 0;
    for (; at < end; at = next(from)) {
        out.append(text + from, at - from);
        out += text[at + 1] == '\xAB' ? '\x01' : '\x02';
        from = at + 2;
    }
    out.append(text + from, length - from);
    return true;
}
}  // namespace

// The find and replace dialogs' view of the control.
class NativeTextCtrl::Finder : public FindTarget {
public:
    explicit Finder(NativeTextCtrl* control) : m_c(control) {}
    long GetSystemCodePage() override { return m_c->m_codec->GetSystemCodePage(); }
    long GetReplaceCodePage() override { return m_c->m_codec->SystemTextCodePage(); }
    void SetFindString(const wxString& bytes) override { m_c->m_findString = bytes; }
    bool FindNext(bool quiet) override { return m_c->FindNextMatch(quiet); }
    bool ReplaceSelection(const wxString& bytes) override {
        return m_c->ReplaceSelectedText(m_c->DecodeToUtf8(bytes));
    }
    unsigned ReplaceAll(const wxString& bytes) override {
        unsigned n = 0;
        // The view follows only to the last replacement: scrolling to each
        // match would cost more than the replacing. The replacement is
        // converted once.
        m_c->m_replacingAll = true;
        const std::string utf8 = m_c->DecodeToUtf8(bytes);
        // The selection first, then every further match at once; the loop's
        // own steps for whatever that leaves, and its closing find.
        if (m_c->ReplaceSelectedText(utf8)) ++n;
        for (;;) {
            n += m_c->ReplaceFoundMatches(utf8);
            if (!FindNext(false)) break;
            if (m_c->ReplaceSelectedText(utf8)) ++n;
        }
        if (m_c->m_replacingAll) m_c->EndReplaceAll();
        RefreshView();
        return n;
    }
    void RefreshView() override { m_c->m_stc->Refresh(); }

private:
    NativeTextCtrl* m_c;
};

NativeTextCtrl::NativeTextCtrl(ZORPTextCtrlEventHandler* handler, TraceLog* trace, HelpController* help,
                               wxConfigBase* config, wxWindow* parent, int id, const wxString& value,
                               const wxPoint& pos, const wxSize& size, long style)
    : m_handler(handler),
      m_trace(trace),
      m_help(help),
      m_config(config),
      m_codec(new wxTextEditorModel(trace)),
      m_painter(new SourcePainter(false)),
      m_finder(new Finder(this)) {
    ZORPTextApplySizeLimit(config);
    wxStyledTextCtrl* stc =
        new wxStyledTextCtrl(parent, id, pos, RoomForScrollBars(parent, size), style | wxWANTS_CHARS);
    m_stc = stc;
    stc->SetCodePage(wxSTC_CP_UTF8);
    stc->SetUndoCollection(false);  // the undo history is ours
    stc->SetMarginType(1, wxSTC_MARGIN_SYMBOL);
    stc->SetMarginWidth(1, 12);
    stc->SetMarginMask(1, 1 << kAutoMarker);
    stc->MarkerDefine(kAutoMarker, wxSTC_MARK_ARROW, *wxBLACK, *wxGREEN);
    stc->SetTabWidth(4);
    stc->UsePopUp(wxSTC_POPUP_NEVER);
    // Colouring comes from the own control's painter, through a container lexer.
    stc->SetLexer(wxSTC_LEX_CONTAINER);
    stc->Bind(wxEVT_STC_STYLENEEDED, &NativeTextCtrl::OnStyleNeeded, this);
    SetColourScheme(0);
    // Only what OnModified reads: wx copies the text of every notification.
    stc->SetModEventMask(wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT | wxSTC_MOD_BEFOREDELETE);
    stc->Bind(wxEVT_STC_MODIFIED, &NativeTextCtrl::OnModified, this);
    for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_LEFT_DCLICK, wxEVT_MOTION})
        stc->Bind(type, &NativeTextCtrl::OnMouse, this);
    stc->Bind(wxEVT_CHAR, &NativeTextCtrl::OnChar, this);
    // As the own control, a copy tags the clipboard with the document's code
    // page, so that a paste can tell the document's own text from another
    // program's.
    stc->Bind(wxEVT_STC_CLIPBOARD_COPY, [this](wxStyledTextEvent& e) {
        const long codePage = m_codec->GetCodePage();
        SetClipboardCodePage(int(codePage > 0 ? codePage : m_codec->GetSystemCodePage()));
        e.Skip();
    });
    stc->Bind(wxEVT_STC_CLIPBOARD_PASTE, &NativeTextCtrl::OnClipboardPaste, this);
    stc->Bind(wxEVT_STC_CHARADDED, [this](wxStyledTextEvent&) { EnsureFinalBreak(); });
    // The control's own undo keys would reach its (switched off) history.
    stc->CmdKeyClear('Z', wxSTC_KEYMOD_CTRL);
    stc->CmdKeyClear('Z', wxSTC_KEYMOD_CTRL | wxSTC_KEYMOD_SHIFT);
    stc->CmdKeyClear('Y', wxSTC_KEYMOD_CTRL);
    stc->CmdKeyClear(wxSTC_KEY_BACK, wxSTC_KEYMOD_ALT);
    stc->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
        const int code = e.GetKeyCode();
        if ((code == WXK_RETURN || code == WXK_NUMPAD_ENTER) && !e.HasAnyModifiers() && SkipAddedFinalBreak()) return;
        const bool ctrl = e.GetModifiers() & wxMOD_CONTROL, shift = e.ShiftDown();
        const bool undo = ctrl && (code == 'Z' || code == 'z') && !shift;
        const bool redo = ctrl && (code == 'Y' || code == 'y' || ((code == 'Z' || code == 'z') && shift));
        // The own control's keys: Ctrl+F find, Ctrl+H replace, Ctrl+E encoding, F3 find next.
        const int letter = ctrl && !shift ? (code | 0x20) : 0;
        const bool command = letter == 'f' || letter == 'h' || letter == 'e' || (code == WXK_F3 && !ctrl);
        if (!undo && !redo && !command) {
            e.Skip();
            return;
        }
        if (letter == 'f' || letter == 'h') PresentFind(letter == 'h');
        else if (letter == 'e') ChooseEncoding();
        else if (code == WXK_F3) FindNextMatch(false);
        else if (!m_readOnly) undo ? Undo() : Redo();
        if (code == WXK_F3) return;
        // The control keeps the key from becoming a character; the handler
        // still sees it as one, as in the own control.
        wxKeyEvent ch(e);
        ch.SetEventType(wxEVT_CHAR);
        ch.m_keyCode = (code | 0x20) - 'a' + 1;
        OnChar(ch);
    });
    stc->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        if (m_handler) m_handler->NotifySetFocus(this);
        e.Skip();
    });
    SetValue(value, false);
}

NativeTextCtrl::~NativeTextCtrl() {
    // The control may already be gone with its parent.
    if (wxStyledTextCtrl* stc = m_stc.get()) {
        stc->Unbind(wxEVT_STC_MODIFIED, &NativeTextCtrl::OnModified, this);
        stc->Destroy();
    }
}

// ---------------------------------------------------------------------------
// Codec

void NativeTextCtrl::EmptyCodec() {
    TextRange changed;
    m_codec->DeleteWideText(TextPosition(0, 0), m_codec->EndPosition(), changed);
    m_codec->FlushMarks();
}

std::u16string NativeTextCtrl::Decode(const wxString& bytes, bool inSystemCodePage) {
    if (bytes.empty()) return std::u16string();
    EmptyCodec();
    // Inserted before a line break, so that the model appends no line end of its own.
    TextRange changed;
    m_codec->InsertWideText(TextPosition(0, 0), u"\n", 2, changed);
    const wxScopedCharBuffer raw = bytes.To8BitData();
    m_codec->InsertText(TextPosition(0, 0), raw.data(), bytes.length(), inSystemCodePage);
    std::u16string text = m_codec->ExtractAllText();
    EmptyCodec();
    if (!text.empty()) text.pop_back();
    return text;
}

std::u16string NativeTextCtrl::DecodeSearchText(const wxString& bytes) {
    // As the own control: search texts are in the system code page, whatever
    // the document's. Replace All asks for the same text at every match.
    if (m_searchKey.empty() || bytes != m_searchKey) {
        wxString text;
        if (!ZORPConvertToUnicode(bytes, m_codec->GetSystemCodePage(), text)) return Decode(bytes, true);
        m_searchKey = bytes;
        m_searchWide = ToWide(text);
    }
    return m_searchWide;
}

long NativeTextCtrl::TargetCodePage(bool systemCodePage) {
    const int index = m_codec->GetEncodingIndex();
    if (index >= 1 && index <= 39 && m_codec->GetCodePage() > 0) return m_codec->GetCodePage();
    if (systemCodePage || m_codec->GetCodePage() <= 0) return m_codec->GetSystemCodePage();
    return m_codec->GetCodePage();
}

size_t NativeTextCtrl::DataStartBytes(const char* utf8, size_t length) {
    // The codec's model ends its text with a line break: a keyword may end the text.
    const long at = textdata::FindDataStartIn(utf8, length, true);
    return at < 0 ? length : size_t(at);
}

size_t NativeTextCtrl::DataStartUnits() const {
    const size_t length = size_t(ByteLength());
    if (length == 0) return 0;
    const char* utf8 = m_stc->GetRangePointer(0, int(length));
    return Utf16Units(utf8, DataStartBytes(utf8, length));
}

wxString NativeTextCtrl::Encode(const std::u16string& source, long codePage, bool protect, bool restore,
                                const char* caption, bool lineMessage) {
    if (source.empty()) return wxString();
    std::u16string text = source;
    if (protect) {
        // The data start is the whole text's, whatever part is encoded.
        const size_t n = std::min(text.size(), DataStartUnits());
        for (size_t i = 0; i < n; ++i) {
            if (text[i] == 0xAB) text[i] = 1;
            else if (text[i] == 0xBB) text[i] = 2;
        }
    }
    wxString bytes;
    bool unmappable = false;
    if (!ZORPConvertFromUnicode(WideToString(text.data(), text.size()), codePage, bytes, &unmappable)) {
        const wxString message =
            lineMessage ? wxString::Format(_("\nPlease be sure codepage %d is installed on the system."), int(codePage))
                        : wxString(_("Possible wrong encoding chosen for resource... Try another."));
        ShowMessage(message, wxGetTranslation(caption), wxOK);
    }
    if (!restore) return bytes;
    std::string raw(bytes.To8BitData().data(), bytes.length());
    RestoreGuillemets(raw);
    return wxString::From8BitData(raw.data(), raw.size());
}

int NativeTextCtrl::ShowMessage(const wxString& text, const wxString& caption, long style) {
    wxMessageDialog dlg(m_stc ? wxGetTopLevelParent(m_stc.get()) : nullptr, text, caption, style);
    return dlg.ShowModal();
}

// ---------------------------------------------------------------------------
// Text and positions

long NativeTextCtrl::ByteLength() const { return m_stc->GetLength(); }

std::string NativeTextCtrl::Raw(long from, long to) const {
    if (to <= from) return std::string();
    const char* p = m_stc->GetRangePointer(int(from), int(to - from));
    return std::string(p, size_t(to - from));
}

std::u16string NativeTextCtrl::Wide(long from, long to) const {
    const std::string raw = Raw(from, to);
    return FromUtf8(raw.data(), raw.size());
}

long NativeTextCtrl::LineUnits(int line) const {
    const long a = m_stc->PositionFromLine(line);
    const long b = line + 1 < m_stc->GetLineCount() ? m_stc->PositionFromLine(line + 1) : ByteLength();
    return long(Utf16Units(m_stc->GetRangePointer(int(a), int(b - a)), size_t(b - a)));
}

void NativeTextCtrl::UpdateLineStarts(long pos, long n, long delta, int linesAdded) {
    if (m_totalUnits >= 0) m_totalUnits += delta;
    // Line starts before pos keep their place; the known ones after the
    // edited bytes move by delta; the ones in between are counted again.
    const int first = pos > 0 ? m_stc->LineFromPosition(int(pos - 1)) : 0;
    const int last = m_stc->LineFromPosition(int(pos + n));
    const long oldLast = long(last) - linesAdded;
    const long oldLines = long(m_stc->GetLineCount()) - linesAdded;
    const size_t known = m_lineStarts.Lines();
    if (oldLast < first || oldLast >= oldLines || known > size_t(oldLines)) {
        // Not an edit this index can follow: every line is counted again when asked.
        m_lineStarts.Reset();
        m_totalUnits = -1;
        return;
    }
    // No known start after the edit's first line: nothing to follow.
    if (size_t(first) + 1 >= known) return;
    // The edit reaches past the known lines: those after its first line are
    // counted again when asked.
    if (size_t(oldLast) >= known) {
        m_lineStarts.Truncate(size_t(first) + 1);
        return;
    }
    std::vector<long> starts;
    starts.reserve(size_t(last - first));
    long at = m_lineStarts.Start(size_t(first));
    for (int line = first; line < last; ++line) {
        at += LineUnits(line);
        starts.push_back(at);
    }
    m_lineStarts.Replace(size_t(first), size_t(oldLast - first), starts, delta);
}

void NativeTextCtrl::KnowLinesThrough(int line) const {
    const int lines = m_stc->GetLineCount();
    const int known = int(m_lineStarts.Lines());
    if (line >= lines) line = lines - 1;
    if (line < known) return;
    // Half as many lines again as are known are counted ahead, so that
    // queries moving down the text cost in proportion to it.
    const int target = std::min(lines - 1, std::max(line, known + known / 2 + 256));
    // Counted from the start of the last known line to that of the target:
    // its last byte ends a line, so no CR LF pair is cut.
    const long from = m_stc->PositionFromLine(known - 1), to = m_stc->PositionFromLine(target);
    const long base = m_lineStarts.Start(size_t(known - 1));
    int added = 0;
    textnat::ForEachUtf16LineStart(m_stc->GetRangePointer(int(from), int(to - from)), size_t(to - from),
                                   [&](long units) {
                                       m_lineStarts.Append(base + units);
                                       ++added;
                                   });
    if (added == target - known + 1) return;
    // The control broke the lines otherwise: each is asked for.
    m_lineStarts.Truncate(size_t(known));
    for (int l = known; l <= target; ++l) m_lineStarts.Append(m_lineStarts.Start(size_t(l - 1)) + LineUnits(l - 1));
}

long NativeTextCtrl::TotalUnits() const {
    if (m_totalUnits < 0) {
        // Counted on from the last known line start.
        const size_t known = m_lineStarts.Lines();
        const long from = m_stc->PositionFromLine(int(known - 1)), n = ByteLength();
        m_totalUnits = m_lineStarts.Start(known - 1) +
                       long(Utf16Units(m_stc->GetRangePointer(int(from), int(n - from)), size_t(n - from)));
    }
    return m_totalUnits;
}

long NativeTextCtrl::LineStartUnits(int line) const {
    const int last = m_stc->GetLineCount() - 1;
    line = std::max(0, std::min(line, last));
    if (size_t(line) < m_lineStarts.Lines()) return m_lineStarts.Start(size_t(line));
    if (line == last) {
        // Counted back from the text's end: asked for by every end position.
        const long a = m_stc->PositionFromLine(last), n = ByteLength();
        return TotalUnits() - long(Utf16Units(m_stc->GetRangePointer(int(a), int(n - a)), size_t(n - a)));
    }
    KnowLinesThrough(line);
    return m_lineStarts.Start(size_t(line));
}

int NativeTextCtrl::LineOfUnits(long units) const {
    const size_t lines = size_t(m_stc->GetLineCount());
    while (m_lineStarts.Lines() < lines && m_lineStarts.Start(m_lineStarts.Lines() - 1) <= units) {
        // A text never has more units than bytes: the line of the byte
        // position units is at or before the one asked for.
        const int guess = m_stc->LineFromPosition(int(std::min(units, ByteLength())));
        // At or past the end: the last line, without counting the others.
        if (size_t(guess) + 1 >= lines && units >= TotalUnits()) return int(lines) - 1;
        KnowLinesThrough(std::max(guess, int(m_lineStarts.Lines())));
    }
    return int(m_lineStarts.LineOfUnits(units));
}

long NativeTextCtrl::ByteToUnits(long bytePos) const {
    bytePos = std::max(0L, std::min(bytePos, ByteLength()));
    const int line = m_stc->LineFromPosition(int(bytePos));
    const long start = m_stc->PositionFromLine(line);
    const char* p = m_stc->GetRangePointer(int(start), int(bytePos - start));
    return LineStartUnits(line) + long(Utf16Units(p, size_t(bytePos - start)));
}

long NativeTextCtrl::UnitsToByte(long units) const {
    if (units <= 0) return 0;
    const int lines = m_stc->GetLineCount();
    const int line = LineOfUnits(units);
    const long a = m_stc->PositionFromLine(line);
    const long b = line + 1 < lines ? m_stc->PositionFromLine(line + 1) : ByteLength();
    const char* p = m_stc->GetRangePointer(int(a), int(b - a));
    return a + long(Utf8BytesForUnits(p, size_t(b - a), size_t(units - LineStartUnits(line))));
}

void NativeTextCtrl::ApplyRaw(long pos, long removeLength, const std::string& text) {
    const bool ro = m_stc->GetReadOnly();
    m_stc->SetReadOnly(false);
    m_stc->SetTargetStart(int(pos));
    m_stc->SetTargetEnd(int(pos + removeLength));
    m_stc->ReplaceTargetRaw(text.data(), int(text.size()));
    m_stc->SetReadOnly(ro);
}

void NativeTextCtrl::Edit(long from, long to, const std::string& text) {
    ++m_interface;
    // As in the own control, the text ends with a line break after an
    // insertion; one appended right after the inserted text belongs to it.
    const std::string lineEnd = text.empty() ? std::string() : ToUtf8(m_codec->LineEnd());
    auto endsWithBreak = [](const std::string& t) { return !t.empty() && (t.back() == '\n' || t.back() == '\r'); };
    if (!text.empty() && to == ByteLength() && !endsWithBreak(text)) {
        ApplyRaw(from, to - from, text + lineEnd);
    } else {
        ApplyRaw(from, to - from, text);
        const long length = ByteLength();
        if (!text.empty() && length > 0 && !endsWithBreak(Raw(length - 1, length))) ApplyRaw(length, 0, lineEnd);
    }
    --m_interface;
}

void NativeTextCtrl::EnsureFinalBreak() {
    const long length = ByteLength();
    if (length == 0 || m_readOnly) return;
    const char last = Raw(length - 1, length)[0];
    if (last == '\n' || last == '\r') return;
    const std::string lineEnd = ToUtf8(m_codec->LineEnd());
    const long caret = m_stc->GetCurrentPos(), anchor = m_stc->GetAnchor();
    m_applying = true;
    ApplyRaw(length, 0, lineEnd);
    m_applying = false;
    m_autoBreak = true;
    m_stc->SetSelection(int(anchor), int(caret));
    // The line end belongs to the insertion that needed it.
    if (m_undoPos == m_undo.size() && !m_undo.empty() && m_undo.back().kind == INSERT_TEXT &&
        m_undo.back().pos + long(m_undo.back().text.size()) == length) {
        m_undo.back().text += lineEnd;
    } else {
        Record r;
        r.kind = INSERT_TEXT;
        r.pos = length;
        r.text = lineEnd;
        r.caretBefore = r.caretAfter = caret;
        r.autoBefore = r.autoAfter = AutoLine();
        Push(r);
    }
}

bool NativeTextCtrl::SkipAddedFinalBreak() {
    if (!m_autoBreak || m_readOnly || m_stc->GetSelectionStart() != m_stc->GetSelectionEnd()) return false;
    const std::string lineEnd = ToUtf8(m_codec->LineEnd());
    const long length = ByteLength(), caret = m_stc->GetCurrentPos();
    if (caret + long(lineEnd.size()) != length || Raw(caret, length) != lineEnd) return false;
    m_autoBreak = false;
    m_stc->GotoPos(int(length));
    return true;
}

void NativeTextCtrl::PutText(const std::u16string& text) { PutUtf8(ToUtf8(text)); }

void NativeTextCtrl::PutUtf8(const std::string& utf8) {
    const int mask = BeginPut();
    ApplyRaw(0, 0, utf8);
    EndPut(mask);
}

int NativeTextCtrl::BeginPut() {
    m_applying = true;
    // No notifications for the whole text (wx would copy it into the event):
    // its line starts are counted when first asked for.
    const int mask = m_stc->GetModEventMask();
    m_stc->SetModEventMask(0);
    ApplyRaw(0, ByteLength(), std::string());
    return mask;
}

void NativeTextCtrl::EndPut(int mask) {
    m_stc->SetModEventMask(mask);
    m_autoBreak = false;
    m_lineStarts.Reset();
    m_totalUnits = -1;
    m_applying = false;
    m_stc->GotoPos(0);
}

// A load's text straight into the control: the old text stays until the
// new one comes (a message of the load shows it), then room is made for all
// of it, so that the control does not grow its buffer (a copy of the text
// each time) piece by piece.
class NativeTextCtrl::LoadSink : public wxTextEditorModel::Utf8Sink {
public:
    explicit LoadSink(NativeTextCtrl* control) : m_c(control) {}
    // After the load: a load that gave no text leaves the control empty.
    void Finish() { m_c->EndPut(m_begun ? m_mask : m_c->BeginPut()); }
    void Reserve(size_t bytes) override {
        if (!m_begun) m_mask = m_c->BeginPut();
        m_begun = true;
        m_c->m_stc->Allocate(int(bytes + 1));
    }
    void Append(const char* bytes, size_t length) override {
        if (length == 0) return;
        wxStyledTextCtrl* stc = m_c->m_stc.get();
        const bool ro = stc->GetReadOnly();
        stc->SetReadOnly(false);
        stc->AppendTextRaw(bytes, int(length));
        stc->SetReadOnly(ro);
    }

private:
    NativeTextCtrl* m_c;
    bool m_begun = false;
    int m_mask = 0;
};

void NativeTextCtrl::OnModified(wxStyledTextEvent& event) {
    const int type = event.GetModificationType();
    if (type & wxSTC_MOD_BEFOREDELETE) {
        const long pos = event.GetPosition(), length = event.GetLength();
        m_deleteUnits = long(Utf16Units(m_stc->GetRangePointer(int(pos), int(length)), size_t(length)));
        if (!m_applying) m_pendingDelete = Raw(pos, pos + length);
        return;
    }
    if (!(type & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT))) return;
    if (type & wxSTC_MOD_INSERTTEXT) {
        const long pos = event.GetPosition(), length = event.GetLength();
        const long units = long(Utf16Units(m_stc->GetRangePointer(int(pos), int(length)), size_t(length)));
        UpdateLineStarts(pos, length, units, event.GetLinesAdded());
    } else {
        UpdateLineStarts(event.GetPosition(), 0, -m_deleteUnits, event.GetLinesAdded());
    }
    // Typing before the added final break keeps it the added one.
    if (m_applying || (type & wxSTC_MOD_DELETETEXT) || event.GetPosition() + event.GetLength() >= ByteLength())
        m_autoBreak = false;
    if (m_applying) return;
    Record r;
    r.pos = event.GetPosition();
    r.autoBefore = m_autoKnown;
    r.autoAfter = AutoLine();
    m_autoKnown = r.autoAfter;
    if (type & wxSTC_MOD_INSERTTEXT) {
        r.kind = INSERT_TEXT;
        r.text = Raw(r.pos, r.pos + event.GetLength());
        r.caretBefore = r.pos;
        r.caretAfter = r.pos + long(r.text.size());
    } else {
        r.kind = DELETE_TEXT;
        r.text.swap(m_pendingDelete);
        r.caretBefore = r.pos + long(r.text.size());
        r.caretAfter = r.pos;
    }
    r.typed = m_interface == 0;
    // Typing runs into one step, as in the own control: a run of one class of
    // characters at the end of the last insertion.
    if (r.typed && r.kind == INSERT_TEXT && m_undoPos == m_undo.size() && !m_undo.empty()) {
        Record& last = m_undo.back();
        if (last.typed && last.kind == INSERT_TEXT && last.pos + long(last.text.size()) == r.pos &&
            !last.text.empty() && !r.text.empty()) {
            const unsigned char a = last.text.back(), b = r.text.front();
            const bool merge = a == b || (a != ' ' && b != ' ' && a != '\n' && b != '\n' && a != '\r' &&
                                          b != '\r' && IsWordDelimiter(a) == IsWordDelimiter(b));
            if (merge) {
                last.text += r.text;
                last.caretAfter = r.caretAfter;
                last.autoAfter = r.autoAfter;
                if (!m_interface) Notify();
                return;
            }
        }
    }
    Push(r);
    if (!m_interface) Notify();
}

void NativeTextCtrl::SetColourScheme(int scheme) {
    // Each load asks for its scheme: the one in place is not made again.
    if (scheme == m_scheme) return;
    m_scheme = scheme;
    wxStyledTextCtrl* stc = m_stc.get();
    const wxFont font(10, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    stc->StyleSetFont(wxSTC_STYLE_DEFAULT, font);
    stc->StyleSetForeground(wxSTC_STYLE_DEFAULT, scheme == 1 ? wxColour(0x7F, 0x7F, 0x7F) : *wxBLACK);
    stc->StyleClearAll();
    if (scheme == 1) return;
    stc->StyleSetForeground(SP_COMMAND, *wxBLUE);
    stc->StyleSetForeground(SP_OPERAND, wxColour(125, 125, 255));
    stc->StyleSetForeground(SP_COMMENT, wxColour(0, 128, 128));
    stc->StyleSetForeground(SP_DSC_COMMENT, wxTheColourDatabase->Find("PALE GREEN"));
    stc->StyleSetForeground(SP_STRING, wxTheColourDatabase->Find("BLUE VIOLET"));
    stc->StyleSetForeground(SP_OPEN_STRING, *wxBLACK);
}

void NativeTextCtrl::OnStyleNeeded(wxStyledTextEvent& event) {
    wxStyledTextCtrl* stc = m_stc.get();
    const int first = stc->LineFromPosition(stc->GetEndStyled());
    const int last = stc->LineFromPosition(event.GetPosition());
    for (int line = first; line <= last; ++line) {
        const long start = stc->PositionFromLine(line), end = stc->GetLineEndPosition(line);
        const std::string raw = Raw(start, end);
        const std::u16string wide = FromUtf8(raw.data(), raw.size());
        m_painter->Reset(false);
        m_painter->Tokenize(wide.data(), unsigned(wide.size()));
        stc->StartStyling(int(start));
        size_t done = 0;
        for (uint32_t run : m_painter->Runs()) {
            // Runs count UTF-16 units of the line; the control styles bytes.
            const size_t bytes = Utf8BytesForUnits(raw.data() + done, raw.size() - done, SourceRunLength(run));
            stc->SetStyling(int(bytes), int(SourceRunClass(run)));
            done += bytes;
        }
        const long next = line + 1 < stc->GetLineCount() ? stc->PositionFromLine(line + 1) : stc->GetLength();
        if (next > start + long(done)) stc->SetStyling(int(next - start - long(done)), SP_PLAIN);
    }
}

void NativeTextCtrl::Notify() {
    if (m_handler) m_handler->NotifyTextChanged(this);
}

// ---------------------------------------------------------------------------
// Undo

void NativeTextCtrl::Push(const Record& r) {
    m_undo.resize(m_undoPos);
    m_undo.push_back(r);
    m_undoPos = m_undo.size();
}

void NativeTextCtrl::PushMark(Kind kind) {
    Record r;
    r.kind = kind;
    Push(r);
}

int NativeTextCtrl::AutoLine() const { return m_stc->MarkerNext(0, 1 << kAutoMarker); }

void NativeTextCtrl::SetAutoLine(int line) {
    m_stc->MarkerDeleteAll(kAutoMarker);
    if (line >= 0) m_stc->MarkerAdd(std::min(line, m_stc->GetLineCount() - 1), kAutoMarker);
    m_autoKnown = AutoLine();
}

void NativeTextCtrl::Revert(const Record& r) {
    m_applying = true;
    if (r.kind == INSERT_TEXT) ApplyRaw(r.pos, long(r.text.size()), std::string());
    else if (r.kind == DELETE_TEXT) ApplyRaw(r.pos, 0, r.text);
    m_applying = false;
    SetAutoLine(r.autoBefore);
    m_stc->GotoPos(int(std::min(r.caretBefore, ByteLength())));
}

void NativeTextCtrl::Reapply(const Record& r) {
    m_applying = true;
    if (r.kind == INSERT_TEXT) ApplyRaw(r.pos, 0, r.text);
    else if (r.kind == DELETE_TEXT) ApplyRaw(r.pos, long(r.text.size()), std::string());
    m_applying = false;
    SetAutoLine(r.autoAfter);
    m_stc->GotoPos(int(std::min(r.caretAfter, ByteLength())));
}

bool NativeTextCtrl::CanUndo() { return !m_undo.empty() && m_undoPos != 0; }
bool NativeTextCtrl::CanRedo() { return m_undoPos != m_undo.size(); }

void NativeTextCtrl::Undo() {
    if (CanUndo()) {
        const Record& r = m_undo[--m_undoPos];
        if (r.kind == END_INT || r.kind == END_EXT) {
            const Kind begin = r.kind == END_INT ? BEGIN_INT : BEGIN_EXT;
            while (m_undoPos > 0) {
                const Record& x = m_undo[--m_undoPos];
                if (x.kind == begin) break;
                if (x.kind == INSERT_TEXT || x.kind == DELETE_TEXT) Revert(x);
            }
        } else {
            Revert(r);
        }
    }
    Notify();
}

void NativeTextCtrl::Redo() {
    if (CanRedo()) {
        const Record& r = m_undo[m_undoPos];
        if (r.kind == BEGIN_INT || r.kind == BEGIN_EXT) {
            const Kind end = r.kind == BEGIN_INT ? END_INT : END_EXT;
            ++m_undoPos;
            while (m_undoPos < m_undo.size()) {
                const Record& x = m_undo[m_undoPos++];
                if (x.kind == end) break;
                if (x.kind == INSERT_TEXT || x.kind == DELETE_TEXT) Reapply(x);
            }
        } else {
            Reapply(r);
            ++m_undoPos;
        }
    }
    Notify();
}

void NativeTextCtrl::MarkBegin() { PushMark(BEGIN_EXT); }

void NativeTextCtrl::MarkEnd() {
    for (size_t i = m_undo.size(); i-- > 0;) {
        if (m_undo[i].kind == BEGIN_EXT) {
            PushMark(END_EXT);
            return;
        }
        if (m_undo[i].kind == END_EXT) break;
    }
}

void NativeTextCtrl::UndoToMark() { Undo(); }
void NativeTextCtrl::RedoToMark() { Redo(); }
bool NativeTextCtrl::CanUndoToMark() { return CanUndo(); }
bool NativeTextCtrl::CanRedoToMark() { return CanRedo(); }

void NativeTextCtrl::FlushMarks() {
    m_undo.clear();
    m_undoPos = 0;
}

bool NativeTextCtrl::HasMarks() {
    for (const Record& r : m_undo)
        if (r.kind == BEGIN_EXT || r.kind == END_EXT) return true;
    return false;
}

bool NativeTextCtrl::HasEmptyMarkPair() {
    const size_t n = m_undo.size();
    return n >= 2 && m_undo[n - 2].kind == BEGIN_EXT && m_undo[n - 1].kind == END_EXT;
}

unsigned NativeTextCtrl::RemoveEmptyMarkPair() {
    if (!HasEmptyMarkPair()) return 0;
    m_undo.resize(m_undo.size() - 2);
    m_undoPos = std::min(m_undoPos, m_undo.size());
    return unsigned(m_undo.size());
}

bool NativeTextCtrl::IsModified() { return m_undoPos != 0; }
void NativeTextCtrl::DiscardEdits() { FlushMarks(); }

// ---------------------------------------------------------------------------
// Encodings, value, load and save

int NativeTextCtrl::GetLineEndStyle() { return m_codec->GetLineEndStyle(); }
int NativeTextCtrl::GetCharEncoding() { return m_codec->GetEncodingIndex(); }
int NativeTextCtrl::GetCodePage() { return int(m_codec->GetCodePage()); }
int NativeTextCtrl::GetSystemCharEncoding() { return m_codec->GetSystemEncodingIndex(); }
int NativeTextCtrl::GetSystemCodePage() { return int(m_codec->GetSystemCodePage()); }
void NativeTextCtrl::SetCharEncoding(int encoding) { m_codec->SetEncodingIndex(encoding); }

wxString NativeTextCtrl::GetValue(bool systemCodePage, bool keepGuillemetCodes) {
    const long codePage = TargetCodePage(systemCodePage);
    const char* const caption = "GetValue: Error converting to multibyte";
    // Every return is of this one value: wxString has no move, and the
    // compiler builds a returned local in place only when it is the only one
    // returned (a large text is otherwise copied out).
    wxString value;
    size_t length = size_t(ByteLength());
    if (length == 0) return value;
    // The control's own bytes, converted in one pass; guillemets of the code
    // part become codes 1 and 2 on the way, as Encode protects them.
    const char* utf8 = m_stc->GetRangePointer(0, int(length));
    const size_t end = DataStartBytes(utf8, length);
    // Straight into the value: a large text is not converted into a buffer
    // and copied again.
    if (keepGuillemetCodes && textnat::Utf8ToCodePage(utf8, length, end, codePage, value)) return value;
    // (Where that walk failed, the byte walk fails alike.)
    std::string raw;
    if (keepGuillemetCodes || !textnat::Utf8ToCodePage(utf8, length, end, codePage, raw)) {
        // Where a character at a time cannot do, the whole text through iconv.
        std::string protectedText;
        if (ProtectUtf8Guillemets(utf8, end, length, protectedText)) {
            utf8 = protectedText.data();
            length = protectedText.size();
        }
        if (!ZORPConvertFromUtf8(utf8, length, codePage, raw)) {
            // An unknown code page (its message) or bytes that are not UTF-8.
            value = Encode(Wide(0, ByteLength()), codePage, true, !keepGuillemetCodes, caption, false);
            return value;
        }
    }
    if (!keepGuillemetCodes) RestoreGuillemets(raw);
    // One character a byte, widened in place: a large text is not converted
    // into a buffer and copied again.
    value.assign(raw.size(), wxUniChar(0u));
    std::transform(raw.begin(), raw.end(), value.begin(),
                   [](char c) { return wxUniChar(static_cast<unsigned int>(static_cast<unsigned char>(c))); });
    return value;
}

int NativeTextCtrl::ValueCodePagesAgree() {
    const long length = ByteLength();
    if (length == 0) return 1;
    // Straight from the control's own bytes: neither value is built.
    const char* utf8 = m_stc->GetRangePointer(0, int(length));
    return textnat::Utf8CodePagesAgree(utf8, size_t(length), DataStartBytes(utf8, size_t(length)),
                                       TargetCodePage(false), TargetCodePage(true));
}

void NativeTextCtrl::SetValue(const wxString& text, bool inSystemCodePage) {
    if (m_readOnly) return;
    const std::string utf8 = ToUtf8(Decode(text, inSystemCodePage));
    PushMark(BEGIN_INT);
    Edit(0, ByteLength(), utf8);
    PushMark(END_INT);
    m_stc->GotoPos(0);
    SetAutoInsertionPoint(-1);
    Notify();
}

void NativeTextCtrl::SpliceValue(const wxString& text, bool inSystemCodePage) {
    if (m_readOnly) return;
    // The text SetValue's edit leaves: a final line break after any text.
    std::string target = ToUtf8(Decode(text, inSystemCodePage));
    if (!target.empty() && target.back() != '\n' && target.back() != '\r') target += ToUtf8(m_codec->LineEnd());
    const std::string current = Raw(0, ByteLength());
    // The bytes both share at either end, cut back to whole characters.
    const auto continuation = [](const std::string& t, size_t i) {
        return i < t.size() && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80;
    };
    const size_t shorter = std::min(current.size(), target.size());
    size_t head = 0;
    while (head < shorter && current[head] == target[head]) ++head;
    while (head > 0 && (continuation(current, head) || continuation(target, head))) --head;
    size_t tail = 0;
    while (tail < shorter - head && current[current.size() - 1 - tail] == target[target.size() - 1 - tail]) ++tail;
    while (tail > 0 && (continuation(current, current.size() - tail) || continuation(target, target.size() - tail)))
        --tail;
    SpliceBytes(long(head), long(current.size() - tail), target.substr(head, target.size() - tail - head));
}

void NativeTextCtrl::SpliceRange(long from, long length, const wxString& text) {
    if (m_readOnly) return;
    from = std::max(0L, from);
    const long a = UnitsToByte(from);
    SpliceBytes(a, std::max(a, UnitsToByte(from + std::max(0L, length))), DecodeToUtf8(text));
}

void NativeTextCtrl::SpliceBytes(long a, long b, std::string utf8) {
    const auto isBreak = [](char c) { return c == '\n' || c == '\r'; };
    // As SetValue leaves it: a text that would end without a line break gets one.
    if (b >= ByteLength()) {
        const bool ends = utf8.empty() ? (a == 0 || isBreak(Raw(a - 1, a)[0])) : isBreak(utf8.back());
        if (!ends) utf8 += ToUtf8(m_codec->LineEnd());
    }
    if (a == b && utf8.empty()) {
        SetAutoInsertionPoint(-1);
        return;
    }
    PushMark(BEGIN_INT);
    ++m_interface;
    ApplyRaw(a, b - a, utf8);
    --m_interface;
    PushMark(END_INT);
    SetAutoInsertionPoint(-1);
    Notify();
}

// The file's text as read and converted while the program started, when
// the codec would read it as that load did: its encoding not chosen yet.
bool NativeTextCtrl::PutPreloaded(const wxString& path, LoadSink& sink) {
    std::unique_ptr<textnat::PreloadedText> text = textnat::TextPreload::Take(path);
    if (!text || m_codec->GetEncodingIndex() != -1) return false;
    m_codec->SetEncodingIndex(text->encodingIndex);
    m_codec->SetLineEndStyle(text->lineEndStyle);
    sink.Reserve(text->utf8.size());
    sink.Append(text->utf8.data(), text->utf8.size());
    return true;
}

bool NativeTextCtrl::LoadFile(const wxString& file) {
    SetEditable(true);
    SetColourScheme(0);
    m_truncated = false;
    DiscardEdits();
    wxFile f;
    bool opened = false;
    {
        wxLogNull noLog;
        opened = wxFile::Access(file, wxFile::read) && !wxDirExists(file) && f.Open(file, wxFile::read);
    }
    if (opened) {
        const wxFileOffset length = f.Length();
        const long limit = ZORPTextGetMaxSizeBytes();
        if (length >= 0 && length <= limit) {
            f.Close();
            m_filename = file;
            wxString path = file;
            if (!wxFileName(file).IsAbsolute()) path = wxGetCwd() + "/" + file;
            m_codec->SetReadOnly(false);
            LoadSink sink(this);
            if (!PutPreloaded(path, sink)) m_codec->LoadFileIntoUtf8(path, sink);
            sink.Finish();
            // A file that could not be read shows why, never to be saved over it.
            const bool readOnly = m_codec->IsReadOnly();
            m_codec->SetReadOnly(false);
            EmptyCodec();
            SetAutoLine(-1);
            FlushMarks();
            SetEditable(!readOnly);
            const int style = m_codec->GetLineEndStyle();
            m_stc->SetEOLMode(style == 2 ? wxSTC_EOL_CRLF : style == 3 ? wxSTC_EOL_CR : wxSTC_EOL_LF);
            return true;
        }
        SetValue(ZORPTextReadFirstPart(f), false);
        SetFilename(file);
        SetColourScheme(1);
        SetEditable(false);
        m_truncated = true;
        DiscardEdits();
        ZORPTextPromptFileTooLarge(m_stc.get(), m_config, file);
        return true;
    }
    const wxString message = wxString::Format(_("Could not load: '%s'"), file);
    PutText(ToWide(m_readOnly ? GetValue(true, false) + "\n" + message : message));
    FlushMarks();
    SetEditable(false);
    SetInsertionPointEnd();
    return false;
}

bool NativeTextCtrl::SaveFile(const wxString& file) {
    if (m_readOnly) return true;
    if (m_truncated) {
        ShowMessage(wxString::Format(_("Only the first part of '%s' was loaded; it is not saved."), file),
                    _("File Too Large"), wxOK | wxICON_EXCLAMATION);
        return false;
    }
    EmptyCodec();
    const std::u16string text = Wide(0, ByteLength());
    TextRange changed;
    m_codec->InsertWideText(TextPosition(0, 0), text.data(), uint32_t(text.size() * 2), changed);
    const bool ok = m_codec->SaveFile(file);
    EmptyCodec();
    return ok;
}

void NativeTextCtrl::ChooseEncoding() {
    ChooseEncodingCommand(this, m_codec.get(), [this](int index, const std::function<bool()>& mayDropEdits) {
        return ReloadInEncoding(index, mayDropEdits);
    });
}

bool NativeTextCtrl::ReloadInEncoding(int index, const std::function<bool()>& mayDropEdits) {
    // Where each edit went, in rows and columns, as the own model keeps its
    // history: back to the text as loaded, then forward again.
    struct Step {
        Record r;
        long row = 0, column = 0;
    };
    std::vector<Step> steps;
    auto isText = [](const Record& r) { return r.kind == INSERT_TEXT || r.kind == DELETE_TEXT; };
    for (size_t i = m_undoPos; i-- > 0;)
        if (isText(m_undo[i])) Revert(m_undo[i]);
    for (size_t i = 0; i < m_undoPos; ++i) {
        Step step{m_undo[i]};
        if (isText(step.r)) {
            PositionToXY(ByteToUnits(step.r.pos), &step.column, &step.row);
            Reapply(step.r);
        }
        steps.push_back(step);
    }

    // Reads the file in the encoding and replays the steps; false when an
    // edit does not fit and mayDrop (when given) refuses to drop it.
    auto loadAndReplay = [&](int encoding, const std::function<bool()>* mayDrop) {
        m_codec->ChooseEncodingIndex(encoding);
        LoadFile(m_filename);
        if (m_readOnly) return true;
        // The edits go on the text just read while they fit it; a group cut
        // short is dropped whole.
        size_t openGroup = size_t(-1);
        bool fits = true;
        for (Step& step : steps) {
            Record r = step.r;
            if (isText(r)) {
                fits = step.row < GetNumberOfLines() && step.column <= GetLineLength(step.row);
                if (fits) {
                    r.pos = UnitsToByte(LineStartUnits(int(step.row)) + step.column);
                    const long length = long(r.text.size());
                    if (r.kind == DELETE_TEXT) fits = Raw(r.pos, std::min(r.pos + length, ByteLength())) == r.text;
                    r.caretBefore = r.kind == INSERT_TEXT ? r.pos : r.pos + length;
                    r.caretAfter = r.kind == INSERT_TEXT ? r.pos + length : r.pos;
                }
            }
            if (!fits && mayDrop && *mayDrop && !(*mayDrop)()) return false;
            if (!fits) break;
            if (r.kind == BEGIN_INT) openGroup = m_undo.size();
            if (r.kind == END_INT) openGroup = size_t(-1);
            if (isText(r)) Reapply(r);
            m_undo.push_back(r);
            m_undoPos = m_undo.size();
        }
        if (!fits && openGroup != size_t(-1)) {
            while (m_undo.size() > openGroup) {
                const Record r = m_undo.back();
                m_undo.pop_back();
                if (isText(r)) Revert(r);
            }
            m_undoPos = m_undo.size();
        }
        return true;
    };
    const int old = m_codec->GetEncodingIndex();
    const bool changed = loadAndReplay(index, &mayDropEdits);
    // Every edit fits the text as it was read before: all of them again.
    if (!changed) loadAndReplay(old, nullptr);
    m_stc->GotoPos(0);
    Notify();
    return changed;
}

// ---------------------------------------------------------------------------
// Lines, selection, editing

int NativeTextCtrl::GetLineLength(long line) {
    if (line < 0 || line >= m_stc->GetLineCount()) return 0;
    const long a = m_stc->PositionFromLine(int(line)), b = m_stc->GetLineEndPosition(int(line));
    const char* p = m_stc->GetRangePointer(int(a), int(b - a));
    return int(Utf16Units(p, size_t(b - a)));
}

wxString NativeTextCtrl::GetLineText(long line) {
    if (line < 0 || line >= m_stc->GetLineCount()) return wxString();
    return Encode(Wide(m_stc->PositionFromLine(int(line)), m_stc->GetLineEndPosition(int(line))),
                  TargetCodePage(true), false, false, "GetLineText: Error converting to multibyte", true);
}

int NativeTextCtrl::GetNumberOfLines() { return m_stc->GetLineCount(); }
bool NativeTextCtrl::IsEditable() { return !m_readOnly; }

void NativeTextCtrl::SetEditable(bool editable) {
    m_readOnly = !editable;
    m_stc->SetReadOnly(m_readOnly);
}

void NativeTextCtrl::GetSelection(long* from, long* to) {
    if (from) *from = ByteToUnits(m_stc->GetAnchor());
    if (to) *to = ByteToUnits(m_stc->GetCurrentPos());
}

wxString NativeTextCtrl::GetStringSelection() {
    const long a = m_stc->GetSelectionStart(), b = m_stc->GetSelectionEnd();
    if (a == b) return wxString();
    return Encode(Wide(a, b), TargetCodePage(true), true, true, "GetStringSelection: Error converting to multibyte",
                  true);
}

void NativeTextCtrl::Clear() {
    if (m_readOnly) return;
    Edit(0, ByteLength(), std::string());
    Notify();
}

void NativeTextCtrl::Remove(long from, long to) {
    if (from == to || m_readOnly) return;
    long a = UnitsToByte(std::min(from, to)), b = UnitsToByte(std::max(from, to));
    Edit(a, b, std::string());
    MoveCaret(a);
    Notify();
}

void NativeTextCtrl::Replace(long from, long to, const wxString& value) {
    if (m_readOnly) return;
    ReplaceBytes(UnitsToByte(std::min(from, to)), UnitsToByte(std::max(from, to)), DecodeToUtf8(value));
}

void NativeTextCtrl::ReplaceBytes(long a, long b, const std::string& utf8) {
    if (m_readOnly) return;
    // One edit of the control (its deletion and insertion recorded as two
    // steps of one group); the caret goes after the inserted text.
    PushMark(BEGIN_INT);
    Edit(a, b, utf8);
    MoveCaret(a + long(utf8.size()));
    PushMark(END_INT);
    // Handlers hear of the removal and of the insertion, as before.
    if (a != b) Notify();
    Notify();
}

std::string NativeTextCtrl::DecodeToUtf8(const wxString& bytes) {
    return bytes.empty() ? std::string() : ToUtf8(Decode(bytes, true));
}

long NativeTextCtrl::InsertAtCaret(const wxString& text) {
    if (text.empty() || m_readOnly) return 0;
    const std::string utf8 = DecodeToUtf8(text);
    const long at = m_stc->GetCurrentPos();
    Edit(at, at, utf8);
    // The caret stays where the text went in, as in the own control.
    MoveCaret(at);
    return long(utf8.size());
}

void NativeTextCtrl::WriteText(const wxString& text) {
    InsertAtCaret(text);
    Notify();
}

void NativeTextCtrl::AppendText(const wxString& text) {
    SetInsertionPointEnd();
    WriteText(text);
}

long NativeTextCtrl::XYToPosition(long x, long y) {
    // As the own control: a row past the text gives its end; the column is
    // not clamped to its line.
    y = std::max(0L, y);
    if (y >= m_stc->GetLineCount()) return TotalUnits();
    return LineStartUnits(int(y)) + std::max(0L, x);
}

bool NativeTextCtrl::PositionToXY(long pos, long* x, long* y) {
    // Counted on the cached line starts alone, so that a position between the
    // halves of a pair answers as in the own control.
    // Past the text's end it counts as at the end (only the last line can
    // hold such a position).
    pos = std::max(0L, pos);
    const int line = LineOfUnits(pos);
    if (line + 1 == m_stc->GetLineCount()) pos = std::min(pos, TotalUnits());
    if (x) *x = pos - LineStartUnits(line);
    if (y) *y = line;
    return true;
}

void NativeTextCtrl::SetInsertionPoint(long pos) {
    if (pos == -1) return;
    m_stc->GotoPos(int(UnitsToByte(pos)));
    // A caret placement starts the next search there, as in the own control.
    InitializeFind(GetInsertionPoint());
}

void NativeTextCtrl::SetInsertionPointEnd() { SetInsertionPoint(GetLastPosition()); }
long NativeTextCtrl::GetInsertionPoint() { return ByteToUnits(m_stc->GetCurrentPos()); }

long NativeTextCtrl::GetLastPosition() {
    // As the own control counts it: the last line's last character, not past it.
    const int last = m_stc->GetLineCount() - 1;
    const long n = GetLineLength(last);
    return LineStartUnits(last) + (n == 0 ? 0 : n - 1);
}

void NativeTextCtrl::SetSelection(long from, long to) {
    const long last = GetLastPosition();
    if (to >= last) to = last;
    if (from < 0) from = 0;
    // The caret at to, the anchor at from, also when to lies before from.
    m_stc->GotoPos(int(UnitsToByte(to)));
    m_stc->SetAnchor(int(UnitsToByte(from)));
    InitializeFind(GetInsertionPoint());
}

void NativeTextCtrl::Copy() { m_stc->Copy(); }
// Called through the interface: one step and one notification, as the own control.
void NativeTextCtrl::Cut() {
    if (m_readOnly) return;
    ++m_interface;
    m_stc->Cut();
    --m_interface;
    Notify();
}
void NativeTextCtrl::Paste() {
    if (m_readOnly) return;
    ++m_interface;
    m_stc->Paste();
    EnsureFinalBreak();
    --m_interface;
    Notify();
}
bool NativeTextCtrl::CanCopy() { return m_stc->GetSelectionStart() != m_stc->GetSelectionEnd(); }
bool NativeTextCtrl::CanPaste() { return !m_readOnly && m_stc->CanPaste(); }
bool NativeTextCtrl::CanCut() { return CanCopy() && CanPaste(); }


wxString NativeTextCtrl::GetVersionString() { return ZORPTextNatVersion; }

// ---------------------------------------------------------------------------
// Scrolling, words, find, auto-insertion point

void NativeTextCtrl::ShowPosition(long pos) {
    long x = 0, y = 0;
    PositionToXY(pos, &x, &y);
    SetFirstVisibleLineNumber(int(y));
}

void NativeTextCtrl::ShowPositionCenteredVertically(long pos) {
    long x = 0, y = 0;
    PositionToXY(pos, &x, &y);
    const long top = y - 1 - m_stc->LinesOnScreen() / 2;
    SetFirstVisibleLineNumber(int(std::max(0L, top)));
    ScrollToExtremeLeft();
}

void NativeTextCtrl::ScrollToExtremeLeft() { m_stc->SetXOffset(0); }
int NativeTextCtrl::GetFirstVisibleLineNumber() { return m_stc->GetFirstVisibleLine(); }
void NativeTextCtrl::SetFirstVisibleLineNumber(int line) { m_stc->SetFirstVisibleLine(std::max(0, line)); }

wxString NativeTextCtrl::GetWordNearestPosition() {
    const long caret = m_stc->GetCurrentPos();
    const int row = m_stc->LineFromPosition(int(caret));
    const long start = m_stc->PositionFromLine(row);
    const std::u16string line = Wide(start, m_stc->GetLineEndPosition(row));
    const size_t x = std::min<size_t>(size_t(ByteToUnits(caret) - LineStartUnits(row)), line.size());
    static const std::u16string delims = u"/%()[]{} \t";
    size_t a = x;
    while (a > 0 && delims.find(line[a - 1]) == std::u16string::npos) --a;
    size_t b = x;
    while (b < line.size() && delims.find(line[b]) == std::u16string::npos) ++b;
    return Encode(line.substr(a, b - a), TargetCodePage(true), false, false,
                  "GetLineText: Error converting to multibyte", true);
}

void NativeTextCtrl::SetTextColor(int) {}
void NativeTextCtrl::ShowSelectionDespiteFocus(bool show) { m_stc->HideSelection(!show); }
void NativeTextCtrl::SetFilename(const wxString& name) { m_filename = name; }
wxString NativeTextCtrl::GetFilename() { return m_filename; }
wxWindow* NativeTextCtrl::GetWindow() { return m_stc.get(); }
void NativeTextCtrl::PresentFindDialog() { PresentFind(false); }
void NativeTextCtrl::PresentReplaceDialog() { PresentFind(true); }
bool NativeTextCtrl::CanPresentFindDialog() { return true; }
bool NativeTextCtrl::CanPresentReplaceDialog() { return true; }

void NativeTextCtrl::SetAutoInsertionPoint(long pos) {
    const long requested = pos;
    if (m_readOnly) pos = -1;
    SetAutoLine(pos == -1 ? -1 : m_stc->LineFromPosition(int(UnitsToByte(pos))));
    // A replacement's redo brings back the point its caller set after it.
    const size_t n = m_undoPos;
    if (n >= 4 && m_undo[n - 3].kind == DELETE_TEXT && m_undo[n - 2].kind == INSERT_TEXT &&
        m_undo[n - 1].kind == END_INT)
        m_undo[n - 2].autoAfter = requested == -1 ? -1 : AutoLine();
}

long NativeTextCtrl::GetAutoInsertionPoint() {
    const int line = AutoLine();
    return line < 0 ? -1 : LineStartUnits(line);
}

void NativeTextCtrl::InitializeFind(long pos) {
    m_findStart = pos <= 0 ? 0 : std::min(pos, TotalUnits());
    m_findWrapped = false;
}

namespace {
// Delimiters of a whole word: blanks, line breaks, brackets and anything
// outside ASCII (a UTF-8 byte above 0x7F belongs to such a character).
bool IsFindDelimiter(unsigned char c) {
    if (c > 127) return true;
    switch (c) {
        case ' ': case '\t': case '\r': case '\n': case '{': case '}': case '[': case ']':
        case '(': case ')': case '<': case '>': return true;
        default: return false;
    }
}

// The own control's case rule: the first unit compared upper-cased as
// Unicode, the others upper-cased only below 256 by the C library.
bool SameIgnoringCase(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size() || a.empty()) return false;
    if (towupper(wint_t(a[0])) != towupper(wint_t(b[0]))) return false;
    auto upper = [](char16_t c) { return c < 256 ? char16_t(toupper(c)) : c; };
    for (size_t i = 1; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}
}  // namespace

long NativeTextCtrl::SearchBytes(const std::u16string& pattern, long from, long limit, bool matchCase,
                                 bool wholeWord, long* end) {
    // The control finds candidates (its case folding admits every match of
    // the own rule); each is then checked against that rule.
    const long total = ByteLength();
    const std::string bytes = ToUtf8(pattern);
    auto byteAt = [this](long p) { return static_cast<unsigned char>(Raw(p, p + 1)[0]); };
    auto wordAt = [&](long f, long e) {
        return (f == from || IsFindDelimiter(byteAt(f - 1))) && (e >= total || IsFindDelimiter(byteAt(e)));
    };
    if (matchCase) {
        // The same bytes, found in the control's text as one block (with the
        // byte on each side for whole words): a UTF-8 pattern matches only
        // where a character starts.
        const long lo = std::max(0L, from - 1), hi = std::min(total, limit + long(bytes.size()));
        if (bytes.empty() || hi <= from) return -1;
        const char* text = m_stc->GetRangePointer(int(lo), int(hi - lo));
        const char* const windowEnd = text + (hi - lo);
        auto at = [&](long p) { return static_cast<unsigned char>(text[p - lo]); };
        // The C library's search skips on pairs of bytes with vector loads: a
        // keyword's first letter is found on most lines of a job.
        for (const char* m = text + (from - lo);
             m < windowEnd && (m = static_cast<const char*>(memmem(m, size_t(windowEnd - m), bytes.data(),
                                                                   bytes.size()))) != nullptr;
             ++m) {
            const long f = lo + long(m - text), e = f + long(bytes.size());
            if (f >= limit) break;
            if (!wholeWord || ((f == from || IsFindDelimiter(at(f - 1))) && (e >= total || IsFindDelimiter(at(e))))) {
                *end = e;
                return f;
            }
        }
        return -1;
    }
    const wxString needle = wxString::FromUTF8(bytes.c_str());
    const int flags = 0;
    long pos = from;
    while (pos < limit) {
        int e = 0;
        const int f = m_stc->FindText(int(pos), int(total), needle, flags, &e);
        if (f < 0 || f >= limit) return -1;
        bool ok = SameIgnoringCase(Wide(f, e), pattern);
        // The candidate where the search starts has no previous character.
        if (ok && wholeWord) ok = wordAt(f, e);
        if (ok) {
            *end = e;
            return f;
        }
        pos = f + 1;
        while (pos < total && (byteAt(pos) & 0xC0) == 0x80) ++pos;
    }
    return -1;
}

std::u16string NativeTextCtrl::GetWideText() {
    const long n = ByteLength();
    return n > 0 ? FromUtf8(m_stc->GetRangePointer(0, int(n)), size_t(n)) : std::u16string();
}

long NativeTextCtrl::FindText(const wxString& text, long from, bool matchCase, bool wholeWord, bool wrap) {
    const std::u16string pattern = DecodeSearchText(text);
    if (pattern.empty()) return -1;
    long end = 0;
    const long found = FindFrom(pattern, UnitsToByte(std::max(0L, from)), matchCase, wholeWord, wrap, &end);
    return found < 0 ? -1 : ByteToUnits(found);
}

long NativeTextCtrl::FindFrom(const std::u16string& pattern, long from, bool matchCase, bool wholeWord, bool wrap,
                              long* end) {
    // Forward to the end, then once from the start up to the find start;
    // the wrapped state stays until InitializeFind.
    const long total = ByteLength();
    const long start = std::min(UnitsToByte(m_findStart), total);
    long q = std::min(from, total);
    for (;;) {
        const long limit = m_findWrapped ? start : total;
        if (q < limit) {
            const long found = SearchBytes(pattern, q, limit, matchCase, wholeWord, end);
            if (found >= 0) return found;
        }
        if (!wrap || m_findWrapped) return -1;
        m_findWrapped = true;
        q = 0;
    }
}

void NativeTextCtrl::MoveCaret(long pos) {
    if (m_replacingAll) {
        // Noted like a match: moving the control's caret costs a redraw check.
        Select(pos, pos);
        return;
    }
    m_found = false;
    m_stc->GotoPos(int(pos));
}

void NativeTextCtrl::Select(long anchor, long caret) {
    if (m_replacingAll) {
        m_found = true;
        m_foundAnchor = anchor;
        m_foundCaret = caret;
    } else {
        m_stc->SetSelection(int(anchor), int(caret));
    }
}

void NativeTextCtrl::GetFindSelection(long* start, long* end, long* caret) const {
    if (m_found) {
        *start = std::min(m_foundAnchor, m_foundCaret);
        *end = std::max(m_foundAnchor, m_foundCaret);
        *caret = m_foundCaret;
    } else {
        *start = m_stc->GetSelectionStart();
        *end = m_stc->GetSelectionEnd();
        *caret = m_stc->GetCurrentPos();
    }
}

void NativeTextCtrl::EndReplaceAll() {
    m_replacingAll = false;
    if (m_found) m_stc->SetSelection(int(m_foundAnchor), int(m_foundCaret));
    m_found = false;
    m_stc->EnsureCaretVisible();
    ShowFoundRow(m_stc->LineFromPosition(m_stc->GetCurrentPos()));
}

bool NativeTextCtrl::FindNextMatch(bool quiet) {
    long selStart = 0, selEnd = 0, caret = 0;
    GetFindSelection(&selStart, &selEnd, &caret);
    // A caret the user placed since the last match starts a new search there.
    if (caret != m_findCaret) InitializeFind(ByteToUnits(caret));
    if (m_findString.empty()) {
        ShowMessage(_("No search string to find."), _("Moro Designer Message"), wxOK | wxICON_INFORMATION);
        m_stc->SetFocus();
        return false;
    }
    const std::u16string pattern = DecodeSearchText(m_findString);
    long end = 0;
    const long found = pattern.empty() ? -1 : FindFrom(pattern, caret, wxTextEditorModel::s_matchCase,
                                                       wxTextEditorModel::s_wholeWord, true, &end);
    if (found >= 0) {
        Select(found, end);
        if (!m_replacingAll) ShowFoundRow(m_stc->LineFromPosition(int(end)));
        m_findCaret = end;
        return true;
    }
    if (m_replacingAll) EndReplaceAll();
    m_stc->Refresh();
    if (!quiet)
        ShowMessage(_("Finished searching for string."), _("Moro Designer Message"), wxOK | wxICON_INFORMATION);
    InitializeFind(ByteToUnits(caret));
    m_findCaret = caret;
    m_stc->SetFocus();
    return false;
}

void NativeTextCtrl::ShowFoundRow(int row) {
    const int top = m_stc->GetFirstVisibleLine(), rows = m_stc->LinesOnScreen();
    if (row < top || row >= top + rows) SetFirstVisibleLineNumber(row < rows / 3 ? 0 : row - rows / 3);
}

bool NativeTextCtrl::ReplaceSelectedText(const std::string& utf8) {
    long a = 0, b = 0, caret = 0;
    GetFindSelection(&a, &b, &caret);
    if (a == b || m_readOnly || m_stc->LineFromPosition(int(a)) != m_stc->LineFromPosition(int(b))) return false;
    const long from = ByteToUnits(a);
    const long to = from + long(Utf16Units(m_stc->GetRangePointer(int(a), int(b - a)), size_t(b - a)));
    ReplaceBytes(a, b, utf8);
    // The search goes on after the replacement, not from a new start (a
    // replacement holding the search text would be found again and again);
    // the find start follows the text around it.
    m_findCaret = a + long(utf8.size());
    if (m_findStart > from)
        m_findStart = m_findStart >= to ? m_findStart - to + from + long(Utf16Units(utf8.data(), utf8.size())) : from;
    return true;
}

void NativeTextCtrl::PresentFind(bool replace) {
    const long a = m_stc->GetSelectionStart(), b = m_stc->GetSelectionEnd();
    if (a != b && m_stc->LineFromPosition(int(a)) == m_stc->LineFromPosition(int(b)))
        m_findString = Encode(Wide(a, b), m_codec->GetSystemCodePage(), true, true,
                              "GetStringSelection: Error converting to multibyte", true);
    const long caret = m_stc->GetCurrentPos();
    InitializeFind(ByteToUnits(caret));
    m_findCaret = caret;
    {
        wxFindTextDialog dlg(m_finder.get(), wxGetTopLevelParent(m_stc.get()), m_findString, replace);
        dlg.ShowModal();
    }
    m_stc->SetFocus();
}

// ---------------------------------------------------------------------------
// Events

// Text from another program is in the system code page: in a document whose
// double-byte characters may end in a backslash byte, it goes in as the own
// control inserts it, each such byte escaped as a PostScript string needs.
void NativeTextCtrl::OnClipboardPaste(wxStyledTextEvent& event) {
    event.Skip();
    const long system = m_codec->GetSystemCodePage(), clipboard = GetClipboardCodePage();
    if (!IsBackslashFamily(m_codec->GetEncodingIndex()) || (clipboard > 0 && clipboard != system)) return;
    wxString bytes;
    bool unmappable = false;
    // Characters the system code page lacks are kept as they are.
    if (!ZORPConvertFromUnicode(event.GetString(), system, bytes, &unmappable) || unmappable) return;
    event.SetString(wxString::FromUTF8(ToUtf8(Decode(bytes, true))));
}

void NativeTextCtrl::OnMouse(wxMouseEvent& event) {
    if (event.GetEventType() == wxEVT_RIGHT_DOWN) {
        // The caret goes where the menu is asked for, before the handler sees it.
        const int pos = m_stc->PositionFromPoint(event.GetPosition());
        if (pos >= 0) m_stc->GotoPos(pos);
    }
    if (m_handler) m_handler->NotifyMouseEvent(this, event, m_stc.get());
    if (event.GetEventType() != wxEVT_RIGHT_DOWN) event.Skip();
}

void NativeTextCtrl::OnChar(wxKeyEvent& event) {
    if (m_handler && !m_readOnly)
        m_handler->NotifyChar(this, event, m_stc.get());
    else if (event.GetKeyCode() == WXK_F1 && m_help)
        m_help->SearchReferenceManual(GetWordNearestPosition());
    event.Skip();
}
